#pragma once
// The draw panel (1750): sends the draw, loads every drawn card's three
// pictures (or each item's picture), hands the records to the card or item
// show, shows the draw's notices when the show reaches its result list, and
// opens the gacha page again with the drawn gacha selected.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PanelController.h"
#include "gacha/draw/GachaDrawRules.h"
#include "gacha/draw/GachaModel.h"
#include "model/master/MstCardData.h"

class SceneObject;
class SpriteAtlas;
class TemplateRegistry;

class GachaPerformerPlayerPanelDisplayOption : public PanelDisplayOption {
public:
    GachaPerformerPlayerPanelDisplayOption(std::shared_ptr<MstGachaShopData> shop, int32_t execCount, bool isCardGacha)
        : mstGachaShopData(std::move(shop)), execCount(execCount), isCardGacha(isCardGacha) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::GACHA_PERFORMER_PLAYER; }
    // The show draws its own backdrop and camera, and no explanation may
    // open over it.
    bool isHighFrameRate() const override { return true; }
    bool isCreate2DCamera() const override { return false; }
    bool isAutoSubTutorial() const override { return false; }
    DEFINE_APP::BG_TYPE bgType() const override { return DEFINE_APP::BG_TYPE::NONE; }

    std::shared_ptr<MstGachaShopData> mstGachaShopData;
    int32_t execCount = 0;
    bool isCardGacha = false;
};

class GachaPerformerPlayerPanelController : public PanelController, public ITutorial {
public:
    struct CardResultInstance {
        std::shared_ptr<MstCardData> mstCardData;
        AssetRef<Texture2D> textureCard, textureStand, textureThumbnail;
        AssetRef<Texture2D> itemThumbnail;
        RectF itemUv = Performances::kFullUv;
        int32_t convertCoin = 0;
        bool isCostume = false;
        Performances::GachaDetailTable ConvertDetail() const;
    };
    struct ItemResultInstance {
        AssetRef<Texture2D> textureThumbnail;
        RectF thumbnailUv = Performances::kFullUv;
        int32_t itemNum = 0;
        Performances::NormalGachaDetailTable ConvertDetail() const;
    };

    // The item pictures the client carries: a drawn item found here needs
    // no download.
    Handle<SpriteAtlas> itemSpriteAtlas;
    std::shared_ptr<GachaPerformerPlayerPanelDisplayOption> presenterDisplayOption;
    int32_t maxDlCnt = 0;
    int32_t totalDlCnt = 0;
    std::vector<std::shared_ptr<CardResultInstance>> cardResultInstancesList;
    std::vector<std::shared_ptr<ItemResultInstance>> itemResultInstancesList;
    // The show that plays (for tests and the walk).
    Handle<SceneObject> show;
    std::shared_ptr<Performances::GachaModel> cardModel;

    // The draw answer's "action" (public for tests).
    void ApiGachaExecAccessSuccess(const AppDataPtr& action);
    void OnShowList(std::function<void()> continuation);

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
    void TutorialViewActionPrep() override;
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

private:
    void InstanceCardData(const std::vector<GachaDraw::DrawnCard>& cards, const AssetRef<Texture2D>& crystal);
    void InstanceItemData(const std::vector<GachaDraw::DrawnItem>& items);
    void LoadEnded();
    void BackToList();
    bool prepared_ = false;
};
