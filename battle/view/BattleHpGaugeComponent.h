#pragma once
// The hp gauges of the battle: the unit views' gauge (a fill widget, a
// number and a colour by hp ratio) and a self-contained enemy gauge (a fill
// image and a number). Both count the number over 0.5 s ÷ speed when
// animated.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"

class GaugeComponentBase;
class Image;
class Text;

// The hp number as the battle writes every number: whole, thousands grouped.
std::string BattleNumberText(float value);

class BattleHpGaugeComponent : public ContentsBehaviour {
public:
    struct GaugeColor {
        float overRatio = 0;  // percent
        Color color = Color::white();
    };

    // Set on the view template; any may be absent.
    Image* imgGauge = nullptr;
    GaugeComponentBase* hpGauge = nullptr;
    Text* txtHp = nullptr;
    // Tried in order: the first whose threshold the ratio reaches colours the
    // gauge.
    std::vector<GaugeColor> gaugeColors;

    // Forgets a running number tween (it keeps running), speed 1, shown at once.
    void Init(int32_t current, int32_t max);
    void Set(float current, float max, bool isImmediate);
    void SetAnimationSpeed(float speed) { animationSpeed_ = speed; }
    float GetDuration(float duration) const { return duration / animationSpeed_; }

    float currentHp() const { return currentHp_; }
    float animationSpeed() const { return animationSpeed_; }

private:
    void SetHp(float value, float max);

    TweenPtr tweener_;
    float animationSpeed_ = 1.0f;
    float currentHp_ = 0;
};

class BattleEnemyHpGauge : public ContentsBehaviour {
public:
    Image* imgGauge = nullptr;
    Text* txtHp = nullptr;

    void Init(int32_t current, int32_t max);
    void Set(float current, float max, bool isImmediate);
    void SetAnimationSpeed(float speed) { animationSpeed_ = speed; }
    float GetDuration(float duration) const { return duration / animationSpeed_; }

private:
    std::array<TweenPtr, 2> tweeners_;
    float animationSpeed_ = 1.0f;
    float currentHp_ = 0;
};
