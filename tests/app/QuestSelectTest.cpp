// The quest area map end to end: the running client opens the quest page as
// the footer does, against the stand-in's sample world (its quest records,
// campaigns, an open event not entered), and injected touches drag the map,
// open a spot's list, scroll it, close it and step chapters.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "data/master/MasterDataPack.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestSelectViews.h"
#include "quest/select/StaminaRecovery.h"
#include "cards/items/ItemCostViews.h"
#include "engine/ui/Controls.h"
#include "model/user/UserHoldings.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/item/ItemInfoView.h"
#include "shell/ShellServices.h"
#include "shell/sidebar/SidebarController.h"
#include "tools/standin/FaultBoard.h"
#include "tests/app/QuestMapFixture.h"

namespace {

class QuestSelectTest : public wired_test::QuestMapTest {};

TEST_F(QuestSelectTest, MapPinsListAndChapters) {
    QuestAreaPanelController* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // Area 1: the spots of the listed quests in master order; the event spot
    // shows because "quest/list" names its event.
    EXPECT_EQ(PinSpots(map), (std::vector<int32_t>{101, 102, 301}));
    EXPECT_EQ(map->listData.extraSpotFreeCount.size(), 2u);
    ASSERT_TRUE(map->listData.noEntryEvent);
    // The event waiting for entry has the focus; there is no pin after it.
    EXPECT_EQ(map->selectQuestSpotData.Get(), Pin(map, 301));
    EXPECT_FALSE(Shown(map->btnChapterRight));
    EXPECT_TRUE(Shown(map->btnChapterLeft));
    EXPECT_EQ(Label(map->txtChapterLeft), "中庭");
    EXPECT_TRUE(Shown(map->objSwitchCampaign));  // a campaign runs in the extra area
    // Spot 101 has a quest without a record (10103): neither mark.
    EXPECT_FALSE(Shown(Pin(map, 101)->objClear));
    EXPECT_FALSE(Shown(Pin(map, 101)->objComplete));
    EXPECT_TRUE(Shown(Pin(map, 101)->objCampaign));
    Picture("quest-select-map.png");

    // A drag over the map moves it by the finger's way, within the margins.
    const Vector2 before = map->rectTrMap.Get()->anchoredPosition();
    Vector3 corners[4];
    Pin(map, 102)->btnLandmark.Get()->object()->rect()->GetWorldCorners(corners);
    const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Input::instance().FingerDown(0, at);
    Frames(2);
    Input::instance().FingerMove(0, at + Vector2{60, 0});
    Frames(2);
    Input::instance().FingerUp(0, at + Vector2{60, 0});
    Frames(4);
    const Vector2 after = map->rectTrMap.Get()->anchoredPosition();
    EXPECT_NEAR(after.x, std::min(map->margin.x, before.x + 60), 0.5f);
    EXPECT_FALSE(map->isQuestSelectOpen);  // a swipe that ends on the pin does not open it

    // A tap opens the spot: its quests, newest stage first, the first highlighted.
    Touch(Pin(map, 101)->btnLandmark.Get());
    Slide();
    ASSERT_TRUE(map->isQuestSelectOpen);
    EXPECT_EQ(RowQuests(map), (std::vector<int32_t>{10103, 10102, 10101}));
    EXPECT_FALSE(Shown(map->btnSwitch));
    EXPECT_EQ(map->selectQuestId, 10103);
    EXPECT_EQ(map->consumeStamina, 6);  // 12 halved by the spot's campaign
    QuestSelectDataView* top = map->questSelectDataViewList[0].Get();
    EXPECT_EQ(Label(top->txtCampaignName), "スタミナ半減");
    QuestStageDetailDataView* detail = map->stageDetail.Get();
    EXPECT_EQ(Label(detail->txtChapterTitle), "音楽室");
    EXPECT_EQ(Label(detail->txtRecommendTotalStatus), "4,200");
    EXPECT_TRUE(Shown(detail->btnQuestSkip) == false);  // 10103 has no skip entry
    Picture("quest-select-list.png");
    {
        // The sidebar's folded handle at the left edge covers neither the list
        // nor the top row's title.
        auto* sidebar = dynamic_cast<SidebarController*>(AppMgrs::scene()->sidebarCtrl());
        ASSERT_NE(sidebar, nullptr);
        SceneObject* handle = sidebar->btnParamOpen.objRoot.Get();
        ASSERT_TRUE(handle->activeInHierarchy());
        auto apart = [](SceneObject* a, SceneObject* b) {
            Vector3 p[4], q[4];
            a->rect()->GetWorldCorners(p);
            b->rect()->GetWorldCorners(q);
            return p[2].x <= q[0].x || q[2].x <= p[0].x || p[2].y <= q[0].y || q[2].y <= p[0].y;
        };
        EXPECT_TRUE(apart(handle, top->txtQuestName.Get()->object()));
        EXPECT_TRUE(apart(handle, map->listContent.Get()->object()->parent()));
        // Each objective's reward stands clear of its own text and the next one's.
        const auto& lines = top->missionInfoDataViews;
        for (size_t i = 0; i < lines.size(); ++i) {
            SceneObject* reward = lines[i].Get()->itemInfoView.Get()->object();
            EXPECT_TRUE(apart(reward, lines[i].Get()->txtMission.Get()->object())) << i;
            if (i + 1 < lines.size()) EXPECT_TRUE(apart(reward, lines[i + 1].Get()->txtMission.Get()->object())) << i;
        }
    }

    // Down steps to the lower stage; at stage 1 it does nothing more.
    Touch(map->btnDown.Get());
    EXPECT_EQ(map->selectQuestId, 10102);
    Touch(map->btnDown.Get());
    EXPECT_EQ(map->selectQuestId, 10101);
    Touch(map->btnDown.Get());
    EXPECT_EQ(map->selectQuestId, 10101);
    // 10101 has a skip entry, a record with an objective open: shown, disabled.
    EXPECT_TRUE(Shown(detail->btnQuestSkip));
    EXPECT_FALSE(detail->btnQuestSkip.Get()->GetEnabled());
    EXPECT_TRUE(detail->btnAppearItemList.Get()->GetEnabled());
    Touch(map->btnUp.Get());
    EXPECT_EQ(map->selectQuestId, 10102);

    // The appear items of 10102: both zones, small and middle boxes.
    Touch(detail->btnAppearItemList.Get());
    auto* items = Top<QuestAppearItemListModalController>();
    ASSERT_NE(items, nullptr);
    const auto sections = QuestAppearItemListModalController::Sections(10102);
    ASSERT_EQ(sections.size(), 10u);
    EXPECT_EQ(sections[0].title, "ノーマルゾーン");
    EXPECT_EQ(sections[1].title, "トレジャーBOX（小）から出現するアイテム");
    EXPECT_EQ(sections[2].itemGroupIds, (std::vector<int32_t>{1, 2}));
    Picture("quest-select-appear-items.png");
    Close(items);

    // Back closes the list; a chapter arrow slides to the next pin and opens it.
    map->OnBack();
    EXPECT_FALSE(map->isQuestSelectOpen);
    EXPECT_TRUE(Shown(map->btnSwitch));
    Touch(map->btnChapterRight.Get());
    Slide();
    EXPECT_TRUE(map->isQuestSelectOpen);
    EXPECT_EQ(RowQuests(map), (std::vector<int32_t>{10202, 10201}));
    EXPECT_EQ(map->consumeStamina, 15);  // campaigns without a cost effect
    // Two open campaigns (the third has closed) take turns every 2.5 s.
    Text* campaign = map->questSelectDataViewList[0].Get()->txtCampaignName.Get();
    EXPECT_EQ(campaign->text(), "獲得EXP×<color=white>2</color>");
    Frames(152);
    EXPECT_EQ(campaign->text(), "獲得GOLD×<color=white>1.5</color>");
    Frames(150);
    EXPECT_EQ(campaign->text(), "獲得EXP×<color=white>2</color>");
    map->OnBack();

    // The switch: the extra area, its first pin, no arrows.
    Touch(map->btnSwitch.Get());
    EXPECT_TRUE(RunUntil([&] { return Pin(map, 201) != nullptr && !map->isMoving; }));
    EXPECT_EQ(PinSpots(map), (std::vector<int32_t>{201, 202}));
    EXPECT_EQ(map->selectQuestSpotData.Get(), Pin(map, 201));
    EXPECT_FALSE(Shown(map->btnChapterRight));
    EXPECT_FALSE(Shown(map->btnChapterLeft));
    EXPECT_EQ(Label(Pin(map, 202)->txtFreeCont), "あと3回");
    Picture("quest-select-extra.png");
}

TEST_F(QuestSelectTest, PinsWearTheirSpotTypeAndOpenTheirLabelsLast) {
    QuestAreaPanelController* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // Frame and plate by spot type, at the sprites' own sizes.
    struct Case {
        int32_t spot;
        const char* frame;
        const char* plate;
    } cases[] = {{101, "map_icon_normal", "map_plate"},
                 {301, "map_icon_event", "map_event_plate"},
                 {201, "map_icon_special", "map_special_plate"}};
    for (const Case& c : cases) {
        if (c.spot == 201) {
            Touch(map->btnSwitch.Get());
            ASSERT_TRUE(RunUntil([&] { return Pin(map, 201) != nullptr && !map->isMoving; }));
        }
        QuestSpot* pin = Pin(map, c.spot);
        ASSERT_NE(pin, nullptr) << c.spot;
        SpriteAtlasUV* frame = pin->sprFrame.Get();
        SpriteAtlasUV* plate = pin->sprPlate.Get();
        ASSERT_TRUE(frame && frame->sprite() && plate && plate->sprite()) << c.spot;
        EXPECT_EQ(frame->spriteName().value_or(""), c.frame);
        EXPECT_EQ(plate->spriteName().value_or(""), c.plate);
        EXPECT_EQ(frame->GetImageSize(), (Vector2{118, 118}));
        EXPECT_EQ(plate->GetImageSize(), (Vector2{160, 34}));
    }
    Picture("quest-select-pins-extra.png");

    // The opening: the pin grows in at 0.7 s; the name, free plays,
    // campaign mark and plate fade in from 1.5 s; the effect ends at 2.2 s.
    QuestSpot* pin = Pin(map, 202);
    ASSERT_NE(pin, nullptr);
    bool ended = false;
    pin->EffectStart([&] { ended = true; });
    auto alphas = [&] {
        std::vector<float> a;
        for (const Handle<CanvasGroup>* g :
             {&pin->nameGroup, &pin->freeCountGroup, &pin->imgCampaign, &pin->spotPlateGroup})
            a.push_back(g->Get()->alpha());
        return a;
    };
    const std::vector<float> hidden(4, 0.0f), shown(4, 1.0f);
    Frames(60);  // 1.0 s
    EXPECT_NEAR(pin->pinGroup.Get()->alpha(), 1, 1e-3f);
    EXPECT_EQ(alphas(), hidden);
    Frames(30);  // 1.5 s
    EXPECT_EQ(alphas(), hidden);
    EXPECT_FALSE(ended);
    Frames(36);  // 2.1 s
    EXPECT_EQ(alphas(), shown);
    EXPECT_TRUE(Shown(pin->openEffectGroup));
    Frames(12);  // 2.3 s
    EXPECT_FALSE(Shown(pin->openEffectGroup));
    EXPECT_TRUE(ended);
}

TEST_F(QuestSelectTest, RecoveryFromTheHeader) {
    ASSERT_NE(OpenMap(), nullptr);  // the tables and the player's items
    ShellServices::Get().staminaRecovery->Show();
    auto* choice = Top<StaminaRecoverySelectModalController>();
    ASSERT_NE(choice, nullptr);
    // The stamina items in master order, then the paid currency.
    std::vector<std::pair<int32_t, int32_t>> choices;
    for (const ItemInfo& i : choice->restoreItemInfoList) choices.emplace_back(i.item_id, i.item_qty);
    EXPECT_EQ(choices, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {20, 3}, {21, 1}, {0, 350}}));
    std::vector<RecoveryItemDataView*> rows;
    for (SceneObject* o : choice->listParent.Get()->children())
        if (auto* r = o->GetComponent<RecoveryItemDataView>()) rows.push_back(r);
    ASSERT_EQ(rows.size(), 4u);
    for (RecoveryItemDataView* r : rows) EXPECT_TRUE(r->btnUseItem.Get()->GetEnabled());  // each held
    EXPECT_EQ(Label(choice->txtTotalTime).size(), 8u);                                    // HH:mm:ss
    Picture("quest-select-stamina-choice.png");

    // Three drinks of 30 %: the toggle asks for as many as fill the stamina,
    // at most those held.
    Touch(rows[1]->btnUseItem.Get());
    auto* confirm = Top<StaminaRecoveryConfirmationModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(Shown(confirm->objCollectUse));
    EXPECT_FALSE(Shown(confirm->objOneUse));
    const int32_t before = UserDataPack::instance().param().stamina();
    const int32_t max = UserDataPack::instance().param().staminaMax();
    confirm->checkBox.Get()->SetIsOn(true);
    const int32_t wanted = std::clamp(static_cast<int32_t>(std::ceil((max - before) / (0.3f * max))), 1, 3);
    EXPECT_EQ(confirm->consumeItemUseCount, wanted);
    EXPECT_EQ(Label(confirm->txtAfter), std::to_string(static_cast<int32_t>(std::ceil(0.3f * max * wanted)) + before));
    Picture("quest-select-stamina-confirm.png");
    Handle<ModalController> confirmHandle(confirm), choiceHandle(choice);
    confirm->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
    EXPECT_TRUE(RunUntil([&] { return !confirmHandle.IsAlive() && !choiceHandle.IsAlive(); }));
    EXPECT_EQ(UserHoldings::GetUserItemCount(DEFINE_APP::ITEM_TYPE::ITEM, 20), 3 - wanted);

    // The paid currency refused with 1125: the server's message, and the
    // confirmation closes while the choice stays.
    StandinFault refuse;
    refuse.status = 500;
    refuse.code = "1125";
    refuse.message = "現在スタミナを回復できません。";
    server_->faults().Set("user/recover/stamina", refuse);
    ShellServices::Get().staminaRecovery->Show();
    choice = Top<StaminaRecoverySelectModalController>();
    ASSERT_NE(choice, nullptr);
    RecoveryItemDataView* crystal = nullptr;
    for (SceneObject* o : choice->listParent.Get()->children())
        if (auto* r = o->GetComponent<RecoveryItemDataView>();
            r && r->itemInfo.item_type == DEFINE_APP::ITEM_TYPE::CRYSTAL)
            crystal = r;
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(Label(crystal->txtItemName), "星環石");
    crystal->OnPushUseBtn();
    confirm = Top<StaminaRecoveryConfirmationModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(Shown(confirm->objOneUse));
    EXPECT_EQ(Label(confirm->txtUse), "このアイテムを<color=red>50個</color>使用して回復しますか？");
    confirmHandle = Handle<ModalController>(confirm);
    confirm->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
    ModalController* dialog = nullptr;
    EXPECT_TRUE(RunUntil([&] {
        dialog = AppMgrs::modal()->topModal();
        return dialog && dialog->txtMessage.Get() &&
               dialog->txtMessage->text().find(*refuse.message) != std::string::npos;
    }));
    ASSERT_NE(dialog, nullptr);
    // The dialog's title carries its rich-text decoration.
    EXPECT_EQ(std::regex_replace(dialog->txtTitle.Get()->text(), std::regex("<[^>]*>"), ""), "確認");
    EXPECT_FALSE(confirmHandle.IsAlive() && AppMgrs::modal()->topModal() == confirm);
    Close(dialog);
    EXPECT_EQ(dynamic_cast<StaminaRecoverySelectModalController*>(AppMgrs::modal()->topModal()), choice);
    server_->faults().Clear("user/recover/stamina");
}

TEST_F(QuestSelectTest, FirstClearOpensAChapterThenTellsItsName) {
    // The player has just cleared 10202 for the first time: it opened 10301
    // in a spot of its own, whose pin appears after its effect, then one
    // modal names the new chapter.
    onRecords = [] {
        std::vector<std::string> need;
        UserDataPack::instance().ApplyCommon(
            MiniJsonData::Deserialize(
                R"({"user_table_data_update":{"user_quest":[{"quest_id":10202,"mission_clear":1}]}})"),
            {}, need);
    };
    QuestAreaPanelController* map = OpenMap(10202, true);
    ASSERT_NE(map, nullptr);
    QuestSpot* pin = Pin(map, 103);
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(map->isNewClear);
    map->OnBack();  // ignored while the openings run
    map->OnSwitchMap();
    EXPECT_FALSE(map->isQuestSelectOpen);
    EXPECT_FALSE(map->isExtraArea());
    ModalController* modal = nullptr;
    EXPECT_TRUE(RunUntil([&] {
        modal = AppMgrs::modal()->topModal();
        return modal != nullptr && modal->baseStatus == BASE_STATUS::DID_APPEAR;
    }));
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->txtMessage.Get()->text(), "新しい章が解放されました。\n屋上の天文台\n");
    EXPECT_TRUE(Shown(pin->objRoot));
    EXPECT_FALSE(map->isNewClear);
    Picture("quest-select-new-chapter.png");
    Close(modal);
}

}  // namespace
