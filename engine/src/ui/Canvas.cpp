#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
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

template <class T>
bool HasEnabled(const GameObject* go) {
    for (T* c : go->GetComponents<T>())
        if (c->enabled()) return true;
    return false;
}

std::vector<Transform*> ChildrenOf(const Transform* t) {
    return t->children();  // a copy: callbacks may reparent while the walk goes on
}

// Drawing: parents before children, later siblings over earlier ones.
void DrawNode(Transform* t, const Rect& parentRect, GraphicDrawArgs args) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroying()) return;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    const Rect r = rt ? rt->SyncWithParent(parentRect) : Rect{};
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        args.groupAlpha = g->ignoreParentGroups ? g->alpha : args.groupAlpha * g->alpha;
    }
    if (args.groupAlpha <= 0) return;  // nothing below can show
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled() && !g->destroying()) g->OnDraw(args);
    }
    bool clipped = false;
    if (rt && HasEnabled<RectMask2D>(go)) {
        const auto quad = uidetail::QuadOf(uidetail::MapOf(t), r);
        args.clip = Rect::Intersect(args.clip, uidetail::BoundsOf(quad.data(), quad.size()));
        if (args.clip.width <= 0 || args.clip.height <= 0) return;
        Graphics::PushClip(args.clip);
        clipped = true;
    }
    for (Transform* child : ChildrenOf(t)) DrawNode(child, r, args);
    if (clipped) Graphics::PopClip();
}

struct HitWalk {
    Vector2 point;
    const Canvas* canvas;
    std::vector<const RectTransform*> masks;
    std::vector<RaycastResult> hits;  // in draw order
    int depth = 0;
};

void RaycastNode(Transform* t, const Rect& parentRect, bool blocks, HitWalk& w) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroying()) return;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    const Rect r = rt ? rt->SyncWithParent(parentRect) : Rect{};
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled() || g->destroying()) continue;
        ++w.depth;
        if (!blocks || !g->raycastTarget || !g->Raycast(w.point)) continue;
        const bool inside = std::all_of(w.masks.begin(), w.masks.end(), [&](const RectTransform* m) {
            return m->ContainsScreenPoint(w.point);
        });
        if (inside) w.hits.push_back({go, g, const_cast<Canvas*>(w.canvas), w.point, w.depth});
    }
    const bool masked = rt && HasEnabled<RectMask2D>(go);
    if (masked) {
        if (!rt->ContainsScreenPoint(w.point)) return;  // nothing below can be hit here
        w.masks.push_back(rt);
    }
    for (Transform* child : ChildrenOf(t)) RaycastNode(child, r, blocks, w);
    if (masked) w.masks.pop_back();
}

// Layout first (sizes feed positions), then the controls' looks and the tint fades.
void TickNode(Transform* t, const Rect& parentRect, float dt, float udt, bool fades) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroying()) return;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    const Rect r = rt ? rt->SyncWithParent(parentRect) : Rect{};
    uidetail::ApplyLayoutGroups(go);
    for (const auto& c : go->components()) {
        if (c->destroying() || !c->enabled()) continue;
        if (auto* s = dynamic_cast<Selectable*>(c.get())) s->RefreshState();
        if (fades)
            if (auto* g = dynamic_cast<Graphic*>(c.get())) g->AdvanceFade(dt, udt);
    }
    for (Transform* child : ChildrenOf(t)) TickNode(child, r, dt, udt, fades);
}
}  // namespace

Canvas::Canvas(const Canvas& other) : Component(other), sortingOrder(other.sortingOrder) {}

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
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::Containing(const Transform* t) {
    Canvas* found = nullptr;
    for (; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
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
    DrawNode(transform(), {}, args);
}

std::vector<RaycastResult> Canvas::Raycast(Vector2 screen) const {
    if (!isActiveAndEnabled() || !isRootCanvas()) return {};
    Refresh();
    HitWalk w{screen, this, {}, {}};
    RaycastNode(transform(), {}, true, w);
    std::reverse(w.hits.begin(), w.hits.end());
    return w.hits;
}

void Canvas::UpdateLayout() const {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    Refresh();
    uidetail::FitSizes(gameObject());
    TickNode(transform(), {}, 0, 0, false);
}

void Canvas::LateUpdate() {
    if (sortingOrder != passOrder_) {
        Unregister();
        Register();
    }
    if (!isRootCanvas()) return;
    Refresh();
    uidetail::FitSizes(gameObject());
    TickNode(transform(), {}, Time::deltaTime(), Time::unscaledDeltaTime(), true);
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
