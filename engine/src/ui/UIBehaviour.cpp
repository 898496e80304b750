#include "engine/ui/UIBehaviour.h"

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

UIBehaviour* UIBehaviour::Of(Component* c) {
    if (!c) return nullptr;
    // The canvas asks this of every component several times a frame. A cast that fails has to
    // compare type names all the way up the hierarchy, so each concrete type is cast once and
    // the answer (where its UIBehaviour part sits, or that it has none) is kept by type.
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        UIBehaviour* u = dynamic_cast<UIBehaviour*>(c);
        const std::ptrdiff_t offset =
            u ? reinterpret_cast<const char*>(u) - reinterpret_cast<const char*>(c) : kNone;
        it = offsets.emplace(type, offset).first;
    }
    if (it->second == kNone) return nullptr;
    return reinterpret_cast<UIBehaviour*>(reinterpret_cast<char*>(c) + it->second);
}

UIBehaviour* UIBehaviour::FindKind(const GameObject* go, Kind kind) {
    if (!go) return nullptr;
    for (const auto& c : go->components()) {
        UIBehaviour* u = Of(c.get());
        if (u && (u->kinds_ & kind) && !u->destroying()) return u;
    }
    return nullptr;
}

}  // namespace engine
