// Panel rows through the navigation's lookup: the row when the table holds
// it, the default row otherwise, and a broken table that does not stop a
// panel from opening.

#include <gtest/gtest.h>

#include "model/master/front/FrontMasterTables.h"
#include "frame/core/FrameServices.h"
#include "model/master/MasterTables.h"
#include "tests/model/master2/Master2TestSupport.h"

using master2_test::FeatureMasterTest;
using P = DEFINE_APP::PANEL_ID;

namespace {

class FrontPanelTest : public FeatureMasterTest {
protected:
    void SetUp() override {
        FeatureMasterTest::SetUp();
        FrameServices::Get().frontPanelLookup = FrontMasterTables::FindPanelRow;
    }
    void TearDown() override {
        FrameServices::Get().frontPanelLookup = nullptr;
        FeatureMasterTest::TearDown();
    }
};

}  // namespace

TEST_F(FrontPanelTest, RowsOfTheTableOrTheDefaultRow) {
    WriteTable("m_front_panel", R"({"list": [
        {"front_panel_id": 1100, "front_panel_name": "home", "front_panel_title": "ホーム",
         "front_panel_sub_title": "HOME", "bgm_name": "bgm_home", "voice_name": "v_home",
         "base_loader_type": 2, "bg_type": 0, "header_type": 1, "footer_flg": 1, "sidebar_type": 2},
        {"front_panel_id": 1200, "footer_flg": 2},
        {"front_panel_id": 4242, "front_panel_title": "numbered"}]})");

    auto home = MstFrontPanelData::Find(P::HOME_TOP);
    EXPECT_EQ(home->front_panel_title, "ホーム");
    EXPECT_EQ(home->front_panel_sub_title, "HOME");
    EXPECT_EQ(home->bgm_name, "bgm_home");
    EXPECT_EQ(home->voice_name, "v_home");
    EXPECT_EQ(home->baseLoaderType(), 2);
    EXPECT_EQ(home->bgType(), 0);
    EXPECT_EQ(home->headerType(), 1);
    EXPECT_EQ(home->sidebarType(), 2);
    EXPECT_TRUE(home->isFooter());
    // The same record on every lookup of the pack.
    EXPECT_EQ(MstFrontPanelData::Find(P::HOME_TOP), home);

    // Only 1 shows the footer.
    EXPECT_FALSE(MstFrontPanelData::Find(P::QUEST_AREA)->isFooter());

    // The key is the member name; a number that names none uses its decimal text.
    auto rows = FrontMasterTables::instance().frontPanel();
    EXPECT_NE(rows->Find("HOME_TOP"), nullptr);
    EXPECT_NE(rows->Find("4242"), nullptr);
    EXPECT_EQ(MstFrontPanelData::Find(static_cast<P>(4242))->front_panel_title, "numbered");

    // A panel without a row gets the default row of its id.
    auto gacha = MstFrontPanelData::Find(P::GACHA_TOP);
    EXPECT_EQ(gacha->front_panel_id, 1700);
    EXPECT_EQ(gacha->front_panel_name, "GACHA_TOP");
    EXPECT_EQ(gacha->bgm_name, "DEFAULT");
    EXPECT_EQ(gacha->baseLoaderType(), 5);
    EXPECT_EQ(gacha->bgType(), 1);
    EXPECT_EQ(gacha->headerType(), 0);
    EXPECT_FALSE(gacha->isFooter());
    EXPECT_FALSE(gacha->voice_name.has_value());
    // The default row of a number that names no panel carries its decimal text.
    EXPECT_EQ(MstFrontPanelData::Find(static_cast<P>(4243))->front_panel_name, "4243");
}

TEST_F(FrontPanelTest, HelpCategoriesAndPagesByDescendingOrder) {
    WriteTable("m_help_category", R"({"list": [
        {"category_id": 1, "name": "a", "des_order": 1},
        {"category_id": 2, "name": "b", "des_order": 9, "faq_flg": true},
        {"category_id": 3, "name": "c", "des_order": 5}]})");
    WriteTable("m_help", R"({"list": [
        {"help_id": 10, "category_id": 2, "des_order": 1, "title": "x"},
        {"help_id": 11, "category_id": 1, "des_order": 7},
        {"help_id": 12, "category_id": 2, "des_order": 3, "image1": "i.png", "description1": "d"}]})");
    FrontMasterTables& front = FrontMasterTables::instance();
    std::vector<int32_t> categories;
    for (const auto& c : front.helpCategoryList()) categories.push_back(c->category_id);
    EXPECT_EQ(categories, (std::vector<int32_t>{2, 3, 1}));
    EXPECT_TRUE(front.helpCategory()->at(2)->faq_flg);
    std::vector<int32_t> pages;
    for (const auto& h : front.helpList(2)) pages.push_back(h->help_id);
    EXPECT_EQ(pages, (std::vector<int32_t>{12, 10}));
    EXPECT_EQ(front.help()->at(12)->description1, "d");
    EXPECT_TRUE(front.helpList(4).empty());
}

TEST_F(FrontPanelTest, MissingOrBrokenTableGivesDefaultRows) {
    // No file: default rows, nothing logged.
    EXPECT_EQ(MstFrontPanelData::Find(P::HOME_TOP)->front_panel_name, "HOME_TOP");
    EXPECT_EQ(LineCount(), 0u);

    // A file that is no JSON: logged, default rows, and the panel still opens.
    MasterDataPack::Reset();
    WriteTable("m_front_panel", "{not json");
    auto row = MstFrontPanelData::Find(P::HOME_TOP);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->bgm_name, "DEFAULT");
    EXPECT_EQ(TakeLines("m_front_panel could not be read"), 1);

    // Two rows of one panel: the same.
    MasterDataPack::Reset();
    WriteTable("m_front_panel", R"({"list": [{"front_panel_id": 1100}, {"front_panel_id": 1100}]})");
    EXPECT_EQ(MstFrontPanelData::Find(P::HOME_TOP)->front_panel_title, "");
    EXPECT_EQ(TakeLines("m_front_panel could not be read"), 1);
}

TEST_F(FrontPanelTest, FixtureTableLoads) {
    UseFixture("m_front_panel");
    auto rows = FrontMasterTables::instance().frontPanel();
    ASSERT_GT(rows->size(), 0u);
    for (const auto& [key, row] : *rows) EXPECT_EQ(key, DEFINE_APP::PanelKeyName(static_cast<P>(row->front_panel_id)));
    EXPECT_EQ(MstFrontPanelData::Find(P::TITLE_TOP)->bgm_name, "bgm_general_0002");
}

TEST_F(FrontPanelTest, TransitionRowsOrNoneWhenTheTableIsMissingOrBroken) {
    EXPECT_FALSE(FrontMasterTables::FindTransitionRow(1).has_value());
    EXPECT_EQ(LineCount(), 0u);

    WriteTable("m_front_transition", R"({"list": [
        {"transition_id": 3, "transition_type": 2, "page": "", "web_url_ios": "https://ios.example",
         "web_url_android": "https://example.com/a", "web_title_android": "A"}]})");
    auto row = FrontMasterTables::FindTransitionRow(3);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->transition_type, 2);
    EXPECT_EQ(row->webUrl, "https://example.com/a");  // this platform's address
    EXPECT_EQ(row->webTitle, "A");
    EXPECT_FALSE(FrontMasterTables::FindTransitionRow(4).has_value());

    // A file that is no JSON: logged, and every id unknown.
    MasterDataPack::Reset();
    WriteTable("m_front_transition", "{not json");
    EXPECT_FALSE(FrontMasterTables::FindTransitionRow(3).has_value());
    EXPECT_EQ(TakeLines("m_front_transition could not be read"), 1);
}
