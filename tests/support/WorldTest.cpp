#include "support/WorldTest.h"

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace test_support {

void ResetWorld() {
    engine::Loop::Reset();
    engine::InputInjector::Clear();
    engine::Input::Reset();
    engine::Audio::UseSilent();
    engine::Audio::ClearRecorded();
    engine::PlayerPrefs::Close();
    engine::Paths::Reset();
    engine::Settings::Reload();
    engine::Physics2D::ResetSettings();
    engine::Screen::SetSize(1080, 1920);
    engine::Time::SetTimeScale(1);
    engine::Application::ClearQuit();
}

}  // namespace test_support
