/*
 * Runs the album screen from the stored choices to the filled grid. The preparation step restores
 * the choices and lists the series, and the instantiate step then connects the controls and shows
 * the first list. Cards flow from one of two sources through the series choice into
 * sortFilteredList, then through filter and sort into viewCardList, which the grid shows. The
 * handlers enter this path at different points, depending on how much of it their change affects.
 * The last part builds the panel's objects in code and registers them as a template.
 */
#include "cards/CardAlbumPanel.h"

#include <algorithm>
#include <set>

#include "base/AppDebug.h"
#include "cards/CardDataView.h"
#include "cards/CardSortFilterModal.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "data/kvs/AppKvsLocal.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/options/CardOptions.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/Dropdown.h"
#include "ui/list/DataViewListComponent.h"

using SAVE_PLACE = CardSortFilterLogic::SAVE_PLACE;

// Sets up what ViewActionInstantiate() relies on: the sort logic, the owned-only flag, the series
// lists and a valid index.
void CardAlbumPanelController::ViewActionPrep() {
    sortFilterLogic = std::make_shared<CardSortFilterLogic>(SAVE_PLACE::CARD_ALBUM);
    AppKvsUser& store = AppKvsUser::instance();
    isOwnOnly = store.isOwnOnly();
    // A negative stored index becomes 0, the entry for all series.
    seriesIndex = std::max(0, store.seriesIndex());
    // The released series that exist in the series table, ascending.
    std::set<int32_t> released;
    auto series = MasterTables::instance().CardSeries();
    // A series is listed once at least one of its cards is released. The set removes duplicates
    // and sorts: released cards of series 3, 1 and 3 give 1 and 3.
    for (const auto& [id, card] : *MasterTables::instance().card())
        if (AppDateTime::IsPast(card->releaseDate()) && series->Find(card->card_series_id) != nullptr)
            released.insert(card->card_series_id);
    // The two lists run in parallel, and seriesIndex is a position in both. The id -1 in front is
    // meant to match no series row, which SeriesSource() reads as no narrowing. With series 1 and
    // 3 the ids are -1, 1, 3, and index 2 means series 3.
    cardSeriesIdList = {-1};
    seriesNameList = {"すべて"};
    for (int32_t id : released) {
        cardSeriesIdList.push_back(id);
        seriesNameList.push_back((*series->Find(id))->name);
    }
    // A stored index past the entries (a series gone from the master data)
    // reads as all series.
    if (seriesIndex >= static_cast<int32_t>(cardSeriesIdList.size())) seriesIndex = 0;
    if (Text* t = txtMessage.Get()) t->SetText(kMessage);
    if (Text* t = txtHeaderTitle.Get()) t->SetText("フォトメモアルバム");
    PanelController::ViewActionPrep();
}

void CardAlbumPanelController::ViewActionInstantiate() {
    // The callbacks capture this handle instead of a bare pointer and test it on each call, so
    // they do nothing once it no longer yields the panel.
    Handle<CardAlbumPanelController> self(this);
    if (DataViewListComponent* list = listComponent.Get()) {
        // The cell callback has to be set before CreateCardList() below, which already hands data
        // to the grid.
        list->InitSetting("Prefabs/Parts/Card/AlbumCardDataView", [self](BaseDataView* view, const std::any& data) {
            auto* c = self.Get();
            auto* icon = dynamic_cast<CardDataView*>(view);
            // The cast needs the exact element type of viewCardList. Any other type gives a null
            // pointer, and the cell is then left as it is.
            const auto* record = std::any_cast<std::shared_ptr<UserCardData>>(&data);
            if (c != nullptr && icon != nullptr && record != nullptr) c->OnShowCardDataView(icon, *record);
        });
    }
    CreateCardList(seriesIndex);
    if (DropdownComponent* dropdown = dropdownComponent.Get()) {
        dropdown->Init(seriesNameList);
        // The index is set before the listener is added, so restoring the stored choice does not
        // run ChangeDropdown(), which would build the list again and write to the store.
        dropdown->SetIndex(seriesIndex);
        dropdown->onValueChanged.AddListener([self](int index) {
            if (auto* c = self.Get()) c->ChangeDropdown(index);
        });
    }
    ShowLabels();
    if (Text* t = txtAlert.Get()) t->SetText(kEmpty);
    UtilComponent::SetActive(static_cast<Component*>(txtAlert.Get()), viewCardList.empty());
    // Connects a button to a member function and skips buttons that are not there.
    auto bind = [self](ButtonComponent* b, void (CardAlbumPanelController::*on)()) {
        if (b != nullptr)
            b->BtnInit([self, on] {
                if (auto* c = self.Get()) (c->*on)();
            });
    };
    bind(btnSortAndFilter.Get(), &CardAlbumPanelController::OnClickSort);
    bind(btnOrder.Get(), &CardAlbumPanelController::OnClickSortOrder);
    bind(btnOwnOnly.Get(), &CardAlbumPanelController::OnClickOwnOnly);
    CardPanels::BindBack(this, btnBack.Get());
    PanelController::ViewActionInstantiate();
}

// Returns a new list and leaves both sources as they are. An index out of range counts as -1, and
// an id without a series row returns the whole source.
CardAlbumPanelController::CardList CardAlbumPanelController::SeriesSource() const {
    const CardList& source = isOwnOnly ? userCardList : mstCardList;
    const int32_t id = seriesIndex >= 0 && seriesIndex < static_cast<int32_t>(cardSeriesIdList.size())
                           ? cardSeriesIdList[static_cast<size_t>(seriesIndex)]
                           : -1;
    if (MasterTables::instance().CardSeries()->Find(id) == nullptr) return source;
    CardList kept;
    // Once a series is chosen, cards without a master row drop out, because their series can't be
    // read.
    for (const auto& card : source)
        if (const auto mst = card->mstCard(); mst && mst->card_series_id == id) kept.push_back(card);
    return kept;
}

// Rebuilds both sources, then shows the chosen part. The other handlers reuse these sources, so
// cards gained later appear only after another call of this method.
void CardAlbumPanelController::CreateCardList(int32_t index) {
    seriesIndex = index;
    mstCardList.clear();
    // Every master card gets a record with just its id and zeros, even if the player owns it.
    // Whether a cell counts as owned is therefore decided later, by id.
    for (const auto& [id, card] : *MasterTables::instance().card())
        mstCardList.push_back(std::make_shared<UserCardData>(id, 0, 0, 0, 0, 0, std::string()));
    userCardList.clear();
    for (const auto& [id, card] : UserDataPack::instance().card()) userCardList.push_back(card);
    // Needs seriesIndex and both sources to be set. The list holds the cards before filter and
    // sort, so that a later change of the filter can start from the full set again.
    sortFilteredList = SeriesSource();
    // Building the list stores the sort every time.
    Show(sortFilterLogic->SortExec(sortFilterLogic->SortFilterExec(sortFilteredList, false), true));
}

// The handlers all end here, which keeps viewCardList, the grid and the notice for an empty result
// in step.
void CardAlbumPanelController::Show(const CardList& list) {
    viewCardList = list;
    if (DataViewListComponent* grid = listComponent.Get()) grid->InitData(viewCardList);
    UtilComponent::SetActive(static_cast<Component*>(txtAlert.Get()), viewCardList.empty());
}

// Ownership is looked up by id in the user data, since the record may be a placeholder from the
// master list. Both branches call Init, so a cell used before for another card gets a new id and
// tap callback. A null record is treated as id 0.
void CardAlbumPanelController::OnShowCardDataView(CardDataView* icon, const std::shared_ptr<UserCardData>& record) {
    const int32_t id = record ? record->card_id() : 0;
    const auto& owned = UserDataPack::instance().card();
    if (owned.count(id) != 0) {
        Handle<CardAlbumPanelController> self(this);
        icon->Init(
            id,
            [self](BaseDataView* v) {
                if (auto* c = self.Get()) c->OnSelect(v);
            },
            nullptr, true);
    } else {
        icon->Init(0, nullptr, nullptr, true);  // an empty cell that ignores taps
    }
    icon->SetActiveLv(false);
    icon->object()->SetActive(true);
}

// Empty cells carry id 0 and are turned away here too, as are taps while IsProcess() reports true.
void CardAlbumPanelController::OnSelect(BaseDataView* view) {
    auto* icon = dynamic_cast<CardDataView*>(view);
    if (icon == nullptr || icon->cardId() <= 0 || IsProcess(true, true, true)) return;
    CardPanels::Open(this, std::make_shared<CardDetailPanelDisplayOption>(icon->cardId(), false, false, false));
}

void CardAlbumPanelController::OnClickSort() {
    if (IsProcess(true, true, true) || !sortFilterLogic) return;
    Handle<CardAlbumPanelController> self(this);
    // The dialog shares the panel's own logic object, not a copy. Changes made there act on this
    // object directly, which is why the cancel button below has to replace it.
    auto option = CardSortFilterModalDisplayOption::Make(sortFilterLogic, disableSortList, std::nullopt);
    (*option->action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
        "実行", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            auto* c = self.Get();
            if (c == nullptr) return;
            // Filters from sortFilteredList and not from the cards on screen, so a looser filter
            // can bring back cards that the previous one removed.
            c->Show(c->sortFilterLogic->SortFilterExec(c->sortFilteredList, true));
            c->ShowLabels();
        },
        true);
    (*option->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            // Creates the logic anew, the same way as ViewActionPrep(), and so lets go of the
            // object the dialog worked on. The cards on screen stay as they are.
            if (auto* c = self.Get())
                c->sortFilterLogic = std::make_shared<CardSortFilterLogic>(SAVE_PLACE::CARD_ALBUM);
        },
        true);
    // Runs after both buttons are in the map, so that each of them gets the option.
    for (auto& [type, button] : *option->action) button->SetModalDisplayOption(option);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

void CardAlbumPanelController::OnClickSortOrder() {
    if (IsProcess(true, true, true) || !sortFilterLogic) return;
    // Keeps the sort type and turns only its direction.
    sortFilterLogic->SetSortType(sortFilterLogic->sortType(),
                                 CardSortFilterLogic::FlipOrder(sortFilterLogic->sortOder()));
    // The direction does not affect which cards pass the filter, so sorting the shown cards again
    // is enough.
    Show(sortFilterLogic->SortExec(viewCardList, true));
    ShowLabels();
}

void CardAlbumPanelController::OnClickOwnOnly() {
    // Must change before SeriesSource() is called, which reads the flag to choose the source.
    isOwnOnly = !isOwnOnly;
    sortFilteredList = SeriesSource();
    Show(sortFilterLogic->SortExec(sortFilterLogic->SortFilterExec(sortFilteredList, true), true));
    ShowLabels();
    AppKvsUser::instance().setIsOwnOnly(isOwnOnly);
}

// The index is a position in cardSeriesIdList, not a series id, and is stored as such. It is set
// first because SeriesSource() reads it.
void CardAlbumPanelController::ChangeDropdown(int32_t index) {
    seriesIndex = index;
    sortFilteredList = SeriesSource();
    Show(sortFilterLogic->SortExec(sortFilterLogic->SortFilterExec(sortFilteredList, true), true));
    AppKvsUser::instance().setSeriesIndex(seriesIndex);
}

// Called after changes of the sort or the owned-only flag. The owned-only label names the current
// state, not what a tap would do.
void CardAlbumPanelController::ShowLabels() {
    if (sortFilterLogic) ShowSortLabels(*sortFilterLogic, txtSortName.Get(), txtOrderName.Get());
    if (Text* t = txtOwnOnly.Get()) t->SetText(isOwnOnly ? "所有カードのみ" : "すべて");
}

const FieldTable& CardAlbumPanelController::Fields() {
    using C = CardAlbumPanelController;
    // Built on the first call and shared by all panels, so the returned reference stays valid.
    static const FieldTable table = FieldTableOf<C>("CardAlbumPanelController")
                                        .Add("listComponent", &C::listComponent)
                                        .Add("btnOrder", &C::btnOrder)
                                        .Add("btnSortAndFilter", &C::btnSortAndFilter)
                                        .Add("btnOwnOnly", &C::btnOwnOnly)
                                        .Add("txtAlert", &C::txtAlert)
                                        .Add("dropdownComponent", &C::dropdownComponent)
                                        .Add("txtMessage", &C::txtMessage)
                                        .Add("txtSortName", &C::txtSortName)
                                        .Add("txtOrderName", &C::txtOrderName)
                                        .Add("txtOwnOnly", &C::txtOwnOnly)
                                        .Add("btnBack", &C::btnBack)
                                        .Add("txtHeaderTitle", &C::txtHeaderTitle);
    return table;
}

namespace {

using namespace CardViewKit;

// The controller is added first so that the parts made after it can be stored in its handles. The
// message and the owned-only button start with empty text; ViewActionPrep() and ShowLabels() fill
// them.
SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("CardAlbumPanel", parent);
    auto* ctrl = root->AddComponent<CardAlbumPanelController>();
    CardPanels::Chrome chrome = CardPanels::Decorate(root);
    ctrl->btnBack = chrome.back;
    ctrl->txtHeaderTitle = chrome.title;
    Image* plate = Panel("Dropdown", root, -420, 272, 300, 46, Color{0.97f, 0.97f, 0.92f, 1}, true);
    auto* dropdown = plate->object()->AddComponent<DropdownComponent>();
    dropdown->captionText = Label("Caption", plate->object(), 0, 0, 280, 46, "", 20, kInk, TextAnchor::MiddleLeft);
    ctrl->dropdownComponent = dropdown;
    ButtonComponent* own =
        CardViewKit::FlatButton("BtnOwnOnly", root, -150, 272, 200, 46, "", Color{0.86f, 0.45f, 0.6f, 1}, 20);
    ctrl->btnOwnOnly = own;
    ctrl->txtOwnOnly = ButtonLabel(own);
    ctrl->txtMessage = Label("TxtMessage", root, -200, 222, 700, 34, "", 20, kInk, TextAnchor::MiddleLeft);
    CardPanels::WireGrid(ctrl, CardPanels::BuildGrid(root, 272));
    return root;
}

}  // namespace

// Also registers the grid cell and the filter dialog that the album uses. The check for the path
// lets the method be called again without registering the panel twice.
void CardAlbumPanelController::RegisterTemplate(TemplateRegistry& templates) {
    CardDataView::RegisterTemplate(templates);
    CardSortFilterModalController::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CARD_ALBUM);
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
}
