#pragma once
// The sort-and-filter modal of the card lists and its two toggle views
// (also placed by the automatic team builder's detail modal). The modal
// edits a CardSortFilterLogic in place; the screen that opened it gives the
// DONE ("実行") and CANCEL ("キャンセル") buttons that apply or throw the
// state away. A tap on the curtain does what CANCEL does.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "cards/CardSortFilterConfig.h"
#include "cards/CardSortFilterLogic.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class Text;
class Toggle;

class CardSortToggleDataView : public BaseDataView {
public:
    Handle<Toggle> toggle;
    Handle<Text> txtName;
    CARD_SORT_TYPE sortType = CARD_SORT_TYPE::CHARA_ID;
    DECK_AUTO_SORT_TYPE autoSortType = DECK_AUTO_SORT_TYPE::POWER;
    bool isOn = false;
    ViewAction onSelect;

    // Label, state, and only then the listener: initialising raises nothing.
    void Init(CARD_SORT_TYPE type, bool on, ViewAction select);
    void Init(DECK_AUTO_SORT_TYPE type, bool on, ViewAction select);
    // Keeps the state, plays the select sound, then calls onSelect.
    void OnValueChange(bool on);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardSortToggleDataView)

private:
    void Bind(const std::string& label, bool on, ViewAction select);
};

class CardFilterToggleDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/CardFilterToggleDataView";

    Handle<Toggle> toggle;
    Handle<Text> txtName;
    CARD_FILTER_TYPE filterType = CARD_FILTER_TYPE::RARITY;
    int32_t filterId = 0;
    bool isOn = false;
    ViewAction onSelect;

    void Init(CARD_FILTER_TYPE type, int32_t id, bool on, ViewAction select);
    // The label: rarity or attribute name, the chara's full name ("すべて"
    // for id 0), nothing for another type.
    void Init();
    void OnValueChange(bool on);
    // Sets the control, which raises OnValueChange when the value changes.
    void SetActiveToggle(bool on);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardFilterToggleDataView)
};

class CardSortFilterModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/CardSortFilterModal";
    using DisableFilters = std::map<CARD_FILTER_TYPE, std::vector<int32_t>>;

    static std::shared_ptr<CardSortFilterModalDisplayOption> Make(
        std::shared_ptr<CardSortFilterLogic> logic, std::optional<std::vector<CARD_SORT_TYPE>> disableSortTypes = {},
        std::optional<DisableFilters> disableFilters = {});

    std::shared_ptr<CardSortFilterLogic> filterSortLogic;
    std::optional<std::vector<CARD_SORT_TYPE>> disableSortTypeList;
    std::optional<DisableFilters> disableFilterTypeList;

protected:
    CardSortFilterModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CardSortFilterModalController : public ModalController {
public:
    std::vector<Handle<CardSortToggleDataView>> cardSortToggles;
    std::vector<Handle<CardFilterToggleDataView>> rarityFilterToggles;
    std::vector<Handle<CardFilterToggleDataView>> attributeFilterToggles;
    Handle<ButtonComponent> btnAllChara;
    Handle<SceneObject> objAllCharaCheckMark;
    Handle<SceneObject> charaPrarent;
    std::vector<Handle<CardFilterToggleDataView>> charaFilterToggleList;
    std::shared_ptr<CardSortFilterLogic> sortFilterLogic;
    bool isAllChara = false;
    std::optional<std::vector<CARD_SORT_TYPE>> disableSortTypeList;
    std::optional<CardSortFilterModalDisplayOption::DisableFilters> disableFilterTypeList;

    void ViewActionPrep() override;
    void Init();
    void OnClickSortToggle(BaseDataView* view);
    void OnClickFilterToggle(BaseDataView* view);
    void OnClickAllChara();
    void SetAllCharaCheckMark(bool isActive);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardSortFilterModalController)
};

// The labels of a list's sort button (the sort type's name) and order
// button (ascending or descending); an absent label is skipped.
void ShowSortLabels(const CardSortFilterLogic& logic, Text* sortName, Text* orderName);
