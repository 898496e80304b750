#pragma once
// Stand-in for the store's in-app review SDK: the app asks for a review flow and, with the
// information it gets, launches it; the store decides whether a rating card is shown. Both
// steps are operations that finish later, on the main thread, and that the app polls.
//
// Section "review" of the services simulation file (every key optional):
//   request_error   text or null: requesting the flow fails with this error
//   launch_seconds  how long the launched flow stays open (real seconds, 0-600)
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/sim/ServicesSim.h"

namespace sdk::review {

struct ReviewInfo {
    int flow = 0;
};

// An operation in progress: done, then either an error or a result.
template <class T>
struct Operation {
    bool isDone = false;
    std::optional<std::string> error;
    std::optional<T> result;
};

struct Simulation {
    std::optional<std::string> requestError;
    float launchSeconds = 1;
};

class ReviewSdk {
public:
    static ReviewSdk& Instance();
    // Reads section "review"; a bad value throws std::runtime_error naming the file and field.
    static Simulation ReadSimulation(const SimSection& section);
    void Configure(const Simulation& sim) { sim_ = sim; }
    // Default simulation, nothing asked; answers still due are dropped.
    void Reset() { *this = ReviewSdk(); }

    // What the app asked and what happened, in order: "request", "request:ok",
    // "request:error ...", "launch", "launch:done".
    const std::vector<std::string>& requests() const { return requests_; }

private:
    friend class ReviewManager;
    Simulation sim_;
    std::vector<std::string> requests_;
    int flows_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class ReviewManager {
public:
    std::shared_ptr<Operation<ReviewInfo>> RequestReviewFlow();
    std::shared_ptr<Operation<bool>> LaunchReviewFlow(const ReviewInfo& info);
};

}  // namespace sdk::review
