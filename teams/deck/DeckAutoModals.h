#pragma once
// The two modals of the automatic build: the auto-set modal asks for
// confirmation with the switch "keep the charas", and its detail button
// opens the detail modal, where the ranking stat and the attributes and
// rarities that count are chosen. Sort changes live in the modal's logic
// until the detail is confirmed; filter changes go into the logic's maps at
// once (the panel's own maps once they hold entries).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "teams/deck/DeckAutoLogic.h"

class ButtonComponent;
class Text;

class DeckEditAutoSetModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/DeckEditAutoSetModal";
    using OnAction = std::function<void(DeckAutoLogic::CardList, const DeckAutoSetting&, bool)>;

    // The setting is the panel's own object, which outlives the modal.
    static std::shared_ptr<DeckEditAutoSetModalDisplayOption> Make(DeckAutoLogic::CardList userCardList,
                                                                   DeckAutoSetting* deckAutoSetting, OnAction onAction,
                                                                   std::function<void(bool)> isCharaSet);

    DeckAutoLogic::CardList userCardList;
    DeckAutoSetting* deckAutoSetting = nullptr;
    OnAction onAction;
    std::function<void(bool)> isCharaSet;
    int32_t lendingCharaId = 0;

protected:
    DeckEditAutoSetModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class DeckEditAutoDetailModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/DeckEditAutoDetailModal";
    static std::shared_ptr<DeckEditAutoDetailModalDisplayOption> Make(std::shared_ptr<DeckAutoLogic> logic);
    std::shared_ptr<DeckAutoLogic> deckAutoLogic;

protected:
    DeckEditAutoDetailModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class DeckEditAutoSetModalController : public ModalController {
public:
    static constexpr const char* kMessage = "チームを自動で編成します。\nよろしいですか？";
    static constexpr const char* kToggle = "キャラは変更せずに編成する";

    Handle<ButtonComponent> btnClose;
    Handle<ButtonComponent> btnDetail;
    Handle<ButtonComponent> charaSetToggle;
    Handle<Text> txtModalMessage;
    Handle<Text> txtToggle;
    Handle<Text> txtToggleMark;
    std::shared_ptr<DeckAutoLogic> deckAutoLogic;
    DeckAutoLogic::CardList userCardList;
    DeckAutoLogic::CardList filterUserCardList;
    DeckAutoSetting* userDeckAutoSetting = nullptr;
    std::function<void(bool)> isCharaSet;
    // The switch; on when first shown.
    bool isOn = true;

    void ViewActionInstantiate() override;
    // Reports the switch to the panel.
    void GetCharaSetToggle();
    void OnToggle();
    void OpenDetail();
    void ConfirmDetail(const std::shared_ptr<DeckAutoLogic>& logic);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckEditAutoSetModalController)
};

class DeckEditAutoDetailModalController : public ModalController {
public:
    // One toggle per sort type, rarity and attribute, in enumeration order.
    std::vector<Handle<ButtonComponent>> cardSortToggles;
    std::vector<Handle<ButtonComponent>> rarityFilterToggles;
    std::vector<Handle<ButtonComponent>> attributeFilterToggles;
    std::shared_ptr<DeckAutoLogic> deckAutoLogic;

    void ViewActionPrep() override;
    void OnClickSortToggle(DECK_AUTO_SORT_TYPE type, bool isOn);
    void OnClickFilterToggle(CARD_FILTER_TYPE type, int32_t id, bool isOn);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckEditAutoDetailModalController)

private:
    void Paint();
    bool prepared_ = false;
    std::vector<int32_t> rarityIds_, attributeIds_;
};
