// The automatic builder: the ranked candidate list (filters, four-key
// ranking, refill) and the slot filling of both modes, lending slot and
// run-out included.

#include "teams/deck/DeckAutoLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/user/DeckSlotInfo.h"
#include "teams/deck/DeckAutoBuild.h"
#include "tests/model/user/CardWorld.h"

namespace {

using CardList = DeckAutoLogic::CardList;
using ATTRIBUTE = DEFINE_APP::COMMON::ATTRIBUTE;
using CARD_RARITY = DEFINE_APP::COMMON::CARD_RARITY;

// id: chara, rarity, attr; power = (hp + 12 atk + 12 def) / 10.
//  1: c1 N   紅  hp 1000          power 100
//  2: c1 SR  蒼  hp 500, def 50   power 110
//  3: c2 N   翠  hp 2000          power 200
//  4: c2 SSR 紫  hp 800, atk 100  power 200
//  5: c3 SSR 紅  hp 800, atk 100  power 200
//  6: c3 SSR 紅  hp 800, atk 100  power 200 (equal to 5 but for the id)
class DeckAutoLogicTest : public card_world::CardWorldTest {
protected:
    // The cards come in two halves joined by the card id: rarity and attribute are master data in
    // m_card, while chara and stats sit on the user cards. A card changed in one half must be
    // changed in the other, chara_id included.
    void SetUp() override {
        CardWorldTest::SetUp();
        WriteTable("m_card", R"({"list":[
            {"card_id":1,"chara_id":1,"rarity":1,"attr":1},{"card_id":2,"chara_id":1,"rarity":3,"attr":2},
            {"card_id":3,"chara_id":2,"rarity":1,"attr":3},{"card_id":4,"chara_id":2,"rarity":4,"attr":5},
            {"card_id":5,"chara_id":3,"rarity":4,"attr":1},{"card_id":6,"chara_id":3,"rarity":4,"attr":1}]})");
        struct Row {
            int32_t id, chara, hp, atk, def;
        };
        // Pushed in id order, so cards[i] holds card i + 1. Tests index the list that way, and the
        // case without a ranking expects this input order back.
        for (Row r : {Row{1, 1, 1000, 0, 0}, Row{2, 1, 500, 0, 50}, Row{3, 2, 2000, 0, 0}, Row{4, 2, 800, 100, 0},
                      Row{5, 3, 800, 100, 0}, Row{6, 3, 800, 100, 0}}) {
            auto c = std::make_shared<UserCardData>();
            c->set_card_id(r.id);
            c->set_chara_id(r.chara);
            c->set_hp(r.hp);
            c->set_atk(r.atk);
            c->set_def(r.def);
            cards.push_back(c);
        }
    }
    static std::vector<int32_t> Ids(const CardList& list) {
        std::vector<int32_t> ids;
        for (const auto& c : list) ids.push_back(c->card_id());
        return ids;
    }
    CardList cards;
};

TEST_F(DeckAutoLogicTest, RanksFiltersAndRefills) {
    // Card 2 gives (500 + 12 * 50) / 10 = 110 and card 4 gives (800 + 12 * 100) / 10 = 200. The
    // expected rankings rest on the four-way tie at 200, so the powers are settled before any
    // ranking is compared.
    ASSERT_EQ(cards[1]->cardPower(), 110);
    ASSERT_EQ(cards[3]->cardPower(), 200);
    struct Case {
        const char* name;
        DECK_AUTO_SORT_TYPE sort;
        std::vector<std::pair<CARD_FILTER_TYPE, int32_t>> off;  // switched off after the build
        std::vector<int32_t> want;
    };
    const int32_t N = static_cast<int32_t>(CARD_RARITY::RARITY_N);
    // Under POWER, cards 3, 4, 5 and 6 tie at 200. Rarity puts the SSR cards before the N card 3,
    // attribute puts 4 before 5 and 6, and the higher id puts 6 before 5; then come 2 with 110 and
    // 1 with 100. Filtered-out cards are not lost: they follow the ones that passed, ranked by
    // power. With red only, 6, 5, 1 pass and 4, 3, 2 are added behind them, although 4 has twice
    // the power of 1.
    const std::vector<Case> cases = {
        // power, then rarity, then attribute (紫 5 before 紅 1), then id
        {"power", DECK_AUTO_SORT_TYPE::POWER, {}, {4, 6, 5, 3, 2, 1}},
        {"hp", DECK_AUTO_SORT_TYPE::HP, {}, {3, 1, 4, 6, 5, 2}},
        // the N cards come back at the end, by power, under HP too
        {"hp without N", DECK_AUTO_SORT_TYPE::HP, {{CARD_FILTER_TYPE::RARITY, N}}, {4, 6, 5, 2, 3, 1}},
        {"attributes all off filter nothing",
         DECK_AUTO_SORT_TYPE::POWER,
         {{CARD_FILTER_TYPE::ATTRIBUTE, 1},
          {CARD_FILTER_TYPE::ATTRIBUTE, 2},
          {CARD_FILTER_TYPE::ATTRIBUTE, 3},
          {CARD_FILTER_TYPE::ATTRIBUTE, 4},
          {CARD_FILTER_TYPE::ATTRIBUTE, 5}},
         {4, 6, 5, 3, 2, 1}},
        {"red only",
         DECK_AUTO_SORT_TYPE::POWER,
         {{CARD_FILTER_TYPE::ATTRIBUTE, 2},
          {CARD_FILTER_TYPE::ATTRIBUTE, 3},
          {CARD_FILTER_TYPE::ATTRIBUTE, 4},
          {CARD_FILTER_TYPE::ATTRIBUTE, 5}},
         {6, 5, 1, 4, 3, 2}},
        // an unknown type keeps the filtered cards in input order
        {"type outside 1-5", static_cast<DECK_AUTO_SORT_TYPE>(9), {{CARD_FILTER_TYPE::RARITY, N}}, {2, 4, 5, 6, 3, 1}},
        // chara filters are not the builder's
        {"chara filter ignored", DECK_AUTO_SORT_TYPE::POWER, {{CARD_FILTER_TYPE::CHARA_ID, 1}}, {4, 6, 5, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetFilter and SetSortType change the logic's state, so each case gets a new setting and
        // logic; a reused pair would carry switched-off filters into the next case.
        DeckAutoSetting setting;
        DeckAutoLogic logic(setting);
        logic.SetSortType(c.sort);
        // Filters start switched on, so a case lists only what it turns off.
        for (auto [type, id] : c.off) logic.SetFilter(type, id, false);
        const CardList ranked = logic.AutoDeckExec(cards, false);
        EXPECT_EQ(Ids(ranked), c.want);
        // Every card once and both rankings end with the id: the order of
        // the input does not matter, and a rerun over the result is equal
        // (without a ranking the input order is the order).
        if (static_cast<int32_t>(c.sort) > 5) continue;
        CardList shuffled = cards;
        // The fixed seed keeps the shuffle repeatable, so a failing order can be run again.
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
        EXPECT_EQ(Ids(logic.AutoDeckExec(shuffled, false)), c.want);
        EXPECT_EQ(Ids(logic.AutoDeckExec(ranked, false)), c.want);
    }
}

TEST_F(DeckAutoLogicTest, NothingLeftMeansAnEmptyList) {
    DeckAutoSetting setting;
    DeckAutoLogic logic(setting);
    for (int32_t r = 1; r <= 5; ++r) logic.SetFilter(CARD_FILTER_TYPE::RARITY, r, false);  // ZR alone
    // Only rarity 6 is still on and no card has it. The refill needs at least one card that
    // passed; otherwise all six cards would come back here.
    EXPECT_TRUE(logic.AutoDeckExec(cards, false).empty());
    // The setting's maps are still empty, so this second logic starts with its own filters, all
    // on. Here the result is empty because there are no cards, not because of a filter.
    EXPECT_TRUE(DeckAutoLogic(setting).AutoDeckExec({}, false).empty());
}

TEST_F(DeckAutoLogicTest, KeepModeNarrowsToTheTeamsCharasInTheirOrder) {
    DeckAutoSetting setting;
    *setting.charaFilterList = {3, 1};
    DeckAutoLogic logic(setting);
    // Chara order outranks power: chara 3 gives 6 and 5, chara 1 gives 2 and 1, and only then come
    // 4 and 3 from outside the team. Card 1 with power 100 therefore stands before card 4 with
    // 200.
    EXPECT_EQ(Ids(logic.AutoDeckExec(cards, true)), (std::vector<int32_t>{6, 5, 2, 1, 4, 3}));
    // With false the chara list is left out of account, though it still holds 3 and 1.
    EXPECT_EQ(Ids(logic.AutoDeckExec(cards, false)), (std::vector<int32_t>{4, 6, 5, 3, 2, 1}));
    setting.charaFilterList->clear();  // the same list object
    // An empty chara list narrows nothing, so keep mode then ranks just as the free mode does.
    EXPECT_EQ(Ids(logic.AutoDeckExec(cards, true)), (std::vector<int32_t>{4, 6, 5, 3, 2, 1}));
    // A team chara whose cards all fail the filters still gets them from
    // the refill; when no team card passes there is nothing to rank.
    *setting.charaFilterList = {3, 1};
    logic.SetFilter(CARD_FILTER_TYPE::RARITY, 1, false);
    logic.SetFilter(CARD_FILTER_TYPE::RARITY, 3, false);
    // With rarities 1 and 3 off, only 4, 5 and 6 pass, and the team narrows them to 6 and 5. The
    // other four follow by power, so chara 1's cards come last even though the chara is in the
    // team.
    EXPECT_EQ(Ids(logic.AutoDeckExec(cards, true)), (std::vector<int32_t>{6, 5, 4, 3, 2, 1}));
    *setting.charaFilterList = {1};
    // Cards 1 and 2 are chara 1's only cards and both are filtered out. Cards 4 to 6 pass the
    // filters but belong to other charas, so nothing is ranked and no refill takes place.
    EXPECT_TRUE(logic.AutoDeckExec(cards, true).empty());
}

TEST_F(DeckAutoLogicTest, SharesTheSettingsMapsOnlyWhenBothHoldEntries) {
    DeckAutoSetting setting;
    setting.sortType = DECK_AUTO_SORT_TYPE::HP;
    // One filled map is not enough. The logic then ignores the setting's sort as well as its maps,
    // starts with POWER and builds full maps of six rarities and five attributes.
    setting.rarityFilterDic->GetOrAdd(1) = true;  // the attribute map is empty
    DeckAutoLogic fresh(setting);
    EXPECT_EQ(fresh.GetSort(), DECK_AUTO_SORT_TYPE::POWER);
    EXPECT_NE(fresh.GetRarityFilter(), setting.rarityFilterDic);
    EXPECT_EQ(fresh.GetRarityFilter()->size(), 6u);
    EXPECT_EQ(fresh.GetAttributeFilter()->size(), 5u);
    // The chara list is shared even here, where the two maps are not.
    EXPECT_EQ(fresh.GetCharaFilter(), setting.charaFilterList);

    // Storing the logic's own maps in the setting gives both maps entries, so the next logic built
    // from it takes over the maps and the HP sort.
    setting.rarityFilterDic = fresh.GetRarityFilter();
    setting.attributeFilterDic = fresh.GetAttributeFilter();
    DeckAutoLogic shared(setting);
    EXPECT_EQ(shared.GetSort(), DECK_AUTO_SORT_TYPE::HP);
    shared.SetFilter(CARD_FILTER_TYPE::ATTRIBUTE, 2, false);
    shared.SetSortType(DECK_AUTO_SORT_TYPE::SPD);
    EXPECT_FALSE(setting.attributeFilterDic->at(2));       // filters reach the setting at once
    EXPECT_EQ(setting.sortType, DECK_AUTO_SORT_TYPE::HP);  // the sort stays in the logic

    setting.Reset();
    // An empty attribute map alone puts the setting back into the state where a new logic does not
    // share its maps.
    EXPECT_TRUE(setting.attributeFilterDic->empty());
    EXPECT_EQ(setting.sortType, DECK_AUTO_SORT_TYPE::POWER);
}

// A slot of plain ids; records are not needed to fill it.
class FakeSlot : public IDeckAutoSlot {
public:
    FakeSlot(int32_t chara, int32_t main, int32_t sub, bool lending = false) : lending_(lending) {
        info_.setCharaId(chara);
        info_.setMainCardId(main);
        info_.setSubCardId(sub);
    }
    const DeckSlotInfo* autoSlotInfo() const override { return &info_; }
    bool autoIsLending() const override { return lending_; }
    // Giving a slot a chara clears both cards, even when it is the chara it already had. The
    // builder therefore has to set the chara first and the cards after it, or the cards are lost.
    void OnAutoSetChara(int32_t id) override {
        info_.setCharaId(id);
        info_.setMainCardId(0);
        info_.setSubCardId(0);
    }
    void OnAutoSetMainCard(int32_t id) override {
        // A slot without a chara refuses cards, so an emptied slot stays at 0, 0, 0 even if a card
        // is offered to it.
        if (info_.charaId() > 0) info_.setMainCardId(id);
    }
    void OnAutoSetSubCard(int32_t id) override {
        if (info_.charaId() > 0) info_.setSubCardId(id);
    }
    // Chara, main card, sub card: the same order as the rows in the case table.
    std::vector<int32_t> Ids() const { return {info_.charaId(), info_.mainCardId(), info_.subCardId()}; }

private:
    DeckSlotInfo info_;
    bool lending_;
};

class DeckAutoBuildTest : public ::testing::Test {
protected:
    // Ranked candidates: id → chara.
    static CardList Candidates(std::vector<std::pair<int32_t, int32_t>> rows) {
        CardList list;
        for (auto [id, chara] : rows) {
            auto c = std::make_shared<UserCardData>();
            c->set_card_id(id);
            c->set_chara_id(chara);
            list.push_back(c);
        }
        return list;
    }
    // The tens digit of each id is its chara. Card 22 ranks below 31, so the cases can tell
    // dealing by rank from dealing by chara.
    const CardList ranked = Candidates({{11, 1}, {12, 1}, {21, 2}, {31, 3}, {22, 2}, {41, 4}});
};

// Main cards are settled for the slots before sub cards are dealt. In the first free case the best
// card of each new chara becomes a main card, 11, 21, 31, and the leftovers 12, 22, 41 go to the
// slots in rank order. With 22 and 12 held by the lending slot, the leftovers are 21 and 41.
TEST_F(DeckAutoBuildTest, FillsSlotsInBothModes) {
    using Ids = std::vector<int32_t>;
    struct Case {
        const char* name;
        bool keep;
        std::vector<FakeSlot> slots;
        std::vector<int32_t> teamCharas;
        int32_t tutorialCard;
        // True in each case, even where a slot ends up empty or without a sub card; false is the
        // answer to an empty candidate list, tested further down.
        bool done;
        std::vector<Ids> want;
    };
    // In keep mode a slot holds on to its chara but takes that chara's best card: 22 gives way to
    // 21. An empty slot, or one whose chara has no candidates, gets the best chara outside the
    // team, so chara 3 with 31 joins charas 2 and 1. The tutorial card 12 replaces 11 as the first
    // main card, and 11 returns as the best leftover, hence 1, 12, 11; card 31 is refused there
    // because it belongs to chara 3.
    const std::vector<Case> cases = {
        {"free: distinct charas, leftovers best first",
         false,
         {{0, 0, 0}, {9, 0, 0}, {0, 0, 0}},
         {},
         0,
         true,
         {{1, 11, 12}, {2, 21, 22}, {3, 31, 41}}},
        {"free: the lending slot and its cards stay",
         false,
         {{0, 0, 0}, {2, 22, 12, true}, {0, 0, 0}},
         {},
         0,
         true,
         {{1, 11, 21}, {2, 22, 12}, {3, 31, 41}}},
        {"free: a slot past the last chara is emptied, the sub cards still dealt",
         false,
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 11, 99}},
         {},
         0,
         true,
         {{1, 11, 12}, {2, 21, 22}, {3, 31, 0}, {4, 41, 0}, {0, 0, 0}}},
        {"keep: own charas keep their place",
         true,
         {{2, 22, 0}, {0, 0, 0}, {1, 0, 0}},
         {2, 1},
         0,
         true,
         {{2, 21, 12}, {3, 31, 22}, {1, 11, 41}}},
        {"keep: a chara without cards gives way",
         true,
         {{5, 0, 0}, {1, 0, 0}},
         {5, 1},
         0,
         true,
         {{2, 21, 12}, {1, 11, 31}}},
        {"keep: a slot whose old sub card became a main card loses it when the sub cards run out",
         true,
         {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 21}},
         {1, 2, 3, 4},
         0,
         true,
         {{1, 11, 12}, {2, 21, 22}, {3, 31, 0}, {4, 41, 0}}},
        {"keep: a slot no chara is left for is emptied, a later own chara still fills",
         true,
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {9, 0, 0}, {4, 0, 11}},
         {9, 4},
         0,
         true,
         {{1, 11, 12}, {2, 21, 22}, {3, 31, 0}, {0, 0, 0}, {4, 41, 0}}},
        {"keep: a second copy of the lent chara gives way",
         true,
         {{2, 21, 0, true}, {2, 22, 0}},
         {2},
         0,
         true,
         {{2, 21, 0}, {1, 11, 12}}},
        {"keep: the lending slot stays",
         true,
         {{1, 0, 0}, {2, 21, 12, true}},
         {1, 2},
         0,
         true,
         {{1, 11, 31}, {2, 21, 12}}},
        {"keep: the tutorial's card for the first slot",
         true,
         {{1, 0, 0}, {2, 0, 0}},
         {1, 2},
         12,
         true,
         {{1, 12, 11}, {2, 21, 31}}},
        {"keep: a tutorial card of another chara is not taken",
         true,
         {{1, 0, 0}, {2, 0, 0}},
         {1, 2},
         31,
         true,
         {{1, 11, 12}, {2, 21, 31}}},
    };
    // Taken by value because the builder writes into the slots, while the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        DeckAutoBuild::Slots slots;
        // The reference matters: the builder gets pointers into c.slots, so that vector must not
        // be resized while they are in use.
        for (FakeSlot& s : c.slots) slots.push_back(&s);
        const bool done = c.keep ? DeckAutoBuild::AutoCharaSetDeck(ranked, c.teamCharas, slots, c.tutorialCard)
                                 : DeckAutoBuild::AutoChangeCharaSetDeck(ranked, slots);
        EXPECT_EQ(done, c.done);
        std::vector<Ids> got;
        for (const FakeSlot& s : c.slots) got.push_back(s.Ids());
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(DeckAutoBuildTest, AnEmptyListLeavesTheTeamAsItWas) {
    // The slots start filled, so a builder that cleared them before looking at the candidates
    // would be caught.
    FakeSlot a(1, 11, 12), b(2, 21, 0);
    EXPECT_FALSE(DeckAutoBuild::AutoChangeCharaSetDeck({}, {&a, &b}));
    EXPECT_FALSE(DeckAutoBuild::AutoCharaSetDeck({}, {1, 2}, {&a, &b}));
    EXPECT_EQ(a.Ids(), (std::vector<int32_t>{1, 11, 12}));
    EXPECT_EQ(b.Ids(), (std::vector<int32_t>{2, 21, 0}));
}

}  // namespace
