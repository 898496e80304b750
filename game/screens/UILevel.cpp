/*
 * Builds the full level list and keeps its entries current. BuildLevelScreen puts together a
 * hidden panel and the templates for a page, an entry and a page dot; no entry exists until
 * DisplayPanelSelectLevel(true) first runs and copies the page and entry templates. OneNameSize
 * then brings the names to a common size. CullOutsideViewport, copied along with each page, sets
 * that page's alpha from its position on every late update.
 */
#include "game/screens/UILevel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask2D.h"
#include "game/data/Manager.h"
#include "game/screens/ChildLevel.h"
#include "game/screens/PageSelection.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StickmanUI.h"
#include "game/screens/Theme.h"
#include "game/screens/UIController.h"
#include "game/screens/UIHome.h"

namespace Zorvin {

void UILevel::DeclareFields(engine::FieldList<UILevel>& f) {
    f.Ref("pnlSelectLevel", &UILevel::pnlSelectLevel);
    f.Ref("scrollLevel", &UILevel::scrollLevel);
    f.RefList("childSelectLevels", &UILevel::childSelectLevels);
    f.Ref("preChildLevel", &UILevel::preChildLevel);
    f.Ref("prePage", &UILevel::prePage);
}

// Hiding only deactivates the panel, so the entries and setup survive until the next showing. The
// played list is read afresh on each showing, which is how wins since the last one are picked up.
void UILevel::DisplayPanelSelectLevel(bool enable) {
    if (!enable) {
        if (pnlSelectLevel) pnlSelectLevel->SetActive(false);
        return;
    }
    const Manager* store = Manager::instance.get();
    // Without a Manager the list is empty, as if no level had been played.
    const std::vector<int> played = store ? store->PlayedLevels() : std::vector<int>{};
    // Shown first, so the entries wake as they are made.
    if (pnlSelectLevel) pnlSelectLevel->SetActive(true);
    // setup is raised before the loop and is not lowered again, so the copies are made at most
    // once per component.
    if (!setup) {
        setup = true;
        engine::ScrollRect* scroll = scrollLevel.get();
        engine::Transform* content = scroll && scroll->content ? scroll->content->transform() : nullptr;
        engine::Transform* page = content;
        for (int n = 1; n <= UIController::kLastLevel && preChildLevel && content; ++n) {
            // A new page starts at n = 1, 13, 25 and so on, where (n - 1) % 12 is 0, and takes the
            // next eleven entries too. Without a page template, page remains the content itself
            // and the entries go straight into it.
            if (prePage && (n - 1) % kEntriesPerPage == 0)
                page = engine::Instantiate(prePage.get(), content)->transform();
            ChildLevel* entry = engine::Instantiate(preChildLevel.get(), page);
            entry->gameObject()->SetName("Level_" + std::to_string(n));
            entry->SetUp(n);
            entry->Display(played);
            childSelectLevels.emplace_back(entry);
        }
        OneNameSize();
    } else {
        for (const auto& ref : childSelectLevels)
            if (ChildLevel* entry = ref.get()) entry->Display(played);
    }
}

// Works in two passes: the first measures the names at kNameSize and keeps the smallest size asked
// for, the second gives that size to all. A name 275 wide at size 36 asks for 36 * 220 / 275 =
// 28.8, so every name is set at 28. If all fit within 220, the size stays 36.
void UILevel::OneNameSize() {
    float size = kNameSize;
    for (const auto& ref : childSelectLevels) {
        engine::Text* name = ref ? ref->txtName.get() : nullptr;
        if (!name || name->text.empty()) continue;
        // Best fit is turned off and the size put back to kNameSize before measuring, because the
        // scaling below takes needed as the width at exactly that size.
        name->bestFit = false;
        name->fontSize = kNameSize;
        const float needed = name->preferredWidth();
        if (needed > kNameWidth) size = std::min(size, kNameSize * kNameWidth / needed);
    }
    // Rounded down, so that rounding cannot push the longest name past its width.
    size = std::floor(size);
    for (const auto& ref : childSelectLevels)
        if (engine::Text* name = ref ? ref->txtName.get() : nullptr) name->fontSize = size;
}

void UILevel::OnClickButtonBack() {
    if (pnlSelectLevel) pnlSelectLevel->SetActive(false);
    if (UIController* ui = UIController::instance.get())
        if (UIHome* home = ui->UIHome()) home->DisplayPanelHome(true);
}

// --- The screen ------------------------------------------------------------------------------

namespace {
using namespace ScreenParts;

// Fades a page of a paged view out while it lies outside the viewport, so the canvas skips
// drawing it: the full level list has over two thousand graphics on pages nobody sees.
class CullOutsideViewport : public engine::Component {
    ENGINE_COMPONENT(CullOutsideViewport)
public:
    engine::Ref<RectTransform> viewport;
    static void DeclareFields(engine::FieldList<CullOutsideViewport>& f) {
        f.Ref("viewport", &CullOutsideViewport::viewport);
    }

    // Overlap is tested in world bounds, so a page partly scrolled in counts as seen and both
    // neighbours stay visible during a swipe. Only alpha changes: the page stays active, which
    // keeps this check running and lets the page come back.
    void LateUpdate() override {
        auto* group = GetComponent<engine::CanvasGroup>();
        const RectTransform* view = viewport.get();
        if (!group || !view) return;
        const bool seen = view->WorldBounds().Overlaps(RectTransform::Of(gameObject())->WorldBounds());
        group->alpha = seen ? 1.0f : 0.0f;
    }
};
}  // namespace

UILevel* BuildLevelScreen(ScreenContext& ctx) {
    auto* list = ScreenObject<UILevel>(ctx, "UILevel");
    RectTransform* pnl = HiddenPanel(list, "pnlSelectLevel");
    list->pnlSelectLevel = pnl->gameObject();
    Theme::AddMenuBackdrop(pnl);
    Transform* t = pnl->transform();
    ScreenTitle(t, "ALL LEVELS");

    auto* view = NewRect(t, "scrollLevel", kCentre, {0, 80}, {1040, 1280});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* surface = view->gameObject()->AddComponent<engine::Image>();
    surface->color = Color::clear();
    auto* pages = view->gameObject()->AddComponent<engine::PageView>();
    pages->vertical = false;
    auto* content = NewRect(view->transform(), "Content", {0, 0.5f}, {0, 0}, {1040, 0});
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1040, 0});
    content->SetAnchoredPosition({0, 0});
    pages->content = content;
    pages->viewport = view;
    list->scrollLevel = pages;

    GameObject* page = GameObject::CreateTemplate("Page");
    auto* pageRect = RectTransform::Of(page);
    pageRect->SetSizeDelta({1040, 1280});
    auto* grid = page->AddComponent<engine::GridLayoutGroup>();
    // The grid holds exactly kEntriesPerPage cards: three columns take 3 * 300 + 2 * 30 = 960 of
    // the 1040 width, and four rows take 40 + 4 * 300 + 3 * 12 = 1276 of the 1280 height. Changing
    // the page, cell or spacing size means redoing this sum.
    grid->cellSize = {300, 300};
    grid->spacing = {30, 12};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding.top = 40;  // room for the badges above the first row
    // CullOutsideViewport looks this group up on its own object and does nothing without it.
    page->AddComponent<engine::CanvasGroup>();
    page->AddComponent<CullOutsideViewport>()->viewport = view;
    list->prePage = page;

    GameObject* entryObj = GameObject::CreateTemplate("ChildLevel");
    auto* entryRect = RectTransform::Of(entryObj);
    entryRect->SetSizeDelta({300, 300});
    CardPlate(entryRect);
    auto* entry = entryObj->AddComponent<ChildLevel>();
    Transform* et = entryObj->transform();
    AddPreview(et, kTop, {0, -102}, 176, entry->imgPreview, entry->placeholder);  // clear of the texts
    entry->txtNumber = Theme::AddText(NewRect(et, "txtNumber", kBottom, {-40, 88}, {220, 44}), "Level 1", 34,
                                      P::InkSoft, engine::TextAnchor::MiddleLeft);
    auto* name = Theme::AddText(NewRect(et, "txtName", kBottom, {-40, 44}, {UILevel::kNameWidth, 50}), "",
                                UILevel::kNameSize, P::Ink, engine::TextAnchor::MiddleLeft);
    // Kept on one line, so that preferredWidth in OneNameSize gives the full length of the name.
    name->wrap = false;
    entry->txtName = name;
    entry->stickmanUI = StickmanUI::Build(NewRect(et, "Stickman", {1, 0}, {-45, 75}, {64, 110}));
    auto* ads = NewFill(et, "ads");
    // The badge goes on the card's own corner: the usual place, half outside, lies on the card
    // above or beside it in this tight grid.
    Theme::AddAdBadge(NewRect(ads->transform(), "BadgeCorner", {1, 1}, {-36, -40}, {0, 0})->transform(),
                      0.9f);
    auto* lock = NewRect(ads->transform(), "Lock", kTop, {0, -102}, {84, 84});
    Theme::AddIcon(lock, IconKind::Lock, Color::FromRGB(0xFFFFFF, 0.95f))->cutout = Color::FromRGB(0x7DBBE3);
    entry->ads = ads->gameObject();
    list->preChildLevel = entry;

    // Page dots under the pages.
    auto* dots = NewRect(t, "Dots", kBottom, {0, 365}, {1000, 60});
    auto* row = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 22;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    GameObject* dotObj = GameObject::CreateTemplate("PageSelection");
    RectTransform::Of(dotObj)->SetSizeDelta({44, 44});
    auto* dotImage = dotObj->AddComponent<engine::Image>();
    dotImage->sprite = engine::Sprite::Circle(44);
    dotImage->color = Color::FromRGB(0xFFFFFF, 0.45f);
    dotObj->AddComponent<engine::Button>()->targetGraphic = dotImage;
    auto* selected = NewRect(dotObj->transform(), "Selected", kCentre, {0, 0}, {44, 44});
    auto* selectedImage = selected->gameObject()->AddComponent<engine::Image>();
    selectedImage->sprite = engine::Sprite::Circle(44);
    selectedImage->color = P::Yellow;
    // Lets taps through to the dot's own image, which belongs to the button.
    selectedImage->raycastTarget = false;
    auto* dot = dotObj->AddComponent<PageSelection>();
    dot->selected = selected->gameObject();
    pages->dotTemplate = dot;
    pages->dotContainer = dots;

    AddHomeButton(t, Call(list, &UILevel::OnClickButtonBack));
    return list;
}

}  // namespace Zorvin
