#pragma once
// Two rows that other screens use to show what an action costs: a required
// material with the needed and the held count, and one choice of the
// stamina recovery (a recovery item or the paid currency) with its use
// button.

#include <functional>
#include <string>

#include "data/define/DefineAppGame.h"
#include "engine/core/Handle.h"
#include "model/itemlookup/ItemInfo.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class ItemInfoView;
class TemplateRegistry;
class Text;

class SpendItemDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Item/SpendItemDataView";
    Handle<ItemInfoView> itemInfoView;
    Handle<Text> txtNowValue;
    Handle<Text> txtNeedValue;
    // The player holds fewer than needed; set by Init.
    bool isShortage = false;

    // The required item: type, id and the needed quantity.
    void Init(const ItemInfo& item);
};

class RecoveryItemDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Home/RecoveryItemDataView";
    static constexpr const char* kCrystalName = "星環石";
    static constexpr const char* kBpDescription = "BPを全回復する";
    static constexpr const char* kStaminaDescription = "スタミナを100%回復する。";

    using SuccessAction =
        std::function<void(const ItemInfo& item, const std::string& name, const std::string& description)>;
    Handle<ItemInfoView> itemInfoView;
    Handle<Text> txtItemName;
    Handle<Text> txtItemDescription;
    Handle<ButtonComponent> btnUseItem;

    ItemInfo itemInfo;
    DEFINE_APP::ITEM_CONSUME_CATEGORY recoveryCategory{};
    SuccessAction successCallBack;
    std::function<void()> errorCallBack;
    std::string strItemName;
    std::string strItemDescription;

    // `itemInfo`'s quantity is what the player holds of the choice. The
    // error action runs when the paid currency is short (none for items).
    void Init(const ItemInfo& item, DEFINE_APP::ITEM_CONSUME_CATEGORY category, SuccessAction onSuccess,
              std::function<void()> onError);
    void OnPushUseBtn();
};

namespace ItemCostTemplates {
void Register(TemplateRegistry& templates);
}  // namespace ItemCostTemplates
