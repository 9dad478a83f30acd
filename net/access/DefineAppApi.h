/*
 * Supplies the strings and numbers that server calls are built from and their answers are tested
 * against. Most paths can be used as they stand, but one with a placeholder has to pass through
 * EventPath first, or the braces stay in the command. The paths are const char* constants, so ==
 * between two of them compares addresses; compare their text through std::string instead. The
 * lists are functions whose contents live in the .cpp file, so editing a list does not recompile
 * the users of this header. The error codes are plain int32_t values and compare directly with a
 * numeric code.
 */
#pragma once
// DEFINE_APP::API: the command path of every game-server call (also sent
// as "cmd"), the table lists of the login and download steps, and the
// error codes that screens test in failed answers.

#include <cstdint>
#include <string>
#include <vector>

namespace DEFINE_APP::API {

// Command paths. The event paths are formats: "{0:D3}" takes the event
// number, at least three digits (EventPath).
inline constexpr const char* DEBUG_USER_GAIN_ITEM = "debug/user/gain_item";
inline constexpr const char* DEBUG_USER_SHOP_BONUS = "debug/user/shop_bonus";
// Ends like the shop/transaction commands below but is a path of its own, so compare whole paths
// and not their last parts.
inline constexpr const char* DEBUG_USER_SHOP_TRANSACTION = "debug/user/shop_transaction";
inline constexpr const char* API_INDEX = "api/index";
inline constexpr const char* HOME = "user/home";
// IGNORE_SERVER_TIME_API is built from this constant, so a change of path here carries over to
// that list.
inline constexpr const char* MASTER = "util/master/get";
inline constexpr const char* RESUME = "util/resume";
inline constexpr const char* USER = "util/user";
inline constexpr const char* POLICY_GET_MESSAGE = "util/policy/get";
// Lies under "user/" while POLICY_GET_MESSAGE lies under "util/", so a test on the prefix would
// not catch both policy calls.
inline constexpr const char* POLICY_REGISTER = "user/policy/agree";
inline constexpr const char* AUTH_LOGIN = "auth/login";
inline constexpr const char* INFO_LIST = "info/list";
inline constexpr const char* BADGE_REMOVE = "badge/remove";
inline constexpr const char* TUTORIAL = "tutorial/step/update";
inline constexpr const char* TUTORIAL_GACHA_LIST = "tutorial/gacha/list";
inline constexpr const char* TUTORIAL_QUEST_SUPPORTER = "tutorial/quest/supporter";
// The tutorial has its own supporter, start and battle paths; code that matches QUEST_START or
// QUEST_BATTLE does not see these.
inline constexpr const char* TUTORIAL_QUEST_START = "tutorial/quest/start";
inline constexpr const char* TUTORIAL_QUEST_BATTLE = "tutorial/quest/battle";
inline constexpr const char* DECK_EDIT = "deck/edit";
inline constexpr const char* DECK_NAME_EDIT = "deck/edit/name";
// The path says "friend" where the constant says lending; the string is what is sent, so search
// for that when following a request.
inline constexpr const char* DECK_LENDING_SELECT = "deck/edit/friend";
inline constexpr const char* DECK_RESET = "deck/edit/reset";
inline constexpr const char* CARD_ENHANCE = "card/enhance";
inline constexpr const char* CARD_ILLUST_CHANGE = "card/illust/change";
inline constexpr const char* CARD_EVOLVE = "card/evolve";
inline constexpr const char* CARD_OVERLIMIT = "card/overlimit";
// The path ends in "changeroom" although the constant speaks of a costume. It is also a different
// command from ROOM_CHANGE_CHARA_COSTUME, which lies under "room/status/".
inline constexpr const char* CHARA_CHANGE_COSTUME = "chara/changeroom";
inline constexpr const char* CHARA_GIFT = "chara/gift";
inline constexpr const char* GROWBOARD_LIST = "growboard/list";
inline constexpr const char* GROWBOARD_RELEASE_PANEL = "growboard/release/panel";
inline constexpr const char* GROWBOARD_RELEASE_SHEET = "growboard/release/sheet";
inline constexpr const char* GACHA_LIST = "gacha/list";
// Extends GACHA_LIST, so a prefix test for "gacha/list" would match this command as well.
inline constexpr const char* GACHA_LIST_DETAIL = "gacha/list/detail";
inline constexpr const char* GACHA_EXEC = "gacha/exec";
inline constexpr const char* PROFILE_CHANGE = "user/param/change_profile";
inline constexpr const char* PROFILE_BIRTHDAY = "user/birthday";
inline constexpr const char* PROFILE_IMG_CHANGE = "user/param/change_profile_img";
inline constexpr const char* PROFILE_FAVORITE = "profile/favorite";
inline constexpr const char* PROFILE_ILLUST_TYPE = "user/param/change_illust_type";
inline constexpr const char* GET_OTHER_PROFILE = "user/param/get_other_profile";
inline constexpr const char* QUEST_START = "quest/start";
inline constexpr const char* QUEST_MAP = "quest/map";
inline constexpr const char* QUEST_RESULT = "quest/result";
inline constexpr const char* QUEST_SUPPORTER = "quest/supporter";
inline constexpr const char* QUEST_CONTINUE = "quest/continue";
// Extends QUEST_START by "/check": only a comparison of the whole path tells the check from the
// start itself.
inline constexpr const char* QUEST_CHECK = "quest/start/check";
inline constexpr const char* QUEST_LIST = "quest/list";
inline constexpr const char* QUEST_BATTLE = "quest/battle";
inline constexpr const char* QUEST_SKIP = "quest/skip";
inline constexpr const char* QUEST_RETIRE = "quest/retire";
inline constexpr const char* FRIEND_TOP = "user/friend/top";
inline constexpr const char* FRIEND_LIST = "user/friend/list";
inline constexpr const char* FRIEND_APPLY_LIST = "user/friend/list/request";
inline constexpr const char* FRIEND_APPROVE_LIST = "user/friend/list/approval_pending";
inline constexpr const char* FRIEND_SEARCH_LIST = "user/friend/search/list";
inline constexpr const char* FRIEND_REQUEST_SEND = "user/friend/request/send";
inline constexpr const char* FRIEND_APPROVE = "user/friend/request/approve";
inline constexpr const char* FRIEND_REJECT = "user/friend/request/reject";
inline constexpr const char* FRIEND_DETAIL = "user/friend/detail";
inline constexpr const char* FRIEND_DELETE = "user/friend/delete";
inline constexpr const char* FRIEND_CANCEL = "user/friend/request/cancel";
inline constexpr const char* FRIEND_SEARCH = "user/friend/search/exec";
inline constexpr const char* STAMINA_RECOVER_BY_CRYSTAL = "user/recover/stamina";
// STAMINA_RECOVER_BY_CRYSTAL is this path without "/item", so a prefix match on the crystal
// command would also take in the item one.
inline constexpr const char* STAMINA_RECOVER_BY_ITEM = "user/recover/stamina/item";
inline constexpr const char* PRESENT_LIST = "present/list";
inline constexpr const char* PRESENT_RECEIVE = "present/receive";
inline constexpr const char* PRESENT_RECEIVE_LOG = "present/receive/log";
// The four transfer commands share the "portal/manage/" prefix, and the word transfer is in none
// of the strings.
inline constexpr const char* TRANSFER_TOP = "portal/manage/top";
inline constexpr const char* TRANSFER_CREATE = "portal/manage/create";
inline constexpr const char* TRANSFER_CONNECT = "portal/manage/connect";
inline constexpr const char* TRANSFER_CHANGE_PASSWORD = "portal/manage/change_password";
inline constexpr const char* SHOP_BIRTHDAY_UPDATE = "shop/birthday/update";
inline constexpr const char* SHOP_TRANSACTION_LIST = "shop/transaction/list";
inline constexpr const char* SHOP_TRANSACTION_CHECK = "shop/transaction/check";
inline constexpr const char* SHOP_TRANSACTION_FINISH = "shop/transaction/finish";
inline constexpr const char* EXCHANGE_LIST = "exchange/list";
inline constexpr const char* EXCHANGE_EXEC = "exchange/exec";
inline constexpr const char* LOGIN_BONUS_CHECK = "loginbonus/check";
inline constexpr const char* MISSION_LIST = "mission/list";
inline constexpr const char* MISSION_RECEIVE = "mission/receive";
inline constexpr const char* MISSION_RECEIVE_ALL = "mission/receive/all";
inline constexpr const char* STORY_MAIN_START = "story/main/start";
inline constexpr const char* STORY_CHARA_START = "story/chara/start";
// A plain path without a placeholder, unlike the event commands further down: the event number is
// not part of it and EventPath is not needed.
inline constexpr const char* STORY_EVENT_START = "story/event/start";
inline constexpr const char* STORY_CROSS_START = "story/cross/start";
inline constexpr const char* STORY_EXTRA_START = "story/extra/start";
inline constexpr const char* ROOM_STATUS = "room/status";
inline constexpr const char* UPDATE_ROOM = "room/status/update_room";
inline constexpr const char* ROOM_STATUS_CHANGE_CHARA = "room/status/change_chara";
inline constexpr const char* ROOM_CHANGE_CHARA_COSTUME = "room/status/change_chara_costume";
inline constexpr const char* ROOM_SHOP_BUY = "room/shop/buy";
inline constexpr const char* ROOM_SHOP_SELL = "room/shop/sell";
inline constexpr const char* ROOM_EXTEND_CAPACITY = "room/status/extend_capacity";
// A finished path no longer equals its format: "event/007/top" does not match this constant. To
// recognise such a command, build the path for the same event number and compare with that.
inline constexpr const char* EVENT_TOP = "event/{0:D3}/top";
// The exception among the event constants: it has no placeholder, so it is used as it stands.
inline constexpr const char* EVENT_RANKING = "ranking/list";
// The event quest paths mirror start, battle, result, continue, skip and map of the plain quest
// commands, but a test against QUEST_START or its neighbours does not cover them.
inline constexpr const char* EVENT_QUEST_START = "event/{0:D3}/quest/start";
inline constexpr const char* EVENT_QUEST_BATTLE = "event/{0:D3}/quest/battle";
inline constexpr const char* EVENT_QUEST_RESULT = "event/{0:D3}/quest/result";
inline constexpr const char* EVENT_QUEST_CONTINUE = "event/{0:D3}/quest/continue";
inline constexpr const char* EVENT_QUEST_SKIP = "event/{0:D3}/quest/skip";
inline constexpr const char* EVENT_QUEST_MAP = "event/{0:D3}/quest/map";

// An event command path for an event number (7 gives "event/007/top").
std::string EventPath(const char* format, int32_t eventId);

// User tables fetched first after login outside the tutorial.
inline constexpr const char* FIRST_NEED_USER_TABLES =
    "user_chara,user_card,user_deck,user_quest,user_item,user_favorite_deck";
// The master tables the login answer's master update fetches first.
const std::vector<std::string>& FIRST_NEED_MASTER_TABLES();
// Answers to these commands leave the server-time clock alone.
const std::vector<std::string>& IGNORE_SERVER_TIME_API();
// Kept for completeness; nothing reads them.
const std::vector<std::string>& BEFORE_DL_NEED_MASTER_TABLES();
const std::vector<std::string>& SSL_LIST();

// These are codes apart from SERVER_STATUS, which holds the values of `status`; the two sets must
// not be compared with each other. Being integers and not an enum, they leave room for codes
// without a name, such as SILENT_END_CODE.
struct ERROR_CODE {
    static constexpr int32_t USER_PAIDCOIN_OVER_LIMIT = 2412;
    // ONLY_CANCEL_ERROR_CODE in DefineAppAccess.h repeats this number as a literal, so a change
    // here has to be made there too.
    static constexpr int32_t ERR_SHOP_NOT_OPEN = 2416;
    static constexpr int32_t USER_FRIEND_REQUEST_ALREADY = 1120;
    static constexpr int32_t USER_FRIEND_REQUEST_MAX = 1124;
    static constexpr int32_t ERR_USER_FRIEND_STATUS_REQUEST = 1132;
    // The other number that ONLY_CANCEL_ERROR_CODE repeats as a literal; keep the two in step.
    static constexpr int32_t EVENT_NOT_OPEN = 8001;
    static constexpr int32_t STAMINA_OVER_LIMIT = 1125;
    static constexpr int32_t CHANGE_DATA = 2325;
};

// The code that ends a call silently (it has no name in the table above).
inline constexpr int32_t SILENT_END_CODE = 9000;

}  // namespace DEFINE_APP::API
