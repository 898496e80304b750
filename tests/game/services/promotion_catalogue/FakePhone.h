/*
 * Plays both the Android services and their package manager in one object, which is why
 * GetPackageManager returns the object itself.
 */
#pragma once
// A phone whose installed apps, failing launch-intent query and opened addresses a test sets
// and reads.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/android/AndroidServices.h"

namespace promo_test {

class FakePhone : public sdk::AndroidServices, public sdk::PackageManager {
public:
    std::set<std::string> installed;
    bool queryFails = false;
    std::vector<std::string> opened;

    std::optional<std::string> GetLaunchIntentForPackage(const std::string& id) override {
        // Checked before the installed set, so the query fails even for an installed app.
        if (queryFails) throw sdk::PlatformError("launch intent query failed for " + id);
        // An app that is not installed is an empty result, distinct from the exception of a failed
        // query.
        if (!installed.count(id)) return std::nullopt;
        return "intent:" + id;
    }
    int GetWifiState() override { return 3; }
    int GetApiLevel() override { return 33; }
    PackageManager& GetPackageManager() override { return *this; }
    bool OpenURL(const std::string& url) override {
        // Kept in call order, and opening is reported as successful whatever the address.
        opened.push_back(url);
        return true;
    }
    std::string GetPackageName() override { return "io.snapdoll.game"; }
    std::string GetVersionName() override { return "1.0"; }
    std::string GetDeviceUniqueIdentifier() override { return "device"; }
};

}  // namespace promo_test
