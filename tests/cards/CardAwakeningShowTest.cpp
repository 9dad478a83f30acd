// The awakening presentations and what follows them: the over-limit's taps,
// inhales and icon groups, the evolution's skip and end, the result texts,
// and where closing the result leads.

#include <gtest/gtest.h>

#include <algorithm>

#include "cards/CardAwakeningPerformerPanel.h"
#include "frame/options/CardOptions.h"
#include "tests/cards/CardViewFixture.h"

namespace {

using REWARD = CardAwakeningRewardInfo::REWARD_TYPE;
using PANEL = DEFINE_APP::PANEL_ID;

// Plays the two awakening presentations on one performer panel, then checks the result modal and
// the panels that closing leads to. The show tests start a performer with Initialize, move time
// with Step and send finger events through TapScreen; the end of a show arrives as the first event
// of the stream Initialize returns. Sounds and requests are judged from the log the fixture
// shares, which grows until a test clears it. Performers are started again within a test, so the
// second run also checks that state left by the first does no harm.
class CardAwakeningShowTest : public card_view_test::CardViewTest {
protected:
    // The base SetUp goes first because the engine and its templates come from it, and the
    // template is registered before Make asks for the panel by path. A failed assertion here keeps
    // the test body from running, so the tests use the panel without checking it again.
    void SetUp() override {
        CardViewTest::SetUp();
        CardAwakeningPerformerPlayerPanelController::RegisterTemplate(engine.templates());
        panel =
            Make<CardAwakeningPerformerPlayerPanelController>("Prefabs/Pages/Card/CardAwakeningPerformerPlayerPanel");
        ASSERT_NE(panel, nullptr);
    }
    // Press and release each get a step of their own, so the input code sees both states. One tap
    // therefore also moves the show on by two steps, which counts in the timings below.
    void TapScreen() {
        Input::instance().FingerDown(0, {100, 100});
        Step();
        Input::instance().FingerUp(0, {100, 100});
        Step();
    }
    // Counts whole log entries since the last clear, so a cue must match exactly after its "se:"
    // mark.
    size_t Played(const std::string& cue) const { return std::count(log.begin(), log.end(), "se:" + cue); }
    // Builds a model with n equal items for either show. The table is chosen at compile time, so
    // the branch for the other model need not compile for this one; n of 0 leaves the table empty.
    template <class Model>
    std::shared_ptr<Model> WithItems(int n) {
        auto m = std::make_shared<Model>();
        for (int i = 0; i < n; ++i) {
            if constexpr (std::is_same_v<Model, Performances::CardOverLimitModel>)
                m->cardOverLimitItemTable.push_back({Texture2D::whiteTexture(), {0, 0, 1, 1}});
            else m->evolveItemTableList.push_back({Texture2D::whiteTexture(), {0, 0, 1, 1}});
        }
        return m;
    }
    CardAwakeningPerformerPlayerPanelController* panel = nullptr;
};

TEST_F(CardAwakeningShowTest, OverLimitInhalesEachIconThenAFirstTapSkipsAndTheNextEnds) {
    auto* show = panel->cardOverlimitPerformer.Get();
    int fired = 0;
    // First passes on one event and then completes, so each Initialize can raise the counter by
    // one at most: 1 after this run, 2 after the next.
    show->Initialize(WithItems<Performances::CardOverLimitModel>(3)).First().Subscribe([&fired] { ++fired; });
    // Three items: the group of three icons.
    EXPECT_EQ(show->cardEvolveIcon.Get()->targetIcon.Get()->item(), 3);
    Step(60 * 5);  // the whole main sequence
    EXPECT_EQ(Played("se_main_0245"), 1u);
    // The cue is heard once for each item, so three items give three; the same holds for the next
    // cue, while the release sounds once for the whole show.
    EXPECT_EQ(Played("se_main_0246"), 3u);
    EXPECT_EQ(Played("se_main_0247"), 3u);
    EXPECT_TRUE(show->skipFlag);  // the release began by itself
    EXPECT_EQ(Played("se_main_0249"), 1u);
    Step(60 * 5);
    // Ten seconds have passed by now and the motif rests at its final place, yet nothing has
    // fired: the show waits for a tap however long it takes.
    EXPECT_NEAR(show->motifPosX, -2, 1e-3);
    EXPECT_EQ(fired, 0);
    TapScreen();  // after the release: ends
    // The end comes a little after the tap, so the steps leave room for the closing part before
    // the counter is read.
    Step(40);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Played("se_main_0249"), 1u);  // never skipped again

    // A tap during the main sequence jumps to the release.
    log.clear();
    // The same performer starts again with skipFlag still true from the first run. Initialize has
    // to clear it, or the tap below would count as the ending one.
    show->Initialize(WithItems<Performances::CardOverLimitModel>(1)).First().Subscribe([&fired] { ++fired; });
    // Half a second at 60 steps a second, early enough that the single item's inhale has not
    // sounded yet.
    Step(30);
    EXPECT_FALSE(show->skipFlag);
    TapScreen();
    Step(2);
    EXPECT_TRUE(show->skipFlag);
    EXPECT_EQ(Played("se_main_0246"), 0u);  // the inhale never came
    TapScreen();
    Step(40);
    EXPECT_EQ(fired, 2);
}

TEST_F(CardAwakeningShowTest, OverLimitIconsFadeInTogether) {
    auto* show = panel->cardOverlimitPerformer.Get();
    show->Initialize(WithItems<Performances::CardOverLimitModel>(3));
    Performances::CardEvolveIconChild* group = show->cardEvolveIcon.Get()->targetIcon.Get();
    ASSERT_EQ(group->item(), 3);
    // If the icons started one after another, the later ones would still be fainter here; equal
    // values above one half show a common fade already well under way.
    Step(25);  // 0.4 s into the run
    std::vector<float> alphas;
    for (const auto& h : group->children) alphas.push_back(h.Get()->alpha());
    ASSERT_EQ(alphas.size(), 3u);
    EXPECT_GT(alphas[0], 0.5f);
    EXPECT_FLOAT_EQ(alphas[1], alphas[0]);
    EXPECT_FLOAT_EQ(alphas[2], alphas[0]);
}

TEST_F(CardAwakeningShowTest, IconGroupIsClampedToTheGroupsThereAre) {
    auto* icons = panel->cardOverlimitPerformer.Get()->cardEvolveIcon.Get();
    // The index counts from zero and item() gives the number of icons, so index 0 is the group of
    // one and 3 the group of four. Out of range, -1 is taken as 0 and 7 as 3.
    for (const auto& [index, items] : std::vector<std::pair<int, int>>{{-1, 1}, {0, 1}, {3, 4}, {7, 4}}) {
        icons->Initialize(index, {}, {});
        ASSERT_NE(icons->targetIcon.Get(), nullptr) << index;
        EXPECT_EQ(icons->targetIcon.Get()->item(), items) << index;
    }
}

TEST_F(CardAwakeningShowTest, EvolutionSkipsToTheResultOnceAndEndsOnTheNextTap) {
    auto* show = panel->cardEvolvePerformer.Get();
    int fired = 0;
    show->Initialize(WithItems<Performances::CardEvolveModel>(2)).First().Subscribe([&fired] { ++fired; });
    EXPECT_EQ(show->itemNum, 2);
    TapScreen();
    EXPECT_TRUE(show->isResultView);
    // The full list is compared, so an extra trigger or a different order fails too.
    EXPECT_EQ(show->triggers, (std::vector<std::string>{"OnStart", "OnClickSkip"}));
    TapScreen();
    // The ending is bracketed: nothing within 20 steps of the tap, and done by 30, which is half a
    // second.
    Step(20);  // 0.33 s: not yet
    EXPECT_EQ(fired, 0);
    Step(10);
    EXPECT_EQ(fired, 1);

    // Reaching the result view by itself: the first tap ends, no skip.
    show->Initialize(WithItems<Performances::CardEvolveModel>(0)).First().Subscribe([&fired] { ++fired; });
    // Three seconds without a tap are enough for the show to arrive at the result view on its own.
    Step(60 * 3);
    EXPECT_TRUE(show->isResultView);
    TapScreen();
    Step(30);
    EXPECT_EQ(fired, 2);
    // The one entry is from the first run, since triggers keeps its contents across Initialize. A
    // skip in this run would make it 2.
    EXPECT_EQ(std::count(show->triggers.begin(), show->triggers.end(), "OnClickSkip"), 1);
}

TEST_F(CardAwakeningShowTest, EvolutionResultShowsTwoRewardLinesAtMost) {
    WriteTable("m_story_chara", R"({"list":[{"chara_story_id":5,"chara_id":1,"story_name":"前奏"},
        {"chara_story_id":6,"chara_id":1,"story_name":"間奏"}]})");
    // The costume has a name on record, so its absence from the second case's texts comes from the
    // limit of two lines and not from missing data.
    WriteTable("m_chara_costume", R"({"list":[{"chara_costume_id":8,"chara_id":1,"costume_name":"夏服"}]})");
    auto reward = [](REWARD t, int32_t id) { return std::make_shared<CardAwakeningRewardInfo>(t, id); };
    struct Case {
        AwakeningRewardList rewards;
        const char* line1;
        const char* line2;
        bool picture;
    } cases[] = {
        {{reward(REWARD::REWARD_TYPE_ILLUST, 2), reward(REWARD::REWARD_TYPE_STORY, 5)},
         "前奏が解放されました。",
         "",
         true},
        {{reward(REWARD::REWARD_TYPE_STORY, 5), reward(REWARD::REWARD_TYPE_STORY, 6),
          reward(REWARD::REWARD_TYPE_COSTUME, 8)},
         "前奏が解放されました。",
         "間奏が解放されました。",
         false},
    };
    CardAwakeningPerformerPlayerPanelController::RegisterTemplate(engine.templates());
    for (const Case& c : cases) {
        auto* modal = Make<CardEvolveResultModalController>(CardAwakeningResultModalDisplayOption::kEvolvePrefabPath);
        ASSERT_NE(modal, nullptr);
        // The option goes in before ViewActionPrep, which draws the texts and the picture from it.
        modal->prefabDispOpt =
            CardAwakeningResultModalDisplayOption::Make(DEFINE_APP::CARD_AWAKENING::TYPE::EVOLVE, 101, c.rewards, {});
        modal->ViewActionPrep();
        EXPECT_EQ(TextOf(modal->txtResultMessage), "春の開花に成功しました。");
        EXPECT_EQ(TextOf(modal->txtRewardMessage1), c.line1);
        EXPECT_EQ(modal->txtRewardMessage2.Get()->object()->activeSelf(), std::string(c.line2) != "");
        EXPECT_EQ(TextOf(modal->txtRewardMessage2), c.line2);
        EXPECT_EQ(modal->cardDataView.Get()->object()->activeSelf(), c.picture);
        EXPECT_EQ(modal->modalDispOpt()->openSEName(), "se_main_0227");
        modal->object()->Destroy();
    }
}

TEST_F(CardAwakeningShowTest, ClosingRebuildsTheCardPageOnlyWhenNothingIsLeft) {
    // The card's limits are two evolutions and one over-limit. Of the cases below, 2/0 still has
    // an over-limit left and 1/1 an evolution, so only 2/1 counts as finished.
    WriteTable("m_card", R"({"list":[{"card_id":101,"name":"春","chara_id":1,"max_evolve_count":2,
        "max_overlimit_count":1}]})");
    struct Case {
        int32_t evolve, overlimit;
        PANEL back;
        bool rebuild;
        std::vector<PANEL> panels;
    } cases[] = {
        {2, 0, PANEL::CARD_LIST, false, {}},
        {1, 1, PANEL::CARD_DETAIL, false, {}},
        {2, 1, PANEL::CARD_LIST, true, {PANEL::CARD_TOP, PANEL::CARD_LIST}},
        {2, 1, PANEL::CARD_DETAIL, true, {PANEL::CARD_TOP, PANEL::CARD_LIST, PANEL::CARD_DETAIL}},
        {2, 1, PANEL::NONE, true, {}},
    };
    for (const Case& c : cases) {
        UserCardData record(101, 1, 0, 0, c.evolve, c.overlimit, std::nullopt);
        // ClosePanels reports through this flag as well as its result, so each case starts it at
        // false.
        bool rebuild = false;
        auto panels = CardAwakeningPerformerPlayerPanelController::ClosePanels(record, c.back, rebuild);
        const std::string at = std::to_string(c.evolve) + "/" + std::to_string(c.overlimit);
        EXPECT_EQ(rebuild, c.rebuild) << at;
        std::vector<PANEL> ids;
        for (const auto& p : panels) ids.push_back(p->panelId());
        EXPECT_EQ(ids, c.panels) << at;
        // Two panels mean the list is the page on top, and it opens in its awakening view. With
        // three, the list only lies beneath the detail and shows all cards.
        if (ids.size() == 2) {
            EXPECT_EQ(std::dynamic_pointer_cast<CardListPanelDisplayOption>(panels[1])->viewState,
                      CARD_LIST_VIEW_STATE::VIEW_AWAKENING);
        }
        if (ids.size() == 3) {
            EXPECT_EQ(std::dynamic_pointer_cast<CardListPanelDisplayOption>(panels[1])->viewState,
                      CARD_LIST_VIEW_STATE::VIEW_ALL);
            // The detail on top shows the player's own record with its buttons, not the master
            // data.
            auto detail = std::dynamic_pointer_cast<CardDetailPanelDisplayOption>(panels[2]);
            EXPECT_EQ(detail->cardId, 101);
            EXPECT_TRUE(detail->isShowButtons);
            EXPECT_FALSE(detail->useMasterData);
        }
    }
}

}  // namespace
