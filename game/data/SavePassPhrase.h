#pragma once
// The pass phrase of the player's save files: the build setting "save_pass_phrase" of
// assets/settings.json, or $SNAPDOLL_SAVE_PASS when that is set. Every program that opens a
// save file takes it from here, so they all agree. It is a secret: never log it.
#include <string>

// Throws std::runtime_error naming settings.json and the field when the setting is missing or
// empty (an empty phrase would silently give files that any build can read).
std::string SavePassPhrase();
