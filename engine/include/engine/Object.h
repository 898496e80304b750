#pragma once
// Base of everything that lives in a scene, and `Ref<T>`, the reference that goes null when
// its object is destroyed. Authored references between objects are Refs, so a routine, a
// tween or a joint that names a destroyed object sees null instead of a dangling pointer.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    std::uint64_t GetInstanceID() const { return id_; }

    // Alive until the object is destroyed (torn down at the end of the phase it was destroyed in).
    const std::shared_ptr<const Object*>& LifeToken() const { return token_; }

protected:
    std::string name_;

private:
    friend struct World;
    std::uint64_t id_;
    std::shared_ptr<const Object*> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}   // NOLINT(google-explicit-constructor)
    Ref(T* p) { Reset(p); }  // NOLINT(google-explicit-constructor)
    template <class U>
    Ref(const Ref<U>& o) {  // NOLINT(google-explicit-constructor)
        Reset(o.get());
    }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // The raw pointer stored, even when stale; for remapping copies only.
    T* raw() const { return ptr_; }

private:
    void Reset(T* p) {
        ptr_ = p;
        if (p)
            token_ = static_cast<const Object*>(p)->LifeToken();
        else
            token_.reset();
    }
    T* ptr_ = nullptr;
    std::weak_ptr<const Object*> token_;
};

}  // namespace engine
