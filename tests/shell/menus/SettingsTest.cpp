// The settings' option rows: which choice each stored value shows and what
// each choice stores, both ways, in the stores the rest of the client reads.

#include <gtest/gtest.h>

#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "shell/settings/ConfigModal.h"
#include "shell/settings/SoundVolumeSlider.h"
#include "ui/basic/ButtonComponent.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using OPTION_TYPE = DEFINE_APP::OPTION::OPTION_TYPE;

class SettingsTest : public frame_test::FrameTest {};

TEST_F(SettingsTest, EachChoiceStoresItsValueAndReadsBackAsTheSameChoice) {
    AppKvsOption& o = AppKvsOption::instance();
    struct Case {
        OPTION_TYPE type;
        int32_t index;
        std::function<bool()> stored;
    } cases[] = {
        {OPTION_TYPE::NOTICE_STAMINA, 0, [&] { return o.isNoticeStamina(); }},
        {OPTION_TYPE::NOTICE_STAMINA, 1, [&] { return !o.isNoticeStamina(); }},
        {OPTION_TYPE::GAME_EFFECT_SKILL, 0, [&] { return o.skillCut() == 0; }},  // LIMITED
        {OPTION_TYPE::GAME_EFFECT_SKILL, 2, [&] { return o.skillCut() == 2; }},  // OFF
        {OPTION_TYPE::QUEST_SPEED, 0, [&] { return o.questSpeed() == 1; }},
        {OPTION_TYPE::QUEST_SPEED, 2, [&] { return o.questSpeed() == 3; }},
        {OPTION_TYPE::BATTLE_SPEED, 1, [&] { return o.battleSpeed() == 2; }},
        {OPTION_TYPE::FILE_SIZE, 0, [] { return AppKvsLocal::instance().isFileSizeModalHidden(); }},
        {OPTION_TYPE::FILE_SIZE, 1, [] { return !AppKvsLocal::instance().isFileSizeModalHidden(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ConfigChoices::Title(c.type) + " " + std::to_string(c.index));
        ConfigChoices::Store(c.type, c.index);
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(ConfigChoices::ReadIndex(c.type), c.index);
    }
}

TEST_F(SettingsTest, DefaultsAndTheLowPowerSwitchOfTheConfiguration) {
    // Fresh stores: skill cut-ins ON, both speeds normal, the download
    // question asked, the stamina notice on.
    EXPECT_EQ(ConfigChoices::ReadIndex(OPTION_TYPE::GAME_EFFECT_SKILL), 1);
    EXPECT_EQ(ConfigChoices::ReadIndex(OPTION_TYPE::QUEST_SPEED), 0);
    EXPECT_EQ(ConfigChoices::ReadIndex(OPTION_TYPE::BATTLE_SPEED), 0);
    EXPECT_EQ(ConfigChoices::ReadIndex(OPTION_TYPE::FILE_SIZE), 1);
    EXPECT_EQ(ConfigChoices::ReadIndex(OPTION_TYPE::NOTICE_STAMINA), 0);
    // Without the configuration's low-power switch the row opens on OFF,
    // whatever was stored.
    ConfigChoices::Store(OPTION_TYPE::LOW_SPEC_MODE, 0);
    EXPECT_EQ(ConfigChoices::ReadIndex(OPTION_TYPE::LOW_SPEC_MODE), 1);
}

TEST_F(SettingsTest, RowsOfferTheirChoiceTexts) {
    EXPECT_EQ(ConfigChoices::Texts(OPTION_TYPE::GAME_EFFECT_SKILL),
              (std::vector<std::string>{"1日1回みる", "ON", "OFF"}));
    EXPECT_EQ(ConfigChoices::Texts(OPTION_TYPE::QUEST_SPEED), (std::vector<std::string>{"通常", "倍速", "3倍速"}));
    EXPECT_EQ(ConfigChoices::Texts(OPTION_TYPE::LOW_SPEC_MODE), (std::vector<std::string>{"ON", "OFF"}));
}

}  // namespace

namespace {

class ConfigModalTest : public frame_test::FrameTest {
protected:
    ConfigModalController* Open() {
        ConfigModalController::RegisterTemplate();
        SceneObject* o = engine_->templates().Instantiate(ConfigModalDisplayOption::kPrefabPath, nullptr);
        auto* modal = o->GetComponent<ConfigModalController>();
        modal->prefabDispOpt = ConfigModalDisplayOption::Make();
        modal->ViewActionWillAppear();
        return modal;
    }
};

TEST_F(ConfigModalTest, TabsShowTheirPageAndResetPutsTheTabsDefaultsBack) {
    AppKvsOption& o = AppKvsOption::instance();
    o.setBgmVolume(0.9f);
    o.setIsSeMute(true);
    o.setIsNoticeStamina(false);
    ConfigModalController* modal = Open();
    EXPECT_EQ(modal->noticeStaminaToggle.Get()->selectedIndex(), 1);
    EXPECT_EQ(modal->skillToggle.Get()->selectedIndex(), 1);
    EXPECT_TRUE(modal->seSlider.Get()->isMute());

    modal->OnDefault();  // the sound tab
    EXPECT_FLOAT_EQ(o.bgmVolume(), 0.5f);
    EXPECT_FALSE(o.isSeMute());
    EXPECT_FALSE(modal->seSlider.Get()->isMute());

    modal->OnClickTab(ConfigModalController::TAB::PUSH);
    EXPECT_TRUE(modal->pushObj.Get()->activeSelf());
    EXPECT_FALSE(modal->soundObj.Get()->activeSelf());
    modal->OnDefault();
    EXPECT_TRUE(o.isNoticeStamina());
    EXPECT_EQ(modal->noticeStaminaToggle.Get()->selectedIndex(), 0);

    modal->OnClickTab(ConfigModalController::TAB::SYSTEM);
    EXPECT_FALSE(modal->btnDefault.Get()->object()->activeSelf());
    {
        // The close button under the tall window stays on the 750-high screen.
        SceneObject* window = modal->object()->Find("Window");
        ASSERT_NE(window, nullptr);
        SceneObject* close = window->Find("BtnClose");
        ASSERT_NE(close, nullptr);
        const float y = window->rect()->anchoredPosition().y;
        EXPECT_GE(y + close->rect()->anchoredPosition().y - close->rect()->sizeDelta().y / 2, -375.0f);
        EXPECT_LE(y + window->rect()->sizeDelta().y / 2, 375.0f);
    }
    // A choice is stored at once and only one toggle of the row stays on.
    modal->questToggle.Get()->toggle[2].Get()->SetIsOn(true);
    EXPECT_FLOAT_EQ(o.questSpeed(), 3);
    EXPECT_EQ(modal->questToggle.Get()->selectedIndex(), 2);
    EXPECT_FALSE(modal->questToggle.Get()->toggle[0].Get()->isOn());
}

// A press reaches a control only through a graphic the pointer can hit, on
// the control or under it: every toggle and slider of the modal has one.
TEST_F(ConfigModalTest, EveryToggleAndSliderCanBeHit) {
    ConfigModalController* modal = Open();
    auto hittable = [](SceneObject* o) {
        for (Graphic* g : o->GetComponentsInChildren<Graphic>(true))
            if (g->raycastTarget()) return true;
        return false;
    };
    const auto toggles = modal->object()->GetComponentsInChildren<Toggle>(true);
    const auto sliders = modal->object()->GetComponentsInChildren<Slider>(true);
    ASSERT_FALSE(toggles.empty());
    ASSERT_EQ(sliders.size(), 3u);  // music, effects, voices
    for (Toggle* t : toggles) EXPECT_TRUE(hittable(t->object())) << t->object()->name();
    for (Slider* s : sliders) EXPECT_TRUE(hittable(s->object())) << s->object()->name();
}

}  // namespace
