/*
 * Shows a unit's hp as a bar and a counting number, in two variants that follow the same path. Set
 * first records the target in currentHp_, then either kills the held tweens and writes the end
 * state at once, or starts tweens that count towards it. The tween callbacks reach their gauge
 * through a Handle, so a tween that outlives the gauge does nothing.
 */
#include "battle/view/BattleHpGaugeComponent.h"

#include <algorithm>
#include <cmath>

#include "base/text/Format.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/gauge/GaugeComponent.h"

// Cuts towards zero and does not round: 1234.9 reads 1,234, and a count passing 0.7 already reads
// 0.
std::string BattleNumberText(float value) { return FormatValue(static_cast<int64_t>(std::trunc(value)), "#,0"); }

void BattleHpGaugeComponent::Init(int32_t current, int32_t max) {
    tweener_.reset();
    currentHp_ = static_cast<float>(current);
    animationSpeed_ = 1.0f;
    Set(static_cast<float>(current), static_cast<float>(max), true);
}

void BattleHpGaugeComponent::Set(float current, float max, bool isImmediate) {
    // The count starts from the previous target, not from the number on screen: after 100 to 80, a
    // second hit to 50 counts from 80 even if the first count is still running.
    const float from = currentHp_;
    currentHp_ = current;
    if (isImmediate) {
        if (tweener_) tweener_->Kill(false);
        tweener_.reset();
        if (hpGauge != nullptr) hpGauge->Set(current, 0, max, true);
        SetHp(current, max);
        return;
    }
    // At speed 2 this gives 0.25 s. The bar gets the same duration, so both arrive together.
    const float duration = GetDuration(0.5f);
    if (hpGauge != nullptr) {
        hpGauge->SetDuration(duration);
        hpGauge->Set(current, 0, max, false);
    }
    // A count still running from an earlier hit is left to finish: each one
    // ends on the latest hp.
    Handle<BattleHpGaugeComponent> self(this);
    auto tween = Tweens::Float(from, current, duration, [self, max](float v) {
        if (auto* g = self.Get()) g->SetHp(v, max);
    });
    tween->SetEase(Ease::OutQuad).OnComplete([self, max] {
        if (auto* g = self.Get()) {
            g->tweener_.reset();
            g->SetHp(g->currentHp_, max);
        }
    });
    tweener_ = tween;
}

void BattleHpGaugeComponent::SetHp(float value, float max) {
    if (txtHp != nullptr) txtHp->SetText(BattleNumberText(value));
    if (imgGauge == nullptr) return;
    // 0 of 0 (an empty slot) matches nothing: the colour stays.
    const float ratio = value / max;
    // The list has to run from the highest threshold down. With 50, 20 and 0, hp 30 of 100 fails
    // 0.5 and takes the colour of 20; with 0 first, that entry would always win.
    for (const GaugeColor& c : gaugeColors)
        if (ratio >= c.overRatio * 0.01f) {
            imgGauge->SetColor(c.color);
            break;
        }
}

namespace {
// An enemy with a maximum of 0 shows an empty bar rather than a NaN fill.
float FillOf(float current, float max) { return max > 0 ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void BattleEnemyHpGauge::Init(int32_t current, int32_t max) {
    tweeners_ = {};
    animationSpeed_ = 1.0f;
    currentHp_ = static_cast<float>(current);
    Set(static_cast<float>(current), static_cast<float>(max), true);
}

void BattleEnemyHpGauge::Set(float current, float max, bool isImmediate) {
    const float from = currentHp_;
    currentHp_ = current;
    if (isImmediate) {
        // Slot 0 holds the fill tween and slot 1 the number tween. Both must stop before the
        // direct writes below, or their next step would overwrite them.
        for (auto& t : tweeners_) {
            if (t) t->Kill(false);
            t.reset();
        }
        if (imgGauge != nullptr) imgGauge->SetFillAmount(FillOf(current, max));
        if (txtHp != nullptr) txtHp->SetText(BattleNumberText(current));
        return;
    }
    const float duration = GetDuration(0.5f);
    if (imgGauge != nullptr) tweeners_[0] = Tweens::DoFillAmount(imgGauge, FillOf(current, max), duration);
    Handle<BattleEnemyHpGauge> self(this);
    auto number = Tweens::Float(from, current, duration, [self](float v) {
        if (auto* g = self.Get(); g && g->txtHp) g->txtHp->SetText(BattleNumberText(v));
    });
    number->OnComplete([self] {
        if (auto* g = self.Get()) {
            g->tweeners_ = {};
            if (g->txtHp != nullptr) g->txtHp->SetText(BattleNumberText(g->currentHp_));
        }
    });
    tweeners_[1] = number;
}
