#pragma once
// A toolkit of small services for games: text resources, weighted random choices from a shuffled
// pool, distinct random numbers, pictures kept in the app's own folder, distances of 2D
// positions, enumeration names, and text files stored encrypted in the persistent data folder.
// It keeps no state; the cipher's pass phrase and initialisation vector are settings.
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture2D.h"

namespace engine {
class Transform;
class EventSystem;
class Canvas;
}  // namespace engine

namespace Brisalt {

// Enumeration names for GetEnumName and ToEnum. Declare, beside the enumeration and in its
// namespace, a function found by argument lookup that lists every member once:
//   constexpr std::array<Brisalt::EnumMember<SkinType>, 12> EnumMembers(SkinType) {
//       return {{{SkinType::basic, "basic"}, ...}};
//   }
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    {EnumMembers(e)};
};

// The lazy sequence of Tamblor::Random: each number is drawn when the caller steps to it.
// Iterating again starts a new sequence.
class DistinctRandomNumbers {
public:
    DistinctRandomNumbers(int count, int min, int max) : count_(count), min_(min), max_(max) {}

    class iterator {
    public:
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        int operator*() const { return current_; }
        iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return done_; }

    private:
        friend class DistinctRandomNumbers;
        explicit iterator(const DistinctRandomNumbers& owner);
        void Draw();
        const DistinctRandomNumbers* owner_ = nullptr;
        std::unordered_set<int> used_;
        int yielded_ = 0;
        int current_ = 0;
        bool done_ = true;
    };

    iterator begin() const { return iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    int count_, min_, max_;
};

class Tamblor {
public:
    Tamblor() = delete;

    // Key size of the text cipher, in bits.
    static constexpr int keysize = 256;
    // The cipher's 16-byte initialisation vector: the ASCII bytes of the setting "text_iv"
    // (env SNAPDOLL_TEXT_IV). Throws std::runtime_error when it is not 16 ASCII characters.
    static std::array<std::uint8_t, 16> initVectorBytes();
    // The setting "text_pass_phrase" (env SNAPDOLL_TEXT_PASS), checked to be 9 characters.
    static std::string PassPhrase();

    // Text resources: the resource at `namePatch` (engine::Resources paths), given with its
    // extension or found by adding a text extension (.txt, .json, .csv, .xml, .html, .htm, .yaml,
    // .bytes). None when there is no such text file.
    static std::optional<std::string> GetDataResource(std::string_view namePatch);
    // As GetDataResource, and none also when the text is empty.
    static std::optional<std::string> LoadString(std::string_view path);

    // A pool holding 0 .. total-1 once each, shuffled, with 0 always last.
    static std::vector<int> GetSourceXacSuat(int total);
    // Draws one number of the pool; true when it is below maxValue (chance maxValue / total).
    static bool CheckXacSuat(const std::vector<int>& source, int maxValue);
    // Draws one number of the pool; the first index whose cumulative threshold is above it, or 0.
    static int CheckXacSuat(const std::vector<int>& source, std::span<const int> arrayValue);
    static int CheckXacSuat(const std::vector<int>& source, const std::vector<int>& listValue);

    // `count` distinct numbers from min (inclusive) to max (exclusive), drawn as the caller
    // iterates from the engine's random source. Logs an error and yields nothing when the range
    // holds fewer than `count` numbers.
    static DistinctRandomNumbers Random(int count, int min, int max);

    // Moves the file to `newName` in its own folder.
    static void RenameFile(const std::filesystem::path& fileInfo, const std::string& newName);

    // Pictures live in <data folder>/<AppName()>/.
    static std::string AppName() { return "snapdoll"; }
    static bool isExistsTextureFile(const std::string& fileName);
    static std::string GetPathTextureFile(const std::string& fileName);
    // Writes the picture as JPEG unless a picture of that name is already there.
    static void SaveTextureFile(const std::string& fileName, const engine::Texture2D* texture2D);

    // The direct children of `t` whose own active flag is set (their parents' flags aside).
    static int ChildCountActive(const engine::Transform* t);

    // Touch hit tests at the first current touch; false when nothing touches the screen.
    // On the user interface: the first element under the touch named nameObj, among those of
    // m_Raycaster's canvas (every canvas when it is null).
    static bool isMouseDownOnObjInCanvas(engine::EventSystem* m_EventSystem, engine::Canvas* m_Raycaster,
                                         const std::string& nameObj);
    // In the 2D world: a ray from the touch's screen position, read as world coordinates,
    // straight down.
    static bool isMouseDownOnObj(const std::string& name);

    template <class K, class V>
    static std::pair<K, V> CreateKeyValuePair(K key, V value) {
        return {std::move(key), std::move(value)};
    }

    template <NamedEnum E>
    static std::optional<std::string> GetEnumName(E value) {
        for (const auto& m : EnumMembers(value))
            if (m.value == value) return std::string(m.name);
        return std::nullopt;
    }

    // The member named `value` in any letter case; std::invalid_argument when none is.
    template <NamedEnum E>
    static E ToEnum(std::string_view value) {
        for (const auto& m : EnumMembers(E{}))
            if (EqualsIgnoreCase(m.name, value)) return m.value;
        throw std::invalid_argument("ToEnum: '" + std::string(value) +
                                    "' names no member of the enumeration");
    }

    static float DistanceVertical(engine::Vector3 v1, engine::Vector3 v2);
    static float DistanceHorizontal(engine::Vector3 v1, engine::Vector3 v2);
    // Distances of transforms are of their world positions in the x-y plane.
    static float Distance(const engine::Transform* t1, const engine::Transform* t2);
    static bool Distance(const engine::Transform* t1, const engine::Transform* t2, float compare);
    // Logs the distance before comparing.
    static bool Distance(const engine::Transform* t1, engine::Vector2 v2, float compare);
    static float Distance(engine::Vector2 v1, engine::Vector2 v2);
    // True when `compare` is at least the distance.
    static bool Distance(engine::Vector2 v1, engine::Vector2 v2, float compare);

    // Encrypted text files: <data folder>/<nameFile>.txt holding the Base64 of the cipher text.
    // `nameFile` must be a plain file name (no folders). A text is at most kMaxTextBytes: a
    // longer one throws std::length_error and the file stays as it was.
    static constexpr std::size_t kMaxTextBytes = 1 << 20;
    static void WriteString(const std::string& nameFile, const std::string& valueReplace);
    // None when the file does not exist. Throws std::runtime_error naming the file when it is
    // damaged (larger than any text of kMaxTextBytes makes, too) or was written with another
    // pass phrase or initialisation vector.
    static std::optional<std::string> ReadString(const std::string& nameFile);
    static std::filesystem::path TextFilePath(const std::string& nameFile);

    // AES-256-CBC with PKCS #7 padding over the UTF-8 text, in standard Base64.
    // Throws std::invalid_argument when plainText is not valid UTF-8.
    static std::string Encrypt(const std::string& plainText, const std::string& passPhrase);
    // Throws std::runtime_error when the text is not Base64 or does not decrypt to UTF-8 text.
    static std::string Decrypt(const std::string& cipherText, const std::string& passPhrase);
    // The 32-byte key: PBKDF1 with SHA-1, no salt, 100 iterations, extended past the hash
    // length by counter blocks. Key material: wipe it after use.
    static std::array<std::uint8_t, 32> DeriveKey(std::string_view passPhrase);

private:
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

}  // namespace Brisalt
