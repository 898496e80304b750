/*
 * Gives each object an id, counted up from 1, and a shared token holding its address; a copy takes
 * over only the name.
 */
#include "engine/Object.h"

#include <cstdint>
#include <memory>

namespace engine {

namespace {
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextId()), token_(std::make_shared<const Object*>(this)) {}
Object::Object(const Object& other)
    : name_(other.name_), id_(NextId()), token_(std::make_shared<const Object*>(this)) {}
Object::~Object() = default;

}  // namespace engine
