/*
 * Answers the game's questions to the phone from settings read once in the constructor, with the
 * failure settings surfacing as PlatformError when the matching call is made. The object is also
 * its own package manager, so a launch-intent query goes through GetPackageManager and comes back
 * into this class. An address passes IsOpenable first and reaches a child process only when the
 * system opener is on. Several of the methods note themselves in calls_ before they can fail.
 */
#include "sdk/android/AndroidServicesSim.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/Jobs.h"
#include "engine/Log.h"

namespace sdk {

AndroidServicesSim::AndroidServicesSim(const SimSection& section, std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)) {
    // This list repeats the keys read below, so a new setting belongs in both places.
    section.WarnUnknown({"wifi_state", "wifi_fails", "api_level", "package_manager", "installed_packages",
                         "package_name", "version_name", "device_id", "network_reachable"});
    wifiState_ = section.GetInt("wifi_state", 3, 0, 4);
    wifiFails_ = section.GetBool("wifi_fails", false);
    apiLevel_ = section.GetInt("api_level", 33, 1, 1000);
    packageManager_ = section.GetChoice("package_manager", {"ok", "unreachable", "query_fails"}, "ok");
    for (const std::string& p : section.GetStringList("installed_packages")) installed_.insert(p);
    packageName_ = section.GetString("package_name", "org.example.app");
    version_ = section.GetString("version_name", "1.0");
    deviceId_ = section.GetString("device_id", "");
    reachable_ = section.GetBool("network_reachable", true);
}

int AndroidServicesSim::GetWifiState() {
    calls_.push_back("GetWifiState");
    if (wifiFails_) throw PlatformError("the Wi-Fi service cannot be reached");
    return wifiState_;
}

int AndroidServicesSim::GetApiLevel() {
    calls_.push_back("GetApiLevel");
    return apiLevel_;
}

PackageManager& AndroidServicesSim::GetPackageManager() {
    calls_.push_back("GetPackageManager");
    // "unreachable" fails here, whereas "query_fails" gets past this point and throws in
    // GetLaunchIntentForPackage, so a caller meets the failure at either step.
    if (packageManager_ == "unreachable") throw PlatformError("the current activity has no package manager");
    return *this;
}

std::optional<std::string> AndroidServicesSim::GetLaunchIntentForPackage(const std::string& packageId) {
    calls_.push_back("GetLaunchIntentForPackage:" + packageId);
    if (packageManager_ == "query_fails") throw PlatformError("the launch-intent query failed");
    // A missing package is an ordinary empty answer; only a failed query throws.
    if (!installed_.contains(packageId)) return std::nullopt;
    return "intent:#Intent;action=android.intent.action.MAIN;package=" + packageId + ";end";
}

std::string AndroidServicesSim::GetDeviceUniqueIdentifier() {
    // Holds either the configured id or the one found by an earlier call, so the file is consulted
    // only while this is empty.
    if (!deviceId_.empty()) return deviceId_;
    // Generated once and kept, like a device's own identifier.
    const auto file = dataDir_ / "device-id";
    if (!dataDir_.empty()) {
        std::ifstream in(file);
        std::string id;
        // Extraction stops at whitespace, which drops the newline written below. Only the length
        // is checked; a file with any other length is replaced by a new id.
        if (in >> id && id.size() == 32) return deviceId_ = id;
    }
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[rd() % 16];
    if (!dataDir_.empty()) {
        std::ofstream out(file);
        out << id << "\n";
        if (!out)
            engine::Debug::LogWarning(file.string() +
                                      ": cannot be written; the device id changes next launch");
    }
    return deviceId_ = id;
}

bool AndroidServicesSim::IsOpenable(const std::string& url) {
    const auto colon = url.find(':');
    // Without the npos test, a bare "http" would be taken whole as the scheme and accepted.
    if (colon == std::string::npos || url.size() > 4096) return false;
    std::string scheme = url.substr(0, colon);
    // tolower is undefined for negative values, hence the cast to unsigned char.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    if (url.size() == colon + 1) return false;
    // Compared as unsigned, so UTF-8 bytes from 0x80 up pass while spaces and control characters
    // are refused.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool AndroidServicesSim::OpenURL(const std::string& url) {
    calls_.push_back("OpenURL:" + url);
    openedUrls_.push_back(url);
    if (!IsOpenable(url)) {
        engine::Debug::LogWarning(
            "not opened: only http, https and store addresses are handed to the system");
        return false;
    }
    // With the opener off, true means only that the address was acceptable.
    if (!systemOpener_) return true;
    // The address is one argument of the opener: no shell ever reads it.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number, so the message is built from rc and not from errno.
    if (const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); rc != 0) {
        engine::Debug::LogWarning(std::string("the system opener cannot be started: ") + std::strerror(rc));
        return false;
    }
    // OpenURL returns before the opener finishes, so a later failure can only be logged.
    engine::Jobs::Run(
        [pid](const engine::Jobs::CancelToken&) {
            int status = 0;
            // Waits again when a signal interrupts; an uncollected child would remain a zombie.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return status;
        },
        [](int status) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                engine::Debug::LogWarning("the system opener could not open the address");
        });
    return true;
}

}  // namespace sdk
