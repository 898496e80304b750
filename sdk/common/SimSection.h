#pragma once
// Reading one service's section of the services simulation file: every key is optional and has
// a default; a key of the wrong type, or one no stand-in knows, is an error that names the
// file, the section and the key.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sdk {

class SimSection {
public:
    // `where` names the file and section in errors ("assets/services-sim.json: consent").
    SimSection(const nlohmann::json& section, std::string where);

    // Fails on a key that is not one of `known`.
    void OnlyKeys(std::initializer_list<std::string_view> known) const;
    bool Bool(std::string_view key, bool fallback) const;
    double Number(std::string_view key, double fallback, double min, double max) const;
    std::string Text(std::string_view key, std::string fallback) const;
    // A text or null; null and "" both mean none.
    std::optional<std::string> OptionalText(std::string_view key) const;
    // A text that must be one of `choices`.
    std::string Choice(std::string_view key, std::string fallback,
                       std::initializer_list<std::string_view> choices) const;

    [[noreturn]] void Fail(std::string_view key, const std::string& why) const;

private:
    const nlohmann::json* Find(std::string_view key) const;

    const nlohmann::json& section_;
    std::string where_;
};

}  // namespace sdk
