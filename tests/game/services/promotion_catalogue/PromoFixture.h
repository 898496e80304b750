#pragma once
// A private data and assets folder, an empty preference store, and a loopback HTTP server that
// answers every path with the bytes registered for it (404 otherwise) and counts the requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Jobs.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "game/services/promotion_catalogue/CrossPromotionManager.h"
#include "game/services/promotion_catalogue/PromoDownloads.h"
#include "game/services/time/MyTime.h"
#include "sdk/SdkFixture.h"
#include "support/Env.h"
#include "support/LoopbackServer.h"

namespace promo_test {

namespace fs = std::filesystem;
using Brisalt::MyTime;
using Brisalt::CrossPromotion::CrossPromotionManager;

using test_support::ReadFile;

// Answers every path with the bytes registered for it (404 otherwise) and counts requests.
class CountingServer {
public:
    CountingServer() {
        server_.http.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                res.set_content("missing", "text/plain");
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server_.Start();
    }
    // The server stops first: a request it is still answering uses the tables below.
    ~CountingServer() { server_.Stop(); }
    CountingServer(const CountingServer&) = delete;
    CountingServer& operator=(const CountingServer&) = delete;
    std::string Url(const std::string& path) const { return server_.Url(path); }
    void Serve(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    int TotalHits() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : hits_) n += count;
        return n;
    }

private:
    test_support::LoopbackServer server_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
};

class PromoFixture : public sdk_test::TempDirFixture {
protected:
    static constexpr const char* kStorePrefix = "https://store.test/apps/details?id=";

    void SetUp() override {
        TempDirFixture::SetUp();
        WriteSettings(std::string(R"({"store_app_details_prefix": ")") + kStorePrefix + R"("})");
        engine::PlayerPrefs::DeleteAll();
        Brisalt::CrossPromotion::PromoDownloads::AllowLocalFiles();  // as the program does
    }

    // A catalogue component as the hub would find it, and the time service's new-day flag.
    CrossPromotionManager* MakeCatalogue() {
        return engine::GameObject::Create("CrossPromotion")->AddComponent<CrossPromotionManager>();
    }
    void SetNewDay(bool newDay) {
        if (!MyTime::instance) {
            // Asleep on an inactive object: only its flag is wanted, not its start-up.
            engine::GameObject* clock = engine::GameObject::Create("MyTime");
            clock->SetActive(false);
            MyTime::instance = clock->AddComponent<MyTime>();
        }
        MyTime::instance->isFirstLoginNewDay = newDay;
        MyTime::instance->isDoneStart = true;
    }
    // Lets every download finish, then runs the frames that deliver it.
    static void Pump() {
        ASSERT_TRUE(engine::Jobs::WaitIdle(std::chrono::seconds(20)));
        engine::Loop::Frame(1.0 / 60);
        engine::Loop::Frame(1.0 / 60);
    }

    // The store prefix comes from the assets' settings, not from the developer's environment.
    test_support::ScopedEnv noPrefix_{"SNAPDOLL_STORE_APP_DETAILS_PREFIX", std::nullopt};
};

}  // namespace promo_test
