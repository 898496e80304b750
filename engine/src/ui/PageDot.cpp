/*
 * Marks one page of a PageView by showing or hiding a highlight object, as PageView calls Select
 * or Unselect.
 */
#include "engine/ui/PageDot.h"

#include "engine/ui/PageView.h"

namespace engine {

void PageDot::SetUp(int pageIndex, PageView* view) {
    index = pageIndex;
    pageView = view;
    Unselect();
}

void PageDot::Select() {
    isSelected_ = true;
    if (GameObject* s = selected.get()) s->SetActive(true);
}

void PageDot::Unselect() {
    isSelected_ = false;
    if (GameObject* s = selected.get()) s->SetActive(false);
}

void PageDot::DeclareFields(FieldList<PageDot>& f) {
    f.Ref("pageView", &PageDot::pageView);
    f.Ref("selected", &PageDot::selected);
}

// With no highlight assigned, the first child takes that role.
void PageDot::Awake() {
    if (!selected && transform()->childCount() > 0) selected = transform()->GetChild(0)->gameObject();
}

}  // namespace engine
