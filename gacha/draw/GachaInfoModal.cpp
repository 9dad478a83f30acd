/*
 * Builds the gacha info modal in code and fills it from two sources: the notes from the master
 * row, and the rates from the "gacha/list/detail" answer. ViewActionPrep sends the request, and
 * its callback hands the result to ApiAccessSuccess, which makes the pick-up cells, sets up the
 * tabs and opens the first one. The long card list is only flagged there; OnUpdate makes its rows
 * once the list tab is visible. The callbacks hold a Handle to the modal and do nothing when it is
 * gone.
 */
#include "gacha/draw/GachaInfoModal.h"

#include "gacha/draw/GachaViewKit.h"

#include "base/AppDebug.h"
#include "cards/CardDetailPanel.h"
#include "cards/CardViewKit.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "model/master/MasterTables.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/text/UtilMainText.h"

using namespace CardViewKit;

namespace {

constexpr Color kPickupTextColor{248 / 255.0f, 216 / 255.0f, 99 / 255.0f, 1};
// Rows are placed 48 apart: this height plus the gap of 4 that OnUpdate adds.
constexpr float kRowHeight = 44;

// The one-character colour mark before a card's name, for attributes 1 to 5. Other values give an
// empty string, so the row keeps its layout with a blank mark.
const char* AttributeMark(DEFINE_APP::COMMON::ATTRIBUTE attr) {
    switch (static_cast<int32_t>(attr)) {
        case 1: return "赤";
        case 2: return "青";
        case 3: return "緑";
        case 4: return "黄";
        case 5: return "紫";
        default: return "";
    }
}

}  // namespace

std::shared_ptr<GachaInfoModalDisplayOption> GachaInfoModalDisplayOption::Make(int32_t gachaId) {
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with new here.
    auto o = std::shared_ptr<GachaInfoModalDisplayOption>(new GachaInfoModalDisplayOption());
    auto buttons = std::make_shared<ModalBtnMap>();
    (*buttons)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>("閉じる", DEFINE_APP::SE_ID::CANCEL, nullptr, true);
    // Setup comes before the next line, which reads the cancel button back out of the option's
    // action map to tie it to this option.
    o->Setup(nullptr, buttons);
    (*o->action)[BTN_TYPE::CANCEL]->SetModalDisplayOption(o);
    o->gachaId = gachaId;
    return o;
}

// Serves both the tab buttons' labels and the modal's title, so the two agree. ATTENTION takes the
// default branch.
const char* GachaInfoModalController::TabTitle(INFO_TAB tab) {
    switch (tab) {
        case INFO_TAB::PICKUP: return "ピックアップ";
        case INFO_TAB::LIST: return "提供割合";
        default: return "注意事項";
    }
}

// Fills the notes at once from the master row, then asks the server for the rates. The base
// class's ViewActionPrep is not called here but at the end of the answer callback, after
// ApiAccessSuccess has filled the tabs.
void GachaInfoModalController::ViewActionPrep() {
    auto option = GetOption<GachaInfoModalDisplayOption>();
    const int32_t gachaId = option ? option->gachaId : 0;
    // The notes come from the master row.
    std::shared_ptr<MstGachaData> gacha;
    if (const auto* row = ShopMasterTables::instance().gacha()->Find(gachaId)) gacha = *row;
    if (gacha) {
        SetText(txtNotice, gacha->notice);
        GameImageView* picture = gameImageView.Get();
        const bool hasPicture = !gacha->description_image.empty();
        // Without a picture name the view is hidden; a name that IsSafeName refuses hides it too
        // and is logged instead of being loaded.
        if (picture) picture->object()->SetActive(hasPicture);
        if (picture && hasPicture) {
            if (!GachaDraw::IsSafeName(gacha->description_image)) {
                AppDebug::Log("the notes picture \"" + gacha->description_image + "\" is not a stored relative name",
                              AppDebug::LogType::Develop);
                picture->object()->SetActive(false);
            } else {
                // The load may finish after the modal has been destroyed, so the callback looks
                // the controller up again through the handle and leaves when it gets null.
                Handle<GachaInfoModalController> self(this);
                picture->LoadImageName(gacha->description_image, [self](bool ok) {
                    GachaInfoModalController* c = self.Get();
                    if (c == nullptr || !ok) return;
                    GameImageView* v = c->gameImageView.Get();
                    RectLayout* layout = c->layoutElement.Get();
                    // The notes make room for the whole picture.
                    if (v && layout) layout->SetSizeDelta(v->textureSize);
                });
            }
        }
    }
    AppValue args = AppValue::NewMap();
    args.map()->set("gacha_id", AppValue(int64_t{gachaId}));
    Handle<GachaInfoModalController> self(this);
    auto access = ApiAccess::Create(
        "gacha/list/detail", std::move(args), [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            GachaInfoModalController* c = self.Get();
            if (c == nullptr) return;
            // Each level is checked before it is entered. An answer without "action" or "result"
            // reaches ApiAccessSuccess as null.
            AppDataPtr action =
                answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action") : nullptr;
            c->ApiAccessSuccess(action && action->isMap() && action->ContainsKey("result") ? action->Item("result")
                                                                                           : nullptr);
            c->ModalController::ViewActionPrep();
        });
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for \"gacha/list/detail\"", AppDebug::LogType::Develop);
}

// Turns the answer into the modal's contents: pick-up cells, summary text, tab bar and first tab.
// The list rows follow later from OnUpdate, which reads the rates member stored here.
void GachaInfoModalController::ApiAccessSuccess(const AppDataPtr& result) {
    try {
        rates = GachaDraw::ReadRates(result);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the gacha detail answer could not be read", e, AppDebug::LogType::Develop);
        // An unreadable answer leaves empty rates rather than older ones. The modal then shows the
        // two-tab bar and opens on the list tab.
        rates = {};
    }
    Handle<GachaInfoModalController> self(this);
    if (RectLayout* content = pickUpContent.Get()) {
        // Cells from an earlier call are removed first, so a second answer does not put its
        // pictures on top of the old ones.
        content->object()->DestroyChildren();
        // Cells are 170 wide and step by 180, which leaves a gap of 10: the first three sit at x =
        // -250, -70 and 110.
        float x = -250;
        for (int32_t cardId : rates.pickups) {
            SceneObject* cell = Box("GachaPickUpDataView", content->object(), x, 0, 170, 240);
            GameImageView* picture = Picture("ImageViewCard", cell, 0, 0, 160, 230);
            picture->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_M, cardId, 0);
            ButtonComponent* button = cell->AddComponent<ButtonComponent>();
            button->BtnInit([self, cardId] {
                GachaInfoModalController* c = self.Get();
                if (c == nullptr || cardId <= 0 || c->IsProcess(false, true, true)) return;
                c->OpenCardDetailModal(cardId);
            });
            x += 180;
        }
    }
    SetText(cardListDescription, GachaDraw::RatesSummary(rates));
    CreateCardList();
    const bool pickups = !rates.pickups.empty();
    SetActive(normalTabObj, pickups);
    SetActive(fewTabObj, !pickups);
    // A button's place in the bar is not its tab's enum value. With no pick-ups, button 0 opens
    // LIST (1) and button 1 opens ATTENTION (2), so each handler captures its tab from this vector
    // instead of using i.
    const std::vector<INFO_TAB> tabs =
        pickups ? std::vector<INFO_TAB>{INFO_TAB::PICKUP, INFO_TAB::LIST, INFO_TAB::ATTENTION}
                : std::vector<INFO_TAB>{INFO_TAB::LIST, INFO_TAB::ATTENTION};
    const auto& buttons = pickups ? normalTabs : fewTabs;
    for (size_t i = 0; i < buttons.size() && i < tabs.size(); ++i)
        if (ButtonComponent* b = buttons[i].Get()) {
            const INFO_TAB tab = tabs[i];
            b->BtnInit([self, tab] {
                if (auto* c = self.Get()) c->OnClickTab(tab);
            });
            SetText(ButtonLabel(b), TabTitle(tab));
        }
    OnClickTab(pickups ? INFO_TAB::PICKUP : INFO_TAB::LIST);
}

void GachaInfoModalController::CreateCardList() {
    // The list waits until its tab is visible, so the summary above it has
    // its real height.
    listWanted_ = !cardListBuilt;
}

void GachaInfoModalController::OnUpdate() {
    ModalController::OnUpdate();
    if (!listWanted_ || cardListBuilt) return;
    SceneObject* body = cardListObj.Get();
    RectLayout* content = cardListContent.Get();
    // The flag is left set on this early return, so the check runs again on each update until the
    // list tab is shown.
    if (body == nullptr || content == nullptr || !body->activeInHierarchy()) return;
    listWanted_ = false;
    cardListBuilt = true;
    // Rows start below the summary. With the offset of 50 and a summary 80 high, top is 130, so
    // the first row is placed at -130 - 22 = -152 and the second at -200.
    const float top = static_cast<float>(cardListOffset) +
                      std::floor(textGroupTransform.Get() ? textGroupTransform.Get()->sizeDelta().y : 0);
    float y = -top;
    Handle<GachaInfoModalController> self(this);
    // Looks up a header's rate by rarity. A rarity in the sequence that has no rate gets an empty
    // string from operator[] below.
    std::map<int32_t, std::string> rateOf(rates.rarities.begin(), rates.rarities.end());
    for (int32_t n : rates.sequence) {
        SceneObject* row = Box("GachaCardListDataView", content->object(), 0, 0, 700, kRowHeight);
        // Rows are anchored to the top edge of the content, so the height set after the loop does
        // not move them relative to that edge.
        row->rect()->SetAnchorMin({0.5f, 1});
        row->rect()->SetAnchorMax({0.5f, 1});
        row->rect()->SetAnchoredPosition({0, y - kRowHeight / 2});
        y -= kRowHeight + 4;
        ++cardListRows;
        // A value such as 5 becomes a header for rarity 5, and 101 becomes a card row. The
        // continue skips the button code, so headers do not react to taps.
        if (n < 100) {
            Panel("HeaderObj", row, 0, 0, 700, kRowHeight, Color{0.85f, 0.3f, 0.45f, 1});
            Label("HeaderText", row, 0, 0, 680, kRowHeight, GachaDraw::RateHeader(n, rateOf[n]), 20, Color::white());
            continue;
        }
        // A card id with no entry in the weights still gets a row, with weight 0 and no pick-up
        // badge.
        const auto it = rates.cards.find(n);
        const float weight = it == rates.cards.end() ? 0 : it->second.first;
        const bool pickup = it != rates.cards.end() && it->second.second;
        Panel("CardObj", row, 0, 0, 700, kRowHeight, Color{0.2f, 0.2f, 0.3f, 1});
        std::shared_ptr<MstCardData> card;
        if (const auto* c = MasterTables::instance().card()->Find(n)) card = *c;
        Label("SpriteUv", row, -320, 0, 40, kRowHeight, card ? AttributeMark(card->attr) : "", 18, Color::white());
        // A card the master lacks is shown by its id number. Its tap handler looks the card up
        // again and opens nothing.
        Label("NameText", row, -60, 0, 440, kRowHeight, card ? card->name : std::to_string(n), 20, Color::white(),
              TextAnchor::MiddleLeft);
        if (pickup) Badge("PickImg", row, 170, 0, 90, 28, "PICK UP", Color{0.95f, 0.6f, 0.2f, 1}, 14);
        Label("WeightText", row, 290, 0, 120, kRowHeight, GachaDraw::CardWeightText(weight), 20,
              pickup ? kPickupTextColor : Color::white());
        ButtonComponent* button = row->AddComponent<ButtonComponent>();
        const int32_t cardId = n;
        button->BtnInit([self, cardId] {
            GachaInfoModalController* c = self.Get();
            if (c == nullptr || c->IsProcess(false, true, true)) return;
            if (MasterTables::instance().card()->Find(cardId) == nullptr) return;
            c->OpenCardDetailModal(cardId);
        });
    }
    // y has gone down by 48 for each row, so -y is the full height: three rows below a top of 130
    // give 274.
    content->SetSizeDelta({content->sizeDelta().x, -y});
}

// Shows one tab body and hides the other two, and puts the tab's title on the modal.
// ApiAccessSuccess also calls it to open the first tab, so it has to work without a real tap.
void GachaInfoModalController::OnClickTab(INFO_TAB tab) {
    if (IsProcess(false, true, true)) return;
    currentTab = tab;
    if (ModalLabel* t = txtTitle.Get()) t->SetText(UtilMain::ChangeTextFirstCharLargeRed(TabTitle(tab), 38));
    SetActive(pickupObj, tab == INFO_TAB::PICKUP);
    SetActive(cardListObj, tab == INFO_TAB::LIST);
    SetActive(attentionObj, tab == INFO_TAB::ATTENTION);
    // The scroll views are indexed by the enum value. Setting the position on each visit means a
    // tab does not keep where it was scrolled before.
    const size_t i = static_cast<size_t>(tab);
    if (i < scrollRectComponent.size())
        if (ScrollRect* s = scrollRectComponent[i].Get()) s->SetNormalizedPosition({1, 1});
}

// Taps on pick-up cells and on list rows both end here. Without a current scene manager nothing
// opens.
void GachaInfoModalController::OpenCardDetailModal(int32_t cardId) {
    auto option = CardDetailModalDisplayOption::Make(cardId, false);
    option->SetValue(kTitleKey, std::string("ピックアップ"));
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

namespace {

// A tab body that scrolls vertically; answers its content.
RectLayout* ScrollBody(SceneObject* body, GachaInfoModalController& ctrl) {
    ScrollRect* scroll = GachaViewKit::VerticalScroll("ScrollView", body, 0, 0, 740, 240);
    // The order of the calls sets the index: BuildInfo makes the pick-up, list and notes bodies in
    // INFO_TAB order, which OnClickTab relies on. A new tab body has to keep that order.
    ctrl.scrollRectComponent.emplace_back(scroll);
    return scroll->content;
}

// Builds the object tree and stores handles to its parts in the controller. The texts that depend
// on the gacha are left empty for ViewActionPrep and ApiAccessSuccess to fill.
SceneObject* BuildInfo(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("GachaInfoModal", parent);
    auto* ctrl = root->AddComponent<GachaInfoModalController>();
    SceneObject* panel = DrawnModal::Fill(*ctrl, root, false);
    // The two tab bars.
    SceneObject* normal = Box("NormalTabObj", panel, 0, 128, 740, 44);
    ctrl->normalTabObj = normal;
    // Both bars are built at the same place, and ApiAccessSuccess shows one of them. These buttons
    // sit at -250, 0 and 250 with a gap of 20; the two wider ones below sit at -185 and 185 with
    // the same gap.
    for (int i = 0; i < 3; ++i)
        ctrl->normalTabs.emplace_back(FlatButton("BtnTab" + std::to_string(i), normal,
                                                 -250 + 250 * static_cast<float>(i), 0, 230, 40, "",
                                                 Color{0.3f, 0.3f, 0.45f, 1}, 18));
    SceneObject* few = Box("FewTabObj", panel, 0, 128, 740, 44);
    ctrl->fewTabObj = few;
    for (int i = 0; i < 2; ++i)
        ctrl->fewTabs.emplace_back(FlatButton("BtnFewTab" + std::to_string(i), few, -185 + 370 * static_cast<float>(i),
                                              0, 350, 40, "", Color{0.3f, 0.3f, 0.45f, 1}, 18));
    SceneObject* pickup = Box("PickupObj", panel, 0, -15, 740, 240);
    ctrl->pickupObj = pickup;
    ctrl->pickUpContent = ScrollBody(pickup, *ctrl);
    ctrl->pickUpContent.Get()->SetSizeDelta({740, 240});
    SceneObject* list = Box("CardListObj", panel, 0, -15, 740, 240);
    ctrl->cardListObj = list;
    RectLayout* listContent = ScrollBody(list, *ctrl);
    ctrl->cardListContent = listContent;
    SceneObject* summary = Box("TextGroup", listContent->object(), 0, 0, 700, 80);
    summary->rect()->SetAnchorMin({0.5f, 1});
    summary->rect()->SetAnchorMax({0.5f, 1});
    // The pivot at the top edge makes the summary grow downwards when its height changes. OnUpdate
    // reads that height through textGroupTransform to place the first row.
    summary->rect()->SetPivot({0.5f, 1});
    summary->rect()->SetAnchoredPosition({0, -10});
    ctrl->textGroupTransform = summary->rect();
    ctrl->cardListDescription =
        Label("CardListDescription", summary, 0, 0, 700, 80, "", 18, kInk, TextAnchor::UpperLeft);
    SceneObject* notes = Box("AttentionObj", panel, 0, -15, 740, 240);
    ctrl->attentionObj = notes;
    RectLayout* notesContent = ScrollBody(notes, *ctrl);
    SceneObject* picture = Box("GameImageView", notesContent->object(), 0, 0, 600, 120);
    picture->rect()->SetAnchorMin({0.5f, 1});
    picture->rect()->SetAnchorMax({0.5f, 1});
    // With a top pivot the picture stays at the top of the notes when the load callback sets its
    // size to that of the texture.
    picture->rect()->SetPivot({0.5f, 1});
    ctrl->gameImageView = PictureView(picture);
    ctrl->layoutElement = picture->rect();
    ctrl->txtNotice =
        Label("TxtNotice", notesContent->object(), 0, -200, 700, 160, "", 18, kInk, TextAnchor::UpperLeft);
    notesContent->SetSizeDelta({740, 380});
    return root;
}

}  // namespace

// Files the builder under the same path that the display option gives to its base class.
void GachaInfoModalController::RegisterTemplate(TemplateRegistry& templates) {
    RegisterOnce(templates, GachaInfoModalDisplayOption::kPrefabPath, BuildInfo);
}
