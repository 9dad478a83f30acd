/*
 * Shows the run's wave progress and moves its wave counter on. A change goes through
 * UpdateProgress, which in the normal gauge works out the rate from the context's wave and zone,
 * and then through UpdateInfo, which shows either a running bar or the danger title. The bar's
 * tween calls the virtual OnFillStep, so bar, percentage and marker move together. The context is
 * shared with the run; while none is bound, the updates do nothing. The builder at the end creates
 * the objects and fills the view's handles.
 */
#include "quest/run/QuestProgress.h"

#include <algorithm>
#include <cmath>

#include "base/text/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "model/master/DefineAppQuest.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestViewParts.h"

// Rounds down, so a bar just short of full does not read 100%: 0.99996 gives 9999 and then 99.99%,
// while a third gives 33.33%.
std::string QuestProgressBase::PercentText(float v) {
    const float shown = std::floor(v * 10000.0f) / 100.0f;
    return Format("{0}%", shown);
}

// The bar is emptied before the first update, so it fills up from 0 even when the run is already
// at a later wave. UpdateProgress is virtual, and the derived gauge sets the real rate there.
void QuestProgressBase::InitializeProgress(QuestContext* context) {
    progressRate_ = 0;
    if (Image* g = imgGauge.Get()) g->SetFillAmount(0);
    questContext = context;
    UpdateProgress();
}

void QuestProgressBase::ProgressAdvance() {
    if (questContext == nullptr) return;
    ++questContext->nowWave;
    UpdateProgress();
}

void QuestProgressBase::UpdateProgress() { UpdateInfo(); }

void QuestProgressBase::UpdateInfo() {
    if (questContext == nullptr) return;
    if (Text* t = txtWaveCount.Get()) t->SetText(std::to_string(questContext->nowWave));
    TweenFill();
}

// Starts from the fill on show, not from the last target, so a wave passed while the bar is still
// moving carries on without a jump. The old tween is killed first, or two would write to the same
// gauge. The speed is read once per fill: at speed 2 the 0.5 s become 0.25 s.
void QuestProgressBase::TweenFill() {
    Image* gauge = imgGauge.Get();
    if (gauge == nullptr || questContext == nullptr) return;
    if (fillTween_) fillTween_->Kill();
    Handle<QuestProgressBase> self(this);
    const float from = gauge->fillAmount();
    const float d = DEFINE_APP::QUEST::WAVE_MOVE_TIME / questContext->speed();
    // The step reaches the view through a handle and does nothing once the view is gone.
    fillTween_ = Tweens::Float(from, progressRate_, d, [self](float v) {
        if (QuestProgressBase* p = self.Get()) p->OnFillStep(v);
    });
    fillTween_->SetLink(object());
}

void QuestProgressBase::OnFillStep(float v) {
    if (Image* g = imgGauge.Get()) g->SetFillAmount(v);
    if (Text* t = txtProgressCount.Get()) t->SetText(PercentText(v));
}

void QuestProgressNormal::InitializeProgress(QuestContext* context) {
    if (Image* title = imgDangerTitle.Get()) {
        // This fade loops without end; the link ties it to the life of the view's object.
        Tweens::DoFade(title, 0.5f, 0.8f)->SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo).SetLink(object());
    }
    progressMax_ = context != nullptr ? context->GetWaveLength(context->nowZoneIndex) : 0;
    QuestProgressBase::InitializeProgress(context);
}

// progressRate_ must be set before UpdateInfo, whose tween runs towards it. Wave 3 of 8 gives
// 0.375, shown as 37.5%. A zone of length 0 gives 0 instead of a division by zero. A wave past the
// end holds the rate at 1, while progressNow_ keeps the raw count that IsClear compares.
void QuestProgressNormal::UpdateProgress() {
    if (questContext == nullptr) return;
    progressNow_ = questContext->nowWave;
    progressMax_ = questContext->GetWaveLength(questContext->nowZoneIndex);
    progressRate_ = progressMax_ >= 1
                        ? std::clamp(static_cast<float>(progressNow_) / static_cast<float>(progressMax_), 0.0f, 1.0f)
                        : 0.0f;
    UpdateInfo();
}

void QuestProgressNormal::UpdateInfo() {
    if (questContext == nullptr) return;
    const bool danger = questContext->isDangerZone();
    if (SceneObject* o = objNormalZone.Get()) o->SetActive(!danger);
    if (SceneObject* o = objDangerZone.Get()) o->SetActive(danger);
    if (danger) {
        // A fill still running from the last wave would write its percentage
        // over the zone's name at every step: end it now, so the bar shows the
        // fill it was running to and keeps it through the zone.
        if (fillTween_) {
            fillTween_->Kill(true);
            fillTween_.reset();
        }
        // Has to follow the Kill above: completing the tween takes a last fill step, which writes
        // a percentage into this same text.
        if (Text* t = txtProgressCount.Get()) t->SetText(DANGER_ZONE_TEXT);
        // The count stays on show beside the danger title: it must be this
        // zone's, not the last wave reached in the zone before.
        if (Text* t = txtWaveCount.Get()) t->SetText(std::to_string(questContext->nowWave));
        return;
    }
    // Back in a normal zone, the fill steps started here replace the danger zone's name with a
    // percentage again.
    QuestProgressBase::UpdateInfo();
}

void QuestProgressNormal::OnFillStep(float v) {
    QuestProgressBase::OnFillStep(v);
    RectLayout* marker = imgProgressPoint.Get();
    Image* gauge = imgGauge.Get();
    if (marker == nullptr || gauge == nullptr || gauge->object()->rect() == nullptr) return;
    Vector2 p = marker->anchoredPosition();
    p.x = gauge->object()->rect()->rect().width * v;
    marker->SetAnchoredPosition(p);
}

namespace {

using namespace quest_parts;

SceneObject* BuildProgress(SceneObject* parent) {
    // Fills the board's gauge place (560 x 60 in the board's layout).
    ObjectBuilder root = ObjectBuilder::Rect("QuestProgressNormal", parent);
    root.Stretch();
    auto* view = root.object()->AddComponent<QuestProgressNormal>();
    Plate(root.Child("Back").Stretch(), Rgb(10, 30, 40, 210));

    ObjectBuilder normal = root.Child("NormalZone").Stretch();
    view->objNormalZone = Handle<SceneObject>(normal.object());
    Label(normal, "TxtWaveTitle", "WAVE", 18, {-170, 12}, {80, 26}, TextAnchor::MiddleLeft, Rgb(146, 244, 255));

    ObjectBuilder danger = root.Child("DangerZone").Stretch();
    danger.Active(false);
    view->objDangerZone = Handle<SceneObject>(danger.object());
    // The danger title takes the place of the "WAVE" title, left of the
    // wave count, and stays inside the plate.
    ObjectBuilder title = danger.Child("ImgDangerTitle").Size(120, 28).At(-200, 12);
    view->imgDangerTitle = Handle<Image>(Plate(title, Rgb(170, 20, 30)));
    Label(title, "Txt", "DANGER", 20, {0, 0}, {120, 28});

    view->txtWaveCount =
        Handle<Text>(Label(root, "TxtWaveCount", "0", 26, {-100, 12}, {60, 30}, TextAnchor::MiddleLeft));
    // Wide enough for the danger zone's name on one line.
    view->txtProgressCount =
        Handle<Text>(Label(root, "TxtProgressCount", "0%", 24, {90, 12}, {240, 30}, TextAnchor::MiddleRight));

    ObjectBuilder bar = root.Child("GaugeBack").Size(400, 14).At(0, -16);
    Plate(bar, Rgb(40, 60, 70));
    ObjectBuilder fill = bar.Child("ImgGauge").Stretch();
    Image* gauge = Plate(fill, Rgb(0, 225, 225));
    // A filled image cuts only what is drawn; its rect keeps the full width, which OnFillStep
    // relies on when it multiplies that width by the fill.
    gauge->SetType(Image::Type::Filled);
    gauge->SetFillMethod(Image::FillMethod::Horizontal);
    gauge->SetFillAmount(0);
    view->imgGauge = Handle<Image>(gauge);
    ObjectBuilder marker = fill.Child("ImgProgressPoint").Size(12, 24).Anchors({0, 0.5f}, {0, 0.5f}).At(0, 0);
    Plate(marker, Rgb(255, 255, 255));
    view->imgProgressPoint = Handle<RectLayout>(marker.object()->rect());
    return root.object();
}

}  // namespace

void QuestProgressNormal::RegisterTemplate() { quest_parts::RegisterOnce(TEMPLATE, BuildProgress); }
