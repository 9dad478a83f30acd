#pragma once
// Stamina shortage and recovery: the modal shown when a start or a skip
// lacks stamina, the choice of a stamina item or the paid currency (also
// opened by the header's stamina button), and the confirmation that sends
// the recovery request.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/itemlookup/ItemInfo.h"
#include "shell/ShellServices.h"

class ItemInfoView;
class SceneObject;
class TemplateRegistry;
class Text;
class Toggle;

class ShortageStaminaModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/ShortageStaminaModal";
    static std::shared_ptr<ShortageStaminaModalDisplayOption> Make();

private:
    ShortageStaminaModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class StaminaRecoverySelectModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Home/StaminaRecoverySelectModal";
    static std::shared_ptr<StaminaRecoverySelectModalDisplayOption> Make();

private:
    StaminaRecoverySelectModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class StaminaRecoveryConfirmationModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Home/StaminaRecoveryConfirmationModal";
    static std::shared_ptr<StaminaRecoveryConfirmationModalDisplayOption> Make(ItemInfo item, std::string name,
                                                                               std::string description,
                                                                               std::function<void()> onSuccess);
    ItemInfo itemInfo;
    std::string itemName;
    std::string itemDescription;
    std::function<void()> successCallback;

private:
    StaminaRecoveryConfirmationModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class ShortageStaminaModalController : public ModalController {
protected:
    void ViewActionWillAppear() override;
};

class StaminaRecoverySelectModalController : public ModalController {
public:
    Handle<SceneObject> listParent;
    Handle<Text> txtUserStamina;
    Handle<Text> txtTotalTime;
    std::vector<ItemInfo> restoreItemInfoList;

    void DisplayConfirmationModal(const ItemInfo& item, const std::string& name, const std::string& description);
    void TransitionToShop();
    // "HH:mm:ss" of the time left until stamina is full.
    static std::string TotalTimeText(TimeSpan left);

protected:
    void ViewActionWillAppear() override;
    void OnDestroyed() override;

private:
    void Tick();
    TweenPtr timer_;
};

class StaminaRecoveryConfirmationModalController : public ModalController {
public:
    Handle<SceneObject> objCollectUse;
    Handle<SceneObject> objOneUse;
    Handle<ItemInfoView> itemView;
    Handle<ItemInfoView> crystalView;
    Handle<Text> txtItemName;
    Handle<Text> txtItemDescription;
    Handle<Text> txtUse;
    Handle<Text> txtBefore;
    Handle<Text> txtAfter;
    Handle<Toggle> checkBox;

    ItemInfo itemInfo;
    std::string itemName;
    std::string itemDescription;
    std::function<void()> successCallback;
    int32_t consumeItemUseCount = 1;

    // The toggle: every item needed, or one.
    void ChangeCollect(bool isOn);
    void OnPushDoneButton();
    // The share of the maximum one item (or the currency) restores.
    float RecoveryShare() const;
    int32_t AfterValue() const;

protected:
    void ViewActionWillAppear() override;

private:
    void Refresh();
};

// The header's stamina button: the recovery choice.
class StaminaRecoveryScreens final : public IStaminaRecovery {
public:
    void Show() override;
    static StaminaRecoveryScreens& instance();
};

namespace StaminaRecoveryTemplates {
void Register(TemplateRegistry& templates);
}  // namespace StaminaRecoveryTemplates
