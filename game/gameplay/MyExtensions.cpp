/*
 * Stateless helpers that build on one another: the canvas conversions all end in
 * ViewportToCanvasPosition, the colour search rests on IsEqualTo, and the calendar functions leave
 * month lengths and leap years to std::chrono.
 */
#include "game/gameplay/MyExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Input.h"

namespace Zorvin {
namespace {

int Byte(float channel) {
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(engine::Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

int MyExtensions::FindChildInActive(const engine::Transform* t, int startIndex) {
    if (!t) return -1;
    // A negative start counts as 0, and one past the last child finds nothing. The result is the
    // child's index under t, not its distance from the start.
    for (int i = std::max(startIndex, 0); i < t->childCount(); ++i)
        if (!t->GetChild(i)->gameObject()->activeSelf()) return i;
    return -1;
}

int MyExtensions::FindChildInActive(const engine::Transform* t) {
    return FindChildInActive(t, 0);
}

int MyExtensions::ChildCountInActive(const engine::Transform* t) {
    if (!t) return 0;
    int count = 0;
    for (const engine::Transform* child : t->children())
        if (!child->gameObject()->activeSelf()) ++count;
    return count;
}

engine::Vector3 MyExtensions::WorldToCanvasPosition(const engine::Canvas& canvas, engine::Vector3 world,
                                                    const engine::Camera* camera) {
    // Without a main camera either, the result is zero, which is the canvas's centre.
    if (!camera) camera = engine::Camera::main();
    if (!camera) return {};
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(world));
}

engine::Vector3 MyExtensions::ScreenToCanvasPosition(const engine::Canvas& canvas, engine::Vector3 screen) {
    // The casts keep the division in floating point. Depth is dropped, since a canvas position is
    // flat.
    const engine::Vector3 viewport{screen.x / static_cast<float>(engine::Screen::width()),
                                   screen.y / static_cast<float>(engine::Screen::height()), 0};
    return ViewportToCanvasPosition(canvas, viewport);
}

engine::Vector3 MyExtensions::ViewportToCanvasPosition(const engine::Canvas& canvas,
                                                       engine::Vector3 viewport) {
    const engine::Vector2 size = canvas.size();
    // A viewport runs from 0 to 1, so taking off a half moves the origin to the centre: on a
    // canvas 1080 wide, x = 0.75 gives 270. Points outside the viewport are not clamped.
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, 0};
}

bool MyExtensions::IsEqualTo(engine::Color a, engine::Color b) {
    return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b);
}

bool MyExtensions::IsExist(const std::vector<engine::Color>& colors, engine::Color c) {
    for (const engine::Color& each : colors)
        if (IsEqualTo(each, c)) return true;
    return false;
}

std::vector<MyExtensions::DateTime> MyExtensions::GetDatesInMonth(int year, int month) {
    using namespace std::chrono;
    // Must precede the cast to unsigned below, which would turn a negative month into a huge
    // number.
    if (month < 1 || month > 12)
        throw std::invalid_argument("GetDatesInMonth: month " + std::to_string(month) + " is not 1..12");
    const year_month ym{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}};
    const auto last = static_cast<unsigned>(year_month_day_last{ym / std::chrono::last}.day());
    std::vector<DateTime> dates;
    dates.reserve(last);
    for (unsigned d = 1; d <= last; ++d) dates.push_back(sys_days{ym / std::chrono::day{d}});
    return dates;
}

int MyExtensions::TotalDaysInMonth(DateTime date) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps a time before 1970 on its own day.
    const year_month_day ymd{floor<days>(date)};
    return static_cast<int>(
        static_cast<unsigned>(year_month_day_last{ymd.year() / ymd.month() / last}.day()));
}

int MyExtensions::GetTotalDays(DateTime start, DateTime end) {
    // Counted in fractional days: 36 hours is 1.5, cut to 1, and gives 2. Two equal times give 1.
    const std::chrono::duration<double, std::ratio<86400>> span = end - start;
    return static_cast<int>(std::trunc(span.count())) + 1;
}

}  // namespace Zorvin
