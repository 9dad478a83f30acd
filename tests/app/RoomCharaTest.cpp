// The room's character select and costume change end to end: the running
// client opens the modals over the sample player's room, injected touches
// choose characters and costumes, and the stand-in's tables change.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/tree/AppJson.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "room/life/RoomCharaSelect.h"
#include "room/life/RoomCostume.h"
#include "room/space/RoomResourcesCache.h"
#include "standin/StandinTestSupport.h"
#include "tests/app/RewardsScreenFixture.h"
#include "tools/standin/RoomCharaCommands.h"
#include "tools/standin/StandinServer.h"

namespace {

class RoomCharaTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        server_->SetCommandHandler("room/status/change_chara", [this](StandinCommand& c) {
            charaCalls.push_back(AppJson::Serialize(c.action));
            return StandinRoomCharaCommands::ChangeChara(c);
        });
        server_->SetCommandHandler("room/status/change_chara_costume", [this](StandinCommand& c) {
            costumeCalls.push_back(AppJson::Serialize(c.action));
            return StandinRoomCharaCommands::ChangeCostume(c);
        });
        // The stand-in gives a new player the sample room with its first
        // room request; the room's tables then come as the room page asks
        // for them.
        bool answered = false;
        auto room = ApiAccess::Create(
            "room/status", AppValue::NewMap(),
            [&answered](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        AppMgrs::access()->AccessSet(room, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
        ASSERT_TRUE(RunUntil([&] { return answered && !AppMgrs::access()->isAccessProcess(); }));
        FetchGameData("user_chara,user_chara_costume,user_room,user_room_deck");
        // Over a quiet page: the start page would take the modals' touches.
        AppMgrs::page()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::MISSION, std::nullopt),
                              false);
        ASSERT_TRUE(RunUntil([] {
            return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::MISSION_TOP &&
                   !AppMgrs::page()->isNavigating() && !AppMgrs::access()->isAccessProcess();
        }));
    }
    // Puts the room's deck as the server's change would, slot key to chara id;
    // true once the answer is in.
    bool SetDeck(std::initializer_list<std::pair<const char*, const char*>> slots) {
        AppValue params = RoomCharaSelectModalController::ChangeCharaParams(1, {});
        AppMap& ids = *params.map()->find("chara_ids")->map();
        for (const auto& [slot, chara] : slots) ids.set(slot, AppValue(std::string(chara)));
        bool answered = false;
        auto call = ApiAccess::Create(
            "room/status/change_chara", std::move(params),
            [&answered](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        call->SetUserTableData("user_room_deck");
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
        return RunUntil([&] { return answered && !AppMgrs::access()->isAccessProcess(); });
    }
    static std::vector<int32_t> Deck() {
        const auto& decks = UserDataPack::instance().room().userRoomDeckData();
        const auto it = decks.find(1);
        return it != decks.end() && it->second ? std::vector<int32_t>(it->second->begin(), it->second->end())
                                               : std::vector<int32_t>{};
    }
    static int32_t Costume(int32_t charaId) {
        const auto& charas = UserDataPack::instance().chara();
        const auto it = charas.find(charaId);
        return it != charas.end() && it->second ? it->second->chara_costume_id() : 0;
    }
    RoomCharaSelectModalController* OpenSelect() {
        AppMgrs::scene()->ShowModal(RoomCharaSelectModalDisplayOption::Make(nullptr, 1, [this] { ++selected; }));
        auto* modal = Top<RoomCharaSelectModalController>();
        Frames(10);
        return modal;
    }
    static RoomCharaSelectDataView* ViewOf(RoomCharaSelectModalController* m, int32_t charaId) {
        for (const auto& v : m->charaDataViewList)
            if (v.Get() && v.Get()->CharaId == charaId && v.Get()->object()->activeSelf()) return v.Get();
        return nullptr;
    }
    static bool Checked(RoomCharaSelectModalController* m, int32_t charaId) {
        RoomCharaSelectDataView* v = ViewOf(m, charaId);
        return v != nullptr && Shown(v->checkMark);
    }
    RoomCostumeChangeModalDataView* CostumeRow(RoomCostumeChangeModalController* m, int32_t costumeId) {
        for (const auto& r : m->rows)
            if (r.Get() && r.Get()->costumeId == costumeId) return r.Get();
        return nullptr;
    }

    standin_test::CallLog charaCalls, costumeCalls;
    int selected = 0;
    std::vector<int32_t> costumeCallbacks;
};

TEST_F(RoomCharaTest, ChoosesTheRoomsCharactersAndSendsOnlyAChange) {
    // The sample room's deck holds three; this starts from the first two.
    ASSERT_TRUE(SetDeck({{"1", "1001"}, {"2", "1002"}}));
    charaCalls.clear();
    ASSERT_EQ(Deck(), (std::vector<int32_t>{1001, 1002, 0, 0, 0}));
    RoomCharaSelectModalController* modal = OpenSelect();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->selectedCharaIdList, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(modal->charaIdList, (std::vector<int32_t>{1001, 1002, 1003}));
    EXPECT_TRUE(Checked(modal, 1001));
    EXPECT_TRUE(Checked(modal, 1002));
    EXPECT_FALSE(Checked(modal, 1003));
    ASSERT_EQ(modal->charaSelectedDataViewList.size(), 5u);
    EXPECT_TRUE(modal->charaSelectedDataViewList[1].Get()->object()->activeSelf());
    EXPECT_FALSE(modal->charaSelectedDataViewList[2].Get()->object()->activeSelf());
    EXPECT_EQ(Label(modal->btnSortTitle), "キャラクター");
    EXPECT_EQ(Label(modal->btnOrderTitle), "▲ 昇順");

    Touch(modal->btnReverseOrder.Get());
    EXPECT_EQ(Label(modal->btnOrderTitle), "▼ 降順");
    EXPECT_EQ(modal->charaIdList, (std::vector<int32_t>{1003, 1002, 1001}));
    EXPECT_TRUE(Checked(modal, 1001)) << "the marks follow the ids, not the places";
    Touch(modal->btnSort.Get());
    EXPECT_EQ(Label(modal->btnSortTitle), "入手");

    // Add the third, then take the first away through its slot.
    Touch(ViewOf(modal, 1003)->btn.Get());
    EXPECT_EQ(modal->selectedCharaIdList, (std::vector<int32_t>{1001, 1002, 1003}));
    Picture("room-chara-select.png");
    Touch(modal->charaSelectedDataViewList[0].Get()->btn.Get());
    EXPECT_EQ(modal->selectedCharaIdList, (std::vector<int32_t>{1002, 1003}));
    EXPECT_FALSE(Checked(modal, 1001));

    Touch(modal->btnDone.Get());
    ASSERT_TRUE(RunUntil([&] { return selected == 1 && AppMgrs::modal()->topModal() == nullptr; }));
    ASSERT_EQ(charaCalls.size(), 1u);
    EXPECT_EQ(
        charaCalls[0],
        R"({"room_id":1,"chara_ids":{"1":"1002","2":"1003","3":"","4":"","5":""},"cmd":"room/status/change_chara"})");
    EXPECT_EQ(Deck(), (std::vector<int32_t>{1002, 1003, 0, 0, 0})) << "the answer's tables are merged";

    // The same choice again: no request, but the callback.
    modal = OpenSelect();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->selectedCharaIdList, (std::vector<int32_t>{1002, 1003}));
    Touch(ViewOf(modal, 1001)->btn.Get());
    Touch(ViewOf(modal, 1001)->btn.Get());
    Touch(modal->btnDone.Get());
    ASSERT_TRUE(RunUntil([&] { return selected == 2 && AppMgrs::modal()->topModal() == nullptr; }));
    EXPECT_EQ(charaCalls.size(), 1u);

    // Cancel closes without the callback.
    modal = OpenSelect();
    ASSERT_NE(modal, nullptr);
    Touch(modal->BtnCompTable[BTN_TYPE::CANCEL].front().Get());
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    Frames(10);
    EXPECT_EQ(selected, 2);
}

TEST_F(RoomCharaTest, TheCostumeModalsAlternateAndOnlyAChangeIsSent) {
    // Characters in slots 1 and 4 only, as another client could have left them.
    ASSERT_TRUE(SetDeck({{"1", "1002"}, {"4", "1001"}}));
    ASSERT_EQ(Deck(), (std::vector<int32_t>{1002, 0, 0, 1001, 0}));
    costumeCalls.clear();

    auto onChange = [this](int32_t charaId) { costumeCallbacks.push_back(charaId); };
    AppMgrs::scene()->ShowModal(RoomCostumeDipslayOption::Make(nullptr, 1, onChange));
    auto* list = Top<RoomCostumeModalController>();
    ASSERT_NE(list, nullptr);
    // The figures wait for their costumes' bundles to download.
    WaitUntil([&] { return list->rows.size() == 2 && list->rows[1].Get()->avatar != nullptr; });
    ASSERT_EQ(list->rows.size(), 2u) << "one row per filled slot, in slot order";
    EXPECT_EQ(list->rows[0].Get()->CharaId, 1002);
    EXPECT_EQ(list->rows[1].Get()->CharaId, 1001);
    EXPECT_EQ(Label(list->rows[1].Get()->txtCharaName),
              (*MasterTables::instance().chara()->Find(1001))->charaFullName());
    EXPECT_NE(list->rows[1].Get()->avatar, nullptr) << "a figure once the costume is loaded";
    Picture("room-costume-list.png");

    // The worn costume is chosen and marked as worn.
    Touch(list->rows[1].Get()->btnChangeCostume.Get());
    auto* change = Top<RoomCostumeChangeModalController>();
    ASSERT_NE(change, nullptr);
    Frames(10);
    EXPECT_EQ(change->opt->CharaId, 1001);
    ASSERT_NE(change->opt->GetString(ModalController::kTitleKey), nullptr);
    EXPECT_EQ(*change->opt->GetString(ModalController::kTitleKey), "衣装選択");
    ASSERT_EQ(change->rows.size(), 2u);
    RoomCostumeChangeModalDataView* worn = CostumeRow(change, 100101);
    RoomCostumeChangeModalDataView* other = CostumeRow(change, 100102);
    ASSERT_NE(worn, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(Shown(worn->objSelectFrame));
    EXPECT_TRUE(Shown(worn->objSelecting));
    EXPECT_FALSE(Shown(other->objSelectFrame));
    EXPECT_EQ(Label(other->txtCostumeName), "ノクタ衣装");

    // Choosing the other moves only the chosen mark; back again and done
    // sends nothing, calls back and reopens the list.
    Touch(other->btnSelectCostume.Get());
    EXPECT_EQ(change->selectingCostumeId, 100102);
    EXPECT_TRUE(Shown(other->objSelectFrame));
    EXPECT_FALSE(Shown(worn->objSelectFrame));
    EXPECT_TRUE(Shown(worn->objSelecting));
    EXPECT_NE(change->avatar, nullptr);
    Picture("room-costume-change.png");
    // A choice, done and cancel are refused while the last choice's figure
    // is still downloading, which on a busy machine outlasts a tap's frames.
    // The figure's preload may wait behind another one with the request
    // line idle meanwhile, so its own end is waited for too.
    auto settled = [&] {
        return WaitUntil(
            [&] { return !RoomResourcesPreload::instance().isRuntime() && !change->IsProcess(false, true, true); });
    };
    ASSERT_TRUE(settled());
    Touch(worn->btnSelectCostume.Get());
    ASSERT_TRUE(settled());
    Touch(change->BtnCompTable[BTN_TYPE::DONE].front().Get());
    list = Top<RoomCostumeModalController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(costumeCallbacks, (std::vector<int32_t>{1001}));
    EXPECT_TRUE(costumeCalls.empty());

    // Cancel after choosing another: nothing sent, the costume stays.
    Frames(10);
    Touch(list->rows[1].Get()->btnChangeCostume.Get());
    change = Top<RoomCostumeChangeModalController>();
    ASSERT_NE(change, nullptr);
    Frames(10);
    Touch(CostumeRow(change, 100102)->btnSelectCostume.Get());
    ASSERT_TRUE(settled());
    Touch(change->BtnCompTable[BTN_TYPE::CANCEL].front().Get());
    list = Top<RoomCostumeModalController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(costumeCallbacks, (std::vector<int32_t>{1001, 1001}));
    EXPECT_TRUE(costumeCalls.empty());
    EXPECT_EQ(Costume(1001), 100101);

    // A real change goes to the server before the callback.
    Frames(10);
    Touch(list->rows[1].Get()->btnChangeCostume.Get());
    change = Top<RoomCostumeChangeModalController>();
    ASSERT_NE(change, nullptr);
    Frames(10);
    Touch(CostumeRow(change, 100102)->btnSelectCostume.Get());
    ASSERT_TRUE(settled());
    Touch(change->BtnCompTable[BTN_TYPE::DONE].front().Get());
    ASSERT_TRUE(RunUntil([&] { return costumeCallbacks.size() == 3; }));
    ASSERT_EQ(costumeCalls.size(), 1u);
    EXPECT_EQ(costumeCalls[0], R"({"chara_id":1001,"costume_id":100102,"cmd":"room/status/change_chara_costume"})");
    EXPECT_EQ(Costume(1001), 100102) << "merged before the callback";
    list = Top<RoomCostumeModalController>();
    ASSERT_NE(list, nullptr);
    Touch(list->btnClose.Get());
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
}

}  // namespace
