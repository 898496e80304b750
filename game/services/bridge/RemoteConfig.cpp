/*
 * Runs a chain of callbacks in which one step starts the next. Start asks for the dependency
 * check, OnDependencies takes its answer, and InitializeFirebase then requests the remote values
 * and hooks up push messages. FetchComplete ends the chain by having the hub copy the values. The
 * callbacks hold an engine::Ref to the component and test it when they run, so an answer that
 * comes after the component is gone is dropped.
 */
#include "game/services/bridge/RemoteConfig.h"

#include "engine/Log.h"
#include "engine/Loop.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/sim/Services.h"

namespace Brisalt::Bridge {

void RemoteConfig::Awake() {
    // A second component removes its whole game object and leaves `instance` with the first.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void RemoteConfig::OnDestroy() {
    // The test keeps a duplicate's destruction from clearing the reference to the live component.
    if (instance.get() == this) instance = nullptr;
}

void RemoteConfig::Start() {
    sdk::AnalyticsPlatform* a = sdk::Services::analytics();
    if (!a) {
        // No platform at all takes the same path as a failed dependency check: an error in the
        // log, then quit.
        OnDependencies(sdk::DependencyStatus::UnavailableMissing);
        return;
    }
    engine::Ref<RemoteConfig> self = this;
    a->CheckAndFixDependenciesAsync(
        [self](sdk::DependencyStatus status) {
            if (RemoteConfig* rc = self.get()) rc->OnDependencies(status);
        },
        this);
}

void RemoteConfig::OnDependencies(sdk::DependencyStatus status) {
    dependencyStatus = status;
    sdk::AnalyticsPlatform* a = sdk::Services::analytics();
    if (status != sdk::DependencyStatus::Available || !a) {
        engine::Debug::LogError("Could not resolve all Firebase dependencies: " +
                                std::string(sdk::ToString(status)));
        engine::Application::Quit();
        return;
    }
    a->DefaultAppName();
    a->LogEvent(std::string(sdk::AnalyticsPlatform::kEventAppOpen));
    // Raised before the fetch is requested, so the flag says the platform is usable, not that
    // remote values have arrived. Without a hub the start-up goes on and no flag is set.
    if (BridgeController* hub = BridgeController::instance.get()) hub->isCheckFirebase = true;
    InitializeFirebase();
}

void RemoteConfig::InitializeFirebase() {
    sdk::AnalyticsPlatform* a = sdk::Services::analytics();
    if (!a) return;
    a->SetAnalyticsCollectionEnabled(true);
    // Without phone services the user id stays unset, and the fetch still goes ahead.
    if (sdk::AndroidServices* device = sdk::Services::android())
        a->SetUserId(device->GetDeviceUniqueIdentifier());
    FetchDataAsync();
    InitialFirebaseMessage();
}

void RemoteConfig::FetchDataAsync() {
    sdk::AnalyticsPlatform* a = sdk::Services::analytics();
    if (!a) return;
    engine::Ref<RemoteConfig> self = this;
    a->FetchAsync(
        0,
        [self](sdk::TaskStatus status) {
            if (RemoteConfig* rc = self.get()) rc->FetchComplete(status);
        },
        this);
}

void RemoteConfig::FetchComplete(sdk::TaskStatus fetchTask) {
    // This switch only logs. Whether values are copied depends on the platform's own
    // lastFetchStatus below, whatever the task's status was.
    switch (fetchTask) {
        case sdk::TaskStatus::Canceled:
            engine::Debug::Log("Fetch canceled.");
            break;
        case sdk::TaskStatus::Faulted:
            engine::Debug::Log("Fetch encountered an error.");
            break;
        case sdk::TaskStatus::Completed:
            engine::Debug::Log("Fetch completed successfully!");
            break;
    }
    sdk::AnalyticsPlatform* a = sdk::Services::analytics();
    if (!a) return;
    const sdk::ConfigInfo info = a->Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success: {
            a->ActivateAsync();
            BridgeController* hub = BridgeController::instance.get();
            if (!hub) return;
            try {
                // The hub puts the prefix before each key, so showBlood is read as
                // "android_showBlood". Both calls share one try block: a value that cannot be
                // converted in GetDataAds also skips GetDataCross.
                hub->GetDataAds(platform);
                hub->GetDataCross(platform);
            } catch (const sdk::ConversionError& e) {
                // The values before this key are stored; those after it wait for a later launch.
                engine::Debug::LogWarning(std::string(e.what()) +
                                          "; the remote values after it are not copied");
            }
            // Outside the try block, so it runs even when a conversion error cut the two calls
            // above short.
            hub->GetDataOffer(platform);
            break;
        }
        case sdk::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case sdk::FetchFailureReason::Throttled:
                    engine::Debug::Log("Fetch throttled until " + info.throttledEndTime);
                    break;
                case sdk::FetchFailureReason::Error:
                    engine::Debug::Log("Fetch failed for unknown reason");
                    break;
                case sdk::FetchFailureReason::Invalid:
                    break;
            }
            break;
        case sdk::LastFetchStatus::Pending:
            engine::Debug::Log("Latest Fetch call still pending.");
            break;
    }
}

void RemoteConfig::InitialFirebaseMessage() {
    sdk::AnalyticsPlatform* a = sdk::Services::analytics();
    if (!a) return;
    engine::Ref<RemoteConfig> self = this;
    // Both handlers are set without waiting for the fetch, so messages do not depend on its
    // result.
    a->SetTokenReceived(
        [self](const std::string& token) {
            if (RemoteConfig* rc = self.get()) rc->OnTokenReceived(token);
        },
        this);
    a->SetMessageReceived(
        [self](const std::string& from) {
            if (RemoteConfig* rc = self.get()) rc->OnMessageReceived(from);
        },
        this);
}

void RemoteConfig::OnTokenReceived(const std::string& /*token*/) {
    // The token identifies the device to the push service: it is never written anywhere.
    engine::Debug::Log("Received Registration Token");
}

void RemoteConfig::OnMessageReceived(const std::string& from) {
    // Only the sender is passed in and logged, not the message's content.
    engine::Debug::Log("Received a new message from: " + from);
}

}  // namespace Brisalt::Bridge
