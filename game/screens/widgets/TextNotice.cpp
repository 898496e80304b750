/*
 * Shows one short message at a time: it pops up, rises, fades and switches itself off.
 * ActiveNotice forwards to the shared instance, and Show resets the text object before starting
 * three tweens on it. BuildNoticeLayer creates the layer and the hidden text that Show needs.
 */
#include "game/screens/widgets/TextNotice.h"

#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/widgets/NoticeText.h"

using engine::Ease;
using engine::Text;
using engine::Transform;
using engine::Vector3;

void TextNotice::Awake() {
    if (!instance) instance = this;
}

void TextNotice::OnDestroy() {
    // The tweens hold raw pointers to the text and its transform, so they are stopped before the
    // notice goes away.
    KillTweens();
    if (instance.get() == this) instance = nullptr;
}

void TextNotice::ActiveNotice(const std::string& mess) {
    // With no notice layer alive, the message is dropped.
    if (TextNotice* notice = instance.get()) notice->Show(mess);
}

void TextNotice::KillTweens() {
    if (Text* t = txt.get()) {
        // Two calls are needed: the fade is registered on the text, the scaling and the rise on
        // its transform.
        engine::Tweening::KillTarget(t);
        engine::DOKill(t->transform());
    }
}

void TextNotice::Show(const std::string& mess) {
    Text* t = txt.get();
    if (!t) return;
    // A notice that is still animating starts over with the new text.
    KillTweens();
    Transform* tr = t->transform();
    t->text = mess;
    // A finished notice is left transparent, raised and inactive, so alpha, position, scale and
    // activity are all restored here.
    t->color.a = 1;
    tr->SetLocalPosition({0, 0, 0});
    tr->SetLocalScale(Vector3::zero());
    t->gameObject()->SetActive(true);

    // The pop takes 0.2 s, the rise runs from 0.38 to 1.38 s and the fade from 1.2 to 1.7 s, so
    // the text is already fading as the rise ends.
    engine::DOScale(tr, 1.0f, 0.2f).SetEase(Ease::OutBack).SetUpdate(true);
    engine::Tweening::To<float>([tr] { return tr->localPosition().y; },
                                [tr](float y) {
                                    Vector3 p = tr->localPosition();
                                    p.y = y;
                                    tr->SetLocalPosition(p);
                                },
                                200.0f, 1.0f)
        .SetDelay(0.38f)
        .SetEase(Ease::InOutSine)
        .SetUpdate(true)
        .SetTarget(tr);
    engine::Tweening::To<float>([t] { return t->color.a; }, [t](float a) { t->color.a = a; }, 0.0f, 0.5f)
        .SetDelay(1.2f)
        .SetEase(Ease::InOutSine)
        .SetUpdate(true)
        .SetTarget(t)
        .OnComplete([t] { t->gameObject()->SetActive(false); });
}

namespace Zorvin {

TextNotice* BuildNoticeLayer(ScreenContext& ctx) {
    auto* layer = Theme::NewFill(ctx.root, "TextNotice");
    auto* notice = layer->gameObject()->AddComponent<TextNotice>();
    // The toast rises from a little above the middle of the screen.
    auto* anchor = Theme::NewRect(layer->transform(), "Anchor", {0.5f, 0.56f}, {0, 0}, {0, 0});
    // The text sits under its own anchor object, so the local position zero that Show restores
    // means the anchor point, and the rise of 200 is measured from there.
    auto* at = Theme::NewRect(anchor->transform(), "Txt", {0.5f, 0.5f}, {0, 0}, {940, 110});
    auto* txt = at->gameObject()->AddComponent<NoticeText>();
    txt->fontSize = Theme::FontSize::Body + 6;
    txt->fontStyle = engine::FontStyle::Bold;
    txt->alignment = engine::TextAnchor::MiddleCenter;
    txt->wrap = false;
    txt->color = Theme::Palette::White;
    txt->raycastTarget = false;
    notice->txt = txt;
    at->gameObject()->SetActive(false);
    return notice;
}

}  // namespace Zorvin
