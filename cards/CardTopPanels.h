#pragma once
// The card page's first two panels: the card top with its four doors (team
// editing, the card list, enhancement and awakening, the album) beside a
// chara in a speech balloon, and the card list in one of three views (all
// cards, cards that can still be enhanced, cards that can still be
// awakened), each a grid of card icons with sort and filter.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardSortFilterConfig.h"
#include "cards/CardSortFilterLogic.h"
#include "cards/CharaStandViews.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/nav/PanelController.h"
#include "frame/options/CardOptions.h"

class BaseDataView;
class ButtonComponent;
class CardDataView;
class DataViewListComponent;
class Image;
class PanelDisplayOption;
class Text;
class UserCardData;

namespace CardPanels {
// Opens a panel of the card page from `from`; a panel whose screen is not
// built yet says so in a dialog instead of failing the navigation.
void Open(PanelController* from, std::shared_ptr<PanelDisplayOption> panel);
// The card-page panels the shell's header does not cover draw a header strip
// and a back button of their own; the card top only the backdrop.
struct Chrome {
    ButtonComponent* back = nullptr;
    Text* title = nullptr;
    Text* subtitle = nullptr;
};
void Backdrop(SceneObject* root);
Chrome Decorate(SceneObject* root);
void BindBack(PanelController* panel, ButtonComponent* back);
// A grid of card icons filling the area.
DataViewListComponent* Grid(SceneObject* parent, float x, float y, float w, float h);
// A card list screen's sort and order buttons (at height y) over the icon
// grid, with the empty-list notice, wired into the controller's fields of the
// same names.
struct GridParts {
    ButtonComponent* sort = nullptr;
    Text* sortName = nullptr;
    ButtonComponent* order = nullptr;
    Text* orderName = nullptr;
    DataViewListComponent* list = nullptr;
    Text* alert = nullptr;
};
GridParts BuildGrid(SceneObject* root, float buttonsY);
template <class C>
void WireGrid(C* ctrl, const GridParts& p) {
    ctrl->btnSortAndFilter = p.sort;
    ctrl->txtSortName = p.sortName;
    ctrl->btnOrder = p.order;
    ctrl->txtOrderName = p.orderName;
    ctrl->listComponent = p.list;
    ctrl->txtAlert = p.alert;
}
}  // namespace CardPanels

class CardTopPanelController : public PanelController {
public:
    static constexpr const char* PLAY_TYPE = "card";
    static constexpr const char* ACTION_TYPE = "in";

    Handle<CharaStandBalloonDataView> standDataBalloonView;
    Handle<ButtonComponent> btnDeckEdit;
    Handle<ButtonComponent> btnCardList;
    Handle<ButtonComponent> btnCardEnhanceAwakening;
    Handle<ButtonComponent> btnCardAlbum;
    Handle<SceneObject> objCampaignBadge;
    Handle<SceneObject> objNewBadge;
    Handle<ButtonComponent> btnBack;
    CharaStandData charaStandData;

    void OnDeckEdit();
    void OnCardList();
    void OnCardEnhanceAwakening();
    void OnCardAlbum();

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardTopPanelController)

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
};

class CardListPanelController : public PanelController {
public:
    using VIEW = CARD_LIST_VIEW_STATE;
    using CardList = std::vector<std::shared_ptr<UserCardData>>;

    // The texts of each view: empty-list notice, instruction, header title
    // and subtitle (the ALL view keeps the panel's own header).
    struct ViewTexts {
        const char* alert;
        const char* message;
        const char* title;
        const char* subtitle;
    };
    static const ViewTexts& TextsOf(VIEW view);

    Handle<DataViewListComponent> listComponent;
    Handle<ButtonComponent> btnOrder;
    Handle<ButtonComponent> btnSortAndFilter;
    Handle<SceneObject> objHeader;
    Handle<ButtonComponent> tabEnhance;
    Handle<ButtonComponent> tabAwakening;
    Handle<Image> frameSprite;
    Handle<Text> txtAlert;
    Handle<Text> txtMessage;
    Handle<Text> txtOrderName;
    Handle<Text> txtSortName;
    Handle<Text> txtHeaderTitle;
    Handle<Text> txtHeaderSubTitle;
    Handle<ButtonComponent> btnBack;

    VIEW viewState = VIEW::TAB_MAX;
    bool isBottomButton = false;
    std::shared_ptr<CardSortFilterLogic> sortFilterLogic;
    std::map<VIEW, CardList> userCardList;
    std::map<VIEW, CardList> viewUserCardList;
    std::map<int32_t, bool> awakeningStateList;
    // The frame of each tabbed view (green for ENHANCE, yellow for AWAKENING).
    static const std::map<VIEW, std::string>& frameSpriteNameDic();
    // The rarity toggles ★1 to ★3 are hidden in the AWAKENING view.
    static const std::map<CARD_FILTER_TYPE, std::vector<int32_t>>& disableFilterType();

    void SwitchingView(VIEW tab);
    void OnClickEnhance();
    void OnClickAwakening();
    void OnClickSort();
    void OnClickSortOrder();
    void OnShowCardDataView(CardDataView* icon, const std::shared_ptr<UserCardData>& card);
    void OnSelect(BaseDataView* icon);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardListPanelController)

protected:
    void ViewActionWillAppear() override;

private:
    void Build();
    void ShowList();
    void ShowLabels();
    CardSortFilterLogic::SAVE_PLACE savePlace() const;
};
