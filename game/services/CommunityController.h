#pragma once
// The store page of the game and the publisher's pages. Addresses are build settings; they
// are handed to the phone's opener (sdk::Services), and only when they are web (http, https)
// or store (market) addresses, so a setting can never make the game open anything else.
#include <string>

#include "engine/Component.h"

namespace TolviMobileAds {

class CommunityController : public engine::Component {
    ENGINE_COMPONENT(CommunityController)
public:
    static inline engine::Ref<CommunityController> instance;

    // The store's app-details link with {0} for the app's package identifier.
    std::string RatingURLAndroid = "market://details?id={0}";
    std::string urlYoutube;
    std::string urlFacebook;
    std::string urlInstagram;
    std::string urlWebsite;
    std::string urlMoregames;
    // The rating link, made at start.
    std::string url;

    // Fills the addresses from the settings ("rating_url", "url_youtube", "url_facebook",
    // "url_instagram", "url_website", "url_moregames"); throws naming the file and field.
    void LoadSettings();

    void OpenFacebook();
    void OpenYoutube();
    void OpenInstagram();
    void MoreGame();
    void RateGame();

    // Whether `address` is one the opener may be given: http, https or market.
    static bool IsOpenable(const std::string& address);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Open(const std::string& address, const char* what);
};

}  // namespace TolviMobileAds
