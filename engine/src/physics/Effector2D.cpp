/*
 * Registers effectors with the physics world while they are enabled and declares their mask
 * fields; removal is skipped when the world no longer exists.
 */
#include "engine/Effector2D.h"

#include "physics/PhysicsWorld.h"

namespace engine {

void Effector2D::OnEnable() {
    PhysicsWorld::Ensure().Add(this);
}
void Effector2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}
void Effector2D::OnDestroy() {
    OnDisable();
}

void Effector2D::DeclareFields(FieldList<Effector2D>& f) {
    f.Value("useColliderMask", &Effector2D::useColliderMask);
    f.Value("colliderMask", &Effector2D::colliderMask);
    f.Value("enabled", &Component::SetEnabled);
}

}  // namespace engine
