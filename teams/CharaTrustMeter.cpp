/*
 * Plays a trust change as a tween sequence on a gauge and a rank label. Init stores the change and
 * both actions and shows the old rank over an empty gauge; AnimationStart builds the sequence from
 * that stored state, so Init has to come first.
 */
#include "teams/CharaTrustMeter.h"

#include <algorithm>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

void CharaTrustMeterAnimationDataView::ShowRank(int32_t rank) {
    shownRank_ = rank;
    if (txtRank != nullptr) txtRank->SetText("親密度 " + std::to_string(rank));
}

void CharaTrustMeterAnimationDataView::Init(const CharaTrustResponseData& data, std::function<void()> onGaugeFull,
                                            std::function<void()> onEnd) {
    // Stops an earlier run first, because its callbacks read the members replaced below.
    if (sequence_) sequence_->Kill(false);
    data_ = data;
    onGaugeFull_ = std::move(onGaugeFull);
    onEnd_ = std::move(onEnd);
    ShowRank(data.beforeTrustRank);
    if (imgGauge != nullptr) imgGauge->SetFillAmount(0);
}

void CharaTrustMeterAnimationDataView::AnimationStart() {
    Handle<CharaTrustMeterAnimationDataView> self(this);
    sequence_ = Tweens::CreateSequence();
    const int32_t gained = std::max(0, data_.afterTrustRank - data_.beforeTrustRank);
    // From rank 3 to 5 this appends two full fills, showing 4 and then 5; with changed experience
    // a half fill follows, 1.5 seconds in all. A missing gauge waits just as long, so the
    // callbacks keep their timing.
    for (int32_t i = 1; i <= gained; ++i) {
        if (imgGauge != nullptr) sequence_->Append(Tweens::DoFillAmount(imgGauge, 1, STEP_SECONDS));
        else sequence_->AppendInterval(STEP_SECONDS);
        const int32_t rank = data_.beforeTrustRank + i;
        sequence_->AppendCallback([self, rank] {
            auto* v = self.Get();
            if (v == nullptr) return;
            v->ShowRank(rank);
            if (v->imgGauge != nullptr) v->imgGauge->SetFillAmount(0);
            if (v->onGaugeFull_) v->onGaugeFull_();
        });
    }
    // The part of the next rank the new experience reaches is not known to
    // this least form; half a gauge stands for it.
    if (data_.afterTrustExp != data_.beforeTrustExp) {
        if (imgGauge != nullptr) sequence_->Append(Tweens::DoFillAmount(imgGauge, 0.5f, STEP_SECONDS));
        else sequence_->AppendInterval(STEP_SECONDS);
    }
    sequence_->AppendCallback([self] {
        auto* v = self.Get();
        if (v != nullptr && v->onEnd_) v->onEnd_();
    });
}
