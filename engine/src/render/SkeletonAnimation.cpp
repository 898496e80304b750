/*
 * Plays named animations on a single track and draws the skeleton through a drawing registered for
 * its data name. The component sets up its AnimationState in Awake, advances it in Update, and in
 * Draw hands the skeleton, the current track entry and a unit-to-screen transform to the drawing
 * that SkeletonDrawings::Find returns. The same registry supplies animation lengths, so a drawing
 * should be registered before SetAnimation is called for its data name.
 */
#include "engine/SkeletonAnimation.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "render/RenderSystem.h"

namespace engine {
namespace {

// The std::less<> comparators let both containers be searched with a string_view, without building
// a string.
struct Drawings {
    std::map<std::string, std::shared_ptr<const SkeletonDrawing>, std::less<>> byName;
    std::shared_ptr<const SkeletonDrawing> fallback;
    std::set<std::string, std::less<>> reported;  // names already logged as having no drawing
};
Drawings& TheDrawings() {
    static Drawings d;
    return d;
}

void DrawRegistered(const Affine2D& toScreen, std::string_view data, const Skeleton& skeleton,
                    const AnimationState& state, Color tint) {
    const SkeletonDrawing* drawing = SkeletonDrawings::Find(data);
    if (!drawing) {
        // The second member of the result is true only on first insertion, so a missing drawing is
        // logged once per name and not on every frame.
        if (TheDrawings().reported.emplace(data).second)
            Debug::LogError("skeleton data '" + std::string(data) + "' has no drawing registered");
        return;
    }
    Pen pen(toScreen, tint);
    // This shared pointer keeps the entry alive while the drawing runs. It is null when no
    // animation is set, and the drawing then receives null.
    const auto entry = state.GetCurrent(0);
    drawing->Draw(pen, skeleton, entry.get());
}

}  // namespace

namespace SkeletonDrawings {
void Register(std::string skeletonDataName, std::shared_ptr<const SkeletonDrawing> drawing) {
    TheDrawings().byName[std::move(skeletonDataName)] = std::move(drawing);
}
void SetFallback(std::shared_ptr<const SkeletonDrawing> drawing) {
    TheDrawings().fallback = std::move(drawing);
}
// A name registered with a null drawing counts as unregistered and gets the fallback, which may
// itself be null. The registry keeps ownership, so the pointer lasts only until that drawing is
// replaced or cleared.
const SkeletonDrawing* Find(std::string_view skeletonDataName) {
    const Drawings& d = TheDrawings();
    if (auto it = d.byName.find(skeletonDataName); it != d.byName.end() && it->second)
        return it->second.get();
    return d.fallback.get();
}
// Also empties the set of reported names, so missing drawings are logged afresh.
void Clear() {
    TheDrawings() = {};
}
}  // namespace SkeletonDrawings

// With a duration of 1 and a time of 2.5, a looping entry is at 0.5 and a non-looping one holds at
// 1.
float TrackEntry::animationTime() const {
    if (duration_ <= 0) return 0;
    if (!loop_) return std::min(time_, duration_);
    return std::fmod(time_, duration_);
}

// Falls back to 1 for a missing drawing or a length that is not positive, so entries made by
// SetAnimation have a duration above 0.
float AnimationState::Duration(std::string_view data, std::string_view name) {
    const SkeletonDrawing* drawing = SkeletonDrawings::Find(data);
    const float d = drawing ? drawing->Duration(name) : 1.0f;
    return d > 0 ? d : 1.0f;
}

// Starts a new entry even if the same animation is already playing. Tracks other than 0 are logged
// and give null.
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
    TrackEntry* e = current_.get();
    const float before = e->time_;
    e->time_ += dt;
    if (e->duration_ <= 0) return;
    int completions = 0;
    if (e->loop_) {
        // Counts the loop boundaries passed in this step. With a duration of 1, going from 0.5 to
        // 2.5 gives 2 - 0 = 2, so a long frame reports both completions.
        completions = static_cast<int>(std::floor(e->time_ / e->duration_)) -
                      static_cast<int>(std::floor(before / e->duration_));
    } else if (!e->completed_ && e->time_ >= e->duration_) {
        completions = 1;
    }
    if (completions == 0) return;
    // Without this extra reference, a handler calling SetAnimation or ClearTrack could free the
    // entry that e still points to.
    const auto keep = current_;  // a handler may replace the current entry
    for (int i = 0; i < completions; ++i) {
        e->completed_ = true;
        e->Complete.Invoke(e);
        Complete.Invoke(e);
    }
}

void SkeletonAnimation::Awake() {
    state.skeletonDataName = skeletonDataName;
    if (!initialSkinName.empty()) skeleton.SetSkin(initialSkinName);
    // An animation set before Awake is kept. The data name is copied first because SetAnimation
    // looks up the duration by it.
    if (!AnimationName.empty() && !state.GetCurrent(0)) state.SetAnimation(0, AnimationName, loop);
}

void SkeletonAnimation::Update() {
    if (state.skeletonDataName != skeletonDataName) state.skeletonDataName = skeletonDataName;
    state.Update(Time::deltaTime() * timeScale);
}

void SkeletonAnimation::Draw(const Camera& camera) {
    render::Painter* p = render::CurrentPainter();
    if (!p) return;
    // Drawings use a head of radius 1, so scaling by size / 2 makes it size units across.
    const Affine2D toScreen = render::WorldToScreen(camera) * render::LocalToWorld(*transform()) *
                              Affine2D::Scale(size / 2, size / 2);
    DrawRegistered(toScreen, skeletonDataName, skeleton, state, color);
}

// Draws without a camera: centre and diameter are already in the painter's screen coordinates.
void DrawSkeletonScreen(std::string_view data, const Skeleton& skeleton, const AnimationState& state,
                        Vector2 centre, float diameter, Color tint) {
    render::Painter* p = render::CurrentPainter();
    if (!p || diameter <= 0) return;
    DrawRegistered(Affine2D::Translate(centre) * Affine2D::Scale(diameter / 2, diameter / 2), data, skeleton,
                   state, tint);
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
