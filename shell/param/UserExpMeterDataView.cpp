/*
 * Draws a player's rank progress as a gauge of two overlaid bars and hands the motion to a
 * MeterAnimationComponent. Init turns two experience totals into a run through UserExpRatio::Plan,
 * sets the starting texts and fills, and gives the meter that run with callbacks that update the
 * rank text. AnimationStart and AnimationSkip act on the same meter, so Init comes before them.
 * Without a meter the texts and bars are still set, but nothing moves.
 */
#include "shell/param/UserExpMeterDataView.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "shell/param/UserParamFormats.h"
#include "shell/startup/StartupViews.h"
#include "ui/gauge/MeterAnimationComponent.h"

namespace SV = StartupViews;

namespace {
void SetText(const Handle<Text>& t, const std::string& text) {
    if (Text* label = t.Get()) label->SetText(text);
}
}  // namespace

float UserExpMeterDataView::GetRatio(int32_t exp) { return UserExpRatio::GetRatio(exp); }

void UserExpMeterDataView::Init(int32_t beforeExp, int32_t afterExp, Callback gaugeMaxCallBack,
                                Callback animationEndCallBack) {
    // Ranks gained are whole turns in the plan's ratios: going from 0.5 in rank 1 to 0.25 in rank
    // 3 gives a start of 0.5 and an end of 2.25.
    const UserExpRatio::Run run = UserExpRatio::Plan(beforeExp, afterExp);
    SetText(txtLvValue, std::to_string(run.beforeRank));
    SetText(txtLvMaxValue, std::to_string(UserExpRatio::HighestRank()));
    SetText(txtAddExp, "");
    if (Image* now = imgNowExpValue.Get()) now->SetFillAmount(0);
    if (Image* add = imgAddExpValue.Get()) {
        add->object()->SetActive(true);
        add->SetFillAmount(run.isMax ? 1.0f : run.endRatio);
    }
    MeterAnimationComponent* meter = animComponent.Get();
    // Without a meter neither callback is called, so a caller cannot rely on them to continue.
    if (meter == nullptr) return;
    // The callbacks may be kept longer than the view lives, so they hold a handle and look the
    // view up again; the caller's own callback runs even when the view is gone.
    Handle<UserExpMeterDataView> self(this);
    const int32_t afterRank = run.afterRank;
    auto onFull = [self, afterRank, lo = run.minExp, hi = run.maxExp, gaugeMaxCallBack] {
        if (UserExpMeterDataView* v = self.Get()) {
            // The text goes straight to the final rank, so a gain of several ranks does not count
            // through those between.
            SetText(v->txtLvValue, std::to_string(afterRank));
            v->maxExp = hi;
            v->minExp = lo;
        }
        if (gaugeMaxCallBack) gaugeMaxCallBack();
    };
    auto onEnd = [self, afterRank, animationEndCallBack] {
        if (UserExpMeterDataView* v = self.Get()) SetText(v->txtLvValue, std::to_string(afterRank));
        if (animationEndCallBack) animationEndCallBack();
    };
    meter->Init(run.startRatio, run.endRatio, run.isMax, onFull, onEnd, nullptr, false);
}

void UserExpMeterDataView::AnimationStart() {
    if (MeterAnimationComponent* meter = animComponent.Get()) meter->MeterAnimationPlay();
}

void UserExpMeterDataView::AnimationSkip() {
    if (MeterAnimationComponent* meter = animComponent.Get()) meter->SequenceKill();
}

float UserExpMeterDataView::GetAnimDuration() const {
    const MeterAnimationComponent* meter = animComponent.Get();
    return meter != nullptr ? meter->totalDuration() : 0;
}

UserExpMeterDataView* UserExpMeterDataView::BuildTemplate(SceneObject* parent) {
    SceneObject* root = SV::Rect("UserExpMeterDataView", parent, {0, 0}, {520, 90});
    SV::FillBoard("Back", root, SV::Rgb(30, 32, 48, 235));
    auto* view = root->AddComponent<UserExpMeterDataView>();
    SV::Label("Caption", root, "ランク", 20, SV::Rgb(255, 215, 110), {-200, 20}, {90, 34});
    // Tall enough for one line of the 30-point font, which a shorter box
    // would cut away whole.
    view->txtLvValue = SV::Label("TxtLv", root, "", 30, Color::white(), {-120, 20}, {80, 48});
    SV::Label("Slash", root, "/", 22, SV::Rgb(200, 200, 215), {-70, 18}, {20, 34});
    view->txtLvMaxValue = SV::Label("TxtLvMax", root, "", 22, SV::Rgb(200, 200, 215), {-35, 18}, {60, 34});
    view->txtAddExp = SV::Label("TxtAddExp", root, "", 20, SV::Rgb(140, 240, 150), {160, 20}, {180, 34});
    SV::Board("GaugeBack", root, {0, -22}, {480, 20}, SV::Rgb(64, 64, 82));
    for (int i = 0; i < 2; ++i) {
        // Both bars share one place and size, 2 units inside the gauge's back on each side; the
        // gain bar is created first.
        Image* bar = SV::Board(i == 0 ? "ImgAddExp" : "ImgNowExp", root, {0, -22}, {476, 16},
                               i == 0 ? SV::Rgb(140, 240, 150) : SV::Rgb(92, 200, 250));
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        bar->SetFillOrigin(0);
        (i == 0 ? view->imgAddExpValue : view->imgNowExpValue) = bar;
    }
    auto* meter = root->AddComponent<MeterAnimationComponent>();
    // The meter drives the same two images the view holds, so they are copied only after the loop
    // has set them.
    meter->imgNowExpValue = view->imgNowExpValue;
    meter->imgAddExpValue = view->imgAddExpValue;
    view->animComponent = meter;
    return view;
}
