#pragma once
// The experience gauge that runs from one total experience to another
// through several levels, one level per pass of the bar, with a level-up
// effect at each new level, a tap to skip, and a maximum state when the end
// lies at or beyond the last listed level.
//
// The move is driven from the frame's update: the bar advances `moveSpeed`
// gauge widths per second of scaled time. A skip (tap, SkipGauge) or the
// natural end shows the final state at once: the level-ups skipped over are
// not played, but reaching the maximum plays one more.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/curve/AnimationCurve.h"
#include "ui/list/BaseDataView.h"

class Animator;
class SceneObject;
class SpriteAtlasUV;
class Text;

struct LevelExpValue {
    int32_t level = 0;
    int32_t preExpValue = 0;   // total experience at which this level starts
    int32_t nextExpValue = 0;  // total experience at which the next level starts
};

// One key of the gauge's rate curve, in the form templates carry.
struct ExpGaugeCurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const ExpGaugeCurveKey&) const = default;
    static const FieldTable& Fields();
};

class ExpGauge : public BaseDataView {
public:
    enum class GAUGE_SPRITE_TYPE : int32_t { FILL = 0, SLICE = 1, TRANSFORM = 2 };
    using Action = std::function<void()>;

    // ---- settings of the view template ----
    float moveSpeed = 1;
    float maxWidth = 100;
    // Keys of the curve that maps the progress 0..1 to the drawn fill (no
    // keys: none).
    std::vector<ExpGaugeCurveKey> rateCurve;
    bool useRateCurve = false;
    GAUGE_SPRITE_TYPE gaugeSpriteType = GAUGE_SPRITE_TYPE::FILL;
    Handle<SpriteAtlasUV> expSprite;
    Handle<Text> nowValueLabel, needNextValueLabel, getValueLabel, restValueLabel, nowLevelLabel;
    Handle<Animator> expGaugeAnimator;
    std::string triggerKeyEndAnimation = "isAllEnd";
    bool tapSkip = true;
    std::string nowValueFormat = "{0:#,0}";
    std::string needNextValueFormat = "{0:#,0}";
    std::string getValueFormat = "{0:#,0}";
    std::string restValueFormat = "{0:#,0}";
    std::string nowLevelFormat = "{0}";
    Handle<Animator> levelUpanimatior;
    std::string levelUpTrigger = "levelUp";
    Handle<SceneObject> levelMaxObject;

    // Starts a move from total experience startValue to endValue through
    // the listed levels (ascending). An empty list ends at once.
    void InitExpRate(std::vector<LevelExpValue> list, int32_t startValue, int32_t endValue, Action endAction,
                     Action levelupAction);
    // A copy of the list sorted by level; the values are not used.
    static std::vector<LevelExpValue> CheckExpValueList(const std::vector<LevelExpValue>& list, int32_t startValue,
                                                        int32_t endValue);
    // Progress of a total experience within a level, 0..1.
    static float GetNowRate(int32_t nowValue, const LevelExpValue& e);
    // Where this move stops within a level: 1 when it passes the level's end.
    float GetNextRate(const LevelExpValue& e) const;
    // Ends the move at once.
    void SkipGauge();
    // Fires the level-up trigger and runs the level-up action; the level is
    // for subclasses.
    virtual void EmitLevelUpEffect(int32_t level);
    // Shows the final state, fires the end trigger and runs the end action.
    virtual void EndExpMove();

    void SetRateCurve(const AnimationCurve& curve);
    // The rate curve as a curve (built once per change of the keys).
    const AnimationCurve& RateCurve() const;

    // Set once a move ends at or beyond the last level's end; a later move
    // does not clear it.
    bool isLevelMax() const { return isLevelMax_; }
    bool isMoving() const { return isMoving_; }

    // State, for subclasses and inspection.
    int32_t startValue() const { return startValue_; }
    int32_t endValue() const { return endValue_; }
    int32_t nowValue() const { return nowValue_; }
    int32_t nowLevel() const { return nowLevel_; }
    float nowRate() const { return nowRate_; }
    float rateTo() const { return rateTo_; }
    int32_t activeIndex() const { return activeIndex_; }
    const std::vector<LevelExpValue>& expValueList() const { return expValueList_; }

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ExpGauge)

protected:
    void OnUpdate() override;

    int32_t startValue_ = 0, endValue_ = 0, nowValue_ = 0, nowLevel_ = 0;
    float rateTo_ = 0, nowRate_ = 0;
    std::vector<LevelExpValue> expValueList_;
    int32_t activeIndex_ = 0;
    bool isLevelMax_ = false;
    bool isMoving_ = false;
    Action endAction, levelUpAction;

private:
    void UpdateRate(float frameTime);
    void SetExpValue(int32_t index);
    void DispExpRate(bool updateNowValue);
    void DispLastValue();
    void DrawGauge(float d);
    bool InList(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < expValueList_.size(); }
    static bool PrimaryPointerReleased();

    mutable std::vector<ExpGaugeCurveKey> builtFrom_;
    mutable AnimationCurve builtCurve_;
};
