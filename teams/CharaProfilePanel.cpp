/*
 * Shows one character's profile, with a stand picture and avatar on the left and tabbed status,
 * profile and introduction pages on the right, and a modal that changes the character's picture
 * card. Prep takes the character id from the display option, fills the views and requests the
 * avatar; the appear steps then place the avatar and open a tab. A gift or a card change ends in
 * ResetView, which refills the views from the user data. Callbacks hold Handles and look their
 * object up again when they fire, since it may be gone by then. The builders at the end create the
 * objects and fill the fields the controllers use, and RegisterTemplate must have run before they
 * can be instantiated.
 */
#include "teams/CharaProfilePanel.h"

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "cards/CharaStandDataView.h"
#include "cards/CharaStandViews.h"
#include "cards/ModalViews.h"
#include "teams/chara/CharaModalKit.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/PreDownload.h"
#include "frame/options/CardOptions.h"
#include "model/master/MasterTables.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/badge/BadgeManager.h"
#include "net/image/GameImageView.h"
#include "net/notice/NoticeManager.h"
#include "teams/CharaTrustMeterDataView.h"
#include "teams/TeamsServices.h"
#include "teams/TrustUpPerformers.h"
#include "teams/chara/CharaGift.h"
#include "teams/chara/CharaStatusDataView.h"
#include "teams/chara/CharaTrustRankUp.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;

// Returns null for a missing table, an unknown id, an empty row or a read that throws, so callers
// need just one null check. The returned shared pointer keeps the row alive after the local table
// reference is gone.
std::shared_ptr<MstCharaData> FindChara(int32_t charaId) {
    try {
        auto charas = MasterTables::instance().chara();
        const auto* row = charas ? charas->Find(charaId) : nullptr;
        // Find gives a pointer to the stored shared pointer, so both the slot and what it holds
        // have to be tested.
        if (row && *row) return *row;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e);
    }
    return nullptr;
}

// Null means the user does not own the character; callers rely on that to fall back to id-only
// display, rank 0 or card 0. The record is shared with the user data, not copied.
std::shared_ptr<UserCharaData> OwnedChara(int32_t charaId) {
    const auto& owned = UserDataPack::instance().chara();
    const auto it = owned.find(charaId);
    return it == owned.end() ? nullptr : it->second;
}

// A missing table, unknown card or empty row counts as not Nocta.
bool CardIsNocta(int32_t cardId) {
    auto cards = MasterTables::instance().card();
    const auto* card = cards ? cards->Find(cardId) : nullptr;
    return card && *card && (*card)->isNocta();
}

// A failed read is logged and reported as "no costume", which makes the panel come up without an
// avatar instead of failing its prep.
bool CostumeExists(int32_t costumeId) {
    try {
        auto costumes = MasterTables::instance().charaCostume();
        return costumes && costumes->Find(costumeId) != nullptr;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara_costume could not be read", e, AppDebug::LogType::Develop);
        return false;
    }
}

// Labels that were not built or are already gone are skipped, so views can fill their fields
// without testing each one.
void SetText(const Handle<Text>& t, const std::string& v) {
    if (Text* text = t.Get()) text->SetText(v);
}

// Like SetText, does nothing for a button that is not there; the action is then simply dropped.
void Bind(const Handle<ButtonComponent>& button, std::function<void()> action) {
    if (ButtonComponent* b = button.Get()) b->BtnInit(std::move(action));
}

}  // namespace

// ---- the tab contents ------------------------------------------------------

void CharaProfileDataView::Init(int32_t charaId, Action onReward, Action onGrowBoard, Action onGift) {
    // Runs again on each ResetView, so this has to overwrite whatever an earlier call left. The
    // tutorial passes no callbacks and skips the whole block that depends on the user's own
    // record.
    mstCharaData = FindChara(charaId);
    if (GameImageView* name = imgCharaName.Get()) {
        // The load finishes later, so the callback keeps a Handle to the image instead of the raw
        // pointer.
        Handle<GameImageView> image(name);
        // The label carries the name; without its picture the plate hides
        // rather than stand empty beside it.
        name->LoadImageNameOrHide(GameImageView::GetImageFileName(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_NAME, charaId),
                                  [image](bool ok) {
                                      if (ok) CardViewKit::FitToBox(image.Get());
                                  });
    }
    SetText(txtCharaName, mstCharaData ? mstCharaData->charaFullName() : "");
    onReward_ = std::move(onReward);
    onGrowBoard_ = std::move(onGrowBoard);
    onGift_ = std::move(onGift);
    // Buttons, meter, status and reward row belong to the normal form. In the tutorial they stay
    // as built, and userCharaData is not set here.
    if (!UserDataPack::instance().param().isTutorial()) {
        userCharaData = OwnedChara(charaId);
        // The button gets its own copy of the callback instead of a pointer to this view. The
        // inner test matters because calling an empty std::function throws.
        Bind(btnGift, [a = onGift_] {
            if (a) a();
        });
        Bind(btnRewardList, [a = onReward_] {
            if (a) a();
        });
        Bind(btnGrowBoard, [a = onGrowBoard_] {
            if (a) a();
        });
        // Names the base class's Init on purpose: it takes the user's record. The three-argument
        // Init, used by MeterInit, takes a gift's response instead.
        if (CharaTrustMeterAnimationDataView* meter = trustMeterAnimationDataView.Get())
            meter->CharaTrustMeterDataView::Init(userCharaData);
        if (CharaStatusDataView* status = charaStatusDataView.Get()) status->Init(charaId);
        SetText(txtGrowPoint, CharaViews::GrowPointText(UserDataPack::instance().param().growthPt()));
        CharaTrustRewardDataView* next = charaTrustRewardDataView.Get();
        // Rewards are looked up by character and then by rank, and the row shown is the one for
        // the next rank. At rank 4 that is row 5; for a character the user does not own the rank
        // counts as 0, so it is row 1.
        auto table = MasterTables::instance().charaTrustRank();
        const auto* ranks = table ? table->Find(charaId) : nullptr;
        const int32_t rank = userCharaData ? userCharaData->trust_rank() : 0;
        const auto* nextRow = ranks ? ranks->Find(rank + 1) : nullptr;
        // Without a record there is no maximum to compare with, so an unowned character is not at
        // the top. The gift button therefore tests ownership separately.
        const bool atTop = userCharaData && rank >= userCharaData->maxTrustRank();
        if (next != nullptr) {
            if (ranks == nullptr || nextRow == nullptr || !*nextRow || atTop) {
                next->object()->SetActive(false);
            } else {
                // Switched on explicitly because an earlier Init may have hidden the row.
                next->object()->SetActive(true);
                next->Init(**nextRow, charaId);
            }
        }
        // At the top rank a gift has nothing left to raise.
        if (ButtonComponent* b = btnGift.Get()) b->SetEnabled(userCharaData != nullptr && !atTop);
    }
    // These texts come from the master row alone, so they are filled in the tutorial too. With no
    // row the labels keep their previous text.
    if (mstCharaData) {
        SetText(txtCastName, mstCharaData->cast_name);
        SetText(txtBirthday, mstCharaData->birthday);
        SetText(txtZodiac, mstCharaData->zodiac);
        SetText(txtJob, mstCharaData->job);
        SetText(txtHeight, mstCharaData->height);
        SetText(txtLike, mstCharaData->like);
        SetText(txtDislike, mstCharaData->dislike);
        SetText(txtHobby, mstCharaData->hobby);
        SetText(txtIntroduction, mstCharaData->flavor_text);
    }
}

// Hands a gift's response to the meter. It has to follow Init, which sets the same meter from the
// user's record, and the animation is started separately by MeterAnimationStart.
void CharaProfileDataView::MeterInit(const CharaTrustResponseData& responseData) {
    CharaTrustMeterAnimationDataView* meter = trustMeterAnimationDataView.Get();
    if (meter == nullptr) return;
    Handle<CharaProfileDataView> self(this);
    meter->Init(
        responseData,
        [self] {
            // The sound goes through a service and needs no view, so it plays even when the view
            // is gone; the gauge effect is reached through the Handle and is then skipped.
            FrameServices::Get().audio->PlaySeName(CharaProfilePanelController::kGaugeFullSe);
            if (CharaProfileDataView* v = self.Get())
                if (auto* effect = v->trustUpCharaGaugePerformer.Get()) effect->Run(false).Subscribe([] {});
        },
        nullptr);
}

void CharaProfileDataView::MeterAnimationStart() {
    if (CharaTrustMeterAnimationDataView* meter = trustMeterAnimationDataView.Get()) meter->AnimationStart();
}

// ---- the panel -------------------------------------------------------------

void CharaProfilePanelController::TakeCharaId() {
    // A missing option, one of another type or one without an id all give character 0, because the
    // cast yields null for the first two. Both the normal and the tutorial prep call this first,
    // as the rest of their work depends on the id.
    auto option = std::dynamic_pointer_cast<CharaProfilePanelDisplayOption>(panelDispOpt());
    charaId_ = option && option->charaId ? *option->charaId : 0;
}

// Each way through must end in one ViewPreped call: from the avatar callback when the costume
// exists, or directly at the end when it does not. A new early return has to keep to that, or the
// panel is not reported ready.
void CharaProfilePanelController::ViewActionPrep() {
    TakeCharaId();
    AppMgrs::badge().RemoveBadgeChara(charaId_);
    Handle<CharaProfilePanelController> self(this);
    // Turns a member function into a button action that looks the panel up at press time, so a
    // press after the panel is gone does nothing.
    auto guarded = [self](void (CharaProfilePanelController::*on)()) {
        return [self, on] {
            if (auto* p = self.Get()) (p->*on)();
        };
    };
    Bind(btnCostumeChange, guarded(&CharaProfilePanelController::OnCostumeChange));
    Bind(btnAvatarActive, guarded(&CharaProfilePanelController::OnClickAvatarActive));
    Bind(btnAvatarAction, guarded(&CharaProfilePanelController::OnClickAvatar));
    CardPanels::BindBack(this, btnBack.Get());

    VoiceFileList files;
    // Emptied first so that voices of a previously shown character cannot remain when the panel is
    // prepared again.
    searchAvailableVoice.clear();
    try {
        AppVoiceManager::instance().GetAvailable({charaId_}, playType, files, searchAvailableVoice);
    } catch (const std::exception& e) {
        // The profile works without voices.
        AppDebug::LogDropped("the chara's voices could not be read", e, AppDebug::LogType::Develop);
        // The call may have thrown after filling part of the map, so the partial result is
        // dropped. Later lookups then find no entry and play no voice.
        searchAvailableVoice.clear();
    }
    if (auto option = panelDispOpt()) {
        // The character's cue sheets and the sound effect sheet are added to the option's download
        // set during prep, before the panel reports itself ready.
        const std::shared_ptr<IPreDownload>& set = option->preDownload();
        for (const std::string& sheet : CharaStandViews::CueSheets(charaId_, playType))
            set->AddAcb(sheet, IPreDownload::BIND_TEMP, true);
        set->AddAcb("se_main.acb", IPreDownload::BIND_TEMP, true);
    }
    ResetView();

    const auto record = OwnedChara(charaId_);
    // A character without a record gets costume 0, and CostumeExists then decides whether an
    // avatar can be shown for it.
    costumeId = record ? record->chara_costume_id() : 0;
    if (SceneObject* parent = avatarParent.Get()) parent->DestroyChildren();
    // The old avatar stood under the parent just emptied, so the reference must go too.
    // ViewActionWillAppear creates a new avatar only when this is null; a leftover value would
    // leave the panel without a figure.
    avatarModelRoot = nullptr;
    avatarUsable = CostumeExists(costumeId);
    if (avatarUsable) {
        // Clearing the old avatar can cut an animation short. If the flag stayed set,
        // OnClickAvatar would ignore taps on the new avatar.
        isAvatarMove = false;
        if (SceneObject* parent = avatarParent.Get()) parent->SetActive(true);
        if (ButtonComponent* b = btnAvatarAction.Get()) b->object()->SetActive(true);
        // The avatar is requested here but fetched in ViewActionWillAppear, after this callback
        // has reported the panel ready. Hence the return below, which keeps ViewPreped from being
        // called twice.
        TeamsServices::Get().avatars->SetAvatar(
            costumeId,
            [self] {
                if (auto* p = self.Get()) p->ViewPreped();
            },
            true);
        return;
    }
    // Without the costume's row there is no figure to show.
    if (ButtonComponent* b = btnAvatarAction.Get()) b->SetEnabled(false);
    if (ButtonComponent* b = btnAvatarActive.Get()) b->SetEnabled(false);
    ViewPreped();
}

// Refills the picture and the tab contents from the current user data. Used by prep, after a gift
// and after a card change; it leaves the avatar and the selected tab alone.
void CharaProfilePanelController::ResetView() {
    const auto record = OwnedChara(charaId_);
    // Depends on the card chosen as the picture, not on the character, so it has to be read again
    // after a card change. OnGiftSuccess uses it to decide whether a voice is played.
    isNocta = record && CardIsNocta(record->image_card_id());
    if (CharaStandDataView* stand = cardStandDataView.Get()) {
        if (record) stand->Init(record, DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL);
        else stand->Init(charaId_, DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL);
    }
    Handle<CharaProfilePanelController> self(this);
    auto call = [self](void (CharaProfilePanelController::*on)()) {
        return [self, on] {
            if (auto* p = self.Get()) (p->*on)();
        };
    };
    if (CharaProfileDataView* view = charaProfileDataView.Get())
        view->Init(charaId_, call(&CharaProfilePanelController::OnClickReward),
                   call(&CharaProfilePanelController::OnClickGrowBoard),
                   call(&CharaProfilePanelController::OnClickGift));
}

void CharaProfilePanelController::ViewActionWillAppear() {
    // The null test keeps the existing avatar when the panel appears again without a new prep.
    if (avatarUsable && avatarModelRoot == nullptr) {
        avatarModelRoot =
            TeamsServices::Get().avatars->Get(AvatarInfo{charaId_, costumeId}, avatarParent.Get(),
                                              DEFINE_APP::LAYERS::UI, DEFINE_APP::SORTING_LAYERS::Main2D, 1);
        if (avatarModelRoot != nullptr) avatarModelRoot->SetAnimation(AvatarAnimationUnit(ANIMATION::NEUTRAL, true));
    }
    PanelController::ViewActionWillAppear();
}

void CharaProfilePanelController::ViewActionDidAppear() {
    PanelController::ViewActionDidAppear();
    BindTabs({TAB_TYPE::STATUS, TAB_TYPE::PROFILE, TAB_TYPE::INTRODUCTION});
    SwitchingView(TAB_TYPE::STATUS);
    // Read by the tutorial's prep to tell a first showing from a return.
    shownBefore_ = true;
}

// Binds just the tabs it is given; the tutorial leaves STATUS out, so that button gets no action
// from here.
void CharaProfilePanelController::BindTabs(const std::vector<TAB_TYPE>& bound) {
    Handle<CharaProfilePanelController> self(this);
    for (TAB_TYPE tab : bound) {
        // The enum value is used as the index into tabs and objView, so the enum order has to
        // match the order in which BuildPanel creates them: status, profile, introduction.
        Bind(tabs[static_cast<int>(tab)], [self, tab] {
            if (auto* p = self.Get()) p->OnClickTab(tab);
        });
    }
}

void CharaProfilePanelController::SwitchingView(TAB_TYPE tab) {
    // MAX means "no tab yet" in preTab and must not be used as an index. Going from STATUS to
    // PROFILE hides page 0 and shows page 1; choosing PROFILE again hides nothing and shows page 1
    // once more.
    if (tab == TAB_TYPE::MAX) return;
    if (preTab != TAB_TYPE::MAX && preTab != tab)
        if (SceneObject* page = objView[static_cast<int>(preTab)].Get()) page->SetActive(false);
    if (SceneObject* page = objView[static_cast<int>(tab)].Get()) page->SetActive(true);
    // All three labels are coloured on each switch, so the result does not depend on which tab was
    // selected before.
    for (int i = 0; i < 3; ++i)
        if (ButtonComponent* b = tabs[i].Get())
            if (Text* t = CardViewKit::ButtonLabel(b))
                t->SetColor(i == static_cast<int>(tab) ? Color::white() : Color{0.8f, 0.8f, 0.85f, 1});
    preTab = tab;
}

void CharaProfilePanelController::OnClickTab(TAB_TYPE tab) {
    // A press made while IsProcess returns true is dropped, not kept for later.
    if (IsProcess(true, true, true)) return;
    SwitchingView(tab);
}

void CharaProfilePanelController::OnClickAvatarActive() {
    if (IsProcess(true, true, true)) return;
    // The avatar is hidden, not destroyed, so it can come back without another request. Its tap
    // button covers the same area and has to follow it. OnGiftSuccess also reads this flag and
    // skips the avatar's reaction while it is hidden.
    isAvatarView = !isAvatarView;
    if (SceneObject* parent = avatarParent.Get()) parent->SetActive(isAvatarView);
    if (ButtonComponent* b = btnAvatarAction.Get()) b->object()->SetActive(isAvatarView);
}

void CharaProfilePanelController::OnClickAvatar() {
    // isAvatarMove allows one animation at a time; OnAvatarAnimationEnd releases it.
    if (IsProcess(true, true, true) || isAvatarMove || avatarModelRoot == nullptr) return;
    isAvatarMove = true;
    // NEUTRAL to UNIQUE; OTHER is never drawn.
    const auto animation = static_cast<ANIMATION>(AppRandom::Range(0, static_cast<int32_t>(ANIMATION::UNIQUE) + 1));
    Handle<CharaProfilePanelController> self(this);
    avatarModelRoot->SetAnimation(AvatarAnimationUnit(animation, false, [self] {
        if (auto* p = self.Get()) p->OnAvatarAnimationEnd();
    }));
}

// Shared end of the tap animation and the gift reaction: back to the neutral pose, then taps are
// accepted again. The flag is cleared even if there is no avatar left to reset.
void CharaProfilePanelController::OnAvatarAnimationEnd() {
    if (avatarModelRoot != nullptr) avatarModelRoot->SetAnimation(AvatarAnimationUnit(ANIMATION::NEUTRAL, true));
    isAvatarMove = false;
}

void CharaProfilePanelController::OnCostumeChange() {
    if (IsProcess(true, true, true)) return;
    Handle<CharaProfilePanelController> self(this);
    // ResetView runs after the server has accepted the new card, so the picture and isNocta are
    // read again; cancelling the modal does not call it.
    auto option = CharaProfileCostumeChangeModalDisplayOption::Make(charaId_, [self] {
        if (auto* p = self.Get()) p->ResetView();
    });
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

void CharaProfilePanelController::OnClickReward() {
    if (IsProcess(true, true, true)) return;
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(CharaTrustRewardListModalDisplayOption::Make(charaId_));
}

void CharaProfilePanelController::OnClickGrowBoard() {
    if (IsProcess(true, true, true)) return;
    const auto it = searchAvailableVoice.find(charaId_);
    // The voices are copied into a map of their own, so the grow board panel keeps them even if a
    // later prep clears searchAvailableVoice. Null tells it there are none.
    auto voices = it == searchAvailableVoice.end() ? nullptr : std::make_shared<const VoiceActionMap>(it->second);
    CardPanels::Open(this, std::make_shared<CharaGrowBoardPanelDisplayOption>(charaId_, std::move(voices)));
}

void CharaProfilePanelController::OnClickGift() {
    if (IsProcess(true, true, true)) return;
    Handle<CharaProfilePanelController> self(this);
    // The modal gives back the server's response, which carries the rank-up flag and the data for
    // the meter animation.
    auto option = CharaGiftModalDisplayOption::Make(charaId_, [self](const CharaTrustResponseData& response) {
        if (auto* p = self.Get()) p->OnGiftSuccess(response);
    });
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

// Refreshes the views at once, then starts sound, voice, meter and avatar together 0.2 seconds
// later.
void CharaProfilePanelController::OnGiftSuccess(const CharaTrustResponseData& response) {
    if (CharaProfileDataView* view = charaProfileDataView.Get()) {
        // ResetView has to come before MeterInit: it sets the meter from the user's record and
        // would otherwise overwrite the response just handed over.
        ResetView();
        view->MeterInit(response);
    }
    Handle<CharaProfilePanelController> self(this);
    // Copied out because the response is a reference that may not last until the delayed callback
    // runs.
    const bool rankUp = response.rankupFlg;
    CallbackWaitForSeconds(
        [self, rankUp] {
            CharaProfilePanelController* p = self.Get();
            if (p == nullptr) return;
            // Paired with the ProcessDecrement in AfterGiftEffects. Both branches at the end of
            // this callback lead there, and a new branch has to do the same or the count stays
            // raised.
            p->ProcessIncrement();
            FrameServices::Get().audio->PlaySeName(kGiftSe);
            if (!p->isNocta) {
                const auto it = p->searchAvailableVoice.find(p->charaId_);
                const VoiceActionMap* voices = it == p->searchAvailableVoice.end() ? nullptr : &it->second;
                // A rank-up draws from a different voice action than a plain gift. The map may be
                // null when the character has no voices, and a null result plays nothing.
                if (VoiceRecordPtr voice = AppVoiceManager::Random(
                        voices, rankUp ? TRUST_LV_UP_ACTION_TYPE : TRUST_NORMAL_ACTION_TYPE, nullptr))
                    FrameServices::Get().audio->PlayVoice(voice->cue_name);
            }
            if (CharaProfileDataView* view = p->charaProfileDataView.Get()) view->MeterAnimationStart();
            // With a visible avatar the closing step waits until the SHY animation has ended; with
            // a hidden or missing one it runs at once, since there is no animation to wait for.
            if (p->isAvatarView && p->avatarModelRoot != nullptr) {
                p->isAvatarMove = true;
                p->avatarModelRoot->SetAnimation(AvatarAnimationUnit(ANIMATION::SHY, false, [self] {
                    if (auto* q = self.Get()) {
                        q->OnAvatarAnimationEnd();
                        q->AfterGiftEffects();
                    }
                }));
            } else {
                p->AfterGiftEffects();
            }
        },
        0.2f);
}

// Last step of the gift sequence, reached once per gift, either directly or from the end of the
// avatar's reaction.
void CharaProfilePanelController::AfterGiftEffects() {
    ProcessDecrement();
    // The rank-up modals the gift's answer stored wait until now.
    AppMgrs::notice().ShowNotice(nullptr);
}

// ---- tutorial form ---------------------------------------------------------

void CharaProfilePanelController::TutorialViewActionPrep() {
    // Taken before TutorialViewActionDidAppear sets shownBefore_: false on the first showing, true
    // when the panel is prepared again later.
    isBack = shownBefore_;
    TakeCharaId();
    Engine* engine = Engine::current();
    ICharaProfileTutorialOverlay* overlay = nullptr;
    // The overlay is created once and kept, so a second prep reuses it. An unregistered template
    // leaves the handle empty, which is handled further down.
    if (overlay_.Get() == nullptr && engine != nullptr && engine->templates().Contains(kTutorialOverlayPath))
        overlay_ = engine->templates().Instantiate(kTutorialOverlayPath, object());
    // The overlay is found by interface, so its template may use any component class that
    // implements it. If none matches, the last failed cast leaves overlay null.
    if (SceneObject* o = overlay_.Get())
        for (Component* c : o->GetComponents<Component>())
            if ((overlay = dynamic_cast<ICharaProfileTutorialOverlay*>(c)) != nullptr) break;
    if (CharaStandDataView* stand = cardStandDataView.Get())
        stand->Init(charaId_, DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL);
    // No callbacks are passed because the tutorial form does not bind the gift, reward and grow
    // board buttons.
    if (CharaProfileDataView* view = charaProfileDataView.Get()) view->Init(charaId_);
    if (SceneObject* o = avatarTutorial.Get()) o->SetActive(false);
    if (ButtonComponent* b = btnCostumeChange.Get()) b->object()->SetActive(false);
    // A missing overlay is logged but still reports the panel ready, so the tutorial does not wait
    // for a callback that cannot come.
    if (overlay == nullptr) {
        AppDebug::LogWarning("the tutorial's profile overlay is not registered", AppDebug::LogType::Tutorial);
        ViewPreped();
        return;
    }
    Handle<CharaProfilePanelController> self(this);
    // Here the overlay decides when the panel is ready, in the role the avatar request has in the
    // normal form.
    overlay->Init(charaId_, [self] {
        if (CharaProfilePanelController* p = self.Get()) p->ViewPreped();
    });
}

void CharaProfilePanelController::TutorialViewActionWillAppear() {
    host().SetHeaderActive(false, nullptr);
    // Calls the base step directly, not this class's own ViewActionWillAppear, so no avatar is
    // created in the tutorial.
    PanelController::ViewActionWillAppear();
}

void CharaProfilePanelController::TutorialViewActionDidAppear() {
    PanelController::ViewActionDidAppear();
    // On a return the tabs are already bound and the last one is still selected, so that state is
    // left as the user had it.
    if (!isBack) {
        BindTabs({TAB_TYPE::PROFILE, TAB_TYPE::INTRODUCTION});
        SwitchingView(TAB_TYPE::INTRODUCTION);
        // The status tab has nothing to show in the tutorial.
        if (ButtonComponent* b = tabs[0].Get()) b->SetEnabled(false);
    }
    shownBefore_ = true;
}

// ---- the card change -------------------------------------------------------

std::shared_ptr<CharaProfileCostumeChangeModalDisplayOption> CharaProfileCostumeChangeModalDisplayOption::Make(
    int32_t charaId, std::function<void()> apiSuccessCallBack) {
    std::shared_ptr<CharaProfileCostumeChangeModalDisplayOption> o(new CharaProfileCostumeChangeModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->charaId = charaId;
    o->apiSuccessCallBack = std::move(apiSuccessCallBack);
    o->SetValue(ModalController::kTitleKey, std::string("ルーム表示フォトメモ変更"));
    // One option object serves both the cancel button and the curtain, so pressing either has the
    // same effect. Its action is empty because nothing has to be undone: a selection changes only
    // marks until it is confirmed.
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    (*o->action)[BTN_TYPE::CANCEL] = cancel;
    (*o->action)[BTN_TYPE::CURTAIN] = cancel;
    cancel->SetModalDisplayOption(o);
    return o;
}

void CharaProfileCostumeChangeModalController::ViewActionPrep() {
    // Without a matching option the id is 0 and the callback empty, which OnClickOk tests before
    // calling.
    auto option = GetOption<CharaProfileCostumeChangeModalDisplayOption>();
    charaId = option ? option->charaId : 0;
    apiSuccessCallBack = option ? option->apiSuccessCallBack : nullptr;
    const auto record = OwnedChara(charaId);
    nowCardId = record ? record->image_card_id() : 0;
    costumeDataViewList.clear();
    // The selection starts empty and is set below when the current picture card is among the
    // cells. If it is not, confirming without a choice acts as a cancel.
    selectCharaProfileCostumeDataView = Handle<CharaProfileCostumeDataView>();
    SceneObject* holder = parent.Get();
    Engine* engine = Engine::current();
    if (holder != nullptr && engine != nullptr) {
        // Cells from an earlier prep are removed first, or the cards would be listed twice.
        holder->DestroyChildren();
        Handle<CharaProfileCostumeChangeModalController> self(this);
        // One cell is made for each card the user owns of this character; empty entries and cards
        // of other characters are skipped.
        for (const auto& [id, card] : UserDataPack::instance().card()) {
            if (!card || card->chara_id() != charaId) continue;
            auto* view = engine->templates().Instantiate<CharaProfileCostumeDataView>(
                CharaProfileCostumeDataView::kPrefabPath, holder);
            if (view == nullptr) continue;
            // The id is kept on the cell because OnClickOk reads the choice from there.
            view->cardId = card->card_id();
            Handle<CharaProfileCostumeDataView> cell(view);
            // Modal and cell are both held by Handle. A cell that is gone arrives in OnSelect as
            // null and is ignored there.
            Bind(view->btnPush, [self, cell] {
                if (auto* m = self.Get()) m->OnSelect(cell.Get());
            });
            if (GameImageView* image = view->imageView.Get()) {
                Handle<GameImageView> picture(image);
                image->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_LONG_NAME, view->cardId, [picture](bool ok) {
                    if (ok) CardViewKit::FitToBox(picture.Get());
                });
            }
            // The mark is set either way, so just the card in use starts out marked, and it is
            // also the initial selection.
            const bool isNow = view->cardId == nowCardId;
            if (SceneObject* mark = view->nowCosumeImg.Get()) mark->SetActive(isNow);
            if (isNow) selectCharaProfileCostumeDataView = cell;
            costumeDataViewList.push_back(cell);
        }
    }
    Handle<CharaProfileCostumeChangeModalController> self(this);
    Bind(btnOk, [self] {
        if (auto* m = self.Get()) m->OnClickOk();
    });
    ModalController::ViewActionPrep();
}

// Moves the mark from the old cell to the new one. The old mark is cleared first, so pressing the
// selected cell again turns it off and on and leaves it marked.
void CharaProfileCostumeChangeModalController::OnSelect(CharaProfileCostumeDataView* view) {
    if (view == nullptr || IsProcess(false, true, true)) return;
    if (CharaProfileCostumeDataView* before = selectCharaProfileCostumeDataView.Get())
        if (SceneObject* mark = before->nowCosumeImg.Get()) mark->SetActive(false);
    if (SceneObject* mark = view->nowCosumeImg.Get()) mark->SetActive(true);
    selectCharaProfileCostumeDataView = view;
}

void CharaProfileCostumeChangeModalController::OnClickOk() {
    if (IsProcess(false, true, true)) return;
    CharaProfileCostumeDataView* chosen = selectCharaProfileCostumeDataView.Get();
    // Nothing chosen, or the card already in use, closes the modal through its cancel action
    // without a server request.
    if (chosen == nullptr || chosen->cardId == nowCardId) {
        CallCancelAction();
        return;
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("chara_id", AppValue(charaId));
    params.map()->set("image_card_id", AppValue(chosen->cardId));
    Handle<CharaProfileCostumeChangeModalController> self(this);
    auto access = ApiAccess::Create(DEFINE_APP::API::CHARA_CHANGE_COSTUME, std::move(params),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                        CharaProfileCostumeChangeModalController* m = self.Get();
                                        if (m == nullptr) return;
                                        // The panel is refreshed before the modal hides, so the
                                        // new picture is already in place when it comes back into
                                        // view. If the modal is gone by now, neither happens.
                                        if (m->apiSuccessCallBack) m->apiSuccessCallBack();
                                        m->HideModal();
                                    });
    access->SetUserTableData("user_chara,user_deck");
    AccessMonoManager* queue = AccessMonoManager::Current();
    // Without a queue nothing is sent and the modal stays open with its selection unchanged.
    if (queue == nullptr) {
        AppDebug::LogError("no request queue; the card change was not sent", AppDebug::LogType::Develop);
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

const Color kTab{0.4f, 0.36f, 0.58f, 1};
const Color kCaption{0.45f, 0.4f, 0.5f, 1};

// Instantiates a registered template under the parent and moves it into position. Without an
// engine or a view of type T the result is null, which ends up in the caller's Handle, where the
// view code tests for it.
template <class T>
T* Place(SceneObject* parent, const char* path, float x, float y) {
    Engine* engine = Engine::current();
    T* view = engine ? engine->templates().Instantiate<T>(path, parent) : nullptr;
    if (view != nullptr) view->object()->rect()->SetAnchoredPosition({x, y});
    return view;
}

void BuildStatusPage(SceneObject* page, CharaProfileDataView* view) {
    view->trustMeterAnimationDataView =
        Place<CharaTrustMeterAnimationDataView>(page, CharaTrustMeterAnimationDataView::kPrefabPath, 0, 170);
    SceneObject* effect = Box("TrustUpCharaGaugePerformer", page, -150, 200, 120, 50);
    auto* performer = effect->AddComponent<Performances::TrustUpCharaGaugePerformer>();
    // The performer sits on the outer box and just this inner group is switched off, so the
    // component's own object stays active while the effect is hidden.
    SceneObject* group = Box("EffectGroup", effect, 0, 0, 120, 50);
    performer->effectGroup = group;
    performer->imgLvUpIcon = Panel("LvUp", group, 0, 0, 110, 40, kAccent);
    Label("Caption", performer->imgLvUpIcon.Get()->object(), 0, 0, 110, 40, "LV UP!", 22, Color::white());
    group->SetActive(false);
    view->trustUpCharaGaugePerformer = performer;
    // The caption sits between the meter and the reward row, clear of both.
    Label("NextCaption", page, -180, 101, 200, 24, "次の親密度報酬", 18, kCaption, TextAnchor::MiddleLeft);
    view->charaTrustRewardDataView =
        Place<CharaTrustRewardDataView>(page, CharaTrustRewardDataView::kPrefabPath, 0, 32);
    view->charaStatusDataView = Place<CharaStatusDataView>(page, CharaStatusDataView::kPrefabPath, 0, -80);
    Label("GrowCaption", page, -150, -165, 200, 30, "成長ポイント", 20, kCaption, TextAnchor::MiddleLeft);
    view->txtGrowPoint = Label("TxtGrowPoint", page, 100, -165, 260, 30, "", 24, kInk, TextAnchor::MiddleRight);
    view->btnGift = FlatButton("BtnGift", page, -180, -235, 170, 56, "プレゼント", kAccent, 22);
    view->btnRewardList = FlatButton("BtnRewardList", page, 0, -235, 170, 56, "親密度報酬", kTab, 22);
    view->btnGrowBoard =
        FlatButton("BtnGrowBoard", page, 180, -235, 170, 56, "成長ボード", Color{0.35f, 0.72f, 0.5f, 1}, 22);
}

void BuildProfilePage(SceneObject* page, CharaProfileDataView* view) {
    // Each row ties a caption to the label member it fills, so a new profile line needs an entry
    // here and a SetText in CharaProfileDataView::Init.
    struct Row {
        const char* caption;
        Handle<Text> CharaProfileDataView::*field;
    } rows[] = {{"CV", &CharaProfileDataView::txtCastName},        {"誕生日", &CharaProfileDataView::txtBirthday},
                {"星座", &CharaProfileDataView::txtZodiac},        {"職業", &CharaProfileDataView::txtJob},
                {"身長", &CharaProfileDataView::txtHeight},        {"好きなもの", &CharaProfileDataView::txtLike},
                {"苦手なもの", &CharaProfileDataView::txtDislike}, {"趣味", &CharaProfileDataView::txtHobby}};
    // Rows step down by 56 from 190, so the eighth is at 190 - 7 * 56 = -202. Each separator is 26
    // below its row's centre, just under the label, which reaches 20 below it.
    float y = 190;
    for (const Row& r : rows) {
        Panel("Line", page, 0, y - 26, 500, 2, Color{0.85f, 0.82f, 0.88f, 1});
        Label("Caption", page, -170, y, 160, 40, r.caption, 20, kCaption, TextAnchor::MiddleLeft);
        view->*r.field = Label("Value", page, 70, y, 340, 40, "", 22, kInk, TextAnchor::MiddleLeft);
        y -= 56;
    }
}

// Builds the object tree and stores each part in the controller and view fields. The views get
// their content later, when the controller's prep runs.
SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("CharaProfilePanel", parent);
    auto* panel = root->AddComponent<CharaProfilePanelController>();
    CardPanels::Chrome chrome = CardPanels::Decorate(root);
    panel->btnBack = chrome.back;
    chrome.title->SetText("プロフィール");
    // Left: the stand picture with the avatar beside it.
    panel->cardStandDataView = Place<CharaStandDataView>(root, CharaStandDataView::kPrefabPath, -380, -40);
    SceneObject* avatar = Box("AvatarParent", root, -130, -120, 220, 300);
    panel->avatarParent = avatar;
    // A fully transparent button with the same position and size as the avatar box, so that a tap
    // on the figure reaches OnClickAvatar.
    ButtonComponent* tap = FlatButton("BtnAvatarAction", root, -130, -120, 220, 300, "", Color{0, 0, 0, 0}, 10);
    panel->btnAvatarAction = tap;
    panel->avatarTutorial = Box("AvatarTutorial", root, -130, -120, 220, 300);
    panel->btnAvatarActive = FlatButton("BtnAvatarActive", root, -130, 240, 200, 48, "アバター表示", kTab, 20);
    panel->btnCostumeChange =
        FlatButton("BtnCostumeChange", root, -380, 240, 220, 48, "フォトメモ変更", Color{0.86f, 0.45f, 0.6f, 1}, 20);
    // Right: the name, the tabs and their pages.
    SceneObject* side = Box("CharaProfileDataView", root, 300, -20, 560, 640);
    auto* view = side->AddComponent<CharaProfileDataView>();
    panel->charaProfileDataView = view;
    Panel("Sheet", side, 0, -30, 560, 560, Color{1, 1, 1, 0.9f});
    view->imgCharaName = Picture("ImgCharaName", side, 180, 292, 160, 40);
    view->txtCharaName = Label("TxtCharaName", side, -60, 292, 400, 44, "", 30, kInk, TextAnchor::MiddleLeft);
    const char* captions[] = {"ステータス", "プロフィール", "紹介"};
    for (int i = 0; i < 3; ++i) {
        // The tab centres are at -185, 0 and 185; at a width of 180 that leaves 5 between
        // neighbours.
        panel->tabs[i] = FlatButton(std::string("Tab") + std::to_string(i), side, -185.0f + 185.0f * i, 228, 180, 50,
                                    captions[i], kTab, 22);
        SceneObject* page = Box(std::string("ObjView") + std::to_string(i), side, 0, -60, 540, 520);
        // All pages start hidden because SwitchingView hides just the previously selected one, and
        // at first there is none. A page left active here would show together with the first tab.
        page->SetActive(false);
        panel->objView[i] = page;
    }
    BuildStatusPage(panel->objView[0].Get(), view);
    BuildProfilePage(panel->objView[1].Get(), view);
    Text* intro =
        Label("TxtIntroduction", panel->objView[2].Get(), 0, 60, 500, 380, "", 22, kInk, TextAnchor::UpperLeft);
    // The introduction is running text, unlike the short profile values, so it has to break within
    // the label's width.
    intro->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    view->txtIntroduction = intro;
    return root;
}

SceneObject* BuildCostumeCell(SceneObject* parent) {
    SceneObject* root = Box("CharaProfileCostumeDataView", parent, 0, 0, 130, 260);
    // The modal's row places its cells with a layout group, so the cell states its preferred size
    // here to match the 130 by 260 box.
    auto* size = root->AddComponent<LayoutElement>();
    size->preferredWidth = 130;
    size->preferredHeight = 260;
    auto* cell = root->AddComponent<CharaProfileCostumeDataView>();
    Image* plate = Panel("Plate", root, 0, 0, 130, 260, kPlate, true);
    // The button is on the plate, which has the full size of the cell, so the whole card can be
    // pressed.
    cell->btnPush = plate->object()->AddComponent<ButtonComponent>();
    cell->imageView = PictureView(Box("ImageView", root, 0, 0, 122, 252));
    SceneObject* mark = Box("NowCosumeImg", root, 0, 0, 130, 260);
    Panel("Frame", mark, 0, 112, 130, 36, kAccent);
    Label("Caption", mark, 0, 112, 130, 36, "選択中", 18, Color::white());
    // Hidden until the modal's prep or a selection marks this cell as the chosen one.
    mark->SetActive(false);
    cell->nowCosumeImg = mark;
    return root;
}

SceneObject* BuildCostumeModal(SceneObject* parent) {
    SceneObject* root = CharaModalKit::ModalRoot("CharaProfileCostumeChangeModal", parent);
    auto* ctrl = root->AddComponent<CharaProfileCostumeChangeModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->greyWhenDisabled = false;
    Image* window = Panel("Window", root, 0, 0, 900, 520, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 220, 820, 56, "", 28, kInk);
    ctrl->txtTitle = title;
    SceneObject* row = Box("Parent", w, 0, 20, 840, 270);
    auto* line = row->AddComponent<HorizontalLayoutGroup>();
    // With expansion off the cells keep their preferred width instead of sharing out the spare
    // room. Six cells take 6 * 130 + 5 * 10 = 830 of the row's 840.
    line->childForceExpandWidth = false;
    line->childForceExpandHeight = false;
    line->spacing = 10;
    ctrl->parent = row;
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -160, -200, 260, 60, "キャンセル", Color{0.45f, 0.45f, 0.52f, 1});
    // These keys match the entries Make puts into the option's action map. The confirm button
    // stays out of the table because the controller binds it itself, to check the choice and send
    // the request first.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->btnOk = FlatButton("BtnOk", w, 160, -200, 260, 60, "決定", kAccent, 24);
    return root;
}

}  // namespace

// Registers the views and modals this panel uses along with its own templates. The Contains tests
// let it be called more than once without registering the same path again.
void CharaProfilePanelController::RegisterTemplate(TemplateRegistry& templates) {
    CharaStandDataView::RegisterTemplate(templates);
    CharaTrustMeterAnimationDataView::RegisterTemplate(templates);
    CharaStatusDataView::RegisterTemplate(templates);
    CharaGiftModalController::RegisterTemplate(templates);
    CharaTrustRewardListModalController::RegisterTemplate(templates);
    // The panel's path is derived from its panel id, while the cell and the modal carry theirs as
    // constants.
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CHARA_PROFILE);
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
    if (!templates.Contains(CharaProfileCostumeDataView::kPrefabPath))
        templates.Register(CharaProfileCostumeDataView::kPrefabPath, BuildCostumeCell);
    if (!templates.Contains(CharaProfileCostumeChangeModalDisplayOption::kPrefabPath))
        templates.Register(CharaProfileCostumeChangeModalDisplayOption::kPrefabPath, BuildCostumeModal);
}
