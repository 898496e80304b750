/*
 * Forwards both review steps to the SDK that Services holds at the moment of the call, keeping
 * nothing itself.
 */
#include "sdk/review/ReviewSdk.h"

#include "sdk/sim/Services.h"

namespace sdk::review {

std::shared_ptr<Operation<ReviewInfo>> ReviewManager::RequestReviewFlow() {
    return Services::review().RequestReviewFlow();
}

std::shared_ptr<Operation<bool>> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    return Services::review().LaunchReviewFlow(info);
}

}  // namespace sdk::review
