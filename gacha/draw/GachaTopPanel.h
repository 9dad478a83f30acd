#pragma once
// The gacha page (1700): the open gachas as a column of icons, the selected
// gacha's background (a picture or its animated package), closing date,
// holdings header, and up to three row buttons, one per way to draw; the
// rates button opens the rates modal. A row press leads through the confirm
// modal to the draw panel, which comes back here with the gacha preselected.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"
#include "gacha/draw/GachaDrawRules.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GachaPackageManager;
class GameImageView;
class Image;
class ItemInfoView;
class RectLayout;
class SceneObject;
class ScrollRect;
class TemplateRegistry;
class Text;

// One icon of the gacha column.
class GachaIconDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Gacha/GachaIconDataView";
    using SelectCallback = std::function<void(const std::shared_ptr<MstGachaData>&, GachaIconDataView*)>;

    Handle<ButtonComponent> btnSelect;
    Handle<GameImageView> iconImageView;
    Handle<Text> txtName;  // the gacha's name, shown until the picture has loaded
    Handle<SceneObject> objMarker;
    std::shared_ptr<MstGachaData> mstGacha;
    SelectCallback callback;

    void Init(const std::shared_ptr<MstGachaData>& gacha, SelectCallback select);
    void OnSelect();
    void ShowMarker();
    void HideMarker();
};

// One holding of the header: the cost's picture, the held amount and, for
// crystals, whether they are the free or the paid kind.
class GachaUseItemDataView : public PrefabBehaviour {
public:
    Handle<ItemInfoView> useItemInfoView;
    Handle<Text> txtItemCount;
    Handle<Text> txtCoinType;
    DEFINE_APP::ITEM_TYPE consumeItemType = DEFINE_APP::ITEM_TYPE::NONE;
    int32_t consumeItemId = 0;
    int32_t previousItemCount = 0;

    void Init(DEFINE_APP::ITEM_TYPE type, int32_t itemId);
    int32_t GetUserItemCount() const;

protected:
    void OnUpdate() override;
};

// One way to draw: the coloured button with its cost, the balloon above it
// and the grey cover when no draw is left today.
class GachaShopDataView : public BaseDataView, public ITutorial {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Gacha/GachaShopDataView";
    static constexpr int32_t kBalloonFontSize = 20;

    Handle<ButtonComponent> btnSelect;
    Handle<Image> imgButton, imgButtonGrayOut;
    Handle<SceneObject> objBalloonRoot;
    Handle<RectLayout> trBalloonFrame, trBalloonGrayOut;
    Handle<Text> txtBalloon;
    Handle<SceneObject> objUseItemCoin, objUseItemStone, objPaidStoneInfo, objUseItemInfo;
    Handle<ItemInfoView> useItemItemInfoView;
    Handle<SceneObject> objItemIcon;  // the item picture's holder
    Handle<Text> txtPaidNumber, txtUseItemNumber, txtExecCount;
    std::vector<Handle<SceneObject>> grayOuts;

    GachaDraw::GachaShopDataPtr entry;
    std::shared_ptr<MstGachaShopData> mstGachaShop;
    std::shared_ptr<MstGachaData> mstGacha;
    int32_t execCount = 0;
    int32_t consumeItemNum = 0;
    std::string buttonSprite;
    Handle<Button> tutorialCopy;

    void Init(const GachaDraw::GachaShopDataPtr& data);
    void SetBalloonText(const std::string& text);
    void OnClick_btnSelect();
    void CallTutorialAction(const MstFrontTutorialActionData& action);

protected:
    void TutorialViewActionPrep() override { ViewActionPrep(); }
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }
};

class GachaTopPanelController : public PanelController, public ITutorial {
public:
    static constexpr float gachaInfoBgDefaultSize = 105.0f;
    static constexpr float gachaInfoBgSubActiveSize = 100.0f;
    static constexpr float gachaStartButtonsDefaultY = 21.0f;
    static constexpr float gachaStartButtonsSafeAreaY = -9.0f;
    static constexpr float gachaInformationDefaultY = -96.50002f;
    static constexpr float gachaInformationSafeAreaY = -126.50002f;
    static constexpr size_t kRowPool = 3;

    // ---- template parts ----
    Handle<GachaPackageManager> gachaPkgManager;
    Handle<GameImageView> bgImageView;
    Handle<SceneObject> objPackageRoot;
    Handle<RectLayout> iconContent;
    Handle<ScrollRect> gachaScrollRectComponent;
    Handle<ButtonComponent> btnOpenModal;
    Handle<ButtonComponent> btnPrev, btnNext;
    Handle<Text> txtCloseData;
    Handle<Text> txtGachaName;
    std::vector<Handle<GachaUseItemDataView>> gachaUseItemDataViews;
    Handle<SceneObject> trAnyShopParent, trOneShopParent, trObjectPool;
    Handle<RectLayout> trGachaInfoBg, trGachaStartButtonsParent, trGachaInfomationParent;
    Handle<SceneObject> objGachaInfoBg, objFriendPointGachaMessage, objEmpty;
    Handle<SceneObject> objArrowTop, objArrowBottom;

    // ---- state ----
    std::string api = "gacha/list";
    GachaDraw::GachaList list;
    std::vector<Handle<GachaShopDataView>> gachaShopDataViews;
    std::vector<Handle<GachaIconDataView>> gachaIconDataViews;
    std::shared_ptr<MstGachaData> mstGachaData;
    Handle<GachaIconDataView> selectIconDataView;
    std::vector<GachaDraw::GachaShopDataPtr> useItemGachaShopDataList;
    // Rows past the pool's three that an answer gave for the selected gacha.
    int32_t hiddenRows = 0;

    // The list answer's "action" (public for tests).
    void OnListAnswer(const AppDataPtr& action);
    void OnClick_IconDataView(const std::shared_ptr<MstGachaData>& gacha, GachaIconDataView* icon);
    void GachaSelect(int32_t addIndex);
    void OnClickOpenModal();
    void CallTutorialAction(const MstFrontTutorialActionData& action) override;
    // The tall-screen layout for this screen and safe area.
    void SetGahcaUiPosition(float screenWidth, float screenHeight, float safeWidth);
    void UpdateUseItemDataView();

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;
    void OnUpdate() override;
    void TutorialViewActionPrep() override;
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override;
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

private:
    void BuildIcons();
    void ShowBackground(const std::shared_ptr<MstGachaData>& previous, const MstGachaData& next);
};
