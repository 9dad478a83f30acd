// The story lists: which episodes, chapters, characters and events show,
// in which order, with which badges and marks; the background pan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LayerServices.h"
#include "cards/CardsServices.h"
#include "data/tree/AppData.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "model/user/UserDataPack.h"
#include "net/access/NetServices.h"
#include "net/image/GameImageView.h"
#include "net/image/ImageAccess.h"
#include "story/select/StorySelectPanels.h"
#include "data/define/DefinePrefab.h"
#include "engine/ui/Text.h"
#include "ui/basic/ButtonComponent.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

using namespace StorySelectLogic;

// Sets up a small world of master tables and user rows for each fixture test and checks the lists
// that StorySelectLogic derives from it. Master rows say what exists and user rows carry the
// status; some rows are present on one side only, which shows how the lists join the two. The
// running events come from a settable list supplied through CardsServices. The last two tests look
// at UI objects instead: the row layout in a panel and the moving background.
class FixedEvents : public IOpenEventSource {
public:
    std::vector<ValidEventData> open;
    const std::vector<ValidEventData>& openEventDict() override { return open; }
};

class StorySelectTest : public mst_test::MstTableTest {
protected:
    ScopedServices<CardsServices> cards;
    FixedEvents events;
    void SetUp() override {
        MstTableTest::SetUp();
        // The user data is one shared instance, so it is cleared here and again in TearDown to
        // keep rows from reaching another test.
        UserDataPack::Reset();
        cards->openEvents = &events;
        WriteTable("m_story_main_chapter", R"({"list":[
            {"chapter_id":11,"part_id":1,"chapter_no":1,"chapter_name":"第1章 はじまり"},
            {"chapter_id":12,"part_id":1,"chapter_no":2,"chapter_name":"第2章 つづき"},
            {"chapter_id":21,"part_id":2,"chapter_no":1,"chapter_name":"第二部"}]})");
        WriteTable("m_story_main", R"({"list":[
            {"main_story_id":1,"chapter_id":11,"story_no":0,"story_name":"プロローグ"},
            {"main_story_id":2,"chapter_id":11,"story_no":1,"story_name":"一話"},
            {"main_story_id":3,"chapter_id":12,"story_no":1,"story_name":"二章一話"},
            {"main_story_id":4,"chapter_id":21,"story_no":1,"story_name":"二部"}]})");
        WriteTable("m_chara", R"({"list":[
            {"chara_id":1,"chara_sei":"春野","chara_mei":"ひより","is_display":true,"default_image_card_id":10011001},
            {"chara_id":2,"chara_sei":"秋山","chara_mei":"みのり","is_display":true},
            {"chara_id":3,"chara_sei":"冬木","chara_mei":"ゆき","is_display":true},
            {"chara_id":4,"chara_sei":"裏","chara_mei":"方","is_display":false}]})");
        WriteTable("m_card", R"({"list":[{"card_id":10011002,"chara_id":1,"name":"夏のひより"}]})");
        WriteTable("m_story_chara", R"({"list":[
            {"chara_story_id":101,"chara_id":1,"card_id":0,"scene_id":21,"story_name":"ひよりの話"},
            {"chara_story_id":102,"chara_id":1,"card_id":10011002,"scene_id":40,"story_name":"夏の話"},
            {"chara_story_id":103,"chara_id":1,"card_id":0,"scene_id":22,"story_name":"未開放"}]})");
        WriteTable("m_event", R"({"list":[
            {"event_id":7,"title":"春のイベント","open_date":"2026/06/01 00:00:00"},
            {"event_id":8,"title":"夏のイベント","open_date":"2026/06/10 00:00:00"},
            {"event_id":9,"title":"これから","open_date":"2026/06/15 12:00:00"}]})");
        WriteTable("m_story_event", R"({"list":[
            {"event_story_id":701,"event_id":7,"story_no":1,"story_name":"春一","bg_img_file_path":"bg/a.png"},
            {"event_story_id":702,"event_id":7,"story_no":2,"story_name":"春二"}]})");
        // Status 0 is LOCK, 1 UNREAD, 2 ALREADY and 3 CLEAR; of these, 1 is the one that earns a
        // badge. Main story 99 has no row in m_story_main, so only the user side knows it.
        UserDataPack& u = UserDataPack::instance();
        u.SetUserStoryMainData(MiniJsonData::Deserialize(R"([
            {"main_story_id":1,"status":3},{"main_story_id":2,"status":1},{"main_story_id":3,"status":2},
            {"main_story_id":4,"status":1},{"main_story_id":99,"status":1}])"),
                               true);
        u.SetUserStoryCharaData(MiniJsonData::Deserialize(R"([
            {"chara_story_id":101,"chara_id":1,"status":1},{"chara_story_id":102,"chara_id":1,"status":0}])"),
                                true);
        u.SetUserStoryEventData(MiniJsonData::Deserialize(R"([
            {"event_story_id":701,"event_id":7,"status":2},{"event_story_id":702,"event_id":7,"status":1}])"),
                                true);
        // Character 3 is owned with trust rank 5 but has no story row, and character 2 has no row
        // here at all. The grid test depends on both.
        u.SetUserCharaData(MiniJsonData::Deserialize(R"([
            {"chara_id":1,"trust_rank":2,"image_card_id":10011001},{"chara_id":3,"trust_rank":5}])"),
                           true);
    }
    void TearDown() override {
        UserDataPack::Reset();
        MstTableTest::TearDown();
    }
};

TEST_F(StorySelectTest, ChaptersAndEpisodesOfPartOne) {
    // Part 1 leaves out chapter 21, though its story 4 is unread. Chapter 11 gets its badge from
    // story 2 alone, since story 1 is CLEAR.
    std::vector<ChapterRow> chapters = Chapters(1);
    ASSERT_EQ(chapters.size(), 2u);                  // two episodes of chapter 11 give one row
    EXPECT_EQ(chapters[0].chapter->chapter_id, 12);  // highest number first
    EXPECT_FALSE(chapters[0].badge);                 // ALREADY
    EXPECT_EQ(chapters[1].chapter->chapter_id, 11);
    EXPECT_TRUE(chapters[1].badge);  // one UNREAD episode
    // Episodes also run from the highest story_no down, so the prologue, number 0, comes last.
    std::vector<Listed> episodes = MainEpisodes(11);
    ASSERT_EQ(episodes.size(), 2u);
    EXPECT_EQ(episodes[0].record->story_no, 1);
    EXPECT_TRUE(episodes[0].badge);
    EXPECT_EQ(episodes[1].record->story_no, 0);
    EXPECT_FALSE(episodes[1].badge);  // CLEAR
    EXPECT_EQ(NumberText(0), "プロローグ");
    EXPECT_EQ(NumberText(3), "第3話");
}

TEST_F(StorySelectTest, CharaEpisodesAreNumberedBySceneModuloTwenty) {
    // The number is scene_id modulo 20: 21 gives 1, and 40 gives 0, which is written as the
    // prologue. With a card_id of 0 the character's name goes in front, otherwise the card's name.
    std::vector<CharaEpisode> list = CharaEpisodes(1);
    ASSERT_EQ(list.size(), 2u);  // the story without a user row is left out
    EXPECT_EQ(list[0].numberText, "春野 ひより\u3000第1話");
    EXPECT_TRUE(list[0].badge);
    EXPECT_EQ(list[1].numberText, "夏のひより\u3000プロローグ");
    EXPECT_FALSE(list[1].badge);  // LOCK rows are listed without a badge
    EXPECT_TRUE(CharaEpisodes(2).empty());
}

TEST_F(StorySelectTest, EventsOpenedBeforeNowWithMarks) {
    // Only event 8 is running. Event 7 is not, but it has user rows, so it is neither locked nor
    // closed.
    events.open = {{8, true, true, nullptr}};
    std::vector<EventRow> list = Events();
    ASSERT_EQ(list.size(), 2u);  // the event opening exactly now is not listed
    EXPECT_EQ(list[0].event->event_id, 8);
    EXPECT_TRUE(list[0].lock);  // running, no rows
    EXPECT_FALSE(list[0].close);
    EXPECT_EQ(list[1].event->event_id, 7);
    EXPECT_TRUE(list[1].badge);
    EXPECT_FALSE(list[1].lock || list[1].close);
    events.open.clear();
    // With nothing running, event 8 turns from locked to closed, although its user rows are
    // missing just as before.
    EXPECT_TRUE(Events()[0].close);
    std::vector<EventEpisode> episodes = EventEpisodes(7);
    ASSERT_EQ(episodes.size(), 2u);
    EXPECT_EQ(episodes[0].story->story_no, 2);
    EXPECT_TRUE(episodes[0].badge);
}

TEST_F(StorySelectTest, TheGridSortsAndOwnsAsTheFilterSays) {
    std::vector<GridCell> cells = GridCells();
    ASSERT_EQ(cells.size(), 3u);  // displayable characters only
    EXPECT_TRUE(cells[0].isHave);
    EXPECT_FALSE(cells[1].isHave);
    EXPECT_EQ(cells[0].trustRank, 2);
    EXPECT_EQ(cells[2].trustRank, 0);  // owned, but no story row
    // The highest trust rank comes first: character 1 with 2, then characters 2 and 3, which both
    // have 0 and stay in the order of their ids.
    Sort(cells, CHARA_SORT_TYPE::TRUST_RANK);
    EXPECT_EQ(cells[0].charaId, 1);
    EXPECT_EQ(cells[1].charaId, 2);
    EXPECT_EQ(cells[2].charaId, 3);
    Sort(cells, CHARA_SORT_TYPE::CHARA_ID);
    EXPECT_EQ(cells[0].charaId, 1);
    EXPECT_STREQ(SortName(CHARA_SORT_TYPE::TRUST_RANK), "親密度順");
}

TEST_F(StorySelectTest, UnreadBadgesReadTheStoryTables) {
    UserStoryBadgeSources sources;
    EXPECT_TRUE(sources.HasUnreadStory(BadgeStoryTable::Main));
    // Setting the event rows again drops the old ones: story 702, unread until now, no longer
    // counts, and the remaining row is CLEAR.
    UserDataPack::instance().SetUserStoryEventData(
        MiniJsonData::Deserialize(R"([{"event_story_id":701,"event_id":7,"status":3}])"), true);
    EXPECT_FALSE(sources.HasUnreadStory(BadgeStoryTable::Event));
}

// A chapter row carries its whole title in the number: it keeps to one line.
TEST_F(StorySelectTest, AChapterTitleKeepsToOneLineOnItsRow) {
    Engine engine;
    StorySelectPanels::RegisterTemplates(engine.templates());
    auto* panel = engine.templates().Instantiate<StoryMainStoryChapterSelectPanel>(
        DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::STORY_MAIN_STORY_CHAPTER_SELECT), nullptr);
    ASSERT_NE(panel, nullptr);
    ButtonComponent* row = panel->AddRow("第2章　ふたりのステージ", "", false, false, false, {});
    ASSERT_NE(row, nullptr);
    SceneObject* number = row->object()->Find("TxtNumber");
    ASSERT_NE(number, nullptr);
    Text* text = number->GetComponent<Text>();
    // preferredWidth is what the text needs on a single line, so a title wider than the box would
    // have to wrap or run over.
    EXPECT_LE(text->preferredWidth(), number->rect()->sizeDelta().x);
    // An episode row keeps its number and name apart.
    row = panel->AddRow("第1話", "ふたりの約束", false, false, false, {});
    Vector3 a[4], b[4];
    row->object()->Find("TxtNumber")->rect()->GetWorldCorners(a);
    row->object()->Find("TxtName")->rect()->GetWorldCorners(b);
    // The number's corner 2 may not lie further right than the name's corner 0, or the two boxes
    // would overlap.
    EXPECT_LE(a[2].x, b[0].x);
}

TEST(StoryBgAnimationTest, OnePictureTakesTurnsWithItself) {
    ScopedServices<NetServices> net;
    // Image requests are swallowed, so no picture arrives; sizes and positions must be right
    // without one.
    net->imageQueue = [](const std::shared_ptr<ImageAccess>&) {};
    Engine engine;
    TweenManager tweens{engine};
    SceneObject* root = SceneObject::CreateRect("Root");
    root->AddComponent<Canvas>();
    auto* view = root->AddComponent<StoryBgAnimationView>();
    view->rtImageViewParent = Handle<SceneObject>(SceneObject::CreateRect("Parent", root));
    view->Init({"bg/a.png"});
    // One file still gives two views, so that the picture can be followed by a second view of
    // itself.
    ASSERT_EQ(view->dataViewList.size(), 2u);
    EXPECT_EQ(view->started, 1);
    // Each view shows the picture twice side by side: at the pan's left end
    // (200 left of centre) the two still cover the 1200-wide base.
    SceneObject* first = view->dataViewList[0].Get()->object();
    SceneObject* repeat = first->FindChild("Repeat");
    ASSERT_NE(repeat, nullptr);
    ASSERT_NE(repeat->GetComponent<GameImageView>(), nullptr);
    // Positions are measured between centres, so the left edge is x0 - w / 2. The right edge is x0
    // + w / 2 plus the repeat's width, because the repeat sits one full width w to the right.
    const float x0 = first->rect()->anchoredPosition().x;
    const float w = first->rect()->sizeDelta().x;
    EXPECT_LE(x0 - w / 2, -600);
    EXPECT_GE(x0 + w / 2 + repeat->rect()->sizeDelta().x, 600);
    EXPECT_FLOAT_EQ(repeat->rect()->anchoredPosition().x, w);
    // 600 frames make 10 s, and 2 more leave room for rounding in the summed frame times. At 10
    // units a second they add about 0.33 to the pan, well inside the tolerance of 2.
    engine.StepFrames(60 * 10 + 2, 1.0 / 60);
    EXPECT_EQ(view->started, 2);  // a new view every 10 s
    const float x = view->dataViewList[0].Get()->object()->rect()->anchoredPosition().x;
    EXPECT_NEAR(x, -100, 2);  // 10 units a second
    // An empty list must also clear the views left from the earlier Init.
    view->Init({});
    EXPECT_TRUE(view->dataViewList.empty());
    root->Destroy();
    // One more frame runs after Destroy while the engine and the tween manager still exist, so
    // that work left over from the destruction can finish.
    engine.StepFrames(1, 1.0 / 60);
}

}  // namespace
