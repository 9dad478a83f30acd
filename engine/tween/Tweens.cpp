/*
 * Builds tweens, hands them to the current manager and controls them in bulk by target. Value
 * tweens are made by Make and shakes by Shake, and both register the tween at once; the target
 * versions then go through Bind, which records the target pointer and ties the tween to the
 * object's life. Nothing moves during the call: getters and setters run in later updates, so those
 * for transforms, rects and materials hold a Handle and do nothing once the object is gone. The
 * bulk controls see root tweens only, so a nested tween is reached through its sequence.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "base/AppDebug.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"

namespace {

// The second argument is the change, not the end value: start 2, change 3 and eased 0.5 give 3.5.
// An ease that overshoots, such as OutBack, passes an e above 1, and the result then goes past the
// end.
float LerpF(const float& a, const float& c, float e) { return a + c * e; }
int32_t LerpI(const int32_t& a, const int32_t& c, float e) {
    // The product is taken in double because a float cannot hold every large int32_t exactly.
    // lround rounds halves away from zero: start 10, change -5 and e 0.5 give -2.5, rounded to -3,
    // so the result is 7.
    return a + static_cast<int32_t>(std::lround(static_cast<double>(c) * e));
}
Vector2 LerpV2(const Vector2& a, const Vector2& c, float e) { return {a.x + c.x * e, a.y + c.y * e}; }
Vector3 LerpV3(const Vector3& a, const Vector3& c, float e) { return {a.x + c.x * e, a.y + c.y * e, a.z + c.z * e}; }
// Channels are not clamped, so an overshooting ease can carry them outside the range between the
// two colours.
Color LerpC(const Color& a, const Color& c, float e) {
    return {a.r + c.r * e, a.g + c.g * e, a.b + c.b * e, a.a + c.a * e};
}

// Registers the tween before the caller has set its target, ease or actions. That order works
// because a registered tween waits for the next update, by which time the chained settings are in
// place. The concrete Tweener type is returned so that RotateTween can still call SetRotateMode.
template <class T>
Tweens::TweenerPtr<T> Make(std::function<T()> g, std::function<void(const T&)> s, T end, float duration,
                           typename Tweener<T>::Lerp lerp) {
    auto t = std::make_shared<Tweener<T>>(std::move(g), std::move(s), end, duration, lerp);
    Tweens::Register(t);
    return t;
}

// The target is kept as a bare address for Kill and the other controls to compare. The
// dynamic_cast also works sideways, from an interface such as ITweenAlpha to the EngineObject base
// of the same widget; a target without that base gets no link, so its owner must kill the tween
// before the target goes.
template <class P>
TweenPtr Bind(TweenPtr t, P* target) {
    t->SetTarget(target);
    if (auto* o = dynamic_cast<EngineObject*>(target)) t->SetLink(o);
    return t;
}

// Answers an empty zero-length tween instead of null, so callers can chain settings on the result
// without a check. An on-complete action added to it still runs, at the next update.
TweenPtr Missing(const char* op) {
    AppDebug::LogWarning(std::string(op) + " on a missing target", AppDebug::LogType::Develop);
    return Tweens::DelayedCall(0, nullptr);
}

// Shakes a vector around its start value through a list of points.
class ShakeTweener final : public Tween {
public:
    ShakeTweener(std::function<Vector3()> g, std::function<void(const Vector3&)> s, float duration, Vector3 strength,
                 int32_t vibrato, float randomness, bool snapping, bool fadeOut)
        : getter_(std::move(g)),
          setter_(std::move(s)),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(std::fmin(180.0f, std::fmax(0.0f, randomness))),
          snapping_(snapping),
          fadeOut_(fadeOut) {
        duration_ = duration > 0 ? duration : 0;
        // The shake path is already shaped by its points and fall-off, so the manager's default
        // ease must not bend it.
        SetEase(Ease::Linear);
    }

protected:
    // Builds the whole path once, as offsets from the value read here. The random numbers are
    // drawn in a fixed order, 2n for n points, so adding, removing or moving a draw changes this
    // shake and later ones for a given seed.
    void Startup() override {
        origin_ = getter_ ? getter_() : Vector3{};
        // vibrato_ counts points per second: 10 over 0.5 s gives n = 5. At least one point is
        // made, even for a zero duration.
        int32_t n = std::max<int32_t>(1, static_cast<int32_t>(std::lround(vibrato_ * duration_)));
        TweenManager* m = TweenManager::current();
        // Gives 0 to 1, both ends included. Without a manager it is a constant 0.5, which makes
        // the random terms below zero.
        auto rnd = [m] { return m ? static_cast<float>(m->NextRandom() % 100001u) / 100000.0f : 0.5f; };
        float angle = rnd() * 360.0f;
        points_.clear();
        for (int32_t i = 0; i < n; ++i) {
            // With n = 5 the factors are 1, 0.8, 0.6, 0.4 and 0.2, so the first swing has full
            // strength and the last is still above zero.
            float fall = fadeOut_ ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
            // Each point lies opposite the one before, turned by up to randomness_ degrees either
            // way. 0 swings along one line; 180 allows any direction.
            if (i > 0) angle += 180.0f + (rnd() * 2 - 1) * randomness_;
            float rad = angle * MathUtil::kDegToRad;
            // Depth has no angle of its own: it is a random share of the z strength that shrinks
            // with randomness_, so a randomness of 0 gives no z movement.
            float zs = (rnd() * 2 - 1) * (randomness_ / 180.0f);
            Vector3 p{std::cos(rad) * strength_.x * fall, std::sin(rad) * strength_.y * fall, zs * strength_.z * fall};
            // Rounds the offset, not the final value: around an origin of 0.5, an offset of 2.7
            // becomes 3 and the point lies at 3.5. Steps between two points are not rounded.
            if (snapping_) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
            points_.push_back(p);
        }
        // The closing zero offset brings the path back to the origin smoothly rather than with a
        // jump at the end.
        points_.push_back(Vector3{});
    }
    // Both ends write origin_ exactly, so a finished or rewound shake leaves no rounding error in
    // the value. A setter is required for anything to show; a missing getter only makes the origin
    // zero.
    void SetFraction(float e) override {
        if (!setter_) return;
        if (points_.empty() || e >= 1) {
            setter_(origin_);
            return;
        }
        if (e <= 0) {
            setter_(origin_);
            return;
        }
        // All segments take equal time, and the first starts from a zero offset. With 6 stored
        // points, e = 0.25 gives pos 1.5, so seg is 1 and f is 0.5: halfway from points_[0] to
        // points_[1].
        float pos = e * static_cast<float>(points_.size());
        // The min keeps the index valid if the product rounds up to the size when e is just under
        // 1.
        size_t seg = std::min(points_.size() - 1, static_cast<size_t>(pos));
        float f = pos - static_cast<float>(seg);
        Vector3 a = seg == 0 ? Vector3{} : points_[seg - 1];
        Vector3 b = points_[seg];
        setter_(origin_ + a + (b - a) * f);
    }

private:
    std::function<Vector3()> getter_;
    std::function<void(const Vector3&)> setter_;
    Vector3 strength_;
    int32_t vibrato_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    Vector3 origin_;
    std::vector<Vector3> points_;
};

// Collects the matches first and acts on them afterwards, because an action run by f may create
// tweens and so grow the manager's pending list during the walk. A null target matches every root
// tween. The result counts the matches, including one that an earlier action in the same call has
// already killed.
template <class F>
int32_t ForTarget(const void* target, F&& f) {
    TweenManager* m = TweenManager::current();
    if (!m) return 0;
    std::vector<Tween*> hits;
    m->ForEachActive([&](const Tween& t) {
        if (target == nullptr || t.target() == target) hits.push_back(const_cast<Tween*>(&t));
    });
    // Keep them alive while the actions run.
    std::vector<TweenPtr> keep;
    for (Tween* t : hits) keep.push_back(t->shared_from_this());
    for (Tween* t : hits) f(*t);
    return static_cast<int32_t>(hits.size());
}

}  // namespace

namespace Tweens {

// Without a manager the tween is still returned to the caller and can be held and chained, but no
// update will reach it.
void Register(const TweenPtr& tween) {
    if (TweenManager* m = TweenManager::current()) m->Add(tween);
    else AppDebug::LogError("A tween was made without a tween manager; it will not play", AppDebug::LogType::Develop);
}

// The type of the end value picks between these overloads: a float lambda also fits the int32_t
// callbacks, so an end of the wrong number type can select the wrong one.
TweenerPtr<float> To(std::function<float()> g, std::function<void(const float&)> s, float end, float d) {
    return Make<float>(std::move(g), std::move(s), end, d, &LerpF);
}
TweenerPtr<int32_t> To(std::function<int32_t()> g, std::function<void(const int32_t&)> s, int32_t end, float d) {
    return Make<int32_t>(std::move(g), std::move(s), end, d, &LerpI);
}
TweenerPtr<Vector2> To(std::function<Vector2()> g, std::function<void(const Vector2&)> s, Vector2 end, float d) {
    return Make<Vector2>(std::move(g), std::move(s), end, d, &LerpV2);
}
TweenerPtr<Vector3> To(std::function<Vector3()> g, std::function<void(const Vector3&)> s, Vector3 end, float d) {
    return Make<Vector3>(std::move(g), std::move(s), end, d, &LerpV3);
}
TweenerPtr<Color> To(std::function<Color()> g, std::function<void(const Color&)> s, Color end, float d) {
    return Make<Color>(std::move(g), std::move(s), end, d, &LerpC);
}

// Unlike To, the start is the fixed `from` and not a value read when the tween starts. A null
// onStep is allowed; the tween then only passes time.
TweenerPtr<float> Float(float from, float to, float duration, std::function<void(float)> onStep) {
    return Make<float>([from] { return from; },
                       [cb = std::move(onStep)](const float& v) {
                           if (cb) cb(v);
                       },
                       to, duration, &LerpF);
}

TweenerPtr<int32_t> Int(int32_t from, int32_t to, float duration, std::function<void(int32_t)> onStep) {
    return Make<int32_t>([from] { return from; },
                         [cb = std::move(onStep)](const int32_t& v) {
                             if (cb) cb(v);
                         },
                         to, duration, &LerpI);
}

// Tweens added to the sequence are already in the manager's lists; the manager drops them in its
// next update, once they have a parent.
SequencePtr CreateSequence() {
    auto s = std::make_shared<Sequence>();
    Register(s);
    return s;
}

// The wait is the tween's duration, not its SetDelay value, so cb runs as the on-complete action.
// With both accessors null no value is touched. Killing the tween before the end drops the call,
// unless Kill is asked to complete.
TweenPtr DelayedCall(float delay, TweenCallback cb, bool ignoreTimeScale) {
    auto t = Make<float>(nullptr, nullptr, 0.0f, delay, &LerpF);
    t->SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(cb));
    return t;
}

// GET and SET are expressions that use `x`, the live object, and SET also uses `v`, the new value.
// The lambdas capture the Handle by value because they run long after the call; once the object is
// gone, reads give a zero value and writes are skipped.
#define TRANSFORM_TWEEN(NAME, TYPE, GET, SET) \
    TweenPtr NAME(Transform* t, TYPE to, float duration) { \
        if (!t) return Missing(#NAME); \
        Handle<Transform> h(t); \
        auto tw = To( \
            [h]() -> TYPE { \
                Transform* x = h.Get(); \
                return x ? GET : TYPE{}; \
            }, \
            [h](const TYPE& v) { \
                if (Transform* x = h.Get()) SET; \
            }, \
            to, duration); \
        return Bind<Transform>(tw, t); \
    }

// The single-axis versions read the other axes again at every step, so DoLocalMoveX and
// DoLocalMoveY can run on one transform together without undoing each other.
TRANSFORM_TWEEN(DoLocalMove, Vector3, x->localPosition(), x->SetLocalPosition(v))
TRANSFORM_TWEEN(DoMove, Vector3, x->position(), x->SetPosition(v))
TRANSFORM_TWEEN(DoScale, Vector3, x->localScale(), x->SetLocalScale(v))
TRANSFORM_TWEEN(DoLocalMoveX, float, x->localPosition().x,
                (x->SetLocalPosition({v, x->localPosition().y, x->localPosition().z})))
TRANSFORM_TWEEN(DoLocalMoveY, float, x->localPosition().y,
                (x->SetLocalPosition({x->localPosition().x, v, x->localPosition().z})))
TRANSFORM_TWEEN(DoLocalMoveZ, float, x->localPosition().z,
                (x->SetLocalPosition({x->localPosition().x, x->localPosition().y, v})))
TRANSFORM_TWEEN(DoMoveX, float, x->position().x, (x->SetPosition({v, x->position().y, x->position().z})))
TRANSFORM_TWEEN(DoMoveY, float, x->position().y, (x->SetPosition({x->position().x, v, x->position().z})))
TRANSFORM_TWEEN(DoScaleX, float, x->localScale().x, (x->SetLocalScale({v, x->localScale().y, x->localScale().z})))
TRANSFORM_TWEEN(DoScaleY, float, x->localScale().y, (x->SetLocalScale({x->localScale().x, v, x->localScale().z})))
#undef TRANSFORM_TWEEN

TweenPtr DoScale(Transform* t, float uniform, float duration) {
    return DoScale(t, Vector3{uniform, uniform, uniform}, duration);
}

// Same scheme as TRANSFORM_TWEEN, but bound as a Transform, so the stored target is the Transform
// address and the move, scale and anchor tweens of one object share a target.
#define RECT_TWEEN(NAME, TYPE, GET, SET) \
    TweenPtr NAME(RectLayout* r, TYPE to, float duration) { \
        if (!r) return Missing(#NAME); \
        Handle<RectLayout> h(r); \
        auto tw = To( \
            [h]() -> TYPE { \
                RectLayout* x = h.Get(); \
                return x ? GET : TYPE{}; \
            }, \
            [h](const TYPE& v) { \
                if (RectLayout* x = h.Get()) SET; \
            }, \
            to, duration); \
        return Bind<Transform>(tw, r); \
    }

RECT_TWEEN(DoAnchorPos, Vector2, x->anchoredPosition(), x->SetAnchoredPosition(v))
RECT_TWEEN(DoSizeDelta, Vector2, x->sizeDelta(), x->SetSizeDelta(v))
RECT_TWEEN(DoAnchorPosX, float, x->anchoredPosition().x, (x->SetAnchoredPosition({v, x->anchoredPosition().y})))
RECT_TWEEN(DoAnchorPosY, float, x->anchoredPosition().y, (x->SetAnchoredPosition({x->anchoredPosition().x, v})))
#undef RECT_TWEEN

namespace {
// Animates Euler angles, in world or local space, rather than a quaternion. With Fast, going from
// 350 to 10 turns +20 degrees; with FastBeyond360 it turns -340.
TweenPtr RotateTween(Transform* t, Vector3 to, float duration, RotateMode mode, bool world) {
    if (!t) return Missing("DoRotate");
    Handle<Transform> h(t);
    auto tw = To(
        [h, world]() -> Vector3 {
            Transform* x = h.Get();
            if (!x) return {};
            return world ? x->eulerAngles() : x->localEulerAngles();
        },
        [h, world](const Vector3& v) {
            if (Transform* x = h.Get()) world ? x->SetEulerAngles(v) : x->SetLocalEulerAngles(v);
        },
        to, duration);
    // Must come before Bind, whose result is a plain TweenPtr without this setting.
    tw->SetRotateMode(mode);
    return Bind<Transform>(tw, t);
}
}  // namespace

TweenPtr DoLocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode) {
    return RotateTween(t, to, duration, mode, false);
}
TweenPtr DoRotate(Transform* t, Vector3 to, float duration, RotateMode mode) {
    return RotateTween(t, to, duration, mode, true);
}

// The lambdas hold g itself, not a Handle, so g has to outlive the tween; the link made by Bind
// sees to that for widgets that are EngineObjects. Kill and IsTweening must be given this same
// interface pointer, since its address can differ from that of the widget.
TweenPtr DoFade(ITweenAlpha* g, float to, float duration) {
    if (!g) return Missing("DoFade");
    auto tw = To([g] { return g->tweenAlpha(); }, [g](const float& v) { g->SetTweenAlpha(v); }, to, duration);
    return Bind(tw, g);
}

TweenPtr DoFade(ITweenColor* g, float to, float duration) {
    if (!g) return Missing("DoFade");
    auto tw = To([g] { return g->tweenColor().a; },
                 [g](const float& v) {
                     // Reads the colour again at each step, so red, green and blue set by other
                     // code during the fade are kept.
                     Color c = g->tweenColor();
                     c.a = v;
                     g->SetTweenColor(c);
                 },
                 to, duration);
    return Bind(tw, g);
}

TweenPtr DoColor(ITweenColor* g, Color to, float duration) {
    if (!g) return Missing("DoColor");
    auto tw = To([g] { return g->tweenColor(); }, [g](const Color& v) { g->SetTweenColor(v); }, to, duration);
    return Bind(tw, g);
}

TweenPtr DoFillAmount(ITweenFill* g, float to, float duration) {
    if (!g) return Missing("DoFillAmount");
    auto tw = To([g] { return g->tweenFillAmount(); }, [g](const float& v) { g->SetTweenFillAmount(v); }, to, duration);
    return Bind(tw, g);
}

// The property name is captured as a copy, since the caller's string may be gone when the first
// update reads it.
TweenPtr DoColor(Material* m, Color to, const std::string& property, float duration) {
    if (!m) return Missing("DoColor");
    Handle<Material> h(m);
    auto tw = To(
        [h, property] {
            Material* x = h.Get();
            return x ? x->GetColor(property) : Color{};
        },
        [h, property](const Color& v) {
            if (Material* x = h.Get()) x->SetColor(property, v);
        },
        to, duration);
    return Bind(tw, m);
}

TweenPtr DoFloat(Material* m, float to, const std::string& property, float duration) {
    if (!m) return Missing("DoFloat");
    Handle<Material> h(m);
    auto tw = To(
        [h, property] {
            Material* x = h.Get();
            return x ? x->GetFloat(property) : 0.0f;
        },
        [h, property](const float& v) {
            if (Material* x = h.Get()) x->SetFloat(property, v);
        },
        to, duration);
    return Bind(tw, m);
}

TweenPtr Shake(std::function<Vector3()> g, std::function<void(const Vector3&)> s, float duration, Vector3 strength,
               int32_t vibrato, float randomness, bool snapping, bool fadeOut) {
    auto t = std::make_shared<ShakeTweener>(std::move(g), std::move(s), duration, strength, vibrato, randomness,
                                            snapping, fadeOut);
    Register(t);
    return t;
}

// Moves the local position. The origin is read when the shake starts and written back at its end,
// so movement made by other code meanwhile is overwritten.
TweenPtr DoShakePosition(Transform* t, float duration, Vector3 strength, int32_t vibrato, float randomness,
                         bool snapping, bool fadeOut) {
    if (!t) return Missing("DoShakePosition");
    Handle<Transform> h(t);
    auto tw = Shake(
        [h] {
            Transform* x = h.Get();
            return x ? x->localPosition() : Vector3{};
        },
        [h](const Vector3& v) {
            if (Transform* x = h.Get()) x->SetLocalPosition(v);
        },
        duration, strength, vibrato, randomness, snapping, fadeOut);
    return Bind<Transform>(tw, t);
}

TweenPtr DoShakePosition(Transform* t, float duration, float strength, int32_t vibrato, float randomness, bool snapping,
                         bool fadeOut) {
    return DoShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// The strength is in degrees per Euler axis, and offsets are never snapped.
TweenPtr DoShakeRotation(Transform* t, float duration, Vector3 strength, int32_t vibrato, float randomness,
                         bool fadeOut) {
    if (!t) return Missing("DoShakeRotation");
    Handle<Transform> h(t);
    auto tw = Shake(
        [h] {
            Transform* x = h.Get();
            return x ? x->localEulerAngles() : Vector3{};
        },
        [h](const Vector3& v) {
            if (Transform* x = h.Get()) x->SetLocalEulerAngles(v);
        },
        duration, strength, vibrato, randomness, false, fadeOut);
    return Bind<Transform>(tw, t);
}

TweenPtr DoShakeScale(Transform* t, float duration, Vector3 strength, int32_t vibrato, float randomness, bool fadeOut) {
    if (!t) return Missing("DoShakeScale");
    Handle<Transform> h(t);
    auto tw = Shake(
        [h] {
            Transform* x = h.Get();
            return x ? x->localScale() : Vector3{};
        },
        [h](const Vector3& v) {
            if (Transform* x = h.Get()) x->SetLocalScale(v);
        },
        duration, strength, vibrato, randomness, false, fadeOut);
    return Bind<Transform>(tw, t);
}

// Carries the 2D position through the 3D shake with z held at 0. The depth draws still take place,
// so the random sequence advances as for any other shake.
TweenPtr DoShakeAnchorPos(RectLayout* r, float duration, Vector2 strength, int32_t vibrato, float randomness,
                          bool snapping, bool fadeOut) {
    if (!r) return Missing("DoShakeAnchorPos");
    Handle<RectLayout> h(r);
    auto tw = Shake(
        [h] {
            RectLayout* x = h.Get();
            Vector2 p = x ? x->anchoredPosition() : Vector2{};
            return Vector3{p.x, p.y, 0};
        },
        [h](const Vector3& v) {
            if (RectLayout* x = h.Get()) x->SetAnchoredPosition({v.x, v.y});
        },
        duration, Vector3{strength.x, strength.y, 0}, vibrato, randomness, snapping, fadeOut);
    return Bind<Transform>(tw, r);
}

// Null is refused here because ForTarget reads it as "all tweens"; KillAll is the explicit way to
// ask for that.
int32_t Kill(const void* target, bool complete) {
    if (!target) return 0;
    return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}
int32_t KillAll(bool complete) {
    return ForTarget(nullptr, [complete](Tween& t) { t.Kill(complete); });
}
int32_t Complete(const void* target) {
    if (!target) return 0;
    return ForTarget(target, [](Tween& t) { t.Complete(); });
}
int32_t Pause(const void* target) {
    if (!target) return 0;
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}
int32_t Play(const void* target) {
    if (!target) return 0;
    return ForTarget(target, [](Tween& t) { t.Play(); });
}
// Also reaches finished tweens that were kept with SetAutoKill(false), as they stay active until
// killed.
int32_t Restart(const void* target) {
    if (!target) return 0;
    return ForTarget(target, [](Tween& t) { t.Restart(); });
}

// A finished but kept tween does not count. A paused one does, unless alsoCheckIfIsPlaying is set.
bool IsTweening(const void* target, bool alsoCheckIfIsPlaying) {
    TweenManager* m = TweenManager::current();
    if (!m || !target) return false;
    bool found = false;
    m->ForEachActive([&](const Tween& t) {
        if (t.target() == target && !t.IsComplete() && (!alsoCheckIfIsPlaying || t.IsPlaying())) found = true;
    });
    return found;
}

// Counts a sequence as one, whatever it holds, and includes tweens still waiting for their first
// update.
int32_t TotalPlayingTweens() {
    TweenManager* m = TweenManager::current();
    if (!m) return 0;
    int32_t n = 0;
    m->ForEachActive([&n](const Tween& t) {
        if (t.IsPlaying()) ++n;
    });
    return n;
}

}  // namespace Tweens
