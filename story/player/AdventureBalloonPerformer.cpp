#include "story/player/AdventureBalloonPerformer.h"

#include <stdexcept>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using AdventureBalloonParam::BalloonType;

Transform* BalloonPerformerBase::Part(size_t i) const {
    SceneObject* o = i < main.size() ? main[i].Get() : nullptr;
    return o ? o->transform() : nullptr;
}

CanvasGroup* BalloonPerformerBase::Fade(size_t i) const { return i < canvas.size() ? canvas[i].Get() : nullptr; }

void BalloonPerformerBase::InitializeSettings() {
    object()->SetActive(false);
    if (CanvasGroup* g = group.Get()) {
        g->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        g->transform()->SetLocalPosition({0, 0, 0});
        g->SetAlpha(0);
    }
    for (const Handle<CanvasGroup>& c : canvas)
        if (CanvasGroup* g = c.Get()) g->SetAlpha(0);
    if (kind == BalloonType::Exclamation)
        if (Transform* m0 = Part(0)) m0->SetLocalScale({0.8f, 0.8f, 0.8f});
}

void BalloonPerformerBase::SetFlip(TypeOfDirectuon d) {
    if (d != TypeOfDirectuon::Left && d != TypeOfDirectuon::Right) throw std::out_of_range("directuon");
    directuon = d;
    if (SceneObject* b = background.Get())
        b->transform()->SetLocalScale({d == TypeOfDirectuon::Right ? 1.0f : -1.0f, 1, 1});
    if (kind == BalloonType::Exclamation)
        if (Transform* m0 = Part(0)) m0->SetLocalRotationZ(Side(0, 55));
}

void BalloonPerformerBase::Play() {
    CanvasGroup* g = group.Get();
    if (g == nullptr) return;
    KillSequence();
    mainSequence = Tweens::CreateSequence();
    Handle<BalloonPerformerBase> self(this);
    mainSequence->Append(GoFade(g, fadeIn)).Join(GoScale(g->transform(), scaleUp));
    // The symbol enters with the balloon: its fade at once, its own motion
    // after a short delay.
    if (CanvasGroup* c0 = Fade(0)) mainSequence->Join(GoFade(c0, DoFade{1, 0.1f, 0, ::Ease::InQuart}));
    if (Transform* m0 = Part(0)) mainSequence->Join(GoScale(m0, DoScale{1.05f, 0.8f, 0.1f, ::Ease::OutElastic}));
    mainSequence->OnComplete([self] {
        if (auto* b = self.Get()) b->LoopPlay();
    });
    // Every kind but these two starts its slow balloon loop with the appear.
    if (kind != BalloonType::Exclamation && kind != BalloonType::Hint && kind != BalloonType::Question) BalloonLoop();
}

void BalloonPerformerBase::BalloonLoop() {
    CanvasGroup* g = group.Get();
    if (g == nullptr) return;
    if (balloonSequence) balloonSequence->Kill();
    balloonSequence = Tweens::CreateSequence();
    balloonSequence->Append(GoLocalMoveY(g->transform(), DoPosition{-5, 0.4f, 0, ::Ease::OutQuart}))
        .Append(GoLocalMoveY(g->transform(), DoPosition{0, 0.8f, 0, ::Ease::OutQuart}));
    balloonSequence->SetLoops(-1);
}

void BalloonPerformerBase::LoopPlay() {
    if (kind == BalloonType::Exclamation || kind == BalloonType::Hint) BalloonLoop();
    Transform* m0 = Part(0);
    if (m0 == nullptr) return;
    mainSequence = Tweens::CreateSequence();
    mainSequence->Append(GoScale(m0, DoScale{0.8f, 0.4f, 0, ::Ease::OutCubic}))
        .Append(GoScale(m0, DoScale{1.05f, 0.8f, 0, ::Ease::OutElastic}));
    mainSequence->SetLoops(-1);
}

Observable<Unit> BalloonPerformerBase::StopFade(float fadeTime) {
    if (mainSequence) mainSequence->Kill();
    mainSequence.reset();
    if (balloonSequence) balloonSequence->Kill();
    balloonSequence.reset();
    if (fadeTime <= 0) {
        object()->SetActive(false);
        return onComplete.AsObservable();
    }
    CanvasGroup* g = group.Get();
    if (g == nullptr) return onComplete.AsObservable();
    Handle<BalloonPerformerBase> self(this);
    mainSequence = Tweens::CreateSequence();
    // The fade always lasts 0.6 s: a positive time only asks for the
    // animated stop.
    mainSequence->Append(GoFade(g, fadeOut)).Join(GoScale(g->transform(), scaleDown));
    mainSequence->OnComplete([self] {
        if (auto* b = self.Get()) {
            b->object()->SetActive(false);
            b->onComplete.OnNext(Unit{});
        }
    });
    return onComplete.AsObservable();
}

void BalloonPerformerBase::FinalizeSettings() {
    object()->SetActive(true);
    if (CanvasGroup* g = group.Get()) {
        g->transform()->SetLocalScale({1, 1, 1});
        g->SetAlpha(1);
    }
}

const FieldTable& BalloonPerformerBase::Fields() {
    static const FieldTable table = FieldTableOf<BalloonPerformerBase>("BalloonPerformerBase")
                                        .Add("group", &BalloonPerformerBase::group)
                                        .Add("background", &BalloonPerformerBase::background);
    return table;
}

// ---- holder ----------------------------------------------------------------

BalloonPerformerBase* AdventureBalloonPerformer::current() const {
    if (balloonType < 0 || balloonType >= static_cast<int32_t>(balloons.size())) return nullptr;
    return balloons[static_cast<size_t>(balloonType)].Get();
}

void AdventureBalloonPerformer::Initialized(int32_t typeOfBalloon, TypeOfDirectuon directuon) {
    if (typeOfBalloon < 0 || typeOfBalloon >= static_cast<int32_t>(balloons.size())) {
        AppDebug::Log("[AdventureViewer] balloon kind " + std::to_string(typeOfBalloon + 1) +
                          " is not one of the eleven; nothing shown",
                      AppDebug::LogType::Develop);
        return;
    }
    balloonType = typeOfBalloon;
    if (BalloonPerformerBase* b = current()) b->InitializeSettings();
    SetFlip(directuon);
    Play();
}

void AdventureBalloonPerformer::SetFlip(TypeOfDirectuon directuon) {
    if (BalloonPerformerBase* b = current()) {
        b->object()->SetActive(true);
        b->SetFlip(directuon);
    }
}

void AdventureBalloonPerformer::Play() {
    if (BalloonPerformerBase* b = current()) {
        b->object()->SetActive(true);
        b->Play();
    }
}

Observable<Unit> AdventureBalloonPerformer::StopFade(float fadeTime) {
    BalloonPerformerBase* b = current();
    if (b == nullptr) return onComplete.AsObservable();
    b->object()->SetActive(true);
    Handle<AdventureBalloonPerformer> self(this);
    Handle<BalloonPerformerBase> shown(b);
    disposables.Add(b->StopFade(fadeTime).First().Subscribe([self, shown](const Unit&) {
        if (auto* s = shown.Get()) s->object()->SetActive(false);
        if (auto* h = self.Get()) h->onComplete.OnNext(Unit{});
    }));
    return onComplete.AsObservable();
}

void AdventureBalloonPerformer::InitializeSettings() {
    for (const Handle<BalloonPerformerBase>& b : balloons)
        if (BalloonPerformerBase* p = b.Get()) p->InitializeSettings();
}

void AdventureBalloonPerformer::FinalizeSettings() {
    for (const Handle<BalloonPerformerBase>& b : balloons)
        if (BalloonPerformerBase* p = b.Get()) p->FinalizeSettings();
}

namespace {

struct KindArt {
    const char* name;
    const char* glyph;
    Color color;
};

const KindArt kArt[AdventureBalloonParam::kKinds] = {
    {"Exclamation", "！", Color{0.95f, 0.3f, 0.3f, 1}},
    {"Question", "？", Color{0.3f, 0.5f, 0.95f, 1}},
    {"Hint", "☆", Color{0.95f, 0.75f, 0.2f, 1}},
    {"Sweat_01", "汗", Color{0.35f, 0.7f, 0.95f, 1}},
    {"Sweat_02", "汗", Color{0.35f, 0.7f, 0.95f, 1}},
    {"Disappoint", "…", Color{0.45f, 0.45f, 0.55f, 1}},
    {"Shy", "照", Color{0.95f, 0.5f, 0.65f, 1}},
    {"MusicNote", "♪", Color{0.55f, 0.4f, 0.9f, 1}},
    {"joy", "♡", Color{0.95f, 0.45f, 0.6f, 1}},
    {"Angry", "怒", Color{0.9f, 0.2f, 0.2f, 1}},
    {"ExclamationQuestion", "！？", Color{0.95f, 0.45f, 0.2f, 1}},
};

SceneObject* BuildBalloon(SceneObject* parent) {
    SceneObject* root = CardViewKit::Box("AdventureBalloon", parent, 0, 0, 120, 120);
    auto* holder = root->AddComponent<AdventureBalloonPerformer>();
    for (int32_t k = 0; k < AdventureBalloonParam::kKinds; ++k) {
        SceneObject* o = CardViewKit::Box(kArt[k].name, root, 0, 0, 120, 120);
        auto* p = o->AddComponent<BalloonPerformerBase>();
        p->kind = static_cast<BalloonType>(k);
        SceneObject* g = CardViewKit::Box("Group", o, 0, 0, 120, 120);
        p->group = Handle<CanvasGroup>(g->AddComponent<CanvasGroup>());
        Image* bubble = CardViewKit::Panel("Background", g, 0, 0, 100, 90, Color{1, 1, 1, 0.95f});
        p->background = Handle<SceneObject>(bubble->object());
        CardViewKit::Panel("Tail", bubble->object(), -40, -45, 24, 24, Color{1, 1, 1, 0.95f});
        SceneObject* symbol = CardViewKit::Box("Main0", g, 0, 0, 90, 80);
        p->main.push_back(Handle<SceneObject>(symbol));
        p->canvas.push_back(Handle<CanvasGroup>(symbol->AddComponent<CanvasGroup>()));
        CardViewKit::Label("Glyph", symbol, 0, 0, 90, 80, kArt[k].glyph, 48, kArt[k].color);
        o->SetActive(false);
        holder->balloons.push_back(Handle<BalloonPerformerBase>(p));
    }
    return root;
}

}  // namespace

void AdventureBalloonPerformer::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kTemplatePath)) templates.Register(kTemplatePath, BuildBalloon);
}

const FieldTable& AdventureBalloonPerformer::Fields() {
    static const FieldTable table = FieldTableOf<AdventureBalloonPerformer>("AdventureBalloonPerformer")
                                        .Add("balloonType", &AdventureBalloonPerformer::balloonType);
    return table;
}
