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
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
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
// As ParseFile, but of the top-level object only the members named in `keep` are built: the
// rest is still read (the file must be JSON within the limits all the same) and dropped as it
// goes, which spares building what a caller would throw away (a level's objects when only its
// name is wanted).
template <class J = nlohmann::json>
J ParseFileMembers(const std::filesystem::path& file, std::initializer_list<std::string_view> keep,
                   const JsonLimits& limits = {});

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

namespace detail {
// Parse, keeping of the top-level object only the members in `keep` when it is given.
template <class J>
J ParseKeeping(std::string_view text, const std::string& source, const JsonLimits& limits,
               std::initializer_list<std::string_view>* keep) {
    if (text.size() > limits.maxBytes) TooBig(source, text.size(), limits);
    // The callback sees each array and object as it opens, at the depth of its parent, so the
    // parser stops at the first level too many without building anything below it. It is
    // called inside dropped members too.
    const auto guard = [&](int depth, nlohmann::json::parse_event_t event, J& parsed) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= limits.maxDepth)
            TooDeep(source, limits);
        if (keep && event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string()) {
            const auto& name = parsed.template get_ref<const typename J::string_t&>();
            return std::find(keep->begin(), keep->end(), std::string_view(name)) != keep->end();
        }
        return true;
    };
    try {
        return J::parse(text.begin(), text.end(), guard);
    } catch (const nlohmann::json::exception& e) {
        NotJson(source, e, limits);
    }
}
}  // namespace detail

template <class J>
J Parse(std::string_view text, const std::string& source, const JsonLimits& limits) {
    return detail::ParseKeeping<J>(text, source, limits, nullptr);
}

template <class J>
J ParseFile(const std::filesystem::path& file, const JsonLimits& limits) {
    return Parse<J>(ReadFile(file, limits.maxBytes), file.string(), limits);
}

template <class J>
J ParseFileMembers(const std::filesystem::path& file, std::initializer_list<std::string_view> keep,
                   const JsonLimits& limits) {
    return detail::ParseKeeping<J>(ReadFile(file, limits.maxBytes), file.string(), limits, &keep);
}

}  // namespace Json
}  // namespace engine
