#pragma once
// The level-list previews remember what they were drawn from: render-icons writes, beside the
// pictures, the SHA-256 of every level file it drew ("levels.sha256", in sha256sum's format),
// so a level changed since its preview is found without drawing anything.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace level_tool {

inline constexpr const char* kPreviewDigests = "levels.sha256";

// The SHA-256 of the file's bytes in lower-case hex; "" (and `error`) when it cannot be read.
std::string FileDigest(const std::filesystem::path& file, std::string& error);

// Writes dir/levels.sha256 for the level files drawn, in the order given.
bool WritePreviewDigests(const std::filesystem::path& dir,
                         const std::vector<std::pair<int, std::filesystem::path>>& levels,
                         std::string& error);

// What is out of date in `dir` for these level files: a missing picture, a level missing from
// the digests or changed since its picture was drawn, a digest of a level that is gone. Each
// problem names the picture and the level file.
std::vector<std::string> StalePreviews(const std::filesystem::path& dir,
                                       const std::vector<std::pair<int, std::filesystem::path>>& levels);

}  // namespace level_tool
