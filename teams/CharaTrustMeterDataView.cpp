/*
 * Draws a chara's trust rank, the trust still needed and two bars, and builds the scene objects
 * that carry them. The still meter takes its numbers from a user record and can preview added
 * trust. The animated meter makes two temporary records from a reported change, draws the first
 * through the still meter's code and hands the way to the second to a MeterAnimationComponent. Its
 * Init only prepares that run and AnimationStart plays it. One builder lays out both kinds from a
 * table of positions.
 */
#include "teams/CharaTrustMeterDataView.h"

#include <cmath>

#include "cards/CardViewKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "ui/gauge/MeterAnimationComponent.h"

namespace {

// This and the two helpers below skip an empty handle, so a layout may leave a label or bar out.
void SetText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

void ShowBar(const Handle<Image>& bar, bool active) {
    if (Image* b = bar.Get()) UtilComponent::SetActive(b->object(), active);
}

void Fill(const Handle<Image>& bar, float amount) {
    if (Image* b = bar.Get()) b->SetFillAmount(amount);
}

}  // namespace

// An id the player has no record for gives a null record and rank 0; the drawing step then returns
// early, leaving the labels and bars as they were.
void CharaTrustMeterDataView::Init(int32_t id) {
    const auto& charas = UserDataPack::instance().chara();
    auto it = charas.find(id);
    charaId = id;
    userCharaData = it == charas.end() ? nullptr : it->second;
    nowTrustRank = userCharaData ? userCharaData->trust_rank() : 0;
    Init();
}

void CharaTrustMeterDataView::Init(std::shared_ptr<UserCharaData> record) {
    userCharaData = std::move(record);
    charaId = userCharaData ? userCharaData->chara_id() : 0;
    nowTrustRank = userCharaData ? userCharaData->trust_rank() : 0;
    Init();
}

// The preview with 0 added must run first: it computes the afterGaugeInfo whose ratio the second
// line uses. Later previews change only the add bar's fill, so the now bar keeps marking the
// stored trust.
void CharaTrustMeterDataView::Init() {
    if (!userCharaData) return;
    SetAddTrustExp(0);
    Fill(imgNowExpValue, afterGaugeInfo.expRatio);
}

// Writes the added amount even without a record, then returns false. The record itself is only
// read, so successive previews don't add up: the amount passed is the whole addition, not a
// further step.
bool CharaTrustMeterDataView::SetAddTrustExp(int32_t addTrustExp) {
    SetText(txtAddExp, std::to_string(addTrustExp));
    if (!userCharaData) return false;
    afterGaugeInfo = userCharaData->GetTrustRankGaugeInfo(addTrustExp);
    // At the top rank there is no next rank to fill towards, so the add bar is drawn full and the
    // need reads 0, whatever the gauge info holds.
    const bool atTop = afterGaugeInfo.afterTrustRank == userCharaData->maxTrustRank();
    // The now bar's fill belongs to the stored rank and would mislead on a higher one. With rank 3
    // stored and rank 4 previewed, 3 >= 4 fails and only the add bar shows.
    ShowBar(imgNowExpValue, nowTrustRank >= afterGaugeInfo.afterTrustRank);
    ShowBar(imgAddExpValue, true);
    Fill(imgAddExpValue, atTop ? 1.0f : afterGaugeInfo.expRatio);
    SetText(txtRankValue, std::to_string(afterGaugeInfo.afterTrustRank));
    SetText(txtNextNeedExpValue, atTop ? "0" : std::to_string(afterGaugeInfo.remainingExp));
    return atTop;
}

const FieldTable& CharaTrustMeterDataView::Fields() {
    // Built once, on the first call, and shared by all views of the class. The names are strings,
    // so renaming a member means changing its entry too.
    static const FieldTable table = FieldTableOf<CharaTrustMeterDataView>("CharaTrustMeterDataView")
                                        .Add("txtRankValue", &CharaTrustMeterDataView::txtRankValue)
                                        .Add("txtNextNeedExpValue", &CharaTrustMeterDataView::txtNextNeedExpValue)
                                        .Add("txtAddExp", &CharaTrustMeterDataView::txtAddExp)
                                        .Add("imgAddExpValue", &CharaTrustMeterDataView::imgAddExpValue)
                                        .Add("imgNowExpValue", &CharaTrustMeterDataView::imgNowExpValue);
    return table;
}

// ---- animated ------------------------------------------------------------

std::shared_ptr<UserCharaData> CharaTrustMeterAnimationDataView::CreateUserCharaData(int32_t lv, int32_t exp) const {
    // UserCharaData is constructed from a keyed map, so the reported numbers are put into one. The
    // chara id comes from this view, which is why Init sets charaId before asking for the two
    // records.
    TreeDataPtr row = TreeData::Map();
    row->SetItem("chara_id", AppValue(charaId));
    row->SetItem("image_card_id", AppValue(0));
    row->SetItem("chara_costume_id", AppValue(0));
    row->SetItem("trust_rank", AppValue(lv));
    row->SetItem("trust_exp", AppValue(exp));
    for (const char* key : {"up_hp", "up_atk", "up_def", "up_spd", "up_passive_skill_rate", "up_active_skill_rate"})
        row->SetItem(key, AppValue(0));
    return std::make_shared<UserCharaData>(row);
}

void CharaTrustMeterAnimationDataView::Init(const CharaTrustResponseData& change, Callback gaugeMaxCallBack,
                                            Callback animationEndCallBack) {
    // Must precede the two records below, which copy it.
    charaId = change.charaId;
    breforeData = CreateUserCharaData(change.beforeTrustRank, change.beforeTrustExp);
    afterData = CreateUserCharaData(change.afterTrustRank, change.afterTrustExp);
    // Draws the old state and leaves its gauge info in afterGaugeInfo, from which the next line
    // takes the start ratio. Moving that read above this call would give the ratio of whatever was
    // drawn before.
    Init(breforeData);
    const float startRatio = afterGaugeInfo.expRatio;
    // The countdown first runs over the old rank's span, between its own threshold and the next
    // rank's.
    maxExp = UtilMain::GetTrustRankExp(charaId, change.beforeTrustRank + 1);
    minExp = UtilMain::GetTrustRankExp(charaId, change.beforeTrustRank);
    const int32_t top = afterData->maxTrustRank();
    // At the top rank both stay 0, so the countdown yields 0 after the gauge has filled instead of
    // asking for a threshold beyond the last rank.
    int32_t afterMax = 0, afterMin = 0;
    if (change.afterTrustRank < top) {
        afterMax = UtilMain::GetTrustRankExp(charaId, change.afterTrustRank + 1);
        afterMin = UtilMain::GetTrustRankExp(charaId, change.afterTrustRank);
    }
    const TrustRankGaugeInfo gauge = afterData->GetTrustRankGaugeInfo(0);
    // The whole part counts the ranks gained and the fraction is the final fill: from rank 3 to 5
    // with a quarter filled it is 2.25. Without the rank-up flag only the fraction is passed.
    const float endRatio =
        gauge.expRatio + (change.rankupFlg ? static_cast<float>(change.afterTrustRank - change.beforeTrustRank) : 0.0f);
    const int32_t afterRank = change.afterTrustRank;
    Handle<CharaTrustMeterAnimationDataView> self(this);
    // Turns the filled share of the current span into the trust still needed. With maxExp 300,
    // minExp 100 and f 0.25 it is 300 - 50 - 100 = 150. Flooring the gained part rounds the need
    // up. The limits are read from the view at every update, so the change made by onFull takes
    // effect at once.
    auto onUpdate = [self](float f) {
        CharaTrustMeterAnimationDataView* v = self.Get();
        if (v == nullptr) return;
        const int32_t left =
            v->maxExp - static_cast<int32_t>(std::floor(static_cast<float>(v->maxExp - v->minExp) * f)) - v->minExp;
        SetText(v->txtNextNeedExpValue, std::to_string(left));
    };
    // Switches the countdown to the final rank's span and writes that rank directly, without
    // showing ranks in between. The caller's handler lies outside the view check, so it runs even
    // if the view has gone.
    auto onFull = [self, afterRank, afterMax, afterMin, gaugeMaxCallBack] {
        if (CharaTrustMeterAnimationDataView* v = self.Get()) {
            SetText(v->txtNextNeedExpValue, "0");
            v->maxExp = afterMax;
            v->minExp = afterMin;
            SetText(v->txtRankValue, std::to_string(afterRank));
        }
        if (gaugeMaxCallBack) gaugeMaxCallBack();
    };
    // Replaces the rounded countdown with the exact remainder from the after record, which also
    // corrects the label if no update landed on the final ratio.
    auto onEnd = [self, afterRank, remaining = gauge.remainingExp, animationEndCallBack] {
        if (CharaTrustMeterAnimationDataView* v = self.Get()) {
            SetText(v->txtNextNeedExpValue, std::to_string(remaining));
            SetText(v->txtRankValue, std::to_string(afterRank));
        }
        if (animationEndCallBack) animationEndCallBack();
    };
    // Without the component nothing is prepared, and neither handler will be called.
    if (MeterAnimationComponent* meter = animComponent.Get())
        meter->Init(startRatio, endRatio, change.afterTrustRank >= top, onFull, onEnd, onUpdate, false);
}

// Plays what the last Init prepared. Without the component this does nothing, so a caller waiting
// for the end handler would wait forever.
void CharaTrustMeterAnimationDataView::AnimationStart() {
    if (MeterAnimationComponent* meter = animComponent.Get()) meter->MeterAnimationPlay();
}

const FieldTable& CharaTrustMeterAnimationDataView::Fields() {
    // Names the base's fields again beside its own animComponent; a field added to the base table
    // needs adding here as well.
    static const FieldTable table = FieldTableOf<CharaTrustMeterAnimationDataView>("CharaTrustMeterAnimationDataView")
                                        .Add("txtRankValue", &CharaTrustMeterDataView::txtRankValue)
                                        .Add("txtNextNeedExpValue", &CharaTrustMeterDataView::txtNextNeedExpValue)
                                        .Add("txtAddExp", &CharaTrustMeterDataView::txtAddExp)
                                        .Add("imgAddExpValue", &CharaTrustMeterDataView::imgAddExpValue)
                                        .Add("imgNowExpValue", &CharaTrustMeterDataView::imgNowExpValue)
                                        .Add("animComponent", &CharaTrustMeterAnimationDataView::animComponent);
    return table;
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

// Where a meter's parts go: the full meter of the chara screens, or the
// compact one that fits a battle unit's slot.
struct MeterLayout {
    // Both layouts below name their fields in this order, which designated initializers require. A
    // field left out there becomes zero, which for a width or font size means an invisible part.
    Vector2 size;
    bool plate;  // a backing of its own
    float rankY, rankCaptionX, rankCaptionW, rankX;
    int rankCaptionFont, rankFont;
    float expCaptionX, expCaptionW, expX, expW, nextY, addY;
    int expCaptionFont, nextFont, addFont;
    float barY, barW, barH;
};

// Positions are the centres of the parts. The experience caption covers 5 to 135 and its number
// 135 to 245, so widening one means shifting the other.
constexpr MeterLayout kFullMeter{.size = {520, 96},
                                 .plate = true,
                                 .rankY = 20,
                                 .rankCaptionX = -196,
                                 .rankCaptionW = 110,
                                 .rankX = -112,
                                 .rankCaptionFont = 18,
                                 .rankFont = 28,
                                 .expCaptionX = 70,
                                 .expCaptionW = 130,
                                 .expX = 190,
                                 .expW = 110,
                                 .nextY = 26,
                                 .addY = 4,
                                 .expCaptionFont = 16,
                                 .nextFont = 20,
                                 .addFont = 18,
                                 .barY = -28,
                                 .barW = 480,
                                 .barH = 20};
// Rank on top, then the trust gained, the trust still needed and the bar.
constexpr MeterLayout kCompactMeter{.size = {160, 84},
                                    .plate = false,
                                    .rankY = 24,
                                    .rankCaptionX = -38,
                                    .rankCaptionW = 80,
                                    .rankX = 34,
                                    .rankCaptionFont = 15,
                                    .rankFont = 24,
                                    .expCaptionX = -28,
                                    .expCaptionW = 96,
                                    .expX = 44,
                                    .expW = 66,
                                    .nextY = -16,
                                    .addY = 4,
                                    .expCaptionFont = 13,
                                    .nextFont = 15,
                                    .addFont = 15,
                                    .barY = -34,
                                    .barW = 150,
                                    .barH = 12};

// View is either meter class; the members filled here all come from the still meter, so one body
// serves both.
template <class View>
View* BuildMeter(SceneObject* parent, const char* name, const MeterLayout& l) {
    SceneObject* root = Box(name, parent, 0, 0, l.size.x, l.size.y);
    if (l.plate) root->AddComponent<Image>()->SetColor(Color{0.2f, 0.13f, 0.2f, 0.92f});
    auto* view = root->AddComponent<View>();
    Label("RankCaption", root, l.rankCaptionX, l.rankY, l.rankCaptionW, 36, "親密度LV", l.rankCaptionFont,
          Color{1, 0.75f, 0.85f, 1});
    view->txtRankValue =
        Label("Rank", root, l.rankX, l.rankY, 60, 40, "", l.rankFont, Color::white(), TextAnchor::MiddleLeft);
    const Color caption{0.85f, 0.8f, 0.85f, 1};
    Label("NextCaption", root, l.expCaptionX, l.nextY, l.expCaptionW, 26, "次のLVまで", l.expCaptionFont, caption,
          TextAnchor::MiddleRight);
    view->txtNextNeedExpValue =
        Label("Next", root, l.expX, l.nextY, l.expW, 26, "", l.nextFont, Color::white(), TextAnchor::MiddleRight);
    Label("AddCaption", root, l.expCaptionX, l.addY, l.expCaptionW, 22, "獲得親密度", l.expCaptionFont, caption,
          TextAnchor::MiddleRight);
    view->txtAddExp = Label("Add", root, l.expX, l.addY, l.expW, 22, "", l.addFont, kBarAdd, TextAnchor::MiddleRight);
    Panel("BarBack", root, 0, l.barY, l.barW, l.barH, kBarBack);
    // Both bars share one place and size, 4 less than the backing each way, which leaves a rim of
    // 2: in the full meter 476 x 16 inside 480 x 20.
    view->imgAddExpValue = Bar("AddBar", root, 0, l.barY, l.barW - 4, l.barH - 4, kBarAdd);
    view->imgNowExpValue = Bar("NowBar", root, 0, l.barY, l.barW - 4, l.barH - 4, Color{0.98f, 0.5f, 0.7f, 1});
    return view;
}

// The component gets the same two images as the view, so the animation continues from the fills
// that Init drew. Storing it in animComponent is what lets Init and AnimationStart reach it.
CharaTrustMeterAnimationDataView* BuildAnimatedMeter(SceneObject* parent, const MeterLayout& layout) {
    auto* view = BuildMeter<CharaTrustMeterAnimationDataView>(parent, "CharaTrustMeterAnimationDataView", layout);
    auto* meter = view->object()->AddComponent<MeterAnimationComponent>();
    meter->imgNowExpValue = view->imgNowExpValue;
    meter->imgAddExpValue = view->imgAddExpValue;
    view->animComponent = meter;
    return view;
}

}  // namespace

// A path already registered keeps its builder, so repeated calls do no harm.
void CharaTrustMeterDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath))
        templates.Register(kPrefabPath, [](SceneObject* parent) {
            return BuildMeter<CharaTrustMeterDataView>(parent, "CharaTrustMeterDataView", kFullMeter)->object();
        });
}

// The two paths are checked separately and differ only in layout. Here kPrefabPath is this class's
// own constant, which hides the base's.
void CharaTrustMeterAnimationDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath))
        templates.Register(kPrefabPath,
                           [](SceneObject* parent) { return BuildAnimatedMeter(parent, kFullMeter)->object(); });
    if (!templates.Contains(kCompactPrefabPath))
        templates.Register(kCompactPrefabPath,
                           [](SceneObject* parent) { return BuildAnimatedMeter(parent, kCompactMeter)->object(); });
}
