#pragma once
// Sizes a rectangle to what its layout group (or else its text) needs, so that a scroll view's
// content grows with the entries created in it. The canvas fits sizes before it applies the
// layout groups, children before parents (see LayoutGroup.h for when layouts run).
#include "engine/Component.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter final : public UIBehaviour {
public:
    ENGINE_COMPONENT(ContentSizeFitter)
    ContentSizeFitter() : UIBehaviour(kSizeFitter) {}

    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Resizes the rectangle now.
    void SetLayout() const;
};

}  // namespace engine
