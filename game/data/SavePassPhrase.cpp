/*
 * Fetches the pass phrase through the engine's settings and turns an empty result into an
 * exception, so no caller receives an empty one.
 */
#include "game/data/SavePassPhrase.h"

#include <stdexcept>

#include "engine/Paths.h"
#include "engine/Settings.h"

std::string SavePassPhrase() {
    std::string phrase = engine::Settings::GetString("save_pass_phrase", "SNAPDOLL_SAVE_PASS");
    if (phrase.empty())
        throw std::runtime_error((engine::Paths::AssetsDir() / "settings.json").string() +
                                 ": field 'save_pass_phrase' is empty");
    return phrase;
}
