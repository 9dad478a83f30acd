#pragma once
// The confirm modal of a row press: what the draw costs, the holdings
// before and after, and the way on: the draw, the paid shop when crystals
// are short, or the quests when an item is short.

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "gacha/draw/GachaDrawRules.h"

class ItemInfoView;
class SceneObject;
class TemplateRegistry;
class Text;

class GachaConfirmModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Gacha/GachaConfirmModal";
    // With the cancel button ("キャンセル", the cancel sound, closing).
    static std::shared_ptr<GachaConfirmModalDisplayOption> Make(std::shared_ptr<MstGachaShopData> shop,
                                                                std::function<void()> onDone);
    std::shared_ptr<MstGachaShopData> GachaShopData;
    std::function<void()> OnDoneAction;

private:
    GachaConfirmModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class GachaConfirmModalController : public ModalController {
public:
    Handle<Text> txtBeforeNum, txtAfterNum;
    Handle<SceneObject> caution;
    Handle<ItemInfoView> useItemInfoView;
    Handle<Text> txtBtnDoneTitle;
    GachaDraw::ConfirmPlan plan;

    void ShowShop();
    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
};
