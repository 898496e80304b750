/*
 * Decides whether an address given as text may be used: http and https ones by their form, local
 * files by the folders they lie in. Check judges the text, passes it to CheckNetwork or CheckFile,
 * and gives back either an Address or the reason for refusing it. Admit wraps Check for callers
 * that need just the address, and logs a refused text the first time it is met, up to a limit. The
 * folders and the texts already logged live in one process-wide State, so no local file is
 * admitted before SetFileRoots has run.
 */
#include "engine/AddressPolicy.h"

#include <cctype>
#include <set>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WebRequest.h"

namespace engine::AddressPolicy {
namespace fs = std::filesystem;
namespace {

struct State {
    std::vector<FileRoot> roots;
    // Holds the full refused texts, not their redacted form. The transparent comparison lets Admit
    // look up a string_view without building a string.
    std::set<std::string, std::less<>> logged;
    bool loggedFull = false;
};

State& Current() {
    static State s;
    return s;
}

// Refusals logged by their text; past this many distinct ones, no more are.
constexpr size_t kLoggedLimit = 100;

// What of a refused text goes to the log: one line, of a bounded length.
std::string Printable(std::string_view text) {
    constexpr size_t kMax = 200;
    std::string out;
    // Check refuses control characters, but the refused text still comes here, so a line break in
    // it must not split the log line.
    for (const unsigned char c : text.substr(0, kMax))
        out += c < ' ' || c == 0x7F ? '?' : static_cast<char>(c);
    if (text.size() > kMax) out += "...";
    return out;
}

Verdict Refuse(std::string why) {
    return {std::nullopt, std::move(why)};
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX sequences decoded; nullopt for a broken sequence or a decoded NUL.
std::optional<std::string> PercentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must be there: in "%4", i + 2 is 2 and equals the size, so it is refused.
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') return std::nullopt;
        out += c;
        i += 2;
    }
    return out;
}

std::string FileUrl(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (const unsigned char c : file.string()) {
        // Bytes left as they are stand for themselves in a URL; '/' stays because it separates
        // folders. A space, 0x20, becomes "%20", which PercentDecoded turns back.
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// `p` made canonical as far as it exists, without a trailing separator.
fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    if (ec) c = p.lexically_normal();
    // An empty last component, as in "/data/", would never match a file's component in Inside. The
    // root "/" has no relative part and is kept.
    if (c.has_relative_path() && c.filename().empty()) c = c.parent_path();
    return c;
}

// Strictly inside: the folder itself is not a file of it.
bool Inside(const fs::path& file, const fs::path& root) {
    // Compares whole components, not characters: "/data/ab/x" is not inside "/data/a", since "ab"
    // differs from "a".
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f)
        if (f == file.end() || *f != *r) return false;
    return f != file.end();
}

Verdict CheckFile(const fs::path& path) {
    if (!path.is_absolute()) return Refuse("a local file must be named by its absolute path");
    const fs::path file = Canonical(path);
    for (const FileRoot& root : Current().roots) {
        // Joining an absolute path with operator/ discards the base, so such an entry would name a
        // folder outside it.
        if (root.sub.is_absolute()) continue;
        fs::path base;
        try {
            base = root.base == FileRoot::Base::Assets ? Paths::AssetsDir() : Paths::DataDirPath();
        } catch (const std::exception&) {
            continue;  // no assets folder: none of its files can be named
        }
        if (base.empty()) continue;
        // Both sides go through Canonical, so dot segments and links are resolved before
        // comparing. The address carries the canonical path, not the spelling given.
        if (Inside(file, Canonical(base / root.sub)))
            return {Address{.kind = Address::Kind::File, .url = FileUrl(file), .file = file}, {}};
    }
    return Refuse("the file is outside the folders an address may name");
}

Verdict CheckNetwork(std::string_view text, std::string scheme, std::string_view rest) {
    if (!rest.starts_with("//")) return Refuse("an " + scheme + " address needs a host");
    const std::string_view afterSlashes = rest.substr(2);
    std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
    // Drops user info up to the last '@': "user:pw@host:80" leaves "host:80", and the port is cut
    // below.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        // An IPv6 host has colons of its own, so its brackets delimit it: "[::1]:80" gives "::1".
        // Without a closing bracket the host counts as empty and is refused.
        host = close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return Refuse("an " + scheme + " address needs a host");
    std::string url = scheme;
    url += text.substr(scheme.size());
    return {Address{.kind = Address::Kind::Network, .url = std::move(url), .file = {}}, {}};
}

}  // namespace

std::string FileUrlOf(const fs::path& file) {
    return FileUrl(file);
}

void SetFileRoots(std::vector<FileRoot> roots) {
    Current().roots = std::move(roots);
}

Verdict Check(std::string_view text) {
    if (text.empty()) return Refuse("the address is empty");
    // Unsigned, since bytes of UTF-8 text from 0x80 up would be negative in a signed char and
    // count as control characters.
    for (const unsigned char c : text) {
        if (c <= ' ' || c == 0x7F) return Refuse("the address holds a space or a control character");
        if (c == '\\') return Refuse("the address holds a backslash");
    }
    // A bare path is taken literally: '%', '?' and '#' are part of the file name here, unlike in a
    // file address.
    if (text.front() == '/') return CheckFile(fs::path(text));
    // A scheme: a letter, then letters, digits, '+', '-' or '.', up to the first ':'.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return Refuse("not an http, https or file address, nor an absolute path");
    for (size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return Refuse("not an http, https or file address, nor an absolute path");
    }
    const std::string scheme = Lower(text.substr(0, colon));
    const std::string_view rest = text.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return CheckNetwork(text, scheme, rest);
    if (scheme != "file")
        return Refuse("the scheme '" + scheme + "' is not allowed (only http, https and file)");
    if (rest.find_first_of("?#") != std::string_view::npos) return Refuse("a file address has no query");
    std::string_view path = rest;
    if (path.starts_with("//")) {
        path.remove_prefix(2);
        const auto slash = path.find('/');
        const std::string_view host = path.substr(0, slash);
        if (!host.empty() && Lower(host) != "localhost") return Refuse("a file address names no other host");
        if (slash == std::string_view::npos) return Refuse("a file address needs a path");
        path.remove_prefix(slash);
    }
    // Decoding comes before CheckFile, so that an escaped "%2e%2e" is resolved as ".." before the
    // folder test.
    const std::optional<std::string> decoded = PercentDecoded(path);
    if (!decoded) return Refuse("the file address has a broken %-escape");
    return CheckFile(fs::path(*decoded));
}

std::optional<Address> Admit(std::string_view text) {
    Verdict v = Check(text);
    if (v.address) return std::move(v.address);
    State& s = Current();
    if (s.loggedFull || s.logged.find(text) != s.logged.end()) return std::nullopt;
    // With 100 texts held, the next new one logs this closing warning instead of its own, and
    // later refusals return early above.
    if (s.logged.size() == kLoggedLimit) {
        s.loggedFull = true;
        Debug::LogWarning("address refused: more refused addresses are not logged");
        return std::nullopt;
    }
    s.logged.emplace(text);
    Debug::LogWarning("address refused: '" + Printable(WebRequest::Redacted(text)) + "': " + v.refusal);
    return std::nullopt;
}

void Reset() {
    // Forgets the folders too: local files are refused until SetFileRoots is called again.
    Current() = {};
}

}  // namespace engine::AddressPolicy
