#pragma once
// Effectors push the dynamic bodies that touch (or, for triggers, overlap) the colliders of
// their own object that are marked usedByEffector. They act before every step while the
// component is enabled on an active object, once per body and step. The kinds: AreaEffector2D
// and PointEffector2D, each in a header of its own.
#include "engine/Component.h"
#include "engine/Physics2DTypes.h"

namespace engine {

// Where a push is applied: at the body's centre of mass or at the centre of the touching collider.
enum class EffectorSelection2D { Rigidbody, Collider };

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

}  // namespace engine
