/*
 * Lays out the skin shop and runs it. BuildSkinScreen loads the catalogue, builds the panel around
 * an empty grid and leaves it inactive, with one template card kept aside. The first
 * DisplayPanelSkin(true) copies that template once per catalogue record; that opening and each
 * later one then redraw the cards from the player store and fade the panel in. The back button
 * goes through an interstitial, whose callback hides the panel and refreshes the figure on the
 * home screen. The id, type and name lookups read only the catalogue, so they work before any card
 * exists.
 */
#include "game/screens/UISkin.h"

#include "engine/Tween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "game/data/Manager.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/UIHome.h"
#include "game/screens/widgets/FrameOutline.h"
#include "game/screens/widgets/ScaleButtonLook.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using engine::Vector2;
namespace Palette = Theme::Palette;

// Only the object references are declared. The catalogue and setUp are not in the list, so code
// that walks these fields does not see them.
void UISkin::DeclareFields(engine::FieldList<UISkin>& f) {
    f.Ref("pnlSkin", &UISkin::pnlSkin);
    f.Ref("canvasGroup", &UISkin::canvasGroup);
    f.Ref("scrollSkin", &UISkin::scrollSkin);
    f.Ref("preChildSkin", &UISkin::preChildSkin);
    f.RefList("childSkins", &UISkin::childSkins);
}

void UISkin::Awake() {
    if (!instance) instance = this;
}

void UISkin::OnDestroy() {
    // The fade's getter and setter hold a plain pointer to the canvas group, so the tween has to
    // stop before the group goes. It is found through the target that DisplayPanelSkin gave it.
    if (canvasGroup) engine::Tweening::KillTarget(canvasGroup.get());
    // The template card lives outside the scene; it goes with the shop.
    if (preChildSkin && preChildSkin->gameObject()->isTemplate()) engine::Destroy(preChildSkin->gameObject());
    // Only the registered shop clears the reference; when a second one is destroyed, the first
    // stays reachable.
    if (instance.get() == this) instance = nullptr;
}

SkinType UISkin::GetSkinTypeById(int skinId) const {
    return skinDataSO.GetSkinTypeById(skinId);
}

int UISkin::GetSkinIdByType(SkinType type) const {
    return skinDataSO.GetSkinIdByType(type);
}

std::string UISkin::GetSkinName(SkinType type) const {
    return skinDataSO.GetSkinName(type);
}

// Hiding only deactivates the panel. The cards and setUp stay, so the next opening skips the
// creation step and goes straight to the redraw.
void UISkin::DisplayPanelSkin(bool enable) {
    if (!enable) {
        if (pnlSkin) pnlSkin->SetActive(false);
        return;
    }
    if (pnlSkin) pnlSkin->SetActive(true);
    engine::CanvasGroup* group = canvasGroup.get();
    // Set before the tween is made, because the tween starts from the value its getter returns.
    // Without this a second opening would start at the 1 left by the first and show no fade.
    if (group) group->alpha = 0;
    // The cards are made once. If the template, the scroll view or its content is missing, setUp
    // stays false and the next opening tries again; without the flag each opening would add a
    // whole second set of cards.
    if (!setUp && preChildSkin && scrollSkin && scrollSkin->content) {
        for (const SkinData& record : skinDataSO.skinDatas) {
            ChildSkin* card = engine::Instantiate(preChildSkin.get(), scrollSkin->content->transform());
            // Switched on explicitly, so that a copy shows whatever the active state of the
            // template.
            card->gameObject()->SetActive(true);
            card->SetUp(record);
            childSkins.emplace_back(card);
        }
        setUp = true;
    }
    // Redrawn at every opening because the choice can change while the shop is closed: the skin
    // offer also unlocks and chooses skins. With no store the cards keep the look they had.
    if (Manager* store = Manager::instance.get()) {
        const int current = store->SkinId();
        const std::vector<int> unlocked = store->UnlockedSkins();
        for (auto& card : childSkins)
            if (card) card->Display(current, unlocked);
    }
    // SetUpdate(true) keeps the fade running while game time is stopped, and SetTarget is what
    // lets OnDestroy find it.
    if (group)
        engine::Tweening::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                    1.0f, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetTarget(group);
}

// The callback can run long after the tap, so it holds the shop through a reference and checks it.
// The home figure is refreshed even if the shop is gone by then, since the choice may have changed
// during the visit.
void UISkin::OnClickButtonBack() {
    engine::Ref<UISkin> self = this;
    auto close = [self] {
        if (UISkin* shop = self.get()) shop->DisplayPanelSkin(false);
        if (UIHome* home = UIHome::instance.get()) home->RefreshFigure();
    };
    if (BridgeController* bridge = BridgeController::instance.get())
        bridge->ShowInterstitial("skin_back", close, false);
    else
        close();  // no hub: no advertisement, so it closes at once
}

// --- The screen ------------------------------------------------------------------------------

namespace {

// Used for both the template's own size and the grid's cells, so the positions inside the card
// stay valid once the grid has sized it.
constexpr Vector2 kCardSize{290, 330};

// The template card: a plate with the head, the name, and the two markers.
ChildSkin* BuildCardTemplate() {
    // Created as a template and not below the grid's content, so the grid lays out only the
    // copies.
    engine::GameObject* root = engine::GameObject::CreateTemplate("ChildSkin");
    engine::RectTransform* rt = engine::RectTransform::Of(root);
    rt->SetSizeDelta(kCardSize);
    Theme::Plate* plate = Theme::AddPanel(rt, Palette::Panel, Palette::PanelLip, 40);
    plate->lipHeight = 12;
    plate->shadowOffset = 10;
    // The plate is the button's target graphic and takes the taps for the card. The images laid
    // over it have raycastTarget off so that they do not catch the tap first.
    plate->raycastTarget = true;

    auto* floor = Theme::NewRect(root->transform(), "Floor", {0.5f, 0.32f}, {0, 0}, {180, 36});
    auto* floorImg = floor->gameObject()->AddComponent<engine::Image>();
    floorImg->sprite = engine::Sprite::Ellipse({180, 36});
    floorImg->color = Palette::Shadow;
    floorImg->raycastTarget = false;

    auto* head = Theme::NewRect(root->transform(), "Head", {0.5f, 0.6f}, {0, 0}, {190, 190})
                     ->gameObject()
                     ->AddComponent<Theme::SkeletonGraphic>();

    auto* name = Theme::AddText(Theme::NewRect(root->transform(), "Name", {0.5f, 0}, {0, 58}, {260, 60}), "",
                                Theme::FontSize::Small, Palette::Ink);
    // A long name shrinks from the Small size down to 24 at the least to fit its box of 260 by 60.
    name->bestFit = true;
    name->maxFontSize = Theme::FontSize::Small;
    name->minFontSize = 24;

    // Locked: the card dims, with a lock badge on the head and the advertisement badge of its
    // price in the corner.
    auto* lock = Theme::NewFill(root->transform(), "Lock");
    auto* shade = lock->gameObject()->AddComponent<engine::Image>();
    shade->color = engine::Color::FromRGB(0x27354F, 0.22f);
    shade->cornerRadius = 40;
    shade->raycastTarget = false;
    // The lock badge and the advertisement badge both hang below the Lock object, so switching
    // objLock alone shows or hides the shade and both badges together.
    auto* lockBadge = Theme::NewRect(lock->transform(), "LockBadge", {0.5f, 0.6f}, {62, -56}, {78, 78});
    auto* lockDisc = lockBadge->gameObject()->AddComponent<engine::Image>();
    lockDisc->sprite = engine::Sprite::Circle(78);
    lockDisc->color = Palette::Ink;
    lockDisc->raycastTarget = false;
    // The cutout has the colour of the disc behind it, so the holes in the lock look like real
    // openings.
    Theme::AddIcon(Theme::NewRect(lockBadge->transform(), "Icon", {0.5f, 0.5f}, {0, 2}, {46, 46}),
                   Theme::IconKind::Lock, Palette::White)
        ->cutout = Palette::Ink;
    engine::GameObject* ad = Theme::AddAdBadge(lock->transform(), 0.8f);
    // Inside the card's top-right corner: the grid's viewport cuts what sticks out.
    auto* adRect = engine::RectTransform::Of(ad);
    // The offset is half the badge's size plus 10, on both axes. A badge of 100 by 60 would go to
    // (-60, -40).
    adRect->SetAnchoredPosition({-adRect->sizeDelta().x / 2 - 10, -adRect->sizeDelta().y / 2 - 10});

    // Chosen: a green frame and a check badge.
    auto* selected = Theme::NewFill(root->transform(), "Selected");
    auto* frame = selected->gameObject()->AddComponent<FrameOutline>();
    frame->color = Palette::Green;
    frame->thickness = 10;
    frame->radius = 40;
    auto* badge = Theme::NewRect(selected->transform(), "Check", {1, 1}, {-34, -34}, {84, 84});
    auto* badgeImg = badge->gameObject()->AddComponent<engine::Image>();
    badgeImg->sprite = engine::Sprite::Circle(84);
    badgeImg->color = Palette::Green;
    badgeImg->raycastTarget = false;
    Theme::AddIcon(Theme::NewRect(badge->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {52, 52}),
                   Theme::IconKind::Check, Palette::White);

    auto* button = root->AddComponent<ButtonScale>();
    button->targetGraphic = plate;
    // The template only links the card to its parts. Which skin a copy shows is decided by the
    // record that DisplayPanelSkin passes to SetUp.
    auto* card = root->AddComponent<ChildSkin>();
    card->animSkin = head;
    card->objLock = lock->gameObject();
    card->objSelected = selected->gameObject();
    card->txtName = name;
    card->button = button;
    return card;
}

}  // namespace

UISkin* BuildSkinScreen(ScreenContext& ctx) {
    auto* screen = Theme::NewFill(ctx.root, "UISkin");
    auto* shop = screen->gameObject()->AddComponent<UISkin>();
    // Loaded while building, so the lookups can answer other screens before the shop is first
    // opened.
    shop->skinDataSO = SkinDataSO::Load();

    auto* pnl = Theme::NewFill(screen->transform(), "PnlSkin");
    shop->pnlSkin = pnl->gameObject();
    shop->canvasGroup = pnl->gameObject()->AddComponent<engine::CanvasGroup>();
    Theme::AddMenuBackdrop(pnl);

    auto* title = Theme::NewRect(pnl->transform(), "Title", {0.5f, 1}, {40, -190}, {640, 170});
    Theme::AddCaption(title, "SKINS", Theme::FontSize::Title);
    auto* back = Theme::NewRect(pnl->transform(), "BtnBack", {0, 1}, {120, -190}, {150, 150});
    // The plain pointer is enough here: the button sits below the shop's own object and is
    // destroyed with it.
    AddScaleButton(back, {Palette::Orange, Palette::OrangeLip, Theme::IconKind::Back},
                   [shop] { shop->OnClickButtonBack(); });

    auto* board = Theme::NewRect(pnl->transform(), "Board", {0.5f, 0.5f}, {0, -110}, {1000, 1520});
    Theme::AddPanel(board, Palette::Panel, Palette::PanelLip, 56);
    auto* view = Theme::NewFill(board->transform(), "Viewport");
    // The insets leave a view of 952 by 1456 inside the board of 1000 by 1520: 24 off the left,
    // right and top, and 40 off the bottom.
    view->SetOffsetMin({24, 40});
    view->SetOffsetMax({-24, -24});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* viewImg = view->gameObject()->AddComponent<engine::Image>();
    viewImg->color = Palette::PanelInset;
    viewImg->cornerRadius = 40;
    auto* content = Theme::NewRect(view->transform(), "Content", {0.5f, 1}, {0, 0}, {0, 0});
    // Anchored along the top edge with no extra width, the content is as wide as the viewport.
    // With the pivot at the top, a change of height moves only the lower edge, so the first row
    // stays in place.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Three columns and two gaps take 3 * 290 + 2 * 20 = 910 of the view's 952 units, which leaves
    // 42 for the side padding. A wider card or a fourth column would be cut by the mask.
    grid->cellSize = kCardSize;
    grid->spacing = {20, 26};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->padding = {16, 16, 26, 40};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    auto* fit = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    // The height follows the rows, which gives the scroll view its range. For example, 13 cards
    // make 5 rows, 5 * 330 + 4 * 26 = 1754 before padding, more than the 1456 visible.
    fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    shop->scrollSkin = scroll;
    shop->preChildSkin = BuildCardTemplate();

    // Only the panel is switched off. The object that carries the UISkin component is left active,
    // so the shop can be reached while it is hidden.
    pnl->gameObject()->SetActive(false);
    return shop;
}

}  // namespace Zorvin
