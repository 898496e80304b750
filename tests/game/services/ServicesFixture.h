#pragma once
// The second layer: the hub with its analytics forwarder and the services stand-ins made from a
// simulation text, with three public sites in the build settings (a fixture or test above may
// give its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/services/bridge/AnalyticsManager.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/SdkFixture.h"
#include "sdk/analytics/AnalyticsSim.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/attribution/AttributionSim.h"

namespace services_test {

using Brisalt::Bridge::AnalyticsManager;
using Brisalt::Bridge::BridgeController;

class ServicesFixture : public sdk_test::TempDirFixture {
public:
    void SetUp() override {
        TempDirFixture::SetUp();
        WriteSettings(Settings());
    }
    // The build settings of this fixture's tests.
    virtual std::string Settings() const {
        return R"({"public_site_urls": "https://www.example.org,https://example.net/path,https://www.example.com"})";
    }

    // Installs the stand-ins; `remoteUrl` is where fetches read the remote values.
    void Install(const std::string& simJson = "{}", const std::string& remoteUrl = "") {
        sims_ = sdk::Services::InstallSims(sdk::ServicesSim::FromText(simJson, "sim.json"),
                                           {.dataDir = data_, .remoteConfigUrl = remoteUrl});
    }
    // The hub with its forwarder, as the loading scene makes them.
    BridgeController* MakeHub() {
        auto* go = engine::GameObject::Create("BridgeController");
        hub_ = go->AddComponent<BridgeController>();
        hub_->analytics =
            engine::GameObject::Create("AnalyticsManager", go->transform())->AddComponent<AnalyticsManager>();
        return hub_;
    }

    // Names of the analytics events collected, in order.
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> out;
        for (const auto& e : sims_.analytics->events()) out.push_back(e.name);
        return out;
    }
    std::vector<std::string> AttributionNames() const {
        std::vector<std::string> out;
        for (const auto& e : sims_.attribution->events()) out.push_back(e.name);
        return out;
    }
    const sdk::AnalyticsSim::Event* Find(const std::string& name) const {
        for (const auto& e : sims_.analytics->events())
            if (e.name == name) return &e;
        return nullptr;
    }

    sdk::Services::Sims sims_{};
    BridgeController* hub_ = nullptr;
};

}  // namespace services_test
