/*
 * Drives the mixer without an audio device: each test fills a MixerFrame, hands it over with
 * submit, pulls blocks of stereo floats with render and checks the values. The mixer remembers
 * each voice's place and gain between calls, so the block sizes and the order of the calls are
 * part of what is tested. The last test starts one stage earlier, from a running game's audio
 * sources, and checks the frame that AudioOutput::capture makes of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/audio/audio_output.h"
#include "app/audio/clip_cache.h"
#include "app/audio/mixer.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

using app::ClipSamples;
using app::Mixer;
using app::MixerFrame;
using app::MixerVoice;

constexpr int kRate = 48000;

// A flat clip makes the output equal to level times gain, so any change in it comes from the gain
// or from a voice ending.
ClipSamples constant(float level, int samples) {
    return std::make_shared<const std::vector<float>>(static_cast<std::size_t>(samples), level);
}

// Samples that count up, so a voice's place in the clip can be read off what it plays.
ClipSamples ramp(int samples) {
    auto s = std::make_shared<std::vector<float>>();
    for (int i = 0; i < samples; ++i)
        s->push_back(static_cast<float>(i) / static_cast<float>(samples));
    // The samples are filled through a mutable pointer, which turns into a pointer to const here,
    // since a clip is shared and read-only.
    return s;
}

// Pitch, time and running keep their defaults; a test that needs another value sets it on the
// result.
MixerVoice voice(std::uint64_t key, ClipSamples samples, float volume, bool loop) {
    MixerVoice v;
    v.key = key;
    v.samples = std::move(samples);
    v.volume = volume;
    v.loop = loop;
    return v;
}

class Mixing : public ::testing::Test {
  protected:
    Mixer mixer{kRate};
    // The left channel of `frames` frames of stereo.
    std::vector<float> render(int frames) {
        std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
        mixer.render(stereo.data(), frames, 2);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            left.push_back(stereo[static_cast<std::size_t>(i) * 2]);
            // Left and right must match exactly, so the tests need to look at one channel only.
            EXPECT_EQ(stereo[static_cast<std::size_t>(i) * 2],
                      stereo[static_cast<std::size_t>(i) * 2 + 1]);
        }
        return left;
    }
};

TEST_F(Mixing, ALoopAndAOneShotSumAtTheirLevels) {
    MixerFrame f;
    f.masterVolume = 1;
    // The expected level is 0.5 * 0.5 + 0.4 * 1.0 = 0.65, and it holds from the first sample: a
    // new voice does not fade in.
    f.voices = {voice(1, constant(0.5f, kRate / 10), 0.5f, true),
                voice(2, constant(0.4f, kRate / 20), 1.0f, false)};
    mixer.submit(f);
    std::vector<float> a = render(kRate / 40);
    EXPECT_NEAR(a.front(), 0.65f, 1e-5);
    EXPECT_NEAR(a.back(), 0.65f, 1e-5);
    // The one-shot ends after 0.05 s; the loop goes on past its own 0.1 s length.
    render(kRate / 40);
    // Two blocks of 1200 frames have used up the 2400-sample one-shot. Only the loop's 0.5 * 0.5 =
    // 0.25 is left, and this block of 9600 frames carries it over two wraps of its 4800 samples.
    std::vector<float> b = render(kRate / 5);
    EXPECT_NEAR(b[kRate / 100], 0.25f, 1e-5);
    EXPECT_NEAR(b.back(), 0.25f, 1e-5);
}

TEST_F(Mixing, MasterVolumeZeroIsSilence) {
    MixerFrame f;
    f.masterVolume = 0;
    f.voices = {voice(1, constant(0.8f, kRate), 1, true)};
    mixer.submit(f);
    for (float s : render(4800))
        EXPECT_EQ(s, 0);
}

TEST_F(Mixing, TheGlobalPauseSilencesAndHoldsThePlace) {
    MixerFrame f;
    f.voices = {voice(1, ramp(kRate), 1, false)};
    mixer.submit(f);
    render(4800);
    f.paused = true;
    mixer.submit(f);
    std::vector<float> paused = render(4800);
    // Only the last sample has to be silent, which leaves room for a short fade where the pause
    // begins.
    EXPECT_EQ(paused.back(), 0);
    f.paused = false;
    mixer.submit(f);
    // The last sample should be near 5760 / 48000 = 0.12. A voice that ran on during the pause
    // would be near 0.22, far outside the tolerance of 192 samples.
    std::vector<float> resumed = render(960);
    // It picks up about where it was, not 0.1 s later.
    EXPECT_NEAR(resumed.back(), (4800.0f + 960.0f) / kRate, 0.004f);
}

TEST_F(Mixing, VolumeChangesGlideInsteadOfClicking) {
    MixerFrame f;
    f.voices = {voice(1, constant(1, kRate), 1, true)};
    mixer.submit(f);
    render(480);
    f.masterVolume = 0.5f;
    mixer.submit(f);
    std::vector<float> s = render(480);
    EXPECT_GT(s.front(), 0.99f);
    EXPECT_NEAR(s.back(), 0.5f, 1e-5);
    // A step of at most 1/240 per sample means the drop from 1 to 0.5 takes at least 120 samples,
    // well within the block of 480.
    for (std::size_t i = 1; i < s.size(); ++i)
        EXPECT_LE(std::fabs(s[i] - s[i - 1]), 1.0f / 240 + 1e-5f);
}

TEST_F(Mixing, PitchTwoPlaysTwiceAsFast) {
    MixerFrame f;
    MixerVoice v = voice(1, ramp(kRate), 1, false);
    v.pitch = 2;
    f.voices = {v};
    mixer.submit(f);
    // Output sample 4799 reads clip sample 9598, which is 9598 / 48000 on the ramp.
    std::vector<float> s = render(4800);
    EXPECT_NEAR(s.back(), 2 * 4799.0f / kRate, 1e-4);
}

TEST_F(Mixing, AStoppedVoiceFadesOutQuickly) {
    MixerFrame f;
    f.voices = {voice(1, constant(1, kRate), 1, true)};
    mixer.submit(f);
    render(480);
    // A voice is stopped by leaving it out of the next frame; there is no separate stop call.
    mixer.submit({});
    std::vector<float> s = render(480);
    EXPECT_EQ(s.back(), 0);
    EXPECT_GT(s.front(), 0.9f) << "it does not cut off at once";
}

TEST(AudioCapture, ReadsTheEnginesSourcesForTheMixer) {
    HeadlessGame game;
    app::ClipCache clips(kRate, false);
    clips.insert("hum", std::vector<float>(kRate, 0.5f));
    clips.insert("bang", std::vector<float>(kRate / 10, 0.5f));
    GameObject& o = game.world().createObject("Car");
    auto& engineSound = o.addComponent<AudioSource>();
    engineSound.clip = makeClip("hum", 1);
    engineSound.loop = true;
    engineSound.volume = 0.7f;
    engineSound.pitch = 1.5f;
    engineSound.play();
    engineSound.playOneShot(makeClip("bang", 0.1f), 0.5f);
    game.engine().audio().setMasterVolume(0.8f);
    // Three steps of 1/60 s at pitch 1.5 put the main clip at 0.075 s, checked below.
    game.step(3);

    MixerFrame f = app::AudioOutput::capture(game.engine().audio(), clips);
    EXPECT_FLOAT_EQ(f.masterVolume, 0.8f);
    ASSERT_EQ(f.voices.size(), 2u);
    // This refers into f.voices, so it must not be used once f is assigned again below.
    const MixerVoice& main = f.voices[0];
    EXPECT_EQ(main.key, engineSound.playId());
    EXPECT_TRUE(main.loop);
    EXPECT_FLOAT_EQ(main.pitch, 1.5f);
    // The source's own volume comes through without the master's 0.8, which travels separately in
    // the frame. The one-shot's is multiplied by its source's: 0.7 * 0.5 = 0.35.
    EXPECT_FLOAT_EQ(main.volume, 0.7f);
    EXPECT_NEAR(main.time, 1.5f * 3 / 60, 1e-4);
    ASSERT_NE(main.samples, nullptr);
    EXPECT_FLOAT_EQ(f.voices[1].volume, 0.35f);

    engineSound.pause();
    engineSound.mute = true;
    f = app::AudioOutput::capture(game.engine().audio(), clips);
    // A paused source stays in the frame with running off. If it were left out, the mixer would
    // take it as stopped.
    EXPECT_FALSE(f.voices[0].running);
    EXPECT_EQ(f.voices[0].volume, 0);
}

}  // namespace
}  // namespace bl::test
