/*
 * Keeps on/off switches as integer preferences: Set writes 1 or 0, and Get's default covers a
 * missing key.
 */
#include "game/services/promotion_catalogue/CrossPromotionCatalogue.h"

#include "engine/PlayerPrefs.h"

namespace Brisalt::CrossPromotion::DisplaySwitch {

bool Get(std::string_view key) {
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}
void Set(std::string_view key, bool on) {
    engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
}

}  // namespace Brisalt::CrossPromotion::DisplaySwitch
