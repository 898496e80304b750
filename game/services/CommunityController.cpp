/*
 * Turns configured addresses into pages opened by the phone. The settings have to be loaded before
 * the component starts, because the rating link is built from its template at that moment. Each
 * button method passes its address to one common opener, which checks the form of the address and
 * then looks for the device service; a failure at either step is logged and nothing opens.
 */
#include "game/services/CommunityController.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "sdk/sim/Services.h"

namespace TolviMobileAds {

void CommunityController::Awake() {
    if (!instance) instance = this;
}

void CommunityController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void CommunityController::Start() {
    url = RatingURLAndroid;
    sdk::AndroidServices* phone = sdk::Services::android();
    const std::string id = phone ? phone->GetPackageName() : std::string();
    if (const auto at = url.find("{0}"); at != std::string::npos) url.replace(at, 3, id);
}

void CommunityController::LoadSettings() {
    using engine::Settings::GetString;
    RatingURLAndroid = GetString("rating_url");
    urlYoutube = GetString("url_youtube");
    urlFacebook = GetString("url_facebook");
    urlInstagram = GetString("url_instagram");
    urlWebsite = GetString("url_website");
    urlMoregames = GetString("url_moregames");
}

bool CommunityController::IsOpenable(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string rest = address.substr(colon + 1);
    // Nothing that a program reading its arguments could take for an option or a second one.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7F) return false;
    if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
    return scheme == "market" && rest.size() > 2;
}

// `what` only names the field in the warning, so that a bad setting can be found.
void CommunityController::Open(const std::string& address, const char* what) {
    if (!IsOpenable(address)) {
        engine::Debug::LogWarning(std::string("Unable to open URL, not a web or store address: ") + what +
                                  " '" + address + "'");
        return;
    }
    sdk::AndroidServices* phone = sdk::Services::android();
    if (!phone) {
        engine::Debug::LogWarning("Unable to open URL, no opener on this device");
        return;
    }
    phone->OpenURL(address);
}

void CommunityController::OpenFacebook() {
    Open(urlFacebook, "urlFacebook");
}
void CommunityController::OpenYoutube() {
    Open(urlYoutube, "urlYoutube");
}
void CommunityController::OpenInstagram() {
    Open(urlInstagram, "urlInstagram");
}
void CommunityController::MoreGame() {
    Open(urlMoregames, "urlMoregames");
}

void CommunityController::RateGame() {
    if (url.empty()) {
        engine::Debug::LogWarning("Unable to open URL, invalid OS");
        return;
    }
    Open(url, "url");
}

}  // namespace TolviMobileAds
