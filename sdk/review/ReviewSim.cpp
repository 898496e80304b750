#include "sdk/review/ReviewSim.h"

#include <stdexcept>

#include "sdk/sim/After.h"
#include "sdk/sim/Services.h"
#include "sdk/sim/SimReading.h"

namespace sdk::review {

ReviewSim& ReviewSim::Installed() {
    if (auto* r = dynamic_cast<ReviewSim*>(&Services::review())) return *r;
    throw std::logic_error("the review SDK installed is not its stand-in");
}

Simulation ReviewSim::ReadSimulation(const SimSection& s) {
    s.WarnUnknown({"request_error", "launch_seconds"});
    Simulation sim;
    sim.requestError = OptionalText(s, "request_error");
    sim.launchSeconds = static_cast<float>(Seconds(s, "launch_seconds", 1, 600));
    return sim;
}

std::shared_ptr<Operation<ReviewInfo>> ReviewSim::RequestReviewFlow() {
    requests_.push_back("request");
    auto op = std::make_shared<Operation<ReviewInfo>>();
    const std::optional<std::string> error = sim_.requestError;
    const int flow = ++flows_;
    After(
        0,
        [this, op, error, flow] {
            if (error) {
                op->error = error;
                requests_.push_back("request:error " + *error);
            } else {
                op->result = ReviewInfo{flow};
                requests_.push_back("request:ok");
            }
            op->isDone = true;
        },
        alive_);
    return op;
}

std::shared_ptr<Operation<bool>> ReviewSim::LaunchReviewFlow(const ReviewInfo& info) {
    requests_.push_back("launch");
    auto op = std::make_shared<Operation<bool>>();
    if (info.flow <= 0) {
        // A flow the store never handed out.
        After(
            0,
            [op] {
                op->error = "unknown review flow";
                op->isDone = true;
            },
            alive_);
        return op;
    }
    After(
        sim_.launchSeconds,
        [this, op] {
            requests_.push_back("launch:done");
            op->result = true;
            op->isDone = true;
        },
        alive_);
    return op;
}

}  // namespace sdk::review
