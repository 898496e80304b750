#pragma once
// Stand-in for the store's in-app review SDK.
//
// Section "review" of the services simulation file (every key optional):
//   request_error   text or null: requesting the flow fails with this error
//   launch_seconds  how long the launched flow stays open (real seconds, 0-600)
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    void Reset() { *this = ReviewSim(); }

    std::shared_ptr<Operation<ReviewInfo>> RequestReviewFlow() override;
    std::shared_ptr<Operation<bool>> LaunchReviewFlow(const ReviewInfo& info) override;

    // What the app asked and what happened, in order: "request", "request:ok",
    // "request:error ...", "launch", "launch:done".
    const std::vector<std::string>& requests() const { return requests_; }

private:
    Simulation sim_;
    std::vector<std::string> requests_;
    int flows_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk::review
