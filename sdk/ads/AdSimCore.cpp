#include "sdk/ads/AdSimCore.h"

#include <algorithm>

#include "engine/Rendering.h"
#include "engine/Time.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/sim/After.h"

namespace sdk::ads {

void AdSimCore::Configure(const SdkSim& sim, bool closeInWindow) {
    sim_ = sim;
    closeInWindow_ = closeInWindow;
    // The draws were built from the old rates and the turns point at sim_.networks, so they are
    // dropped and rebuilt on next use. The call log and load counts stay.
    fills_.clear();
    displays_.clear();
    turns_.clear();
}

void AdSimCore::RemoveViews() {
    for (const auto& view : views_)
        if (engine::GameObject* go = view.get()) engine::Destroy(go);
    views_.clear();
}

void AdSimCore::Record(std::string text) {
    calls_.push_back({engine::Time::time(), std::move(text), NextCallOrder()});
}

void AdSimCore::Later(float seconds, std::function<void()> fn) const {
    After(seconds, std::move(fn), alive_);
}

// A miss returns before the network's turn is taken, but still counts as requested: after fill,
// miss, fill, requested is 3 and the last number is 2. A network without revenue for the format
// pays 0.
std::optional<Fill> AdSimCore::Draw(const std::string& format) {
    LoadCount& count = loads_[format];
    ++count.requested;
    if (!fills_.try_emplace(format, Format(format).fillRate).first->second.Next()) return std::nullopt;
    const NetworkSim* network = turns_.try_emplace(format, &sim_.networks).first->second.Next();
    if (!network) return std::nullopt;
    ++count.filled;
    auto it = network->revenue.find(format);
    return Fill{network, it == network->revenue.end() ? 0 : it->second, count.filled};
}

bool AdSimCore::DisplayFails(const std::string& format) {
    return displays_.try_emplace(format, Format(format).displayFailRate).first->second.Next();
}

std::optional<float> AdSimCore::PlayerCloseSeconds(const std::string& format, bool closableAtOnce) const {
    if (engine::Rendering::mode() == engine::Rendering::Mode::Window && !closeInWindow_) return std::nullopt;
    const FormatSim& f = Format(format);
    // With closeSeconds 2 and countdownSeconds 5, this gives 2 when closable at once, otherwise 5.
    return closableAtOnce ? f.closeSeconds : std::max(f.closeSeconds, f.countdownSeconds);
}

void AdSimCore::Track(const engine::Ref<engine::GameObject>& view) {
    // Forgets views already destroyed, so the list doesn't grow with each advertisement.
    std::erase_if(views_, [](const engine::Ref<engine::GameObject>& v) { return !v.get(); });
    views_.push_back(view);
}

}  // namespace sdk::ads
