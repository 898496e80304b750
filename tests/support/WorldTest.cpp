/*
 * Puts the engine's process-wide state back by calling the reset of each part in turn. It keeps no
 * state of its own, so a new engine global needs its own line here, or its value carries over from
 * one test to the next.
 */
#include "WorldTest.h"

#include "engine/AddressPolicy.h"
#include "engine/Audio.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/Time.h"

namespace test_support {

void ResetWorld() {
    engine::Loop::Reset();
    engine::InputInjector::Clear();
    engine::Input::Reset();
    engine::Audio::UseSilent();
    engine::Audio::ClearRecorded();
    engine::Haptics::ClearRecorded();
    engine::PlayerPrefs::Close();
    engine::Paths::Reset();
    engine::AddressPolicy::Reset();
    engine::Settings::Reload();
    engine::Physics2D::ResetSettings();
    // Null removes a function that a test may have installed, which could refer to things that
    // ended with that test.
    engine::Physics2D::SetScreenToWorld(nullptr);
    engine::Physics2D::SetPointerBlocked(nullptr);
    engine::Screen::SetSize(1080, 1920);
    engine::Time::SetTimeScale(1);
    engine::Application::ClearQuit();
    engine::TextureCache::Clear();
    engine::TextureCache::ResetStats();
    engine::TextureCache::SetIdleBudget(engine::TextureCache::kDefaultIdleBudget);
}

}  // namespace test_support
