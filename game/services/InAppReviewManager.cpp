/*
 * Runs a rating request as a coroutine in two steps: it asks the store SDK for a review flow,
 * waits, then launches that flow and waits again. If no flow comes back, the routine hands over to
 * the community component's rating link and ends.
 */
#include "game/services/InAppReviewManager.h"

#include <utility>

#include "engine/Log.h"
#include "game/services/CommunityController.h"
#include "sdk/review/ReviewSdk.h"

namespace TolviMobileAds {

void InAppReviewManager::Awake() {
    if (!Instance) Instance = this;
}

void InAppReviewManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void InAppReviewManager::RequestReview() {
    StartCoroutine(ReviewRoutine());
}

// Waits that hold a callable are yielded from named variables: GCC 12 destroys a temporary of
// a co_yield expression twice.
engine::IEnumerator InAppReviewManager::ReviewRoutine() {
    sdk::review::ReviewManager manager;
    const auto request = manager.RequestReviewFlow();
    // The lambda holds its own copy of the request handle, as the wait is polled over later
    // frames.
    engine::YieldInstruction requested = engine::WaitUntil{[request] { return request->isDone; }};
    co_yield std::move(requested);
    if (request->error || !request->result) {
        engine::Debug::LogWarning("The store's review card cannot be asked for (" +
                                  request->error.value_or("no flow") + "); opening the store page");
        if (CommunityController* community = CommunityController::instance.get()) community->RateGame();
        co_return;
    }
    // The outcome of the launch is not read: the store page is the fallback for a failed request
    // only.
    const auto launch = manager.LaunchReviewFlow(*request->result);
    engine::YieldInstruction launched = engine::WaitUntil{[launch] { return launch->isDone; }};
    co_yield std::move(launched);
}

}  // namespace TolviMobileAds
