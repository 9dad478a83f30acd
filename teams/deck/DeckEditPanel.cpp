/*
 * Runs the team editor: it fetches the lending record, lays out one view per team and turns the
 * command buttons into edits of the centred team or requests to the server. Preparation ends in
 * BuildList; from then on OnChangedCenter keeps editDeckId on the centred team, and the commands
 * act on that number. Unsaved changes live in each view's edit info until OnConfirm sends them.
 * OnUpdate polls two wait flags that switch the save and lending buttons at the first edit, so
 * they must be armed again after a save or a disband. Callbacks reach the panel through a Handle
 * and test it, as it may be gone when they run.
 */
#include "teams/deck/DeckEditPanel.h"

#include <set>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "data/kvs/AppKvsLocal.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "model/master/front/MstFrontExplainData.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/modal/ModalMonoManager.h"
#include "data/define/DefinePrefab.h"
#include "frame/nav/PageController.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/CardOptions.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "teams/DeckEditApi.h"
#include "teams/deck/DeckAutoModals.h"
#include "teams/deck/DeckNameChange.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/CenterOnChild.h"

namespace {

using namespace CardViewKit;
using PANEL_ID = DEFINE_APP::PANEL_ID;

// Distance between neighbouring teams, equal to the width of the scroll box built in
// RegisterTemplate, so one team fills the window at a time.
constexpr float kDeckPitch = 1200;
// Read from the store as "no main team chosen yet". As the lowest int32_t it cannot be mistaken
// for a team number; BuildList replaces it with 1.
constexpr int32_t kAbsentMainDeck = -2147483648;

// Without a modal manager the message is dropped and done does not run, so nothing that must
// happen may depend on it.
void OneButton(const std::string& title, const std::string& message, std::function<void()> done = {}) {
    if (ModalMonoManager* modal = AppMgrs::modal()) modal->ShowOneBtnModal(title, message, std::move(done));
}

int32_t MainDeckId() { return AppKvsUser::instance().mainDeckId(); }

// A missing view or one without edit info counts as blank. The slots are read from the edit info,
// so unsaved changes count too: one set slot is enough to make a team not blank.
bool Blank(const DeckDataView* view) {
    if (view == nullptr || !view->deckEditInfo()) return true;
    for (const auto& [no, slot] : view->deckEditInfo()->editSlotInfoDic())
        if (slot && slot->isSet()) return false;
    return true;
}

}  // namespace

// Null when the page manager is gone, so callers have to test the result.
PageController* DeckEditPanelController::Page() const {
    PageMonoManager* pages = pageMgr.Get();
    return pages ? pages->currentPageCtrl() : nullptr;
}

void DeckEditPanelController::ViewActionPrep() {
    // The list is built once. The flag goes up before the request is sent, so a second call
    // reports ready and does not add a second set of views.
    if (prepared_) {
        ViewPreped();
        return;
    }
    prepared_ = true;
    // An option of another type leaves eventId and prePanelId as they were.
    if (auto option = std::dynamic_pointer_cast<DeckEditPanelDisplayOption>(panelDispOpt())) {
        eventId = option->eventId;
        prePanelId = option->prePanelId;
    }
    deckDataViewList.clear();
    userCardAutoList.clear();
    userDeckAutoSetting = DeckAutoSetting();
    // The lending record must be current before the slot views read it.
    Handle<DeckEditPanelController> self(this);
    auto access = ApiAccess::Create(DEFINE_APP::API::USER, AppValue::NewMap(),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                        // Looked up when the answer comes, since the panel may
                                        // have been closed while the request was under way.
                                        DeckEditPanelController* c = self.Get();
                                        if (c == nullptr) return;
                                        c->ShowTeams();
                                        c->ViewPreped();
                                    });
    access->SetUserTableData("user_param_leader");
    AccessMonoManager* queue = AccessMonoManager::Current();
    // Without a queue no answer would come and ViewPreped would not be reached, so the error view
    // is raised here in place of an endless wait.
    if (queue == nullptr) {
        AppDebug::LogError("[DeckEdit] no request queue; the team editor cannot prepare", AppDebug::LogType::Develop);
        ApiErrorViewAppear();
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void DeckEditPanelController::ShowTeams() { BuildList(); }

// Other methods take team n from index n - 1 of deckDataViewList, so this loop relies on the decks
// coming in the order 1, 2, 3 without gaps.
void DeckEditPanelController::BuildList() {
    const bool tutorial = ITutorialState::IsTutorialRunning();
    // From the quest's team choice an event is needed as well: eventId 0 gives false there, while
    // CARD_TOP gives true with any eventId. The tutorial turns the effect off in both cases.
    isEventEffect =
        !tutorial && ((prePanelId == PANEL_ID::QUEST_DECK_SELECT && eventId >= 1) || prePanelId == PANEL_ID::CARD_TOP);
    Engine* engine = Engine::current();
    SceneObject* parent = deckParent.Get();
    // On this exit the buttons stay without handlers, yet the caller still goes on to ViewPreped.
    if (engine == nullptr || parent == nullptr) return;
    Handle<DeckEditPanelController> self(this);
    int32_t i = 0;
    for (const auto& [no, deck] : UserDataPack::instance().deck()) {
        SceneObject* o = engine->templates().Instantiate(DeckDataView::kPrefabPath, parent);
        auto* view = o ? o->GetComponent<DeckDataView>() : nullptr;
        if (view == nullptr) continue;
        // The counter moves on for created views alone, so a skipped one leaves no hole: the views
        // stand at x = 0, 1200, 2400 and so on.
        o->rect()->SetAnchoredPosition({kDeckPitch * static_cast<float>(i++), 0});
        view->Init(deck, nullptr, true, isEventEffect, eventId, [self](int32_t deckNo) {
            if (auto* c = self.Get()) c->onCardSelectCheck(deckNo);
        });
        deckDataViewList.push_back(view);
    }
    // Must come before m is read, because m - 1 becomes the first centred index and the first lit
    // dot.
    if (MainDeckId() == kAbsentMainDeck) AppKvsUser::instance().setMainDeckId(1);
    const int32_t m = MainDeckId();
    if (CenterOnChild* centre = centerOnChild.Get()) {
        // Hooked up before Init or Reset, so the first centring already finds its handler.
        centre->centerChangedAction = [self](SceneObject* o) {
            if (auto* c = self.Get()) c->OnChangedCenter(o);
        };
        // A component that has been set up before is reset, not initialised again. Both calls take
        // an index from 0, so team 3 is passed as 2.
        if (centre->isInited) centre->Reset(m - 1);
        else centre->Init(m - 1);
    }
    // The dots: one per team.
    if (SceneObject* dots = pageDot.Get()) {
        // The row is centred on 0 with 24 units between dots: five dots stand at -48, -24, 0, 24,
        // 48 and four at -36, -12, 12, 36.
        const int32_t n = static_cast<int32_t>(deckDataViewList.size());
        for (int32_t d = 0; d < n; ++d)
            dots_.push_back(
                Panel("Dot" + std::to_string(d), dots, 24.0f * (d - (n - 1) / 2.0f), 0, 14, 14, Color{1, 1, 1, 0.4f}));
    }
    ShowDots(m - 1);
    CardPanels::BindBack(this, btnBack.Get());
    if (ButtonComponent* b = btnConfirm.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnConfirm();
        });
    if (ButtonComponent* b = btnAutoEdit.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnAutoEdit();
        });
    if (ButtonComponent* b = btnDissolution.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnDissolution();
        });
    if (ButtonComponent* b = btnChangeLending.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnChangeLending();
        });
    if (ButtonComponent* b = btnDeckName.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnDeckNameChange();
        });
    // Has to precede the OnChangedCenter call below. StartWaits turns the lending button on
    // regardless of the team, and OnChangedCenter then turns it off again if the team is blank.
    StartWaits();
    // The first centring reports on a later frame; until then the first
    // team centred is shown from here.
    if (m >= 1 && m <= static_cast<int32_t>(deckDataViewList.size()))
        OnChangedCenter(deckDataViewList[m - 1].Get()->object());
}

// Takes an index from 0. One that matches no dot, such as -1, leaves the whole row dim.
void DeckEditPanelController::ShowDots(int32_t index) {
    for (size_t d = 0; d < dots_.size(); ++d)
        if (Image* dot = dots_[d].Get())
            dot->SetColor(static_cast<int32_t>(d) == index ? Color::white() : Color{1, 1, 1, 0.4f});
}

// Without a view the total becomes 0, so the figure of the team shown before does not stay behind.
void DeckEditPanelController::ShowTotal(const DeckDataView* view) {
    if (Text* t = txtTotalStatus.Get()) t->SetText(FormatValue(view ? view->GetTotalDeckPower() : 0, "#,0"));
}

// editDeckId counts from 1 and the list from 0. A number outside the list gives null, as does a
// view that no longer exists, so callers must test.
DeckDataView* DeckEditPanelController::CenteredView() const {
    if (editDeckId < 1 || editDeckId > static_cast<int32_t>(deckDataViewList.size())) return nullptr;
    return deckDataViewList[editDeckId - 1].Get();
}

// Makes the given team the one the commands work on. It is called by the scroll component and
// directly by BuildList and AfterDisband, so running it twice for the same team must stay
// harmless.
void DeckEditPanelController::OnChangedCenter(SceneObject* centred) {
    DeckDataView* view = centred ? centred->GetComponent<DeckDataView>() : nullptr;
    // An object without a view or deck data changes nothing; the previous team stays the current
    // one.
    if (view == nullptr || !view->userDeckData()) return;
    const int32_t no = view->userDeckData()->deck_no();
    ShowDots(no - 1);
    // Set before RefreshSetButtons, which finds the centred view through this number.
    editDeckId = no;
    deckName = view->userDeckData()->name();
    if (Text* t = txtDeckName.Get()) t->SetText(deckName);
    ShowTotal(view);
    UtilComponent::SetActive(objMainDeckIcon.Get(), no == MainDeckId());
    RefreshSetButtons();
    // Lending needs somebody in this team and no unsaved change in any team, because IsEdited
    // looks at all the views and not just the centred one.
    if (ButtonComponent* b = btnChangeLending.Get()) b->SetEnabled(!Blank(view) && !IsEdited());
}

// Covers all teams: one unsaved change in team 4 also blocks lending and brings up the leave
// question while team 1 is centred.
bool DeckEditPanelController::IsEdited() const {
    for (const auto& v : deckDataViewList)
        if (const DeckDataView* d = v.Get(); d && d->deckEditInfo() && d->deckEditInfo()->isEdit()) return true;
    return false;
}

// Disbanding and renaming need a team with something in it. With no centred view both buttons go
// off, since Blank takes null as blank.
void DeckEditPanelController::RefreshSetButtons() {
    const bool blank = Blank(CenteredView());
    if (ButtonComponent* b = btnDissolution.Get()) b->SetEnabled(!blank);
    if (ButtonComponent* b = btnDeckName.Get()) b->SetEnabled(!blank);
}

// Turns saving off until OnUpdate sees an edited team. If one is edited already, the button comes
// back at the next update.
void DeckEditPanelController::StartConfirmWait() {
    if (ButtonComponent* b = btnConfirm.Get()) b->SetEnabled(false);
    confirmWait_ = true;
}

// Arms both waits. Each fires once and then stays off, so this must be called again when the views
// have been set up anew after a save or a disband.
void DeckEditPanelController::StartWaits() {
    StartConfirmWait();
    // The lending wait holds the button on until the first edited frame.
    if (ButtonComponent* b = btnChangeLending.Get()) b->SetEnabled(true);
    lendingWait_ = true;
}

// Puts work off to the next OnUpdate. Entries run in the order they were added, and the panel may
// be gone by then, so they look it up again through their own Handle.
void DeckEditPanelController::AfterAnswer(std::function<void()> then) { afterAnswer_.push_back(std::move(then)); }

// The queue is moved into a local before it runs. An entry that calls AfterAnswer therefore adds
// to the emptied member, not to the list being walked, and its work runs one update later.
void DeckEditPanelController::OnUpdate() {
    PanelController::OnUpdate();
    // Views set up again from an answer load their pictures from here, once
    // the answer's request has left its line.
    for (auto pending = std::move(afterAnswer_); auto& then : pending) then();
    // IsEdited walks all the teams, so it is skipped while neither wait is armed.
    if (!confirmWait_ && !lendingWait_) return;
    if (!IsEdited()) return;
    if (confirmWait_) {
        // Lowered before the tutorial is told, so one armed wait advances it by one command, not
        // once per frame.
        confirmWait_ = false;
        if (ButtonComponent* b = btnConfirm.Get()) b->SetEnabled(true);
        if (ITutorialState::IsTutorialRunning()) AppMgrs::tutorial().NextCommand();
    }
    if (lendingWait_) {
        lendingWait_ = false;
        if (ButtonComponent* b = btnChangeLending.Get()) b->SetEnabled(false);
    }
}

// Called by a team's view with its own number. The range test keeps an unknown number from
// reaching the list; the buttons are refreshed either way.
void DeckEditPanelController::onCardSelectCheck(int32_t deckNo) {
    if (deckNo >= 1 && deckNo <= static_cast<int32_t>(deckDataViewList.size())) {
        DeckDataView* view = deckDataViewList[deckNo - 1].Get();
        ShowTotal(view);
        // A change that leaves this team unedited turns saving off and arms the wait again. If
        // teams 1 and 2 were edited and 1 is put back, the next update finds team 2 still edited
        // and turns saving on.
        if (view && view->deckEditInfo() && !view->deckEditInfo()->isEdit()) StartConfirmWait();
    }
    RefreshSetButtons();
}

// Gives the message for the first problem found, or an empty string when the edits may be sent.
// Teams without unsaved changes are not checked.
std::string DeckEditPanelController::SaveCheckMessage() const {
    for (const auto& v : deckDataViewList) {
        const DeckDataView* view = v.Get();
        if (view == nullptr || !view->deckEditInfo() || !view->deckEditInfo()->isEdit()) continue;
        // Declared inside the loop, so duplicates are looked for within one team; two teams may
        // share a chara or a card.
        std::set<int32_t> charas, cards;
        for (const auto& [no, slot] : view->deckEditInfo()->editSlotInfoDic()) {
            // A slot without a chara is passed over, so a partly filled or fully emptied team can
            // still be saved.
            if (!slot || slot->charaId() < 1) continue;
            if (slot->mainCardId() < 1) return kNoMainCard;
            // The main card has to belong to the slot's chara; a main card whose record is missing
            // gets the same message. The sub card is not held to this.
            if (!slot->main() || slot->main()->chara_id() != slot->charaId()) return kWrongCard;
            if (!charas.insert(slot->charaId()).second) return kSameChara;
            // Main and sub cards share one set, so card 501 as main in one slot and as sub in
            // another is refused. An id of 0 means no card and is left out, so several empty sub
            // places do not clash.
            for (int32_t card : {slot->mainCardId(), slot->subCardId()})
                if (card > 0 && !cards.insert(card).second) return kSameCard;
        }
    }
    return {};
}

// Sets the existing views up again from the user data in place of creating new ones, so their
// positions, the dots and the index of each team stay valid.
void DeckEditPanelController::SetUpViews(bool badges, int32_t event) {
    Handle<DeckEditPanelController> self(this);
    for (const auto& v : deckDataViewList) {
        DeckDataView* view = v.Get();
        if (view == nullptr || !view->userDeckData()) continue;
        const auto& decks = UserDataPack::instance().deck();
        auto it = decks.find(view->userDeckData()->deck_no());
        // A deck missing from the user data falls back to the record the view already holds.
        view->Init(it != decks.end() ? it->second : view->userDeckData(), nullptr, true, badges, event,
                   [self](int32_t deckNo) {
                       if (auto* c = self.Get()) c->onCardSelectCheck(deckNo);
                   });
    }
}

void DeckEditPanelController::OnConfirm() {
    if (!IsEdited()) return;
    const std::string problem = SaveCheckMessage();
    if (!problem.empty()) {
        OneButton("確認", problem);
        return;
    }
    // Takes the edit info of each living view, edited or not, so an entry in this list does not
    // imply a change.
    std::vector<std::shared_ptr<DeckEditInfo>> edits;
    for (const auto& v : deckDataViewList)
        if (const DeckDataView* d = v.Get()) edits.push_back(d->deckEditInfo());
    Handle<DeckEditPanelController> self(this);
    DeckEditApi::Save(edits, [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
        DeckEditPanelController* c = self.Get();
        if (c == nullptr) return;
        // Saving also makes the centred team the main one, whichever teams were edited. The number
        // is read when the answer arrives.
        AppKvsUser::instance().setMainDeckId(c->editDeckId);
        // Captured here so the deferred step and the closing of the message agree, even if the
        // tutorial moves on in between.
        const bool tutorial = ITutorialState::IsTutorialRunning();
        c->AfterAnswer([self, tutorial] {
            DeckEditPanelController* p = self.Get();
            if (p == nullptr) return;
            if (tutorial) p->SetUpViews(false, 0);
            else p->SetUpViews(p->isEventEffect, p->eventId);
            OneButton("チーム編成", kSavedMessage, [tutorial] {
                if (tutorial) AppMgrs::tutorial().NextPage();
            });
            p->StartWaits();
            p->RefreshSetButtons();
            // No comparison with the main team is needed, as the centred team was made the main
            // one when the answer came.
            UtilComponent::SetActive(p->objMainDeckIcon.Get(), true);
            p->ShowTotal(p->CenteredView());
        });
    });
}

// The navigation gets its result through answer: at once when nothing is unsaved, otherwise from
// the button pressed in the modal. True leaves and false stays.
void DeckEditPanelController::OnBeforeTransition(std::function<void(bool)> answer) {
    if (!IsEdited()) {
        answer(true);
        return;
    }
    // With no way to ask, leaving is allowed, so the player is not held on this panel.
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) {
        answer(true);
        return;
    }
    Handle<DeckEditPanelController> self(this);
    auto done = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE, [answer](const std::shared_ptr<ModalDisplayOption>&) { answer(true); }, true);
    auto cancel = std::make_shared<ModalBtnOption>(
        "閉じる", DEFINE_APP::SE_ID::CANCEL,
        [answer, self](const std::shared_ptr<ModalDisplayOption>&) {
            // The navigation had closed the sidebar; this panel's setting
            // comes back.
            if (auto* c = self.Get()) c->host().UpdateSidebar(c->panelDispOpt());
            answer(false);
        },
        true);
    modal->ShowTwoBtnModal("確認", kLeaveMessage, done, cancel, ModalMonoManager::ModalType::NORMAL);
}

void DeckEditPanelController::OnDissolution() {
    if (IsProcess(true, true, true)) return;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    // The label shows the name last accepted or centred, while deckName already holds the new one
    // during a rename. It serves as the fallback when there is no label.
    const std::string name = txtDeckName.Get() ? txtDeckName.Get()->text() : deckName;
    Handle<DeckEditPanelController> self(this);
    auto done = std::make_shared<ModalBtnOption>(
        "解散", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            DeckEditPanelController* c = self.Get();
            // Asked again because time has passed between opening the question and pressing the
            // button.
            if (c == nullptr || c->IsProcess(false, true, true)) return;
            // Fixed at the press, so the follow-up deals with the team that was sent even if
            // another one is centred by then.
            const int32_t deckNo = c->editDeckId;
            DeckEditApi::Reset(deckNo,
                               [self, deckNo](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                   if (DeckEditPanelController* p = self.Get())
                                       p->AfterAnswer([self, deckNo] {
                                           if (DeckEditPanelController* q = self.Get()) q->AfterDisband(deckNo);
                                       });
                               },
                               {[self](const std::shared_ptr<Access>&) {
                                    if (auto* p = self.Get()) p->ApiErrorViewAppear();
                                },
                                [self](const std::shared_ptr<ServerAccess>& access, const AppDataPtr& answer) {
                                    if (auto* p = self.Get()) p->ApiErrorStatusViewAppear(access, answer);
                                }});
        },
        true);
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    modal->ShowTwoBtnModal("チーム解散", Format("【{0}】を解散します。\nよろしいですか？", name), done, cancel,
                           ModalMonoManager::ModalType::NORMAL);
}

// Brings the panel to the lending team after a disband, since the team that was on show is now
// empty.
void DeckEditPanelController::AfterDisband(int32_t deckNo) {
    SetUpViews(isEventEffect, eventId);
    StartWaits();
    RefreshSetButtons();
    const auto& leader = UserDataPack::instance().leaderCardPram();
    // A leader record naming team 3 gives 3; no record, or a number below 1, gives team 1.
    const int32_t lendingNo = leader && leader->leaderDeckNo() >= 1 ? leader->leaderDeckNo() : 1;
    // Done before OnChangedCenter below, which compares with the main team to show or hide its
    // icon.
    if (deckNo == MainDeckId()) AppKvsUser::instance().setMainDeckId(lendingNo);
    if (CenterOnChild* centre = centerOnChild.Get()) centre->CenterOn(lendingNo - 1, true);
    ShowDots(lendingNo - 1);
    // Called directly, so name, total and buttons follow without waiting for the scroll to report.
    // It also corrects the lending button, which StartWaits has turned on whatever the team holds.
    if (lendingNo <= static_cast<int32_t>(deckDataViewList.size()))
        if (DeckDataView* v = deckDataViewList[lendingNo - 1].Get()) OnChangedCenter(v->object());
}

void DeckEditPanelController::OnDeckNameChange() {
    if (IsProcess(true, true, true)) return;
    Handle<DeckEditPanelController> self(this);
    auto option = DeckNameChangeModalDisplayOption::Make(deckName, [self](const std::string& name) {
        DeckEditPanelController* c = self.Get();
        if (c == nullptr) return;
        c->deckName = name;
        // The team is the one centred when the new name is confirmed, not when the modal was
        // opened.
        DeckEditApi::Rename(c->editDeckId, name,
                            [self, name](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                if (DeckEditPanelController* p = self.Get())
                                    p->AfterAnswer([self, name] {
                                        DeckEditPanelController* q = self.Get();
                                        if (q == nullptr) return;
                                        OneButton("チーム名変更", kRenamedMessage);
                                        // The label changes once the server has accepted the name,
                                        // so a failed rename leaves the old one on display.
                                        if (Text* t = q->txtDeckName.Get()) t->SetText(name);
                                    });
                            },
                            {[self](const std::shared_ptr<Access>&) {
                                 if (auto* p = self.Get()) p->ApiErrorViewAppear();
                             },
                             [self](const std::shared_ptr<ServerAccess>& access, const AppDataPtr& answer) {
                                 if (auto* p = self.Get()) p->ApiErrorStatusViewAppear(access, answer);
                             }});
    });
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

// Enters lending mode: the commands are covered, the page's camera is raised and the slots offer a
// lend button. EndLending takes back each of these, so a step added here needs its counterpart
// there.
void DeckEditPanelController::OnChangeLending() {
    if (IsProcess(true, true, true)) return;
    UtilComponent::SetActive(objLendingFilter.Get(), true);
    if (PageController* page = Page()) page->ChangeCameraDepth(page->canvasCameraDepth + 5);
    Handle<DeckEditPanelController> self(this);
    for (const auto& v : deckDataViewList) {
        DeckDataView* view = v.Get();
        if (view == nullptr) continue;
        view->OnChangeMessage(DeckDataView::DECK_EDIT_MODE::LENDING);
        // A slot without a stored chara has nobody to lend (the server
        // refuses it), so it offers no button.
        for (const auto& s : view->deckSlotViews)
            if (DeckSlotDataView* slot = s.Get(); slot && slot->slotInfo() && slot->slotInfo()->charaId() > 0)
                slot->SetLendingBtn([self](DeckSlotDataView* chosen) {
                    if (auto* c = self.Get()) c->OnSelectLendingApiAccess(chosen);
                });
    }
}

// Ends lending mode after success and failure alike. The button is taken off all slots, so there
// is no need to remember which ones were given it.
void DeckEditPanelController::EndLending() {
    UtilComponent::SetActive(objLendingFilter.Get(), false);
    for (const auto& v : deckDataViewList) {
        DeckDataView* view = v.Get();
        if (view == nullptr) continue;
        view->OnChangeMessage(DeckDataView::DECK_EDIT_MODE::NORMAL);
        for (const auto& s : view->deckSlotViews)
            if (DeckSlotDataView* slot = s.Get()) slot->SetLendingBtn(false);
    }
    if (PageController* page = Page()) page->ResetDepthDefault();
}

void DeckEditPanelController::OnSelectLendingApiAccess(DeckSlotDataView* dataView) {
    if (dataView == nullptr || !dataView->slotInfo() || IsProcess(true, true, true)) return;
    // Kept as a handle, so the answer can mark the chosen slot if it still exists.
    selectLending = dataView;
    Handle<DeckEditPanelController> self(this);
    // A failed choice leaves lending mode too: the player is not left
    // behind the cover with no way out.
    auto failed = [self] {
        if (auto* c = self.Get()) c->EndLending();
    };
    DeckEditApi::LendChara(dataView->slotInfo()->deckNo(), dataView->slotInfo()->charaId(),
                           [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                               DeckEditPanelController* c = self.Get();
                               if (c == nullptr) return;
                               c->EndLending();
                               // Clears the marks in all teams before setting the new one, because
                               // a single chara is shown as lent across them. The other order
                               // would wipe the mark just set.
                               for (const auto& v : c->deckDataViewList)
                                   if (DeckDataView* view = v.Get())
                                       for (const auto& s : view->deckSlotViews)
                                           if (DeckSlotDataView* slot = s.Get()) slot->SetLendingMark(false);
                               if (DeckSlotDataView* chosen = c->selectLending.Get()) chosen->SetLendingMark(true);
                           },
                           {[self, failed](const std::shared_ptr<Access>&) {
                                // Leaves lending mode first, so the cover is already gone when the
                                // error view appears.
                                failed();
                                if (auto* c = self.Get()) c->ApiErrorViewAppear();
                            },
                            [self, failed](const std::shared_ptr<ServerAccess>& access, const AppDataPtr& answer) {
                                failed();
                                if (auto* c = self.Get()) c->ApiErrorStatusViewAppear(access, answer);
                            }});
}

void DeckEditPanelController::OnAutoEdit() {
    if (IsProcess(false, true, true)) return;
    // Filled afresh on each press from all owned cards, because RunAutoBuild overwrites this list
    // with its own result and a second build would otherwise choose from that.
    userCardAutoList.clear();
    for (const auto& [id, card] : UserDataPack::instance().card()) userCardAutoList.push_back(card);
    DeckDataView* view = CenteredView();
    if (view == nullptr || !view->deckEditInfo()) return;
    auto charas = std::make_shared<std::vector<int32_t>>();
    int32_t lendingChara = 0;
    const auto& leader = UserDataPack::instance().leaderCardPram();
    for (const auto& [no, slot] : view->deckEditInfo()->editSlotInfoDic()) {
        if (!slot || slot->charaId() == 0) continue;
        charas->push_back(slot->charaId());
        // Team and chara must both match: the lent chara standing in another team as well does not
        // count as lent there.
        if (leader && slot->deckNo() == leader->leaderDeckNo() && slot->charaId() == leader->leaderCharaId())
            lendingChara = leader->leaderCharaId();
    }
    // Set before both paths below, as RunAutoBuild dereferences this pointer when the charas are
    // kept. An empty team gives an empty list, not null.
    userDeckAutoSetting.charaFilterList = charas;
    Handle<DeckEditPanelController> self(this);
    // The tutorial skips the settings modal: closing the notice starts a build that keeps the
    // team's charas.
    if (ITutorialState::IsTutorialRunning()) {
        OneButton("チーム編成", "チームを自動で編成します", [self] {
            if (auto* c = self.Get()) {
                c->isAutoCharaSet = true;
                c->RunAutoBuild(true);
            }
        });
        return;
    }
    // The option receives the address of the panel's own setting, so the panel has to outlive any
    // use of it there.
    auto option = DeckEditAutoSetModalDisplayOption::Make(
        userCardAutoList, &userDeckAutoSetting,
        [self](DeckAutoLogic::CardList cards, const DeckAutoSetting& setting, bool isCharaSet) {
            if (auto* c = self.Get()) c->onSetAutoDeck(std::move(cards), setting, isCharaSet);
        },
        [self](bool isCharaSet) {
            if (auto* c = self.Get()) c->GetCharaSet(isCharaSet);
        });
    // Stays 0 when nobody in the centred team is lent.
    option->lendingCharaId = lendingChara;
    (*option->action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            // Builds from whatever cards, setting and chara choice the modal's callbacks have
            // stored in the panel by then. Those callbacks do not start a build themselves.
            if (auto* c = self.Get()) c->RunAutoBuild(c->isAutoCharaSet);
        },
        true);
    // Closing plays the done sound, as the player hears a choice made.
    (*option->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "閉じる", DEFINE_APP::SE_ID::DONE, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    (*option->action)[BTN_TYPE::CURTAIN] = std::make_shared<ModalBtnOption>(
        "", DEFINE_APP::SE_ID::DONE, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    // Comes after the three buttons are placed, so that they too are linked to this option.
    for (auto& [type, button] : *option->action) button->SetModalDisplayOption(option);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

// Works on the centred team at the time of the call. keepCharas decides whether the team's present
// charas are filled with cards or the charas may be replaced too.
void DeckEditPanelController::RunAutoBuild(bool keepCharas) {
    DeckDataView* view = CenteredView();
    if (view == nullptr) return;
    DeckAutoLogic logic(userDeckAutoSetting);
    // The picked cards replace the full list, and both builders below read them from there.
    userCardAutoList = logic.AutoDeckExec(userCardAutoList, keepCharas);
    const DeckAutoBuild::Slots slots = view->AutoSlots();
    // Outside the tutorial 0 is passed, meaning no particular card is asked for.
    const int32_t tutorialCard = ITutorialState::IsTutorialRunning() ? AppMgrs::tutorial().cardId() : 0;
    const bool done = keepCharas ? DeckAutoBuild::AutoCharaSetDeck(
                                       userCardAutoList, *userDeckAutoSetting.charaFilterList, slots, tutorialCard)
                                 : DeckAutoBuild::AutoChangeCharaSetDeck(userCardAutoList, slots);
    // The total is redrawn when the builder reports success. The save button needs no call here,
    // as OnUpdate turns it on once the team counts as edited.
    if (done) ShowTotal(view);
}

// Takes over the modal's result for a later RunAutoBuild; the team itself is not changed yet.
void DeckEditPanelController::onSetAutoDeck(DeckAutoLogic::CardList cards, const DeckAutoSetting& setting,
                                            bool isCharaSet) {
    userCardAutoList = std::move(cards);
    userDeckAutoSetting = setting;
    isAutoCharaSet = isCharaSet;
    RefreshSetButtons();
}

void DeckEditPanelController::CallTutorialAction(const MstFrontTutorialActionData& action) {
    // Other tutorial commands are not for this panel and pass without effect.
    if (action.command != kTutorialMaskCommand) return;
    const AppDataPtr& params = action.parameterData();
    const std::string target = params ? params->GetString("target", "").value_or("") : "";
    const bool isAutoEdit = target == kTutorialAutoEditTarget;
    ButtonComponent* original = isAutoEdit                         ? btnAutoEdit.Get()
                                : target == kTutorialConfirmTarget ? btnConfirm.Get()
                                                                   : nullptr;
    // A target other than the two known buttons ends here, before anything is hidden or copied.
    if (original == nullptr) return;
    ITutorialManager& tutorial = AppMgrs::tutorial();
    // The copy sits above the tutorial's curtain; the panel's own button is
    // hidden until the copy is pressed.
    Button* copy = tutorial.TutorialCopyButton(original->object());
    original->object()->SetActive(false);
    if (copy == nullptr) return;
    // The press comes later, when any of the three objects may be gone, so the listener holds
    // handles and tests each one.
    Handle<SceneObject> copyHandle(copy->object());
    Handle<ButtonComponent> button(original);
    Handle<DeckEditPanelController> self(this);
    copy->onClick.AddListener([self, copyHandle, button, isAutoEdit] {
        DeckEditPanelController* c = self.Get();
        if (c == nullptr) return;
        // Returning before the copy is hidden leaves it in place, so the player can press it
        // again.
        if (isAutoEdit && c->IsProcess(false, true, true)) return;
        if (SceneObject* o = copyHandle.Get()) o->SetActive(false);
        if (ButtonComponent* b = button.Get()) {
            // The panel's button is shown again before the press is passed on to it, and the masks
            // are lifted last.
            b->object()->SetActive(true);
            b->Done();
        }
        AppMgrs::tutorial().ReturnMaskAll();
    });
    tutorial.AddMaskObject(copy->object(), true);
}

// Auto-build choices last as long as the panel is on show; the next visit starts from the
// defaults, with the charas kept.
void DeckEditPanelController::ViewActionWillDisappear() {
    userDeckAutoSetting.Reset();
    isAutoCharaSet = true;
    PanelController::ViewActionWillDisappear();
}

const FieldTable& DeckEditPanelController::Fields() {
    using C = DeckEditPanelController;
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // rest of the run.
    static const FieldTable table = FieldTableOf<C>("DeckEditPanelController")
                                        .Add("deckParent", &C::deckParent)
                                        .Add("centerOnChild", &C::centerOnChild)
                                        .Add("btnDeckName", &C::btnDeckName)
                                        .Add("txtDeckName", &C::txtDeckName)
                                        .Add("txtTotalStatus", &C::txtTotalStatus)
                                        .Add("objMainDeckIcon", &C::objMainDeckIcon)
                                        .Add("pageDot", &C::pageDot)
                                        .Add("objLendingFilter", &C::objLendingFilter)
                                        .Add("btnConfirm", &C::btnConfirm)
                                        .Add("btnAutoEdit", &C::btnAutoEdit)
                                        .Add("btnDissolution", &C::btnDissolution)
                                        .Add("btnChangeLending", &C::btnChangeLending)
                                        .Add("btnBack", &C::btnBack);
    return table;
}

void DeckEditPanelController::RegisterTemplate(TemplateRegistry& templates) {
    DeckDataView::RegisterTemplate(templates);
    DeckEditAutoSetModalController::RegisterTemplate(templates);
    DeckNameChangeModalController::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(PANEL_ID::DECK_EDIT);
    // Keeps the panel from being registered twice. The three calls above run each time, before
    // this test.
    if (templates.Contains(path)) return;
    // The builder runs whenever a panel is instantiated, not at registration, so it must not rely
    // on locals of this function.
    templates.Register(path, [](SceneObject* parent) {
        SceneObject* root = Fill("DeckEditPanel", parent);
        auto* panel = root->AddComponent<DeckEditPanelController>();
        CardPanels::Chrome chrome = CardPanels::Decorate(root);
        chrome.title->SetText("チーム編成");
        chrome.subtitle->SetText("TEAM");
        panel->btnBack = chrome.back;
        // The teams: a horizontal scroll view that snaps one team to the centre.
        SceneObject* view = Box("DeckScroll", root, 0, -20, 1200, 480);
        view->AddComponent<Image>()->SetColor(Color::clear());
        auto* scroll = view->AddComponent<UniScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        // The content is as wide as one team while the teams extend past it at 1200 units each.
        // Limits taken from the content's size would hold the view at the first team, so they are
        // off and CenterOnChild does the snapping.
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        SceneObject* content = Box("DeckParent", view, 0, 0, 1200, 480);
        scroll->content = content->rect();
        auto* centre = view->AddComponent<CenterOnChild>();
        centre->scrollRect = scroll;
        // Arrows page one team either way.
        centre->leftButton =
            FlatButton("BtnDeckPrev", root, -560, -20, 56, 120, "◀", Color{0.5f, 0.5f, 0.62f, 0.9f}, 26);
        centre->rightButton =
            FlatButton("BtnDeckNext", root, 560, -20, 56, 120, "▶", Color{0.5f, 0.5f, 0.62f, 0.9f}, 26);
        // BuildList places the team views under this object, so it stays empty in the template.
        panel->deckParent = content;
        panel->centerOnChild = centre;
        // The centred team's name, total and main mark.
        Image* namePlate = Panel("DeckNamePlate", root, -330, 262, 420, 56, kPlate, true);
        // The button sits on the plate itself, so pressing anywhere on the name opens the rename.
        panel->btnDeckName = namePlate->object()->AddComponent<ButtonComponent>();
        panel->txtDeckName = Label("TxtDeckName", namePlate->object(), 0, 0, 400, 56, "", 26, Color::white());
        Label("TotalCaption", root, 60, 262, 120, 56, "総戦力", 22, kInk, TextAnchor::MiddleLeft);
        panel->txtTotalStatus =
            Label("TxtTotalStatus", root, 200, 262, 180, 56, "0", 30, kInk, TextAnchor::MiddleRight);
        panel->objMainDeckIcon = Badge("MainDeckIcon", root, 380, 262, 120, 36, "メイン", kAccent, 20);
        // Left empty here; BuildList adds the dots once the number of teams is known.
        panel->pageDot = Box("PageDot", root, 0, -258, 400, 20);
        // The commands.
        panel->btnAutoEdit =
            FlatButton("BtnAutoEdit", root, -420, -315, 220, 60, "おまかせ編成", Color{0.38f, 0.55f, 0.86f, 1});
        panel->btnChangeLending =
            FlatButton("BtnChangeLending", root, -170, -315, 220, 60, "貸出設定", Color{0.2f, 0.6f, 0.3f, 1});
        panel->btnDissolution =
            FlatButton("BtnDissolution", root, 80, -315, 220, 60, "解散", Color{0.6f, 0.4f, 0.45f, 1});
        panel->btnConfirm = FlatButton("BtnConfirm", root, 380, -315, 300, 66, "編成を保存", kAccent, 26);
        // The lending cover: dims the commands while a slot is chosen.
        Image* cover = Panel("LendingFilter", root, 0, -315, 1200, 120, Color{0, 0, 0, 0.55f}, true);
        panel->objLendingFilter = cover->object();
        // Starts hidden and is shown in lending mode. It spans y from -375 to -255, which takes in
        // the tallest command button, from -348 to -282.
        cover->object()->SetActive(false);
        return root;
    });
}
