// The awakening grid, its rewards and the confirm modal over card 501: four
// evolution steps and two over-limit steps, with a skill that changes at
// over-limit 2 only and every evolution reward type.

#include <gtest/gtest.h>

#include <string>

#include "cards/CardAwakeningPanel.h"
#include "cards/CardParameterDataView.h"
#include "cards/CardViewKit.h"
#include "cards/items/ItemCostViews.h"
#include "data/define/DefineAppSound.h"
#include "frame/modal/ReadableInk.h"
#include "frame/options/CardOptions.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using REWARD = CardAwakeningRewardInfo::REWARD_TYPE;
using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;

class CardAwakeningPanelTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        std::string cards = card_world::kMstCard;
        // Splices the new row in before the last "]}" that closes the list. The leading comma
        // needs at least one row already there, and without that ending rfind gives npos and
        // insert throws.
        cards.insert(cards.rfind("]}"),
                     R"(,{"card_id":501,"name":"星の歌","chara_id":1,"rarity":4,"attr":1,"exp_id":1,"max_lv":60,
            "default_max_lv":60,"max_evolve_count":4,"max_overlimit_count":2,
            "active_skill_id0":12,"active_skill_id1":12,"active_skill_id2":13,
            "passive_skill_id0":11,"passive_skill_id1":11,"passive_skill_id2":11})");
        WriteTable("m_card", cards);
        // Rates are in hundredths of a percent: 2550 is shown as "25.5".
        WriteTable("m_card_skill", R"({"list":[{"skill_id":11,"skill_rarity":3,"rate":5000,"description":"守る"},
            {"skill_id":12,"skill_rarity":1,"rate":2000,"description":"斬る"},
            {"skill_id":13,"skill_rarity":2,"rate":2550,"description":"強く斬る"}]})");
        // Step 3 gives two rewards. Step 4 holds the awkward rows: story 99 has no row in
        // m_story_chara, and card_bgm is a type that yields no reward.
        WriteTable("m_card_evolve", R"({"list":[
            {"id":1,"card_id":501,"evolve_count":1,"type":"card_illust","target_id":1},
            {"id":2,"card_id":501,"evolve_count":2,"type":"card_story","target_id":71},
            {"id":3,"card_id":501,"evolve_count":3,"type":"card_illust","target_id":2},
            {"id":4,"card_id":501,"evolve_count":3,"type":"card_movie","target_id":5},
            {"id":5,"card_id":501,"evolve_count":4,"type":"card_story","target_id":99},
            {"id":6,"card_id":501,"evolve_count":4,"type":"chara_costume","target_id":8},
            {"id":7,"card_id":501,"evolve_count":4,"type":"card_bgm","target_id":1}]})");
        WriteTable("m_story_chara", R"({"list":[{"chara_story_id":71,"chara_id":1,"card_id":501,
            "story_name":"前奏","story_summary":"はじまりの日。"}]})");
        WriteTable("m_chara_costume", R"({"list":[{"chara_costume_id":8,"chara_id":1,"costume_name":"夏服"}]})");
        // Each step names a spend group. Every evolution step and over-limit 2 cost group 1, while
        // over-limit 1 costs group 2.
        WriteTable("m_card_awakening", R"({"list":[{"card_id":501,"evolve1":1,"evolve2":1,"evolve3":1,"evolve4":1,
            "overlimit1":2,"overlimit2":1}]})");
        // Rows sharing an item_group_spend_id are paid together. Type 4 is the coin price, so
        // group 1 is five of item 40 plus 500 coins and group 2 is 300 coins alone.
        WriteTable("m_item_group_spend", R"({"list":[
            {"id":1,"item_group_spend_id":1,"item_type":6,"item_id":40,"item_qty":5},
            {"id":2,"item_group_spend_id":1,"item_type":4,"item_id":0,"item_qty":500},
            {"id":3,"item_group_spend_id":2,"item_type":4,"item_id":0,"item_qty":300}]})");
        WriteTable("m_item_consume", R"({"list":[{"item_consume_id":40,"item_category":1,"name":"花びら"}]})");
        // The starting point: level at its cap of 60, one evolution done, no over-limit, exactly
        // the five petals one step needs, and coins to spare.
        Hold(60, 1, 0, 5, 1000);
        CardAwakeningPanelController::RegisterTemplate(engine.templates());
    }
    // The player's card 501 and what else is held.
    void Hold(int32_t lv, int32_t evolve, int32_t overlimit, int32_t petals, int32_t coins) {
        // Only the user data changes here. A panel that is already open shows the new state after
        // CreateDataView is called again.
        Apply(R"({"user_table_data":{"user_card":[{"card_id":501,"chara_id":1,"lv":)" + std::to_string(lv) +
              R"(,"max_lv":60,"illust_type":1,"evolve_count":)" + std::to_string(evolve) + R"(,"overlimit_count":)" +
              std::to_string(overlimit) + R"(}],
              "user_item":[{"item_id":40,"item_qty":)" +
              std::to_string(petals) + "}]}}");
        // Coins are not part of the applied JSON, so they are set directly on the player's
        // parameters.
        pack().param().setMoney(coins);
    }
    CardAwakeningPanelController* Panel() {
        auto* panel = Make<CardAwakeningPanelController>("Prefabs/Pages/Card/CardAwakeningPanel");
        if (panel == nullptr) return nullptr;
        // The options carry the card id and must be in place before CreateDataView builds the grid
        // for it.
        panel->prefabDispOpt = std::make_shared<CardAwakeningPanelDisplayOption>(501);
        panel->CreateDataView();
        return panel;
    }
    // Finds a cell by track and step number, passing over handles that no longer resolve. Tests
    // search again after a rebuild and do not reuse an earlier pointer.
    static CardAwakeningDataView* Cell(CardAwakeningPanelController* p, TYPE type, int32_t n) {
        for (const auto& h : p->cells)
            if (auto* c = h.Get(); c && c->awakeningType == type && c->viewCount == n) return c;
        return nullptr;
    }
    CardAwakeningConfirmModalController* Confirm(TYPE type) {
        auto* modal = Make<CardAwakeningConfirmModalController>(CardAwakeningConfirmModalDisplayOption::kPrefabPath);
        if (modal == nullptr) return nullptr;
        // The modal is told the track but not the step; it works out the next step from the counts
        // the player holds, so Hold has to come first.
        modal->prefabDispOpt = CardAwakeningConfirmModalDisplayOption::Make(type, 501, {});
        modal->ViewActionPrep();
        return modal;
    }
    // An empty handle counts as not shown, and a hidden parent hides its children too.
    static bool Shown(const Handle<SceneObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
    // For handles to components, whose scene object is asked instead. For a handle to a
    // SceneObject the plain overload above wins, being an exact match that is not a template.
    template <class T>
    static bool Shown(const Handle<T>& c) {
        return c.Get() && c.Get()->object()->activeInHierarchy();
    }
};

TEST_F(CardAwakeningPanelTest, ViewStateFlagsFollowTheCountAndTheStep) {
    struct Case {
        // c is the number of steps done, n the step of this cell and m the steps in the track. The
        // cases agree with: dummy when n > m, finished when n <= c, button when n is c + 1, gray
        // when n is beyond that, arrow when n < m. For 0,3,2 this gives dummy and gray without an
        // arrow.
        int32_t c, n, m;
        bool dummy, finished, btn, grayOut, arrow;
    } cases[] = {
        {1, 1, 4, false, true, false, false, true}, {1, 2, 4, false, false, true, false, true},
        {1, 3, 4, false, false, false, true, true}, {1, 4, 4, false, false, false, true, false},
        {0, 3, 2, true, false, false, true, false}, {4, 4, 4, false, true, false, false, false},
    };
    // One cell serves all cases, so SetViewState has to write each flag every time; a flag that
    // was only ever switched on would carry over into the next case. No scene object is attached.
    CardAwakeningDataView cell;
    for (const Case& k : cases) {
        cell.SetViewState(k.c, k.n, k.m);
        const std::string at = std::to_string(k.c) + "," + std::to_string(k.n) + "," + std::to_string(k.m);
        EXPECT_EQ(cell.isDummy, k.dummy) << at;
        EXPECT_EQ(cell.isFinished, k.finished) << at;
        EXPECT_EQ(cell.isBtn, k.btn) << at;
        EXPECT_EQ(cell.isGrayOut, k.grayOut) << at;
        EXPECT_EQ(cell.isArrow, k.arrow) << at;
    }
}

TEST_F(CardAwakeningPanelTest, StepRewardsCarryTheirTexts) {
    auto mst = MasterTables::instance().card()->at(501);
    // Reduces a reward list to its types, so a comparison checks both content and order.
    auto types = [](const AwakeningRewardList& list) {
        std::vector<REWARD> out;
        for (const auto& r : list) out.push_back(r->rewardType);
        return out;
    };
    // The active skill only changes at over-limit 2.
    EXPECT_EQ(types(CardAwakening::OverlimitRewards(*mst, 1)), std::vector<REWARD>{REWARD::REWARD_TYPE_LV});
    // Step 2 moves the active skill from 12 to 13. Step 1 goes from 12 to 12, and the passive
    // skill is 11 throughout, so neither adds a skill reward.
    const auto second = CardAwakening::OverlimitRewards(*mst, 2);
    ASSERT_EQ(types(second), (std::vector<REWARD>{REWARD::REWARD_TYPE_LV, REWARD::REWARD_TYPE_ACTIVE}));
    // For a level reward the id carries the number of levels gained, the same 10 that lifts the
    // cap from 60 to 70 in the grid.
    EXPECT_EQ(second[0]->id, 10);
    EXPECT_EQ(second[1]->rewardDescription, "強く斬る");
    EXPECT_EQ(second[1]->skillRate, "25.5");

    const auto story = CardAwakening::EvolveRewards(*mst, 2);
    // ASSERT stops the test here if the list is empty, before story[0] would read past its end.
    ASSERT_EQ(story.size(), 1u);
    EXPECT_EQ(story[0]->rewardName, "ストーリー追加");
    EXPECT_EQ(story[0]->rewardResultName, "前奏が解放されました。");
    EXPECT_EQ(story[0]->rewardDescription, "「前奏」\nはじまりの日。");
    EXPECT_EQ(types(CardAwakening::EvolveRewards(*mst, 3)),
              (std::vector<REWARD>{REWARD::REWARD_TYPE_ILLUST, REWARD::REWARD_TYPE_MOVIE}));
    // A missing story row leaves its texts empty; an unknown type gives nothing.
    const auto last = CardAwakening::EvolveRewards(*mst, 4);
    // Three rows make two rewards: the story without a row keeps its place with empty texts, while
    // the unknown type is dropped. The order follows the table.
    ASSERT_EQ(types(last), (std::vector<REWARD>{REWARD::REWARD_TYPE_STORY, REWARD::REWARD_TYPE_COSTUME}));
    EXPECT_EQ(last[0]->rewardResultName, "");
    EXPECT_EQ(last[1]->rewardResultName, "夏服が追加されました。");
    EXPECT_EQ(last[1]->rewardDescription, "「夏服」");
}

TEST_F(CardAwakeningPanelTest, GridMarksDoneNextAndLockedStepsAndSelectsEvolutionFirst) {
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Both tracks get as many rows as the longer one, so the two over-limit steps still take four
    // cells.
    ASSERT_EQ(panel->cells.size(), 8u);  // four rows, two tracks
    CardAwakeningDataView* done = Cell(panel, TYPE::EVOLVE, 1);
    EXPECT_TRUE(done->isFinished);
    EXPECT_EQ(TextOf(done->txtAwakeningDone), "開花済み");
    EXPECT_EQ(done->frameSpriteName, "common_choice_frame_yellow");
    CardAwakeningDataView* next = Cell(panel, TYPE::EVOLVE, 2);
    EXPECT_FALSE(Shown(next->imgGrayOut));
    // Both tracks have a step that could be taken now; the evolution one is preferred on opening.
    EXPECT_EQ(panel->selectDataView.Get(), next);
    EXPECT_EQ(next->frameSpriteName, "common_choice_frame_point");
    EXPECT_TRUE(Shown(next->objOnlyItem));
    EXPECT_EQ(TextOf(next->txtOnlyItem), "ストーリー追加");
    // Locked: covered in translucent black; its new illustration stays hidden.
    CardAwakeningDataView* locked = Cell(panel, TYPE::EVOLVE, 3);
    EXPECT_TRUE(Shown(locked->imgGrayOut));
    EXPECT_EQ(locked->imgGrayOut.Get()->color(), CardAwakeningDataView::COLOR_UNACTIVE);
    EXPECT_FALSE(Shown(locked->cardDataView));
    // Step 3 also unlocks an illustration, but the text names only the movie, because the
    // illustration has its own card view in the cell.
    EXPECT_EQ(TextOf(locked->txtItem), "ムービー追加");
    // Over-limit has two steps: rows 3 and 4 keep an empty body.
    EXPECT_FALSE(Shown(Cell(panel, TYPE::OVERLIMIT, 3)->objParent));
    EXPECT_FALSE(Shown(Cell(panel, TYPE::OVERLIMIT, 4)->objParent));
    CardAwakeningDataView* overlimit = Cell(panel, TYPE::OVERLIMIT, 1);
    EXPECT_TRUE(overlimit->isBtn);
    EXPECT_EQ(TextOf(overlimit->txtItem), "LV上限UP");
    // Several rewards in one cell are joined by line breaks.
    EXPECT_EQ(TextOf(Cell(panel, TYPE::OVERLIMIT, 2)->txtItem), "LV上限UP\nスキルUP");
    EXPECT_TRUE(Shown(panel->objEvolveReward));
    EXPECT_FALSE(Shown(panel->objOverlimitReward));
    EXPECT_EQ(TextOf(panel->txtRewardInfo), "「前奏」\nはじまりの日。\n\nが獲得されます\n");
    // The over-limit area shows the cap rising by 10.
    EXPECT_EQ(TextOf(panel->cardLvDataView.Get()->txtBeforeValue), "60");
    EXPECT_EQ(TextOf(panel->cardLvDataView.Get()->txtAfterValue), "70");

    // The selected track survives the rebuild after a step.
    panel->OnClickDataView(overlimit);
    EXPECT_TRUE(Shown(panel->objOverlimitReward));
    // One over-limit is now done, so the selection should move on to step 2, the one that changes
    // the active skill.
    Hold(60, 1, 1, 5, 1000);
    panel->CreateDataView();
    EXPECT_EQ(panel->selectDataView.Get(), Cell(panel, TYPE::OVERLIMIT, 2));
    EXPECT_EQ(TextOf(panel->txtActiveSkillDescript), "強く斬る");
    EXPECT_EQ(panel->txtActiveSkillDescript.Get()->color(), CardViewKit::ColorOf(DEFINE_APP::COLOR::increaseColor));
    // Over-limit complete: the evolution track is selected instead.
    Hold(60, 1, 2, 5, 1000);
    panel->CreateDataView();
    EXPECT_EQ(panel->selectDataView.Get(), Cell(panel, TYPE::EVOLVE, 2));
    // Nothing left: nothing selected, execute off.
    Hold(60, 4, 2, 5, 1000);
    panel->CreateDataView();
    EXPECT_EQ(panel->selectDataView.Get(), nullptr);
    EXPECT_FALSE(panel->btnExec.Get()->GetEnabled());
}

TEST_F(CardAwakeningPanelTest, ShortageMessageNamesWhatIsShortInOrder) {
    struct Case {
        // The flags stand for items, coins and level, and the message names the missing ones in
        // that order, joined by と. With no flag set the text is empty, and the confirm modal then
        // leaves its button enabled.
        bool items, coins, level;
        const char* text;
    } cases[] = {
        {false, false, false, ""},
        {true, false, false, "覚醒に必要なアイテムが不足しています。"},
        {false, true, false, "覚醒に必要なコインが不足しています。"},
        {false, false, true, "覚醒に必要なLVが不足しています。"},
        {true, true, false, "覚醒に必要なアイテムとコインが不足しています。"},
        {false, true, true, "覚醒に必要なコインとLVが不足しています。"},
        {true, true, true, "覚醒に必要なアイテムとコインとLVが不足しています。"},
    };
    for (const Case& c : cases) EXPECT_EQ(CardAwakening::ShortageMessage(c.items, c.coins, c.level), c.text);
}

TEST_F(CardAwakeningPanelTest, ConfirmListsTheNextGroupAndBlocksWhatIsShort) {
    const Color decrease = CardViewKit::ColorOf(DEFINE_APP::COLOR::decreaseColor);
    struct Case {
        TYPE type;
        int32_t lv, petals, coins;
        // rows counts item rows only. Group 1 has two entries, but its coin price goes to the coin
        // label, so one row remains.
        size_t rows;
        // The coins left after paying: 1000 - 500 is "500", 300 - 300 is "0", and 400 - 500 is
        // shown as "-100" and not cut off at zero.
        const char* left;
        const char* alert;
    } cases[] = {
        // Evolution 2 is paid with group 1: five petals and 500 coins.
        {TYPE::EVOLVE, 60, 5, 1000, 1, "500", ""},
        {TYPE::EVOLVE, 59, 5, 1000, 1, "500", "覚醒に必要なLVが不足しています。"},
        {TYPE::EVOLVE, 60, 4, 400, 1, "-100", "覚醒に必要なアイテムとコインが不足しています。"},
        // Over-limit 1 is paid with coins alone: no item rows.
        {TYPE::OVERLIMIT, 60, 0, 300, 0, "0", ""},
    };
    for (const Case& c : cases) {
        // One evolution and no over-limit are done in every case, so the modal offers evolution 2
        // or over-limit 1.
        Hold(c.lv, 1, 0, c.petals, c.coins);
        auto* modal = Confirm(c.type);
        ASSERT_NE(modal, nullptr);
        const std::string at = std::to_string(c.lv) + "/" + std::to_string(c.petals) + "/" + std::to_string(c.coins);
        EXPECT_EQ(modal->spendRows.size(), c.rows) << at;
        EXPECT_EQ(TextOf(modal->txtConsumedCoin), c.left) << at;
        EXPECT_EQ(modal->txtConsumedCoin.Get()->color(), decrease) << at;
        // The plate is found by name beside the coin label, so this lookup depends on the prefab
        // keeping "CoinPlate" under the same parent.
        const Color plate =
            modal->txtConsumedCoin.Get()->object()->parent()->FindChild("CoinPlate")->GetComponent<Image>()->color();
        // The text color is fixed, so it is the plate behind it that must give enough contrast to
        // keep the number readable.
        EXPECT_GE(ReadableInk::ContrastRatio(decrease, plate), 3.0f) << at;
        EXPECT_EQ(TextOf(modal->txtAlertMessage), c.alert) << at;
        // The button is enabled exactly when there is no alert. Holding just the price is enough,
        // as 300 of 300 coins shows, while level 59 under a cap of 60 blocks the step.
        EXPECT_EQ(modal->btnExec.Get()->GetEnabled(), std::string(c.alert).empty()) << at;
        // Each case builds its own modal, so the finished one is removed before the next is made.
        modal->object()->Destroy();
    }
    // Evolution 2 unlocks no illustration: no "after" picture.
    Hold(60, 1, 0, 5, 1000);
    EXPECT_FALSE(Shown(Confirm(TYPE::EVOLVE)->afterCardDataView));
    // With two evolutions done the next step is 3, which unlocks illustration 2, so the "after"
    // picture appears.
    Hold(60, 2, 0, 5, 1000);
    EXPECT_TRUE(Shown(Confirm(TYPE::EVOLVE)->afterCardDataView));
}

}  // namespace
