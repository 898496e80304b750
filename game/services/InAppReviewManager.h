#pragma once
// Asks the store's review SDK for its rating card; when the store cannot be asked, opens the
// store page of the game instead. Each request runs as its own routine.
#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace TolviMobileAds {

class InAppReviewManager : public engine::Component {
    ENGINE_COMPONENT(InAppReviewManager)
public:
    static inline engine::Ref<InAppReviewManager> Instance;

    void RequestReview();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::IEnumerator ReviewRoutine();
};

}  // namespace TolviMobileAds
