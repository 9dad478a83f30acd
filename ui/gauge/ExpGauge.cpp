/*
 * Moves an experience bar through a list of level ranges. InitExpRate loads the list and start
 * point, UpdateRate raises nowRate_ towards rateTo_ each frame, and reaching it either steps to
 * the next entry or ends the move. Normal end, skip and empty list meet in EndExpMove, which shows
 * the final state before running the end action. nowValue_ links the steps: DispExpRate derives it
 * from the rate, and SetExpValue turns it back into a rate for the next entry.
 */
#include "ui/gauge/ExpGauge.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/gauge/GaugeText.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Progress of `value` within [pre, next]. A level without width (next not
// above pre) counts as passed once the value reaches its end, so the bar
// never divides by zero.
float Progress(int32_t value, int32_t pre, int32_t next) {
    // Widened to 64 bits because the difference of two 32-bit values can overflow. Value 150 in
    // [100, 300] gives 50 / 200 = 0.25.
    const int64_t span = static_cast<int64_t>(next) - pre;
    if (span <= 0) return value >= next ? 1.0f : 0.0f;
    return Clamp01(static_cast<float>(static_cast<int64_t>(value) - pre) / static_cast<float>(span));
}

}  // namespace

// Works on a copy and keeps the given order among equal levels; the two numbers do not affect the
// result. InitExpRate does not sort, so its list must already be in level order.
std::vector<LevelExpValue> ExpGauge::CheckExpValueList(const std::vector<LevelExpValue>& list, int32_t, int32_t) {
    std::vector<LevelExpValue> sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LevelExpValue& a, const LevelExpValue& b) { return a.level < b.level; });
    return sorted;
}

float ExpGauge::GetNowRate(int32_t nowValue, const LevelExpValue& e) {
    return Progress(nowValue, e.preExpValue, e.nextExpValue);
}

float ExpGauge::GetNextRate(const LevelExpValue& e) const {
    // An end value beyond this entry fills the bar completely: for [100, 300], an end value of 400
    // aims at 1 and 150 aims at 0.25.
    if (endValue_ >= e.nextExpValue) return 1;
    return Progress(endValue_, e.preExpValue, e.nextExpValue);
}

void ExpGauge::InitExpRate(std::vector<LevelExpValue> list, int32_t startValue, int32_t endValue, Action endAction_,
                           Action levelupAction) {
    startValue_ = startValue;
    endValue_ = endValue;
    // Both actions are stored before the empty-list check, since EndExpMove runs the end action.
    endAction = std::move(endAction_);
    levelUpAction = std::move(levelupAction);
    expValueList_ = std::move(list);
    if (expValueList_.empty()) {
        EndExpMove();
        return;
    }
    activeIndex_ = 0;
    nowValue_ = startValue;
    nowLevel_ = expValueList_[0].level;
    // Reads nowValue_, so the start value has to be set first. Nothing is drawn here; the first
    // draw comes with the next update.
    SetExpValue(0);
    isMoving_ = true;
}

void ExpGauge::SetExpValue(int32_t index) {
    // The index is not checked, so callers make sure it lies in the list.
    const LevelExpValue& e = expValueList_[static_cast<size_t>(index)];
    // After a full level [100, 300], nowValue_ is 300, so a following entry that starts at 300
    // begins at rate 0.
    nowRate_ = GetNowRate(nowValue_, e);
    rateTo_ = GetNextRate(e);
}

void ExpGauge::OnUpdate() {
    if (isMoving_) UpdateRate(GaugeText::FrameTime());
}

bool ExpGauge::PrimaryPointerReleased() {
    const Input& in = Input::instance();
    if (in.GetMouseButtonUp(0)) return true;
    // The touch count is tested first, so touch 0 is asked for only when there is one.
    return in.touchCount() > 0 && in.GetTouch(0).phase == TouchPhase::Ended;
}

void ExpGauge::UpdateRate(float frameTime) {
    // Nothing is left to fill, as when start and end value are equal, or when the end value sits
    // exactly on the start of the entry just entered.
    if (rateTo_ <= nowRate_) {
        SkipGauge();
        return;
    }
    // moveSpeed counts full bars per second: 0.5 fills a whole level in two seconds, whatever its
    // width in points.
    nowRate_ += frameTime * moveSpeed;
    // Drawn before the rate is cut back to rateTo_, so a filled level leaves nowValue_ at its end
    // for SetExpValue below.
    DispExpRate(true);
    bool ended = false;
    if (nowRate_ >= rateTo_) {
        nowRate_ = rateTo_;
        activeIndex_ += 1;
        if (InList(activeIndex_)) {
            const int32_t level = expValueList_[static_cast<size_t>(activeIndex_)].level;
            // Runs while nowLevel_ still holds the level just passed.
            EmitLevelUpEffect(level);
            nowLevel_ = level;
            SetExpValue(activeIndex_);
        } else {
            EndExpMove();
            // The end action may have started a new move and set isMoving_ again; this flag keeps
            // a tap released in this frame from skipping that one.
            ended = true;
        }
    }
    // A level-up action may itself have ended the move.
    if (!ended && isMoving_ && tapSkip && PrimaryPointerReleased()) SkipGauge();
}

void ExpGauge::SkipGauge() {
    AppDebug::Log("SkipGauge", AppDebug::LogType::Develop);
    // Jumps straight to the final state; levels passed over on the way emit no effect of their
    // own.
    EndExpMove();
}

// With updateNowValue false, nowValue_ keeps the exact number the caller set instead of one
// recomputed from the rounded rate.
void ExpGauge::DispExpRate(bool updateNowValue) {
    const float t = Clamp01(nowRate_);
    GaugeText::SetLabel(nowLevelLabel, nowLevelFormat, nowLevel_);
    // The curve bends only the drawn bar; the numbers below follow the plain rate.
    if (expSprite.Get() != nullptr) DrawGauge(useRateCurve && !rateCurve.empty() ? RateCurve().Evaluate(t) : t);
    // With no active entry or at the maximum, nothing remains to be gained; the value labels keep
    // their last text.
    if (!InList(activeIndex_) || isLevelMax_) {
        GaugeText::SetLabel(restValueLabel, restValueFormat, 0);
        GaugeText::SetLabel(needNextValueLabel, needNextValueFormat, 0);
        return;
    }
    const LevelExpValue& e = expValueList_[static_cast<size_t>(activeIndex_)];
    // The inverse of Progress: rate 0.25 in [100, 300] gives 150.
    if (updateNowValue)
        nowValue_ =
            GaugeText::Truncate(t * static_cast<float>(e.nextExpValue) + (1 - t) * static_cast<float>(e.preExpValue));
    GaugeText::SetLabel(nowValueLabel, nowValueFormat, nowValue_);
    // The differences are taken in 64 bits so that they cannot overflow.
    GaugeText::SetLabel(getValueLabel, getValueFormat, static_cast<int64_t>(nowValue_) - startValue_);
    GaugeText::SetLabel(restValueLabel, restValueFormat, static_cast<int64_t>(endValue_) - nowValue_);
    GaugeText::SetLabel(needNextValueLabel, needNextValueFormat, static_cast<int64_t>(e.nextExpValue) - nowValue_);
}

// maxWidth depends on the type: a width for SLICE, where 200 at 0.25 gives 50, and an x scale for
// TRANSFORM. FILL ignores it and takes the fraction itself.
void ExpGauge::DrawGauge(float d) {
    SpriteAtlasUV* sprite = expSprite.Get();
    if (sprite == nullptr) return;
    switch (gaugeSpriteType) {
        case GAUGE_SPRITE_TYPE::FILL: sprite->SetImageFillAmount(d); break;
        case GAUGE_SPRITE_TYPE::SLICE: {
            const Vector2 size = sprite->GetImageSize();
            sprite->SetImageSize(Vector2{maxWidth * d, size.y});
            break;
        }
        case GAUGE_SPRITE_TYPE::TRANSFORM: {
            Transform* tr = sprite->transform();
            if (tr == nullptr) break;
            Vector3 s = tr->localScale();
            s.x = maxWidth * d;
            tr->SetLocalScale(s);
            break;
        }
    }
}

void ExpGauge::EmitLevelUpEffect(int32_t) {
    // The trigger fires even when no action is set.
    if (Animator* a = levelUpanimatior.Get()) a->SetTrigger(levelUpTrigger);
    if (levelUpAction) {
        Action action = levelUpAction;  // the action may start a new move
        action();
    }
}

void ExpGauge::EndExpMove() {
    AppDebug::Log("EndExpMove", AppDebug::LogType::Develop);
    // Must come before the SetActive below, because it decides isLevelMax_.
    DispLastValue();
    if (SceneObject* o = levelMaxObject.Get()) o->SetActive(isLevelMax_);
    // Cleared before the end action, so a move started by that action keeps running.
    isMoving_ = false;
    if (Animator* a = expGaugeAnimator.Get()) a->SetTrigger(triggerKeyEndAnimation);
    if (endAction) {
        // Calling through a copy lets the action replace endAction while it runs. Since the member
        // stays set, each further EndExpMove runs it again.
        Action action = endAction;  // kept: it is not cleared
        action();
    }
}

void ExpGauge::DispLastValue() {
    GaugeText::SetLabel(nowValueLabel, nowValueFormat, endValue_);
    float r = 1;
    if (!expValueList_.empty()) {
        const LevelExpValue& last = expValueList_.back();
        // Reaching the end of the last entry counts as the maximum: with a last entry of level 9
        // ending at 300, an end value of 300 shows level 10, a full bar and one more level-up
        // effect.
        if (endValue_ >= last.nextExpValue) {
            isLevelMax_ = true;
            rateTo_ = nowRate_ = 1;
            nowLevel_ = last.level + 1;
            DispExpRate(false);
            EmitLevelUpEffect(nowLevel_);
            return;
        }
        // A skip may come from an earlier entry, so the last one is made active for the labels
        // computed in DispExpRate.
        activeIndex_ = static_cast<int32_t>(expValueList_.size()) - 1;
        nowLevel_ = last.level;
        r = Progress(endValue_, last.preExpValue, last.nextExpValue);
    }
    nowRate_ = rateTo_ = r;
    nowValue_ = endValue_;
    DispExpRate(false);
}

// Stores the curve as plain keys, the form the field table lists; RateCurve builds the usable
// curve from them.
void ExpGauge::SetRateCurve(const AnimationCurve& curve) {
    rateCurve.clear();
    for (const Keyframe& k : curve.keys()) rateCurve.push_back({k.time, k.value, k.inTangent, k.outTangent});
}

const AnimationCurve& ExpGauge::RateCurve() const {
    // Comparing the whole key list notices any change to rateCurve, whether from data or
    // SetRateCurve, and otherwise reuses the built curve. The returned reference shows a new curve
    // after the next rebuild.
    if (builtFrom_ != rateCurve) {
        std::vector<Keyframe> keys;
        keys.reserve(rateCurve.size());
        for (const ExpGaugeCurveKey& k : rateCurve) keys.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
        builtCurve_ = AnimationCurve(std::move(keys));
        builtFrom_ = rateCurve;
    }
    return builtCurve_;
}

const FieldTable& ExpGaugeCurveKey::Fields() {
    using K = ExpGaugeCurveKey;
    static const FieldTable table = FieldTableOf<K>("ExpGaugeCurveKey")
                                        .Add("time", &K::time)
                                        .Add("value", &K::value)
                                        .Add("inTangent", &K::inTangent)
                                        .Add("outTangent", &K::outTangent);
    return table;
}

const FieldTable& ExpGauge::Fields() {
    using G = ExpGauge;
    // Lists settings and linked objects only; the rates, index, values and actions of a running
    // move are left out.
    static const FieldTable table = FieldTableOf<G>("ExpGauge")
                                        .Add("moveSpeed", &G::moveSpeed)
                                        .Add("maxWidth", &G::maxWidth)
                                        .Add("rateCurve", &G::rateCurve)
                                        .Add("useRateCurve", &G::useRateCurve)
                                        .Add("gaugeSpriteType", &G::gaugeSpriteType)
                                        .Add("expSprite", &G::expSprite)
                                        .Add("nowValueLabel", &G::nowValueLabel)
                                        .Add("needNextValueLabel", &G::needNextValueLabel)
                                        .Add("getValueLabel", &G::getValueLabel)
                                        .Add("restValueLabel", &G::restValueLabel)
                                        .Add("nowLevelLabel", &G::nowLevelLabel)
                                        .Add("expGaugeAnimator", &G::expGaugeAnimator)
                                        .Add("triggerKeyEndAnimation", &G::triggerKeyEndAnimation)
                                        .Add("tapSkip", &G::tapSkip)
                                        .Add("nowValueFormat", &G::nowValueFormat)
                                        .Add("needNextValueFormat", &G::needNextValueFormat)
                                        .Add("getValueFormat", &G::getValueFormat)
                                        .Add("restValueFormat", &G::restValueFormat)
                                        .Add("nowLevelFormat", &G::nowLevelFormat)
                                        .Add("levelUpanimatior", &G::levelUpanimatior)
                                        .Add("levelUpTrigger", &G::levelUpTrigger)
                                        .Add("levelMaxObject", &G::levelMaxObject);
    return table;
}
