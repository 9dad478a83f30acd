/*
 * Checks the mixer by playing synthetic buffers with known sample values and comparing the
 * rendered floats, then checks wave bank files and one real cue played through the runtime. Buffer
 * makes the source, Play hands it to a mixer and returns a voice id, and Render moves the voices
 * on while filling interleaved stereo output. Positions, fades and end states follow from the
 * frames rendered or skipped, so the order and size of those calls decide the expected numbers.
 * The frame counts assume 48000 frames a second.
 */
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/curve/DataRead.h"
#include "engine/frame/Engine.h"
#include "engine/sound/CueSheet.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/PcmStream.h"
#include "engine/sound/SoundRuntime.h"

namespace {

const std::string kFixtures = std::string(APP_SOURCE_DIR) + "/fixtures/resources/";

// A mono (or stereo) buffer whose frame i holds `f(i)` (and -f(i) on the right).
std::shared_ptr<const PcmBuffer> Buffer(int64_t frames, float (*f)(int64_t), int32_t channels = 1) {
    auto b = std::make_shared<PcmBuffer>();
    b->channels = channels;
    b->rate = Mixer::kRate;
    for (int64_t i = 0; i < frames; ++i) {
        b->samples.push_back(f(i));
        // Samples are interleaved, left before right. The negated right side makes swapped or
        // merged channels show up.
        if (channels == 2) b->samples.push_back(-f(i));
    }
    return b;
}
float Ramp(int64_t i) { return static_cast<float>(i) / 100.0f; }
float One(int64_t) { return 1.0f; }

// Takes frames, not floats: 100 frames give 200 floats, with the left side of frame i at i * 2 and
// the right at i * 2 + 1. A second call goes on from where the first left the voices.
std::vector<float> Render(Mixer& m, int64_t frames) {
    std::vector<float> out(static_cast<size_t>(frames * Mixer::kChannels));
    m.Render(out.data(), frames);
    return out;
}

}  // namespace

TEST(MixerTest, KnownSamplesComeOutAtTheVolumeOfVoiceCategoryAndMaster) {
    struct Case {
        const char* what;
        int32_t channels;
        float gain, categoryVolume, master;
    } cases[] = {
        {"mono at full volume, on both sides", 1, 1.0f, 1.0f, 1.0f},
        {"mono at half", 1, 0.5f, 1.0f, 1.0f},
        {"stereo, the category at half", 2, 1.0f, 0.5f, 1.0f},
        {"stereo, everything at half", 2, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        Mixer m;
        m.SetCategoryVolume(1, c.categoryVolume);
        m.SetMasterVolume(c.master);
        m.Play(PlayBuffer(Buffer(100, Ramp, c.channels)), {.gain = c.gain, .category = 1});
        std::vector<float> out = Render(m, 100);
        // The three volumes multiply. With everything at half, k is 0.125, so frame 7 (source
        // 0.07) must come out as 0.00875 on the left and -0.00875 on the right.
        const float k = c.gain * c.categoryVolume * c.master;
        for (int64_t i = 0; i < 100; i += 7) {
            EXPECT_FLOAT_EQ(out[i * 2], k * Ramp(i)) << c.what << " frame " << i;
            EXPECT_FLOAT_EQ(out[i * 2 + 1], (c.channels == 2 ? -k : k) * Ramp(i)) << c.what << " frame " << i;
        }
    }
}

TEST(MixerTest, FadesFollowAStraightLineAndInstantChangesAreDeclicked) {
    Mixer m;
    Mixer::VoiceId v = m.Play(PlayBuffer(Buffer(48000, One)), {});
    // Dividing by the rate makes the fade exactly 1000 frames long.
    m.Fade(v, 0.0f, 1000.0 / Mixer::kRate);
    std::vector<float> out = Render(m, 1200);
    // The gain has already moved when a frame is mixed: frame 0 is at 0.999, frame 998 at 0.001,
    // and frame 999 is exactly zero and stays there.
    for (int64_t i : {0, 249, 499, 749, 998}) EXPECT_NEAR(out[i * 2], 1.0f - (i + 1) / 1000.0f, 1e-4) << i;
    EXPECT_EQ(out[999 * 2], 0.0f);
    EXPECT_EQ(out[1199 * 2], 0.0f);
    // A fade up from silence to 0.5 over 100 ms: halfway at 50 ms.
    m.Fade(v, 0.5f, 0.1);
    out = Render(m, 4800);
    // 0.1 s is 4800 frames, so frame 2399 is the 2400th step of the fade, half of the way to 0.5.
    EXPECT_NEAR(out[2399 * 2], 0.25f, 1e-3);
    EXPECT_NEAR(out[4799 * 2], 0.5f, 1e-6);
    // A plain volume change moves over the declick span, not at once.
    m.SetGain(v, 0.0f);
    out = Render(m, Mixer::kDeclickFrames);
    // The first frame must still be close to the old gain of 0.5; zero is reached on the last
    // frame of the span.
    EXPECT_GT(out[0], 0.4f);
    EXPECT_NEAR(out[(Mixer::kDeclickFrames - 1) * 2], 0.0f, 1e-6);
}

TEST(MixerTest, LoopsWrapAtTheirLoopPointsAndSkipsLandWhereMixingWould) {
    struct Case {
        const char* what;
        int64_t loopStart, loopEnd;
        std::vector<int64_t> expect;  // the source frames of output frames 0, 1, ...
    } cases[] = {
        {"a loop inside the wave", 20, 50, {}},
        {"the whole wave (end 0)", 0, 0, {}},
    };
    for (Case& c : cases) {
        const int64_t end = c.loopEnd > 0 ? c.loopEnd : 100;
        // Works out the source frames by hand. For the loop 20 to 50, output frames 0 to 49 read 0
        // to 49, frame 50 reads 20 again, and the 30 frames then repeat. The end point itself is
        // never read.
        for (int64_t i = 0, at = 0; i < 300; ++i) {
            c.expect.push_back(at);
            if (++at == end) at = c.loopStart;
        }
        Mixer m;
        Mixer::VoiceId v =
            m.Play(PlayBuffer(Buffer(100, Ramp)), {.loop = true, .loopStart = c.loopStart, .loopEnd = c.loopEnd});
        std::vector<float> out = Render(m, 300);
        for (int64_t i = 0; i < 300; ++i)
            ASSERT_FLOAT_EQ(out[i * 2], Ramp(c.expect[static_cast<size_t>(i)])) << c.what << " frame " << i;
        EXPECT_EQ(m.state(v), Mixer::VoiceState::Playing) << c.what;

        // Skipping 300 frames lands on the frame mixing 300 more would reach.
        Mixer skipped;
        Mixer::VoiceId s =
            skipped.Play(PlayBuffer(Buffer(100, Ramp)), {.loop = true, .loopStart = c.loopStart, .loopEnd = c.loopEnd});
        // Skip produces no output but must do the same wrapping. In the first case 300 frames are
        // 50, then eight rounds of 30, then 10 more, which leaves the position at 30.
        skipped.Skip(300);
        EXPECT_EQ(skipped.position(s), m.position(v)) << c.what;
    }
}

TEST(MixerTest, PauseHoldsThePositionAndAPausedVoiceIsSilent) {
    Mixer m;
    Mixer::VoiceId v = m.Play(PlayBuffer(Buffer(1000, Ramp)), {});
    Render(m, 100);
    m.SetPaused(v, true);
    std::vector<float> out = Render(m, 500);
    EXPECT_EQ(m.position(v), 100);
    for (float s : out) ASSERT_EQ(s, 0.0f);
    // Were the pause ignored, the 500 rendered and 500 skipped frames would carry the voice past
    // the end of its 1000-frame buffer.
    m.Skip(500);
    EXPECT_EQ(m.position(v), 100);
    m.SetPaused(v, false);
    // One frame is enough: resuming must continue with source frame 100 at full gain, with no
    // frame lost and no fade in.
    out = Render(m, 1);
    EXPECT_FLOAT_EQ(out[0], Ramp(100));
}

TEST(MixerTest, ACategorysMuteSilencesOnlyThatCategory) {
    Mixer m;
    // The gains are distinct powers of two, so the sum tells which voices are heard: 0.25 + 0.125
    // = 0.375 with category 1 muted, and 0.875 with it back.
    m.Play(PlayBuffer(Buffer(480, One)), {.gain = 0.25f, .category = 0});
    m.Play(PlayBuffer(Buffer(480, One)), {.gain = 0.5f, .category = 1});
    m.Play(PlayBuffer(Buffer(480, One)), {.gain = 0.125f});  // no category
    m.SetCategoryMute(1, true);
    std::vector<float> out = Render(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.375f);
    EXPECT_GT(m.categoryEnergy(0), 0.0);
    EXPECT_EQ(m.categoryEnergy(1), 0.0);
    // Voices played without a category are accounted under -1.
    EXPECT_GT(m.categoryEnergy(-1), 0.0);
    m.SetCategoryMute(1, false);
    out = Render(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.875f);
    EXPECT_GT(m.categoryEnergy(1), 0.0);
}

TEST(MixerTest, AVoiceEndsWithItsLastFrameAndWrongRatesAreErrors) {
    Mixer m;
    Mixer::VoiceId v = m.Play(PlayBuffer(Buffer(480, One)), {});
    // Leaves exactly one of the 480 frames. The next two-frame render therefore holds that last
    // frame at out[0] and silence at out[2].
    Render(m, 479);
    EXPECT_EQ(m.state(v), Mixer::VoiceState::Playing);
    std::vector<float> out = Render(m, 2);
    EXPECT_EQ(m.state(v), Mixer::VoiceState::Ended);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_EQ(m.position(v), 480);
    // An ended voice keeps its state and position for callers to read until Stop releases the id.
    m.Stop(v);
    EXPECT_EQ(m.state(v), Mixer::VoiceState::Gone);

    auto b = std::make_shared<PcmBuffer>();
    // The buffer is otherwise playable; its rate differs from the mixer's, and that shows as the
    // voice's state rather than as an exception from Play.
    b->rate = 44100;
    b->samples.assign(100, 0.5f);
    EXPECT_EQ(m.state(m.Play(PlayBuffer(b), {})), Mixer::VoiceState::Error);
}

TEST(MixerTest, FixtureWaveBanksHoldVorbisWavesOfTheirCuesLengths) {
    for (const char* sheet : {"se_main", "bgm_general", "preset_general"}) {
        WaveBank bank = WaveBank::ReadFile(kFixtures + "cri_acb/" + sheet + ".awb");
        ASSERT_FALSE(bank.silent()) << sheet;
        EXPECT_EQ(bank.cueSheet(), sheet);
        const WaveEntry& w = bank.waves().begin()->second;
        // The wave is a slice of the bank file, so both its offset and its size are needed to open
        // it.
        std::unique_ptr<PcmStream> s = OpenVorbisFile(bank.path(), w.offset, w.size);
        EXPECT_EQ(s->rate(), Mixer::kRate) << sheet;
        auto pcm = DecodeAll(*s);
        // The length the stream announces must match what decoding really yields, since play times
        // are derived from it.
        EXPECT_EQ(pcm->frames(), s->frames()) << sheet;
        double energy = 0;
        for (float x : pcm->samples) energy += std::fabs(x);
        // The mean absolute sample is compared, so the limit does not depend on the wave's length.
        EXPECT_GT(energy / static_cast<double>(pcm->samples.size()), 0.01) << sheet << " is not silent";
    }
    // Broken banks are refused with the reason.
    EXPECT_THROW(WaveBank::Parse(std::string("WAVEBANK\x40\0\0\0{", 13)), DataReadError);
    std::string index =
        R"({"format":"wave-bank","version":2,"cue_sheet":"x","waves":[{"id":0,"codec":"vorbis","offset":0,"size":99}]})";
    // Builds a bank by hand: the magic, the index length as four little-endian bytes, the index,
    // then the wave data. Writing the length into the low byte works because the index is shorter
    // than 128 characters. The wave claims 99 bytes but just the three of "abc" follow.
    std::string bank = std::string("WAVEBANK") + static_cast<char>(index.size()) + std::string(3, '\0') + index + "abc";
    EXPECT_THROW(WaveBank::Parse(bank), DataReadError);  // the wave runs past the end
    EXPECT_THROW(OpenVorbis(std::vector<uint8_t>(200, 7)), PcmError);
}

// Through the runtime, on the engine's clock: a real cue of the fixtures
// plays to PlayEnd at its decoded length, heard in its category.
TEST(MixerTest, ACueOfTheFixturesPlaysToItsRealEndInItsCategory) {
    Engine engine;
    SoundRuntime sound(engine);
    ASSERT_TRUE(sound.RegisterConfig(kFixtures + "cri_acf/morvel_sound.acf"));
    ASSERT_TRUE(sound.AddCueSheet("se_main", kFixtures + "cri_acb/se_main.acb", kFixtures + "cri_acb/se_main.awb"));
    const CueInfo* cue = sound.FindCue("se_main_0139");
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->category, "SE");
    SoundSource se;
    se.SetCueName("se_main_0139");
    se.Play();
    engine.Step(0.01);
    ASSERT_EQ(se.status(), SoundSource::Status::Playing);
    // Decodes the cue a second time, apart from the playing source, to learn its true length.
    const int64_t frames = DecodeAll(*sound.OpenCue("se_main", *cue))->frames();
    const int64_t steps = frames / 480;  // 10 ms steps
    // The step above started the cue, so after this loop (steps - 1) * 480 frames have played,
    // fewer than the cue has. The two further steps bring it to (steps + 1) * 480, past the end
    // even when the length is no multiple of 480. For 1000 frames that is 480, then 1440.
    for (int64_t i = 1; i < steps; ++i) engine.Step(0.01);
    EXPECT_EQ(se.status(), SoundSource::Status::Playing);
    engine.Step(0.01);
    engine.Step(0.01);
    EXPECT_EQ(se.status(), SoundSource::Status::PlayEnd);
    EXPECT_GT(sound.mixer().categoryEnergy(sound.CategoryId("SE")), 1.0);
    EXPECT_EQ(sound.mixer().categoryEnergy(sound.CategoryId("BGM")), 0.0);
}
