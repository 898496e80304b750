#pragma once
// The store's in-app review SDK: the app asks for a review flow and, with the information it
// gets, launches it; the store decides whether a rating card is shown. Both steps are
// operations that finish later, on the main thread, and that the app polls. The stand-in is
// ReviewSim.
#include <memory>
#include <optional>
#include <string>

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

// The SDK as installed in sdk::Services.
class ReviewSdk {
public:
    virtual ~ReviewSdk() = default;
    virtual std::shared_ptr<Operation<ReviewInfo>> RequestReviewFlow() = 0;
    virtual std::shared_ptr<Operation<bool>> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// What the app makes to ask for a review; it goes to the installed SDK.
class ReviewManager {
public:
    std::shared_ptr<Operation<ReviewInfo>> RequestReviewFlow();
    std::shared_ptr<Operation<bool>> LaunchReviewFlow(const ReviewInfo& info);
};

}  // namespace sdk::review
