/*
 * Turns a horizontal scroll view into pages that snap into place. The pages are the active
 * children of the content; LayOutPages can size and line them up, and GoToPage moves the content
 * to one of them, usually with a tween. A drag kills that glide, and its release picks the nearest
 * page or, after a flick, a neighbour. freeMovement_ is false during a glide so that the motion in
 * ScrollRect does not fight the tween.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {

PageView::PageView() {
    horizontal = true;
    vertical = false;
    inertia = false;
}

// A copy glides nowhere and has its own page; the rest is configuration.
PageView::PageView(const PageView& other)
    : ScrollRect(other),
      layoutPages(other.layoutPages),
      snapDuration(other.snapDuration),
      flickSpeed(other.flickSpeed),
      startingPage(other.startingPage),
      dots(other.dots),
      dotTemplate(other.dotTemplate),
      dotContainer(other.dotContainer),
      onPageChanged(other.onPageChanged) {
    // A source copied in the middle of a glide has this false, and the copy has no tween that
    // would set it back.
    freeMovement_ = true;
}

std::vector<RectTransform*> PageView::Pages() const {
    std::vector<RectTransform*> pages;
    const RectTransform* c = content.get();
    if (!c) return pages;
    for (Transform* child : c->transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->destroying()) continue;
        if (auto* rt = RectTransform::Find(go)) pages.push_back(rt);
    }
    return pages;
}

int PageView::pageCount() const {
    return static_cast<int>(Pages().size());
}

void PageView::LayOutPages() const {
    RectTransform* c = content.get();
    if (!layoutPages || !c || !viewRect()) return;
    const Vector2 view = ViewBounds().size();
    const auto pages = Pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        RectTransform* p = pages[i];
        // Anchored to the content's left edge over its full height, a page takes its width from
        // the size delta alone and its height from the content.
        if (p->anchorMin() != Vector2{0, 0} || p->anchorMax() != Vector2{0, 1}) p->SetAnchors({0, 0}, {0, 1});
        p->SetSizeDelta({view.x, 0});
        const Vector2 pivot = p->pivot();
        // The pivot term puts the page's left edge at i view widths: page 2 in a view of 400 with
        // pivot 0.5 sits at 1000 and spans 800 to 1200.
        p->SetAnchoredPosition({view.x * (static_cast<float>(i) + pivot.x), 0});
    }
    c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, view.x * static_cast<float>(pages.size()));
}

// Gives the content x that centres page i in the view. With the content at 0 and the page centre
// 400 to the right of the view's centre, that is -400. An index out of range returns the present
// x, which means no move.
float PageView::PagePosition(int i) const {
    const auto pages = Pages();
    RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v || i < 0 || i >= static_cast<int>(pages.size())) return c ? c->anchoredPosition().x : 0;
    const auto corners = pages[static_cast<size_t>(i)]->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre.
    const Vector2 centreWorld = (corners[0] + corners[2]) * 0.5f;
    const Vector2 pageCentre = v->ScreenPointToLocal(centreWorld);
    return c->anchoredPosition().x + (v->rect().center().x - pageCentre.x);
}

int PageView::NearestPage() const {
    const RectTransform* c = content.get();
    const int n = pageCount();
    if (!c || n == 0) return 0;
    const float x = c->anchoredPosition().x;
    int best = 0;
    float bestDistance = std::fabs(PagePosition(0) - x);
    for (int i = 1; i < n; ++i) {
        const float d = std::fabs(PagePosition(i) - x);
        // The strict comparison keeps the lower index when two pages are equally near.
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

// Repeats are dropped, so listeners hear of real changes only. current_ is set before they run, so
// a listener that calls GoToPage compares against the new page.
void PageView::SetCurrent(int i) {
    if (i == current_) return;
    current_ = i;
    ShowDots();
    onPageChanged.Invoke(i);
}

void PageView::GoToPage(int i, bool instant) {
    RectTransform* c = content.get();
    const int n = pageCount();
    if (!c || n == 0) return;
    i = std::clamp(i, 0, n - 1);
    // The pages must be in their final places before PagePosition measures one, and the old glide
    // must be gone before a new one starts.
    LayOutPages();
    glide_.Kill(false);
    StopMovement();
    // Reset here rather than left to the old glide's OnComplete; the instant path below depends on
    // it.
    freeMovement_ = true;
    const float target = PagePosition(i);
    // The change is announced as the glide starts, not when it lands.
    SetCurrent(i);
    if (instant || snapDuration <= 0) {
        c->SetAnchoredPosition({target, c->anchoredPosition().y});
        return;
    }
    freeMovement_ = false;
    // The content may be destroyed while the tween runs, so the callbacks check a reference. They
    // read y afresh at each step to leave it untouched.
    Ref<RectTransform> ref = c;
    glide_ = Tweening::To<float>([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                                 [ref](float x) {
                                     if (RectTransform* r = ref.get())
                                         r->SetAnchoredPosition({x, r->anchoredPosition().y});
                                 },
                                 target, snapDuration)
                 .SetUpdate(true)
                 .SetTarget(this)
                 .OnComplete([this] { freeMovement_ = true; });
}

void PageView::MakeDots() {
    if (!dots.empty() || !dotTemplate) return;
    PageDot* pattern = dotTemplate.get();
    Transform* parent = dotContainer ? dotContainer->transform() : pattern->transform()->parent();
    const int n = pageCount();
    for (int i = 0; i < n; ++i) {
        GameObject* copy = Instantiate(pattern->gameObject(), parent);
        copy->SetActive(true);
        dots.emplace_back(copy->GetComponent<PageDot>());
    }
    // A pattern that lives in the screen only shows through its copies.
    if (!pattern->gameObject()->isTemplate()) pattern->gameObject()->SetActive(false);
}

void PageView::ShowDots() const {
    for (std::size_t i = 0; i < dots.size(); ++i) {
        PageDot* d = dots[i].get();
        if (!d) continue;
        if (static_cast<int>(i) == current_)
            d->Select();
        else
            d->Unselect();
    }
}

void PageView::Start() {
    LayOutPages();
    MakeDots();
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (PageDot* d = dots[i].get()) d->SetUp(static_cast<int>(i), this);
    const int n = pageCount();
    // Assigned directly rather than through SetCurrent, so the starting page raises no
    // onPageChanged. A startingPage of 7 with 3 pages becomes 2.
    current_ = n > 0 ? std::clamp(startingPage, 0, n - 1) : 0;
    if (RectTransform* c = content.get(); c && n > 0)
        c->SetAnchoredPosition({PagePosition(current_), c->anchoredPosition().y});
    ShowDots();
}

void PageView::OnDisable() {
    // Finished rather than killed, so the content is not left between two pages.
    glide_.Complete();
    ScrollRect::OnDisable();
}

void PageView::LateUpdate() {
    // Keeps the pages fitted when the view changes size. During a drag or a glide they are left
    // alone, since moving them would shift the positions being aimed at.
    if (!isDragging() && !glide_.IsActive()) LayOutPages();
    ScrollRect::LateUpdate();
}

void PageView::OnBeginDrag(PointerEventData& e) {
    glide_.Kill(false);
    freeMovement_ = true;
    ScrollRect::OnBeginDrag(e);
}

void PageView::OnEndDrag(PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    if (e.button != InputButton::Left) return;
    int target = NearestPage();
    // A quick flick turns the page even when the finger did not get half way.
    const float vx = velocity().x;
    // Content moving left has a negative speed and brings in the next page. A step past either end
    // gives -1 or the page count, which GoToPage clamps.
    if (target == current_ && std::fabs(vx) > flickSpeed) target = current_ + (vx < 0 ? 1 : -1);
    GoToPage(target);
}

void PageView::DeclareFields(FieldList<PageView>& f) {
    f.Inherit<ScrollRect>();
    f.RefList("dots", &PageView::dots);
    f.Ref("dotTemplate", &PageView::dotTemplate);
    f.Ref("dotContainer", &PageView::dotContainer);
}

}  // namespace engine
