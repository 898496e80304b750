// A cross-promotion catalogue text (the remote values' iconUrls, videoUrls, bannerUrls): read
// into apps, each named once with its list of addresses, or into no apps; never more than the
// text holds, and problems are logged, never thrown.
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "game/services/promotion_catalogue/CrossPromotionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto catalogue = Brisalt::CrossPromotion::CrossPromotionManager::ParseCatalogue(text, "iconUrls");
    std::set<std::string> apps;
    std::size_t characters = 0;
    for (const auto& [app, urls] : catalogue) {
        fuzz::Require(apps.insert(app).second, "an app named twice: " + app.substr(0, 80));
        characters += app.size();
        for (const std::string& url : urls) characters += url.size();
    }
    fuzz::Require(characters <= size, "more text than the catalogue holds");
    return 0;
}
