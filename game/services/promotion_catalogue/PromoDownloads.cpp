#include "game/services/promotion_catalogue/PromoDownloads.h"

#include <openssl/evp.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "engine/AddressPolicy.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WebRequest.h"
#include "sdk/android/AndroidServices.h"
#include "sdk/sim/Services.h"

namespace Brisalt::CrossPromotion {

bool IsInstalled(const std::string& bundleId) {
    sdk::AndroidServices* android = sdk::Services::android();
    if (!android) return false;
    sdk::PackageManager& packages = android->GetPackageManager();
    try {
        return packages.GetLaunchIntentForPackage(bundleId).has_value();
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return false;
    }
}

}  // namespace Brisalt::CrossPromotion

namespace Brisalt::CrossPromotion::PromoDownloads {

namespace fs = std::filesystem;

namespace {

// What one download may bring: pictures and texts of a catalogue, clips of a few megabytes.
constexpr std::size_t kPictureBytes = 8u << 20;
constexpr std::size_t kTextBytes = 1u << 20;
constexpr std::size_t kClipBytes = 64u << 20;

// Aborts the request when its routine is stopped (a finished request ignores it).
struct AbortOnExit {
    engine::WebRequest request;
    ~AbortOnExit() {
        if (request) request.Abort();
    }
};

// Sends a GET of the admitted address whose answer this routine polls for; an empty handle,
// with nothing sent, when the address is refused.
engine::WebRequest Send(const std::string& url, std::size_t maxBytes) {
    const std::optional<engine::AddressPolicy::Address> address = engine::AddressPolicy::Admit(url);
    if (!address) return {};
    engine::WebRequest request = engine::WebRequest::Get(address->url);
    request.SetMaxResponseBytes(maxBytes);
    request.SendWebRequest();
    return request;
}

// The wait for a request. It holds a plain pointer: the routine's own handle keeps it alive.
engine::YieldInstruction Done(const engine::WebRequest* request) {
    return engine::WaitUntil{[request] { return request->isDone(); }};
}

bool Failed(const engine::WebRequest& request) {
    if (request.result() == engine::WebRequest::Result::Success) return false;
    engine::Debug::LogError(request.error());
    return true;
}

// Removes the part-written clips that ended programs left in `folder` (a kill between the
// write and the rename), once per run and folder; those of a game still running are left alone.
void SweepParts(const fs::path& folder) {
    static std::set<fs::path> swept;
    if (!swept.insert(folder).second) return;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(".part-")) continue;
        const long pid = std::strtol(name.c_str() + 6, nullptr, 10);
        if (pid > 0 && (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))
            continue;
        std::error_code gone;
        fs::remove(e.path(), gone);
    }
}

// Writes beside the final name and renames over it, so the cache never holds part of a clip.
bool WriteWhole(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    SweepParts(path.parent_path());
    static unsigned serial = 0;
    const fs::path temp =
        path.parent_path() / (".part-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            engine::Debug::LogError("cannot write " + path.string());
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        engine::Debug::LogError("cannot write " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace

engine::IEnumerator Image(std::string url, std::function<void(std::shared_ptr<engine::Texture2D>)> callback) {
    AbortOnExit guard{Send(url, kPictureBytes)};
    const engine::WebRequest& get = guard.request;
    if (!get) co_return;
    co_yield Done(&get);
    if (Failed(get)) co_return;
    auto texture = std::make_shared<engine::Texture2D>(0, 0);
    if (!texture->LoadImage(get.data())) {
        engine::Debug::LogError("not a picture: " + url);
        co_return;
    }
    texture->SetName(url);
    if (callback) callback(std::move(texture));
}

engine::IEnumerator Text(std::string url, std::function<void(const std::string&)> callback) {
    AbortOnExit guard{Send(url, kTextBytes)};
    const engine::WebRequest& get = guard.request;
    if (!get) co_return;
    co_yield Done(&get);
    if (Failed(get)) co_return;
    engine::Debug::Log("Cross text loaded: " + url);
    if (callback) callback(get.text());
}

engine::IEnumerator Video(std::string url, std::function<void(const fs::path&)> callback) {
    const fs::path path = VideoCachePath(url);
    AbortOnExit guard{Send(url, kClipBytes)};
    const engine::WebRequest& get = guard.request;
    if (!get) co_return;
    co_yield Done(&get);
    if (Failed(get)) co_return;
    if (!WriteWhole(path, get.data())) co_return;
    if (callback) callback(path);
}

std::optional<fs::path> Cached(std::string_view url) {
    const fs::path path = VideoCachePath(url);
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
    return std::nullopt;
}

fs::path VideoCachePath(std::string_view url) {
    const size_t slash = url.rfind('/');
    const std::string_view piece = slash == std::string_view::npos ? url : url.substr(slash + 1);
    // Bytes other than letters, digits, '-', '_' and a '.' that does not start the name are
    // written as %XX: the name is one plain file name, and different pieces stay different.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (size_t i = 0; i < piece.size(); ++i) {
        const auto c = static_cast<unsigned char>(piece[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || (c == '.' && i > 0);
        if (plain) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    if (name.empty()) name = "%";  // the encoding never makes a lone '%'
    constexpr size_t kMaxName = 120;
    if (name.size() > kMaxName) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        EVP_Digest(piece.data(), piece.size(), digest, &len, EVP_sha256(), nullptr);
        std::string hex;
        for (unsigned int i = 0; i < len; ++i) {
            hex += kHex[digest[i] >> 4];
            hex += kHex[digest[i] & 15];
        }
        name = name.substr(0, kMaxName - hex.size() - 1) + "~" + hex;
    }
    return engine::Paths::DataDir() / kVideoCacheFolder / name;
}

void AllowLocalFiles() {
    using Root = engine::AddressPolicy::FileRoot;
    engine::AddressPolicy::SetFileRoots({{Root::Base::Assets, {}}, {Root::Base::Data, kVideoCacheFolder}});
}

}  // namespace Brisalt::CrossPromotion::PromoDownloads
