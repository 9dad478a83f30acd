#pragma once
// The battle screen's effect owner: the layer effects and presentations are
// placed on, the screen shake with its red damage frame, the screen text,
// and the clearing of the layer. One per battle screen.

#include <functional>
#include <string>

#include "battle/view/IBattleScreenEffectHandler.h"
#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/PrefabBehaviour.h"

class Image;
class Text;

class BattleScreenEffect : public ContentsBehaviour, public IBattleScreenEffectHandler {
public:
    // Set on the view template.
    SceneObject* effectParent = nullptr;
    SceneObject* root = nullptr;  // what a screen shake moves; rests at (0, 0, 0)
    Image* imgDamageFrame = nullptr;

    SceneObject* parent() const override { return effectParent; }
    void SetAnimationSpeed(float speed) override { animationSpeed_ = speed; }
    void DestroyEffect() override;
    void ShowScreenTextEffect(const std::string& text, std::function<void()> callback) override;
    void ShakeScreen(float duration, bool isDamageFrame) override { ShakeScreen(duration, 10, 10, 0, isDamageFrame); }
    // Duration and delay are fixed seconds; only the frame's fades follow the
    // play speed.
    void ShakeScreen(float duration, int32_t strength, int32_t vibrato, float delay, bool isDamageFrame) override;

    float animationSpeed() const { return animationSpeed_; }
    float GetDuration(float d) const { return d / animationSpeed_; }

private:
    float animationSpeed_ = 1.0f;
    TweenPtr shakeTweener_;
    SequencePtr damageFrameSequence_;
};

// A line of text over the battle screen: in, held, out, 1.5 s ÷ speed in all.
class BattleScreenTextEffect : public PrefabBehaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleScreenTextEffect";

    Text* txt = nullptr;

    void Play(const std::string& text, float speed, std::function<void()> callback);

protected:
    void OnCreated() override;

private:
    float animationSpeed_ = 1.0f;
    SequencePtr sequence_;
};
