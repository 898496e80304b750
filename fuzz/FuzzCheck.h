#pragma once
// What every fuzz target checks besides "no crash": a property that does not hold stops the
// run like a crash would, with the reason, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline void Require(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", what.c_str());
    std::abort();
}

// A refusal's message: it names the source first and stays short, whatever the input.
inline void RequireGoodMessage(std::string_view message, std::string_view source) {
    Require(message.starts_with(source), "the message does not start with " + std::string(source) + ": " +
                                             std::string(message.substr(0, 200)));
    Require(message.size() <= 1000, "a message of " + std::to_string(message.size()) + " characters");
}

}  // namespace fuzz
