/*
 * Shows a damage or healing number and then removes it. Both entry points write text and colour
 * through SetValue, start their tweens and finally destroy the object through a handle, so nothing
 * happens if it is already gone. Speed divides the times and must not be zero.
 */
#include "battle/view/BattleValueTextEffect.h"

#include "battle/sim/BattleUtility.h"
#include "battle/view/BattleHpGaugeComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
// Returns the tween so that an eased one can be passed straight to Append or Join.
TweenPtr Eased(TweenPtr t, Ease e) {
    t->SetEase(e);
    return t;
}
}  // namespace

void BattleValueTextEffect::SetValue(int32_t value, Color color) {
    if (txtValue == nullptr) return;
    txtValue->SetText(BattleNumberText(static_cast<float>(value)));
    txtValue->SetColor(color);
}

void BattleValueTextEffect::InitDamage(int32_t value, float speed) {
    SetValue(value, damageColor);
    const float k = BattleUtility::GetDamageScale(value);
    // The same factor scales root and, below, the strength of the shake, so a number drawn larger
    // also shakes further.
    if (root != nullptr) root->transform()->SetLocalScale({k, k, k});
    if (txtValue != nullptr) {
        // The fade aims at 0.2 ÷ speed over a fixed second, so the number is
        // gone (below) before the fade ends; it never reaches its target.
        Tweens::DoFade(static_cast<ITweenColor*>(txtValue), 0.2f / speed, 1.0f)->SetEase(Ease::InQuart);
        Tweens::DoShakePosition(txtValue->object()->transform(), 0.4f / speed, 15.0f * k, 10, 90, false, true);
    }
    Handle<BattleValueTextEffect> self(this);
    Tweens::DelayedCall(
        1.0f / speed,
        [self] {
            if (auto* v = self.Get()) v->object()->Destroy();
        },
        true);
}

void BattleValueTextEffect::InitRecovery(int32_t value, float speed) {
    SetValue(value, recoveryColor);
    Handle<BattleValueTextEffect> self(this);
    auto seq = Tweens::CreateSequence();
    if (txtValue != nullptr) {
        RectLayout* rect = txtValue->object()->rect();
        if (rect != nullptr) rect->SetAnchoredPosition({rect->anchoredPosition().x, -10});
        seq->Append(Eased(Tweens::DoFade(static_cast<ITweenColor*>(txtValue), 1.0f, 0.5f / speed), Ease::OutQuart));
        // Join runs the rise from -10 to 5 alongside the fade, not after it.
        if (rect != nullptr) seq->Join(Eased(Tweens::DoAnchorPosY(rect, 5, 0.5f / speed), Ease::OutQuart));
        seq->AppendInterval(0.8f / speed);
        seq->Append(Eased(Tweens::DoFade(static_cast<ITweenColor*>(txtValue), 0.0f, 0.5f / speed), Ease::InQuart));
    } else {
        // Equals 0.5 + 0.8 + 0.5, so the object lives just as long without a label.
        seq->AppendInterval(1.8f / speed);
    }
    seq->AppendCallback([self] {
        if (auto* v = self.Get()) v->object()->Destroy();
    });
}
