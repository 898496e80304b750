#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away. The name starts with `prefix` and ends in random characters, so tests that
// run at once never share one.
#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

class TempDir {
public:
    // Throws std::runtime_error when no folder can be made.
    explicit TempDir(std::string_view prefix = "snapdoll-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    operator const std::filesystem::path&() const { return path_; }  // NOLINT(google-explicit-constructor)

private:
    std::filesystem::path path_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// Writes `text` as the whole file, making its folder first.
void WriteFile(const std::filesystem::path& file, std::string_view text);

}  // namespace test_support
