/*
 * Draws teams and their slots, either for editing or for display only. A team view makes one
 * DeckEditInfo in edit mode and shares it with its slot views, so all of them work on the same
 * unsaved copy while the stored team stays the source it was made from. A tap opens a chooser,
 * whose answer comes back through an Apply method that changes the working slot, redraws it and
 * then reports the team number to the owner. The automatic build enters by the OnAutoSet methods
 * and ends in the same Apply methods. Init must run before a view is used, since it sets the mode
 * that the other methods branch on.
 */
#include "teams/deck/DeckViews.h"
#include "ui/basic/DefineColor.h"

#include "base/text/Format.h"
#include "cards/CardDataView.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppSound.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/options/CardOptions.h"
#include "model/master/MasterTables.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "net/image/GameImageView.h"
#include "teams/CharaPowerDetailModalDisplayOption.h"
#include "teams/deck/DeckEditChoices.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

namespace {

using namespace CardViewKit;
using JOB = DEFINE_APP::DECK_CARD_JOB_TYPE;

// Groups thousands and keeps a lone zero: 12345 becomes 12,345 and 0 stays 0.
std::string Number(int32_t v) { return FormatValue(v, "#,0"); }
// Distance between the centres of neighbouring slots. A slot plate is 172 wide, so 14 remain free
// between two plates.
constexpr float kSlotPitch = 186;

}  // namespace

// ---- slot view -------------------------------------------------------------

DeckEditInfo::EditSlotInfo* DeckSlotDataView::editSlot() const {
    // Finds the working copy by the stored slot's number. Null means display mode, a view without
    // its data or a slot number the edit info does not hold. A result that is not null therefore
    // proves that slotInfo_ and deckEditInfo_ are set, which the callers rely on.
    if (!isEditMode || !deckEditInfo_ || !slotInfo_) return nullptr;
    const auto& slots = deckEditInfo_->editSlotInfoDic();
    auto it = slots.find(slotInfo_->slotNo());
    return it == slots.end() ? nullptr : it->second.get();
}

// The slot whose values are shown. In edit mode a missing working slot gives null and does not
// fall back to the stored one, so stored numbers never pass for edited ones.
const DeckSlotInfo* DeckSlotDataView::WorkSlot() const {
    if (isEditMode) return editSlot();
    return slotInfo_.get();
}

// Asked by the tap handlers before they open a chooser; the long taps go ahead without it.
bool DeckSlotDataView::Busy() const { return IsProcess(true, true, true); }

void DeckSlotDataView::Init(std::shared_ptr<DeckSlotInfo> deckSlotInfo, std::shared_ptr<DeckEditInfo> deckEditInfo,
                            bool badge, int32_t event, PowerCallback callBack) {
    // The data and the mode have to be stored first: WorkSlot, ShowCard and SetStatusText below
    // all read them.
    slotInfo_ = std::move(deckSlotInfo);
    deckEditInfo_ = std::move(deckEditInfo);
    isEditMode = true;
    enableEventEffectBadge = badge;
    eventId = event;
    getPowerCallBack_ = std::move(callBack);
    const auto& leader = UserDataPack::instance().leaderCardPram();
    // The lending mark needs both the team number and the chara to match the leader record. It is
    // judged on the stored slot, so choosing another chara in the editor does not move the mark.
    // Without a leader record it is false.
    isLending = leader && slotInfo_ && leader->leaderDeckNo() == slotInfo_->deckNo() &&
                leader->leaderCharaId() == slotInfo_->charaId();
    // The callbacks hold a handle, not this, because they may run after the view is gone; Get then
    // returns null and nothing happens.
    Handle<DeckSlotDataView> self(this);
    if (ButtonComponent* b = btnTapChara.Get()) {
        b->SetEnabled(true);
        b->BtnInit([self] {
            if (auto* v = self.Get()) v->OnTapChara();
        });
    }
    if (LongTapContents* l = longTapChara.Get())
        l->Init([self] {
            if (auto* v = self.Get()) v->OnLongTapChara();
        });
    UtilComponent::SetActive(objFollower.Get(), false);
    UtilComponent::SetActive(objLending.Get(), isLending);
    // The lending button starts hidden after each Init and appears only through one of the
    // SetLendingBtn overloads.
    UtilComponent::SetActive(btnLending.Get() ? btnLending.Get()->object() : nullptr, false);
    const DeckSlotInfo* work = WorkSlot();
    ShowChara(work);
    ShowCard(mainCardDataView.Get(), work ? work->mainCardId() : 0, true);
    ShowCard(subCardDataView.Get(), work ? work->subCardId() : 0, false);
    // The job marks come after ShowCard, since drawing a card widget clears them.
    if (CardDataView* v = mainCardDataView.Get()) v->SetJob(JOB::MAIN);
    if (CardDataView* v = subCardDataView.Get()) v->SetJob(JOB::SUB);
    UtilComponent::SetActive(editModeActivations.Get(), true);
    SetStatusText();
}

// The display-only form. It drops the edit info and the power callback, which also turns off every
// edit path, as editSlot now returns null. Taps on the chara are disabled, and a long tap on the
// chara or on either card opens the power detail.
void DeckSlotDataView::Init(std::shared_ptr<DeckSlotInfo> deckSlotInfo, bool badge, int32_t event) {
    slotInfo_ = std::move(deckSlotInfo);
    deckEditInfo_ = nullptr;
    isEditMode = false;
    isLending = false;
    enableEventEffectBadge = badge;
    eventId = event;
    getPowerCallBack_ = nullptr;
    UtilComponent::SetActive(objFollower.Get(), slotInfo_ && slotInfo_->isFollower());
    UtilComponent::SetActive(objLending.Get(), false);
    UtilComponent::SetActive(btnLending.Get() ? btnLending.Get()->object() : nullptr, false);
    if (ButtonComponent* b = btnTapChara.Get()) b->SetEnabled(false);
    Handle<DeckSlotDataView> self(this);
    auto detail = [self] {
        // slotInfo_ is read when the long tap happens, so the detail shows the slot the view holds
        // at that moment.
        if (auto* v = self.Get()) v->OpenPowerDetail(v->slotInfo_);
    };
    if (LongTapContents* l = longTapChara.Get()) l->Init(detail);
    ShowChara(slotInfo_.get());
    if (slotInfo_ && slotInfo_->chara()) {
        for (auto [view, id] : {std::pair{mainCardDataView.Get(), slotInfo_->mainCardId()},
                                std::pair{subCardDataView.Get(), slotInfo_->subCardId()}}) {
            if (view == nullptr) continue;
            // A plain tap on a card gets an empty handler here; only the long tap leads anywhere.
            view->Init(
                id, [](BaseDataView*) {}, [detail](BaseDataView*) { detail(); }, true);
            if (enableEventEffectBadge) view->SetEventEffectBadge(eventId);
        }
    } else {
        // Without a chara the card widgets keep what they showed; only the
        // level goes.
        if (CardDataView* v = mainCardDataView.Get()) v->SetActiveLv(false);
        if (CardDataView* v = subCardDataView.Get()) v->SetActiveLv(false);
    }
    if (CardDataView* v = mainCardDataView.Get()) v->SetJob(JOB::MAIN);
    if (CardDataView* v = subCardDataView.Get()) v->SetJob(JOB::SUB);
    // In the built template this object is the box with the power and the four stats, so a
    // display-only slot hides its numbers. The texts are still filled below.
    UtilComponent::SetActive(editModeActivations.Get(), false);
    SetStatusText();
}

// Shows the chara's deck icon, or leaves the slot bare. The image is hidden first and comes back
// only after a successful load, so the previous chara's picture cannot stand in while the new one
// loads or when loading fails. With the base hidden, the hint label beneath it is seen.
void DeckSlotDataView::ShowChara(const DeckSlotInfo* slot) {
    GameImageView* image = charaImageView.Get();
    UtilComponent::SetActive(image, false);
    const bool hasChara = slot && slot->chara();
    UtilComponent::SetActive(objCharaBase.Get(), hasChara);
    if (!hasChara || image == nullptr) return;
    Handle<GameImageView> view(image);
    // The load may answer after the view is destroyed, hence the handle to the image.
    image->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_DECK_ICON, slot->chara()->image_card_id(), [view](bool ok) {
        if (GameImageView* v = view.Get(); v && ok) {
            UtilComponent::SetActive(v, true);
            FitToBox(v);
        }
    });
}

// Draws one card widget and binds its taps; main decides which pair of handlers they reach. The
// event badge is set again on every draw because drawing clears the widget's marks. Callers put
// the job mark back themselves.
void DeckSlotDataView::ShowCard(CardDataView* view, int32_t cardId, bool main) {
    if (view == nullptr) return;
    Handle<DeckSlotDataView> self(this);
    view->Init(
        cardId,
        [self, main](BaseDataView*) {
            if (auto* v = self.Get()) main ? v->OnTapMainCard() : v->OnTapSubCard();
        },
        [self, main](BaseDataView*) {
            if (auto* v = self.Get()) main ? v->OnLongTapMainCard() : v->OnLongTapSubCard();
        },
        true);
    if (enableEventEffectBadge) view->SetEventEffectBadge(eventId);
}

int32_t DeckSlotDataView::GetSlotPower() const {
    // Only an edit view reports power. A display-only view gives 0 here, even though SetStatusText
    // writes its slot's real power to the text.
    const DeckSlotInfo* work = isEditMode ? WorkSlot() : nullptr;
    return work ? work->slotPower() : 0;
}

void DeckSlotDataView::SetStatusText() {
    // Reads the working slot in edit mode, so the numbers follow unsaved changes. Without a slot
    // every text is set to 0.
    const DeckSlotInfo* s = WorkSlot();
    auto put = [](Text* t, int32_t v) {
        if (t) t->SetText(Number(v));
    };
    put(txtTotal.Get(), s ? s->slotPower() : 0);
    put(txtHp.Get(), s ? s->slotHp() : 0);
    put(txtAtk.Get(), s ? s->slotAtk() : 0);
    put(txtDef.Get(), s ? s->slotDef() : 0);
    put(txtSpd.Get(), s ? s->slotSpd() : 0);
}

// Shows the button and binds it to the callback, which receives this view. An empty callback
// changes nothing, so it cannot be used to hide the button.
void DeckSlotDataView::SetLendingBtn(LendingCallback callBack) {
    if (!callBack) return;
    ButtonComponent* b = btnLending.Get();
    if (b == nullptr) return;
    UtilComponent::SetActive(b->object(), true);
    Handle<DeckSlotDataView> self(this);
    b->BtnInit([self, callBack] {
        if (auto* v = self.Get()) callBack(v);
    });
}

// Changes visibility only; a callback bound earlier stays bound.
void DeckSlotDataView::SetLendingBtn(bool isActive) {
    UtilComponent::SetActive(btnLending.Get() ? btnLending.Get()->object() : nullptr, isActive);
}

// Sets the icon and the flag together, so code that reads isLending agrees with what is shown.
void DeckSlotDataView::SetLendingMark(bool isActive) {
    UtilComponent::SetActive(objLending.Get(), isActive);
    isLending = isActive;
}

void DeckSlotDataView::OnTapChara() {
    if (!isEditMode || Busy() || !slotInfo_) return;
    Handle<DeckSlotDataView> self(this);
    // The choice is applied later, when the chooser answers, so the view is looked up again
    // through its handle.
    DeckEditChoices::OpenCharaChoice(slotInfo_->slotNo(), deckEditInfo_, [self](int32_t id) {
        if (auto* v = self.Get()) v->ApplyChara(id);
    });
}

void DeckSlotDataView::OnLongTapChara() {
    auto* work = editSlot();
    // Since editSlot found the slot, the at() lookup below cannot miss, and both deckEditInfo_ and
    // slotInfo_ are known to be set.
    if (work == nullptr || work->charaId() < 1) return;
    // The working slot itself: the detail shows what is being edited.
    std::shared_ptr<DeckSlotInfo> slot = deckEditInfo_->editSlotInfoDic().at(slotInfo_->slotNo());
    OpenPowerDetail(slot);
}

void DeckSlotDataView::OnTapMainCard() {
    auto* work = editSlot();
    // A card can be chosen only once the slot has a chara; an id below 1 counts as none.
    if (work == nullptr || work->charaId() < 1 || Busy()) return;
    Handle<DeckSlotDataView> self(this);
    DeckEditChoices::OpenCardChoice(work->charaId(), slotInfo_->slotNo(), deckEditInfo_, eventId,
                                    enableEventEffectBadge, [self](int32_t id) {
                                        if (auto* v = self.Get()) v->ApplyMainCard(id);
                                    });
}

void DeckSlotDataView::OnTapSubCard() {
    auto* work = editSlot();
    if (work == nullptr || work->charaId() < 1 || Busy()) return;
    Handle<DeckSlotDataView> self(this);
    // Passes 0 where the main card's chooser gets the slot's chara id, so this choice is not tied
    // to the chara.
    DeckEditChoices::OpenCardChoice(0, slotInfo_->slotNo(), deckEditInfo_, eventId, enableEventEffectBadge,
                                    [self](int32_t id) {
                                        if (auto* v = self.Get()) v->ApplySubCard(id);
                                    });
}

void DeckSlotDataView::OnLongTapMainCard() {
    // Uses the working slot's card, so a card that was just chosen and not yet saved opens its own
    // detail.
    if (auto* work = editSlot(); work && work->charaId() > 0) OpenCardDetail(work->mainCardId());
}

void DeckSlotDataView::OnLongTapSubCard() {
    if (auto* work = editSlot(); work && work->charaId() > 0) OpenCardDetail(work->subCardId());
}

void DeckSlotDataView::OpenCardDetail(int32_t cardId) {
    auto cards = MasterTables::instance().card();
    // An empty card place has an id below 1, and an id absent from the master table has no detail
    // to show; both end here quietly.
    if (cardId < 1 || !cards || !cards->ContainsKey(cardId)) return;
    DeckEditChoices::OpenCardDetail(cardId);
}

void DeckSlotDataView::OpenPowerDetail(const std::shared_ptr<DeckSlotInfo>& slot) {
    // An empty slot opens no detail. The slot is passed on as a shared pointer, so the option can
    // keep it alive.
    if (!slot || slot->charaId() < 1) return;
    auto option = CharaPowerDetailModalDisplayOption::Make(
        CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_POWER_INFO, slot, enableEventEffectBadge, eventId);
    DeckEditChoices::OpenModal(option);
}

// Puts a chara into the working slot and redraws all of it. Both cards are read back from the slot
// after SetChara, so the widgets show whatever that call left in place.
void DeckSlotDataView::ApplyChara(int32_t charaId) {
    auto* work = editSlot();
    if (work == nullptr) return;
    work->SetChara(charaId);
    ShowChara(work);
    ShowCard(mainCardDataView.Get(), work->mainCardId(), true);
    ShowCard(subCardDataView.Get(), work->subCardId(), false);
    // Drawing a card widget again clears its marks; the job marks stay as
    // they were, for a chosen and an automatic chara alike.
    if (CardDataView* v = mainCardDataView.Get()) v->SetJob(JOB::MAIN);
    if (CardDataView* v = subCardDataView.Get()) v->SetJob(JOB::SUB);
    SetStatusText();
    // Reported last: the owner may add up the team's power in this callback, and GetSlotPower must
    // already see the change.
    if (getPowerCallBack_) getPowerCallBack_(deckEditInfo_->deckNo());
}

void DeckSlotDataView::ApplyMainCard(int32_t cardId) {
    auto* work = editSlot();
    if (work == nullptr) return;
    // The working slot changes before anything is drawn, because SetStatusText takes its numbers
    // from there.
    work->SetMainCard(cardId);
    ShowCard(mainCardDataView.Get(), cardId, true);
    SetStatusText();
    if (CardDataView* v = mainCardDataView.Get()) v->SetJob(JOB::MAIN);
    if (getPowerCallBack_) getPowerCallBack_(deckEditInfo_->deckNo());
}

void DeckSlotDataView::ApplySubCard(int32_t cardId) {
    auto* work = editSlot();
    if (work == nullptr) return;
    work->SetSubCard(cardId);
    ShowCard(subCardDataView.Get(), cardId, false);
    SetStatusText();
    // ShowCard has just cleared the widget's marks, so the job mark is set again.
    if (CardDataView* v = subCardDataView.Get()) v->SetJob(JOB::SUB);
    if (getPowerCallBack_) getPowerCallBack_(deckEditInfo_->deckNo());
}

// Takes the same path as a player's choice, including the power report. There is no Busy check, so
// an automatic build is not held up by it.
void DeckSlotDataView::OnAutoSetChara(int32_t charaId) { ApplyChara(charaId); }

void DeckSlotDataView::OnAutoSetMainCard(int32_t cardId) {
    // A card is dropped without notice when the slot has no chara, so an automatic build has to
    // set the chara before the cards.
    if (auto* work = editSlot(); work && work->charaId() > 0) ApplyMainCard(cardId);
}

void DeckSlotDataView::OnAutoSetSubCard(int32_t cardId) {
    if (auto* work = editSlot(); work && work->charaId() > 0) ApplySubCard(cardId);
}

const FieldTable& DeckSlotDataView::Fields() {
    using C = DeckSlotDataView;
    // Built on the first call and shared by all slot views.
    static const FieldTable table = FieldTableOf<C>("DeckSlotDataView")
                                        .Add("charaImageView", &C::charaImageView)
                                        .Add("btnTapChara", &C::btnTapChara)
                                        .Add("longTapChara", &C::longTapChara)
                                        .Add("btnLending", &C::btnLending)
                                        .Add("mainCardDataView", &C::mainCardDataView)
                                        .Add("subCardDataView", &C::subCardDataView)
                                        .Add("objFollower", &C::objFollower)
                                        .Add("objLending", &C::objLending)
                                        .Add("editModeActivations", &C::editModeActivations)
                                        .Add("objCharaBase", &C::objCharaBase)
                                        .Add("txtTotal", &C::txtTotal)
                                        .Add("txtHp", &C::txtHp)
                                        .Add("txtAtk", &C::txtAtk)
                                        .Add("txtDef", &C::txtDef)
                                        .Add("txtSpd", &C::txtSpd);
    return table;
}

// Builds one slot with its centre at x, y. Siblings made later are drawn on top of earlier ones,
// so the order of the calls below matters.
DeckSlotDataView* DeckSlotDataView::BuildTemplate(SceneObject* parent, float x, float y) {
    Image* plate = Panel("DeckSlotDataView", parent, x, y, 172, 400, Color{1, 1, 1, 0.92f}, false);
    SceneObject* root = plate->object();
    auto* view = root->AddComponent<DeckSlotDataView>();
    // The chara: a frame with its deck icon; taps and long taps over it.
    Label("CharaHint", root, 0, 104, 150, 40, "キャラ未設定", 18, Color{0.5f, 0.5f, 0.55f, 1});
    Image* base = Panel("CharaBase", root, 0, 104, 156, 156, Color{0.85f, 0.78f, 0.9f, 1});
    view->objCharaBase = base->object();
    view->charaImageView = Picture("CharaImage", base->object(), 0, 0, 150, 150);
    // A fully transparent panel over the chara's frame carries both the tap and the long tap, so
    // they also work while the frame is hidden for an empty slot.
    Image* tap = Panel("TapChara", root, 0, 104, 156, 156, Color::clear(), true);
    view->btnTapChara = tap->object()->AddComponent<ButtonComponent>();
    view->longTapChara = tap->object()->AddComponent<LongTapContents>();
    view->objLending = Badge("Lending", root, 44, 172, 76, 26, "貸出中", Color{0.2f, 0.6f, 0.3f, 1}, 16);
    view->objFollower = Badge("Follower", root, -44, 172, 84, 26, "サポート", Color{0.85f, 0.5f, 0.1f, 1}, 16);
    // Built after the tap panel and at the same centre, so while it is shown it covers the middle
    // of the chara's tap area.
    ButtonComponent* lend =
        FlatButton("BtnLending", root, 0, 104, 140, 52, "貸出に設定", Color{0.2f, 0.6f, 0.3f, 1}, 20);
    view->btnLending = lend;
    // The two cards side by side, at two thirds of the icon's size.
    for (auto [name, cx, field] : {std::tuple{"MainCard", -41.0f, &DeckSlotDataView::mainCardDataView},
                                   std::tuple{"SubCard", 41.0f, &DeckSlotDataView::subCardDataView}}) {
        SceneObject* holder = Box(name, root, cx, -24, 80, 80);
        CardDataView* card = CardDataView::BuildTemplate(holder);
        card->object()->transform()->SetLocalScale({0.66f, 0.66f, 1});
        // field is a pointer to member, which lets one loop fill both card handles.
        view->*field = card;
    }
    // The numbers: the slot power large, the four stats beneath.
    SceneObject* stats = Box("Stats", root, 0, -132, 164, 124);
    view->editModeActivations = stats;
    Label("TotalCaption", stats, -44, 48, 70, 28, "戦力", 18, kAccent, TextAnchor::MiddleLeft);
    view->txtTotal = Label("TxtTotal", stats, 22, 48, 110, 28, "0", 22, kInk, TextAnchor::MiddleRight);
    const char* captions[] = {"体力", "攻撃", "防御", "速さ"};
    // The fields must stay in the same order as the captions above; the two arrays are paired by
    // index alone.
    Handle<Text> DeckSlotDataView::*fields[] = {&DeckSlotDataView::txtHp, &DeckSlotDataView::txtAtk,
                                                &DeckSlotDataView::txtDef, &DeckSlotDataView::txtSpd};
    for (int i = 0; i < 4; ++i) {
        // The four rows step down by 24: 18, -6, -30 and -54.
        const float ry = 18 - 24.0f * static_cast<float>(i);
        Label(std::string("Caption") + std::to_string(i), stats, -44, ry, 70, 22, captions[i], 16,
              Color{0.4f, 0.4f, 0.48f, 1}, TextAnchor::MiddleLeft);
        view->*fields[i] = Label(std::string("TxtStat") + std::to_string(i), stats, 22, ry, 110, 22, "0", 17, kInk,
                                 TextAnchor::MiddleRight);
    }
    // The two badges and the lending button start hidden; Init and the lending methods decide when
    // they appear.
    view->objLending.Get()->SetActive(false);
    view->objFollower.Get()->SetActive(false);
    lend->object()->SetActive(false);
    return view;
}

// ---- team view -------------------------------------------------------------

void DeckDataView::Init(std::shared_ptr<UserDeckData> userDeckData, std::shared_ptr<DeckSlotInfo> supportSlotInfo,
                        bool isEditMode, bool badge, int32_t event, std::function<void(int32_t)> cardSelect) {
    // Fits the view to a team and can be called again for another. The supporter is optional and
    // takes the place after the team's own slots.
    userDeckData_ = std::move(userDeckData);
    supportSlotInfo_ = std::move(supportSlotInfo);
    isEditMode_ = isEditMode;
    enableEventEffectBadge_ = badge;
    eventId_ = event;
    cardSelectCallBack_ = std::move(cardSelect);
    // Each Init in edit mode makes a new working copy from the stored team, so edits held in the
    // previous copy are lost to this view. Display mode has none.
    deckEditInfo_ = isEditMode_ ? std::make_shared<DeckEditInfo>(userDeckData_) : nullptr;
    UtilComponent::SetActive(editModeActivations.Get(), isEditMode_);
    std::vector<std::shared_ptr<DeckSlotInfo>> slots;
    if (userDeckData_)
        for (const auto& [no, slot] : userDeckData_->slotInfoDic()) slots.push_back(slot);
    if (supportSlotInfo_) slots.push_back(supportSlotInfo_);
    deckSlotViews.clear();
    // Stops at the shorter of slots and built places. Positions are spread around the centre: five
    // slots give 186 * (0 - 2) = -372 up to 372, six give -465 up to 465. Places beyond the slot
    // count are left as they were.
    for (size_t i = 0; i < slots.size() && i < deckSlotViewList.size(); ++i) {
        DeckSlotDataView* view = deckSlotViewList[i].Get();
        if (view == nullptr) continue;
        view->object()->SetActive(true);
        // The slots in use sit centred: five in the editor, six in a quest.
        if (RectLayout* r = view->object()->rect())
            r->SetAnchoredPosition({kSlotPitch * (static_cast<float>(i) - static_cast<float>(slots.size() - 1) / 2),
                                    r->anchoredPosition().y});
        // The team's callback is handed down as each slot's power callback, so a change in any
        // slot reports the team number to the owner.
        if (isEditMode_) view->Init(slots[i], deckEditInfo_, enableEventEffectBadge_, eventId_, cardSelectCallBack_);
        else view->Init(slots[i], enableEventEffectBadge_, eventId_);
        // Holds only the views in use, in slot order; the total and the automatic build go through
        // this list, not deckSlotViewList.
        deckSlotViews.push_back(view);
    }
    if (isEditMode_) {
        // Moved to the end of the siblings so that the message strip is drawn above the slots.
        if (SceneObject* m = trMessage.Get()) m->SetAsLastSibling();
        OnChangeMessage(DECK_EDIT_MODE::NORMAL);
    }
}

void DeckDataView::OnChangeMessage(DECK_EDIT_MODE mode) {
    // Every mode other than LENDING shows the normal text and colour.
    const bool lending = mode == DECK_EDIT_MODE::LENDING;
    if (Text* t = txtMessage.Get()) t->SetText(lending ? kLendingMessage : kNormalMessage);
    if (Image* bg = imgMessageBg.Get())
        bg->SetColor(ToColor(lending ? DEFINE_APP::COLOR::yellowGreen : DEFINE_APP::COLOR::lightGreen));
}

// Sums the working power of the slots in use. The total is 0 in display mode, because each slot
// then reports 0.
int32_t DeckDataView::GetTotalDeckPower() const {
    int32_t total = 0;
    for (const auto& v : deckSlotViews)
        if (const DeckSlotDataView* s = v.Get()) total += s->GetSlotPower();
    return total;
}

DeckAutoBuild::Slots DeckDataView::AutoSlots() const {
    DeckAutoBuild::Slots out;
    for (const auto& v : deckSlotViews)
        if (DeckSlotDataView* s = v.Get()) out.push_back(s);
    return out;
}

const FieldTable& DeckDataView::Fields() {
    using C = DeckDataView;
    static const FieldTable table = FieldTableOf<C>("DeckDataView")
                                        .Add("trMessage", &C::trMessage)
                                        .Add("txtMessage", &C::txtMessage)
                                        .Add("imgMessageBg", &C::imgMessageBg)
                                        .Add("editModeActivations", &C::editModeActivations)
                                        .Add("deckSlotViewList", &C::deckSlotViewList);
    return table;
}

void DeckDataView::RegisterTemplate(TemplateRegistry& templates) {
    // Comes before the early return, so the card widget's template is asked for even when the
    // team's own is already registered.
    CardDataView::RegisterTemplate(templates);
    if (templates.Contains(kPrefabPath)) return;
    templates.Register(kPrefabPath, [](SceneObject* parent) {
        SceneObject* root = Box("DeckDataView", parent, 0, 0, 1120, 470);
        auto* view = root->AddComponent<DeckDataView>();
        // Six slot places: five of a team, the sixth for a quest's supporter.
        for (int i = 0; i < QUEST_SLOT_COUNT; ++i) {
            DeckSlotDataView* slot =
                DeckSlotDataView::BuildTemplate(root, kSlotPitch * (static_cast<float>(i) - 2.5f), -28);
            // Starts the sixth place hidden; the team's Init turns it on when there is a sixth
            // slot to show.
            if (i >= DECK_EDIT_SLOT_COUNT) slot->object()->SetActive(false);
            view->deckSlotViewList.push_back(slot);
        }
        // As wide as the row of slots below it: wider, its left end would lie
        // under the sidebar's handle at the screen's edge.
        Image* strip = Panel("Message", root, 0, 205, 940, 44, ToColor(DEFINE_APP::COLOR::lightGreen));
        view->trMessage = strip->object();
        view->imgMessageBg = strip;
        view->txtMessage = Label("TxtMessage", strip->object(), 0, 0, 920, 44, "", 22, Color::white());
        // The strip is also what edit mode switches on and off, so a display-only team shows no
        // message at all.
        view->editModeActivations = strip->object();
        return root;
    });
}
