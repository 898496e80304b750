// The promotion catalogue fed as in a launch: the remote configuration fetches the values and
// the hub writes them into the catalogue, which sets itself up.
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesFixture.h"
#include "engine/AddressPolicy.h"
#include "engine/Jobs.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/promotion_catalogue/CrossPromotionManager.h"
#include "game/services/promotion_catalogue/PromoDownloads.h"

namespace {

using Brisalt::Bridge::RemoteConfig;
using Brisalt::CrossPromotion::CrossPromotionManager;

// The shipped remote values, the promotion parts replaced by `changes`.
nlohmann::ordered_json ShippedValues(const nlohmann::ordered_json& changes) {
    std::ifstream in(std::string(SNAPDOLL_SOURCE_DIR) + "/assets/remote-config.json");
    auto values = nlohmann::ordered_json::parse(in);
    // A key in changes overwrites the shipped value or is added; all others keep the shipped text.
    for (const auto& [key, value] : changes.items()) values[key] = value;
    return values;
}

class PromoRemoteTest : public services_test::ServicesFixture {
protected:
    // The catalogue is created before the frame that starts the fetch, so it exists when the hub
    // writes the values. The returned component belongs to its game object, not to the caller.
    CrossPromotionManager* Launch(const nlohmann::ordered_json& values) {
        Install("{}", FileUrl("remote.json", values.dump()));
        MakeHub();
        auto* cross =
            engine::GameObject::Create("CrossPromotionManager")->AddComponent<CrossPromotionManager>();
        engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        engine::Loop::Frame(1.0 / 60);
        Settle();
        return cross;
    }
};

TEST_F(PromoRemoteTest, FetchedValuesReachTheCatalogueAndSetItUp) {
    CrossPromotionManager* cross =
        Launch(ShippedValues({{"android_enableCrossPromotion", "true"},
                              {"android_startShowVideo", "true"},
                              {"android_iconUrls", ""},
                              {"android_bannerUrls", ""},
                              {"android_videoUrls", R"({"A":["a0","a1"],"B":["b0"]})"}}));
    EXPECT_TRUE(cross->EnableCrossPromotion);
    EXPECT_TRUE(cross->EnableVideoOnStart());
    EXPECT_EQ(cross->GetVideoURL(), "a0");
    // Compared as text, so the field order matters. countCross is 2 for the apps A and B, and
    // countContent is 2 for A's own videos a0 and a1; b0 is not counted. Both indexes are 0, which
    // selects a0.
    EXPECT_EQ(
        engine::PlayerPrefs::GetString("CrossVideoInfo"),
        R"({"crossApp":"A","indexContent":0,"indexCross":0,"contentUrl":"a0","countCross":2,"countContent":2})");
}

// The shipped values name the promotion's files in the game's assets: a fresh machine reads
// them with no server and no connection; the pictures arrive.
TEST_F(PromoRemoteTest, TheShippedValuesNameThePromotionsFilesInTheAssetsButKeepItOff) {
    engine::Paths::SetAssetsDir(std::filesystem::path(SNAPDOLL_SOURCE_DIR) / "assets");
    Brisalt::CrossPromotion::PromoDownloads::AllowLocalFiles();  // as the program does
    CrossPromotionManager* cross = Launch(ShippedValues({}));
    EXPECT_FALSE(cross->EnableCrossPromotion);
    EXPECT_FALSE(cross->EnableVideoOnStart());
    const std::string assets =
        engine::AddressPolicy::FileUrlOf(std::filesystem::path(SNAPDOLL_SOURCE_DIR) / "assets");
    EXPECT_EQ(cross->GetVideoURL(), assets + "/promo/mossrocket/video.webm");
    EXPECT_EQ(cross->GetIconURL(), assets + "/promo/mossrocket/icon.png");
    EXPECT_EQ(cross->GetCurrentCrossAppByBanner(), "io.snapdoll.mossrocket");
    for (int i = 0; i < 10 && !(cross->appIcon && cross->appBanner); ++i) {
        ASSERT_TRUE(engine::Jobs::WaitIdle(std::chrono::seconds(20)));
        engine::Loop::RunFrames(2);
    }
    ASSERT_TRUE(cross->appIcon && cross->appBanner);
    EXPECT_GT(cross->appIcon->width(), 0);
    engine::AddressPolicy::Reset();
}

}  // namespace
