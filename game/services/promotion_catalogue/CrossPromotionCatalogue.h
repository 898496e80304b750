#pragma once
// What the hub writes into the cross-promotion catalogue after a successful remote fetch, in
// this order: the master switch, the six display switches, the three catalogue texts, SetUp().
// The catalogue component implements RemoteCatalogue and registers itself while it lives; the
// display switches are preferences named as the catalogue's properties, so the hub writes
// them even when no catalogue is there to read them yet.
#include <string>
#include <string_view>

namespace Brisalt::CrossPromotion {

class RemoteCatalogue {
public:
    virtual ~RemoteCatalogue() = default;
    virtual void SetEnableCrossPromotion(bool on) = 0;
    virtual void SetIconConfigStr(std::string text) = 0;
    virtual void SetVideoConfigStr(std::string text) = 0;
    virtual void SetBannerConfigStr(std::string text) = 0;
    virtual void SetUp() = 0;

    // The live catalogue, or null. Register in Awake, Unregister in OnDestroy.
    static RemoteCatalogue* current() { return Current(); }
    static void Register(RemoteCatalogue* c) { Current() = c; }
    static void Unregister(RemoteCatalogue* c) {
        if (Current() == c) Current() = nullptr;
    }

private:
    static RemoteCatalogue*& Current() {
        static RemoteCatalogue* c = nullptr;
        return c;
    }
};

// The display switches: 1 is true; anything else, or no value, is false.
namespace DisplaySwitch {
inline constexpr std::string_view EnableIconOnMenu = "EnableIconOnMenu";
inline constexpr std::string_view EnableIconOnEndgame = "EnableIconOnEndgame";
inline constexpr std::string_view EnableVideoOnStart = "EnableVideoOnStart";
inline constexpr std::string_view EnableVideoOnEndgame = "EnableVideoOnEndgame";
inline constexpr std::string_view EnableBannerOnSetting = "EnableBannerOnSetting";
inline constexpr std::string_view EnableBannerOnEndGame = "EnableBannerOnEndGame";
bool Get(std::string_view key);
void Set(std::string_view key, bool on);
}  // namespace DisplaySwitch

}  // namespace Brisalt::CrossPromotion
