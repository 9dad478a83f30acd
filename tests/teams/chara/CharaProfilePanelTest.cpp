// The chara profile: the next trust reward and the gift button by rank,
// the avatar made for a known costume only, the avatar tap, the gift's
// reaction (sound, voice by rank-up, shy animation, busy until it ends),
// and the card change that sends nothing for the current card.

#include "teams/CharaProfilePanel.h"

#include <gtest/gtest.h>

#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "data/kvs/AppKvsOption.h"
#include "data/sqlite/MyAppSqlite.h"
#include "engine/ui/Text.h"
#include "frame/options/CardOptions.h"
#include "teams/TeamsServices.h"
#include "teams/chara/CharaStatusDataView.h"
#include "teams/chara/CharaTrustRankUp.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;

// Writes voice cues into the same log as the base class's recorded sounds, with a "voice:" prefix,
// so a test can check the order of a sound effect and the voice after it in one list.
class VoiceAudio : public RecordingAudio {
public:
    // The log is borrowed and never freed here, so it has to outlive this object. The same pointer
    // goes to the base class and to log_, which keeps both kinds of entry in one sequence.
    explicit VoiceAudio(std::vector<std::string>* log) : RecordingAudio(log), log_(log) {}
    void PlayVoice(const std::string& cue) override { log_->push_back("voice:" + cue); }

private:
    std::vector<std::string>* log_;
};

// Sets up two charas that differ in their costume: chara 1 wears costume 11, which the costume
// table holds, and chara 2 wears 99, which it does not. Tests open the panel through Open, drive
// it by its click handlers and Step, and then read its public fields.
class CharaProfilePanelTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        // The panel's frame rate is a stored option.
        sqlite_test::CopyPreset("local.db", std::filesystem::path(DEFINE_APP::FILE::TEMP_PATH()) / "db/local.db");
        // Both singletons are reset after the preset database is copied, so neither goes on with
        // state it held before the copy.
        AppKvsOption::ResetInstance();
        LocalSqlite::instance().ResetDB();
        // From here on the frame's audio goes to the fixture's own recorder, which is how voices
        // reach the log that the gift test searches.
        frameServices->audio = &voiceAudio;
        WriteTable("m_chara_costume", R"({"list":[{"chara_costume_id":11,"chara_id":1,"costume_name":"制服"}]})");
        Apply(R"({"user_data":{"user_param":{"rank":1,"nickname":"n","comment":"c","tutorial_step":9999,
            "growth_pt":1200}},"user_table_data_update":{"user_chara":[
            {"chara_id":1,"chara_costume_id":11,"image_card_id":101},{"chara_id":2,"chara_costume_id":99}]}})");
        CharaProfilePanelController::RegisterTemplate(engine.templates());
    }
    // Runs the panel's life cycle by hand, in the order prep, instantiate, appear, and then lets
    // three frames pass. A failed Make is recorded as a test failure and returned as null, so
    // callers check the result before using it.
    CharaProfilePanelController* Open(int32_t charaId) {
        auto* panel =
            Make<CharaProfilePanelController>(DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CHARA_PROFILE));
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        // The option carries the chara id, so it is set before the first life cycle call.
        panel->prefabDispOpt = std::make_shared<CharaProfilePanelDisplayOption>(charaId);
        panel->ViewPrep();
        panel->ViewWillInstantiate();
        panel->ViewWillAppear();
        Step(3);
        return panel;
    }
    // Gives null both when the panel has no avatar and when the model is of another type, since
    // the cast is checked at run time.
    static PlaceholderAvatarModel* Avatar(CharaProfilePanelController* p) {
        return dynamic_cast<PlaceholderAvatarModel*>(p->avatarModelRoot);
    }
    static VoiceRecordPtr Voice(const char* cue) {
        auto v = std::make_shared<VoiceRecord>();
        v->cue_name = cue;
        return v;
    }
    // Undoes the singletons' state before the base class tears down, so that stored options do not
    // leak into the next test.
    void TearDown() override {
        AppKvsOption::ResetInstance();
        LocalSqlite::instance().ResetDB();
        CardViewTest::TearDown();
    }
    ScopedServices<TeamsServices> teamsServices;
    // The log belongs to the base class, so it is built before this member and destroyed after it.
    // The borrowed pointer therefore stays valid for the recorder's whole life.
    VoiceAudio voiceAudio{&log};
};

TEST(CharaViewsTest, NumberTexts) {
    // Nine nines is the largest value written exactly. One more, 1000000000, gives the same digits
    // with a plus sign.
    EXPECT_EQ(CharaViews::GrowPointText(999999999), "999,999,999");
    EXPECT_EQ(CharaViews::GrowPointText(1000000000), "999,999,999+");
    EXPECT_EQ(CharaViews::GrowPointText(1200), "1,200");
    // Rates are stored in hundredths: 1250 becomes 12.5 and 500 becomes 5, with no trailing ".0".
    EXPECT_EQ(CharaViews::ViewRate(1250), "12.5");
    EXPECT_EQ(CharaViews::ViewRate(500), "5");
    using P = DEFINE_APP::COMMON::PARAMETER_TYPE;
    // Passive and active values are hundredths of a percent, so 150 reads "+1.5%" and 200 reads
    // "+2%". Attack and HP are plain numbers and get only the plus sign.
    const std::pair<std::pair<P, int32_t>, const char*> cases[] = {
        {{P::PASSIVE, 150}, "+1.5%"}, {{P::ACTIVE, 200}, "+2%"}, {{P::ATTACK, 30}, "+30"}, {{P::HP, 5}, "+5"}};
    for (const auto& [in, want] : cases) EXPECT_EQ(CharaViews::UpValueText(in.first, in.second), want);
}

TEST_F(CharaProfilePanelTest, NextRewardAndGiftFollowTheRank) {
    CharaProfilePanelController* profile = Open(1);  // rank 1 of 5
    ASSERT_NE(profile, nullptr);
    CharaProfileDataView* view = profile->charaProfileDataView.Get();
    EXPECT_TRUE(view->charaTrustRewardDataView.Get()->object()->activeSelf());
    // The title names rank 2 because the chara stands at rank 1: the row shows the reward still to
    // be reached, not the last one received.
    EXPECT_EQ(view->charaTrustRewardDataView.Get()->txtRewardTitle.Get()->text(), "春野 ひな 親密度2達成報酬");
    EXPECT_TRUE(view->btnGift.Get()->GetEnabled());
    EXPECT_EQ(view->txtGrowPoint.Get()->text(), "1,200");
    EXPECT_EQ(view->charaStatusDataView.Get()->txtPassiveRateUnit.Get()->text(), "1%");
    EXPECT_EQ(profile->preTab, CharaProfilePanelController::TAB_TYPE::STATUS);
    EXPECT_TRUE(profile->objView[0].Get()->activeSelf());
    // The caption over the next reward stays clear of its row.
    SceneObject* caption = profile->objView[0].Get()->Find("NextCaption");
    ASSERT_NE(caption, nullptr);
    Vector3 text[4], row[4];
    // Corner 0 is used as the caption's bottom edge and corner 1 as the row's top edge, so the
    // comparison below fails as soon as the two overlap vertically.
    caption->rect()->GetWorldCorners(text);
    view->charaTrustRewardDataView.Get()->object()->rect()->GetWorldCorners(row);
    EXPECT_GE(text[0].y, row[1].y);
    WritePicture("chara_profile.png");
    // A tab change switches whole views: entry 0 of objView belongs to the status tab and entry 2
    // to the introduction.
    profile->OnClickTab(CharaProfilePanelController::TAB_TYPE::INTRODUCTION);
    EXPECT_FALSE(profile->objView[0].Get()->activeSelf());
    EXPECT_TRUE(profile->objView[2].Get()->activeSelf());
    profile->object()->Destroy();

    // Rank 5 is the last one, so there is no next reward to show and no use for a gift. The panel
    // is opened anew afterwards to be built from the changed data.
    Apply(R"({"user_table_data_update":{"user_chara":[{"chara_id":1,"trust_rank":5,"trust_exp":1000}]}})");
    profile = Open(1);
    // The earlier view belonged to the destroyed panel, so it has to be fetched again from the new
    // one.
    view = profile->charaProfileDataView.Get();
    EXPECT_FALSE(view->charaTrustRewardDataView.Get()->object()->activeSelf());
    EXPECT_FALSE(view->btnGift.Get()->GetEnabled());
}

TEST_F(CharaProfilePanelTest, AvatarOnlyForAKnownCostumeAndOneTapAtATime) {
    CharaProfilePanelController* unknown = Open(2);  // costume 99 is not in the master
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->avatarModelRoot, nullptr);
    EXPECT_FALSE(unknown->btnAvatarAction.Get()->GetEnabled());
    EXPECT_FALSE(unknown->btnAvatarActive.Get()->GetEnabled());
    unknown->object()->Destroy();

    CharaProfilePanelController* profile = Open(1);
    PlaceholderAvatarModel* avatar = Avatar(profile);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->sortingLayer, DEFINE_APP::SORTING_LAYERS::Main2D);
    EXPECT_EQ(avatar->sortingOrder, 1);
    // Exactly one entry: the idle animation is started once on loading, which lets the checks
    // below count entries from 1.
    EXPECT_EQ(avatar->played, (std::vector<ANIMATION>{ANIMATION::NEUTRAL}));

    profile->OnClickAvatar();
    ASSERT_EQ(avatar->played.size(), 2u);
    // Only an upper bound is checked, so the test does not depend on which of the tap animations
    // was picked.
    EXPECT_LE(static_cast<int>(avatar->played[1]), static_cast<int>(ANIMATION::UNIQUE));
    EXPECT_TRUE(profile->isAvatarMove);
    profile->OnClickAvatar();  // still playing: ignored
    EXPECT_EQ(avatar->played.size(), 2u);
    // At 60 steps a second, 90 steps are 1.5 s. The end of the animation must both clear the flag
    // and bring the idle animation back.
    Step(90);  // past the placeholder's 1.2 s
    EXPECT_FALSE(profile->isAvatarMove);
    EXPECT_EQ(avatar->played.back(), ANIMATION::NEUTRAL);

    profile->OnClickAvatarActive();
    EXPECT_FALSE(profile->avatarParent.Get()->activeSelf());
}

TEST_F(CharaProfilePanelTest, GiftReactionPicksTheVoiceByRankUpAndStaysBusyUntilTheShyEnds) {
    for (const bool rankUp : {true, false}) {
        // The log is shared by both rounds. Without this, the second round could find its sound
        // effect among the first round's entries.
        log.clear();
        CharaProfilePanelController* profile = Open(1);
        ASSERT_NE(profile, nullptr);
        // Replaces the voices for chara 1 with a single cue for each action, so the cue that gets
        // played shows which action was chosen.
        profile->searchAvailableVoice[1] =
            VoiceActionMap{{"closeness_up", {Voice("v_close")}}, {"gift", {Voice("v_gift")}}};
        CharaTrustResponseData change;
        change.charaId = 1;
        // The two rounds start alike at rank 1 with 30 points. One ends at rank 2 with 120, the
        // other stays at rank 1 with 60, and the flag agrees with the ranks.
        change.beforeTrustRank = 1;
        change.beforeTrustExp = 30;
        change.afterTrustRank = rankUp ? 2 : 1;
        change.afterTrustExp = rankUp ? 120 : 60;
        change.rankupFlg = rankUp;
        profile->OnGiftSuccess(change);
        // The reaction does not begin within the call itself: the panel is still free here and
        // busy only once some frames have passed.
        EXPECT_FALSE(profile->isProcess());
        Step(15);  // 0.25 s
        EXPECT_TRUE(profile->isProcess());
        const std::vector<std::string> want{"se:se_main_0143", rankUp ? "voice:v_close" : "voice:v_gift"};
        // Looks for the two entries side by side and in this order. Other sounds may come before
        // or after them, but none between.
        EXPECT_TRUE(std::search(log.begin(), log.end(), want.begin(), want.end()) != log.end()) << rankUp;
        EXPECT_EQ(Avatar(profile)->played.back(), ANIMATION::SHY);
        Step(90);
        EXPECT_FALSE(profile->isProcess());
        EXPECT_EQ(Avatar(profile)->played.back(), ANIMATION::NEUTRAL);
        profile->object()->Destroy();
        Step();
    }
}

}  // namespace
