/*
 * Shows skill names as notices that slide in from the right and leave while fading out. The
 * manager loads a notice, calls its Prepare for text, colours and start position, then its Entry.
 * Active-skill notices leave by themselves after a hold; passive ones are stacked in noticeList_
 * and wait for EndPassiveSkill. BeginPassiveSkill starts a fresh stack, and DestroyNotices removes
 * whatever is still there.
 */
#include "battle/replay/BattleSkillCutInNotice.h"

#include "base/AppDebug.h"
#include "battle/replay/BattleContext.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"

// Without a context the duration is used as it stands.
float BattleSkillCutInNotice::Duration(float d) const { return context_ ? context_->GetDuration(d) : d; }

// Kills a waiting exit as well as a running animation. Entry and Exit both call it first, so two
// sequences never drive the same position and alpha.
void BattleSkillCutInNotice::Stop() {
    if (exitDelay_) exitDelay_->Kill();
    exitDelay_ = nullptr;
    if (sequence_) sequence_->Kill();
    sequence_ = nullptr;
}

// Meant to run once per loaded notice, before Entry: the offset is added to the current position,
// so a second call would shift the notice further.
void BattleSkillCutInNotice::Prepare(BattleContext* context, const std::string& skillName, Vector2 offset,
                                     bool isPlayer) {
    context_ = context;
    isPlayer_ = isPlayer;
    if (txtSkillName) txtSkillName->SetText(skillName);
    if (skillNameOutline) skillNameOutline->SetEffectColor(isPlayer ? outlineColor : outlineColorEnemy);
    if (bgSpriteUv) bgSpriteUv->SetColor(isPlayer ? bgColor : bgColorEnemy);
    if (canvasGroup) canvasGroup->SetAlpha(0);
    RectLayout* rect = object()->rect();
    if (rect == nullptr) return;
    const float bgWidth = bgSpriteUv && bgSpriteUv->object()->rect() ? bgSpriteUv->object()->rect()->sizeDelta().x : 0;
    const Vector2 at = rect->anchoredPosition();
    // Starts the notice one background width to the right of its place. With a template x of 0, no
    // x offset and a width of 360, it starts at 360, and Entry slides it to 0. The y offset stays
    // in effect as the row in the stack.
    rect->SetAnchoredPosition({offset.x + at.x + bgWidth, offset.y + at.y});
}

void BattleSkillCutInNotice::Entry(bool isAutoExit) {
    Stop();
    RectLayout* rect = object()->rect();
    if (rect == nullptr || canvasGroup == nullptr) return;
    auto sequence = Tweens::CreateSequence();
    sequence->Append(
        Tweens::DoAnchorPosX(rect, 0, Duration(ENTRY_DURATION))->SetEase(Ease::OutQuad).shared_from_this());
    // Joined to the slide, so movement and fade-in run together; the hold starts after both.
    sequence->Join(Tweens::DoFade(canvasGroup, 1, Duration(ENTRY_DURATION))->SetEase(Ease::OutSine).shared_from_this());
    sequence->AppendInterval(Duration(HOLD_DURATION));
    Handle<BattleSkillCutInNotice> self(this);
    sequence->AppendCallback([self, isAutoExit] {
        auto* notice = self.Get();
        if (notice == nullptr) return;
        // Cleared before Exit, whose Stop would otherwise kill the very sequence that is running
        // this callback.
        notice->sequence_ = nullptr;
        if (isAutoExit) notice->Exit(0);
    });
    sequence_ = sequence;
}

void BattleSkillCutInNotice::Exit(float delay) {
    Stop();
    RectLayout* rect = object()->rect();
    if (rect == nullptr || canvasGroup == nullptr) return;
    Handle<BattleSkillCutInNotice> self(this);
    // Shared by the immediate and the delayed exit. The delayed one may run after the notice is
    // destroyed, hence the handle check before anything is touched.
    auto leave = [self] {
        auto* notice = self.Get();
        if (notice == nullptr) return;
        notice->exitDelay_ = nullptr;
        RectLayout* r = notice->object()->rect();
        auto sequence = Tweens::CreateSequence();
        sequence->Append(Tweens::DoAnchorPosY(r, EXIT_Y, notice->Duration(EXIT_DURATION))
                             ->SetEase(Ease::OutQuad)
                             .shared_from_this());
        sequence->Join(Tweens::DoFade(notice->canvasGroup, 0, notice->Duration(EXIT_DURATION))
                           ->SetEase(Ease::OutQuad)
                           .shared_from_this());
        // The end of the exit just releases the sequence; the faded notice remains a child of the
        // manager until DestroyNotices.
        sequence->AppendCallback([self] {
            if (auto* n = self.Get()) n->sequence_ = nullptr;
        });
        notice->sequence_ = sequence;
    };
    // The delay runs on real time: notices leave in a fixed cascade.
    if (delay > 0) exitDelay_ = Tweens::DelayedCall(delay, leave, true);
    else leave();
}

void BattleSkillCutInNoticeManager::Prepare(BattleContext* context) {
    context_ = context;
    // Forgets the tracked notices without destroying their objects.
    noticeList_.clear();
}

BattleSkillCutInNotice* BattleSkillCutInNoticeManager::Load(const std::string& skillName, Vector2 offset,
                                                            bool isPlayer) {
    auto* notice = PrefabBehaviour::Load<BattleSkillCutInNotice>(BattleSkillCutInNotice::PREFAB_PATH, object());
    if (notice == nullptr) {
        AppDebug::LogError(
            std::string("[BattleSkillCutInNotice] no template at ") + BattleSkillCutInNotice::PREFAB_PATH,
            AppDebug::LogType::Develop);
        return nullptr;
    }
    notice->Prepare(context_, skillName, offset, isPlayer);
    return notice;
}

void BattleSkillCutInNoticeManager::SetPassiveSkill(const std::string& skillName, bool isPlayer) {
    // The row comes from the count before this notice is added: the first sits at 0, the second at
    // -height, the third at -2 * height.
    const Vector2 offset{0, -(static_cast<float>(noticeList_.size()) * height)};
    // A notice that failed to load is not listed, so the next one takes its row; the sound plays
    // either way.
    if (auto* notice = Load(skillName, offset, isPlayer)) {
        notice->Entry(false);
        noticeList_.emplace_back(notice);
    }
    FrameServices::Get().audio->PlaySeName(SE_NOTICE);
}

void BattleSkillCutInNoticeManager::SetActiveSkill(const std::string& skillName, bool isPlayer) {
    // Not added to noticeList_, because the notice exits by itself and takes no row in the passive
    // stack.
    if (auto* notice = Load(skillName, {0, 0}, isPlayer)) notice->Entry(true);
    FrameServices::Get().audio->PlaySeName(SE_NOTICE);
}

void BattleSkillCutInNoticeManager::BeginPassiveSkill() { noticeList_.clear(); }

void BattleSkillCutInNoticeManager::EndPassiveSkill() {
    // Exits start 0.1 s apart in stacking order: 0, 0.1, 0.2 and so on. A notice destroyed in the
    // meantime is skipped, but its index still counts towards the delays after it.
    for (size_t i = 0; i < noticeList_.size(); ++i)
        if (auto* notice = noticeList_[i].Get()) notice->Exit(static_cast<float>(i) * 0.1f);
    // The list can be emptied while exits are still waiting, since each notice holds its own delay
    // and sequence.
    noticeList_.clear();
}

void BattleSkillCutInNoticeManager::DestroyNotices() {
    // Works on the children rather than the list, so it also removes active-skill notices and
    // those already leaving, which the list does not hold.
    object()->DestroyChildren();
    noticeList_.clear();
}
