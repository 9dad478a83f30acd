#pragma once
// The card album: every card of the game or only the player's, one series
// at a time or all, with sort and filter. Cards the player lacks are empty
// cells; owned ones open the card detail.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardSortFilterConfig.h"
#include "cards/CardSortFilterLogic.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/nav/PanelController.h"

class BaseDataView;
class ButtonComponent;
class CardDataView;
class DataViewListComponent;
class DropdownComponent;
class Text;
class UserCardData;

class CardAlbumPanelController : public PanelController {
public:
    using CardList = std::vector<std::shared_ptr<UserCardData>>;
    static constexpr const char* kEmpty = "条件に一致するフォトメモがありません。";
    static constexpr const char* kMessage = "詳細を確認したいフォトメモを選択してください";

    Handle<DataViewListComponent> listComponent;
    Handle<ButtonComponent> btnOrder;
    Handle<ButtonComponent> btnSortAndFilter;
    Handle<ButtonComponent> btnOwnOnly;
    Handle<Text> txtAlert;
    Handle<DropdownComponent> dropdownComponent;
    Handle<Text> txtMessage;
    Handle<Text> txtSortName;
    Handle<Text> txtOrderName;
    Handle<Text> txtOwnOnly;
    Handle<ButtonComponent> btnBack;
    Handle<Text> txtHeaderTitle;

    std::shared_ptr<CardSortFilterLogic> sortFilterLogic;
    // The level and creation-date sorts mean nothing for cards not owned.
    const std::vector<CARD_SORT_TYPE> disableSortList{CARD_SORT_TYPE::LV, CARD_SORT_TYPE::CREATE_DATE};
    CardList mstCardList;
    CardList userCardList;
    CardList sortFilteredList;
    CardList viewCardList;
    std::vector<int32_t> cardSeriesIdList;
    std::vector<std::string> seriesNameList;
    bool isOwnOnly = true;
    int32_t seriesIndex = 0;

    void CreateCardList(int32_t index);
    void OnShowCardDataView(CardDataView* icon, const std::shared_ptr<UserCardData>& record);
    void OnSelect(BaseDataView* icon);
    void OnClickSort();
    void OnClickSortOrder();
    void OnClickOwnOnly();
    void ChangeDropdown(int32_t index);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardAlbumPanelController)

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;

private:
    // The current owned-only source narrowed to the chosen series.
    CardList SeriesSource() const;
    void Show(const CardList& list);
    void ShowLabels();
};
