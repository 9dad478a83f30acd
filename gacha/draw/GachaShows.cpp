/*
 * Runs the two draw shows as chains of tween sequences in which the last callback of one stage
 * starts the next. The card show goes from flying polaroids through the falling stone and a ring
 * of cards to one page per card, then the result list; the item show goes straight to the list.
 * The model supplies the level, the cards and the moment the pages end. Widgets report through an
 * onComplete subject that is reused between runs, so the performers take just its first signal.
 * Callbacks hold handles and check them, since an object may be gone by then.
 */
#include "gacha/draw/GachaShows.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardViewKit.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/basic/ButtonComponent.h"

using namespace CardViewKit;

namespace Performances {

namespace {

constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kYellow{1, 0.9215686f, 0.0156863f, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

using Fade = PerformerBase::DoFade;

// A missing group gives an empty delay of the same length. Sequences can append the result without
// a check, and later steps keep their times when a widget is absent.
TweenPtr FadeOf(const Handle<CanvasGroup>& g, float to, float seconds, Ease ease) {
    CanvasGroup* group = g.Get();
    if (group == nullptr) return Tweens::DelayedCall(seconds, {});
    return PerformerBase::GoFade(group, Fade{to, seconds, 0, ease});
}
TweenPtr ScaleOf(SceneObject* o, float to, float seconds, Ease ease) {
    if (o == nullptr) return Tweens::DelayedCall(seconds, {});
    return PerformerBase::GoScale(o->transform(), PerformerBase::DoScale{to, seconds, 0, ease});
}
// Moves local x and leaves y and z alone, so the widget keeps the row it was posed in.
TweenPtr MoveXOf(SceneObject* o, float to, float seconds, Ease ease) {
    if (o == nullptr) return Tweens::DelayedCall(seconds, {});
    return PerformerBase::GoLocalMoveX(o->transform(), PerformerBase::DoPosition{to, seconds, 0, ease});
}
void Alpha(const Handle<CanvasGroup>& g, float a) {
    if (CanvasGroup* c = g.Get()) c->SetAlpha(a);
}
void Show(const Handle<SceneObject>& o, bool shown) { SetActive(o, shown); }
void ShowAll(const std::vector<Handle<SceneObject>>& list, bool shown) {
    for (const auto& o : list) SetActive(o, shown);
}
// Writes position and uniform scale at once, without a tween; used to set start and end poses.
void Pose(SceneObject* o, Vector3 local, float scale) {
    if (o == nullptr) return;
    o->transform()->SetLocalPosition(local);
    o->transform()->SetLocalScale({scale, scale, scale});
}
// Gives null for an empty handle, which Pose, ScaleOf and MoveXOf accept.
SceneObject* Of(const Handle<CanvasGroup>& g) { return g.Get() ? g.Get()->object() : nullptr; }

}  // namespace

// ---- shutter ----

void GachaUIShutter::InitializeAnimation() {
    // The open position, equal to the end of ShutterOut and to where BuildCardShow places the
    // blades.
    for (const auto& h : shutterImages)
        if (RectLayout* r = h.Get()) r->SetAnchoredPosition({500, 500});
}

// Closes the blades together in 0.25 seconds, holds them shut for the interval and then signals. A
// run still going is killed first, so two sequences never pull at the same blades.
Observable<Unit> GachaUIShutter::ShutterIn() {
    if (running_) running_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    for (const auto& h : shutterImages)
        if (RectLayout* r = h.Get()) {
            TweenPtr t = Tweens::DoAnchorPos(r, {0, 0}, 0.25f);
            t->SetEase(Ease::OutCubic);
            seq->Join(t);
        }
    seq->AppendInterval(interval);
    // The callback keeps its own subject and not this widget, so it needs no check that the widget
    // still exists.
    Subject<Unit> done = onComplete;
    seq->AppendCallback([done] { done.OnNext(Unit{}); });
    running_ = seq;
    return onComplete.AsObservable();
}

// Signals as it starts to open, not when it has opened, so the next stage is set up while the
// blades still cover the screen.
Observable<Unit> GachaUIShutter::ShutterOut() {
    if (running_) running_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    Subject<Unit> done = onComplete;
    // This stands at time 0, yet the caller subscribes only after the method returns. The signal
    // arrives because the sequence first runs later; emitting directly here would lose it.
    seq->AppendCallback([done] { done.OnNext(Unit{}); });
    for (const auto& h : shutterImages)
        if (RectLayout* r = h.Get()) {
            TweenPtr t = Tweens::DoAnchorPos(r, {500, 500}, 0.25f);
            t->SetEase(Ease::InCubic);
            seq->Join(t);
        }
    running_ = seq;
    return onComplete.AsObservable();
}

// ---- the ring ----

void GachaRevolveCard::Run() {
    // Hidden and shown again so that the effect restarts.
    SetActive(changeParticle, false);
    SetActive(changeParticle, true);
}
void GachaRevolveCard::Stop() { SetActive(changeParticle, false); }

// ---- the flying polaroids ----

void PolaroidShower::Play() {
    // One flight per card under the same index. Assigning afresh clears the landed flags of an
    // earlier run, and the entry of a missing card is simply passed over.
    flights_.assign(polaroids.size(), {});
    for (size_t i = 0; i < polaroids.size(); ++i) {
        SceneObject* card = polaroids[i].Get();
        if (card == nullptr) continue;
        // Thrown from a spread above the sea, each a little later and turning its own way.
        const float k = static_cast<float>(i);
        const float angle = k * 2.3999632f;  // the golden angle keeps the spread even
        // Grows with the square root, which keeps the density even: 5.2 for the first card, about
        // 11.2 for the fourteenth.
        const float radius = 3 + 2.2f * std::sqrt(k + 1);
        Flight& f = flights_[i];
        f.start = {radius * std::cos(angle), 13 + 1.5f * static_cast<float>(i % 4), radius * std::sin(angle) - 2};
        // Starts with a drift of 0.6 towards the middle and a fall of 3 units a second; gravity
        // then adds to the fall.
        f.velocity = {-0.6f * std::cos(angle), -3, -0.6f * std::sin(angle)};
        f.spin = {140 + 25 * static_cast<float>(i % 5), 90 - 30 * static_cast<float>(i % 7), 60};
        // Card 0 leaves at once and card 13 after 1.17 seconds.
        f.delay = 0.09f * k;
        card->transform()->SetLocalPosition(f.start);
        card->transform()->SetLocalEulerAngles({k * 37, k * 53, 0});
        card->SetActive(true);
    }
    playing_ = true;
    // Cleared so that each Play reports one landing again.
    reported_ = false;
}

// Freezes the cards where they are; hiding them is left to the caller.
void PolaroidShower::Stop() { playing_ = false; }

// Moves the cards by hand each frame: speed first, then position, then the check against the
// surface. A run without an engine gets a step of 0 and stands still.
void PolaroidShower::OnUpdate() {
    if (!playing_) return;
    Engine* e = object()->engine();
    const float dt = e ? e->time().deltaTime() : 0;
    SceneObject* sea = surface.Get();
    const bool collides = sea != nullptr && sea->activeInHierarchy();
    // With no surface, or an inactive one, the level is so low that no card reaches it. The value
    // is read once before the loop, so when the first landing makes the listener switch the
    // surface off, the other cards keep this level until the next frame.
    const float seaY = collides ? sea->transform()->localPosition().y : -1e9f;
    for (size_t i = 0; i < flights_.size() && i < polaroids.size(); ++i) {
        Flight& f = flights_[i];
        SceneObject* card = polaroids[i].Get();
        if (card == nullptr || f.landed) continue;
        // The card waits at its start pose, which Play has already set, and moves from the frame
        // after its delay has run out.
        if (f.delay > 0) {
            f.delay -= dt;
            continue;
        }
        f.velocity.y -= gravity * dt;
        Vector3 at = card->transform()->localPosition() + f.velocity * dt;
        if (at.y <= seaY) {
            // Settled flat on the surface, keeping the turn it came down with.
            at.y = seaY + 0.02f;
            f.landed = true;
            card->transform()->SetLocalEulerAngles({90, card->transform()->localEulerAngles().y, 0});
            card->transform()->SetLocalPosition(at);
            // The first card down speaks for the shower; later landings are silent.
            if (!reported_) {
                reported_ = true;
                onCollision.OnNext(Unit{});
            }
            continue;
        }
        card->transform()->SetLocalPosition(at);
        card->transform()->SetLocalEulerAngles(card->transform()->localEulerAngles() + f.spin * dt);
    }
}

// ---- the ring ----

Vector3 RoundTable::RingPosition(int32_t i, int32_t amount, float distance) {
    // A single card, or none, goes to the centre instead of standing off to one side at the full
    // distance.
    if (amount < 2) return {0, 0, 0};
    // Degrees first, then radians. With four cards, card 1 gets 90 degrees and lands at (distance,
    // 0, 0); card 0 stands straight ahead on z.
    const double angle = static_cast<double>(i) * 360.0 / amount * 3.14159265358979323846 / 180.0;
    // The root's forward direction (0, 0, 1) turned about the vertical axis.
    return {static_cast<float>(std::sin(angle)) * distance, 0, static_cast<float>(std::cos(angle)) * distance};
}

// Cards and teaser list are emptied together, because RarityPromotion matches them by index and a
// leftover teaser would shift the matches.
void RoundTable::DestroyOnRoundTable() {
    for (const auto& h : generatedPrefabs)
        if (GachaRevolveCard* c = h.Get()) c->object()->Destroy();
    generatedPrefabs.clear();
    if (model) model->ClearRarityPromotionList();
}

// Stores the arguments and rebuilds the ring. The model is borrowed, not owned: it must live for
// as long as the ring may be arranged or promoted, which GachaPerformer ensures by holding it.
void RoundTable::ArrangeOnRoundTable(int32_t n, const std::array<Color, 4>& textures, GachaModel* m) {
    amount = n;
    cardTextures = textures;
    model = m;
    ArrangeOnRoundTable();
}

// Clears the old ring before checking its needs, so missing parts leave an empty ring and not a
// stale one. Each new card first shows a teaser rarity; the real one is reached later through
// RarityPromotion.
void RoundTable::ArrangeOnRoundTable() {
    DestroyOnRoundTable();
    SceneObject* root = cloneRoot.Get();
    Engine* engine = root ? root->engine() : nullptr;
    if (engine == nullptr || orginalPrefab.empty() || model == nullptr) return;
    for (int32_t i = 0; i < amount; ++i) {
        const Vector3 at = RingPosition(i, amount, distance);
        SceneObject* card = engine->templates().Instantiate(orginalPrefab, root);
        // Instantiated cards do not come with the scene's layer, and the show's camera draws no
        // other.
        card->SetLayerRecursively(root->layer());
        card->transform()->SetLocalPosition(at);
        // Facing the centre; a card alone at the centre faces the way the ring's root does.
        const float facing =
            amount < 2 ? 180.0f : static_cast<float>(std::atan2(-at.x, -at.z) * 180.0 / 3.14159265358979323846);
        // The yaw points the card's forward axis at the centre. Its face lies on the opposite
        // side, so the ring shows its faces outward, where the camera circles.
        card->transform()->SetLocalEulerAngles({0, facing, 0});
        card->SetActive(true);
        auto* revolve = card->GetComponent<GachaRevolveCard>();
        generatedPrefabs.emplace_back(revolve);
        const size_t index = static_cast<size_t>(i);
        // A rarity list shorter than the ring counts as rarity 1 for the remaining cards, so the
        // index never runs past its end.
        const int32_t real = index < model->RarityList().size() ? model->RarityList()[index] : 1;
        const int32_t teaser = GachaModel::GetRandomLottery(real);
        // Added once per card, also when the card has no GachaRevolveCard, which keeps the teaser
        // at the card's index.
        model->AddRarityPromotionList(teaser);
        if (revolve) revolve->Stop();
        SetTexture(i, teaser);
    }
}

// Shows a rarity on a card without changing the model. A bad index or a destroyed card is ignored.
void RoundTable::SetTexture(int32_t index, int32_t rarity) {
    if (index < 0 || static_cast<size_t>(index) >= generatedPrefabs.size()) return;
    GachaRevolveCard* card = generatedPrefabs[static_cast<size_t>(index)].Get();
    if (card == nullptr) return;
    card->shownRarity = rarity;
    // Five rarities share four colours, so the model maps the rarity to a place in the array
    // first.
    const Color face = cardTextures[static_cast<size_t>(GachaModel::RarityToTexturesPosition(rarity))];
    if (SpriteRenderer* r = card->face.Get()) r->SetColor(face);
    if (includeBackTex)
        if (SpriteRenderer* r = card->back.Get()) r->SetColor(face);
    // Rarity 3 leaves marks 0, 1 and 2 on and switches the other two off.
    for (size_t i = 0; i < card->pips.size(); ++i) SetActive(card->pips[i], static_cast<int32_t>(i) < rarity);
}

// Raises the cards whose real rarity is at least step above their teaser, and flashes them. The
// teasers are not updated, so step counts from the first shown rarity: a 3 that is really a 5
// shows 4 after step 1 and 5 after step 2.
void RoundTable::RarityPromotion(int32_t step) {
    if (model == nullptr) return;
    int32_t promoted = 0;
    const auto& teasers = model->RarityPromotionList();
    const auto& reals = model->RarityList();
    for (size_t i = 0; i < generatedPrefabs.size() && i < teasers.size() && i < reals.size(); ++i) {
        const int32_t t = teasers[i], r = reals[i];
        // Skips cards that already show their rarity and those that would pass it. A 4 that is
        // really a 5 is raised by step 1, left out of step 2 and so stays at 5.
        if (t >= r || r < t + step) continue;
        if (GachaRevolveCard* c = generatedPrefabs[i].Get()) c->Run();
        SetTexture(static_cast<int32_t>(i), t + step);
        // One sound for the whole group, played with the first promoted card.
        if (promoted == 0) PerformerBase::PlaySe(step == 1 ? "se_main_0262" : "se_main_0261");
        ++promoted;
    }
}

// ---- the card detail ----

Observable<Unit> GachaUIDetail::Initialize(bool auto_, bool isNew, const std::string& cardName, int32_t rarity_,
                                           const std::string& serial, TypeOfAttribute attribute,
                                           const AssetRef<Texture2D>& cardTexture,
                                           const AssetRef<Texture2D>& standingTexture) {
    autoPlay = auto_;
    // The bounds matter below, where rarity - 1 indexes the frames and star colours.
    rarity = std::clamp(rarity_, 1, 5);
    if (RawImage* r = cardRawImage.Get()) r->SetTexture(cardTexture);
    for (const auto& h : {standCharaRawImage, standCharaShadowRawImage})
        if (RawImage* r = h.Get()) r->SetTexture(standingTexture);
    SetText(cardNameText, cardName);
    Show(newObject, isNew);
    // The clones outlive a single card: the list is reset when the number of stars differs, not
    // for each card.
    if (duplicatedStars.size() != rarityStars.size()) duplicatedStars.assign(rarityStars.size(), {});
    for (size_t i = 0; i < rarityStars.size(); ++i) {
        SceneObject* star = Of(rarityStars[i]);
        if (star == nullptr) continue;
        // Every star is switched off first, because the page may still show a higher rarity from
        // the card before.
        star->SetActive(false);
        if (!duplicatedStars[i].Get() && starEffect.Get()) {
            // A failed clone costs that star its effect and nothing more; the page goes on and the
            // failure is logged.
            try {
                SceneObject* clone = ObjectCloner::Clone(starEffect.Get(), star);
                clone->rect()->SetSizeDelta({1, 1});
                clone->transform()->SetLocalPosition({0, 0, 0});
                duplicatedStars[i] = clone;
            } catch (const std::exception& e) {
                AppDebug::LogDropped("a star effect could not be cloned", e, AppDebug::LogType::Develop);
            }
        }
        SetActive(duplicatedStars[i], false);
    }
    for (size_t i = 0; i < rarityStars.size() && i < static_cast<size_t>(rarity); ++i) {
        if (SceneObject* star = Of(rarityStars[i])) star->SetActive(true);
        // Rarity 5 colours the stars one by one from its own palette; lower rarities give the
        // whole row one colour.
        if (i < rarityStarImages.size())
            if (Image* img = rarityStarImages[i].Get())
                img->SetColor(rarity == 5 ? starTexturesUr[i % starTexturesUr.size()]
                                          : starTextures[static_cast<size_t>(rarity - 1)]);
    }
    // Both sides are cleared before one frame is shown, since the frame of the last card would
    // otherwise stay on.
    ShowAll(rarityLeftFrames, false);
    ShowAll(rarityRightFrames, false);
    if (static_cast<size_t>(rarity - 1) < rarityLeftFrames.size()) Show(rarityLeftFrames[rarity - 1], true);
    if (static_cast<size_t>(rarity - 1) < rarityRightFrames.size()) Show(rarityRightFrames[rarity - 1], true);
    // Cards without a serial lose the whole object; otherwise it is active but stays at alpha 0
    // until the sequence fades it in.
    for (const auto& s : serialObjects)
        if (SceneObject* o = Of(s)) o->SetActive(!serial.empty());
    SetText(serialText, serial);
    for (size_t i = 0; i < attributeObjects.size(); ++i)
        Show(attributeObjects[i], static_cast<int32_t>(i) == static_cast<int32_t>(attribute));
    // Must be reset before the page runs: End set it for the previous card, and with it still set
    // a click would finish the new card at once instead of skipping its entrance.
    isEndSequence = false;
    RunDetail();
    return onComplete.AsObservable();
}

// The start poses of the entrance. The tweens in RunDetail give targets but no starting values, so
// without this a second card would begin from where the first one left.
void GachaUIDetail::InitializeAnimation() {
    Alpha(faderWhite, 1);
    Alpha(cardGroup, 0);
    Pose(Of(cardGroup), {-180, 40, 0}, 0.5f);
    Alpha(standCharaImage, 1);
    Pose(standCharaGroup.Get(), {800, 0, 0}, 1);
    Alpha(nameGroup, 0);
    Pose(Of(nameGroup), {-800, -250, 0}, 1);
    for (size_t i = 0; i < rarityStars.size() && i < static_cast<size_t>(rarity); ++i) {
        Alpha(rarityStars[i], 0);
        // High cards drop their stars in from three times the size; up to rarity 3 they grow from
        // nothing. Both end at 1.
        if (SceneObject* s = Of(rarityStars[i]))
            s->transform()->SetLocalScale(Vector3::one() * (rarity > 3 ? 3.0f : 0.0f));
    }
    // The right frame too starts from the left, so both sweep in the same direction.
    Pose(Of(frameLeftGroup), {-800, 0, 0}, 1);
    Pose(Of(frameRightGroup), {-800, 0, 0}, 1);
    for (const auto& s : serialObjects) Alpha(s, 0);
    if (SceneObject* n = newObject.Get()) n->transform()->SetLocalScale({0, 0, 0});
    Show(uIShiny, false);
}

// Puts the page where the entrance would have ended, for Skip. The values must match the targets
// in RunDetail, or a skipped page would look different from one that was watched.
void GachaUIDetail::FinalizeAnimation() {
    Alpha(faderWhite, 0);
    Alpha(cardGroup, 1);
    Pose(Of(cardGroup), {-180, 40, 0}, 1);
    Alpha(standCharaImage, 1);
    Pose(standCharaGroup.Get(), {0, 0, 0}, 1);
    Alpha(nameGroup, 1);
    Pose(Of(nameGroup), {0, -250, 0}, 1);
    for (size_t i = 0; i < rarityStars.size() && i < static_cast<size_t>(rarity); ++i) {
        Alpha(rarityStars[i], 1);
        if (SceneObject* s = Of(rarityStars[i])) s->transform()->SetLocalScale(Vector3::one());
    }
    Pose(Of(frameLeftGroup), {0, 0, 0}, 1);
    Pose(Of(frameRightGroup), {0, 0, 0}, 1);
    for (const auto& s : serialObjects) Alpha(s, 1);
    if (SceneObject* n = newObject.Get()) n->transform()->SetLocalScale(Vector3::one());
}

// Plays the entrance: white clears while frames and figure slide in, then the card, the name, the
// stars one after another, and last the serial and the NEW mark. In manual play a click skips it
// from the first moment.
void GachaUIDetail::RunDetail() {
    InitializeAnimation();
    if (!autoPlay) EnableSkip();
    if (sequence_) sequence_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    // Names the page as target so that Tweens::Kill on it, as in AllSkipForResultList, ends this
    // sequence.
    seq->SetTarget(this);
    sequence_ = seq;
    Handle<GachaUIDetail> self(this);
    seq->AppendCallback([] { PlaySe("se_main_0263"); });
    seq->Append(FadeOf(faderWhite, 0, 0.5f, Ease::OutCubic));
    seq->Join(MoveXOf(Of(frameLeftGroup), 0, 0.6f, Ease::OutExpo));
    seq->Join(MoveXOf(Of(frameRightGroup), 0, 0.6f, Ease::OutExpo));
    seq->Join(MoveXOf(standCharaGroup.Get(), 0, 1, Ease::OutExpo));
    seq->Join(FadeOf(standCharaImage, 1, 1, Ease::InCubic));
    // Stands after the longest of the joined moves, the one second slide of the figure, so the
    // card's sound and shine wait for it.
    seq->AppendCallback([self] {
        GachaUIDetail* d = self.Get();
        if (d == nullptr) return;
        PlaySe("se_main_0264");
        if (d->rarity > 3) Show(d->uIShiny, true);
    });
    seq->Append(FadeOf(cardGroup, 1, 0.5f, Ease::OutCubic));
    seq->Join(ScaleOf(Of(cardGroup), 1, 0.8f, Ease::OutElastic));
    seq->Append(FadeOf(nameGroup, 1, 0.5f, Ease::OutCubic));
    seq->Join(MoveXOf(Of(nameGroup), 0, 0.6f, Ease::OutExpo));
    seq->AppendInterval(0.1f);
    // Taken once, so that the stars can be placed at absolute times and overlap instead of being
    // queued.
    const float starsAt = seq->duration();
    float starsEnd = starsAt;
    for (size_t i = 0; i < rarityStars.size() && i < static_cast<size_t>(rarity); ++i) {
        // Stars start 0.2 seconds apart and take 0.8 to settle: with five, the last starts 0.8 and
        // ends 1.6 seconds after starsAt.
        const float at = starsAt + 0.2f * static_cast<float>(i);
        const bool high = rarity > 3;
        // i and high are captured by value because the callback runs long after the loop has
        // ended.
        seq->InsertCallback(at, [self, i, high] {
            GachaUIDetail* d = self.Get();
            if (d == nullptr) return;
            PlaySe(high ? "se_main_0290" : "se_main_0265");
            if (high && i < d->duplicatedStars.size()) SetActive(d->duplicatedStars[i], true);
        });
        seq->Insert(at, FadeOf(rarityStars[i], 1, 0.5f, Ease::OutCubic));
        seq->Insert(at, ScaleOf(Of(rarityStars[i]), 1, 0.8f, Ease::OutElastic));
        starsEnd = at + 0.8f;
    }
    // Fills the time until the last star has settled and adds 0.1. The max covers the case that
    // the sequence already reaches that far.
    seq->AppendInterval(std::max(0.0f, starsEnd - seq->duration()) + 0.1f);
    // The serial and the new mark come in together after the pause.
    seq->Append(ScaleOf(newObject.Get(), 1, 0.8f, Ease::OutElastic));
    for (const auto& s : serialObjects) seq->Join(FadeOf(s, 1, 0.5f, Ease::OutCubic));
    // Automatic play leaves by itself after a wait. In manual play the same button changes its
    // meaning here, from skipping to going on.
    if (autoPlay) {
        seq->AppendInterval(autoTouchInterval);
        seq->AppendCallback([self] {
            if (auto* d = self.Get()) d->End();
        });
    } else {
        seq->AppendCallback([self] {
            if (auto* d = self.Get()) d->EnableTouch();
        });
    }
}

// One touch area serves the whole page; which step a click takes depends on the handler set last.
// This one also serves the exit, where Skip finds isEndSequence set.
void GachaUIDetail::EnableSkip() {
    clickHandler_ = 1;
    Handle<GachaUIDetail> self(this);
    if (ButtonComponent* b = skipButton.Get())
        b->BtnInit([self] {
            if (auto* d = self.Get()) d->Skip();
        });
}

// From here a click starts the exit, because there is nothing left to skip.
void GachaUIDetail::EnableTouch() {
    clickHandler_ = 2;
    Handle<GachaUIDetail> self(this);
    if (ButtonComponent* b = skipButton.Get())
        b->BtnInit([self] {
            if (auto* d = self.Get()) d->End();
        });
}

// During the entrance it jumps to the finished page and waits for another click; during the exit
// it completes the page.
void GachaUIDetail::Skip() {
    // Killed in both cases before anything else. In the exit this keeps the sequence's own last
    // callback from completing the page a second time.
    if (sequence_) sequence_->Kill();
    if (isEndSequence) {
        CompleteDetail();
        return;
    }
    StopSe();
    FinalizeAnimation();
    // The end poses do not cover the star effects, so they are switched off here.
    for (size_t i = 0; i < duplicatedStars.size() && i < static_cast<size_t>(rarity); ++i)
        SetActive(duplicatedStars[i], false);
    // The sequence that would have called this was just killed; without it the page could not be
    // left.
    EnableTouch();
}

// Plays the entrance backwards in half a second and covers the page in white, which is also how
// the next card starts, so the change of content is not seen.
void GachaUIDetail::End() {
    // Automatic play gets here from a callback of the old sequence, manual play from a click;
    // either way the old one must not go on moving the same parts.
    if (sequence_) sequence_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    seq->SetTarget(this);
    sequence_ = seq;
    seq->Append(MoveXOf(Of(frameLeftGroup), -800, 0.5f, Ease::InExpo));
    seq->Join(MoveXOf(Of(frameRightGroup), -800, 0.5f, Ease::InExpo));
    seq->Join(MoveXOf(standCharaGroup.Get(), 800, 0.5f, Ease::InExpo));
    seq->Join(ScaleOf(Of(cardGroup), 0.9f, 0.5f, Ease::InCubic));
    seq->Join(FadeOf(cardGroup, 0, 0.5f, Ease::InCubic));
    seq->Join(MoveXOf(Of(nameGroup), -800, 0.5f, Ease::InExpo));
    seq->Join(FadeOf(faderWhite, 1, 0.5f, Ease::InCubic));
    Handle<GachaUIDetail> self(this);
    seq->AppendCallback([self] {
        if (auto* d = self.Get()) d->CompleteDetail();
    });
    isEndSequence = true;
    EnableSkip();  // a click while leaving completes at once
}

// The handler is cleared before the signal. Listeners may start the next card at once, which
// installs its own skip handler, and clearing afterwards would remove that one.
void GachaUIDetail::CompleteDetail() {
    clickHandler_ = 0;
    if (ButtonComponent* b = skipButton.Get()) b->BtnInit(std::function<void()>{});
    onComplete.OnNext(Unit{});
}

// ---- the result list ----

void GachaUIThumbnail::Initialize(const AssetRef<Texture2D>& thumbnail, int32_t itemCount, bool isNew_, bool isSign,
                                  bool isCostume, const AssetRef<Texture2D>& itemTexture, bool enableShiny,
                                  RectF thumbnailUv, RectF itemUv, bool isNormal) {
    isNew = isNew_;
    if (RawImage* r = thumbnailRawImage.Get()) {
        r->SetTexture(thumbnail);
        r->SetUvRect(thumbnailUv);
    }
    if (RawImage* r = itemRawImage.Get()) {
        r->SetTexture(itemTexture);
        r->SetUvRect(itemUv);
    }
    // The item list shows no NEW badge, although its new entries still go without count and
    // overlay.
    Show(newObject, isNew && !isNormal);
    Show(signIcon, isSign);
    Show(costumeIcon, isCostume);
    // The count belongs to repeats: a new entry or a count below 1 leaves the text blank, while a
    // known one with 3 reads x3.
    SetText(itemCountText, itemCount < 1 || isNew ? "" : Format("x{0}", itemCount));
    Show(uIShiny, enableShiny);
    // The pulse loops without end, so a slot that is filled again has to stop the old one itself.
    if (pulse) pulse->Kill();
    // Hidden until Run, so the overlay does not show while the slots are still coming in.
    if (CanvasGroup* g = itemGroup.Get()) g->object()->SetActive(false);
}

// Starts the overlay on slots that are not new; a new card keeps a clear picture. Called by the
// list for every shown slot.
void GachaUIThumbnail::Run() {
    if (isNew) return;
    CanvasGroup* g = itemGroup.Get();
    if (g == nullptr) return;
    g->object()->SetActive(true);
    // The overlay's pulse: in to 1, out to 0.5, back and forth for good.
    g->SetAlpha(0);
    SequencePtr seq = Tweens::CreateSequence();
    seq->Append(Tweens::DoFade(g, 1, 0.6f));
    seq->Append(Tweens::DoFade(g, 0.5f, 0.6f));
    seq->SetLoops(-1, LoopType::Yoyo);
    // Kept so that Initialize can stop it; the sequence gets no target here.
    pulse = seq;
}

// Fills the slots, puts them at their start poses and runs the list. A null rars, as the item show
// passes, means that no slot shines.
Observable<Unit> GachaUIResultList::Initialize(int32_t n, const ResultLists& lists, const std::vector<int32_t>* rars) {
    // Entries beyond the slots are dropped and logged: 12 entries on 10 slots give an amount of 10
    // and a note about 2.
    amount = std::min<int32_t>(n, static_cast<int32_t>(gachaUiThumbnails.size()));
    if (amount < n)
        AppDebug::Log(
            Format("the result list has {0} slots; {1} entries are not shown", gachaUiThumbnails.size(), n - amount),
            AppDebug::LogType::Develop);
    rarities = rars ? *rars : std::vector<int32_t>{};
    // True when nothing is a repeat, and also for an empty list, in which case RunList leaves out
    // the overlay step and its sound.
    minNew = std::all_of(lists.isNew.begin(), lists.isNew.end(), [](bool b) { return b; });
    Alpha(group, 0);
    Alpha(buttonGroup, 0);
    if (SceneObject* g = Of(group)) g->transform()->SetLocalScale(Vector3::one() * 0.7f);
    if (SceneObject* g = Of(buttonGroup)) g->transform()->SetLocalScale(Vector3::one() * 0.7f);
    for (size_t i = 0; i < gachaUiThumbnails.size(); ++i) {
        GachaUIThumbnail* slot = gachaUiThumbnails[i].Get();
        if (slot == nullptr) continue;
        // Slots past the amount are hidden, so a draw of one leaves a single slot on.
        slot->object()->SetActive(static_cast<int32_t>(i) < amount);
        if (static_cast<int32_t>(i) >= amount) continue;
        if (i < gachaUiGroup.size()) {
            Alpha(gachaUiGroup[i], 0);
            if (SceneObject* g = Of(gachaUiGroup[i])) g->transform()->SetLocalScale(Vector3::one() * 1.2f);
        }
        // The lists may have different lengths. A missing entry takes the fallback, and for isNew
        // that is true, so a slot without data gets no count.
        auto at = [i](const auto& v, auto fallback) { return i < v.size() ? v[i] : fallback; };
        const bool shiny = !rarities.empty() && at(rarities, 0) > 3;
        slot->Initialize(at(lists.thumbnails, AssetRef<Texture2D>{}), at(lists.itemCounts, 0), at(lists.isNew, true),
                         at(lists.isSigns, false), at(lists.isCostumes, false), at(lists.items, AssetRef<Texture2D>{}),
                         shiny, at(lists.thumbnailUvs, kFullUv), at(lists.itemUvs, kFullUv), isNormalGacha);
    }
    RunList();
    return onComplete.AsObservable();
}

// Fades the group in, brings the slots in one after another, starts the overlays and finally shows
// the button. The completion comes last, so the performer cannot offer the end earlier.
void GachaUIResultList::RunList() {
    Sequence& seq = BeginSilentRun();
    seq.SetTarget(this);
    seq.Append(FadeOf(faderWhite, 0, 0.8f, Ease::OutCubic));
    seq.Join(FadeOf(group, 1, 0.8f, Ease::OutCubic));
    seq.Join(ScaleOf(Of(group), 1, 0.8f, Ease::OutElastic));
    seq.AppendInterval(0.1f);
    Handle<GachaUIResultList> self(this);
    float end = 0;
    for (int32_t i = 0; i < amount; ++i) {
        // Measured from the start of the sequence and not from the end of the group's fade, so the
        // first slot comes in with the group. With ten slots the last starts at 1.8 and ends at
        // 2.6 seconds.
        const float at = 0.2f * static_cast<float>(i);
        std::string cue = "se_main_0020";
        // The item list uses one sound throughout; the card list has a special one for rarities
        // above 3.
        if (!isNormalGacha)
            cue = static_cast<size_t>(i) < rarities.size() && rarities[static_cast<size_t>(i)] > 3 ? "se_main_0267"
                                                                                                   : "se_main_0266";
        seq.InsertCallback(at, [cue] { PlaySe(cue); });
        if (static_cast<size_t>(i) < gachaUiGroup.size()) {
            seq.Insert(at, FadeOf(gachaUiGroup[static_cast<size_t>(i)], 1, 0.8f, Ease::OutCubic));
            seq.Insert(at, ScaleOf(Of(gachaUiGroup[static_cast<size_t>(i)]), 1, 0.8f, Ease::OutElastic));
        }
        end = at + 0.8f;
    }
    // Waits for the last slot and 0.2 seconds more. With ten slots the overlays and the button
    // start at 2.8 seconds; with one slot the group's 0.9 counts, which gives 1.1.
    seq.AppendInterval(std::max(0.0f, end - seq.duration()) + 0.2f);
    seq.AppendCallback([self] {
        GachaUIResultList* l = self.Get();
        if (l == nullptr || l->minNew) return;
        PlaySe("se_main_0265");
        // The amount is read again from the list when the callback runs, and new slots return from
        // Run by themselves.
        for (int32_t i = 0; i < l->amount; ++i)
            if (GachaUIThumbnail* s = l->gachaUiThumbnails[static_cast<size_t>(i)].Get()) s->Run();
    });
    seq.Append(FadeOf(buttonGroup, 1, 0.8f, Ease::OutCubic));
    seq.Join(ScaleOf(Of(buttonGroup), 1, 0.8f, Ease::OutElastic));
    // Appended after the button has come in, so a listener that ends or extends the show finds the
    // list complete.
    seq.AppendCallback(Report());
}

// ---- the card show ----

Observable<Unit> GachaPerformer::Initialize(std::shared_ptr<GachaModel> m,
                                            std::function<void(std::function<void()>)> showList, bool auto_) {
    // Stores the inputs, follows the model and prepares the ring, the hints and the effects before
    // Run starts the first stage.
    model = std::move(m);
    onShowList = std::move(showList);
    autoPlay = auto_;
    Handle<GachaPerformer> self(this);
    // Kept apart from disposables because Detail empties that set with the first card, while these
    // signals must last until the pages are done. A value opens the next page, and the completion
    // leads to the list.
    detailDisposables.Add(model->OnCompleteDetail().Subscribe(
        [self](const int32_t& n) {
            if (auto* p = self.Get()) p->Detail(n);
        },
        [self] {
            // On the next frame, after the last detail's completion has run.
            Tweens::DelayedCall(0, [self] {
                if (auto* p = self.Get()) p->ResultList();
            });
        }));
    // The ring is built now although it appears after the landing, so the cards need not be
    // created in the middle of the animation.
    SetRoundTable();
    ExpectationDifferenceFlying();
    QualityDifference();
    Run();
    return onComplete.AsObservable();
}

void GachaPerformer::SetRoundTable() {
    if (RoundTable* r = roundTable.Get()) r->ArrangeOnRoundTable(model->Amount(), cardTextures, model.get());
}

// The first hint: the flying backs take the colour of the first level, and the highest level also
// gets its glow on the sea.
void GachaPerformer::ExpectationDifferenceFlying() {
    expectation = model->FirstExpectation();
    const Color back = cardTextures[static_cast<size_t>(model->ExpectationToTexturesPosition())];
    for (const auto& h : flyingCardMaterials)
        if (SpriteRenderer* r = h.Get()) r->SetColor(back);
    Show(highExpectationFirstObject, expectation == TypeOfExpectation::Expect5);
}

// At most one of the three sets stays on; the others are hidden even if they were shown before.
void GachaPerformer::QualityDifference() {
    const TypeOfQuality q = model->Quality();
    ShowAll(lowQualityObjects, q == TypeOfQuality::Low);
    ShowAll(mediumQualityObjects, q == TypeOfQuality::Medium);
    ShowAll(highQualityObjects, q == TypeOfQuality::High);
}

namespace {
// Moves one part to a colour. An empty handle is skipped, which is how a ripple spark follows one
// tint and not the other. The owner as target lets AllSkipForDetail stop it with the rest.
void TintTo(GachaPerformer* owner, const Handle<SpriteRenderer>& part, Color color, float seconds) {
    SpriteRenderer* r = part.Get();
    if (r == nullptr) return;
    // Keeps the part's own transparency: the outer explosion stays at 0.45 and the inner at 0.8
    // whatever colour they take.
    color.a = r->color().a;
    Handle<SpriteRenderer> held(r);
    Tweens::To([held] { return held.Get() ? held.Get()->color() : Color{}; },
               [held](const Color& c) {
                   if (SpriteRenderer* s = held.Get()) s->SetColor(c);
               },
               color, seconds)
        ->SetTarget(owner);
}
}  // namespace

void GachaPerformer::SetMaterialExplosionColor(Color color, float seconds) {
    for (const ColorMaterial& m : dynamicColorMaterials) {
        TintTo(this, m.tintColorR, color, seconds);
        TintTo(this, m.tintColorG, color, seconds);
    }
}

// Splits the pairs: the first part of each goes white and the second red. The explosion's outer
// quads and the inner ring turn white, its inner quads and the outer ring red.
void GachaPerformer::SetMaterialExplosionColorRainbow(float seconds) {
    for (const ColorMaterial& m : dynamicColorMaterials) {
        TintTo(this, m.tintColorR, kWhite, seconds);
        TintTo(this, m.tintColorG, kRed, seconds);
    }
}

// Levels 2 and 3 share one factor. Anything outside 2 to 5 throws, so the model has to deliver a
// level in that range before GetSlowMotion runs.
float GachaPerformer::SlowMotionFor(TypeOfExpectation level) const {
    switch (level) {
        case TypeOfExpectation::Expect2:
        case TypeOfExpectation::Expect3: return slowTimeScaleLow;
        case TypeOfExpectation::Expect4: return slowTimeScaleMedium;
        case TypeOfExpectation::Expect5: return slowTimeScaleHigh;
        default: throw std::out_of_range("no slow motion for an expectation level outside 2..5");
    }
}

float GachaPerformer::Ripple::For(Speed speed) const {
    switch (speed) {
        case Speed::Slow: return Slow;
        case Speed::FastForward: return FastForward;
        case Speed::FastReverse: return FastReverse;
        case Speed::Fastest: return Fastest;
    }
    // Reached when the number matches no enumerator, for instance after a cast.
    throw std::out_of_range("speed");
}

void GachaPerformer::SetRippleSpeed(Speed speed) {
    // Checked before anything changes: a bad speed leaves the ripples as they were.
    if (static_cast<int32_t>(speed) < 0 || static_cast<int32_t>(speed) > 3) throw std::out_of_range("speed");
    rippleSpeed = speed;
    // Set to 0 first, so a ring without an entry in rippleRotations stands still instead of
    // keeping an old rate.
    rippleSpins.assign(dynamicParticles.size(), 0);
    for (size_t i = 0; i < dynamicParticles.size() && i < rippleRotations.size(); ++i)
        rippleSpins[i] = rippleRotations[i].For(speed);
}

// Asks the model for the next level and shows the glow that goes with it. The level may change
// again in StoneScaleSequence and CraneMove, but these glows are not chosen anew there.
void GachaPerformer::ExpectationDifferenceShutter() {
    expectation = model->NextExpectation();
    const bool low = expectation == TypeOfExpectation::Expect2 || expectation == TypeOfExpectation::Expect3;
    ShowAll(lowExpectationObjects, low);
    ShowAll(mediumExpectationObjects, expectation == TypeOfExpectation::Expect4);
    ShowAll(highExpectationObjects, expectation == TypeOfExpectation::Expect5);
}

// ---- the crane ----

TweenPtr GachaPerformer::MoveTarget(const DoVector& r) {
    // The crane moves share one fallback: without the node, a delay of the same length keeps the
    // sequence's timing.
    SceneObject* o = craneTargetPosition.Get();
    return o ? GoLocalMove(o->transform(), r) : Tweens::DelayedCall(r.Duration, {});
}
TweenPtr GachaPerformer::MoveBoom(const DoVector& r) {
    SceneObject* o = cranePositionZ.Get();
    return o ? GoLocalMove(o->transform(), r) : Tweens::DelayedCall(r.Duration, {});
}
TweenPtr GachaPerformer::TurnPitch(const DoRotate& r) {
    SceneObject* o = craneAngleX.Get();
    return o ? GoLocalRotateX(o->transform(), r) : Tweens::DelayedCall(r.Duration, {});
}

// Sets the four parts at once, for cuts between views. The yaw goes to the node that also carries
// the orbit, so a view with a fixed yaw needs the orbit ended.
void GachaPerformer::PoseCrane(Vector3 target, float yaw, float pitch, float boom) {
    if (SceneObject* o = craneTargetPosition.Get()) o->transform()->SetLocalPosition(target);
    if (SceneObject* o = craneAutoAngleY.Get()) o->transform()->SetLocalEulerAngles({0, yaw, 0});
    if (SceneObject* o = craneAngleX.Get()) o->transform()->SetLocalEulerAngles({pitch, 0, 0});
    if (SceneObject* o = cranePositionZ.Get()) o->transform()->SetLocalPosition({0, 0, boom});
}

// Switches the effects of the flight, the fall and the landing together. The shower is stopped
// before it is hidden, so that it does not go on from the middle when shown again.
void GachaPerformer::ShowEffects(bool shown) {
    for (const auto& o : {particleWarp, particleRipplePolaroid, particleRippleStone, particleRippleStoneMedium,
                          particleRippleStoneHigh, particleExplosion, particleStoneSunflare})
        SetActive(o, shown);
    if (PolaroidShower* p = particlePolaroid.Get()) {
        if (!shown) p->Stop();
        p->object()->SetActive(shown);
    }
}

// The state before the first picture: black cover up, effects, sky, stone and pages hidden, ring
// under the sea. FinalizeAnimation uses it too, as a way to clear a show that was cut short.
void GachaPerformer::InitializeAnimation() {
    PoseCrane(defaultTargetPosition, 0, defaultCraneAngle, defaultCranePosition);
    if (AutoRotate* r = polaroidsRotatePivot.Get()) r->object()->SetActive(false);
    ShowEffects(false);
    SetActive(horizontalSky, false);
    if (SceneObject* ring = revolvePolaroids.Get()) ring->transform()->SetLocalPosition({0, -5, 0});
    if (SceneObject* s = revolveStone.Get()) {
        // Back to the height from which the fall in StoneSequence begins.
        s->transform()->SetLocalPosition(revolveStoneFixedY);
        s->SetActive(false);
    }
    Pose(stoneScaler.Get(), {0, 0, 0}, defaultStoneScale);
    if (GachaUIDetail* d = uiDetail.Get()) d->object()->SetActive(false);
    if (GachaUIResultList* l = uiResultList.Get()) l->object()->SetActive(false);
    Alpha(fader, 1);
    Alpha(faderWhite, 0);
    Alpha(touchScreenGroup, 0);
    // A tween and not a direct set, so the parts return to cyan over 1.2 seconds after an earlier
    // run.
    SetMaterialExplosionColor(kCyan, 1.2f);
    // Off until the black has cleared; EnabledAllSkipForDetail switches it on.
    if (ButtonComponent* b = allSkipButton.Get()) b->SetEnabled(false);
    if (ButtonComponent* b = endButton.Get()) b->object()->SetActive(false);
}

// Used when the animation is skipped: everything is cleared, the black cover lifted and the crane
// put where CraneMove would have left it.
void GachaPerformer::FinalizeAnimation() {
    InitializeAnimation();
    if (mainSequence) mainSequence->SetTimeScale(1);
    if (ButtonComponent* b = allSkipButton.Get()) b->SetEnabled(false);
    Alpha(fader, 0);
    // Where the zoom would have ended.
    const bool one = model && model->Amount() == 1;
    PoseCrane((one ? zoomTargetPositionOne : zoomTargetPosition).Value, 0, zoomCraneAngle.Value,
              zoomCranePosition.Value.z);
}

// Two tracks in one sequence: the black cover lifts and then starts the flight, while the crane
// moves from time 0.
void GachaPerformer::Run() {
    Stage("Run");
    InitializeAnimation();
    Handle<GachaPerformer> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    seq->SetTarget(this);
    seq->AppendInterval(startInterval);
    seq->Append(FadeOf(fader, fadeOutAlpha.Value, fadeOutAlpha.Duration, fadeOutAlpha.Ease));
    seq->AppendCallback([self] {
        GachaPerformer* p = self.Get();
        if (p == nullptr) return;
        // Comes before the flight starts, so there is no moment in which the show runs without a
        // way to skip it.
        p->EnabledAllSkipForDetail();
        p->FlyingPolaroid();
    });
    // Meanwhile the crane rises over the sea, then comes down to its surface.
    seq->Insert(0, MoveTarget(polaroidTargetPosition));
    // Placed at the end of the first move by its duration, so the descent follows directly even if
    // that duration is changed.
    seq->Insert(polaroidTargetPosition.Duration, MoveTarget(surfaceTargetPosition));
    seq->Insert(polaroidTargetPosition.Duration, TurnPitch(surfaceCraneAngle));
    mainSequence = seq;
}

// Starts the orbit and the shower, then waits for the first card to touch the sea; the shower and
// not a timer decides when the next stage comes.
void GachaPerformer::FlyingPolaroid() {
    Stage("FlyingPolaroid");
    PlaySe("se_main_0250");
    if (AutoRotate* r = cameraRotatePivot.Get()) r->Run();
    // The shower lands cards just while this is active, and LandingPolaroid switches it off again.
    SetActive(seaSurfaceCollider, true);
    PolaroidShower* shower = particlePolaroid.Get();
    // Without a shower no landing would ever be reported, so the stage goes on directly.
    if (shower == nullptr) {
        LandingPolaroid();
        return;
    }
    shower->object()->SetActive(true);
    Handle<GachaPerformer> self(this);
    // Subscribed before Play so that no landing can be missed.
    disposables.Add(shower->onCollision.AsObservable().First().Subscribe([self] {
        if (auto* p = self.Get()) p->LandingPolaroid();
    }));
    shower->Play();
}

// Turns the two ripple rings about their own z axis at the rates set by SetRippleSpeed. Until that
// has been called the list of rates is empty and nothing turns; hidden rings are left out.
void GachaPerformer::OnUpdate() {
    PerformerBase::OnUpdate();
    Engine* e = object()->engine();
    const float dt = e ? e->time().deltaTime() : 0;
    for (size_t i = 0; i < dynamicParticles.size() && i < rippleSpins.size(); ++i) {
        SceneObject* o = dynamicParticles[i].Get();
        if (o == nullptr || !o->activeInHierarchy()) continue;
        Vector3 euler = o->transform()->localEulerAngles();
        euler.z += rippleSpins[i] * dt;
        o->transform()->SetLocalEulerAngles(euler);
    }
}

void GachaPerformer::LandingPolaroid() {
    Stage("LandingPolaroid");
    PlaySe("se_main_0251");
    // After the first landing the surface is no longer needed as a trigger; cards still in the air
    // fall on past the sea.
    SetActive(seaSurfaceCollider, false);
    SetActive(particleRipplePolaroid, true);
    Handle<GachaPerformer> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    seq->SetTarget(this);
    seq->AppendInterval(0.6f);
    seq->Append(FadeOf(touchScreenGroup, fadeInShort.Value, fadeInShort.Duration, fadeInShort.Ease));
    // Touches count from here, once the prompt is fully shown.
    seq->AppendCallback([self] {
        if (auto* p = self.Get()) p->Touch();
    });
}

// Waits for the player, or in automatic play for a fixed time; both ways lead to the shutter.
void GachaPerformer::Touch() {
    Stage("Touch");
    Handle<GachaPerformer> self(this);
    if (autoPlay) {
        Tweens::DelayedCall(autoTouchInterval, [self] {
            if (auto* p = self.Get()) p->ShutterAnimation();
        })->SetTarget(this);
        return;
    }
    if (ButtonComponent* b = skipButton.Get()) {
        b->object()->SetActive(true);
        b->BtnInit([self] {
            GachaPerformer* p = self.Get();
            if (p == nullptr) return;
            if (ButtonComponent* s = p->skipButton.Get()) s->BtnInit(std::function<void()>{});  // the first click only
            p->ShutterAnimation();
        });
    }
}

// Closes the shutter, then opens it on the next stage. The level is drawn first, so its glow comes
// on as the blades start to move.
void GachaPerformer::ShutterAnimation() {
    Stage("ShutterAnimation");
    ExpectationDifferenceShutter();
    FadeOf(touchScreenGroup, 0, 0.6f, Ease::InCubic)->SetTarget(this);
    PlaySe("se_main_0252");
    GachaUIShutter* s = shutter.Get();
    // Without a shutter the stone follows at once, as a plain cut.
    if (s == nullptr) {
        FlyingStone();
        return;
    }
    s->object()->SetActive(true);
    Handle<GachaPerformer> self(this);
    // Two nested waits on the same subject: the first signal means closed, the second that the
    // opening begins. Taking just the first of each keeps the outer step from running again on the
    // second.
    disposables.Add(s->ShutterIn().First().Subscribe([self] {
        GachaPerformer* p = self.Get();
        if (p == nullptr || !p->shutter.Get()) return;
        p->disposables.Add(p->shutter.Get()->ShutterOut().First().Subscribe([self] {
            if (auto* q = self.Get()) q->FlyingStone();
        }));
    }));
}

// Sets up the sky view behind the closed blades: the orbit ends, the polaroids go, the crane jumps
// up and the stone appears.
void GachaPerformer::FlyingStone() {
    Stage("FlyingStone");
    PlayBgm("bgm_general_0012");
    if (AutoRotate* r = cameraRotatePivot.Get()) r->End();
    if (PolaroidShower* p = particlePolaroid.Get()) {
        p->Stop();
        p->object()->SetActive(false);
    }
    SetActive(particleRipplePolaroid, false);
    // After the orbit has ended, because the yaw of 0 set here is on the node it was turning.
    PoseCrane(skyTargetPosition, 0, skyCraneAngle, skyCranePosition);
    SetActive(revolveStone, true);
    if (AutoRotate* r = stoneRotatePivot.Get()) r->Run();
    SetActive(particleWarp, true);
    Handle<GachaPerformer> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    seq->SetTarget(this);
    // The growth runs as a tween of its own beside this sequence, so it does not lengthen the
    // waits and moves below.
    seq->AppendCallback([self] {
        if (auto* p = self.Get()) p->StoneScaleSequence();
    });
    seq->AppendInterval(skyInterval);
    seq->Append(MoveTarget(stoneDownTargetPosition));
    seq->Append(MoveTarget(stoneUpTargetPosition));
    seq->AppendCallback([self] {
        if (auto* p = self.Get()) p->StoneSequence();
    });
    mainSequence = seq;
}

void GachaPerformer::StoneScaleSequence() {
    Stage("StoneScaleSequence");
    // The level taken here is the one GetSlowMotion reads during the fall; the sound already hints
    // at the highest.
    expectation = model->NextExpectation();
    PlaySe(expectation == TypeOfExpectation::Expect5 ? "se_main_0253" : "se_main_0254");
    if (SceneObject* s = stoneScaler.Get()) GoScale(s->transform(), stoneScaleUp)->SetTarget(this);
}

// Camera and stone come down together, with three callbacks placed along the fall: slow down,
// release, landing.
void GachaPerformer::StoneSequence() {
    Stage("StoneSequence");
    Handle<GachaPerformer> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    seq->SetTarget(this);
    seq->Append(MoveTarget(stoneFloorTargetPosition));
    seq->Join(TurnPitch(stoneFloorCraneAngle));
    if (SceneObject* s = revolveStone.Get()) seq->Join(GoLocalMoveY(s->transform(), stoneMoveLanding));
    // These times are counted in the sequence's own time, which the slow motion stretches. At a
    // factor of 0.5, one second between slowing and release lasts two on the screen, and the
    // landing still meets the same point of the fall.
    seq->InsertCallback(delaySetTweenTime, [self] {
        if (auto* p = self.Get()) p->GetSlowMotion();
    });
    seq->InsertCallback(delayReleaseTweenTime, [self] {
        if (auto* p = self.Get()) p->ReleaseSlowMotion();
    });
    seq->InsertCallback(delayLanding, [self] {
        if (auto* p = self.Get()) p->LandingStone();
    });
    // GetSlowMotion and ReleaseSlowMotion act on mainSequence, so it has to be this sequence by
    // the time the callbacks run.
    mainSequence = seq;
}

// Slows the fall and the stone's spin by the same factor, so the stone does not seem to whirl in
// slow motion.
void GachaPerformer::GetSlowMotion() {
    Stage("GetSlowMotion");
    const float factor = SlowMotionFor(expectation);
    if (mainSequence) mainSequence->SetTimeScale(factor);
    if (AutoRotate* r = stoneRotatePivot.Get()) r->rotateDegreesPerSecond.SetSpeed(factor);
    if (expectation == TypeOfExpectation::Expect5) SetActive(particleStoneSunflare, true);
}

// Gives full speed back to the sequence alone; the spin keeps its factor until the landing ends
// it.
void GachaPerformer::ReleaseSlowMotion() {
    if (mainSequence) mainSequence->SetTimeScale(1);
}

// Swaps the falling stone for the explosion in one frame: stone, trail and flare go, sky and
// explosion come, the orbit starts again and CraneMove takes over.
void GachaPerformer::LandingStone() {
    Stage("LandingStone");
    PlaySe("se_main_0256");
    if (GachaUIShutter* s = shutter.Get()) s->object()->SetActive(false);
    if (AutoRotate* r = stoneRotatePivot.Get()) r->End();
    SetActive(revolveStone, false);
    SetActive(particleWarp, false);
    SetActive(particleStoneSunflare, false);
    SetActive(horizontalSky, true);
    if (AutoRotate* r = cameraRotatePivot.Get()) r->Run();
    SetActive(particleExplosion, true);
    CraneMove();
    LandingShakeCamera();
}

// Turn and shift run together on the node between boom and camera, so the crane can start its move
// during the shake.
void GachaPerformer::LandingShakeCamera() {
    SceneObject* s = shakeTransform.Get();
    if (s == nullptr) return;
    const Shake& k = landingShake;
    const float turn = k.Strength;
    Tweens::DoShakeRotation(s->transform(), k.Duration, {turn, turn, turn}, k.Vibrato, k.Randomness, k.FadeOut)
        ->SetTarget(this);
    Tweens::DoShakePosition(s->transform(), k.Duration, k.Strength, k.Vibrato, k.Randomness, false, k.FadeOut)
        ->SetTarget(this);
}

// Builds the rest of the scene as one sequence: white flash, ring rising, wide view, the upgrades
// for the final level, zoom and first page. It replaces mainSequence, whose part ended with the
// landing.
void GachaPerformer::CraneMove() {
    Stage("CraneMove");
    // The final level has to be known here, because it decides which upgrade parts are added to
    // the sequence below.
    expectation = model->EndExpectation();
    SetActive(particleRippleStone, true);
    Handle<GachaPerformer> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    seq->SetTarget(this);
    seq->Append(FadeOf(faderWhite, fadeInShort.Value, fadeInShort.Duration, fadeInShort.Ease));
    seq->Append(FadeOf(faderWhite, fadeOutShort.Value, fadeOutShort.Duration, fadeOutShort.Ease));
    seq->AppendInterval(0.4f);
    seq->AppendCallback([self] {
        if (auto* p = self.Get()) p->RevolvingPolaroids();
    });
    // Adds its callback at the end of the sequence; the three crane moves joined after it play
    // along with it.
    UpGradeExpectation(*seq);
    seq->Join(MoveTarget(wideTargetPosition));
    seq->Join(MoveBoom(wideCranePosition));
    seq->Join(TurnPitch(wideCraneAngle));
    seq->AppendCallback([self] {
        if (auto* p = self.Get()) p->SetRippleSpeed(Speed::Slow);  // the upgrade ends
    });
    // The upgrades build on each other: level 4 adds the medium part, level 5 the medium and then
    // the high one, and levels 2 and 3 go straight to the zoom.
    if (expectation == TypeOfExpectation::Expect4 || expectation == TypeOfExpectation::Expect5)
        UpGradeMediumExpectation(*seq);
    if (expectation == TypeOfExpectation::Expect5) UpGradeHighExpectation(*seq);
    seq->AppendCallback([] { PlaySe("se_main_0268"); });
    // Remembered before the zoom is added, because the fade below is placed from the zoom's start.
    const float zoomStart = seq->duration();
    seq->Append(MoveBoom(zoomCranePosition));
    seq->Join(TurnPitch(zoomCraneAngle));
    // A single card sits at the ring's centre, a little higher than a ring's cards are looked at.
    seq->Join(MoveTarget(model->Amount() == 1 ? zoomTargetPositionOne : zoomTargetPosition));
    // White starts to rise one second before the boom arrives: with a zoom of 3 seconds that is 2
    // seconds in. The duration has to be at least 1 for this to fall within the zoom.
    seq->Insert(zoomStart + zoomCranePosition.Duration - 1,
                FadeOf(faderWhite, fadeInAlpha.Value, fadeInAlpha.Duration, fadeInAlpha.Ease));
    seq->AppendCallback([self] {
        if (auto* p = self.Get()) p->Detail(0);
    });
    mainSequence = seq;
}

// Hides the explosion and lets the ring rise from y = -5 while it turns. Called while the white
// flash is already gone, so the rise is seen.
void GachaPerformer::RevolvingPolaroids() {
    Stage("RevolvingPolaroids");
    PlaySe("se_main_0257");
    SetActive(particleExplosion, false);
    if (AutoRotate* r = polaroidsRotatePivot.Get()) {
        r->object()->SetActive(true);
        r->Run();
    }
    if (SceneObject* ring = revolvePolaroids.Get())
        GoLocalMoveY(ring->transform(), revolvingPolaroidsY)->SetTarget(this);
}

// Adds a callback to the caller's sequence and starts nothing itself. The tints climb with the
// level: cyan stays at level 2, yellow comes above that, magenta from 4, white and red at 5.
void GachaPerformer::UpGradeExpectation(Sequence& s) {
    Handle<GachaPerformer> self(this);
    s.AppendCallback([self] {
        GachaPerformer* p = self.Get();
        if (p == nullptr) return;
        p->Stage("UpGradeExpectation");
        p->SetRippleSpeed(Speed::FastReverse);
        if (static_cast<int32_t>(p->expectation) > static_cast<int32_t>(TypeOfExpectation::Expect2)) {
            p->SetMaterialExplosionColor(kYellow, 1.2f);
            PlaySe("se_main_0258");
        }
    });
}

// The medium part: magenta, faster ripples and a second ring of sparks; half a second later cards
// rise by one rarity while the ripples widen and the boom moves.
void GachaPerformer::UpGradeMediumExpectation(Sequence& s) {
    Handle<GachaPerformer> self(this);
    s.AppendInterval(0.5f);
    s.AppendCallback([self] {
        GachaPerformer* p = self.Get();
        if (p == nullptr) return;
        p->Stage("UpGradeMediumExpectation");
        p->SetRippleSpeed(Speed::FastForward);
        p->SetMaterialExplosionColor(kMagenta, 1.2f);
        SetActive(p->particleRippleStoneMedium, true);
        PlaySe("se_main_0259");
    });
    s.AppendInterval(0.5f);
    s.AppendCallback([self] {
        if (auto* p = self.Get())
            if (RoundTable* r = p->roundTable.Get()) r->RarityPromotion(1);
    });
    // Both ripple holders grow at the same time as the boom moves, so the view keeps pace with the
    // wider rings.
    for (const auto& holder : {scaleParticleRipple01, scaleParticleRipple02})
        if (SceneObject* o = holder.Get()) s.Join(GoScale(o->transform(), particleScaleUp));
    s.Join(MoveBoom(wideCranePositionMedium));
    // Back to the slow rate when the moves are over; a high upgrade then speeds up again from
    // there.
    s.AppendCallback([self] {
        if (auto* p = self.Get()) p->SetRippleSpeed(Speed::Slow);
    });
}

// Always follows the medium part. Its step of 2 is counted from the teaser, so it catches the
// cards that one step left short.
void GachaPerformer::UpGradeHighExpectation(Sequence& s) {
    Handle<GachaPerformer> self(this);
    s.AppendInterval(0.5f);
    s.AppendCallback([self] {
        GachaPerformer* p = self.Get();
        if (p == nullptr) return;
        p->Stage("UpGradeHighExpectation");
        p->SetRippleSpeed(Speed::Fastest);
        p->SetMaterialExplosionColorRainbow(0.5f);
        SetActive(p->particleRippleStoneHigh, true);
        PlaySe("se_main_0260");
    });
    s.AppendInterval(0.5f);
    s.AppendCallback([self] {
        if (auto* p = self.Get())
            if (RoundTable* r = p->roundTable.Get()) r->RarityPromotion(2);
    });
    s.Join(MoveBoom(wideCranePositionHigh));
    s.AppendCallback([self] {
        if (auto* p = self.Get()) p->SetRippleSpeed(Speed::Slow);
    });
}

// Shows the page for the model's current card. The first call also clears the scene away; later
// ones just play a sound and refill the page.
void GachaPerformer::Detail(int32_t index) {
    if (firstDetail_) {
        firstDetail_ = false;
        Stage("Detail");
        PlayBgm("bgm_general_0012");
        if (GachaUIShutter* s = shutter.Get()) s->object()->SetActive(false);
        if (AutoRotate* r = polaroidsRotatePivot.Get()) r->End();
        // Effects and ring are hidden as well, though the page covers them, so that they stop
        // costing work.
        SetActive(revolvePolaroids, false);
        SetActive(particlePhantom, false);
        ShowEffects(false);
        // The details cover the scene: its camera rests from here on.
        if (Camera* c = camera.Get()) c->SetEnabled(false);
        disposables.Dispose();  // the collision, touch and skip-to-details subscriptions end
        if (ButtonComponent* b = skipButton.Get()) b->object()->SetActive(false);
        // From here the same button leads to the result list. The change of mode also stops a skip
        // to the pages that is still fading.
        EnabledAllSkipForResultList();
    } else {
        PlaySe("se_main_0287");
    }
    (void)index;
    // Without a page the model is advanced directly, so the chain still reaches its completion and
    // the list.
    GachaUIDetail* d = uiDetail.Get();
    if (d == nullptr) {
        model->NextDetail();
        return;
    }
    d->object()->SetActive(true);
    Handle<GachaPerformer> self(this);
    // One subscription per page: when it completes, the model moves on, and its signal calls
    // Detail for the next card or ResultList after the last.
    detailDisposables.Add(d->Initialize(autoPlay, model->CurrentIsNew(), model->CurrentCardName(),
                                        model->CurrentRarity(), model->CurrentSerial(), model->CurrentAttribute(),
                                        model->CurrentCard(), model->CurrentStandingPicture())
                              .First()
                              .Subscribe([self] {
                                  if (auto* p = self.Get()) p->model->NextDetail();
                              }));
    // White was raised by the end of the zoom or by the skip; it clears over the page, which has a
    // white cover of its own.
    FadeOf(faderWhite, 0, 0.6f, Ease::OutCubic)->SetTarget(this);
}

// Reached from the model's completion or from the skip, whichever is first; the flag makes the
// other one do nothing.
void GachaPerformer::ResultList() {
    if (resultListStarted_) return;
    resultListStarted_ = true;
    // A skip still fading to white would cover the list: it ends here.
    allSkipMode_ = 0;
    if (TweenPtr fade = std::exchange(skipToListFade_, nullptr)) fade->Kill();
    Stage("ResultList");
    PlayBgm("bgm_general_0011");
    Alpha(faderWhite, 0);
    if (ButtonComponent* b = allSkipButton.Get()) b->object()->SetActive(false);
    if (GachaUIDetail* d = uiDetail.Get()) d->object()->SetActive(false);
    GachaUIResultList* list = uiResultList.Get();
    // With no list to wait for, the show goes on to its end instead of stalling.
    if (list == nullptr) {
        CompleteGachaPerformer();
        return;
    }
    list->object()->SetActive(true);
    Handle<GachaPerformer> self(this);
    list->Initialize(model->Amount(), model->Lists(), &model->RarityList()).First().Subscribe([self] {
        GachaPerformer* p = self.Get();
        if (p == nullptr) return;
        // The caller may put something of its own between the list and the end. It gets a function
        // to call when done, and the OK button does not appear before that.
        if (p->onShowList) {
            p->onShowList([self] {
                if (auto* q = self.Get()) q->CompleteGachaPerformer();
            });
        } else {
            p->CompleteGachaPerformer();
        }
    });
}

// The flag guards against a caller that calls the handed function twice.
void GachaPerformer::CompleteGachaPerformer() {
    if (completeStarted_) return;
    completeStarted_ = true;
    Stage("CompleteGachaPerformer");
    Handle<GachaPerformer> self(this);
    if (autoPlay) {
        Wait(autoEndInterval, [self] {
            if (auto* p = self.Get()) p->FadeOut();
        });
        return;
    }
    // The full-screen area is switched off so that it takes no touches beside the OK button.
    if (ButtonComponent* b = skipButton.Get()) b->object()->SetActive(false);
    if (ButtonComponent* b = endButton.Get()) {
        b->object()->SetActive(true);
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->FadeOut();
        });
    }
}

// Fades to black and then reports the end of the show. The flag keeps a second click during the
// 0.6 seconds from reporting twice.
void GachaPerformer::FadeOut() {
    if (isFadeOutStart) return;
    isFadeOutStart = true;
    Stage("FadeOut");
    Handle<GachaPerformer> self(this);
    TweenPtr t = FadeOf(fader, 1, 0.6f, Ease::InCubic);
    t->OnComplete([self] {
        if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
}

// Mode 1 means that the button skips to the pages; the mode is checked again on the click and when
// the fade ends.
void GachaPerformer::EnabledAllSkipForDetail() {
    allSkipMode_ = 1;
    Handle<GachaPerformer> self(this);
    if (ButtonComponent* b = allSkipButton.Get()) {
        b->SetEnabled(true);
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->AllSkipForDetail();
        });
    }
}

void GachaPerformer::EnabledAllSkipForResultList() {
    allSkipMode_ = 2;
    // The button may have been used to reach the pages, so its one use is given back for the list.
    allSkipUsed_ = false;
    Handle<GachaPerformer> self(this);
    if (ButtonComponent* b = allSkipButton.Get()) {
        b->object()->SetActive(true);
        b->SetEnabled(true);
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->AllSkipForResultList();
        });
    }
}

// Fades to white, stops the scene's tweens and opens the first page out of the white.
void GachaPerformer::AllSkipForDetail() {
    if (allSkipMode_ != 1 || allSkipUsed_) return;  // the first click counts
    allSkipUsed_ = true;
    Stage("AllSkipForDetail");
    Handle<GachaPerformer> self(this);
    TweenPtr t = FadeOf(faderWhite, 1, 0.6f, Ease::InCubic);
    t->OnComplete([self] {
        GachaPerformer* p = self.Get();
        // The zoom may have opened the pages by itself during the fade. The mode is then no longer
        // 1, and going on would start the first page again.
        if (p == nullptr || p->allSkipMode_ != 1) return;
        // Only the show's own tweens stop; the rest of the application runs on.
        Tweens::Kill(p);
        StopSe();
        // This sets the white cover to 0, so the next line raises it again; Detail then fades it
        // out over the page.
        p->FinalizeAnimation();
        Alpha(p->faderWhite, 1);
        p->Detail(0);
    });
}

// The same pattern for the list, with the fade kept in skipToListFade_: if the last page ends
// meanwhile, ResultList kills it before it can cover the list.
void GachaPerformer::AllSkipForResultList() {
    if (allSkipMode_ != 2 || allSkipUsed_) return;
    allSkipUsed_ = true;
    Stage("AllSkipForResultList");
    Handle<GachaPerformer> self(this);
    TweenPtr t = FadeOf(faderWhite, 1, 0.6f, Ease::InCubic);
    skipToListFade_ = t;
    t->OnComplete([self] {
        GachaPerformer* p = self.Get();
        if (p == nullptr) return;
        // Cleared first, or ResultList would try to kill the fade from within its own completion.
        p->skipToListFade_ = nullptr;
        Tweens::Kill(p);
        // The page's sequence has the page as its target, so killing the show's tweens does not
        // reach it.
        if (GachaUIDetail* d = p->uiDetail.Get()) Tweens::Kill(d);
        StopSe();
        p->detailDisposables.Dispose();  // the model's steps no longer reach the show
        p->ResultList();
    });
}

// Tweens and subscriptions go before the model is released, since their callbacks read it.
void GachaPerformer::OnDestroyed() {
    Tweens::Kill(this);
    detailDisposables.Dispose();
    model.reset();
    PerformerBase::OnDestroyed();
}

// Puts the tinted parts back to cyan, each with its own alpha, whatever level the show had
// reached.
void GachaPerformer::OnQuitting() {
    for (const ColorMaterial& m : dynamicColorMaterials)
        for (const auto& layer : {m.tintColorR, m.tintColorG})
            if (SpriteRenderer* r = layer.Get()) r->SetColor({kCyan.r, kCyan.g, kCyan.b, r->color().a});
}

// ---- the item show ----

Observable<Unit> NormalGachaPerformer::Initialize(std::shared_ptr<NormalGachaModel> m, bool auto_) {
    // The list stays hidden under black until the fade has ended, then starts with its own white
    // cover.
    model = std::move(m);
    autoPlay = auto_;
    if (GachaUIResultList* l = uiResultList.Get()) l->object()->SetActive(false);
    Alpha(fader, 1);
    Handle<NormalGachaPerformer> self(this);
    TweenPtr t = FadeOf(fader, 0, 0.6f, Ease::OutCubic);
    t->OnComplete([self] {
        if (auto* p = self.Get()) p->ResultList();
    });
    return onComplete.AsObservable();
}

void NormalGachaPerformer::ResultList() {
    PlayBgm("bgm_general_0011");
    GachaUIResultList* list = uiResultList.Get();
    // Without a list or a model there is nothing to show, and the show goes straight to its end.
    if (list == nullptr || !model) {
        CompletePerformer();
        return;
    }
    list->object()->SetActive(true);
    Handle<NormalGachaPerformer> self(this);
    // Passing null for the rarities leaves the slots without shine; the list chooses its sounds by
    // isNormalGacha.
    disposables.Add(list->Initialize(model->Amount(), model->Lists(), nullptr).First().Subscribe([self] {
        if (auto* p = self.Get()) p->CompletePerformer();
    }));
}

// Ends like the card show: after a wait in automatic play, otherwise through the OK button that is
// shown here.
void NormalGachaPerformer::CompletePerformer() {
    Handle<NormalGachaPerformer> self(this);
    if (autoPlay) {
        Wait(autoEndInterval, [self] {
            if (auto* p = self.Get()) p->FadeOut();
        });
        return;
    }
    if (ButtonComponent* b = endButton.Get()) {
        b->object()->SetActive(true);
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->FadeOut();
        });
    }
}

// The flag lets the first call alone fade and report, so onComplete fires once for a run of quick
// clicks.
void NormalGachaPerformer::FadeOut() {
    if (isFadeOutStart) return;
    isFadeOutStart = true;
    Handle<NormalGachaPerformer> self(this);
    TweenPtr t = FadeOf(fader, 1, 0.6f, Ease::InCubic);
    t->OnComplete([self] {
        if (auto* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
}

// Starts the performer with a model made from the table, and logs when it is done. Without a
// performer nothing is started.
void NormalGachaTestPresenter::OnFirstFrame() {
    NormalGachaPerformer* p = performer.Get();
    if (p == nullptr) return;
    subscription_ = p->Initialize(std::make_shared<NormalGachaModel>(gachaDetailTable), autoPlay).Subscribe([] {
        AppDebug::Log("Normal Gacha is completed.", AppDebug::LogType::Develop);
    });
}

// The subscription may be empty if the first frame never came or found no performer.
void NormalGachaTestPresenter::OnDestroyed() {
    if (subscription_) subscription_->Dispose();
}

}  // namespace Performances
