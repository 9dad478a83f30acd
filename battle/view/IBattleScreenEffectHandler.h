#pragma once
// The battle screen's effect owner as the unit views and decks see it: the
// layer effects are placed on, the play speed, clearing, a screen text and
// the screen shakes. The battle screen implements it; the quest board has
// none.

#include <cstdint>
#include <functional>
#include <string>

class SceneObject;

class IBattleScreenEffectHandler {
public:
    virtual ~IBattleScreenEffectHandler() = default;

    // The effect layer.
    virtual SceneObject* parent() const = 0;
    virtual void SetAnimationSpeed(float speed) = 0;
    virtual void DestroyEffect() = 0;
    virtual void ShowScreenTextEffect(const std::string& text, std::function<void()> callback) = 0;
    virtual void ShakeScreen(float duration, bool isDamageFrame) = 0;
    virtual void ShakeScreen(float duration, int32_t strength, int32_t vibrato, float delay, bool isDamageFrame) = 0;
};
