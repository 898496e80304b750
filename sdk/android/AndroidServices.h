#pragma once
// The phone's services that the game reaches through the current activity: the Wi-Fi state,
// the package manager's launch intents, network reachability, the build's API level, opening an address with
// the system, the application's identifier and version, and the device's identifier.
#include <optional>
#include <stdexcept>
#include <string>

namespace sdk {

// A call into the platform failed (the activity, a service or a query raised an error).
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PackageManager {
public:
    virtual ~PackageManager() = default;
    // The launch intent of an installed package, or none. Throws PlatformError when the query
    // itself fails.
    virtual std::optional<std::string> GetLaunchIntentForPackage(const std::string& packageId) = 0;
};

class AndroidServices {
public:
    virtual ~AndroidServices() = default;
    // The Wi-Fi service's state number (0 disabling, 1 disabled, 2 enabling, 3 enabled, 4
    // unknown). Throws PlatformError when the service cannot be reached.
    virtual int GetWifiState() = 0;
    virtual int GetApiLevel() = 0;
    // Whether any network (Wi-Fi or mobile data) is connected, with or without a way on to the
    // internet. A phone without the answer counts as connected.
    virtual bool HasNetworkReachability() { return true; }
    // Throws PlatformError when the activity or its package manager cannot be reached.
    virtual PackageManager& GetPackageManager() = 0;
    // Hands the address to the system; only http, https and the store's scheme are opened.
    // Returns whether it was handed on.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual std::string GetPackageName() = 0;
    virtual std::string GetVersionName() = 0;
    virtual std::string GetDeviceUniqueIdentifier() = 0;
};

}  // namespace sdk
