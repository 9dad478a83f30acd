#pragma once
// The progress gauge: waves passed in the current zone, a bar with a marker
// and a percentage; in a danger zone a danger title instead. It is also
// where the run's wave counter grows: every move of the board calls
// ProgressAdvance.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "frame/core/PrefabBehaviour.h"

class Image;
class QuestContext;
class RectLayout;
class SceneObject;
class Text;

class QuestProgressBase : public PrefabBehaviour {
public:
    static constexpr const char* DANGER_ZONE_TEXT = "デンジャーゾーン";

    Handle<Text> txtWaveCount;
    Handle<Image> imgGauge;
    Handle<Text> txtProgressCount;
    QuestContext* questContext = nullptr;

    int32_t progressNow() const { return progressNow_; }
    int32_t progressMax() const { return progressMax_; }
    float progressRate() const { return progressRate_; }

    virtual void InitializeProgress(QuestContext* context);
    // The run's nowWave + 1, then UpdateProgress.
    virtual void ProgressAdvance();
    virtual void UpdateProgress();
    virtual void UpdateInfo();
    bool IsClear() const { return progressNow_ >= progressMax_; }

    // "{0}%" of floor(v × 10000) / 100: two decimals at most.
    static std::string PercentText(float v);

protected:
    // Runs the bar from its fill to progressRate over 0.5 s ÷ speed; each
    // step calls OnFillStep.
    void TweenFill();
    virtual void OnFillStep(float v);

    int32_t progressNow_ = 0;
    int32_t progressMax_ = 0;
    float progressRate_ = 0;
    TweenPtr fillTween_;
};

class QuestProgressNormal : public QuestProgressBase {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Parts/Quest/QuestProgressNormal";

    Handle<RectLayout> imgProgressPoint;
    Handle<SceneObject> objNormalZone;
    Handle<SceneObject> objDangerZone;
    Handle<Image> imgDangerTitle;

    void InitializeProgress(QuestContext* context) override;
    void UpdateProgress() override;
    void UpdateInfo() override;

    static void RegisterTemplate();

protected:
    void OnFillStep(float v) override;
};
