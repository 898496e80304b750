/*
 * Reads the skin catalogue from JSON, refusing the whole of it at the first bad entry, and answers
 * lookups on the result. Load picks the standard file, LoadFile reads it, and Parse turns the text
 * into entries through ReadEntry, which uses an EntryReader to fetch the fields and word the
 * errors. Failed reads, bad JSON and broken rules surface as CatalogueError. The lookups scan the
 * list in file order and return the first match, or a fixed fallback when nothing matches.
 */
#include "game/data/SkinDataSO.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Json.h"
#include "engine/Paths.h"

namespace Zorvin {
namespace {

using Json = nlohmann::json;

// Holds a reference to the entry, so it must not outlive the JSON tree; ReadEntry keeps it as a
// local. With the source in front, an error reads like "skinDatas[3].price is missing".
class EntryReader {
public:
    EntryReader(const std::string& source, std::size_t index, const Json& entry)
        : where_(source + ": skinDatas[" + std::to_string(index) + "]"), entry_(entry) {}

    [[noreturn]] void Fail(std::string_view field, const std::string& what) const {
        throw CatalogueError(where_ + "." + std::string(field) + " " + what);
    }

    const Json& Field(const char* field) const {
        const auto it = entry_.find(field);
        if (it == entry_.end()) Fail(field, "is missing");
        return *it;
    }

    int Int(const char* field) const {
        const Json& v = Field(field);
        // Unsigned values are tested first, and as unsigned: 18446744073709551615 read as a signed
        // 64-bit number would come out as -1 and seem to fit. 2147483648 is one too large, and 3.0
        // fails because it is held as a floating-point number.
        const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                          : v.is_number_integer()
                              ? v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<std::int64_t>() <= std::numeric_limits<int>::max()
                              : false;
        if (!fits)
            Fail(field, "must be a whole number that fits in 32 bits, not " + engine::Json::Excerpt(v));
        return static_cast<int>(v.get<std::int64_t>());
    }

    std::string Text(const char* field) const {
        const Json& v = Field(field);
        if (!v.is_string()) Fail(field, "must be a text, not " + engine::Json::Excerpt(v));
        return v.get<std::string>();
    }

private:
    std::string where_;
    const Json& entry_;
};

SkinData ReadEntry(const std::string& source, std::size_t index, const Json& entry) {
    if (!entry.is_object())
        throw CatalogueError(source + ": skinDatas[" + std::to_string(index) + "] must be an object, not " +
                             engine::Json::Excerpt(entry));
    const EntryReader read(source, index, entry);
    // Runs before the fields are read, so a misspelt "prise" is reported as an unknown field and
    // not as a missing price.
    for (const auto& [key, value] : entry.items())
        if (key != "id" && key != "type" && key != "name" && key != "price")
            read.Fail(engine::Json::ShortText(key), "is not a field of a skin (id, type, name, price)");
    SkinData out;
    out.id = read.Int("id");
    // GetSkinIdByType answers -1 when nothing matches, so a skin with that id would look like a
    // miss.
    if (out.id == -1) read.Fail("id", "must not be -1, which stands for no skin");
    const std::string type = read.Text("type");
    const auto skin = SkinTypeFromName(type);
    if (!skin) read.Fail("type", "'" + engine::Json::ShortText(type) + "' is not a skin type");
    out.type = *skin;
    out.name = read.Text("name");
    if (out.name.empty()) read.Fail("name", "is empty");
    out.price = read.Int("price");
    return out;
}

}  // namespace

std::string_view SkinTypeName(SkinType type) {
    for (const auto& m : EnumMembers(type))
        if (m.value == type) return m.name;
    return {};
}

// The comparison is exact, so a name that differs only in case gives nothing, and ReadEntry then
// refuses the entry.
std::optional<SkinType> SkinTypeFromName(std::string_view name) {
    for (const auto& m : EnumMembers(SkinType{}))
        if (m.name == name) return m.value;
    return std::nullopt;
}

SkinDataSO SkinDataSO::Load() {
    return LoadFile(engine::Paths::AssetsDir() / "skins.json");
}

SkinDataSO SkinDataSO::LoadFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = engine::Json::ReadFile(file, kMaxFileBytes);
    } catch (const engine::JsonError& e) {
        throw CatalogueError(file.string() + ": the skin catalogue cannot be read: " + e.reason());
    }
    return Parse(text, file.string());
}

SkinDataSO SkinDataSO::Parse(std::string_view text, const std::string& source) {
    Json root;
    try {
        root = engine::Json::Parse(text, source, {.maxBytes = kMaxFileBytes, .maxDepth = kMaxDepth});
    } catch (const engine::JsonError& e) {
        throw CatalogueError(e.what());
    }
    if (!root.is_object()) throw CatalogueError(source + ": the catalogue must be an object with skinDatas");
    const auto list = root.find("skinDatas");
    if (list == root.end()) throw CatalogueError(source + ": skinDatas is missing");
    if (!list->is_array()) throw CatalogueError(source + ": skinDatas must be an array of skins");

    SkinDataSO catalogue;
    std::set<int> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        SkinData entry = ReadEntry(source, i, (*list)[i]);
        // The store remembers skins by id; two entries with one id could never be told apart.
        if (!ids.insert(entry.id).second)
            throw CatalogueError(source + ": skinDatas[" + std::to_string(i) + "].id " +
                                 std::to_string(entry.id) + " is used by an earlier entry");
        // Entries keep the order of the file, which matters to the lookups by type: several
        // entries may share a type, and the first one wins.
        catalogue.skinDatas.push_back(std::move(entry));
    }
    return catalogue;
}

SkinType SkinDataSO::GetSkinTypeById(int skinId) const {
    for (const auto& skin : skinDatas)
        if (skin.id == skinId) return skin.type;
    // An unknown id gives the same answer as a real basic skin; a caller that must tell them apart
    // has to search the list itself.
    return SkinType::basic;
}

int SkinDataSO::GetSkinIdByType(SkinType type) const {
    for (const auto& skin : skinDatas)
        if (skin.type == type) return skin.id;
    return -1;
}

std::string SkinDataSO::GetSkinName(SkinType type) const {
    for (const auto& skin : skinDatas)
        if (skin.type == type) return skin.name;
    // ReadEntry refuses empty names, so for a parsed catalogue an empty result means that no entry
    // has this type.
    return {};
}

}  // namespace Zorvin
