#pragma once
// The gift modal: the player's gift items, a count per item with minus,
// plus (held to repeat), max and reset, a trust meter previewing the total,
// and the present button that sends "chara/gift". The answer's trust change
// goes to the opener, which animates it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "teams/CharaTrustResponseData.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CharaTrustMeterDataView;
class GameImageView;
class ItemInfo;
class LongPressContents;
class MstItemConsumeData;
class SceneObject;
class Text;

class TrustGiftItemDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Item/TrustGiftItemDataView";
    using RowAction = std::function<void(TrustGiftItemDataView*)>;

    Handle<GameImageView> itemImage;
    Handle<Text> txtItemName;
    Handle<Text> txtHeld;
    Handle<ButtonComponent> btnReset;
    Handle<ButtonComponent> btnMax;
    Handle<ButtonComponent> btnMinus;
    Handle<ButtonComponent> btnPlus;
    Handle<LongPressContents> longPressMinus;
    Handle<LongPressContents> longPressPlus;
    Handle<Text> txtNum;
    Handle<SceneObject> objFavoriteIcon;

    int32_t nowCount = 0;
    bool isFavoriteItem = false;
    int32_t addExp = 0;
    std::shared_ptr<ItemInfo> itemInfo;

    // Whether the chara is among the item's favourites ("special_ids",
    // comma-separated ids; a part that is not a whole number matches none).
    static bool IsFavorite(const MstItemConsumeData& item, int32_t charaId);
    // Trust of one item for the chara.
    static int32_t AddExpFor(const MstItemConsumeData& item, int32_t charaId);

    void Init(int32_t charaId, std::shared_ptr<ItemInfo> item, RowAction onMinusPlus, RowAction onMax,
              RowAction onReset);
    // Count 0, minus side off.
    void Init();
    void SetValue(int32_t count);
    // The plus side is on only when `active` and the count is below the amount held.
    void SetActivePlusButton(bool active);
    void SetActiveMinusButton(bool active);
    void OnMinus();
    void OnPlus();

    int32_t held() const;

private:
    void Apply();
    RowAction onClickMinusPlusBtn;
    RowAction onClickMaxBtn;
    RowAction onClickResetBtn;
};

class CharaGiftModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Chara/CharaGiftModal";
    using SuccessCallBack = std::function<void(const CharaTrustResponseData&)>;

    static std::shared_ptr<CharaGiftModalDisplayOption> Make(int32_t charaId, SuccessCallBack apiSuccessCallBack);

    int32_t charaId = 0;
    SuccessCallBack apiSuccessCallBack;

protected:
    CharaGiftModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CharaGiftModalController : public ModalController {
public:
    static constexpr const char* kNoItemAlert = "使用できるアイテムを所持していません。";

    Handle<SceneObject> parent;
    Handle<CharaTrustMeterDataView> trustMeter;
    Handle<ButtonComponent> btnPresent;
    Handle<Text> txtAlert;

    int32_t addTotalExp = 0;
    int32_t charaId = 0;
    std::map<int32_t, int32_t> addTrustExpDic;
    std::vector<Handle<TrustGiftItemDataView>> trustGiftdataViewList;
    CharaGiftModalDisplayOption::SuccessCallBack apiSuccessCallBack;
    std::optional<CharaTrustResponseData> responseData;

    // The smallest count whose trust, with `others`, reaches `need`, within
    // 0 … held.
    static int32_t MaxCount(int64_t need, int64_t others, int32_t addExp, int32_t held);
    // The trust change of an answer: the last entry of "chara_trust" in the
    // action's "result"; none without one.
    static std::optional<CharaTrustResponseData> ReadAnswer(const AppDataPtr& answer);

    void CreateGiftItem();
    void SetActiveAllItemPlusBtn(bool isRankMax);
    void OnClickMinusPlusBtn(TrustGiftItemDataView* row);
    void OnClickMaxBtn(TrustGiftItemDataView* row);
    void OnClickResetBtn(TrustGiftItemDataView* row);
    void GiftApiAccess();
    void ApiAccessSuccessCallBack(const AppDataPtr& answer);

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionInstantiate() override;

private:
    std::vector<TrustGiftItemDataView*> Rows() const;
};
