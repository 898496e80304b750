// The build settings file: refused with a message naming the file and quoting nothing of it
// (its values may be secrets), or read as an object.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "base/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        fuzz::Require(engine::Settings::ParseSettings(text, "settings.json").is_object(),
                      "settings are an object");
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        fuzz::RequireGoodMessage(what, "settings.json: ");
        fuzz::Require(what.find('\'') == std::string::npos || what.ends_with("(the text is not shown)"),
                      "the message quotes the text: " + what.substr(0, 200));
    }
    return 0;
}
