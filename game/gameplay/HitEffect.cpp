/*
 * Builds the effect in code: a particle system on the root itself and a star-shaped sprite on a
 * child, which therefore follows the root wherever it is placed.
 */
#include "game/gameplay/HitEffect.h"

#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

namespace Zorvin::RagdollBreak {

using namespace engine;

void BuildHitEffect(GameObject& root) {
    auto* sparks = root.AddComponent<ParticleSystem>();
    sparks->duration = 0.3f;
    sparks->loop = false;
    // With no steady rate, the 14 particles of the burst at time 0 are the only ones, and with
    // looping off they come once.
    sparks->rateOverTime = 0;
    sparks->bursts = {{0.0f, 14}};
    sparks->shape = EmitShape::Circle;
    sparks->radius = 0.05f;
    sparks->startLifetime = MinMax(0.25f, 0.5f);
    sparks->startSpeed = MinMax(3.0f, 6.0f);
    sparks->startSize = MinMax(0.08f, 0.16f);
    sparks->startColor = Color::FromRGB(0xFFF3B0);
    sparks->startColor2 = Color::FromRGB(0xFFB020);
    sparks->endSizeFactor = 0.2f;
    sparks->drag = 3;
    sparks->simulationSpace = SimulationSpace::World;
    sparks->sortingOrder = 20;

    GameObject* flash = GameObject::Create("Flash", root.transform());
    auto* star = flash->AddComponent<SpriteRenderer>();
    // Ten corners alternate between tips and notches, mirrored about x = 0: a five-pointed star
    // 0.84 units wide, from -0.42 to 0.42.
    star->sprite = Sprite::Polygon({{0, 0.45f},
                                    {0.1f, 0.12f},
                                    {0.42f, 0.14f},
                                    {0.16f, -0.05f},
                                    {0.28f, -0.38f},
                                    {0, -0.16f},
                                    {-0.28f, -0.38f},
                                    {-0.16f, -0.05f},
                                    {-0.42f, 0.14f},
                                    {-0.1f, 0.12f}});
    star->color = Color(1, 1, 1, 0.95f);
    // One above the sparks' 20, so the star is drawn over them.
    star->sortingOrder = 21;
}

}  // namespace Zorvin::RagdollBreak
