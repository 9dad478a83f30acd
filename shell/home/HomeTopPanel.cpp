/*
 * Runs the home screen: it gathers the favourite teams and their voices, asks the server for home
 * data, plays the entry and then reacts to arrows, swipes, buttons and idle time. Prep fills
 * favoriteDeckList and availableVoice, instantiate sets the start pose, and the appear step
 * launches the entry and draws the selected team. ChangeViews and PlayVoice both find that team
 * through selectDeckSlotInfo. The entry and both zooms share sequence_, so starting one kills
 * another, while the team slide has moveSequence_. The tutorial has its own prep and appear steps,
 * which hand over to the normal ones from the quest selection step on.
 */
#include "shell/home/HomeTopPanel.h"

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/cache/Cache.h"
#include "frame/clock/AppDateTime.h"
#include "frame/clock/GameDateTimeCheck.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/sound/AppCriAtom.h"
#include "model/master/MasterTables.h"
#include "model/master/front/FrontMasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/badge/BadgeManager.h"
#include "net/image/GameImageView.h"
#include "net/notice/NoticeManager.h"
#include "shell/ShellServices.h"
#include "shell/banner/BannerDataListView.h"
#include "shell/header/HeaderController.h"
#include "shell/home/HomeBg.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"
#include "ui/text/UtilMainText.h"

namespace {

bool InTutorial() { return ITutorialState::IsTutorialRunning(); }

// Null when there is no scene, when its header is not a HeaderController, or when that controller
// has no current header; callers then skip the header.
HeaderComponent* CurrentHeader() {
    SceneMonoManager* scene = AppMgrs::scene();
    auto* header = scene != nullptr ? dynamic_cast<HeaderController*>(scene->headerCtrl()) : nullptr;
    return header != nullptr ? header->currentHeader() : nullptr;
}

IFooterController* Footer() {
    SceneMonoManager* scene = AppMgrs::scene();
    return scene != nullptr ? scene->footerCtrl() : nullptr;
}

std::shared_ptr<MstCardData> FindCard(int32_t cardId) {
    try {
        auto table = MasterTables::instance().card();
        const auto* row = table ? table->Find(cardId) : nullptr;
        return row != nullptr ? *row : nullptr;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_card could not be read", e, AppDebug::LogType::Develop);
        return nullptr;
    }
}

std::string CharaName(int32_t charaId) {
    try {
        auto table = MasterTables::instance().chara();
        const auto* row = table ? table->Find(charaId) : nullptr;
        return row != nullptr ? (*row)->charaFullName() : std::string();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e, AppDebug::LogType::Develop);
        return {};
    }
}

void SetAlphaScale(CanvasGroup* g, float alpha, float scale) {
    if (g == nullptr) return;
    g->SetAlpha(alpha);
    g->object()->transform()->SetLocalScale({scale, scale, scale});
}

void SetOn(const Handle<SceneObject>& h, bool on) {
    if (SceneObject* o = h.Get()) o->SetActive(on);
}

}  // namespace

// ---- buttons ----

void HomeTopPanelController::HomeButtonParam::SetPushBtnCallback(std::function<void()> action) {
    if (SceneObject* badge = objBadge.Get()) badge->SetActive(false);
    if (ButtonComponent* b = btn.Get()) {
        onPushBtn = std::move(action);
        b->BtnInit(onPushBtn);
    }
}

bool HomeTopPanelController::isOpenedInfo() { return Cache::isOpenedInfo; }
void HomeTopPanelController::setIsOpenedInfo(bool v) { Cache::isOpenedInfo = v; }

// Null for an empty list as well as for an index out of range. ChangeViews and PlayVoice rely on
// this to handle a screen without a character.
std::shared_ptr<UserFavoriteDeckData::SlotInfo> HomeTopPanelController::selectDeckSlotInfo() const {
    if (currentSelectFavoriteDeckIndex < 0 ||
        currentSelectFavoriteDeckIndex >= static_cast<int32_t>(favoriteDeckList.size()))
        return nullptr;
    return favoriteDeckList[static_cast<size_t>(currentSelectFavoriteDeckIndex)];
}

// With three teams, 2 + 1 gives 0 and 0 - 1 gives 2. Larger steps do not carry over as a modulo
// would: 1 + 4 also gives 0. An empty list gives 0 too, so the result is not proof of a valid
// index.
int32_t HomeTopPanelController::WrapIndex(int32_t index, int32_t addIndex, int32_t count) {
    if (count <= 0) return 0;
    int32_t next = index + addIndex;
    if (next >= count) next = 0;
    if (next < 0) next = count - 1;
    return next;
}

void HomeTopPanelController::InitializePanel() {
    if (BannerDataListView* banners = bannerDataListView.Get())
        banners->Init(MstBannerData::DISPLAY_PLACE_ID::HOME, {});
    btnParamInfo.SetPushBtnCallback([this] { OnClickBtnInfoModal(); });
    btnParamPresent.SetPushBtnCallback([this] { OnClickBtnPresentBox(); });
    btnParamMission.SetPushBtnCallback([this] { OnClickBtnMission(); });
    btnParamWarning.SetPushBtnCallback([this] { OnClickWarningModal(); });
    if (ButtonComponent* b = btnLeftArrow.Get()) b->BtnInit([this] { ChangeSelectFavoriteDeck(-1); });
    if (ButtonComponent* b = btnRightArrow.Get()) b->BtnInit([this] { ChangeSelectFavoriteDeck(1); });
    // The same status is the key that OnClickWarningModal looks up in the warning table; the
    // button shows for values from 100 up.
    SetOn(btnParamWarning.rootObject, UserDataPack::instance().param().status() > 99);
    if (ButtonComponent* b = btnFullScreen.Get())
        b->BtnInit([this] {
            if (canControl) OnZoomOut();
        });
    if (SwipeContents* swipe = swipeFullScreen.Get())
        swipe->SetCallBack([this] { ChangeSelectFavoriteDeck(-1); }, [this] { ChangeSelectFavoriteDeck(1); });
}

// ---- lifecycle ----

void HomeTopPanelController::ViewActionPrep() {
    InitializePanel();
    favoriteDeckList.clear();
    if (const auto& deck = UserDataPack::instance().favoriteDeck()) favoriteDeckList = deck->useSlotList();
    const bool several = favoriteDeckList.size() > 1;
    for (ButtonComponent* b : {btnLeftArrow.Get(), btnRightArrow.Get()})
        if (b != nullptr) b->object()->SetActive(several);
    // The selection survives from one showing to the next, but the list may have shrunk: index 4
    // with three teams left goes back to 0.
    if (currentSelectFavoriteDeckIndex >= static_cast<int32_t>(favoriteDeckList.size()))
        currentSelectFavoriteDeckIndex = 0;
    std::vector<int32_t> cardIds;
    for (const auto& slot : favoriteDeckList) cardIds.push_back(slot->cardId());
    if (Cache::lastLoginDate == DateTime::MinValue) Cache::lastLoginDate = AppDateTime::Now();
    availableVoice = VoiceMap();
    VoiceFileList files;
    // Voices are optional: if gathering throws, the panel goes on with whatever files and
    // availableVoice hold by then.
    try {
        AppVoiceManager::instance().GetHomeVoice(cardIds, files, availableVoice);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the home voices could not be gathered", e, AppDebug::LogType::Develop);
    }
    if (auto option = panelDispOpt())
        if (const auto& pre = option->preDownload())
            for (const std::string& file : files)
                pre->AddAcb(file, static_cast<int32_t>(AppCriAtom::BIND_TYPE::TEMP), true);
    // The tutorial goes straight to the base step without asking the server. Otherwise the base
    // step waits for the reply to RequestHome.
    if (InTutorial()) {
        PanelController::ViewActionPrep();
        return;
    }
    RequestHome();
}

// Finishes the prep later: the base step runs after the reply and then the date check, and the
// handle covers a panel destroyed in the meantime.
void HomeTopPanelController::RequestHome() {
    Handle<HomeTopPanelController> self(this);
    auto access =
        ApiAccess::Create("user/home", AppValue(), [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            GameDateTimeCheck::CheckDateTimeAction([self] {
                // The qualified call matters: a plain ViewActionPrep would dispatch to this
                // class's override, gather everything again and send another request, in a loop.
                if (HomeTopPanelController* p = self.Get()) p->PanelController::ViewActionPrep();
            });
            // Paid purchases that still wait are finished while the process
            // has not shown the news yet, without holding the screen.
            if (!InTutorial() && !Cache::isOpenedInfo) FrameServices::Get().purchase->CheckRestore({});
        });
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void HomeTopPanelController::ViewActionInstantiate() {
    InitializeSettings();
    // Shown before: the group replays from the layout as it stands now.
    if (hasDisplayed_)
        if (auto* group = dynamic_cast<DoTweenGroup*>(appearTweenGroup.Get()))
            for (auto& h : group->appearElementList())
                if (DoTweenElement* e = h.Get()) e->ResetAutoTarget();
    PanelController::ViewActionInstantiate();
}

// Hides what the entry brings in, with the character waiting 800 to the right. The tweens in First
// lead to alpha 1, scale 1 and position 0, so an element hidden here needs its counterpart there.
void HomeTopPanelController::InitializeSettings() {
    SetAlphaScale(leftArrow.Get(), 0, 0);
    SetAlphaScale(rightArrow.Get(), 0, 0);
    SetAlphaScale(objWordBalloon.Get(), 0, 0);
    if (CanvasGroup* g = charaStandGroup.Get()) {
        g->SetAlpha(0);
        g->object()->transform()->SetLocalPosition({800, 0, 0});
        g->object()->transform()->SetLocalScale({1, 1, 1});
    }
    SetOn(charaParticle, false);
    SetOn(bgParticle, false);
}

void HomeTopPanelController::ViewActionWillAppear() {
    notTapTimeSeconds = 0;
    // First only schedules the entry, so the team can be drawn after it. Setting hasDisplayed_
    // then lets OnUpdate run the idle timer and makes a later instantiate reset the appear group's
    // elements.
    First();
    ChangeViews();
    UpdateButtonBadge();
    hasDisplayed_ = true;
    PanelController::ViewActionWillAppear();
}

void HomeTopPanelController::First() {
    IFooterController* footer = Footer();
    entryEnded_ = false;
    isProcessIncrement_ = (footer != nullptr && footer->isFirst()) || InTutorial();
    // On the footer's first showing and in the tutorial, the shop and stamina recovery stay closed
    // during the entry. The flag records that the process count was raised; the entry's OnComplete
    // lowers it and reopens them, so that sequence has to run to its end.
    if (isProcessIncrement_) {
        ProcessIncrement();
        if (HeaderComponent* h = CurrentHeader()) {
            h->SetCanOpenShop(false);
            h->SetCanOpenStaminaRecoveryModal(false);
        }
        if (footer != nullptr) footer->SetCanOpenShop(false);
    }
    Performances::HomeTopBgPerformer* bg = performer.Get();
    Handle<HomeTopPanelController> self(this);
    auto entry = [self] {
        HomeTopPanelController* p = self.Get();
        if (p == nullptr) return;
        if (p->sequence_) p->sequence_->Kill();
        SequencePtr seq = Tweens::CreateSequence();
        p->sequence_ = seq;
        seq->AppendCallback([self] {
            if (HomeTopPanelController* q = self.Get()) {
                SetOn(q->charaParticle, true);
                SetOn(q->bgParticle, true);
            }
        });
        if (CanvasGroup* g = p->charaStandGroup.Get()) {
            seq->Append(Tweens::DoFade(g, 1, 0.5f)->SetEase(Ease::OutExpo).shared_from_this());
            seq->Join(Tweens::DoLocalMove(g->object()->transform(), {0, 0, 0}, 0.5f)
                          ->SetEase(Ease::OutExpo)
                          .shared_from_this());
        }
        // Comes after the character's slide and before the balloon's fade, so name and words are
        // already set when the balloon grows in.
        seq->AppendCallback([self] {
            if (HomeTopPanelController* q = self.Get()) q->PlayVoice(CHARA_VOICE_IN);
        });
        if (CanvasGroup* b = p->objWordBalloon.Get()) {
            seq->Append(Tweens::DoFade(b, 1, 0.5f)->SetEase(Ease::OutExpo).shared_from_this());
            seq->Join(
                Tweens::DoScale(b->object()->transform(), 1.0f, 0.5f)->SetEase(Ease::OutElastic).shared_from_this());
        }
        // The first arrow that exists opens a new step and the other joins it; with the left one
        // missing, the right one still waits for the balloon.
        bool first = true;
        for (CanvasGroup* a : {p->leftArrow.Get(), p->rightArrow.Get()}) {
            if (a == nullptr) continue;
            TweenPtr fade = Tweens::DoFade(a, 1, 0.5f);
            fade->SetEase(Ease::OutExpo);
            if (first) seq->Append(fade);
            else seq->Join(fade);
            first = false;
            seq->Join(
                Tweens::DoScale(a->object()->transform(), 1.0f, 0.5f)->SetEase(Ease::OutElastic).shared_from_this());
        }
        // Character, balloon and arrows take 0.5 s each, so the entry lasts about 1.5 s. One of
        // three paths follows: the tutorial's next command, the friend point notices if the news
        // was opened before, or the news itself.
        seq->OnComplete([self] {
            HomeTopPanelController* q = self.Get();
            if (q == nullptr) return;
            q->entryEnded_ = true;
            if (q->isProcessIncrement_) {
                q->isProcessIncrement_ = false;
                q->ProcessDecrement();
                if (HeaderComponent* h = CurrentHeader()) {
                    h->SetCanOpenShop(true);
                    h->SetCanOpenStaminaRecoveryModal(true);
                }
                if (IFooterController* f = Footer()) f->SetCanOpenShop(true);
            }
            if (InTutorial()) {
                q->AnimeEnd();
                return;
            }
            if (Cache::isOpenedInfo) {
                q->ShowFriendPointNotices();
                return;
            }
            q->OpenNewsFirstTime();
        });
    };
    if (bg == nullptr) {
        entry();
        return;
    }
    // The performer signals finished zooms through the same observable, so without First each of
    // them would play the entry again. The subscription is kept so that OnDestroyed can cancel it.
    disposables_.Add(bg->RunAnimation().First().Subscribe(entry));
}

void HomeTopPanelController::ShowFriendPointNotices() {
    NoticeManager::instance().ShowNotice({}, std::vector<std::string>{"friend_pt"});
}

// The flag is set as soon as the news is requested, not when it closes; from then on entries go
// directly to the notices and RequestHome no longer checks for waiting purchases. The callback
// captures nothing and so does not depend on the panel.
void HomeTopPanelController::OpenNewsFirstTime() {
    ShellServices::Get().news->Show(
        [] { NoticeManager::instance().ShowNotice({}, std::vector<std::string>{"friend_pt"}); });
    Cache::isOpenedInfo = true;
}

void HomeTopPanelController::ChangeViews() {
    std::shared_ptr<UserFavoriteDeckData::SlotInfo> slot = selectDeckSlotInfo();
    // A team without a card shows the default background and no character.
    int32_t bgId = kDefaultHomeBg;
    // A slot with id -1 gives background 1 and one with 5 gives 5; kDefaultHomeBg applies only
    // without a slot.
    if (slot != nullptr) bgId = slot->homeBgId() < 0 ? 1 : slot->homeBgId();
    if (HomeBgDataView* bg = homeBgDataView.Get()) bg->Init(bgId);
    SetOn(charaStandPlaceholder, slot != nullptr);
    if (Text* t = txtCharaStandPlaceholder.Get()) {
        std::shared_ptr<MstCardData> card = slot != nullptr ? FindCard(slot->cardId()) : nullptr;
        t->SetText(card != nullptr ? card->name : "");
    }
    if (SceneObject* stand = charaStandParent.Get()) {
        stand->SetActive(slot != nullptr);
        if (slot != nullptr)
            if (auto* picture = stand->GetComponent<GameImageView>()) {
                // The name plate stands in only until the picture is there.
                Handle<HomeTopPanelController> self(this);
                // One callback does two jobs: the stretch, which ignores a failed load itself, and
                // hiding the plate, which needs ok. After a failed load the plate with the card's
                // name therefore stays.
                auto stretch = StretchAfterLoad(picture);
                picture->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL, slot->cardId(),
                                   [self, stretch](bool ok) {
                                       stretch(ok);
                                       if (HomeTopPanelController* c = self.Get(); c != nullptr && ok)
                                           SetOn(c->charaStandPlaceholder, false);
                                   });
            }
    }
    // The last voice belonged to the team shown before, so the next PlayVoice passes Random no
    // previous record.
    mstPrevPlayCharaVoice = nullptr;
}

// Chooses what is said and shown for the selected team. Without a team the voice just stops; a
// card with isNocta set gets its name and a row of dots, without sound; otherwise a voice for the
// tag is drawn from availableVoice, and when there is none the balloon shrinks and fades away.
void HomeTopPanelController::PlayVoice(const std::string& tag) {
    std::shared_ptr<UserFavoriteDeckData::SlotInfo> slot = selectDeckSlotInfo();
    IAppAudio& audio = *FrameServices::Get().audio;
    if (slot == nullptr) {
        audio.StopVoice();
        return;
    }
    std::shared_ptr<MstCardData> card = FindCard(slot->cardId());
    if (card != nullptr && card->isNocta()) {
        if (Text* t = txtWordBalloonName.Get()) t->SetText(UtilMain::ChangeTextFirstCharRed(CharaName(card->chara_id)));
        if (Text* t = txtWordBalloonMessage.Get()) t->SetText("・・・");
        audio.StopVoice();
        return;
    }
    audio.StopVoice();
    VoiceRecordPtr voice;
    // The map is keyed by card id, and a card without an entry leaves voice null. The pick is
    // remembered and handed to the next Random call.
    auto it = availableVoice.find(slot->cardId());
    if (it != availableVoice.end()) {
        voice = AppVoiceManager::Random(&it->second, tag, mstPrevPlayCharaVoice);
        mstPrevPlayCharaVoice = voice;
    }
    CanvasGroup* balloon = objWordBalloon.Get();
    if (voice != nullptr) {
        if (Text* t = txtWordBalloonName.Get())
            t->SetText(UtilMain::ChangeTextFirstCharRed(CharaName(voice->chara_id)));
        if (Text* t = txtWordBalloonMessage.Get()) t->SetText(voice->voice_words);
        if (balloon != nullptr) balloon->object()->SetActive(true);
        // A voice may have words but no cue; the words are still set then, without sound.
        if (voice->cue_name.empty()) audio.StopVoice();
        else audio.PlayVoice(voice->cue_name);
        return;
    }
    if (balloon == nullptr) return;
    SequencePtr seq = Tweens::CreateSequence();
    seq->Append(Tweens::DoFade(balloon, 0, 0.5f)->SetEase(Ease::OutCubic).shared_from_this());
    seq->Join(Tweens::DoScale(balloon->object()->transform(), 0.5f, 0.5f)->SetEase(Ease::InSine).shared_from_this());
    Handle<CanvasGroup> hb(balloon);
    seq->OnComplete([hb] {
        if (CanvasGroup* b = hb.Get()) b->object()->SetActive(false);
    });
}

// Selects the neighbouring team and slides it in. With a single team WrapIndex returns the current
// index and nothing moves.
void HomeTopPanelController::ChangeSelectFavoriteDeck(int32_t addIndex) {
    if (IsProcess(true, true, true)) return;
    const int32_t next =
        WrapIndex(currentSelectFavoriteDeckIndex, addIndex, static_cast<int32_t>(favoriteDeckList.size()));
    if (next == currentSelectFavoriteDeckIndex) return;
    currentSelectFavoriteDeckIndex = next;
    // Going forward, the old pictures leave to the left by kSlide and the new ones come in from
    // the right; going back mirrors this.
    const float moveX = addIndex >= 0 ? -kSlide : kSlide;
    CanvasGroup* groups[] = {bgPictureGroup.Get(), charaPictureGroup.Get()};
    // A change during a running slide stops the old one where it is. The index has already moved
    // on and the callback reads it when it runs, so with three teams two quick steps from team 0
    // can draw team 2 without drawing team 1.
    if (moveSequence_) moveSequence_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    moveSequence_ = seq;
    for (CanvasGroup* g : groups) {
        if (g == nullptr) continue;
        seq->Join(Tweens::DoFade(g, 0, 0.25f));
        seq->Join(Tweens::DoAnchorPosX(g->object()->rect(), moveX, 0.25f));
    }
    Handle<HomeTopPanelController> self(this);
    // Runs between the two 0.25 s halves, while the groups are faded out, so neither the swap of
    // pictures nor the jump to the other side is seen.
    seq->AppendCallback([self, moveX] {
        HomeTopPanelController* p = self.Get();
        if (p == nullptr) return;
        p->ChangeViews();
        p->PlayVoice(CHARA_VOICE_TAP);
        for (CanvasGroup* g : {p->bgPictureGroup.Get(), p->charaPictureGroup.Get()})
            if (g != nullptr) {
                RectLayout* r = g->object()->rect();
                r->SetAnchoredPosition({-moveX, r->anchoredPosition().y});
            }
    });
    for (CanvasGroup* g : groups) {
        if (g == nullptr) continue;
        seq->Join(Tweens::DoFade(g, 1, 0.25f));
        seq->Join(Tweens::DoAnchorPosX(g->object()->rect(), 0, 0.25f));
    }
}

// ---- idle zoom ----

void HomeTopPanelController::IdleStep(bool touching, float dt) {
    isScreenTap = touching;
    if (touching) notTapTimeSeconds = 0;
    // In the tutorial, during a zoom or under an open modal the timer pauses and keeps its value,
    // though a touch still sets it back to 0.
    if (InTutorial() || !canControl) return;
    if (ModalMonoManager* modal = AppMgrs::modal(); modal != nullptr && !modal->currentModalCtrl().empty()) return;
    notTapTimeSeconds += dt;
    // Once zoomed in this stays true until a touch and calls OnZoomIn each frame, which returns at
    // once on isZoom.
    if (notTapTimeSeconds >= kIdleSeconds) OnZoomIn();
}

void HomeTopPanelController::OnUpdate() {
    if (!hasDisplayed_) return;
    Engine* engine = Engine::current();
    IdleStep(Input::instance().touchCount() > 0, engine != nullptr ? engine->time().deltaTime() : 0);
}

void HomeTopPanelController::SetChrome(bool active) {
    if (IFooterController* f = Footer()) f->SetFotterActive(active, {});
    if (SceneMonoManager* scene = AppMgrs::scene())
        if (IHeaderController* h = scene->headerCtrl()) h->SetHeaderActive(active, {});
    if (SceneMonoManager* scene = AppMgrs::scene())
        if (ISidebarController* s = scene->sidebarCtrl()) s->SetSidebarActive(active, {});
}

// Everything is joined, so character, balloon and arrows change together within 0.5 s.
void HomeTopPanelController::OnZoomIn() {
    Performances::HomeTopBgPerformer* bg = performer.Get();
    if (bg != nullptr && bg->isZoom) return;
    Handle<HomeTopPanelController> self(this);
    if (sequence_) sequence_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    sequence_ = seq;
    notTapTimeSeconds = 0;
    // Set here as well as in OnStart: until the sequence starts, IdleStep could otherwise call
    // this again, as isZoom is still false.
    canControl = false;
    seq->OnStart([self] {
        HomeTopPanelController* p = self.Get();
        if (p == nullptr) return;
        p->notTapTimeSeconds = 0;
        p->SetChrome(false);
        p->canControl = false;
        if (IPanelAppearGroup* group = p->appearGroup()) group->SetActive(false, {});
        SetOn(p->bgParticle, false);
        if (Performances::HomeTopBgPerformer* b = p->performer.Get()) b->ZoomInAnimation();
    });
    if (CanvasGroup* g = charaStandGroup.Get())
        seq->Join(Tweens::DoScale(g->object()->transform(), 1.15f, 0.5f)->SetEase(Ease::OutExpo).shared_from_this());
    if (CanvasGroup* b = objWordBalloon.Get()) {
        seq->Join(Tweens::DoFade(b, 0, 0.5f)->SetEase(Ease::OutCubic).shared_from_this());
        seq->Join(Tweens::DoScale(b->object()->transform(), 0.5f, 0.5f)->SetEase(Ease::InSine).shared_from_this());
    }
    for (CanvasGroup* a : {leftArrow.Get(), rightArrow.Get()})
        if (a != nullptr) seq->Join(Tweens::DoFade(a, 0, 0.5f)->SetEase(Ease::OutExpo).shared_from_this());
    // The performer needs 0.3 s to set isZoom and this sequence takes 0.5 s, so control returns
    // with the zoom state settled. objFullScreen comes on only now and goes off when OnZoomOut
    // starts.
    seq->OnComplete([self] {
        if (HomeTopPanelController* p = self.Get()) {
            p->canControl = true;
            SetOn(p->objFullScreen, true);
        }
    });
}

// Does nothing unless the performer reports a finished zoom-in. Unlike in OnZoomIn, character,
// balloon and arrows are appended one after another, 0.5 s each, so canControl stays false for
// about 1.5 s.
void HomeTopPanelController::OnZoomOut() {
    Performances::HomeTopBgPerformer* bg = performer.Get();
    if (bg == nullptr || !bg->isZoom) return;
    Handle<HomeTopPanelController> self(this);
    if (sequence_) sequence_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    sequence_ = seq;
    canControl = false;
    seq->OnStart([self] {
        HomeTopPanelController* p = self.Get();
        if (p == nullptr) return;
        p->notTapTimeSeconds = 0;
        p->SetChrome(true);
        SetOn(p->objFullScreen, false);
        p->canControl = false;
        if (IPanelAppearGroup* group = p->appearGroup()) group->SetActive(true, {});
        SetOn(p->bgParticle, true);
        if (Performances::HomeTopBgPerformer* b = p->performer.Get()) b->ZoomOutAnimation();
    });
    if (CanvasGroup* g = charaStandGroup.Get())
        seq->Append(Tweens::DoScale(g->object()->transform(), 1.0f, 0.5f)->SetEase(Ease::OutExpo).shared_from_this());
    if (CanvasGroup* b = objWordBalloon.Get()) {
        seq->Append(Tweens::DoFade(b, 1, 0.5f)->SetEase(Ease::OutExpo).shared_from_this());
        seq->Join(Tweens::DoScale(b->object()->transform(), 1.0f, 0.5f)->SetEase(Ease::OutElastic).shared_from_this());
    }
    bool first = true;
    for (CanvasGroup* a : {leftArrow.Get(), rightArrow.Get()}) {
        if (a == nullptr) continue;
        TweenPtr fade = Tweens::DoFade(a, 1, 0.5f);
        fade->SetEase(Ease::OutExpo);
        if (first) seq->Append(fade);
        else seq->Join(fade);
        first = false;
        seq->Join(Tweens::DoScale(a->object()->transform(), 1.0f, 0.5f)->SetEase(Ease::OutElastic).shared_from_this());
    }
    seq->OnComplete([self] {
        if (HomeTopPanelController* p = self.Get()) p->canControl = true;
    });
}

// ---- buttons ----

void HomeTopPanelController::OnClickBtnInfoModal() {
    if (IsProcess(true, true, true)) return;
    ShellServices::Get().news->Show({});
}

void HomeTopPanelController::OnClickBtnPresentBox() {
    if (IsProcess(true, true, true)) return;
    ShellServices::Get().rewards->ShowPresentBox();
}

void HomeTopPanelController::OnClickBtnMission() {
    if (IsProcess(true, true, true)) return;
    ShellServices::Get().rewards->ShowMissionTop();
}

// Reads the status anew at the tap. A failed read and a status without a row both leave row null,
// and then no modal opens.
void HomeTopPanelController::OnClickWarningModal() {
    if (IsProcess(true, true, true)) return;
    const int32_t status = UserDataPack::instance().param().status();
    std::shared_ptr<MstWarningData> row;
    try {
        auto table = FrontMasterTables::instance().warning();
        const auto* found = table ? table->Find(status) : nullptr;
        if (found != nullptr) row = *found;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_warning could not be read", e, AppDebug::LogType::Develop);
    }
    if (row == nullptr) return;
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("警告", row->description, std::function<void()>(), ModalMonoManager::ModalType::NORMAL);
}

// Writes off as well as on, so a badge disappears at the next call once its reason is gone. Before
// login and in the tutorial the three are hidden whatever the manager says. btnParamWarning is not
// listed, so its badge stays hidden as SetPushBtnCallback left it.
void HomeTopPanelController::UpdateButtonBadge() {
    const bool enabled = UserDataPack::instance().isLogined() && !InTutorial();
    const BadgeManager& badges = BadgeManager::instance();
    const std::pair<HomeButtonParam*, bool> rows[] = {
        {&btnParamMission, badges.IsBadgeMission()},
        {&btnParamPresent, badges.IsBadgePresentBox()},
        {&btnParamInfo, badges.IsBadgeInfo()},
    };
    for (const auto& [param, on] : rows)
        if (SceneObject* badge = param->objBadge.Get()) badge->SetActive(enabled && on);
}

void HomeTopPanelController::AnimeEnd() { AppMgrs::tutorial().NextCommand(); }

// ---- tutorial ----

bool HomeTopPanelController::isAfterQuestSelectStep() const {
    // -1 means the step could not be read. Without the test for step >= 0, a stored step from 0 up
    // would pass the comparison with -1 and count as past the quest selection.
    int32_t step = -1;
    try {
        step = FrontMasterTables::instance().GetTutorialStepByKey("TUTORIAL_STEP_QUEST_SELECT");
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_tutorial_step could not be read", e, AppDebug::LogType::Develop);
    }
    return step >= 0 && UserDataPack::instance().param().tutorialStep() >= step;
}

// Before the quest selection step a reduced screen is prepared: no buttons are wired, no teams or
// voices are loaded and the server is not asked. From that step on the normal prep runs, which
// itself skips the request while the tutorial lasts.
void HomeTopPanelController::TutorialViewActionPrep() {
    if (isAfterQuestSelectStep()) {
        ViewActionPrep();
        return;
    }
    SetOn(objFullScreen, false);
    if (CanvasGroup* b = objWordBalloon.Get()) b->object()->SetActive(false);
    if (BannerDataListView* banners = bannerDataListView.Get()) banners->object()->SetActive(false);
    for (ButtonComponent* b : {btnLeftArrow.Get(), btnRightArrow.Get()})
        if (b != nullptr) b->object()->SetActive(false);
    SetOn(btnParamWarning.rootObject, false);
    PanelController::ViewActionPrep();
}

// Advances the tutorial here and, through First, again when the entry ends with the tutorial still
// running. In the reduced form ChangeViews is not called; the default background is set directly.
void HomeTopPanelController::TutorialViewActionWillAppear() {
    AppMgrs::tutorial().NextCommand();
    if (isAfterQuestSelectStep()) {
        ViewActionWillAppear();
        return;
    }
    First();
    if (HomeBgDataView* bg = homeBgDataView.Get()) bg->Init(kDefaultHomeBg);
    hasDisplayed_ = true;
    PanelController::ViewActionWillAppear();
}

// Dropping the subscription first keeps a late signal from the background from starting an entry
// on a panel that is going away.
void HomeTopPanelController::OnDestroyed() {
    disposables_.Dispose();
    if (sequence_) sequence_->Kill();
    if (moveSequence_) moveSequence_->Kill();
    PanelController::OnDestroyed();
}
