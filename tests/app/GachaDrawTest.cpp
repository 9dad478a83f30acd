// The gachas end to end: the running client opens the gacha page as the
// footer does, against the stand-in's sample gachas, and injected touches
// select gachas, open the rates, confirm a ten-card draw, play the card
// show through its skips, draw items by friend points, and come back to the
// list with the drawn gacha selected.

#include <gtest/gtest.h>

#include <set>

#include "data/master/MasterDataPack.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/GachaRoomOptions.h"
#include "gacha/draw/GachaConfirmModal.h"
#include "gacha/draw/GachaInfoModal.h"
#include "gacha/draw/GachaPackageManager.h"
#include "gacha/draw/GachaPerformerPlayerPanel.h"
#include "gacha/draw/GachaShows.h"
#include "gacha/draw/GachaTopPanel.h"
#include "model/user/UserDataPack.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "tests/app/RewardsScreenFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

class GachaDrawTest : public wired_test::RewardsScreenTest {
protected:
    GachaTopPanelController* OpenList(int32_t gachaId = 0) {
        bool fetched = false;
        auto tables =
            ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { fetched = true; }, false);
        for (const char* t : {"m_gacha", "m_gacha_shop", "m_gacha_step", "m_item_consume", "m_card"})
            tables->AddMaster(t);
        AppMgrs::access()->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(tables),
                                           DEFINE_APP::ACCESS::LOADER_TYPE::None, false, nullptr);
        EXPECT_TRUE(RunUntil([&] { return fetched; }));
        MasterDataPack::Reset();
        bool answered = false;
        auto call =
            ApiAccess::Create("gacha/list", AppValue(),
                              [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        call->SetUserTableData("user_item,user_card");
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        EXPECT_TRUE(RunUntil([&] { return answered; }));
        AppValue tree = AppValue::NewMap();
        if (gachaId != 0) tree.map()->set("gacha_id", AppValue(int64_t{gachaId}));
        AppMgrs::scene()->Next(std::make_shared<GachaPageDisplayOption>(AppDataPtr(TreeData::New(std::move(tree)))),
                               true);
        return WaitList();
    }
    GachaTopPanelController* WaitList() {
        GachaTopPanelController* list = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            PageMonoManager* p = AppMgrs::page();
            list = p ? p->GetCurrentPanelCtrl<GachaTopPanelController>() : nullptr;
            return list != nullptr && list->baseStatus == BASE_STATUS::DID_APPEAR &&
                   !AppMgrs::access()->isAccessProcess();
        }));
        Frames(20);
        return list;
    }
    static GachaShopDataView* Row(GachaTopPanelController* list, int32_t shopId) {
        for (const auto& h : list->gachaShopDataViews)
            if (GachaShopDataView* r = h.Get();
                r && r->object()->activeInHierarchy() && r->mstGachaShop->gacha_shop_id == shopId)
                return r;
        return nullptr;
    }
    static std::vector<int32_t> Rows(GachaTopPanelController* list) {
        std::vector<int32_t> ids;
        for (const auto& h : list->gachaShopDataViews)
            if (GachaShopDataView* r = h.Get(); r && r->object()->activeInHierarchy())
                ids.push_back(r->mstGachaShop->gacha_shop_id);
        return ids;
    }
    GachaPerformerPlayerPanelController* WaitShow() {
        GachaPerformerPlayerPanelController* panel = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            PageMonoManager* p = AppMgrs::page();
            panel = p ? p->GetCurrentPanelCtrl<GachaPerformerPlayerPanelController>() : nullptr;
            return panel != nullptr && panel->show.Get() != nullptr;
        }));
        return panel;
    }
    void Select(GachaTopPanelController* list, int32_t gachaId) {
        for (const auto& h : list->gachaIconDataViews)
            if (GachaIconDataView* icon = h.Get(); icon && icon->mstGacha->gacha_id == gachaId)
                Touch(icon->btnSelect.Get());
        Frames(10);
    }
};

TEST_F(GachaDrawTest, ListSelectionRowsAndRates) {
    GachaTopPanelController* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The closed gacha is not listed; the others by index.
    std::vector<int32_t> icons;
    for (const auto& g : list->list.openGachaList) icons.push_back(g->gacha_id);
    EXPECT_EQ(icons, (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_TRUE(list->mstGachaData);
    EXPECT_EQ(list->mstGachaData->gacha_id, 1);
    // The ticket replaces the single crystal draw; the ten draw and the daily one stay.
    EXPECT_EQ(Rows(list), (std::vector<int32_t>{103, 102, 104}));
    EXPECT_EQ(Label(list->txtCloseData), "2027/01/31 23:59まで");
    EXPECT_EQ(Label(Row(list, 102)->txtUseItemNumber), "300");
    EXPECT_EQ(Label(Row(list, 102)->txtBalloon), "10連特別価格");
    EXPECT_EQ(Row(list, 102)->buttonSprite, "gacha_button_yellow");
    EXPECT_EQ(Row(list, 104)->buttonSprite, "gacha_button_purple");
    EXPECT_FALSE(Shown(Row(list, 104)->grayOuts[0]));
    // The holdings: free and paid crystals, and the ticket beside its twin.
    EXPECT_TRUE(Shown(list->objGachaInfoBg));
    EXPECT_EQ(list->gachaUseItemDataViews[0].Get()->consumeItemType, DEFINE_APP::ITEM_TYPE::FREE_PAID_COIN);
    EXPECT_EQ(Label(list->gachaUseItemDataViews[0].Get()->txtCoinType), "無償");
    EXPECT_EQ(list->gachaUseItemDataViews[2].Get()->consumeItemId, 40);
    Picture("gacha-list.png");
    // A tall screen with a narrower safe area lowers both blocks; a tall one without does not.
    list->SetGahcaUiPosition(2436, 1125, 2300);
    EXPECT_FLOAT_EQ(list->trGachaStartButtonsParent.Get()->anchoredPosition().y, -9.0f);
    EXPECT_FLOAT_EQ(list->trGachaInfomationParent.Get()->anchoredPosition().y, -126.50002f);
    list->SetGahcaUiPosition(2436, 1125, 2436);
    EXPECT_FLOAT_EQ(list->trGachaStartButtonsParent.Get()->anchoredPosition().y, 21.0f);

    // The step gacha: its balloon; the friend-point gacha: no rates button, its message.
    Select(list, 2);
    EXPECT_EQ(Label(Row(list, 201)->txtBalloon), "STEP 2/5");
    Select(list, 4);
    EXPECT_FALSE(Shown(list->btnOpenModal));
    EXPECT_TRUE(Shown(list->objFriendPointGachaMessage));
    EXPECT_EQ(Rows(list), (std::vector<int32_t>{401, 402}));
    list->GachaSelect(1);  // past the last: the first
    Frames(10);
    EXPECT_EQ(list->mstGachaData->gacha_id, 1);

    // The rates: a pick-up, so three tabs, opening on the pick-ups.
    Touch(list->btnOpenModal.Get());
    auto* info = Top<GachaInfoModalController>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->currentTab, GachaInfoModalController::INFO_TAB::PICKUP);
    EXPECT_TRUE(Shown(info->normalTabObj));
    EXPECT_EQ(info->rates.pickups, (std::vector<int32_t>{10011002}));
    EXPECT_EQ(info->cardListRows, 0);  // built only once its tab shows
    Touch(info->normalTabs[1].Get());
    Frames(5);
    EXPECT_EQ(info->cardListRows, 7);  // three rarity headers and four cards
    EXPECT_EQ(Label(info->cardListDescription), "★4：3.00％ \n★3：37.00％ \n★2：60.00％ \n");
    Picture("gacha-rates.png");
    Touch(info->normalTabs[0].Get());
    Touch(info->normalTabs[1].Get());
    EXPECT_EQ(info->cardListRows, 7);
}

TEST_F(GachaDrawTest, PackageGachasCrossFadeTheirAnimatedBackgrounds) {
    GachaTopPanelController* list = OpenList(2);
    ASSERT_NE(list, nullptr);
    GachaPackageManager* packages = list->gachaPkgManager.Get();
    ASSERT_NE(packages, nullptr);
    // The two package gachas' bundles came from the stand-in; the picture gachas have none.
    ASSERT_EQ(packages->packageList.size(), 2u);
    GachaPackage* step = packages->Find(2);
    GachaPackage* night = packages->Find(3);
    ASSERT_TRUE(step != nullptr && night != nullptr);
    EXPECT_EQ(packages->nowGachaPackage.Get(), step);
    EXPECT_FLOAT_EQ(step->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(step->pageList[0]->canvasGroup->alpha(), 1);
    EXPECT_FALSE(list->bgImageView.Get()->object()->activeSelf());

    Touch(list->gachaIconDataViews[2].Get()->btnSelect.Get());
    EXPECT_FALSE(packages->isGachaPackageReady());
    ASSERT_TRUE(RunUntil([&] { return packages->isGachaPackageReady(); }));
    EXPECT_EQ(packages->nowGachaPackage.Get(), night);
    EXPECT_FLOAT_EQ(step->canvasGroup->alpha(), 0);
    EXPECT_FALSE(step->stateMachine->enabled());
    EXPECT_FLOAT_EQ(night->canvasGroup->alpha(), 1);
    Frames(20);
    EXPECT_FLOAT_EQ(night->pageList[0]->canvasGroup->alpha(), 1);
    Picture("gacha-package.png");
    // The package plays on: its second page takes over.
    ASSERT_TRUE(RunUntil([&] { return night->pageList[1]->canvasGroup->alpha() >= 1; }));
    EXPECT_FLOAT_EQ(night->pageList[0]->canvasGroup->alpha(), 0);
    // A picture gacha hides the package again.
    Select(list, 4);
    EXPECT_FLOAT_EQ(night->canvasGroup->alpha(), 0);
    EXPECT_TRUE(list->bgImageView.Get()->object()->activeSelf());
}

TEST_F(GachaDrawTest, TenCardDrawPlaysTheShowAndComesBack) {
    GachaTopPanelController* list = OpenList();
    ASSERT_NE(list, nullptr);
    std::set<int32_t> owned;
    for (const auto& [id, card] : UserDataPack::instance().card()) owned.insert(id);
    Touch(Row(list, 102)->btnSelect.Get());
    auto* confirm = Top<GachaConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Label(confirm->txtBeforeNum), "350");
    EXPECT_EQ(Label(confirm->txtAfterNum), "50");
    EXPECT_FALSE(Shown(confirm->caution));
    Picture("gacha-confirm.png");
    confirm->BtnCompTable[BTN_TYPE::DONE][0]->Tap();

    GachaPerformerPlayerPanelController* panel = WaitShow();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cardResultInstancesList.size(), 10u);
    EXPECT_EQ(panel->totalDlCnt, 30);  // three pictures per card
    // An owned card comes back converted; a new one has no count.
    for (const auto& r : panel->cardResultInstancesList) {
        ASSERT_TRUE(r->mstCardData);
        const bool had = owned.count(r->mstCardData->card_id) != 0;
        EXPECT_EQ(r->convertCoin > 0, had) << r->mstCardData->card_id;
        owned.insert(r->mstCardData->card_id);
    }
    auto* show = panel->show.Get()->GetComponent<Performances::GachaPerformer>();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !show->stages.empty() && show->stages.back() == "Touch"; }))
        << (show->stages.empty() ? "" : show->stages.back());
    Picture("gacha-show-touch.png");
    Touch(show->skipButton.Get());
    ASSERT_TRUE(RunUntil([&] { return show->uiDetail.Get()->object()->activeSelf(); }, 6000));
    // The ring showed every teaser at most the real rarity, and the level ends at the best card.
    ASSERT_EQ(show->model->RarityPromotionList().size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_LE(show->model->RarityPromotionList()[i], std::max(2, show->model->RarityList()[i]));
    EXPECT_EQ(show->expectation, Performances::GachaModel::LevelOfRarity(show->model->maxRarity()));
    Frames(40);
    Picture("gacha-show-detail.png");
    // A click skips the entrance, the next one leaves; then straight to the list.
    Touch(show->uiDetail.Get()->skipButton.Get());
    EXPECT_TRUE(show->uiDetail.Get()->skipReadyForEnd());
    Touch(show->uiDetail.Get()->skipButton.Get());
    ASSERT_TRUE(RunUntil([&] { return show->model->count() == 1; }));
    Frames(10);
    Touch(show->allSkipButton.Get());
    ASSERT_TRUE(RunUntil([&] { return show->stages.back() == "CompleteGachaPerformer"; }, 6000));
    Picture("gacha-show-result.png");
    EXPECT_EQ(show->model->count(), 1);  // no later detail started
    Touch(show->endButton.Get());
    Touch(show->endButton.Get());  // a second click starts nothing more

    GachaTopPanelController* back = WaitList();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mstGachaData->gacha_id, 1);
    EXPECT_EQ(UserDataPack::instance().param().crystal(), 50);
    EXPECT_EQ(UserDataPack::instance().card().size(), owned.size());
}

TEST_F(GachaDrawTest, ShortCostsLeadToTheShopOrTheQuests) {
    GachaTopPanelController* list = OpenList(2);
    ASSERT_NE(list, nullptr);
    // 300 of 350 crystals: one ten draw is affordable, the step gacha too.
    Touch(Row(list, 201)->btnSelect.Get());
    auto* confirm = Top<GachaConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->plan.route, GachaDraw::ConfirmPlan::Route::Draw);
    confirm->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));
    // Friend points: 120 held, the five draw costs 100, the single 20.
    Select(list, 4);
    Touch(Row(list, 402)->btnSelect.Get());
    confirm = Top<GachaConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->plan.after, 20);
    confirm->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
    GachaPerformerPlayerPanelController* panel = WaitShow();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->itemResultInstancesList.size(), 5u);
    // The everyday items come out of the panel's own atlas (a quarter of its
    // width each); the bouquet is not in it and is downloaded.
    ASSERT_NE(panel->itemSpriteAtlas.Get(), nullptr);
    AssetRef<Sprite> note = panel->itemSpriteAtlas.Get()->GetSprite("item_6_1");
    ASSERT_TRUE(note);
    int fromAtlas = 0;
    for (const auto& r : panel->itemResultInstancesList) {
        if (r->textureThumbnail == note->texture()) {
            ++fromAtlas;
            EXPECT_FLOAT_EQ(r->thumbnailUv.width, 0.25f);
        } else {
            EXPECT_EQ(r->thumbnailUv, Performances::kFullUv);
        }
    }
    EXPECT_GT(fromAtlas, 0);
    EXPECT_LT(fromAtlas, 5);
    // Nothing of the page's may open over the show.
    const auto& option = *panel->presenterDisplayOption;
    EXPECT_FALSE(option.isAutoSubTutorial());
    EXPECT_FALSE(option.isCreate2DCamera());
    EXPECT_EQ(option.bgType(), DEFINE_APP::BG_TYPE::NONE);
    auto* items = panel->show.Get()->GetComponent<Performances::NormalGachaPerformer>();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(RunUntil([&] { return items->endButton.Get()->object()->activeSelf(); }));
    Picture("gacha-items.png");
    Touch(items->endButton.Get());
    GachaTopPanelController* back = WaitList();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mstGachaData->gacha_id, 4);
    // Now 20 points: the five draw is short and leads to the quests.
    Touch(Row(back, 402)->btnSelect.Get());
    confirm = Top<GachaConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->plan.route, GachaDraw::ConfirmPlan::Route::Quest);
    EXPECT_EQ(confirm->plan.after, -80);
}

}  // namespace
