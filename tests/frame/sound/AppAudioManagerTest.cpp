// Effects once per frame, the music keywords and no restart, fades, the end
// watch, mutes and the re-play of a looping cue once its sheet is bound.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/kvs/AppKvsOption.h"
#include "tests/frame/sound/SoundTestSupport.h"

namespace {

using sound_test::SoundTest;
using Status = SoundSource::Status;

// The fixture binds its cues first, and each test then asks the manager for playback, advances
// time with Step() and reads the result from the sources behind se(), bgm() and voice(). One step
// is 1/60 s. Effects last 100, so they end within a few frames, while the music lasts 60000 and
// does not run out during a test. End callbacks arrive during steps, when another cue takes the
// source, or at once if the cue cannot play.
class AppAudioManagerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        Bind("se_main", {{"se_main_0139", 100}, {"se_main_0140", 100}, {"se_main_0141", 100}});
        // The list mixes two name forms: bgm_general_0002 is asked for by name, while bgm_0002 is
        // what the numbered call PlayBgm(2) resolves to.
        Bind("bgm_general", {{"bgm_general_0002", 60000},
                             {"bgm_general_0003", 60000},
                             {"bgm_general_0009", 60000},
                             {"bgm_0002", 60000}});
    }
};

// The repeat is dropped together with its callback, so a caller cannot count on the end action of
// a second request made in the same frame.
TEST_F(AppAudioManagerTest, SameEffectStartsOncePerFrameAndTheRepeatNeverCallsBack) {
    Step();
    int first = 0, second = 0;
    audio->PlaySe("se_main_0141", [&] { ++first; });
    audio->PlaySe("se_main_0141", [&] { ++second; });
    EXPECT_EQ(se().cueName(), "se_main_0141");
    ASSERT_TRUE(StepUntil([&] { return first > 0; }, 60));
    // The extra 30 frames give a wrongly kept second callback time to run; without them the zero
    // below would prove little.
    Step(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // The next frame the same cue starts again.
    int third = 0;
    audio->PlaySe("se_main_0141", [&] { ++third; });
    // Prep is read before any further step, so the request was accepted at once.
    EXPECT_EQ(se().status(), Status::Prep);
    EXPECT_TRUE(StepUntil([&] { return third == 1; }, 60));
}

TEST_F(AppAudioManagerTest, DifferentEffectsInOneFrameBothStart) {
    Step();
    std::vector<std::string> ended;
    audio->PlaySe("se_main_0139", [&] { ended.push_back("0139"); });
    audio->PlaySe("se_main_0140", [&] { ended.push_back("0140"); });
    // The frame record is kept per cue name, not per source, which is why a second name in the
    // same frame is let through.
    EXPECT_EQ(audio->playSeFrameHash.size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return ended.size() == 2; }, 60));
    // The first ends when the second takes the source.
    EXPECT_EQ(ended, (std::vector<std::string>{"0139", "0140"}));
}

TEST_F(AppAudioManagerTest, AnEffectInTheVeryFirstFramePlays) {
    // Before any frame the frame count is 0, the value a new entry starts at.
    audio->PlaySe("se_main_0139", {});
    // A check that merely compared the stored frame with the current one would find 0 equal to 0
    // and drop this effect as a repeat.
    EXPECT_EQ(se().cueName(), "se_main_0139");
}

TEST_F(AppAudioManagerTest, EffectIdsWithoutACuePlayNothing) {
    struct Case {
        DEFINE_APP::SE_ID id;
        std::string cue;
    };
    const Case cases[] = {{DEFINE_APP::SE_ID::NONE, ""},
                          {DEFINE_APP::SE_ID::TAB_SELECT, ""},
                          {DEFINE_APP::SE_ID::DONE, "se_main_0139"},
                          {DEFINE_APP::SE_ID::CANCEL, "se_main_0140"}};
    for (const Case& c : cases) {
        // Stopping before each case keeps a cue left by the previous one from being read as this
        // one's result, and the step moves to a new frame.
        audio->StopSe();
        Step();
        audio->PlaySe(c.id, [] {});
        EXPECT_EQ(se().cueName(), c.cue) << static_cast<int>(c.id);
    }
}

// Each name is tried over music that is already playing, so KEEP and the empty name must leave it
// alone while NONE must stop it. The ROOM expectation is read from the options, so it follows
// whatever is stored there.
TEST_F(AppAudioManagerTest, MusicKeywords) {
    struct Case {
        std::string name;
        std::string expect;  // the music cue afterwards
    };
    // Starting from "bgm_general_0002" each time.
    const Case cases[] = {
        {"DEFAULT", "bgm_general_0003"},  // the main choice's default, index 5 of the list
        {"ROOM", AppKvsOption::instance().roomBgmCueName()},
        {"NONE", ""},
        {"KEEP", "bgm_general_0002"},
        {"", "bgm_general_0002"},
        {"default", "default"},  // keywords are case-sensitive: a plain cue name
        {"bgm_general_0009", "bgm_general_0009"},
    };
    for (const Case& c : cases) {
        // Without this stop, the KEEP and empty-name cases could inherit music from the case
        // before.
        audio->StopBgm();
        audio->PlayBgm("bgm_general_0002");
        Step();
        audio->PlayBgm(c.name);
        EXPECT_EQ(bgm().cueName(), c.expect) << c.name;
        // The wrapper's own name is checked as well as the source's cue name, because the wrapper
        // keeps a separate record of what was asked for.
        EXPECT_EQ(audio->sourceBgm->currentName, c.expect) << c.name;
    }
}

TEST_F(AppAudioManagerTest, TheMusicAlreadyPlayingIsNotRestartedNorCalledBack) {
    int calls = 0;
    audio->PlayBgm("bgm_general_0002", [&] { ++calls; });
    Step(30);
    // After 30 frames the position is about half a second. A restart would put it back near zero,
    // so a later position above this one shows that the same playback went on.
    const int64_t before = bgm().timeMs();
    ASSERT_GT(before, 0);
    int again = 0;
    audio->PlayBgm("bgm_general_0002", [&] { ++again; });
    Step();
    EXPECT_GT(bgm().timeMs(), before);
    EXPECT_EQ(bgm().status(), Status::Playing);
    // Another cue ends the first play's watch; the refused one never runs.
    audio->PlayBgm("bgm_general_0009");
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(again, 0);
}

TEST_F(AppAudioManagerTest, NumberedMusic) {
    // The number is padded to four digits: 2 becomes bgm_0002.
    audio->PlayBgm(2);
    EXPECT_EQ(bgm().cueName(), "bgm_0002");
    audio->PlayBgm(DEFINE_APP::BGM_ID::NONE);
    EXPECT_EQ(bgm().cueName(), "");
    EXPECT_EQ(bgm().status(), Status::Stop);
}

TEST_F(AppAudioManagerTest, FadeInStartsFromTheCurrentVolume) {
    AppKvsOption::instance().setBgmVolume(0.5f);
    audio->PlayBgm("bgm_general_0002");
    audio->FadeInBgm(1.0f);
    // volumeBase 0.5, factor from 0.5 to 1: the output starts at 0.25.
    EXPECT_FLOAT_EQ(audio->sourceBgm->volumeBase(), 0.5f);
    EXPECT_FLOAT_EQ(audio->sourceBgm->fadeCounter.fadeValueFrom, 0.5f);
    Step();
    // One frame of a one-second fade moves the factor from 0.5 to 0.5 + 0.5/60. Multiplied by the
    // base of 0.5, that gives 0.25 + 0.25/60.
    EXPECT_NEAR(bgm().volume(), 0.25f + 0.25f / 60, 1e-4);
    Step(30);
    EXPECT_NEAR(bgm().volume(), 0.25f + 0.25f * 31 / 60, 1e-4);
    // This makes 71 frames for a 60-frame fade, so the factor has stopped at 1 and the output
    // equals the base.
    Step(40);
    EXPECT_FLOAT_EQ(bgm().volume(), 0.5f);
    EXPECT_FALSE(audio->sourceBgm->fadeCounter.isFadeing);
}

TEST_F(AppAudioManagerTest, FadeInAtFullVolumeStaysAtFullAndEnds) {
    AppKvsOption::instance().setBgmVolume(1.0f);
    audio->PlayBgm("bgm_general_0002");
    int ended = 0;
    // The fade runs from 1 to 1 over 30 frames. The value never changes, yet the end action must
    // still run, and only once in 40 frames.
    audio->sourceBgm->FadeIn(0.5f, [&] { ++ended; });
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_FLOAT_EQ(bgm().volume(), 1.0f) << i;
    }
    EXPECT_EQ(ended, 1);
}

TEST_F(AppAudioManagerTest, MutedMusicFadesInToSilence) {
    AppKvsOption::instance().setBgmVolume(0.8f);
    AppKvsOption::instance().setIsBgmMute(true);
    audio->PlayBgm("bgm_general_0002");
    audio->FadeInBgm(0.5f);
    // The 40 frames go past the end of the 30-frame fade, so the mute holds for the finished fade
    // too and not just at its start.
    Step(40);
    EXPECT_FLOAT_EQ(bgm().volume(), 0.0f);
}

TEST_F(AppAudioManagerTest, FadeOutStopsTheMusicAtVolumeZeroUntilTheBaseIsSetAgain) {
    AppKvsOption::instance().setBgmVolume(0.5f);
    audio->InitValume();
    audio->PlayBgm("bgm_general_0002");
    Step();
    audio->FadeOutBgm(0.5f);
    // Half of the 30 frames have passed: the factor has gone from 0.5 to 0.25, and 0.25 x 0.5 is
    // 0.125.
    Step(15);
    // Like the fade-in, the factor starts from the volume value (0.5), so
    // halfway the output is 0.25 x 0.5.
    EXPECT_NEAR(bgm().volume(), 0.125f, 1e-4);
    EXPECT_EQ(bgm().status(), Status::Playing);
    Step(20);
    EXPECT_EQ(bgm().status(), Status::Stop);
    EXPECT_EQ(bgm().cueName(), "");
    // The recorded name is cleared along with the stop, and the same cue is accepted again below.
    EXPECT_EQ(audio->sourceBgm->currentName, "");
    EXPECT_FLOAT_EQ(bgm().volume(), 0.0f);

    // The same cue starts again, silent until the base volume is set.
    audio->PlayBgm("bgm_general_0002");
    Step();
    EXPECT_EQ(bgm().status(), Status::Playing);
    EXPECT_FLOAT_EQ(bgm().volume(), 0.0f);
    audio->InitValume();
    EXPECT_FLOAT_EQ(bgm().volume(), 0.5f);
}

TEST_F(AppAudioManagerTest, ANewFadeReplacesTheRunningOneWithoutItsEndAction) {
    audio->PlayBgm("bgm_general_0002");
    int outEnded = 0;
    audio->sourceBgm->FadeOut(1.0f, [&] { ++outEnded; });
    Step(10);
    audio->FadeInBgm(0.2f);
    // The replaced fade-out had 50 of its 60 frames left. Waiting 90 would have let it finish and
    // stop the music if it were still running.
    Step(90);
    EXPECT_EQ(outEnded, 0);
    EXPECT_EQ(bgm().status(), Status::Playing);
}

TEST_F(AppAudioManagerTest, InitValumeSetsTheThreeBaseVolumesWithoutTheMutes) {
    AppKvsOption& o = AppKvsOption::instance();
    o.setBgmVolume(0.2f);
    o.setSeVolume(0.3f);
    o.setVoiceVolume(0.4f);
    o.setIsSeMute(true);
    // The effect mute is on, yet the effect source gets 0.3: this call passes on the stored
    // volumes only.
    audio->InitValume();
    EXPECT_FLOAT_EQ(bgm().volume(), 0.2f);
    EXPECT_FLOAT_EQ(se().volume(), 0.3f);
    EXPECT_FLOAT_EQ(voice().volume(), 0.4f);
    // The frame core's volume service reaches the same sources.
    FrameServices::Get().audio->SetSourceVolumes(0, 1, 0.5f);
    EXPECT_FLOAT_EQ(se().volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->sourceVoice->volumeBase(), 0.5f);
}

TEST_F(AppAudioManagerTest, VoiceCallbackRunsAtTheEndOfItsCue) {
    Bind("voice", {{"voice_001", 200}});
    int ended = 0;
    audio->PlayVoice("voice_001", [&] { ++ended; });
    // Six frames are about 100 of the cue's 200 ms, so the callback must not have run yet.
    Step(6);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(StepUntil([&] { return ended == 1; }, 30));
    EXPECT_TRUE(voice().status() == Status::PlayEnd);
    audio->StopVoice();
    EXPECT_EQ(voice().cueName(), "");
}

// The callback runs inside the call, before any step, so code that waits for the end of a voice is
// not left waiting.
TEST_F(AppAudioManagerTest, ACueWhoseSheetIsMissingPlaysNothingAndCallsBackAtOnce) {
    int ended = 0;
    audio->PlayVoice("not_loaded", [&] { ++ended; });
    EXPECT_EQ(voice().status(), Status::Stop);
    EXPECT_EQ(ended, 1);
}

TEST_F(AppAudioManagerTest, ALoopingMusicAskedBeforeItsSheetStartsOnceBound) {
    audio->PlayBgm("bgm_late_0001");
    Step();
    EXPECT_EQ(bgm().status(), Status::Stop);
    // The name is remembered although nothing plays, and RePlays() can start the cue once its
    // sheet is bound.
    EXPECT_EQ(audio->sourceBgm->currentName, "bgm_late_0001");
    WriteSheet("bgm_late", {{"bgm_late_0001", 1000}});
    atom->AddAcbFile("bgm_late.acb", AppCriAtom::BIND_TYPE::TEMP);
    AppCriAtomSourse::RePlays();
    Step();
    EXPECT_EQ(bgm().status(), Status::Playing);
    // Effects do not loop: a missed effect is not replayed.
    audio->PlaySe("se_late_0001", {});
    WriteSheet("se_late", {{"se_late_0001", 100}});
    atom->AddAcbFile("se_late.acb", AppCriAtom::BIND_TYPE::TEMP);
    AppCriAtomSourse::RePlays();
    Step();
    EXPECT_EQ(se().status(), Status::Stop);
}

TEST_F(AppAudioManagerTest, CueLengthOfTheCurrentCue) {
    audio->PlayVoice("se_main_0140", {});
    // The sheet is given by name and the cue is the source's current one. A sheet without that cue
    // and a sheet that is not loaded both give 0.
    EXPECT_EQ(audio->sourceVoice->GetCueLength("se_main.acb"), 100);
    EXPECT_EQ(audio->sourceVoice->GetCueLength("bgm_general.acb"), 0);
    EXPECT_EQ(audio->sourceVoice->GetCueLength("nothing.acb"), 0);
}

TEST_F(AppAudioManagerTest, PauseBgmHoldsPlayback) {
    audio->PlayBgm("bgm_general_0002");
    Step(2);
    audio->PauseBgm(true);
    const int64_t at = bgm().timeMs();
    Step(30);
    EXPECT_EQ(bgm().timeMs(), at);
    audio->PauseBgm(false);
    Step(30);
    EXPECT_GT(bgm().timeMs(), at);
}

}  // namespace

namespace {

TEST_F(AppAudioManagerTest, WiredIntoTheRootObjectAndTheFrameServices) {
    AppMonoManager* app = BootToScene();
    ASSERT_NE(app, nullptr);
    // Create needs the root object, so the boot comes first. The frame service is then pointed at
    // the new manager by hand.
    AppAudioManager* wired = AppAudioManager::Create(app->object(), app);
    frameServices_->audio = wired;
    EXPECT_EQ(AppMgrs::audio(), wired);
    EXPECT_EQ(AppMgrs::criAtom(), wired->object()->GetComponent<AppCriAtom>());
    EXPECT_EQ(FrameServices::Get().audio, static_cast<IAppAudio*>(wired));
    // The root's panel volumes reach the new sources, 0 for a muted category.
    AppKvsOption::instance().setSeVolume(0.7f);
    AppKvsOption::instance().setIsVoiceMute(true);
    // Unlike InitValume, this path applies the mutes: effects get 0.7 and the muted voice gets 0.
    app->ChangeSceneAudioVolume();
    EXPECT_FLOAT_EQ(wired->sourceSe->volume(), 0.7f);
    EXPECT_FLOAT_EQ(wired->sourceVoice->volume(), 0.0f);
    wired->object()->Destroy();
    Step();
    EXPECT_NE(FrameServices::Get().audio, static_cast<IAppAudio*>(wired));
}

}  // namespace
