#pragma once
// The result of a successful enhancement: the success presentation of the
// server's pattern, the meter from the card before to the card after, the
// stat rows raised when a level is gained, the chara's voice, and a close
// button released at the first of the two end signals.
//
// A pattern outside 1..3 (0 from an answer without one) names no sound and
// no animation: the presentation plays nothing and still ends, so the modal
// is released by the meter or by the presentation's end as usual.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "ui/performer/PerformerBase.h"

class Animator;
class CardDataView;
class CardExpMeterAnimationDataView;
class CardParameterDataView;
class Image;
class Text;
class UserCardData;

namespace Performances {

class CardEnhanceModel {
public:
    explicit CardEnhanceModel(int32_t successPattern) : successPattern_(successPattern) {}
    int32_t SuccessPattern() const { return successPattern_; }

private:
    int32_t successPattern_ = 0;
};

class CardEnhancePerformer : public PerformerBase {
public:
    std::shared_ptr<CardEnhanceModel> model;
    std::string animTriggerName = "Success{0}";
    Animator* animTextGroup = nullptr;
    Animator* animLevelUp = nullptr;
    std::vector<std::string> seNames;
    // Without a text-group animation to end it, the presentation ends after
    // this many seconds.
    float presentationSeconds = 1.2f;
    Handle<Text> txtResult;

    // Takes the model; the stream fires once when the presentation that
    // Run starts has ended.
    Observable<Unit> Initialize(std::shared_ptr<CardEnhanceModel> m);
    // The pattern's sound and trigger; a pattern outside 1..3 ends at once.
    void Run();
    void LevelUp();
    void OnCompleteRun();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardEnhancePerformer)

protected:
    void OnCreated() override;

private:
    std::string TriggerName() const;
    bool completed_ = false;
};

// Writes its animated position into the image material's circle fade every
// frame.
class CardEnhanceSuccessPatternParam : public ContentsBehaviour {
public:
    static constexpr const char* kProperty = "_CircleFade_PosX_1";
    Handle<Image> img;
    float circleFadePosX = 0;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardEnhanceSuccessPatternParam)

protected:
    void OnUpdate() override;
};

}  // namespace Performances

class CardEnhanceResultModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/CardEnhanceResultModal";

    static std::shared_ptr<CardEnhanceResultModalDisplayOption> Make(int32_t successType,
                                                                     std::shared_ptr<UserCardData> beforeParamData,
                                                                     std::shared_ptr<UserCardData> afterParamData,
                                                                     std::function<void()> transitionCallBack);

    int32_t successType = 0;
    std::shared_ptr<UserCardData> beforeParamData;
    std::shared_ptr<UserCardData> afterParamData;
    std::function<void()> transitionCallBack;

protected:
    CardEnhanceResultModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CardEnhanceResultModalController : public ModalController {
public:
    Handle<CardDataView> cardDataView;
    Handle<CardParameterDataView> hp, def, spd, atk;
    Handle<CardExpMeterAnimationDataView> meterAnimDataView;
    Handle<Performances::CardEnhancePerformer> enhancePerformer;
    std::shared_ptr<UserCardData> beforeData;
    std::shared_ptr<UserCardData> afterData;
    int32_t successType = 0;
    std::function<void()> transitionCallBack;
    std::string voiceCueName;
    bool isNocta = false;
    bool isReleased = false;

    void ViewActionPrep() override;
    void ViewActionDidAppear() override;
    // At the first full bar: the risen stats, the level-up and the voice.
    void UpdateViewParameter();
    // Releases the close button, the curtain and the back key.
    void AnimationEnd();
    void OnClickCloseBtn();
    static void CloseAction(const std::shared_ptr<UserCardData>& after, const std::function<void()>& transition);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardEnhanceResultModalController)
};
