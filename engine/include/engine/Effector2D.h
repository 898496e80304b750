#pragma once
// Effectors push the dynamic bodies that touch (or, for triggers, overlap) the colliders of
// their own object that are marked usedByEffector. They act before every step while the
// component is enabled on an active object, once per body and step.
#include "engine/Component.h"
#include "engine/Physics2DTypes.h"

namespace engine {

class Effector2D : public Component {
public:
    // When set, only colliders on the layers of `colliderMask` are pushed.
    bool useColliderMask = false;
    int colliderMask = ~0;

    // The mask and `enabled`: a scene may place an effector switched off for a script to switch on.
    static void DeclareFields(FieldList<Effector2D>& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Effector2D() = default;
    Effector2D(const Effector2D&) = default;

private:
    friend class PhysicsWorld;
    // Adds this step's push to `body`, touched through one of its colliders centred at `at`.
    virtual void Apply(b2Body* body, Vector2 at) = 0;
    struct Live {
        bool registered = false;
        std::size_t slot = 0;  // place in the world's list while registered
    };
    detail::Unshared<Live> live_;
};

enum class EffectorSelection2D { Rigidbody, Collider };

// A uniform force over an area, e.g. wind or a current.
class AreaEffector2D final : public Effector2D {
    ENGINE_COMPONENT(AreaEffector2D)
    static void DeclareFields(FieldList<AreaEffector2D>& f);
    // The force's direction in degrees: in world space with useGlobalAngle, otherwise added to
    // the object's rotation.
    bool useGlobalAngle = false;
    float forceAngle = 0.0f;
    float forceMagnitude = 0.0f;  // newtons
    // Each step's magnitude is forceMagnitude plus a random amount in ±forceVariation.
    float forceVariation = 0.0f;
    // Extra damping (per second) of the bodies inside.
    float drag = 0.0f;
    float angularDrag = 0.0f;
    // Push at the body's centre of mass or at the centre of the touching collider.
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;

private:
    void Apply(b2Body* body, Vector2 at) override;
};

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

// A force away from (positive magnitude) or towards (negative) the effector object's position.
// Constant: the magnitude; InverseLinear: magnitude / (distance × distanceScale);
// InverseSquared: magnitude / (distance × distanceScale)².
class PointEffector2D final : public Effector2D {
    ENGINE_COMPONENT(PointEffector2D)
    static void DeclareFields(FieldList<PointEffector2D>& f);
    float forceMagnitude = 0.0f;  // newtons
    float forceVariation = 0.0f;
    float distanceScale = 1.0f;
    EffectorForceMode2D forceMode = EffectorForceMode2D::InverseLinear;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;

private:
    void Apply(b2Body* body, Vector2 at) override;
};

}  // namespace engine
