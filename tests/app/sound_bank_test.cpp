/*
 * Renders clips from the bank to samples and checks the numbers, with nothing played. Every bank
 * name is tested for length, loudness and repeatability, and a chosen few for a smooth seam where
 * they loop. The rest covers the edges of ClipSynth::render: an unknown name, a making called off
 * through an atomic flag, and a length that cannot be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "content/audio/clip_synth.h"
#include "content/audio/sound_bank.h"

namespace bl::test {
namespace {

using content::ClipSynth;
using content::SoundBank;

constexpr int kRate = 16000;

class EveryClip : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryClip, IsMadeAtItsLengthAndHeard) {
    AudioClipRef clip = SoundBank::byName(GetParam());
    // An unknown name renders as silence of the right length, so this tells a missing recipe from
    // a quiet one.
    ASSERT_TRUE(ClipSynth::knows(*clip));
    std::vector<float> s = ClipSynth::render(*clip, kRate);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(clip->length * kRate)));
    float peak = 0;
    double energy = 0;
    for (float v : s) {
        // std::max(peak, NaN) returns peak, so a NaN sample would slip past the peak checks below.
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
        energy += v * v;
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.2f) << "too quiet to hear";
    // The mean square must pass 1e-4, a root mean square of 0.01; one loud click in a long silence
    // meets the peak but not this.
    EXPECT_GT(energy / static_cast<double>(s.size()), 1e-4) << "mostly silence";
    EXPECT_EQ(ClipSynth::render(*clip, kRate), s) << "the same every time";
}

// The clip's name becomes the test's suffix, so it may hold only letters, digits and underscores,
// and must be unique.
INSTANTIATE_TEST_SUITE_P(Bank, EveryClip, ::testing::ValuesIn(SoundBank::names()),
                         [](const auto& info) { return info.param; });

// A loop's last sample must lead into its first without a jump.
class Loops : public ::testing::TestWithParam<std::string> {};

TEST_P(Loops, EndWhereTheyBegin) {
    std::vector<float> s = ClipSynth::render(*SoundBank::byName(GetParam()), 48000);
    // Holds the largest step between neighbouring samples. The seam may exceed it by 1%: with a
    // largest step of 0.1, up to 0.101 passes.
    float typicalStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        typicalStep = std::max(typicalStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), typicalStep * 1.01f);
}

// Listed by hand: a new looping clip is tested for its seam only once it is added here.
INSTANTIATE_TEST_SUITE_P(Bank, Loops,
                         ::testing::Values("ring", "siren", "engine", "music_menu", "music_garage",
                                           "music_gameplay"),
                         [](const auto& info) { return info.param; });

TEST(ClipSynth, AnUnknownNameIsSilence) {
    AudioClip clip{"trumpet", 0.5f};
    EXPECT_FALSE(ClipSynth::knows(clip));
    std::vector<float> s = ClipSynth::render(clip, kRate);
    // 0.5 s at 16000 samples a second is 8000. The size matters, as all_of is true of an empty
    // vector.
    EXPECT_EQ(s.size(), static_cast<std::size_t>(kRate / 2));
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return v == 0; }));
}

// A game that quits while its music is being made stops the making: no note is written once
// the making is called off, and a making not called off is whole.
TEST(ClipSynth, ACalledOffMakingWritesNoMoreNotes) {
    for (const char* name : {"music_menu", "music_garage", "music_gameplay", "ring"}) {
        AudioClipRef clip = SoundBank::byName(name);
        // Set before the making starts, so not even the first note may be written; the buffer
        // still has its full length.
        std::atomic<bool> off{true};
        std::vector<float> abandoned = ClipSynth::render(*clip, kRate, &off);
        EXPECT_EQ(abandoned.size(), static_cast<std::size_t>(std::lround(clip->length * kRate)))
            << name;
        EXPECT_TRUE(std::all_of(abandoned.begin(), abandoned.end(), [](float v) { return v == 0; }))
            << name;
        std::atomic<bool> on{false};
        EXPECT_EQ(ClipSynth::render(*clip, kRate, &on), ClipSynth::render(*clip, kRate)) << name;
    }
}

TEST(ClipSynth, ABrokenLengthGivesNoSamples) {
    EXPECT_TRUE(ClipSynth::render({"click", -1}, kRate).empty());
    // NaN fails every ordered comparison, so a test such as length < 0 alone would not catch it.
    EXPECT_TRUE(ClipSynth::render({"click", NAN}, kRate).empty());
}

}  // namespace
}  // namespace bl::test
