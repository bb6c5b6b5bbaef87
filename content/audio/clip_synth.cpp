/*
 * Computes the game's sound clips from formulas, as one float per sample. ClipSynth::render finds
 * a recipe by the clip's name, makes a silent buffer of the clip's length, wraps it in a Track and
 * hands that to the recipe. Recipes either mix overlapping notes in through Track::note, which
 * adds to what is there, or assign the samples one by one. The three music loops layer their notes
 * first, then soften and normalise the sum. Noise comes from generators with fixed seeds, so a
 * clip does not vary from one render to the next.
 */
#include "content/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>

namespace content {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A clip being written: samples and the rate. Loops write their notes' tails round to the
// start, so the end flows into the beginning.
struct Track {
    // Borrowed from render, which owns the samples; a Track must not outlive them.
    std::vector<float>& out;
    float rate;
    bool wrap;
    // May be null. It is read only at the start of a note, so recipes that assign their samples
    // directly run to their end whatever it says.
    const std::atomic<bool>* cancel = nullptr;

    int size() const { return static_cast<int>(out.size()); }
    float seconds() const { return static_cast<float>(out.size()) / rate; }
    // Writes `voice(t)` for t in [0, length) seconds from `start`.
    template <class Voice>
    void note(float start, float length, Voice&& voice) {
        int n = size();
        // An empty clip would make the remainder below divide by zero. Once cancelled, further
        // notes are skipped but the one being written finishes. Relaxed order is enough, as the
        // flag guards no other data.
        if (n == 0 || (cancel && cancel->load(std::memory_order_relaxed))) return;
        int at = static_cast<int>(std::lround(start * rate));
        int count = static_cast<int>(length * rate);
        if (wrap) {
            // With n = 100, a note at 90 lasting 30 samples fills 90 to 99 and then 0 to 19. A
            // note longer than the loop goes round again and adds to itself.
            at %= n;
            // In C++ the remainder of a negative start is negative: -10 % 100 is -10, which this
            // turns into 90.
            if (at < 0) at += n;
            for (int k = 0; k < count; ++k) {
                out[static_cast<std::size_t>(at)] += voice(static_cast<float>(k) / rate);
                if (++at == n) at = 0;
            }
            return;
        }
        // Only the part that falls inside a one-shot is written.
        for (int k = std::max(0, -at); k < std::min(count, n - at); ++k)
            out[static_cast<std::size_t>(at + k)] += voice(static_cast<float>(k) / rate);
    }
};

// Deterministic white noise, -1..1.
class Noise {
  public:
    // Zero is the one state the shifts below cannot leave, so a zero seed becomes 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        // A xorshift step. It can be undone, so a nonzero state stays nonzero.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing 32 bits by 2^31 gives 0 to 2, and taking away 1 centres it on zero.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// One-pole low-pass filter.
class LowPass {
  public:
    // The output carries over between calls, so each signal needs its own LowPass, fed in time
    // order. The cutoff may change from sample to sample. At 1200 Hz and a rate of 48000, a is 1 -
    // exp(-0.157), about 0.145, so the output moves 14.5% of the way to the input.
    float step(float x, float cutoff, float rate) {
        float a = 1.0f - std::exp(-kTwoPi * cutoff / rate);
        y_ += a * (x - y_);
        return y_;
    }

  private:
    float y_ = 0;
};

// sin(2 pi turns) from a table: the music calls it tens of millions of times.
float wave(float turns) {
    constexpr int kSize = 4096;
    // Built on the first call; other threads that arrive meanwhile wait for it, as the language
    // promises for a static local.
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
        return t;
    }();
    // Whole turns are dropped: 2.25 turns leaves 0.25, which is entry 1024 of 4096, the sine's
    // peak. The extra last entry gives the blend below a right-hand neighbour at i = 4095.
    float f = (turns - std::floor(turns)) * kSize;
    auto i = static_cast<std::size_t>(f);
    float frac = f - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Note 69 is 440 Hz and 12 notes double the pitch, so 81 is 880 Hz. Fractions of a note work too.
float midiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Attack, then exponential decay; `hold` seconds of release at the end of `length`.
float pluck(float t, float attack, float decay) {
    // The rise reaches 1 just where the decay starts from 1, so there is no jump. After that the
    // level falls to about 37% every `decay` seconds. The fall does not reach zero by itself: the
    // caller's note length ends it.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A linear fade in times a linear fade out that reaches zero at `length`. With length 2.6 and
// release 0.8 the fade out starts at 1.8 s and stands at half at 2.2 s. If the two fades overlap
// they multiply, and the level stays below 1.
float pad(float t, float length, float attack, float release) {
    float a = std::min(1.0f, t / attack);
    float r = t > length - release ? std::max(0.0f, (length - t) / release) : 1.0f;
    return a * r;
}

// Scales quiet clips up as well as loud ones down, so levels inside a recipe matter only relative
// to one another.
void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // A silent clip, such as one cancelled before its first note, has no peak to divide by.
    if (m < 1e-6f) return;
    float k = peak / m;
    for (float& v : s)
        v *= k;
}

// Gentle saturation so summed voices never clip.
void soften(std::vector<float>& s) {
    // Small values pass almost unchanged (0.1 gives 0.0997) while large ones are squeezed below 1
    // (2 gives 0.964).
    for (float& v : s)
        v = std::tanh(v);
}

// --- interface sounds -------------------------------------------------------------------

void click(Track& t) {
    Noise n(7);
    // The noise is captured by reference and moves on one step per sample, which works because
    // note calls the voice in time order.
    t.note(0, t.seconds(), [&](float x) {
        float body = std::sin(kTwoPi * 1750 * x) * 0.6f + std::sin(kTwoPi * 880 * x) * 0.4f;
        return (body * std::exp(-x / 0.018f) + n.next() * 0.25f * std::exp(-x / 0.003f)) * 0.8f;
    });
}

void coin(Track& t) {
    // The overtone at 2.76 times the pitch is not a whole multiple, which makes the tone metallic.
    // It fades faster than the fundamental, leaving a purer ring.
    auto bell = [](float f) {
        return [f](float x) {
            return (std::sin(kTwoPi * f * x) +
                    0.35f * std::sin(kTwoPi * f * 2.76f * x) * std::exp(-x / 0.05f)) *
                   pluck(x, 0.002f, 0.16f) * 0.5f;
        };
    };
    t.note(0, 0.45f, bell(midiHz(83)));
    // Five semitones higher, and it starts while the first note still sounds, so the two add up.
    t.note(0.08f, 0.42f, bell(midiHz(88)));
}

// A marimba phrase, then a rest; the phone rings it until answered.
void ring(Track& t) {
    // Notes start 0.14 s apart but last 0.6 s, so several ring together. The last starts at 0.98 s
    // and ends at 1.58 s; what a loop has beyond that is the rest.
    const std::array<float, 8> notes = {76, 79, 83, 88, 83, 79, 83, 88};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        float f = midiHz(notes[i]);
        t.note(static_cast<float>(i) * 0.14f, 0.6f, [f](float x) {
            float e = pluck(x, 0.003f, 0.22f);
            return (std::sin(kTwoPi * f * x) +
                    0.25f * std::sin(kTwoPi * f * 4 * x) * std::exp(-x / 0.03f)) *
                   e * 0.45f;
        });
    }
}

// --- vehicles ---------------------------------------------------------------------------

// A wail sweeping up and down once per loop, with a whole number of cycles so it repeats
// seamlessly.
void siren(Track& t) {
    int n = t.size();
    auto freq = [&](int i) {
        float ph = static_cast<float>(i) / static_cast<float>(n);
        // 620 Hz at both ends of the loop and 1480 Hz in the middle, so the pitch meets itself at
        // the seam.
        return 1050.0f - 430.0f * std::cos(kTwoPi * ph);
    };
    double cycles = 0;
    for (int i = 0; i < n; ++i)
        cycles += freq(i) / t.rate;
    // The sweep averages 1050 Hz, so a loop of 2.501 s holds about 2626.05 cycles. Scaling by 2626
    // / 2626.05 ends it on a whole cycle, with a change of pitch too small to hear.
    double k = std::round(cycles) / cycles;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        phase += freq(i) * k / t.rate;
        // The whole cycles are taken off in double, before the cast: a float holding thousands of
        // cycles would have little precision left for the fraction.
        auto p = static_cast<float>(kTwoPi * (phase - std::floor(phase)));
        // The three parts sum to at most 1.42, or 0.71 after halving, so this recipe needs no
        // normalise.
        float v = std::sin(p) + 0.3f * std::sin(3 * p) + 0.12f * std::sin(5 * p);
        t.out[static_cast<std::size_t>(i)] = v * 0.5f;
    }
}

// The idle hum: firing pulses at 40 Hz with their harmonics and a rumble of fixed partials,
// all whole numbers of cycles per second, so a one-second loop repeats exactly.
void engine(Track& t) {
    Noise n(11);
    // Scattered starting phases keep the rumble's partials from peaking together at the start of
    // the loop. The noise serves only to pick them.
    std::array<float, 24> rumblePhase{};
    for (float& p : rumblePhase)
        p = (n.next() + 1) * kTwoPi;
    t.note(0, t.seconds(), [&](float x) {
        float v = 0;
        for (int h = 1; h <= 9; ++h) {
            float a = 1.0f / static_cast<float>(h * h) * (h % 2 ? 1.0f : 0.6f);
            v += a * std::sin(kTwoPi * 40.0f * static_cast<float>(h) * x);
        }
        // Swings between 0.5 and 1 at half the firing rate, so strong and weak pulses alternate.
        v *= 0.75f + 0.25f * std::sin(kTwoPi * 20 * x);
        float rumble = 0;
        for (std::size_t k = 0; k < rumblePhase.size(); ++k) {
            // 90 to 481 Hz in steps of 17. Keep these whole: a fraction, or a clip that is not a
            // whole number of seconds long, would leave a jump at the seam.
            float f = 90.0f + 17.0f * static_cast<float>(k);
            rumble += std::sin(kTwoPi * f * x + rumblePhase[k]) / static_cast<float>(k + 4);
        }
        return v * 0.55f + rumble * 0.35f;
    });
    normalise(t.out, 0.8f);
}

void horn(Track& t) {
    t.note(0, t.seconds(), [&](float x) {
        float e = pad(x, t.seconds(), 0.01f, 0.06f);
        float v = 0;
        // Two notes sounded together, each of odd harmonics at 1/h, the start of a square wave,
        // for a reedy tone.
        for (float f : {392.0f, 494.0f}) {
            for (int h = 1; h <= 7; h += 2)
                v += std::sin(kTwoPi * f * static_cast<float>(h) * x) / static_cast<float>(h);
        }
        return v * e * 0.3f;
    });
}

// --- weapons and crashes ----------------------------------------------------------------

void explosion(Track& t) {
    Noise n(23);
    // Two filters, since each remembers the last output of its own signal.
    LowPass lp, crackleLp;
    for (int i = 0; i < t.size(); ++i) {
        float x = static_cast<float>(i) / t.rate;
        // The cutoff falls from 2520 Hz towards 120 Hz, so the blast opens bright and darkens into
        // a rumble.
        float cutoff = 120.0f + 2400.0f * std::exp(-x / 0.18f);
        float rumble = lp.step(n.next(), cutoff, t.rate) * 2.2f * std::exp(-x / 0.55f);
        float thumpF = 30.0f + 50.0f * std::exp(-x / 0.08f);
        float thump = std::sin(kTwoPi * thumpF * x) * std::exp(-x / 0.25f) * 0.9f;
        float spark = n.next();
        // Noise is above 0.985 in about 0.75% of samples, which leaves sparse single-sample
        // spikes; the filter below rounds them off.
        float crackle = (spark > 0.985f ? spark : 0.0f) * std::exp(-x / 0.5f) * 2;
        crackle = crackleLp.step(crackle, 3000, t.rate);
        // A 4 ms ramp from zero, so the clip does not open with a step.
        float attack = std::min(1.0f, x / 0.004f);
        t.out[static_cast<std::size_t>(i)] = (rumble + thump + crackle) * attack;
    }
    normalise(t.out, 0.95f);
}

void gunfire(Track& t) {
    Noise n(31);
    LowPass lp;
    for (int i = 0; i < t.size(); ++i) {
        float x = static_cast<float>(i) / t.rate;
        float crack = lp.step(n.next(), 4000, t.rate) * std::exp(-x / 0.012f) * 1.6f;
        float thump = std::sin(kTwoPi * 110 * x) * std::exp(-x / 0.03f) * 0.7f;
        t.out[static_cast<std::size_t>(i)] = crack + thump;
    }
    normalise(t.out, 0.9f);
}

void crash(Track& t) {
    Noise n(47);
    LowPass lp;
    const std::array<float, 5> rings = {523, 797, 1187, 1530, 2210};
    for (int i = 0; i < t.size(); ++i) {
        float x = static_cast<float>(i) / t.rate;
        float body = lp.step(n.next(), 1800, t.rate) * std::exp(-x / 0.12f) * 1.5f;
        float metal = 0;
        // Low partials ring longer: the one at 523 Hz fades over 0.33 s, the one at 2210 Hz over
        // 0.15 s.
        for (float f : rings)
            metal += std::sin(kTwoPi * f * x) * std::exp(-x / (0.1f + 120 / f));
        float thump = std::sin(kTwoPi * 70 * x) * std::exp(-x / 0.09f);
        t.out[static_cast<std::size_t>(i)] = body + metal * 0.15f + thump * 0.8f;
    }
    normalise(t.out, 0.9f);
}

void missile(Track& t) {
    Noise n(53);
    LowPass lp;
    for (int i = 0; i < t.size(); ++i) {
        float x = static_cast<float>(i) / t.rate;
        // The filter opens from 600 to 3200 Hz over the first 0.35 s and then stays there, while
        // the level is already falling.
        float cutoff = 600 + 2600 * std::min(1.0f, x / 0.35f);
        float hiss = lp.step(n.next(), cutoff, t.rate);
        float e = std::min(1.0f, x / 0.05f) * std::exp(-x / 0.6f);
        t.out[static_cast<std::size_t>(i)] = hiss * e;
    }
    normalise(t.out, 0.8f);
}

// --- animals ----------------------------------------------------------------------------

// A voice: a buzzing source at `f0(x)` through two resonances.
void voiced(Track& t, const std::function<float(float)>& f0, float formant1, float formant2,
            float attack, float decay) {
    double phase = 0;
    LowPass a, b;
    for (int i = 0; i < t.size(); ++i) {
        float x = static_cast<float>(i) / t.rate;
        // Summing the pitch sample by sample keeps the wave unbroken while f0 moves; multiplying
        // f0(x) by x would bend the pitch away from f0.
        phase += f0(x) / t.rate;
        float p = static_cast<float>(phase - std::floor(phase));
        float source = 1.0f - 2.0f * p;
        // The difference of two low-passes leaves the band between half of formant1 and formant1.
        // Both must be fed every sample to keep their states in step.
        float band1 = a.step(source, formant1, t.rate) - b.step(source, formant1 * 0.5f, t.rate);
        float bright = std::sin(kTwoPi * formant2 * x) * source * 0.2f;
        t.out[static_cast<std::size_t>(i)] = (band1 + bright) * pluck(x, attack, decay);
    }
    normalise(t.out, 0.85f);
}

// The pitch drops from 480 to 100 Hz within 0.2 s, by when the level is already below a tenth.
void dogBark(Track& t) {
    voiced(
        t, [](float x) { return 480.0f - 380.0f * std::min(1.0f, x / 0.2f); }, 900, 1400, 0.01f,
        0.08f);
}

// The pitch arches from 520 Hz up to 780 Hz at 0.275 s and back by 0.55 s, then holds.
void catMeow(Track& t) {
    voiced(
        t, [](float x) { return 520.0f + 260.0f * std::sin(3.14159f * std::min(1.0f, x / 0.55f)); },
        1400, 2600, 0.06f, 0.3f);
}

// --- music ------------------------------------------------------------------------------

struct Chord {
    float root;                  // MIDI note of the root, octave 3
    std::array<float, 4> tones;  // intervals above the root; the fourth is 0 for a triad
};

// A loop of four-beat bars, one chord a bar.
struct Song {
    float bpm;
    std::vector<Chord> bars;
};

float beat(const Song& s) {
    return 60.0f / s.bpm;
}

// A soft pad: detuned sines with a slow swell.
void padChord(Track& t, float start, float length, const Chord& c, float level) {
    int count = c.tones[3] != 0 ? 4 : 3;
    for (int k = 0; k < count; ++k) {
        float f = midiHz(c.root + 12 + c.tones[static_cast<std::size_t>(k)]);
        // The extra 0.6 s with a 0.8 s release starts the fade 0.2 s before the chord's time is
        // up, so one bar's chord melts into the next.
        t.note(start, length + 0.6f, [=](float x) {
            float e = pad(x, length + 0.6f, 0.35f, 0.8f);
            // The second sine is 0.3% sharp, so it drifts against the first and the sound slowly
            // swells: at 262 Hz, about 0.8 times a second.
            float v =
                wave(f * x) + 0.5f * wave(f * 1.003f * x + 0.16f) + 0.25f * wave(f * 2.0f * x);
            return v * e * level;
        });
    }
}

void bassNote(Track& t, float start, float length, float note, float level) {
    float f = midiHz(note);
    t.note(start, length + 0.05f, [=](float x) {
        // The pluck alone would be cut off while still audible; the pad brings it to zero over the
        // last 50 ms.
        float e = pluck(x, 0.005f, 0.35f) * pad(x, length + 0.05f, 0.001f, 0.05f);
        return (wave(f * x) + 0.3f * wave(2 * f * x)) * e * level;
    });
}

void pluckNote(Track& t, float start, float note, float level, float decay) {
    float f = midiHz(note);
    // After four decay times the level is about 2%, low enough to stop there.
    t.note(start, decay * 4, [=](float x) {
        float e = pluck(x, 0.003f, decay);
        return (wave(f * x) + 0.12f * wave(3 * f * x)) * e * level;
    });
}

// An electric piano: a sine with a decaying bell-like modulation.
void keysNote(Track& t, float start, float note, float level) {
    float f = midiHz(note);
    t.note(start, 1.6f, [=](float x) {
        float index = 1.4f * std::exp(-x / 0.25f);
        // Phase modulation: the index is in radians and wave takes turns, hence the division. As
        // the index decays from 1.4 the overtones fade, leaving nearly a plain sine.
        float v = wave(f * x + index / kTwoPi * wave(f * x));
        return v * pluck(x, 0.004f, 0.6f) * level;
    });
}

void kick(Track& t, float start, float level) {
    t.note(start, 0.35f, [=](float x) {
        // The frequency term falls from 135 towards 45 Hz, which gives the drum its thud.
        float f = 45 + 90 * std::exp(-x / 0.04f);
        return wave(f * x) * std::exp(-x / 0.12f) * level;
    });
}

void snare(Track& t, float start, float level, std::uint32_t seed) {
    Noise n(seed);
    LowPass lp;
    // The noise and filter are captured by reference so their state runs on through the hit. Both
    // outlive the voice, as note calls it before returning.
    t.note(start, 0.25f, [=, &n, &lp](float x) mutable {
        float noise = n.next() - lp.step(n.next(), 1200, t.rate);
        float tone = std::sin(kTwoPi * 190 * x) * std::exp(-x / 0.03f);
        return (noise * std::exp(-x / 0.06f) * 0.8f + tone * 0.5f) * level;
    });
}

void hat(Track& t, float start, float level, std::uint32_t seed) {
    Noise n(seed);
    LowPass lp;
    t.note(start, 0.08f, [=, &n, &lp](float x) mutable {
        float v = n.next();
        // Taking the low-passed noise from the same noise leaves the part above roughly 6 kHz.
        return (v - lp.step(v, 6000, t.rate)) * std::exp(-x / 0.018f) * level;
    });
}

float chordTone(const Chord& c, int index) {
    // Indices past the chord's last tone climb into the next octave. For a triad on 48 with tones
    // 0, 4, 7, index 4 is tone 1 an octave up: 48 + 4 + 12 = 64. The index must not be negative.
    int count = c.tones[3] != 0 ? 4 : 3;
    int octave = index / count;
    return c.root + c.tones[static_cast<std::size_t>(index % count)] + 12.0f * octave;
}

// Bright and welcoming: pad, bass, arpeggio, a simple chord-tone melody and light drums.
void menuMusic(Track& t) {
    // Eight bars of four beats at 0.5 s make 16 s. The clip's length has to match, or the tails
    // wrap to the wrong place in the music.
    Song s{120,
           {{48, {0, 4, 7, 0}},
            {43, {0, 4, 7, 0}},
            {45, {0, 3, 7, 0}},
            {41, {0, 4, 7, 0}},
            {48, {0, 4, 7, 0}},
            {43, {0, 4, 7, 0}},
            {41, {0, 4, 7, 0}},
            {43, {0, 4, 7, 0}}}};
    float b = beat(s);
    // Raised before each snare and hat, so no two hits share the same noise.
    std::uint32_t seed = 1;
    for (std::size_t bar = 0; bar < s.bars.size(); ++bar) {
        const Chord& c = s.bars[bar];
        float t0 = static_cast<float>(bar) * 4 * b;
        padChord(t, t0, 4 * b, c, 0.05f);
        for (float at : {0.0f, 1.5f, 2.0f, 3.0f})
            bassNote(t, t0 + at * b, 0.45f * b, c.root - 12, 0.32f);
        const std::array<int, 8> arp = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < 8; ++i) {
            pluckNote(t, t0 + static_cast<float>(i) * 0.5f * b,
                      chordTone(c, arp[static_cast<std::size_t>(i)]) + 24, 0.07f, 0.18f);
        }
        // Beats and chord-tone indices. The last note alternates between bars, so the phrase does
        // not repeat exactly.
        const std::array<std::pair<float, int>, 4> melody = {
            {{0.0f, 5}, {1.5f, 4}, {2.0f, 3}, {3.0f, bar % 2 ? 4 : 5}}};
        for (auto [at, tone] : melody)
            keysNote(t, t0 + at * b, chordTone(c, tone) + 12, 0.09f);
        for (int i = 0; i < 4; ++i) {
            float at = t0 + static_cast<float>(i) * b;
            if (i % 2 == 0) kick(t, at, 0.5f);
            if (i % 2 == 1) snare(t, at, 0.22f, ++seed);
            hat(t, at + 0.5f * b, 0.12f, ++seed);
        }
    }
    // The order matters: softening after normalising would pull the peak down again, from 0.85 to
    // about 0.69.
    soften(t.out);
    normalise(t.out, 0.85f);
}

// Relaxed seventh chords on electric piano over a walking bass.
void garageMusic(Track& t) {
    // Six bars of four beats at 2/3 s make 16 s.
    Song s{90,
           {{41, {0, 4, 7, 11}},
            {40, {0, 3, 7, 10}},
            {38, {0, 3, 7, 10}},
            {36, {0, 4, 7, 11}},
            {38, {0, 3, 7, 10}},
            {43, {0, 4, 7, 10}}}};
    float b = beat(s);
    std::uint32_t seed = 100;
    for (std::size_t bar = 0; bar < s.bars.size(); ++bar) {
        const Chord& c = s.bars[bar];
        float t0 = static_cast<float>(bar) * 4 * b;
        for (float at : {0.0f, 1.5f}) {
            // Tones enter 12 ms apart, the fourth 36 ms late, like fingers rolling a chord.
            for (int k = 0; k < 4; ++k)
                keysNote(t, t0 + at * b + 0.012f * static_cast<float>(k), chordTone(c, k) + 12,
                         0.07f);
        }
        // Root, fifth, octave, fifth, in semitones. Major and minor chords here share these notes,
        // so one pattern suits every bar.
        const std::array<float, 4> walk = {0, 7, 12, 7};
        for (int i = 0; i < 4; ++i) {
            bassNote(t, t0 + static_cast<float>(i) * b, 0.8f * b,
                     c.root - 12 + walk[static_cast<std::size_t>(i)], 0.3f);
        }
        padChord(t, t0, 4 * b, c, 0.025f);
        kick(t, t0, 0.4f);
        kick(t, t0 + 2.5f * b, 0.3f);
        snare(t, t0 + 2 * b, 0.12f, ++seed);
        for (int i = 0; i < 8; ++i)
            hat(t, t0 + static_cast<float>(i) * 0.5f * b, i % 2 ? 0.06f : 0.1f, ++seed);
    }
    soften(t.out);
    normalise(t.out, 0.8f);
}

// Driving minor-key loop for patrols: eighth-note bass, four-on-the-floor, sixteenth arpeggio.
void gameplayMusic(Track& t) {
    // Eight bars of four beats at 0.6 s make 19.2 s.
    Song s{100,
           {{45, {0, 3, 7, 0}},
            {41, {0, 4, 7, 0}},
            {48, {0, 4, 7, 0}},
            {43, {0, 4, 7, 0}},
            {45, {0, 3, 7, 0}},
            {41, {0, 4, 7, 0}},
            {43, {0, 4, 7, 0}},
            {40, {0, 4, 7, 0}}}};
    float b = beat(s);
    std::uint32_t seed = 200;
    for (std::size_t bar = 0; bar < s.bars.size(); ++bar) {
        const Chord& c = s.bars[bar];
        float t0 = static_cast<float>(bar) * 4 * b;
        padChord(t, t0, 4 * b, c, 0.04f);
        for (int i = 0; i < 8; ++i) {
            float octave = i % 2 ? 12.0f : 0.0f;
            bassNote(t, t0 + static_cast<float>(i) * 0.5f * b, 0.4f * b, c.root - 12 + octave,
                     0.26f);
        }
        // Index 4 passes the end of a triad, so chordTone lifts it to the second tone an octave
        // up, the top of the figure.
        const std::array<int, 16> arp = {0, 1, 2, 1, 3, 2, 1, 2, 0, 1, 2, 3, 4, 3, 2, 1};
        for (int i = 0; i < 16; ++i) {
            pluckNote(t, t0 + static_cast<float>(i) * 0.25f * b,
                      chordTone(c, arp[static_cast<std::size_t>(i)]) + 24, 0.05f, 0.1f);
        }
        for (int i = 0; i < 4; ++i) {
            float at = t0 + static_cast<float>(i) * b;
            kick(t, at, 0.5f);
            if (i % 2 == 1) snare(t, at, 0.25f, ++seed);
            hat(t, at + 0.5f * b, 0.12f, ++seed);
            // Quieter hats on the sixteenths either side of the offbeat one.
            hat(t, at + 0.25f * b, 0.05f, ++seed);
            hat(t, at + 0.75f * b, 0.05f, ++seed);
        }
    }
    soften(t.out);
    normalise(t.out, 0.85f);
}

// `loops` becomes Track::wrap, which closes the seam only for notes; a looping recipe that assigns
// samples directly must meet its own start, as siren does. `make` is called with at least one
// sample and a positive rate.
struct Recipe {
    std::string_view name;
    bool loops;
    void (*make)(Track&);
};

// Keep the count equal to the entries: a spare one would have an empty name and a null function.
constexpr std::array<Recipe, 15> kRecipes = {{
    {"click", false, click},
    {"ring", true, ring},
    {"siren", true, siren},
    {"engine", true, engine},
    {"music_menu", true, menuMusic},
    {"music_garage", true, garageMusic},
    {"music_gameplay", true, gameplayMusic},
    {"explosion", false, explosion},
    {"gunfire", false, gunfire},
    {"dog_bark", false, dogBark},
    {"cat_meow", false, catMeow},
    {"coin", false, coin},
    {"crash", false, crash},
    {"horn", false, horn},
    {"missile", false, missile},
}};

// The result points into the constant table, so it stays valid and nobody frees it. Names must
// match exactly.
const Recipe* recipe(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace

std::vector<float> ClipSynth::render(const bl::AudioClip& clip, int sampleRate,
                                     const std::atomic<bool>* cancel) {
    // Clamping would let NaN through to the rounding below, so a length that is not finite counts
    // as zero. The 60 s cap bounds the memory and the work.
    float length = std::isfinite(clip.length) ? std::clamp(clip.length, 0.0f, 60.0f) : 0.0f;
    auto count = static_cast<std::size_t>(std::lround(length * static_cast<float>(sampleRate)));
    std::vector<float> samples(count, 0.0f);
    const Recipe* r = recipe(clip.name);
    // An unknown name gives silence of the clip's length rather than an error; knows tells the two
    // apart beforehand.
    if (!r || samples.empty() || sampleRate <= 0) return samples;
    Track track{samples, static_cast<float>(sampleRate), r->loops, cancel};
    // A cancelled recipe returns normally with part of its notes missing, so the caller has to
    // look at its own flag before using the samples.
    r->make(track);
    // Some recipes, such as coin and ring, do not normalise, so the range is enforced here for all
    // of them.
    for (float& v : samples)
        v = std::clamp(v, -1.0f, 1.0f);
    return samples;
}

bool ClipSynth::knows(const bl::AudioClip& clip) {
    return recipe(clip.name) != nullptr;
}

}  // namespace content
