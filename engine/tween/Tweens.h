#pragma once
// Building tweens. Every helper registers its tween with the current
// TweenManager, so it starts at the next tween update; the returned pointer
// chains settings: `Tweens::DoFade(group, 0, 0.3f)->SetDelay(0.1f).OnComplete(cb);`
// Target tweens use their target for Kill/IsTweening and are linked to it
// (killed when the object is destroyed).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"

class Transform;
class RectLayout;
class Material;

namespace Tweens {

// Registers a tween made elsewhere with the current manager.
void Register(const TweenPtr& tween);

template <class T>
using TweenerPtr = std::shared_ptr<Tweener<T>>;

// Value tweens through a getter and a setter. The int form rounds to the
// nearest whole number.
TweenerPtr<float> To(std::function<float()> getter, std::function<void(const float&)> setter, float endValue,
                     float duration);
TweenerPtr<int32_t> To(std::function<int32_t()> getter, std::function<void(const int32_t&)> setter, int32_t endValue,
                       float duration);
TweenerPtr<Vector2> To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 endValue,
                       float duration);
TweenerPtr<Vector3> To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 endValue,
                       float duration);
TweenerPtr<Color> To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color endValue,
                     float duration);
// A float from `from` to `to`, handing each step to `onStep`.
TweenerPtr<float> Float(float from, float to, float duration, std::function<void(float)> onStep);
TweenerPtr<int32_t> Int(int32_t from, int32_t to, float duration, std::function<void(int32_t)> onStep);

SequencePtr CreateSequence();
// Runs `cb` after `delay` seconds (scaled, or real with ignoreTimeScale).
TweenPtr DelayedCall(float delay, TweenCallback cb, bool ignoreTimeScale = false);

// Transforms.
TweenPtr DoLocalMove(Transform* t, Vector3 to, float duration);
TweenPtr DoLocalMoveX(Transform* t, float to, float duration);
TweenPtr DoLocalMoveY(Transform* t, float to, float duration);
TweenPtr DoLocalMoveZ(Transform* t, float to, float duration);
TweenPtr DoMove(Transform* t, Vector3 to, float duration);
TweenPtr DoMoveX(Transform* t, float to, float duration);
TweenPtr DoMoveY(Transform* t, float to, float duration);
TweenPtr DoAnchorPos(RectLayout* r, Vector2 to, float duration);
TweenPtr DoAnchorPosX(RectLayout* r, float to, float duration);
TweenPtr DoAnchorPosY(RectLayout* r, float to, float duration);
TweenPtr DoSizeDelta(RectLayout* r, Vector2 to, float duration);
TweenPtr DoScale(Transform* t, Vector3 to, float duration);
TweenPtr DoScale(Transform* t, float uniform, float duration);
TweenPtr DoScaleX(Transform* t, float to, float duration);
TweenPtr DoScaleY(Transform* t, float to, float duration);
// Local Euler angles, degrees.
TweenPtr DoLocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DoRotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);

// Widgets and materials.
TweenPtr DoFade(ITweenAlpha* group, float to, float duration);
TweenPtr DoFade(ITweenColor* graphic, float to, float duration);
TweenPtr DoColor(ITweenColor* graphic, Color to, float duration);
TweenPtr DoFillAmount(ITweenFill* image, float to, float duration);
TweenPtr DoColor(Material* material, Color to, const std::string& property, float duration);
TweenPtr DoFloat(Material* material, float to, const std::string& property, float duration);

// Shakes around the value at the start. `vibrato`: shakes per second;
// `randomness`: 0 to 180 degrees of change in direction between shakes;
// `fadeOut`: the strength falls to 0 by the end. Ends on the start value.
TweenPtr DoShakePosition(Transform* t, float duration, Vector3 strength, int32_t vibrato = 10, float randomness = 90,
                         bool snapping = false, bool fadeOut = true);
TweenPtr DoShakePosition(Transform* t, float duration, float strength, int32_t vibrato = 10, float randomness = 90,
                         bool snapping = false, bool fadeOut = true);
TweenPtr DoShakeRotation(Transform* t, float duration, Vector3 strength, int32_t vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
TweenPtr DoShakeScale(Transform* t, float duration, Vector3 strength, int32_t vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
TweenPtr DoShakeAnchorPos(RectLayout* r, float duration, Vector2 strength, int32_t vibrato = 10, float randomness = 90,
                          bool snapping = false, bool fadeOut = true);
// A shake of any vector value.
TweenPtr Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
               Vector3 strength, int32_t vibrato = 10, float randomness = 90, bool snapping = false,
               bool fadeOut = true);

// By target: each answers how many root tweens it touched.
int32_t Kill(const void* target, bool complete = false);
int32_t KillAll(bool complete = false);
int32_t Complete(const void* target);
int32_t Pause(const void* target);
int32_t Play(const void* target);
int32_t Restart(const void* target);
// Whether a root tween of the target is alive (playing or paused), or,
// with alsoCheckIfIsPlaying, playing.
bool IsTweening(const void* target, bool alsoCheckIfIsPlaying = false);
int32_t TotalPlayingTweens();

}  // namespace Tweens
