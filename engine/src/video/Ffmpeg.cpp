/*
 * Opens the video libraries at run time and fills a table with the address of each function in
 * ENGINE_FFMPEG_FUNCTIONS. Ffmpeg runs Load once and keeps its outcome, success or failure, for
 * all later callers.
 */
#include "video/Ffmpeg.h"

#include <dlfcn.h>

#include <mutex>
#include <sstream>
#include <vector>

namespace engine::video {
namespace {

struct Loaded {
    FfmpegApi api;
    std::string error;
    bool ok = false;
};

Loaded Load() {
    Loaded out;
    std::vector<void*> handles;
    // Sonames of the libraries this build was made against, dependencies first.
    std::istringstream names(ENGINE_FFMPEG_LIBRARIES);
    for (std::string name; std::getline(names, name, ':');) {
        if (name.empty()) continue;
        // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL
        // keeps the library's symbols from resolving references in libraries loaded afterwards.
        void* h = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* why = ::dlerror();
            out.error = "cannot open " + name + (why ? std::string(": ") + why : std::string());
            return out;
        }
        handles.push_back(h);
    }
    // Searches the libraries in the order they were opened; the first match wins.
    auto find = [&](const char* symbol) -> void* {
        for (void* h : handles)
            if (void* p = ::dlsym(h, symbol)) return p;
        return nullptr;
    };
// The return leaves Load itself, so the first function not found ends the loading with ok still
// false and its name in the error.
#define ENGINE_FFMPEG_FIND(name)                                     \
    out.api.name = reinterpret_cast<decltype(&::name)>(find(#name)); \
    if (!out.api.name) {                                             \
        out.error = "the video libraries have no " #name;            \
        return out;                                                  \
    }
    ENGINE_FFMPEG_FUNCTIONS(ENGINE_FFMPEG_FIND)
#undef ENGINE_FFMPEG_FIND
    out.ok = true;
    return out;
}

}  // namespace

const FfmpegApi* Ffmpeg(std::string* error) {
    static std::once_flag once;
    // Never destroyed: a decoder left to end on its own may still call in while the program exits.
    static Loaded* loaded = nullptr;
    // Threads arriving during the first call wait here until loaded is set. A failed load is kept
    // too, so it is not tried again.
    std::call_once(once, [] { loaded = new Loaded(Load()); });
    if (!loaded->ok) {
        if (error) *error = loaded->error;
        return nullptr;
    }
    return &loaded->api;
}

}  // namespace engine::video
