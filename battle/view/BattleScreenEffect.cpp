/*
 * Runs the battle screen's overlays as tweens. A shake moves the root object and, on request, a
 * red frame fades in and out over it; a screen text is a prefab on the effect layer that plays one
 * sequence and destroys itself. The last shake and frame sequence are kept so that the next call
 * can end them first. The stored play speed divides the fade times, so it must not be zero.
 */
#include "battle/view/BattleScreenEffect.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"

namespace {
void SetAlpha(Graphic* g, float a) {
    if (g == nullptr) return;
    Color c = g->color();
    c.a = a;
    g->SetColor(c);
}
}  // namespace

void BattleScreenEffect::DestroyEffect() {
    if (effectParent != nullptr) UtilComponent::DestroyChildren(effectParent);
}

void BattleScreenEffect::ShowScreenTextEffect(const std::string& text, std::function<void()> callback) {
    auto* effect = PrefabBehaviour::Load<BattleScreenTextEffect>(std::string(BattleScreenTextEffect::PREFAB_PATH),
                                                                 effectParent, true);
    // The callback still runs when the prefab cannot be loaded, so a caller waiting for the text
    // goes on.
    if (effect == nullptr) {
        AppDebug::LogError("[BattleScreenEffect] no screen text view", AppDebug::LogType::Develop);
        if (callback) callback();
        return;
    }
    effect->Play(text, animationSpeed_, std::move(callback));
}

void BattleScreenEffect::ShakeScreen(float duration, int32_t strength, int32_t vibrato, float delay,
                                     bool isDamageFrame) {
    if (root != nullptr) {
        // Completing the old shake puts the screen back at rest before the
        // new one reads its start position.
        if (shakeTweener_ && shakeTweener_->IsActive()) shakeTweener_->Kill(true);
        Handle<SceneObject> shaken(root);
        auto shake = Tweens::DoShakePosition(root->transform(), duration, static_cast<float>(strength), vibrato, 90,
                                             false, true);
        // Whatever offset the shake ends on, the root returns to its rest position; the handle
        // covers a root destroyed meanwhile.
        shake->SetDelay(delay).OnComplete([shaken] {
            if (auto* r = shaken.Get()) r->transform()->SetLocalPosition({0, 0, 0});
        });
        shakeTweener_ = shake;
    }
    if (!isDamageFrame || imgDamageFrame == nullptr) return;
    // Unlike the shake, the old frame sequence is dropped without completing; the new one sets
    // alpha 0 itself before it fades in.
    if (damageFrameSequence_) damageFrameSequence_->Kill(false);
    Handle<Image> frame(imgDamageFrame);
    auto seq = Tweens::CreateSequence();
    seq->AppendCallback([frame] {
        if (auto* f = frame.Get()) {
            SetAlpha(f, 0);
            UtilComponent::SetActive(f->object(), true);
        }
    });
    seq->AppendInterval(delay);
    seq->Append(Tweens::DoFade(static_cast<ITweenColor*>(imgDamageFrame), 1.0f, GetDuration(0.1f)));
    // The hold leaves 0.3 s for the two fades at speed 1: a duration of 0.5 gives 0.1 + 0.2 + 0.2
    // = 0.5 s. It does not drop under 0.1, so a duration of 0.2 still shows the frame for 0.4 s.
    seq->AppendInterval(std::max(0.1f, duration - 0.3f));
    seq->Append(Tweens::DoFade(static_cast<ITweenColor*>(imgDamageFrame), 0.0f, GetDuration(0.2f)));
    seq->AppendCallback([frame] {
        if (auto* f = frame.Get()) UtilComponent::SetActive(f->object(), false);
    });
    damageFrameSequence_ = seq;
}

void BattleScreenTextEffect::OnCreated() {
    PrefabBehaviour::OnCreated();
    animationSpeed_ = 1.0f;
    SetAlpha(txt, 0);
}

void BattleScreenTextEffect::Play(const std::string& text, float speed, std::function<void()> callback) {
    if (txt != nullptr) txt->SetText(text);
    animationSpeed_ = speed;
    Handle<BattleScreenTextEffect> self(this);
    auto seq = Tweens::CreateSequence();
    seq->AppendCallback([self] {
        if (auto* e = self.Get()) SetAlpha(e->txt, 0);
    });
    seq->AppendInterval(0.1f / speed);
    // A missing label is replaced by a pause of the same length, so the callback comes at the same
    // time either way.
    if (txt != nullptr) seq->Append(Tweens::DoFade(static_cast<ITweenColor*>(txt), 1.0f, 0.4f / speed));
    else seq->AppendInterval(0.4f / speed);
    seq->AppendInterval(0.5f / speed);
    if (txt != nullptr) seq->Append(Tweens::DoFade(static_cast<ITweenColor*>(txt), 0.0f, 0.4f / speed));
    else seq->AppendInterval(0.4f / speed);
    seq->AppendInterval(0.1f / speed);
    // The callback does not depend on the handle, so it is called at the end even if the effect
    // object has already been destroyed.
    seq->AppendCallback([self, callback = std::move(callback)] {
        if (callback) callback();
        if (auto* e = self.Get()) e->object()->Destroy();
    });
    sequence_ = seq;
}
