#pragma once
// While a template is copied, each original object and component is paired with its copy, so
// that references inside the copy can be pointed at the copied objects (see Instantiate).
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class RefRemapper {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void operator()(Ref<T>& r) const {
        if (Object* n = Find(r.raw())) r = dynamic_cast<T*>(n);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& v) const {
        for (auto& r : v) (*this)(r);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
