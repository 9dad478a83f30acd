/*
 * Answers what the download plans ask for by reading master tables, user data, the tutorial's
 * constants, the voice manager and the loading view. Most table reads go through FromTable, which
 * turns an absent or unreadable table into a fallback of the caller's choosing, such as an empty
 * list, false or -1. The class keeps no data of its own, so a call made after new tables arrive
 * asks for them afresh. The line-up and the title background catch their own errors, because
 * neither is read through FromTable.
 */
#include "app/GameDownloadPlans.h"

#include <exception>

#include "base/AppDebug.h"
#include "data/master/MasterDataPack.h"
#include "data/master/MstConfig.h"
#include "frame/core/ITutorial.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/master/front/FrontMasterTables.h"
#include "model/master/shop/MstShopData.h"
#include "model/user/UserDataPack.h"
#include "story/tutorial/AnimeBattleTopPanelController.h"
#include "ui/loading/LoadingSlideshows.h"

namespace {

// Runs `read` over a stored master table; a table that is not stored yet
// gives `none`, and one that cannot be read is logged and gives `none` too,
// so a damaged table never stops a download plan.
template <class R, class F>
R FromTable(const char* table, R none, F read) {
    // Has to come before `read`, because the lambda is what first touches the table's accessor.
    if (!MasterDataPack::instance().Exists(table)) return none;
    try {
        // R is deduced from `none` alone and the result of `read` is converted to it. That is why
        // callers pass std::string() and not "", which would make R a const char*.
        return read();
    } catch (const std::exception& e) {
        AppDebug::LogDropped(std::string("the download plan could not read ") + table, e, AppDebug::LogType::File);
        return none;
    }
}

}  // namespace

GameDownloadPlans& GameDownloadPlans::instance() {
    static GameDownloadPlans plans;
    return plans;
}

std::vector<int32_t> GameDownloadPlans::charaIds() {
    return FromTable("m_chara", std::vector<int32_t>{}, [] {
        std::vector<int32_t> ids;
        for (const auto& [id, row] : *MasterTables::instance().chara()) ids.push_back(id);
        return ids;
    });
}

bool GameDownloadPlans::hasCharaVoice(int32_t charaId) {
    return FromTable("m_chara_voice", false, [charaId] {
        // The rows are grouped by character, so one lookup gives the whole list. A character
        // without an entry and one with an empty list both count as having no voice.
        const auto* rows = MasterTables::instance().charaVoice()->Find(charaId);
        return rows != nullptr && !rows->empty();
    });
}

std::vector<std::string> GameDownloadPlans::tutorialBattleImages() {
    // The background first: the plan fetches it ahead of the others.
    std::vector<std::string> files = {AnimeBattleResource::BG_URL(),
                                      AnimeBattleResource::CHAR_CUTIN_01_CARD_URL(),
                                      AnimeBattleResource::CHAR_CUTIN_01_STAND_URL(),
                                      AnimeBattleResource::CHAR_CUTIN_02_CARD_URL(),
                                      AnimeBattleResource::CHAR_CUTIN_02_STAND_URL(),
                                      AnimeBattleResource::ENEMY_URL(),
                                      AnimeBattleResource::ENEMY_BIG_URL,
                                      AnimeBattleResource::ENEMY_CUTIN_01_URL,
                                      AnimeBattleResource::ENEMY_CUTIN_02_URL,
                                      AnimeBattleResource::THUNDER_01_URL};
    // The deck icons go behind the ten fixed pictures, in the order the resource class lists them.
    for (const std::string& icon : AnimeBattleResource::PLAYER_DECK_URLS()) files.push_back(icon);
    return files;
}

std::vector<std::string> GameDownloadPlans::tutorialBattleVoices() {
    return {AnimeBattleResource::VOICE_CHARA_01_ACB, AnimeBattleResource::VOICE_CHARA_02_ACB};
}

bool GameDownloadPlans::isTutorial() { return ITutorialState::IsTutorialRunning(); }

int32_t GameDownloadPlans::tutorialStep() { return UserDataPack::instance().param().tutorialStep(); }

int32_t GameDownloadPlans::GetTutorialStepByKey(const std::string& key) {
    // -1 stands for a table that is absent or unreadable. The key can be captured by reference
    // because FromTable runs the lambda before it returns.
    return FromTable("m_tutorial_step", -1, [&key] { return FrontMasterTables::instance().GetTutorialStepByKey(key); });
}

std::vector<IDownloadPlanSource::DeckSlot> GameDownloadPlans::favoriteDeckSlots() {
    std::vector<DeckSlot> slots;
    const auto& deck = UserDataPack::instance().favoriteDeck();
    if (!deck) return slots;
    try {
        // Pairs are added one at a time inside the try: if the third slot throws, the first two
        // are still returned, and if useSlotList() itself throws the result is empty.
        for (const auto& slot : deck->useSlotList()) slots.push_back({slot->cardId(), slot->homeBgId()});
    } catch (const std::exception& e) {
        // A line-up without all its slots: the slots read so far are fetched.
        AppDebug::LogDropped("the favourite line-up could not be read", e, AppDebug::LogType::File);
    }
    return slots;
}

std::string GameDownloadPlans::homeBgImagePath(int32_t homeBgId) {
    return FromTable("m_home_bg", std::string(), [homeBgId] {
        const auto* row = MasterTables::instance().homeBg()->Find(homeBgId);
        // An empty path can mean no table, no such row or a row with no picture; the caller sees
        // no difference.
        return row != nullptr ? (*row)->image_path : std::string();
    });
}

std::vector<std::pair<std::string, std::string>> GameDownloadPlans::homeBgRows() {
    using Rows = std::vector<std::pair<std::string, std::string>>;
    return FromTable("m_home_bg", Rows{}, [] {
        Rows rows;
        for (const auto& [id, row] : *MasterTables::instance().homeBg())
            rows.emplace_back(row->image_path, row->thumbnail_path);
        return rows;
    });
}

std::vector<std::string> GameDownloadPlans::GetHomeVoice(const std::vector<int32_t>& cardIds) {
    VoiceFileList files;
    VoiceMap voices;
    // The call fills both the file list and the voice map; only the files matter for a download,
    // so the map is dropped.
    AppVoiceManager::instance().GetHomeVoice(cardIds, files, voices);
    return files;
}

std::optional<IDownloadPlanSource::TitleBg> GameDownloadPlans::titleBg() {
    std::shared_ptr<MstConfigData> row;
    try {
        // A throw leaves `row` null, so an unreadable config and an absent row both end at the
        // null test below and give nullopt.
        row = MST_CONFIG::TITLE_BG_IMAGE_PATH_DATA();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the download plan could not read m_config", e, AppDebug::LogType::File);
    }
    if (!row) return std::nullopt;
    return TitleBg{row->config_value, row->custom_value, row->closed_at};
}

std::vector<std::vector<IDownloadPlanSource::ItemRef>> GameDownloadPlans::itemGroups() {
    using Groups = std::vector<std::vector<ItemRef>>;
    return FromTable("m_item_group", Groups{}, [] {
        Groups groups;
        for (const auto& [groupId, items] : *ItemGroupTables::instance().itemGroup()) {
            // The reference points into `groups` and may dangle once another group is appended, so
            // it is taken anew for each group. The group ids are not passed on, and a group
            // without items stays as an empty list.
            std::vector<ItemRef>& group = groups.emplace_back();
            for (const auto& [id, item] : items)
                group.push_back({static_cast<int32_t>(item->item_type), item->item_id});
        }
        return groups;
    });
}

std::vector<std::string> GameDownloadPlans::shopImages() {
    return FromTable("m_shop", std::vector<std::string>{}, [] {
        std::vector<std::string> images;
        // Paths are taken row by row without removing repeats: two shop rows sharing a picture
        // give its path twice.
        for (const auto& [id, row] : *ShopMasterTables::instance().shop()) images.push_back(row->image_url);
        return images;
    });
}

std::vector<std::string> GameDownloadPlans::itemGroupInfoImages() {
    return FromTable("m_item_group_info", std::vector<std::string>{}, [] {
        std::vector<std::string> images;
        for (const auto& [id, row] : *MasterTables::instance().itemGroupInfo()) images.push_back(row->image_path);
        return images;
    });
}

std::vector<std::string> GameDownloadPlans::loaderImages() { return LoadingItemView::GetLoaderImage(); }
