#pragma once
// Colliders give a body its shape. A collider belongs to the nearest Rigidbody2D on its object
// or above it; without one it is static, fixed where its object is (moving the object from
// code moves it at the next step). The shape is taken at creation, scaled by the object's
// lossy scale: change a property (or disable and enable the collider) to rebuild it.
// The tag and layer of the collider's object give its contacts their meaning.
// A shape that cannot be built (too few points, zero area, a crossing outline) is logged as
// an error naming the object and the field, and the collider then has no shape.
// The shapes: BoxCollider2D, CircleCollider2D, CapsuleCollider2D, PolygonCollider2D and
// EdgeCollider2D, each in a header of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Physics2DTypes.h"

namespace engine {

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // kg/m²; decides the mass of a body that uses auto mass, and the centre of mass of any body.
    float density() const { return density_; }
    void SetDensity(float d);
    PhysicsMaterial2D sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2D m);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);
    // Lets an effector on the same object act through this collider.
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool on) { usedByEffector_ = on; }

    // The body this collider is part of; null when it is static.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider has a built shape in the world now.
    bool hasShape() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Whether the two colliders touch (or overlap, for triggers) after the last step.
    bool IsTouching(const Collider2D* other) const;

    // The outline in the object's frame, scaled by `scale`. Throws std::invalid_argument naming
    // the field when the authored values cannot make a shape.
    virtual std::vector<ShapePiece2D> Shape(Vector2 scale) const = 0;
    virtual const char* TypeName() const = 0;

    // The fields every collider has; the shapes add their own.
    static void DeclareFields(FieldList<Collider2D>& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    // Rebuilds the shape at the next step (or query).
    void MarkChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    float density_ = 1.0f;
    PhysicsMaterial2D material_;
    Vector2 offset_;
    bool usedByEffector_ = false;

    struct Live {
        bool registered = false;
        std::size_t slot = 0;  // place in the world's list while registered
        bool dirty = false;
        bool failed = false;  // the last build was rejected; wait for a change
        std::vector<b2Fixture*> fixtures;
        b2Body* body = nullptr;       // the body the fixtures are on
        b2Body* ownStatic = nullptr;  // the static body made for a collider without a Rigidbody2D
        Rigidbody2D* rigidbody = nullptr;
        int layer = 0;
        Vector2 syncedPosition;  // pose of a static collider's object at the last step
        float syncedRotation = 0.0f;
        std::uint64_t syncedVersion = 0;  // its transform's pose version then
    };
    detail::Unshared<Live> live_;
};

}  // namespace engine
