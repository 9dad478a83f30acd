// The story page's script paths, scene titles and scene rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "story/player/AdventureTopPanel.h"
#include "story/player/StoryNames.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

// The tables hold the rows that the story rows point to by id: chapter 12 is chapter 2 of part 1,
// and card 5 belongs to chara 7.
class AdventureTopPanelTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        WriteTable("m_story_main_chapter", R"({"list":[{"chapter_id":12,"part_id":1,"chapter_no":2}]})");
        WriteTable("m_chara", R"({"list":[{"chara_id":7,"chara_sei":"春野","chara_mei":"ひより"}]})");
        WriteTable("m_card", R"({"list":[{"card_id":5,"chara_id":7,"name":"夏の日のひより"}]})");
    }
};

// The main row holds only chapter id 12 and story number 3; part 1 and chapter 2 come from the
// chapter table. The chapter picks the file, story_main_scene_002, and the story number shows in
// the title alone. A card id moves a chara story to the card's own file and puts the card's name
// in the title, as the last-but-three case shows with card 5. For these rows scene 43 reads as
// episode 3 and scene 40 as the prologue.
TEST_F(AdventureTopPanelTest, ScriptPathsAndNumberNamesByKind) {
    auto main = std::make_shared<MstStoryMainEpisodeData>();
    main->chapter_id = 12;
    main->story_no = 3;
    auto chara = std::make_shared<MstStoryCharaData>();
    chara->chara_id = 7;
    chara->scene_id = 43;
    auto card = std::make_shared<MstStoryCharaData>();
    card->chara_id = 7;
    card->card_id = 5;
    card->scene_id = 40;
    auto tutorial = std::make_shared<MstFrontTutorialStoryData>();
    tutorial->story_id = 3;
    auto event = std::make_shared<MstStoryEvent>();
    event->event_id = 15;
    event->story_no = 2;
    auto plain = std::make_shared<MstStoryMainPartData>();  // no story kind
    // The cases hold bare pointers, so the shared pointers above must live until the loop ends. A
    // row of no story kind and a null row both give empty texts.
    struct Case {
        const MstStoryBaseData* row;
        const char* path;
        const char* number;
    } cases[] = {
        {main.get(), "adventure_script/main/main_part_0001/story_main_scene_002.csv", "第2章\u3000第3話"},
        {chara.get(), "adventure_script/chara/chara_007/story_chara_007.csv", "春野 ひより\u3000第3話"},
        {card.get(), "adventure_script/chara/chara_007/story_card_00000005.csv", "夏の日のひより\u3000プロローグ"},
        {tutorial.get(), "adventure_script/tutorial/story_tutorial_3.csv", ""},
        {event.get(), "adventure_script/event/story_event_15.csv", "第2話"},
        {plain.get(), "", ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdventureTopPanelController::GetScriptFilePath(c.row), c.path);
        EXPECT_EQ(AdventureTopPanelController::GetSceneNumberName(c.row), c.number) << c.path;
    }
}

TEST_F(AdventureTopPanelTest, TheMainRoutineIsTheSceneFileRowsOfTheScene) {
    // The column names and the line of dashes are not data: these five lines give three rows, ids
    // 1 to 3.
    const std::string common =
        "id,scene_id,sequence_no,command_name,arg_0\n-,-,-,-,-\n1,1,1,SubRoutineStart,greet\n2,1,2,WaitTap,\n"
        "3,1,3,SubRoutineEnd,\n";
    // Scene 2 sits between scenes 1 and 3, so rows 20 and 21 must be picked by scene_id. Row 20
    // calls greet, whose rows are in the common script, so only sceneDataAll holds both the call
    // and its target.
    const std::string scenes =
        "id,scene_id,sequence_no,command_name,arg_0\n-,-,-,-,-\n10,1,1,WaitTap,\n20,2,1,SubRoutineCall,greet\n"
        "21,2,2,WaitTap,\n30,3,1,WaitTap,\n";
    AdventureTopPanelController::SceneRows rows = AdventureTopPanelController::SelectRows(common, scenes, 2);
    ASSERT_EQ(rows.sceneData.size(), 2u);
    EXPECT_EQ(rows.sceneData[0].id, 20);
    EXPECT_EQ(rows.sceneData[1].id, 21);
    EXPECT_EQ(rows.sceneDataAll.size(), 7u);  // the common rows first, then every scene
    EXPECT_EQ(rows.sceneDataAll[0].id, 1);
    EXPECT_EQ(rows.sceneDataAll[3].id, 10);
    // A script under three rows gives no rows at all (the page then goes back).
    EXPECT_TRUE(AdventureTopPanelController::SelectRows(common, "id,scene_id\n-,-\n", 2).sceneData.empty());
}

// The one chara in the table has id 7, so the 1 expected here is a fallback and not a row that was
// found.
TEST_F(AdventureTopPanelTest, TheSettingsVoiceIsCharaOneWithoutAFavouriteTeam) {
    EXPECT_EQ(AdventureTopPanelController::ConfigVoiceCharaId(), 1);
}

TEST(StoryNamesTest, OnlyPlainRelativeNamesPass) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {{"bg/bg_0001.png", true}, {"a.png", true},      {"../x.png", false},   {"bg/../../x", false},
                 {"/etc/passwd", false},   {"bg\\x.png", false}, {"http://h/x", false}, {"", false},
                 {"bg//x.png", false},     {"./x.png", false}};
    for (const Case& c : cases) EXPECT_EQ(StoryNames::IsSafeRelativeName(c.name), c.safe) << c.name;
    // The length is given because a plain C string would end at the null character, and the check
    // would see only "a".
    EXPECT_FALSE(StoryNames::IsSafeRelativeName(std::string("a\0b", 3)));
    // The sheet is the cue without its last underscore and number, so se_novel_0001 gives
    // se_novel. The result is empty for a bgm cue, for a voice prefix with nothing after it or not
    // at the very start, and for a sheet part holding a slash and a dot.
    struct Cue {
        const char* cue;
        const char* sheet;
    } cues[] = {{"voice_chara_03_0123", "voice_chara_03"},
                {"se_novel_0001", "se_novel"},
                {"bgm_general_0001", ""},
                {"voice_chara_", ""},
                {"xvoice_chara_03_1", ""},
                {"voice_chara_/._0001", ""}};
    for (const Cue& c : cues) EXPECT_EQ(StoryNames::SheetNameOfCue(c.cue), c.sheet) << c.cue;
}

}  // namespace
