// The sample world's real cue sheets through the audio manager: what the
// screens start is mixed, in its own category, and a voice ends when its
// wave does; the option store's mutes silence their category alone.

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/kvs/AppKvsOption.h"
#include "tests/frame/sound/SoundTestSupport.h"

namespace {

namespace fs = std::filesystem;
using sound_test::SoundTest;

// Puts copies of the sample sound settings and three cue sheets where the store looks for them.
// Each file is copied before the call that names it: the settings before Initialize, a sheet's two
// files before its AddAcbFile.
class HeardSoundTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        const fs::path from = fs::path(APP_SOURCE_DIR) / "fixtures/resources";
        const fs::path acf = DEFINE_APP::FILE::GetTempPathCriAcf();
        fs::create_directories(acf.parent_path());
        fs::copy_file(from / "cri_acf/morvel_sound.acf", acf, fs::copy_options::overwrite_existing);
        atom->Initialize(acf.string());
        for (const char* sheet : {"bgm_general", "se_main", "chara_1001"}) {
            for (const char* ext : {".acb", ".awb"}) {
                const fs::path to = DEFINE_APP::FILE::GetTempPathCriAcb(std::string(sheet) + ext);
                fs::create_directories(to.parent_path());
                fs::copy_file(from / "cri_acb" / (std::string(sheet) + ext), to, fs::copy_options::overwrite_existing);
            }
            atom->AddAcbFile(std::string(sheet) + ".acb", AppCriAtom::BIND_TYPE::MAIN_SCENE);
        }
        // The option store is reached through instance() and not owned by the fixture, so a mute
        // set in one test could carry over into the next. Both mutes are cleared before InitValume
        // runs.
        AppKvsOption::instance().setIsBgmMute(false);
        AppKvsOption::instance().setIsSeMute(false);
        audio->InitValume();
    }
    void TearDown() override {
        AppKvsOption::instance().setIsBgmMute(false);
        SoundTest::TearDown();
    }
    double Heard(const char* category) { return sound_->mixer().categoryEnergy(sound_->CategoryId(category)); }
};

TEST_F(HeardSoundTest, TitleMusicAndAButtonEffectAreMixedInTheirCategories) {
    audio->PlayBgm("bgm_general_0002");
    Step(30);
    EXPECT_GT(Heard("BGM"), 100.0);
    EXPECT_EQ(Heard("SE"), 0.0);
    audio->PlaySe(DEFINE_APP::SE_ID::DONE);
    Step(30);
    EXPECT_GT(Heard("SE"), 10.0);
    EXPECT_EQ(Heard("VOICE"), 0.0);

    // Muting the music in the options silences the music alone.
    AppKvsOption::instance().setIsBgmMute(true);
    // The step lets the mute take effect before the energy is reset. Without the reset, the music
    // heard earlier would still be in the BGM reading and it could not be 0.
    Step();
    sound_->mixer().ResetEnergy();
    audio->PlaySe(DEFINE_APP::SE_ID::CANCEL);
    Step(10);
    EXPECT_EQ(Heard("BGM"), 0.0);
    EXPECT_GT(Heard("SE"), 1.0);
    EXPECT_EQ(bgm().status(), SoundSource::Status::Playing);  // still going, silent
}

TEST_F(HeardSoundTest, AVoicePlaysAndEndsWithItsWave) {
    int ended = 0;
    audio->PlayVoice("chara_1001_001", [&] { ++ended; });
    const CueInfo* cue = sound_->FindCue("chara_1001_001");
    ASSERT_NE(cue, nullptr);
    // Milliseconds become frames at 60 a second, rounded down: a 1500 ms cue gives 90. The voice
    // must still be going two frames before that, and its end is then awaited with a small margin
    // instead of on one exact frame.
    const int frames = static_cast<int>(cue->lengthMs * 60 / 1000);
    Step(frames - 2);
    EXPECT_EQ(ended, 0);
    EXPECT_GT(Heard("VOICE"), 100.0);
    EXPECT_TRUE(StepUntil([&] { return ended == 1; }, 6));
    EXPECT_EQ(voice().status(), SoundSource::Status::PlayEnd);
}

}  // namespace
