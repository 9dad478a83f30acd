// The chara top: a banner per displayed chara (owned or not), the sort and
// order buttons with ties falling to the id, the released-only switch, a
// second visit keeping all three, and banners without lock or numbers in
// the tutorial.

#include "teams/chara/CharaTopPanel.h"

#include <gtest/gtest.h>

#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "engine/ui/Text.h"
#include "frame/options/CardOptions.h"
#include "teams/CharaLongDataView.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Sets up owned, unowned and undisplayed charas whose trust order and power order differ. Open
// makes a new panel, while Visit repeats the showing of one that already exists.
class CharaTopPanelTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        // 1 and 2 owned with rank 2 (2 the stronger), 4 owned with rank 3,
        // 3 and 5 not owned, 6 not displayed.
        WriteTable("m_chara", R"({"list":[
            {"chara_id":5,"chara_sei":"夏目","chara_mei":"ゆう","is_display":1,"default_image_card_id":501},
            {"chara_id":1,"chara_sei":"春野","chara_mei":"ひな","is_display":1},
            {"chara_id":2,"chara_sei":"冬木","chara_mei":"れい","is_display":1},
            {"chara_id":3,"chara_sei":"影山","chara_mei":"なし","is_display":1},
            {"chara_id":4,"chara_sei":"秋川","chara_mei":"もみじ","is_display":1},
            {"chara_id":6,"chara_sei":"隠岐","chara_mei":"しの","is_display":0}]})");
        // The skill rates decide the power: 400 gives chara 2 a power of 20, 200 gives chara 1 a
        // power of 10, and 100 gives chara 4 a power of 5. By power the owned ones run 2, 1, 4,
        // but by trust 4, 1, 2, so a wrong key shows in the order.
        Apply(
            R"({"user_data":{"user_param":{"rank":1,"nickname":"n","comment":"c","tutorial_step":9999}},"user_table_data":{"user_chara":[
            {"chara_id":1,"trust_rank":2,"trust_exp":120,"up_passive_skill_rate":200,"image_card_id":101},
            {"chara_id":2,"trust_rank":2,"trust_exp":60,"up_passive_skill_rate":400,"image_card_id":201},
            {"chara_id":4,"trust_rank":3,"trust_exp":0,"up_passive_skill_rate":100}]}})");
        CharaTopPanelController::RegisterTemplate(engine.templates());
    }
    // Returns null after recording a failure when the panel cannot be made. The display option is
    // set before the first visit starts.
    CharaTopPanelController* Open() {
        auto* panel = Make<CharaTopPanelController>(DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CHARA_TOP));
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        panel->prefabDispOpt = std::make_shared<CharaTopPanelDisplayOption>();
        Visit(panel);
        return panel;
    }
    // Used for the first showing and for a later return to the same panel. Since no new object is
    // made, whatever the panel keeps in its fields has to survive these two calls.
    void Visit(CharaTopPanelController* panel) {
        panel->ViewPrep();
        panel->ViewWillInstantiate();
        Step(3);
    }
    // Walks the banners in display order and skips the inactive ones, so the result reflects both
    // the sort and the released-only switch.
    static std::vector<int32_t> Shown(CharaTopPanelController* panel) {
        std::vector<int32_t> ids;
        for (CharaLongDataView* b : panel->BannersInOrder())
            if (b->object()->activeSelf()) ids.push_back(b->charaId());
        return ids;
    }
    static std::string Caption(const Handle<ButtonComponent>& b) { return CardViewKit::ButtonLabel(b.Get())->text(); }
};

TEST_F(CharaTopPanelTest, SortsBySortKeyWithIdTiesAndUnownedLast) {
    CharaTopPanelController* top = Open();
    ASSERT_NE(top, nullptr);
    // Trust rank descending: 4 has rank 3, then 1 and 2 tie at rank 2 and go by id, then the
    // unowned 3 and 5 tie as well.
    EXPECT_EQ(Shown(top), (std::vector<int32_t>{4, 1, 2, 3, 5}));  // 6 is not displayed
    EXPECT_EQ(Caption(top->btnSort), "親密度順");
    EXPECT_EQ(Caption(top->btnOrder), "▼ 降順");
    EXPECT_EQ(Caption(top->btnOpenedSort), "すべて");
    WritePicture("chara_top.png");

    // The rows build on each other, each press acting on the state the last one left, so they
    // cannot be reordered. The second sort press returns to trust but keeps the ascending order.
    // Inside this test the struct's name hides the fixture's Step function.
    struct Step {
        void (CharaTopPanelController::*press)();
        std::vector<int32_t> want;
        const char* sort;
        const char* order;
    } steps[] = {
        {&CharaTopPanelController::OnClickSort, {2, 1, 4, 3, 5}, "戦力順", "▼ 降順"},
        {&CharaTopPanelController::OnClickOrder, {3, 5, 4, 1, 2}, "戦力順", "▲ 昇順"},
        {&CharaTopPanelController::OnClickSort, {3, 5, 1, 2, 4}, "親密度順", "▲ 昇順"},
    };
    for (const Step& s : steps) {
        (top->*s.press)();
        EXPECT_EQ(Shown(top), s.want) << s.sort << s.order;
        EXPECT_EQ(Caption(top->btnSort), s.sort);
        EXPECT_EQ(Caption(top->btnOrder), s.order);
    }
}

TEST_F(CharaTopPanelTest, SwitchAndSecondVisitKeepState) {
    CharaTopPanelController* top = Open();
    ASSERT_NE(top, nullptr);
    // Drops the unowned 3 and 5 from view while the order of the remaining banners stays as it
    // was.
    top->SetViewFilter();
    EXPECT_EQ(Caption(top->btnOpenedSort), "解放済みのみ");
    EXPECT_EQ(Shown(top), (std::vector<int32_t>{4, 1, 2}));
    top->OnClickSort();
    top->OnClickOrder();  // power, ascending

    // Showing the panel a second time must not put the sort, the order or the switch back to their
    // starting values.
    Visit(top);  // shown again from the history
    EXPECT_EQ(top->sortType, CHARA_SORT_TYPE::POWER);
    EXPECT_EQ(top->sortOrder, CharaSortLogic::SORT_ORDER::ASCEND);
    EXPECT_EQ(Caption(top->btnOpenedSort), "解放済みのみ");
    // Ascending power (5, 10, 20) happens to give the same list as descending trust did above.
    // This line alone would not reveal a lost sort, so the key and the order are checked
    // separately.
    EXPECT_EQ(Shown(top), (std::vector<int32_t>{4, 1, 2}));
    top->SetViewFilter();
    EXPECT_EQ(Caption(top->btnOpenedSort), "すべて");
    // With the switch off again, 3 and 5 come first, as their power counts as zero. That place at
    // the front also confirms the ascending order.
    EXPECT_EQ(Shown(top), (std::vector<int32_t>{3, 5, 4, 1, 2}));
}

TEST_F(CharaTopPanelTest, BannersShowLockMeterAndPowerOutsideTheTutorialOnly) {
    // The tutorial round has to come second: it overwrites the tutorial step from SetUp, and
    // nothing sets it back.
    for (const bool tutorial : {false, true}) {
        if (tutorial)
            Apply(R"({"user_data":{"user_param":{"rank":1,"nickname":"n","comment":"c","tutorial_step":100}}})");
        // Forgets the first round's image requests, which would otherwise satisfy the image checks
        // of the second.
        requested.clear();
        CharaTopPanelController* top = Open();
        ASSERT_NE(top, nullptr);
        for (CharaLongDataView* b : top->BannersInOrder()) {
            SCOPED_TRACE(std::to_string(b->charaId()) + (tutorial ? " tutorial" : ""));
            EXPECT_TRUE(b->objStatusView.Get()->activeSelf());
            // An unowned banner has its lock outside the tutorial only, and an owned one has none
            // in either round.
            EXPECT_EQ(b->objLock.Get()->activeSelf(), !tutorial && !b->isHave());
            const std::string power = b->txtTotalStatusValue.Get()->text();
            if (b->charaId() == 2) {
                // Outside the tutorial the rate of 400 gives 400 / 20 = 20. In the tutorial the
                // text is empty rather than zero.
                EXPECT_EQ(power, tutorial ? "" : "20");
            }
            if (b->charaId() == 3) {
                // An unowned chara has no power text in either round.
                EXPECT_EQ(power, "");
            }
        }
        // Owned banners show the chosen card, others the master's default.
        EXPECT_NE(std::find(requested.begin(), requested.end(), "image/card/card_201_tanzaku_2.jpg"), requested.end());
        // Card 501 is the master default of chara 5, which the user does not own.
        EXPECT_NE(std::find(requested.begin(), requested.end(), "image/card/card_501_tanzaku_2.jpg"), requested.end());
        top->object()->Destroy();
        Step();
    }
}

TEST_F(CharaTopPanelTest, IconNamesPadTheIdToThreeDigits) {
    // The fixture registers only the top panel's template, so the icon needs its own before it can
    // be made.
    CharaIconDataView::RegisterTemplate(engine.templates());
    // Three digits are a minimum width: 7 is padded to 007, while 1234 keeps all four digits.
    for (const auto& [id, name] :
         {std::pair{7, "image/chara/chara_007_icon.jpg"}, {1234, "image/chara/chara_1234_icon.jpg"}}) {
        requested.clear();
        auto* icon = Make<CharaIconDataView>(CharaIconDataView::kPrefabPath);
        ASSERT_NE(icon, nullptr);
        icon->Init(id);
        EXPECT_EQ(icon->CharaId(), id);
        // Comparing the whole list also checks that one Init makes exactly one image request.
        EXPECT_EQ(requested, (std::vector<std::string>{name}));
    }
}

}  // namespace
