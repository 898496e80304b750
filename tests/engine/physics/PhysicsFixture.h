#pragma once
// Shared set-up of the physics tests: objects in the engine's default scene, stepped one fixed
// step (0.02 s) per frame, and a component that records every physics notification it gets.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Physics2D.h"
#include "support/WorldTest.h"

namespace engine {
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace engine

namespace engine::testing_physics {

// Everything a component of one object was told, in order.
struct Recorder : Component {
    ENGINE_COMPONENT(Recorder)
    struct Note {
        std::string kind;       // "enter", "exit", "trigger-enter", "trigger-exit", "break", "down", "up"
        std::string otherName;  // the other collider's object
        std::string otherTag;
        Collision2D collision;  // copied for the test only (pointers die with the objects)
    };
    std::vector<Note> notes;

    void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c.gameObject, &c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c.gameObject, &c); }
    void OnTriggerEnter2D(Collider2D* other) override { Add("trigger-enter", other->gameObject(), nullptr); }
    void OnTriggerExit2D(Collider2D* other) override { Add("trigger-exit", other->gameObject(), nullptr); }
    void OnJointBreak2D(Joint2D* j) override {
        Add("break", j->gameObject(), nullptr);
        brokenJoint = j;
    }
    void OnMouseDown() override { Add("down", nullptr, nullptr); }
    void OnMouseUp() override { Add("up", nullptr, nullptr); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Note& note : notes) n += note.kind == kind;
        return n;
    }
    const Note* First(const std::string& kind) const {
        for (const Note& note : notes)
            if (note.kind == kind) return &note;
        return nullptr;
    }
    Joint2D* brokenJoint = nullptr;

private:
    void Add(const char* kind, const GameObject* other, const Collision2D* c) {
        Note n{kind, other ? other->name() : "", other ? other->tag() : "", c ? *c : Collision2D{}};
        notes.push_back(std::move(n));
    }
};

// Feeds queued pointer events during the input phase, as a window backend would.
struct PointerFeed : Subsystem {
    std::deque<Input::PointerEvent> queued;
    void PumpInput() override {
        Input::BeginFrame();
        while (!queued.empty()) {
            const auto e = queued.front();
            queued.pop_front();
            if (e.kind == Input::PointerEvent::Down) Input::FeedPointerDown(e.position);
            if (e.kind == Input::PointerEvent::Move) Input::FeedPointerMove(e.position);
            if (e.kind == Input::PointerEvent::Up) Input::FeedPointerUp(e.position);
        }
    }
};

class PhysicsTest : public test_support::WorldTest {
protected:
    // One frame of 0.02 s runs exactly one physics step.
    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) Loop::Frame(Physics2D::kFixedTimeStep);
    }

    static Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    static GameObject* Box(const std::string& name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }
    static GameObject* Ball(const std::string& name, Vector2 at, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    // A static floor whose top is at y = 0.
    static GameObject* Floor(const std::string& tag = "Untagged") {
        GameObject* go = Box("floor", {0, -0.5f}, {40, 1});
        go->SetTag(tag);
        return go;
    }
};

}  // namespace engine::testing_physics
