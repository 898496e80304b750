/*
 * Checks the simulated Android services: which addresses are opened and how they reach the system
 * opener, the package manager and wifi faults, and the device id. Each device is built from a JSON
 * section and keeps its files in the fixture's data directory, so devices made in the same test
 * share what is stored there.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdkFixture.h"
#include "engine/Log.h"
#include "sdk/android/AndroidServicesSim.h"

namespace {

using sdk::AndroidServicesSim;
using sdk::ServicesSim;

class AndroidSimTest : public sdk_test::TempDirFixture {
protected:
    AndroidServicesSim Make(const std::string& section) {
        return AndroidServicesSim(ServicesSim::FromText(R"({"android": )" + section + "}").Section("android"),
                                  data_);
    }
};

TEST_F(AndroidSimTest, OnlyWebAndStoreAddressesAreHandedOn) {
    AndroidServicesSim device = Make("{}");
    // Schemes match in any letter case. A space or line break refuses an otherwise good address,
    // as does a scheme with nothing after it.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/page?id=1", true},
        {"HTTP://example.org", true},
        {"market://details?id=org.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-help", false},
        {"https://exa mple.org", false},
        {"https://example.org/\nsecond", false},
        {"https:", false},
        {"example.org", false},
    };
    for (const auto& [url, opened] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(device.OpenURL(url), opened);
    }
    EXPECT_EQ(device.openedUrls().size(), std::size(cases)) << "every ask is recorded";
}

TEST_F(AndroidSimTest, TheSystemOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener on the PATH writes the arguments it was given, one per line.
    const auto bin = root_ / "bin";
    std::filesystem::create_directories(bin);
    const auto args = root_ / "args.txt";
    {
        // The inner scope closes the script before it is run; until then its text may still sit in
        // the stream's buffer.
        std::ofstream script(bin / "xdg-open");
        // One line per argument means that a split address or an extra option would show up as
        // additional lines.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << args.string() << "'; done\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    AndroidServicesSim device = Make("{}");
    device.SetSystemOpener(true);
    // The semicolon, ampersand and $(id) would all act in a shell. ${IFS} stands in for a space,
    // because a real one would have the address refused before it got to the opener.
    const std::string url = "https://example.org/a;touch${IFS}" + (root_ / "pwned").string() + "&b=$(id)";
    EXPECT_TRUE(device.OpenURL(url));
    // Gives the opener time to write its arguments before they are read.
    Settle();
    ::setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(Lines(args), std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists(root_ / "pwned"));
}

TEST_F(AndroidSimTest, PackageManagerFaults) {
    // A package that is not installed is an ordinary empty answer, while the two faults throw at
    // different points: query_fails at the lookup, unreachable already when the manager is asked
    // for.
    AndroidServicesSim ok = Make(R"({"installed_packages": ["org.example.other"]})");
    EXPECT_TRUE(ok.GetPackageManager().GetLaunchIntentForPackage("org.example.other").has_value());
    EXPECT_FALSE(ok.GetPackageManager().GetLaunchIntentForPackage("org.example.absent").has_value());

    AndroidServicesSim failing = Make(R"({"package_manager": "query_fails"})");
    EXPECT_THROW(failing.GetPackageManager().GetLaunchIntentForPackage("x"), sdk::PlatformError);
    AndroidServicesSim unreachable = Make(R"({"package_manager": "unreachable"})");
    EXPECT_THROW(unreachable.GetPackageManager(), sdk::PlatformError);
}

TEST_F(AndroidSimTest, WifiStateAndItsFault) {
    EXPECT_EQ(Make(R"({"wifi_state": 0})").GetWifiState(), 0);
    EXPECT_THROW(Make(R"({"wifi_fails": true})").GetWifiState(), sdk::PlatformError);
    // A state outside the accepted range is refused while the device is built, not when the state
    // is read.
    EXPECT_THROW(Make(R"({"wifi_state": 7})"), std::runtime_error);
}

TEST_F(AndroidSimTest, AMadeUpDeviceIdStaysTheSameAcrossLaunches) {
    const std::string first = Make("{}").GetDeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    // A second device on the same directory must find the id of the first. An id from the settings
    // wins over the stored one.
    EXPECT_EQ(Make("{}").GetDeviceUniqueIdentifier(), first);
    EXPECT_EQ(Make(R"({"device_id": "set-by-file"})").GetDeviceUniqueIdentifier(), "set-by-file");
}

}  // namespace
