/*
 * Checks how the text of a remote value is read as a boolean, a number or a whole number. In each
 * table an empty optional marks a text that must throw ConversionError instead of falling back to
 * a default.
 */
#include <gtest/gtest.h>

#include <optional>

#include "sdk/analytics/AnalyticsPlatform.h"

using sdk::ConfigValue;
using sdk::ConversionError;

namespace {

ConfigValue V(const std::string& text) {
    return ConfigValue("android_k", text, ConfigValue::Source::Remote);
}

TEST(ConfigValue, BooleansReadOnlyTheirOwnTexts) {
    // Letter case is ignored but spaces are not trimmed, so " true" is refused. An empty text
    // reads as false.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"1", true},    {"true", true}, {"t", true},      {"yes", true}, {"y", true},   {"on", true},
        {"TRUE", true}, {"0", false},   {"false", false}, {"f", false},  {"no", false}, {"n", false},
        {"off", false}, {"", false},    {"2", {}},        {"maybe", {}}, {" true", {}}, {"0.0", {}},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        if (want)
            EXPECT_EQ(V(text).BooleanValue(), *want);
        else
            EXPECT_THROW(V(text).BooleanValue(), ConversionError);
    }
}

TEST(ConfigValue, NumbersInTheInvariantForm) {
    // Unlike booleans, numbers allow spaces around them and refuse an empty text. A decimal comma,
    // a grouping space, nan and inf are refused too.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2", 2}, {"-3.75", -3.75}, {" 20 ", 20}, {"1e3", 1000}, {"+4", 4},   {"0.5", 0.5},
        {"", {}}, {"abc", {}},      {"2,5", {}},  {"1 000", {}}, {"nan", {}}, {"inf", {}},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        if (want)
            EXPECT_DOUBLE_EQ(V(text).DoubleValue(), *want);
        else
            EXPECT_THROW(V(text).DoubleValue(), ConversionError);
    }
}

TEST(ConfigValue, WholeNumbersRefuseFractions) {
    // The written form decides, not the value: "20.0" and "1e3" are whole in value and still
    // refused.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"20", 20}, {"-7", -7}, {" 40 ", 40}, {"0.5", {}}, {"20.0", {}}, {"", {}}, {"1e3", {}}, {"x", {}},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        if (want)
            EXPECT_EQ(V(text).LongValue(), *want);
        else
            EXPECT_THROW(V(text).LongValue(), ConversionError);
    }
}

TEST(ConfigValue, AConversionErrorNamesTheKeyAndTheText) {
    try {
        V("0.5").LongValue();
        // Reached only when the conversion did not throw.
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "remote value android_k = '0.5' is not a whole number");
    }
}

}  // namespace
