/*
 * Turns relative resource paths into files below the assets folder, reads text from them, and
 * builds prefabs as template objects. A prefab request goes first to the builders registered in
 * code and then to the file loaders, matched by the extension each was registered under. Both
 * registries are static maps inside accessor functions and stay filled until ClearRegistry. Failed
 * lookups surface as ResourceError, which Exists turns into false.
 */
#include "engine/Resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "core/World.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"

namespace engine::Resources {
namespace fs = std::filesystem;
namespace {
// Being static inside a function, the map is made on the first call, so registering is possible
// even during static initialisation elsewhere. The std::less<> comparator allows lookup by
// string_view without building a string.
std::map<std::string, PrefabBuilder, std::less<>>& Builders() {
    static std::map<std::string, PrefabBuilder, std::less<>> m;
    return m;
}
std::map<std::string, PrefabFileLoader, std::less<>>& Loaders() {
    static std::map<std::string, PrefabFileLoader, std::less<>> m;
    return m;
}
// Resource paths are relative and never climb out of the assets folder.
void CheckPath(std::string_view path) {
    // The test is for two dots in a row anywhere, so a name such as "a..b" is refused as well as
    // "../a".
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos)
        throw ResourceError("resource path '" + std::string(path) + "' is not a plain relative path");
}
// The handle owns the template: its deleter tears down and deletes the whole tree at once, without
// waiting for the destroy queue.
Prefab MakeHandle(GameObject* root) {
    return Prefab(root, [](GameObject* g) {
        if (g) World::Get().DestroyNow(g);
    });
}
}  // namespace

fs::path Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    CheckPath(path);
    // What was found is remembered: the files of an assets folder stay where they are while the
    // game runs, and a screen loading its pictures would otherwise ask the file system for each.
    // What was not found is looked for again (a test may write it next).
    static std::unordered_map<std::string, fs::path> found;
    // The key holds the folder, the path and the extensions in order, so a changed assets folder
    // or another extension list never gets an earlier answer.
    std::string key = Paths::AssetsDir().string();
    key += '\n';
    key += path;
    for (std::string_view ext : extensions) {
        key += '\n';
        key += ext;
    }
    if (auto it = found.find(key); it != found.end()) return it->second;
    const fs::path base = Paths::AssetsDir() / fs::path(std::string(path));
    // The first extension that names a regular file wins, so the caller's order is a priority. An
    // empty extension tries the path as given.
    for (std::string_view ext : extensions) {
        fs::path p = base;
        p += std::string(ext);
        if (fs::is_regular_file(p)) return found.emplace(std::move(key), p).first->second;
    }
    throw ResourceError("resource '" + std::string(path) + "' not found in " + Paths::AssetsDir().string());
}

bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions) {
    try {
        Find(path, extensions);
        return true;
    } catch (const ResourceError&) {
        return false;
    }
}

// For "notes", this tries "notes.txt", then "notes.json", then "notes". Binary mode keeps line
// endings as they are in the file.
std::string LoadText(std::string_view path) {
    const fs::path file = Find(path, {".txt", ".json", ""});
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ResourceError("resource '" + std::string(path) + "' cannot be read: " + file.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void RegisterPrefab(std::string path, PrefabBuilder builder) {
    Builders()[std::move(path)] = std::move(builder);
}
void RegisterPrefabLoader(std::string extension, PrefabFileLoader loader) {
    Loaders()[std::move(extension)] = std::move(loader);
}
void ClearRegistry() {
    Builders().clear();
    Loaders().clear();
}

// Builders are asked before the path rule applies, so a registered name need not be a plain path.
// A bad path gives false here, where LoadPrefab throws.
bool HasPrefab(std::string_view path) {
    if (Builders().count(path)) return true;
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return false;
    for (auto& entry : Loaders()) {
        fs::path file = Paths::AssetsDir() / fs::path(std::string(path));
        file += entry.first;
        if (fs::is_regular_file(file)) return true;
    }
    return false;
}

// The template is named after the last path part: "enemies/boss" gives "boss".
Prefab LoadPrefab(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::string leaf(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (auto it = Builders().find(path); it != Builders().end()) {
        // The handle exists before the builder runs, so a builder that throws leaves no half-made
        // template behind.
        Prefab p = MakeHandle(GameObject::CreateTemplate(leaf));
        it->second(*p);
        return p;
    }
    CheckPath(path);
    // The map is sorted, so when several files match, the alphabetically first extension is used.
    for (auto& [ext, loader] : Loaders()) {
        fs::path file = Paths::AssetsDir() / fs::path(std::string(path));
        file += ext;
        if (!fs::is_regular_file(file)) continue;
        Prefab p = MakeHandle(GameObject::CreateTemplate(leaf));
        loader(*p, file);
        return p;
    }
    throw ResourceError("resource '" + std::string(path) + "' not found in " + Paths::AssetsDir().string());
}

}  // namespace engine::Resources
