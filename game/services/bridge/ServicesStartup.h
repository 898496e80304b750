#pragma once
// The program's start of the services: the stand-ins made from the services simulation file,
// with the addresses of the build settings.
#include <filesystem>
#include <string>

#include "game/services/time/MyTime.h"
#include "sdk/sim/ServicesSim.h"

namespace Brisalt::Bridge {

// The setting remote_config_url (or $SNAPDOLL_REMOTE_CONFIG_URL): an http, https or file
// address; a text without a scheme names a file in the assets folder.
std::string RemoteConfigUrl();
// The setting analytics_url (or $SNAPDOLL_ANALYTICS_URL); empty: no upload.
std::string AnalyticsUploadUrl();

// Installs the analytics, attribution and phone-services stand-ins, keeping their logs in the
// data folder. `systemOpener`: addresses opened by the game reach the desktop's opener (a
// program in a real window). Throws std::runtime_error naming the file and field of a bad
// setting.
// Also answers the clock's date probe as the simulation's "time" section says.
void InstallServices(const std::filesystem::path& simFile, bool systemOpener);

// The clock's date probe as the "time" section of a services simulation says: "probe" real
// (none: the engine's web requests), online (every site answers with "date", UTC as
// 2027-01-05T08:30:00Z, or the machine's clock when empty), offline (every request fails) or
// failing (the answers carry no readable date). Answers come in the next frame. Throws
// std::runtime_error naming the file and field of a bad value.
MyTime::DateHeaderRequest DateProbeSim(const sdk::SimSection& time);

}  // namespace Brisalt::Bridge
