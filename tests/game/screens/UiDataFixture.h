#pragma once
// Screens under test in a scene of their own: a private data folder and assets folder (the save
// pass phrase and a skin catalogue), a 1080 x 1920 headless screen, a canvas with an event
// system and a screen controller at its root, the player store and the hub. Frames run on the
// loop's virtual clock; presses are injected as a player's would be.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Manager.h"
#include "game/screens/ScreensScene.h"
#include "game/screens/UIController.h"
#include "game/services/adapters/MaxManager.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/sim/Services.h"
#include "support/Env.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace ui_test {

inline constexpr const char* kPass = "t3st";
// Twelve records in the shipped order, ids 0 to 11.
inline constexpr const char* kFullCatalogue = R"({"skinDatas": [
  {"id": 0, "type": "basic", "name": "Classic", "price": 0},
  {"id": 1, "type": "captain", "name": "Captain", "price": 500},
  {"id": 2, "type": "deadpool", "name": "Masked", "price": 500},
  {"id": 3, "type": "hulk", "name": "Brute", "price": 800},
  {"id": 4, "type": "ironman", "name": "Armour", "price": 800},
  {"id": 5, "type": "luffy", "name": "Sailor", "price": 1000},
  {"id": 6, "type": "spiderman", "name": "Climber", "price": 1000},
  {"id": 7, "type": "thanos", "name": "Titan", "price": 1200},
  {"id": 8, "type": "wolverrine", "name": "Claws", "price": 1200},
  {"id": 9, "type": "capybara", "name": "Capybara", "price": 1500},
  {"id": 10, "type": "doge", "name": "Shiba", "price": 1500},
  {"id": 11, "type": "panda", "name": "Panda", "price": 1500}]})";

class UiDataFixture : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::create_directories(data_);
        test_support::WriteFile(assets_ / "settings.json",
                                std::string(R"({"save_pass_phrase": ")") + kPass + "\"}");
        WriteCatalogue(kFullCatalogue);
        engine::Paths::SetDataDir(data_);
        engine::Paths::SetAssetsDir(assets_);
        engine::Settings::Reload();
        engine::Random::InitState(7);
        // The stand-ins at their defaults: the analytics platform the loading scene checks.
        sdk::Services::InstallSims(sdk::ServicesSim(), {.dataDir = data_});
    }
    void TearDown() override {
        sdk::Services::Reset();
        WorldTest::TearDown();
    }

    void WriteCatalogue(const std::string& json) const {
        test_support::WriteFile(assets_ / "skins.json", json);
    }

    static Zorvin::Manager* WakeStore() {
        return engine::GameObject::Create("Manager")->AddComponent<Zorvin::Manager>();
    }
    // The hub; with `testAds` in test mode and with a rewarded advertisement loaded, so that
    // every rewarded control is granted at once.
    static Brisalt::Bridge::BridgeController* WakeBridge(bool testAds) {
        auto* hub = engine::GameObject::Create("Bridge")->AddComponent<Brisalt::Bridge::BridgeController>();
        hub->testGame = testAds;
        if (testAds) LoadRewarded(hub);
        return hub;
    }
    // Gives the hub a mediation adapter whose rewarded slot (its only one) has an advertisement
    // loaded, from a stand-in that starts and loads at once.
    static void LoadRewarded(Brisalt::Bridge::BridgeController* hub) {
        sdk::ads::AdsSim sim = sdk::ads::AdsSim::Defaults();
        sim.mediation.initSeconds = 0;
        sim.mediation.formats["rewarded"].loadSeconds = 0;
        sdk::ads::Install(sim);
        auto* max = engine::GameObject::Create("MaxManager", hub->transform())
                        ->AddComponent<TolviMobileAds::MaxManager>();
        max->RewardedAdUnitId = "rewarded-unit";
        hub->AdsManager = max;
        max->InitializedMax();
        ASSERT_TRUE(engine::Loop::RunUntil([hub] { return hub->IsRewardReady(); }, 10));
    }

    // A portrait canvas, its event system and a controller filling it: where screens are built.
    Zorvin::ScreenContext MakeCanvas() {
        engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 1;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* rootGo = engine::GameObject::Create("UIController", canvasGo->transform());
        engine::RectTransform::Of(rootGo)->Stretch();
        auto* controller = rootGo->AddComponent<Zorvin::UIController>();
        controller->canvas = canvas;
        return {canvas, rootGo->transform(), controller};
    }

    // Where a player would press to hit the middle of `target`.
    static engine::Vector2 CentreOf(const engine::GameObject* target) {
        engine::Canvas::ForceUpdateCanvases();
        return engine::RectTransform::Of(const_cast<engine::GameObject*>(target))->WorldBounds().center();
    }
    // A tap on the middle of `target` next frame, then a few frames for it to land.
    static void Tap(const engine::GameObject* target) {
        engine::InputInjector::Tap(engine::Time::frameCount() + 1, CentreOf(target));
        engine::Loop::RunFrames(3);
    }
    static void RunSeconds(double s) { engine::Loop::RunSeconds(s); }

    // The pass phrase comes from the assets' settings, not from the developer's environment.
    test_support::ScopedEnv noPass_{"SNAPDOLL_SAVE_PASS", std::nullopt};
    test_support::TempDir root_{"snapdoll-ui"};
    const std::filesystem::path data_ = root_ / "data";
    const std::filesystem::path assets_ = root_ / "assets";
};

}  // namespace ui_test
