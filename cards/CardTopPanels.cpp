/*
 * Runs the card menu and the card list with its enhance, awakening and all-cards views, and
 * supplies the CardPanels helpers for opening, decorating and leaving a panel. The list keeps two
 * maps by view: the cards that belong there and those left after filtering. SwitchingView makes
 * the second from the first with sortFilterLogic, and ShowList passes it to the grid. Build must
 * prepare the map entries, the logic and the grid's cell callback before the first SwitchingView.
 * The sort modal edits that same logic object, so DONE applies and stores it while CANCEL swaps in
 * a newly loaded one.
 */
#include "cards/CardTopPanels.h"

#include "base/AppDebug.h"
#include "cards/CardDataView.h"
#include "cards/CardGrowthRules.h"
#include "cards/CardSortFilterModal.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PreDownload.h"
#include "frame/options/ShellOptions.h"
#include "model/master/MasterTables.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/badge/BadgeManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace CardPanels {

// Moves to the next panel once its template is known to be registered; otherwise the player gets a
// notice and the present panel stays. A null panel or a null origin ends the call without a
// notice.
void Open(PanelController* from, std::shared_ptr<PanelDisplayOption> panel) {
    if (from == nullptr || !panel) return;
    Engine* engine = Engine::current();
    std::string path;
    // A failing prefabPath is turned into an empty path, which the test below treats like a
    // missing template. The exception thus does not escape into the button callback that called
    // Open.
    try {
        path = panel->prefabPath();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the panel has no template path", e, AppDebug::LogType::Develop);
    }
    // The order of the tests matters: the engine is checked before its templates are asked.
    if (engine == nullptr || path.empty() || !engine->templates().Contains(path)) {
        AppDebug::Log("panel " + path + " is not built yet; the player is told so", AppDebug::LogType::Develop);
        // Without a modal manager the log line above is the sole trace of the refused tap.
        if (ModalMonoManager* modal = AppMgrs::modal())
            modal->ShowOneBtnModal("お知らせ", "この画面はまだ作られていません。", std::function<void()>{});
        return;
    }
    from->NextPanel(std::move(panel));
}

}  // namespace CardPanels

// ---- card top --------------------------------------------------------------

void CardTopPanelController::ViewActionPrep() {
    Handle<CardTopPanelController> self(this);
    // Takes the handler as a pointer to member, so the four buttons share one null test and one
    // way of looking up the controller. The inner lambda copies the handle and the method pointer,
    // so it does not depend on this local after the method returns.
    auto bind = [self](ButtonComponent* b, void (CardTopPanelController::*on)()) {
        if (b != nullptr)
            b->BtnInit([self, on] {
                if (auto* c = self.Get()) (c->*on)();
            });
    };
    bind(btnDeckEdit.Get(), &CardTopPanelController::OnDeckEdit);
    bind(btnCardList.Get(), &CardTopPanelController::OnCardList);
    bind(btnCardEnhanceAwakening.Get(), &CardTopPanelController::OnCardEnhanceAwakening);
    bind(btnCardAlbum.Get(), &CardTopPanelController::OnCardAlbum);
    CardPanels::BindBack(this, btnBack.Get());
    // Reset on each preparation, so that a chara from an earlier visit does not linger when there
    // is no balloon view.
    charaStandData = CharaStandData{};
    if (CharaStandBalloonDataView* balloon = standDataBalloonView.Get())
        balloon->Init(PLAY_TYPE, ACTION_TYPE, charaStandData);
    // Comes after the balloon's Init, which works with charaStandData, and before the base class's
    // step. Without a chara or an option there is nothing to add to the downloads.
    if (auto option = panelDispOpt(); option && charaStandData.charaId > 0)
        charaStandData.AddDownloads(*option->preDownload(), false);
    // Both badges are worked out here, when the panel is prepared; they are not followed while it
    // is on screen.
    UtilComponent::SetActive(objCampaignBadge.Get(), CardGrowthRules::IsEnhanceCampaign());
    UtilComponent::SetActive(objNewBadge.Get(), BadgeManager::instance().IsBadgeCard());
    PanelController::ViewActionPrep();
}

// Relies on the charaStandData that ViewActionPrep prepared, and passes it on before the base
// class's step.
void CardTopPanelController::ViewActionWillAppear() {
    if (CharaStandBalloonDataView* balloon = standDataBalloonView.Get())
        balloon->ShowStandChara(charaStandData.charaId, charaStandData.cueName);
    PanelController::ViewActionWillAppear();
}

// The tap is dropped, not queued, while IsProcess reports true. The other handlers of both panels
// make the same test.
void CardTopPanelController::OnDeckEdit() {
    if (IsProcess(true, true, true)) return;
    CardPanels::Open(this, std::make_shared<DeckEditPanelDisplayOption>(DEFINE_APP::PANEL_ID::CARD_TOP, 0));
}

void CardTopPanelController::OnCardList() {
    if (IsProcess(true, true, true)) return;
    CardPanels::Open(this, std::make_shared<CardListPanelDisplayOption>(CARD_LIST_VIEW_STATE::VIEW_ALL));
}

// Opens the same panel as OnCardList in its enhance view; the awakening view is reached from there
// by a tab.
void CardTopPanelController::OnCardEnhanceAwakening() {
    if (IsProcess(true, true, true)) return;
    CardPanels::Open(this, std::make_shared<CardListPanelDisplayOption>(CARD_LIST_VIEW_STATE::VIEW_ENHANCE));
}

void CardTopPanelController::OnCardAlbum() {
    if (IsProcess(true, true, true)) return;
    CardPanels::Open(this, std::make_shared<CardAlbumPanelDisplayOption>());
}

const FieldTable& CardTopPanelController::Fields() {
    using C = CardTopPanelController;
    static const FieldTable table = FieldTableOf<C>("CardTopPanelController")
                                        .Add("standDataBalloonView", &C::standDataBalloonView)
                                        .Add("btnDeckEdit", &C::btnDeckEdit)
                                        .Add("btnCardList", &C::btnCardList)
                                        .Add("btnCardEnhanceAwakening", &C::btnCardEnhanceAwakening)
                                        .Add("btnCardAlbum", &C::btnCardAlbum)
                                        .Add("objCampaignBadge", &C::objCampaignBadge)
                                        .Add("objNewBadge", &C::objNewBadge)
                                        .Add("btnBack", &C::btnBack);
    return table;
}

// ---- card list -------------------------------------------------------------

const CardListPanelController::ViewTexts& CardListPanelController::TextsOf(VIEW view) {
    // The three sets are static because the method returns a reference to one of them, which must
    // outlive the call.
    static const ViewTexts all{"条件に一致するフォトメモがありません。", "詳細を確認したいフォトメモを選択してください",
                               "フォトメモ一覧", "所持しているフォトメモ"};
    static const ViewTexts enhance{"強化可能なフォトメモがありません。", "強化したいフォトメモを選択してください",
                                   "フォトメモ強化・覚醒", "強化するフォトメモを選択しよう"};
    static const ViewTexts awakening{"覚醒可能なフォトメモがありません。", "覚醒したいフォトメモを選択してください",
                                     "フォトメモ強化・覚醒", "覚醒するフォトメモを選択しよう"};
    switch (view) {
        case VIEW::VIEW_ENHANCE: return enhance;
        case VIEW::VIEW_AWAKENING: return awakening;
        // Serves VIEW_ALL and whatever other value comes in, so the method has an answer for each
        // input.
        default: return all;
    }
}

// VIEW_ALL has no entry: in that view the header that holds the frame is hidden.
const std::map<CARD_LIST_VIEW_STATE, std::string>& CardListPanelController::frameSpriteNameDic() {
    static const std::map<VIEW, std::string> names{{VIEW::VIEW_ENHANCE, "tab_lumping_green"},
                                                   {VIEW::VIEW_AWAKENING, "tab_lumping_yellow"}};
    return names;
}

// The rarity ids that OnClickSort hides in the modal while the awakening view is shown; the other
// views hide none.
const std::map<CARD_FILTER_TYPE, std::vector<int32_t>>& CardListPanelController::disableFilterType() {
    static const std::map<CARD_FILTER_TYPE, std::vector<int32_t>> hidden{{CARD_FILTER_TYPE::RARITY, {1, 2, 3}}};
    return hidden;
}

// Follows isBottomButton and not the tab, so the enhance and awakening views share one stored
// choice and the all-cards view has its own. Build must have set isBottomButton before this is
// asked.
CardSortFilterLogic::SAVE_PLACE CardListPanelController::savePlace() const {
    return isBottomButton ? CardSortFilterLogic::SAVE_PLACE::CARD_ENHANCE_EVOLVE
                          : CardSortFilterLogic::SAVE_PLACE::CARD_LIST;
}

// The lists are rebuilt each time the panel is about to appear, so cards changed on a panel opened
// from here show their new state on return.
void CardListPanelController::ViewActionWillAppear() {
    Build();
    PanelController::ViewActionWillAppear();
}

void CardListPanelController::Build() {
    // Coming back from enhancement or awakening keeps the tab.
    if (viewState == VIEW::TAB_MAX) {
        auto option = GetOption<CardListPanelDisplayOption>();
        // TAB_MAX stands for no view chosen yet. The option decides on the first run, and without
        // an option the enhance view opens.
        viewState = option ? option->viewState : VIEW::VIEW_ENHANCE;
    }
    userCardList.clear();
    viewUserCardList.clear();
    for (VIEW v : {VIEW::VIEW_ENHANCE, VIEW::VIEW_AWAKENING, VIEW::VIEW_ALL}) {
        // The bare index inserts an empty list. SwitchingView looks its source up with find and
        // would leave early if the view had no entry.
        userCardList[v];
        viewUserCardList[v];
    }
    // True for both growth views. It decides the header, the save place and which cards are
    // loaded, so it is set before any of them.
    isBottomButton = viewState != VIEW::VIEW_ALL;
    UtilComponent::SetActive(objHeader.Get(), isBottomButton);

    Handle<CardListPanelController> self(this);
    CardPanels::BindBack(this, btnBack.Get());
    if (ButtonComponent* b = btnSortAndFilter.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickSort();
        });
    if (ButtonComponent* b = btnOrder.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickSortOrder();
        });
    // Loaded anew from the store, so a choice that was changed but not stored does not survive a
    // rebuild.
    sortFilterLogic = std::make_shared<CardSortFilterLogic>(savePlace());
    if (DataViewListComponent* list = listComponent.Get()) {
        // The grid keeps this callback and runs it for its cells, so it holds a handle to the
        // panel and tests it at each call.
        list->InitSetting(CardDataView::kPrefabPath, [self](BaseDataView* view, const std::any& data) {
            auto* c = self.Get();
            auto* icon = dynamic_cast<CardDataView*>(view);
            // The pointer form of any_cast yields null on another type and does not throw. The
            // type must match exactly: it is the element type of the list that ShowList hands
            // over.
            const auto* record = std::any_cast<std::shared_ptr<UserCardData>>(&data);
            if (c != nullptr && icon != nullptr && record != nullptr) c->OnShowCardDataView(icon, *record);
        });
    }
    if (isBottomButton) {
        userCardList[VIEW::VIEW_AWAKENING] = CardGrowthRules::GetEvolveCardList();
        // Worked out once per build and looked up by card id as cells are drawn, so CheckAwakening
        // does not run again for each drawn cell. Clearing first drops cards that have left the
        // list.
        awakeningStateList.clear();
        for (const auto& card : userCardList[VIEW::VIEW_AWAKENING])
            awakeningStateList[card->card_id()] = CardGrowthRules::CheckAwakening(*card);
        userCardList[VIEW::VIEW_ENHANCE] = CardGrowthRules::GetEnhanceCardList();
        // Runs after both lists are filled. One is shown now; the other waits for its tab, which
        // then needs no rebuild.
        SwitchingView(viewState);
        if (ButtonComponent* b = tabEnhance.Get())
            b->BtnInit([self] {
                if (auto* c = self.Get()) c->OnClickEnhance();
            });
        if (ButtonComponent* b = tabAwakening.Get())
            b->BtnInit([self] {
                if (auto* c = self.Get()) c->OnClickAwakening();
            });
    } else {
        // Copies the pointers, not the cards, so the list and the user data share the same
        // records.
        for (const auto& [id, card] : UserDataPack::instance().card()) userCardList[VIEW::VIEW_ALL].push_back(card);
        SwitchingView(VIEW::VIEW_ALL);
    }
    // SwitchingView ends with the same call, unless it left early because the view had no list;
    // this covers that case.
    ShowLabels();
}

// Changes the view in three steps: texts and colours, then the filtered list, then the grid and
// the sort labels. A value outside the three views changes nothing, since it fails the first test
// and has no entry in userCardList either.
void CardListPanelController::SwitchingView(VIEW tab) {
    if (tab == VIEW::VIEW_ALL || tab == VIEW::VIEW_ENHANCE || tab == VIEW::VIEW_AWAKENING) {
        viewState = tab;
        const ViewTexts& texts = TextsOf(tab);
        if (Text* t = txtAlert.Get()) t->SetText(texts.alert);
        if (Text* t = txtMessage.Get()) t->SetText(texts.message);
        if (Text* t = txtHeaderTitle.Get()) t->SetText(texts.title);
        if (Text* t = txtHeaderSubTitle.Get()) t->SetText(texts.subtitle);
        // The all-cards view is left out because its header, with the frame and both tabs, is
        // hidden.
        if (tab != VIEW::VIEW_ALL) {
            // The frame and the chosen tab take the view's colour.
            const Color green{0.3f, 0.72f, 0.45f, 1}, yellow{0.93f, 0.72f, 0.2f, 1}, idle{0.55f, 0.55f, 0.6f, 1};
            const bool enhance = tab == VIEW::VIEW_ENHANCE;
            if (Image* frame = frameSprite.Get()) frame->SetColor(enhance ? green : yellow);
            if (ButtonComponent* b = tabEnhance.Get())
                if (auto* g = b->object()->GetComponent<Image>()) g->SetColor(enhance ? green : idle);
            if (ButtonComponent* b = tabAwakening.Get())
                if (auto* g = b->object()->GetComponent<Image>()) g->SetColor(enhance ? idle : yellow);
        }
    }
    auto source = userCardList.find(tab);
    if (source == userCardList.end() || !sortFilterLogic) return;
    // Starts from the view's full list and not from the last result, so cards come back when a
    // filter is lifted. Passing false stores nothing: a change of tab applies the current choice
    // and does not alter it.
    viewUserCardList[tab] = sortFilterLogic->SortFilterExec(source->second, false);
    ShowList();
    ShowLabels();
}

// A tap on the tab already shown ends here, before any list is filtered again.
void CardListPanelController::OnClickEnhance() {
    if (viewState == VIEW::VIEW_ENHANCE || IsProcess(true, true, true)) return;
    SwitchingView(VIEW::VIEW_ENHANCE);
}

void CardListPanelController::OnClickAwakening() {
    if (viewState == VIEW::VIEW_AWAKENING || IsProcess(true, true, true)) return;
    SwitchingView(VIEW::VIEW_AWAKENING);
}

// Opens the modal on the panel's own logic object, so the toggles change it while the list behind
// still shows the old result. The two button actions decide what becomes of those changes.
void CardListPanelController::OnClickSort() {
    if (IsProcess(true, true, true) || !sortFilterLogic) return;
    Handle<CardListPanelController> self(this);
    std::optional<CardSortFilterModalDisplayOption::DisableFilters> hidden;
    // Left unset in the other views, which hides no filter; the nullopt below does the same for
    // the sort types.
    if (viewState == VIEW::VIEW_AWAKENING) hidden = disableFilterType();
    auto option = CardSortFilterModalDisplayOption::Make(sortFilterLogic, std::nullopt, hidden);
    (*option->action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
        "実行", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            // The action runs later, when the button is tapped, so the panel is looked up again
            // and its viewState read at that time.
            auto* c = self.Get();
            if (c == nullptr) return;
            // Filters the full list again, since the new choice may let in cards the old one kept
            // out. Passing true stores the choice under the save place before the list is made.
            c->viewUserCardList[c->viewState] = c->sortFilterLogic->SortFilterExec(c->userCardList[c->viewState], true);
            c->ShowList();
            c->ShowLabels();
        },
        true);
    (*option->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            // The toggles have already altered the shared logic, so the old state is read back
            // from the store into a new object. The list needs no refresh: DONE and the order
            // button both store what they show, so the stored state is the one on screen.
            if (auto* c = self.Get()) c->sortFilterLogic = std::make_shared<CardSortFilterLogic>(c->savePlace());
        },
        true);
    // Done after both entries exist, or a button added later would miss its option. The curtain
    // needs no call of its own, as the modal gives it the CANCEL button's option.
    for (auto& [type, button] : *option->action) button->SetModalDisplayOption(option);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

// Turns the order round and keeps the sort type, so ASCEND by one key becomes DESCEND by the same
// key.
void CardListPanelController::OnClickSortOrder() {
    if (IsProcess(true, true, true) || !sortFilterLogic) return;
    sortFilterLogic->SetSortType(sortFilterLogic->sortType(),
                                 CardSortFilterLogic::FlipOrder(sortFilterLogic->sortOder()));
    // Sorts the cards already filtered, because the order has no say in which cards pass. Passing
    // true stores the new order at once, without a DONE step.
    viewUserCardList[viewState] = sortFilterLogic->SortExec(viewUserCardList[viewState], true);
    ShowList();
    ShowLabels();
}

// Dresses one cell of the grid for the view on screen. The NEW badge is set in the all-cards view
// and the evolve badge in the awakening view; the enhance view sets neither. An empty record is
// drawn with card id 0.
void CardListPanelController::OnShowCardDataView(CardDataView* icon, const std::shared_ptr<UserCardData>& card) {
    Handle<CardListPanelController> self(this);
    icon->Init(
        card ? card->card_id() : 0,
        [self](BaseDataView* v) {
            if (auto* c = self.Get()) c->OnSelect(v);
        },
        nullptr, true);
    const int32_t id = card ? card->card_id() : 0;
    if (viewState == VIEW::VIEW_ALL) {
        const auto& ids = BadgeManager::instance().cardIds();
        icon->SetNewBadge(std::find(ids.begin(), ids.end(), id) != ids.end());
    } else if (viewState == VIEW::VIEW_AWAKENING) {
        auto it = awakeningStateList.find(id);
        // A card without an entry counts as not ready, so it gets no badge.
        icon->SetActiveEvolveBadge(it != awakeningStateList.end() && it->second);
    }
    // Comes last, when the card and its badge are already set.
    icon->object()->SetActive(true);
}

// Where a tap leads depends on the view at that moment: detail, enhancement or awakening. A view
// outside the three opens nothing.
void CardListPanelController::OnSelect(BaseDataView* view) {
    if (IsProcess(true, true, true)) return;
    auto* icon = dynamic_cast<CardDataView*>(view);
    if (icon == nullptr) return;
    // Asked of the icon at the tap and not captured when the cell was drawn, so it is the card the
    // cell holds now.
    const int32_t id = icon->cardId();
    switch (viewState) {
        case VIEW::VIEW_ALL:
            CardPanels::Open(this, std::make_shared<CardDetailPanelDisplayOption>(id, DEFINE_APP::PANEL_ID::CARD_LIST));
            break;
        case VIEW::VIEW_ENHANCE: CardPanels::Open(this, std::make_shared<CardEnhancePanelDisplayOption>(id)); break;
        case VIEW::VIEW_AWAKENING: CardPanels::Open(this, std::make_shared<CardAwakeningPanelDisplayOption>(id)); break;
        default: break;
    }
}

// An empty result still goes to the grid, so the cards of the previous view do not remain. The
// alert appears just in that case, with the wording SwitchingView chose for the view.
void CardListPanelController::ShowList() {
    const CardList& shown = viewUserCardList[viewState];
    if (DataViewListComponent* list = listComponent.Get()) list->InitData(shown);
    UtilComponent::SetActive(static_cast<Component*>(txtAlert.Get()), shown.empty());
}

void CardListPanelController::ShowLabels() {
    if (!sortFilterLogic) return;
    ShowSortLabels(*sortFilterLogic, txtSortName.Get(), txtOrderName.Get());
}

const FieldTable& CardListPanelController::Fields() {
    using C = CardListPanelController;
    static const FieldTable table = FieldTableOf<C>("CardListPanelController")
                                        .Add("listComponent", &C::listComponent)
                                        .Add("btnOrder", &C::btnOrder)
                                        .Add("btnSortAndFilter", &C::btnSortAndFilter)
                                        .Add("objHeader", &C::objHeader)
                                        .Add("tabEnhance", &C::tabEnhance)
                                        .Add("tabAwakening", &C::tabAwakening)
                                        .Add("frameSprite", &C::frameSprite)
                                        .Add("txtAlert", &C::txtAlert)
                                        .Add("txtMessage", &C::txtMessage)
                                        .Add("txtOrderName", &C::txtOrderName)
                                        .Add("txtSortName", &C::txtSortName)
                                        .Add("txtHeaderTitle", &C::txtHeaderTitle)
                                        .Add("txtHeaderSubTitle", &C::txtHeaderSubTitle)
                                        .Add("btnBack", &C::btnBack);
    return table;
}

// ---- templates -------------------------------------------------------------

namespace CardPanels {

using namespace CardViewKit;

const Color kBack{0.93f, 0.9f, 0.95f, 1};
const Color kButton{0.36f, 0.34f, 0.52f, 1};

void Backdrop(SceneObject* root) { Panel("Background", root, 0, 0, 1200, 750, kBack); }

// The panel's background over the whole 1200 x 750 base, the header strip
// and the back button, for the panels the shell's header does not cover.
Chrome Decorate(SceneObject* root) {
    // Drawn first, so that the strip, the labels and the button lie above it.
    Backdrop(root);
    // Centred at 340 and 70 high, it reaches from 305 to 375, the top edge of the 750-high base.
    Panel("HeaderStrip", root, 0, 340, 1200, 70, Color{0.24f, 0.22f, 0.36f, 1});
    Chrome c;
    // Both labels start empty. The caller keeps them through the returned Chrome and writes the
    // texts of its view later.
    c.title = Label("HeaderTitle", root, -150, 350, 600, 40, "", 30, Color::white(), TextAnchor::MiddleLeft);
    c.subtitle = Label("HeaderSubTitle", root, -150, 318, 600, 26, "", 18, Color{0.85f, 0.85f, 0.95f, 1},
                       TextAnchor::MiddleLeft);
    c.back = FlatButton("BtnBack", root, -540, 340, 100, 52, "戻る", Color{0.5f, 0.5f, 0.62f, 1});
    return c;
}

void BindBack(PanelController* panel, ButtonComponent* back) {
    // A panel without a back button may pass null and simply gets no back step.
    if (back == nullptr) return;
    Handle<PanelController> self(panel);
    // The page's own back step: the previous panel, or home from the first.
    back->BtnInit([self] {
        PanelController* c = self.Get();
        SceneMonoManager* scene = AppMgrs::scene();
        // Tested at the tap and not when binding, since the panel, the scene manager and the busy
        // state can all have changed in between.
        if (c == nullptr || scene == nullptr || c->IsProcess(true, true, true)) return;
        if (c->canBack()) scene->BackPanel(DEFINE_APP::PANEL_ID::NONE);
        else scene->Next(std::make_shared<HomePageDisplayOption>(), true);
    });
}

// A grid of card icons in the list area, seven a row.
DataViewListComponent* Grid(SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* area = Box("ListArea", parent, x, y, w, h);
    SceneObject* content = Box("Content", area, 0, 0, w, 10);
    // Anchors and pivot meet in the top left corner, so a change of the content's height extends
    // it downwards and leaves the first row in place.
    content->rect()->SetAnchorMin({0, 1});
    content->rect()->SetAnchorMax({0, 1});
    content->rect()->SetPivot({0, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* list = content->AddComponent<DataViewListComponent>();
    list->checkTrigger = content;
    list->parentList = content;
    list->arrangement = DataViewListComponent::axis::HORIZONTAL;
    // The cast cuts off the fraction, so whole cells count: the 1120 that BuildGrid passes gives
    // 8, and a width of 1000 would give 7.
    list->limitCount = static_cast<int32_t>(w / 140);
    // The cell width matches the divisor used for limitCount above; the two have to change
    // together.
    list->cellSize = {140, 140};
    list->spacing = {0, 0};
    list->padding = {14, 0, 10, 0};
    list->preloadArea = Box("Preload", area, 0, 0, w, h)->rect();
    return list;
}

// Makes the grid with its two buttons and its alert, and returns them for the caller to wire up.
// buttonsY moves just the buttons: the grid stays centred at -70 and covers 200 down to -340.
GridParts BuildGrid(SceneObject* root, float buttonsY) {
    GridParts p;
    p.sort = FlatButton("BtnSortAndFilter", root, 330, buttonsY, 220, 46, "", kButton, 20);
    // The button is made with an empty caption; its label is returned so that ShowSortLabels can
    // fill it with the current sort type.
    p.sortName = ButtonLabel(p.sort);
    p.order = FlatButton("BtnOrder", root, 505, buttonsY, 120, 46, "", kButton, 20);
    p.orderName = ButtonLabel(p.order);
    p.list = Grid(root, 0, -70, 1120, 540);
    // Lies over the grid's area, which is free whenever ShowList turns the alert on.
    p.alert = Label("TxtAlert", root, 0, -40, 900, 60, "", 26, Color{0.45f, 0.45f, 0.5f, 1});
    return p;
}

}  // namespace CardPanels

namespace {

using namespace CardViewKit;
using CardPanels::kButton;

SceneObject* BuildCardTop(SceneObject* parent) {
    SceneObject* root = Fill("CardTopPanel", parent);
    auto* ctrl = root->AddComponent<CardTopPanelController>();
    // The card top stands under the shell's full header (its title and back
    // button), so it draws no strip of its own.
    CardPanels::Backdrop(root);
    // Right of the sidebar's handle at the left edge.
    ctrl->standDataBalloonView =
        Nested<CharaStandBalloonDataView>(CharaStandBalloonDataView::kPrefabPath, root, -270, -40);
    // One row of the table below. The last member points to the controller's handle for that
    // button, which lets a single loop fill four different fields.
    struct Door {
        const char* name;
        const char* caption;
        const char* note;
        float x, y;
        Color color;
        Handle<ButtonComponent> CardTopPanelController::*field;
    };
    // Two columns at x 110 and 420 and two rows at y 120 and -130. Plates of 280 by 210 leave 30
    // between the columns and 40 between the rows.
    const Door doors[] = {
        {"BtnDeckEdit", "編成", "チームを編成する", 110, 120, Color{0.38f, 0.55f, 0.86f, 1},
         &CardTopPanelController::btnDeckEdit},
        {"BtnCardList", "フォトメモ一覧", "所持フォトメモを確認する", 420, 120, Color{0.86f, 0.45f, 0.6f, 1},
         &CardTopPanelController::btnCardList},
        {"BtnCardEnhanceAwakening", "強化・覚醒", "フォトメモを育てる", 110, -130, Color{0.35f, 0.72f, 0.5f, 1},
         &CardTopPanelController::btnCardEnhanceAwakening},
        {"BtnCardAlbum", "アルバム", "全てのフォトメモを見る", 420, -130, Color{0.9f, 0.65f, 0.25f, 1},
         &CardTopPanelController::btnCardAlbum},
    };
    for (const Door& d : doors) {
        ButtonComponent* b = FlatButton(d.name, root, d.x, d.y, 280, 210, d.caption, d.color, 32);
        Label("Note", b->object(), 0, -60, 260, 30, d.note, 18, Color::white());
        ctrl->*d.field = b;
    }
    // Must follow the loop, which fills the button handles read here without a null test. As
    // children of their buttons, the badges are placed from the button and not from the panel.
    ctrl->objCampaignBadge = Badge("ObjCampaignBadge", ctrl->btnCardEnhanceAwakening.Get()->object(), 90, 90, 120, 34,
                                   "キャンペーン中", Color{0.95f, 0.3f, 0.3f, 1});
    ctrl->objNewBadge =
        Badge("ObjNewBadge", ctrl->btnCardList.Get()->object(), 110, 90, 70, 34, "NEW", Color{0.95f, 0.3f, 0.3f, 1});
    return root;
}

SceneObject* BuildCardList(SceneObject* parent) {
    SceneObject* root = Fill("CardListPanel", parent);
    auto* ctrl = root->AddComponent<CardListPanelController>();
    // Decorate draws the full background, so it runs before the tabs, the message and the grid are
    // added.
    CardPanels::Chrome chrome = CardPanels::Decorate(root);
    ctrl->btnBack = chrome.back;
    ctrl->txtHeaderTitle = chrome.title;
    ctrl->txtHeaderSubTitle = chrome.subtitle;
    // The two tabs with their frame.
    SceneObject* tabs = Box("ObjHeader", root, 0, 272, 1200, 60);
    // Starts in the enhance view's green, with that tab green and the other grey; SwitchingView
    // recolours them for the view that opens.
    ctrl->frameSprite = Panel("Frame", tabs, 0, -28, 1160, 6, Color{0.3f, 0.72f, 0.45f, 1});
    ctrl->tabEnhance = FlatButton("TabEnhance", tabs, -430, 0, 240, 50, "強化", Color{0.3f, 0.72f, 0.45f, 1}, 24);
    ctrl->tabAwakening = FlatButton("TabAwakening", tabs, -180, 0, 240, 50, "覚醒", Color{0.55f, 0.55f, 0.6f, 1}, 24);
    // The box holds the frame and both tabs, so switching this one object hides the whole header
    // in the all-cards view.
    ctrl->objHeader = tabs;
    // Shares the line at y 222 with the sort and order buttons. It ends at x = 150, and the sort
    // button begins at 220.
    ctrl->txtMessage = Label("TxtMessage", root, -200, 222, 700, 34, "", 20, kInk, TextAnchor::MiddleLeft);
    CardPanels::WireGrid(ctrl, CardPanels::BuildGrid(root, 222));
    return root;
}

}  // namespace

// The balloon's template comes along because BuildCardTop nests one by its path.
void CardTopPanelController::RegisterTemplate(TemplateRegistry& templates) {
    CharaStandBalloonDataView::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CARD_TOP);
    // Open looks for the path its option reports, so a template has to be registered under that
    // same path to be found.
    if (!templates.Contains(path)) templates.Register(path, BuildCardTop);
}

// Brings the card icon and the sort modal with it: the grid makes its cells from the icon's path,
// and the sort button opens the modal by its own.
void CardListPanelController::RegisterTemplate(TemplateRegistry& templates) {
    CardDataView::RegisterTemplate(templates);
    CardSortFilterModalController::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CARD_LIST);
    if (!templates.Contains(path)) templates.Register(path, BuildCardList);
}
