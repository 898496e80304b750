/*
 * Decides where the game's data and assets live. For both, a folder set in code wins over an
 * environment variable, which wins over a location worked out from the user's folders or the
 * executable. The overrides and the assets folder once found are kept in function-local statics
 * until Reset clears them. MoveAside renames a file to an unused name beside it, so its contents
 * are kept.
 */
#include "engine/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace engine::Paths {
namespace fs = std::filesystem;
namespace {
// Goes up on SetDataDir and Reset, so code that caches data can compare two readings to learn that
// the folder may have changed. A changed environment variable is not counted.
unsigned& Choice() {
    static unsigned n = 0;
    return n;
}

fs::path& DataOverride() {
    static fs::path p;
    return p;
}
fs::path& AssetsOverride() {
    static fs::path p;
    return p;
}
// The folder found beside or above the executable, remembered: every resource lookup asks.
fs::path& AssetsFound() {
    static fs::path p;
    return p;
}
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}
}  // namespace

fs::path DataDirPath() {
    fs::path dir = DataOverride();
    if (dir.empty()) {
        // A variable set to an empty text counts as unset, here and for the ones below.
        if (const char* env = std::getenv("SNAPDOLL_DATA_DIR"); env && *env) {
            dir = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            dir = fs::path(xdg) / "snapdoll";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            dir = fs::path(home) / ".local" / "share" / "snapdoll";
        } else {
            dir = fs::current_path() / "snapdoll-data";
        }
    }
    return dir;
}

// DataDirPath only works out the path; this also creates the folder with its missing parents. A
// folder that already exists is no error.
fs::path DataDir() {
    const fs::path dir = DataDirPath();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create data folder " + dir.string() + ": " + ec.message());
    return dir;
}

unsigned DataDirChoice() {
    return Choice();
}

void SetDataDir(const fs::path& dir) {
    DataOverride() = dir;
    ++Choice();
}

fs::path MoveAside(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = file.filename().string() + ".corrupt-" + stamp;
    fs::path aside = file.parent_path() / stem;
    std::error_code ec;
    // Two moves in the same second share a stamp, so the second gets "-2" at its end and the next
    // "-3". Without the search, rename would silently replace the file moved earlier.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = file.parent_path() / (stem + "-" + std::to_string(n));
    fs::rename(file, aside, ec);
    if (ec)
        throw std::runtime_error(file.string() + " cannot be moved aside to " + aside.filename().string() +
                                 ": " + ec.message());
    return aside;
}

fs::path AssetsDir() {
    if (!AssetsOverride().empty()) return AssetsOverride();
    // The variable is read before the remembered folder, so setting it takes effect even after a
    // search has succeeded.
    if (const char* env = std::getenv("SNAPDOLL_ASSETS_DIR"); env && *env) return env;
    if (!AssetsFound().empty()) return AssetsFound();
    // From /opt/game/bin this tries /opt/game/bin/assets, then /opt/game/assets, and so on
    // upwards. Asking for settings.json keeps an unrelated folder named assets from being taken.
    for (fs::path d = ExecutableDir(); !d.empty(); d = d.parent_path()) {
        if (fs::exists(d / "assets" / "settings.json")) return AssetsFound() = d / "assets";
        // The parent of the root is the root itself, so without this the loop would not end when
        // nothing is found.
        if (d == d.root_path()) break;
    }
    throw std::runtime_error("cannot find the assets folder beside " + ExecutableDir().string() +
                             "; pass --assets DIR");
}

void SetAssetsDir(const fs::path& dir) {
    AssetsOverride() = dir;
}

void Reset() {
    DataOverride().clear();
    ++Choice();
    AssetsOverride().clear();
    AssetsFound().clear();
}

}  // namespace engine::Paths
