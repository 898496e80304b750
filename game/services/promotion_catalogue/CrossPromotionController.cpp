/*
 * Holds the promotion settings, picks the video of the day and starts the downloads. SetUrl stores
 * the switches in the preferences, keeps addresses and lists in the object, and requests the icon
 * and banner images. GetVideoURL then chooses from the list by an index and a day number kept in
 * the preferences, so the choice outlasts a restart. Videos and app packages are matched by
 * position, so both lists must keep the same order.
 */
#include "game/services/promotion_catalogue/CrossPromotionController.h"

#include <charconv>
#include <chrono>

#include "engine/PlayerPrefs.h"
#include "engine/SystemClock.h"
#include "game/services/promotion_catalogue/PromoDownloads.h"

namespace Brisalt::CrossPromotion {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

namespace {

// Every piece between dashes, empty ones too.
void AppendPieces(const std::string& list, std::vector<std::string>& out) {
    // "a--b" gives "a", "" and "b", and an empty text gives one empty piece. A piece cannot itself
    // contain a dash.
    size_t from = 0;
    for (;;) {
        const size_t dash = list.find('-', from);
        out.push_back(list.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos) return;
        from = dash + 1;
    }
}

}  // namespace

void CrossPromotionController::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        // A duplicate takes its whole game object with it.
        engine::Destroy(gameObject());
    }
}

void CrossPromotionController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

int CrossPromotionController::day() const {
    using namespace std::chrono;
    // The day of the year by the local clock, from 1 to 366: 1 February is 31 days after 1 January
    // and gives 32. The year is not part of the number.
    const auto local = floor<days>(engine::SystemClock::LocalNow());
    const year_month_day date{local};
    return (local - local_days{date.year() / January / 1}).count() + 1;
}

int CrossPromotionController::lastCheck() const {
    const std::string text = engine::PlayerPrefs::GetString("last_check_cross", "");
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int. Text such as "12x" counts as today, so
    // GetVideoURL sees no change of day and keeps its index.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return day();
    return value;
}

void CrossPromotionController::SetLastCheck(int value) {
    engine::PlayerPrefs::SetString("last_check_cross", std::to_string(value));
}

int CrossPromotionController::indexVideoOnList() const {
    return GetInt("indexVideoOnList", 0);
}
void CrossPromotionController::SetIndexVideoOnList(int value) {
    SetInt("indexVideoOnList", value);
}

// Each use defines a getter and a setter on the preference of the same name, for instance
// EnableIconOnMenu() and SetEnableIconOnMenu(). DisplaySwitch uses the same keys, so a switch the
// hub writes there is read here too.
#define CROSS_INT_SWITCH(Name)                        \
    int CrossPromotionController::Name() const {      \
        return GetInt(#Name, 0);                      \
    }                                                 \
    void CrossPromotionController::Set##Name(int v) { \
        SetInt(#Name, v);                             \
    }
CROSS_INT_SWITCH(EnableVideoOnStart)
CROSS_INT_SWITCH(EnableVideoOnEndgame)
CROSS_INT_SWITCH(EnableIconOnMenu)
CROSS_INT_SWITCH(EnableIconOnEndgame)
CROSS_INT_SWITCH(EnableBannerOnSetting)
CROSS_INT_SWITCH(EnableBannerOnEndGame)
#undef CROSS_INT_SWITCH

void CrossPromotionController::SetUrl(const std::string& icon, const std::string& banner,
                                      const std::string& videoList, const std::string& androidList,
                                      const std::string& /*iosList*/, int startVideo, int endVideo,
                                      int menuIcon, int endIcon, int settingBanner, int endgameBanner,
                                      int enable) {
    // The six switches are preferences and last beyond this run; the fields set after them belong
    // to this object.
    SetEnableVideoOnStart(startVideo);
    SetEnableVideoOnEndgame(endVideo);
    SetEnableIconOnMenu(menuIcon);
    SetEnableIconOnEndgame(endIcon);
    SetEnableBannerOnSetting(settingBanner);
    SetEnableBannerOnEndGame(endgameBanner);
    // Only 1 turns promotion on; any other number turns it off.
    EnableCrossPromotion = enable == 1;
    iconURL = icon;
    bannerURL = banner;
    // An empty text is skipped because AppendPieces would add an empty entry for it.
    if (!videoList.empty()) AppendPieces(videoList, videoURLList);
    if (!androidList.empty()) AppendPieces(androidList, AndroidAppPackageList);
    // The images arrive later, so the callbacks test the reference before they store a texture.
    engine::Ref<CrossPromotionController> self = this;
    GetImage(iconURL, [self](std::shared_ptr<engine::Texture2D> t) {
        if (self) self->appIcon = std::move(t);
    });
    GetImage(bannerURL, [self](std::shared_ptr<engine::Texture2D> t) {
        if (self) self->appBanner = std::move(t);
    });
}

std::string CrossPromotionController::GetVideoURL() {
    // Without a list, the address already in videoURL is used and the stored day and index are
    // left alone.
    if (videoURLList.empty()) return videoURL;
    const int today = day();
    if (!engine::PlayerPrefs::HasKey("last_check_cross")) {
        SetLastCheck(today);  // the first choice is today's; the next day moves on
    } else if (today != lastCheck()) {
        // Storing the day first means later calls on the same day find it equal and keep the same
        // index.
        SetLastCheck(today);
        SetIndexVideoOnList();
    }
    int index = indexVideoOnList();
    // The stored index can come from a run with a longer list; out of range, it starts again at
    // the first video.
    if (index < 0 || static_cast<size_t>(index) >= videoURLList.size()) {
        index = 0;
        SetIndexVideoOnList(0);
    }
    const auto i = static_cast<size_t>(index);
    videoURL = videoURLList[i];
    // A package list shorter than the video list gives an empty name, so the previous video's
    // package does not linger. An empty list leaves the field as it is.
    if (!AndroidAppPackageList.empty())
        AndroidAppPackage = i < AndroidAppPackageList.size() ? AndroidAppPackageList[i] : std::string();
    if (!IOSAppIdList.empty()) IOSAppID = i < IOSAppIdList.size() ? IOSAppIdList[i] : std::string();
    return videoURL;
}

void CrossPromotionController::SetIndexVideoOnList() {
    const int next = indexVideoOnList() + 1;
    SetIndexVideoOnList(next >= static_cast<int>(videoURLList.size()) - 1 ? 0 : next);
}

bool CrossPromotionController::CheckAppInstallation(const std::string& bundleId) const {
    return IsInstalled(bundleId);
}

void CrossPromotionController::GetText(const std::string& url,
                                       std::function<void(const std::string&)> callback) {
    StartCoroutine(PromoDownloads::Text(url, std::move(callback)));
}

void CrossPromotionController::GetImage(const std::string& url,
                                        std::function<void(std::shared_ptr<engine::Texture2D>)> callback) {
    // The callback is not called for an empty address, so the caller's texture stays as it was.
    if (url.empty()) return;
    StartCoroutine(PromoDownloads::Image(url, std::move(callback)));
}

void CrossPromotionController::GetVideo(const std::string& url,
                                        std::function<void(const std::filesystem::path&)> callback) {
    // A cached video calls back before this method returns; a download calls back later, from the
    // coroutine. Callers must cope with both orders.
    if (auto cached = PromoDownloads::Cached(url)) {
        if (callback) callback(*cached);
        return;
    }
    StartCoroutine(PromoDownloads::Video(url, std::move(callback)));
}

}  // namespace Brisalt::CrossPromotion
