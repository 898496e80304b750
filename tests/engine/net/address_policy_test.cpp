#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AddressPolicy.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using Root = AddressPolicy::FileRoot;

// Assets and data folders of the test's own, with the cache inside the data folder the only
// part of it that addresses may name.
class AddressPolicyTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fs::create_directories(assets_ / "promo");
        fs::create_directories(cache_);
        test_support::WriteFile(assets_ / "promo" / "icon.png", "icon");
        test_support::WriteFile(assets_ / "promo" / "a clip%.webm", "clip");
        test_support::WriteFile(cache_ / "clip.webm", "cached");
        test_support::WriteFile(root_ / "data" / "prefs.db", "secrets");
        test_support::WriteFile(root_ / "outside.txt", "outside");
        fs::create_symlink(root_ / "outside.txt", assets_ / "promo" / "link.png");
        Paths::SetAssetsDir(assets_);
        Paths::SetDataDir(root_ / "data");
        AddressPolicy::SetFileRoots({{Root::Base::Assets, {}}, {Root::Base::Data, "cache"}});
    }

    test_support::TempDir root_{"snapdoll-address"};
    const fs::path assets_ = root_ / "assets";
    const fs::path cache_ = root_ / "data" / "cache";
};

TEST_F(AddressPolicyTest, OnlyWebAddressesAndFilesOfTheAllowedFoldersAreAdmitted) {
    const std::string assets = assets_.string();
    struct Case {
        std::string text;
        const char* why;  // a piece of the refusal; null: admitted
    } cases[] = {
        {"http://127.0.0.1:8765/promo/icon.png", nullptr},
        {"https://cdn.example/v/clip.webm?v=2#t", nullptr},
        {"https://user:key@[::1]:443/x", nullptr},
        {"file://" + assets + "/promo/icon.png", nullptr},
        {"file://localhost" + assets + "/promo/icon.png", nullptr},
        {"file://" + assets + "/promo/a%20clip%25.webm", nullptr},
        {assets + "/promo/icon.png", nullptr},
        {(cache_ / "clip.webm").string(), nullptr},
        // Other schemes and the video libraries' own protocols.
        {"pipe:0", "'pipe'"},
        {"concat:" + assets + "/promo/icon.png|/etc/passwd", "'concat'"},
        {"subfile,,start,0,end,0,,:/etc/passwd", "not an http"},
        {"tcp://127.0.0.1:22", "'tcp'"},
        {"gopher://127.0.0.1:70/", "'gopher'"},
        {"ftp://127.0.0.1/", "'ftp'"},
        {"async:http://127.0.0.1/x", "'async'"},
        {"data:text/plain,hi", "'data'"},
        {"http:/one-slash", "needs a host"},
        {"https://", "needs a host"},
        {"http://:80/x", "needs a host"},
        // Files outside the folders, however they are spelled.
        {"file:///etc/passwd", "outside"},
        {"FILE:///etc/shadow", "outside"},
        {"/proc/self/environ", "outside"},
        {"file://" + assets + "/../outside.txt", "outside"},
        {"file://" + assets + "/promo/..%2F..%2Foutside.txt", "outside"},
        {"file://" + assets + "/promo/link.png", "outside"},  // a link leading out
        {(root_ / "data" / "prefs.db").string(), "outside"},  // the data folder beyond its cache
        {"file://" + assets, "outside"},                      // the folder itself
        {"file://other-host" + assets + "/promo/icon.png", "no other host"},
        {"file://" + assets + "/promo/icon.png?x", "no query"},
        {"file://" + assets + "/promo/%zz", "%-escape"},
        {"file://" + assets + "/promo/icon.png%00.txt", "%-escape"},
        // Texts that are not one address.
        {"promo/icon.png", "not an http"},
        {"", "empty"},
        {"http://h/a b", "space"},
        {"http://h/\r\nHost: x", "control"},
        {"http://h\\@evil/", "backslash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AddressPolicy::Verdict v = AddressPolicy::Check(c.text);
        if (!c.why) {
            EXPECT_TRUE(v.address) << v.refusal;
            continue;
        }
        EXPECT_FALSE(v.address);
        EXPECT_NE(v.refusal.find(c.why), std::string::npos) << v.refusal;
    }
}

TEST_F(AddressPolicyTest, WhatIsOpenedIsTheAdmittedAddress) {
    const auto web = AddressPolicy::Check("HTTPS://Cdn.example/Clip.webm").address;
    ASSERT_TRUE(web);
    EXPECT_FALSE(web->local());
    EXPECT_EQ(web->url, "https://Cdn.example/Clip.webm");  // the libraries know lower-case schemes only

    const auto file =
        AddressPolicy::Check("file://" + assets_.string() + "/promo/./a%20clip%25.webm").address;
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->local());
    EXPECT_EQ(file->file, fs::canonical(assets_ / "promo" / "a clip%.webm"));
    EXPECT_EQ(file->url, "file://" + file->file.parent_path().string() + "/a%20clip%25.webm");
}

TEST_F(AddressPolicyTest, WithoutFoldersNoFileIsAdmitted) {
    AddressPolicy::SetFileRoots({});
    EXPECT_FALSE(AddressPolicy::Check((assets_ / "promo" / "icon.png").string()).address);
    EXPECT_TRUE(AddressPolicy::Check("http://h/icon.png").address);
}

// The folders are looked up at each check: a data folder chosen later brings its own cache.
TEST_F(AddressPolicyTest, TheFoldersFollowTheDataFolder) {
    const fs::path other = root_ / "other";
    test_support::WriteFile(other / "cache" / "clip.webm", "x");
    EXPECT_FALSE(AddressPolicy::Check((other / "cache" / "clip.webm").string()).address);
    Paths::SetDataDir(other);
    EXPECT_TRUE(AddressPolicy::Check((other / "cache" / "clip.webm").string()).address);
    EXPECT_FALSE(AddressPolicy::Check((cache_ / "clip.webm").string()).address);
}

TEST_F(AddressPolicyTest, ARefusalIsLoggedOncePerAddress) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(AddressPolicy::Admit("pipe:0"));
        EXPECT_FALSE(AddressPolicy::Admit("file:///etc/passwd"));
        EXPECT_TRUE(AddressPolicy::Admit("http://h/x"));
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("address refused: 'pipe:0'"), std::string::npos);
    EXPECT_NE(log.lines[1].text.find("'file:///etc/passwd'"), std::string::npos);
}

// A catalogue of thousands of bad addresses does not fill the log; a line break in one cannot
// start a line of its own; a key in a query is not written out.
TEST_F(AddressPolicyTest, TheLogOfRefusalsIsBoundedAndPlain) {
    LogCapture log;
    EXPECT_FALSE(AddressPolicy::Admit("gopher://h/?key=secret\n[error] forged"));
    for (int i = 0; i < 5000; ++i) AddressPolicy::Admit("tcp://h:" + std::to_string(i));
    EXPECT_LE(log.lines.size(), 102u);
    EXPECT_TRUE(log.Contains("more refused addresses are not logged"));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines[0].text.find('\n'), std::string::npos);
    EXPECT_EQ(log.lines[0].text.find("secret"), std::string::npos);
}

}  // namespace
