/*
 * Decides where a program keeps its data and finds its assets. Each answer comes from an explicit
 * override first, then an environment variable built from the program's name, then default places.
 * All choices live in function-local statics that the setters change and Reset partly clears. The
 * name has to be set before a data folder is asked for, unless SetDataDir gave one.
 */
#include "engine/Paths.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace engine::Paths {
namespace fs = std::filesystem;
namespace {
std::string& Name() {
    static std::string n;
    return n;
}
fs::path& Installed() {
    static fs::path p;
    return p;
}
// NAME_WHAT of the program: "snap-doll" gives SNAP_DOLL_DATA_DIR.
const char* Variable(const char* what) {
    if (Name().empty()) return nullptr;
    static std::string name;
    name.clear();
    for (const char c : Name()) name += c == '-' || c == '.' ? '_' : static_cast<char>(std::toupper(c));
    name += '_';
    name += what;
    return std::getenv(name.c_str());
}
// Counts changes of the data folder's choice. A caller that caches a path, as the preferences
// database does, compares this number instead of building the path again. A later change to the
// environment does not raise it.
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

void SetProgramName(const std::string& name) {
    // Setting the same name again leaves the count alone, so cached paths stay valid.
    if (name != Name()) ++Choice();
    Name() = name;
}

const std::string& ProgramName() {
    return Name();
}

// Works the path out without creating it. A variable that is set but empty counts as unset. With
// the name "snap-doll", no override and only HOME=/home/u set, the result is
// /home/u/.local/share/snap-doll.
fs::path DataDirPath() {
    fs::path dir = DataOverride();
    if (dir.empty()) {
        const std::string& name = Name();
        if (name.empty())
            throw std::logic_error(
                "no data folder: the program has no name (Paths::SetProgramName) and none was set");
        if (const char* env = Variable("DATA_DIR"); env && *env) {
            dir = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            dir = fs::path(xdg) / name;
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            dir = fs::path(home) / ".local" / "share" / name;
        } else {
            dir = fs::current_path() / (name + "-data");
        }
    }
    return dir;
}

fs::path DataDir() {
    fs::path dir = DataDirPath();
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
    // Files moved aside within the same second share a stamp, so the second gets "-2" and the
    // third "-3". Without this the rename could replace an earlier copy.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = file.parent_path() / (stem + "-" + std::to_string(n));
    fs::rename(file, aside, ec);
    if (ec)
        throw std::runtime_error(file.string() + " cannot be moved aside to " + aside.filename().string() +
                                 ": " + ec.message());
    return aside;
}

fs::path AssetsDir() {
    // The override and the variable are asked on each call and not remembered, so they win even
    // after a folder was found.
    if (!AssetsOverride().empty()) return AssetsOverride();
    if (const char* env = Variable("ASSETS_DIR"); env && *env) return env;
    if (!AssetsFound().empty()) return AssetsFound();
    const fs::path exe = ExecutableDir();
    // An installed program first, so that no stray folder above it is taken instead.
    if (!Installed().empty() && fs::exists(exe / Installed() / "settings.json"))
        return AssetsFound() = (exe / Installed()).lexically_normal();
    // From /opt/game/bin this tries /opt/game/bin/assets, then /opt/game/assets, and so on up. The
    // root is its own parent, so the loop needs the break there to end.
    for (fs::path d = exe; !d.empty(); d = d.parent_path()) {
        if (fs::exists(d / "assets" / "settings.json")) return AssetsFound() = d / "assets";
        if (d == d.root_path()) break;
    }
    throw std::runtime_error("cannot find the assets folder beside " + ExecutableDir().string() +
                             "; pass --assets DIR");
}

void SetAssetsDir(const fs::path& dir) {
    AssetsOverride() = dir;
}

void SetInstalledAssets(const fs::path& relative) {
    Installed() = relative;
    AssetsFound().clear();
}

// The program name and the installed assets path survive a reset.
void Reset() {
    DataOverride().clear();
    ++Choice();
    AssetsOverride().clear();
    AssetsFound().clear();
}

}  // namespace engine::Paths
