/*
 * Exercises cue sheets, sound sources, audio clips and packed archives against an engine whose
 * clock the tests step by hand. The fixture owns a temporary directory, an engine and a sound
 * runtime; tests write small files into the directory, load them through the runtime and step
 * frames to see states and times change. Sources are created without being handed the runtime, so
 * they depend on the fixture's one being alive. Archive mounts and reads also make progress as
 * frames are stepped, so their results are looked at after a step.
 */
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/sound/AudioClip.h"
#include "engine/register/BuiltinSoundTypes.h"
#include "engine/template/BuiltinResources.h"
#include "engine/sound/PackedArchive.h"
#include "engine/sound/SoundRuntime.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(APP_SOURCE_DIR) + "/fixtures/resources/";

// Member order matters: sound is built from engine, so engine is declared first and destroyed
// after it.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a string literal. The resulting directory is new for each test.
        char pattern[] = "/tmp/soundtest-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed cleanup cannot fail a test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before its path is returned. Subdirectories in name must already exist.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A sheet "test" with a 500 ms cue, a looping 250 ms cue and a cue whose
    // wave is missing.
    void AddTestSheet() {
        std::string acb = Write("test.acb", R"({"format": "cue-sheet", "version": 1, "cue_sheet": "test",
            "wave_bank": "test.awb", "cues": [{"id": 0, "name": "short", "length_ms": 500, "loop": false},
            {"id": 1, "name": "round", "length_ms": 250, "loop": true},
            {"id": 2, "name": "nowave", "length_ms": 100}]})");
        // The bank lists lengths and no audio, so cues of this sheet are timed by the clock. Waves
        // pair with cues by id; id 2 is left out on purpose, and the sheet must still load.
        std::string awb = Write("test.awb", R"({"format": "wave-bank", "version": 1, "cue_sheet": "test",
            "waves": [{"id": 0, "length_ms": 500}, {"id": 1, "length_ms": 250}]})");
        // A failed ASSERT returns from this helper and not from the calling test, which then goes
        // on without the sheet.
        ASSERT_TRUE(sound.AddCueSheet("test", acb, awb));
    }
    // 0.125 s is exact in binary, so sums of steps carry no rounding and the tests can compare
    // milliseconds for equality.
    void Step(int n = 1) { engine.StepFrames(n, 0.125); }

    std::string dir;
    Engine engine;
    SoundRuntime sound{engine};
};

using Status = SoundSource::Status;

}  // namespace

TEST_F(SoundTest, ConfigurationAndCueSheetsFromTheFixtureFiles) {
    EXPECT_TRUE(sound.RegisterConfig(kFixtures + "cri_acf/morvel_sound.acf"));
    EXPECT_EQ(sound.categories().size(), 3u);
    EXPECT_EQ(sound.categories()[2].name, "VOICE");
    sound.UnregisterConfig();
    EXPECT_FALSE(sound.hasConfig());

    EXPECT_TRUE(
        sound.AddCueSheet("bgm_general", kFixtures + "cri_acb/bgm_general.acb", kFixtures + "cri_acb/bgm_general.awb"));
    const CueInfo* cue = sound.GetCueSheet("bgm_general")->GetCueInfo("bgm_general_0002");
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->lengthMs, 4500);
    EXPECT_EQ(cue->category, "BGM");
    EXPECT_EQ(cue->loopStart, 24000);  // after the lead-in
    EXPECT_TRUE(cue->loop);
    // Both files are needed.
    EXPECT_FALSE(sound.AddCueSheet("se_main", kFixtures + "cri_acb/se_main.acb", dir + "/missing.awb"));
    EXPECT_EQ(sound.GetCueSheet("se_main"), nullptr);
    sound.RemoveCueSheet("bgm_general");
    // Called without a sheet name, FindCue looks through the loaded sheets, so a removed sheet's
    // cues must no longer turn up.
    EXPECT_EQ(sound.FindCue("bgm_general_0002"), nullptr);
}

TEST_F(SoundTest, BadSoundFilesAreRefusedAndLoseNothing) {
    std::string good = kFixtures + "cri_acb/se_main.awb";
    // The rows cover, in order, JSON that is cut off, a wrong format name, a cue sheet of version
    // 2, a cue without a length, a bank that belongs to another sheet, and a negative length.
    struct Case {
        const char* acb;
        const char* awb;
    } cases[] = {
        {"{", R"({"format": "wave-bank", "version": 1, "cue_sheet": "x", "waves": []})"},
        {R"({"format": "wave-bank", "version": 1, "cue_sheet": "x", "cues": []})",
         R"({"format": "wave-bank", "version": 1, "cue_sheet": "x", "waves": []})"},
        {R"({"format": "cue-sheet", "version": 2, "cue_sheet": "x", "cues": []})",
         R"({"format": "wave-bank", "version": 1, "cue_sheet": "x", "waves": []})"},
        {R"({"format": "cue-sheet", "version": 1, "cue_sheet": "x", "cues": [{"id": 0, "name": "c"}]})",
         R"({"format": "wave-bank", "version": 1, "cue_sheet": "x", "waves": []})"},
        {R"({"format": "cue-sheet", "version": 1, "cue_sheet": "x", "cues": []})",
         R"({"format": "wave-bank", "version": 1, "cue_sheet": "other", "waves": []})"},
        {R"({"format": "cue-sheet", "version": 1, "cue_sheet": "x", "cues": [{"id": 0, "name": "c", "length_ms": -5}]})",
         R"({"format": "wave-bank", "version": 1, "cue_sheet": "x", "waves": []})"},
    };
    // Loaded first so that there is something to lose: the bad pairs are added under the same
    // name.
    AddTestSheet();
    for (const Case& c : cases) {
        // A bad replacement keeps the sheet that was loaded.
        EXPECT_FALSE(sound.AddCueSheet("test", Write("bad.acb", c.acb), Write("bad.awb", c.awb))) << c.acb;
        EXPECT_NE(sound.FindCue("short", "test"), nullptr);
    }
    EXPECT_FALSE(sound.RegisterConfig(Write("bad.acf", R"({"format": "cue-sheet", "version": 1})")));
    EXPECT_FALSE(sound.RegisterConfig(dir + "/none.acf"));
    (void)good;
}

TEST_F(SoundTest, SourceGoesThroughPrepAndPlayingToPlayEndAtTheCueLength) {
    AddTestSheet();
    SoundSource src;
    src.SetCueName("short");
    src.Play();
    // Play only prepares the source; the next frame starts it at time zero.
    EXPECT_EQ(src.status(), Status::Prep);
    Step();
    EXPECT_EQ(src.status(), Status::Playing);
    // The starting step adds no time, so three more steps give 3 * 125 = 375 ms and the fourth
    // reaches the cue's 500 ms.
    Step(3);
    EXPECT_EQ(src.status(), Status::Playing);
    EXPECT_EQ(src.timeMs(), 375);
    Step();
    EXPECT_EQ(src.status(), Status::PlayEnd);
    EXPECT_EQ(src.timeMs(), 500);
    // PlayEnd lasts until the source is stopped or played again, which lets callers tell a
    // finished cue from one that never ran.
    src.Stop();
    EXPECT_EQ(src.status(), Status::Stop);
}

TEST_F(SoundTest, LoopsNeverEndAndPausesHoldTheTime) {
    AddTestSheet();
    SoundSource cueLoop, forced;
    cueLoop.SetCueName("round");
    forced.SetCueName("short");
    // The cue itself is marked as not looping; the source's setting overrides that.
    forced.SetLoop(true);
    cueLoop.Play();
    forced.Play();
    // One step starts the sources and ten play. 1250 ms is five full rounds of the 250 ms cue,
    // giving 0, and two rounds of the 500 ms cue plus 250.
    Step(11);  // 1.25 s of play
    EXPECT_EQ(cueLoop.status(), Status::Playing);
    EXPECT_EQ(forced.status(), Status::Playing);
    EXPECT_EQ(cueLoop.timeMs(), 0);  // 1250 ms into 250 ms loops
    EXPECT_EQ(forced.timeMs(), 250);

    SoundSource once;
    once.SetCueName("short");
    once.Play();
    Step(2);
    once.Pause(true);
    Step(20);
    // A paused source still reports Playing, so status alone does not tell a pause.
    EXPECT_EQ(once.status(), Status::Playing);
    EXPECT_EQ(once.timeMs(), 125);
    once.Pause(false);
    // The application's pause holds every source from the runtime's next
    // frame (or at once through SetApplicationPaused); resuming goes on.
    engine.NotifyPause(true);
    Step();
    // Read after a frame has passed, because the pause takes hold on that frame and not in
    // NotifyPause itself.
    int64_t held = once.timeMs();
    Step(19);
    EXPECT_EQ(once.status(), Status::Playing);
    EXPECT_EQ(once.timeMs(), held);
    engine.NotifyPause(false);
    Step();
    sound.SetApplicationPaused(true);
    int64_t atPause = once.timeMs();
    // Moves the clock without running a frame. The time must stand still all the same, which shows
    // that SetApplicationPaused acts at once.
    engine.clock().SleepFor(5);
    EXPECT_EQ(once.timeMs(), atPause);
    sound.SetApplicationPaused(false);
    // At least 125 ms had been played before the pauses, so four steps, 500 ms, are sure to pass
    // the end of the cue.
    Step(4);
    EXPECT_EQ(once.status(), Status::PlayEnd);
}

TEST_F(SoundTest, UnloadedCuesFailSilentlyAndPlayOnceTheirSheetIsBound) {
    SoundSource src;
    src.SetCueName("round");
    src.Play();
    EXPECT_EQ(src.status(), Status::Stop);
    // The failed Play is not remembered: neither later frames nor binding the sheet start the cue,
    // and a new Play is needed.
    Step(2);
    EXPECT_EQ(src.status(), Status::Stop);
    AddTestSheet();
    src.Play();
    Step();
    EXPECT_EQ(src.status(), Status::Playing);
    // Removing its sheet stops it.
    sound.RemoveCueSheet("test");
    // No step comes in between, so removal itself stops the source.
    EXPECT_EQ(src.status(), Status::Stop);
    // A cue without its wave is an error, not a silent play.
    AddTestSheet();
    SoundSource broken;
    broken.SetCueName("nowave");
    broken.Play();
    // Reported straight from Play, without waiting for a frame. An unknown cue gives Stop instead.
    EXPECT_EQ(broken.status(), Status::Error);
    // A named sheet is honoured.
    SoundSource wrong;
    // The cue "short" does exist in the loaded sheet "test", but a source that names another sheet
    // must not fall back to it.
    wrong.SetCueSheet("bgm_general");
    wrong.SetCueName("short");
    wrong.Play();
    EXPECT_EQ(wrong.status(), Status::Stop);
}

namespace {
// Builds a plain PCM file: a 44-byte header and then zero bytes as data. For 2 channels of 16
// bits, align is 4 bytes a frame, so 11025 frames make 44100 data bytes.
std::vector<uint8_t> Wav(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t frames) {
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    uint32_t data = frames * align;
    std::vector<uint8_t> b;
    auto put = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(s[i]));
    };
    // WAV numbers are little-endian; shifting writes the low byte first whatever the host's byte
    // order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    put("RIFF");
    // The RIFF size leaves out its own 8 bytes, so it is the 44-byte header less 8, plus the data.
    u32(36 + data);
    put("WAVE");
    put("fmt ");
    // A PCM format chunk is 16 bytes long, and format tag 1 means uncompressed PCM.
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * align);
    u16(align);
    u16(bits);
    put("data");
    u32(data);
    b.resize(b.size() + data, 0);
    return b;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417-byte frames of 1152 samples.
std::vector<uint8_t> Mp3(int frames, bool id3) {
    std::vector<uint8_t> b;
    // A 10-byte ID3 header announcing 5 bytes, then those 5 bytes. The parser has to step over all
    // 15 to find the first frame.
    if (id3) b = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
    for (int i = 0; i < frames; ++i) {
        size_t at = b.size();
        // 144 * 128000 / 44100 is 417.96, rounded down because the padding bit is not set. The
        // next frame header must start exactly this far on.
        b.resize(at + 417, 0);
        b[at] = 0xFF;
        b[at + 1] = 0xFB;
        b[at + 2] = 0x90;
        b[at + 3] = 0x00;
    }
    return b;
}
}  // namespace

TEST_F(SoundTest, ClipsFromWavAndMp3Bytes) {
    AssetRef<AudioClip> wav = AudioClip::FromWav(Wav(2, 22050, 16, 11025));
    EXPECT_EQ(wav->channels(), 2);
    EXPECT_EQ(wav->frequency(), 22050);
    EXPECT_FLOAT_EQ(wav->length(), 0.5f);
    AssetRef<AudioClip> mp3 = AudioClip::FromBytes(Mp3(10, true), AudioType::MPEG);
    // Samples are counted per channel: 10 frames of 1152.
    EXPECT_EQ(mp3->samples(), 11520);
    EXPECT_EQ(mp3->frequency(), 44100);
    EXPECT_EQ(mp3->channels(), 2);

    std::vector<uint8_t> cutWav = Wav(1, 8000, 8, 100);
    // The data chunk still announces 100 bytes while 90 are left.
    cutWav.resize(cutWav.size() - 10);
    std::vector<uint8_t> cutMp3 = Mp3(1, false);
    cutMp3.resize(200);
    std::vector<uint8_t> noData = Wav(1, 8000, 8, 0);
    // 36 bytes is the RIFF header (12) plus the format chunk (24), so the file stops just before
    // its data chunk.
    noData.resize(36);
    struct Case {
        std::vector<uint8_t> bytes;
        AudioType type;
        const char* mentions;
    } cases[] = {
        {{}, AudioType::WAV, "not a RIFF"},
        {cutWav, AudioType::WAV, "cut short"},
        {noData, AudioType::WAV, "no data chunk"},
        {{}, AudioType::MPEG, "no audio frame"},
        {std::vector<uint8_t>(100, 0x11), AudioType::MPEG, "no audio frame"},
        {cutMp3, AudioType::MPEG, "cut short"},
    };
    for (const Case& c : cases) {
        try {
            AudioClip::FromBytes(c.bytes, c.type);
            ADD_FAILURE() << c.mentions;
        } catch (const AudioClipError& e) {
            // Looks for a phrase and not the whole message, so the wording around it may change.
            // Another exception type is not caught and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }

    // The engine source plays a clip for its length on the real clock.
    SceneObject* o = SceneObject::Create("speaker");
    auto* src = o->AddComponent<AudioSource>();
    src->SetClip(wav);
    src->Play();
    // Unlike a SoundSource, this one counts time from Play itself, with no starting step: three
    // steps are 0.375 s and the fourth reaches the clip's 0.5 s.
    Step(3);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.375f);
    Step();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SoundTest, ArchivesMountReadAndUnmount) {
    std::string zipPath = dir + "/pack.cpk";
    std::string big(10000, 'x');
    // A repeating alphabet shows misplaced chunks, since 1024 is no multiple of 26 and
    // neighbouring chunks therefore differ.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    {
        int err = 0;
        zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        // The last argument 0 leaves the buffer with the caller. libzip reads it when zip_close
        // writes the archive, so big has to stay alive and unchanged until then.
        zip_source_t* s1 = zip_source_buffer(z, big.data(), big.size(), 0);
        zip_file_add(z, "image/a.png", s1, ZIP_FL_OVERWRITE);
        zip_source_t* s2 = zip_source_buffer(z, "", 0, 0);
        zip_file_add(z, "empty.bin", s2, ZIP_FL_OVERWRITE);
        ASSERT_EQ(zip_close(z), 0);
    }
    Write("notzip.cpk", "plain text");
    ArchiveBinder binder;
    auto mount = binder.MountAsync(zipPath);
    auto bad = binder.MountAsync(dir + "/notzip.cpk");
    auto missing = binder.MountAsync(dir + "/none.cpk");
    EXPECT_FALSE(mount->isDone);
    Step();
    ASSERT_TRUE(mount->isDone);
    EXPECT_EQ(mount->error, "");
    EXPECT_NE(mount->bindId, 0u);
    // A failed mount is done as well; success is told by the empty error text, not by isDone.
    EXPECT_TRUE(bad->isDone);
    EXPECT_NE(bad->error, "");
    EXPECT_NE(missing->error, "");
    EXPECT_EQ(binder.mountedCount(), 1u);

    auto read = binder.ReadAsync("image/a.png", 1024);
    auto empty = binder.ReadAsync("empty.bin");
    auto absent = binder.ReadAsync("../etc/passwd");
    Step(2);
    EXPECT_FALSE(read->isDone);  // four units a frame
    // Four units of 1024 are 4096 bytes a frame, so two frames bring 8192 and the third the
    // remaining 1808.
    EXPECT_EQ(read->readBytes, 8192u);
    Step();
    ASSERT_TRUE(read->isDone);
    EXPECT_EQ(read->error, "");
    EXPECT_EQ(std::string(read->bytes.begin(), read->bytes.end()), big);
    EXPECT_TRUE(empty->isDone);
    EXPECT_TRUE(empty->bytes.empty());
    EXPECT_EQ(empty->error, "");
    EXPECT_NE(absent->error, "");

    auto cut = binder.ReadAsync("image/a.png", 1024);
    Step();
    EXPECT_TRUE(binder.Unmount(mount->bindId));
    // One frame has read 4096 of 10000 bytes. Unmounting finishes the pending read with an error
    // at once, so nobody waits for it forever.
    EXPECT_TRUE(cut->isDone);
    EXPECT_NE(cut->error, "");
    EXPECT_FALSE(binder.Unmount(mount->bindId));
    EXPECT_EQ(binder.mountedCount(), 0u);
}

TEST_F(SoundTest, BuiltinAudioClipsByPathWithoutExtension) {
    // An output stream does not create directories, so they must exist before the files are
    // written.
    fs::create_directories(dir + "/Sounds/SE");
    std::vector<uint8_t> bytes = Wav(1, 8000, 16, 4000);
    std::ofstream(dir + "/Sounds/SE/tap.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Write("Sounds/SE/broken.wav", "RIFF");
    BuiltinResources res(dir);
    // Teaches the resources how to load "AudioClip", so it has to come before the first Load of
    // that type.
    RegisterBuiltinSoundTypes(res);
    Handle<AudioClip> clip = res.Load<AudioClip>("Sounds/SE/tap", "AudioClip");
    ASSERT_TRUE(clip.IsAlive());
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(res.Load<AudioClip>("Sounds/SE/none", "AudioClip").IsAlive());
    // A missing file gives a dead handle, while a file that is there but cannot be parsed throws.
    EXPECT_THROW(res.Load<AudioClip>("Sounds/SE/broken", "AudioClip"), AudioClipError);
}
