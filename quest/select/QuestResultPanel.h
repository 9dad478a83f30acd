#pragma once
// The quest result (panel 1204): a step machine over the result views — the
// title, the player's and the cards' experience, the objectives, the
// treasure boxes, the event's result — then rank-up notices, the friend
// request to a stranger supporter, released stories and the way back to
// the quest page. Each step runs a view and moves on at its end, or waits
// for a tap; the skip button finishes the running views.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"

class ButtonComponent;
class QuestContext;
class QuestResultCardView;
class QuestResultItemView;
class QuestResultMissionView;
class QuestResultTitleView;
class QuestResultUserProfileView;
class QuestResultViewBase;
class SceneObject;
class SupportUserParamData;
class TemplateRegistry;
class Text;

class QuestResultPanelController : public PanelController, public ITutorial {
public:
    enum class RESULT_STEP : int32_t {
        NONE = 0,
        RESULT_TITLE = 1,
        USER_EXP = 2,
        CARD_EXP = 3,
        MISSION_CLEAR = 4,
        MISSION_CLEAR_WAIT = 5,
        ITEM_GET = 6,
        ITEM_GET_WAIT = 7,
        EVENT_RESULT = 8,
        USER_RANK_UP = 9,
        FRIEND_REQUEST = 10,
        RELEASED_STORY = 11,
        RETURN_QUEST_LIST = 12,
        TUTORIAL = 13,
        MAX = 14,
    };
    static const char* StepName(RESULT_STEP step);

    Handle<QuestResultTitleView> questResultTitleView;
    Handle<QuestResultUserProfileView> questResultUserProfileView;
    Handle<QuestResultCardView> questResultCardView;
    Handle<QuestResultMissionView> questResultMissionView;
    Handle<QuestResultItemView> questResultItemView;
    Handle<QuestResultViewBase> eventQuestResultView;
    Handle<ButtonComponent> btnScreenTap;
    Handle<SceneObject> objTapScreen;
    Handle<ButtonComponent> btnAnimSkip;
    Handle<Text> txtUserStatusTitle;
    Handle<Text> txtCardTitle;
    Handle<Text> txtMissionTitle;
    Handle<Text> txtItemTitle;
    Handle<SceneObject> trResultRoot;
    Handle<Text> debugText;
    // Development only: the last step replays the whole result.
    bool isDebugLoop = false;

    std::shared_ptr<QuestContext> questContext;
    AppDataPtr resultResponse;
    std::shared_ptr<SupportUserParamData> supportUser;
    bool isUseSkipTicket = false;
    bool isAlreadyMissionComp = false;
    bool isNewClear = false;
    RESULT_STEP resultStep = RESULT_STEP::NONE;
    std::string resultStepName;
    // The steps entered since the set-up, in order (as debugText shows the
    // current one).
    std::vector<RESULT_STEP> enteredSteps;

    void ChangeStep(RESULT_STEP step);
    void NextStep();
    void OnSkip();
    // The step after `step` by the advancing table.
    RESULT_STEP NextOf(RESULT_STEP step) const;

    void CallTutorialAction(const MstFrontTutorialActionData& action) override;
    void TutorialViewActionPrep() override { ViewActionPrep(); }
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;

private:
    void SetUp();
    void LoadEventView();
    void StartView(QuestResultViewBase* view);
    void FriendRequest();
    void SendFriendRequest();
    void ShowTap(bool shown);
    void ShowSkip(bool shown);
    bool hasEventView_ = false;
};
