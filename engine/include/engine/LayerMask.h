#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layers 0..31 and masks of them. Layer 0 is "Default"; the game names the others.
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}          // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);      // "" when unnamed
    // Throws std::out_of_range for a layer outside 0..31.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
