#pragma once
// A stand-in for skeletal 2D animation: skins and named animations on track 0, drawn by code.
//
// The engine knows no skeleton's looks: a program registers a SkeletonDrawing per skeleton data
// name (and one for names with no drawing of their own), which draws the skeleton in its skin
// and pose and says how long each animation lasts. A name with neither is drawn as nothing,
// its animations last a second, and the first draw logs an error naming it.
//
// Animations complete after their duration: looping ones at the end of every loop, one-shots
// once, after which they hold their last pose.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Pen.h"
#include "engine/Renderer.h"

namespace engine {

class Skeleton;
class TrackEntry;

// How the skeletons of one data name look and move.
class SkeletonDrawing {
public:
    virtual ~SkeletonDrawing() = default;
    // Length of one pass of `animation`, seconds, above 0.
    virtual float Duration(std::string_view animation) const = 0;
    // Draws `skeleton` in the pose of `current` (null: no animation set). The pen's unit is half
    // the drawable's size across, with the origin at its centre and y up.
    virtual void Draw(Pen& pen, const Skeleton& skeleton, const TrackEntry* current) const = 0;
};

namespace SkeletonDrawings {
// Registrations last for the run (a later one for the same name replaces the earlier).
void Register(std::string skeletonDataName, std::shared_ptr<const SkeletonDrawing> drawing);
// Draws every data name that has no drawing of its own; null: none.
void SetFallback(std::shared_ptr<const SkeletonDrawing> drawing);
// The drawing for a data name: its own, else the fallback, else null.
const SkeletonDrawing* Find(std::string_view skeletonDataName);
void Clear();
}  // namespace SkeletonDrawings

class Skeleton {
public:
    void SetSkin(std::string_view name) { skin_ = std::string(name); }
    const std::string& skinName() const { return skin_; }
    void SetToSetupPose() {}

private:
    std::string skin_ = "default";
};

class TrackEntry {
public:
    const std::string& animationName() const { return name_; }
    bool loop() const { return loop_; }
    float trackTime() const { return time_; }
    // Length of one pass of the animation, seconds.
    float animationEnd() const { return duration_; }
    // Time within the current loop (one-shots stop at their end).
    float animationTime() const;
    bool isComplete() const { return completed_; }
    // Runs at each completion of this entry (every loop end for a looping one).
    Event<TrackEntry*> Complete;

private:
    friend class AnimationState;
    std::string name_;
    bool loop_ = false;
    float time_ = 0;
    float duration_ = 1;
    bool completed_ = false;
};

class AnimationState {
public:
    // Only track 0 exists; other tracks are refused with an error and return null. The name
    // is also kept when no skeleton defines it (the stand-in draws every name).
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    // Advances track 0 by dt seconds and runs the completions that fall in that time.
    void Update(float dt);
    // Runs at every completion of any entry, after the entry's own handlers.
    Event<TrackEntry*> Complete;
    // Whose drawing gives the animation lengths, set by the owner.
    std::string skeletonDataName = "head";
    // Every animation set, in order (for checks).
    const std::vector<std::string>& history() const { return history_; }

    // Length of one pass of animation `name` of the data `skeletonData`, by its drawing.
    static float Duration(std::string_view skeletonData, std::string_view name);

private:
    std::shared_ptr<TrackEntry> current_;
    std::vector<std::string> history_;
};

class SkeletonAnimation : public Renderer {
    ENGINE_COMPONENT(SkeletonAnimation)
public:
    static void DeclareFields(FieldList<SkeletonAnimation>& f);

    std::string skeletonDataName = "head";
    std::string initialSkinName = "default";
    // Played on track 0 when the component wakes, if set.
    std::string AnimationName;
    bool loop = true;
    float timeScale = 1;
    float size = 1;                // diameter in world units
    Color color = Color::white();  // multiplies everything drawn

    Skeleton skeleton;
    AnimationState state;

    void Awake() override;
    void Update() override;
    void Draw(const Camera& camera) override;
};

// Draws a skeleton in screen space (a head in a widget): centre and diameter in pixels.
void DrawSkeletonScreen(std::string_view skeletonData, const Skeleton& skeleton, const AnimationState& state,
                        Vector2 centre, float diameter, Color tint = Color::white());

}  // namespace engine
