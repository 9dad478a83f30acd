// The stand-in server's fixture tables of these families load whole, keyed
// as the tables are keyed, with every item reference resolving.

#include <gtest/gtest.h>

#include "model/itemlookup/ItemInfo.h"
#include "model/master/event/MstEventData.h"
#include "model/master/front/FrontMasterTables.h"
#include "tests/model/master2/Master2TestSupport.h"

using master2_test::FeatureMasterTest;

namespace {

class FixtureTablesTest : public FeatureMasterTest {
protected:
    // Rows in the fixture file.
    size_t RowCount(const std::string& table) {
        UseFixture(table);
        AppDataPtr doc = MasterDataPack::instance().GetJson(table);
        return static_cast<size_t>(doc->Item("list")->Count().value_or(0));
    }
};

}  // namespace

TEST_F(FixtureTablesTest, EveryRowLoadsUnderItsKey) {
    for (const char* t : {"m_card", "m_item_consume", "m_chara_costume", "m_home_bg"}) UseFixture(t);
    FrontMasterTables& front = FrontMasterTables::instance();
    EventMasterTables& event = EventMasterTables::instance();

    EXPECT_EQ(front.frontTransition()->size(), RowCount("m_front_transition"));
    EXPECT_EQ(front.frontTutorialAction()->size(), RowCount("m_front_tutorial_action"));
    EXPECT_EQ(front.frontTutorialExplain()->size(), RowCount("m_front_tutorial_explain"));
    EXPECT_EQ(front.tutorialStep()->size(), RowCount("m_tutorial_step"));
    EXPECT_EQ(event.mission()->size(), RowCount("m_mission"));
    EXPECT_EQ(event.userRank()->size(), RowCount("m_user_rank"));

    size_t groupRows = 0;
    const size_t groupFile = RowCount("m_item_group");
    for (const auto& [groupId, rows] : *ItemGroupTables::instance().itemGroup()) {
        for (const auto& [id, row] : rows) {
            EXPECT_EQ(row->item_group_id, groupId);
            EXPECT_EQ(row->id, id);
            ++groupRows;
        }
    }
    EXPECT_EQ(groupRows, groupFile);
    size_t spendRows = 0;
    const size_t spendFile = RowCount("m_item_group_spend");
    for (const auto& [groupId, rows] : *ItemGroupTables::instance().itemGroupSpend()) spendRows += rows.size();
    EXPECT_EQ(spendRows, spendFile);
    // The sample world is consistent: no reference names a missing row.
    EXPECT_EQ(TakeLines("のマスタが存在しない"), 0);

    // Steps parse their page requests; the action's parameter becomes a map.
    for (const auto& [id, step] : *front.tutorialStep())
        EXPECT_EQ(step->pageParam() != nullptr, !step->page.empty()) << id;
    const auto& action = front.frontTutorialAction()->at(1);
    ASSERT_NE(action->parameterData(), nullptr);
    EXPECT_EQ(AppData::ToString(action->parameterData()->Item("explain_id")), "1");
    EXPECT_EQ(front.GetTutorialStepByKey("TUTORIAL_END"), 9999);
}
