// Shop, gacha, exchange, login-bonus, grow-board, room, story, event and
// banner records: their derived values and cross-table reads.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "engine/platform/UrlOpener.h"
#include "frame/core/FrameServices.h"
#include "model/master/event/MstEventData.h"
#include "model/master/front/FrontMasterTables.h"
#include "model/master/grow/MstGrowboardData.h"
#include "model/master/room/RoomMasterTables.h"
#include "model/master/shop/MstShopData.h"
#include "model/master/story/MstStoryData.h"
#include "tests/model/master2/Master2TestSupport.h"

using master2_test::FeatureMasterTest;

namespace {

// Small JSON tables go through WriteTable and come back through the singleton master-table
// accessors, so the checks cover parsing, keying and lookups between tables together. Records that
// need no table of their own are built directly from a parsed row and queried. Tables and the
// clock set by SetNow are shared state: a table has to be written before the call that reads it,
// and results that depend on time follow the latest SetNow. A recurring distinction is when bad
// data fails: some faults stop the whole table from loading, others surface only when the derived
// value is requested.
AppDataPtr Row(const std::string& json) { return MiniJsonData::Deserialize(json); }

class FeatureRecordsTest : public FeatureMasterTest {};

}  // namespace

TEST_F(FeatureRecordsTest, ExchangeLinesAreOpenUpToTheirCloseInstant) {
    WriteTable("m_exchange_shop", R"({"list": [
        {"exchange_shop_id": 1, "type": 1},
        {"exchange_shop_id": 2, "type": 3, "key_item_consume_id": 77}]})");
    // The key item's name comes from this table, not from the exchange rows, so the item_name()
    // check needs row 77 here.
    WriteTable("m_item_consume", R"({"list": [{"item_consume_id": 77, "name": "鍵"}]})");
    WriteTable("m_exchange", R"({"list": [
        {"exchange_id": 10, "exchange_shop_id": 1, "item_type": 4, "item_id": 0, "item_qty": 500,
         "close_date": "2026/06/30 23:59:59"},
        {"exchange_id": 11, "exchange_shop_id": 2, "item_type": 4, "item_id": 0, "item_qty": 500}]})");
    auto lines = ShopMasterTables::instance().exchange();
    const auto& line = lines->at(10);

    // The cases step over close_date one second at a time: 23:59:58 and 23:59:59 are open,
    // 00:00:00 is closed. The close second itself counts as open, unlike the end dates of room
    // offers and banners. The same record gives all three answers, so isOpen() must consult the
    // clock on each call.
    const struct {
        const char* now;
        bool open;
    } cases[] = {{"2026/06/30 23:59:58", true}, {"2026/06/30 23:59:59", true}, {"2026/07/01 00:00:00", false}};
    for (const auto& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(line->isOpen(), c.open) << c.now;
    }
    // The row has no open_date, which reads as the earliest date, so only the close date limits
    // this line.
    EXPECT_EQ(line->openDate(), DateTime::MinValue);

    // The line's own price, or one unit of the serial-code shop's key item.
    EXPECT_EQ(line->needItemInfo().item_type, DEFINE_APP::ITEM_TYPE::GAME_COIN);
    EXPECT_EQ(line->needItemInfo().item_qty, 500);
    EXPECT_EQ(&line->needItemInfo(), &line->needItemInfo());  // built once
    const ItemInfo& key = lines->at(11)->needItemInfo();
    EXPECT_EQ(key.item_type, DEFINE_APP::ITEM_TYPE::ITEM);
    EXPECT_EQ(key.item_id, 77);
    EXPECT_EQ(key.item_qty, 1);
    EXPECT_EQ(key.item_name(), "鍵");
}

TEST_F(FeatureRecordsTest, LoginBonusDaysDatesAndCheckTimeStamp) {
    // Group 5 lists id 2 before id 1, which lets the reward check below tell file order from id
    // order. The coins with id 2 come first in the file and win; sorting by id would give the
    // other item.
    WriteTable("m_item_group", R"({"list": [
        {"id": 2, "item_group_id": 5, "item_type": 4, "item_qty": 100},
        {"id": 1, "item_group_id": 5, "item_type": 6, "item_id": 3, "item_qty": 1},
        {"id": 1, "item_group_id": 6, "item_type": 10, "item_qty": 20}]})");
    WriteTable("m_item_consume", R"({"list": [{"item_consume_id": 3, "name": "券"}]})");
    // Bonus 1 has rows numbered 2, 1, 2 with groups 5, 6, 6. Sorted stably by number they become
    // groups 6, 5, 6, and the row of bonus 2 is left out, so three days remain.
    WriteTable("m_login_bonus_item", R"({"list": [
        {"login_bonus_id": 1, "login_bonus_no": 2, "pos_x": 10, "pos_y": -4, "scale": 0.5, "item_group_id": 5},
        {"login_bonus_id": 1, "login_bonus_no": 1, "item_group_id": 6},
        {"login_bonus_id": 1, "login_bonus_no": 2, "item_group_id": 6},
        {"login_bonus_id": 2, "login_bonus_no": 1, "item_group_id": 6}]})");
    WriteTable("m_login_bonus", R"({"list": [
        {"login_bonus_id": 1, "type": 2, "category": 1, "open_date": "2026/06/01 04:00:00",
         "close_date": "2026/06/30 03:59:59"},
        {"login_bonus_id": 2, "type": 1, "category": 2, "open_date": "", "close_date": "soon"}]})");
    auto bonuses = ShopMasterTables::instance().loginBonus();

    const auto& monthly = bonuses->at(1);
    // Seconds from midnight to the opening time: 04:00:00 is 4 * 3600 = 14400. The close time,
    // 03:59:59, would give 14399.
    EXPECT_EQ(monthly->checkTimeStamp(), 14400);
    EXPECT_EQ(monthly->openDateTime(), DateTime::Parse("2026/06/01 04:00:00"));
    EXPECT_EQ(monthly->loginBonusType(), DEFINE_APP::LOGIN_BONUS::TYPE::MONTH);
    EXPECT_EQ(monthly->loginBonusCategory(), DEFINE_APP::LOGIN_BONUS::CATEGORY::MAIN);
    // Days by number; equal numbers keep their table order.
    const auto& days = monthly->itemDatas();
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0]->login_bonus_no, 1);
    EXPECT_EQ(days[1]->item_group_id, 5);
    EXPECT_EQ(days[2]->item_group_id, 6);
    // A day's reward is the first entry of its group in table order.
    EXPECT_EQ(days[1]->itemInfo()->item_type, DEFINE_APP::ITEM_TYPE::GAME_COIN);
    EXPECT_EQ(days[1]->position(), Vector2(10.0f, -4.0f));
    EXPECT_FLOAT_EQ(days[1]->itemScale().z, 0.5f);

    // Dates that do not parse, the empty one included, are the earliest date.
    const auto& open = bonuses->at(2);
    EXPECT_EQ(open->checkTimeStamp(), 0);
    EXPECT_EQ(open->openDateTime(), DateTime::MinValue);
    EXPECT_EQ(open->closeDateTime(), DateTime::MinValue);
}

TEST_F(FeatureRecordsTest, LoginBonusWithoutDaysOrRewardsFailsItsTable) {
    // Day 1 points at group 404, which has no rows, so building the day table itself throws before
    // a reward is requested.
    WriteTable("m_item_group", R"({"list": [{"id": 1, "item_group_id": 6, "item_type": 10, "item_qty": 20}]})");
    WriteTable("m_login_bonus_item", R"({"list": [{"login_bonus_id": 1, "login_bonus_no": 1, "item_group_id": 404}]})");
    WriteTable("m_login_bonus", R"({"list": [{"login_bonus_id": 9}]})");
    EXPECT_THROW(ShopMasterTables::instance().loginBonusItem(), std::out_of_range);
    // The day row is then replaced by one whose group 6 exists, which removes the first cause of
    // failure. What throws next is bonus 9: the only day row belongs to bonus 1, and a bonus
    // without days is rejected at load.
    MasterDataPack::Reset();
    WriteTable("m_login_bonus_item", R"({"list": [{"login_bonus_id": 1, "login_bonus_no": 1, "item_group_id": 6}]})");
    EXPECT_THROW(ShopMasterTables::instance().loginBonus(), std::out_of_range);
}

// This needs no fixture: the records are filled by hand and the instant to test is passed to
// IsOpenWindow as an argument instead of being taken from the clock.
TEST(GachaRecordTest, BannerKindAndOpenWindow) {
    // Only the end of the name decides, dot included and case-sensitive: "png" lacks the dot,
    // "b.PNG" differs in case, and "b.png.bundle" has the extension in the middle.
    const struct {
        const char* name;
        bool image;
    } cases[] = {{"b.png", true}, {"b.jpg", true},         {"b.jpeg", true}, {"b.PNG", false},
                 {"png", false},  {"b.png.bundle", false}, {"", false}};
    for (const auto& c : cases) {
        MstGachaData g;
        g.bg_image_name = c.name;
        EXPECT_EQ(g.isImage(), c.image) << c.name;
    }
    MstGachaData g;
    g.bg_image_name = "ga0001";
    EXPECT_EQ(g.assetPath(), "gacha/ga0001");
    const DateTime at = DateTime::Parse("2026/06/15 12:00:00");
    // An empty bound leaves its side unlimited, and an instant equal to the given bound still
    // counts as inside the window.
    EXPECT_TRUE(MstBaseData::IsOpenWindow("", "", at));
    EXPECT_TRUE(MstBaseData::IsOpenWindow("", "2026/06/15 12:00:00", at));
    // Here an unset date throws, whereas a login bonus turns one into the earliest date. Callers
    // cannot assume that date getters treat empty text alike across record types.
    EXPECT_THROW(g.openData(), std::invalid_argument);
}

TEST_F(FeatureRecordsTest, GrowBoardPanelsStayAtTheirPositions) {
    WriteTable("m_growboard_panel", R"({"list": [
        {"panel_id": 101, "need_growth_pt": 10, "effect_type": 1, "effect_value": 50},
        {"panel_id": 102, "effect_type": 5, "effect_value": 250},
        {"panel_id": 104, "effect_type": 2}]})");
    WriteTable("m_item_group_spend", R"({"list": [
        {"id": 1, "item_group_spend_id": 9, "item_type": 6, "item_id": 3, "item_qty": 2},
        {"id": 2, "item_group_spend_id": 9, "item_type": 4, "item_qty": 1000}]})");
    WriteTable("m_item_consume", R"({"list": [{"item_consume_id": 3, "name": "鍵"}]})");
    // Sheet 1 leaves position 3 empty, sheet 2 names a panel with no row, and sheet 3 has neither
    // panels nor a price. The table still loads with sheet 2 in it, because panels are looked up
    // only when mstPanelData() is called.
    WriteTable("m_growboard_sheet", R"({"list": [
        {"sheet_id": 1, "panel1": 101, "panel2": 102, "panel4": 104, "item_group_spend_id": 9},
        {"sheet_id": 2, "panel1": 999},
        {"sheet_id": 3}]})");
    WriteTable("m_growboard", R"({"list": [{"growboard_id": 1, "sheet1": 1, "sheet2": 3}]})");
    GrowMasterTables& grow = GrowMasterTables::instance();
    auto sheets = grow.growboardSheet();
    const auto& sheet = sheets->at(1);

    // The 25 entries are positions 1 to 24 plus an unused slot 0, so a position can be used as the
    // index without subtracting one.
    ASSERT_EQ(sheet->panelIds().size(), 25u);
    EXPECT_EQ(sheet->panelIds()[4], 104);
    // Entry n is the panel at position n, also after the empty third position.
    const auto& panels = sheet->mstPanelData();
    ASSERT_EQ(panels.size(), 25u);
    EXPECT_EQ(panels[0], nullptr);
    EXPECT_EQ(panels[1]->panel_id, 101);
    EXPECT_EQ(panels[2]->panel_id, 102);
    EXPECT_EQ(panels[3], nullptr);
    EXPECT_EQ(panels[4]->panel_id, 104);
    EXPECT_EQ(panels[4]->effect_type, DEFINE_APP::COMMON::PARAMETER_TYPE::ATTACK);
    // Counts the filled positions, here 1, 2 and 4. It is neither the highest position nor the
    // size of the list, so it must not serve as a loop bound over the panels.
    EXPECT_EQ(sheet->panelCount(), 3);
    // Equal addresses show that a second call returns the same list instead of building another.
    EXPECT_EQ(&sheet->mstPanelData(), &panels);

    // The unlock price: the spend group's rows in order.
    const auto& price = sheet->needItemInfoList();
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0]->item_name(), "鍵");
    EXPECT_EQ(price[1]->item_qty, 1000);
    // A free sheet has an empty list, the same one on every call.
    const auto& free = sheets->at(3)->needItemInfoList();
    EXPECT_TRUE(free.empty());
    EXPECT_EQ(&sheets->at(3)->needItemInfoList(), &free);
    EXPECT_EQ(sheets->at(3)->panelCount(), 0);
    // A panel id without a row is a plain lookup failure.
    EXPECT_THROW(sheets->at(2)->mstPanelData(), std::out_of_range);

    // Slot 0 is unused here too, followed by eight sheet positions. Zero marks a position without
    // a sheet, so skip zeros before looking up a sheet.
    EXPECT_EQ(grow.growboard()->at(1)->sheetIds(), (std::vector<int32_t>{0, 1, 3, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FeatureRecordsTest, RoomRecords) {
    WriteTable("m_room_item", R"({"list": [
        {"room_item_id": "1001", "name": "机", "size_x": 2, "size_y": 1, "size_z": 3, "content_type": 102,
         "special_chara_ids": "1,12", "ignore_action_chara_ids": ""}]})");
    WriteTable("m_room_sub_item", R"({"list": [
        {"parent_item_id": "1001", "room_sub_item_id": "a", "offset_x": 1, "offset_z": 2, "size_x": 1, "size_y": 1, "size_z": 1}]})");
    // Offer s3 names a room item that does not exist, yet the table loads; the failure comes only
    // when its room item is requested.
    WriteTable("m_room_shop_item", R"({"list": [
        {"room_shop_item_id": "s1", "room_item_id": "1001", "start_date": "2026/06/01 00:00:00",
         "new_arrived_date": "2026/06/15 12:00:00", "consume_item_type": 4, "price": 300},
        {"room_shop_item_id": "s2", "room_item_id": "1001", "end_date": "2026/06/15 12:00:00"},
        {"room_shop_item_id": "s3", "room_item_id": "404"}]})");
    RoomMasterTables& room = RoomMasterTables::instance();
    const auto& desk = room.roomItem()->at("1001");
    EXPECT_EQ(desk->size(), (RoomSize{2, 1, 3}));
    EXPECT_EQ(desk->content_type, DEFINE_APP::ROOM::CONTENT_TYPE::FURNITURE_GROUP);
    EXPECT_EQ(desk->specialCharaIds(), (std::vector<int32_t>{1, 12}));
    EXPECT_TRUE(desk->ignoreActionCharaIds().empty());
    EXPECT_EQ(desk->custom_name, "");
    EXPECT_EQ(desk->limitDisplay(), 99999);
    // Sub items are keyed by parent id first and then by their own id. The row gives no offset_y,
    // so the middle axis reads as 0.
    EXPECT_EQ(room.roomSubItem()->at("1001").at("a")->offset(), (RoomAxis{1, 0, 2}));

    auto offers = room.roomShopItem();
    const auto& s1 = offers->at("s1");
    // Without an end date: displayed from the start on and not limited.
    EXPECT_FALSE(s1->isLimitedItem());
    EXPECT_TRUE(s1->isDisplay());
    EXPECT_EQ(s1->endDate(), DateTime::MaxValue);
    // New only before the instant.
    EXPECT_FALSE(s1->isNewItem());
    // One second before noon s1 is still new and s2 is still displayed; at noon both have stopped.
    // Both dates are exclusive ends, so the stated instant already belongs to the time after.
    SetNow("2026/06/15 11:59:59");
    EXPECT_TRUE(s1->isNewItem());
    EXPECT_TRUE(offers->at("s2")->isDisplay());
    SetNow("2026/06/15 12:00:00");
    EXPECT_FALSE(offers->at("s2")->isDisplay());
    EXPECT_TRUE(offers->at("s2")->isLimitedItem());
    EXPECT_EQ(s1->consumeItemType(), DEFINE_APP::ITEM_TYPE::GAME_COIN);
    EXPECT_EQ(s1->GetMstRoomItemData(), desk);
    EXPECT_THROW(offers->at("s3")->GetMstRoomItemData(), std::out_of_range);
}

TEST_F(FeatureRecordsTest, FurnitureWithABadIdListFailsItsTable) {
    // Id lists are parsed while the table loads, so one bad entry makes the whole table
    // unavailable. An empty string is a valid empty list, but an empty piece between commas, as in
    // "1,,2", is an error.
    WriteTable("m_room_item", R"({"list": [{"room_item_id": "1", "special_chara_ids": "1,x"}]})");
    EXPECT_THROW(RoomMasterTables::instance().roomItem(), std::invalid_argument);
    EXPECT_THROW(MstRoomItemData::ParseIdList("1,,2"), std::invalid_argument);
}

TEST_F(FeatureRecordsTest, StoryRecords) {
    // Image lists are more lenient than id lists: pieces are trimmed and blank ones dropped. This
    // text splits into four pieces, two of them blank, and leaves two names.
    MstStoryMainEpisodeData episode(Row(R"({"main_story_id": 5, "chapter_id": 2, "story_no": 3,
        "bg_img_file_path": " bg_a.png ,, bg_b.png ,  "})"));
    EXPECT_EQ(episode.bgImgList(), (std::vector<std::string>{"bg_a.png", "bg_b.png"}));
    EXPECT_EQ(episode.story_no, 3);
    EXPECT_TRUE(MstStoryCharaData(Row("{}")).bgImgList().empty());

    // The chapter table is written after the episode was built, which works because chapterNo()
    // looks the chapter up when called. Changing chapter_id to 3 then makes it throw, so the
    // earlier answer of 7 is not kept.
    WriteTable("m_story_main_chapter", R"({"list": [{"chapter_id": 2, "chapter_no": 7}]})");
    EXPECT_EQ(episode.chapterNo(), 7);
    episode.chapter_id = 3;
    EXPECT_THROW(episode.chapterNo(), std::out_of_range);

    // The actor is built without complaint although face_pos has only one number. Positions are
    // parsed on request, so the error appears at facePos() and leaves basePos() usable.
    MstAdventureActorData actor(Row(R"({"actor_id": 1, "pose_id": 2, "base_pos": "-12.5,40", "face_pos": "1"})"));
    EXPECT_EQ(actor.basePos(), Vector2(-12.5f, 40.0f));
    EXPECT_THROW(actor.facePos(), std::invalid_argument);
    EXPECT_THROW(MstAdventureActorData::ParsePos("a,1"), std::invalid_argument);

    // The arguments always fill ten slots indexed by their number. The missing arg_1 becomes an
    // empty string, which keeps arg_2 at index 2 instead of shifting it down.
    MstAdventureSceneData scene(Row(R"({"id": 1, "command_name": "msg", "arg_0": "x", "arg_2": "z"})"));
    auto args = scene.argArray();
    EXPECT_EQ(args.size(), 10u);
    EXPECT_EQ(args[0], "x");
    EXPECT_EQ(args[1], "");
    EXPECT_EQ(args[2], "z");
}

TEST_F(FeatureRecordsTest, EventQuestOpenDateAndMissionPeriod) {
    WriteTable("m_event", R"({"list": [{"event_id": 1, "open_date": "2026/06/10 15:00:00",
        "finish_date": "2026/06/20 15:00:00", "close_date": "2026/06/25 15:00:00"}]})");
    // The quest's own date wins, then the event's date, and if the event has no row either, the
    // earliest date. Quest 3 therefore gets a value where other cross-table reads throw.
    const struct {
        const char* row;
        DateTime open;
    } cases[] = {
        {R"({"quest_id": 1, "event_id": 1, "open_date": "2026/06/12 00:00:00"})",
         DateTime::Parse("2026/06/12 00:00:00")},
        {R"({"quest_id": 2, "event_id": 1})", DateTime::Parse("2026/06/10 15:00:00")},
        {R"({"quest_id": 3, "event_id": 404})", DateTime::MinValue},
    };
    for (const auto& c : cases) EXPECT_EQ(MstEventQuestData(Row(c.row)).openDate(), c.open) << c.row;

    // Without dates a mission is unlimited on both sides, while an event without an open date
    // throws below.
    MstMissionData mission(Row(R"({"mission_id": 1, "mission_type": 2})"));
    EXPECT_EQ(mission.startData(), DateTime::MinValue);
    EXPECT_EQ(mission.endData(), DateTime::MaxValue);
    EXPECT_EQ(mission.mission_type, DEFINE_APP::MISSION::TYPE::DAY);
    EXPECT_THROW(MstEvent().openDate(), std::invalid_argument);
}

TEST_F(FeatureRecordsTest, BannersOfAPlaceAndTransitions) {
    // The places combine as bits: 7 is 4 + 2 + 1 and 5 is 4 + 1, so banner 4 appears in all three
    // places queried below and banner 1 in two. Banner 4 has priority 2 and comes before banner 1
    // with priority 5.
    WriteTable("m_banner", R"({"list": [
        {"banner_id": 1, "display_place_id": 5, "os_type": 3, "priority": 5},
        {"banner_id": 2, "display_place_id": 1, "os_type": 2, "priority": 2, "close_date": "2026/06/15 12:00:00"},
        {"banner_id": 3, "display_place_id": 1, "os_type": 1, "priority": 1},
        {"banner_id": 4, "display_place_id": 7, "os_type": 2, "priority": 2}]})");
    FrontMasterTables& front = FrontMasterTables::instance();
    // Keeps the order of the returned list, so the comparisons below check sorting as well as
    // selection.
    auto ids = [&](int32_t place) {
        std::vector<int32_t> out;
        for (const auto& b : front.GetBunnerList(place)) out.push_back(b->banner_id);
        return out;
    };
    // Banner 2 ended at now (within excludes the end), banner 3 is for the other platform.
    EXPECT_EQ(ids(MstBannerData::DISPLAY_PLACE_ID::HOME), (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(ids(MstBannerData::DISPLAY_PLACE_ID::QUEST_AREA), (std::vector<int32_t>{4}));
    EXPECT_EQ(ids(MstBannerData::DISPLAY_PLACE_ID::INFO), (std::vector<int32_t>{4, 1}));
    const auto& one = front.banner()->at(1);
    EXPECT_FALSE(one->isExistCloseData());
    EXPECT_EQ(one->closeData(), DateTime::MaxValue);

    // An empty page gives a null parameter, so callers must test for null before reading from it.
    MstFrontTransitionData app(Row(R"({"transition_id": 1, "transition_type": 1, "page": ""})"));
    EXPECT_EQ(app.pageParam(), nullptr);
    // The page column holds JSON as text inside the JSON row, hence the escaped quotes. It is
    // parsed a second time to reach the number 1700.
    MstFrontTransitionData page(Row(R"({"transition_id": 2, "transition_type": 1, "page": "{\"page\": 1700}"})"));
    EXPECT_EQ(AppData::ToInt(page.pageParam()->Item("page")), 1700);

    // Web pages go through the address opener, which refuses anything but http and https.
    ScopedServices<FrameServices> frame;
    LocalUrlOpener recorder_;
    LocalUrlOpener* recorder = &recorder_;
    // The opener has to be in place before OpenWebPage() is called, because the transition reaches
    // it through the frame services.
    frame->urlOpener = recorder;
    MstFrontTransitionData web(Row(R"({"transition_id": 3, "transition_type": 2,
        "web_url_android": "https://example.com/news", "web_title_android": "お知らせ"})"));
    EXPECT_TRUE(web.OpenWebPage());
    // The literal needs the json delimiter because the address ends in a parenthesis followed by a
    // quote, which would close a plain raw string early.
    MstFrontTransitionData bad(Row(R"json({"transition_id": 4, "web_url_android": "javascript:alert(1)"})json"));
    EXPECT_FALSE(bad.OpenWebPage());
    // The list holds only the first address, so the refused one was not merely reported as false
    // but also never recorded as opened.
    EXPECT_EQ(recorder->opened(), (std::vector<std::string>{"https://example.com/news"}));
}
