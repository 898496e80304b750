#include "engine/Json.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

JsonError::JsonError(const std::string& source, const std::string& reason)
    : std::runtime_error(source.empty() ? reason : source + ": " + reason), reason_(reason) {}

namespace Json {
namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0 when the byte there does not start one.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = b < 0x80             ? 1
                          : (b & 0xE0) == 0xC0 ? 2
                          : (b & 0xF0) == 0xE0 ? 3
                          : (b & 0xF8) == 0xF0 ? 4
                                               : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

template <class J>
std::string ExcerptOf(const J& value) {
    if (value.is_array() || value.is_object()) {
        const bool flat = value.size() <= 8 && std::all_of(value.begin(), value.end(),
                                                           [](const J& v) { return v.is_primitive(); });
        if (!flat) {
            const std::size_t n = value.size();
            const char* noun =
                value.is_array() ? (n == 1 ? " entry" : " entries") : (n == 1 ? " member" : " members");
            return std::string(value.is_array() ? "an array of " : "an object of ") + std::to_string(n) +
                   noun;
        }
    }
    // A flat value: its text is at most a few short scalars and keys, each cut below.
    std::string text;
    try {
        text = value.dump(-1, ' ', false, J::error_handler_t::replace);
    } catch (const nlohmann::json::exception&) {
        return "(a value that cannot be shown)";
    }
    return ShortText(text);
}

}  // namespace

std::string ShortText(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t i = 0;
    for (std::size_t chars = 0; i < text.size() && chars < maxChars; ++chars) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = SequenceAt(text, i);
        if (n == 0 || c < 0x20 || c == 0x7F) {
            // Control characters and bytes that are not UTF-8 would garble a log line.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

std::string Excerpt(const nlohmann::json& value) {
    return ExcerptOf(value);
}
std::string Excerpt(const nlohmann::ordered_json& value) {
    return ExcerptOf(value);
}

std::string ReadFile(const fs::path& file, std::size_t maxBytes) {
    const std::string source = file.string();
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) throw JsonError(source, "cannot be read: no such file");
    if (ec) throw JsonError(source, "cannot be examined: " + ec.message());
    if (fs::is_directory(status)) throw JsonError(source, "is a folder, not a file");
    if (fs::is_regular_file(status)) {
        const auto size = fs::file_size(file, ec);
        if (!ec && size > maxBytes)
            throw JsonError(source, "too big: " + std::to_string(size) + " bytes, at most " +
                                        std::to_string(maxBytes) + " are read");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw JsonError(source,
                        "cannot be opened: " + std::error_code(errno, std::generic_category()).message());
    // Read one byte past the limit, so a file that grew or a device that never ends is caught.
    std::string text;
    char buffer[1 << 14];
    while (in && text.size() <= maxBytes) {
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, maxBytes + 1 - text.size())));
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw JsonError(source, "cannot be read");
    if (text.size() > maxBytes)
        throw JsonError(source,
                        "too big: more than the " + std::to_string(maxBytes) + " bytes that are read");
    return text;
}

namespace detail {

void TooBig(const std::string& source, std::size_t size, const JsonLimits& limits) {
    throw JsonError(source, "too big: " + std::to_string(size) + " bytes, at most " +
                                std::to_string(limits.maxBytes) + " are read");
}

void TooDeep(const std::string& source, const JsonLimits& limits) {
    throw JsonError(source,
                    "arrays and objects nested deeper than " + std::to_string(limits.maxDepth) + " levels");
}

void NotJson(const std::string& source, const nlohmann::json::exception& e, const JsonLimits& limits) {
    // The library's text is "[json.exception.parse_error.101] parse error at line 1, column 5:
    // syntax error ...; last read: '<whatever was read>'; expected ...". Its label goes, and
    // what was read is cut short, or dropped with all else it quotes for texts that may hold
    // secrets.
    std::string what = e.what();
    if (const auto label = what.find("] ");
        what.starts_with("[json.exception.") && label != std::string::npos)
        what.erase(0, label + 2);
    if (what.starts_with("parse error at ")) what.erase(0, 15);
    constexpr std::string_view kRead = "; last read: '";
    if (const auto at = what.find(kRead); at != std::string::npos) {
        const std::size_t from = at + kRead.size();
        std::size_t to = what.rfind("'; expected ");
        if (to == std::string::npos || to < from) to = what.size() - (what.ends_with("'") ? 1 : 0);
        const std::string rest = what.substr(std::min(to + 1, what.size()));
        const std::string token = what.substr(from, to - from);
        what = what.substr(0, at) + std::string(kRead) + ShortText(token) + "'" + rest;
    }
    if (!limits.quoteText)
        if (const auto quote = what.find('\''); quote != std::string::npos)
            what = what.substr(0, quote) + "(the text is not shown)";
    // Anything else the library quotes (a number it could not hold) is cut with the rest.
    throw JsonError(source, "not valid JSON: " + ShortText(what, 240));
}

}  // namespace detail
}  // namespace Json
}  // namespace engine
