#pragma once
// The views of the quest result: the title, the player's experience, the
// cards' experience, the quest's three objectives and the treasure boxes.
// Each is given the reply and the run model once, then plays its animation
// and reports its end through an action, or finishes at once on skip (a
// view finished so runs no end action). The events layer derives its
// event result view from QuestResultViewBase.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"
#include "quest/select/QuestSelectViews.h"

class CanvasGroup;
class CardDataView;
class CardExpMeterAnimationDataView;
class GameImageView;
class Image;
class ItemInfoView;
class MstQuestData;
class QuestContext;
class RectLayout;
class SceneObject;
class TemplateRegistry;
class Text;
class UserCardData;
class UserExpMeterDataView;

class QuestResultViewBase : public ContentsBehaviour {
public:
    using Action = std::function<void()>;
    std::shared_ptr<QuestContext> questContext;
    TweenPtr sequence;

    virtual void Init(const AppDataPtr& /*reply*/, std::shared_ptr<QuestContext> context) {
        questContext = std::move(context);
    }
    virtual void OnStartAnim(Action /*end*/) {}
    // Finishes the running sequence (completing it).
    virtual void OnSkipAnim() {
        if (sequence) sequence->Kill(true);
    }
    // "action"."result" of a reply (or "result" of its action block), or null.
    static AppDataPtr ResultOf(const AppDataPtr& reply);
    // The quest's master row of the run, or null.
    std::shared_ptr<MstQuestData> Quest() const;
};

// The event quest's result view, which the events layer derives and loads
// from "Prefabs/Parts/Event/EventType{0:D2}/ResultRewardView".
class EventQuestResultViewBase : public QuestResultViewBase {
public:
    virtual void InitEvent(const AppDataPtr& reply, std::shared_ptr<QuestContext> context, bool isSkip, Action end) = 0;
};

class QuestResultTitleView : public QuestResultViewBase {
public:
    enum class ResultTitleType : int32_t { NORMAL = 0, SKIP = 1 };
    Handle<CanvasGroup> textsNormalGroup;
    Handle<CanvasGroup> textsSkipGroup;
    std::vector<Handle<CanvasGroup>> targetNormalTexts;
    std::vector<Handle<CanvasGroup>> targetSkipTexts;
    Handle<SceneObject> particleGroup;
    ResultTitleType resultTitleType = ResultTitleType::NORMAL;
    TweenPtr mainSequence;
    Action animEndCallback;

    void InitTitle(ResultTitleType type, std::shared_ptr<QuestContext> context);
    void OnStartAnim(Action end) override;
    void OnSkipAnim() override;

private:
    void EndState();
    void PlayResultVoice();
    CanvasGroup* Group() const;
    const std::vector<Handle<CanvasGroup>>& Pieces() const;
};

class QuestResultUserProfileView : public QuestResultViewBase {
public:
    Handle<UserExpMeterDataView> userExpMeter;
    Handle<Text> txtGetExp;
    Handle<Text> txtUserName;
    Handle<Text> txtGetMoney;
    Handle<Text> txtFriendPoint;
    Handle<SceneObject> imgLvUpIcon;
    int32_t getExp = 0;
    bool hasExp = false;
    Action animEndCallback;
    TweenPtr countUp;

    void Init(const AppDataPtr& reply, std::shared_ptr<QuestContext> context) override;
    void OnStartAnim(Action end) override;
    void OnSkipAnim() override;
};

class QuestResultCardDataView : public PrefabBehaviour {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Quest/Result/QuestResultCardDataView";
    Handle<SceneObject> cardParent;
    Handle<CardDataView> cardDataView;
    Handle<CardExpMeterAnimationDataView> expMeterDataView;
    Handle<Image> imgLvUpIcon;
    Handle<Image> imgHiLight;
    Handle<SceneObject> objKiraKira;
    std::shared_ptr<UserCardData> afterCardData;
    std::function<void()> animEndCallback;
    int32_t levelUps = 0;

    void Init(std::shared_ptr<UserCardData> before, std::shared_ptr<UserCardData> after);
    void GaugeStart(std::function<void()> action);
    void GaugeSkip(std::function<void()> action);

private:
    void OnLevelUp();
    void OnMeterEnd();
    TweenPtr rise_;
    float restY_ = 0;
    bool restKnown_ = false;
};

class QuestResultCardView : public QuestResultViewBase {
public:
    Handle<SceneObject> trDataViewParent;
    std::vector<Handle<QuestResultCardDataView>> questResultCardDataViews;
    std::vector<std::shared_ptr<UserCardData>> levelUpCharaDataList;
    int32_t gaugeAnimEndCount = 0;
    Action animEndCallback;

    void Init(const AppDataPtr& reply, std::shared_ptr<QuestContext> context) override;
    void OnStartAnim(Action end) override;
    void OnSkipAnim() override;

private:
    void OnGaugeEnd();
};

class QuestResultMissionDataView : public QuestMissionInfoDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Quest/Result/QuestResultMissionDataView";
    Handle<SceneObject> imgAchiveIcon;
    Handle<SceneObject> firstClearEffectGroup;
    Handle<Image> imgItemHilight;
    bool isFirstClear = false;
    TweenPtr sequence;

    void Init(DEFINE_APP::QUEST::QUEST_MISSION_TYPE type, const std::shared_ptr<MstQuestData>& quest, bool achieved);
    // Runs `action` at once for an objective not achieved in this run, else
    // 0.1 s into the clear effect (the next row starts while this plays).
    void ClearAnim(std::function<void()> action);
};

class QuestResultMissionView : public QuestResultViewBase {
public:
    Handle<SceneObject> trDataViewParent;
    std::vector<Handle<QuestResultMissionDataView>> questResultMissionDataViews;
    int32_t nowAnimDataViewIndex = -1;
    bool isSkip = false;

    void Init(const AppDataPtr& reply, std::shared_ptr<QuestContext> context) override;
    void OnStartAnim(Action end) override;
    void OnSkipAnim() override;

private:
    void Chain(int32_t index, Action end);
};

class QuestResultItemDataView : public PrefabBehaviour {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Quest/Result/QuestResultItemDataView";
    enum class TREASURE_BOX_TYPE : int32_t { BOX_WOOD = 0, BOX_SILVER = 1, BOX_GOLD = 2 };
    Handle<ItemInfoView> itemInfoView;
    Handle<SceneObject> objParent;
    Handle<SceneObject> openEffectGroup;
    Handle<Image> imgOpenEffectStar;
    Handle<Image> imgOpenEffectCircle;
    Handle<Image> imgTreasureBox;
    Handle<CanvasGroup> boxGroup;  // the box with its lid and lock, faded as one
    std::string boxSprite;
    TREASURE_BOX_TYPE treasureBoxType = TREASURE_BOX_TYPE::BOX_WOOD;
    bool isSkip = false;
    TweenPtr sequence;

    // The box's sprite name by type ("empty" for an unknown one).
    static std::string BoxSprite(TREASURE_BOX_TYPE type);
    void Init(int32_t itemGroupId, TREASURE_BOX_TYPE type);
    void BoxAnim(std::function<void()> action);
    void Skip();

private:
    void OpenEffects();
    TweenPtr effects_;
};

class QuestResultItemView : public QuestResultViewBase {
public:
    struct ResultItem {
        QuestResultItemDataView::TREASURE_BOX_TYPE boxType = QuestResultItemDataView::TREASURE_BOX_TYPE::BOX_WOOD;
        int32_t itemGroupId = 0;
        std::function<void()> playAction;
        std::function<void()> skipAction;
    };
    static constexpr float kPitch = 130;

    Handle<RectLayout> listContent;
    Handle<SceneObject> mask;
    Handle<Text> txtEmpty;
    std::vector<ResultItem> resultItemList;
    std::vector<Handle<QuestResultItemDataView>> rows;
    int32_t nowAnimDataViewIndex = -1;
    bool isSkip = false;
    Action animCallback;
    // How many boxes the window shows at once (0: no paging).
    int32_t limitCount = 4;

    void Init(const AppDataPtr& reply, std::shared_ptr<QuestContext> context) override;
    void OnStartAnim(Action end) override;
    void OnSkipAnim() override;
    // The clip mask is off when `flag` is set.
    void SetActive(bool flag);
    void CenterOn(int32_t index);

private:
    void Open(int32_t index);
};

namespace QuestResultTemplates {
void Register(TemplateRegistry& templates);
// The drawn views under a parent, for the result panel's template.
QuestResultTitleView* BuildTitle(SceneObject* parent, float x, float y);
QuestResultUserProfileView* BuildUserProfile(SceneObject* parent, float x, float y);
QuestResultCardView* BuildCards(SceneObject* parent, float x, float y);
QuestResultMissionView* BuildMissions(SceneObject* parent, float x, float y);
QuestResultItemView* BuildItems(SceneObject* parent, float x, float y);
}  // namespace QuestResultTemplates
