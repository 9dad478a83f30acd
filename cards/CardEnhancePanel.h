#pragma once
// The enhancement panel: one card fed with the player's enhancement items.
// Each item row picks a count (minus, plus, held presses repeat, max); the
// panel previews the level on the meter and the coins left, and on
// confirmation sends "card/enhance", opens the result with the record held
// before and the new one, and redraws itself from the answer.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/nav/PanelController.h"
#include "model/itemlookup/ItemInfo.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CardDataViewM;
class CardExpMeterDataView;
class GameImageView;
class LongPressContents;
class SpriteAtlasUV;
class Text;
class UserCardData;

class EnhanceItemDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Item/EnhanceItemDataView";
    static constexpr int32_t MAX_SELECT_NUM = 999;
    using RowAction = std::function<void(EnhanceItemDataView*)>;

    Handle<GameImageView> itemImage;
    Handle<Text> txtItemName;
    Handle<Text> txtHeld;
    Handle<ButtonComponent> btnMinus;
    Handle<ButtonComponent> btnPlus;
    Handle<ButtonComponent> btnMax;
    Handle<LongPressContents> longPressMinus;
    Handle<LongPressContents> longPressPlus;
    Handle<Text> txtNum;

    std::shared_ptr<ItemInfo> itemInfo;
    int32_t addExp = 0;
    int32_t nowCount = 0;
    int32_t maxCount = 0;
    RowAction onClickMinusPlusBtn;
    RowAction onMaxBtn;

    // The experience one unit adds to this card: special_effect_value when
    // the card's attribute is among the item's special_ids.
    static int32_t AddExpFor(const UserCardData& card, const ItemInfo& item);

    void Init(const std::shared_ptr<UserCardData>& card, std::shared_ptr<ItemInfo> item, RowAction onMinusPlus,
              RowAction onMax);
    // Sets the count and runs the change step.
    void SetValue(int32_t count);
    void SetActivePlusButton(bool active);
    void SetActiveMinusButton(bool active);
    void OnMinus();
    void OnPlus();

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(EnhanceItemDataView)

private:
    void Changed();
};

class CardEnhancePanelController : public PanelController {
public:
    Handle<CardDataViewM> cardDataViewM;
    Handle<Text> txtCardName;
    Handle<SpriteAtlasUV> evolveIcon;
    Handle<SpriteAtlasUV> overlimitIcon;
    Handle<CardExpMeterDataView> expMeterDataView;
    Handle<SceneObject> parent;
    Handle<Text> txtItemAlert;
    Handle<Text> txtNowCoin;
    Handle<Text> txtConsumedCoin;
    Handle<Text> txtCostAlert;
    Handle<ButtonComponent> btnAuto;
    Handle<ButtonComponent> btnReset;
    Handle<ButtonComponent> btnEnhanceExec;
    Handle<ButtonComponent> btnBack;
    Handle<Text> txtHeaderTitle;
    Handle<Text> txtHeaderSubTitle;

    int32_t cardId = 0;
    std::shared_ptr<UserCardData> userCardData;
    int32_t maxCoin = 0;
    std::map<int32_t, int64_t> addCardExpDic;
    std::vector<Handle<EnhanceItemDataView>> itemDataViewList;
    int64_t addTotalExp = 0;

    int64_t GetNeedCost(int64_t itemNum) const;
    void Redraw();
    void OnClickMinusPlusBtn(EnhanceItemDataView* row);
    void OnClickMaxBtn(EnhanceItemDataView* row);
    void OnClickAuto();
    void OnClickReset();
    void OnClickEnhanceExec();
    // Sends "card/enhance" with the rows above 0.
    void Enhance();
    // The answer: the result modal with the held and the new record.
    void OnEnhanced(const AppDataPtr& answer);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardEnhancePanelController)

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

private:
    void BuildRows();
    std::vector<EnhanceItemDataView*> Rows() const;
};
