#pragma once
// The modal that lists the player's cards as icons, with sort and filter,
// and hands the chosen card's id to its caller. Its list building, icon
// filling, choice and sort buttons are virtual: the card choice of team
// editing derives from it and replaces them, opening its own template.

#include <functional>
#include <memory>
#include <string>

#include "cards/CardSortFilterLogic.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class BaseDataView;
class ButtonComponent;
class CardDataView;
class DataViewListComponent;
class SceneObject;
class Text;
class UserCardData;

class CardSelectModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/CardSelectModal";
    using OnSelect = std::function<void(int32_t cardId)>;

    static std::shared_ptr<CardSelectModalDisplayOption> Make(OnSelect onSelect);
    // Another template (a derived modal's).
    static std::shared_ptr<CardSelectModalDisplayOption> Make(std::string prefabPath, OnSelect onSelect);

    OnSelect onSelect;

protected:
    explicit CardSelectModalDisplayOption(std::string prefabPath) : ModalDisplayOption(std::move(prefabPath)) {}
    // For derived options: the defaults set up on an owned option.
    template <class Option>
    static std::shared_ptr<Option> Setup(std::shared_ptr<Option> o, OnSelect select) {
        o->modalType = MODAL_TYPE::NORMAL;
        o->ModalDisplayOption::Setup(nullptr, nullptr);
        o->onSelect = std::move(select);
        o->SetValue(ModalController::kTitleKey, std::string("フォトメモ選択"));
        return o;
    }
};

class CardSelectModalController : public ModalController {
public:
    static constexpr const char* kEmptyNotice = "条件に一致するフォトメモがありません。";

    Handle<DataViewListComponent> listComponent;
    Handle<Text> txtAlert;
    Handle<ButtonComponent> btnOrder;
    Handle<ButtonComponent> btnSortAndFilter;
    Handle<Text> txtSortName;
    Handle<Text> txtOrderName;
    std::shared_ptr<CardSortFilterLogic> sortFilterLogic;
    CardSortFilterLogic::CardList cardList;
    CardSortFilterLogic::CardList viewCardList;

    void ViewActionInstantiate() override;

    // The grid, the player's cards, the state of place DEFAULT (stored at
    // once by the first run) and the buttons.
    virtual void CreateCardList();
    virtual void OnShowCardDataView(CardDataView* icon, const std::shared_ptr<UserCardData>& record);
    // Hands the icon's card to the caller, then closes.
    virtual void OnSelect(BaseDataView* icon);
    virtual void OnClickSort();
    virtual void OnClickSortOrder();

    static void RegisterTemplate(TemplateRegistry& templates);
    // The modal's tree under `root`, wired into `ctrl` (a component of root;
    // a derived modal adds its own controller first).
    static void BuildInto(SceneObject* root, CardSelectModalController* ctrl);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardSelectModalController)

protected:
    // The place the state is stored under (and rebuilt from on CANCEL).
    CardSortFilterLogic::SAVE_PLACE savePlace = CardSortFilterLogic::SAVE_PLACE::DEFAULT;
    // The grid of `cards` in cells of the template, the stored state of
    // savePlace (run and stored at once) and the two sort buttons.
    void SetUpList(const char* cellPrefab, CardSortFilterLogic::CardList cards);
    // The grid shows viewCardList; the notice shows exactly when it is empty.
    void ShowList();
    void ShowLabels();
};
