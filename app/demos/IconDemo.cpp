#include "app/demos/IconDemo.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "game/data/art/Art.h"

namespace Zorvin {

using namespace engine;

void BuildIconDemo() {
    RegisterArt();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1;  // the square screen is 2 x 2 units
    // Sky to the edges: the round corners are cut out of it afterwards, with no dark fringe.
    camera->backgroundColor = Color::FromRGB(0x7FC8EC);

    auto* sun = GameObject::Create("Sun")->AddComponent<SpriteRenderer>();
    sun->transform()->SetPosition({0, -0.05f, 0});
    sun->sprite = Sprite::Circle(1.62f);
    sun->color = Color::FromRGB(0xFFE58A);
    sun->sortingOrder = 1;

    GameObject* head = GameObject::Create("Head");
    head->transform()->SetPosition({0, -0.02f, 0});
    auto* face = head->AddComponent<SkeletonAnimation>();
    face->size = 1.25f;
    face->sortingOrder = 2;
    face->skeleton.SetSkin("basic");
    // The worried look of a stickman about to be thrown.
    face->state.SetAnimation(0, "z-01-1-be", true);
}

}  // namespace Zorvin
