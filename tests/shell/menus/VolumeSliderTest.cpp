// The settings' volume row: what the player hears when the slider moves,
// muted or not, and what the owner is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "shell/settings/SoundVolumeSlider.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Sound calls made by a volume row are written as strings into one ordered log, so a test can
// compare both which calls came and in what order. The fixture's Make builds a row, hands it this
// recorder and collects the reported volumes and mute changes in two vectors. Rows made within one
// test share the log, the vectors and the stored volumes, so a test clears what Make or an earlier
// row left behind before it looks at a later move.
class RecordingVolume : public IVolumeSound {
public:
    std::vector<std::string> log;
    // Indexed by the setting type, so a type must lie in 0 to 2: BGM is 0, SE 1 and VOICE 2.
    float stored[3] = {0.5f, 0.5f, 0.5f};
    void SetBaseVolume(int32_t type, float v) override { log.push_back(fmt(type, "base", v)); }
    void StopSe() override { log.push_back("stop-se"); }
    void PlaySe(const std::string& cue) override { log.push_back("se:" + cue); }
    void PlayVoice(const std::string& cue) override { log.push_back("voice:" + cue); }
    float StoredVolume(int32_t type) override { return stored[type]; }

private:
    static std::string fmt(int32_t type, const char* what, float v) {
        // Adding 0.5 rounds to the nearest whole percent; a bare cast would turn a product just
        // under 70 into 69. Type 1 with 0.7f gives "1base:70".
        return std::to_string(type) + what + ":" + std::to_string(static_cast<int>(v * 100 + 0.5f));
    }
};

class VolumeSliderTest : public BasicFixture {
protected:
    RecordingVolume sound;
    std::vector<float> values;
    std::vector<bool> mutes;
    SoundVolumeSlider* Make(SoundVolumeSlider::SETTING_TYPE type, float volume, bool mute) {
        SceneObject* root = SceneObject::CreateRect("Root", nullptr);
        SoundVolumeSlider* s = SoundVolumeSlider::Build(root, {0, 0}, 900);
        // Set before Init, because Init already sends a base volume through it.
        s->sound = &sound;
        s->voiceCueName = "vo_chara_001_check";
        s->Init(
            type, volume, [this](float v) { values.push_back(v); }, mute, [this](bool m) { mutes.push_back(m); });
        return s;
    }
};

TEST_F(VolumeSliderTest, InitShowsTheVolumeWithoutACheckSound) {
    struct Case {
        SoundVolumeSlider::SETTING_TYPE type;
        const char* title;
    } cases[] = {{SoundVolumeSlider::SETTING_TYPE::BGM, "BGM"},
                 {SoundVolumeSlider::SETTING_TYPE::SE, "SE"},
                 {SoundVolumeSlider::SETTING_TYPE::VOICE, "音声"}};
    for (const Case& c : cases) {
        sound.log.clear();
        SoundVolumeSlider* s = Make(c.type, 0.3f, false);
        EXPECT_EQ(s->title.Get()->text(), c.title);
        EXPECT_EQ(s->txtVolumeNumber.Get()->text(), "30");
        EXPECT_FLOAT_EQ(s->valueRatio(), 0.3f);
        EXPECT_STREQ(s->muteSpriteName(), SoundVolumeSlider::SPRITE_NAME_SOUND_ON);
        // Only the mute step's base volume: no cue at start.
        ASSERT_EQ(sound.log.size(), 1u) << c.title;
        // The 50 is the recorder's stored 0.5f, not the 0.3f given to Init, which would read
        // "base:30".
        EXPECT_EQ(sound.log[0], std::to_string(static_cast<int>(c.type)) + "base:50");
    }
}

TEST_F(VolumeSliderTest, MovingTheSliderPlaysTheCheckSoundByType) {
    struct Case {
        SoundVolumeSlider::SETTING_TYPE type;
        std::vector<std::string> heard;
    } cases[] = {
        {SoundVolumeSlider::SETTING_TYPE::BGM, {"0base:80"}},
        {SoundVolumeSlider::SETTING_TYPE::SE, {"1base:80", "stop-se", "se:se_main_0139"}},
        {SoundVolumeSlider::SETTING_TYPE::VOICE, {"2base:80", "voice:vo_chara_001_check"}},
    };
    for (const Case& c : cases) {
        SoundVolumeSlider* s = Make(c.type, 0.3f, false);
        sound.log.clear();
        values.clear();
        // The slider counts in whole percent while the owner gets a ratio: 80 here arrives as
        // 0.8f.
        s->volumeSlider.Get()->SetValue(80);  // as a drag does
        EXPECT_EQ(sound.log, c.heard);
        ASSERT_FALSE(values.empty());
        EXPECT_FLOAT_EQ(values.back(), 0.8f);
        EXPECT_EQ(s->txtVolumeNumber.Get()->text(), "80");
    }
}

TEST_F(VolumeSliderTest, MutedMovesAreReportedButSilentAndUnmuteRestoresTheStoredVolume) {
    SoundVolumeSlider* s = Make(SoundVolumeSlider::SETTING_TYPE::SE, 0.3f, true);
    // A muted start sends 0 in place of the stored volume.
    EXPECT_EQ(sound.log, std::vector<std::string>{"1base:0"});
    EXPECT_STREQ(s->muteSpriteName(), SoundVolumeSlider::SPRITE_NAME_SOUND_OFF);
    sound.log.clear();
    s->volumeSlider.Get()->SetValue(70);
    EXPECT_TRUE(sound.log.empty());
    EXPECT_FLOAT_EQ(values.back(), 0.7f);
    // Unmuting asks the recorder for the stored volume and does not read the slider; without this
    // line the log below would hold "1base:50".
    sound.stored[1] = 0.7f;  // the owner stored the reported volume
    s->btnMute.Get()->action();
    EXPECT_FALSE(s->isMute());
    EXPECT_EQ(sound.log, std::vector<std::string>{"1base:70"});
    EXPECT_EQ(mutes.back(), false);
}

TEST_F(VolumeSliderTest, CodeMovesPlayTheCheckThroughTheListenerOnlyWhenTheValueMoves) {
    SoundVolumeSlider* s = Make(SoundVolumeSlider::SETTING_TYPE::SE, 0.8f, false);
    sound.log.clear();
    s->ValueChange(0.5f, false);  // the reset: the slider moves, its listener checks
    EXPECT_EQ(sound.log, (std::vector<std::string>{"1base:50", "stop-se", "se:se_main_0139"}));
    sound.log.clear();
    // The slider already stands at 50, so its listener does not run and not even the base volume
    // is sent again.
    s->ValueChange(0.5f, false);  // already there: nothing to hear
    EXPECT_TRUE(sound.log.empty());
}

TEST_F(VolumeSliderTest, AVoiceRowWithoutACheckLineStaysSilent) {
    SoundVolumeSlider* s = Make(SoundVolumeSlider::SETTING_TYPE::VOICE, 0.3f, false);
    // Cleared after Init, which shows that the cue name is looked up at the moment of the move.
    // The base volume still goes out.
    s->voiceCueName.clear();
    sound.log.clear();
    s->volumeSlider.Get()->SetValue(60);
    EXPECT_EQ(sound.log, std::vector<std::string>{"2base:60"});
}

}  // namespace
