/*
 * Runs three parallel rotations, for icons, videos and banners, through one set of routines that
 * work on a Kind, the bundle of one rotation's key, text, catalogue and position. SetUp parses the
 * texts written beforehand, restores or creates each position, steps it on a new day and then
 * requests the pictures for the resulting addresses. If the day is not yet known, Update does the
 * step later and requests the pictures again. Each step changes the position in memory and then
 * writes it to the preferences, so the next launch resumes from there.
 */
#include "game/services/promotion_catalogue/CrossPromotionManager.h"

#include "engine/AddressPolicy.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/WebRequest.h"
#include "game/services/promotion_catalogue/PromoDownloads.h"
#include "game/services/time/MyTime.h"
#include "nlohmann/json.hpp"

namespace Brisalt::CrossPromotion {

namespace fs = std::filesystem;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using Json = nlohmann::ordered_json;

// Holds pointers into the manager's own members, so the shared routines write straight through to
// them. A Kind is built afresh for each use and must not outlive its manager.
struct CrossPromotionManager::Kind {
    // The key the position is stored under; a changed key would leave positions already on devices
    // unread, and they would start again at the first app.
    const char* prefKey;
    // Serves only as the label in ParseCatalogue's log messages; the text itself comes from
    // configStr.
    const char* remoteName;
    std::string* configStr;
    Catalogue* catalogue;
    std::optional<CrossInfo>* current;
};

CrossPromotionManager::Kind CrossPromotionManager::IconKind() {
    return {"CrossIconInfo", "iconUrls", &iconConfigStr, &CrossIcons, &CurrentCrossIconInfo};
}
CrossPromotionManager::Kind CrossPromotionManager::VideoKind() {
    return {"CrossVideoInfo", "videoUrls", &videoConfigStr, &CrossVideos, &CurrentCrossVideoInfo};
}
CrossPromotionManager::Kind CrossPromotionManager::BannerKind() {
    return {"CrossBannerInfo", "bannerUrls", &bannerConfigStr, &CrossBanners, &CurrentCrossBannerInfo};
}

namespace {

// Linear search by bundle id. Null means no app or an unknown one, while an app without addresses
// gives a pointer to an empty list, so callers test both. The pointer goes into the catalogue and
// is invalid once that catalogue is assigned again.
const std::vector<std::string>* AddressesOf(const Catalogue& catalogue,
                                            const std::optional<std::string>& app) {
    if (!app) return nullptr;
    for (const auto& [id, urls] : catalogue)
        if (id == *app) return &urls;
    return nullptr;
}

std::vector<std::string> KeysOf(const Catalogue& catalogue) {
    std::vector<std::string> keys;
    keys.reserve(catalogue.size());
    for (const auto& entry : catalogue) keys.push_back(entry.first);
    return keys;
}

// Capped before narrowing, so a huge size cannot turn into a negative count.
int Count(size_t n) {
    return static_cast<int>(std::min<size_t>(n, static_cast<size_t>(INT32_MAX)));
}

Json TextOrNull(const std::optional<std::string>& s) {
    return s ? Json(*s) : Json(nullptr);
}

}  // namespace

// --- CrossInfo -------------------------------------------------------------------------------

std::string CrossPromotionManager::CrossInfo::ToJson() const {
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // stored text.
    Json j = Json::object();
    j["crossApp"] = TextOrNull(crossApp);
    j["indexContent"] = indexContent;
    j["indexCross"] = indexCross;
    j["contentUrl"] = TextOrNull(contentUrl);
    j["countCross"] = countCross;
    j["countContent"] = countContent;
    return j.dump();
}

std::optional<CrossPromotionManager::CrossInfo> CrossPromotionManager::CrossInfo::FromJson(
    std::string_view json) {
    // With exceptions switched off, a malformed text gives a discarded value, which is not an
    // object and so fails the next test.
    const Json j = Json::parse(json, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    CrossInfo info;
    // An absent or null text is accepted and stays nullopt; a value of another type refuses the
    // whole record.
    auto text = [&](const char* key, std::optional<std::string>& out) {
        const auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    // Numbers are required, unlike texts. The value is read as 64 bits so the range is tested
    // before narrowing: 2147483648 is refused instead of becoming negative, and 1.0 is refused
    // because it is not an integer.
    auto number = [&](const char* key, int& out) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        const auto v = it->get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    };
    // One bad member is enough to drop the record; a half-filled one is never handed out.
    if (!text("crossApp", info.crossApp) || !number("indexContent", info.indexContent) ||
        !number("indexCross", info.indexCross) || !text("contentUrl", info.contentUrl) ||
        !number("countCross", info.countCross) || !number("countContent", info.countContent))
        return std::nullopt;
    return info;
}

// --- lifecycle -------------------------------------------------------------------------------

void CrossPromotionManager::Awake() {
    // The first component to wake takes the slot, registers for the remote values and survives
    // scene changes. A later one removes its whole game object and never registers.
    if (!instance) {
        instance = this;
        RemoteCatalogue::Register(this);
        engine::DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        engine::Debug::LogError("Destroy Cross");
        engine::Destroy(gameObject());
    }
}

void CrossPromotionManager::OnDestroy() {
    RemoteCatalogue::Unregister(this);
    // The comparison keeps the end of a duplicate from clearing the slot of the component that
    // holds it.
    if (instance.get() == this) instance = nullptr;
}

// --- switches --------------------------------------------------------------------------------

#define CROSS_SWITCH(Name)                           \
    bool CrossPromotionManager::Name() const {       \
        return GetInt(#Name, 0) == 1;                \
    }                                                \
    void CrossPromotionManager::Set##Name(bool on) { \
        SetInt(#Name, on ? 1 : 0);                   \
    }
// The macro turns the method name into the preference key, so renaming a switch also changes its
// key and loses the stored choice.
CROSS_SWITCH(EnableIconOnMenu)
CROSS_SWITCH(EnableIconOnEndgame)
CROSS_SWITCH(EnableVideoOnStart)
CROSS_SWITCH(EnableVideoOnEndgame)
CROSS_SWITCH(EnableBannerOnSetting)
CROSS_SWITCH(EnableBannerOnEndGame)
#undef CROSS_SWITCH

// --- catalogue -------------------------------------------------------------------------------

std::string CrossPromotionManager::AssetAddress(const std::string& address) {
    constexpr std::string_view kAssets = "file:";
    // "file:/" covers full file addresses too. They are returned untouched, since joining a path
    // that starts with a slash would replace the assets folder instead of extending it.
    if (!address.starts_with(kAssets) || address.starts_with("file:/")) return address;
    return engine::AddressPolicy::FileUrlOf(
        std::filesystem::absolute(engine::Paths::AssetsDir() / address.substr(kAssets.size()))
            .lexically_normal());
}

Catalogue CrossPromotionManager::ParseCatalogue(std::string_view text, std::string_view what) {
    Catalogue out;
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        // An empty text is not reported; it simply means no apps.
        if (!text.empty())
            engine::Debug::LogError(std::string(what) +
                                    ": the catalogue is not a JSON object of address lists");
        return out;
    }
    for (const auto& [id, value] : j.items()) {
        if (!value.is_array()) {
            engine::Debug::LogError(std::string(what) + ": \"" + id +
                                    "\" is not a list of addresses; left out");
            continue;
        }
        std::vector<std::string> urls;
        // Only the entries that are not texts are dropped and the app stays: ["a", 5, "b"] gives
        // two addresses. The size comparison below then logs once for the app, however many
        // entries were dropped.
        for (const Json& url : value)
            if (url.is_string()) urls.push_back(AssetAddress(url.get<std::string>()));
        if (urls.size() != value.size())
            engine::Debug::LogError(std::string(what) + ": \"" + id +
                                    "\" has addresses that are not texts; left out");
        out.emplace_back(id, std::move(urls));
    }
    return out;
}

// Out of range gives nullopt, which is how MoveToNextApp notices that the catalogue has become
// shorter.
std::optional<std::string> CrossPromotionManager::GetKey(const std::vector<std::string>& keys, int index) {
    if (index >= 0 && static_cast<size_t>(index) < keys.size()) return keys[static_cast<size_t>(index)];
    return std::nullopt;
}

// Starts at the first app's first address. If that app has no addresses, contentUrl stays null and
// countContent is 0, which is still a valid position.
CrossPromotionManager::CrossInfo CrossPromotionManager::Create(const Catalogue& catalogue) {
    CrossInfo info;
    info.crossApp = GetKey(KeysOf(catalogue), 0);
    const std::vector<std::string>* urls = AddressesOf(catalogue, info.crossApp);
    if (urls && !urls->empty()) info.contentUrl = urls->front();
    info.countContent = urls ? Count(urls->size()) : 0;
    info.countCross = Count(catalogue.size());
    info.indexContent = 0;
    info.indexCross = 0;
    return info;
}

// Decides whether a stored position can be used without reading out of range. The app is looked up
// by its id, while its index is only tested against the catalogue's size.
bool CrossPromotionManager::Fits(const CrossInfo& info, const Catalogue& catalogue) {
    const std::vector<std::string>* urls = AddressesOf(catalogue, info.crossApp);
    if (!urls) return false;
    if (info.indexCross < 0 || static_cast<size_t>(info.indexCross) >= catalogue.size()) return false;
    if (info.countCross <= 0 || info.countContent < 0) return false;
    // An app without addresses fits only with index 0, the value Create and MoveToNextApp give it.
    return info.indexContent >= 0 &&
           (urls->empty() ? info.indexContent == 0 : static_cast<size_t>(info.indexContent) < urls->size());
}

void CrossPromotionManager::Persist(const Kind& kind, const CrossInfo& info) {
    engine::PlayerPrefs::SetString(kind.prefKey, info.ToJson());
}

void CrossPromotionManager::SetUpKind(const Kind& kind, bool newDay) {
    *kind.catalogue = ParseCatalogue(*kind.configStr, kind.remoteName);
    if (kind.catalogue->empty()) {
        // Nothing to promote: no position, and a stored one waits for a catalogue with apps.
        kind.current->reset();
        return;
    }
    std::optional<CrossInfo> stored;
    // Asking for the key first keeps a first launch, with nothing stored, from being logged as an
    // unreadable record.
    if (engine::PlayerPrefs::HasKey(kind.prefKey)) {
        stored = CrossInfo::FromJson(engine::PlayerPrefs::GetString(kind.prefKey));
        if (!stored)
            engine::Debug::LogError(std::string(kind.prefKey) +
                                    ": the stored position is not readable; made again");
        else if (!Fits(*stored, *kind.catalogue))
            stored.reset();
    }
    if (stored) {
        // The app and its index still exist: the address is the catalogue's as it is now (a
        // changed server or file must not leave an old address behind).
        const std::vector<std::string>* urls = AddressesOf(*kind.catalogue, stored->crossApp);
        // The index needs no check here, because Fits has already held it against this same list.
        const std::optional<std::string> now =
            urls && !urls->empty()
                ? std::optional<std::string>((*urls)[static_cast<size_t>(stored->indexContent)])
                : std::nullopt;
        // Written only when the address differs, so an unchanged catalogue causes no preference
        // write here.
        if (stored->contentUrl != now) {
            stored->contentUrl = now;
            Persist(kind, *stored);
        }
        *kind.current = *stored;
        // Only a restored position is stepped here. One created below has not been shown yet, and
        // stepping it would skip its first content.
        if (newDay) NextByDay(kind);
    } else {
        *kind.current = Create(*kind.catalogue);
        Persist(kind, **kind.current);
    }
}

void CrossPromotionManager::SetUp() {
    // Whether this is a new day is known once the time service has started; until then the
    // daily step waits for it (Update).
    const MyTime* clock = MyTime::instance.get();
    const bool known = clock && clock->isDoneStart;
    waitingForTheDay_ = !known;
    const bool newDay = known && clock->isFirstLoginNewDay;
    SetUpKind(IconKind(), newDay);
    SetUpKind(VideoKind(), newDay);
    SetUpKind(BannerKind(), newDay);
    // Must follow the three set-ups, because the addresses are read from the current positions.
    StartDownloads();
}

void CrossPromotionManager::Update() {
    if (!waitingForTheDay_) return;
    const MyTime* clock = MyTime::instance.get();
    if (!clock || !clock->isDoneStart) return;
    // Cleared before the new-day test, so the answer is used once per SetUp whichever way it
    // falls.
    waitingForTheDay_ = false;
    if (!clock->isFirstLoginNewDay) return;
    NextByDay(IconKind());
    NextByDay(VideoKind());
    NextByDay(BannerKind());
    // Replaces the downloads SetUp began, which were for the addresses before the step.
    StartDownloads();
}

void CrossPromotionManager::StartDownloads() {
    // The callbacks run later, so they hold a Ref and test it before touching the component.
    engine::Ref<CrossPromotionManager> self = this;
    // Stopping the earlier download keeps an older picture from arriving late and overwriting the
    // newer one. The picture already held stays until a new one has loaded, also when the new
    // address is empty or fails.
    if (coroutineIcon) StopCoroutine(coroutineIcon);
    coroutineIcon = GetImage(GetIconURL(), [self](std::shared_ptr<engine::Texture2D> t) {
        if (self) self->appIcon = std::move(t);
    });
    if (coroutineBanner) StopCoroutine(coroutineBanner);
    coroutineBanner = GetImage(GetBannerURL(), [self](std::shared_ptr<engine::Texture2D> t) {
        if (self) self->appBanner = std::move(t);
    });
}

void CrossPromotionManager::MoveToNextApp(CrossInfo& info, const Catalogue& catalogue) {
    info.indexContent = 0;
    // Wraps at the count in the record, not at the catalogue's size: with countCross 3 the index
    // goes 0, 1, 2, 0. If the catalogue has since shrunk to 2 apps, index 2 finds no key and the
    // branch below starts again.
    info.indexCross = info.indexCross + 1 < info.countCross ? info.indexCross + 1 : 0;
    info.crossApp = GetKey(KeysOf(catalogue), info.indexCross);
    if (!info.crossApp) {
        // The catalogue has fewer apps than when the record was made: start again.
        info = Create(catalogue);
        return;
    }
    const std::vector<std::string>* urls = AddressesOf(catalogue, info.crossApp);
    info.contentUrl = urls && !urls->empty() ? std::optional<std::string>(urls->front()) : std::nullopt;
    info.countContent = urls ? Count(urls->size()) : 0;
}

// Shows each address of an app before going on to the next app: with two addresses the index goes
// 0, 1, and the third day opens the next app at 0.
void CrossPromotionManager::NextByDay(const Kind& kind) {
    if (!*kind.current) return;
    CrossInfo& info = **kind.current;
    const int next = info.indexContent + 1;
    const std::vector<std::string>* urls = AddressesOf(*kind.catalogue, info.crossApp);
    // Both limits matter, since countContent dates from when the app was entered. With a stored
    // count of 4, a list now 2 long and index 1, next is 2: it passes the first test, and the
    // list's size stops the read.
    if (next < info.countContent && urls && static_cast<size_t>(next) < urls->size()) {
        info.indexContent = next;
        info.contentUrl = (*urls)[static_cast<size_t>(next)];
    } else {
        MoveToNextApp(info, *kind.catalogue);
    }
    Persist(kind, info);
}

// Leaves the current app at once, skipping its remaining addresses. With a single app it returns
// to that app's first address.
void CrossPromotionManager::NextByClick(const Kind& kind) {
    if (!*kind.current) return;
    MoveToNextApp(**kind.current, *kind.catalogue);
    Persist(kind, **kind.current);
}

// The public steps below change and store the position only. They start no download, so appIcon
// and appBanner keep the earlier picture until StartDownloads runs again.
void CrossPromotionManager::NextCrossIconByDay() {
    NextByDay(IconKind());
}
void CrossPromotionManager::NextCrossVideoByDay() {
    NextByDay(VideoKind());
}
void CrossPromotionManager::NextCrossBannerByDay() {
    NextByDay(BannerKind());
}
void CrossPromotionManager::NextCrossIconByClick() {
    NextByClick(IconKind());
}
void CrossPromotionManager::NextCrossVideoByClick() {
    NextByClick(VideoKind());
}
void CrossPromotionManager::NextCrossBannerByClick() {
    NextByClick(BannerKind());
}

namespace {
// A missing position and a missing address both become an empty string, which GetImage takes as
// nothing to request.
std::string UrlOf(const std::optional<CrossPromotionManager::CrossInfo>& info) {
    return info && info->contentUrl ? *info->contentUrl : std::string();
}
std::string AppOf(const std::optional<CrossPromotionManager::CrossInfo>& info) {
    return info && info->crossApp ? *info->crossApp : std::string();
}
}  // namespace

std::string CrossPromotionManager::GetIconURL() const {
    return UrlOf(CurrentCrossIconInfo);
}
std::string CrossPromotionManager::GetVideoURL() const {
    return UrlOf(CurrentCrossVideoInfo);
}
std::string CrossPromotionManager::GetBannerURL() const {
    return UrlOf(CurrentCrossBannerInfo);
}
std::string CrossPromotionManager::GetCurrentCrossAppByIcon() const {
    return AppOf(CurrentCrossIconInfo);
}
std::string CrossPromotionManager::GetCurrentCrossAppByVideo() const {
    return AppOf(CurrentCrossVideoInfo);
}
std::string CrossPromotionManager::GetCurrentCrossAppByBanner() const {
    return AppOf(CurrentCrossBannerInfo);
}

std::string CrossPromotionManager::StoreUrlOf(const std::string& bundleId) {
    // Without this, an empty id would give the bare prefix, which callers could not tell from a
    // real page.
    if (bundleId.empty()) return {};
    return engine::Settings::GetString("store_app_details_prefix", "SNAPDOLL_STORE_APP_DETAILS_PREFIX") +
           engine::WebRequest::EscapeURL(bundleId);
}

std::string CrossPromotionManager::GetCurrentUrlStoreCrossAppByVideo() const {
    return StoreUrlOf(GetCurrentCrossAppByVideo());
}

bool CrossPromotionManager::CheckAppInstallation(const std::string& bundleId) const {
    return IsInstalled(bundleId);
}

// --- downloads -------------------------------------------------------------------------------

void CrossPromotionManager::GetText(const std::string& url,
                                    std::function<void(const std::string&)> callback) {
    // The routine takes its address by value, so the caller's string need not outlive this call.
    StartCoroutine(PromoDownloads::Text(url, std::move(callback)));
}

engine::Coroutine CrossPromotionManager::GetImage(
    const std::string& url, std::function<void(std::shared_ptr<engine::Texture2D>)> callback) {
    // The empty handle is what StartDownloads tests before it stops an earlier download.
    if (url.empty()) return {};
    return StartCoroutine(PromoDownloads::Image(url, std::move(callback)));
}

void CrossPromotionManager::GetVideo(const std::string& url, std::function<void(const fs::path&)> callback) {
    // For a cached clip the callback runs before this method returns, so the caller must have its
    // state ready beforehand. Calls for a clip still being downloaded are not joined; each starts
    // its own request.
    if (auto cached = PromoDownloads::Cached(url)) {
        if (callback) callback(*cached);
        return;
    }
    StartCoroutine(PromoDownloads::Video(url, std::move(callback)));
}

fs::path CrossPromotionManager::VideoCachePath(std::string_view url) {
    return PromoDownloads::VideoCachePath(url);
}

}  // namespace Brisalt::CrossPromotion
