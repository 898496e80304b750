#pragma once
// The game scene as the screens see it: the player store and hub, an audio controller with
// silent clips to listen for, a gameplay controller, and the whole screen canvas built by
// BuildScreens. Levels 1 to 108 are small stand-in level files (a root with its name and skin
// and nothing in it); a win is the gameplay controller's Win, as a torn joint would call it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UiDataFixture.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Resources.h"
#include "game/data/AudioController.h"
#include "game/data/SkinDataSO.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Registration.h"
#include "game/screens/StickmanUI.h"
#include "game/screens/UIController.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIInGame.h"
#include "game/screens/UILevel.h"
#include "game/screens/UISelectLevel.h"
#include "game/screens/UISkinOffer.h"
#include "game/screens/UIWin.h"
#include "game/screens/qc/QC.h"
#include "game/screens/widgets/TextNotice.h"

namespace ui_test {

// The skin each stand-in level wears: every twelfth level the same.
inline Zorvin::SkinType LevelSkin(int level) {
    return static_cast<Zorvin::SkinType>(level % 12);
}

// A level file holding only its root: the name and skin that the lists and the level show.
inline std::string StandInLevel(const std::string& name, Zorvin::SkinType skin) {
    return R"({"type": "map", "orientation": "orthogonal", "width": 18, "height": 32, "tilewidth": 60,
        "tileheight": 60, "layers": [], "properties": [
        {"name": "unitsPerPixel", "type": "float", "value": 0.01},
        {"name": "components", "type": "string", "value": "LevelController"},
        {"name": "levelName", "type": "string", "value": ")" +
           name + R"("},
        {"name": "skinType", "type": "string", "value": ")" +
           std::string(Zorvin::SkinTypeName(skin)) + R"("}]})";
}

// What a player has saved when the game starts.
struct Progress {
    std::vector<int> played;
    int level = 0;
    int wins = 0;
};

class ScreenFlowFixture : public UiDataFixture {
protected:
    void SetUp() override {
        UiDataFixture::SetUp();
        Zorvin::RagdollBreak::RegisterGameplay();
        ShipLevels(1, 108);
        engine::Audio::ClearRecorded();
    }
    // Only levels first to last have a file, as in a build that ships fewer levels.
    void ShipLevels(int first, int last) const {
        std::filesystem::remove_all(assets_ / "levels");
        std::filesystem::create_directories(assets_ / "levels");
        for (int n = first; n <= last; ++n)
            WriteLevel(n, StandInLevel("Trap Room " + std::to_string(n), LevelSkin(n)));
    }
    void TearDown() override {
        UiDataFixture::TearDown();
        engine::Resources::ClearRegistry();
    }

    void WriteLevel(int n, const std::string& text) const {
        std::ofstream(assets_ / "levels" / ("Level_" + std::to_string(n) + ".tmj")) << text;
    }

    // The game scene after its first frame, with the progress a player would have saved (and
    // no skin unlocked or chosen, whatever an earlier launch of the same test left).
    void Launch(bool testAds, const Progress& progress = {}, bool qc = false) {
        store_ = WakeStore();
        Zorvin::Manager::SavePlayerData({progress.level, progress.played, -1, {}});
        store_->SetLevelWin(progress.wins);
        store_->SetIsUseSkin(false);
        hub_ = WakeBridge(testAds);
        auto* audioGo = engine::GameObject::Create("AudioController");
        auto* audio = audioGo->AddComponent<Zorvin::AudioController>();
        audio->musicSource =
            engine::GameObject::Create("Music", audioGo->transform())->AddComponent<engine::AudioSource>();
        audio->soundSource =
            engine::GameObject::Create("Sound", audioGo->transform())->AddComponent<engine::AudioSource>();
        audio->menu = {engine::AudioClip::Silent("menu", 5)};
        audio->inGame = {engine::AudioClip::Silent("ingame", 5)};
        audio->win = engine::AudioClip::Silent("win", 0.5f);
        audio->buttonClick = engine::AudioClip::Silent("click", 0.1f);
        if (qc) engine::GameObject::Create("QC")->AddComponent<QC>();
        gameplay_ = engine::GameObject::Create("GameplayController")
                        ->AddComponent<Zorvin::RagdollBreak::GameplayController>();
        ui_ = Zorvin::BuildScreens();
        engine::Loop::RunFrames(1);
    }

    // The player breaks the stickman; the win screen is up and its panel faded in (a skin offer
    // that opened over it is closed, as a player not taking it does).
    void WinLevel() {
        gameplay_->Win();
        RunSeconds(2.0 + 1.0 + 0.6);
        Zorvin::UISkinOffer* offer = ui_->UISkinOffer();
        if (offer && offer->pnlSkinOffer->activeInHierarchy()) Tap(Named(offer, "BtnClose"));
    }

    // The first object called `name` at or below `from`, active or not.
    static engine::GameObject* Named(const engine::Component* from, const std::string& name) {
        for (auto* t : from->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        ADD_FAILURE() << "no object named " << name;
        return nullptr;
    }
    // Presses the control called `name` on `screen` and lets a fade (1.5 s) run out.
    void Press(const engine::Component* screen, const std::string& name) {
        Tap(Named(screen, name));
        RunSeconds(1.6);
    }

    Zorvin::UIHome* Home() const { return ui_->UIHome(); }
    Zorvin::UIInGame* Hud() const { return ui_->UIInGame(); }
    Zorvin::UIWin* Win() const { return ui_->UIWin(); }
    Zorvin::UISelectLevel* Choice() const { return ui_->UISelectLevel(); }
    Zorvin::UILevel* List() const { return ui_->UILevel(); }

    bool Shown(const engine::Ref<engine::GameObject>& panel) const {
        return panel && panel->activeInHierarchy();
    }
    int Count(const std::string& request) const {
        const auto& r = hub_->requests();
        return static_cast<int>(std::count(r.begin(), r.end(), request));
    }
    static int Sounds(const std::string& clip) {
        int n = 0;
        for (const auto& e : engine::Audio::Recorded())
            if (e.kind == engine::Audio::Event::PlayOneShot && e.clip == clip) ++n;
        return n;
    }
    static std::string Toast() {
        TextNotice* notice = TextNotice::instance.get();
        if (!notice || !notice->txt) return "(no notice on the canvas)";
        engine::Text* t = notice->txt.get();
        return t->gameObject()->activeSelf() ? t->text : "";
    }
    // The name of the level on screen, or "" when none is.
    std::string OnScreen() const {
        return gameplay_->levelController ? gameplay_->levelController->levelName : "";
    }
    int PlayingLevel() const {
        return gameplay_->levelController && gameplay_->gameplayStatus == Zorvin::GameplayStatus::Playing
                   ? store_->Level()
                   : 0;
    }

    Zorvin::Manager* store_ = nullptr;
    Brisalt::Bridge::BridgeController* hub_ = nullptr;
    Zorvin::RagdollBreak::GameplayController* gameplay_ = nullptr;
    Zorvin::UIController* ui_ = nullptr;
};

}  // namespace ui_test
