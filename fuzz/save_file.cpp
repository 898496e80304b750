// A save file's bytes as the player store decodes them: Base64, salt, IV, cipher blocks,
// padding, UTF-8, then the records. Anything but a file written with the pass phrase is refused
// with a SaveError; what decodes is valid UTF-8 and encrypts and decrypts back to itself.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/data/PlayerData.h"
#include "game/data/SaveSystem.h"

namespace {
constexpr const char* kPass = "fz9q";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::string text;
    try {
        text = SaveSystem::Decrypt(file, kPass);
    } catch (const SaveError& e) {
        fuzz::Require(e.file().empty(), "Decrypt names a file");
        fuzz::Require(e.reason().size() <= 300,
                      "a reason of " + std::to_string(e.reason().size()) + " characters");
        return 0;
    }
    fuzz::Require(SaveSystem::Decrypt(SaveSystem::Encrypt(text, kPass), kPass) == text,
                  "a decoded text does not survive encryption");
    for (auto parse :
         {+[](const std::string& t) { (void)SaveSystem::ParseRecord<Zorvin::PlayerData>("f", t); },
          +[](const std::string& t) { (void)SaveSystem::ParseRecord<Zorvin::PlayerSetting>("f", t); }}) {
        try {
            parse(text);
        } catch (const SaveError&) {
        }
    }
    return 0;
}
