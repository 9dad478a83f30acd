/*
 * Checks how display options read their fields from a parameter string or a JSON tree, and which
 * first panel a page option builds from the same input. Strings go through AppDisplayOptions, by
 * id or through ParamTree, while JSON trees and plain values go straight to the constructors. The
 * cases centre on missing, empty and malformed values and the defaults they leave. The room test
 * also needs the shared ownUserId service, which it installs and then removes.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/define/DefineAppFile.h"
#include "frame/core/FrameServices.h"
#include "data/tree/AppData.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/options/CardOptions.h"
#include "frame/options/GachaRoomOptions.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/ShellOptions.h"
#include "frame/options/StoryOptions.h"

namespace {

using DEFINE_APP::PAGE_ID;
using DEFINE_APP::PANEL_ID;

AppDataPtr Json(const std::string& text) { return MiniJsonData::Deserialize(std::string_view(text)); }

// Builds the option through the lookup by id and casts it to the type the test expects; another
// type gives null. EXPECT is used because ASSERT cannot be used in a function that returns a
// value.
template <class T>
std::shared_ptr<T> Panel(PANEL_ID id, const std::string& param) {
    auto option = std::dynamic_pointer_cast<T>(AppDisplayOptions::GetPanelDisplayOption(id, param));
    EXPECT_NE(option, nullptr);
    return option;
}

TEST(OptionReads, TestBattleReadsOnlyWithATestMode) {
    auto read = [](const std::string& param) {
        return std::make_shared<TestBattlePanelDisplayOption>(AppDisplayOptions::ParamTree(param));
    };
    // Any mode counts as the quest mode.
    for (const char* mode : {"0", "1", "x"}) {
        auto full = read(std::string("test_mode=") + mode +
                         "&enemy_ids=3,5,,x,8&state=2&is_boss=1&max_round=9&enemy_up_hp=2.5");
        EXPECT_EQ(full->testMode, TestBattlePanelDisplayOption::TEST_MODE::QUEST);
        EXPECT_EQ(full->questEnemyIds, (std::vector<int32_t>{3, 5, 8})) << mode;  // empty and bad pieces skipped
        EXPECT_EQ(full->questState, 2);
        EXPECT_TRUE(full->isBoss);
        EXPECT_EQ(full->maxRound, 9);
        EXPECT_FLOAT_EQ(full->enemyUpHp, 2.5f);
        // Multipliers left out of the string stay at 1, so they change nothing.
        EXPECT_FLOAT_EQ(full->enemyUpAtk, 1);
        EXPECT_FLOAT_EQ(full->enemyUpSpd, 1);
    }
    // Not every non-zero number sets the flag: 1 reads as true, 2 as false.
    EXPECT_FALSE(read("test_mode=0&is_boss=2")->isBoss);
    // Without test_mode the other keys are ignored even when they are well formed, so state=2
    // still leaves questState at 0.
    for (const char* param : {"state=2&is_boss=1&enemy_ids=4", ""}) {
        auto other = read(param);
        EXPECT_EQ(other->questState, 0) << param;
        EXPECT_FALSE(other->isBoss) << param;
        EXPECT_TRUE(other->questEnemyIds.empty()) << param;
        EXPECT_EQ(other->maxRound, 0) << param;
    }
    auto built = TestBattlePanelDisplayOption({7, 8}, 2, true, 4);
    EXPECT_EQ(built.questEnemyIds, (std::vector<int32_t>{7, 8}));
    EXPECT_TRUE(built.isHighFrameRate());
    EXPECT_FALSE(built.isCreate2DCamera());
    EXPECT_FLOAT_EQ(built.enemyUpDef, 1);
}

TEST(OptionReads, QuestMainResumesOrStartsARun) {
    auto fresh = Panel<QuestMainPanelDisplayOption>(PANEL_ID::QUEST_MAIN, "quest_id=12");
    // Just the quest id is given; the deck falls back to 1 and the event to -1, and there is
    // nothing to restore.
    EXPECT_EQ(fresh->questId, 12);
    EXPECT_EQ(fresh->deckId, 1);
    EXPECT_EQ(fresh->eventId, -1);
    EXPECT_EQ(fresh->restoreData, nullptr);

    // The quest_data key is what makes this a resumed run. The whole tree is then kept as
    // restoreData, and the quest_id of 4 beside it is not copied into the option.
    AppDataPtr resume = Json(R"({"quest_data": {"turn": 3}, "quest_id": 4})");
    QuestMainPanelDisplayOption resumed(resume);
    EXPECT_EQ(resumed.restoreData, resume);
    EXPECT_EQ(resumed.questId, 0);  // the resume data carries the run

    QuestPageDisplayOption page(resume);
    // The page chooses its first panel by the same key: with quest_data it goes straight to the
    // quest, without it to the area selection.
    EXPECT_NE(std::dynamic_pointer_cast<QuestMainPanelDisplayOption>(page.firstPnlDispOpt()), nullptr);
    QuestPageDisplayOption select(Json(R"({"quest_id": 4, "area_id": 2})"));
    auto area = std::dynamic_pointer_cast<QuestAreaSelectPanelDisplayOption>(select.firstPnlDispOpt());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->areaId, 2);
    QuestAreaSelectPanelDisplayOption direct(5, 6, true);
    EXPECT_EQ(direct.questId, 5);
    EXPECT_TRUE(direct.isNewClear);
}

TEST(OptionReads, BadNumbersFallBackToTheDefaults) {
    // A value counts only if all of it is a number: "9x" gives the default and not 9, and an empty
    // value is treated like a bad one. The default depends on the field, -1 for a quest id and 0
    // for a gacha id.
    EXPECT_EQ(Panel<QuestAreaSelectPanelDisplayOption>(PANEL_ID::QUEST_AREA, "quest_id=abc&area_id=")->questId, -1);
    EXPECT_EQ(Panel<QuestDeckSelectPanelDisplayOption>(PANEL_ID::QUEST_DECK_SELECT, "quest_id=9x")->questId, -1);
    EXPECT_EQ(Panel<GachaTopPanelDisplayOption>(PANEL_ID::GACHA_TOP, "gacha_id=")->gachaId, 0);
    // An optional, so a missing character is told apart from any real id.
    EXPECT_FALSE(Panel<CharaProfilePanelDisplayOption>(PANEL_ID::CHARA_PROFILE, "")->charaId.has_value());
    EXPECT_EQ(Panel<CharaProfilePanelDisplayOption>(PANEL_ID::CHARA_PROFILE, "chara_id=101")->charaId, 101);
}

TEST(OptionReads, MovieFilesFromTheTypeOrFromTheList) {
    // Flags may come as text or as numbers: dl_skip is the string "1" here, and movie_play further
    // down is the number 0.
    MoviePlayTopPanelDisplayOption byList(Json(R"({"movie_path": ["a.usm", "b.usm"], "dl_skip": "1", "chara_id": 3})"));
    EXPECT_EQ(byList.movieFileList, (std::vector<std::string>{"a.usm", "b.usm"}));
    EXPECT_TRUE(byList.isDlSkip);
    EXPECT_TRUE(byList.isMoviePlay);  // plays and downloads unless told otherwise
    EXPECT_TRUE(byList.isDlMovie);
    EXPECT_EQ(byList.charaId, 3);

    // When both keys are present the type wins and the list is not used.
    MoviePlayTopPanelDisplayOption byType(Json(R"({"movie_type": 1, "movie_path": ["ignored.usm"]})"));
    EXPECT_EQ(byType.movieFileList,
              DEFINE_APP::FILE::FILE_NAME::CRI_USM_HASH().at(DEFINE_APP::FILE::MOVIE_TYPE::OPENING));
    // An unknown type keeps the default, the opening movie.
    MoviePlayTopPanelDisplayOption unknownType(Json(R"({"movie_type": 77, "movie_play": 0})"));
    EXPECT_EQ(unknownType.movieFileList, byType.movieFileList);
    EXPECT_FALSE(unknownType.isMoviePlay);
    EXPECT_EQ(MoviePlayTopPanelDisplayOption(DEFINE_APP::FILE::MOVIE_TYPE::WORLD).movieFileList.size(), 10u);
}

TEST(OptionReads, RoomOfAnotherPlayerOrOfThePlayer) {
    // The service is global to the test program, so it is removed again at the end; otherwise
    // later tests would see "me" as the player.
    FrameServices::Get().ownUserId = [] { return std::string("me"); };
    EXPECT_EQ(Panel<RoomPanelDisplayOption>(PANEL_ID::ROOM, "user_id=u42")->userId, "u42");
    // An empty user_id and a missing one both mean the player's own room.
    EXPECT_EQ(Panel<RoomPanelDisplayOption>(PANEL_ID::ROOM, "user_id=")->userId, "me");
    EXPECT_EQ(Panel<RoomPanelDisplayOption>(PANEL_ID::ROOM, "")->userId, "me");
    auto page = AppDisplayOptions::GetPageDisplayOption(PAGE_ID::ROOM, std::string("user_id=u7"));
    auto first = std::dynamic_pointer_cast<RoomPanelDisplayOption>(page->firstPnlDispOpt());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->userId, "u7");
    // From a user id: the page keeps it as given, the panel fills in the
    // player's own for an empty one.
    RoomPageDisplayOption own{std::string()};
    // The braces in the declaration above matter: with parentheses it would declare a function
    // instead of an object.
    EXPECT_EQ(own.userId, "");
    auto ownPanel = std::dynamic_pointer_cast<RoomPanelDisplayOption>(own.firstPnlDispOpt());
    EXPECT_EQ(ownPanel->userId, "me");
    EXPECT_EQ(std::dynamic_pointer_cast<RoomPanelDisplayOption>(RoomPageDisplayOption("u9").firstPnlDispOpt())->userId,
              "u9");
    EXPECT_TRUE(ownPanel->isHighFrameRate());
    EXPECT_FALSE(ownPanel->isCreate2DCamera());
    EXPECT_EQ(ownPanel->sidebarType(), PanelDisplayOption::sidebarTypeEnum::CLOSE);
    FrameServices::Get().ownUserId = nullptr;
}

TEST(OptionReads, PagesBuildTheirFirstPanelFromTheSameTree) {
    auto gacha = AppDisplayOptions::GetPageDisplayOption(PAGE_ID::GACHA, std::string("gacha_id=15"));
    auto top = std::dynamic_pointer_cast<GachaTopPanelDisplayOption>(gacha->firstPnlDispOpt());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gachaId, 15);
    struct Case {
        PAGE_ID page;
        PANEL_ID first;
    };
    for (const Case& c : {Case{PAGE_ID::HOME, PANEL_ID::HOME_TOP}, Case{PAGE_ID::PREPARE, PANEL_ID::PREPARE_TOP},
                          Case{PAGE_ID::PVP, PANEL_ID::PVP_TOP}, Case{PAGE_ID::STORY, PANEL_ID::STORY_SELECT},
                          Case{PAGE_ID::TITLE, PANEL_ID::TITLE_TOP}, Case{PAGE_ID::TRANSFER, PANEL_ID::TRANSFER_TOP}}) {
        // Passing no parameters at all must still give a first panel, not null. This argument is
        // an optional, which is why the calls with parameters wrap theirs in std::string.
        auto page = AppDisplayOptions::GetPageDisplayOption(c.page, std::nullopt);
        ASSERT_NE(page->firstPnlDispOpt(), nullptr) << static_cast<int>(c.page);
        EXPECT_EQ(page->firstPnlDispOpt()->panelId(), c.first);
    }
    // Local panels: the start-up panels show before the master tables exist.
    EXPECT_NE(std::dynamic_pointer_cast<PanelLocalDisplayOption>(SplashPageDisplayOption().firstPnlDispOpt()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PanelLocalDisplayOption>(PreparePageDisplayOption().firstPnlDispOpt()),
              nullptr);
    EXPECT_EQ(MaintenancePageDisplayOption("メンテナンス").msg, "メンテナンス");
}

}  // namespace
