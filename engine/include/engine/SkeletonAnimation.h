#pragma once
// A stand-in for skeletal 2D animation: skins and named animations on track 0, drawn by code.
//
// Skeleton data "head" (the default) is the stickman's head: a round face whose colours and
// features follow the skin name (basic, captain, deadpool, hulk, ironman, luffy, spiderman,
// thanos, wolverrine, capybara, doge, panda; other names look like basic). Its expression
// follows the animation name: a name ending in "-be" is worried, one ending in "-win" is dizzy
// and broken (crossed eyes), anything else a calm idle; every one of them moves gently.
// Any other skeleton data name is a prop (a round bomb): animation names containing "boom",
// "explo" or "burst" are an explosion that ends with nothing left to draw; any other name is
// an idle pulse.
//
// Animations complete after their duration: looping ones at the end of every loop, one-shots
// once, after which they hold their last pose.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Renderer.h"

namespace engine {

class Skeleton {
public:
    void SetSkin(std::string_view name) { skin_ = std::string(name); }
    const std::string& skinName() const { return skin_; }
    void SetToSetupPose() {}

private:
    std::string skin_ = "basic";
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
    // Where the animation lengths come from ("head" or a prop), set by the owner.
    std::string skeletonDataName = "head";
    // Every animation set, in order (for checks).
    const std::vector<std::string>& history() const { return history_; }

    // Length of one pass of the stand-in animation `name` of the data `skeletonData`.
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
    std::string initialSkinName = "basic";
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
