// What a trust rank gives: the rank-up list (stories, then voices, then
// items), the modal with avatar or stand picture and its voice, reward rows
// of every kind with the ranks reached ticked, and the list centred on the
// chara's rank.

#include "teams/chara/CharaTrustRankUp.h"

#include <gtest/gtest.h>

#include "cards/CharaStandDataView.h"
#include "engine/ui/Text.h"
#include "teams/TeamsServices.h"
#include "ui/item/ItemInfoView.h"
#include "tests/cards/CardModalFixture.h"

namespace {

// Gives chara 1 a trust table of five ranks with different kinds of reward and places the user at
// rank 3. That leaves ranks on both sides for the reward list, while the rank-up modal gets its
// ranks from an answer made in RankUp.
class CharaTrustRankUpTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        // Story 7 is the only one in the master, so the ids 0 and 99 used further on find no
        // story.
        WriteTable("m_story_chara", R"({"list":[{"chara_story_id":7,"chara_id":1,"story_name":"はじまりの春"}]})");
        // The voice id is stored as text here, while the trust table's target is the number 3. The
        // lookup for rank 4 has to match the two all the same.
        WriteTable("m_chara_voice", R"({"list":[
            {"chara_id":1,"chara_voice_id":"3","voice_name":"ありがとう"}]})");
        WriteTable("m_item_group", R"({"list":[{"item_group_id":5,"id":1,"item_type":4,"item_id":0,"item_qty":100}]})");
        WriteTable("m_item_group_info", R"({"list":[{"item_group_id":5,"view_type":0,"title":"コイン"}]})");
        WriteTable("m_item_consume", R"({"list":[{"item_consume_id":50,"item_category":2,"name":"花束"}]})");
        // Chara 1: rank 2 gives coins, 3 a story, 4 a voice (type in another
        // letter case), 5 a story the master lacks.
        WriteTable("m_chara_trust_rank", R"({"list":[
            {"id":1,"chara_id":1,"trust_rank":1,"trust_exp":0},
            {"id":2,"chara_id":1,"trust_rank":2,"trust_exp":100,"item_group_id":5},
            {"id":3,"chara_id":1,"trust_rank":3,"trust_exp":300,"type":"CHARA_STORY","target_id":7},
            {"id":4,"chara_id":1,"trust_rank":4,"trust_exp":600,"type":"chara_voice","target_id":3},
            {"id":5,"chara_id":1,"trust_rank":5,"trust_exp":1000,"type":"CHARA_STORY","target_id":99}]})");
        std::vector<std::string> need;
        UserDataPack::instance().ApplyCommon(user_test::Json(R"({"user_table_data_update":{"user_chara":[
            {"chara_id":1,"trust_rank":3,"trust_exp":300,"image_card_id":101}]}})"),
                                             {}, need);
        UserCharaTrustRankUpModalController::RegisterTemplate(engine_->templates());
        CharaTrustRewardListModalController::RegisterTemplate(engine_->templates());
    }
    // Builds the option from an answer holding two stories, one voice and two items. The two flags
    // are then overwritten, so a test chooses the avatar and the voice itself, whatever Make
    // worked out for them.
    static std::shared_ptr<UserCharaTrustRankUpModalDisplayOption> RankUp(bool avatar, bool voice) {
        auto option = UserCharaTrustRankUpModalDisplayOption::Make(1, user_test::Json(R"({
            "chara_story_ids":[7,0],"chara_voice_ids":["3"],"before_trust_rank":4,"after_trust_rank":5,
            "reward":[{"item_type":6,"item_id":50,"item_count":2},{"item_type":4,"item_id":0,"item_count":300}]})"),
                                                                   false, true);
        option->rankUpData.isTrustAvatar = avatar;
        option->rankUpData.isVoice = voice;
        return option;
    }
    ScopedServices<TeamsServices> teamsServices;
};

TEST_F(CharaTrustRankUpTest, ListIsStoriesThenVoicesThenItems) {
    // The list is built from the data alone, so this test needs no open modal.
    const auto list = UserCharaTrustRankUpModalController::BuildList(RankUp(false, false)->rankUpData);
    // Two stories, one voice and two items make five. The story id 0 keeps its place, so the
    // entries after it do not move up.
    ASSERT_EQ(list.size(), 5u);
    ASSERT_NE(list[0].storyBaseData(), nullptr);
    EXPECT_EQ(list[0].storyBaseData()->story_name, "はじまりの春");
    EXPECT_EQ(list[1].storyBaseData(), nullptr);  // id 0: an entry without a story
    ASSERT_NE(list[2].charaVoiceData(), nullptr);
    EXPECT_EQ(list[2].charaVoiceData()->voice_name, "ありがとう");
    ASSERT_NE(list[3].itemInfo(), nullptr);
    EXPECT_EQ(list[3].itemInfo()->item_id, 50);
    EXPECT_EQ(list[4].itemInfo()->item_qty, 300);
}

TEST_F(CharaTrustRankUpTest, ModalWithStandPictureOrAvatar) {
    auto* stand = Open<UserCharaTrustRankUpModalController>(RankUp(false, true));
    ASSERT_NE(stand, nullptr);
    // The LV5 is the after_trust_rank of the answer. The user's stored rank is 3, so a title taken
    // from there would fail here.
    EXPECT_EQ(stand->message.Get()->text(), "春野 ひな 親密度LV5達成報酬");
    EXPECT_FALSE(stand->avatarBg.Get()->activeSelf());
    EXPECT_TRUE(stand->charaDataView.Get()->object()->activeSelf());
    EXPECT_EQ(stand->avatar, nullptr);
    // The rows follow the order of BuildList: 0 and 1 are stories, 2 is the voice, 3 and 4 are the
    // items.
    ASSERT_EQ(stand->rows.size(), 5u);
    EXPECT_TRUE(stand->rows[0].Get()->storyIcon.Get()->activeSelf());
    EXPECT_EQ(stand->rows[0].Get()->itemName.Get()->text(), "はじまりの春");
    EXPECT_TRUE(stand->rows[2].Get()->voiceIcon.Get()->activeSelf());
    EXPECT_FALSE(stand->rows[2].Get()->itemInfoView.Get()->object()->activeSelf());
    EXPECT_TRUE(stand->rows[3].Get()->itemInfoView.Get()->object()->activeSelf());
    EXPECT_EQ(stand->rows[3].Get()->itemCount.Get()->text(), "×2");
    // The first modal is closed and given 60 frames to go before the second one is opened.
    stand->HideModal();
    Step(60);

    auto* withAvatar = Open<UserCharaTrustRankUpModalController>(RankUp(true, false));
    ASSERT_NE(withAvatar, nullptr);
    // The avatar and the stand picture exclude each other: with the avatar's background on, the
    // picture's object must be off.
    EXPECT_TRUE(withAvatar->avatarBg.Get()->activeSelf());
    auto* model = dynamic_cast<PlaceholderAvatarModel*>(withAvatar->avatar);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->sortingLayer, DEFINE_APP::SORTING_LAYERS::SystemModal);
    EXPECT_EQ(model->sortingOrder, 51);
    // A single entry means the glad animation is started directly, with no other animation played
    // before it.
    EXPECT_EQ(model->played, (std::vector<DEFINE_APP::AVATAR::ANIMATION>{DEFINE_APP::AVATAR::ANIMATION::GLAD}));
    EXPECT_FALSE(withAvatar->charaDataView.Get()->object()->activeSelf());
}

TEST_F(CharaTrustRankUpTest, RewardRowsOfEveryKindAndTheListCentredOnTheRank) {
    // Unlike the rank-up modal, this list needs only the chara id. The rows come from the trust
    // table and the ticks from the user's rank.
    auto* list = Open<CharaTrustRewardListModalController>(CharaTrustRewardListModalDisplayOption::Make(1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows.size(), 5u);
    // The index counts from 0, so the two lower ranks put the chara's own rank 3 at index 2.
    EXPECT_EQ(list->centerIndex, 2);  // ranks 1 and 2 lie below rank 3
    // Row i stands for rank i + 1, and a rank is ticked once it is reached: with rank 3, rows 0 to
    // 2 are ticked and rows 3 and 4 are not. The item, story and voice columns never go together,
    // as a rank gives one kind at most.
    const struct {
        bool ticked, item, story, voice;
        const char* description;
    } want[] = {{true, false, false, false, ""},  // rank 1 gives nothing
                {true, true, false, false, ""},
                {true, false, true, false, "はじまりの春"},
                {false, false, false, true, "ありがとう"},
                {false, false, true, false, ""}};  // a story the master lacks: left as drawn
    for (size_t i = 0; i < 5; ++i) {
        CharaTrustRewardDataView* row = list->rows[i].Get();
        SCOPED_TRACE(i);
        // The flag and the visible tick are checked apart, since either could be right without the
        // other.
        EXPECT_EQ(row->isOpen, want[i].ticked);
        EXPECT_EQ(row->imgCheck.Get()->activeSelf(), want[i].ticked);
        EXPECT_EQ(row->itemInfoView.Get()->object()->activeSelf(), want[i].item);
        EXPECT_EQ(row->objStoryIcon.Get()->activeSelf(), want[i].story);
        EXPECT_EQ(row->objVoiceIcon.Get()->activeSelf(), want[i].voice);
        // Only a story or a voice found in the master fills the description. An item row leaves it
        // empty and shows its item view instead.
        EXPECT_EQ(row->txtRewardDescription.Get()->text(), want[i].description);
    }
    // Row 1 is rank 2, and the title gives the rank itself rather than the row's index.
    EXPECT_EQ(list->rows[1].Get()->txtRewardTitle.Get()->text(), "春野 ひな 親密度2達成報酬");
}

}  // namespace
