#pragma once
// Bounded JSON reading for text that comes from outside the program: save records, catalogues,
// settings, level files, values fetched over the network. A text is refused before it costs
// much: over `maxBytes` it is not read at all, and an array or object nested deeper than
// `maxDepth` stops the parser there, before any tree is built below it. Error messages name the
// source and quote at most a short excerpt of the text, so a hostile value can neither recurse
// while the message is being made nor grow the message without bound.
//
//   const nlohmann::json doc = engine::Json::ParseFile(path, {.maxBytes = 1 << 20, .maxDepth = 16});
//   if (!doc["id"].is_number_integer())
//       throw MyError(path.string() + ": id must be a whole number, not " +
//       engine::Json::Excerpt(doc["id"]));
//
// A tree that came through here is shallow enough for nlohmann-json's recursive operations
// (dump, copy, comparison); the library's own destructor is iterative.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 16;  // [] and {} are depth 1, [[]] depth 2
    // False for texts that may hold secrets (settings): errors then quote nothing of the text.
    bool quoteText = true;
};

// Every refusal: the message starts with the source ("path: ..."), the rest is `reason`.
class JsonError : public std::runtime_error {
public:
    JsonError(const std::string& source, const std::string& reason);
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

namespace Json {

// How many characters of a value or text a message quotes at most.
inline constexpr std::size_t kExcerptChars = 40;

// The whole file, refused (JsonError naming it) when it is larger than `maxBytes`, a folder, or
// unreadable. Devices and pipes are read up to the limit and refused past it.
std::string ReadFile(const std::filesystem::path& file, std::size_t maxBytes);

// One JSON value from `text`; `source` names the text in errors.
template <class J = nlohmann::json>
J Parse(std::string_view text, const std::string& source, const JsonLimits& limits = {});
template <class J = nlohmann::json>
J ParseFile(const std::filesystem::path& file, const JsonLimits& limits = {});

// A value as a message shows it: scalars as JSON text cut to kExcerptChars, a short flat list
// as written, any other array or object by its size ("an array of 31163 entries"). Never
// recurses into the value.
std::string Excerpt(const nlohmann::json& value);
std::string Excerpt(const nlohmann::ordered_json& value);
// Text from a file (a name, a class list) cut to `maxChars` characters on a UTF-8 boundary,
// with "..." after a cut; control characters and bytes that are not UTF-8 are shown as \xNN.
std::string ShortText(std::string_view text, std::size_t maxChars = kExcerptChars);

namespace detail {
[[noreturn]] void TooBig(const std::string& source, std::size_t size, const JsonLimits& limits);
[[noreturn]] void TooDeep(const std::string& source, const JsonLimits& limits);
[[noreturn]] void NotJson(const std::string& source, const nlohmann::json::exception& e,
                          const JsonLimits& limits);
}  // namespace detail

template <class J>
J Parse(std::string_view text, const std::string& source, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) detail::TooBig(source, text.size(), limits);
    // The callback sees each array and object as it opens, at the depth of its parent, so the
    // parser stops at the first level too many without building anything below it.
    const auto guard = [&](int depth, nlohmann::json::parse_event_t event, J&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= limits.maxDepth)
            detail::TooDeep(source, limits);
        return true;
    };
    try {
        return J::parse(text.begin(), text.end(), guard);
    } catch (const nlohmann::json::exception& e) {
        detail::NotJson(source, e, limits);
    }
}

template <class J>
J ParseFile(const std::filesystem::path& file, const JsonLimits& limits) {
    return Parse<J>(ReadFile(file, limits.maxBytes), file.string(), limits);
}

}  // namespace Json
}  // namespace engine
