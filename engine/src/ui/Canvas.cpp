#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/Layout.h"
#include "ui/UiGeometry.h"

namespace engine {

namespace {
struct Registry {
    std::vector<Canvas*> canvases;  // enabled ones, in the order they were enabled
    unsigned long sequence = 0;
};
Registry& Reg() {
    static Registry r;
    return r;
}

// What a node's own components say to the walks below it.
struct NodeInfo {
    const RectTransform* rt = nullptr;
    bool masks = false;
};

// The rectangle transform, the canvas groups (folded into alpha / blocks) and whether the node
// clips its children; no allocation, since the walks visit every node every frame.
NodeInfo Inspect(const GameObject* go, float* alpha, bool* blocks) {
    NodeInfo n;
    for (const auto& c : go->components()) {
        UIBehaviour* u = UIBehaviour::Of(c.get());
        if (!u || u->destroying()) continue;
        const unsigned kinds = u->uiKinds();
        if (!n.rt && (kinds & UIBehaviour::kRectTransform)) n.rt = static_cast<const RectTransform*>(u);
        if (!u->enabled()) continue;
        if (kinds & UIBehaviour::kCanvasGroup) {
            const auto* g = static_cast<const CanvasGroup*>(u);
            if (alpha) *alpha = g->ignoreParentGroups ? g->alpha : *alpha * g->alpha;
            if (blocks) *blocks = g->ignoreParentGroups ? g->blocksRaycasts : *blocks && g->blocksRaycasts;
        }
        if (kinds & UIBehaviour::kRectMask) n.masks = true;
    }
    return n;
}

Graphic* AsGraphic(Component* c) {
    UIBehaviour* u = UIBehaviour::Of(c);
    return u && (u->uiKinds() & UIBehaviour::kGraphic) ? static_cast<Graphic*>(u) : nullptr;
}

// Index-based: a callback may add or remove children while the walk goes on.
template <class Fn>
void ForChildren(const Transform* t, Fn&& fn) {
    for (std::size_t i = 0; i < t->children().size(); ++i) fn(t->children()[i]);
}

// Drawing: parents before children, later siblings over earlier ones.
void DrawNode(Transform* t, const Rect& parentRect, const uidetail::ScreenMap& parentMap,
              GraphicDrawArgs args, bool root) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroying()) return;
    const NodeInfo n = Inspect(go, &args.groupAlpha, nullptr);
    const Rect r = n.rt ? n.rt->SyncWithParent(parentRect, !root) : Rect{};
    if (args.groupAlpha <= 0) return;  // nothing below can show
    args.toScreen = root ? uidetail::MapOf(t) : parentMap.Then(*t);
    args.rect = r;
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Graphic* g = AsGraphic(go->components()[i].get());
        if (g && g->enabled() && !g->destroying()) g->OnDraw(args);
    }
    bool clipped = false;
    if (n.rt && n.masks) {
        const auto quad = uidetail::QuadOf(args.toScreen, r);
        args.clip = Rect::Intersect(args.clip, uidetail::BoundsOf(quad.data(), quad.size()));
        if (args.clip.width <= 0 || args.clip.height <= 0) return;
        Graphics::PushClip(args.clip);
        clipped = true;
    }
    const uidetail::ScreenMap map = args.toScreen;
    ForChildren(t, [&](Transform* child) { DrawNode(child, r, map, args, false); });
    if (clipped) Graphics::PopClip();
}

struct Mask {
    uidetail::ScreenMap map;
    Rect rect;
};

struct HitWalk {
    Vector2 point;
    const Canvas* canvas;
    std::vector<Mask> masks;
    std::vector<RaycastResult> hits;  // in draw order
    int depth = 0;
};

bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

void RaycastNode(Transform* t, const Rect& parentRect, const uidetail::ScreenMap& parentMap, bool blocks,
                 bool root, HitWalk& w) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroying()) return;
    const NodeInfo n = Inspect(go, nullptr, &blocks);
    const Rect r = n.rt ? n.rt->SyncWithParent(parentRect, !root) : Rect{};
    const uidetail::ScreenMap map = root ? uidetail::MapOf(t) : parentMap.Then(*t);
    const Vector2 local = map.Inverse(w.point);
    for (const auto& c : go->components()) {
        Graphic* g = AsGraphic(c.get());
        if (!g || !g->enabled() || g->destroying()) continue;
        ++w.depth;
        if (!blocks || !g->raycastTarget || !g->IsRaycastLocationValid(local, r)) continue;
        const bool inside = std::all_of(w.masks.begin(), w.masks.end(), [&](const Mask& m) {
            return Inside(m.rect, m.map.Inverse(w.point));
        });
        if (inside) w.hits.push_back({go, g, const_cast<Canvas*>(w.canvas), w.point, w.depth});
    }
    const bool masked = n.rt && n.masks;
    if (masked) {
        if (!Inside(r, local)) return;  // nothing below can be hit here
        w.masks.push_back({map, r});
    }
    ForChildren(t, [&](Transform* child) { RaycastNode(child, r, map, blocks, false, w); });
    if (masked) w.masks.pop_back();
}

constexpr unsigned kWatchedKinds =
    UIBehaviour::kLayoutGroup | UIBehaviour::kSizeFitter | UIBehaviour::kCanvasGroup;

// One layout of a canvas: every object (`path` null), or only those on the way down to what
// changed, those below an object whose rectangle changed, and those a layout group placed anew.
struct LayoutWalk {
    const uidetail::LayoutPath* path;
    std::vector<Ref<Component>>& watched;  // the components whose settings were read
    bool OnPath(const Transform* t) const { return !path || path->count(t) != 0; }
};

// Layout first (sizes feed positions), then the controls' looks. `forced`: the parent's
// rectangle changed, so this object's place may have too. An object a layout group above just
// moved or resized is marked changed, and so is met as well.
void TickNode(Transform* t, const Rect& parentRect, bool root, bool forced, LayoutWalk& w) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroying()) return;
    if (!forced && !w.OnPath(t) && !t->changedBelow()) return;
    const NodeInfo n = Inspect(go, nullptr, nullptr);
    Rect r{};
    bool rectChanged = false;
    if (n.rt) {
        r = n.rt->SyncWithParent(parentRect, !root);
        rectChanged = n.rt->TakeLaidOutRect(r);
    }
    uidetail::ApplyLayoutGroups(go);
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        UIBehaviour* u = UIBehaviour::Of(go->components()[i].get());
        if (!u || u->destroying()) continue;
        if ((u->uiKinds() & kWatchedKinds) &&
            (!w.path || std::none_of(w.watched.begin(), w.watched.end(),
                                     [u](const Ref<Component>& c) { return c.get() == u; })))
            w.watched.emplace_back(u);
        if (u->enabled() && (u->uiKinds() & UIBehaviour::kSelectable))
            static_cast<Selectable*>(u)->RefreshState();
    }
    const bool below = forced || rectChanged;
    ForChildren(t, [&](Transform* child) { TickNode(child, r, false, below, w); });
}

// Takes in the changes below `t` that a layout is about to handle: the objects on the way down
// to them go into `path` (all of them when it is null) and their marks are cleared. Whatever the
// layout itself changes marks them again, and so asks for another one.
void TakeChanges(Transform* t, uidetail::LayoutPath* path) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroying()) return;
    if (path) {
        if (!t->changedBelow()) return;
        path->insert(t);
    }
    t->ClearChanged();
    ForChildren(t, [&](Transform* child) { TakeChanges(child, path); });
}

// The settings of a layout group, a size fitter (with the text it fits) or a canvas group that
// a layout reads, as numbers to compare with those of the last layout.
void AppendSettings(const UIBehaviour* u, std::vector<std::uint64_t>& out) {
    auto number = [&](auto v) { out.push_back(static_cast<std::uint64_t>(v)); };
    auto real = [&](float v) { out.push_back(std::bit_cast<std::uint32_t>(v)); };
    number(u->enabled());
    const unsigned kinds = u->uiKinds();
    if (kinds & UIBehaviour::kLayoutGroup) {
        const auto* g = static_cast<const LayoutGroup*>(u);
        real(g->padding.left);
        real(g->padding.right);
        real(g->padding.top);
        real(g->padding.bottom);
        number(g->childAlignment);
        if (const auto* line = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(g)) {
            real(line->spacing);
            number(line->childControlWidth);
            number(line->childControlHeight);
        } else if (const auto* grid = dynamic_cast<const GridLayoutGroup*>(g)) {
            real(grid->cellSize.x);
            real(grid->cellSize.y);
            real(grid->spacing.x);
            real(grid->spacing.y);
            number(grid->constraint);
            number(grid->constraintCount);
        }
    }
    if (kinds & UIBehaviour::kSizeFitter) {
        const auto* fitter = static_cast<const ContentSizeFitter*>(u);
        number(fitter->horizontalFit);
        number(fitter->verticalFit);
        if (const Text* t = fitter->GetComponent<Text>()) {
            number(std::hash<std::string>()(t->text));
            real(t->fontSize);
            number(t->fontStyle);
            real(t->lineSpacing);
            number(t->wrap);
            number(t->bestFit);
            real(t->minFontSize);
            real(t->maxFontSize);
        }
    }
    if (kinds & UIBehaviour::kCanvasGroup) {
        const auto* g = static_cast<const CanvasGroup*>(u);
        number(g->interactable);
        number(g->blocksRaycasts);
        number(g->ignoreParentGroups);
    }
}

// The root canvas that lays out and draws `t`, or null when `t` or an object above it is
// switched off or being destroyed.
const Canvas* OwnerOf(const Transform* t) {
    const Canvas* owner = nullptr;
    for (; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!go->activeSelf() || go->destroying()) return nullptr;
        if (const auto* c = static_cast<const Canvas*>(UIBehaviour::FindKind(go, UIBehaviour::kCanvas)))
            owner = c;
    }
    return owner;
}

// Tint fades under `canvas`, by this frame's time.
void AdvanceFades(const Canvas* canvas, float dt, float udt) {
    auto& list = uidetail::FadingGraphics();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Graphic* g = list[i].get();
        if (!g || !g->fading() || !g->enabled() || g->destroying()) continue;
        if (OwnerOf(g->transform()) == canvas) g->AdvanceFade(dt, udt);
    }
    std::erase_if(list, [](const Ref<Graphic>& g) { return !g || !g->fading(); });
}
}  // namespace

Canvas::Canvas(const Canvas& other) : UIBehaviour(other), sortingOrder(other.sortingOrder) {}

namespace {
Canvas* CanvasOn(const GameObject* go) {
    return static_cast<Canvas*>(UIBehaviour::FindKind(go, UIBehaviour::kCanvas));
}
}  // namespace

float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (CanvasOn(t->gameObject())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = CanvasOn(t->gameObject())) root = c;
    return root;
}

Canvas* Canvas::Containing(const Transform* t) {
    Canvas* found = nullptr;
    for (; t; t = t->parent())
        if (auto* c = CanvasOn(t->gameObject())) found = c;
    return found;
}

void Canvas::Refresh() const {
    scale_ = scaleFactor();
    Transform* t = transform();
    const Vector3 want{Screen::width() / 2.0f, Screen::height() / 2.0f, t->position().z};
    if (t->position() != want) t->SetPosition(want);
    if (t->localScale() != Vector3{scale_, scale_, 1}) t->SetLocalScale({scale_, scale_, 1});
    if (t->localEulerZ() != 0) t->SetLocalEulerZ(0);
}

void Canvas::Draw() const {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    Refresh();
    GraphicDrawArgs args;
    args.canvasScale = scale_;
    args.clip = Graphics::CurrentClip();
    DrawNode(transform(), {}, {}, args, true);
}

std::vector<RaycastResult> Canvas::Raycast(Vector2 screen) const {
    if (!isActiveAndEnabled() || !isRootCanvas()) return {};
    Refresh();
    HitWalk w{screen, this, {}, {}};
    RaycastNode(transform(), {}, {}, true, true, w);
    std::reverse(w.hits.begin(), w.hits.end());
    return w.hits;
}

namespace {
// What the scale factor depends on besides the screen (a scaler added or removed marks the
// canvas changed).
void AppendScaler(const Component* c, std::vector<std::uint64_t>& out) {
    const auto* s = static_cast<const CanvasScaler*>(c);
    if (!s) return;
    auto real = [&](float v) { out.push_back(std::bit_cast<std::uint32_t>(v)); };
    out.push_back(s->enabled());
    out.push_back(static_cast<std::uint64_t>(s->uiScaleMode));
    real(s->referenceResolution.x);
    real(s->referenceResolution.y);
    real(s->matchWidthOrHeight);
    real(s->scaleFactor);
}
}  // namespace

Canvas::Layout Canvas::LayoutNeeded() const {
    if (!laidOut_) return Layout::Whole;
    if (Screen::width() != laidOutWidth_ || Screen::height() != laidOutHeight_) return Layout::Whole;
    if (scaler_.raw() && !scaler_) return Layout::Whole;
    static std::vector<std::uint64_t> now;
    now.clear();
    AppendScaler(scaler_.get(), now);
    for (const Ref<Component>& c : watched_) {
        const UIBehaviour* u = UIBehaviour::Of(c.get());
        if (!u) return Layout::Whole;
        AppendSettings(u, now);
    }
    if (now != settings_) return Layout::Whole;
    return transform()->changedBelow() ? Layout::Changed : Layout::None;
}

void Canvas::LayOut(Layout what) const {
    if (what == Layout::None) return;
    Refresh();
    static uidetail::LayoutPath path;
    path.clear();
    uidetail::LayoutPath* only = what == Layout::Changed ? &path : nullptr;
    TakeChanges(transform(), only);
    uidetail::FitSizes(gameObject(), only);
    if (!only) watched_.clear();
    LayoutWalk walk{only, watched_};
    TickNode(transform(), {}, true, false, walk);
    // What is switched off cannot change a layout; switching it on makes it be looked at again.
    std::erase_if(watched_,
                  [](const Ref<Component>& c) { return !c || !c->gameObject()->activeInHierarchy(); });
    scaler_ = GetComponent<CanvasScaler>();
    settings_.clear();
    AppendScaler(scaler_.get(), settings_);
    for (const Ref<Component>& c : watched_) AppendSettings(UIBehaviour::Of(c.get()), settings_);
    laidOut_ = true;
    laidOutWidth_ = Screen::width();
    laidOutHeight_ = Screen::height();
}

void Canvas::UpdateLayout() const {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    LayOut(LayoutNeeded());
}

void Canvas::LateUpdate() {
    if (sortingOrder != passOrder_) {
        Unregister();
        Register();
    }
    if (!isRootCanvas()) return;
    LayOut(LayoutNeeded());
    AdvanceFades(this, Time::deltaTime(), Time::unscaledDeltaTime());
}

std::vector<Canvas*> Canvas::CanvasesTopFirst() {
    std::vector<Canvas*> out;
    for (Canvas* c : Reg().canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->sequence_ > b->sequence_;
    });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : CanvasesTopFirst()) c->UpdateLayout();
}

void Canvas::Register() {
    sequence_ = ++Reg().sequence;
    Reg().canvases.push_back(this);
    passOrder_ = sortingOrder;
    passId_ = Graphics::AddOverlayPass([this] { Draw(); }, passOrder_);
}

void Canvas::Unregister() {
    std::erase(Reg().canvases, this);
    if (passId_) Graphics::RemoveOverlayPass(passId_);
    passId_ = 0;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    Register();
}

void Canvas::OnDisable() {
    Unregister();
}

}  // namespace engine
