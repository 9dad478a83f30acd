// The card detail's body: the illustration cycle, what leaving would send,
// the story buttons, and the master states of a card the player lacks.

#include <gtest/gtest.h>

#include "cards/CardDetailPanel.h"
#include "cards/CardExpMeterDataView.h"
#include "frame/options/CardOptions.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Checks the body of the card detail, both inside its panel and inside the modal that hosts it.
// SetUp replaces the card, evolution and user tables with a small set in which only card 101 is
// owned, and the tests then call Init on the body directly. What the body shows depends on the
// player's record where there is one and on the master row otherwise. The panel compares the
// body's current illustration with the stored one to decide whether leaving needs a save.
class CardDetailPanelTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        // Card 101: illustrations 1 and 2 at steps 1 and 2, a story at step 1
        // and a movie at step 3, a story at step 3 that the movie replaces.
        WriteTable("m_card", R"({"list":[
 {"card_id":101,"name":"春","chara_id":1,"rarity":1,"attr":1,"exp_id":1,"default_max_lv":2,"max_lv":4,"max_evolve_count":3},
 {"card_id":102,"name":"夏","chara_id":1,"rarity":3,"attr":2,"exp_id":1,"default_max_lv":2,"max_lv":4,"max_hp":900},
 {"card_id":203,"name":"夜","chara_id":2,"rarity":5,"attr":1,"exp_id":1,"default_max_lv":3,"max_lv":4,"min_hp":50}]})");
        // The card stands at two evolutions, so both illustrations are reached while the movie at
        // step 3 is not. Step 2 has no story row, which leaves its button without content.
        WriteTable("m_card_evolve", R"({"list":[
            {"id":1,"card_id":101,"evolve_count":1,"type":"card_illust","target_id":1},
            {"id":2,"card_id":101,"evolve_count":1,"type":"card_story","target_id":501},
            {"id":3,"card_id":101,"evolve_count":2,"type":"card_illust","target_id":2},
            {"id":4,"card_id":101,"evolve_count":3,"type":"card_story","target_id":502},
            {"id":5,"card_id":101,"evolve_count":3,"type":"card_movie","target_id":9}]})");
        // This sends the user tables as a whole and lists card 101 alone, which is why card 203
        // counts as not owned in the tests below.
        Apply(R"({"user_table_data":{
            "user_card":[{"card_id":101,"chara_id":1,"lv":2,"exp":180,"max_lv":4,"evolve_count":2,"illust_type":0,"hp":1234567}],
            "user_story_chara":[{"chara_story_id":501,"chara_id":1,"status":1}]}})");
        CardDetailPanelController::RegisterTemplate(engine.templates());
        panel = Make<CardDetailPanelController>("Prefabs/Pages/Card/CardDetailPanel");
        ASSERT_NE(panel, nullptr);
        body = panel->cardDetailDataView.Get();
        ASSERT_NE(body, nullptr);
    }
    // An empty handle counts as off, so a true result also proves that the button exists.
    static bool On(const Handle<ButtonComponent>& b) { return b.Get() && b.Get()->GetEnabled(); }
    CardDetailPanelController* panel = nullptr;
    CardDetailDataView* body = nullptr;
};

TEST_F(CardDetailPanelTest, IllustrationsCycleAndOnlyAChangeIsSaved) {
    // The body is filled directly here, so the panel has to be told the card before it can compare
    // illustrations.
    panel->cardId = 101;
    body->Init(101, true);
    // Types 1 and 2 are unlocked and type 0 is the card's first picture, so the highest type is 2
    // and the cycle has three stops.
    EXPECT_EQ(body->maxIllustType, 2);
    EXPECT_FALSE(panel->NeedsIllustSave());
    std::vector<int32_t> seen;
    // Starting from the stored 0, three changes give 1, 2 and, past the highest type, 0 again.
    for (int i = 0; i < 3; ++i) {
        body->OnChangeIllustType();
        seen.push_back(body->illustType);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_FALSE(panel->NeedsIllustSave());  // back at the stored type
    // The fourth change leaves type 1 showing against a stored 0, so now there is something to
    // save.
    body->OnChangeIllustType();
    EXPECT_TRUE(panel->NeedsIllustSave());
    EXPECT_NE(requested.back().find("card_101_1_"), std::string::npos) << requested.back();
    EXPECT_EQ(TextOf(body->txtHp), "1,234,567");
    EXPECT_TRUE(body->btnEnhance.Get()->object()->activeSelf());
    WritePicture("card_detail.png");
}

TEST_F(CardDetailPanelTest, StoryButtonsFollowTheEvolutionCount) {
    body->Init(101, true);
    // Buttons are indexed from zero and steps from one: index 0 is step 1 and index 2 is step 3.
    CardStoryBtnDataView* first = body->StoryButton(0);
    CardStoryBtnDataView* third = body->StoryButton(2);
    ASSERT_TRUE(first && third);
    EXPECT_EQ(TextOf(first->text), "ストーリー1");
    EXPECT_TRUE(On(first->btnComponent));
    EXPECT_TRUE(first->objNewIcon.Get()->activeSelf());                 // unread
    EXPECT_EQ(third->type, CardStoryBtnDataView::BTN_TYPE::BTN_MOVIE);  // the movie replaces the story
    EXPECT_EQ(TextOf(third->text), "ムービー");
    // A step not yet reached keeps its button visible but disabled, and without the new mark.
    EXPECT_TRUE(third->object()->activeSelf());
    EXPECT_FALSE(On(third->btnComponent));  // step 3 is above the card's 2 steps
    EXPECT_FALSE(third->objNewIcon.Get()->activeSelf());
    // Step 2 brings only an illustration, so its button is hidden altogether and not merely
    // disabled.
    EXPECT_FALSE(body->StoryButton(1)->object()->activeSelf());
}

TEST_F(CardDetailPanelTest, CardsNotOwnedShowTheMasterStates) {
    // Without a record the body falls back to the initial state: level 1 and the row's min_hp of
    // 50.
    body->Init(203, true);  // not owned here any more
    EXPECT_EQ(body->userCardData, nullptr);
    EXPECT_FALSE(body->btnEnhance.Get()->object()->activeSelf());
    EXPECT_FALSE(On(body->btnChangeIllustType));
    EXPECT_EQ(TextOf(body->expMeterDataView.Get()->txtLvValue), "1");
    EXPECT_EQ(TextOf(body->expMeterDataView.Get()->txtNextNeedExpValue), "100");  // level 1 to 2
    EXPECT_EQ(TextOf(body->txtHp), "50");
    // The third argument asks for the final state instead: level 4 from max_lv and 900 from
    // max_hp. At the cap no further experience is needed, hence the 0.
    body->Init(102, true, true);  // final state
    EXPECT_EQ(TextOf(body->expMeterDataView.Get()->txtLvValue), "4");
    EXPECT_EQ(TextOf(body->txtHp), "900");
    EXPECT_EQ(TextOf(body->expMeterDataView.Get()->txtNextNeedExpValue), "0");
}

// The modal hosts the same body: the player's card with its buttons, or a
// master state; the buttons are there for an owned card only.
TEST_F(CardDetailPanelTest, ModalShowsThePlayersCardOrAMasterState) {
    // SetUp registers the template of the panel; the modal has its own, which must be in place
    // before Make.
    CardDetailModalController::RegisterTemplate(engine.templates());
    struct Case {
        std::shared_ptr<CardDetailModalDisplayOption> option;
        const char* hp;
        bool buttons;
    } cases[] = {
        {CardDetailModalDisplayOption::Make(101), "1,234,567", true},
        {CardDetailModalDisplayOption::Make(102, true), "900", false},
        {CardDetailModalDisplayOption::Make(203), "50", false},  // not owned: the initial state
    };
    for (const Case& c : cases) {
        auto* modal = Make<CardDetailModalController>(CardDetailModalDisplayOption::kPrefabPath);
        ASSERT_NE(modal, nullptr);
        // ViewActionInstantiate fills the body from the option, so the option has to be set first.
        modal->prefabDispOpt = c.option;
        modal->ViewActionInstantiate();
        CardDetailDataView* shown = modal->cardDetailDataView.Get();
        ASSERT_NE(shown, nullptr);
        // The body keeps a link to the modal that holds it, which is set by the time the view is
        // instantiated.
        EXPECT_EQ(shown->hostModal, modal);
        EXPECT_EQ(TextOf(shown->txtHp), c.hp) << c.option->cardId;
        EXPECT_EQ(shown->btnEnhance.Get()->object()->activeSelf(), c.buttons) << c.option->cardId;
        // Each case builds a fresh modal, so the old one is removed before the next is made.
        modal->object()->Destroy();
    }
}

}  // namespace
