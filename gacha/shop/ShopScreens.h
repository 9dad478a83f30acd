#pragma once
// The screens of the paid shop, every one a modal: the product list with its
// rows, a product's detail, the purchase-complete modal, the two legal texts,
// and the birthday gate (entry and confirm). They show and forward; holdings
// change only through the server's answers to the purchase flow.
//
// The views are built in code (ShopViews.cpp) and registered under their
// template paths by ShopScreens::RegisterTemplates.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "gacha/shop/PurchaseBase.h"
#include "gacha/shop/ShopListInfo.h"
#include "shell/startup/AgreementModal.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class DataViewListComponent;
class Image;
class RawImage;
class InputField;
class SceneObject;
class TemplateRegistry;
class Text;
class MstShopData;
class MstShopBonusData;

// ---- product list ----

class ShopItemListModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Modal/Shop/ShopItemListModal";
    using OnSelect = std::function<void(const ShopListInfo&)>;
    static std::shared_ptr<ShopItemListModalDisplayOption> Create(std::vector<ShopListInfo> entries,
                                                                  AppProductList products, OnSelect onSelect);
    std::vector<ShopListInfo> infoDataList;
    AppProductList productInfoList;  // carried for the opener, not read by the list
    OnSelect onSelect;

private:
    ShopItemListModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class ShopItemListModalController : public ModalController {
public:
    Handle<Text> txtPaid, txtBounusPaid, txtFreePaid;
    Handle<ButtonComponent> btnPayment, btnCommercial;
    Handle<DataViewListComponent> listComponent;
    std::vector<ShopListInfo> sorted;

protected:
    void ViewActionPrep() override;

private:
    void OnShowDataView(BaseDataView* view, const ShopListInfo& entry);
};

// One row of the list.
class ShopItemDataView : public BaseDataView {
public:
    static constexpr const char* kPath = "Prefabs/Parts/Shop/ShopItemListDataView";
    Handle<RawImage> sprItem;  // the product's picture, hidden until one is loaded
    Handle<Text> txtItemName, txtPrice, txtDay, txtItemCount, txtButton;
    Handle<ButtonComponent> btnBuy, btnInfo;

    int32_t targetShopId = 0;
    std::function<void()> onSelectCallback;
    std::shared_ptr<MstShopData> mstShopData;
    std::shared_ptr<MstShopBonusData> mstShopBonusData;
    ShopListInfo shopListInfo;
    bool buyEnabled = false;
    std::string pictureName;  // the file the row shows (empty: none)

    void Init(int32_t shopId, const ShopListInfo& entry, std::function<void()> callback);
    // A row outside its sale period: shown, but empty and without actions.
    void Clear();
    void OnClickBuy();
    void OnClickInfo();
};

// ---- detail ----

class ShopItemDetailModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Modal/Shop/ShopItemDetailModal";
    static std::shared_ptr<ShopItemDetailModalDisplayOption> Create(int32_t shopId);
    int32_t shopId = 0;

private:
    ShopItemDetailModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class ShopBonusItemDataView : public BaseDataView {
public:
    static constexpr const char* kPath = "Prefabs/Parts/Shop/ShopDetailItemDataView";
    Handle<Text> txtItemDescription, txtItemName;
    void Init(DEFINE_APP::ITEM_TYPE type, int32_t itemId, int32_t qty, const std::string& name,
              const std::string& description);
};

class ShopItemDetailModalController : public ModalController {
public:
    Handle<Text> txtName;
    Handle<SceneObject> itemGroupHolder;
    Handle<SceneObject> passportPanel;
    Handle<Text> txtPassportTitle, txtPassportDescription;
    std::vector<Handle<ShopBonusItemDataView>> rows;

protected:
    void ViewActionPrep() override;
};

// ---- purchase complete ----

class PurchaseCompleteModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Modal/Shop/PurchaseCompleteModal";
    static std::shared_ptr<PurchaseCompleteModalDisplayOption> Create(int32_t beforeCount, int32_t shopId);
    int32_t beforeCount = 0;
    int32_t shopId = 0;

private:
    PurchaseCompleteModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class PurchaseCompleteModalController : public ModalController {
public:
    Handle<Text> itemText, paidText, bonusText, beforeText, afterText;

protected:
    void ViewActionPrep() override;
};

// ---- legal texts ----

class ShopProtocolModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Modal/Shop/ShopProtocolModal";
    static std::shared_ptr<ShopProtocolModalDisplayOption> Create(AgreementTexts::AGREEMENT_TYPE tabType);
    AgreementTexts::AGREEMENT_TYPE tabType = AgreementTexts::AGREEMENT_TYPE::TRANSACTION;

private:
    ShopProtocolModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class ShopProtocolModalController : public ModalController {
public:
    Handle<Text> txtHeading;
    Handle<Text> txtBody;
    std::string text;  // the text shown

    void ApiAccessSuccess(const AppDataPtr& answer);

protected:
    void ViewActionPrep() override;

private:
    void OnGiveUp();
    void OnRefused();
};

// ---- birthday gate ----

namespace ShopBirthdayTexts {
extern const char* const kEntryMessage;
extern const char* const kLimits;
std::string EntryAttention();
std::string ConfirmAttention();
}  // namespace ShopBirthdayTexts

class ShopBirthdayModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Modal/Shop/ShopBirthdayModal";
    // `cancel` runs when the entry modal is closed with its close button.
    static std::shared_ptr<ShopBirthdayModalDisplayOption> Create(std::function<void()> onRegisteredBirthday,
                                                                  std::function<void()> cancel);
    std::function<void()> onRegisteredBirthday;
    std::function<void()> cancel;

private:
    ShopBirthdayModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class ShopBirthdayModalController : public ModalController {
public:
    Handle<InputField> inputYear, inputMonth;
    Handle<Text> txtYear, txtMonth, message, attention;

    void SetYearTxt();
    void SetMonthTxt();
    void OnCheckBirthday();

protected:
    void ViewActionPrep() override;
};

class ShopBirthdayConfirmModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Modal/Shop/ShopBirthdayConfirmModal";
    static std::shared_ptr<ShopBirthdayConfirmModalDisplayOption> Create(std::string message, std::string birthday,
                                                                         std::function<void()> onRegisteredBirthday,
                                                                         std::function<void()> cancel);
    std::string message;
    std::string birthday;
    std::function<void()> onRegisteredBirthday;
    std::function<void()> cancel;  // the entry modal's close action, handed on

private:
    ShopBirthdayConfirmModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class ShopBirthdayConfirmModalController : public ModalController {
public:
    Handle<Text> message, attention;

protected:
    void ViewActionPrep() override;

private:
    void Register();
};

namespace ShopScreens {
// The templates of every shop screen; once per registry.
void RegisterTemplates(TemplateRegistry& templates);
// Shows a modal on the current scene; false when there is none.
bool Show(const std::shared_ptr<ModalDisplayOption>& option);
// A button option that hides its modal first, then runs `action`.
std::shared_ptr<ModalBtnOption> CloseButton(const std::string& name, DEFINE_APP::SE_ID se,
                                            std::function<void()> action);
}  // namespace ShopScreens
