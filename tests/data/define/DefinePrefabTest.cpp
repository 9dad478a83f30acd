/*
 * Checks the tables that lead from panels, pages and named keys to template paths. Panel paths are
 * compared with known samples and then for their general shape, while the grouped paths are
 * computed a second time by PathByRule, which uses Camel for each part, and compared entry by
 * entry. Ids without a template must fail with an exception that says which id was asked for. Sets
 * of exceptions and fixed sizes make an added, lost or renamed entry show up.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

#include "base/text/Format.h"
#include "data/define/DefineAppGame.h"
#include "data/define/DefinePrefab.h"

namespace {

using DEFINE_APP::PAGE_ID;
using DEFINE_APP::PANEL_ID;

// CARD_DETAIL_MODAL -> CardDetailModal
std::string Camel(std::string_view snake) {
    // An underscore is dropped and makes the next letter a capital; the other letters become
    // small. A capital inside a word therefore cannot be produced: ROOM_PLANE_LWALL gives
    // RoomPlaneLwall.
    std::string out;
    bool upper = true;
    for (char c : snake) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // The cast to unsigned char is required, since toupper and tolower are undefined for
        // negative char values.
        out.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                            : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        upper = false;
    }
    return out;
}

// The naming rule of the grouped template paths, written independently of the
// table so that a mistyped entry shows up.
std::string PathByRule(std::string_view group, std::string_view key) {
    // For the group "PARTS.QUEST.RESULT" the top is PARTS and the rest is QUEST.RESULT, so the
    // loop adds "Quest/" and "Result/" before the key. The group must contain a dot: without one,
    // npos + 1 wraps to 0 and the top name is used again as a folder.
    std::string out;
    size_t dot = group.find('.');
    std::string_view top = group.substr(0, dot);
    // Tops other than MODAL share one folder, so performer parts land beside the ordinary parts.
    out = top == "MODAL" ? "Prefabs/Modal/" : "Prefabs/Parts/";
    std::string_view rest = group.substr(dot + 1);
    while (true) {
        size_t next = rest.find('.');
        out += Camel(rest.substr(0, next)) + "/";
        // The test comes after the append, so that the last part, which has no dot behind it, is
        // still added.
        if (next == std::string_view::npos) break;
        rest = rest.substr(next + 1);
    }
    return out + Camel(key);
}

TEST(DefinePrefabPanels, KnownIdsGiveTheirTemplate) {
    const struct {
        PANEL_ID id;
        const char* path;
    } cases[] = {
        {PANEL_ID::HOME_TOP, "Prefabs/Pages/Home/HomeTopPanel"},
        {PANEL_ID::QUEST_DUMMY, "Prefabs/Pages/Tutorial/QuestDummyPanel"},
        {PANEL_ID::SPLASH_TOP, "Prefabs/Pages/Common/SplashTopPanel"},
        {PANEL_ID::TRANSFER_CONNECT, "Prefabs/Pages/Transfer/TransferChangeAccountPanel"},
        {PANEL_ID::QUEST_MAIN_TEST, "Prefabs/Pages/Quest/TestQuestMainPanel"},
        {PANEL_ID::EVENT_01_REWARD, "Prefabs/Pages/Event/EventType01/EventType01RewardPanel"},
        {PANEL_ID::LOGIN_BONUS_SUB, "Prefabs/Pages/LoginBonus/LoginBonusSubPanel"},
    };
    for (const auto& c : cases) EXPECT_EQ(DEFINE_PREFAB::GetPanelPath(c.id), c.path) << c.path;
}

TEST(DefinePrefabPanels, OnlyTheFiveUnlistedIdsLackATemplate) {
    const std::set<PANEL_ID> without = {PANEL_ID::NONE, PANEL_ID::CHARA_TRUST, PANEL_ID::CHARA_COSTUME_CHANGE,
                                        PANEL_ID::FRIEND_REQUEST, PANEL_ID::FRIEND_MESSAGE};
    for (const auto& e : EnumNames<PANEL_ID>::entries) {
        SCOPED_TRACE(std::string(e.name));
        if (without.count(e.value)) {
            try {
                DEFINE_PREFAB::GetPanelPath(e.value);
                // ADD_FAILURE records the failure and goes on, whereas FAIL would leave the test
                // and skip the remaining panels.
                ADD_FAILURE() << "expected a missing-template failure";
            } catch (const std::out_of_range& ex) {
                // The failure names the panel, so a log line says which one.
                EXPECT_NE(std::string(ex.what()).find(std::string(e.name)), std::string::npos) << ex.what();
            }
        } else {
            std::string path = DEFINE_PREFAB::GetPanelPath(e.value);
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test.
            EXPECT_EQ(path.rfind("Prefabs/Pages/", 0), 0u) << path;
            EXPECT_EQ(path.substr(path.size() - 5), "Panel") << path;
        }
    }
    // The loop shows that each remaining panel has a path; the equal sizes also rule out surplus
    // rows.
    EXPECT_EQ(DEFINE_PREFAB::PANELS().size(), EnumCount<PANEL_ID>() - without.size());
}

TEST(DefinePrefabPanels, AnIdThatNamesNoPanelFailsWithItsNumber) {
    try {
        // The cast makes an id that no member names, so the message has no name to give and must
        // carry the number.
        DEFINE_PREFAB::GetPanelPath(static_cast<PANEL_ID>(4242));
        FAIL() << "expected a failure";
    } catch (const std::out_of_range& ex) {
        EXPECT_NE(std::string(ex.what()).find("4242"), std::string::npos) << ex.what();
    }
}

TEST(DefinePrefabPages, EveryPageUsesTheCommonTemplate) {
    for (const auto& e : EnumNames<PAGE_ID>::entries)
        EXPECT_EQ(DEFINE_PREFAB::GetPagePath(e.value), "Prefabs/Pages/Common/CommonPage") << e.name;
}

TEST(DefinePrefabNamedPaths, FollowTheRuleExceptThreeKeys) {
    // These keys have capitals or an underscore that Camel cannot produce: the rule gives
    // CardDataViewMUishiny where the table has CardDataViewM_UIShiny.
    const std::set<std::pair<std::string, std::string>> exceptions = {
        {"PARTS.CARD", "CARD_DATA_VIEW_M_UISHINY"},
        {"PARTS.ROOM", "ROOM_PLANE_LWALL"},
        {"PARTS.ROOM", "ROOM_PLANE_RWALL"},
    };
    std::set<std::string> seen;
    int ruleBreakers = 0;
    for (const auto& p : DEFINE_PREFAB::NAMED_PATHS()) {
        std::string where = std::string(p.group) + "." + std::string(p.key);
        EXPECT_TRUE(seen.insert(where).second) << "duplicate " << where;
        std::string byRule = PathByRule(p.group, p.key);
        if (exceptions.count({std::string(p.group), std::string(p.key)})) {
            ++ruleBreakers;
            // An exception must really differ from the rule, so an entry that starts to follow it
            // has to leave the set.
            EXPECT_NE(p.path, byRule) << where;
        } else {
            EXPECT_EQ(p.path, byRule) << where;
        }
    }
    // Three hits mean that each listed exception was found in the table, since duplicates are
    // reported above.
    EXPECT_EQ(ruleBreakers, 3);
    // The fixed size catches a lost entry, which the loop cannot notice; adding a path means
    // raising this number.
    EXPECT_EQ(DEFINE_PREFAB::NAMED_PATHS().size(), 257u);
}

TEST(DefinePrefabNamedPaths, NamedConstantsReadAsGroupsAndKeys) {
    EXPECT_EQ(DEFINE_PREFAB::MODAL::CARD::CARD_DETAIL_MODAL, "Prefabs/Modal/Card/CardDetailModal");
    EXPECT_EQ(DEFINE_PREFAB::MODAL::COMMON::ONE_BTN_MODAL, "Prefabs/Modal/Common/OneBtnModal");
    EXPECT_EQ(DEFINE_PREFAB::PERFORMER_PARTS::BATTLE::BATTLE_ATTACK_GUN_PERFORMER,
              "Prefabs/Parts/Battle/BattleAttackGunPerformer");
    EXPECT_EQ(DEFINE_PREFAB::PARTS::QUEST::RESULT::QUEST_RESULT_CARD_DATA_VIEW,
              "Prefabs/Parts/Quest/Result/QuestResultCardDataView");
    EXPECT_EQ(DEFINE_PREFAB::PARTS::CARD::CARD_DATA_VIEW_M_UISHINY, "Prefabs/Parts/Card/CardDataViewM_UIShiny");
    EXPECT_EQ(DEFINE_PREFAB::PARTS::ROOM::ROOM_PLANE_LWALL, "Prefabs/Parts/Room/RoomPlaneLWall");
    // The same template can be reached under two names, which must not drift apart.
    EXPECT_EQ(DEFINE_PREFAB::PARTS::TUTORIAL::TUTORIAL_VIEWER, DEFINE_PREFAB::TUTORIAL_VIEWER);
}

TEST(DefinePrefabNamedPaths, EventResultViewFormatNamesTheListedTemplate) {
    // The format and the listed constant are separate texts; filling in 1 must give exactly the
    // listed path.
    EXPECT_EQ(Format(DEFINE_APP::Event::PREFAB_RESULT_REWARD_VIEW_PATH, 1),
              DEFINE_PREFAB::PARTS::EVENT::EVENT_TYPE01::RESULT_REWARD_VIEW);
}

}  // namespace
