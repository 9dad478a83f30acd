#pragma once
// An attack or skill effect played on a target: recoloured by the attacker's
// hue, run at the play speed, telling its callers when to shake, when the hit
// lands (the last shake's moment) and, by completing, when its particles
// have died.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "engine/tween/Tween.h"
#include "frame/core/PrefabBehaviour.h"
#include "ui/color/ColorDefine.h"

class CanvasGroup;
class ParticleSystem;

struct ShakeDetail {
    ShakeDetail() = default;
    ShakeDetail(float delay, float duration, int32_t strength, int32_t vibrato)
        : Delay(delay), Duration(duration), Strength(strength), Vibrato(vibrato) {}
    float Delay = 0.1f;
    float Duration = 0.2f;
    int32_t Strength = 40;
    int32_t Vibrato = 20;
};

class BattleEffect : public PrefabBehaviour {
public:
    // Set on the effect template.
    std::string soundName;
    std::vector<Handle<ParticleSystem>> particles;
    std::vector<Handle<SceneObject>> dynamicColorMaterials;
    std::vector<Handle<ParticleSystem>> dynamicAdditiveMaterials;
    Performances::HueColors targetColorName = Performances::HueColors::White;
    // In time order; the last one is also the damage moment.
    std::vector<ShakeDetail> shakeDetails{ShakeDetail{}};
    CanvasGroup* blackScreenGroup = nullptr;
    float delayFadeOutTime = 2.0f;

    void Initialize(Performances::HueColors hue, float speed);
    void SetSpeed(float speed);
    // Plays the template's own colour at speed 1, for trying an effect out in
    // a running client.
    void TestRun();

    // Completes (no value) at the damage moment.
    Observable<Unit> OnDamage() const { return onDamage_.AsObservable(); }
    // One value per shake event.
    Observable<ShakeDetail> OnShake() const { return onShake_.AsObservable(); }
    // Completes when the effect's particles have died.
    Observable<Unit> OnComplete() const { return onComplete_.AsObservable(); }
    float damageDelay() const { return damageDelay_; }

protected:
    void OnUpdate() override;

private:
    void Run();

    Subject<Unit> onDamage_;
    Subject<ShakeDetail> onShake_;
    Subject<Unit> onComplete_;
    float damageDelay_ = 0;
    SequencePtr shakeSequence_, damageSequence_, blackScreenSequence_;
    // The end watch: the index of the particle system waited on, or -1.
    int32_t watching_ = -1;
};

// The empty slash component of the all-target slash template, and the
// development presenter of the test scene: both carry no behaviour.
class BattlewholeAttackSlashPerformer : public Component {};
class BattleTestPresenter : public Component {};
