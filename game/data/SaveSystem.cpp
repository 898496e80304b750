/*
 * Turns text into encrypted save files and back through WriteFile and ReadFile, which the string
 * and record calls reach after PathOf has checked the name. Writing encrypts in memory, fills and
 * flushes a temporary file, renames it over the old one and flushes the folder; that order keeps
 * the old file intact until the new one is complete. Reading undoes the same layout, checking each
 * stage before the next uses it. Encrypt and Decrypt throw SaveError without a file, and WriteFile
 * and ReadFile catch it to add the path. The only shared state is two function slots: the
 * replaceable write and the step hook.
 */
#include "game/data/SaveSystem.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Paths.h"
#include "game/data/Rijndael256.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kSaltSize = 32;
constexpr std::size_t kIvSize = Rijndael256::kBlockSize;
constexpr std::size_t kKeyBytes = SaveSystem::Keysize / 8;
constexpr std::size_t kHeader = kSaltSize + kIvSize;
static_assert(kKeyBytes == Rijndael256::kKeySize);

SaveSystem::WriteFunction& Writer() {
    static SaveSystem::WriteFunction writer;
    return writer;
}

SaveSystem::StepHook& StepHookSlot() {
    static SaveSystem::StepHook hook;
    return hook;
}

void Reached(SaveSystem::WriteStep step, const fs::path& file) {
    if (const auto& hook = StepHookSlot()) hook(step, file);
}

// mkostemp's six characters after ".<name>.txt." (see WriteFile).
constexpr std::string_view kTempSuffix = ".XXXXXX";

bool IsTemporaryName(std::string_view name) {
    // The shortest match has 13 characters, as in ".a.txt.a1B2c3": a dot, one name character,
    // ".txt" and the seven of the suffix. The length test also keeps the substr offsets below in
    // range.
    if (name.size() < 1 + 4 + kTempSuffix.size() + 1 || name.front() != '.') return false;
    const std::string_view random = name.substr(name.size() - (kTempSuffix.size() - 1));
    for (const char c : random)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return name.substr(0, name.size() - random.size()).ends_with(".txt.");
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Wipes on scope exit: derived keys and their copies never outlive the call.
struct SecretKey {
    std::array<std::uint8_t, kKeyBytes> bytes{};
    ~SecretKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// The same pass phrase and salt give the same key, so Decrypt can rebuild it from the salt in the
// file. Changing the iteration count or the digest would make existing files unreadable.
void DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt, SecretKey& key) {
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                               static_cast<int>(salt.size()), SaveSystem::DerivationIterations,
                               static_cast<int>(key.bytes.size()), key.bytes.data()) != 1)
        throw SaveError({}, "the key derivation failed");
}

// Decodes each sequence to its code point instead of only matching byte patterns. For C3 A9 the
// lead byte gives 3 and one follower, and 3 << 6 | 0x29 is 0xE9.
bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // The smallest code point that needs each length, indexed by `extra`. C0 AF decodes to
        // 0x2F, below 0x80, so this overlong form is refused, as are surrogates and values above
        // 0x10FFFF.
        constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Each started group of 3 bytes becomes 4 characters: 96 bytes give 128. EVP_EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator and is not counted in `n`.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock is lenient about white space and returns the '=' padding as zero bytes, so
// the text is checked here first and the padding taken off afterwards.
Bytes Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw SaveError(
            {}, "not valid Base64: " + std::to_string(text.size()) + " characters is not a multiple of 4");
    std::size_t pad = 0;
    // The multiple-of-4 check makes size() - 2 valid here. "TQ==" gives pad 2: it decodes to 3
    // bytes and the last two are dropped. An '=' further forward fails the loop below.
    if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - pad; ++i)
        if (!IsBase64Char(text[i]))
            throw SaveError({}, "not valid Base64: unexpected character at offset " + std::to_string(i));
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) throw SaveError({}, "not valid Base64");
    out.resize(out.size() - pad);
    return out;
}

// The data folder, or its sub-folder `folder`.
fs::path FolderOf(std::string_view folder) {
    const fs::path sub(folder);
    // Appending an absolute path with /= would replace the data folder altogether. A ".." part is
    // refused wherever it stands, so "a/../b" fails too, while "a..b" is an ordinary name.
    bool climbs = sub.is_absolute();
    for (const auto& part : sub) climbs = climbs || part == "..";
    if (climbs) throw SaveError(std::string(folder), "a save folder must stay inside the data folder");
    // Not created here: reading never makes folders; a write makes what it needs.
    fs::path path = engine::Paths::DataDirPath();
    if (!folder.empty()) path /= sub;
    return path;
}

void CheckName(std::string_view fileName) {
    if (fileName.empty()) throw SaveError({}, "the save file name is empty");
    if (fileName.find('/') != std::string_view::npos || fileName == "." || fileName == "..")
        throw SaveError(std::string(fileName), "a save file name must not name a folder");
}

// Closes and removes the temporary file unless the write got to the rename.
struct TempFile {
    // Set only once mkostemp has succeeded, so a failed creation unlinks nothing.
    std::string path;
    int fd = -1;
    bool renamed = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!renamed && !path.empty()) ::unlink(path.c_str());
    }
};

void WriteAll(int fd, std::string_view data, const fs::path& target) {
    const auto& hook = Writer();
    std::size_t done = 0;
    // write(2) may take fewer bytes than asked, so the loop goes on from `done`. An interrupted
    // call is repeated; a result of 0 is an error, because retrying it could loop for ever.
    while (done < data.size()) {
        const long n = hook ? hook(fd, data.data() + done, data.size() - done)
                            : ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SaveError(target, "cannot write the new content: " + ErrnoText(errno));
        }
        if (n == 0) throw SaveError(target, "cannot write the new content: the device took no bytes");
        done += static_cast<std::size_t>(n);
    }
}

// The rename changes the folder, which needs its own fsync before the new entry is sure to survive
// a power loss. By now the new content is in place, so a caller that gets an error from here must
// not assume the old record is still there.
void SyncFolder(const fs::path& folder, const fs::path& target) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw SaveError(target, "saved, but the folder cannot be opened to flush it: " + ErrnoText(errno));
    const int rc = ::fsync(fd);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    // Some file systems cannot flush a folder at all; the rename is then as durable as it gets.
    if (rc != 0 && error != EINVAL && error != ENOTSUP)
        throw SaveError(target, "saved, but the folder cannot be flushed: " + ErrnoText(error));
}

}  // namespace

// The base class is initialised before the members, so the message is built before `file` and
// `reason` are moved from. reason() stays free of the path, so a rethrow can add one without
// naming it twice.
SaveError::SaveError(fs::path file, std::string reason)
    : std::runtime_error(file.empty() ? reason : file.string() + ": " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

fs::path SaveSystem::PathOf(std::string_view fileName, std::string_view folder) {
    CheckName(fileName);
    return FolderOf(folder) / (std::string(fileName) + ".txt");
}

bool SaveSystem::Exists(std::string_view fileName, std::string_view folder) {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as absent; a bad name or
    // folder still throws from PathOf.
    return fs::exists(PathOf(fileName, folder), ec);
}

bool SaveSystem::RemoveFile(std::string_view fileName, std::string_view folder) {
    const auto path = PathOf(fileName, folder);
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (ec) throw SaveError(path, "cannot remove: " + ec.message());
    return removed;
}

void SaveSystem::WriteString(std::string_view fileName, std::string_view valueReplace,
                             std::string_view passPhrase, std::string_view folder) {
    WriteFile(PathOf(fileName, folder), valueReplace, passPhrase);
}

std::optional<std::string> SaveSystem::ReadString(std::string_view fileName, std::string_view passPhrase,
                                                  std::string_view folder) {
    return ReadFile(PathOf(fileName, folder), passPhrase);
}

void SaveSystem::WriteFile(const fs::path& path, std::string_view plainText, std::string_view passPhrase) {
    std::string content;
    try {
        // Encryption and the size check come before any file operation, so a refused record leaves
        // the disk untouched. The limit applies to the Base64 text: 1,048,576 characters hold
        // 786,432 bytes, 64 of them salt and IV, and padding takes at least one more, so at most
        // 786,367 bytes of text fit.
        content = Encrypt(plainText, passPhrase);
    } catch (const SaveError& e) {
        throw SaveError(path, e.reason());
    }
    // Never write what the next read would refuse.
    if (content.size() > kMaxFileBytes)
        throw SaveError(path, "the record is too big to save: " + std::to_string(plainText.size()) +
                                  " bytes of text; a save file holds at most " +
                                  std::to_string(kMaxFileBytes) + " bytes");
    // A bare file name has an empty parent path. The temporary file must sit in the target's
    // folder, since rename cannot cross file systems.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw SaveError(path, "cannot create the folder " + folder.string() + ": " + ec.message());

    TempFile temp;
    // Hidden and unique: ".PlayerData.txt.a1B2c3", removed again unless renamed into place.
    std::string leaf = ".";
    leaf += path.filename().string();
    leaf += kTempSuffix;
    // mkostemp overwrites the X characters in place, so `name` must be writable and holds the real
    // file name afterwards.
    std::string name = (folder / leaf).string();
    temp.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (temp.fd < 0) throw SaveError(path, "cannot create a temporary file beside it: " + ErrnoText(errno));
    temp.path = name;
    Reached(WriteStep::TempCreated, path);
    WriteAll(temp.fd, content, path);
    Reached(WriteStep::ContentWritten, path);
    // The flush must come before the rename; otherwise a power loss could leave the save's name on
    // content that never reached the disk.
    if (::fsync(temp.fd) != 0) throw SaveError(path, "cannot flush the new content: " + ErrnoText(errno));
    const int fd = temp.fd;
    // Cleared before close so that the destructor cannot close the same descriptor number again,
    // even when close reports an error.
    temp.fd = -1;
    if (::close(fd) != 0) throw SaveError(path, "cannot close the new content: " + ErrnoText(errno));
    Reached(WriteStep::ContentFlushed, path);
    if (::rename(temp.path.c_str(), path.c_str()) != 0)
        throw SaveError(path, "cannot replace the old file: " + ErrnoText(errno));
    temp.renamed = true;
    Reached(WriteStep::Renamed, path);
    SyncFolder(folder, path);
    Reached(WriteStep::FolderFlushed, path);
}

std::vector<fs::path> SaveSystem::RemoveStaleTemporaries(std::string_view folder) {
    const fs::path dir = FolderOf(folder);
    std::vector<fs::path> removed;
    std::error_code ec;
    // A missing or unreadable folder sets `ec` at once and gives an empty list, not an exception.
    // Failures on one entry go to `type`, so a file that cannot be removed does not end the scan.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().string())) continue;
        std::error_code type;
        if (!it->is_regular_file(type)) continue;
        if (fs::remove(it->path(), type)) removed.push_back(it->path());
    }
    return removed;
}

std::optional<std::string> SaveSystem::ReadFile(const fs::path& path, std::string_view passPhrase) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // Tested before `ec`, which may be set for a missing file as well; having no save yet is not
    // an error.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) throw SaveError(path, "cannot be examined: " + ec.message());
    if (fs::is_directory(status)) throw SaveError(path, "is a folder, not a save file");
    std::string text;
    try {
        text = engine::Json::ReadFile(path, kMaxFileBytes);
    } catch (const engine::JsonError& e) {
        throw SaveError(path, e.reason());
    }
    try {
        return Decrypt(text, passPhrase);
    } catch (const SaveError& e) {
        throw SaveError(path, e.reason());
    }
}

std::string SaveSystem::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    // Decrypt takes text that is not UTF-8 as a sign of a wrong pass phrase, so such text is
    // refused here instead of going into a file that could not be loaded.
    if (!IsUtf8(plainText)) throw SaveError({}, "the text to save is not valid UTF-8");
    const auto salt = Generate256BitsOfRandomEntropy();
    const auto iv = Generate256BitsOfRandomEntropy();
    SecretKey key;
    DeriveKey(passPhrase, salt, key);
    const Rijndael256 cipher(key.bytes);
    // A 5-byte text is padded to 32 bytes, so the record becomes 32 + 32 + 32 = 96 bytes, or 128
    // Base64 characters.
    const Bytes padded = Rijndael256::Pad(
        std::span(reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size()));
    const Bytes sealed = cipher.EncryptCbc(iv, padded);

    Bytes all;
    all.reserve(kHeader + sealed.size());
    // Decrypt finds the three parts by position alone, so this order and these sizes are the file
    // format.
    all.insert(all.end(), salt.begin(), salt.end());
    all.insert(all.end(), iv.begin(), iv.end());
    all.insert(all.end(), sealed.begin(), sealed.end());
    return Base64Encode(all);
}

std::string SaveSystem::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    while (!cipherText.empty() &&
           std::string_view(" \t\r\n").find(cipherText.back()) != std::string_view::npos)
        cipherText.remove_suffix(1);
    const Bytes all = Base64Decode(cipherText);
    // Padding adds at least one byte, so even an empty text fills a block and no record is shorter
    // than 96 bytes. The fixed-size views of salt and IV below rely on this check.
    if (all.size() < kHeader + Rijndael256::kBlockSize)
        throw SaveError({}, "too short: " + std::to_string(all.size()) + " bytes, fewer than the " +
                                std::to_string(kHeader + Rijndael256::kBlockSize) +
                                " of salt, IV and one cipher block");
    // DecryptCbc would throw std::invalid_argument for a ragged length, and ReadFile translates
    // only SaveError.
    if ((all.size() - kHeader) % Rijndael256::kBlockSize != 0)
        throw SaveError({}, "damaged: the cipher text of " + std::to_string(all.size() - kHeader) +
                                " bytes is not a whole number of 32-byte blocks");
    const std::span<const std::uint8_t> bytes(all);
    SecretKey key;
    DeriveKey(passPhrase, bytes.first<kSaltSize>(), key);
    const Rijndael256 cipher(key.bytes);
    const Bytes plain = cipher.DecryptCbc(bytes.subspan<kSaltSize, kIvSize>(), bytes.subspan(kHeader));
    // A size of 0 is a valid empty text, so the test below is on the optional and not on the
    // number.
    const auto size = Rijndael256::UnpaddedSize(plain);
    if (!size) throw SaveError({}, "wrong pass phrase or damaged file: the padding does not check out");
    std::string text(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(*size));
    if (!IsUtf8(text)) throw SaveError({}, "wrong pass phrase or damaged file: the text is not UTF-8");
    return text;
}

std::array<std::uint8_t, 32> SaveSystem::Generate256BitsOfRandomEntropy() {
    std::array<std::uint8_t, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw SaveError({}, "the secure random source failed");
    return bytes;
}

SaveSystem::WriteFunction SaveSystem::SetWriteFunction(WriteFunction write) {
    // The previous function goes back to the caller, who can restore it later. WriteAll holds a
    // reference to this slot throughout its loop, so swap it only between saves.
    return std::exchange(Writer(), std::move(write));
}

SaveSystem::StepHook SaveSystem::SetStepHook(StepHook hook) {
    return std::exchange(StepHookSlot(), std::move(hook));
}
