#pragma once
// A page dot of a paged scroll view: it shows whether its page is the current one, and a press
// on it glides the view to that page.
#include "engine/Component.h"
#include "engine/ui/PageDot.h"
#include "engine/ui/PageView.h"

namespace Zorvin {

class PageSelection : public engine::PageDot {
    ENGINE_COMPONENT(PageSelection)
public:
    engine::Ref<engine::PageView> scrollSnap;

    // Stores the view and the page, and starts unselected.
    void SetUp(int pageIndex, engine::PageView* view) override;
    void OnClick();

    // Wires the dot's own button to OnClick.
    void Start() override;
    static void DeclareFields(engine::FieldList<PageSelection>& f);
};

}  // namespace Zorvin
