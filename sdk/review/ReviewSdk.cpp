#include "sdk/review/ReviewSdk.h"

#include "sdk/sim/After.h"
#include "sdk/sim/SimReading.h"

namespace sdk::review {

ReviewSdk& ReviewSdk::Instance() {
    static ReviewSdk sdk;
    return sdk;
}

Simulation ReviewSdk::ReadSimulation(const SimSection& s) {
    s.WarnUnknown({"request_error", "launch_seconds"});
    Simulation sim;
    sim.requestError = OptionalText(s, "request_error");
    sim.launchSeconds = static_cast<float>(Seconds(s, "launch_seconds", 1, 600));
    return sim;
}

std::shared_ptr<Operation<ReviewInfo>> ReviewManager::RequestReviewFlow() {
    ReviewSdk& sdk = ReviewSdk::Instance();
    sdk.requests_.push_back("request");
    auto op = std::make_shared<Operation<ReviewInfo>>();
    const std::optional<std::string> error = sdk.sim_.requestError;
    const int flow = ++sdk.flows_;
    After(
        0,
        [op, error, flow] {
            ReviewSdk& s = ReviewSdk::Instance();
            if (error) {
                op->error = error;
                s.requests_.push_back("request:error " + *error);
            } else {
                op->result = ReviewInfo{flow};
                s.requests_.push_back("request:ok");
            }
            op->isDone = true;
        },
        sdk.alive_);
    return op;
}

std::shared_ptr<Operation<bool>> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    ReviewSdk& sdk = ReviewSdk::Instance();
    sdk.requests_.push_back("launch");
    auto op = std::make_shared<Operation<bool>>();
    if (info.flow <= 0) {
        // A flow the store never handed out.
        After(
            0,
            [op] {
                op->error = "unknown review flow";
                op->isDone = true;
            },
            sdk.alive_);
        return op;
    }
    After(
        sdk.sim_.launchSeconds,
        [op] {
            ReviewSdk::Instance().requests_.push_back("launch:done");
            op->result = true;
            op->isDone = true;
        },
        sdk.alive_);
    return op;
}

}  // namespace sdk::review
