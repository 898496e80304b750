/*
 * Links a page dot to its view: SetUp stores the view, Start wires the button, and a press asks
 * the view for the dot's page.
 */
#include "game/screens/PageSelection.h"

#include "engine/ui/Button.h"

namespace Zorvin {

void PageSelection::SetUp(int pageIndex, engine::PageView* view) {
    scrollSnap = view;
    engine::PageDot::SetUp(pageIndex, view);
}

void PageSelection::OnClick() {
    if (engine::PageView* view = scrollSnap.get()) view->GoToPage(index);
}

void PageSelection::Start() {
    // The listener checks a Ref, so a press after the dot is gone does nothing.
    engine::Ref<PageSelection> self = this;
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (PageSelection* dot = self.get()) dot->OnClick();
        });
}

void PageSelection::DeclareFields(engine::FieldList<PageSelection>& f) {
    f.Inherit<engine::PageDot>();
    f.Ref("scrollSnap", &PageSelection::scrollSnap);
}

}  // namespace Zorvin
