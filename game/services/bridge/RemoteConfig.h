#pragma once
// Starts the analytics platform, raises the hub's isCheckFirebase once it is usable, and
// fetches the remote values once per launch; a successful fetch has the hub copy them into its
// preference-backed settings and into the cross-promotion catalogue. When the platform's
// dependencies are missing the application quits.
#include <string>

#include "engine/Component.h"
#include "sdk/analytics/AnalyticsPlatform.h"

namespace Brisalt::Bridge {

class RemoteConfig : public engine::Component {
    ENGINE_COMPONENT(RemoteConfig)
public:
    static inline engine::Ref<RemoteConfig> instance;

    std::string platform = "android_";
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(sdk::TaskStatus fetchTask);
    void InitialFirebaseMessage();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);

private:
    void OnDependencies(sdk::DependencyStatus status);
};

}  // namespace Brisalt::Bridge
