#pragma once
// The one-line toast ("Ad is not ready!"): the text pops in at the centre of its parent,
// drifts up and fades out, all on real time so it also plays while the game is frozen.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class TextNotice : public engine::Component {
public:
    ENGINE_COMPONENT(TextNotice)

    // The first notice that woke; null when the scene has none.
    static inline engine::Ref<TextNotice> instance;

    engine::Ref<engine::Text> txt;  // the notice text; its object is shown and hidden
    static void DeclareFields(engine::FieldList<TextNotice>& f) { f.Ref("txt", &TextNotice::txt); }

    // Shows `mess` on the instance, restarting a notice that is still running. Without an
    // instance (or without its text) nothing happens.
    static void ActiveNotice(const std::string& mess);

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(const std::string& mess);
    void KillTweens();
};

namespace Zorvin {
struct ScreenContext;
// Builds the toast layer over the screens: the notice text, hidden. Registered with the screen
// builders.
TextNotice* BuildNoticeLayer(ScreenContext& ctx);
}  // namespace Zorvin
