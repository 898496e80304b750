/*
 * Once, on waking, enlarges the camera's orthographic size on narrow screens; later changes of
 * shape are not followed.
 */
#include "game/screens/widgets/CheckSizeCamera.h"

#include "engine/Input.h"

namespace {
constexpr float kNineBySixteen = 0.5625f;
}

float CheckSizeCamera::SizeFor(float aspect, float defaultSize) {
    if (aspect >= kNineBySixteen || aspect <= 0) return defaultSize;
    // Aspect 0.45 gives 0.5625 / 0.45 = 1.25, so 9.6 becomes 12.
    return kNineBySixteen / aspect * defaultSize;
}

void CheckSizeCamera::DeclareFields(engine::FieldList<CheckSizeCamera>& f) {
    f.Ref("cam", &CheckSizeCamera::cam);
}

void CheckSizeCamera::Awake() {
    if (!cam) cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    cam->orthographicSize = SizeFor(aspect, defaultSize);
}
