/*
 * Builds the two warning effects as timelines whose parts sit at fixed second marks. For an
 * encounter, the kind's table row picks pictures, tint, lead-in and sound; Initialize applies them
 * and Run lays out bars, eyes and fades around the lead-in. The danger banner takes nothing from
 * its arguments. The resets leave the faded parts transparent, which the fade-ins rely on. The
 * pointer members may be null, and their part is then left out.
 */
#include "quest/run/effects/QuestEffectEncounter.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/color/ParticleManager.h"

namespace Performances {

namespace {

Transform* T(SceneObject* o) { return o->transform(); }
Transform* T(Component* c) { return c->object()->transform(); }

void Play(ParticleManager* p) {
    if (p != nullptr) p->PlayParticle();
}
void Stop(ParticleManager* p) {
    if (p != nullptr) p->StopParticle();
}

void SetStartColor(ParticleManager* p, Color c) {
    if (p == nullptr) return;
    if (ParticleSystem* ps = p->particle.Get()) ps->main.startColor = c;
}

// A picture's fade over `seconds` in the tween layer's default easing.
TweenPtr FadeImage(Image* image, float to, float seconds) { return Tweens::DoFade(image, to, seconds); }

}  // namespace

// ---- the encounter ----

const QuestEffectEnemyEncounter::Kind& QuestEffectEnemyEncounter::KindOf(EnemyType type) {
    using namespace SpriteNameConsts;
    // Rows stand in the order of the enumeration's values, which index them; a new kind needs both
    // a row here and a higher count in the check below.
    static const Kind kinds[] = {
        {BG_NORMAL, EYE_NORMAL, Color::white(), false, 0, "se_main_0009"},
        {BG_BOSS, EYE_BOSS, Color{1, 0, 0, 1}, true, 0.5f, "se_main_0198"},
        {BG_DANGER_BOSS, EYE_DANGER_BOSS, Color{1, 0, 1, 1}, true, 0.5f, "se_main_0198"},
    };
    return kinds[static_cast<int32_t>(CheckedQuestEnum(type, 3, "EnemyType"))];
}

Observable<Unit> QuestEffectEnemyEncounter::Initialize(const QuestEffectArgs& args) {
    EnemyType last = EnemyType::ENEMY;
    args.Each<EnemyType>([this, &last](EnemyType type) {
        const Kind& kind = KindOf(type);
        if (enemyTypeBgAtlas != nullptr) enemyTypeBgAtlas->setSpriteName(kind.backdrop);
        for (SpriteAtlasUV* eye : enemyTypeEyeAtlases)
            if (eye != nullptr) eye->setSpriteName(kind.eyes);
        // A boss colour stays when an ENEMY value follows it.
        if (kind.tintParticles) {
            // ENEMY never comes here, so the items stay white unless a boss kind was read: BOSS
            // followed by ENEMY still tints them red.
            faceColor = kind.color;
            SetStartColor(mainParticle, kind.color);
            SetStartColor(backgroundParticle, kind.color);
        }
        last = type;
    });
    for (Graphic* item : coloredItems)
        if (item != nullptr) item->SetColor(faceColor);
    Run(last);
    return onComplete.AsObservable();
}

void QuestEffectEnemyEncounter::InitializeSettings() {
    for (CanvasGroup* g : {background, group, blackMask})
        if (g != nullptr) g->SetAlpha(0);
    for (CanvasGroup* g : {group, blackMask}) {
        if (g == nullptr) continue;
        T(g)->SetLocalPosition(defaultPosition);
        T(g)->SetLocalScale({defaultScale, defaultScale, defaultScale});
    }
    Stop(backgroundParticle);
    Stop(mainParticle);
    // White with alpha 0, so the later fades only have to raise alpha and the pictures come up in
    // their own colours.
    for (Image* image : {bgByType, eyeByType, eyeByTypeFront, eyeEffect})
        if (image != nullptr) image->SetColor(imageAlphaZero);
    if (eyeByTypeFront != nullptr) T(eyeByTypeFront)->SetLocalScale({1, 1, 1});
    if (eyeEffect != nullptr) T(eyeEffect)->SetLocalScale(defaultCardScale);
    for (SceneObject* iron : {iron1, iron2})
        if (iron != nullptr) T(iron)->SetLocalEulerAngles({0, 0, 0});
}

void QuestEffectEnemyEncounter::Run(EnemyType type) {
    const Kind& kind = KindOf(type);
    const bool boss = type != EnemyType::ENEMY;
    const float F = kind.leadIn;
    Handle<QuestEffectEnemyEncounter> self(this);
    Sequence& seq = BeginSilentRun([self, boss, F, sound = std::string(kind.sound)] {
        QuestEffectEnemyEncounter* p = self.Get();
        if (p == nullptr) return;
        if (boss) Play(p->backgroundParticle);
        Play(p->mainParticle);
        if (boss) {
            // The zoom and the flash keep their own time, whatever the speed.
            const float zoomed = p->defaultScale * 1.4f;
            for (CanvasGroup* g : {p->group, p->blackMask})
                if (g != nullptr) Tweens::DoScale(T(g), zoomed, F + 2);
            SequencePtr flash = Tweens::CreateSequence();
            if (p->blackMask != nullptr) flash->Append(GoFade(p->blackMask, {1, 0.5f, 0, ::Ease::InCubic}));
            // The group appears while the mask is fully black, which hides the jump. That is 0.5 s
            // in, at normal speed also the bosses' lead-in, when the bars start to turn. Without a
            // mask it shows at once.
            flash->AppendCallback([self] {
                if (QuestEffectEnemyEncounter* q = self.Get(); q != nullptr && q->group != nullptr)
                    q->group->SetAlpha(1);
            });
            if (p->blackMask != nullptr) flash->Append(GoFade(p->blackMask, {0, 0.5f, 0, ::Ease::OutCubic}));
            // Ties the flash to the mask's object, since no member keeps hold of this timeline to
            // stop it.
            if (p->blackMask != nullptr) flash->SetLink(p->blackMask->object());
        } else if (p->group != nullptr) {
            p->group->SetAlpha(1);
        }
        PlaySe(sound);
    });
    if (background != nullptr) seq.Insert(0, GoFade(background, {0.75f, 1, 0, ::Ease::OutCubic}));
    if (iron1 != nullptr) seq.Insert(F, Tweens::DoLocalRotate(T(iron1), {0, 0, -40}, 0.5f));
    if (iron2 != nullptr) seq.Insert(F, Tweens::DoLocalRotate(T(iron2), {0, 0, 80}, 0.5f));
    if (eyeEffect != nullptr) {
        // A short glint: up in 0.1 s, then gone over 0.6 s. For a boss it runs from 0.7 to 1.4 s.
        seq.Insert(F + 0.2f, FadeImage(eyeEffect, 1, 0.1f));
        seq.Insert(F + 0.3f, FadeImage(eyeEffect, 0, 0.6f));
    }
    if (bgByType != nullptr) seq.Insert(F + 0.2f, FadeImage(bgByType, 1, 0.5f));
    if (eyeByType != nullptr) seq.Insert(F + 0.2f, FadeImage(eyeByType, 1, 0.5f));
    // Appending puts the swap after the longest part placed so far: at 1 s for ENEMY, when the
    // background fade ends, and at 1.4 s for a boss, when the glint ends. A longer part inserted
    // above would delay it; the inserts below do not.
    seq.AppendCallback([self] {
        QuestEffectEnemyEncounter* p = self.Get();
        if (p == nullptr) return;
        // The front eyes replace the rear ones in one step, with no cross-fade; the growth joined
        // below starts at this same moment.
        if (p->eyeByTypeFront != nullptr) p->eyeByTypeFront->SetColor(Color::white());
        if (p->eyeByType != nullptr) p->eyeByType->SetColor(p->imageAlphaZero);
        Play(p->eyeSmokeParticle);
    });
    // Grows from 1 to 4.245 (1.415 x 3) in 1.5 s and is the last part to end, so the report comes
    // at 2.5 s for ENEMY and 2.9 s for a boss at normal speed.
    if (eyeByTypeFront != nullptr) seq.Join(Tweens::DoScale(T(eyeByTypeFront), defaultCardScale * 3.0f, 1.5f));
    if (background != nullptr) seq.Insert(1.2f, GoFade(background, {1, 0.8f, 0, ::Ease::OutCubic}));
    if (group != nullptr) seq.Insert(F + 1.5f, Tweens::DoFade(group, 0, 0.5f));
    seq.OnComplete(Report());
}

// ---- the danger zone ----

Observable<Unit> QuestEffectDangerZoneStart::Initialize(const QuestEffectArgs& /*args*/) {
    Handle<QuestEffectDangerZoneStart> self(this);
    Sequence& seq = BeginSilentRun();
    seq.AppendCallback([self] {
        QuestEffectDangerZoneStart* p = self.Get();
        if (p == nullptr) return;
        if (p->backGroup != nullptr) p->backGroup->SetActive(true);
        if (p->backNoize != nullptr) p->backNoize->SetAlpha(1);
        Play(p->particleSmoke);
        Play(p->paritcleDia);
        p->StartNoise();
    });
    for (CanvasGroup* g : {back, backRed})
        if (g != nullptr) seq.Insert(0, GoFade(g, fadeIn));
    if (dangerText != nullptr) seq.Insert(0.25f, Tweens::DoFade(dangerText, 1, 1));
    // Cross-fade from 1.25 to 2.25 s: the sharp text goes as the blurred one comes. The blurred
    // one is gone by 3.25 s, just as the backs begin to fade.
    if (dangerText != nullptr) seq.Insert(1.25f, GoFade(dangerText, fadeOut));
    if (dangerTextBlur != nullptr) seq.Insert(1.25f, GoFade(dangerTextBlur, fadeIn));
    if (dangerTextBlur != nullptr) seq.Insert(2.25f, Tweens::DoFade(dangerTextBlur, 0, 1));
    for (CanvasGroup* g : {back, backRed, backNoize})
        if (g != nullptr) seq.Insert(3.25f, Tweens::DoFade(g, 0, 1));
    // Appended behind the last fade, at 4.25 s, so the group is not switched off while its fades
    // still run.
    seq.AppendCallback([self] {
        if (QuestEffectDangerZoneStart* p = self.Get(); p != nullptr && p->backGroup != nullptr)
            p->backGroup->SetActive(false);
    });
    seq.OnComplete(Report());
    return onComplete.AsObservable();
}

void QuestEffectDangerZoneStart::InitializeSettings() {
    for (CanvasGroup* g : {back, backRed, backNoize, dangerText, dangerTextBlur})
        if (g != nullptr) g->SetAlpha(0);
    Stop(particleSmoke);
    Stop(paritcleDia);
    if (backGroup != nullptr) backGroup->SetActive(false);
}

void QuestEffectDangerZoneStart::StartNoise() {
    // The noise runs outside the main timeline: 80 moves of 0.05 s at
    // normal speed, however fast the banner plays.
    if (noiseImage1 != nullptr) Tweens::DoLocalMoveX(T(noiseImage1), 2.5f, 0.05f)->SetLoops(80, LoopType::Restart);
    if (noiseImage2 != nullptr) Tweens::DoLocalMoveX(T(noiseImage2), -2.5f, 0.05f)->SetLoops(80, LoopType::Restart);
    // Yoyo goes there and back, so the even count, 40 round trips, leaves the line where it began
    // after 4 s.
    if (backLine != nullptr) Tweens::DoLocalMoveY(T(backLine), 10, 0.05f)->SetLoops(80, LoopType::Yoyo);
}

}  // namespace Performances
