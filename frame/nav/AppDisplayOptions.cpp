/*
 * Turns page and panel ids, with an optional parameter, into the display options that open them.
 * The parameter may come as text, which ParamTree makes into a tree, or as a tree already; both
 * ways end in one switch per kind of id. ParamPageDisplayOption adds another way in: it reads a
 * page and its panels from one data tree and sends their ids through the same switches. An id that
 * no case can build ends in std::invalid_argument, while NONE gives null.
 */
#include "frame/nav/AppDisplayOptions.h"

#include <stdexcept>

#include "base/util/EnumTable.h"
#include "data/util/UtilAppData.h"
#include "frame/core/FrameServices.h"
#include "frame/options/CardOptions.h"
#include "frame/options/EventOptions.h"
#include "frame/options/GachaRoomOptions.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/ShellOptions.h"
#include "frame/options/StoryOptions.h"

using DEFINE_APP::PAGE_ID;
using DEFINE_APP::PANEL_ID;

namespace {
// Names an id for the error messages. A value for which EnumName has no name, such as a number
// cast from data, is shown by its digits, so 9999 would read "9999" instead of an empty text.
template <class E>
std::string IdName(E id) {
    std::string_view name = EnumName(id);
    return name.empty() ? std::to_string(static_cast<int32_t>(id)) : std::string(name);
}

// Reads one value of a map as text. A null node, a node of another kind and a missing key all give
// nullopt, which ParamTree passes on as no parameter.
std::optional<std::string> ParamText(const AppDataPtr& node, std::string_view key) {
    if (!node || !node->isMap() || !node->ContainsKey(key)) return std::nullopt;
    return AppData::ToString(node->Item(key));
}
}  // namespace

AppDataPtr AppDisplayOptions::ParamTree(const std::optional<std::string>& param) {
    std::optional<std::string_view> view;
    // The view borrows the characters of param and stays unset when param is, so no parameter and
    // an empty text remain two different inputs.
    if (param) view = *param;
    return UtilAppData::GetAppDataParameter(view, "&", "");
}

std::shared_ptr<PageDisplayOption> AppDisplayOptions::GetPageDisplayOption(PAGE_ID pageId,
                                                                           std::optional<std::string> param) {
    return GetPageDisplayOption(pageId, ParamTree(param));
}

std::shared_ptr<PanelDisplayOption> AppDisplayOptions::GetPanelDisplayOption(PANEL_ID panelId,
                                                                             std::optional<std::string> param) {
    return GetPanelDisplayOption(panelId, ParamTree(param));
}

std::shared_ptr<PageDisplayOption> AppDisplayOptions::GetPageDisplayOption(PAGE_ID pageId, const AppDataPtr& param) {
    switch (pageId) {
        case PAGE_ID::NONE: return nullptr;
        // Options made without an argument ignore param: a parameter sent with such an id is
        // dropped without an error.
        case PAGE_ID::TITLE: return std::make_shared<TitlePageDisplayOption>();
        case PAGE_ID::MOVIE_PLAY: return std::make_shared<MoviePlayPageDisplayOption>();
        case PAGE_ID::PREPARE: return std::make_shared<PreparePageDisplayOption>();
        case PAGE_ID::ANIME_BATTLE: return std::make_shared<AnimeBattlePageDisplayOption>();
        case PAGE_ID::FAVORITE: return std::make_shared<FavoritePageDisplayOption>();
        case PAGE_ID::NAME_EDIT: return std::make_shared<NameEditPageDisplayOption>();
        case PAGE_ID::HOME: return std::make_shared<HomePageDisplayOption>(param);
        case PAGE_ID::QUEST: return std::make_shared<QuestPageDisplayOption>(param);
        case PAGE_ID::CARD: return std::make_shared<CardPageDisplayOption>();
        case PAGE_ID::PVP: return std::make_shared<PvpPageDisplayOption>(param);
        case PAGE_ID::ROOM: return std::make_shared<RoomPageDisplayOption>(param);
        case PAGE_ID::STORY: return std::make_shared<StoryPageDisplayOption>();
        case PAGE_ID::GACHA: return std::make_shared<GachaPageDisplayOption>(param);
        case PAGE_ID::CHARA: return std::make_shared<CharaPageDisplayOption>();
        case PAGE_ID::ADVENTURE: return std::make_shared<AdventurePageDisplayOption>(param);
        case PAGE_ID::FRIEND: return std::make_shared<FriendPageDisplayOption>();
        case PAGE_ID::TRANSFER: return std::make_shared<TransferTopPageDisplayOption>();
        case PAGE_ID::MISSION: return std::make_shared<MissionTopPageDisplayOption>();
        case PAGE_ID::EVENT:
            // The event page is made by a function held in the frame services. While none is set,
            // the break leads to the throw below, the same end as for an unlisted id.
            if (const auto& make = FrameServices::Get().eventPageOption) return make(param);
            break;
        case PAGE_ID::QUEST_DUMMY: return std::make_shared<QuestDummyPageDisplayOption>(param);
        default: break;
    }
    throw std::invalid_argument(IdName(pageId));
}

std::shared_ptr<PanelDisplayOption> AppDisplayOptions::GetPanelDisplayOption(PANEL_ID panelId,
                                                                             const AppDataPtr& param) {
    switch (panelId) {
        case PANEL_ID::NONE: return nullptr;
        case PANEL_ID::SPLASH_TOP: return std::make_shared<SplashTopPanelDisplayOption>();
        case PANEL_ID::MOVIE_PLAY_TOP: return std::make_shared<MoviePlayTopPanelDisplayOption>(param);
        case PANEL_ID::PREPARE_TOP: return std::make_shared<PreparePanelTopDisplayOption>();
        case PANEL_ID::ANIME_BATTLE_TOP: return std::make_shared<AnimeBattleTopPanelDisplayOption>();
        case PANEL_ID::FAVORITE_TOP: return std::make_shared<FavoriteTopPanelDisplayOption>(param);
        case PANEL_ID::NAME_EDIT_TOP: return std::make_shared<NameEditTopPanelDisplayOption>(param);
        case PANEL_ID::HOME_TOP: return std::make_shared<HomeTopPanelDisplayOption>(param);
        case PANEL_ID::HOME_USER_PROFILE: return std::make_shared<HomeUserProfilePanelDisplayOption>(param);
        case PANEL_ID::HOME_USER_FAVORITE_DECK: return std::make_shared<HomeUserFavoriteDeckPanelDisplayOption>(param);
        case PANEL_ID::MISSION_TOP: return std::make_shared<MissionTopPanelDisplayOption>(param);
        case PANEL_ID::MENU_ITEM_LIST: return std::make_shared<ItemListPanelDisplayOption>(param);
        case PANEL_ID::EXCHANGE_SHOP: return std::make_shared<ExchangeShopPanelDisplayOption>(param);
        case PANEL_ID::QUEST_AREA: return std::make_shared<QuestAreaSelectPanelDisplayOption>(param);
        case PANEL_ID::QUEST_DECK_SELECT: return std::make_shared<QuestDeckSelectPanelDisplayOption>(param);
        case PANEL_ID::QUEST_MAIN: return std::make_shared<QuestMainPanelDisplayOption>(param);
        case PANEL_ID::QUEST_RESULT: return std::make_shared<QuestResultPanelDisplayOption>(param);
        case PANEL_ID::CARD_TOP: return std::make_shared<CardTopPanelDisplayOption>(param);
        case PANEL_ID::DECK_EDIT: return std::make_shared<DeckEditPanelDisplayOption>(param);
        case PANEL_ID::CARD_LIST: return std::make_shared<CardListPanelDisplayOption>(param);
        case PANEL_ID::CARD_ENHANCE: return std::make_shared<CardEnhancePanelDisplayOption>(param);
        case PANEL_ID::CARD_AWAKENING: return std::make_shared<CardAwakeningPanelDisplayOption>(param);
        case PANEL_ID::CARD_ALBUM: return std::make_shared<CardAlbumPanelDisplayOption>(param);
        case PANEL_ID::CARD_DETAIL: return std::make_shared<CardDetailPanelDisplayOption>(param);
        case PANEL_ID::PVP_TOP: return std::make_shared<PvpTopPanelDisplayOption>(param);
        case PANEL_ID::ROOM: return std::make_shared<RoomPanelDisplayOption>(param);
        case PANEL_ID::STORY_SELECT: return std::make_shared<StorySelectPanelDisplayOption>();
        case PANEL_ID::STORY_MAIN_STORY_PART_SELECT:
            return std::make_shared<StoryMainStoryPartSelectPanelDisplayOption>(param);
        case PANEL_ID::STORY_CHARA_STORY_SELECT: return std::make_shared<StoryCharaSelectPanelDisplayOption>(param);
        case PANEL_ID::GACHA_TOP: return std::make_shared<GachaTopPanelDisplayOption>(param);
        case PANEL_ID::MENU_HELP_TOP: return std::make_shared<HelpTopPanelDisplayOption>(param);
        case PANEL_ID::CHARA_TOP: return std::make_shared<CharaTopPanelDisplayOption>(param);
        case PANEL_ID::CHARA_PROFILE: return std::make_shared<CharaProfilePanelDisplayOption>(param);
        case PANEL_ID::ADVENTURE_TOP: return std::make_shared<AdventureTopPanelDisplayOption>(param);
        case PANEL_ID::TEST_BATTLE:
            // A false isTestBattleAvailable discards the return at compile time, so the id then
            // breaks out to the throw like one that has no case.
            if constexpr (isTestBattleAvailable) return std::make_shared<TestBattlePanelDisplayOption>(param);
            break;
        case PANEL_ID::FRIEND_TOP: return std::make_shared<FriendTopPanelDisplayOption>();
        case PANEL_ID::FRIEND_LIST: return std::make_shared<FriendListPanelDisplayOption>(param);
        case PANEL_ID::TRANSFER_TOP: return std::make_shared<TransferTopPanelDisplayOption>(true);
        // These ids share one maker, which tells them apart by panelId; param is not handed on to
        // it.
        case PANEL_ID::EVENT_01_TOP:
        case PANEL_ID::EVENT_01_RANKING:
        case PANEL_ID::EVENT_01_REWARD:
            if (const auto& make = FrameServices::Get().eventPanelOption) return make(panelId);
            break;
        case PANEL_ID::QUEST_DUMMY: return std::make_shared<QuestDummyPanelDisplayOption>(param);
        default: break;
    }
    throw std::invalid_argument("PANEL_IDがありません:" + IdName(panelId));
}

// Expects a map of the form {page: {id, param}, panels: [{id, param}, ...]}, where panels and both
// param entries may be left out. Null means that no usable page was given; an id that the switch
// cannot build throws instead, so callers have to expect both.
std::shared_ptr<PageDisplayOption> ParamPageDisplayOption::GetPageOptByParam(const AppDataPtr& param) {
    if (!param || !param->isMap() || !param->ContainsKey("page")) return nullptr;
    AppDataPtr page = param->Item("page");
    if (!page || !page->isMap() || !page->ContainsKey("id")) return nullptr;
    auto pageId = static_cast<PAGE_ID>(page->Item("id")->Int());
    // Built only to learn its page id and, if needed, its first panel; the object itself does not
    // become the result. The parameter goes in as text and is made into a tree again on the way.
    std::shared_ptr<PageDisplayOption> built =
        AppDisplayOptions::GetPageDisplayOption(pageId, ParamText(page, "param"));
    if (!built) return nullptr;
    auto option = std::make_shared<ParamPageDisplayOption>();
    option->_pageId = built->pageId();
    option->setFirstPnlDispOpts(GetPanelsOptByParam(param));
    // The page's own first panel steps in only when the data gave no list. With a panels array of
    // two valid entries the result holds those two and this assignment is skipped; without a
    // panels key it takes the built option's panel.
    if (!option->firstPnlDispOpts()) option->_firstPnlDispOpt = built->firstPnlDispOpt();
    return option;
}

// Collects the panel options in the order of the array. Nullopt, unlike a list, tells
// GetPageOptByParam to fall back on the page's first panel, so a missing key, a value that is not
// an array and an empty array are all reported that way.
std::optional<PageDisplayOption::PanelList> ParamPageDisplayOption::GetPanelsOptByParam(const AppDataPtr& param) {
    if (!param || !param->isMap() || !param->ContainsKey("panels")) return std::nullopt;
    AppDataPtr panels = param->Item("panels");
    if (!panels || !panels->isArray() || panels->Count().value_or(0) == 0) return std::nullopt;
    PanelList list;
    for (const AppDataItem& e : panels) {
        const AppDataPtr& item = e.value;
        // Malformed entries are passed over: of three entries with the second lacking an id, the
        // first and third remain, in that order.
        if (!item || !item->isMap() || !item->ContainsKey("id")) continue;
        // A well-formed entry with an unknown id is not skipped: the exception leaves the loop and
        // the whole call, and no list is returned.
        auto panelId = static_cast<PANEL_ID>(item->Item("id")->Int());
        list.push_back(AppDisplayOptions::GetPanelDisplayOption(panelId, ParamText(item, "param")));
    }
    return list;
}
