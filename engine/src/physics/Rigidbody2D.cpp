/*
 * Keeps a component's stored physics settings and its Box2D body in step. The body is created
 * lazily, so each setter that touches it stores its value first and then pushes it to the body if
 * there is one. Getters with a live counterpart prefer the body and fall back to the stored value
 * or the transform. Most access goes through Body(), which can flush the world, while MovePosition
 * and MoveRotation leave targets in live_ and touch no body. Angles are degrees here and radians
 * in Box2D.
 */
#include "engine/Rigidbody2D.h"

#include <cmath>

#include "physics/PhysicsWorld.h"

namespace engine {

// A registered object without a body makes the world flush its pending work, and the pointer is
// then read again. The result can still be null, so callers check it.
b2Body* Rigidbody2D::Body() const {
    if (live_->registered && !live_->body)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Flush();
    return live_->body;
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Ensure().Add(this);
}
void Rigidbody2D::OnDisable() {
    // Uses Instance() rather than Ensure(), so disabling never creates a world just to leave it.
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}
void Rigidbody2D::OnDestroy() {
    OnDisable();
}

// Reads live_->body directly, so applying the mass never starts a flush. Bodies that are not
// dynamic keep the mass Box2D gives them.
void Rigidbody2D::ApplyMass() {
    live_->massDirty = false;
    b2Body* b = live_->body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Must come before the scaling: it recomputes mass, centre and inertia from the colliders, so
    // repeated calls don't scale an already scaled value.
    b->ResetMassData();
    if (useAutoMass_) return;
    // The colliders still decide the centre of mass; the authored mass scales their inertia.
    b2MassData md;
    b->GetMassData(&md);
    // With colliders giving mass 2 and inertia 3, an authored mass of 4 gives inertia 6. Without
    // collider mass there is no ratio to scale by, so the mass sits at the body's origin with no
    // inertia.
    if (md.mass > 0) {
        md.I *= mass_ / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass_;
    b->SetMassData(&md);
}

void Rigidbody2D::ApplyConstraints() {
    b2Body* b = Body();
    if (!b) return;
    if (b->IsFixedRotation() != freezeRotation()) {
        b->SetFixedRotation(freezeRotation());  // resets the mass data
        ApplyMass();
    }
    // A position freeze holds the body where it is at this moment; the point is recorded whichever
    // bits are set.
    live_->frozenPosition = FromB2(b->GetPosition());
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    b2Body* b = Body();
    // Body() may just have flushed the world, so the body can already have the new type.
    if (!b || b->GetType() == ToB2(type)) return;
    b->SetType(ToB2(type));
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->BodiesChanged();
    // Changing the type makes Box2D recompute the mass from the colliders, so the authored mass
    // has to be put back.
    ApplyMass();
    if (type != RigidbodyType2D::Static) b->SetAwake(true);
}

float Rigidbody2D::mass() const {
    if (useAutoMass_)
        if (b2Body* b = Body(); b && b->GetType() == b2_dynamicBody) return b->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float kg) {
    // NaN and infinity become 1; zero and negative values become 0.0001, so the stored mass stays
    // positive.
    mass_ = std::isfinite(kg) ? std::max(kg, 0.0001f) : 1.0f;
    if (Body()) ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    useAutoMass_ = on;
    if (Body()) ApplyMass();
}

float Rigidbody2D::inertia() const {
    b2Body* b = Body();
    if (!b) return 0.0f;
    const b2Vec2 c = b->GetLocalCenter();
    // Box2D gives the inertia about the body's origin; subtracting m * |c|^2 moves it to the
    // centre of mass. Inertia 20, mass 2 and centre (0, 3) give 20 - 18 = 2.
    return b->GetInertia() - b->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (b2Body* b = Body()) return FromB2(b->GetWorldCenter());
    return position();
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (b2Body* b = Body()) {
        b->SetGravityScale(s);
        // A sleeping body is not integrated, so without this the new gravity would show only after
        // something else woke it.
        b->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = d;
    if (b2Body* b = Body()) b->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (b2Body* b = Body()) b->SetAngularDamping(d);
}

void Rigidbody2D::SetConstraints(int bits) {
    // Bits outside FreezeAll are dropped.
    constraints_ = bits & RigidbodyConstraints2D::FreezeAll;
    ApplyConstraints();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    if (b2Body* b = Body()) b->SetEnabled(on);
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = Body()) return FromB2(b->GetPosition());
    return transform() ? transform()->position().xy() : Vector2{};
}

// Teleports the body and keeps its angle. A pending MovePosition is cancelled, and the frozen
// position moves along so that a position freeze holds the new place.
void Rigidbody2D::SetPosition(Vector2 p) {
    live_->hasMoveTarget = false;  // the later call wins
    if (b2Body* b = Body()) {
        b->SetTransform(ToB2(p), b->GetAngle());
        b->SetAwake(true);
        live_->frozenPosition = p;
        live_->placed = true;
    } else if (Transform* t = transform()) {
        t->SetPosition({p.x, p.y, t->position().z});
    }
}

float Rigidbody2D::rotation() const {
    // Box2D's angle is not wrapped: two full turns read as 720.
    if (b2Body* b = Body()) return b->GetAngle() * kRad2Deg;
    return transform() ? transform()->eulerZ() : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
    live_->hasRotationTarget = false;  // the later call wins
    if (b2Body* b = Body()) {
        b->SetTransform(b->GetPosition(), degrees * kDeg2Rad);
        b->SetAwake(true);
        live_->placed = true;
    } else if (Transform* t = transform()) {
        t->SetEulerZ(degrees);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = Body()) return FromB2(b->GetLinearVelocity());
    // The last value set, not a live one; it is used only while there is no body.
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (b2Body* b = Body()) b->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = Body()) return b->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = Body()) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// Without a dynamic body the call is dropped, not queued. A force acts over the next step, whereas
// an impulse changes the velocity at once: 6 on a mass of 2 adds 3. Both wake the body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(ToB2(force), true);
    else
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        b->ApplyTorque(torque, true);
    else
        b->ApplyAngularImpulse(torque, true);
}

// Only records the target; a second call replaces it and SetPosition discards it.
void Rigidbody2D::MovePosition(Vector2 target) {
    live_->hasMoveTarget = true;
    live_->moveTarget = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    live_->hasRotationTarget = true;
    live_->rotationTarget = degrees;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = Body();
    return b && b->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (b2Body* b = Body()) b->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Body()) b->SetAwake(true);
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    // Body() also flushes pending work before the colliders are listed.
    if (!Body()) return {};
    return PhysicsWorld::Instance()->CollidersOf(this);
}

void Rigidbody2D::DeclareFields(FieldList<Rigidbody2D>& f) {
    // Fields are bound to setters, so loaded values get the same clamping and reach an existing
    // body.
    f.Enum("bodyType", &Rigidbody2D::SetBodyType,
           {{"Dynamic", RigidbodyType2D::Dynamic},
            {"Kinematic", RigidbodyType2D::Kinematic},
            {"Static", RigidbodyType2D::Static}});
    f.Value("mass", &Rigidbody2D::SetMass);
    f.Value("useAutoMass", &Rigidbody2D::SetUseAutoMass);
    f.Value("gravityScale", &Rigidbody2D::SetGravityScale);
    f.Value("drag", &Rigidbody2D::SetDrag);
    f.Value("angularDrag", &Rigidbody2D::SetAngularDrag);
    f.Value("freezeRotation", &Rigidbody2D::SetFreezeRotation);
    f.Value("simulated", &Rigidbody2D::SetSimulated);
    f.Value("velocity", &Rigidbody2D::SetVelocity);
    f.Value("angularVelocity", &Rigidbody2D::SetAngularVelocity);
}

}  // namespace engine
