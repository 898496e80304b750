/*
 * Gates each pulse on the player store, testing for null before reading the setting through it.
 */
#include "game/data/Vibration.h"

#include "engine/Haptics.h"
#include "game/data/Manager.h"

void Vibration::Vibrate(int milliseconds) {
    const Zorvin::Manager* store = Zorvin::Manager::instance;
    if (!store || store->isOffVibration() || milliseconds <= 0) return;
    engine::Haptics::Vibrate(milliseconds);
}
