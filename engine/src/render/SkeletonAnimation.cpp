#include "engine/SkeletonAnimation.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "render/RenderSystem.h"
#include "render/SkeletonDraw.h"

namespace engine {
namespace {
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
}  // namespace

float TrackEntry::animationTime() const {
    if (duration_ <= 0) return 0;
    if (!loop_) return std::min(time_, duration_);
    return std::fmod(time_, duration_);
}

float AnimationState::Duration(std::string_view data, std::string_view name) {
    if (data == "head") {
        if (EndsWith(name, "-be")) return 1.6f;
        if (EndsWith(name, "-win")) return 1.2f;
        return 2.4f;
    }
    if (render::IsExplosion(name)) return 0.7f;
    return 1.0f;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    if (trackIndex != 0) {
        Debug::LogError("SetAnimation on track " + std::to_string(trackIndex) + " (" + std::string(name) +
                        "): only track 0 is supported");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->name_ = std::string(name);
    e->loop_ = loop;
    e->duration_ = Duration(skeletonDataName, name);
    current_ = e;
    history_.push_back(e->name_);
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    return trackIndex == 0 ? current_ : nullptr;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex == 0) current_.reset();
}

void AnimationState::Update(float dt) {
    if (!current_ || dt <= 0) return;
    auto e = current_;  // a handler may replace the current entry
    const float before = e->time_;
    e->time_ += dt;
    if (e->duration_ <= 0) return;
    int completions = 0;
    if (e->loop_) {
        completions = static_cast<int>(std::floor(e->time_ / e->duration_)) -
                      static_cast<int>(std::floor(before / e->duration_));
    } else if (!e->completed_ && e->time_ >= e->duration_) {
        completions = 1;
    }
    for (int i = 0; i < completions; ++i) {
        e->completed_ = true;
        e->Complete.Invoke(e.get());
        Complete.Invoke(e.get());
    }
}

void SkeletonAnimation::Awake() {
    state.skeletonDataName = skeletonDataName;
    if (!initialSkinName.empty()) skeleton.SetSkin(initialSkinName);
    if (!AnimationName.empty() && !state.GetCurrent(0)) state.SetAnimation(0, AnimationName, loop);
}

void SkeletonAnimation::Update() {
    state.skeletonDataName = skeletonDataName;
    state.Update(Time::deltaTime() * timeScale);
}

void SkeletonAnimation::Draw(const Camera& camera) {
    render::Painter* p = render::CurrentPainter();
    if (!p) return;
    const render::Affine toScreen = render::WorldToScreen(camera) * render::LocalToWorld(*transform()) *
                                    render::Affine::Scale(size / 2, size / 2);
    render::DrawSkeleton(*p, toScreen, skeletonDataName, skeleton, state, color);
}

void DrawSkeletonScreen(std::string_view data, const Skeleton& skeleton, const AnimationState& state,
                        Vector2 centre, float diameter, Color tint) {
    render::Painter* p = render::CurrentPainter();
    if (!p || diameter <= 0) return;
    const render::Affine toScreen =
        render::Affine::Translate(centre) * render::Affine::Scale(diameter / 2, diameter / 2);
    render::DrawSkeleton(*p, toScreen, data, skeleton, state, tint);
}

void SkeletonAnimation::DeclareFields(FieldList<SkeletonAnimation>& f) {
    f.Value("skeletonDataName", &SkeletonAnimation::skeletonDataName);
    f.Value("initialSkinName", &SkeletonAnimation::initialSkinName);
    f.Value("AnimationName", &SkeletonAnimation::AnimationName);
    f.Value("loop", &SkeletonAnimation::loop);
    f.Value("timeScale", &SkeletonAnimation::timeScale);
    f.Value("size", &SkeletonAnimation::size);
    f.Value("color", &SkeletonAnimation::color);
    f.Value("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
