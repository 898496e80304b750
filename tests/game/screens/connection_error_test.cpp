// The connection-error dialog as the connectivity monitor drives it: the settings and level
// rule, closing on a connection, and the try-again button.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiDataFixture.h"
#include "game/screens/UIConnectionError.h"
#include "game/services/connectivity/ConnectInternetManager.h"
#include "sdk/resolver/HostResolver.h"
#include "sdk/sim/Services.h"

namespace {

using Brisalt::ConnectInternetManager;
using Mode = sdk::SimulatedResolver::Mode;

class ConnectionErrorTest : public ui_test::UiDataFixture {
protected:
    void SetUp() override {
        UiDataFixture::SetUp();
        test_support::WriteFile(
            assets_ / "settings.json",
            std::string(R"({"save_pass_phrase": ")") + ui_test::kPass +
                R"(", "public_site_urls": "https://a.example,https://b.example,https://c.example,https://d.example,https://e.example"})");
        engine::Settings::Reload();
        resolver_ = std::make_shared<sdk::SimulatedResolver>(Mode::Online);
        sdk::Services::SetResolver(resolver_);
        // Answers within the call; the monitor's answers still come only after its check.
        ConnectInternetManager::runOnWorker = [](auto work, auto done) { done(work()); };
        store_ = WakeStore();
        hub_ = WakeBridge(false);
        ctx_ = MakeCanvas();
        dialog_ = Zorvin::BuildConnectionErrorScreen(ctx_);
        monitor_ =
            engine::GameObject::Create("Connect Internet Manager")->AddComponent<ConnectInternetManager>();
        engine::Loop::RunFrames(2);  // the dialog finds the monitor and listens
    }
    void TearDown() override {
        UiDataFixture::TearDown();
        ConnectInternetManager::runOnWorker = nullptr;
    }
    bool Shown() const { return dialog_->isShown(); }

    std::shared_ptr<sdk::SimulatedResolver> resolver_;
    Zorvin::Manager* store_ = nullptr;
    Brisalt::Bridge::BridgeController* hub_ = nullptr;
    Zorvin::ScreenContext ctx_;
    Zorvin::UIConnectionError* dialog_ = nullptr;
    ConnectInternetManager* monitor_ = nullptr;
};

TEST_F(ConnectionErrorTest, ALostConnectionOpensItOnlyWhenRequiredAtThisLevel) {
    struct Case {
        int require;  // -1: the default
        int fromLevel;
        int level;
        bool shown;
    } cases[] = {
        {-1, -1, 1, false}, {-1, -1, 2, true}, {-1, -1, 7, true},  {0, -1, 7, false}, {1, 5, 4, false},
        {1, 5, 5, true},    {1, 0, 0, true},   {-1, -1, 0, false},  // between a win and the next level
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteKey("InternetRequire");
        engine::PlayerPrefs::DeleteKey("LevelCheckInternet");
        if (c.require >= 0) engine::PlayerPrefs::SetInt("InternetRequire", c.require);
        if (c.fromLevel >= 0) engine::PlayerPrefs::SetInt("LevelCheckInternet", c.fromLevel);
        store_->SetLevel(c.level);
        resolver_->SetMode(Mode::Offline);
        monitor_->Check();
        EXPECT_EQ(Shown(), c.shown) << "require " << c.require << ", from " << c.fromLevel << ", at "
                                    << c.level;
        resolver_->SetMode(Mode::Online);
        monitor_->Check();
        EXPECT_FALSE(Shown());
    }
}

TEST_F(ConnectionErrorTest, ALaterLossAtAHigherLevelOpensIt) {
    resolver_->SetMode(Mode::Offline);
    store_->SetLevel(1);
    engine::Loop::RunSeconds(1.2);  // the monitor's first check
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(monitor_->isOnline);
    store_->SetLevel(2);
    engine::Loop::RunSeconds(15);  // its re-check
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(dialog_->pnlConnectionError->activeInHierarchy());
}

TEST_F(ConnectionErrorTest, TryAgainChecksAndOnlyAConnectionClosesIt) {
    store_->SetLevel(3);
    resolver_->SetMode(Mode::Offline);
    engine::Loop::RunSeconds(1.2);
    ASSERT_TRUE(Shown());
    const int before = resolver_->lookups();
    engine::GameObject* button = nullptr;
    for (auto* t : dialog_->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == "BtnTryAgain") button = t->gameObject();
    ASSERT_TRUE(button);
    Tap(button);
    EXPECT_GT(resolver_->lookups(), before) << "the press asked for a check";
    EXPECT_TRUE(Shown());
    resolver_->SetMode(Mode::Online);
    Tap(button);
    EXPECT_FALSE(Shown());
}

TEST_F(ConnectionErrorTest, TryAgainSaysItIsCheckingAndSaysSoWhenStillOffline) {
    store_->SetLevel(3);
    resolver_->SetMode(Mode::Offline);
    engine::Loop::RunSeconds(1.2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(dialog_->txtMessage->text, Zorvin::UIConnectionError::kMessage);
    EXPECT_EQ(dialog_->txtTryAgain->text, "TRY AGAIN");

    // The lookups now wait on the worker until the test lets them answer.
    std::vector<std::function<void()>> answers;
    ConnectInternetManager::runOnWorker = [&answers](auto work, auto done) {
        answers.push_back([work, done] { done(work()); });
    };
    dialog_->OnClickButtonTryAgain();
    EXPECT_TRUE(dialog_->isChecking());
    EXPECT_EQ(dialog_->txtTryAgain->text, "CHECKING...");
    EXPECT_EQ(dialog_->txtMessage->text, "Checking the connection...");
    dialog_->OnClickButtonTryAgain();  // a second press while checking asks for nothing more
    ASSERT_EQ(answers.size(), 1u);
    answers.front()();
    answers.clear();
    EXPECT_FALSE(dialog_->isChecking());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dialog_->txtTryAgain->text, "TRY AGAIN");
    EXPECT_EQ(dialog_->txtMessage->text, Zorvin::UIConnectionError::kStillOffline);

    // The monitor's own re-check while it is up leaves the message as it is.
    ConnectInternetManager::runOnWorker = [](auto work, auto done) { done(work()); };
    engine::Loop::RunSeconds(15.5);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dialog_->txtMessage->text, Zorvin::UIConnectionError::kStillOffline);

    // Online at the next press: it closes; opened again later, it starts with the plain message.
    resolver_->SetMode(Mode::Online);
    dialog_->OnClickButtonTryAgain();
    EXPECT_FALSE(Shown());
    resolver_->SetMode(Mode::Offline);
    monitor_->Check();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(dialog_->txtMessage->text, Zorvin::UIConnectionError::kMessage);
    EXPECT_EQ(dialog_->txtTryAgain->text, "TRY AGAIN");
}

TEST_F(ConnectionErrorTest, AConnectReportClosesItEvenIfNeverShown) {
    monitor_->onConnectInternet.Invoke();
    EXPECT_FALSE(Shown());
    store_->SetLevel(4);
    monitor_->onDisconnectInternet.Invoke();
    EXPECT_TRUE(Shown());
    // A dialog that goes away takes its subscriptions with it.
    engine::Destroy(dialog_->gameObject());
    engine::Loop::RunFrames(1);
    EXPECT_EQ(monitor_->onDisconnectInternet.Count(), 0u);
    EXPECT_EQ(monitor_->onConnectInternet.Count(), 0u);
}

}  // namespace
