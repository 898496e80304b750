#pragma once
// The base of the user-interface components. It tells the canvas, which visits every object of
// its hierarchy several times a frame, what a component is without a run-time type query per
// question.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

class UIBehaviour : public Component {
public:
    enum Kind : unsigned {
        kRectTransform = 1u << 0,
        kGraphic = 1u << 1,
        kSelectable = 1u << 2,
        kCanvasGroup = 1u << 3,
        kRectMask = 1u << 4,
        kLayoutGroup = 1u << 5,
        kSizeFitter = 1u << 6,
        kCanvas = 1u << 7,
    };
    unsigned uiKinds() const { return kinds_; }

    // The component as a UIBehaviour, or null for any other component.
    static UIBehaviour* Of(Component* c);
    // The first live component of `go` of that kind, or null.
    static UIBehaviour* FindKind(const GameObject* go, Kind kind);

protected:
    explicit UIBehaviour(unsigned kinds) : kinds_(kinds) {}

private:
    unsigned kinds_;
};

}  // namespace engine
