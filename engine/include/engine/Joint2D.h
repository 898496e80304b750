#pragma once
// Joints link the Rigidbody2D on their own object to `connectedBody`. A joint exists in the
// world while it is enabled on an active object and both bodies exist; it is remade when its
// bodies come back. Breaking: after every step, a joint whose reaction force is above
// `breakForce` (or whose reaction torque is above `breakTorque`) is removed from the world,
// OnJointBreak2D(joint) goes to the components of its object after the step's contact
// notifications, and the component is destroyed at the end of the frame. Break forces are in
// newtons at the fixed step of 0.02 s.
#include <limits>

#include "engine/Component.h"
#include "engine/Physics2DTypes.h"

namespace engine {

class Joint2D : public Component {
public:
    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    // Connecting or clearing at run time makes or removes the joint in the world.
    void SetConnectedBody(Rigidbody2D* body);
    // Whether the two linked bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float newtons) { breakForce_ = newtons; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float newtonMetres) { breakTorque_ = newtonMetres; }

    // What the joint did over the last step: force (N) and torque (N·m) on this body; for a
    // broken joint, what broke it.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    // Whether the joint is in the world now.
    bool isLinked() const;
    bool broken() const { return live_->broken; }

    virtual const char* TypeName() const = 0;
    static void DeclareFields(FieldList<Joint2D>& f);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Joint2D() = default;
    Joint2D(const Joint2D&) = default;
    // Removes the world joint so that it is remade with the new settings.
    void Rebuild();
    b2Joint* Linked() const;  // builds pending physics objects first

private:
    friend class PhysicsWorld;
    // Makes the Box2D joint between `a` (the connected body, or the world) and `b` (own).
    virtual b2Joint* Create(PhysicsWorld& world, b2Body* a, b2Body* b) = 0;
    // Springs pull nothing without a connected body; hinges then hold on to the world.
    virtual bool NeedsConnectedBody() const { return false; }

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();

    struct Live {
        bool registered = false;
        std::size_t slot = 0;  // place in the world's list while registered
        bool dirty = false;
        bool broken = false;
        bool warned = false;
        b2Joint* joint = nullptr;
        Vector2 forceAtBreak;
        float torqueAtBreak = 0.0f;
    };
    detail::Unshared<Live> live_;
};

// A joint with a point on each body. `anchor` is in this object's local space;
// `connectedAnchor` in the connected object's local space, or in world space without a
// connected body. With autoConfigureConnectedAnchor the connected anchor is placed where the
// anchor is whenever the joint is made.
class AnchoredJoint2D : public Joint2D {
public:
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    static void DeclareFields(FieldList<AnchoredJoint2D>& f);

protected:
    AnchoredJoint2D() = default;
    AnchoredJoint2D(const AnchoredJoint2D&) = default;
    // World points of both anchors for a new joint (fills connectedAnchor when automatic).
    void ResolveAnchors(Vector2& ownWorld, Vector2& connectedWorld);

private:
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
};

}  // namespace engine
