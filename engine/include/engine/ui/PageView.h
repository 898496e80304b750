#pragma once
// A paged scroll view: pages side by side in the content, dragged horizontally, that glide to
// the nearest page when released (or on to the next one after a quick flick). Its dots show the
// current page.
//
// The pages are the content's active children. With layoutPages each page is sized to the
// viewport and placed one viewport width after the other, and the content is sized to hold
// them; without it their own layout counts and a page is centred in the viewport when current.
// Glides run in real time with an out-quad ease.
#include <vector>

#include "engine/Event.h"
#include "engine/Tween.h"
#include "engine/ui/PageDot.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class PageView : public ScrollRect {
public:
    ENGINE_COMPONENT(PageView)
    PageView();
    PageView(const PageView& other);

    bool layoutPages = true;
    float snapDuration = 0.25f;  // seconds of the glide
    float flickSpeed = 1000;     // canvas units per second that count as a flick
    int startingPage = 0;
    std::vector<Ref<PageDot>> dots;   // one per page, in page order
    Ref<PageDot> dotTemplate;         // when `dots` is empty: copied once per page
    Ref<RectTransform> dotContainer;  // where copies go (else the template's parent)
    Event<int> onPageChanged;

    int currentPage() const { return current_; }
    int pageCount() const;
    // Glides to page i (clamped to the pages there are); instant jumps.
    void GoToPage(int i, bool instant = false);
    void NextPage() { GoToPage(current_ + 1); }
    void PreviousPage() { GoToPage(current_ - 1); }
    // The page whose place is nearest the content's current position.
    int NearestPage() const;
    bool isGliding() const { return glide_.IsActive(); }

    static void DeclareFields(FieldList<PageView>& f);
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    std::vector<RectTransform*> Pages() const;
    void LayOutPages() const;
    // The content's anchored x that shows page i.
    float PagePosition(int i) const;
    void SetCurrent(int i);
    void MakeDots();
    void ShowDots() const;

    int current_ = -1;
    Tween glide_;
};

}  // namespace engine
