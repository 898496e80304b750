/*
 * Runs a stickman from its first frame to the break that wins the level. Start plays the idle
 * face, listens to the listed parts and settles which skin to wear, and SetSkin puts it on the
 * head and the body pictures. A part's break event leads to OnBreak, which latches isBreak, takes
 * the balance away and hands over to GameplayController. ActiveBalance and its delayed routine
 * share the balances list and one coroutine handle.
 */
#include "game/gameplay/StickmanController.h"

#include <algorithm>
#include <cstdio>

#include "engine/PlayerPrefs.h"
#include "engine/Sprite.h"
#include "game/data/AudioController.h"
#include "game/data/Manager.h"
#include "game/gameplay/Balance.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MyExtensions.h"
#include "game/gameplay/ScreenHooks.h"
#include "game/gameplay/StickmanPart.h"

namespace Zorvin::RagdollBreak {
namespace {

// Skin pictures are drawn at this resolution; a renderer that already shows a picture keeps
// its world size instead.
constexpr float kSkinPixelsPerUnit = 400.0f;

// The scale follows the picture being replaced, so skins of other pixel sizes keep the same world
// width: a texture 200 pixels wide replacing a sprite 0.5 units wide gets 200 / 0.5 = 400 pixels
// per unit. The width test also keeps a zero out of the division.
engine::SpritePtr LoadSkinSprite(SkinType type, const char* part, const engine::SpriteRenderer* current) {
    const std::string path = "Skins/" + std::string(SkinTypeName(type)) + "/" + part;
    auto texture = engine::Texture2D::Load(path);
    float ppu = kSkinPixelsPerUnit;
    if (current && current->sprite && current->sprite->size().x > 0)
        ppu = static_cast<float>(texture->width()) / current->sprite->size().x;
    auto sprite = engine::Sprite::Create(
        texture,
        engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, ppu);
    sprite->SetName(path);
    return sprite;
}

// Each renderer gets a sprite of its own, because the scale depends on the picture it already
// shows.
void Dress(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, SkinType type, const char* part,
           engine::Color tint) {
    for (const auto& r : renderers) {
        if (!r) continue;
        r->sprite = LoadSkinSprite(type, part, r.get());
        r->color = tint;
    }
}

int LevelInProgress() {
    return Manager::instance ? Manager::instance->Level() : 0;
}

// Holds a Ref, not a plain pointer, since the stickman may be destroyed during the wait.
engine::IEnumerator EnableBalanceLater(engine::Ref<StickmanController> self) {
    co_yield engine::WaitForSeconds{2.0f};
    if (!self) co_return;
    // The routine is finishing, so the handle is emptied; a later ActiveBalance then has nothing
    // to stop.
    self->coroutineEnableBalance = {};
    for (const auto& b : self->balances)
        if (b) b->active = true;
}

}  // namespace

// The width of two is a minimum: level 7 with "be" gives "z-07-1-be", while level 108 keeps its
// three digits.
std::string StickmanController::FaceAnimation(int level, const std::string& kind) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", std::min(level, Manager::TotalLevel));
    return "z-" + std::string(digits) + "-1-" + kind;
}

bool StickmanController::Immortal() {
    return engine::PlayerPrefs::GetInt(kImmortalKey, 0) == 1;
}

void StickmanController::Start() {
    if (head)
        head->state.SetAnimation(0, animBe.empty() ? FaceAnimation(LevelInProgress(), "be") : animBe, true);

    engine::Ref<StickmanController> self = this;
    for (const auto& part : stickmanParts)
        if (part)
            part->OnBreak.AddListener([self] {
                if (self) self->OnBreak();
            });

    // The level's skin, or the own one for a stickman placed outside a level.
    SkinType levelSkin = skinType;
    // A level above this object in the hierarchy overrides the stickman's own skin.
    if (auto* level = GetComponentInParent<LevelController>()) levelSkin = level->skinType;
    const bool useSkin = Manager::instance && Manager::instance->IsUseSkin();
    const int id = Manager::instance ? Manager::instance->SkinId() : -1;
    // No skin was picked, or there is no Manager: the level's skin is worn and there is nothing to
    // swap it with.
    if (id == -1) {
        SetSkin(levelSkin);
        if (screenHooks.hideLevelSkinButton) screenHooks.hideLevelSkinButton();
        return;
    }
    // The shop's answer comes first; the catalogue is asked when there is no shop or it has no
    // type for this id.
    const std::optional<SkinType> inShop =
        screenHooks.shopSkinType ? screenHooks.shopSkinType(id) : std::nullopt;
    const SkinType chosen = inShop ? *inShop : SkinDataSO::Load().GetSkinTypeById(id);
    SetSkin(useSkin ? chosen : levelSkin);
    if (!screenHooks.showLevelSkinButton) return;
    engine::Vector3 bubble{};
    const engine::Canvas* canvas = screenHooks.screenCanvas ? screenHooks.screenCanvas() : nullptr;
    if (!canvas && screenHooks.inGameCanvas) canvas = screenHooks.inGameCanvas();
    // Without a canvas or a head the bubble stays at the zero position.
    if (canvas && head) {
        const engine::Camera* cam =
            GameplayController::instance ? GameplayController::instance->cam.get() : nullptr;
        bubble = MyExtensions::WorldToCanvasPosition(*canvas, head->transform()->position(), cam);
    }
    // The bubble offers the skin not being worn: with useSkin on, the body wears the chosen one
    // and the bubble shows the level's.
    screenHooks.showLevelSkinButton(useSkin ? levelSkin : chosen, bubble);
}

void StickmanController::SetSkin(SkinType type) {
    skinType = type;
    const std::string name(SkinTypeName(type));
    if (head) head->skeleton.SetSkin(name);
    const engine::Color tint = type == SkinType::basic ? engine::Color::black() : engine::Color::white();
    if (body) {
        body->sprite = LoadSkinSprite(type, "body", body.get());
        body->color = tint;
    }
    Dress(upperArms, type, "arm", tint);
    Dress(lowerArms, type, "hand", tint);
    Dress(upperLegs, type, "leg", tint);
    Dress(lowerLegs, type, "toe", tint);
}

// Several parts can report during one crash, so the latch lets a single win through. Immortal
// returns before the latch, so a break after the switch goes off can still win.
void StickmanController::OnBreak() {
    if (isBreak || Immortal()) return;
    isBreak = true;
    if (head)
        head->state.SetAnimation(0, animWin.empty() ? FaceAnimation(LevelInProgress(), "win") : animWin,
                                 true);
    for (const auto& b : balances)
        if (b) b->SetEnabled(false);
    if (AudioController::instance) AudioController::instance->PlaySoundDie();
    if (GameplayController::instance) GameplayController::instance->Win();
}

// Each call restarts the wait: true at 0 s and again at 1.5 s brings balance back at 3.5 s.
// Dropping the pending routine first also keeps an older request from undoing a later false.
void StickmanController::ActiveBalance(bool enable) {
    if (isBreak) return;
    if (coroutineEnableBalance) {
        StopCoroutine(coroutineEnableBalance);
        coroutineEnableBalance = {};
    }
    if (!enable) {
        for (const auto& b : balances)
            if (b) b->active = false;
        return;
    }
    coroutineEnableBalance = StartCoroutine(EnableBalanceLater(this));
}

// Both skin names fill the same member. isBreak and the coroutine handle are run-time state and
// are not listed.
void StickmanController::DeclareFields(engine::FieldList<StickmanController>& f) {
    f.Enum("skinType", &StickmanController::skinType, MemberNames<SkinType>());
    // The short name a level gives the stickman it places.
    f.Enum("skin", &StickmanController::skinType, MemberNames<SkinType>());
    f.RefList("stickmanParts", &StickmanController::stickmanParts);
    f.RefList("balances", &StickmanController::balances);
    f.Ref("head", &StickmanController::head);
    f.Value("animBe", &StickmanController::animBe);
    f.Value("animWin", &StickmanController::animWin);
    f.Ref("body", &StickmanController::body);
    f.RefList("upperArms", &StickmanController::upperArms);
    f.RefList("lowerArms", &StickmanController::lowerArms);
    f.RefList("upperLegs", &StickmanController::upperLegs);
    f.RefList("lowerLegs", &StickmanController::lowerLegs);
}

}  // namespace Zorvin::RagdollBreak
