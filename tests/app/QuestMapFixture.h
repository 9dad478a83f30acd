#pragma once
// The quest page over the wired client: the quest tables fetched as the
// preparation page would, the player's records and items loaded, and the
// area map opened on a quiet page; helpers to find pins and rows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/master/MasterDataPack.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "net/download/ResourceDownLoad.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestSelectViews.h"
#include "model/user/UserDataPack.h"
#include "net/access/DefineAppApi.h"
#include "tests/app/RewardsScreenFixture.h"

namespace wired_test {

class QuestMapTest : public RewardsScreenTest {
protected:
    QuestAreaPanelController* OpenMap(int32_t questId = -1, bool isNewClear = false) {
        // The game data's download plans are not built yet: fetch the quest
        // tables through a download set, as the preparation page would.
        bool fetched = false;
        auto tables =
            ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { fetched = true; }, false);
        for (const char* t : {"m_quest", "m_quest_area", "m_quest_spot", "m_quest_campaign", "m_quest_map",
                              "m_quest_skip", "m_quest_reward", "m_quest_treasure", "m_quest_special", "m_quest_enemy",
                              "m_event", "m_event_quest", "m_item_consume", "m_item_group"})
            tables->AddMaster(t);
        AppMgrs::access()->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(tables),
                                           DEFINE_APP::ACCESS::LOADER_TYPE::None, false, nullptr);
        EXPECT_TRUE(RunUntil([&] { return fetched; }));
        MasterDataPack::Reset();
        // The player's quest records and items, as the preparation page loads them.
        bool answered = false;
        auto call =
            ApiAccess::Create("quest/list", AppValue(),
                              [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        call->SetUserTableData("user_quest,user_quest_treasure,user_item");
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        EXPECT_TRUE(RunUntil([&] { return answered; }));
        if (onRecords) onRecords();
        auto page = std::make_shared<QuestPageDisplayOption>();
        page->_firstPnlDispOpt = std::make_shared<QuestAreaSelectPanelDisplayOption>(questId, -1, isNewClear);
        AppMgrs::scene()->Next(page, true);
        QuestAreaPanelController* map = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            PageMonoManager* p = AppMgrs::page();
            map = p ? p->GetCurrentPanelCtrl<QuestAreaPanelController>() : nullptr;
            return map != nullptr && map->baseStatus == BASE_STATUS::DID_APPEAR &&
                   !AppMgrs::access()->isAccessProcess();
        }));
        Frames(20);
        return map;
    }
    // The stand-in's clock is months before the sample player's stamina
    // time, which leaves the client's count at 0: the player's stamina is
    // made current on both sides (the map's request brings it back).
    std::function<void()> FreshStamina() {
        return [this] {
            LoadTeams();
            server_->world().WithUser(UserDataPack::instance().authKey, [](StandinUser& u) {
                u.param.map()->set("stamina", AppValue(40));
                u.param.map()->set("stamina_updated_at", AppValue(std::string("2026-03-01 03:00:00")));
            });
            UserParamData& param = UserDataPack::instance().param();
            TreeDataPtr tree = param.GetBreakData();
            tree->SetItem("stamina", AppValue(40));
            tree->SetItem("stamina_updated_at", AppValue(std::string("2026-03-01 03:00:00")));
            param.SetData(tree);
        };
    }
    // The card tables and the player's teams, as the preparation page loads them.
    void LoadTeams() {
        bool fetched = false;
        auto tables =
            ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { fetched = true; }, false);
        for (const char* t : {"m_card", "m_chara", "m_chara_trust_rank", "m_card_skill", "m_card_series",
                              "m_chara_costume", "m_card_exp", "m_user_rank", "m_chara_voice"})
            tables->AddMaster(t);
        AppMgrs::access()->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(tables),
                                           DEFINE_APP::ACCESS::LOADER_TYPE::None, false, nullptr);
        ASSERT_TRUE(RunUntil([&] { return fetched; }));
        MasterDataPack::Reset();
        bool answered = false;
        auto call =
            ApiAccess::Create(DEFINE_APP::API::USER, AppValue(),
                              [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        call->SetUserTableData("user_deck,user_chara,user_card,user_param_leader");
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        ASSERT_TRUE(RunUntil([&] { return answered; }));
    }
    static std::vector<int32_t> PinSpots(QuestAreaPanelController* map) {
        std::vector<int32_t> ids;
        for (const auto& h : map->areaQuestSpotList)
            if (QuestSpot* s = h.Get()) ids.push_back(s->mstQuestSpotData->spot_id);
        return ids;
    }
    static QuestSpot* Pin(QuestAreaPanelController* map, int32_t spotId) {
        for (const auto& h : map->areaQuestSpotList)
            if (QuestSpot* s = h.Get(); s && s->mstQuestSpotData->spot_id == spotId) return s;
        return nullptr;
    }
    static std::vector<int32_t> RowQuests(QuestAreaPanelController* map) {
        std::vector<int32_t> ids;
        for (const auto& h : map->questSelectDataViewList)
            if (QuestSelectDataView* r = h.Get()) ids.push_back(r->mstQuestData->quest_id);
        return ids;
    }
    void Slide() { Frames(50); }
    // Runs once the player's records are in, before the map opens.
    std::function<void()> onRecords;
    // The modal's close button, until the modal has left the stack.
    void Close(ModalController* modal) {
        ASSERT_NE(modal, nullptr);
        ASSERT_FALSE(modal->BtnCompTable[BTN_TYPE::CANCEL].empty());
        Handle<ModalController> pressed(modal);
        modal->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
        EXPECT_TRUE(RunUntil([&] { return !pressed.IsAlive() || AppMgrs::modal()->topModal() != pressed.Get(); }));
        Frames(10);
    }
};

}  // namespace wired_test
