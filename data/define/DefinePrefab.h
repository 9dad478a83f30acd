/*
 * Keeps the text of each grouped template path in one place, an X-list entry, and turns the lists
 * into typed compile-time constants. A list macro declares nothing by itself: the namespaces
 * further down hand it a small macro that makes one string_view per entry, so a caller writes
 * DEFINE_PREFAB::MODAL::CARD::CARD_DETAIL_MODAL. The list macros stay defined after the header
 * ends, so the same entries can be expanded again with another macro, for instance to build a
 * table. Pages and panels are looked up by id through functions instead, where a page without an
 * entry falls back to the common template and a panel without one throws.
 */
#pragma once
// DEFINE_PREFAB: the paths of the stored view templates that every view is
// created from: the panel templates by panel id, the common page template, a
// few fixed templates, and one group of named paths per screen area. Named
// paths follow one rule: "Prefabs/Modal/" or "Prefabs/Parts/", the group's
// folders, then the key, each upper-snake name written as joined capitalised
// words (MODAL.CARD.CARD_DETAIL_MODAL is "Prefabs/Modal/Card/CardDetailModal").
// Three keys spell their last part their own way: PARTS.CARD.CARD_DATA_VIEW_M_UISHINY
// ("CardDataViewM_UIShiny"), PARTS.ROOM.ROOM_PLANE_LWALL and ROOM_PLANE_RWALL
// ("RoomPlaneLWall", "RoomPlaneRWall").
// DEFINE_CORVANE holds the one platform path of the logger.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/define/DefineApp.h"

namespace DEFINE_PREFAB {

// The five roots end in a slash, so folder and name can be appended directly: ROOT_MODAL followed
// by "Card/CardDetailModal" gives the path of CARD_DETAIL_MODAL. Joining needs a std::string
// first, as string_view has no such operator in C++20. The constants and lists below spell their
// paths in full and do not use the roots, so changing a root changes none of them.
inline constexpr std::string_view ROOT = "Prefabs/";
inline constexpr std::string_view ROOT_PAGES = "Prefabs/Pages/";
inline constexpr std::string_view ROOT_PARTS = "Prefabs/Parts/";
inline constexpr std::string_view ROOT_LOADER = "Prefabs/Loader/";
inline constexpr std::string_view ROOT_MODAL = "Prefabs/Modal/";
// The fallback of GetPagePath. With PAGES empty, this one template serves each page id, so a
// change here reaches them all until PAGES gets entries.
inline constexpr std::string_view PAGE_COMMON = "Prefabs/Pages/Common/CommonPage";
// Lies directly under ROOT_LOADER, with no group folder between the root and the name.
inline constexpr std::string_view LOADER_BASE = "Prefabs/Loader/LoadingView";
// The same text as PARTS::TUTORIAL::TUTORIAL_VIEWER in the lists below. The two are separate
// literals, so a moved template has to be changed in both places; nothing here compares them.
inline constexpr std::string_view TUTORIAL_VIEWER = "Prefabs/Parts/Tutorial/TutorialViewer";

// Page templates by page id: empty, so every page uses PAGE_COMMON.
const std::map<DEFINE_APP::PAGE_ID, std::string>& PAGES();
// Loader templates by loader type: empty and read by nothing.
const std::map<int32_t, std::string>& LOADER();
// Panel templates by panel id. NONE, CHARA_TRUST, CHARA_COSTUME_CHANGE,
// FRIEND_REQUEST and FRIEND_MESSAGE have no entry.
const std::map<DEFINE_APP::PANEL_ID, std::string>& PANELS();

// A page's template: its PAGES entry, else PAGE_COMMON.
std::string GetPagePath(DEFINE_APP::PAGE_ID id);
// A panel's template; a panel without an entry throws std::out_of_range
// naming the panel.
std::string GetPanelPath(DEFINE_APP::PANEL_ID id);

// Every named path of the groups below with its group and key, in the order
// of the groups (for the template registry and for checks).
struct NamedPath {
    // Levels are joined by dots, while an underscore belongs to a single level. The first level is
    // needed to tell groups apart, since MODAL.CARD and PARTS.CARD both end in CARD. The three
    // members are views and own no text, so they must refer to storage that outlives the record,
    // as string literals do.
    std::string_view group;  // "MODAL.CARD", "PARTS.QUEST.RESULT", ...
    // The constant's name as text, without its group. C++ only forces keys to be unique within one
    // namespace, so group and key together identify an entry.
    std::string_view key;
    // The complete path from "Prefabs/" on. The group cannot be worked out from it:
    // "Prefabs/Parts/Battle/" is the folder of both PARTS.BATTLE and PERFORMER_PARTS.BATTLE.
    std::string_view path;
};
// The key and path of a record can be matched with ==, which on string_view compares the
// characters and respects upper and lower case.
const std::vector<NamedPath>& NAMED_PATHS();

// The groups as X-lists: X(KEY, "path").
#define DEFINE_PREFAB_MODAL_ADVENTURE(X) X(ADVENTURE_CONFIG_MODAL, "Prefabs/Modal/Adventure/AdventureConfigModal")
// A new group takes two steps in this header: a list macro like this one, and a namespace below
// that expands it. A list that no namespace expands compiles without complaint but yields no
// constant.
#define DEFINE_PREFAB_MODAL_AGREEMENT(X) X(AGREEMENT_MODAL, "Prefabs/Modal/Agreement/AgreementModal")
// The backslash must be the last character on each line but the final one, or the list ends early.
// Lines are joined before comments are removed, so a // comment after an entry would swallow the
// entries that follow; notes belong above the #define. Entries have no commas between them because
// the applied macro supplies its own semicolon. The folder comes from the group and not from the
// key, which is why the DECK_ keys also live in "Prefabs/Modal/Card/".
#define DEFINE_PREFAB_MODAL_CARD(X) \
    X(CARD_AWAKENING_CONFIRM_MODAL, "Prefabs/Modal/Card/CardAwakeningConfirmModal") \
    X(CARD_DETAIL_MODAL, "Prefabs/Modal/Card/CardDetailModal") \
    X(CARD_ENHANCE_RESULT_MODAL, "Prefabs/Modal/Card/CardEnhanceResultModal") \
    X(CARD_EVOLVE_RESULT_MODAL, "Prefabs/Modal/Card/CardEvolveResultModal") \
    X(CARD_FULL_SCREEN_MODAL, "Prefabs/Modal/Card/CardFullScreenModal") \
    X(CARD_OVERLIMIT_RESULT_MODAL, "Prefabs/Modal/Card/CardOverlimitResultModal") \
    X(CARD_SELECT_MODAL, "Prefabs/Modal/Card/CardSelectModal") \
    X(CARD_SORT_FILTER_MODAL, "Prefabs/Modal/Card/CardSortFilterModal") \
    X(DECK_EDIT_AUTO_DETAIL_MODAL, "Prefabs/Modal/Card/DeckEditAutoDetailModal") \
    X(DECK_EDIT_AUTO_SET_MODAL, "Prefabs/Modal/Card/DeckEditAutoSetModal") \
    X(DECK_EDIT_CARD_CHANGE_MODAL, "Prefabs/Modal/Card/DeckEditCardChangeModal") \
    X(DECK_EDIT_CARD_SELECT_MODAL, "Prefabs/Modal/Card/DeckEditCardSelectModal") \
    X(DECK_EDIT_CHARA_SELECT_MODAL, "Prefabs/Modal/Card/DeckEditCharaSelectModal") \
    X(DECK_NAME_CHANGE_MODAL, "Prefabs/Modal/Card/DeckNameChangeModal")
// CHARA_PROFILE_COSTUME_CHANGE_MODAL is a named path and is separate from the panel id
// CHARA_COSTUME_CHANGE. The panel has no template entry, so GetPanelPath throws for it even though
// this similar name exists.
#define DEFINE_PREFAB_MODAL_CHARA(X) \
    X(CHARA_GIFT_MODAL, "Prefabs/Modal/Chara/CharaGiftModal") \
    X(CHARA_GROW_BOARD_SHEET_RELEASE_MODAL, "Prefabs/Modal/Chara/CharaGrowBoardSheetReleaseModal") \
    X(CHARA_POWER_DETAIL_MODAL, "Prefabs/Modal/Chara/CharaPowerDetailModal") \
    X(CHARA_PROFILE_COSTUME_CHANGE_MODAL, "Prefabs/Modal/Chara/CharaProfileCostumeChangeModal") \
    X(CHARA_TRUST_REWARD_LIST_MODAL, "Prefabs/Modal/Chara/CharaTrustRewardListModal")
// These templates sit in "Prefabs/Modal/Common/". PAGE_COMMON and the PARTS.COMMON group use other
// folders named Common, under Pages and Parts, so the last folder alone does not tell them apart.
#define DEFINE_PREFAB_MODAL_COMMON(X) \
    X(ACCESS_ERROR_RETRY_CANCEL_MODAL, "Prefabs/Modal/Common/AccessErrorRetryCancelModal") \
    X(CURTAIN_MODAL, "Prefabs/Modal/Common/CurtainModal") \
    X(FILE_SIZE_MODAL, "Prefabs/Modal/Common/FileSizeModal") \
    X(ONE_BTN_MODAL, "Prefabs/Modal/Common/OneBtnModal") \
    X(TWO_BTN_MODAL, "Prefabs/Modal/Common/TwoBtnModal")
#define DEFINE_PREFAB_MODAL_CONFIG(X) X(CONFIG_MODAL, "Prefabs/Modal/Config/ConfigModal")
#define DEFINE_PREFAB_MODAL_EVENT(X) \
    X(EVENT_POINT_ACHIEVED_MODAL, "Prefabs/Modal/Event/EventPointAchievedModal") \
    X(EVENT_RANKING_REWARD_ACQUIRE_MODAL, "Prefabs/Modal/Event/EventRankingRewardAcquireModal")
// BALLON has a single O in both key and path, and the naming rule carries the letters over as they
// stand. A search for BALLOON finds only CHARA_STAND_BALLOON_DATA_VIEW in PARTS.CHARA.
#define DEFINE_PREFAB_MODAL_EXPLAIN(X) \
    X(EXPLAIN_BALLON_MODAL, "Prefabs/Modal/Explain/ExplainBallonModal") \
    X(EXPLAIN_MODAL, "Prefabs/Modal/Explain/ExplainModal")
#define DEFINE_PREFAB_MODAL_FRIEND(X) X(FRIEND_ID_SEARCH_MODAL, "Prefabs/Modal/Friend/FriendIdSearchModal")
#define DEFINE_PREFAB_MODAL_GACHA(X) \
    X(GACHA_CONFIRM_MODAL, "Prefabs/Modal/Gacha/GachaConfirmModal") \
    X(GACHA_INFO_MODAL, "Prefabs/Modal/Gacha/GachaInfoModal")
#define DEFINE_PREFAB_MODAL_HELP(X) X(HELP_DETAIL_MODAL, "Prefabs/Modal/Help/HelpDetailModal")
// Each underscore starts a new capital, so PROFILE_BIRTH_DAY_INPUT_MODAL gives
// "ProfileBirthDayInputModal" with a capital D. The shop group writes BIRTHDAY as one word and
// gets "Birthday". Abbreviations are treated as ordinary words, so BG becomes "Bg".
#define DEFINE_PREFAB_MODAL_HOME(X) \
    X(EXCHANGE_CONFIRM_MODAL, "Prefabs/Modal/Home/ExchangeConfirmModal") \
    X(HOME_BG_SELECT_MODAL, "Prefabs/Modal/Home/HomeBgSelectModal") \
    X(PROFILE_BIRTH_DAY_INPUT_MODAL, "Prefabs/Modal/Home/ProfileBirthDayInputModal") \
    X(STAMINA_RECOVERY_CONFIRMATION_MODAL, "Prefabs/Modal/Home/StaminaRecoveryConfirmationModal") \
    X(STAMINA_RECOVERY_SELECT_MODAL, "Prefabs/Modal/Home/StaminaRecoverySelectModal") \
    X(USER_PROFILE_CHANGE_MODAL, "Prefabs/Modal/Home/UserProfileChangeModal")
#define DEFINE_PREFAB_MODAL_INFO(X) X(INFO_MODAL, "Prefabs/Modal/Info/InfoModal")
#define DEFINE_PREFAB_MODAL_ITEM(X) X(ITEM_GROUP_DETAIL_MODAL, "Prefabs/Modal/Item/ItemGroupDetailModal")
// The underscore in LOGIN_BONUS joins two words of one folder name, "LoginBonus"; it does not open
// a subfolder. The constants therefore sit one level below MODAL, in MODAL::LOGIN_BONUS.
#define DEFINE_PREFAB_MODAL_LOGIN_BONUS(X) X(LOGIN_BONUS_SUB_MODAL, "Prefabs/Modal/LoginBonus/LoginBonusSubModal")
#define DEFINE_PREFAB_MODAL_MENU(X) \
    X(MENU_MODAL, "Prefabs/Modal/Menu/MenuModal") \
    X(TITLE_MENU_MODAL, "Prefabs/Modal/Menu/TitleMenuModal")
#define DEFINE_PREFAB_MODAL_MISSION(X) X(MISSION_RECEIVE_MODAL, "Prefabs/Modal/Mission/MissionReceiveModal")
// Modal templates only. Similar names in PARTS.NOTICE are different templates:
// USER_CHARA_TRUST_RANK_UP_MODAL is under "Prefabs/Modal/Notice/", while
// USER_CHARA_TRUST_RANK_UP_DATA_VIEW is under "Prefabs/Parts/Notice/".
#define DEFINE_PREFAB_MODAL_NOTICE(X) \
    X(FRIEND_POINT_NOTICE_MODAL, "Prefabs/Modal/Notice/FriendPointNoticeModal") \
    X(RELEASED_CHARA_NOTICE_MODAL, "Prefabs/Modal/Notice/ReleasedCharaNoticeModal") \
    X(REWARD_NOTICE_MODAL, "Prefabs/Modal/Notice/RewardNoticeModal") \
    X(USER_CHARA_TRUST_RANK_UP_MODAL, "Prefabs/Modal/Notice/UserCharaTrustRankUpModal") \
    X(USER_RANK_UP_MODAL, "Prefabs/Modal/Notice/UserRankUpModal")
#define DEFINE_PREFAB_MODAL_PRESENT(X) \
    X(PRESENT_BOX_MODAL, "Prefabs/Modal/Present/PresentBoxModal") \
    X(PRESENT_HISTORY_MODAL, "Prefabs/Modal/Present/PresentHistoryModal") \
    X(PRESENT_RECEIVED_MODAL, "Prefabs/Modal/Present/PresentReceivedModal")
#define DEFINE_PREFAB_MODAL_PVP(X) X(PVP_RESULT_REWARD_LIST_MODAL, "Prefabs/Modal/Pvp/PvpResultRewardListModal")
// FRIEND_REQUEST_MODAL belongs to this group and its folder is Quest, so it is not found in
// MODAL.FRIEND. It is also unrelated to the panel id FRIEND_REQUEST, which has no panel template
// and makes GetPanelPath throw.
#define DEFINE_PREFAB_MODAL_QUEST(X) \
    X(FRIEND_REQUEST_MODAL, "Prefabs/Modal/Quest/FriendRequestModal") \
    X(NORMAL_QUEST_SKIP_CONFIRM_MODAL, "Prefabs/Modal/Quest/NormalQuestSkipConfirmModal") \
    X(QUEST_APPEAR_ITEM_LIST_MODAL, "Prefabs/Modal/Quest/QuestAppearItemListModal") \
    X(QUEST_CONTINUE_MODAL, "Prefabs/Modal/Quest/QuestContinueModal") \
    X(QUEST_MENU_MODAL, "Prefabs/Modal/Quest/QuestMenuModal") \
    X(QUEST_RESTORE_CONFIRM_MODAL, "Prefabs/Modal/Quest/QuestRestoreConfirmModal") \
    X(QUEST_STATUS_EFFECT_MODAL, "Prefabs/Modal/Quest/QuestStatusEffectModal") \
    X(QUEST_TICKET_CONSUME_MODAL, "Prefabs/Modal/Quest/QuestTicketConsumeModal") \
    X(SHORTAGE_STAMINA_MODAL, "Prefabs/Modal/Quest/ShortageStaminaModal") \
    X(TREASURE_GET_MODAL, "Prefabs/Modal/Quest/TreasureGetModal")
// Several keys differ by one word in the middle, so check the whole key when picking one:
// ROOM_SHOP_CONFIRM_BUY_MODAL and ROOM_SHOP_CONFIRM_BUY_TOGETHER_MODAL, or ROOM_COSTUME_MODAL and
// ROOM_COSTUME_CHANGE_MODAL. All of them have the same type, so the compiler accepts a mix-up.
#define DEFINE_PREFAB_MODAL_ROOM(X) \
    X(ROOM_CHARA_SELECT_MODAL, "Prefabs/Modal/Room/RoomCharaSelectModal") \
    X(ROOM_COSTUME_CHANGE_MODAL, "Prefabs/Modal/Room/RoomCostumeChangeModal") \
    X(ROOM_COSTUME_MODAL, "Prefabs/Modal/Room/RoomCostumeModal") \
    X(ROOM_FULL_STORAGE_MODAL, "Prefabs/Modal/Room/RoomFullStorageModal") \
    X(ROOM_ITEM_INFO_MODAL, "Prefabs/Modal/Room/RoomItemInfoModal") \
    X(ROOM_SHOP_CONFIRM_BUY_MODAL, "Prefabs/Modal/Room/RoomShopConfirmBuyModal") \
    X(ROOM_SHOP_CONFIRM_BUY_TOGETHER_MODAL, "Prefabs/Modal/Room/RoomShopConfirmBuyTogetherModal") \
    X(ROOM_SHOP_ITEM_MODAL, "Prefabs/Modal/Room/RoomShopItemModal") \
    X(ROOM_SHOP_SUCCESS_BUY_MODAL, "Prefabs/Modal/Room/RoomShopSuccessBuyModal") \
    X(ROOM_SHOP_SUCCESS_BUY_TOGETHER_MODAL, "Prefabs/Modal/Room/RoomShopSuccessBuyTogetherModal") \
    X(ROOM_STORAGE_EXTEND_MODAL, "Prefabs/Modal/Room/RoomStorageExtendModal") \
    X(ROOM_STORAGE_EXTEND_SUCCESS_MODAL, "Prefabs/Modal/Room/RoomStorageExtendSuccessModal") \
    X(ROOM_STORAGE_ITEM_MODAL, "Prefabs/Modal/Room/RoomStorageItemModal") \
    X(ROOM_STORAGE_SALE_FURNITURE_CONFIRM_MODAL, "Prefabs/Modal/Room/RoomStorageSaleFurnitureConfirmModal") \
    X(ROOM_STORAGE_SALE_FURNITURE_SUCCESS_MODAL, "Prefabs/Modal/Room/RoomStorageSaleFurnitureSuccessModal")
// SHOP_BIRTHDAY_MODAL becomes "ShopBirthdayModal" because BIRTHDAY has no underscore inside.
// Adding one to the key would call for "BirthDay" in the path under the naming rule.
#define DEFINE_PREFAB_MODAL_SHOP(X) \
    X(PURCHASE_COMPLETE_MODAL, "Prefabs/Modal/Shop/PurchaseCompleteModal") \
    X(SHOP_BIRTHDAY_CONFIRM_MODAL, "Prefabs/Modal/Shop/ShopBirthdayConfirmModal") \
    X(SHOP_BIRTHDAY_MODAL, "Prefabs/Modal/Shop/ShopBirthdayModal") \
    X(SHOP_ITEM_DETAIL_MODAL, "Prefabs/Modal/Shop/ShopItemDetailModal") \
    X(SHOP_ITEM_LIST_MODAL, "Prefabs/Modal/Shop/ShopItemListModal") \
    X(SHOP_PROTOCOL_MODAL, "Prefabs/Modal/Shop/ShopProtocolModal")
// The entry split over two lines is still one X(...) call with two arguments; the break after the
// comma is allowed because the backslash joins the lines first. Key and path of that entry must be
// edited together.
#define DEFINE_PREFAB_MODAL_TEMPLATE(X) \
    X(LARGE_HORIZONTAL_SCROLL_TEMPLATE_MODAL, "Prefabs/Modal/Template/LargeHorizontalScrollTemplateModal") \
    X(LARGE_TEMPLATE_MODAL, "Prefabs/Modal/Template/LargeTemplateModal") \
    X(LARGE_VERTICAL_DATA_VIEW_LIST_SCROLL_TEMPLATE_MODAL, \
      "Prefabs/Modal/Template/LargeVerticalDataViewListScrollTemplateModal") \
    X(LARGE_VERTICAL_SCROLL_TEMPLATE_MODAL, "Prefabs/Modal/Template/LargeVerticalScrollTemplateModal") \
    X(MEDIUM_TEMPLATE_MODAL, "Prefabs/Modal/Template/MediumTemplateModal") \
    X(MEDIUM_VERTICAL_SCROLL_TEMPLATE_MODAL, "Prefabs/Modal/Template/MediumVerticalScrollTemplateModal") \
    X(SMALL_TEMPLATE_MODAL, "Prefabs/Modal/Template/SmallTemplateModal")
#define DEFINE_PREFAB_PARTS_ADVENTURE(X) X(ADVENTURE_LOG_DATA_VIEW, "Prefabs/Parts/Adventure/AdventureLogDataView")
#define DEFINE_PREFAB_PARTS_AVATAR(X) X(AVATAR_MODEL_ROOT, "Prefabs/Parts/Avatar/AvatarModelRoot")
#define DEFINE_PREFAB_PARTS_BANNER(X) \
    X(BANNER_DATA_VIEW, "Prefabs/Parts/Banner/BannerDataView") \
    X(NORMAL_BANNER, "Prefabs/Parts/Banner/NormalBanner")
// QUEST_BATTLE_RESULT is in the Battle folder, not in "Prefabs/Parts/Quest/Result/", where the
// QUEST_RESULT_ keys live. The performer list near the end also places its templates in this
// folder, so a name added here must not clash with one there.
#define DEFINE_PREFAB_PARTS_BATTLE(X) \
    X(BATTLE_DECK_EFFECT_RECOVERY, "Prefabs/Parts/Battle/BattleDeckEffectRecovery") \
    X(BATTLE_DECK_PLAYER_DATA_VIEW, "Prefabs/Parts/Battle/BattleDeckPlayerDataView") \
    X(BATTLE_DECK_QUEST_ENEMY_DATA_VIEW, "Prefabs/Parts/Battle/BattleDeckQuestEnemyDataView") \
    X(BATTLE_SCREEN_TEXT_EFFECT, "Prefabs/Parts/Battle/BattleScreenTextEffect") \
    X(BATTLE_SKILL_CUT_IN_NOTICE, "Prefabs/Parts/Battle/BattleSkillCutInNotice") \
    X(BATTLE_VALUE_TEXT_EFFECT, "Prefabs/Parts/Battle/BattleValueTextEffect") \
    X(QUEST_BATTLE_RESULT, "Prefabs/Parts/Battle/QuestBattleResult")
// A one-letter word is capitalised like the others, so CARD_DATA_VIEW_M ends in "ViewM".
// CARD_DATA_VIEW_M_UISHINY is the one path in these lists that keeps an underscore, so a path
// generated from the key by the rule alone would come out as "CardDataViewMUishiny" and miss it.
// CARD_DATA_SHINY_VIEW is a separate entry with its words in another order.
#define DEFINE_PREFAB_PARTS_CARD(X) \
    X(ALBUM_CARD_DATA_VIEW, "Prefabs/Parts/Card/AlbumCardDataView") \
    X(CARD_AWAKENING_DATA_VIEW, "Prefabs/Parts/Card/CardAwakeningDataView") \
    X(CARD_DATA_SHINY_VIEW, "Prefabs/Parts/Card/CardDataShinyView") \
    X(CARD_DATA_VIEW, "Prefabs/Parts/Card/CardDataView") \
    X(CARD_DATA_VIEW_M, "Prefabs/Parts/Card/CardDataViewM") \
    X(CARD_DATA_VIEW_M_UISHINY, "Prefabs/Parts/Card/CardDataViewM_UIShiny") \
    X(CARD_FILTER_TOGGLE_DATA_VIEW, "Prefabs/Parts/Card/CardFilterToggleDataView") \
    X(DECK_DATA_VIEW, "Prefabs/Parts/Card/DeckDataView") \
    X(DECK_EDIT_CARD_DATA_VIEW, "Prefabs/Parts/Card/DeckEditCardDataView") \
    X(DECK_EDIT_CHARA_DATA_VIEW, "Prefabs/Parts/Card/DeckEditCharaDataView")
#define DEFINE_PREFAB_PARTS_CHARA(X) \
    X(CHARA_COSTUME_DATA_VIEW, "Prefabs/Parts/Chara/CharaCostumeDataView") \
    X(CHARA_ICON_DATA_VIEW, "Prefabs/Parts/Chara/CharaIconDataView") \
    X(CHARA_LONG_DATA_VIEW, "Prefabs/Parts/Chara/CharaLongDataView") \
    X(CHARA_MESSAGE_DATA_VIEW, "Prefabs/Parts/Chara/CharaMessageDataView") \
    X(CHARA_PROFILE_COSTUME_DATA_VIEW, "Prefabs/Parts/Chara/CharaProfileCostumeDataView") \
    X(CHARA_STAND_BALLOON_DATA_VIEW, "Prefabs/Parts/Chara/CharaStandBalloonDataView") \
    X(CHARA_STAND_DATA_VIEW, "Prefabs/Parts/Chara/CharaStandDataView") \
    X(CHARA_TRUST_REWARD_DATA_VIEW, "Prefabs/Parts/Chara/CharaTrustRewardDataView") \
    X(GROW_PANEL_DATA_VIEW, "Prefabs/Parts/Chara/GrowPanelDataView") \
    X(TRUST_METER_DATA_VIEW, "Prefabs/Parts/Chara/TrustMeterDataView")
#define DEFINE_PREFAB_PARTS_COMMON(X) \
    X(ACTOR_CHARA_DATA_VIEW, "Prefabs/Parts/Common/ActorCharaDataView") \
    X(TOAST_NOTICE_DATA_VIEW, "Prefabs/Parts/Common/ToastNoticeDataView")
// The macro name cannot show where one level ends: this list is the group
// PARTS.EVENT.EVENT_TYPE01, so its folder is "Event/EventType01/". Digits stay attached to their
// word, so TYPE01 turns into "Type01". Its namespace below has to be nested two deep inside PARTS
// to match.
#define DEFINE_PREFAB_PARTS_EVENT_EVENT_TYPE01(X) \
    X(EVENT_ITEM_INFO_VIEW, "Prefabs/Parts/Event/EventType01/EventItemInfoView") \
    X(EVENT_POINT_ACHIEVED_DATA_VIEW, "Prefabs/Parts/Event/EventType01/EventPointAchievedDataView") \
    X(EVENT_POINT_REWARD_DATA_VIEW, "Prefabs/Parts/Event/EventType01/EventPointRewardDataView") \
    X(EVENT_RANKING_DATA_VIEW, "Prefabs/Parts/Event/EventType01/EventRankingDataView") \
    X(EVENT_RANKING_REWARD_DATA_VIEW, "Prefabs/Parts/Event/EventType01/EventRankingRewardDataView") \
    X(EVENT_RANKING_REWARD_ITEM_INFO_VIEW, "Prefabs/Parts/Event/EventType01/EventRankingRewardItemInfoView") \
    X(RESULT_REWARD_VIEW, "Prefabs/Parts/Event/EventType01/ResultRewardView")
#define DEFINE_PREFAB_PARTS_FRIEND(X) X(FRIEND_DATA_VIEW, "Prefabs/Parts/Friend/FriendDataView")
// PICK_UP counts as two words and gives "PickUp", just as CUT_IN gives "CutIn" in the battle and
// quest groups.
#define DEFINE_PREFAB_PARTS_GACHA(X) \
    X(GACHA_CARD_LIST_DATA_VIEW, "Prefabs/Parts/Gacha/GachaCardListDataView") \
    X(GACHA_ICON_DATA_VIEW, "Prefabs/Parts/Gacha/GachaIconDataView") \
    X(GACHA_PICK_UP_DATA_VIEW, "Prefabs/Parts/Gacha/GachaPickUpDataView") \
    X(GACHA_SHOP_DATA_VIEW, "Prefabs/Parts/Gacha/GachaShopDataView")
#define DEFINE_PREFAB_PARTS_HELP(X) \
    X(HELP_CATEGORY_DATA_VIEW, "Prefabs/Parts/Help/HelpCategoryDataView") \
    X(HELP_DETAIL_DATA_VIEW, "Prefabs/Parts/Help/HelpDetailDataView")
// The key prefix does not choose the folder here either: the EXCHANGE_ and RECOVERY_ templates are
// home parts and sit in "Prefabs/Parts/Home/". EXCHANGE_NEED_ITEM_COUNTER also shows that a part's
// key need not end in DATA_VIEW.
#define DEFINE_PREFAB_PARTS_HOME(X) \
    X(EXCHANGE_ITEM_DATA_VIEW, "Prefabs/Parts/Home/ExchangeItemDataView") \
    X(EXCHANGE_NEED_ITEM_COUNTER, "Prefabs/Parts/Home/ExchangeNeedItemCounter") \
    X(EXCHANGE_SHOP_DATA_VIEW, "Prefabs/Parts/Home/ExchangeShopDataView") \
    X(HOME_BG_THUMBNAIL_DATA_VIEW, "Prefabs/Parts/Home/HomeBgThumbnailDataView") \
    X(HOME_FAVORITE_DECK_SLOT_DATA_VIEW, "Prefabs/Parts/Home/HomeFavoriteDeckSlotDataView") \
    X(HOME_USER_PROFILE_PARAM_DATA_VIEW, "Prefabs/Parts/Home/HomeUserProfileParamDataView") \
    X(RECOVERY_ITEM_DATA_VIEW, "Prefabs/Parts/Home/RecoveryItemDataView")
#define DEFINE_PREFAB_PARTS_INFO(X) \
    X(INFO_CATEGORY_DATA_VIEW, "Prefabs/Parts/Info/InfoCategoryDataView") \
    X(INFO_DETAIL_DATA_VIEW, "Prefabs/Parts/Info/InfoDetailDataView")
#define DEFINE_PREFAB_PARTS_ITEM(X) \
    X(ENHANCE_ITEM_DATA_VIEW, "Prefabs/Parts/Item/EnhanceItemDataView") \
    X(ITEM_MENU_DATA_VIEW, "Prefabs/Parts/Item/ItemMenuDataView") \
    X(SPEND_ITEM_DATA_VIEW, "Prefabs/Parts/Item/SpendItemDataView") \
    X(TRUST_GIFT_ITEM_DATA_VIEW, "Prefabs/Parts/Item/TrustGiftItemDataView")
// ITEM_LIST is a group of its own beside ITEM, with the folder "ItemList" and not "Item/List". Its
// constant is reached as PARTS::ITEM_LIST::ITEM_LIST_DATA_VIEW.
#define DEFINE_PREFAB_PARTS_ITEM_LIST(X) X(ITEM_LIST_DATA_VIEW, "Prefabs/Parts/ItemList/ItemListDataView")
#define DEFINE_PREFAB_PARTS_MENU(X) X(TITLE_MENU_BUTTON_DATA_VIEW, "Prefabs/Parts/Menu/TitleMenuButtonDataView")
#define DEFINE_PREFAB_PARTS_MISSION(X) \
    X(MISSION_LIST_DATA_VIEW, "Prefabs/Parts/Mission/MissionListDataView") \
    X(MISSION_RECEIVED_DATA_VIEW, "Prefabs/Parts/Mission/MissionReceivedDataView")
#define DEFINE_PREFAB_PARTS_NOTICE(X) \
    X(RELEASED_CHARA_DATA_VIEW, "Prefabs/Parts/Notice/ReleasedCharaDataView") \
    X(REWARD_NOTICE_ITEM_DATA_VIEW, "Prefabs/Parts/Notice/RewardNoticeItemDataView") \
    X(USER_CHARA_TRUST_RANK_UP_DATA_VIEW, "Prefabs/Parts/Notice/UserCharaTrustRankUpDataView")
#define DEFINE_PREFAB_PARTS_PRESENT(X) \
    X(PRESENT_DATA_VIEW, "Prefabs/Parts/Present/PresentDataView") \
    X(PRESENT_RECEIVED_DATA_VIEW, "Prefabs/Parts/Present/PresentReceivedDataView")
#define DEFINE_PREFAB_PARTS_PROTOCOL(X) X(EACH_PROTOCOL_DATA_VIEW, "Prefabs/Parts/Protocol/EachProtocolDataView")
// Three close names stand for three templates: QUEST_APPEAR_ITEM_DATA_VIEW,
// QUEST_APPEAR_ITEM_LIST_DATA_VIEW and QUEST_APPEAR_ITEM_TITLE_DATA_VIEW.
// QUEST_STATUS_EFFECT_DATA_VIEW and QUEST_STATUS_EFFECT_DETAIL_DATA_VIEW form a similar pair.
#define DEFINE_PREFAB_PARTS_QUEST(X) \
    X(QUEST_APPEAR_ITEM_DATA_VIEW, "Prefabs/Parts/Quest/QuestAppearItemDataView") \
    X(QUEST_APPEAR_ITEM_LIST_DATA_VIEW, "Prefabs/Parts/Quest/QuestAppearItemListDataView") \
    X(QUEST_APPEAR_ITEM_TITLE_DATA_VIEW, "Prefabs/Parts/Quest/QuestAppearItemTitleDataView") \
    X(QUEST_CHARA_CUT_IN, "Prefabs/Parts/Quest/QuestCharaCutIn") \
    X(QUEST_MASS_DATA_VIEW, "Prefabs/Parts/Quest/QuestMassDataView") \
    X(QUEST_MISSION_INFO_DATA_VIEW, "Prefabs/Parts/Quest/QuestMissionInfoDataView") \
    X(QUEST_PROGRESS_NORMAL, "Prefabs/Parts/Quest/QuestProgressNormal") \
    X(QUEST_SELECT_DATA_VIEW, "Prefabs/Parts/Quest/QuestSelectDataView") \
    X(QUEST_SPOT, "Prefabs/Parts/Quest/QuestSpot") \
    X(QUEST_STAGE_DETAIL_DATA_VIEW, "Prefabs/Parts/Quest/QuestStageDetailDataView") \
    X(QUEST_STATUS_EFFECT_DATA_VIEW, "Prefabs/Parts/Quest/QuestStatusEffectDataView") \
    X(QUEST_STATUS_EFFECT_DETAIL_DATA_VIEW, "Prefabs/Parts/Quest/QuestStatusEffectDetailDataView") \
    X(QUEST_SUPPORT_DATA_VIEW, "Prefabs/Parts/Quest/QuestSupportDataView") \
    X(QUEST_TICKET_ITEM_DATA_VIEW, "Prefabs/Parts/Quest/QuestTicketItemDataView") \
    X(QUEST_TYPE_SELECT_DATA_VIEW, "Prefabs/Parts/Quest/QuestTypeSelectDataView") \
    X(QUEST_WAVE_CONTROLLER, "Prefabs/Parts/Quest/QuestWaveController") \
    X(TREASURE_COUNTER, "Prefabs/Parts/Quest/TreasureCounter")
// Unlike ITEM_LIST, the underscore in this macro's name separates two levels: the group is
// PARTS.QUEST.RESULT and the folder is "Quest/Result/". The keys still start with QUEST_RESULT_,
// so that text appears in the file names as well, as in
// "Prefabs/Parts/Quest/Result/QuestResultItemDataView".
#define DEFINE_PREFAB_PARTS_QUEST_RESULT(X) \
    X(QUEST_RESULT_CARD_DATA_VIEW, "Prefabs/Parts/Quest/Result/QuestResultCardDataView") \
    X(QUEST_RESULT_ITEM_DATA_VIEW, "Prefabs/Parts/Quest/Result/QuestResultItemDataView") \
    X(QUEST_RESULT_MISSION_DATA_VIEW, "Prefabs/Parts/Quest/Result/QuestResultMissionDataView")
// By the plain rule ROOM_PLANE_LWALL would give "RoomPlaneLwall", while the path has a capital W;
// the same holds for ROOM_PLANE_RWALL. Code that derives paths from keys has to treat these two as
// exceptions. NG in ROOM_FURNITURE_NG_ICON_INDICATOR does follow the rule and becomes "Ng". The
// two keys ending in MODAL_DATA_VIEW are parts, despite the word MODAL in their names.
#define DEFINE_PREFAB_PARTS_ROOM(X) \
    X(ROOM_AVATAR_SERIF_INDICATOR, "Prefabs/Parts/Room/RoomAvatarSerifIndicator") \
    X(ROOM_CATEGORY_TAB_DATA_VIEW, "Prefabs/Parts/Room/RoomCategoryTabDataView") \
    X(ROOM_CHARA_SELECT_DATA_VIEW, "Prefabs/Parts/Room/RoomCharaSelectDataView") \
    X(ROOM_CONTENT_AVATAR, "Prefabs/Parts/Room/RoomContentAvatar") \
    X(ROOM_CONTENT_CURSOR_INDICATOR, "Prefabs/Parts/Room/RoomContentCursorIndicator") \
    X(ROOM_CONTENT_MENU, "Prefabs/Parts/Room/RoomContentMenu") \
    X(ROOM_CONTENT_MENU_BUTTON, "Prefabs/Parts/Room/RoomContentMenuButton") \
    X(ROOM_COSTUME_CHANGE_MODAL_DATA_VIEW, "Prefabs/Parts/Room/RoomCostumeChangeModalDataView") \
    X(ROOM_COSTUME_MODAL_DATA_VIEW, "Prefabs/Parts/Room/RoomCostumeModalDataView") \
    X(ROOM_FURNITURE_BORDER, "Prefabs/Parts/Room/RoomFurnitureBorder") \
    X(ROOM_FURNITURE_FLOOR, "Prefabs/Parts/Room/RoomFurnitureFloor") \
    X(ROOM_FURNITURE_FLOOR_SPINE, "Prefabs/Parts/Room/RoomFurnitureFloorSpine") \
    X(ROOM_FURNITURE_GROUP, "Prefabs/Parts/Room/RoomFurnitureGroup") \
    X(ROOM_FURNITURE_NG_ICON_INDICATOR, "Prefabs/Parts/Room/RoomFurnitureNgIconIndicator") \
    X(ROOM_FURNITURE_WALL, "Prefabs/Parts/Room/RoomFurnitureWall") \
    X(ROOM_GRID_FLOOR, "Prefabs/Parts/Room/RoomGridFloor") \
    X(ROOM_GRID_WALL, "Prefabs/Parts/Room/RoomGridWall") \
    X(ROOM_PLANE_FLOOR, "Prefabs/Parts/Room/RoomPlaneFloor") \
    X(ROOM_PLANE_LWALL, "Prefabs/Parts/Room/RoomPlaneLWall") \
    X(ROOM_PLANE_RWALL, "Prefabs/Parts/Room/RoomPlaneRWall") \
    X(ROOM_SHOP_CONFIRM_ITEM_DATA_VIEW, "Prefabs/Parts/Room/RoomShopConfirmItemDataView") \
    X(ROOM_SHOP_ITEM_DATA_VIEW, "Prefabs/Parts/Room/RoomShopItemDataView") \
    X(ROOM_STORAGE_ITEM_DATA_VIEW, "Prefabs/Parts/Room/RoomStorageItemDataView") \
    X(ROOM_STORAGE_SALE_FURNITURE_DATA_VIEW, "Prefabs/Parts/Room/RoomStorageSaleFurnitureDataView")
// The words swap places between the two shop groups: SHOP_DETAIL_ITEM_DATA_VIEW is here, while
// SHOP_ITEM_DETAIL_MODAL is in MODAL.SHOP. Neither key can be formed from the other by changing
// the ending.
#define DEFINE_PREFAB_PARTS_SHOP(X) \
    X(SHOP_DETAIL_ITEM_DATA_VIEW, "Prefabs/Parts/Shop/ShopDetailItemDataView") \
    X(SHOP_DETAIL_LIST_DATA_VIEW, "Prefabs/Parts/Shop/ShopDetailListDataView") \
    X(SHOP_ITEM_LIST_DATA_VIEW, "Prefabs/Parts/Shop/ShopItemListDataView")
// The event and main story have a chapter slot and an episode slot each, but the chara story has
// only an episode slot. Code that picks a slot by story kind therefore finds no chapter template
// for that kind.
#define DEFINE_PREFAB_PARTS_STORY(X) \
    X(STORY_BG_DATA_VIEW, "Prefabs/Parts/Story/StoryBgDataView") \
    X(STORY_CHARA_STORY_EPISODE_SLOT_DATA_VIEW, "Prefabs/Parts/Story/StoryCharaStoryEpisodeSlotDataView") \
    X(STORY_EVENT_STORY_CHAPTER_SLOT_DATA_VIEW, "Prefabs/Parts/Story/StoryEventStoryChapterSlotDataView") \
    X(STORY_EVENT_STORY_EPISODE_SLOT_DATA_VIEW, "Prefabs/Parts/Story/StoryEventStoryEpisodeSlotDataView") \
    X(STORY_MAIN_STORY_CHAPTER_SLOT_DATA_VIEW, "Prefabs/Parts/Story/StoryMainStoryChapterSlotDataView") \
    X(STORY_MAIN_STORY_EPISODE_SLOT_DATA_VIEW, "Prefabs/Parts/Story/StoryMainStoryEpisodeSlotDataView")
#define DEFINE_PREFAB_PARTS_SUPPORT(X) X(SUPPORT_BUTTON, "Prefabs/Parts/Support/SupportButton")
// Repeats the path of the fixed TUTORIAL_VIEWER near the top of the header, so both need the same
// edit when it changes.
#define DEFINE_PREFAB_PARTS_TUTORIAL(X) X(TUTORIAL_VIEWER, "Prefabs/Parts/Tutorial/TutorialViewer")
// The folder is "Prefabs/Parts/Battle/", shared with PARTS.BATTLE; the word PERFORMER of the group
// name does not appear as a folder. The names do not form a full grid. FANG and SCRATCH exist for
// ATTACK and DAMAGE but not for STRONG_ATTACK or WHOLE_ATTACK, and recovery is RECOVERY_DECK under
// ATTACK, RECOVERY under the strong and whole attacks, and absent under DAMAGE. Gluing a key
// together from an attack kind and a weapon therefore fails for some pairs.
#define DEFINE_PREFAB_PERFORMER_PARTS_BATTLE(X) \
    X(BATTLE_ATTACK_FANG_PERFORMER, "Prefabs/Parts/Battle/BattleAttackFangPerformer") \
    X(BATTLE_ATTACK_GUN_MACHINE_PERFORMER, "Prefabs/Parts/Battle/BattleAttackGunMachinePerformer") \
    X(BATTLE_ATTACK_GUN_PERFORMER, "Prefabs/Parts/Battle/BattleAttackGunPerformer") \
    X(BATTLE_ATTACK_GUN_SHOT_PERFORMER, "Prefabs/Parts/Battle/BattleAttackGunShotPerformer") \
    X(BATTLE_ATTACK_HIT_PERFORMER, "Prefabs/Parts/Battle/BattleAttackHitPerformer") \
    X(BATTLE_ATTACK_MUSIC_PERFORMER, "Prefabs/Parts/Battle/BattleAttackMusicPerformer") \
    X(BATTLE_ATTACK_POKE_PERFORMER, "Prefabs/Parts/Battle/BattleAttackPokePerformer") \
    X(BATTLE_ATTACK_RECOVERY_DECK_PERFORMER, "Prefabs/Parts/Battle/BattleAttackRecoveryDeckPerformer") \
    X(BATTLE_ATTACK_SCRATCH_PERFORMER, "Prefabs/Parts/Battle/BattleAttackScratchPerformer") \
    X(BATTLE_ATTACK_SLASH_PERFORMER, "Prefabs/Parts/Battle/BattleAttackSlashPerformer") \
    X(BATTLE_DAMAGE_FANG_PERFORMER, "Prefabs/Parts/Battle/BattleDamageFangPerformer") \
    X(BATTLE_DAMAGE_GUN_MACHINE_PERFORMER, "Prefabs/Parts/Battle/BattleDamageGunMachinePerformer") \
    X(BATTLE_DAMAGE_GUN_PERFORMER, "Prefabs/Parts/Battle/BattleDamageGunPerformer") \
    X(BATTLE_DAMAGE_GUN_SHOT_PERFORMER, "Prefabs/Parts/Battle/BattleDamageGunShotPerformer") \
    X(BATTLE_DAMAGE_HIT_PERFORMER, "Prefabs/Parts/Battle/BattleDamageHitPerformer") \
    X(BATTLE_DAMAGE_MUSIC_PERFORMER, "Prefabs/Parts/Battle/BattleDamageMusicPerformer") \
    X(BATTLE_DAMAGE_POKE_PERFORMER, "Prefabs/Parts/Battle/BattleDamagePokePerformer") \
    X(BATTLE_DAMAGE_SCRATCH_PERFORMER, "Prefabs/Parts/Battle/BattleDamageScratchPerformer") \
    X(BATTLE_DAMAGE_SLASH_PERFORMER, "Prefabs/Parts/Battle/BattleDamageSlashPerformer") \
    X(BATTLE_STRONG_ATTACK_GUN_MACHINE_PERFORMER, "Prefabs/Parts/Battle/BattleStrongAttackGunMachinePerformer") \
    X(BATTLE_STRONG_ATTACK_GUN_PERFORMER, "Prefabs/Parts/Battle/BattleStrongAttackGunPerformer") \
    X(BATTLE_STRONG_ATTACK_GUN_SHOT_PERFORMER, "Prefabs/Parts/Battle/BattleStrongAttackGunShotPerformer") \
    X(BATTLE_STRONG_ATTACK_HIT_PERFORMER, "Prefabs/Parts/Battle/BattleStrongAttackHitPerformer") \
    X(BATTLE_STRONG_ATTACK_MUSIC_PERFORMER, "Prefabs/Parts/Battle/BattleStrongAttackMusicPerformer") \
    X(BATTLE_STRONG_ATTACK_POKE_PERFORMER, "Prefabs/Parts/Battle/BattleStrongAttackPokePerformer") \
    X(BATTLE_STRONG_ATTACK_RECOVERY_PERFORMER, "Prefabs/Parts/Battle/BattleStrongAttackRecoveryPerformer") \
    X(BATTLE_STRONG_ATTACK_SLASH_PERFORMER, "Prefabs/Parts/Battle/BattleStrongAttackSlashPerformer") \
    X(BATTLE_SUPPORT_BUFF_PERFORMER, "Prefabs/Parts/Battle/BattleSupportBuffPerformer") \
    X(BATTLE_SUPPORT_DEBUFF_PERFORMER, "Prefabs/Parts/Battle/BattleSupportDebuffPerformer") \
    X(BATTLE_WHOLE_ATTACK_GUN_MACHINE_PERFORMER, "Prefabs/Parts/Battle/BattleWholeAttackGunMachinePerformer") \
    X(BATTLE_WHOLE_ATTACK_GUN_PERFORMER, "Prefabs/Parts/Battle/BattleWholeAttackGunPerformer") \
    X(BATTLE_WHOLE_ATTACK_GUN_SHOT_PERFORMER, "Prefabs/Parts/Battle/BattleWholeAttackGunShotPerformer") \
    X(BATTLE_WHOLE_ATTACK_HIT_PERFORMER, "Prefabs/Parts/Battle/BattleWholeAttackHitPerformer") \
    X(BATTLE_WHOLE_ATTACK_MUSIC_PERFORMER, "Prefabs/Parts/Battle/BattleWholeAttackMusicPerformer") \
    X(BATTLE_WHOLE_ATTACK_POKE_PERFORMER, "Prefabs/Parts/Battle/BattleWholeAttackPokePerformer") \
    X(BATTLE_WHOLE_ATTACK_RECOVERY_PERFORMER, "Prefabs/Parts/Battle/BattleWholeAttackRecoveryPerformer") \
    X(BATTLE_WHOLE_ATTACK_SLASH_PERFORMER, "Prefabs/Parts/Battle/BattleWholeAttackSlashPerformer")
// Also stored under "Prefabs/Parts/", in a Tap folder that has no PARTS group of its own here.
#define DEFINE_PREFAB_PERFORMER_PARTS_TAP(X) X(TAP_PERFORMER, "Prefabs/Parts/Tap/TapPerformer")

// Turns one list entry into one constant: X(CONFIG_MODAL, "Prefabs/Modal/Config/ConfigModal")
// becomes inline constexpr std::string_view CONFIG_MODAL = "Prefabs/Modal/Config/ConfigModal";
// with the semicolon included. The inline keyword makes the files that include the header share
// one object per constant. The key is used as a plain identifier, so a macro of the same name
// defined before this header would replace it. The name is undefined again at the end, so only the
// lists remain for later use.
#define DEFINE_PREFAB_PATH_(key, path) inline constexpr std::string_view key = path;

namespace MODAL {
namespace ADVENTURE {
// The macro name is passed without parentheses, so it is not expanded at this point. The list puts
// it in front of each (KEY, "path") pair, and only then does it produce a declaration. It
// therefore has to be defined above this line, though the list itself could be written before it.
DEFINE_PREFAB_MODAL_ADVENTURE(DEFINE_PREFAB_PATH_)
}  // namespace ADVENTURE
namespace AGREEMENT {
DEFINE_PREFAB_MODAL_AGREEMENT(DEFINE_PREFAB_PATH_)
}  // namespace AGREEMENT
namespace CARD {
// Nothing checks that the list belongs to the namespace around it. Expanding the PARTS list here
// would compile and merely put its constants under the wrong name, so keep the list name and the
// namespaces in step when copying a block.
DEFINE_PREFAB_MODAL_CARD(DEFINE_PREFAB_PATH_)
}  // namespace CARD
namespace CHARA {
DEFINE_PREFAB_MODAL_CHARA(DEFINE_PREFAB_PATH_)
}  // namespace CHARA
namespace COMMON {
DEFINE_PREFAB_MODAL_COMMON(DEFINE_PREFAB_PATH_)
}  // namespace COMMON
namespace CONFIG {
DEFINE_PREFAB_MODAL_CONFIG(DEFINE_PREFAB_PATH_)
}  // namespace CONFIG
namespace EVENT {
DEFINE_PREFAB_MODAL_EVENT(DEFINE_PREFAB_PATH_)
}  // namespace EVENT
namespace EXPLAIN {
DEFINE_PREFAB_MODAL_EXPLAIN(DEFINE_PREFAB_PATH_)
}  // namespace EXPLAIN
namespace FRIEND {
DEFINE_PREFAB_MODAL_FRIEND(DEFINE_PREFAB_PATH_)
}  // namespace FRIEND
namespace GACHA {
DEFINE_PREFAB_MODAL_GACHA(DEFINE_PREFAB_PATH_)
}  // namespace GACHA
namespace HELP {
DEFINE_PREFAB_MODAL_HELP(DEFINE_PREFAB_PATH_)
}  // namespace HELP
namespace HOME {
DEFINE_PREFAB_MODAL_HOME(DEFINE_PREFAB_PATH_)
}  // namespace HOME
namespace INFO {
DEFINE_PREFAB_MODAL_INFO(DEFINE_PREFAB_PATH_)
}  // namespace INFO
namespace ITEM {
DEFINE_PREFAB_MODAL_ITEM(DEFINE_PREFAB_PATH_)
}  // namespace ITEM
namespace LOGIN_BONUS {
DEFINE_PREFAB_MODAL_LOGIN_BONUS(DEFINE_PREFAB_PATH_)
}  // namespace LOGIN_BONUS
namespace MENU {
DEFINE_PREFAB_MODAL_MENU(DEFINE_PREFAB_PATH_)
}  // namespace MENU
namespace MISSION {
DEFINE_PREFAB_MODAL_MISSION(DEFINE_PREFAB_PATH_)
}  // namespace MISSION
namespace NOTICE {
DEFINE_PREFAB_MODAL_NOTICE(DEFINE_PREFAB_PATH_)
}  // namespace NOTICE
namespace PRESENT {
DEFINE_PREFAB_MODAL_PRESENT(DEFINE_PREFAB_PATH_)
}  // namespace PRESENT
namespace PVP {
DEFINE_PREFAB_MODAL_PVP(DEFINE_PREFAB_PATH_)
}  // namespace PVP
namespace QUEST {
DEFINE_PREFAB_MODAL_QUEST(DEFINE_PREFAB_PATH_)
}  // namespace QUEST
namespace ROOM {
DEFINE_PREFAB_MODAL_ROOM(DEFINE_PREFAB_PATH_)
}  // namespace ROOM
namespace SHOP {
DEFINE_PREFAB_MODAL_SHOP(DEFINE_PREFAB_PATH_)
}  // namespace SHOP
namespace TEMPLATE {
// The namespace is called TEMPLATE in capitals, which is a valid name since only the lower-case
// word is a C++ keyword.
DEFINE_PREFAB_MODAL_TEMPLATE(DEFINE_PREFAB_PATH_)
}  // namespace TEMPLATE
}  // namespace MODAL

namespace PARTS {
namespace ADVENTURE {
DEFINE_PREFAB_PARTS_ADVENTURE(DEFINE_PREFAB_PATH_)
}  // namespace ADVENTURE
namespace AVATAR {
DEFINE_PREFAB_PARTS_AVATAR(DEFINE_PREFAB_PATH_)
}  // namespace AVATAR
namespace BANNER {
DEFINE_PREFAB_PARTS_BANNER(DEFINE_PREFAB_PATH_)
}  // namespace BANNER
namespace BATTLE {
DEFINE_PREFAB_PARTS_BATTLE(DEFINE_PREFAB_PATH_)
}  // namespace BATTLE
namespace CARD {
// PARTS::CARD and MODAL::CARD are separate namespaces, so equal keys in the two would not collide.
// Code that opens both with using-directives would find such a key ambiguous.
DEFINE_PREFAB_PARTS_CARD(DEFINE_PREFAB_PATH_)
}  // namespace CARD
namespace CHARA {
DEFINE_PREFAB_PARTS_CHARA(DEFINE_PREFAB_PATH_)
}  // namespace CHARA
namespace COMMON {
DEFINE_PREFAB_PARTS_COMMON(DEFINE_PREFAB_PATH_)
}  // namespace COMMON
namespace EVENT {
namespace EVENT_TYPE01 {
// The two nested namespaces mirror the folder levels, giving
// PARTS::EVENT::EVENT_TYPE01::RESULT_REWARD_VIEW as a full name. EVENT itself holds no constants
// directly.
DEFINE_PREFAB_PARTS_EVENT_EVENT_TYPE01(DEFINE_PREFAB_PATH_)
}  // namespace EVENT_TYPE01
}  // namespace EVENT
namespace FRIEND {
DEFINE_PREFAB_PARTS_FRIEND(DEFINE_PREFAB_PATH_)
}  // namespace FRIEND
namespace GACHA {
DEFINE_PREFAB_PARTS_GACHA(DEFINE_PREFAB_PATH_)
}  // namespace GACHA
namespace HELP {
DEFINE_PREFAB_PARTS_HELP(DEFINE_PREFAB_PATH_)
}  // namespace HELP
namespace HOME {
DEFINE_PREFAB_PARTS_HOME(DEFINE_PREFAB_PATH_)
}  // namespace HOME
namespace INFO {
DEFINE_PREFAB_PARTS_INFO(DEFINE_PREFAB_PATH_)
}  // namespace INFO
namespace ITEM {
DEFINE_PREFAB_PARTS_ITEM(DEFINE_PREFAB_PATH_)
}  // namespace ITEM
namespace ITEM_LIST {
DEFINE_PREFAB_PARTS_ITEM_LIST(DEFINE_PREFAB_PATH_)
}  // namespace ITEM_LIST
namespace MENU {
DEFINE_PREFAB_PARTS_MENU(DEFINE_PREFAB_PATH_)
}  // namespace MENU
namespace MISSION {
DEFINE_PREFAB_PARTS_MISSION(DEFINE_PREFAB_PATH_)
}  // namespace MISSION
namespace NOTICE {
DEFINE_PREFAB_PARTS_NOTICE(DEFINE_PREFAB_PATH_)
}  // namespace NOTICE
namespace PRESENT {
DEFINE_PREFAB_PARTS_PRESENT(DEFINE_PREFAB_PATH_)
}  // namespace PRESENT
namespace PROTOCOL {
DEFINE_PREFAB_PARTS_PROTOCOL(DEFINE_PREFAB_PATH_)
}  // namespace PROTOCOL
namespace QUEST {
// Declares the quest parts themselves. The block right after it reopens the same QUEST namespace,
// which C++ allows, and adds RESULT inside it.
DEFINE_PREFAB_PARTS_QUEST(DEFINE_PREFAB_PATH_)
}  // namespace QUEST
namespace QUEST {
namespace RESULT {
// These constants need the extra level in their name:
// PARTS::QUEST::RESULT::QUEST_RESULT_CARD_DATA_VIEW. Leaving out RESULT does not compile, as names
// of an inner namespace are not visible from the outer one.
DEFINE_PREFAB_PARTS_QUEST_RESULT(DEFINE_PREFAB_PATH_)
}  // namespace RESULT
}  // namespace QUEST
namespace ROOM {
DEFINE_PREFAB_PARTS_ROOM(DEFINE_PREFAB_PATH_)
}  // namespace ROOM
namespace SHOP {
DEFINE_PREFAB_PARTS_SHOP(DEFINE_PREFAB_PATH_)
}  // namespace SHOP
namespace STORY {
DEFINE_PREFAB_PARTS_STORY(DEFINE_PREFAB_PATH_)
}  // namespace STORY
namespace SUPPORT {
DEFINE_PREFAB_PARTS_SUPPORT(DEFINE_PREFAB_PATH_)
}  // namespace SUPPORT
namespace TUTORIAL {
// Inside this namespace the new TUTORIAL_VIEWER hides the one declared directly in DEFINE_PREFAB.
// Both are legal because they live in different scopes, and they hold equal text.
DEFINE_PREFAB_PARTS_TUTORIAL(DEFINE_PREFAB_PATH_)
}  // namespace TUTORIAL
}  // namespace PARTS

namespace PERFORMER_PARTS {
namespace BATTLE {
// PERFORMER_PARTS is a top-level group beside PARTS, not inside it, although both point into
// "Prefabs/Parts/". A battle performer is thus reached as PERFORMER_PARTS::BATTLE and is not
// visible through PARTS::BATTLE.
DEFINE_PREFAB_PERFORMER_PARTS_BATTLE(DEFINE_PREFAB_PATH_)
}  // namespace BATTLE
namespace TAP {
// The last expansion of the path macro, which is undefined shortly afterwards. A new group has to
// be added above that point, or its list would be handed a name that is no longer a macro.
DEFINE_PREFAB_PERFORMER_PARTS_TAP(DEFINE_PREFAB_PATH_)
}  // namespace TAP
}  // namespace PERFORMER_PARTS

// Holds no paths.
namespace PERFORMER_MODAL {}

#undef DEFINE_PREFAB_PATH_

}  // namespace DEFINE_PREFAB

namespace DEFINE_CORVANE {
// The platform's temporary-cache directory, asked anew on each use; the
// logger places its files under it.
std::string FILE_TEMP_PATH();
}  // namespace DEFINE_CORVANE
