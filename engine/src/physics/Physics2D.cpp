// The Physics2D functions and the layer names.
#include "engine/Physics2D.h"

#include <array>
#include <stdexcept>

#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
// Built on first use, so the names are ready even for a caller that runs during static
// initialization. Layers other than 0 start with an empty string, which means unnamed.
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
void CheckLayer(const char* what, const char* field, int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range(std::string(what) + ": " + field + " is " + std::to_string(layer) +
                                "; layers are 0..31");
}
}  // namespace

// --- LayerMask ----------------------------------------------------------------------------

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Names that no layer has add nothing to the mask. Names on layers 0 and 3 give 1 | 8 = 9.
    int mask = 0;
    for (std::string_view n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them. If two layers share a name, the lower one is found.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    // A number out of range reads like an unnamed layer here, while SetLayerName throws for it.
    if (layer < 0 || layer > 31) return {};
    return LayerNames()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    CheckLayer("SetLayerName", "layer", layer);
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

// --- Physics2D ----------------------------------------------------------------------------

namespace Physics2D {

Vector2 gravity() {
    return Settings2D().gravity;
}
void SetGravity(Vector2 g) {
    // The setting is stored even without a world, since MakeWorld reads it. A world that already
    // exists has its own copy and must be told.
    Settings2D().gravity = g;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) {
        w->world().SetGravity(ToB2(g));
        // Box2D does not apply gravity to sleeping bodies, so one at rest would ignore the new
        // value until something else woke it.
        for (b2Body* b = w->world().GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
}

bool queriesHitTriggers() {
    return Settings2D().queriesHitTriggers;
}
void SetQueriesHitTriggers(bool on) {
    Settings2D().queriesHitTriggers = on;
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Both layers are checked before the matrix is touched, so a throw leaves it unchanged.
    CheckLayer("IgnoreLayerCollision", "layerA", layerA);
    CheckLayer("IgnoreLayerCollision", "layerB", layerB);
    auto& m = Settings2D().ignore;
    const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    // The matrix is kept symmetric, so a lookup may name the layers in either order. Ignoring
    // layers 3 and 5 sets bit 5 (32) in m[3] and bit 3 (8) in m[5]; a layer paired with itself
    // just sets the same bit twice.
    if (ignore) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RefilterLayers();
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    CheckLayer("GetIgnoreLayerCollision", "layerA", layerA);
    CheckLayer("GetIgnoreLayerCollision", "layerB", layerB);
    return Settings2D().Ignored(layerA, layerB);
}

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    // A query never makes a world: with nothing registered there is nothing to hit, and the answer
    // is a default RaycastHit2D.
    return w ? w->CastRay(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* OverlapPoint(Vector2 point, int layerMask) {
    // Gathers all the hits and keeps the first, which is the top-most one by the order CollidersAt
    // gives. Null means no hit.
    const auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w ? w->CollidersAt(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask) {
    const auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w ? w->CollidersInCircle(center, radius, layerMask) : std::vector<Collider2D*>{};
}

void SetScreenToWorld(std::function<Vector2(Vector2)> toWorld) {
    Settings2D().screenToWorld = std::move(toWorld);
}
void SetPointerBlocked(std::function<bool(Vector2)> blocked) {
    Settings2D().pointerBlocked = std::move(blocked);
}

std::vector<ColliderShape2D> GetColliderShapes() {
    PhysicsWorld* w = PhysicsWorld::Instance();
    if (!w) return {};
    // Components get their Box2D objects lazily, so those still pending are made first; otherwise
    // one enabled since the last flush could be absent from the list.
    w->Flush();
    return w->Shapes();
}

std::vector<PhysicsBody2D> GetBodies() {
    PhysicsWorld* w = PhysicsWorld::Instance();
    if (!w) return {};
    w->Flush();
    return w->Bodies();
}

void PressAt(Vector2 world) {
    // Without a world the press is dropped, not kept for later.
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->PressAt(world);
}

void ReleaseAt(Vector2 world) {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->ReleaseAt(world);
}

void RebuildWorld() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Rebuild();
}

void ResetSettings() {
    // Resets gravity, the trigger switch and the layer matrix. The screenToWorld and
    // pointerBlocked functions and the layer names stay as they are.
    PhysicsSettings& s = Settings2D();
    s.queriesHitTriggers = true;
    s.ignore.fill(0);
    // Goes through the setter so that an existing world takes the value and its bodies wake.
    SetGravity({0.0f, -9.81f});
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RefilterLayers();
}

}  // namespace Physics2D

}  // namespace engine
