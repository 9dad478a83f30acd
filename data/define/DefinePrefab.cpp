/*
 * Maps page and panel ids to prefab path strings, and lists further prefab paths as rows that pair
 * a group name and a key with a path. The tables are function-local statics, built on the first
 * call and then shared read-only by reference, so no setup call is needed before a lookup. The two
 * lookup functions treat a missing id differently: a page falls back to a common path, while a
 * panel throws. A separate namespace at the end passes on the platform's temporary cache
 * directory.
 */
#include "data/define/DefinePrefab.h"

#include <stdexcept>

#include "engine/platform/AppPaths.h"

namespace DEFINE_PREFAB {

// Per-page overrides consulted by GetPagePath. The table is built with no entries and is const, so
// every find on it ends at end(). A page that needs its own prefab has to be added to the
// initializer here, since callers can't insert through the returned reference.
const std::map<DEFINE_APP::PAGE_ID, std::string>& PAGES() {
    // A local static is initialized when control first reaches it, which C++11 makes safe under
    // concurrent first calls. It also lets static initializers in other source files call this
    // function without depending on the order in which files are initialized.
    static const std::map<DEFINE_APP::PAGE_ID, std::string> table;
    return table;
}

// Keyed by a plain int32_t rather than an enum, so the compiler can't check that a key is
// meaningful. The map holds no entries, and nothing in this file reads it; callers that iterate
// over it see an empty range, and at() throws for any key.
const std::map<int32_t, std::string>& LOADER() {
    static const std::map<int32_t, std::string> table;
    return table;
}

// Source of truth for GetPanelPath: a panel id without a row here makes that function throw, so a
// new panel needs its row before it is looked up. The reference stays valid until static
// destruction, which lets callers keep it rather than copy the map.
const std::map<DEFINE_APP::PANEL_ID, std::string>& PANELS() {
    using P = DEFINE_APP::PANEL_ID;
    // Paths can't be derived from key names, so each is spelled out. FAVORITE_TOP lives under
    // Tutorial, PVP_BATTLE under Pvp while QUEST_BATTLE is under Battle, and TRANSFER_CONNECT
    // leads to TransferChangeAccountPanel. Row order has no effect, because the map sorts by enum
    // value. A repeated key would still compile, but only one of its rows would be kept, so check
    // for an existing row before adding one.
    static const std::map<P, std::string> table = {
        {P::SPLASH_TOP, "Prefabs/Pages/Common/SplashTopPanel"},
        {P::TITLE_TOP, "Prefabs/Pages/Common/TitleTopPanel"},
        {P::MAINTENANCE, "Prefabs/Pages/Maintenance/MaintenanceTopPanel"},
        {P::MOVIE_PLAY_TOP, "Prefabs/Pages/Common/MoviePlayTopPanel"},
        {P::PREPARE_TOP, "Prefabs/Pages/Common/PrepareTopPanel"},
        {P::ANIME_BATTLE_TOP, "Prefabs/Pages/Tutorial/AnimeBattleTopPanel"},
        {P::FAVORITE_TOP, "Prefabs/Pages/Tutorial/FavoriteTopPanel"},
        {P::NAME_EDIT_TOP, "Prefabs/Pages/Tutorial/NameEditTopPanel"},
        {P::HOME_TOP, "Prefabs/Pages/Home/HomeTopPanel"},
        {P::HOME_USER_PROFILE, "Prefabs/Pages/Home/HomeUserProfilePanel"},
        {P::HOME_USER_FAVORITE_DECK, "Prefabs/Pages/Home/HomeUserFavoriteDeckPanel"},
        {P::EXCHANGE_SHOP, "Prefabs/Pages/Home/ExchangeShopPanel"},
        {P::QUEST_AREA, "Prefabs/Pages/Quest/QuestAreaPanel"},
        {P::QUEST_SUPPORT_SELECT, "Prefabs/Pages/Quest/QuestSupportSelectPanel"},
        {P::QUEST_DECK_SELECT, "Prefabs/Pages/Quest/QuestDeckSelectPanel"},
        {P::QUEST_MAIN, "Prefabs/Pages/Quest/QuestMainPanel"},
        {P::QUEST_RESULT, "Prefabs/Pages/Quest/QuestResultPanel"},
        {P::QUEST_MAIN_TEST, "Prefabs/Pages/Quest/TestQuestMainPanel"},
        {P::CARD_TOP, "Prefabs/Pages/Card/CardTopPanel"},
        {P::DECK_EDIT, "Prefabs/Pages/Card/DeckEditPanel"},
        {P::CARD_LIST, "Prefabs/Pages/Card/CardListPanel"},
        {P::CARD_ENHANCE, "Prefabs/Pages/Card/CardEnhancePanel"},
        {P::CARD_AWAKENING, "Prefabs/Pages/Card/CardAwakeningPanel"},
        {P::CARD_AWAKENING_PERFORMER, "Prefabs/Pages/Card/CardAwakeningPerformerPlayerPanel"},
        {P::CARD_ALBUM, "Prefabs/Pages/Card/CardAlbumPanel"},
        {P::CARD_DETAIL, "Prefabs/Pages/Card/CardDetailPanel"},
        {P::PVP_TOP, "Prefabs/Pages/Pvp/PvpTopPanel"},
        {P::PVP_REWARD_LIST, "Prefabs/Pages/Pvp/PvpRewardListPanel"},
        {P::PVP_DECK_EDIT, "Prefabs/Pages/Pvp/PvpDeckEditPanel"},
        {P::PVP_MATCHING, "Prefabs/Pages/Pvp/PvpMatchingPanel"},
        {P::PVP_RESULT, "Prefabs/Pages/Pvp/PvpResultPanel"},
        {P::ROOM, "Prefabs/Pages/Room/RoomPanel"},
        {P::STORY_SELECT, "Prefabs/Pages/Story/StorySelectPanel"},
        {P::STORY_MAIN_STORY_PART_SELECT, "Prefabs/Pages/Story/StoryMainStoryPartSelectPanel"},
        {P::STORY_MAIN_STORY_CHAPTER_SELECT, "Prefabs/Pages/Story/StoryMainStoryChapterSelectPanel"},
        {P::STORY_MAIN_STORY_EPISODE_SELECT, "Prefabs/Pages/Story/StoryMainStoryEpisodeSelectPanel"},
        {P::STORY_CHARA_STORY_SELECT, "Prefabs/Pages/Story/StoryCharaSelectPanel"},
        {P::STORY_CHARA_STORY_EPISODE_SELECT, "Prefabs/Pages/Story/StoryCharaStoryEpisodeSelectPanel"},
        {P::STORY_EVENT_STORY_CHAPTER_SELECT, "Prefabs/Pages/Story/StoryEventStoryChapterSelectPanel"},
        {P::STORY_EVENT_STORY_EPISODE_SELECT, "Prefabs/Pages/Story/StoryEventStoryEpisodeSelectPanel"},
        {P::GACHA_TOP, "Prefabs/Pages/Gacha/GachaTopPanel"},
        {P::GACHA_PERFORMER_PLAYER, "Prefabs/Pages/Gacha/GachaPerformerPlayerPanel"},
        {P::MENU_HELP_TOP, "Prefabs/Pages/Help/HelpTopPanel"},
        {P::MENU_HELP_SUB, "Prefabs/Pages/Help/HelpSubPanel"},
        {P::MENU_ITEM_LIST, "Prefabs/Pages/ItemList/ItemListPanel"},
        {P::CHARA_TOP, "Prefabs/Pages/Chara/CharaTopPanel"},
        {P::CHARA_PROFILE, "Prefabs/Pages/Chara/CharaProfilePanel"},
        {P::CHARA_GROWBOARD, "Prefabs/Pages/Chara/CharaGrowBoardPanel"},
        {P::ADVENTURE_TOP, "Prefabs/Pages/Adventure/AdventureTopPanel"},
        {P::QUEST_BATTLE, "Prefabs/Pages/Battle/QuestBattlePanel"},
        {P::PVP_BATTLE, "Prefabs/Pages/Pvp/PvpBattlePanel"},
        {P::TEST_BATTLE, "Prefabs/Pages/Battle/TestBattlePanel"},
        {P::FRIEND_TOP, "Prefabs/Pages/Friend/FriendTopPanel"},
        {P::FRIEND_LIST, "Prefabs/Pages/Friend/FriendListPanel"},
        {P::TRANSFER_TOP, "Prefabs/Pages/Transfer/TransferTopPanel"},
        {P::TRANSFER_ID_CREATE, "Prefabs/Pages/Transfer/TransferCreateIdPanel"},
        {P::TRANSFER_ID_CONFIRM, "Prefabs/Pages/Transfer/TransferIdConfirmPanel"},
        {P::TRANSFER_CONNECT, "Prefabs/Pages/Transfer/TransferChangeAccountPanel"},
        {P::TRANSFER_CHANGE_PASSWORD, "Prefabs/Pages/Transfer/TransferChangePasswordPanel"},
        {P::LOGIN_BONUS_NORMAL, "Prefabs/Pages/LoginBonus/LoginBonusNormalPanel"},
        {P::LOGIN_BONUS_SUB, "Prefabs/Pages/LoginBonus/LoginBonusSubPanel"},
        {P::MISSION_TOP, "Prefabs/Pages/Mission/MissionTopPanel"},
        {P::EVENT_01_TOP, "Prefabs/Pages/Event/EventType01/EventType01TopPanel"},
        {P::EVENT_01_RANKING, "Prefabs/Pages/Event/EventType01/EventType01RankingPanel"},
        {P::EVENT_01_REWARD, "Prefabs/Pages/Event/EventType01/EventType01RewardPanel"},
        {P::DEBUG_CHARA_POSE, "Prefabs/Pages/Debug/DebugCharaPosePanel"},
        {P::QUEST_DUMMY, "Prefabs/Pages/Tutorial/QuestDummyPanel"},
    };
    return table;
}

// Never fails for an unknown page: a miss in PAGES() yields PAGE_COMMON. With the table empty,
// every id currently resolves to that common path. The caller gets its own string copy.
std::string GetPagePath(DEFINE_APP::PAGE_ID id) {
    const auto& pages = PAGES();
    // find is used because operator[] isn't available on a const map and at() would throw on a
    // miss, which is an expected result here.
    auto it = pages.find(id);
    // The end() test must come before it->second, as dereferencing the end iterator is undefined.
    // Wrapping PAGE_COMMON in std::string gives both branches the same type.
    return it != pages.end() ? it->second : std::string(PAGE_COMMON);
}

// Returns a copy of the path registered for the panel, for example "Prefabs/Pages/Room/RoomPanel"
// for ROOM. Unlike GetPagePath there is no fallback, so callers must pass a registered id or be
// ready for std::out_of_range.
std::string GetPanelPath(DEFINE_APP::PANEL_ID id) {
    const auto& panels = PANELS();
    auto it = panels.find(id);
    // The lookup is done by hand instead of with at() so that the exception can name the panel.
    // The message carries both the key name and the numeric value; the cast to int32_t is what
    // gives std::to_string a plain integer to print.
    if (it == panels.end())
        throw std::out_of_range("DEFINE_PREFAB.PANELS has no template for panel " + DEFINE_APP::PanelKeyName(id) +
                                " (" + std::to_string(static_cast<int32_t>(id)) + ")");
    // Reached only when the id was found, so the iterator is valid here.
    return it->second;
}

// Flattens the per-group X-macro lists into one vector, in the order they are written. Each list
// applies DEFINE_PREFAB_ROW_ to its entries: an entry (FOO, "a/b") under "MODAL.CARD" becomes
// NamedPath{"MODAL.CARD", "FOO", "a/b"}, with #key turning the identifier into text. GROUP_ is
// expanded where the list is used, so it must be defined just before its list and undefined before
// the next value. A new list needs its own such block. Group names can be prefixes of others, as
// with "PARTS.QUEST" and "PARTS.QUEST.RESULT", so match them whole.
const std::vector<NamedPath>& NAMED_PATHS() {
    // The rows come from X-macro lists, which the formatter cannot lay out.
    // clang-format off
    static const std::vector<NamedPath> table = {

#define DEFINE_PREFAB_ROW_(key, path) NamedPath{GROUP_, #key, path},
#define GROUP_ "MODAL.ADVENTURE"
        DEFINE_PREFAB_MODAL_ADVENTURE(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.AGREEMENT"
        DEFINE_PREFAB_MODAL_AGREEMENT(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.CARD"
        DEFINE_PREFAB_MODAL_CARD(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.CHARA"
        DEFINE_PREFAB_MODAL_CHARA(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.COMMON"
        DEFINE_PREFAB_MODAL_COMMON(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.CONFIG"
        DEFINE_PREFAB_MODAL_CONFIG(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.EVENT"
        DEFINE_PREFAB_MODAL_EVENT(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.EXPLAIN"
        DEFINE_PREFAB_MODAL_EXPLAIN(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.FRIEND"
        DEFINE_PREFAB_MODAL_FRIEND(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.GACHA"
        DEFINE_PREFAB_MODAL_GACHA(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.HELP"
        DEFINE_PREFAB_MODAL_HELP(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.HOME"
        DEFINE_PREFAB_MODAL_HOME(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.INFO"
        DEFINE_PREFAB_MODAL_INFO(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.ITEM"
        DEFINE_PREFAB_MODAL_ITEM(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.LOGIN_BONUS"
        DEFINE_PREFAB_MODAL_LOGIN_BONUS(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.MENU"
        DEFINE_PREFAB_MODAL_MENU(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.MISSION"
        DEFINE_PREFAB_MODAL_MISSION(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.NOTICE"
        DEFINE_PREFAB_MODAL_NOTICE(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.PRESENT"
        DEFINE_PREFAB_MODAL_PRESENT(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.PVP"
        DEFINE_PREFAB_MODAL_PVP(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.QUEST"
        DEFINE_PREFAB_MODAL_QUEST(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.ROOM"
        DEFINE_PREFAB_MODAL_ROOM(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.SHOP"
        DEFINE_PREFAB_MODAL_SHOP(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "MODAL.TEMPLATE"
        DEFINE_PREFAB_MODAL_TEMPLATE(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.ADVENTURE"
        DEFINE_PREFAB_PARTS_ADVENTURE(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.AVATAR"
        DEFINE_PREFAB_PARTS_AVATAR(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.BANNER"
        DEFINE_PREFAB_PARTS_BANNER(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.BATTLE"
        DEFINE_PREFAB_PARTS_BATTLE(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.CARD"
        DEFINE_PREFAB_PARTS_CARD(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.CHARA"
        DEFINE_PREFAB_PARTS_CHARA(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.COMMON"
        DEFINE_PREFAB_PARTS_COMMON(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.EVENT.EVENT_TYPE01"
        DEFINE_PREFAB_PARTS_EVENT_EVENT_TYPE01(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.FRIEND"
        DEFINE_PREFAB_PARTS_FRIEND(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.GACHA"
        DEFINE_PREFAB_PARTS_GACHA(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.HELP"
        DEFINE_PREFAB_PARTS_HELP(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.HOME"
        DEFINE_PREFAB_PARTS_HOME(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.INFO"
        DEFINE_PREFAB_PARTS_INFO(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.ITEM"
        DEFINE_PREFAB_PARTS_ITEM(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.ITEM_LIST"
        DEFINE_PREFAB_PARTS_ITEM_LIST(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.MENU"
        DEFINE_PREFAB_PARTS_MENU(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.MISSION"
        DEFINE_PREFAB_PARTS_MISSION(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.NOTICE"
        DEFINE_PREFAB_PARTS_NOTICE(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.PRESENT"
        DEFINE_PREFAB_PARTS_PRESENT(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.PROTOCOL"
        DEFINE_PREFAB_PARTS_PROTOCOL(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.QUEST"
        DEFINE_PREFAB_PARTS_QUEST(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.QUEST.RESULT"
        DEFINE_PREFAB_PARTS_QUEST_RESULT(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.ROOM"
        DEFINE_PREFAB_PARTS_ROOM(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.SHOP"
        DEFINE_PREFAB_PARTS_SHOP(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.STORY"
        DEFINE_PREFAB_PARTS_STORY(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.SUPPORT"
        DEFINE_PREFAB_PARTS_SUPPORT(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PARTS.TUTORIAL"
        DEFINE_PREFAB_PARTS_TUTORIAL(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PERFORMER_PARTS.BATTLE"
        DEFINE_PREFAB_PERFORMER_PARTS_BATTLE(DEFINE_PREFAB_ROW_)
#undef GROUP_
#define GROUP_ "PERFORMER_PARTS.TAP"
        DEFINE_PREFAB_PERFORMER_PARTS_TAP(DEFINE_PREFAB_ROW_)
#undef GROUP_
#undef DEFINE_PREFAB_ROW_
    };
    // clang-format on
    return table;
}

}  // namespace DEFINE_PREFAB

namespace DEFINE_CORVANE {
// Asks AppPaths on every call and stores nothing here, so the result follows whatever AppPaths
// reports at that moment rather than a value fixed at startup.
std::string FILE_TEMP_PATH() { return AppPaths::temporaryCachePath(); }
}  // namespace DEFINE_CORVANE
