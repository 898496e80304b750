// The promotion catalogue fed as in a launch: the remote configuration fetches the values and
// the hub writes them into the catalogue, which sets itself up.
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesFixture.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/promotion_catalogue/CrossPromotionManager.h"

namespace {

using Brisalt::Bridge::RemoteConfig;
using Brisalt::CrossPromotion::CrossPromotionManager;

// The shipped remote values, the promotion parts replaced by `changes`.
nlohmann::ordered_json ShippedValues(const nlohmann::ordered_json& changes) {
    std::ifstream in(std::string(SNAPDOLL_SOURCE_DIR) + "/assets/remote-config.json");
    auto values = nlohmann::ordered_json::parse(in);
    for (const auto& [key, value] : changes.items()) values[key] = value;
    return values;
}

class PromoRemoteTest : public services_test::ServicesFixture {
protected:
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
    EXPECT_EQ(
        engine::PlayerPrefs::GetString("CrossVideoInfo"),
        R"({"crossApp":"A","indexContent":0,"indexCross":0,"contentUrl":"a0","countCross":2,"countContent":2})");
}

TEST_F(PromoRemoteTest, TheShippedValuesNameTheLocalPromotionButKeepItOff) {
    CrossPromotionManager* cross = Launch(ShippedValues({}));
    EXPECT_FALSE(cross->EnableCrossPromotion);
    EXPECT_FALSE(cross->EnableVideoOnStart());
    EXPECT_EQ(cross->GetVideoURL(), "http://127.0.0.1:8765/promo/mossrocket/video.webm");
    EXPECT_EQ(cross->GetCurrentCrossAppByBanner(), "io.snapdoll.mossrocket");
}

}  // namespace
