/*
 * Measures frame time in Update, smooths it, and draws it as a caption in OnGUI. Starting the
 * display also sets the target frame rate to 60, and hiding it leaves that setting in place.
 */
#include "game/screens/widgets/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/Input.h"
#include "engine/Time.h"

std::string FPSDisplay::Caption(float deltaTime) {
    const double msec = static_cast<double>(deltaTime) * 1000.0;
    const double fps = 1.0 / static_cast<double>(deltaTime);
    char buf[96];
    // Halves round away from zero, as the caption's number formats do.
    const double msecShown = std::round(msec * 10.0) / 10.0;
    // A frame time of zero makes the rate infinite, which gets its own wording.
    if (std::isfinite(fps))
        std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", msecShown, std::round(fps));
    else
        std::snprintf(buf, sizeof buf, "%.1f ms (Infinity fps)", msecShown);
    return buf;
}

void FPSDisplay::ShowOn(engine::GameObject& go, bool on) {
    FPSDisplay* display = go.GetComponent<FPSDisplay>();
    if (on) {
        // Hiding only disables the component, so a later call reuses it with its smoothed value.
        if (!display) display = go.AddComponent<FPSDisplay>();
        display->SetEnabled(true);
    } else if (display) {
        display->SetEnabled(false);
    }
}

void FPSDisplay::Start() {
    engine::Time::SetTargetFrameRate(60);
}

void FPSDisplay::Update() {
    // Each frame moves a tenth of the way to the newest time: from 0, two 16 ms frames give 1.6
    // and then 3.04 ms.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

void FPSDisplay::OnGUI() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    engine::LabelStyle style;
    style.alignment = engine::TextAnchor::UpperLeft;
    style.fontSize = static_cast<float>(h * 4 / 100);
    style.color = engine::Color(1, 0, 0, 1);
    const engine::Rect rect(0, static_cast<float>(h - 100), static_cast<float>(w),
                            static_cast<float>(h * 2 / 100));
    engine::Label::Draw(rect, Caption(deltaTime), style);
}
