#include "ui/gauge/MeterAnimationComponent.h"

#include <cmath>
#include <utility>

#include "base/AppDebug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace {

// The meter's test against 0: only magnitudes below 1e-36 count, so in
// practice an exact test.
bool IsZero(float v) { return std::fabs(v) < 1e-36f; }

// More whole gauges than any row shows; past it the repeat stops adding
// them (a huge ratio would otherwise build segments without end).
constexpr int kMaxWholeGauges = 10000;

}  // namespace

void MeterAnimationComponent::SetBoth(float amount) {
    if (Image* i = imgNowExpValue.Get()) i->SetFillAmount(amount);
    if (Image* i = imgAddExpValue.Get()) i->SetFillAmount(amount);
}

void MeterAnimationComponent::AppendSegment(float start, float end, float time, Callback callback) {
    // A segment is laid out flat on the meter's timeline: its start, the
    // tween of the moving layer, its end. The actions at one moment (the end
    // of a segment and the start of the next, or every action of segments
    // without length) go into a single call, so each moment has one call
    // and the order of the actions is the order of the segments.
    Handle<MeterAnimationComponent> self(this);
    pendingCalls_.push_back([self, start] {
        if (MeterAnimationComponent* m = self.Get()) m->SetBoth(start);
    });
    auto step = [self](float v) {
        MeterAnimationComponent* m = self.Get();
        if (m == nullptr) return;
        Image* add = m->imgAddExpValue.Get();
        if (add != nullptr) add->SetFillAmount(v);
        if (m->onUpdateCallBack) m->onUpdateCallBack(add != nullptr ? add->fillAmount() : v);
    };
    if (time > 0) {
        FlushCalls();
        sequence->Append(Tweens::Float(start, end, time, step));
    } else {
        pendingCalls_.push_back([step, end] { step(end); });
    }
    pendingCalls_.push_back([self, end, cb = std::move(callback)] {
        MeterAnimationComponent* m = self.Get();
        if (m == nullptr) return;
        // The settled layer takes what the moving one reached; the moving
        // one empties until the next segment starts.
        if (Image* now = m->imgNowExpValue.Get()) now->SetFillAmount(end);
        if (Image* add = m->imgAddExpValue.Get()) add->SetFillAmount(0);
        if (cb) cb();
        else if (m->onCompleteEvent.listenerCount() > 0) m->onCompleteEvent.Invoke();
    });
}

void MeterAnimationComponent::FlushCalls() {
    if (pendingCalls_.empty()) return;
    auto calls = std::make_shared<std::vector<Callback>>(std::move(pendingCalls_));
    pendingCalls_.clear();
    Handle<MeterAnimationComponent> self(this);
    std::weak_ptr<Tween> built = sequence;
    sequence->AppendCallback([self, built, calls] {
        for (const Callback& call : *calls) {
            call();
            // A callback that killed, completed or rebuilt the meter ends the
            // rest of this moment (a completion has already run what follows).
            TweenPtr s = built.lock();
            if (self.Get() == nullptr || s == nullptr || !s->IsActive()) return;
        }
    });
}

void MeterAnimationComponent::AddEndOnWholeGauge(bool isMAX, const Callback& gaugeMax, const Callback& end) {
    if (gaugeMax) onCompleteEvent.AddListener(gaugeMax);
    if (end) onCompleteEvent.AddListener(end);
    if (!isMAX) {
        Handle<MeterAnimationComponent> self(this);
        onCompleteEvent.AddListener([self] {
            if (MeterAnimationComponent* m = self.Get()) m->SetBoth(0);
        });
    }
}

void MeterAnimationComponent::Init(float startRatio, float endRatio, bool isMAX, Callback gaugeMaxCallBack,
                                   Callback animationEndCallBack, UpdateCallback onUpdate, bool isRepeat) {
    if (!std::isfinite(startRatio) || !std::isfinite(endRatio)) {
        AppDebug::LogError("MeterAnimationComponent.Init: ratio is not a finite number");
        if (!std::isfinite(startRatio)) startRatio = 0;
        if (!std::isfinite(endRatio)) endRatio = startRatio;
    }
    // An abandoned meter must not call back into its caller later.
    if (sequence) {
        sequence->Kill(false);
        sequence = nullptr;
    }
    onCompleteEvent.RemoveAllListeners();
    SetBoth(startRatio);
    onUpdateCallBack = std::move(onUpdate);
    sequence = Tweens::CreateSequence();
    sequence->SetLink(this);
    totalDuration_ = 0;
    const float D = duration;

    if (endRatio < 1) {
        AppendSegment(startRatio, endRatio, (endRatio - startRatio) * D, animationEndCallBack);
        totalDuration_ += (endRatio - startRatio) * D;
    } else if (!isRepeat) {
        const float b = std::fmod(endRatio, 1.0f);
        if (IsZero(b)) {
            AddEndOnWholeGauge(isMAX, gaugeMaxCallBack, animationEndCallBack);
            AppendSegment(startRatio, 1, (1 - startRatio) * D, {});
            totalDuration_ += (1 - startRatio) * D;
        } else {
            AppendSegment(startRatio, 1, (1 - startRatio) * D, gaugeMaxCallBack);
            AppendSegment(0, b, b * D, animationEndCallBack);
            totalDuration_ += (1 - startRatio) * D + b * D;
        }
    } else {
        AppendSegment(startRatio, 1, (1 - startRatio) * D, gaugeMaxCallBack);
        totalDuration_ += (1 - startRatio) * D;
        float r = endRatio - 1;
        bool endedOnWhole = false;
        int wholeGauges = 0;
        while (r >= 1) {
            if (++wholeGauges > kMaxWholeGauges) {
                AppDebug::LogError("MeterAnimationComponent.Init: too many whole gauges, the rest is skipped");
                r = std::fmod(r, 1.0f);
                if (r >= 1 || IsZero(r)) r = 0;
                break;
            }
            r = r - 1;
            if (IsZero(r)) {
                AddEndOnWholeGauge(isMAX, gaugeMaxCallBack, animationEndCallBack);
                AppendSegment(0, 1, D, {});
                totalDuration_ += D;
                endedOnWhole = true;
                break;
            }
            AppendSegment(0, 1, D, gaugeMaxCallBack);
            totalDuration_ += D;
        }
        if (!endedOnWhole) {
            AppendSegment(0, r, r * D, animationEndCallBack);
            totalDuration_ += r * D;
        }
    }
    FlushCalls();
    sequence->Pause();
}

void MeterAnimationComponent::MeterAnimationPlay() {
    if (sequence) sequence->Play();
}

void MeterAnimationComponent::SequenceKill() {
    if (!sequence) return;
    SequencePtr s = std::move(sequence);
    sequence = nullptr;
    s->Kill(true);
}

const FieldTable& MeterAnimationComponent::Fields() {
    using M = MeterAnimationComponent;
    static const FieldTable table = FieldTableOf<M>("MeterAnimationComponent")
                                        .Add("duration", &M::duration)
                                        .Add("imgNowExpValue", &M::imgNowExpValue)
                                        .Add("imgAddExpValue", &M::imgAddExpValue);
    return table;
}
