/*
 * Draws a card's level, cap and experience on labels and two fill bars, either still with a
 * preview of added experience or as a run from an old record to a new one. SetAddExp does the work
 * for the still view: it asks the record for a gauge, keeps it in afterGaugeInfo and redraws from
 * it, and Init goes through it with 0. The animated view draws its old record the same way, then
 * hands MeterAnimationComponent three handlers that rewrite the labels. Its Init has to come
 * before AnimationStart, since it gives the meter its range and handlers.
 */
#include "cards/CardExpMeterDataView.h"

#include <cmath>

#include "base/text/Format.h"
#include "cards/CardViewKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"
#include "model/user/UserCardData.h"
#include "ui/gauge/MeterAnimationComponent.h"

namespace {

// A handle that yields no object is skipped, so a layout without some label still gets the rest of
// its view.
void SetText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

// Thousands are separated and zero still prints a digit: 12345 gives "12,345" and 0 gives "0".
std::string Grouped(int32_t value) { return Format("{0:#,0}", value); }

void ShowBar(const Handle<Image>& bar, bool active) {
    if (Image* b = bar.Get()) UtilComponent::SetActive(b->object(), active);
}

void Fill(const Handle<Image>& bar, float amount) {
    if (Image* b = bar.Get()) b->SetFillAmount(amount);
}

}  // namespace

void CardExpMeterDataView::Init(std::shared_ptr<UserCardData> record) {
    userCardData = std::move(record);
    Init();
}

// Without a record nothing is drawn and the labels keep their text.
void CardExpMeterDataView::Init() {
    if (!userCardData) return;
    SetText(txtLvValue, std::to_string(userCardData->lv()));
    SetText(txtLvMaxValue, std::to_string(userCardData->max_lv()));
    SetText(txtNextNeedExpValue, "");
    SetText(txtAddExp, "");
    // Has to come before the fill below: with 0 added it loads afterGaugeInfo with the record's
    // present state, whose ratio the fill then uses. It also puts figures into the two labels just
    // blanked.
    SetAddExp(0);
    Fill(imgNowExpValue, afterGaugeInfo.expRatio);
}

// Each call starts from the record and not from the last preview, so the caller passes the whole
// added amount: 100 and then 250 shows 250, not 350. Without a record only the added amount is
// written and the result is false.
bool CardExpMeterDataView::SetAddExp(int32_t addLvExp) {
    SetText(txtAddExp, Grouped(addLvExp));
    if (!userCardData) return false;
    afterGaugeInfo = userCardData->GetCardExpGaugeInfo(addLvExp);
    const bool atCap = afterGaugeInfo.afterCardLv == userCardData->max_lv();
    // The present bar keeps the fill Init gave it, which means something only within the present
    // level. Once the preview passes that level the bar is hidden: 0.8 of level 10 says nothing
    // beside 0.3 of level 11.
    ShowBar(imgNowExpValue, userCardData->lv() >= afterGaugeInfo.afterCardLv);
    ShowBar(imgAddExpValue, true);
    // At the cap there is no next level to fill towards, so the bar is drawn full and the
    // remainder as 0, whatever ratio the gauge holds.
    Fill(imgAddExpValue, atCap ? 1.0f : afterGaugeInfo.expRatio);
    SetText(txtLvValue, std::to_string(afterGaugeInfo.afterCardLv));
    SetText(txtNextNeedExpValue, atCap ? "0" : Grouped(afterGaugeInfo.remainingExp));
    return atCap;
}

// Works without a record: userCardData, afterGaugeInfo and the bars' visibility stay as they were.
void CardExpMeterDataView::SetView(int32_t nowLv, int32_t maxLv, const std::string& nextExpValue,
                                   const std::string& addExpValue, float nowRatio, float addRatio) {
    SetText(txtLvValue, std::to_string(nowLv));
    SetText(txtLvMaxValue, std::to_string(maxLv));
    SetText(txtNextNeedExpValue, nextExpValue);
    SetText(txtAddExp, addExpValue);
    Fill(imgNowExpValue, nowRatio);
    Fill(imgAddExpValue, addRatio);
}

const FieldTable& CardExpMeterDataView::Fields() {
    static const FieldTable table = FieldTableOf<CardExpMeterDataView>("CardExpMeterDataView")
                                        .Add("txtLvValue", &CardExpMeterDataView::txtLvValue)
                                        .Add("txtLvMaxValue", &CardExpMeterDataView::txtLvMaxValue)
                                        .Add("txtNextNeedExpValue", &CardExpMeterDataView::txtNextNeedExpValue)
                                        .Add("txtAddExp", &CardExpMeterDataView::txtAddExp)
                                        .Add("imgNowExpValue", &CardExpMeterDataView::imgNowExpValue)
                                        .Add("imgAddExpValue", &CardExpMeterDataView::imgAddExpValue);
    return table;
}

// ---- animated ------------------------------------------------------------

void CardExpMeterAnimationDataView::Init(std::shared_ptr<UserCardData> before, std::shared_ptr<UserCardData> after,
                                         Callback gaugeMaxCallBack, Callback animationEndCallBack) {
    // With either record absent nothing is drawn or prepared, and neither callback is passed on.
    if (!before || !after) return;
    Init(before);
    // Init(before) has just left the old record's gauge in afterGaugeInfo, so this must be read
    // after it.
    const float startRatio = afterGaugeInfo.expRatio;
    const int32_t cardId = before->card_id();
    // The two totals bound the old level's experience band; onUpdate turns the bar's position into
    // experience left with them.
    minExp = UtilMain::GetCardTotalExp(cardId, before->lv());
    maxExp = UtilMain::GetCardTotalExp(cardId, before->lv() + 1);
    int32_t afterMin = 0, afterMax = 0;
    // A card at its cap has no next level to look up. Both bounds then stay 0, so the band is 0
    // and the countdown after the full bar shows 0.
    if (after->lv() < after->max_lv()) {
        afterMin = UtilMain::GetCardTotalExp(cardId, after->lv());
        afterMax = UtilMain::GetCardTotalExp(cardId, after->lv() + 1);
    }
    const CardExpGaugeInfo gauge = after->GetCardExpGaugeInfo(0);
    const int32_t gained = after->lv() - before->lv();
    // Levels gained are added as whole bars: from level 10 at 0.40 to level 12 at 0.25 the run
    // goes from 0.40 to 2.25. Within one level the end is the plain ratio.
    const float endRatio = gained > 0 ? gauge.expRatio + static_cast<float>(gained) : gauge.expRatio;
    const int32_t afterLv = after->lv();
    // The handlers are kept by the meter and look the view up through this handle on each call, so
    // they do nothing to a view that is gone.
    Handle<CardExpMeterAnimationDataView> self(this);
    auto onUpdate = [self](float x) {
        CardExpMeterAnimationDataView* v = self.Get();
        if (v == nullptr) return;
        // Read anew on each call because onFull swaps the bounds midway. With bounds 1000 and 1500
        // and x at 0.25, 500 - 125 leaves 375; rounding the gained part down keeps the remainder
        // from reaching 0 early.
        const int32_t band = v->maxExp - v->minExp;
        SetText(v->txtNextNeedExpValue,
                std::to_string(band - static_cast<int32_t>(std::floor(static_cast<float>(band) * x))));
    };
    // Jumps straight to the final level, even when several were gained, and moves the band to that
    // level for the updates that follow. The labels are set before the caller's handler runs, and
    // that handler runs even if the view is gone.
    auto onFull = [self, afterLv, afterMin, afterMax, gaugeMaxCallBack] {
        if (CardExpMeterAnimationDataView* v = self.Get()) {
            SetText(v->txtNextNeedExpValue, "0");
            SetText(v->txtLvValue, std::to_string(afterLv));
            v->minExp = afterMin;
            v->maxExp = afterMax;
        }
        if (gaugeMaxCallBack) gaugeMaxCallBack();
    };
    // Replaces the countdown's rounded figure with the gauge's own remainder, and writes the level
    // again for runs in which the bar never filled.
    auto onEnd = [self, afterLv, remaining = gauge.remainingExp, animationEndCallBack] {
        if (CardExpMeterAnimationDataView* v = self.Get()) {
            SetText(v->txtNextNeedExpValue, Grouped(remaining));
            SetText(v->txtLvValue, std::to_string(afterLv));
        }
        if (animationEndCallBack) animationEndCallBack();
    };
    // Without a meter component the handlers are dropped here and neither callback runs.
    if (MeterAnimationComponent* meter = animComponent.Get())
        meter->Init(startRatio, endRatio, after->lv() >= after->max_lv(), onFull, onEnd, onUpdate, false);
}

void CardExpMeterAnimationDataView::AnimationStart() {
    if (MeterAnimationComponent* meter = animComponent.Get()) meter->MeterAnimationPlay();
}

void CardExpMeterAnimationDataView::AnimationSkip() {
    if (MeterAnimationComponent* meter = animComponent.Get()) meter->SequenceKill();
}

// Names the inherited fields again beside its own, so a field added to the base table needs adding
// here too.
const FieldTable& CardExpMeterAnimationDataView::Fields() {
    static const FieldTable table = FieldTableOf<CardExpMeterAnimationDataView>("CardExpMeterAnimationDataView")
                                        .Add("txtLvValue", &CardExpMeterDataView::txtLvValue)
                                        .Add("txtLvMaxValue", &CardExpMeterDataView::txtLvMaxValue)
                                        .Add("txtNextNeedExpValue", &CardExpMeterDataView::txtNextNeedExpValue)
                                        .Add("txtAddExp", &CardExpMeterDataView::txtAddExp)
                                        .Add("imgNowExpValue", &CardExpMeterDataView::imgNowExpValue)
                                        .Add("imgAddExpValue", &CardExpMeterDataView::imgAddExpValue)
                                        .Add("animComponent", &CardExpMeterAnimationDataView::animComponent);
    return table;
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

// Level, cap, bars and the two experience labels, on a 520 x 110 plate.
template <class View>
View* BuildMeter(SceneObject* parent, const char* name) {
    // View may be either meter class, since only the fields they share are filled. The value
    // labels start empty and get their text from Init or SetView.
    SceneObject* root = Box(name, parent, 0, 0, 520, 110);
    root->AddComponent<Image>()->SetColor(Color{0.14f, 0.14f, 0.2f, 0.92f});
    auto* view = root->AddComponent<View>();
    Label("LvCaption", root, -226, 24, 50, 36, "LV", 20, Color{1, 0.85f, 0.4f, 1});
    view->txtLvValue = Label("Lv", root, -170, 24, 70, 40, "", 30, Color::white(), TextAnchor::MiddleLeft);
    Label("Slash", root, -118, 22, 20, 36, "/", 22, Color{0.8f, 0.8f, 0.85f, 1});
    view->txtLvMaxValue =
        Label("LvMax", root, -78, 22, 60, 36, "", 22, Color{0.8f, 0.8f, 0.85f, 1}, TextAnchor::MiddleLeft);
    Label("NextCaption", root, 70, 32, 130, 28, "次のLVまで", 16, Color{0.8f, 0.8f, 0.85f, 1}, TextAnchor::MiddleRight);
    view->txtNextNeedExpValue = Label("Next", root, 190, 32, 110, 28, "", 20, Color::white(), TextAnchor::MiddleRight);
    Label("AddCaption", root, 70, 8, 130, 24, "獲得経験値", 16, Color{0.8f, 0.8f, 0.85f, 1}, TextAnchor::MiddleRight);
    view->txtAddExp = Label("Add", root, 190, 8, 110, 24, "", 20, kBarAdd, TextAnchor::MiddleRight);
    Panel("BarBack", root, 0, -30, 480, 22, kBarBack);
    // Both bars take the same rectangle, 2 units inside the back on each side, so equal ratios end
    // at the same point.
    view->imgAddExpValue = Bar("AddBar", root, 0, -30, 476, 18, kBarAdd);
    view->imgNowExpValue = Bar("NowBar", root, 0, -30, 476, 18, kBarNow);
    return view;
}

}  // namespace

// A path already registered is left alone, so repeated calls do no harm.
void CardExpMeterDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath))
        templates.Register(kPrefabPath, [](SceneObject* parent) {
            return BuildMeter<CardExpMeterDataView>(parent, "CardExpMeterDataView")->object();
        });
}

CardExpMeterAnimationDataView* CardExpMeterAnimationDataView::BuildTemplate(SceneObject* parent) {
    auto* view = BuildMeter<CardExpMeterAnimationDataView>(parent, "CardExpMeterAnimationDataView");
    auto* meter = view->object()->AddComponent<MeterAnimationComponent>();
    // The meter gets the very images the view draws on, so the run moves the bars that Init
    // filled.
    meter->imgNowExpValue = view->imgNowExpValue;
    meter->imgAddExpValue = view->imgAddExpValue;
    view->animComponent = meter;
    return view;
}

void CardExpMeterAnimationDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath))
        templates.Register(kPrefabPath, [](SceneObject* parent) { return BuildTemplate(parent)->object(); });
}
