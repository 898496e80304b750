#pragma once
// The catalogue of promoted apps. For each kind of content (icon, video, banner) the remote
// values hold one JSON text mapping bundle ids, in order, to lists of content addresses; the
// component keeps one position per kind in the preferences, steps it once on the first launch
// of a new day and on demand, downloads the current icon and banner pictures, and keeps a
// cache of downloaded clips. It does nothing on its own: the hub writes the remote values into
// it and calls SetUp.
//
// Where the catalogue and a stored position disagree (an empty or broken catalogue text, an
// app with no addresses, a stored record naming an app or an index the catalogue no longer
// has), nothing is read out of range: a broken text reads as no apps; with no apps nothing is
// promoted and the stored position is left for a later catalogue; a stored record that does
// not fit is made again from the catalogue; a step that lands on an app the catalogue no
// longer has starts again at the first app.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Texture2D.h"
#include "game/services/promotion_catalogue/CrossPromotionCatalogue.h"

namespace Brisalt::CrossPromotion {

// Bundle ids in the catalogue's order, each with its content addresses in display order.
using Catalogue = std::vector<std::pair<std::string, std::vector<std::string>>>;

class CrossPromotionManager : public engine::Component, public RemoteCatalogue {
    ENGINE_COMPONENT(CrossPromotionManager)
public:
    // The current position for one kind of content. Stored as JSON with these six members in
    // this order; a missing text is null.
    struct CrossInfo {
        std::optional<std::string> crossApp;
        int indexContent = 0;
        int indexCross = 0;
        std::optional<std::string> contentUrl;
        int countCross = 0;  // apps in the catalogue when the record was made; never refreshed
        int countContent = 0;

        std::string ToJson() const;
        // nullopt when `json` is not such a record.
        static std::optional<CrossInfo> FromJson(std::string_view json);
        bool operator==(const CrossInfo&) const = default;
    };

    static inline engine::Ref<CrossPromotionManager> instance;

    std::shared_ptr<engine::Texture2D> appIcon;    // empty until an icon download succeeds
    std::shared_ptr<engine::Texture2D> appBanner;  // empty until a banner download succeeds
    engine::Coroutine coroutineIcon;
    engine::Coroutine coroutineBanner;

    // Master switch; held in memory only, its start value is a scene setting.
    bool EnableCrossPromotion = false;
    std::string iconConfigStr, videoConfigStr, bannerConfigStr;

    Catalogue CrossIcons, CrossVideos, CrossBanners;
    std::optional<CrossInfo> CurrentCrossIconInfo, CurrentCrossVideoInfo, CurrentCrossBannerInfo;

    // Display switches, each an integer preference under its own name: 1 true, anything else
    // (or no value) false.
    bool EnableIconOnMenu() const;
    void SetEnableIconOnMenu(bool on);
    bool EnableIconOnEndgame() const;
    void SetEnableIconOnEndgame(bool on);
    bool EnableVideoOnStart() const;
    void SetEnableVideoOnStart(bool on);
    bool EnableVideoOnEndgame() const;
    void SetEnableVideoOnEndgame(bool on);
    bool EnableBannerOnSetting() const;
    void SetEnableBannerOnSetting(bool on);
    bool EnableBannerOnEndGame() const;
    void SetEnableBannerOnEndGame(bool on);

    // What the hub writes after a successful fetch, then SetUp.
    void SetEnableCrossPromotion(bool on) override { EnableCrossPromotion = on; }
    void SetIconConfigStr(std::string text) override { iconConfigStr = std::move(text); }
    void SetVideoConfigStr(std::string text) override { videoConfigStr = std::move(text); }
    void SetBannerConfigStr(std::string text) override { bannerConfigStr = std::move(text); }
    // Parses the three catalogues, restores or creates the positions, steps them on the first
    // launch of a new day, and starts the icon and banner downloads. A restored position whose
    // app and index still exist takes the catalogue's address. When the time service has not yet
    // told whether this is a new day, the step comes once it has.
    void SetUp() override;

    std::string GetIconURL() const;
    std::string GetVideoURL() const;
    std::string GetBannerURL() const;
    std::string GetCurrentCrossAppByIcon() const;
    std::string GetCurrentCrossAppByVideo() const;
    std::string GetCurrentCrossAppByBanner() const;
    // The store page of the current video app: the setting "store_app_details_prefix" followed by
    // the bundle id, percent-encoded so that no id can change what the address means. Empty when
    // there is no current video app.
    std::string GetCurrentUrlStoreCrossAppByVideo() const;
    // The store page of any bundle id, built the same way; empty for an empty id.
    static std::string StoreUrlOf(const std::string& bundleId);

    void NextCrossIconByDay();
    void NextCrossVideoByDay();
    void NextCrossBannerByDay();
    void NextCrossIconByClick();
    void NextCrossVideoByClick();
    void NextCrossBannerByClick();

    // Whether the phone has a launch intent for the app. A failing query is logged and reads
    // as not installed; a phone whose package manager cannot be reached throws to the caller.
    bool CheckAppInstallation(const std::string& bundleId) const;

    // Downloads. Callbacks run on the main thread from this component's routines; a failure is
    // logged with the request's reason and calls nothing.
    void GetText(const std::string& url, std::function<void(const std::string&)> callback);
    // An empty address requests nothing. The handle stops the download (StopCoroutine).
    engine::Coroutine GetImage(const std::string& url,
                               std::function<void(std::shared_ptr<engine::Texture2D>)> callback);
    // Hands over a local copy of the clip at `url`: at once when cached, else after downloading.
    void GetVideo(const std::string& url, std::function<void(const std::filesystem::path&)> callback);

    // The cache file for an address: the last piece of the address (query included) made safe
    // as a file name, inside the data folder's "video-cache". Addresses with the same last
    // piece share a file; no address names a file outside the cache.
    static std::filesystem::path VideoCachePath(std::string_view url);
    // An address of the catalogue: "file:" and a relative path ("file:promo/mossrocket/icon.png")
    // names a file of the game's assets, and is the file:// address of that file, so shipped
    // values can name files wherever the game is installed; any other is as given (the address
    // policy judges it when it is opened).
    static std::string AssetAddress(const std::string& address);
    // The catalogue text read as the catalogue, addresses through AssetAddress: member order kept; a text
    // that is not a JSON object reads as no apps, and a member that is not a list of texts is left out.
    // Problems are logged naming `what`.
    static Catalogue ParseCatalogue(std::string_view text, std::string_view what);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartDownloads();
    bool waitingForTheDay_ = false;
    struct Kind;
    void SetUpKind(const Kind& kind, bool newDay);
    void NextByDay(const Kind& kind);
    void NextByClick(const Kind& kind);
    static std::optional<std::string> GetKey(const std::vector<std::string>& keys, int index);
    static CrossInfo Create(const Catalogue& catalogue);
    static bool Fits(const CrossInfo& info, const Catalogue& catalogue);
    // On to the next app's first content, wrapping at countCross.
    static void MoveToNextApp(CrossInfo& info, const Catalogue& catalogue);
    static void Persist(const Kind& kind, const CrossInfo& info);
    Kind IconKind();
    Kind VideoKind();
    Kind BannerKind();
};

}  // namespace Brisalt::CrossPromotion
