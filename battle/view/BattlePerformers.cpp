/*
 * Plays the battle's staged effects: the start, win and lose screens, support banners, icon glows,
 * the confusion effect and the skill cut-in. Initialize sets up a tween sequence, a particle or an
 * animator and returns onComplete, which emits when that run reaches its end. Sequences usually
 * open with a callback that puts the parts into their starting state, so a performer can be shown
 * again. Callbacks hold a Handle to the performer and do nothing once it is gone. mainSequence
 * holds the run in progress, and starting another or closing kills it first.
 */
#include "battle/view/BattlePerformers.h"

#include "base/util/AppRandom.h"
#include "base/AppDebug.h"
#include "cards/CardDataView.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "ui/effect/MultiOutlineInUIController.h"
#include "model/user/UserCardData.h"
#include "engine/core/Handle.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "frame/core/UtilComponent.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/color/ParticleManager.h"
#include "ui/effect/UiDissolve.h"

namespace Performances {
namespace {

// This helper and the ones below accept null, since a template may lack any of its parts.
void Show(SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}
void Alpha(CanvasGroup* g, float a) {
    if (g != nullptr) g->SetAlpha(a);
}
Transform* TransformOf(Component* c) { return c != nullptr ? c->object()->transform() : nullptr; }

// A missing part of a template leaves its step out: the sequence keeps its
// timing with a pause of the same length.
void Add(Sequence& seq, TweenPtr tween, float duration, bool join) {
    if (tween) {
        if (join) seq.Join(tween);
        else seq.Append(tween);
    } else if (!join) {
        // Only an appended step leaves a pause. A joined one runs beside its predecessor, so if
        // the missing part was the longer of the two, the caller has to make up the difference, as
        // the lose screen does for its particle.
        seq.AppendInterval(duration);
    }
}
// A null group gives a null tween, which Add takes as a missing part.
TweenPtr Fade(CanvasGroup* g, const PerformerBase::DoFade& r) { return g ? PerformerBase::GoFade(g, r) : nullptr; }

template <class T>
Handle<T> HandleOf(T* self) {
    return Handle<T>(self);
}

// A fresh main sequence in place of a running one.
Sequence& NewMain(PerformerBase& p) {
    // Without the kill, a second showing would leave two sequences moving the same parts. The
    // returned reference is for building the steps only; callbacks go through a Handle instead.
    p.KillSequence();
    p.mainSequence = Tweens::CreateSequence();
    return *p.mainSequence;
}

}  // namespace

// ---- start ------------------------------------------------------------------

Observable<Unit> BattleStartPerformer::Initialize(bool isBoss) {
    // Stored because Reset, which runs later from the sequence's first callback, chooses the smoke
    // from it again.
    isBoss_ = isBoss;
    Show(bossSmoke, isBoss);
    Show(enemySmoke, !isBoss);
    PlaySe(isBoss ? "se_main_0014" : "se_main_0013");
    auto self = HandleOf(this);
    Sequence& seq = NewMain(*this);
    seq.AppendCallback([self] {
        if (auto* p = self.Get()) {
            p->Reset();
            Show(p->particleSlashStart, true);
        }
    });
    // The zoom runs in a sequence of its own, so its length does not push back the fades appended
    // to the main one.
    seq.InsertCallback(0, [self] {
        auto* p = self.Get();
        if (p == nullptr || p->textGroup == nullptr) return;
        p->zoom_ = Tweens::CreateSequence();
        p->zoom_->Append(GoScale(p->textGroup->transform(), p->scaleZoomOut));
    });
    Add(seq, Fade(textAdditive, fadeIn), fadeIn.Duration, false);
    Add(seq, Fade(group, fadeIn), fadeIn.Duration, true);
    Add(seq, Fade(textAdditive, fadeOutLinear), fadeOutLinear.Duration, false);
    Add(seq, Fade(textAlpha, fadeInLinear), fadeInLinear.Duration, true);
    // The three slash callbacks sit at fixed times from the start of the sequence, not after the
    // fades, so changing a fade's duration does not move them.
    seq.InsertCallback(slashPreDelay, [self] {
        if (auto* p = self.Get()) Show(p->particleSlashPre, true);
    });
    seq.InsertCallback(slashBottomDelay, [self] {
        if (auto* p = self.Get()) p->BottomSlash();
    });
    // The main sequence itself never emits onComplete; that happens at the end of the sequence
    // TopSlash builds. If this callback is not reached, whoever waits for the start screen keeps
    // waiting.
    seq.InsertCallback(slashTopDelay, [self] {
        if (auto* p = self.Get()) p->TopSlash();
    });
    return onComplete.AsObservable();
}

// Trades textAlpha for the two halves, fading it out while textTopGroup and textBottomGroup fade
// in, then slides the bottom half sideways and fades it on the way. The top half stays in place
// until TopSlash. The steps live in bottom_, apart from the main sequence, because the two slashes
// may overlap.
void BattleStartPerformer::BottomSlash() {
    Show(particleSlashBottom, true);
    if (particleCommonEffect != nullptr) particleCommonEffect->PlayParticle();
    bottom_ = Tweens::CreateSequence();
    Add(*bottom_, Fade(textAlpha, fadeOutShort), fadeOutShort.Duration, false);
    Add(*bottom_, Fade(textTopGroup, fadeInShort), fadeInShort.Duration, true);
    Add(*bottom_, Fade(textBottomGroup, fadeInShort), fadeInShort.Duration, true);
    Add(*bottom_, textBottomGroup ? GoLocalMoveX(TransformOf(textBottomGroup), positionOutBottom) : nullptr,
        positionOutBottom.Duration, false);
    Add(*bottom_, Fade(textBottomGroup, fadeOut), fadeOut.Duration, true);
}

// Sends the top half away like the bottom one, then fades the whole group and emits onComplete,
// which ends the start screen.
void BattleStartPerformer::TopSlash() {
    Show(particleSlashTop, true);
    if (particleCommonEffect != nullptr) {
        Show(particleCommonEffect->object(), true);
        particleCommonEffect->PlayParticle();
    }
    auto self = HandleOf(this);
    top_ = Tweens::CreateSequence();
    Add(*top_, Fade(textTopText, fadeOutShort), fadeOutShort.Duration, false);
    Add(*top_, textTopGroup ? GoLocalMoveX(TransformOf(textTopGroup), positionOutTop) : nullptr,
        positionOutTop.Duration, false);
    Add(*top_, Fade(textTopGroup, fadeOut), fadeOut.Duration, true);
    // Appended, not joined: the group starts to fade only when the top half has finished leaving.
    Add(*top_, Fade(group, fadeOut), fadeOut.Duration, false);
    top_->AppendCallback([self] {
        if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
}

// Puts every part where the run expects it: the group visible, the text layers hidden and the text
// at 1.25 scale, from which scaleZoomOut starts.
void BattleStartPerformer::Reset() {
    Show(bossSmoke, isBoss_);
    Show(enemySmoke, !isBoss_);
    for (SceneObject* o :
         {particleSlashStart, particleSlashPre, particleSlashTop, particleSlashBottom, particleEndEffect})
        Show(o, false);
    if (particleCommonEffect != nullptr) Show(particleCommonEffect->object(), false);
    Alpha(group, 1);
    Alpha(textAdditive, 0);
    Alpha(textAlpha, 0);
    if (textGroup != nullptr) textGroup->transform()->SetLocalScale({1.25f, 1.25f, 1.25f});
    Alpha(textTopText, 1);
    Alpha(textTopGroup, 0);
    Alpha(textBottomGroup, 0);
    // An earlier run left both halves at the far end of their slides.
    for (CanvasGroup* g : {textTopGroup, textBottomGroup})
        if (g != nullptr) g->object()->transform()->SetLocalPosition({0, 0, 0});
}

// The counterpart of Reset: everything on, opaque, at scale 1 and at the origin, with both smokes
// showing whatever isBoss_ says. It is not a state to play from; the next Initialize picks one
// smoke and Reset hides the layers again.
void BattleStartPerformer::FinalizeSettings() {
    for (SceneObject* o : {particleSlashStart, particleSlashPre, particleSlashTop, particleSlashBottom,
                           particleEndEffect, enemySmoke, bossSmoke})
        Show(o, true);
    if (particleCommonEffect != nullptr) Show(particleCommonEffect->object(), true);
    for (CanvasGroup* g : {group, textTopGroup, textBottomGroup, textTopText, textAlpha, textAdditive}) Alpha(g, 1);
    if (textGroup != nullptr) textGroup->transform()->SetLocalScale({1, 1, 1});
    for (CanvasGroup* g : {textTopGroup, textBottomGroup})
        if (g != nullptr) g->object()->transform()->SetLocalPosition({0, 0, 0});
}

// ---- win --------------------------------------------------------------------

Observable<Unit> BattleWinPerformer::Initialize(const std::vector<std::string>& /*args*/) {
    PlaySe("se_main_0015");
    auto self = HandleOf(this);
    Sequence& seq = NewMain(*this);
    seq.AppendCallback([self] {
        auto* p = self.Get();
        if (p == nullptr) return;
        Alpha(p->group, 1);
        Alpha(p->bg, 0);
        Alpha(p->winText, 0);
        Alpha(p->winTextBlur, 1);
        if (p->winText != nullptr) p->winText->object()->transform()->SetLocalScale({2.5f, 2.5f, 2.5f});
        // Switched off and then on at the end of this callback: on a second showing the object is
        // still active, and switching it on alone would change nothing.
        Show(p->particles, false);
        Show(p->particleAttack, false);
        Show(p->particles, true);
    });
    Add(seq, Fade(bg, fadeIn), fadeIn.Duration, false);
    seq.AppendCallback([self] {
        if (auto* p = self.Get()) Show(p->particleAttack, true);
    });
    // The text fades in, its blurred copy fades out and the scale comes down from the 2.5 set
    // above, all together. The shake is appended, so it begins only when they have finished.
    Add(seq, Fade(winText, fadeInStrong), fadeInStrong.Duration, false);
    Add(seq, Fade(winTextBlur, fadeOut), fadeOut.Duration, true);
    Add(seq, winText ? GoScale(TransformOf(winText), fadeInScale) : nullptr, fadeInScale.Duration, true);
    Add(seq, winText ? Tweens::DoShakePosition(TransformOf(winText), 0.2f, 60.0f, 40, 90, true, true) : nullptr, 0.2f,
        false);
    // Holds the settled text before reporting. Together with the shake, onComplete comes 0.55 s
    // after the text has landed.
    seq.AppendInterval(0.35f);
    seq.AppendCallback([self] {
        if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
    return onComplete.AsObservable();
}

Observable<Unit> BattleWinPerformer::End() {
    // If the showing is still running, its last callback is cut off too and onComplete does not
    // emit for it. This closing run reports through onEnd instead, so the two signals cannot be
    // confused.
    KillSequence();
    auto self = HandleOf(this);
    mainSequence = Tweens::CreateSequence();
    Add(*mainSequence, Fade(bg, fadeOut), fadeOut.Duration, false);
    Add(*mainSequence, Fade(winText, fadeOut), fadeOut.Duration, true);
    mainSequence->AppendCallback([self] {
        if (auto* p = self.Get()) p->onEnd.OnNext(Unit{});
    });
    return OnEnd();
}

// ---- lose -------------------------------------------------------------------

Observable<Unit> BattleLosePerformer::Initialize() {
    PlaySe("se_main_0007");
    auto self = HandleOf(this);
    Sequence& seq = NewMain(*this);
    seq.AppendCallback([self] {
        auto* p = self.Get();
        if (p == nullptr) return;
        if (p->particle != nullptr) {
            p->particle->object()->transform()->SetLocalScale({0.85f, 0.85f, 0.85f});
            p->particle->StopParticle();
        }
        Alpha(p->backGroup, 0);
        Alpha(p->frontGroup, 0);
        Alpha(p->image, 0);
        // The back line trembles for as long as the screen stands; its reach
        // and pace are drawn once per showing.
        if (p->loopSequence_) p->loopSequence_->Kill(false);
        if (p->backLine != nullptr) {
            const float y = AppRandom::Range(10.0f, 50.0f);
            const float t = AppRandom::Range(0.01f, 0.05f);
            // Kept out of the main sequence: with -1 loops it has no end, and the main one must
            // reach its onComplete callback. It runs on until Close or the next showing kills it.
            p->loopSequence_ = Tweens::CreateSequence();
            p->loopSequence_->Append(Tweens::DoLocalMoveY(p->backLine->transform(), y, t));
            p->loopSequence_->SetLoops(-1, LoopType::Yoyo);
        }
        if (p->particle != nullptr) p->particle->PlayParticle();
    });
    Add(seq, Fade(backGroup, fadeIn), fadeIn.Duration, false);
    Add(seq, particle ? GoScale(TransformOf(particle), scaleParticleIn) : nullptr, scaleParticleIn.Duration, true);
    Add(seq, Fade(image, fadeInDelay), fadeInDelay.Duration, true);
    // Without the particle, its joined scale adds no time and the screen would report too early.
    // If the scale took 0.5 s and the fade 0.3 s, this would add the missing 0.2 s. It relies on
    // the scale being the longer of the two.
    if (particle == nullptr) seq.AppendInterval(scaleParticleIn.Duration - fadeIn.Duration);
    seq.AppendCallback([self] {
        if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
    return onComplete.AsObservable();
}

// Finishes the closing sequence built by Next or End. The last step stops the particle and the
// trembling line and then ends onComplete with OnCompleted instead of OnNext, so a caller has to
// listen for completion here and not for a value.
Observable<Unit> BattleLosePerformer::Close(SequencePtr closing) {
    auto self = HandleOf(this);
    closing->AppendCallback([self] {
        auto* p = self.Get();
        if (p == nullptr) return;
        if (p->particle != nullptr) p->particle->StopParticle();
        // By now mainSequence is the closing sequence itself, so it is killed from inside its own
        // last callback, with no steps left to lose.
        p->KillSequence();
        if (p->loopSequence_) p->loopSequence_->Kill(false);
        p->loopSequence_.reset();
        p->onComplete.OnCompleted();
    });
    // Held here so that a later KillSequence stops the closing run as well.
    mainSequence = closing;
    return onComplete.AsObservable();
}

// Fades the image and then the back group, one after the other, and leaves the front group and the
// particle's scale alone. End, in contrast, scales the particle out and fades the front group.
Observable<Unit> BattleLosePerformer::Next() {
    PlaySe("se_main_0305");
    KillSequence();
    auto seq = Tweens::CreateSequence();
    Add(*seq, Fade(image, fadeOut), fadeOut.Duration, false);
    Add(*seq, Fade(backGroup, fadeOut), fadeOut.Duration, false);
    return Close(seq);
}

Observable<Unit> BattleLosePerformer::End() {
    PlaySe("se_main_0304");
    KillSequence();
    auto seq = Tweens::CreateSequence();
    Add(*seq, Fade(image, fadeOut), fadeOut.Duration, false);
    Add(*seq, particle ? GoScale(TransformOf(particle), scaleParticleOut) : nullptr, scaleParticleOut.Duration, false);
    // Runs beside the particle's scale when there is one. Without a particle, Add has put in a
    // pause of that length, and the fade follows it.
    Add(*seq, Fade(frontGroup, fadeOutFront), fadeOutFront.Duration, particle != nullptr);
    return Close(seq);
}

// ---- banners ----------------------------------------------------------------

void BattleSupportBannerPerformer::OnCreated() {
    PerformerBase::OnCreated();
    // Hidden from creation on, because Initialize sets the alpha only in its sequence's first
    // callback and the template's text could show before that.
    Alpha(groupImgText, 0);
}

Observable<Unit> BattleSupportBannerPerformer::Initialize(const std::string& spriteName) {
    if (spriteAtlasUVs != nullptr) {
        spriteAtlasUVs->setSpriteName(spriteName);
        // Comes after the name, so the size is taken from the new sprite.
        if (Image* img = spriteAtlasUVs->image()) img->SetNativeSize();
    }
    PlaySe(sound_);
    // The returned observable is dropped on purpose: the banner's end is set by the sequence
    // below, however long the particle plays.
    if (particleManager != nullptr && particleManager->particle.Get() != nullptr)
        particleManager->PlayParticleAsObservable();
    auto self = HandleOf(this);
    Sequence& seq = NewMain(*this);
    // The previous showing ended at moveOut's target, so the text has to go back to start_ before
    // it can move in again.
    seq.AppendCallback([self] {
        auto* p = self.Get();
        if (p == nullptr || p->groupImgText == nullptr) return;
        p->groupImgText->object()->transform()->SetLocalPosition(p->start_);
        p->groupImgText->SetAlpha(0);
    });
    Transform* moved = TransformOf(groupImgText);
    Add(seq, moved ? GoLocalMoveY(moved, moveIn) : nullptr, moveIn.Duration, false);
    Add(seq, Fade(groupImgText, fadeIn), fadeIn.Duration, true);
    // The banner stands still for 0.3 s between moving in and moving out.
    seq.AppendInterval(0.3f);
    Add(seq, moved ? GoLocalMoveY(moved, moveOut) : nullptr, moveOut.Duration, false);
    Add(seq, Fade(groupImgText, fadeOut), fadeOut.Duration, true);
    seq.AppendCallback([self] {
        if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
    return onComplete.AsObservable();
}

// ---- glows ------------------------------------------------------------------

Observable<Unit> BattleSupportIconPerformer::Initialize() {
    if (!object()->activeSelf()) object()->SetActive(true);
    PlaySe("se_main_0289");
    if (particleManagerLoop != nullptr) particleManagerLoop->PlayParticle();
    auto self = HandleOf(this);
    if (particleManagerOneShot != nullptr && particleManagerOneShot->particle.Get() != nullptr)
        disposables.Add(particleManagerOneShot->PlayParticleAsObservable().Take(1).Subscribe([self](const Unit&) {
            if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
        }));
    KillSequence();
    mainSequence = Tweens::CreateSequence();
    // The steps come from the subclass; everything around them is shared by the buff and debuff
    // icons.
    BuildMain(*mainSequence);
    return onComplete.AsObservable();
}

void BattleSupportIconPerformer::Stop() {
    // Must come first: a fade still running would raise the alphas again after they are set to 0
    // below. Stopping does not itself emit onComplete.
    KillSequence();
    if (particleManagerLoop != nullptr) particleManagerLoop->StopParticle();
    if (particleManagerOneShot != nullptr) particleManagerOneShot->StopParticle();
    Alpha(iconCanvasGroup, 0);
    Alpha(iconCanvasGroupFront, 0);
}

// The icon fades in and stays, while the front layer fades in with it and out again, like a short
// flash.
void BattleSupportBuffIconPerformer::BuildMain(Sequence& seq) {
    auto self = HandleOf(this);
    seq.AppendCallback([self] {
        if (auto* p = self.Get()) {
            Alpha(p->iconCanvasGroup, 0);
            Alpha(p->iconCanvasGroupFront, 0);
        }
    });
    Add(seq, Fade(iconCanvasGroup, fadeIn), fadeIn.Duration, false);
    Add(seq, Fade(iconCanvasGroupFront, fadeIn), fadeIn.Duration, true);
    Add(seq, Fade(iconCanvasGroupFront, fadeOut), fadeOut.Duration, false);
}

// The reverse of the buff: the icon starts fully visible and its dissolve factor runs from 1 to 0
// over 0.6 s, with the front layer flashing over it. The first callback restores factor 1, because
// an earlier run ended at 0.
void BattleSupportDebuffIconPerformer::BuildMain(Sequence& seq) {
    auto self = HandleOf(this);
    seq.AppendCallback([self] {
        if (auto* p = self.Get()) {
            Alpha(p->iconCanvasGroup, 1);
            if (p->uiDissolve != nullptr) p->uiDissolve->SetEffectFactor(1);
            Alpha(p->iconCanvasGroupFront, 0);
        }
    });
    // The dissolve has its own Handle, since the setter below touches only that component and not
    // the performer.
    Handle<UiDissolve> dissolve(uiDissolve);
    Add(seq,
        uiDissolve ? Tweens::Float(1, 0, 0.6f,
                                   [dissolve](float v) {
                                       if (auto* d = dissolve.Get()) d->SetEffectFactor(v);
                                   })
                   : nullptr,
        0.6f, false);
    Add(seq, Fade(iconCanvasGroupFront, fadeIn), fadeIn.Duration, true);
    // Waits for both the dissolve and the front fade-in, so the slower one sets when the flash
    // goes out.
    Add(seq, Fade(iconCanvasGroupFront, fadeOut), fadeOut.Duration, false);
}

// ---- confusion --------------------------------------------------------------

Observable<Unit> BattleDeckEffectConfusedPerformer::Initialize(const QuestEffectArgs& /*args*/) {
    PlaySe("se_main_0237");
    auto self = HandleOf(this);
    if (particleManager != nullptr && particleManager->particle.Get() != nullptr) {
        disposables.Add(particleManager->PlayParticleAsObservable().Take(1).Subscribe([self](const Unit&) {
            if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
        }));
    } else {
        // Deferred even though there is nothing to wait for: an OnNext made right here would come
        // before the caller has the observable and can subscribe to it.
        Wait(0, [self] {
            if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
        });
    }
    return onComplete.AsObservable();
}

}  // namespace Performances

// ---- skill cut-in -----------------------------------------------------------

namespace Performances {

Observable<Unit> BattleSkillCutinPerformer::Initialize(AssetRef<Texture2D> stand, std::shared_ptr<UserCardData> card,
                                                       HueColors hue, float speed) {
    if (!card) {
        AppDebug::LogError("UserCardData が含まれていません。一旦仮の UserCardData を代入して再生します",
                           AppDebug::LogType::Develop);
        card = std::make_shared<UserCardData>(10011001, 0, 0, 0, 0, 0, std::optional<std::string>("100"));
    }
    // From here on card is not null, so the card views below always get one to Init with.
    typeColor = ColorDefine::GetColor(hue);
    typeColorShadow = ColorDefine::GetShadowColor(hue);
    // Both arguments are moved from, so the code below reads the members and must not go back to
    // stand or card.
    charStandTex_ = std::move(stand);
    charCardData_ = std::move(card);
    mainAnimator = animator;
    // Particles and animator take the same speed, or the effects would drift away from the
    // animation. Only particles already listed in allParticles are reached, the list
    // SetAllParticles fills.
    ColorDefine::SetParticleSpeed(allParticles, speed);
    if (animator != nullptr) animator->SetSpeed(speed);

    // Without a picture (its download failed or has not ended) the cut-in
    // plays without it.
    for (RawImage* img : charStandImageList)
        if (img != nullptr) {
            img->SetTexture(charStandTex_);
            img->object()->SetActive(static_cast<bool>(charStandTex_));
        }
    // The card view is made on the first showing and reused afterwards, as the list is then no
    // longer empty. If the template is not registered, the list stays empty and the cut-in plays
    // without a card.
    if (charCardDataList.empty() && cardParent != nullptr) {
        Engine* engine = Engine::current();
        if (engine != nullptr && engine->templates().Contains(CardDataViewM::kPrefabPath))
            charCardDataList.push_back(
                engine->templates().Instantiate<CardDataViewM>(CardDataViewM::kPrefabPath, cardParent));
    }
    for (CardDataViewM* view : charCardDataList)
        if (view != nullptr) view->Init(charCardData_);
    // The shadow tone goes to the masks and outlines; the explosion and additive materials further
    // down get the plain type colour.
    const Color shadow = Color::FromColor32(typeColorShadow);
    for (RawImage* img : useTypeColorImageList) {
        if (img == nullptr) continue;
        // A copy, so other pictures drawn with the same material keep theirs.
        auto m = img->material() ? img->material().Get()->Clone() : Material::Create();
        m.Get()->SetColor("_MaskColor", shadow);
        img->SetMaterial(m);
    }
    for (MultiOutlineInUIController* outline : multiOutlineInUIControllerList)
        if (outline != nullptr) outline->SetColorRGB(shadow.r, shadow.g, shadow.b);
    ColorDefine::SetExplotionColor(useExplosionMaterialObjArray, typeColor);
    ColorDefine::SetAdditiveColor(dynamicAdditiveMaterials, typeColor);

    if (animator != nullptr) {
        Handle<BattleSkillCutinPerformer> self(this);
        // The handler is in place before the trigger starts the animation, so the event that ends
        // the cut-in cannot be missed.
        animator->SetEventHandler("OnCompleteAtAnimator", [self](const AnimationEvent&) {
            if (auto* p = self.Get()) p->OnCompleteAtAnimator();
        });
        animator->SetTrigger("OnStart");
    } else {
        AppDebug::LogWarning("[BattleSkillCutinPerformer] no animator: the cut-in ends at once",
                             AppDebug::LogType::Develop);
        // Deferred for the same reason as in the confusion effect: the caller has to be able to
        // subscribe first.
        Handle<BattleSkillCutinPerformer> self(this);
        Wait(0, [self] {
            if (auto* p = self.Get()) p->OnCompleteAtAnimator();
        });
    }
    return onComplete.AsObservable();
}

// Both ways of ending meet here: the animation event, and the deferred call made when there is no
// animator.
void BattleSkillCutinPerformer::OnCompleteAtAnimator() { onComplete.OnNext(Unit{}); }

void BattleSkillCutinPerformer::SetAllParticles() {
    // Emptied first, so that calling this again does not list the same particles twice.
    allParticles.clear();
    // The true argument takes in inactive children as well, so effects that are switched on only
    // later also follow the speed.
    for (ParticleSystem* ps : object()->GetComponentsInChildren<ParticleSystem>(true)) allParticles.emplace_back(ps);
}

}  // namespace Performances
