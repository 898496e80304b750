#pragma once
// The services simulation file: one JSON object with a section per simulated service
// ("analytics", "attribution", "android", and the sections other stand-ins read), each an
// object of settings and faults. Every stand-in reads only its own section, through SimSection,
// whose errors name the file and the field. Members whose names start with "_" are notes for
// people and are never read.
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace sdk {

// What a simulation file may be (the services and the advertising ones): a few kilobytes of
// settings, a few levels deep. Anything past that is refused before it is built.
inline constexpr engine::JsonLimits kSimFileLimits{.maxBytes = 256 * 1024, .maxDepth = 8};

class SimSection {
public:
    SimSection() = default;
    SimSection(std::string source, std::string name, nlohmann::json data);

    // The value of `key`, or `fallback` when the section has no such member. A member of the
    // wrong type throws std::runtime_error naming the file and the field.
    bool GetBool(std::string_view key, bool fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    double GetNumber(std::string_view key, double fallback) const;
    // The same within [min, max]; anything outside throws, naming the range.
    int GetInt(std::string_view key, int fallback, int min, int max) const;
    double GetNumber(std::string_view key, double fallback, double min, double max) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    std::vector<std::string> GetStringList(std::string_view key) const;
    // One of `choices`, or `fallback`; anything else throws, listing the choices.
    std::string GetChoice(std::string_view key, std::initializer_list<std::string_view> choices,
                          std::string_view fallback) const;
    const nlohmann::json* Find(std::string_view key) const;

    // Logs a warning for every member not in `known` (a misspelt fault would otherwise be
    // silently ignored).
    void WarnUnknown(std::initializer_list<std::string_view> known) const;

    // "FILE: field 'section.key'", for messages.
    std::string Where(std::string_view key) const;
    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }

private:
    [[noreturn]] void Fail(std::string_view key, std::string_view what) const;
    std::string source_;
    std::string name_;
    nlohmann::json data_ = nlohmann::json::object();
};

class ServicesSim {
public:
    // Every section empty: every service at its defaults, without faults.
    ServicesSim() = default;
    // Reads FILE. Throws std::runtime_error naming it when it cannot be read, is larger or
    // deeper than kSimFileLimits, is not JSON, or is not an object whose sections are objects.
    static ServicesSim FromFile(const std::filesystem::path& file);
    // The same checks on a text; `source` names it in errors (tests).
    static ServicesSim FromText(std::string_view text, std::string source = "services-sim");

    // The section, empty when the file has none.
    SimSection Section(std::string_view name) const;
    const std::string& source() const { return source_; }

private:
    std::string source_ = "services-sim";
    nlohmann::json doc_ = nlohmann::json::object();
};

}  // namespace sdk
