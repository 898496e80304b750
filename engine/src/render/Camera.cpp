/*
 * Converts between screen pixels, viewport fractions and world units for an orthographic camera,
 * and keeps a registry of live cameras. Constructors register under a fresh sequence number and
 * the destructor removes it; the static lookups then skip cameras that are not enabled.
 * ScreenToWorldPoint and WorldToScreenPoint hold the real mathematics, and the viewport and ray
 * functions are built on them.
 */
#include "engine/Camera.h"

#include "engine/Input.h"
#if __has_include("engine/Physics2D.h")
#include "engine/Physics2D.h"
#endif
#include "render/Registry.h"

namespace engine {
namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
float Width() {
    return static_cast<float>(Screen::width());
}
float Height() {
    return static_cast<float>(Screen::height());
}
}  // namespace

Camera::Camera() : sequence_(render::NextSequence()) {
    render::Cameras()[sequence_] = this;
}
Camera::Camera(const Camera& other)
    : Component(other),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      clearFlags(other.clearFlags),
      depth(other.depth),
      cullingMask(other.cullingMask),
      sequence_(render::NextSequence()) {
    render::Cameras()[sequence_] = this;
}
Camera::~Camera() {
    render::Cameras().erase(sequence_);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto& [seq, c] : render::Cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

// The first enabled camera with the tag wins, otherwise the first enabled one met; null when there
// is none.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (auto& [seq, c] : render::Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
#if __has_include("engine/Physics2D.h")
    // Presses on colliders are found under the pointer as the main camera sees it.
    Physics2D::SetScreenToWorld([](Vector2 screen) {
        const Camera* cam = Camera::main();
        if (!cam) return screen;
        const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return Vector2{w.x, w.y};
    });
#endif
}

float Camera::aspect() const {
    return Width() / Height();
}

float Camera::pixelsPerUnit() const {
    // At a height of 600 and a size of 5, the half height in units, this is 600 / 10 = 60.
    return orthographicSize > 0 ? Height() / (2 * orthographicSize) : 1.0f;
}

// Pixels become -1..1 about the centre, are scaled to the half extents and turned with the camera.
// On an 800 x 600 screen with size 5, (800, 300) lies 6.67 units along the camera's own x axis.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const Vector3 p = transform()->position();
    const Vector2 local{(s.x / Width() * 2 - 1) * orthographicSize * aspect(),
                        (s.y / Height() * 2 - 1) * orthographicSize};
    const Vector2 w = Rotate(local, transform()->eulerZ());
    return {p.x + w.x, p.y + w.y, p.z + s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 p = transform()->position();
    // The inverse takes its steps in reverse order: remove the position first, then turn back by
    // the negative angle.
    const Vector2 local = Rotate({world.x - p.x, world.y - p.y}, -transform()->eulerZ());
    const float halfW = orthographicSize * aspect();
    return {(local.x / halfW + 1) / 2 * Width(), (local.y / orthographicSize + 1) / 2 * Height(),
            world.z - p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / Width(), s.y / Height(), s.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * Width(), v.y * Height(), v.z};
}
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(v));
}
Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    return ScreenToViewportPoint(WorldToScreenPoint(w));
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The ray starts at the camera's own depth and runs along +z, parallel for every pixel.
    return Ray(ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1});
}

}  // namespace engine
