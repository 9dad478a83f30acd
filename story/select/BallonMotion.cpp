/*
 * Plays a balloon with one animated icon, picked by name or by the set type, and fades the whole
 * balloon in and out. ExecuteMotion hides the icon roots, starts the fade-in, shows the chosen
 * root and hands over to StartIcon. That puts an icon's main loop in `sequence` and loops with a
 * period of their own in `extras_`, while `fadeSequence` drives the alpha of the balloon as a
 * whole. Icon type k belongs to roots[k - 1], and the builder at the end of the file creates the
 * parts in that same order.
 */
#include "story/select/BallonMotion.h"

#include <utility>

#include "cards/CardViewKit.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using T = BallonMotion::BallonType;

// The match is exact and case-sensitive. Script names and types differ in places: "silence" gives
// TypePoint and "gold" gives TypeGmark.
std::optional<T> BallonMotion::TypeOfName(const std::string& name) {
    static const std::pair<const char*, T> kNames[] = {
        {"troubled", T::TypeTrouble},  {"exclamation", T::TypeExclamation},
        {"silence", T::TypePoint},     {"sweat", T::TypeSweat},
        {"question", T::TypeQuestion}, {"inspiration", T::TypeTips},
        {"note", T::TypeNote},         {"gold", T::TypeGmark},
        {"heart", T::TypeHeart},       {"angry", T::TypeAngry},
    };
    for (const auto& [n, t] : kNames)
        if (name == n) return t;
    return std::nullopt;
}

void BallonMotion::Initialize() { initActiveAll(false); }

void BallonMotion::OnFirstFrame() {
    PrefabBehaviour::OnFirstFrame();
    if (isAutoPlay) ExecuteMotion();
}

// The loops are endless and hold plain Transform pointers to the balloon's parts, so they have to
// be killed before the base class finishes the teardown.
void BallonMotion::OnDestroyed() {
    for (SequencePtr* s : {&sequence, &fadeSequence})
        if (*s) (*s)->Kill();
    for (const TweenPtr& t : extras_)
        if (t) t->Kill();
    extras_.clear();
    PrefabBehaviour::OnDestroyed();
}

// The flag is ignored. The parent is the holder that BuildBalloon puts around a root.
void BallonMotion::initActive(CanvasGroup* target, bool) {
    if (target == nullptr) return;
    // The root is always shown; its parent comes back to the centre.
    if (SceneObject* parent = target->object()->parent()) parent->transform()->SetLocalPosition({0, 0, 0});
    target->object()->SetActive(true);
}

void BallonMotion::initActiveAll(bool isActive) {
    for (const Handle<CanvasGroup>& r : roots)
        if (CanvasGroup* g = r.Get()) g->object()->SetActive(isActive);
}

std::vector<T> BallonMotion::activeIcons() const {
    std::vector<T> out;
    // Roots count from 0 and types from 1, so a visible roots[3] is reported as type 4.
    for (size_t i = 0; i < roots.size(); ++i)
        if (CanvasGroup* g = roots[i].Get(); g && g->object()->activeSelf()) out.push_back(static_cast<T>(i + 1));
    return out;
}

// The old main loop is killed before its handle is dropped; dropping the handle alone is not
// relied on to stop it.
void BallonMotion::ExecuteMotion() {
    if (sequence) sequence->Kill();
    sequence.reset();
    initActiveAll(false);
    if (CanvasGroup* g = ResultCanvasGroup.Get()) {
        // An earlier fade, perhaps a half-finished FadeOut, would go on driving the same alpha as
        // the new one. Setting MinAlpha next makes the fade-in start from the same point each
        // time.
        if (fadeSequence) fadeSequence->Kill();
        g->SetAlpha(MinAlpha);
        fadeSequence = Tweens::CreateSequence();
        fadeSequence->Append(Tweens::DoFade(g, MaxAlpha, 0.8f));
    }
    if (ballonType == T::TypeAll) {
        initActiveAll(true);
        for (int32_t k = 1; k <= kIcons; ++k) StartIcon(static_cast<T>(k));
        return;
    }
    const int32_t k = static_cast<int32_t>(ballonType);
    // This check also guards the index below: k = 1 reads roots[0], and a k of 0 would wrap to a
    // huge size_t.
    if (k < 1 || k > kIcons) return;  // fades in with no icon
    initActive(roots[static_cast<size_t>(k - 1)].Get(), true);
    StartIcon(ballonType);
}

namespace {

Transform* Tr(const Handle<SceneObject>& o) { return o.Get() ? o.Get()->transform() : nullptr; }

// A main loop: endless restarts of what `fill` puts in it.
SequencePtr Loop(const std::function<void(Sequence&)>& fill, LoopType type = LoopType::Restart) {
    SequencePtr s = Tweens::CreateSequence();
    fill(*s);
    s->SetLoops(-1, type);
    return s;
}

}  // namespace

// A case whose part is missing returns without touching `sequence`. Within a sequence, Append
// places a tween at the current end and Insert at a fixed second of the pass, so changing one
// duration can shift the appended tweens but not the inserted ones.
void BallonMotion::StartIcon(T type) {
    Handle<BallonMotion> self(this);
    switch (type) {
        case T::TypeTrouble: {
            CanvasGroup* root = roots[0].Get();
            if (root == nullptr) return;
            Transform* t = root->transform();
            // One pass takes 1.6 s: 0.8 s up to full size and 0.8 s back.
            sequence = Loop([t](Sequence& s) {
                s.AppendCallback([t] { t->SetLocalScale({0.8f, 0.8f, 0}); });
                s.Append(Tweens::DoScale(t, 1, 0.8f)).Append(Tweens::DoScale(t, 0.8f, 0.8f));
            });
            // Target turn and seconds per turn for the four marks; the second one turns the other
            // way and the last one is slower. These periods do not fit the 1.6 s pulse, so the
            // spins run as separate tweens.
            const float turns[] = {360, -360, 360, 360};
            const float every[] = {1.2f, 1.2f, 1.2f, 4};
            for (size_t i = 0; i < troubles.size() && i < 4; ++i)
                if (Transform* m = Tr(troubles[i])) {
                    // The target is the current angle plus a full turn, so a mark at 30 degrees
                    // goes to 390, which looks the same. With the linear ease, the restart shows
                    // no jump.
                    TweenPtr spin = Tweens::DoLocalRotate(m, {0, 0, m->localRotationZ() + turns[i]}, every[i],
                                                          RotateMode::FastBeyond360);
                    spin->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
                    extras_.push_back(spin);
                }
            return;
        }
        case T::TypeQuestion: {
            Transform* q = Tr(question);
            if (q == nullptr) return;
            // The mark drops from 50 to 0 in 0.6 s and is squashed to a fifth of its height from
            // 0.4 s on. At 0.6 s it springs up, stretches and makes one full turn, all within 0.5
            // s, so a pass lasts 1.1 s and ends in the pose it began with.
            sequence = Loop([q](Sequence& s) {
                s.AppendCallback([q] {
                    q->SetLocalPosition({0, 50, 0});
                    q->SetLocalScale({1, 1, 1});
                });
                s.Append(Tweens::DoLocalMoveY(q, 0, 0.6f)->SetEase(Ease::InOutCubic).shared_from_this());
                s.Insert(0.4f, Tweens::DoScaleY(q, 0.2f, 0.2f)->SetEase(Ease::Linear).shared_from_this());
                s.Insert(0.6f, Tweens::DoLocalMoveY(q, 50, 0.5f)->SetEase(Ease::OutCubic).shared_from_this());
                s.Insert(0.6f, Tweens::DoScaleY(q, 1, 0.5f)->SetEase(Ease::OutExpo).shared_from_this());
                s.Insert(0.6f, Tweens::DoLocalRotate(q, {0, 360, 0}, 0.5f, RotateMode::FastBeyond360));
            });
            return;
        }
        case T::TypeGmark: {
            Transform* g = Tr(gmark);
            if (g == nullptr) return;
            // Growth fills 0 to 0.8 s and shrinking 0.8 to 1.6 s, with a full turn between 0.2 and
            // 0.7 s. The angle is set back to zero at the head so that the turn to -360 is a whole
            // one on each pass.
            sequence = Loop([g, self](Sequence& s) {
                s.AppendCallback([g] {
                    g->SetLocalEulerAngles({0, 0, 0});
                    g->SetLocalScale({0.6f, 0.6f, 0.6f});
                });
                s.Append(Tweens::DoScale(g, 1, 0.8f)->SetEase(Ease::OutCubic).shared_from_this());
                s.Insert(0.2f, Tweens::DoLocalRotate(g, {0, -360, 0}, 0.5f, RotateMode::FastBeyond360));
                // The counter goes up once per pass, at 0.4 s. It is a member of the component, so
                // it is reached through a handle that is tested first.
                s.InsertCallback(0.4f, [self] {
                    if (BallonMotion* b = self.Get()) ++b->gmarkSparkles;
                });
                s.Insert(0.8f, Tweens::DoScale(g, 0.6f, 0.8f)->SetEase(Ease::InCubic).shared_from_this());
            });
            return;
        }
        case T::TypePoint: {
            std::vector<Transform*> dots;
            for (const Handle<SceneObject>& p : points)
                if (Transform* t = Tr(p)) dots.push_back(t);
            // With three dots, the growths start at 0, 0.4 and 0.8 s and the last ends at 1.3 s.
            // They shrink from 1.4, 1.5 and 1.6 s and are gone by 1.8 s. The list is captured by
            // value because the callback runs long after this method has returned.
            sequence = Loop([dots](Sequence& s) {
                s.AppendCallback([dots] {
                    for (Transform* d : dots) d->SetLocalScale({0, 0, 0});
                });
                for (size_t i = 0; i < dots.size(); ++i)
                    s.Insert(0.4f * static_cast<float>(i),
                             Tweens::DoScale(dots[i], 1, 0.5f)->SetEase(Ease::OutElastic).shared_from_this());
                // An empty one-second call that only takes up time: it stretches the pass to 2.3
                // s, so the balloon stays without dots for half a second before the next round.
                s.Insert(1.3f, Tweens::DelayedCall(1, {}));
                for (size_t i = 0; i < dots.size(); ++i)
                    s.Insert(1.4f + 0.1f * static_cast<float>(i), Tweens::DoScale(dots[i], 0, 0.2f));
            });
            return;
        }
        case T::TypeNote: {
            Transform* n = Tr(note);
            if (n == nullptr) return;
            // The pose is set once, outside the tweens, because the yoyo loops swing back to it:
            // the tilt goes from 10 to -10 degrees and back in 2 s, the scale from 0.8 to 1 and
            // back in 1.2 s. With the 1 s of hops, these are three different periods, so they
            // cannot share one sequence.
            n->SetLocalEulerAngles({0, 0, 10});
            n->SetLocalScale({0.8f, 0.8f, 0.8f});
            TweenPtr grow = Tweens::DoScale(n, 1, 0.6f);
            grow->SetEase(Ease::OutElastic).SetLoops(-1, LoopType::Yoyo);
            TweenPtr sway = Tweens::DoLocalRotate(n, {0, 0, -10}, 1);
            sway->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            extras_.push_back(grow);
            extras_.push_back(sway);
            // Two hops of 30 a second, back to the rest place each time.
            SequencePtr hops = Tweens::CreateSequence();
            for (int hop = 0; hop < 2; ++hop)
                hops->Append(Tweens::DoLocalMoveY(n, 30, 0.25f)->SetEase(Ease::OutQuad).shared_from_this())
                    .Append(Tweens::DoLocalMoveY(n, 0, 0.25f)->SetEase(Ease::InQuad).shared_from_this());
            hops->SetLoops(-1, LoopType::Restart);
            extras_.push_back(hops);
            return;  // the note leaves the main loop as it is
        }
        case T::TypeAngry:
            // The shake moves the root, while the pulse reached by falling through scales the
            // `angry` part. The two change different properties, and the pulse still plays when
            // the root is missing.
            if (CanvasGroup* root = roots[8].Get()) {
                TweenPtr shake = Tweens::DoShakePosition(root->transform(), 1, 10, 20, 90, false, true);
                shake->SetLoops(-1, LoopType::Restart);
                extras_.push_back(shake);
            }
            [[fallthrough]];
        default: {
            // The pulsing icons: from a resting scale up and back.
            struct Pulse {
                // A member pointer, because the table is static and shared by all balloons; the
                // handle itself is read from `this` when the icon starts.
                Handle<SceneObject> BallonMotion::*part;
                float rest, up, upTime, downTime;
                Ease upEase;
            };
            // Columns are resting scale, peak scale, seconds up, seconds down and the ease on the
            // way up. The exclamation goes from 0.8 to 1 in 1 s and back in 0.5 s; the angry mark
            // needs 0.9 s for the whole pass.
            static const std::pair<T, Pulse> kPulses[] = {
                {T::TypeExclamation, {&BallonMotion::exclamation, 0.8f, 1, 1, 0.5f, Ease::OutElastic}},
                {T::TypeAngry, {&BallonMotion::angry, 0.8f, 1, 0.5f, 0.4f, Ease::OutElastic}},
            };
            if (type == T::TypeHeart) {
                Transform* t = Tr(heart);
                if (t == nullptr) return;
                // A beat with a second small one, then a slow rest.
                sequence = Loop([t](Sequence& s) {
                    s.AppendCallback([t] { t->SetLocalScale({0.65f, 0.65f, 0.65f}); });
                    s.Append(Tweens::DoScale(t, 1, 0.3f)->SetEase(Ease::InCubic).shared_from_this())
                        .Append(Tweens::DoScale(t, 0.8f, 0.15f)->SetEase(Ease::InOutCubic).shared_from_this())
                        .Append(Tweens::DoScale(t, 1, 0.15f)->SetEase(Ease::InOutCubic).shared_from_this())
                        .Append(Tweens::DoScale(t, 0.65f, 0.8f)->SetEase(Ease::OutCubic).shared_from_this());
                });
                return;
            }
            for (const auto& [kind, p] : kPulses) {
                if (kind != type) continue;
                Transform* t = Tr(this->*(p.part));
                if (t == nullptr) return;
                // A lambda cannot capture a structured binding before C++20, so `p` needs this
                // named copy. It also leaves the loop free of references to the table.
                const Pulse pulse = p;
                sequence = Loop([t, pulse](Sequence& s) {
                    s.AppendCallback([t, pulse] { t->SetLocalScale({pulse.rest, pulse.rest, pulse.rest}); });
                    s.Append(Tweens::DoScale(t, pulse.up, pulse.upTime)->SetEase(pulse.upEase).shared_from_this());
                    s.Append(Tweens::DoScale(t, pulse.rest, pulse.downTime)->SetEase(Ease::InCubic).shared_from_this());
                });
                return;
            }
            if (type == T::TypeSweat) {
                // Two drops, the second 0.2 s behind: in from above, out below.
                std::vector<std::pair<Transform*, CanvasGroup*>> drops;
                // The CanvasGroup may be absent; such a drop still falls but does not fade.
                for (const Handle<SceneObject>& p : sweats)
                    if (SceneObject* o = p.Get()) drops.emplace_back(o->transform(), o->GetComponent<CanvasGroup>());
                sequence = Loop([drops](Sequence& s) {
                    s.AppendCallback([drops] {
                        for (size_t i = 0; i < drops.size(); ++i) {
                            // The first drop falls on the left at -30, later ones on the right at
                            // 30.
                            drops[i].first->SetLocalPosition({i == 0 ? -30.0f : 30.0f, 100, 0});
                            if (drops[i].second) drops[i].second->SetAlpha(0);
                        }
                    });
                    for (size_t i = 0; i < drops.size(); ++i) {
                        auto [t, fade] = drops[i];
                        // The first drop arrives at 1 s, waits 0.2 s and is out at 2.2 s. The
                        // second does the same 0.2 s later, so a pass lasts 2.4 s.
                        const float at = 0.2f * static_cast<float>(i);
                        s.Insert(at, Tweens::DoLocalMoveY(t, 0, 1)->SetEase(Ease::OutCubic).shared_from_this());
                        s.Insert(at + 1.2f,
                                 Tweens::DoLocalMoveY(t, -100, 1)->SetEase(Ease::InCubic).shared_from_this());
                        if (fade == nullptr) continue;
                        s.Insert(at, Tweens::DoFade(fade, MaxAlpha, 0.5f)->SetEase(Ease::OutExpo).shared_from_this());
                        s.Insert(at + 1.2f,
                                 Tweens::DoFade(fade, MinAlpha, 1)->SetEase(Ease::InExpo).shared_from_this());
                    }
                });
            } else if (type == T::TypeTips) {
                // The star's glint blinks twice, stays dark a second, and the
                // same again backwards; the whole hint trembles.
                CanvasGroup* glint =
                    tipses.size() > 1 && tipses[1].Get() ? tipses[1].Get()->GetComponent<CanvasGroup>() : nullptr;
                // The glint is the second tip, the one BuildBalloon gives a CanvasGroup. Without
                // it there is no main loop, but the root still trembles.
                if (glint != nullptr) {
                    sequence = Loop(
                        [glint](Sequence& s) {
                            s.AppendCallback([glint] { glint->SetAlpha(0); });
                            for (float to : {1.0f, 0.0f, 1.0f, 0.0f}) s.Append(Tweens::DoFade(glint, to, 0.1f));
                            s.AppendInterval(1);
                        },
                        LoopType::Yoyo);
                }
                if (CanvasGroup* root = roots[3].Get()) {
                    // Unlike the angry shake with its fixed numbers, this one takes its settings
                    // from members; only the duration of 1 s is set here.
                    TweenPtr shake = Tweens::DoShakePosition(root->transform(), 1, static_cast<float>(strength),
                                                             vibrato, randomness, snapping, fadeout);
                    shake->SetLoops(-1, LoopType::Restart);
                    extras_.push_back(shake);
                }
            }
            return;
        }
    }
}

// The time argument is ignored. An unknown name leaves `ballonType` as it was, so the previous
// icon plays again. The callback runs as soon as the motion has been started, not when the fade-in
// is over.
void BallonMotion::ShowBalloon(const std::string& imageName, float, std::function<void()> cb) {
    object()->SetActive(true);
    if (std::optional<T> t = TypeOfName(imageName)) ballonType = *t;
    ExecuteMotion();
    if (cb) cb();
}

// The time argument is ignored here too; the fade lasts the 0.5 s set in FadeOut.
void BallonMotion::HideBalloon(float, std::function<void()> cb) { FadeOut(std::move(cb)); }

// The icon goes on moving while the balloon fades, and its main loop is stopped only on
// completion. The object stays active afterwards: the balloon is hidden by its alpha alone.
void BallonMotion::FadeOut(std::function<void()> callback) {
    CanvasGroup* g = ResultCanvasGroup.Get();
    if (fadeSequence) fadeSequence->Kill();
    Handle<BallonMotion> self(this);
    fadeSequence = Tweens::CreateSequence();
    if (g != nullptr) fadeSequence->Append(Tweens::DoFade(g, MinAlpha, 0.5f)->SetEase(Ease::InSine).shared_from_this());
    fadeSequence->OnComplete([self, callback] {
        // The component may be gone when the fade completes, so its members are reached through
        // the handle, while the caller's callback runs either way.
        if (BallonMotion* b = self.Get()) {
            if (b->sequence) b->sequence->Kill();
            b->sequence.reset();
            b->fadeSequence.reset();
        }
        if (callback) callback();
    });
}

namespace {

// An icon has three levels: a holder that initActive recentres, a root that is switched on and off
// and may shake, and the glyph or marks that the loops move. Keeping them apart lets these motions
// add up instead of overwriting one another.
SceneObject* BuildBalloon(SceneObject* parent) {
    using namespace CardViewKit;
    SceneObject* root = Box("BallonMotion", parent, 0, 0, 140, 140);
    auto* b = root->AddComponent<BallonMotion>();
    b->ResultCanvasGroup = Handle<CanvasGroup>(root->AddComponent<CanvasGroup>());
    Panel("Back", root, 0, 0, 130, 110, Color{1, 1, 1, 0.95f});
    // The order is tied to the icon types: the entry at index i belongs to type i + 1 and to
    // roots[i]. Index 8, for instance, sits under the roots[8] that StartIcon shakes for
    // TypeAngry.
    const char* glyphs[] = {"〜", "汗", "？", "☆", "…", "♪", "￥", "！", "怒", "♡"};
    for (int i = 0; i < BallonMotion::kIcons; ++i) {
        SceneObject* holder = Box("Icon" + std::to_string(i + 1), root, 0, 0, 120, 100);
        SceneObject* r = Box("Root", holder, 0, 0, 120, 100);
        b->roots[static_cast<size_t>(i)] = Handle<CanvasGroup>(r->AddComponent<CanvasGroup>());
        SceneObject* glyph = Label("Glyph", r, 0, 0, 110, 90, glyphs[i], 44, Color{0.9f, 0.4f, 0.5f, 1})->object();
        switch (static_cast<BallonMotion::BallonType>(i + 1)) {
            case BallonMotion::BallonType::TypeTrouble:
                for (int k = 0; k < 4; ++k)
                    b->troubles.emplace_back(Box("Mark" + std::to_string(k), r, k * 20.0f - 30, 30, 10, 10));
                break;
            case BallonMotion::BallonType::TypeSweat:
                for (int k = 0; k < 2; ++k) {
                    SceneObject* drop = Box("Drop" + std::to_string(k), r, 0, 0, 20, 20);
                    // StartIcon looks this group up to fade the drop.
                    drop->AddComponent<CanvasGroup>();
                    b->sweats.emplace_back(drop);
                }
                break;
            case BallonMotion::BallonType::TypeTips:
                for (int k = 0; k < 2; ++k) {
                    SceneObject* tip = Box("Tip" + std::to_string(k), r, 0, 0, 20, 20);
                    if (k == 1) tip->AddComponent<CanvasGroup>();  // the glint that blinks
                    b->tipses.emplace_back(tip);
                }
                break;
            case BallonMotion::BallonType::TypePoint:
                for (int k = 0; k < 3; ++k)
                    b->points.emplace_back(Box("Dot" + std::to_string(k), r, k * 30.0f - 30, 0, 20, 20));
                break;
            case BallonMotion::BallonType::TypeQuestion: b->question = Handle<SceneObject>(glyph); break;
            case BallonMotion::BallonType::TypeNote: b->note = Handle<SceneObject>(glyph); break;
            case BallonMotion::BallonType::TypeGmark: b->gmark = Handle<SceneObject>(glyph); break;
            case BallonMotion::BallonType::TypeExclamation: b->exclamation = Handle<SceneObject>(glyph); break;
            case BallonMotion::BallonType::TypeAngry: b->angry = Handle<SceneObject>(glyph); break;
            case BallonMotion::BallonType::TypeHeart: b->heart = Handle<SceneObject>(glyph); break;
            default: break;
        }
        // Roots start hidden, since ExecuteMotion decides which of them to show.
        r->SetActive(false);
    }
    return root;
}

}  // namespace

void BallonMotion::RegisterTemplate(TemplateRegistry& templates) {
    // The test makes repeated calls harmless: a builder already registered under this path is
    // kept.
    if (!templates.Contains(kTemplatePath)) templates.Register(kTemplatePath, BuildBalloon);
}

const FieldTable& BallonMotion::Fields() {
    // Built on the first call and shared from then on. Only `isAutoPlay` is listed; the handles to
    // the parts are set by BuildBalloon.
    static const FieldTable table =
        FieldTableOf<BallonMotion>("BallonMotion").Add("isAutoPlay", &BallonMotion::isAutoPlay);
    return table;
}
