#include "game/services/bridge/ServicesStartup.h"

#include "engine/Paths.h"
#include "engine/Settings.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/sim/Services.h"

namespace Brisalt::Bridge {

std::string RemoteConfigUrl() {
    std::string url = engine::Settings::GetString("remote_config_url", "SNAPDOLL_REMOTE_CONFIG_URL");
    if (url.empty() || url.find("://") != std::string::npos) return url;
    return "file://" +
           std::filesystem::absolute(engine::Paths::AssetsDir() / url).lexically_normal().string();
}

std::string AnalyticsUploadUrl() {
    return engine::Settings::GetString("analytics_url", "SNAPDOLL_ANALYTICS_URL");
}

void InstallServices(const std::filesystem::path& simFile, bool systemOpener) {
    sdk::Services::Sims sims = sdk::Services::InstallSims(sdk::ServicesSim::FromFile(simFile),
                                                          {.dataDir = engine::Paths::DataDir(),
                                                           .remoteConfigUrl = RemoteConfigUrl(),
                                                           .analyticsUploadUrl = AnalyticsUploadUrl()});
    sims.android->SetSystemOpener(systemOpener);
}

}  // namespace Brisalt::Bridge
