// The plain JSON of a save file, read as each of the player store's records: it is refused
// with a SaveError naming the file, or read into a record that is written and read back the
// same.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/data/PlayerData.h"
#include "game/data/SaveSystem.h"

namespace {

template <class T>
void Check(const std::string& text) {
    T record;
    try {
        record = SaveSystem::ParseRecord<T>("PlayerData.txt", text);
    } catch (const SaveError& e) {
        fuzz::RequireGoodMessage(e.what(), "PlayerData.txt: ");
        return;
    }
    const std::string written = nlohmann::ordered_json(record).dump();
    fuzz::Require(SaveSystem::ParseRecord<T>("PlayerData.txt", written) == record,
                  "a record does not read back as written: " + written.substr(0, 200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check<Zorvin::PlayerData>(text);
    Check<Zorvin::PlayerSetting>(text);
    return 0;
}
