#pragma once
// One page dot of a PageView: it shows whether its page is the current one. The default look
// switches the `selected` object (the dot's first child when none is set) on and off; a
// subclass may draw it its own way.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

class PageView;

class PageDot : public Component {
public:
    ENGINE_COMPONENT(PageDot)

    int index = 0;
    Ref<PageView> pageView;
    Ref<GameObject> selected;

    // Called by the page view for each of its dots; the dot starts unselected.
    virtual void SetUp(int pageIndex, PageView* view);
    virtual void Select();
    virtual void Unselect();
    bool isSelected() const { return isSelected_; }

    static void DeclareFields(FieldList<PageDot>& f);
    void Awake() override;

private:
    bool isSelected_ = false;
};

}  // namespace engine
