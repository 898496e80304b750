/*
 * Connects the gameplay code to the level loader and the engine's resources. LevelClasses lists
 * the component classes offered to the loader, and RegisterGameplay installs that table together
 * with the shape builder, the layer lookup, the map loader and the hit effect. It has to run
 * before the first level is loaded, because the hooks and the .tmj loader are set there.
 */
#include "game/gameplay/Registration.h"

#include "engine/AreaEffector2D.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/CapsuleCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/EdgeCollider2D.h"
#include "engine/Effector2D.h"
#include "engine/FixedJoint2D.h"
#include "engine/HingeJoint2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/PointEffector2D.h"
#include "engine/PolygonCollider2D.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpringJoint2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "game/data/art/Art.h"
#include "game/data/level/TiledLoader.h"
#include "game/gameplay/ActiveTrap.h"
#include "game/gameplay/Balance.h"
#include "game/gameplay/HitEffect.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelShapes.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/StickmanPart.h"
#include "game/gameplay/ToolRandomLevel.h"
#include "game/gameplay/TurrnOffHint.h"
#include "game/gameplay/traps/TrapRegistration.h"

namespace Zorvin::RagdollBreak {

using Levels::Class;

const Levels::ClassTable& LevelClasses() {
    // Built on the first call and kept until the program ends. The hook set in RegisterGameplay
    // holds a pointer to this table, so it must not become a temporary or be rebuilt.
    static const Levels::ClassTable table = [] {
        std::vector<Levels::LevelClass> classes = {
            // Gameplay.
            Class<LevelController>(),
            Class<StickmanController>(),
            Class<StickmanPart>(),
            Class<Balance>(),
            Class<TurrnOffHint>(),
            Class<ActiveTrap>(),
            Class<ToolRandomLevel>(),
            // Physics.
            Class<engine::Rigidbody2D>(),
            Class<engine::BoxCollider2D>(),
            Class<engine::CircleCollider2D>(),
            Class<engine::CapsuleCollider2D>(),
            Class<engine::PolygonCollider2D>(),
            Class<engine::EdgeCollider2D>(),
            Class<engine::HingeJoint2D>(),
            Class<engine::SpringJoint2D>(),
            Class<engine::FixedJoint2D>(),
            Class<engine::AreaEffector2D>(),
            Class<engine::PointEffector2D>(),
            // Drawing and sound.
            Class<engine::SpriteRenderer>(),
            Class<engine::AudioSource>(),
            Class<engine::ParticleSystem>(),
            Class<engine::SkeletonAnimation>(),
            Class<engine::TextRenderer>(),
        };
        // Traps come from a list of their own, so a new trap class belongs in TrapClasses and not
        // in the list above.
        for (const Levels::LevelClass& trap : TrapClasses()) classes.push_back(trap);
        return Levels::ClassTable(std::move(classes));
    }();
    return table;
}

void RegisterGameplay() {
    // Every step replaces what an earlier call set, so calling again is harmless (and restores
    // the layer settings after a reset of the physics settings).
    RegisterArt();
    // The name has to be set for the layerByName hook below to find this layer when asked for
    // "Player".
    engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    // The ragdoll's limbs pass through each other; only its joints hold it together.
    engine::Physics2D::IgnoreLayerCollision(kPlayerLayer, kPlayerLayer, true);

    Levels::Hooks().classes = &LevelClasses();
    Levels::Hooks().shape = MakeLevelShape;
    // The name is looked up when the hook is called, not now, so layers named after this point are
    // found too.
    Levels::Hooks().layerByName = [](const std::string& name) {
        return engine::LayerMask::NameToLayer(name);
    };
    // Ties the file extension to the Tiled loader, which builds the level into the root object it
    // is handed.
    engine::Resources::RegisterPrefabLoader(".tmj",
                                            [](engine::GameObject& root, const std::filesystem::path& file) {
                                                Levels::LoadTiledMap(root, file);
                                            });
    // Registers the builder function under a resource path, so this effect is made by code and
    // needs no file of its own.
    engine::Resources::RegisterPrefab("Effects/Hit", BuildHitEffect);
}

}  // namespace Zorvin::RagdollBreak
