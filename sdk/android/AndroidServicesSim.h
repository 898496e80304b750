#pragma once
// The phone services stand-in, set by the "android" section of the services simulation file.
// OpenURL records every address; with the system opener switched on (a program in a real
// window) it also starts `xdg-open ADDRESS` for http, https and store addresses, as a child
// process with an argument vector, never through a shell, and reaps it on a background job.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "sdk/android/AndroidServices.h"
#include "sdk/sim/ServicesSim.h"

namespace sdk {

class AndroidServicesSim final : public AndroidServices, private PackageManager {
public:
    // `dataDir` keeps a generated device identifier when the file sets none.
    AndroidServicesSim(const SimSection& section, std::filesystem::path dataDir);

    int GetWifiState() override;
    int GetApiLevel() override;
    bool HasNetworkReachability() override { return reachable_; }
    void SetNetworkReachability(bool on) { reachable_ = on; }
    PackageManager& GetPackageManager() override;
    bool OpenURL(const std::string& url) override;
    std::string GetPackageName() override { return packageName_; }
    std::string GetVersionName() override { return version_; }
    std::string GetDeviceUniqueIdentifier() override;

    // Addresses may reach the system's opener (off by default: tests and headless runs).
    void SetSystemOpener(bool on) { systemOpener_ = on; }
    // The schemes OpenURL hands on.
    static bool IsOpenable(const std::string& url);

    // Every address asked for, opened or not.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // What the game asked, in order ("GetWifiState", "GetLaunchIntentForPackage:ID", ...).
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::optional<std::string> GetLaunchIntentForPackage(const std::string& packageId) override;

    int wifiState_ = 3;
    bool wifiFails_ = false;
    int apiLevel_ = 33;
    bool reachable_ = true;
    std::string packageManager_ = "ok";
    std::set<std::string> installed_;
    std::string packageName_, version_, deviceId_;
    std::filesystem::path dataDir_;
    bool systemOpener_ = false;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> calls_;
};

}  // namespace sdk
