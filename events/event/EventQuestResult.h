#pragma once
// The event part of a quest's result: what the run brought to the event
// (points and coins counted up, the skip's and the bonus cards' extra, a
// story the new total released, the extra quest's reveal), then the point
// rewards the run newly reached. The result screen loads the view of the
// quest's event type ("Prefabs/Parts/Event/EventType01/ResultRewardView")
// and drives it through QuestResultEventView:
//   Init(reply, quest, skip used, end)  when it builds the view (then hides it);
//   OnStartAnim(nullptr)                at its event step (after showing it);
//   OnSkipAnim()                        when the player skips;
// `end` runs when the player taps through the view.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/tree/AppData.h"
#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "frame/core/PrefabBehaviour.h"
#include "quest/select/QuestResultViews.h"
#include "ui/performer/PerformerBase.h"

class Animator;
class ButtonComponent;
class CanvasGroup;
class QuestContext;
class RawImage;
class SceneObject;
class Text;
class Texture2D;

struct EventType01QuestResultModel {
    EventType01QuestResultModel(int32_t points, double skipBonus, double cardBonus, int32_t coins,
                                AssetRef<Texture2D> coinImage, bool skipUsed, std::string storyTitle, bool extraOpened);
    int32_t GetPointNum = 0;
    bool IsSkipEffect = false;
    std::string SkipEffectNum;
    bool IsSnapmemoEffect = false;
    std::string SnapmemoEffectNum;
    int32_t GetCoinNum = 0;
    AssetRef<Texture2D> CoinImage;
    std::string UnlockScenarioText;
    bool IsUnlockScenario = false;
    bool IsOpenExStage = false;
    bool IsUseSkipTicket = false;
};

class EventType01QuestResultPerformer : public Performances::PerformerBase {
public:
    Handle<Text> getPoint, skipEffectNumText, SnapmemoEffectNumText, getCoin, unLockScenarioTitle;
    Handle<SceneObject> objSkipEffect, objSnapmemoEffect;
    Handle<RawImage> coinImage;
    Handle<CanvasGroup> canvasPoint, canvasCoin, canvasScenario, canvasTapScreen;
    Handle<Animator> animatorExStage;
    Handle<ButtonComponent> btnScreenTap;
    std::optional<EventType01QuestResultModel> model;

    Observable<Unit> Initialize(const EventType01QuestResultModel& m);
    void Run(std::function<void()> callback);

protected:
    void OnUpdate() override;

private:
    std::function<void()> afterLoop_;
};

// The event part of a quest's result, loaded by the result screen from
// "Prefabs/Parts/Event/EventType01/ResultRewardView".
class ResultRewardView : public EventQuestResultViewBase {
public:
    std::function<void()> animationEndCallback;
    AppDataPtr result;       // "action"."result" of the reply
    AppDataPtr eventResult;  // its "event"
    Handle<EventType01QuestResultPerformer> performer;
    int32_t totalEventPoint = 0, getPoint = 0, skipEffectNum = 0, effectValue = 0, getCoin = 0;
    bool openExtra = false;
    std::string unlockStoryTitle;
    bool isUseSkipTicket = false;

    void InitEvent(const AppDataPtr& reply, std::shared_ptr<QuestContext> context, bool skipUsed,
                   std::function<void()> end) override;
    void OnStartAnim(std::function<void()> callback) override;
    void OnSkipAnim() override;

    // The model was built (the coin picture arrived or was given up).
    bool hasModel() const { return modelBuilt_; }

private:
    void BuildModel(AssetRef<Texture2D> texture);
    void Start();
    void AnnounceNewRewards();
    bool modelBuilt_ = false;
    bool startWaiting_ = false;
    std::function<void()> startCallback_;
    Disposable completion_;
};

// The ranking result animation's numbers.
struct EventType01ResultModel {
    EventType01ResultModel(int32_t place, int64_t points);
    std::string RankingText;
    std::string GetPointText;
};

class EventType01ResultPerformer : public Performances::PerformerBase {
public:
    Handle<Text> ranking, getPoint;
    Handle<Animator> animator;
    std::array<std::string, 3> seNames;

    Observable<Unit> Initialize(const EventType01ResultModel& m);
    void Run();
    void AnimatorPlaySe(int32_t index);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    std::string lastState_;
};
