#pragma once
// A simpler promotion holder beside the catalogue: one icon and one banner address, and
// dash-separated lists of clips and their bundle ids, all given by SetUrl; one clip a calendar
// day. Its six display switches are plain integers under the catalogue's preference keys.
//
// The first call of GetVideoURL on a device stores today's day; the clip moves on from the
// next calendar day. A stored index beyond the clip list reads as 0, and a bundle id list
// shorter than the index gives no bundle id.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Texture2D.h"

namespace Brisalt::CrossPromotion {

class CrossPromotionController : public engine::Component {
    ENGINE_COMPONENT(CrossPromotionController)
public:
    static inline engine::Ref<CrossPromotionController> instance;

    std::string iconURL;
    std::string bannerURL;
    std::string videoURL;
    std::vector<std::string> videoURLList;
    std::vector<std::string> AndroidAppPackageList;
    std::vector<std::string> IOSAppIdList;  // never filled by SetUrl
    std::string AndroidAppPackage;
    std::string IOSAppID;
    std::shared_ptr<engine::Texture2D> appIcon;
    std::shared_ptr<engine::Texture2D> appBanner;
    bool EnableCrossPromotion = false;  // scene setting until SetUrl
    int isReadyVideo = 0;               // scene setting; nothing here changes it

    // Day of the year (1..366) on the device's local clock.
    int day() const;
    // "last_check_cross", kept as decimal text; today's day while it has never been stored.
    int lastCheck() const;
    void SetLastCheck(int value);
    int indexVideoOnList() const;
    void SetIndexVideoOnList(int value);

    int EnableVideoOnStart() const;
    void SetEnableVideoOnStart(int v);
    int EnableVideoOnEndgame() const;
    void SetEnableVideoOnEndgame(int v);
    int EnableIconOnMenu() const;
    void SetEnableIconOnMenu(int v);
    int EnableIconOnEndgame() const;
    void SetEnableIconOnEndgame(int v);
    int EnableBannerOnSetting() const;
    void SetEnableBannerOnSetting(int v);
    int EnableBannerOnEndGame() const;
    void SetEnableBannerOnEndGame(int v);

    // Stores the switches, takes the addresses, appends the dash-separated lists (a second
    // call adds to the first) and starts the icon and banner downloads.
    void SetUrl(const std::string& icon, const std::string& banner, const std::string& videoList,
                const std::string& androidList, const std::string& iosList, int startVideo, int endVideo,
                int menuIcon, int endIcon, int settingBanner, int endgameBanner, int enable);
    // Today's clip, moving one clip on when the calendar day changed since the last call.
    std::string GetVideoURL();
    // One clip on: past the second-to-last entry it goes back to 0.
    void SetIndexVideoOnList();

    bool CheckAppInstallation(const std::string& bundleId) const;
    void GetText(const std::string& url, std::function<void(const std::string&)> callback);
    void GetImage(const std::string& url, std::function<void(std::shared_ptr<engine::Texture2D>)> callback);
    void GetVideo(const std::string& url, std::function<void(const std::filesystem::path&)> callback);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Brisalt::CrossPromotion
