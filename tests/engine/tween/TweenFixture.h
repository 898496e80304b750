#pragma once
// Shared set-up of the tween tests: an empty registry, a fixed seed, and a clock that can be
// run to exact moments.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Random.h"
#include "engine/Tween.h"

namespace engine {
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace engine::testing_tween {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tweening::KillAll();
        Random::InitState(20240611u);
    }
    void TearDown() override { Tweening::KillAll(); }

    // Game time and real time advance together.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Tweening::Update(dt, dt);
            now_ += dt;
        }
    }
    // Runs the clock forward to `time` seconds since the test began, in one step.
    void RunTo(double time) {
        const auto dt = static_cast<float>(time - now_);
        Tweening::Update(dt, dt);
        now_ = time;
    }

    double now_ = 0;
};

inline Tween ToFloat(float& v, float end, float duration) {
    return Tweening::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
}

inline Tween ToVector(Vector3& v, Vector3 end, float duration) {
    return Tweening::To([&v] { return v; }, [&v](Vector3 x) { v = x; }, end, duration);
}

}  // namespace engine::testing_tween
