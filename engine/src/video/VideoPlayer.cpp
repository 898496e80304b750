#include "engine/VideoPlayer.h"

#include <algorithm>
#include <chrono>

#include "engine/AddressPolicy.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "video/Decoder.h"

namespace engine {

// A copy plays nothing until it is told to; it shares no decoder with the original.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      url(other.url),
      isLooping(other.isLooping),
      playOnAwake(other.playOnAwake),
      targetTexture(other.targetTexture),
      timeoutSeconds(other.timeoutSeconds),
      errorReceived(other.errorReceived) {}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    if (url.empty()) return;
    if (!isActiveAndEnabled()) {
        pending_ = true;
        return;
    }
    pending_ = false;
    decoder_.reset();
    const std::optional<AddressPolicy::Address> source = AddressPolicy::Admit(url);
    if (!source) {
        // The refusal is logged by the policy, once per address.
        Stop();
        if (errorReceived) errorReceived("the address is refused");
        return;
    }
    const int w = targetTexture ? targetTexture->width() : 0;
    const int h = targetTexture ? targetTexture->height() : 0;
    const double seconds = timeoutSeconds > 0.001 ? std::min(timeoutSeconds, 3600.0) : 0.001;  // NaN too
    const auto timeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    decoder_ = std::make_unique<video::Decoder>(*source, w, h, isLooping, timeout);
    playing_ = true;
    clock_ = 0;
    shown_ = 0;
}

void VideoPlayer::Stop() {
    decoder_.reset();
    pending_ = false;
    playing_ = false;
    clock_ = 0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake || pending_) Play();
}

void VideoPlayer::OnDisable() {
    decoder_.reset();
    playing_ = false;
    clock_ = 0;
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::Fail(const std::string& message) {
    Stop();
    Debug::LogError("VideoPlayer: cannot play '" + url + "': " + message);
    if (errorReceived) errorReceived(message);
}

void VideoPlayer::Update() {
    if (!playing_ || !decoder_) return;
    clock_ += Time::unscaledDeltaTime();
    // Without a window nobody watches in real time: wait for a local file, so every run shows
    // the same pictures. Never for a network, whose pictures come when they come.
    const bool wait = Rendering::mode() != Rendering::Mode::Window && decoder_->local();
    std::optional<video::Picture> picture = decoder_->Take(clock_, wait);
    if (picture) {
        // A picture shared from the assets cannot be written: the video then gets its own.
        if (!targetTexture || targetTexture->shared() || targetTexture->width() != picture->width ||
            targetTexture->height() != picture->height)
            targetTexture = std::make_shared<Texture2D>(picture->width, picture->height);
        targetTexture->mutablePixels() = std::move(picture->pixels);
        targetTexture->Apply();
        ++shown_;
        return;
    }
    if (auto error = decoder_->error()) return Fail(*error);
    if (decoder_->finished()) {
        decoder_.reset();
        playing_ = false;
    }
}

}  // namespace engine
