#pragma once
// A rigid body of the 2D physics world. The body lives while the component is enabled on an
// active object; its colliders are the enabled colliders on its object and on children that
// have no body of their own. After every physics step the body's pose is written to its
// object's transform (parents before children); moving the transform from code teleports the
// body at the next step.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Physics2DTypes.h"

namespace engine {

class Rigidbody2D final : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
    static void DeclareFields(FieldList<Rigidbody2D>& f);

    RigidbodyType2D bodyType() const { return bodyType_; }
    // Switching at run time keeps the velocity; a kinematic body made dynamic starts falling.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // Kilograms. With useAutoMass the colliders' density × area decide it and SetMass is ignored.
    float mass() const;
    void SetMass(float kg);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool on);
    float inertia() const;  // kg·m² about the centre of mass
    Vector2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    // Linear and angular damping, per second.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    // RigidbodyConstraints2D bits.
    int constraints() const { return constraints_; }
    void SetConstraints(int bits);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool on);

    // A body that is not simulated has no contacts and does not move.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    // The body's pose. Setting it moves the body at once; the transform follows after the next step.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;  // degrees, not wrapped
    void SetRotation(float degrees);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Moves the body to the pose during the next step, through a velocity of Δ / step that is
    // taken back after that step: the body keeps the velocity it had (damped), and what contacts
    // and joints did against the move is not kept. The last call before a step wins, and a
    // SetPosition / SetRotation after it replaces it. One step moves a body by at most 2 units
    // and turns it by at most 90° (Box2D's limits).
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();

    // Enabled colliders currently attached to this body.
    std::vector<Collider2D*> GetAttachedColliders() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    b2Body* Body() const;  // builds pending physics objects first
    void ApplyMass();
    void ApplyConstraints();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    // Kept while no body exists, and handed to the body when it is made.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;

    struct Live {
        b2Body* body = nullptr;
        bool registered = false;
        std::size_t slot = 0;  // place in the world's list while registered
        bool massDirty = false;
        // The pose last exchanged with the transform; a difference means code moved it. While
        // the transform's pose version is the one read then, it cannot differ.
        Vector2 syncedPosition;
        float syncedRotation = 0.0f;
        std::uint64_t syncedVersion = 0;
        bool hasMoveTarget = false, hasRotationTarget = false;
        Vector2 moveTarget;
        float rotationTarget = 0.0f;
        // Velocity lent to a MovePosition/MoveRotation for one step and what the body had.
        bool lentLinear = false, lentAngular = false;
        Vector2 lentVelocity, ownVelocity;
        float lentAngularVelocity = 0.0f, ownAngularVelocity = 0.0f;
        Vector2 frozenPosition;
        int depth = 0;
        // Placed through the body (SetPosition, SetRotation) since its pose was last written to
        // the transform; and, after a step, a kinematic body that did not move in it.
        bool placed = false, stood = false;
    };
    detail::Unshared<Live> live_;
};

}  // namespace engine
