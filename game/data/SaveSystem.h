#pragma once
// SaveSystem keeps records as encrypted text files in the persistent data folder
// (engine::Paths::DataDir()). A file is one line of Base64 over
//   salt (32 random bytes) | IV (32 random bytes) | Rijndael-256/256 CBC cipher text,
// the text padded with PKCS #7 to 32-byte blocks and the key derived from the pass phrase and
// the salt by PBKDF2-HMAC-SHA1 (1000 iterations, 32 bytes). Salt and IV are fresh on every
// write, so two saves of one record never give the same file.
//
// Writes are durable: the new content goes to a temporary file in the same folder
// (".<name>.txt.XXXXXX"), is flushed, and is renamed over the old file, so a failed or
// interrupted save keeps the previous one. A process killed before the rename leaves its
// temporary file behind; RemoveStaleTemporaries clears those at the next start.
// Every failure throws SaveError; a failed read never changes or removes the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

// A save file that cannot be read or written, with the file (empty for the text-only
// Encrypt/Decrypt) and the reason. Never carries the pass phrase.
class SaveError : public std::runtime_error {
public:
    SaveError(std::filesystem::path file, std::string reason);
    const std::filesystem::path& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string reason_;
};

namespace save_detail {
// Records whose to_json/from_json take nlohmann::ordered_json keep their members in declaration
// order in the file; records written for plain nlohmann::json get alphabetical order.
template <class T>
concept OrderedRecord = requires(const T& record, const nlohmann::ordered_json& j) {
    nlohmann::ordered_json(record);
    j.template get<T>();
};
template <class T>
using RecordJson = std::conditional_t<OrderedRecord<T>, nlohmann::ordered_json, nlohmann::json>;
}  // namespace save_detail

class SaveSystem {
public:
    static constexpr int Keysize = 256;  // bits
    static constexpr int DerivationIterations = 1000;
    // A save file larger than this is refused unread, and a record whose file would be larger
    // is not written. The player's progress with every level finished and every skin unlocked
    // is under 2 KB on disk.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // Records are flat (the progress record nests 2 deep); deeper JSON is refused unparsed.
    static constexpr int kMaxRecordDepth = 16;

    // `folder` is an optional sub-folder of the data folder; empty means the data folder itself.
    // The file is `fileName` + ".txt". A name with a folder separator, or a folder that is
    // absolute or climbs out with "..", throws SaveError.
    static std::filesystem::path PathOf(std::string_view fileName, std::string_view folder = {});

    static bool Exists(std::string_view fileName, std::string_view folder = {});
    // True when the file existed and is now gone.
    static bool RemoveFile(std::string_view fileName, std::string_view folder = {});

    // `T` needs nlohmann-json to_json/from_json and a default constructor; from_json is expected
    // to start from the defaults and overwrite only the members present.
    template <class T>
    static void Save(const T& data, std::string_view fileName, std::string_view folder,
                     std::string_view passWord);
    // Nothing when the file does not exist or holds the encryption of an empty text. JSON that
    // does not parse or does not fit `T` throws SaveError.
    template <class T>
    static std::optional<T> Load(std::string_view fileName, std::string_view folder,
                                 std::string_view passWord);

    static void WriteString(std::string_view fileName, std::string_view valueReplace,
                            std::string_view passPhrase, std::string_view folder = {});
    // Nothing when the file does not exist.
    static std::optional<std::string> ReadString(std::string_view fileName, std::string_view passPhrase,
                                                 std::string_view folder = {});

    // The same two operations on an explicit path (the save tool names files directly).
    static void WriteFile(const std::filesystem::path& path, std::string_view plainText,
                          std::string_view passPhrase);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::string_view passPhrase);

    // `plainText` must be UTF-8. Decrypt accepts trailing white space (a hand-edited file) and
    // rejects bad Base64, a short or ragged cipher text, bad padding and text that is not UTF-8;
    // the last two almost always mean another pass phrase.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);

    static std::array<std::uint8_t, 32> Generate256BitsOfRandomEntropy();

    // Deletes the temporary files that interrupted writes left in the data folder (or its
    // sub-folder `folder`) and returns their paths. Only names a write of this class makes are
    // touched. Call it before anything saves: a write under way has its temporary file too.
    static std::vector<std::filesystem::path> RemoveStaleTemporaries(std::string_view folder = {});

    // The write(2) every save goes through; tests swap it to fail part-way like a full disk.
    // Returns the previous one; nullptr restores write(2).
    using WriteFunction = std::function<long(int fd, const void* data, std::size_t size)>;
    static WriteFunction SetWriteFunction(WriteFunction write);

    // The steps of a durable write, in order. A hook sees each one as it is done, with the save
    // file's path; kill tests stop the process there to see what a kill at that moment leaves.
    enum class WriteStep { TempCreated, ContentWritten, ContentFlushed, Renamed, FolderFlushed };
    using StepHook = std::function<void(WriteStep step, const std::filesystem::path& file)>;
    static StepHook SetStepHook(StepHook hook);

    // The record of a save file's plain text, as Load reads it; `path` names it in errors.
    template <class T>
    static T ParseRecord(const std::filesystem::path& path, const std::string& text);
};

template <class T>
void SaveSystem::Save(const T& data, std::string_view fileName, std::string_view folder,
                      std::string_view passWord) {
    const auto path = PathOf(fileName, folder);
    std::string text;
    try {
        text = save_detail::RecordJson<T>(data).dump();
    } catch (const std::exception& e) {
        throw SaveError(path, std::string("the record cannot be written as JSON: ") + e.what());
    }
    WriteFile(path, text, passWord);
}

template <class T>
std::optional<T> SaveSystem::Load(std::string_view fileName, std::string_view folder,
                                  std::string_view passWord) {
    const auto path = PathOf(fileName, folder);
    const auto text = ReadFile(path, passWord);
    if (!text || text->empty()) return std::nullopt;
    return ParseRecord<T>(path, *text);
}

template <class T>
T SaveSystem::ParseRecord(const std::filesystem::path& path, const std::string& text) {
    using Json = save_detail::RecordJson<T>;
    Json json;
    try {
        json = engine::Json::Parse<Json>(text, {}, {.maxBytes = kMaxFileBytes, .maxDepth = kMaxRecordDepth});
    } catch (const engine::JsonError& e) {
        throw SaveError(path, e.reason());
    }
    // from_json of a default-first record happily skips what it does not know, so a text of the
    // wrong kind (an array or a number for an object record) is caught here.
    const Json shape(T{});
    if (json.type() != shape.type())
        throw SaveError(path, std::string("the JSON is ") + json.type_name() + " but the record needs " +
                                  shape.type_name() + " (it holds " + engine::Json::Excerpt(json) + ")");
    try {
        return json.template get<T>();
    } catch (const std::exception& e) {
        throw SaveError(path, std::string("the JSON does not fit the record: ") + e.what());
    }
}
