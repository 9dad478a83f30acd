#pragma once
// The player's rank experience gauge on the quest result: plays the gain
// from the experience before the quest to the experience after it, one whole
// turn of the gauge per rank gained, the rank text switching when the gauge
// first fills.

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "ui/list/BaseDataView.h"

class Image;
class MeterAnimationComponent;
class SceneObject;
class Text;

class UserExpMeterDataView : public BaseDataView {
public:
    using Callback = std::function<void()>;

    Handle<Text> txtLvValue, txtLvMaxValue, txtAddExp;
    Handle<Image> imgAddExpValue, imgNowExpValue;  // may be absent
    Handle<MeterAnimationComponent> animComponent;
    // The experience bounds of the rank reached, set when the gauge fills.
    int32_t maxExp = 0;
    int32_t minExp = 0;

    void Init(int32_t beforeExp, int32_t afterExp, Callback gaugeMaxCallBack, Callback animationEndCallBack);
    static float GetRatio(int32_t exp);
    void AnimationStart();
    void AnimationSkip();
    float GetAnimDuration() const;
    void SetRemainingExp(float) {}

    // The drawn gauge (520 x 90) under `parent`, for screens that show it.
    static UserExpMeterDataView* BuildTemplate(SceneObject* parent);
};
