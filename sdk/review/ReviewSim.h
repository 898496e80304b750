#pragma once
// Stand-in for the store's in-app review SDK.
//
// A launched flow puts the store's review sheet on screen: five stars, "Submit" (once a star
// is chosen) and "Not now". The person at the window answers it; in a run without a window
// the simulated player leaves it with "Not now" after launch_seconds.
//
// Section "review" of the services simulation file (every key optional):
//   request_error   text or null: requesting the flow fails with this error
//   launch_seconds  how long the simulated player looks at the sheet (real seconds, 0-600)
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "sdk/review/ReviewSdk.h"
#include "sdk/sim/ServicesSim.h"

namespace sdk::review {

struct Simulation {
    std::optional<std::string> requestError;
    float launchSeconds = 1;
};

class ReviewSim final : public ReviewSdk {
public:
    // The stand-in installed in sdk::Services. Throws std::logic_error when another SDK is.
    static ReviewSim& Installed();
    // Reads section "review"; a bad value throws std::runtime_error naming the file and field.
    static Simulation ReadSimulation(const SimSection& section);
    void Configure(const Simulation& sim) { sim_ = sim; }
    // Default simulation, nothing asked; answers still due are dropped.
    void Reset();

    std::shared_ptr<Operation<ReviewInfo>> RequestReviewFlow() override;
    std::shared_ptr<Operation<bool>> LaunchReviewFlow(const ReviewInfo& info) override;

    // What the app asked and what happened, in order: "request", "request:ok",
    // "request:error ...", "launch", "stars:N", "submit" or "not_now", "launch:done".
    const std::vector<std::string>& requests() const { return requests_; }
    // The review sheet on screen (the latest, when several are), or null.
    engine::GameObject* sheet() const;

private:
    class Sheet;
    Simulation sim_;
    std::vector<std::shared_ptr<Sheet>> sheets_;
    std::vector<std::string> requests_;
    int flows_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk::review
