#pragma once
// A sound from the assets: AudioClip::Load("Sounds/win") reads assets/Sounds/win.wav (or .ogg).
// The samples are decoded when the clip is first played on the device; the silent backend only
// needs the clip's length.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Throws ResourceError naming the path when the file is missing or not a sound.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // A clip that exists only by name and length (tests, generated sounds of the silent backend).
    static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }  // the resource path
    float length() const { return length_; }           // seconds
    const std::string& file() const { return file_; }

    // The device's decoded samples (a Mix_Chunk), owned by the clip; null until loaded.
    void* deviceData() const { return chunk_; }
    void SetDeviceData(void* chunk) { chunk_ = chunk; }

private:
    AudioClip() = default;
    std::string name_;
    std::string file_;
    float length_ = 0;
    void* chunk_ = nullptr;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
