// The encrypted text files of Tamblor. The format is fixed by files already written: AES-256-CBC
// with PKCS #7 padding, a key from the pass phrase by PBKDF1-SHA1 (no salt, 100 rounds) extended
// to 32 bytes with counter blocks, a fixed initialisation vector, and standard Base64 on disk
// with nothing else in the file.
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "game/data/toolkit/Tamblor.h"

namespace Brisalt {
namespace fs = std::filesystem;
namespace {

// Counted in code points, not bytes: a phrase with accented letters is longer than 9 bytes.
constexpr std::size_t kPassPhraseLength = 9;
// One AES block, which is the size CBC needs for its initialisation vector.
constexpr std::size_t kIvLength = 16;
constexpr int kKdfIterations = 100;
constexpr std::size_t kSha1Size = 20;

using Sha1 = std::array<std::uint8_t, kSha1Size>;

// The single hashing step of DeriveKey. The length is checked as well as the result, since the
// callers copy all 20 bytes.
Sha1 Sha1Of(const void* data, std::size_t size) {
    Sha1 out{};
    unsigned int len = 0;
    if (EVP_Digest(data, size, out.data(), &len, EVP_sha1(), nullptr) != 1 || len != kSha1Size)
        throw std::runtime_error("SHA-1 is not available from the crypto library");
    return out;
}

// Counts code points; nothing when `text` is not well-formed UTF-8 (overlong forms, surrogates
// and values above U+10FFFF are not).
std::optional<std::size_t> Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // The count rises once per pass, also after the `continue` for ASCII, while i moves by the
    // bytes of each character. For "é" (C3 A9) n is 1, cp starts as 3 and becomes 3 * 64 + 0x29 =
    // 0xE9, and i moves by 2.
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t n;
        std::uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            n = 1, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 2, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 3, cp = b & 0x07;
        } else {
            // A continuation byte (80 to BF) or F8 and above cannot start a character.
            return std::nullopt;
        }
        // The last continuation byte sits at i + n, so that index must exist; text cut off inside
        // a character is refused before the bytes are read.
        if (i + n >= text.size()) return std::nullopt;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point for each number of continuation bytes. C0 80 decodes to 0, below
        // 0x80, and is refused as an overlong form.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        i += n + 1;
    }
    return count;
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    // Four characters for each started group of three bytes: 16 bytes make 6 groups, so 24
    // characters. EVP_EncodeBlock also writes a closing NUL, which lands on the string's own
    // terminator and is not part of the returned count.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Strict standard Base64; whitespace (a line end added by an editor) is skipped.
std::vector<std::uint8_t> FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    auto bad = [](const std::string& why) { return std::runtime_error("not valid Base64: " + why); };
    if (clean.size() % 4 != 0) throw bad("its length is not a multiple of 4");
    std::size_t fill = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '+' || c == '/';
        if (c == '=') {
            // Only the last two places may hold '='. In 24 characters those are indexes 22 and 23.
            if (i + 2 < clean.size()) throw bad("'=' before the end");
            ++fill;
        } else if (!alpha) {
            throw bad("unexpected character");
        } else if (fill > 0) {
            // Catches a letter after the fill, as in "AAA=" with its last two characters swapped.
            throw bad("data after '='");
        }
    }
    std::vector<std::uint8_t> out(clean.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) throw bad("rejected by the decoder");
    // EVP_DecodeBlock counts the fill as zero bytes. For 24 characters ending in "==" it returns
    // 18, and taking off 2 leaves the 16 real bytes.
    out.resize(static_cast<std::size_t>(n) - fill);
    return out;
}

// Lets the unique_ptr release the context on each way out of RunCipher, exceptions included.
// Freeing it also clears the key schedule it holds.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Runs AES-256-CBC with PKCS #7 padding one way. Returns nothing when the padding of a decrypted
// text does not check out.
std::optional<std::vector<std::uint8_t>> RunCipher(bool encrypt, std::span<const std::uint8_t> in,
                                                   std::string_view passPhrase) {
    // Not const, so that it can be wiped as soon as the context has taken it over.
    auto key = Tamblor::DeriveKey(passPhrase);
    const auto iv = Tamblor::initVectorBytes();
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("cannot create a cipher context");
    // Padding adds 1 to 16 bytes, so one block more than the input is enough: 32 bytes encrypt to
    // 48, and an empty text to 16.
    std::vector<std::uint8_t> out(in.size() + 16);
    int len1 = 0, len2 = 0;
    bool ok =
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1;
    // The outcome is kept in `ok` and tested afterwards, so the key is wiped on failure too.
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok) throw std::runtime_error("cannot set up AES-256-CBC");
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len1, in.data(), static_cast<int>(in.size())) != 1)
        throw std::runtime_error("AES-256-CBC failed");
    // Writes the last block behind what the update produced. When decrypting, this is where the
    // padding is checked, and a failure is an expected outcome left to the caller; when
    // encrypting, it can only be a library error.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len1, &len2) != 1) {
        if (encrypt) throw std::runtime_error("AES-256-CBC failed");
        // The buffer holds whatever was decrypted before the padding failed, so it is wiped before
        // its memory is released.
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(len1 + len2));
    return out;
}

// Keeps the name a single path component directly under the data folder. TextFilePath runs it, so
// reading and writing obey the same rule.
void CheckName(const std::string& nameFile) {
    if (nameFile.empty() || nameFile.find('/') != std::string::npos || nameFile == "." || nameFile == "..")
        throw std::invalid_argument("'" + nameFile + "' is not a text file name (no folders, not empty)");
}

}  // namespace

// Settings are read on each call, and RunCipher calls this for every text. Files can be read back
// only while the value stays the one they were written with.
std::array<std::uint8_t, 16> Tamblor::initVectorBytes() {
    const std::string text = engine::Settings::GetString("text_iv", "SNAPDOLL_TEXT_IV");
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // With ASCII only, 16 bytes are also 16 characters. The message gives the length found, not
    // the value.
    if (text.size() != kIvLength || !ascii)
        throw std::runtime_error(
            (engine::Paths::AssetsDir() / "settings.json").string() +
            ": field 'text_iv' (or env SNAPDOLL_TEXT_IV) must be 16 ASCII characters, not " +
            std::to_string(text.size()) + " bytes");
    std::array<std::uint8_t, 16> iv{};
    for (std::size_t i = 0; i < kIvLength; ++i) iv[i] = static_cast<std::uint8_t>(text[i]);
    return iv;
}

std::string Tamblor::PassPhrase() {
    std::string phrase = engine::Settings::GetString("text_pass_phrase", "SNAPDOLL_TEXT_PASS");
    // Code points are counted, so a letter followed by a combining accent counts as two. The error
    // below tells the count and leaves the phrase itself out.
    const auto length = Utf8Length(phrase);
    if (!length || *length != kPassPhraseLength)
        throw std::runtime_error(
            (engine::Paths::AssetsDir() / "settings.json").string() +
            ": field 'text_pass_phrase' (or env SNAPDOLL_TEXT_PASS) must be 9 characters of UTF-8 text, "
            "not " +
            (length ? std::to_string(*length) + " characters" : std::string("malformed text")));
    return phrase;
}

std::array<std::uint8_t, 32> Tamblor::DeriveKey(std::string_view passPhrase) {
    // B = SHA-1 applied 99 times; block 0 = SHA-1(B) is plain PBKDF1, block 1 = SHA-1("1" || B).
    Sha1 b = Sha1Of(passPhrase.data(), passPhrase.size());
    // With the hash above this makes 99 rounds, as i runs from 1 to 98. The 100th is block 0
    // below.
    for (int i = 1; i < kKdfIterations - 1; ++i) b = Sha1Of(b.data(), b.size());
    const Sha1 block0 = Sha1Of(b.data(), b.size());
    std::array<std::uint8_t, 1 + kSha1Size> counted{};
    counted[0] = '1';
    std::copy(b.begin(), b.end(), counted.begin() + 1);
    Sha1 block1 = Sha1Of(counted.data(), counted.size());
    std::array<std::uint8_t, 32> key{};
    std::copy(block0.begin(), block0.end(), key.begin());
    // Block 0 fills the first 20 bytes of the key; the remaining 12 come from the front of block
    // 1, whose last 8 bytes are unused.
    std::copy(block1.begin(), block1.begin() + (key.size() - kSha1Size), key.begin() + kSha1Size);
    OPENSSL_cleanse(b.data(), b.size());
    OPENSSL_cleanse(counted.data(), counted.size());
    OPENSSL_cleanse(block1.data(), block1.size());
    return key;
}

std::string Tamblor::Encrypt(const std::string& plainText, const std::string& passPhrase) {
    // Decrypt refuses bytes that are not UTF-8, so such a text is turned away here, before it
    // becomes a file that cannot be read back.
    if (!Utf8Length(plainText)) throw std::invalid_argument("Tamblor::Encrypt: the text is not valid UTF-8");
    const auto* p = reinterpret_cast<const std::uint8_t*>(plainText.data());
    // The optional can be dereferenced unchecked: when encrypting, RunCipher returns bytes or
    // throws.
    return ToBase64(*RunCipher(true, {p, plainText.size()}, passPhrase));
}

// Undoes Encrypt in stages: Base64, whole blocks, padding, then UTF-8. Each stage reports damage
// as std::runtime_error, the type ReadString catches to add the file name.
std::string Tamblor::Decrypt(const std::string& cipherText, const std::string& passPhrase) {
    const auto bytes = FromBase64(cipherText);
    // Even an empty text encrypts to one full block of padding, so no bytes at all means damage.
    if (bytes.empty() || bytes.size() % 16 != 0)
        throw std::runtime_error("cipher text of " + std::to_string(bytes.size()) +
                                 " bytes is not a whole number of AES blocks (damaged)");
    const auto plain = RunCipher(false, bytes, passPhrase);
    if (!plain)
        throw std::runtime_error("cannot decrypt: wrong pass phrase or initialisation vector, or damaged");
    std::string text(plain->begin(), plain->end());
    // A wrong key can by chance leave bytes that end in valid padding, so passing RunCipher is not
    // proof enough; the UTF-8 test catches most of those cases.
    if (!Utf8Length(text))
        throw std::runtime_error("decrypted bytes are not UTF-8 text: wrong pass phrase or damaged");
    return text;
}

fs::path Tamblor::TextFilePath(const std::string& nameFile) {
    CheckName(nameFile);
    return engine::Paths::DataDir() / (nameFile + ".txt");
}

void Tamblor::WriteString(const std::string& nameFile, const std::string& valueReplace) {
    const fs::path file = TextFilePath(nameFile);
    if (valueReplace.size() > kMaxTextBytes)
        throw std::length_error(file.string() + ": a text of " + std::to_string(valueReplace.size()) +
                                " bytes is longer than the " + std::to_string(kMaxTextBytes) +
                                " an encrypted text file holds");
    // Encryption comes before any file is opened, so a bad setting or malformed text throws with
    // the stored file unchanged.
    const std::string content = Encrypt(valueReplace, PassPhrase());
    // Write beside the file and rename over it, so a crash leaves the old text or the new one.
    fs::path temp = file;
    // Being in the same folder, the temporary file is on the same file system, which the rename
    // needs to replace the target in one step.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        // Closing flushes the buffer, so a full disk shows in the stream's state before the test
        // below and the rename is not reached.
        out.close();
        if (!out) throw std::runtime_error(temp.string() + ": cannot be written");
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw std::runtime_error(file.string() + ": cannot be replaced: " + ec.message());
    }
}

std::optional<std::string> Tamblor::ReadString(const std::string& nameFile) {
    const fs::path file = TextFilePath(nameFile);
    std::error_code ec;
    // A path that cannot be examined also counts as no file, because the error code is not looked
    // at.
    if (!fs::exists(file, ec)) return std::nullopt;
    // The Base64 of the longest cipher text (a padding block past the text), and a line break.
    constexpr std::size_t kMaxFileBytes = (kMaxTextBytes + 16 + 2) / 3 * 4 + 2;
    // The limit comes to 1398126 bytes: 1048576 of text plus 16 of padding make 349531 groups of
    // four characters, and 2 are left for the line break.
    const std::string content = engine::Json::ReadFile(file, kMaxFileBytes);
    // Read outside the try, so an error in this setting keeps its own message, which points at the
    // settings and not at the text file.
    const std::string passPhrase = PassPhrase();
    try {
        return Decrypt(content, passPhrase);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace Brisalt
