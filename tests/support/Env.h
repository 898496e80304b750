#pragma once
// An environment variable set (or removed) for as long as the object lives, then put back as
// it was: tests that read settings from the environment leave it as they found it.
#include <cstddef>
#include <optional>
#include <string>

namespace test_support {

class ScopedEnv {
public:
    // `value` none removes the variable.
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ScopedEnv(std::string name, std::nullptr_t) = delete;  // say std::nullopt
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace test_support
