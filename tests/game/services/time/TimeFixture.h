#pragma once
// The time service under test: a private data folder for its preferences, a device clock that
// stands still in a zone of the test's choosing, frames on the virtual clock, and a hub whose
// analytics readiness the test raises.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/SystemClock.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/connectivity/ConnectInternetManager.h"
#include "game/services/time/MyTime.h"
#include "sdk/SdkFixture.h"
#include "sdk/resolver/HostResolver.h"
#include "sdk/sim/Services.h"

namespace time_test {

using namespace std::chrono;
using Brisalt::DateTime;

inline constexpr const char* kSites =
    "https://one.example,https://two.example,https://three.example,https://four.example,https://five.example";

// A local wall-clock time.
inline DateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return DateTime{local_days{year{y} / month{mo} / day{d}}} + hours{h} + minutes{mi} + seconds{s};
}

class TimeFixture : public sdk_test::TempDirFixture {
protected:
    void SetUp() override {
        TempDirFixture::SetUp();
        WriteSettings(std::string(R"({"public_site_urls": ")") + kSites + "\"}");
        clock_ = std::make_shared<engine::SystemClock::FixedSource>(engine::SystemClock::UtcTime{}, hours{7});
        engine::SystemClock::SetSource(clock_);
        SetLocalNow(At(2024, 3, 5, 14, 7, 9));
        Brisalt::MyTime::requestDateHeader = nullptr;
        // The monitor that a finished start-up brings up looks nothing up for real.
        sdk::Services::SetResolver(
            std::make_shared<sdk::SimulatedResolver>(sdk::SimulatedResolver::Mode::Online));
    }
    void TearDown() override {
        TempDirFixture::TearDown();
        engine::SystemClock::SetSource(nullptr);
        Brisalt::MyTime::requestDateHeader = nullptr;
    }

    // Puts the device's clock at that local time of its current zone.
    void SetLocalNow(DateTime local) {
        const auto offset = clock_->UtcOffset({});
        clock_->Set(engine::SystemClock::UtcTime{local.time_since_epoch() - offset});
    }

    // A hub, ready or not, and a time service on the device clock (no online time unless
    // asked), after its first frame.
    Brisalt::MyTime* Wake(bool online = false, bool analyticsReady = true) {
        if (!Brisalt::Bridge::BridgeController::instance)
            hub_ = engine::GameObject::Create("Bridge")->AddComponent<Brisalt::Bridge::BridgeController>();
        hub_->isCheckFirebase = analyticsReady;
        engine::GameObject* go = engine::GameObject::Create("MyTime");
        go->SetActive(false);
        Brisalt::MyTime::hooks.started =
            &Brisalt::ConnectInternetManager::StartIfAbsent;  // as the game scene wires it
        auto* time = go->AddComponent<Brisalt::MyTime>();
        time->isAllowGetTimeOnline = online;
        time->urls = Brisalt::MyTime::SitesFromSettings();
        go->SetActive(true);
        engine::Loop::RunFrames(1);
        return time;
    }

    // Ends this launch: the scene goes, the preferences stay.
    void Quit() {
        engine::Loop::Reset();
        hub_ = nullptr;
    }

    std::shared_ptr<engine::SystemClock::FixedSource> clock_;
    Brisalt::Bridge::BridgeController* hub_ = nullptr;
};

}  // namespace time_test
