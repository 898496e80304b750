#pragma once
// Plays a video from an address into a texture that a RawImage draws. The address is checked
// by engine/AddressPolicy.h when playback starts: an http or https address, or a file inside
// the folders the program allows; anything else is refused there and nothing is opened.
// Decoding runs on a worker thread of the player; finished pictures are shown on the main
// thread in Update, each when the playback clock reaches its time stamp. The clock runs on
// unscaled time, so a video goes on while the game's time scale is 0.
//
// No frame waits for a network: a picture that has not arrived is simply not shown yet. Only a
// headless run (no window) playing a local file waits for the decoder whenever the due picture
// is not decoded yet, so a run on the virtual clock shows the same picture at the same frame
// every time; a window never waits and drops pictures that come too late.
//
// Only pictures are decoded: sound tracks are ignored, so every video plays silent.
//
// Disabling the component or deactivating its object stops playback and the worker. A source
// that cannot be opened or decoded stops playback, logs one error naming the address and
// raises errorReceived; it leaves the texture and every object as they were.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Texture2D.h"

namespace engine {

namespace video {
class Decoder;
}

class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer)
public:
    VideoPlayer();
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    // Where the video comes from; takes effect at the next Play.
    std::string url;
    bool isLooping = true;
    // Starts playing when the component is enabled with a url.
    bool playOnAwake = false;
    // Pictures are scaled to this texture's size. When none is set (or it is a picture shared
    // from the assets), the player makes one at the video's own size with the first picture.
    std::shared_ptr<Texture2D> targetTexture;
    // How long opening the source, or any one read from it, may take before playback fails.
    double timeoutSeconds = 10;
    // Raised once per Play that fails, with the reason.
    std::function<void(const std::string& message)> errorReceived;

    // Starts from the beginning (again when already playing). While the component is not active
    // and enabled, playback starts when it next is (its panel shown); without a url, nothing.
    void Play();
    // Stops and rewinds; the texture keeps the last picture shown.
    void Stop();

    bool isPlaying() const { return playing_; }
    // Seconds of playback since Play, growing across loops.
    double time() const { return clock_; }
    // Pictures shown since Play.
    long frame() const { return shown_; }
    // The texture pictures go to: targetTexture, or the one the player made.
    const std::shared_ptr<Texture2D>& texture() const { return targetTexture; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Fail(const std::string& message);

    std::unique_ptr<video::Decoder> decoder_;
    bool playing_ = false;
    bool pending_ = false;  // Play was called while off
    double clock_ = 0;
    long shown_ = 0;
};

}  // namespace engine
