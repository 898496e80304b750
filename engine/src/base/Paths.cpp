#include "engine/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine::Paths {
namespace fs = std::filesystem;
namespace {
fs::path& DataOverride() {
    static fs::path p;
    return p;
}
fs::path& AssetsOverride() {
    static fs::path p;
    return p;
}
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}
}  // namespace

fs::path DataDir() {
    fs::path dir = DataOverride();
    if (dir.empty()) {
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
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create data folder " + dir.string() + ": " + ec.message());
    return dir;
}

void SetDataDir(const fs::path& dir) {
    DataOverride() = dir;
}

fs::path AssetsDir() {
    if (!AssetsOverride().empty()) return AssetsOverride();
    if (const char* env = std::getenv("SNAPDOLL_ASSETS_DIR"); env && *env) return env;
    for (fs::path d = ExecutableDir(); !d.empty(); d = d.parent_path()) {
        if (fs::exists(d / "assets" / "settings.json")) return d / "assets";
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
    AssetsOverride().clear();
}

}  // namespace engine::Paths
