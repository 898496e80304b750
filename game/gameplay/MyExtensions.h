#pragma once
// Small free functions shared across the game: a list shuffle, searches over switched-off
// children, points converted to positions on a screen canvas, colour comparison at 8-bit
// precision and calendar helpers. Calendar values are UTC time points; a date is its midnight.
#include <chrono>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace Zorvin {

class MyExtensions {
public:
    using DateTime = std::chrono::system_clock::time_point;

    MyExtensions() = delete;

    // Fisher-Yates from the end of the list, drawing from the engine's seeded random source so
    // that a seeded run shuffles the same way.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // Children count as switched off by their own active flag; -1 when none is found.
    static int FindChildInActive(const engine::Transform* t, int startIndex);
    static int FindChildInActive(const engine::Transform* t);
    static int ChildCountInActive(const engine::Transform* t);

    // Positions relative to the canvas's centre, in canvas units. A null camera is the main one.
    static engine::Vector3 WorldToCanvasPosition(const engine::Canvas& canvas, engine::Vector3 world,
                                                 const engine::Camera* camera = nullptr);
    static engine::Vector3 ScreenToCanvasPosition(const engine::Canvas& canvas, engine::Vector3 screen);
    static engine::Vector3 ViewportToCanvasPosition(const engine::Canvas& canvas, engine::Vector3 viewport);

    // Equal red, green and blue bytes (each channel clamped, times 255, rounded half to even);
    // alpha is not compared.
    static bool IsEqualTo(engine::Color a, engine::Color b);
    static bool IsExist(const std::vector<engine::Color>& colors, engine::Color c);

    // Midnight of every day of the month; throws std::invalid_argument for a month outside 1..12.
    static std::vector<DateTime> GetDatesInMonth(int year, int month);
    static int TotalDaysInMonth(DateTime date);
    // Whole days from start to end, truncated towards zero, plus one.
    static int GetTotalDays(DateTime start, DateTime end);
};

}  // namespace Zorvin
