/*
 * Ties each preview picture to the exact bytes of the level file it was drawn from.
 * WritePreviewDigests stores one digest row per level, and StalePreviews later hashes the files
 * again and compares them with those rows. Both go through FileDigest, where an empty result means
 * failure and the reason is in `error`. Rows are matched by file name without its folder, so the
 * level set can be moved without making its previews stale.
 */
#include "Previews.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace level_tool {

namespace fs = std::filesystem;

std::string FileDigest(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return "";
    }
    // An empty file is hashed like any other and has a full digest, so an empty return value
    // stands for failure alone.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return "";
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr) != 1) {
        error = "cannot be hashed";
        return "";
    }
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, high half first: 0xA7 becomes "a7", and 0x05 keeps its zero as
    // "05". The 32 bytes of SHA-256 make 64 characters, the width StalePreviews checks for.
    for (unsigned int i = 0; i < len; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

bool WritePreviewDigests(const fs::path& dir, const std::vector<std::pair<int, fs::path>>& levels,
                         std::string& error) {
    // The text is finished before the file is opened, because opening truncates it: a level that
    // cannot be hashed leaves the old digests as they were.
    std::ostringstream text;
    for (const auto& [n, file] : levels) {
        const std::string digest = FileDigest(file, error);
        if (digest.empty()) {
            error = file.string() + ": " + error;
            return false;
        }
        text << digest << "  " << file.filename().string() << "\n";
    }
    const fs::path out = dir / kPreviewDigests;
    std::ofstream f(out, std::ios::binary | std::ios::trunc);
    f << text.str();
    // Closing flushes what is still buffered, so a write that fails only then, as on a full disk,
    // is caught by the test below.
    f.close();
    if (!f) {
        error = out.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::vector<std::string> StalePreviews(const fs::path& dir,
                                       const std::vector<std::pair<int, fs::path>>& levels) {
    std::vector<std::string> problems;
    const fs::path digestsFile = dir / kPreviewDigests;
    // Level file name -> the digest its picture was drawn from.
    std::map<std::string, std::string> drawn;
    std::ifstream in(digestsFile);
    const bool haveDigests = static_cast<bool>(in);
    if (!haveDigests) {
        problems.push_back(digestsFile.string() +
                           ": missing: the previews do not say what they were drawn from");
    } else {
        std::string line;
        for (int row = 1; std::getline(in, line); ++row) {
            const size_t gap = line.find("  ");
            // The two spaces must follow exactly 64 characters and a name must come after them. A
            // line without the gap gives npos and fails the same test. A bad row is reported and
            // skipped, so its level is reported again below as having no digest.
            if (gap != 64 || line.size() <= gap + 2) {
                problems.push_back(digestsFile.string() + ": line " + std::to_string(row) +
                                   ": not \"<sha256>  Level_N.tmj\"");
                continue;
            }
            // If a name appears twice, the later row counts.
            drawn[line.substr(gap + 2)] = line.substr(0, gap);
        }
    }
    for (const auto& [n, file] : levels) {
        const fs::path picture = dir / (std::to_string(n) + ".png");
        const std::string leaf = file.filename().string();
        if (!fs::exists(picture)) problems.push_back(picture.string() + ": missing: no preview of " + leaf);
        const auto it = drawn.find(leaf);
        if (it == drawn.end()) {
            // With no digest file at all the one message above is enough; repeating it for each
            // level would bury the missing pictures.
            if (haveDigests)
                problems.push_back(picture.string() + ": not drawn from " + leaf + " (no digest of it)");
            continue;
        }
        std::string error;
        const std::string now = FileDigest(file, error);
        if (now.empty())
            problems.push_back(file.string() + ": " + error);
        else if (now != it->second)
            problems.push_back(picture.string() + ": drawn from an older " + leaf);
        // Matched rows are taken out, so what is left after the loop are digests with no level
        // file in the set.
        drawn.erase(it);
    }
    for (const auto& [leaf, digest] : drawn)
        problems.push_back(digestsFile.string() + ": " + leaf + " is no level file of the set");
    return problems;
}

}  // namespace level_tool
