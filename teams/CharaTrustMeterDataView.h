#pragma once
// The trust meters of a chara: the still meter with a preview of trust
// still to be added, and the animated meter that plays one reported trust
// change, wrapping once when ranks were gained.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "model/user/UtilMain.h"
#include "teams/CharaTrustResponseData.h"
#include "ui/list/BaseDataView.h"

class Image;
class MeterAnimationComponent;
class SceneObject;
class Text;
class UserCharaData;

class CharaTrustMeterDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaTrustMeterDataView";

    Handle<Text> txtRankValue;
    Handle<Text> txtNextNeedExpValue;
    Handle<Text> txtAddExp;
    Handle<Image> imgAddExpValue;  // may be absent
    Handle<Image> imgNowExpValue;  // may be absent
    int32_t charaId = 0;
    int32_t nowTrustRank = 0;
    std::shared_ptr<UserCharaData> userCharaData;
    TrustRankGaugeInfo afterGaugeInfo;

    // The player's record of the chara (nothing is drawn without one).
    void Init(int32_t charaId);
    void Init(std::shared_ptr<UserCharaData> record);
    void Init();
    // Previews the record with the trust added; true at the top rank.
    bool SetAddTrustExp(int32_t addTrustExp);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CharaTrustMeterDataView)
};

class CharaTrustMeterAnimationDataView : public CharaTrustMeterDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaTrustMeterAnimationDataView";
    static constexpr const char* kCompactPrefabPath = "Prefabs/Parts/Chara/CharaTrustMeterAnimationDataViewCompact";
    using Callback = std::function<void()>;

    Handle<MeterAnimationComponent> animComponent;
    int32_t maxExp = 0;
    int32_t minExp = 0;
    std::shared_ptr<UserCharaData> breforeData;
    std::shared_ptr<UserCharaData> afterData;

    using CharaTrustMeterDataView::Init;
    // Draws the state before the change and prepares the run (paused);
    // either handler may be empty.
    void Init(const CharaTrustResponseData& responseData, Callback gaugeMaxCallBack, Callback animationEndCallBack);
    void AnimationStart();
    // A record of this meter's chara with the rank and trust, every bonus 0.
    std::shared_ptr<UserCharaData> CreateUserCharaData(int32_t lv, int32_t exp) const;

    // The meter and, at kCompactPrefabPath, the same meter laid out small
    // (160 x 84, no backing of its own), for the trust gain shown over one
    // battle unit.
    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CharaTrustMeterAnimationDataView)
};
