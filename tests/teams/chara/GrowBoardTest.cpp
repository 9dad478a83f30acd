// The grow board's rules: reading an answer, what a release changed, a
// completed sheet drawn without a request, and the three conditions of a
// sheet's release; then a panel cell by view type and the release button
// by growth points.

#include "teams/chara/GrowBoard.h"

#include <gtest/gtest.h>

#include "data/define/DefinePrefab.h"
#include "model/master/grow/MstGrowboardData.h"
#include "net/atlas/SpriteAtlas.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using VIEW = GrowPanelInfo::VIEW_TYPE;
using List = GrowBoardRules::PanelList;

// Writes a small board with three sheets, one for each kind of release condition. The rule tests
// call GrowBoardRules directly with user data from Hold, and the last test draws sheet 11 in a
// real panel.
class GrowBoardTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        // Sheet 11: positions 1, 2, 7 free; sheet 12: trust 3, 500 coins and
        // three of item 60; sheet 13: free, no trust.
        WriteTable("m_growboard", R"({"list":[{"growboard_id":1,"sheet1":11,"sheet2":12,"sheet3":13}]})");
        // The number after "panel" is the position on the sheet and its value is the panel id.
        // They need not agree: on sheet 11, position 7 holds panel 3.
        WriteTable("m_growboard_sheet", R"({"list":[
            {"sheet_id":11,"start_panel_index":1,"panel1":1,"panel2":2,"panel7":3},
            {"sheet_id":12,"need_trust_rank":3,"item_group_spend_id":4,"panel1":1},
            {"sheet_id":13,"panel1":1}]})");
        // The panel at position 2 costs 80 points, which is the limit tried with the release
        // button. Its effect value 150 is a rate and reads "+1.5%", while the 30 of panel 1 is a
        // plain number.
        WriteTable("m_growboard_panel", R"({"list":[
            {"panel_id":1,"need_growth_pt":50,"effect_type":1,"effect_value":30},
            {"panel_id":2,"need_growth_pt":80,"effect_type":5,"effect_value":150},
            {"panel_id":3,"need_growth_pt":80,"effect_type":6,"effect_value":200}]})");
        // Both rows belong to spend group 4, so sheet 12 asks for the keys and the coins together,
        // and lacking either one is enough to block it.
        WriteTable("m_item_group_spend", R"({"list":[
            {"id":1,"item_group_spend_id":4,"item_type":6,"item_id":60,"item_qty":3},
            {"id":2,"item_group_spend_id":4,"item_type":4,"item_id":0,"item_qty":500}]})");
        WriteTable("m_item_consume", R"({"list":[{"item_consume_id":60,"item_category":10,"name":"ボードの鍵"}]})");
        WriteTable("m_chara", R"({"list":[{"chara_id":1,"chara_sei":"春野","chara_mei":"ひな","is_display":1,
            "growboard_id":1}]})");
    }
    // Dereferences the search result without a check, so the id must be one of the sheets written
    // in SetUp.
    static std::shared_ptr<MstGrowboardSheetData> Sheet(int32_t id) {
        return *GrowMasterTables::instance().growboardSheet()->Find(id);
    }
    // Sets everything the conditions read in one go. Only sheet 1 ever gets a completion record,
    // so sheet 2 counts as incomplete in every case.
    void Hold(int32_t coins, int32_t keys, int32_t rank, bool sheetOneDone) {
        Apply(
            std::string(R"({"user_data":{"user_param":{"rank":1,"nickname":"n","comment":"c","tutorial_step":9999,)") +
            R"("game_coin":)" + std::to_string(coins) +
            R"(}},"user_table_data":{"user_item":[{"item_id":60,"item_qty":)" + std::to_string(keys) +
            R"(}],"user_growboard_sheet":[{"chara_id":1,"sheet_index":1,"is_complete":)" + (sheetOneDone ? "1" : "0") +
            R"(}]},"user_table_data_update":{"user_chara":[{"chara_id":1,"trust_rank":)" + std::to_string(rank) +
            "}]}}");
    }
};

TEST_F(GrowBoardTest, AnswersAndWhatAReleaseChanged) {
    // The answer's keys are positions and its values are states: 3 is read as DONE, 2 as OPEN and
    // 1 as CLOSE.
    const auto read = GrowBoardRules::ReadAnswer(
        user_test::Json(R"({"action":{"sheet_index":2,"panel_status":{"1":3,"2":2,"7":1}}})"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->sheetIndex, 2);
    EXPECT_EQ(read->panels, (List{{1, VIEW::DONE}, {2, VIEW::OPEN}, {7, VIEW::CLOSE}}));
    // Each text lacks a different part: the panel states, the sheet index, or the whole action. A
    // partial answer gives no value at all instead of a half-filled one.
    for (const char* lacking : {R"({"action":{"sheet_index":2}})", R"({"action":{"panel_status":{}}})", "{}"})
        EXPECT_FALSE(GrowBoardRules::ReadAnswer(user_test::Json(lacking)).has_value()) << lacking;

    // The released panel is the one that went from OPEN to DONE, and the opened ones went from
    // CLOSE to OPEN. The board goes on while the new state still has a panel that is not DONE. A
    // done index of 0 means that no panel was released.
    struct Case {
        List before, after;
        int32_t done;
        std::vector<int32_t> opened;
        bool goesOn;
    } cases[] = {
        // Released 1, which opens 2 and 7.
        {{{1, VIEW::OPEN}, {2, VIEW::CLOSE}, {7, VIEW::CLOSE}},
         {{1, VIEW::DONE}, {2, VIEW::OPEN}, {7, VIEW::OPEN}},
         1,
         {2, 7},
         true},
        // The last panel: nothing left open or closed.
        {{{1, VIEW::DONE}, {2, VIEW::OPEN}}, {{1, VIEW::DONE}, {2, VIEW::DONE}}, 2, {}, false},
        // No panel went OPEN -> DONE: no released index.
        {{{1, VIEW::OPEN}, {2, VIEW::CLOSE}}, {{1, VIEW::OPEN}, {2, VIEW::OPEN}}, 0, {2}, true},
    };
    for (const Case& c : cases) {
        const auto diff = GrowBoardRules::Compare(c.before, c.after);
        EXPECT_EQ(diff.donePanelIndex, c.done);
        EXPECT_EQ(diff.openPanelIndex, c.opened);
        EXPECT_EQ(diff.isContinue, c.goesOn);
    }
    // A completed sheet: every position that holds a panel, done.
    EXPECT_EQ(GrowBoardRules::CompletedSheet(*Sheet(11)), (List{{1, VIEW::DONE}, {2, VIEW::DONE}, {7, VIEW::DONE}}));
}

TEST_F(GrowBoardTest, SheetConditions) {
    // The first row meets every condition and each later row breaks one: sheet 1 unfinished, rank
    // 2 instead of 3, one coin short, one key short. An unfinished earlier sheet blocks the
    // release without setting either of the two short flags.
    struct Case {
        int32_t coins, keys, rank;
        bool sheetOneDone, enabled, trustShort, itemsShort;
    } cases[] = {
        {1000, 3, 3, true, true, false, false}, {1000, 3, 3, false, false, false, false},
        {1000, 3, 2, true, false, true, false}, {499, 3, 3, true, false, false, true},
        {1000, 2, 3, true, false, false, true},
    };
    for (const Case& c : cases) {
        // The conditions are worked out from the user data at the moment of the call, so the
        // holdings have to be in place first.
        Hold(c.coins, c.keys, c.rank, c.sheetOneDone);
        const auto got = GrowBoardRules::Conditions(1, 2, *Sheet(12));
        SCOPED_TRACE(std::to_string(c.coins) + "/" + std::to_string(c.keys) + "/" + std::to_string(c.rank));
        EXPECT_EQ(got.enabled(), c.enabled);
        EXPECT_EQ(got.trustShort, c.trustShort);
        EXPECT_EQ(got.itemsShort, c.itemsShort);
        EXPECT_TRUE(got.coinShown);
        // The remainder is not cut off at zero: 499 coins give 499 - 500 = -1.
        EXPECT_EQ(got.coinAfter, c.coins - 500);
    }
    // The user data is still that of the last case, where conditions 1 and 2 are met. The message
    // lists them even so, which means it states the requirements and not what is missing.
    EXPECT_EQ(GrowBoardRules::Conditions(1, 2, *Sheet(12)).message,
              "<条件1> ボード1のパネルを全て解放している。\n<条件2> 春野 ひなの親密度LVを3以上にする。\n"
              "<条件3> 以下のアイテムを消費します。");
    // The user holds nothing, yet only the previous sheet matters for sheet 13, which has neither
    // a trust rank nor a cost. Its message therefore has one condition, and it names board 2, the
    // sheet before it.
    Hold(0, 0, 1, true);
    const auto free = GrowBoardRules::Conditions(1, 3, *Sheet(13));  // sheet 2 is not complete
    EXPECT_EQ(free.message, "<条件1> ボード2のパネルを全て解放している。\n");
    EXPECT_FALSE(free.enabled());
    // Without a cost in coins the coin display stays hidden, unlike on sheet 12.
    EXPECT_FALSE(free.coinShown);
}

// Draws one cell in each state, then tries every stat's sprite on an unused cell, and finally
// clicks the open cell. The click comes last because it starts an animation that changes the
// icon's colour.
TEST_F(GrowBoardTest, CellsByViewTypeAndTheReleaseButtonByPoints) {
    CharaGrowBoardPanelController::RegisterTemplate(engine.templates());
    auto* panel =
        Make<CharaGrowBoardPanelController>(DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CHARA_GROWBOARD));
    ASSERT_NE(panel, nullptr);
    // The panel does not go through its life cycle here. The chara and the board are set by hand,
    // and they must be there before the sheet is shown.
    panel->charaId = 1;
    panel->mstGrowboardData = *GrowMasterTables::instance().growboard()->Find(1);
    panel->ShowSheet(1, {{1, VIEW::DONE}, {2, VIEW::OPEN}, {7, VIEW::CLOSE}});
    GrowBoardDataView* board = panel->growBoardDataView.Get();
    // The cells are indexed by position on the sheet, not by panel id.
    GrowPanelDataView* done = board->panelDataView[1].Get();
    GrowPanelDataView* open = board->panelDataView[2].Get();
    GrowPanelDataView* closed = board->panelDataView[7].Get();
    EXPECT_FALSE(board->panelDataView[3].Get()->object()->activeSelf());  // no panel there
    EXPECT_EQ(open->txtValue.Get()->text(), "+1.5%");
    EXPECT_EQ(done->txtValue.Get()->text(), "+30");
    // Only an open panel can be pressed and has the frame. Only a released one has its icon lit,
    // so a closed cell shows none of the three.
    const struct {
        GrowPanelDataView* cell;
        bool button, frame, iconOn;
    } want[] = {{done, false, false, true}, {open, true, true, false}, {closed, false, false, false}};
    for (const auto& w : want) {
        EXPECT_EQ(w.cell->btnComponent.Get()->GetEnabled(), w.button) << w.cell->index;
        EXPECT_EQ(w.cell->objFrame.Get()->activeSelf(), w.frame) << w.cell->index;
        EXPECT_EQ(w.cell->isIconEnable, w.iconOn) << w.cell->index;
    }
    // The stat's sprite by effect type, tinted white once released and dark
    // teal before; the value text takes the same tint.
    const Color teal = Color::FromColor32({0, 111, 107, 255});
    // Pairs each stat with the sprite it must show. The names do not always match the stat:
    // DEFENCE uses "guard", PASSIVE "support" and ACTIVE "battle".
    const struct {
        DEFINE_APP::COMMON::PARAMETER_TYPE type;
        const char* sprite;
    } sprites[] = {{DEFINE_APP::COMMON::PARAMETER_TYPE::HP, "member_panel_life"},
                   {DEFINE_APP::COMMON::PARAMETER_TYPE::ATTACK, "member_panel_attack"},
                   {DEFINE_APP::COMMON::PARAMETER_TYPE::DEFENCE, "member_panel_guard"},
                   {DEFINE_APP::COMMON::PARAMETER_TYPE::SPEED, "member_panel_speed"},
                   {DEFINE_APP::COMMON::PARAMETER_TYPE::PASSIVE, "member_panel_support"},
                   {DEFINE_APP::COMMON::PARAMETER_TYPE::ACTIVE, "member_panel_battle"}};
    // Position 24 is not part of the sheet shown, so drawing on it again and again leaves the
    // three cells above untouched. The open one is still needed below.
    GrowPanelDataView* cell = board->panelDataView[24].Get();
    for (const auto& [type, sprite] : sprites) {
        MstGrowboardPanelData row;
        row.panel_id = 9;
        row.effect_type = type;
        row.effect_value = 10;
        for (const auto& [view, tint] :
             {std::pair{VIEW::DONE, Color::white()}, {VIEW::OPEN, teal}, {VIEW::CLOSE, teal}}) {
            // The same cell is set up 18 times, for six stats in three states. Each call must
            // therefore set sprite and tint in full, since a value left from the call before would
            // show up as a wrong colour.
            cell->Init(row, {24, view}, nullptr);
            SpriteAtlasUV* icon = cell->spriteAtlasUvIcon.Get();
            SCOPED_TRACE(sprite);
            EXPECT_EQ(icon->spriteName().value_or(""), sprite);
            // A name can be set even when the atlas has no such sprite, so the sprite itself is
            // checked as well as its name.
            EXPECT_TRUE(icon->sprite()) << "the atlas lacks it";
            EXPECT_EQ(icon->image()->color(), tint);
            EXPECT_EQ(cell->txtValue.Get()->color(), tint);
        }
    }
    // The open panel costs 80. Holding exactly 80 is enough, and 79 is one short.
    for (const auto& [points, enabled] : {std::pair{80, true}, {79, false}}) {
        // The points are set before the click because the click is what updates the button.
        pack().param().setGrowthPt(points);
        panel->OnClickPanel(open);
        EXPECT_EQ(panel->btnExec.Get()->GetEnabled(), enabled) << points;
    }
    // The chosen cell's icon pulses between white and grey.
    ASSERT_TRUE(open->iconSelectAnimSequence != nullptr);
    // The cell is open, so its icon was dark teal until the click. Starting from white shows that
    // the pulse replaces the state's tint.
    Image* icon = open->spriteAtlasUvIcon.Get()->image();
    EXPECT_EQ(icon->color(), Color::white());
    // Half a second at 60 steps a second, enough for the colour to have left white.
    Step(30);
    const Color pulse = icon->color();
    EXPECT_LT(pulse.r, 0.95f);
    // The darkest grey of the pulse is 0.5. The small margin allows for float rounding at that
    // end.
    EXPECT_GE(pulse.r, 0.5f - 1e-3f);
    // The teal tint has 0 for red and 107 for blue, so equal values also rule out the pulse being
    // mixed with it.
    EXPECT_EQ(pulse.r, pulse.b);  // a grey, whatever the stat
    // The cost of the clicked panel, written as a deduction. The amount held, 79 after the last
    // round, plays no part in it.
    EXPECT_EQ(panel->txtConsumGrowthPt.Get()->text(), "-80");
}

}  // namespace
