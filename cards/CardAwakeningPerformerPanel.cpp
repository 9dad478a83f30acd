/*
 * Plays the show after a card awakening and then the result modal that closes it. The panel reads
 * its option, collects the spent items' thumbnails and holds back its instantiate step until they
 * have reported. It then starts one of two performers: evolution fades the old card into the new
 * one, over-limit gathers item icons into the card. A first tap skips ahead and a later one ends
 * the show, whose completion signal opens the result modal. Closing that modal goes back, or
 * rebuilds the card page when the card has nothing left to awaken. The builders at the end create
 * the panel and both modals in code and fill the handles that the controllers use.
 */
#include "cards/CardAwakeningPerformerPanel.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardDataView.h"
#include "cards/CardTopPanels.h"
#include "engine/anim/Animator.h"
#include <cmath>
#include "cards/CardParameterDataView.h"
#include "cards/CardViewKit.h"
#include "cards/CharaStandViews.h"
#include "cards/ModalViews.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppSound.h"
#include "data/define/DefineMessage.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/nav/PreDownload.h"
#include "frame/options/CardOptions.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/ImageAccess.h"
#include "net/access/NetServices.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/TapView.h"

namespace Performances {

namespace {

// References may be unset in a layout, so a missing group is skipped here and callers can pass
// Get() directly.
void Fade(CanvasGroup* g, float a) {
    if (g != nullptr) g->SetAlpha(a);
}

void SetOn(const Handle<SceneObject>& o, bool on) { UtilComponent::SetActive(o.Get(), on); }

}  // namespace

// ---- evolution -------------------------------------------------------------

Observable<Unit> CardEvolvePerformer::Initialize(std::shared_ptr<CardEvolveModel> m) {
    // Starts or restarts the evolution show and returns the signal that fires once the player has
    // tapped the result away. The caller subscribes after this returns, which is early enough
    // because completion needs a tap handled in OnUpdate.
    model = std::move(m);
    if (model) {
        if (CardDataViewM* v = beforeCardData.Get(); v && model->beforeEvolveCardData)
            v->Init(model->beforeEvolveCardData);
        if (CardDataViewM* v = afterCardData.Get(); v && model->afterEvolveCardData)
            v->Init(model->afterEvolveCardData);
        for (size_t i = 0; i < useItemList.size(); ++i) {
            RawImage* slot = useItemList[i].Get();
            if (slot == nullptr) continue;
            // Slots and items are matched by index. With two items and four slots, slots 0 and 1
            // get a texture and slots 2 and 3 are switched off; items beyond the last slot get no
            // picture but still count in itemNum.
            const bool used = i < model->evolveItemTableList.size();
            slot->object()->SetActive(used);
            if (used) {
                slot->SetTexture(model->evolveItemTableList[i].itemTexture);
                slot->SetUvRect(model->evolveItemTableList[i].itemUv);
            }
        }
        // Must be set before the OnStart trigger below, because SetTrigger hands this number to
        // the animator.
        itemNum = static_cast<int32_t>(model->evolveItemTableList.size());
    }
    // All three flags are cleared so that the performer can be initialized again; a leftover
    // ended_ would swallow the completion of the next run.
    isResultView = false;
    ended_ = false;
    tapConsumed_ = false;
    SetTrigger("OnStart");
    // The stand-in timeline: the card before, then the card after, then the
    // result view.
    Fade(beforeGroup.Get(), 1);
    Fade(afterGroup.Get(), 0);
    // The cross-fade begins at half of resultSeconds and lasts a quarter of it. With 4 seconds,
    // the old card stays until 2, the new one is fully in at 3, and the result view opens at 4.
    Sequence& run = BeginSilentRun();
    if (CanvasGroup* g = beforeGroup.Get())
        run.Insert(resultSeconds * 0.5f, Tweens::DoFade(g, 0, resultSeconds * 0.25f));
    if (CanvasGroup* g = afterGroup.Get())
        run.Insert(resultSeconds * 0.5f, Tweens::DoFade(g, 1, resultSeconds * 0.25f));
    Handle<CardEvolvePerformer> self(this);
    run.InsertCallback(resultSeconds, [self] {
        if (auto* p = self.Get()) p->OnResult();
    });
    // OnUpdate ignores taps until this is set, so a tap made before the show exists cannot skip or
    // finish it.
    started_ = true;
    return onComplete.AsObservable();
}

// Each trigger is recorded even when there is no animator. ItemNum is written before the trigger
// fires, so the state that the trigger leads to already sees the right item count.
void CardEvolvePerformer::SetTrigger(const std::string& name) {
    triggers.push_back(name);
    if (Animator* a = mainAnimator) {
        a->SetInteger("ItemNum", itemNum);
        a->SetTrigger(name);
    }
}

// Reached from the timed callback or from a skip. It sets both alphas outright, so the end picture
// is the same however far the cross-fade had come.
void CardEvolvePerformer::OnResult() {
    isResultView = true;
    Fade(beforeGroup.Get(), 0);
    Fade(afterGroup.Get(), 1);
}

void CardEvolvePerformer::OnMovieSkip() {
    if (isResultView) return;
    SetTrigger("OnClickSkip");
    // The running fades are killed before OnResult writes the final alphas; otherwise they could
    // go on changing them afterwards.
    KillSequence();
    OnResult();
}

// Several taps can arrive while the end delay runs. ended_ lets only the first through, so
// completion is reported once per Initialize.
void CardEvolvePerformer::OnCompleteRun() {
    if (ended_) return;
    ended_ = true;
    Wait(kEndDelay, Report());
}

// A tap during the film skips to the result, and the next tap finishes. If the film ran to its end
// untouched, the first tap already finishes. The branch is chosen before tapConsumed_ is set, so
// one press cannot both skip and finish.
void CardEvolvePerformer::OnUpdate() {
    if (!started_ || !ObservableGestureTrigger::PrimaryPointerDown()) return;
    if (isResultView && tapConsumed_) OnCompleteRun();
    else if (!isResultView && !tapConsumed_) OnMovieSkip();
    else if (isResultView) OnCompleteRun();
    tapConsumed_ = true;
}

const FieldTable& CardEvolvePerformer::Fields() {
    // The table is built on the first call and shared by later ones, which is why a reference to
    // it can be returned. The other Fields methods here work the same way.
    static const FieldTable table = FieldTableOf<CardEvolvePerformer>("CardEvolvePerformer");
    return table;
}

// ---- item icons ------------------------------------------------------------

void CardEvolveIconChild::Setup(const std::vector<AssetRef<Texture2D>>& textures, const std::vector<RectF>& rects) {
    // Images, textures and rects are parallel lists that may differ in length. An image without a
    // texture is left as it is, and one without a rect keeps its current UV area.
    for (size_t i = 0; i < itemImage.size(); ++i) {
        RawImage* image = itemImage[i].Get();
        if (image == nullptr || i >= textures.size()) continue;
        image->SetTexture(textures[i]);
        if (i < rects.size()) image->SetUvRect(rects[i]);
    }
}

// Puts the icons back to their starting state: invisible, enlarged to about 1.43 times, and at
// their ring positions. The position has to be restored because Inhale moves the icons away from
// it.
void CardEvolveIconChild::InitializeSettings() {
    for (size_t i = 0; i < children.size(); ++i) {
        CanvasGroup* g = children[i].Get();
        if (g == nullptr) continue;
        g->SetAlpha(0);
        g->object()->transform()->SetLocalScale({1 / 0.7f, 1 / 0.7f, 1});
        if (i < itemDefaultPositions.size()) g->object()->transform()->SetLocalPosition(itemDefaultPositions[i]);
        g->object()->SetActive(true);
    }
}

SequencePtr CardEvolveIconChild::Run() {
    // Every icon together: each tween is placed at the start, so its delay
    // counts from there (joined, the delays would chain and the icons would
    // come in one after another).
    SequencePtr s = Tweens::CreateSequence();
    for (const auto& h : children)
        if (CanvasGroup* g = h.Get()) {
            s->Insert(0, GoFade(g, fadeIn));
            s->Insert(0, GoScale(g->object()->transform(), scaleInItem));
        }
    return s;
}

SequencePtr CardEvolveIconChild::Inhale() {
    SequencePtr s = Tweens::CreateSequence();
    for (const auto& h : children) {
        CanvasGroup* g = h.Get();
        if (g == nullptr) continue;
        // The length is copied into the callback, so the sound timing does not reach back into
        // this component when it runs.
        const float seconds = fadeOut.Duration;
        s->AppendCallback([seconds] {
            PlaySe("se_main_0246");
            Wait(seconds, [] { PlaySe("se_main_0247"); });
        });
        // Each icon's fade is appended while its scale and move are joined to it, so one icon
        // shrinks, fades and travels as a unit and the next follows after it. Three icons
        // therefore give three rounds, each with its own pair of sounds. This is the opposite of
        // Run, which brings all icons in together.
        s->Append(GoFade(g, fadeOut));
        s->Join(GoScale(g->object()->transform(), scaleOutItem));
        s->Join(GoLocalMove(g->object()->transform(), vectorSet));
    }
    return s;
}

void CardEvolveIconChild::End() {
    for (const auto& h : children)
        if (CanvasGroup* g = h.Get()) g->SetAlpha(0);
}

const FieldTable& CardEvolveIconChild::Fields() {
    static const FieldTable table = FieldTableOf<CardEvolveIconChild>("CardEvolveIconChild");
    return table;
}

// Picks the group laid out for this many items, where index is the item count minus one. Run,
// Inhale, End and InitializeSettings act on the chosen group alone, so this has to come before
// them.
void CardEvolveIcon::Initialize(int32_t index, const std::vector<AssetRef<Texture2D>>& textures,
                                const std::vector<RectF>& rects) {
    targetIcon = nullptr;
    if (cardEvolveIconChild.empty()) return;
    // A step with no spent item, or more than the largest group holds, takes
    // the nearest group instead of indexing past the list.
    const int32_t groups = static_cast<int32_t>(cardEvolveIconChild.size());
    // With four groups, three items give index 2 and the third group. No items give -1, which
    // becomes 0, and six items give 5, which becomes 3, so the last group shows the first four
    // textures.
    const int32_t at = std::clamp(index, 0, groups - 1);
    for (int32_t i = 0; i < groups; ++i)
        if (CardEvolveIconChild* child = cardEvolveIconChild[i].Get()) child->object()->SetActive(i == at);
    targetIcon = cardEvolveIconChild[at];
    if (CardEvolveIconChild* child = targetIcon.Get()) child->Setup(textures, rects);
}

void CardEvolveIcon::InitializeSettings() {
    if (CardEvolveIconChild* child = targetIcon.Get()) child->InitializeSettings();
}

SequencePtr CardEvolveIcon::Run() {
    CardEvolveIconChild* child = targetIcon.Get();
    // Without a target an empty sequence is returned instead of null, so the caller can join the
    // result without checking it.
    return child ? child->Run() : Tweens::CreateSequence();
}

SequencePtr CardEvolveIcon::Inhale() {
    CardEvolveIconChild* child = targetIcon.Get();
    return child ? child->Inhale() : Tweens::CreateSequence();
}

void CardEvolveIcon::End() {
    if (CardEvolveIconChild* child = targetIcon.Get()) child->End();
}

// Switches off every group, then clears the icons of the chosen one. Only Initialize turns a group
// on again; InitializeSettings activates the icons inside a group, not the group itself.
void CardEvolveIcon::Kill() {
    for (const auto& h : cardEvolveIconChild)
        if (CardEvolveIconChild* child = h.Get()) child->object()->SetActive(false);
    End();
}

const FieldTable& CardEvolveIcon::Fields() {
    static const FieldTable table = FieldTableOf<CardEvolveIcon>("CardEvolveIcon");
    return table;
}

// ---- over-limit ------------------------------------------------------------

Observable<Unit> CardOverLimitPerformer::Initialize(std::shared_ptr<CardOverLimitModel> m) {
    model = std::move(m);
    // A null model counts as no items. The show still runs then, with whatever the card view
    // already holds.
    itemNum = model ? model->ItemsCount() : 0;
    std::vector<AssetRef<Texture2D>> textures;
    std::vector<RectF> rects;
    if (model)
        for (const auto& t : model->cardOverLimitItemTable) {
            textures.push_back(t.itemTexture);
            rects.push_back(t.itemUv);
        }
    // The icon group must be chosen before Run, because Run resets and animates the group that is
    // the target at that moment.
    if (CardEvolveIcon* icons = cardEvolveIcon.Get()) icons->Initialize(itemNum - 1, textures, rects);
    Run();
    return onComplete.AsObservable();
}

// Brings every animated part to the state the first sequence starts from, whatever an earlier show
// left behind. The tweens built in Run and PetalRelease set out from these positions, scales and
// alphas, so a changed value here moves the start of the matching animation.
void CardOverLimitPerformer::InitializeSettings() {
    for (auto* o : {&particleFall, &particleRise, &particleRelease, &particleLine, &background, &cardGlitter})
        SetOn(*o, false);
    if (CardDataViewM* v = cardDataView.Get(); v && model && model->cardData) v->Init(model->cardData);
    if (CanvasGroup* c = card.Get()) {
        c->SetAlpha(0);
        c->object()->transform()->SetLocalPosition({0, 0, 0});
        c->object()->transform()->SetLocalScale({1.1f, 1.1f, 1});
    }
    Fade(cardEmit.Get(), 0);
    if (SceneObject* ring = iconRing.Get()) {
        ring->transform()->SetLocalPosition({0, 0, 0});
        ring->transform()->SetLocalScale({0.9f, 0.9f, 1});
        ring->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    if (CardEvolveIcon* icons = cardEvolveIcon.Get()) icons->InitializeSettings();
    // The captions start 50 units to either side of the middle, text1 on the left and text2 on the
    // right, and slide along x while they fade in during the release.
    if (CanvasGroup* t = text1.Get()) {
        t->SetAlpha(0);
        t->object()->transform()->SetLocalPosition({-50, -270, 0});
    }
    if (CanvasGroup* t = text2.Get()) {
        t->SetAlpha(0);
        t->object()->transform()->SetLocalPosition({50, -270, 0});
    }
    motifPosX = 3;
    Fade(backgradation.Get(), 0);
    Fade(fader.Get(), 0);
    // Clearing this lets PetalRelease run again; it lets itself through only once for each reset.
    skipFlag = false;
}

// First half of the show: the card and the icon ring come in, the icons are drawn into the card,
// the glow rises, and after half a second PetalRelease takes over. Appended steps follow one
// another, and joined ones run alongside the step before them. The callbacks go through a handle
// and look the performer up again, since it may be gone by the time they run.
void CardOverLimitPerformer::Run() {
    PlaySe("se_main_0245");
    InitializeSettings();
    // Taps count as skips from here until SkipPerformance or PetalRelease changes the state.
    tap_ = Tap::Skip;
    Handle<CardOverLimitPerformer> self(this);
    own_ = Tweens::CreateSequence();
    Sequence& s = *own_;
    s.AppendCallback([self] {
        if (auto* p = self.Get()) SetOn(p->particleFall, true);
    });
    CanvasGroup* c = card.Get();
    CardEvolveIcon* icons = cardEvolveIcon.Get();
    if (c != nullptr) {
        s.Append(GoFade(c, fadeIn));
        s.Join(GoScale(c->object()->transform(), scaleInCard1));
    }
    if (SceneObject* ring = iconRing.Get()) s.Join(GoScale(ring->transform(), scaleInIcons1));
    if (icons != nullptr) s.Join(icons->Run());
    if (c != nullptr) s.Append(GoScale(c->object()->transform(), scaleInCard2));
    // The card's second scaling runs alongside the icons being drawn in, so the two read as one
    // movement.
    if (icons != nullptr) s.Join(icons->Inhale());
    s.AppendCallback([self] {
        if (auto* p = self.Get()) {
            SetOn(p->particleRise, true);
            PlaySe("se_main_0248");
        }
    });
    if (CanvasGroup* glow = cardEmit.Get()) s.Append(GoFade(glow, fadeIn));
    // The icons are hidden only after the glow has come up.
    s.AppendCallback([self] {
        if (auto* p = self.Get())
            if (CardEvolveIcon* i = p->cardEvolveIcon.Get()) i->End();
    });
    s.AppendInterval(0.5f);
    s.AppendCallback([self] {
        if (auto* p = self.Get()) p->PetalRelease();
    });
    s.SetLink(object());
}

// Cuts the first half short. Falling and rising effects go off, the icons vanish, and the sequence
// that would have led to PetalRelease is killed, so the release has to be started by hand below.
void CardOverLimitPerformer::SkipPerformance() {
    SetOn(particleRise, false);
    SetOn(particleFall, false);
    if (CardEvolveIcon* icons = cardEvolveIcon.Get()) icons->Kill();
    // Only this show's own tweens stop (the rest of the screen keeps its
    // animations), then the release starts on the next frame.
    if (own_) own_->Kill();
    own_ = nullptr;
    StopSe();
    Handle<CardOverLimitPerformer> self(this);
    Wait(0, [self] {
        if (auto* p = self.Get()) p->PetalRelease();
    });
}

// Second half, entered from the end of the first sequence or from a skip. skipFlag makes the first
// caller win, so the release sound and animation cannot start twice.
void CardOverLimitPerformer::PetalRelease() {
    if (skipFlag) return;
    skipFlag = true;
    PlaySe("se_main_0249");
    // Set before the release animation is built, so a tap can already end the show while the
    // petals and captions are still moving.
    tap_ = Tap::End;
    Handle<CardOverLimitPerformer> self(this);
    own_ = Tweens::CreateSequence();
    Sequence& s = *own_;
    s.AppendCallback([self] {
        if (auto* p = self.Get()) {
            SetOn(p->background, true);
            SetOn(p->particleRelease, true);
            SetOn(p->cardGlitter, true);
        }
    });
    // The backdrop's fade leads, and the card's scaling and rise and the fading glow are joined to
    // it. The line effect and the captions wait until that block is over.
    if (CanvasGroup* back = backgradation.Get()) s.Append(GoFade(back, fadeInBack));
    if (CanvasGroup* c = card.Get()) {
        s.Join(GoScale(c->object()->transform(), scaleOutCard));
        s.Join(GoLocalMoveY(c->object()->transform(), floatCard));
    }
    if (CanvasGroup* glow = cardEmit.Get()) s.Join(GoFade(glow, fadeOut));
    s.AppendCallback([self] {
        if (auto* p = self.Get()) SetOn(p->particleLine, true);
    });
    if (CanvasGroup* t = text1.Get()) {
        s.Append(GoFade(t, fadeInText));
        s.Join(GoLocalMoveX(t->object()->transform(), slideText1));
    }
    if (CanvasGroup* t = text2.Get()) {
        s.Join(GoFade(t, fadeInText));
        s.Join(GoLocalMoveX(t->object()->transform(), slideText2));
    }
    // The motif's fade position runs from 3 to -2 in 4 s.
    s.Append(Tweens::To([self] { return self.Get() ? self.Get()->motifPosX : 0.0f; },
                        [self](const float& v) {
                            if (auto* p = self.Get()) p->motifPosX = v;
                        },
                        -2, 4));
    s.SetLink(object());
}

// Fades to black and reports completion from the end of that sequence. Moving tap_ to Done first
// makes further taps do nothing, so the report is sent once. Without a fader the sequence holds
// only the report.
void CardOverLimitPerformer::End() {
    if (tap_ == Tap::Done) return;
    tap_ = Tap::Done;
    SequencePtr s = Tweens::CreateSequence();
    if (CanvasGroup* f = fader.Get()) s->Append(GoFade(f, fadeOutAlpha));
    s->AppendCallback(Report());
    s->SetLink(object());
    // Stored in running_ and not in own_, so the release sequence kept there is not replaced while
    // the fade runs.
    running_.push_back(s);
}

// The tap state moves from Skip to None, End and Done. A skip sets None at once, so taps made
// before the delayed PetalRelease are ignored; PetalRelease then sets End, and the next tap closes
// the show. Without a skip, the state goes straight from Skip to End.
void CardOverLimitPerformer::OnUpdate() {
    if (!ObservableGestureTrigger::PrimaryPointerDown()) return;
    if (tap_ == Tap::Skip && !skipFlag) {
        tap_ = Tap::None;
        SkipPerformance();
    } else if (tap_ == Tap::End) {
        End();
    }
}

const FieldTable& CardOverLimitPerformer::Fields() {
    static const FieldTable table = FieldTableOf<CardOverLimitPerformer>("CardOverLimitPerformer");
    return table;
}

}  // namespace Performances

// ---- the panel -------------------------------------------------------------

namespace {

using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;
using REWARD = CardAwakeningRewardInfo::REWARD_TYPE;

// Looks the card up in the user's data at the time of the call, so the result is the current
// record and not the one saved before the awakening. Null means that the card is not held.
std::shared_ptr<UserCardData> HeldCard(int32_t cardId) {
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(cardId);
    return it == cards.end() ? nullptr : it->second;
}

// Picks a voice cue of the card's character for the given action. An empty string means that there
// is none, and both result modals test for that before playing.
std::string CardVoice(const UserCardData& card, const std::string& action) {
    VoiceFileList files;
    VoiceMap voices;
    const int32_t chara = card.chara_id();
    AppVoiceManager::instance().GetAvailable({chara}, "card", files, voices);
    auto it = voices.find(chara);
    VoiceRecordPtr voice = AppVoiceManager::Random(it == voices.end() ? nullptr : &it->second, action, nullptr);
    return voice ? voice->cue_name : "";
}

}  // namespace

// Decides where closing the result leads. While steps remain, rebuildPage is false and the list is
// empty, so the caller just goes back. For a completed card coming from the detail panel, the list
// is top, full card list, detail; coming from the list panel, it is top and the awakening list.
// With any other origin rebuildPage is true and the list stays empty.
std::vector<std::shared_ptr<PanelDisplayOption>> CardAwakeningPerformerPlayerPanelController::ClosePanels(
    const UserCardData& card, DEFINE_APP::PANEL_ID backPanelId, bool& rebuildPage) {
    rebuildPage = CardAwakening::IsComplete(card);
    std::vector<std::shared_ptr<PanelDisplayOption>> panels;
    if (!rebuildPage) return panels;
    if (backPanelId == DEFINE_APP::PANEL_ID::CARD_DETAIL) {
        panels.push_back(std::make_shared<CardTopPanelDisplayOption>());
        panels.push_back(std::make_shared<CardListPanelDisplayOption>(CARD_LIST_VIEW_STATE::VIEW_ALL));
        panels.push_back(std::make_shared<CardDetailPanelDisplayOption>(card.card_id(), false, false, true));
    } else if (backPanelId == DEFINE_APP::PANEL_ID::CARD_LIST) {
        panels.push_back(std::make_shared<CardTopPanelDisplayOption>());
        panels.push_back(std::make_shared<CardListPanelDisplayOption>(CARD_LIST_VIEW_STATE::VIEW_AWAKENING));
    }
    return panels;
}

void CardAwakeningPerformerPlayerPanelController::ViewActionPrep() {
    auto option = GetOption<CardAwakeningPerformerPlayerPanelDisplayOption>();
    if (option) {
        awakeningRewardList = option->rewardInfoList;
        awakeningType = option->awakeningType;
        backPanelId = option->backPanelId;
        oldUserCardData = option->oldUserCardData;
    }
    cardId = oldUserCardData ? oldUserCardData->card_id() : 0;
    // oldUserCardData is the record from before the awakening and userCardData the one held now.
    // The evolution show needs both, one for each side of the cross-fade.
    userCardData = HeldCard(cardId);
    const bool evolve = awakeningType == TYPE::EVOLVE;
    // Only the performer of this track stays active; the other one's object is switched off.
    if (auto* p = cardEvolvePerformer.Get()) p->object()->SetActive(evolve);
    if (auto* p = cardOverlimitPerformer.Get()) p->object()->SetActive(!evolve);
    viewItemInfoGroupSpendList.clear();
    if (userCardData) {
        const auto* steps = MasterTables::instance().cardAwakening()->Find(cardId);
        int32_t group = 0;
        if (steps != nullptr) {
            const auto& ids = evolve ? (*steps)->evolveSpendIds() : (*steps)->overlimitSpendIds();
            const int32_t n = evolve ? userCardData->evolve_count() : userCardData->overlimit_count();
            if (n >= 0 && n < static_cast<int32_t>(ids.size())) group = ids[n];
        }
        std::shared_ptr<ResourceDownLoad> keeper = option ? option->preDownload()->keeper() : nullptr;
        // The new illustration is requested only when the evolution really changed the
        // illustration type; otherwise the old and the new card use the same picture.
        if (evolve && keeper && oldUserCardData->illust_type() != userCardData->illust_type())
            keeper->AddImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_M, cardId, userCardData->illust_type(),
                             DEFINE_APP::ACCESS::LOADER_TYPE::None);
        auto spend = ItemGroupTables::instance().itemGroupSpend();
        // Only rows of type ITEM become icons in the show. Group 0 stands for no spend group and
        // leaves the list empty.
        if (const auto* rows = group != 0 ? spend->Find(group) : nullptr)
            for (const auto& [id, row] : *rows)
                if (row->item_type == DEFINE_APP::ITEM_TYPE::ITEM) viewItemInfoGroupSpendList.push_back(row);
        // Voice sheets are requested only for cards that are not nocta, which matches the result
        // modals, where such cards play no voice.
        const auto mst = userCardData->mstCard();
        if (option && mst && !mst->isNocta())
            for (const std::string& sheet : CharaStandViews::CueSheets(mst->chara_id, "card"))
                option->preDownload()->AddAcb(sheet, IPreDownload::BIND_TEMP, true);
    }
    // Called last, so the image and voice requests above are already registered when the base step
    // runs.
    PanelController::ViewActionPrep();
}

// Collects one thumbnail per spent item and delays the base instantiate step until each has
// reported through ThumbnailReady. With three items, two from the atlas and one from a file, the
// counter reaches 2 during the loop and the base step runs when the file arrives.
void CardAwakeningPerformerPlayerPanelController::ViewActionInstantiate() {
    itemResultInstancesList.clear();
    totalDlCnt = 0;
    // The target is fixed before the loop, because atlas sprites report at once; counted up along
    // the way, the first one would already look like the last.
    maxDlCnt = static_cast<int32_t>(viewItemInfoGroupSpendList.size());
    instantiated_ = false;
    if (maxDlCnt == 0) {
        instantiated_ = true;
        PanelController::ViewActionInstantiate();
        return;
    }
    Handle<CardAwakeningPerformerPlayerPanelController> self(this);
    for (const auto& item : viewItemInfoGroupSpendList) {
        auto thumb = std::make_shared<ItemResultInstance>();
        // Added in spend order before any loading starts, so the icon order does not depend on
        // which download finishes first.
        itemResultInstancesList.push_back(thumb);
        const int32_t type = static_cast<int32_t>(item->item_type);
        SpriteAtlas* atlas = itemSpriteAtlas.empty() ? nullptr : SpriteAtlas::GetSpriteAtlas(itemSpriteAtlas);
        AssetRef<Sprite> sprite =
            atlas ? atlas->GetSprite(DEFINE_APP::FILE::GetItemAtlasSpriteName(type, item->item_id, false))
                  : AssetRef<Sprite>{};
        // A sprite found in the atlas needs no download, so it is counted right away.
        if (sprite && sprite->texture()) {
            const RectF r = sprite->rect();
            const float w = static_cast<float>(sprite->texture()->width());
            const float h = static_cast<float>(sprite->texture()->height());
            thumb->textureThumbnail = sprite->texture();
            // Turns the sprite's pixel rect into fractions of the whole texture. A 64 by 64 sprite
            // at (128, 256) in a 512 by 1024 texture becomes x 0.25, y 0.25, width 0.125, height
            // 0.0625.
            thumb->thumbnailUv = {r.x / w, r.y / h, r.width / w, r.height / h};
            ThumbnailReady();
            continue;
        }
        const std::string file = Format("item/item_{0}_{1}.png", type, item->item_id);
        // The thumbnail is held by the callback itself, while the panel is reached through a
        // handle, so an answer that comes after the panel has gone still writes to valid memory
        // and counts nothing.
        auto done = [self, thumb](AssetRef<Texture2D> texture) {
            thumb->textureThumbnail = texture ? texture : Texture2D::whiteTexture();
            if (auto* c = self.Get()) c->ThumbnailReady();
        };
        auto access = ImageAccess::Create(
            file, [done](const std::shared_ptr<ImageAccess>&, const AssetRef<Texture2D>& t) { done(t); },
            [done, file](const std::shared_ptr<Access>&) {
                AppDebug::Log("item thumbnail " + file + " did not load; a white one stands in",
                              AppDebug::LogType::Develop);
                done({});
            });
        // A request that cannot be queued is counted as finished with the white texture. Otherwise
        // the counter would never reach its target and the panel would stay waiting.
        if (!ImageAccess::Queue(access)) done({});
    }
}

void CardAwakeningPerformerPlayerPanelController::ThumbnailReady() {
    // Checking instantiated_ first means that a late report neither counts nor runs the base step
    // a second time.
    if (instantiated_ || ++totalDlCnt < maxDlCnt) return;
    instantiated_ = true;
    PanelController::ViewActionInstantiate();
}

// Prepares the result modal, then starts the performer of the chosen track and opens the modal
// when it completes. The modal option has to exist first, because the completion callback reads
// resultModal.
void CardAwakeningPerformerPlayerPanelController::ViewActionWillAppear() {
    Handle<CardAwakeningPerformerPlayerPanelController> self(this);
    resultModal = CardAwakeningResultModalDisplayOption::Make(awakeningType, cardId, awakeningRewardList, [self] {
        if (auto* c = self.Get()) c->OnCloseBtnCallback();
    });
    std::vector<Performances::CardEvolveItemTable> tables;
    for (const auto& t : itemResultInstancesList) tables.push_back({t->textureThumbnail, t->thumbnailUv});
    auto open = [self] {
        auto* c = self.Get();
        SceneMonoManager* scene = AppMgrs::scene();
        if (c != nullptr && scene != nullptr && c->resultModal) scene->ShowModal(c->resultModal);
    };
    if (awakeningType == TYPE::OVERLIMIT) {
        if (auto* p = cardOverlimitPerformer.Get()) {
            auto model = std::make_shared<Performances::CardOverLimitModel>();
            model->cardData = userCardData;
            model->cardOverLimitItemTable = tables;
            // First() limits the subscription to one completion, so the modal opens once for this
            // run. The subscription is kept with the performer's disposables.
            p->disposables.Add(p->Initialize(model).First().Subscribe(open));
        }
    } else if (auto* p = cardEvolvePerformer.Get()) {
        auto model = std::make_shared<Performances::CardEvolveModel>();
        model->beforeEvolveCardData = oldUserCardData;
        model->afterEvolveCardData = userCardData;
        model->evolveItemTableList = tables;
        p->disposables.Add(p->Initialize(model).First().Subscribe(open));
    }
    PanelController::ViewActionWillAppear();
}

// Runs after the result modal is closed and reads the held record afresh, because whether the card
// is complete decides between rebuilding the page and stepping back. Without a scene or a held
// card it does nothing.
void CardAwakeningPerformerPlayerPanelController::OnCloseBtnCallback() {
    SceneMonoManager* scene = AppMgrs::scene();
    const std::shared_ptr<UserCardData> card = HeldCard(cardId);
    if (scene == nullptr || !card) return;
    bool rebuild = false;
    auto panels = ClosePanels(*card, backPanelId, rebuild);
    if (rebuild) scene->NextMulti(std::make_shared<CardPageDisplayOption>(), std::move(panels), true);
    else scene->BackPanel(DEFINE_APP::PANEL_ID::NONE);
}

const FieldTable& CardAwakeningPerformerPlayerPanelController::Fields() {
    static const FieldTable table =
        FieldTableOf<CardAwakeningPerformerPlayerPanelController>("CardAwakeningPerformerPlayerPanelController");
    return table;
}

// ---- result modals ---------------------------------------------------------

std::shared_ptr<CardAwakeningResultModalDisplayOption> CardAwakeningResultModalDisplayOption::Make(
    TYPE type, int32_t cardId, AwakeningRewardList rewards, std::function<void()> onClose) {
    // The track selects the prefab path, and with it which of the two result controllers will read
    // this option.
    std::shared_ptr<CardAwakeningResultModalDisplayOption> o(
        new CardAwakeningResultModalDisplayOption(type == TYPE::OVERLIMIT ? kOverlimitPrefabPath : kEvolvePrefabPath));
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->cardId = cardId;
    o->rewardInfoList = std::move(rewards);
    // One button option serves both the close button and the curtain, so a press beside the window
    // does the same as the button. The two keys match the entries that ResultRoot puts in
    // BtnCompTable.
    auto close = std::make_shared<ModalBtnOption>(
        "閉じる", DEFINE_APP::SE_ID::CANCEL,
        [run = std::move(onClose)](const std::shared_ptr<ModalDisplayOption>&) {
            if (run) run();
        },
        true);
    close->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::CANCEL] = close;
    (*o->action)[BTN_TYPE::CURTAIN] = close;
    return o;
}

// Fills the first free line. Empty text takes no line, and a third message is dropped because
// there are only two.
void CardEvolveResultModalController::SetRewardMessage(const std::string& text) {
    if (reward1.empty()) reward1 = text;
    else if (reward2.empty()) reward2 = text;
}

void CardEvolveResultModalController::ViewActionPrep() {
    auto option = std::dynamic_pointer_cast<CardAwakeningResultModalDisplayOption>(modalDispOpt());
    // The name comes from the master table, so the message can name the card even if no held
    // record is found. The card picture and the voice do need the held record.
    const auto* row = option ? MasterTables::instance().card()->Find(option->cardId) : nullptr;
    const std::shared_ptr<MstCardData> mst = row ? *row : nullptr;
    isNocta = mst && mst->isNocta();
    CardViewKit::SetText(txtResultMessage,
                         Format(DEFINE_MESSAGE::CARD::CARD_EVOLVE_RESULT, mst ? mst->name : std::string()));
    reward1.clear();
    reward2.clear();
    // Hidden by default and shown again only when a reward is an illustration and the card is
    // held, so a story or costume step shows text alone.
    if (CardDataView* v = cardDataView.Get()) v->object()->SetActive(false);
    const std::shared_ptr<UserCardData> card = option ? HeldCard(option->cardId) : nullptr;
    if (option)
        for (const auto& reward : option->rewardInfoList) {
            switch (reward->rewardType) {
                case REWARD::REWARD_TYPE_ILLUST:
                    if (CardDataView* v = cardDataView.Get(); v && card) {
                        v->Init(card);
                        v->SetActiveLv(false);
                        v->object()->SetActive(true);
                    }
                    break;
                case REWARD::REWARD_TYPE_STORY:
                case REWARD::REWARD_TYPE_MOVIE:
                case REWARD::REWARD_TYPE_COSTUME: SetRewardMessage(reward->rewardResultName); break;
                default: break;
            }
        }
    // Both labels are always written, and a label without text is switched off, so nothing from an
    // earlier opening stays visible.
    for (auto [text, value] : {std::pair{&txtRewardMessage1, &reward1}, std::pair{&txtRewardMessage2, &reward2}}) {
        CardViewKit::SetText(*text, *value);
        if (Text* t = text->Get()) t->object()->SetActive(!value->empty());
    }
    voiceCueName = !isNocta && card ? CardVoice(*card, "evolve") : "";
    ModalController::ViewActionPrep();
}

// The cue was chosen during preparation but plays only now, when the modal has appeared.
void CardEvolveResultModalController::ViewActionDidAppear() {
    ModalController::ViewActionDidAppear();
    if (!isNocta && !voiceCueName.empty()) FrameServices::Get().audio->PlayVoice(voiceCueName);
}

const FieldTable& CardEvolveResultModalController::Fields() {
    static const FieldTable table = FieldTableOf<CardEvolveResultModalController>("CardEvolveResultModalController");
    return table;
}

void CardOverlimitResultModalController::ViewActionPrep() {
    auto option = std::dynamic_pointer_cast<CardAwakeningResultModalDisplayOption>(modalDispOpt());
    const std::shared_ptr<UserCardData> card = option ? HeldCard(option->cardId) : nullptr;
    const auto mst = card ? card->mstCard() : nullptr;
    isNocta = mst && mst->isNocta();
    CardViewKit::SetText(txtMessage, Format(DEFINE_MESSAGE::CARD::CARD_OVERLIMIT_RESULT, mst ? mst->name : ""));
    if (CardDataView* v = cardDataView.Get(); v && card) {
        v->Init(card);
        v->SetActiveLv(false);
    }
    // Both skill rows start hidden, and each is shown only if the reward list names that skill.
    UtilComponent::SetActive(objActiveSkill.Get(), false);
    UtilComponent::SetActive(objPassiveSkill.Get(), false);
    const Color increase = CardViewKit::ColorOf(DEFINE_APP::COLOR::increaseColor);
    if (option && card)
        for (const auto& reward : option->rewardInfoList) {
            if (reward->rewardType == REWARD::REWARD_TYPE_LV) {
                // For a level reward, id carries the amount by which the cap rose, and the held
                // card already has the new cap. With max_lv 60 and id 10, the row shows 50 going
                // to 60.
                if (CardParameterDataView* lv = lvParameterDataView.Get())
                    lv->Init(card->max_lv() - reward->id, card->max_lv(), Color::white(), increase);
                continue;
            }
            // Level rewards were handled above, so what is left is an active skill, a passive
            // skill, or a type this modal does not show. The flag then picks the matching label
            // and row.
            const bool active = reward->rewardType == REWARD::REWARD_TYPE_ACTIVE;
            if (!active && reward->rewardType != REWARD::REWARD_TYPE_PASSIVE) continue;
            const auto& text = active ? txtActiveSkillDescription : txtPassiveSkillDescription;
            CardViewKit::SetText(text, "スキル性能アップ");
            if (Text* t = text.Get()) t->SetColor(increase);
            UtilComponent::SetActive((active ? objActiveSkill : objPassiveSkill).Get(), true);
        }
    voiceCueName = !isNocta && card ? CardVoice(*card, "overlimit") : "";
    ModalController::ViewActionPrep();
}

void CardOverlimitResultModalController::ViewActionDidAppear() {
    ModalController::ViewActionDidAppear();
    if (!isNocta && !voiceCueName.empty()) FrameServices::Get().audio->PlayVoice(voiceCueName);
}

const FieldTable& CardOverlimitResultModalController::Fields() {
    static const FieldTable table =
        FieldTableOf<CardOverlimitResultModalController>("CardOverlimitResultModalController");
    return table;
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

CanvasGroup* Group(SceneObject* o) { return o->AddComponent<CanvasGroup>(); }

// Returns null when there is no engine or the template cannot be created; the performers check
// their card views before using them.
CardDataViewM* Medium(SceneObject* parent, float x, float y, float scale) {
    Engine* engine = Engine::current();
    auto* m = engine ? engine->templates().Instantiate<CardDataViewM>(CardDataViewM::kPrefabPath, parent) : nullptr;
    if (m == nullptr) return nullptr;
    m->object()->rect()->SetAnchoredPosition({x, y});
    m->object()->transform()->SetLocalScale({scale, scale, 1});
    return m;
}

// A layer of falling or rising dots standing in for a particle effect.
SceneObject* Particles(const char* name, SceneObject* parent, Color color, int count) {
    SceneObject* layer = Box(name, parent, 0, 0, 1200, 750);
    for (int i = 0; i < count; ++i) {
        // Multiplying the index and taking the remainder scatters the dots without random numbers,
        // so a layer looks the same each time it is built. Dot 0 lies at (-580, -350), dot 1 at
        // (-183, -139) and dot 3 at (-549, 283); x stays within -580 to 579 and y within -350 to
        // 349.
        const float x = static_cast<float>((i * 397) % 1160) - 580;
        const float y = static_cast<float>((i * 211) % 700) - 350;
        Panel("Dot", layer, x, y, 10, 10, color);
    }
    return layer;
}

SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("CardAwakeningPerformerPlayerPanel", parent);
    auto* ctrl = root->AddComponent<CardAwakeningPerformerPlayerPanelController>();
    Panel("Stage", root, 0, 0, 1200, 750, Color{0.08f, 0.07f, 0.14f, 1}, true);

    // Evolution: the card before fades into the card after, the items below.
    SceneObject* evolve = Fill("CardEvolvePerformer", root);
    auto* ep = evolve->AddComponent<Performances::CardEvolvePerformer>();
    Label("EvolveTitle", evolve, 0, 320, 800, 50, "開花", 40, Color{1, 0.7f, 0.8f, 1});
    SceneObject* before = Box("Before", evolve, 0, 40, 300, 400);
    ep->beforeGroup = Group(before);
    ep->beforeCardData = Medium(before, 0, 0, 1);
    SceneObject* after = Box("After", evolve, 0, 40, 300, 400);
    ep->afterGroup = Group(after);
    ep->afterCardData = Medium(after, 0, 0, 1);
    for (int i = 0; i < 4; ++i) {
        // The four slots sit 120 apart, at x -180, -60, 60 and 180. The icons do not take touches.
        auto* raw = Box("ItemImage", evolve, -180.0f + 120 * i, -260, 80, 80)->AddComponent<RawImage>();
        raw->SetRaycastTarget(false);
        ep->useItemList.emplace_back(raw);
    }
    ctrl->cardEvolvePerformer = ep;

    // Over-limit: the card among the icon ring, petals, two captions.
    SceneObject* over = Fill("CardOverLimitPerformer", root);
    auto* op = over->AddComponent<Performances::CardOverLimitPerformer>();
    op->background = Panel("Background", over, 0, 0, 1200, 750, Color{0.2f, 0.15f, 0.35f, 1})->object();
    SceneObject* grad = Panel("Backgradation", over, 0, 0, 1200, 750, Color{0.55f, 0.4f, 0.75f, 0.6f})->object();
    op->backgradation = Group(grad);
    op->particleFall = Particles("ParticleFall", over, Color{0.8f, 0.8f, 1, 0.7f}, 30);
    op->particleRise = Particles("ParticleRise", over, Color{1, 0.9f, 0.5f, 0.8f}, 24);
    op->particleRelease = Particles("ParticleRelease", over, Color{1, 0.6f, 0.75f, 0.9f}, 40);
    op->particleLine = Particles("ParticleLine", over, Color{1, 1, 1, 0.8f}, 12);
    SceneObject* ring = Box("IconRing", over, 0, 30, 600, 600);
    op->iconRing = ring;
    auto* icons = ring->AddComponent<Performances::CardEvolveIcon>();
    // Groups for one to four items, the icons evenly round the card.
    for (int n = 1; n <= 4; ++n) {
        // Groups are added in order of size, so the group for n items has index n - 1.
        // CardOverLimitPerformer relies on this when it passes its item count minus one.
        SceneObject* g = Box("Group" + std::to_string(n), ring, 0, 0, 600, 600);
        auto* child = g->AddComponent<Performances::CardEvolveIconChild>();
        for (int i = 0; i < n; ++i) {
            // The quarter turn added at the end puts the first icon at the top. Four icons then
            // stand at (0, 260), (-260, 0), (0, -260) and (260, 0), and two stand at the top and
            // the bottom.
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n) + 1.5707963f;
            const Vector3 at{260 * std::cos(angle), 260 * std::sin(angle), 0};
            SceneObject* icon = Box("Icon", g, at.x, at.y, 90, 90);
            child->children.emplace_back(Group(icon));
            auto* raw = Box("ItemImage", icon, 0, 0, 80, 80)->AddComponent<RawImage>();
            raw->SetRaycastTarget(false);
            child->itemImage.emplace_back(raw);
            // Pushed in step with children, since InitializeSettings uses the same index for both
            // to bring the icons back to the ring.
            child->itemDefaultPositions.push_back(at);
        }
        icons->cardEvolveIconChild.emplace_back(child);
    }
    op->cardEvolveIcon = icons;
    SceneObject* cardHolder = Box("Card", over, 0, 30, 300, 400);
    op->card = Group(cardHolder);
    // The glow and the glitter are children of the card holder, so they follow the card when it is
    // scaled and lifted.
    SceneObject* emit = Panel("CardEmit", cardHolder, 0, 0, 330, 430, Color{1, 0.95f, 0.7f, 0.6f})->object();
    op->cardEmit = Group(emit);
    op->cardDataView = Medium(cardHolder, 0, 0, 1);
    op->cardGlitter = Panel("CardGlitter", cardHolder, 0, 0, 300, 400, Color{1, 1, 1, 0.15f})->object();
    // Built at the centre for now; InitializeSettings gives both caption boxes their starting
    // places before the show.
    SceneObject* t1 = Box("Text1", over, 0, 0, 400, 60);
    op->text1 = Group(t1);
    Label("Caption", t1, 0, 0, 400, 60, "昇華", 44, Color{1, 0.85f, 0.4f, 1});
    SceneObject* t2 = Box("Text2", over, 0, 0, 400, 60);
    op->text2 = Group(t2);
    Label("Caption", t2, 0, -50, 400, 40, "LV上限UP", 26, Color::white());
    // The panel is opaque black and only its group's alpha is animated: InitializeSettings sets it
    // to 0 and End fades it in.
    op->fader = Group(Panel("Fader", over, 0, 0, 1200, 750, Color{0, 0, 0, 1})->object());
    ctrl->cardOverlimitPerformer = op;
    return root;
}

// Common frame of both result modals: curtain, window and close button. The controller type
// follows the overlimit flag, and callers cast ctrlOut back to that type, so flag and cast have to
// agree.
SceneObject* ResultRoot(const char* name, SceneObject* parent, ModalController*& ctrlOut, bool overlimit,
                        SceneObject*& window) {
    SceneObject* root = SceneObject::CreateRect(name, parent);
    ModalCanvas(root);
    // Anchors from corner to corner with no extra size make the root fill its parent.
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    ModalController* ctrl =
        overlimit ? static_cast<ModalController*>(root->AddComponent<CardOverlimitResultModalController>())
                  : root->AddComponent<CardEvolveResultModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    // The curtain covers the whole screen, so it must neither bounce when pressed nor turn grey
    // when disabled.
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    window = Panel("Window", root, 0, 0, 820, 600, kPaper, true)->object();
    PressModalButton* close =
        PressModalButton::Build("BtnClose", root, 0, -250, 260, 60, "閉じる", Color{0.45f, 0.45f, 0.52f, 1});
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    ctrlOut = ctrl;
    return root;
}

SceneObject* BuildEvolveResult(SceneObject* parent) {
    ModalController* base = nullptr;
    SceneObject* w = nullptr;
    SceneObject* root = ResultRoot("CardEvolveResultModal", parent, base, false, w);
    auto* ctrl = static_cast<CardEvolveResultModalController*>(base);
    Label("Title", w, 0, 250, 760, 60, "開花結果", 30, kInk);
    ctrl->txtResultMessage = Label("TxtResultMessage", w, 0, 190, 760, 40, "", 24, kInk);
    // The card view sits in the layout from the start, and ViewActionPrep decides whether it is
    // shown.
    ctrl->cardDataView = Nested<CardDataView>(CardDataView::kPrefabPath, w, 0, 70);
    ctrl->txtRewardMessage1 = Label("TxtRewardMessage1", w, 0, -50, 760, 36, "", 22, kAccent);
    ctrl->txtRewardMessage2 = Label("TxtRewardMessage2", w, 0, -100, 760, 36, "", 22, kAccent);
    return root;
}

SceneObject* BuildOverlimitResult(SceneObject* parent) {
    ModalController* base = nullptr;
    SceneObject* w = nullptr;
    SceneObject* root = ResultRoot("CardOverlimitResultModal", parent, base, true, w);
    auto* ctrl = static_cast<CardOverlimitResultModalController*>(base);
    Label("Title", w, 0, 250, 760, 60, "昇華結果", 30, kInk);
    ctrl->txtMessage = Label("TxtMessage", w, 0, 190, 760, 40, "", 24, kInk);
    ctrl->cardDataView = Nested<CardDataView>(CardDataView::kPrefabPath, w, -220, 60);
    Label("LblLv", w, 130, 110, 300, 30, "LV上限", 20, kInk);
    ctrl->lvParameterDataView = Nested<CardParameterDataView>(CardParameterDataView::kPrefabPath, w, 130, 70);
    // The label and its description share one box, so a single switch shows or hides the whole
    // skill row.
    SceneObject* active = Box("ObjActiveSkill", w, 130, 0, 400, 40);
    ctrl->objActiveSkill = active;
    Label("Lbl", active, -100, 0, 200, 40, "バトルスキル", 18, kInk);
    ctrl->txtActiveSkillDescription = Label("TxtActiveSkillDescription", active, 90, 0, 200, 40, "", 20, kInk);
    SceneObject* passive = Box("ObjPassiveSkill", w, 130, -50, 400, 40);
    ctrl->objPassiveSkill = passive;
    Label("Lbl", passive, -100, 0, 200, 40, "サポートスキル", 18, kInk);
    ctrl->txtPassiveSkillDescription = Label("TxtPassiveSkillDescription", passive, 90, 0, 200, 40, "", 20, kInk);
    return root;
}

}  // namespace

void CardAwakeningPerformerPlayerPanelController::RegisterTemplate(TemplateRegistry& templates) {
    // The card and parameter views are registered along with the panel because the builders above
    // create them by prefab path.
    CardDataView::RegisterTemplate(templates);
    CardDataViewM::RegisterTemplate(templates);
    CardParameterDataView::RegisterTemplate(templates);
    RegisterOnce(templates, CardAwakeningResultModalDisplayOption::kEvolvePrefabPath, BuildEvolveResult);
    RegisterOnce(templates, CardAwakeningResultModalDisplayOption::kOverlimitPrefabPath, BuildOverlimitResult);
    // Static so that the pointer handed over below stays valid after this function returns.
    static const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CARD_AWAKENING_PERFORMER);
    RegisterOnce(templates, path.c_str(), BuildPanel);
}
