/*
 * Builds sounds as float sample buffers at kRate and saves them as WAV. The oscillators and
 * envelopes are pure functions of phase or time, while the filters carry state from sample to
 * sample, so each independent signal needs its own filter object. Buffers are then layered with
 * Mix, given a tail by Echo, and either folded into a loop or left to end. Normalize comes after
 * those steps because they change the peak, and WriteWav clips whatever still exceeds full scale.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace synth {

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

int Samples(float seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

float Sine(float p) {
    return std::sin(kTau * p);
}
float Triangle(float p) {
    p -= std::floor(p);
    return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
}
float Saw(float p) {
    p -= std::floor(p);
    return 2 * p - 1;
}
float Square(float p, float duty) {
    p -= std::floor(p);
    return p < duty ? 1.0f : -1.0f;
}

// Zero-length attack or decay skips its branch, so nothing divides by zero. With a=0.1, d=0.2,
// s=0.5, hold=0.2, r=0.4, the level at hold is 0.75, and at t=0.3 a quarter of the release has
// passed, giving 0.5625.
float Adsr(float t, float a, float d, float s, float hold, float r) {
    if (t < 0) return 0;
    float level;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1 - (1 - s) * (t - a) / d;
    else
        level = s;
    if (t > hold) {
        const float k = (t - hold) / r;
        if (k >= 1) return 0;
        // Release from wherever the envelope was at `hold`.
        const float atHold = hold < a ? hold / a : (hold < a + d ? 1 - (1 - s) * (hold - a) / d : s);
        level = atHold * (1 - k);
    }
    return level;
}

float Decay(float t, float tau, float attack) {
    if (t < 0) return 0;
    const float a = t < attack ? t / attack : 1.0f;
    return a * std::exp(-t / tau);
}

void OnePole::SetCutoff(float hz) {
    // The cap keeps the cutoff below half the sample rate; a_ stays under 1, so the output
    // approaches the input without overshooting.
    a_ = 1 - std::exp(-kTau * std::min(hz, kRate * 0.45f) / kRate);
}

float StateVariable::LowPass(float x, float hz, float q) {
    const float f = 2 * std::sin(3.14159265f * std::min(hz, kRate * 0.2f) / kRate);
    const float damp = 1 / std::max(0.5f, q);
    // low_ takes the previous band_, then band_ takes the new high; this update order is part of
    // the filter, and BandPass returns the value left by the latest call.
    low_ += f * band_;
    const float high = x - low_ - damp * band_;
    band_ += f * high;
    return low_;
}

Buffer Pluck(float hz, float seconds, float brightness, Noise& noise) {
    Buffer out(static_cast<size_t>(Samples(seconds)));
    // The ring length sets the pitch, rounded to whole samples: 440 Hz gives 50 samples, which
    // sounds at 441 Hz.
    const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    std::vector<float> ring(static_cast<size_t>(period));
    OnePole shape;
    shape.SetCutoff(800 + 7000 * brightness);
    for (float& v : ring) v = shape.LowPass(noise.Next());
    size_t i = 0;
    const float keep = 0.4985f + 0.0012f * brightness;          // how long the string rings
    const size_t ramp = static_cast<size_t>(Samples(0.0015f));  // softens the very first edge
    for (size_t k = 0; k < out.size(); ++k) {
        const size_t j = (i + 1) % ring.size();
        out[k] = ring[i] * (k < ramp ? static_cast<float>(k) / static_cast<float>(ramp) : 1.0f);
        // Averaging neighbours dulls the tone on every trip round the ring. As keep is just under
        // one half, the total gain is 0.997 to 0.9994 for brightness 0 to 1, so the string fades.
        ring[i] = keep * (ring[i] + ring[j]);
        i = j;
    }
    return out;
}

void Mix(Buffer& dst, const Buffer& src, int at, float gain) {
    if (at < 0) return;
    const size_t need = static_cast<size_t>(at) + src.size();
    if (dst.size() < need) dst.resize(need, 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[static_cast<size_t>(at) + i] += src[i] * gain;
}

void Echo(Buffer& b, float delaySeconds, float feedback, float wet) {
    const size_t d = static_cast<size_t>(std::max(1, Samples(delaySeconds)));
    const size_t tail = static_cast<size_t>(Samples(delaySeconds * 6));
    Buffer out(b.size() + tail, 0.0f);
    Buffer line(d, 0.0f);
    OnePole dark;
    dark.SetCutoff(3000);
    for (size_t i = 0; i < out.size(); ++i) {
        const float dry = i < b.size() ? b[i] : 0.0f;
        // Read before overwriting: this slot still holds what was stored d samples ago. The filter
        // sits inside the feedback path, so each repeat is darker than the last.
        const float delayed = line[i % d];
        line[i % d] = dark.LowPass(dry + delayed * feedback);
        out[i] = dry + delayed * wet;
    }
    b = std::move(out);
}

void FoldLoop(Buffer& b, int length) {
    const size_t n = static_cast<size_t>(length);
    if (b.size() < n) b.resize(n, 0.0f);
    // With n=4, samples 4 and 8 both land on 0. The length must be positive, as it is the modulus.
    for (size_t i = n; i < b.size(); ++i) b[i % n] += b[i];
    b.resize(n);
}

void RemoveDc(Buffer& b, bool loops) {
    OnePole slow;
    slow.SetCutoff(20);
    // A loop's last samples lead into its first ones, so a first pass settles the filter.
    if (loops)
        for (float v : b) slow.LowPass(v);
    for (float& v : b) v -= slow.LowPass(v);
}

void Normalize(Buffer& b, float peak, bool loops) {
    // The offset goes first, since removing it afterwards would move the peak just set.
    RemoveDc(b, loops);
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : b) v *= peak / m;
    if (loops) return;
    // Usually 88 samples; the quarter-length cap keeps the two fades from overlapping in very
    // short buffers.
    const size_t fade = std::min(b.size() / 4, static_cast<size_t>(Samples(0.004f)));
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
}

void WriteWav(const std::filesystem::path& file, const Buffer& b) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const auto bytes = static_cast<std::uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : b) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<std::uint16_t>(s));
    }
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace synth
