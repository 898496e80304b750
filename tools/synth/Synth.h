#pragma once
// Small building blocks for making the game's sounds from nothing: oscillators, envelopes,
// filters, a plucked string, noise, and a mono 16-bit WAV writer. Everything is deterministic:
// the noise comes from a seeded generator, so the same program writes the same files.
#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

namespace synth {

inline constexpr int kRate = 22050;  // samples per second (mono)
inline constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

float NoteHz(float midi);  // 69 = A4 = 440 Hz
int Samples(float seconds);

class Noise {
public:
    explicit Noise(std::uint32_t seed) : rng_(seed) {}
    float Next() { return dist_(rng_); }  // white, -1..1

private:
    std::mt19937 rng_;
    std::uniform_real_distribution<float> dist_{-1.0f, 1.0f};
};

// Phase-accumulating oscillators (phase in cycles, 0..1).
float Sine(float phase);
float Triangle(float phase);
float Saw(float phase);
float Square(float phase, float duty = 0.5f);

// Attack, decay to sustain, release after `hold` seconds; t in seconds since the note began.
float Adsr(float t, float attack, float decay, float sustain, float hold, float release);
// exp(-t / tau) with a short linear attack against clicks.
float Decay(float t, float tau, float attack = 0.002f);

class OnePole {  // low-pass; HighPass is the input minus it
public:
    void SetCutoff(float hz);
    float LowPass(float x) { return y_ += a_ * (x - y_); }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float a_ = 1, y_ = 0;
};

class StateVariable {  // resonant filter, cutoff may change per sample
public:
    float LowPass(float x, float hz, float q = 0.7f);
    float BandPass() const { return band_; }

private:
    float low_ = 0, band_ = 0;
};

// A plucked string (Karplus-Strong) of `seconds`, brightness 0..1.
Buffer Pluck(float hz, float seconds, float brightness, Noise& noise);

// Adds `src` × gain into `dst` starting at sample `at` (growing dst when needed).
void Mix(Buffer& dst, const Buffer& src, int at, float gain = 1);
// A feedback echo (a cheap room); the tail is kept.
void Echo(Buffer& b, float delaySeconds, float feedback, float wet);
// Folds everything past `length` samples back onto the start, for seamless loops.
void FoldLoop(Buffer& b, int length);
// Removes any constant offset (a 20 Hz high-pass); a loop is filtered as the loop it is.
void RemoveDc(Buffer& b, bool loops);
// Scales to the peak, with short fades at both ends unless it loops.
void Normalize(Buffer& b, float peak, bool loops);

// Writes 16-bit mono PCM at kRate. Throws std::runtime_error naming the file on failure.
void WriteWav(const std::filesystem::path& file, const Buffer& b);

}  // namespace synth
