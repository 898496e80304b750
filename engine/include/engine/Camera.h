#pragma once
// An orthographic camera looking along +z at the x, y plane (the convention puts it at z = -10).
// It shows 2 × orthographicSize world units of height; the width follows the screen's aspect.
// Screen points are pixels with the origin at the BOTTOM-left (engine::Screen, engine::Input);
// viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right. In both, z is
// the distance in front of the camera: ScreenToWorldPoint({x, y, 10}) from z = -10 lands on z = 0.
// The camera's position and its rotation about the view axis come from its transform.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"

namespace engine {

enum class CameraClearFlags {
    SolidColor,  // fill with backgroundColor first
    Nothing,     // draw over what earlier cameras drew
};

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The first active, enabled camera tagged "MainCamera", else the first active, enabled
    // camera, in creation order; null when there is none.
    static Camera* main();
    // Active and enabled cameras in creation order.
    static std::vector<Camera*> allCameras();

    bool orthographic = true;  // only orthographic projection is supported
    float orthographicSize = 5;
    Color backgroundColor = Color::FromRGB(0x314D79);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;       // cameras draw in ascending depth, later ones over earlier ones
    int cullingMask = ~0;  // bit n set: objects on layer n are drawn

    // Width / height of engine::Screen.
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // Starts on the camera's plane (z of the camera) under the screen point; points along +z.
    Ray ScreenPointToRay(Vector3 screen) const;

    // Points the physics' press-on-collider test at the main camera's view.
    void OnEnable() override;

private:
    std::uint64_t sequence_;
};

}  // namespace engine
