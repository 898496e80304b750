/*
 * Renders the game's sound effects and music from formulas as buffers of float samples at kRate.
 * Small voices (a falling tone, a noise burst, a bell) are layered with Mix, given an echo in some
 * sounds, and levelled with Normalize as the last step. Music does the same for a whole four-bar
 * loop described by a Song. Noise generators are local to one rendering and start from a fixed
 * seed, then pass by reference through its voices, so the order of the calls decides which noise
 * each voice gets. AllSounds ties the renderers to their names.
 */
#include "Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {
namespace {

// Time in seconds of sample i, the clock for envelopes and fixed pitches.
float T(size_t i) {
    return static_cast<float>(i) / kRate;
}

// A tone with a falling pitch: a drum or a thud.
Buffer Drop(float fromHz, float toHz, float seconds, float glide, float tau) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    // Phase counts cycles and is summed sample by sample because the pitch moves; Sine(f * t)
    // would apply each new pitch to all the time already passed and bend the sweep.
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        // Starts at fromHz and closes 63% of the gap every `glide` seconds. Hit goes from 150
        // towards 48 Hz with a glide of 0.04, so after 0.04 s it is near 86 Hz.
        const float f = toHz + (fromHz - toHz) * std::exp(-t / glide);
        phase += f / kRate;
        b[i] = Sine(phase) * Decay(t, tau);
    }
    return b;
}

// A burst of filtered noise.
Buffer Burst(float seconds, float tau, float lowHz, float highHz, Noise& n) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    OnePole lo, hi;
    // The names cross over on purpose: the low-pass takes the upper limit and the high-pass the
    // lower one, which leaves the band between lowHz and highHz.
    lo.SetCutoff(highHz);
    hi.SetCutoff(lowHz);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = hi.HighPass(lo.LowPass(n.Next())) * Decay(T(i), tau, 0.0005f);
    return b;
}

// A bell-like note: a few sine partials that fade at different speeds.
Buffer Bell(float hz, float seconds, float tau) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        // Higher partials die sooner: with tau 0.25 the three fade at 0.25, 0.125 and 0.075 s. The
        // third sits slightly off a whole multiple, at 3.01. The pitch is fixed, so hz * t serves
        // as the phase.
        b[i] = Sine(hz * t) * Decay(t, tau) + 0.45f * Sine(2 * hz * t) * Decay(t, tau * 0.5f) +
               0.2f * Sine(3.01f * hz * t) * Decay(t, tau * 0.3f);
    }
    return b;
}

Buffer Click() {
    Noise n(11);
    Buffer b(static_cast<size_t>(Samples(0.06f)));
    OnePole hp;
    hp.SetCutoff(2500);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        b[i] = 0.8f * Sine(1700 * t) * Decay(t, 0.009f, 0.0005f) +
               0.5f * hp.HighPass(n.Next()) * Decay(t, 0.002f, 0.0002f);
    }
    // The last argument is false for the one-shot sounds and true for the loops, CarEngine and
    // Music.
    Normalize(b, 0.8f, false);
    return b;
}

// Four rising notes start 0.11 s apart, each bell doubled by a pluck an octave higher, and a held
// chord enters at 0.5 s. The buffer starts empty and relies on Mix to lengthen it.
Buffer Win() {
    Noise n(12);
    Buffer b;
    const std::array<float, 4> run = {72, 76, 79, 84};
    for (size_t k = 0; k < run.size(); ++k) {
        const int at = Samples(0.11f * static_cast<float>(k));
        Mix(b, Bell(NoteHz(run[k]), 0.7f, 0.25f), at, 0.5f);
        Mix(b, Pluck(NoteHz(run[k] + 12), 0.5f, 0.8f, n), at, 0.25f);
    }
    for (float note : {84.0f, 88.0f, 91.0f}) Mix(b, Bell(NoteHz(note), 1.3f, 0.45f), Samples(0.5f), 0.35f);
    Mix(b, Pluck(NoteHz(96), 1.0f, 1.0f, n), Samples(0.5f), 0.2f);
    // Applied after all notes are in, so run and chord both echo, and before Normalize, so the
    // echoes count in the final level.
    Echo(b, 0.13f, 0.3f, 0.25f);
    Normalize(b, 0.85f, false);
    return b;
}

Buffer Hit() {
    Noise n(13);
    Buffer b = Drop(150, 48, 0.32f, 0.04f, 0.09f);
    Mix(b, Burst(0.08f, 0.015f, 60, 900, n), 0, 0.6f);
    Normalize(b, 0.9f, false);
    return b;
}

Buffer BoneBreak() {
    Noise n(14);
    Buffer b(static_cast<size_t>(Samples(0.4f)), 0.0f);
    // A few dry cracks close together, then the thump of the limb.
    const std::array<std::pair<float, float>, 5> cracks = {
        {{0.0f, 1.0f}, {0.018f, 0.7f}, {0.047f, 0.85f}, {0.08f, 0.45f}, {0.13f, 0.25f}}};
    for (auto [at, gain] : cracks) {
        Buffer c(static_cast<size_t>(Samples(0.05f)));
        // A fresh filter for each crack, so the ringing of one does not leak into the next.
        StateVariable f;
        for (size_t i = 0; i < c.size(); ++i) {
            // The call is made to advance the filter and its low-pass result is dropped; BandPass
            // then reads the same step, so the two lines must keep this order.
            f.LowPass(n.Next() * Decay(T(i), 0.006f, 0.0002f), 2600, 2.0f);
            c[i] = f.BandPass() * 2;
        }
        Mix(b, c, Samples(at), gain);
    }
    Mix(b, Drop(120, 60, 0.2f, 0.03f, 0.05f), 0, 0.5f);
    Normalize(b, 0.9f, false);
    return b;
}

Buffer Die1() {
    // A falling whistle with a wobble.
    Buffer b(static_cast<size_t>(Samples(0.8f)));
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        // Falls by an equal ratio in equal times: 950 Hz at the start, about 503 at 0.4 s and 266
        // at 0.8 s. The wobble moves it 3% either way, seven times a second.
        const float f = 950 * std::pow(0.28f, t / 0.8f) * (1 + 0.03f * Sine(7 * t));
        phase += f / kRate;
        // The release starts at 0.6 s and takes 0.2 s, so it ends with the 0.8 s buffer and does
        // not click. The triangle shares the phase and stays an octave above.
        b[i] = (Sine(phase) + 0.2f * Triangle(2 * phase)) * Adsr(t, 0.02f, 0.1f, 0.8f, 0.6f, 0.2f);
    }
    Echo(b, 0.09f, 0.2f, 0.2f);
    Normalize(b, 0.75f, false);
    return b;
}

Buffer Die2() {
    // Four sad brass steps down, the last one wavering.
    Buffer b;
    // MIDI notes, a semitone apart. They start every 0.3 s and the first three last 0.28 s, which
    // leaves a short gap between steps.
    const std::array<float, 4> notes = {55, 54, 53, 52};
    for (size_t k = 0; k < notes.size(); ++k) {
        const bool last = k + 1 == notes.size();
        const float len = last ? 0.9f : 0.28f;
        Buffer note(static_cast<size_t>(Samples(len)));
        float phase = 0;
        StateVariable f;
        for (size_t i = 0; i < note.size(); ++i) {
            const float t = T(i);
            // The wavering grows in over the first third of a second: 0.6% at 0.1 s, then 2% from
            // there on.
            const float vib = last ? 1 + 0.02f * Sine(5.5f * t) * std::min(1.0f, t * 3) : 1;
            phase += NoteHz(notes[k]) * vib / kRate;
            const float env = Adsr(t, 0.03f, 0.08f, 0.75f, len - 0.08f, 0.08f);
            // The filter opens with the loudness, from 500 Hz in silence to 2300 Hz at full level,
            // so louder moments are also brighter.
            note[i] = f.LowPass(Saw(phase), 500 + 1800 * env, 1.2f) * env;
        }
        Mix(b, note, Samples(0.3f * static_cast<float>(k)), 0.8f);
    }
    Normalize(b, 0.8f, false);
    return b;
}

Buffer Explosion() {
    Noise n(15);
    Buffer b(static_cast<size_t>(Samples(1.5f)));
    StateVariable f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        // The rumble darkens as it fades: the cutoff is 4000 Hz at the start, about 1600 after
        // 0.12 s, and nears 200.
        const float cutoff = 200 + 3800 * std::exp(-t / 0.12f);
        b[i] = f.LowPass(n.Next(), cutoff, 0.9f) * Decay(t, 0.4f, 0.001f) * 1.6f;
    }
    Mix(b, Drop(90, 38, 1.2f, 0.15f, 0.45f), 0, 0.8f);
    Mix(b, Burst(0.05f, 0.008f, 500, 6000, n), 0, 0.7f);
    Normalize(b, 0.95f, false);
    return b;
}

// Makes a seamless loop of `length` samples out of a longer rendering by cross-fading its
// overhang into the start.
Buffer Crossfade(Buffer x, int length, int fade) {
    // `x` must hold at least length + fade samples, and `fade` must not exceed `length`, or the
    // copies run past the buffers.
    Buffer out(x.begin(), x.begin() + length);
    for (int i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the loop opens with x[length], the very sample that follows
        // the loop's last one. By the end of the fade it is back on the start of `x`.
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        out[static_cast<size_t>(i)] =
            x[static_cast<size_t>(i)] * k + x[static_cast<size_t>(length + i)] * (1 - k);
    }
    return out;
}

Buffer CarEngine() {
    Noise n(16);
    const int length = kRate;  // one second: 38 and 76 Hz repeat in it exactly
    const int fade = Samples(0.1f);
    // Rendered longer than the loop because the noise does not repeat as the tones do; the extra
    // 0.1 s is what Crossfade blends into the start.
    Buffer b(static_cast<size_t>(length + fade));
    OnePole lo, rough;
    lo.SetCutoff(700);
    rough.SetCutoff(300);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        const float firing = Square(38 * t, 0.3f) * 0.6f + Saw(76 * t) * 0.4f;
        // 6 Hz also fits a whole number of times into the second; a fractional rate would make the
        // throb jump at the seam.
        const float throb = 0.8f + 0.2f * Sine(6 * t);
        b[i] = lo.LowPass(firing) * throb + 0.25f * rough.LowPass(n.Next());
    }
    b = Crossfade(std::move(b), length, fade);
    Normalize(b, 0.7f, true);
    return b;
}

Buffer Splash() {
    Noise n(17);
    Buffer b = Burst(0.7f, 0.16f, 300, 5000, n);
    for (float& v : b) v *= 0.8f;
    // Droplets: short rising chirps scattered after the splash.
    for (int k = 0; k < 9; ++k) {
        // Time and pitch both draw from the noise left after the burst, so swapping these two
        // lines changes the sound.
        const float at = 0.05f + 0.06f * static_cast<float>(k) + 0.02f * n.Next();
        const float base = 500 + 300 * (n.Next() + 1);
        Buffer d(static_cast<size_t>(Samples(0.06f)));
        float phase = 0;
        for (size_t i = 0; i < d.size(); ++i) {
            const float t = T(i);
            // The pitch climbs with time, to 1.36 times the base at the end of the 0.06 s chirp.
            phase += base * (1 + 6 * t) / kRate;
            d[i] = Sine(phase) * Decay(t, 0.015f);
        }
        // Later droplets are quieter: the gain goes from 0.35 for the first to about 0.13 for the
        // ninth.
        Mix(b, d, Samples(std::max(0.0f, at)), 0.35f * (1 - 0.08f * static_cast<float>(k)));
    }
    Normalize(b, 0.85f, false);
    return b;
}

// --- Music -------------------------------------------------------------------------------

struct Song {
    float bpm;
    std::array<std::array<float, 3>, 4> chords;  // one per bar, as MIDI notes
    // A negative index is a rest.
    std::array<int, 8> arp;                      // chord-tone index per eighth (3 = the octave)
    bool drive;                                  // in-game: a kick on every beat, claps, busy bass
    std::uint32_t seed;
};

Buffer Kick() {
    return Drop(130, 45, 0.3f, 0.03f, 0.12f);
}

// Each layer gets its own buffer so that it can be treated alone before the mix. Plucks and drums
// draw from one noise generator bar by bar, so an added note also alters the noise of what
// follows.
Buffer Music(const Song& s) {
    Noise n(s.seed);
    const float beat = 60.0f / s.bpm;
    // Four bars of four beats. At 96 bpm a beat is 0.625 s and the loop 10 s.
    const int length = Samples(16 * beat);
    Buffer pad, plucks, drums, bass;
    for (int bar = 0; bar < 4; ++bar) {
        const auto& ch = s.chords[static_cast<size_t>(bar)];
        const float barStart = 4 * beat * static_cast<float>(bar);
        // Pad: the chord held for the bar, soft and round.
        for (float note : ch) {
            const float hz = NoteHz(note);
            // Longer than the bar by 0.6 s, so the chord's release overlaps the next bar instead
            // of being cut off.
            Buffer v(static_cast<size_t>(Samples(4 * beat + 0.6f)));
            for (size_t i = 0; i < v.size(); ++i) {
                const float t = T(i);
                v[i] = (Sine(hz * t) + 0.3f * Triangle(hz * t * 1.003f)) *
                       Adsr(t, 0.25f, 0.6f, 0.55f, 4 * beat - 0.15f, 0.6f);
            }
            Mix(pad, v, Samples(barStart), 0.12f);
        }
        // Plucked arpeggio on eighths, an octave up.
        for (int e = 0; e < 8; ++e) {
            const int idx = s.arp[static_cast<size_t>(e)];
            if (idx < 0) continue;
            // Index 3 is the root an octave up, and the whole figure is raised by another octave.
            // For the chord 60, 64, 67, index 0 gives 72 and index 3 gives 84.
            const float note = (idx == 3 ? ch[0] + 12 : ch[static_cast<size_t>(idx)]) + 12;
            Mix(plucks, Pluck(NoteHz(note), 0.9f, 0.55f, n),
                Samples(barStart + beat / 2 * static_cast<float>(e)), e % 2 ? 0.22f : 0.3f);
        }
        // Bass on the root.
        const std::array<float, 4> steps =
            s.drive ? std::array<float, 4>{0, 1.5f, 2, 3.5f} : std::array<float, 4>{0, 2.5f, -1, -1};
        // Steps are beats within the bar, and -1 fills unused places: a calm song has two bass
        // notes per bar, a driving one four.
        for (float st : steps) {
            if (st < 0) continue;
            const float hz = NoteHz(ch[0] - 24);
            Buffer v(static_cast<size_t>(Samples(beat * 1.2f)));
            for (size_t i = 0; i < v.size(); ++i) {
                const float t = T(i);
                v[i] =
                    (Triangle(hz * t) + 0.25f * Sine(2 * hz * t)) * Decay(t, s.drive ? 0.18f : 0.35f, 0.004f);
            }
            Mix(bass, v, Samples(barStart + beat * st), 0.35f);
        }
        // Drums.
        for (int b = 0; b < 4; ++b) {
            const float at = barStart + beat * static_cast<float>(b);
            // A driving song has the kick on all four beats; a calm one only on the first and
            // third, and softer.
            if (s.drive || b % 2 == 0) Mix(drums, Kick(), Samples(at), s.drive ? 0.5f : 0.35f);
            if (s.drive && b % 2 == 1) Mix(drums, Burst(0.2f, 0.05f, 900, 6000, n), Samples(at), 0.22f);
            Mix(drums, Burst(0.05f, 0.012f, 5000, 10000, n), Samples(at + beat / 2), s.drive ? 0.14f : 0.08f);
        }
    }
    // Done before the mix so that only the plucks echo, three quarters of a beat later and so in
    // time with the tempo.
    Echo(plucks, beat * 0.75f, 0.35f, 0.3f);
    Buffer mix;
    Mix(mix, pad, 0);
    Mix(mix, plucks, 0);
    Mix(mix, bass, 0);
    Mix(mix, drums, 0);
    // The last bar's pads and echoes ring past `length`. The level is set after this step because
    // folding changes the sums.
    FoldLoop(mix, length);
    Normalize(mix, 0.7f, true);
    return mix;
}

// The values follow the order of Song's fields. The closing -1 leaves the last eighth of each bar
// silent.
Buffer Menu1() {
    return Music({104,
                  {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}},
                  {0, 1, 2, 1, 3, 1, 2, -1},
                  false,
                  21});
}
Buffer Menu2() {
    return Music({96,
                  {{{53, 57, 60}, {50, 53, 57}, {58, 62, 65}, {60, 64, 67}}},
                  {0, 2, 1, 2, 3, 2, 1, 2},
                  false,
                  22});
}
// The drive flag is what sets the in-game songs apart from the menu ones: more bass notes and
// kicks, and claps on the second and fourth beats.
Buffer InGame1() {
    return Music({122,
                  {{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}},
                  {0, 1, 2, 3, 2, 1, 0, 1},
                  true,
                  23});
}
// The figure opens on index 3, so the first bar starts at note 74, two octaves above its root of
// 50.
Buffer InGame2() {
    return Music({116,
                  {{{50, 53, 57}, {58, 62, 65}, {53, 57, 60}, {48, 52, 55}}},
                  {3, 2, 1, 2, 0, 2, 1, -1},
                  true,
                  24});
}

}  // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. Entries hold
// the functions themselves, so listing the sounds renders nothing. The flag is true for the
// looping sounds, and a new one must join end to start as CarEngine and Music do.
const std::vector<Sound>& AllSounds() {
    static const std::vector<Sound> all = {
        {"click", "button click", false, Click},
        {"win", "level won jingle", false, Win},
        {"hit", "a part hits a hazard", false, Hit},
        {"bonebreak", "a joint snaps", false, BoneBreak},
        {"die1", "the stickman broke: a falling whistle", false, Die1},
        {"die2", "the stickman broke: sad brass", false, Die2},
        {"explosion", "a bomb goes off", false, Explosion},
        {"car", "car engine, looping", true, CarEngine},
        {"splash", "water splash", false, Splash},
        {"menu1", "menu music, looping", true, Menu1},
        {"menu2", "menu music, looping", true, Menu2},
        {"ingame1", "in-game music, looping", true, InGame1},
        {"ingame2", "in-game music, looping", true, InGame2},
    };
    return all;
}

}  // namespace synth
