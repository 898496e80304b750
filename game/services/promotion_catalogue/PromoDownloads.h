#pragma once
// The download routines both promotion holders share. Each is a routine for
// Component::StartCoroutine: it sends one GET on a worker, waits for it frame by frame, and on
// success calls back on the main thread. A failure logs the request's reason and calls
// nothing. Stopping the routine aborts its request, so a stopped download never delivers.
// Addresses come from the catalogue, so each one is admitted by engine/AddressPolicy.h first;
// a refused one requests nothing and calls nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Coroutine.h"
#include "engine/Texture2D.h"

namespace Brisalt::CrossPromotion {

// The phone's answer to whether an app is installed (a launch intent exists). A failing launch
// intent query is logged and reads as false; no phone services read as false.
bool IsInstalled(const std::string& bundleId);

}  // namespace Brisalt::CrossPromotion

namespace Brisalt::CrossPromotion::PromoDownloads {

// The folder of the data folder that holds downloaded clips.
inline constexpr const char* kVideoCacheFolder = "video-cache";

// Lets catalogue addresses name files of the assets and of the clip cache, and nothing else of
// this machine. The program calls it at start, before any catalogue arrives.
void AllowLocalFiles();

engine::IEnumerator Text(std::string url, std::function<void(const std::string&)> callback);
// The picture decoded (PNG, JPEG) into a texture named after its address.
engine::IEnumerator Image(std::string url, std::function<void(std::shared_ptr<engine::Texture2D>)> callback);
// Writes the bytes to the cache file of `url` (whole or not at all) and hands over its path.
engine::IEnumerator Video(std::string url, std::function<void(const std::filesystem::path&)> callback);

// The cache file of `url` when it is there.
std::optional<std::filesystem::path> Cached(std::string_view url);
// See CrossPromotionManager::VideoCachePath.
std::filesystem::path VideoCachePath(std::string_view url);

}  // namespace Brisalt::CrossPromotion::PromoDownloads
