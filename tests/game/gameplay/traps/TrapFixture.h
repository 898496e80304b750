#pragma once
// A bare physics scene for the traps: no gravity unless a test asks for it, one physics step
// per frame, a stickman stand-in (a tagged ball on a body) and a sound switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/data/Manager.h"
#include "support/WorldTest.h"

namespace engine {
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace engine

namespace trap_test {

using namespace engine;

class TrapTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Physics2D::SetGravity({0, 0});
    }

    // One frame of 0.02 s is exactly one physics step.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Loop::Frame(Physics2D::kFixedTimeStep);
    }

    // A dynamic ball of 1 kg; tagged "Player" it stands for a stickman part.
    static Rigidbody2D* Part(const std::string& name, Vector2 at, const std::string& tag = "Player",
                             float radius = 0.1f) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(1);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return rb;
    }
    static GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    static GameObject* Circle(const std::string& name, Vector2 at, float radius, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return go;
    }

    // The player's sound switch, held by a store that never touches the save files.
    static void SetSound(bool on) {
        if (!Zorvin::Manager::instance) {
            GameObject* go = GameObject::Create("Manager");
            go->SetActive(false);
            Zorvin::Manager::instance = go->AddComponent<Zorvin::Manager>();
        }
        Zorvin::Manager::instance->playerSetting.isMuteSound = !on;
    }

    static int Plays(Audio::Event::Kind kind = Audio::Event::Play) {
        int n = 0;
        for (const auto& e : Audio::Recorded()) n += e.kind == kind;
        return n;
    }
    // Game time, in seconds, of every recorded event of that kind.
    static std::vector<float> PlayTimes(Audio::Event::Kind kind = Audio::Event::Play) {
        std::vector<float> out;
        for (const auto& e : Audio::Recorded())
            if (e.kind == kind) out.push_back(static_cast<float>(e.frame) * Physics2D::kFixedTimeStep);
        return out;
    }
};

}  // namespace trap_test
