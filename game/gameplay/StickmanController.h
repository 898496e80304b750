#pragma once
// The stickman's root: wears a skin, plays the face, switches the balance off while the
// stickman is held, and turns the first break of any listed part into the level's win.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "game/gameplay/SharedTypes.h"

namespace Zorvin::RagdollBreak {

class StickmanPart;
class Balance;

class StickmanController : public engine::Component {
    ENGINE_COMPONENT(StickmanController)
public:
    SkinType skinType = SkinType::basic;
    // Entry 0 is the part the camera follows after a win in a level without an end point.
    std::vector<engine::Ref<StickmanPart>> stickmanParts;
    std::vector<engine::Ref<Balance>> balances;
    // The animated head: one skeleton skin per SkinType name, the numbered face animations.
    engine::Ref<engine::SkeletonAnimation> head;
    // Face animations; empty plays "z-NN-1-be" / "z-NN-1-win" for the level in progress.
    std::string animBe;
    std::string animWin;
    engine::Ref<engine::SpriteRenderer> body;
    std::vector<engine::Ref<engine::SpriteRenderer>> upperArms;
    std::vector<engine::Ref<engine::SpriteRenderer>> lowerArms;
    std::vector<engine::Ref<engine::SpriteRenderer>> upperLegs;
    std::vector<engine::Ref<engine::SpriteRenderer>> lowerLegs;
    // Set by the first break, never cleared.
    bool isBreak = false;
    // The pending routine that switches balance back on.
    engine::Coroutine coroutineEnableBalance;

    // Puts the skin's head skin and pictures on; basic is drawn black, the others white.
    void SetSkin(SkinType type);
    // The first call wins the level (nothing while the debug switch Immortal is on).
    void OnBreak();
    // false: limp at once; true: upright again after 2 s of game time.
    void ActiveBalance(bool enable);

    // "z-{0}-1-{kind}" with the level capped at 108 and at least two digits.
    static std::string FaceAnimation(int level, const std::string& kind);
    // The screens' debug switch (preference "Immortal", on only when it holds 1).
    static constexpr const char* kImmortalKey = "Immortal";
    static bool Immortal();

    void Start() override;
    static void DeclareFields(engine::FieldList<StickmanController>& f);
};

}  // namespace Zorvin::RagdollBreak
