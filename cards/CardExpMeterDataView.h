#pragma once
// The card experience meters: the still meter that can preview added
// experience (level, cap, experience to the next level, added amount and
// two bars), and the animated meter that plays a card's old state into its
// new one, wrapping once when levels were gained.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "model/user/UtilMain.h"
#include "ui/list/BaseDataView.h"

class Image;
class MeterAnimationComponent;
class Text;
class UserCardData;

class CardExpMeterDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/CardExpMeterDataView";

    Handle<Text> txtLvValue;
    Handle<Text> txtLvMaxValue;
    Handle<Text> txtNextNeedExpValue;
    Handle<Text> txtAddExp;
    Handle<Image> imgNowExpValue;  // may be absent
    Handle<Image> imgAddExpValue;  // may be absent
    std::shared_ptr<UserCardData> userCardData;
    CardExpGaugeInfo afterGaugeInfo;

    void Init(std::shared_ptr<UserCardData> record);
    void Init();
    // Previews the record with the experience added; true when the preview
    // reaches the record's level cap.
    bool SetAddExp(int32_t addLvExp);
    // A card the player does not own: numbers and fills as given.
    void SetView(int32_t nowLv, int32_t maxLv, const std::string& nextExpValue, const std::string& addExpValue,
                 float nowRatio, float addRatio);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardExpMeterDataView)
};

class CardExpMeterAnimationDataView : public CardExpMeterDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/CardExpMeterAnimationDataView";
    using Callback = std::function<void()>;

    Handle<MeterAnimationComponent> animComponent;
    int32_t maxExp = 0;
    int32_t minExp = 0;

    using CardExpMeterDataView::Init;
    // Draws `before` and prepares the run to `after` (paused). The gauge-max
    // handler runs when the bar first fills, the end handler at the end.
    void Init(std::shared_ptr<UserCardData> before, std::shared_ptr<UserCardData> after, Callback gaugeMaxCallBack,
              Callback animationEndCallBack);
    void AnimationStart();
    // Completes the run at once (every pending handler runs).
    void AnimationSkip();

    static void RegisterTemplate(TemplateRegistry& templates);
    static CardExpMeterAnimationDataView* BuildTemplate(SceneObject* parent);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardExpMeterAnimationDataView)
};
