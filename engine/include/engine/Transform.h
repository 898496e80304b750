#pragma once
// Where an object is: its pose relative to its parent, its place among its siblings, and the
// world pose worked out from the parents on demand. Every GameObject has exactly one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform final : public Component {
public:
    ENGINE_COMPONENT(Transform)

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float localEulerZ() const { return localRotation_; }  // degrees about the view axis
    void SetLocalEulerZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const { return Pose().position; }
    void SetPosition(Vector3 p);
    float eulerZ() const { return Pose().rotation; }  // world rotation, degrees
    void SetEulerZ(float degrees);
    // World position in the plane and world rotation at once, the depth left as it is: one
    // change for the children and the layout instead of two, and no world pose worked out.
    void SetPlanarPose(Vector2 position, float degrees);
    // Changes at every move here or above after the pose was last read or placed, so a reader
    // that keeps a copy of the pose (taken with the version) can skip reading it while this
    // stays the same.
    std::uint64_t poseVersion() const { return poseVersion_; }
    Vector3 lossyScale() const { return Pose().scale; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation only

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* Find(std::string_view childName) const;  // direct children; "a/b" walks down
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    // Set by any change at or below this transform that a layout over it must see: a move, a
    // new parent, a child added, removed or reordered, an object switched on or off, a component
    // added, removed, enabled or disabled. It stays set until the user interface, having laid
    // the branch out again, clears it. MarkChanged sets it here and on the parents up to the
    // first that has it already.
    bool changedBelow() const { return changedBelow_; }
    void MarkChanged();
    void ClearChanged() { changedBelow_ = false; }

private:
    friend class GameObject;
    friend struct World;
    // The world pose from the parent's, kept until this transform or one above it changes; the
    // matrix apart, as only transforming points needs it (a body's pose written back after a
    // step and read again does not).
    struct WorldPose {
        Vector3 position;
        float rotation = 0;  // degrees
        Vector3 scale{1, 1, 1};
    };
    struct WorldMatrix {
        float a = 1, b = 0, c = 0, d = 1;  // rotation and scale as [a b; c d]
    };
    const WorldPose& Pose() const {
        if (poseStale_) RefreshPose();
        return pose_;
    }
    const WorldMatrix& Matrix() const {
        if (matrixStale_) RefreshMatrix();
        return matrix_;
    }
    void RefreshPose() const;
    void RefreshMatrix() const;
    static Vector3 ToLocal(const WorldPose& w, const WorldMatrix& m, Vector3 world);
    // This transform and everything below it must recompute their world pose.
    void Moved();

    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Each flag, when set, is set on every child too.
    mutable WorldPose pose_;
    mutable WorldMatrix matrix_;
    mutable bool poseStale_ = true;
    mutable bool matrixStale_ = true;
    bool changedBelow_ = true;
    std::uint64_t poseVersion_ = 0;
};

}  // namespace engine
