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

void CharaTrustMeterDataView::Init() {
    if (!userCharaData) return;
    SetAddTrustExp(0);
    Fill(imgNowExpValue, afterGaugeInfo.expRatio);
}

bool CharaTrustMeterDataView::SetAddTrustExp(int32_t addTrustExp) {
    SetText(txtAddExp, std::to_string(addTrustExp));
    if (!userCharaData) return false;
    afterGaugeInfo = userCharaData->GetTrustRankGaugeInfo(addTrustExp);
    const bool atTop = afterGaugeInfo.afterTrustRank == userCharaData->maxTrustRank();
    ShowBar(imgNowExpValue, nowTrustRank >= afterGaugeInfo.afterTrustRank);
    ShowBar(imgAddExpValue, true);
    Fill(imgAddExpValue, atTop ? 1.0f : afterGaugeInfo.expRatio);
    SetText(txtRankValue, std::to_string(afterGaugeInfo.afterTrustRank));
    SetText(txtNextNeedExpValue, atTop ? "0" : std::to_string(afterGaugeInfo.remainingExp));
    return atTop;
}

const FieldTable& CharaTrustMeterDataView::Fields() {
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
    charaId = change.charaId;
    breforeData = CreateUserCharaData(change.beforeTrustRank, change.beforeTrustExp);
    afterData = CreateUserCharaData(change.afterTrustRank, change.afterTrustExp);
    Init(breforeData);
    const float startRatio = afterGaugeInfo.expRatio;
    maxExp = UtilMain::GetTrustRankExp(charaId, change.beforeTrustRank + 1);
    minExp = UtilMain::GetTrustRankExp(charaId, change.beforeTrustRank);
    const int32_t top = afterData->maxTrustRank();
    int32_t afterMax = 0, afterMin = 0;
    if (change.afterTrustRank < top) {
        afterMax = UtilMain::GetTrustRankExp(charaId, change.afterTrustRank + 1);
        afterMin = UtilMain::GetTrustRankExp(charaId, change.afterTrustRank);
    }
    const TrustRankGaugeInfo gauge = afterData->GetTrustRankGaugeInfo(0);
    const float endRatio =
        gauge.expRatio + (change.rankupFlg ? static_cast<float>(change.afterTrustRank - change.beforeTrustRank) : 0.0f);
    const int32_t afterRank = change.afterTrustRank;
    Handle<CharaTrustMeterAnimationDataView> self(this);
    auto onUpdate = [self](float f) {
        CharaTrustMeterAnimationDataView* v = self.Get();
        if (v == nullptr) return;
        const int32_t left =
            v->maxExp - static_cast<int32_t>(std::floor(static_cast<float>(v->maxExp - v->minExp) * f)) - v->minExp;
        SetText(v->txtNextNeedExpValue, std::to_string(left));
    };
    auto onFull = [self, afterRank, afterMax, afterMin, gaugeMaxCallBack] {
        if (CharaTrustMeterAnimationDataView* v = self.Get()) {
            SetText(v->txtNextNeedExpValue, "0");
            v->maxExp = afterMax;
            v->minExp = afterMin;
            SetText(v->txtRankValue, std::to_string(afterRank));
        }
        if (gaugeMaxCallBack) gaugeMaxCallBack();
    };
    auto onEnd = [self, afterRank, remaining = gauge.remainingExp, animationEndCallBack] {
        if (CharaTrustMeterAnimationDataView* v = self.Get()) {
            SetText(v->txtNextNeedExpValue, std::to_string(remaining));
            SetText(v->txtRankValue, std::to_string(afterRank));
        }
        if (animationEndCallBack) animationEndCallBack();
    };
    if (MeterAnimationComponent* meter = animComponent.Get())
        meter->Init(startRatio, endRatio, change.afterTrustRank >= top, onFull, onEnd, onUpdate, false);
}

void CharaTrustMeterAnimationDataView::AnimationStart() {
    if (MeterAnimationComponent* meter = animComponent.Get()) meter->MeterAnimationPlay();
}

const FieldTable& CharaTrustMeterAnimationDataView::Fields() {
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

template <class View>
View* BuildMeter(SceneObject* parent, const char* name) {
    SceneObject* root = Box(name, parent, 0, 0, 520, 96);
    root->AddComponent<Image>()->SetColor(Color{0.2f, 0.13f, 0.2f, 0.92f});
    auto* view = root->AddComponent<View>();
    Label("RankCaption", root, -196, 20, 110, 36, "親密度LV", 18, Color{1, 0.75f, 0.85f, 1});
    view->txtRankValue = Label("Rank", root, -112, 20, 60, 40, "", 28, Color::white(), TextAnchor::MiddleLeft);
    Label("NextCaption", root, 70, 26, 130, 26, "次のLVまで", 16, Color{0.85f, 0.8f, 0.85f, 1},
          TextAnchor::MiddleRight);
    view->txtNextNeedExpValue = Label("Next", root, 190, 26, 110, 26, "", 20, Color::white(), TextAnchor::MiddleRight);
    Label("AddCaption", root, 70, 4, 130, 22, "獲得親密度", 16, Color{0.85f, 0.8f, 0.85f, 1}, TextAnchor::MiddleRight);
    view->txtAddExp = Label("Add", root, 190, 4, 110, 22, "", 18, kBarAdd, TextAnchor::MiddleRight);
    Panel("BarBack", root, 0, -28, 480, 20, kBarBack);
    view->imgAddExpValue = Bar("AddBar", root, 0, -28, 476, 16, kBarAdd);
    view->imgNowExpValue = Bar("NowBar", root, 0, -28, 476, 16, Color{0.98f, 0.5f, 0.7f, 1});
    return view;
}

}  // namespace

void CharaTrustMeterDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath))
        templates.Register(kPrefabPath, [](SceneObject* parent) {
            return BuildMeter<CharaTrustMeterDataView>(parent, "CharaTrustMeterDataView")->object();
        });
}

void CharaTrustMeterAnimationDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (templates.Contains(kPrefabPath)) return;
    templates.Register(kPrefabPath, [](SceneObject* parent) {
        auto* view = BuildMeter<CharaTrustMeterAnimationDataView>(parent, "CharaTrustMeterAnimationDataView");
        auto* meter = view->object()->AddComponent<MeterAnimationComponent>();
        meter->imgNowExpValue = view->imgNowExpValue;
        meter->imgAddExpValue = view->imgAddExpValue;
        view->animComponent = meter;
        return view->object();
    });
}
