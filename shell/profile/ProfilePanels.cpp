/*
 * Drives the player's profile screens: the profile rows and the modal that edits them, the
 * birthday entry, and the home team panel with its slots. An edit starts at a row or slot button,
 * passes through a modal and returns by callback to the panel, which queues a server request; the
 * views are refreshed from UserDataPack or from the slot's own ids. The profile panel sends each
 * text change by itself, whereas the team panel gathers changes in a working copy and sends them
 * together on confirm. Answers arrive later, so request callbacks reach panels and rows through
 * handles.
 */
#include "shell/profile/ProfilePanels.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "frame/modal/ModalWidgets.h"
#include "data/define/DefinePrefab.h"
#include "data/prefs/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/image/GameImageView.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeBg.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SmallUtilities.h"
#include "ui/text/UtilMainText.h"

namespace {

// The empty callback means that closing the dialog triggers nothing further. Without a modal
// manager no message is shown.
void OneButton(const std::string& title, const std::string& message) {
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal(title, message, std::function<void()>(), ModalMonoManager::ModalType::NORMAL);
}

// With no current access manager the request is not queued, so none of its callbacks run.
void Queue(const std::shared_ptr<ServerAccess>& access) {
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

// An unknown id, an absent table and a failed read all give an empty path, which ShowBg treats as
// having no picture to show.
std::string ThumbnailOf(int32_t homeBgId) {
    try {
        auto table = MasterTables::instance().homeBg();
        const auto* row = table ? table->Find(homeBgId) : nullptr;
        return row != nullptr ? (*row)->thumbnail_path : std::string();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_home_bg could not be read", e, AppDebug::LogType::Develop);
        return {};
    }
}

}  // namespace

// ---- one profile row ----

void HomeUserProfileParamDataView::Reset() {
    // Brings the row back to its plain state without a button; InitEditButton starts from here and
    // shows the button again only for a row that has a callback.
    editCallback = nullptr;
    if (ButtonComponent* b = btnEdit.Get()) b->object()->SetActive(false);
}

// Reads the user data on every call and stores nothing, so calling UpdateParamText after a change
// is enough to refresh the row.
std::string HomeUserProfileParamDataView::paramDetailString() const {
    const UserParamData& p = UserDataPack::instance().param();
    switch (refType) {
        case REF_PARAM_TYPE::LEVEL: return std::to_string(p.rank());
        case REF_PARAM_TYPE::NAME: return p.userName();
        case REF_PARAM_TYPE::ID: return p.gameId();
        case REF_PARAM_TYPE::LOGINS: return std::to_string(p.loginCount()) + "日";
        case REF_PARAM_TYPE::COMMENT: return p.userComment();
    }
    return "";
}

void HomeUserProfileParamDataView::SetEditIcon(EDIT_ICON_TYPE type) {
    auto set = [](const Handle<SceneObject>& h, bool on) {
        if (SceneObject* o = h.Get()) o->SetActive(on);
    };
    // Each case sets both icons, because the row may still show the other one from an earlier
    // setup.
    switch (type) {
        case EDIT_ICON_TYPE::COPY: set(objEditIconRename, false), set(objEditIconCopy, true); break;
        case EDIT_ICON_TYPE::INPUT: set(objEditIconRename, true), set(objEditIconCopy, false); break;
        case EDIT_ICON_TYPE::NONE: set(objEditIconRename, false), set(objEditIconCopy, false); break;
    }
}

void HomeUserProfileParamDataView::UpdateParamText() {
    if (Text* t = txtDetail.Get()) t->SetText(paramDetailString());
}

void HomeUserProfileParamDataView::InitEditButton(EDIT_ICON_TYPE iconType,
                                                  std::function<void(const std::string&)> callback) {
    // Must come before the new callback is stored, as it clears editCallback.
    Reset();
    editCallback = std::move(callback);
    UpdateParamText();
    SetEditIcon(iconType);
    ButtonComponent* b = btnEdit.Get();
    // A row without a callback, such as the login count, ends here with its text set and its
    // button still hidden by Reset.
    if (!editCallback || b == nullptr) return;
    using OPEN = UserProfileChangeModalDisplayOption::OPEN_TYPE;
    // Name and comment are edited in the change modal. The other kinds map to NONE, and their
    // button hands the current text straight to the callback, as the row for the player's ID does
    // for copying.
    const OPEN open = refType == REF_PARAM_TYPE::NAME
                          ? OPEN::NAME
                          : (refType == REF_PARAM_TYPE::COMMENT ? OPEN::COMMENT : OPEN::NONE);
    b->object()->SetActive(true);
    b->BtnInit([this, open] {
        if (open == OPEN::NONE) {
            editCallback(paramDetailString());
            return;
        }
        // The modal gets its own copy of the callback, so a Reset of this row while the modal is
        // open does not empty it.
        auto done = editCallback;
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->ShowModal(UserProfileChangeModalDisplayOption::Make(open, paramDetailString(),
                                                                       [done](const std::string& t) { done(t); }));
    });
}

// ---- the change modal ----

UserProfileChangeModalDisplayOption::UserProfileChangeModalDisplayOption()
    : ModalDisplayOption(std::string(DEFINE_PREFAB::MODAL::HOME::USER_PROFILE_CHANGE_MODAL)) {}

// Carries the kind of edit, the text to start from and the callback for the entered text to the
// modal's controller, which reads them in ViewActionInstantiate.
std::shared_ptr<UserProfileChangeModalDisplayOption> UserProfileChangeModalDisplayOption::Make(
    OPEN_TYPE type, std::string defaultText, std::function<void(const std::string&)> done) {
    std::shared_ptr<UserProfileChangeModalDisplayOption> o(new UserProfileChangeModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->openType = type;
    o->defaultText = std::move(defaultText);
    o->doneCallback = std::move(done);
    return o;
}

// Sets up one modal for two uses: the option's open type picks the input field, its group, the
// length limit and the title. The close button hides the modal without calling doneCallback, so
// closing leaves the value as it was.
void UserProfileChangeModalController::ViewActionInstantiate() {
    if (ButtonComponent* b = btnClose.Get()) b->BtnInit([this] { HideModal(); });
    auto option = GetOption<UserProfileChangeModalDisplayOption>();
    // Both groups go off first, so that just the chosen one is visible afterwards.
    for (SceneObject* o : {objNameChange.Get(), objCommentChange.Get()})
        if (o != nullptr) o->SetActive(false);
    using OPEN = UserProfileChangeModalDisplayOption::OPEN_TYPE;
    const OPEN open = option != nullptr ? option->openType : OPEN::NONE;
    // A missing option counts as NONE. The modal then hides itself, and neither the done button
    // nor the base class setup below is reached.
    if (open != OPEN::NAME && open != OPEN::COMMENT) {
        HideModal();
        return;
    }
    const bool isName = open == OPEN::NAME;
    InputField* input = (isName ? inputFieldNameChange : inputFieldCommentChange).Get();
    SceneObject* group = (isName ? objNameChange : objCommentChange).Get();
    const size_t limit = isName ? ProfileRules::NAME_LIMIT_COUNT : ProfileRules::COMMENT_LIMIT_COUNT;
    if (group != nullptr) group->SetActive(true);
    if (Text* t = txtTitle.Get())
        t->SetText(UtilMain::ChangeTextFirstCharLargeRed(isName ? "プレイヤー名変更" : "コメント変更", 38));
    if (input != nullptr) {
        input->onValidateInput = [](const std::string& text, int index, char16_t added) {
            return UtilMain::ValidateInputField(text, index, added);
        };
        Handle<InputField> h(input);
        // The length limit is applied when editing ends, not per character. The result is written
        // back without notification, so that the correction does not count as another edit.
        input->onEndEdit.AddListener([h, limit](const std::string& text) {
            if (InputField* in = h.Get())
                in->SetTextWithoutNotify(UtilMain::OnEndEditCheck(text, static_cast<int32_t>(limit)));
        });
        input->SetText(option->defaultText);
    }
    Handle<InputField> h(input);
    // The button's handler keeps a weak reference, so it does not extend the option's life; a
    // press locks it for as long as the hide needs it.
    std::weak_ptr<UserProfileChangeModalDisplayOption> weak = option;
    if (ButtonComponent* b = btnDone.Get()) {
        b->seId = DEFINE_APP::SE_ID::DONE;
        b->BtnInit([this, h, weak] {
            // The text is copied out before the modal hides, since the input field may no longer
            // exist when the callback runs.
            const std::string text = h.Get() != nullptr ? h.Get()->text() : "";
            auto o = weak.lock();
            // The callback goes along with the hide instead of being called here, because it may
            // open a dialog of its own. The captured option keeps doneCallback alive until then.
            HideModal([o, text] {
                if (o && o->doneCallback) o->doneCallback(text);
            });
        });
    }
    ModalController::ViewActionInstantiate();
}

// ---- the birthday entry ----

std::shared_ptr<ProfileBirthDayInputModalDisplayOption> ProfileBirthDayInputModalDisplayOption::Make(Done done) {
    std::shared_ptr<ProfileBirthDayInputModalDisplayOption> o(new ProfileBirthDayInputModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->doneCallback = std::move(done);
    return o;
}

bool ProfileBirthDayInputModalController::CheckBirthDayString(const std::string& month, const std::string& day) {
    return ProfileRules::CheckBirthDayString(month, day);
}

// The argument is ignored because validity depends on both fields together: ending the month with
// "5" while the day is still empty checks "5" and "". A missing field also counts as empty.
void ProfileBirthDayInputModalController::OnEndEditMonthAndDay(const std::string& /*unused*/) {
    const bool valid = CheckBirthDayString(inputFieldMonth.Get() ? inputFieldMonth.Get()->text() : "",
                                           inputFieldDay.Get() ? inputFieldDay.Get()->text() : "");
    for (const Handle<ModalButton>& b : BtnCompTable[BTN_TYPE::DONE])
        if (ModalButton* button = b.Get()) button->SetEnable(valid);
}

// Passes both texts on as they stand and does not check them again; the enabled state of the done
// button, set in OnEndEditMonthAndDay, is what holds back an invalid date.
void ProfileBirthDayInputModalController::OnClickDone() {
    auto option = GetOption<ProfileBirthDayInputModalDisplayOption>();
    if (option && option->doneCallback)
        option->doneCallback(inputFieldMonth.Get() ? inputFieldMonth.Get()->text() : "",
                             inputFieldDay.Get() ? inputFieldDay.Get()->text() : "");
}

void ProfileBirthDayInputModalController::ViewActionInstantiate() {
    Handle<ProfileBirthDayInputModalController> self(this);
    for (InputField* input : {inputFieldMonth.Get(), inputFieldDay.Get()})
        if (input != nullptr)
            input->onEndEdit.AddListener([self](const std::string& text) {
                if (auto* c = self.Get()) c->OnEndEditMonthAndDay(text);
            });
    if (auto option = GetOption<ProfileBirthDayInputModalDisplayOption>(); option && option->action) {
        auto done = std::make_shared<ModalBtnOption>(
            "決定", DEFINE_APP::SE_ID::DONE,
            [self](const std::shared_ptr<ModalDisplayOption>&) {
                if (auto* c = self.Get()) c->OnClickDone();
            },
            true);
        done->SetModalDisplayOption(option);
        (*option->action)[BTN_TYPE::DONE] = done;
        for (const Handle<ModalButton>& b : BtnCompTable[BTN_TYPE::DONE])
            if (ModalButton* button = b.Get()) button->BtnInit(done);
    }
    ModalController::ViewActionInstantiate();
    // Nothing is entered yet: the done button waits for a date.
    for (const Handle<ModalButton>& b : BtnCompTable[BTN_TYPE::DONE])
        if (ModalButton* button = b.Get()) button->SetEnable(false);
}

// ---- the profile panel ----

void HomeUserProfilePanelController::ViewActionWillAppear() {
    // Runs at every appearance and not just once, so the rows and the card pick up changes made
    // while another panel was showing.
    InitializePanel();
    PanelController::ViewActionWillAppear();
}

void HomeUserProfilePanelController::InitializePanel() {
    using ICON = HomeUserProfileParamDataView::EDIT_ICON_TYPE;
    if (ButtonComponent* b = btnDeck.Get()) b->BtnInit([this] { OnClickTabDeck(); });
    if (auto* v = dataViewUserName.Get())
        v->InitEditButton(ICON::INPUT, [this](const std::string& t) { OnEndEditUserName(t); });
    if (auto* v = dataViewUserComment.Get())
        v->InitEditButton(ICON::INPUT, [this](const std::string& t) { OnEndEditUserComment(t); });
    if (auto* v = dataViewUserId.Get())
        v->InitEditButton(ICON::COPY, [this](const std::string& t) { OnClickCopyUserId(t); });
    // The empty callback makes this a display row without a button.
    if (auto* v = dataViewLogins.Get()) v->InitEditButton(ICON::NONE, {});
    // The card of team slot 1; a team without one (never sent) shows none.
    int32_t cardId = 0;
    if (const auto& deck = UserDataPack::instance().favoriteDeck()) {
        // Slots are numbered from 1, so key 1 is the first slot. If it is missing or null, cardId
        // stays 0.
        auto it = deck->slotInfoDic().find(1);
        if (it != deck->slotInfoDic().end() && it->second) cardId = it->second->cardId();
    }
    const auto& cards = UserDataPack::instance().card();
    auto owned = cards.find(cardId);
    // All three conditions are needed: a set id, an entry among the owned cards, and an entry that
    // is not null. The illustration type below is read through that entry only when this holds;
    // with cardId 0 the card and the expansion button are both hidden.
    const bool hasCard = cardId > 0 && owned != cards.end() && owned->second;
    if (SceneObject* parent = cardParent.Get()) {
        parent->SetActive(hasCard);
        if (hasCard) ShellServices::Get().cards->ShowCard(parent, cardId);
    }
    if (ButtonComponent* b = btnExpansion.Get()) {
        b->object()->SetActive(hasCard);
        const int32_t illust = hasCard ? owned->second->illust_type() : 0;
        // The id and illustration type are captured by value, so a press shows the card that was
        // current when the panel appeared.
        b->BtnInit([cardId, illust] { ShellServices::Get().cards->ShowFullScreen(cardId, illust); });
    }
}

// The shared path of name and comment edits. The checks run from cheapest outcome to request: a
// busy panel drops the edit, an empty text gets a message, an unchanged text ends silently, and
// anything else goes to the server under `key`.
void HomeUserProfilePanelController::Change(const std::string& title, const std::string& emptyMessage,
                                            const std::string& current, const std::string& key,
                                            const std::string& doneMessage, const std::string& text,
                                            const Handle<HomeUserProfileParamDataView>& row, bool storeName) {
    if (IsProcess(true, true, true)) return;
    if (text.empty()) {
        OneButton(title, emptyMessage);
        return;
    }
    // With "abc" stored, entering "abc" again sends no request and shows no dialog.
    if (text == current) return;
    Handle<HomeUserProfileParamDataView> r = row;
    // Runs after this function has returned, so it owns copies of the strings and a handle to the
    // row. If the row has gone, the name is still stored and the dialog still shown.
    RequestApiProfileChangeSingle(key, text, [r, text, title, doneMessage, storeName] {
        // The local preference is written only once the server has accepted the name, so a refused
        // change leaves it untouched. Comments are not kept there.
        if (storeName) {
            UserPrefs::setUserName(text);
            UserPrefs::Save();
        }
        // The row rereads UserDataPack instead of taking `text`, so it shows what the user data
        // holds at that moment.
        if (auto* v = r.Get()) v->UpdateParamText();
        OneButton(title, doneMessage);
    });
}

void HomeUserProfilePanelController::OnEndEditUserName(const std::string& text) {
    const std::string title = "プレイヤー名変更";
    // An empty name gets its own error dialog, which is why Change receives a blank empty message
    // below. While IsProcess is true this block is skipped and the same check at the top of Change
    // ends the edit.
    if (text.empty() && !IsProcess(true, true, true)) {
        if (ModalMonoManager* modal = AppMgrs::modal())
            modal->ShowOneBtnModal(
                "入力エラー",
                "プレイヤー名が空欄になっています。\nプレイヤー名を入力してください。\n（エラーコード：1107）",
                std::function<void()>(), ModalMonoManager::ModalType::NORMAL);
        return;
    }
    Change(title, "", UserDataPack::instance().param().userName(), "nickname", "プレイヤー名を変更しました。", text,
           dataViewUserName, true);
}

void HomeUserProfilePanelController::OnEndEditUserComment(const std::string& text) {
    Change("コメント変更", "未入力です。", UserDataPack::instance().param().userComment(), "comment",
           "コメントを変更しました。", text, dataViewUserComment, false);
}

void HomeUserProfilePanelController::RequestApiProfileChangeSingle(const std::string& key, const std::string& value,
                                                                   std::function<void()> success) {
    // Only the second callback needs the panel, for its error view. The success callback runs even
    // when the panel has gone, so whatever it captures must hold by itself.
    Handle<HomeUserProfilePanelController> self(this);
    auto access = ApiAccess::Create(
        "user/param/change_profile", ProfileRules::ChangeParams(key, value),
        [success](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            if (success) success();
        },
        [self](const std::shared_ptr<Access>&) {
            if (auto* p = self.Get()) p->ApiErrorViewAppear();
        },
        [](const std::shared_ptr<ServerAccess>& a, const AppDataPtr&) {
            // The request layer's close-only dialog; the row keeps its text.
            if (a) Access::ErrorModalTypeCancel(a, {}, true);
        });
    Queue(access);
}

void HomeUserProfilePanelController::OnClickTabDeck() {
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->Next(
            std::static_pointer_cast<PanelDisplayOption>(std::make_shared<HomeUserFavoriteDeckPanelDisplayOption>()));
}

void HomeUserProfilePanelController::OnClickCopyUserId(const std::string&) {
    // The id is read again here, so the clipboard and the confirmation message get the same
    // string.
    const std::string gameId = UserDataPack::instance().param().gameId();
    CopyToClipboard::SetCopyToClipboard(gameId);
    OneButton("確認", ProfileRules::CopyMessage(gameId));
}

// ---- one home-team slot ----

void HomeFavoriteDeckSlotDataView::ShowCard() {
    if (Text* t = txtCard.Get()) {
        std::string name;
        try {
            auto table = MasterTables::instance().card();
            // The condition groups as (cardId > 0 && table), so an unset card is never looked up.
            const auto* row = cardId > 0 && table ? table->Find(cardId) : nullptr;
            if (row != nullptr) name = (*row)->name;
        } catch (const std::exception& e) {
            AppDebug::LogDropped("m_card could not be read", e, AppDebug::LogType::Develop);
        }
        t->SetText(cardId > 0 ? name : "カード未設定");
    }
    if (GameImageView* v = charaImageView.Get()) {
        v->object()->SetActive(cardId > 0);
        if (cardId > 0) v->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_LONG_NAME, cardId, StretchAfterLoad(v));
    }
}

void HomeFavoriteDeckSlotDataView::ShowBg() {
    const std::string thumbnail = ThumbnailOf(homeBgId);
    if (GameImageView* v = bgImageView.Get()) {
        // An id whose thumbnail cannot be found hides the view, so the previous background's
        // picture does not stay visible.
        v->object()->SetActive(homeBgId > 0 && !thumbnail.empty());
        // The qualified call names the ImageComponent version that takes a path, unlike the call
        // by image type and id in ShowCard.
        if (!thumbnail.empty()) v->ImageComponent::LoadImage(thumbnail, false, StretchAfterLoad(v));
    }
}

// Copies the slot's ids into the view, with 0 for both when the slot is null. Later choices change
// these copies and reach the panel through `select`, never by writing to the slot itself.
void HomeFavoriteDeckSlotDataView::Init(int32_t no, const std::shared_ptr<UserFavoriteDeckData::SlotInfo>& slot,
                                        std::function<void(int32_t, int32_t, int32_t)> select) {
    slotInfoNo = no;
    cardId = slot ? slot->cardId() : 0;
    homeBgId = slot ? slot->homeBgId() : 0;
    selectCallback = std::move(select);
    if (ButtonComponent* b = btnCardSelect.Get()) b->BtnInit([this] { OnClick_btnCardSelect(); });
    if (ButtonComponent* b = btnBgImageSelect.Get()) b->BtnInit([this] { OnClick_btnBgImageSelect(); });
    ShowCard();
    ShowBg();
}

void HomeFavoriteDeckSlotDataView::OnClick_btnCardSelect() {
    Handle<HomeFavoriteDeckSlotDataView> self(this);
    ShellServices::Get().cards->ShowCardSelect([self](int32_t chosen) {
        HomeFavoriteDeckSlotDataView* v = self.Get();
        // The view may be destroyed while the selection is open; the choice is then dropped.
        if (v == nullptr) return;
        v->cardId = chosen;
        v->ShowCard();
        // Both ids are reported because the panel replaces the slot as a whole. With card 10 and
        // background 3 in slot 2, choosing card 12 reports (2, 12, 3).
        if (v->selectCallback) v->selectCallback(v->slotInfoNo, v->cardId, v->homeBgId);
    });
}

void HomeFavoriteDeckSlotDataView::OnClick_btnBgImageSelect() {
    Handle<HomeFavoriteDeckSlotDataView> self(this);
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(HomeBgSelectModalDisplayOption::Make([self](int32_t chosen) {
            HomeFavoriteDeckSlotDataView* v = self.Get();
            if (v == nullptr) return;
            // The id must be set before ShowBg, which looks up the thumbnail from it; the
            // unchanged card id then goes along in the report.
            v->homeBgId = chosen;
            v->ShowBg();
            if (v->selectCallback) v->selectCallback(v->slotInfoNo, v->cardId, v->homeBgId);
        }));
}

// ---- the home team panel ----

void HomeUserFavoriteDeckPanel::ViewActionPrep() {
    // Clearing first leaves the panel with no slots when there is no deck, instead of those from
    // an earlier visit. The copies must be separate SlotInfo objects, since OnSlotChange writes
    // into them and the user's deck has to stay unchanged until a save.
    tempSlotInfos.clear();
    if (const auto& deck = UserDataPack::instance().favoriteDeck())
        tempSlotInfos = ProfileRules::CopySlots(deck->slotInfoDic());
    // The owned backgrounds are fetched afresh for the selection modal.
    Handle<HomeUserFavoriteDeckPanel> self(this);
    auto access =
        ApiAccess::Create("util/user", AppValue(), [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            // The base class step waits for the answer, so preparation goes on only after the
            // owned backgrounds have been requested and returned.
            if (auto* p = self.Get()) p->PanelController::ViewActionPrep();
        });
    access->SetUserTableData("user_home_bg");
    Queue(access);
}

void HomeUserFavoriteDeckPanel::ViewActionWillAppear() {
    for (size_t i = 0; i < favoriteDeckSlotDataView.size(); ++i) {
        HomeFavoriteDeckSlotDataView* view = favoriteDeckSlotDataView[i].Get();
        // Views count from 0 and slots from 1, so view 0 takes slot 1. A view whose slot number is
        // not in the map is not initialised here.
        auto it = tempSlotInfos.find(static_cast<int32_t>(i) + 1);
        if (view != nullptr && it != tempSlotInfos.end())
            view->Init(it->first, it->second,
                       [this](int32_t no, int32_t card, int32_t bg) { OnSlotChange(no, card, bg); });
    }
    if (ButtonComponent* b = btnConfirm.Get()) b->BtnInit([this] { OnConfirm(); });
    // Nothing has been changed yet at this point, so there is nothing to save.
    SetConfirm(false);
    PanelController::ViewActionWillAppear();
}

// Switches the button and the look of its image together; just the alpha changes, and the image
// keeps its colour.
void HomeUserFavoriteDeckPanel::SetConfirm(bool enabled) {
    if (ButtonComponent* b = btnConfirm.Get()) b->SetEnabled(enabled);
    if (Image* i = image.Get()) {
        Color c = i->color();
        c.a = enabled ? 1 : inactiveAlpha;
        i->SetColor(c);
    }
}

bool HomeUserFavoriteDeckPanel::confirmEnabled() const {
    ButtonComponent* b = btnConfirm.Get();
    // A missing button counts as disabled.
    return b != nullptr && b->GetEnabled();
}

void HomeUserFavoriteDeckPanel::OnSlotChange(int32_t no, int32_t cardId, int32_t homeBgId) {
    auto it = tempSlotInfos.find(no);
    // Choosing the same values again leaves the confirm button as it was: with (10, 3) in slot 1,
    // a report of (1, 10, 3) ends here, while (1, 12, 3) goes on.
    if (it != tempSlotInfos.end() && it->second->cardId() == cardId && it->second->homeBgId() == homeBgId) return;
    // A slot number not yet in the working copy gets an empty entry, which the next step fills.
    if (it == tempSlotInfos.end())
        it = tempSlotInfos.emplace(no, std::make_shared<UserFavoriteDeckData::SlotInfo>(0, 0)).first;
    it->second->SetData(cardId, homeBgId);
    // The whole working copy is judged, not just this slot, so a change can turn the button off as
    // well as on.
    SetConfirm(ProfileRules::CanSave(tempSlotInfos));
}

// Sends the whole working copy, including slots that were not touched.
void HomeUserFavoriteDeckPanel::OnConfirm() {
    Handle<HomeUserFavoriteDeckPanel> self(this);
    auto access = ApiAccess::Create("profile/favorite", ProfileRules::DeckParams(tempSlotInfos),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                        // The saved state now matches the working copy, so the
                                        // button stays off until OnSlotChange enables it again.
                                        // The message below appears even if the panel has closed
                                        // meanwhile.
                                        if (auto* p = self.Get()) p->SetConfirm(false);
                                        OneButton("ホームデッキ", "ホームデッキを保存しました。");
                                    });
    access->SetUserTableData("user_favorite_deck");
    Queue(access);
}
