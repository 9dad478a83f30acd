// The quest result end to end: the result panel opened on replies of each
// kind over the wired client (the run model, the player's records and
// cards), its steps and their order, the skip button, the friend request,
// and the result views on their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/core/FrameServices.h"
#include "frame/modal/ModalWidgets.h"
#include "shell/friend/FriendPanels.h"
#include "model/user/SupportUserParamData.h"
#include "net/image/GameImageView.h"
#include "quest/run/QuestContext.h"
#include "quest/select/QuestResultPanel.h"
#include "quest/select/QuestResultViews.h"
#include "quest/select/QuestSupportSelectPanel.h"
#include "tests/app/QuestMapFixture.h"
#include "tools/standin/FaultBoard.h"

namespace {

using STEP = QuestResultPanelController::RESULT_STEP;

// Every test starts from the open area map with the player's teams loaded. Open builds a server
// reply from a piece of JSON and shows the result panel on it; StepsUntil then drives the panel
// and returns the steps it entered, which the tests compare with the expected order. Run supplies
// the quest, and where needed the supporter, that the reply belongs to.
class QuestResultTest : public wired_test::QuestMapTest {
protected:
    void SetUp() override {
        QuestMapTest::SetUp();
        // Must be assigned before OpenMap, which calls it once the quest records are in and before
        // the map page opens.
        onRecords = [this] { LoadTeams(); };
        ASSERT_NE(OpenMap(), nullptr);
    }
    // `result` is spliced in as raw text, so it must be a complete JSON object: {"mission":[]}
    // becomes {"action":{"result":{"mission":[]}}}. The panel is returned as soon as it is
    // current, while its first steps may still be running.
    QuestResultPanelController* Open(const std::string& result, std::shared_ptr<QuestContext> context, bool isSkip) {
        AppDataPtr reply = MiniJsonData::Deserialize(R"({"action":{"result":)" + result + "}}");
        auto option = std::make_shared<QuestResultPanelDisplayOption>(std::move(context), reply, isSkip);
        AppMgrs::scene()->Next(std::static_pointer_cast<PanelDisplayOption>(option));
        QuestResultPanelController* panel = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            panel = AppMgrs::page()->GetCurrentPanelCtrl<QuestResultPanelController>();
            return panel != nullptr;
        }));
        return panel;
    }
    // By default there is no supporter and the event id is -1, so a test that says nothing gets a
    // plain quest run.
    static std::shared_ptr<QuestContext> Run(int32_t questId, std::shared_ptr<SupportUserParamData> support = nullptr,
                                             int32_t eventId = -1) {
        return std::make_shared<QuestContext>(questId, 1, std::move(support), eventId);
    }
    // The steps entered until `until`, tapping through the waiting ones.
    std::vector<std::string> StepsUntil(QuestResultPanelController* panel, STEP until) {
        std::vector<std::string> steps;
        // The last step replaces the panel with the map, so a raw pointer could outlive it during
        // the wait; the handle gives null instead.
        Handle<QuestResultPanelController> h(panel);
        auto names = [&] {
            steps.clear();
            if (QuestResultPanelController* p = h.Get())
                for (STEP s : p->enteredSteps) steps.emplace_back(QuestResultPanelController::StepName(s));
        };
        WaitUntil([&] {
            QuestResultPanelController* p = h.Get();
            // Has to come before names(), which clears the list first. When the panel is gone, the
            // steps copied on the previous poll are still there to return.
            if (p == nullptr) return true;
            names();
            const auto& entered = p->enteredSteps;
            if (std::find(entered.begin(), entered.end(), until) != entered.end()) return true;
            // Only these two steps are moved on from here, and only with no modal open. Any other
            // step has to go on by itself, so one that stalls shows up as a list that is too
            // short.
            if ((p->resultStep == STEP::MISSION_CLEAR_WAIT || p->resultStep == STEP::ITEM_GET_WAIT) &&
                AppMgrs::modal()->topModal() == nullptr)
                p->NextStep();  // as the screen tap does
            return false;
        });
        return steps;
    }
    // The leader card id given here decides the picture file that the friend request test expects.
    std::shared_ptr<SupportUserParamData> Supporter(bool isFriend) {
        return std::make_shared<SupportUserParamData>(MiniJsonData::Deserialize(
            std::string(R"({"user_id":"900001","nickname":"みなと","comment":"c","rank":12,"is_friend":)") +
            (isFriend ? "1" : "0") +
            R"(,"leader_chara_id":1002,"leader_chara_image_card_id":10011003,"leader_main_card_id":10011003,)"
            R"("leader_main_card_lv":20})"));
    }
    // A fragment without braces, so each caller opens the object before it and closes it after.
    // The gain is 330 - 300 = 30.
    static constexpr const char* kExp = R"("before_user_exp":300,"after_user_exp":330)";
};

TEST_F(QuestResultTest, FirstClearRunsEveryStepAndOpensTheMapWithTheNewClear) {
    // Quest 10103 has no record before: all three objectives are new.
    auto* panel = Open(std::string("{") + kExp + R"(,"mission":["clear","alive","reward"],"card_exp":{},
                       "get_items":{"11":[1]}})",
                       Run(10103), false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isNewClear);
    EXPECT_FALSE(panel->isAlreadyMissionComp);
    EXPECT_EQ(panel->questResultTitleView.Get()->resultTitleType, QuestResultTitleView::ResultTitleType::NORMAL);
    // A step is listed when it is entered, even with nothing to show: this run has no supporter,
    // yet FRIEND_REQUEST is in the list.
    EXPECT_EQ(StepsUntil(panel, STEP::RETURN_QUEST_LIST),
              (std::vector<std::string>{"RESULT_TITLE", "USER_EXP", "CARD_EXP", "MISSION_CLEAR", "MISSION_CLEAR_WAIT",
                                        "ITEM_GET", "ITEM_GET_WAIT", "USER_RANK_UP", "FRIEND_REQUEST", "RELEASED_STORY",
                                        "RETURN_QUEST_LIST"}));
    QuestAreaPanelController* map = nullptr;
    // From here only the map is looked at, since the result panel may already have been replaced.
    ASSERT_TRUE(RunUntil([&] {
        map = AppMgrs::page()->GetCurrentPanelCtrl<QuestAreaPanelController>();
        return map != nullptr;
    }));
    auto option = map->GetOption<QuestAreaSelectPanelDisplayOption>();
    ASSERT_TRUE(option);
    EXPECT_EQ(option->questId, 10103);
    EXPECT_TRUE(option->isNewClear);
}

TEST_F(QuestResultTest, ObjectivesCompleteBeforeGoStraightToTheBoxes) {
    // Quest 10102's record holds all three objectives.
    auto* panel = Open(std::string("{") + kExp + R"(,"mission":[],"get_items":{}})", Run(10102), false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isAlreadyMissionComp);
    EXPECT_FALSE(panel->questResultMissionView.Get()->object()->activeSelf());
    // MISSION_CLEAR and its wait are both left out, so CARD_EXP leads directly to ITEM_GET.
    EXPECT_EQ(StepsUntil(panel, STEP::ITEM_GET_WAIT),
              (std::vector<std::string>{"RESULT_TITLE", "USER_EXP", "CARD_EXP", "ITEM_GET", "ITEM_GET_WAIT"}));
}

TEST_F(QuestResultTest, SkipDuringTheExperienceWaitsForATapBeforeTheObjectives) {
    auto* panel = Open(std::string("{") + kExp + R"(,"mission":["clear"],"card_exp":{},"get_items":{"11":[1]}})",
                       Run(10103), false);
    ASSERT_NE(panel, nullptr);
    // StepsUntil is not used here because the skip has to fall while USER_EXP is the current step.
    ASSERT_TRUE(RunUntil([&] { return panel->resultStep == STEP::USER_EXP; }));
    panel->OnSkip();
    // No frame passes between the skip and this check, so CARD_EXP and MISSION_CLEAR are passed
    // over within the one call. The 120 frames that follow would let a late end action push the
    // panel beyond the wait.
    EXPECT_EQ(panel->resultStep, STEP::MISSION_CLEAR_WAIT);
    Frames(120);
    EXPECT_EQ(panel->resultStep, STEP::MISSION_CLEAR_WAIT);  // the skipped views ran no end action
    // Skip does nothing while waiting; a tap goes on.
    panel->OnSkip();
    EXPECT_EQ(panel->resultStep, STEP::MISSION_CLEAR_WAIT);
    Touch(panel->btnScreenTap.Get());
    EXPECT_EQ(panel->resultStep, STEP::ITEM_GET);
}

TEST_F(QuestResultTest, FriendSupporterPassesWithoutAModal) {
    // The reply holds only the two experience values, so the card, objective and box steps run
    // with their keys absent.
    auto* panel = Open(std::string("{") + kExp + "}", Run(10102, Supporter(true)), false);
    ASSERT_NE(panel, nullptr);
    // StepsUntil never presses anything at FRIEND_REQUEST, so reaching RELEASED_STORY means that
    // step moved on without an answer.
    StepsUntil(panel, STEP::RELEASED_STORY);
    EXPECT_EQ(AppMgrs::modal()->topModal(), nullptr);
}

TEST_F(QuestResultTest, StrangerIsOfferedAndTooManyRequestsStillGoesOn) {
    auto* panel = Open(std::string("{") + kExp + "}", Run(10102, Supporter(false)), false);
    ASSERT_NE(panel, nullptr);
    StepsUntil(panel, STEP::FRIEND_REQUEST);
    auto* modal = Top<ModalController>();
    ASSERT_NE(modal, nullptr);
    // The option's type tells the friend request apart from any other modal that could be on top
    // at this point.
    auto request = std::dynamic_pointer_cast<FriendRequestModalDisplayOption>(modal->modalDispOpt());
    ASSERT_TRUE(request);
    ASSERT_FALSE(modal->BtnCompTable[BTN_TYPE::DONE].empty());
    // The supporter shows as the supporter list draws it.
    auto* row = modal->object()->GetComponentInChildren<QuestSupportDataView>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Label(row->txtUserName), request->supportUser->userName());
    // The leader's picture arrives and shows (a missing one would leave it hidden).
    Handle<GameImageView> leader = row->imgDataView;
    ASSERT_TRUE(RunUntil([&] { return leader.Get() == nullptr || !leader.Get()->isAccess(); }));
    ASSERT_NE(leader.Get(), nullptr);
    EXPECT_EQ(leader.Get()->currentFileName.value_or(""), "card/card_10011003_deck_icon.png");
    EXPECT_TRUE(leader.Get()->targetObject()->activeInHierarchy());
    Picture("quest-result-friend-request.png");
    StandinFault max;
    max.status = 500;
    max.code = "1124";
    max.message = "これ以上フレンド申請できません。";
    // Set while the offer is already open, so that the request sent by the button below is the one
    // refused.
    server_->faults().Set("user/friend/request/send", max);
    modal->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
    ModalController* error = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        error = AppMgrs::modal()->topModal();
        // The offer itself may still be on top for some frames, so it is excluded before the
        // error's state is read.
        return error != nullptr && error != modal && error->baseStatus == BASE_STATUS::DID_APPEAR;
    }));
    // The message has to open the text (position 0), though other words may follow it.
    EXPECT_EQ(error->txtMessage.Get()->text().find("これ以上フレンド申請できません。"), 0u);
    // The step holds while the error is open and moves on only after it is closed.
    EXPECT_EQ(panel->resultStep, STEP::FRIEND_REQUEST);
    Close(error);
    EXPECT_TRUE(RunUntil([&] {
        QuestResultPanelController* p = AppMgrs::page()->GetCurrentPanelCtrl<QuestResultPanelController>();
        // A missing panel counts as success too: the remaining steps may already have led to the
        // map by the time of a poll.
        return p == nullptr || p->resultStep != STEP::FRIEND_REQUEST;
    }));
}

TEST_F(QuestResultTest, TutorialOrderOfTheLastSteps) {
    auto* panel = Open(std::string("{") + kExp + "}", Run(10102), false);
    ASSERT_NE(panel, nullptr);
    // NextOf only answers what would follow a step, so the order can be asked for without driving
    // the panel there.
    EXPECT_EQ(panel->NextOf(STEP::USER_RANK_UP), STEP::FRIEND_REQUEST);
    EXPECT_EQ(panel->NextOf(STEP::RELEASED_STORY), STEP::RETURN_QUEST_LIST);
    struct Running : ITutorialState {
        bool isTutorial() override { return true; }
    } running;
    // `running` lives on this function's stack, so the old pointer must be put back before
    // returning. The checks in between are EXPECT and not ASSERT for that reason: a failed ASSERT
    // would return early and leave the service pointing at a dead object.
    ITutorialState* before = FrameServices::Get().tutorial;
    FrameServices::Get().tutorial = &running;
    // In the tutorial the friend request is left out, and a TUTORIAL step is added between
    // RELEASED_STORY and RETURN_QUEST_LIST.
    EXPECT_EQ(panel->NextOf(STEP::USER_RANK_UP), STEP::RELEASED_STORY);
    EXPECT_EQ(panel->NextOf(STEP::RELEASED_STORY), STEP::TUTORIAL);
    EXPECT_EQ(panel->NextOf(STEP::TUTORIAL), STEP::RETURN_QUEST_LIST);
    FrameServices::Get().tutorial = before;
}

// ---- the views on their own ----

class QuestResultViewsTest : public QuestResultTest {
protected:
    // The views are built under the panel that is current after SetUp, which is the area map, so
    // no result panel is needed to run them.
    SceneObject* Holder() { return AppMgrs::page()->currentPanelCtrl()->object(); }
    static AppDataPtr Reply(const std::string& result) {
        return MiniJsonData::Deserialize(R"({"action":{"result":)" + result + "}}");
    }
};

TEST_F(QuestResultViewsTest, TwoCardsOneLevellingEndOnce) {
    auto* view = QuestResultTemplates::BuildCards(Holder(), 0, 0);
    view->Init(Reply(R"({"card_exp":{
        "10011001":{"before_card_lv":5,"before_card_exp":160,"after_card_lv":6,"after_card_exp":260},
        "10011003":{"before_card_lv":3,"before_card_exp":40,"after_card_lv":3,"after_card_exp":60},
        "99999999":{"before_card_lv":1,"before_card_exp":0,"after_card_lv":9,"after_card_exp":900}}})"),
               Run(10102));
    ASSERT_EQ(view->questResultCardDataViews.size(), 2u);  // the card not held is passed over
    // Both held cards gain experience, but 10011003 stays at level 3 (40 to 60), so only 10011001,
    // going from 5 to 6, is listed.
    ASSERT_EQ(view->levelUpCharaDataList.size(), 1u);
    EXPECT_EQ(view->levelUpCharaDataList[0]->card_id(), 10011001);
    int ends = 0;
    view->OnStartAnim([&] { ++ends; });
    WaitUntil([&] { return ends > 0; }, 1200);
    // The wait above ends at the first call, so these extra frames give a second one the chance to
    // show itself.
    Frames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(view->questResultCardDataViews[0].Get()->levelUps, 1);
    EXPECT_EQ(view->questResultCardDataViews[1].Get()->levelUps, 0);
}

TEST_F(QuestResultViewsTest, ObjectivesWithOnlyTheRewardNew) {
    auto* view = QuestResultTemplates::BuildMissions(Holder(), 0, 0);
    view->Init(Reply(R"({"mission":["reward","unknown"]})"), Run(10102));
    // The rows are fixed as clear, alive, reward: the unknown name adds none, and "reward" marks
    // index 2. The record of quest 10102 already holds all three, so the first-clear mark follows
    // the reply and not the record.
    ASSERT_EQ(view->questResultMissionDataViews.size(), 3u);
    EXPECT_FALSE(view->questResultMissionDataViews[0].Get()->isFirstClear);
    EXPECT_FALSE(view->questResultMissionDataViews[1].Get()->isFirstClear);
    EXPECT_TRUE(view->questResultMissionDataViews[2].Get()->isFirstClear);
    int ends = 0;
    view->OnStartAnim([&] { ++ends; });
    // The two old rows pass at once; the end comes 0.1 s into the new one.
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(view->nowAnimDataViewIndex, 2);
    // At 60 frames a second 0.1 s is six frames, so eight are enough to pass it.
    Frames(8);
    EXPECT_EQ(ends, 1);
}

TEST_F(QuestResultViewsTest, BoxesInReplyOrderAndTheirSkip) {
    auto* view = QuestResultTemplates::BuildItems(Holder(), 0, 0);
    view->Init(Reply(R"({"get_items":{"13":[2,2],"11":[1]}})"), Run(10102));
    using T = QuestResultItemDataView::TREASURE_BOX_TYPE;
    // Each number in an array is one box, so "13":[2,2] gives two gold boxes and "11":[1] one
    // wooden box. The order is that of the reply, not of the codes: 13 comes before 11.
    ASSERT_EQ(view->resultItemList.size(), 3u);
    EXPECT_EQ(view->resultItemList[0].boxType, T::BOX_GOLD);
    EXPECT_EQ(view->resultItemList[1].boxType, T::BOX_GOLD);
    EXPECT_EQ(view->resultItemList[2].boxType, T::BOX_WOOD);
    EXPECT_EQ(QuestResultItemDataView::BoxSprite(T::BOX_GOLD), "item_box_sr");
    EXPECT_FALSE(view->txtEmpty.Get()->object()->activeSelf());
    int ends = 0;
    view->OnStartAnim([&] { ++ends; });
    EXPECT_EQ(view->nowAnimDataViewIndex, 0);
    view->OnSkipAnim();
    // With three boxes, index 3 is one past the last, which marks the run through them as over.
    EXPECT_EQ(view->nowAnimDataViewIndex, 3);
    Frames(120);
    EXPECT_EQ(ends, 0);  // a skipped view runs no end action

    // A box code that is no number leaves the list unfilled.
    auto* other = QuestResultTemplates::BuildItems(Holder(), 0, 0);
    other->Init(Reply(R"({"get_items":{"11":[1],"box":[2]}})"), Run(10102));
    // The valid "11" entry that comes before the bad code is dropped as well: the list is filled
    // completely or not at all.
    EXPECT_TRUE(other->resultItemList.empty());
}

TEST_F(QuestResultViewsTest, ExperienceWithoutItsKeysEndsAtOnce) {
    auto* view = QuestResultTemplates::BuildUserProfile(Holder(), 0, 0);
    view->Init(Reply(R"({"get_friend_pt":5})"), Run(10102));
    EXPECT_FALSE(view->imgLvUpIcon.Get()->activeSelf());  // no rank-up that did not happen
    int ends = 0;
    view->OnStartAnim([&] { ++ends; });
    // Without experience values there is nothing to animate, so the end action runs inside
    // OnStartAnim, before any frame passes.
    EXPECT_EQ(ends, 1);
    // The same view is initialised a second time, and the values shown have to be those of the new
    // reply.
    view->Init(Reply(std::string("{") + kExp + R"(,"get_friend_pt":1500})"), Run(10102));
    EXPECT_EQ(Label(view->txtFriendPoint), "1,500");
    // The reply carries no money amount, so this figure comes from elsewhere than the JSON above.
    EXPECT_EQ(Label(view->txtGetMoney), "500");
    EXPECT_EQ(view->getExp, 30);
    view->OnStartAnim([&] { ++ends; });
    // `ends` is already 1 from the first run, so 2 means the second run ended as well, this time
    // after its animation.
    ASSERT_TRUE(RunUntil([&] { return ends == 2; }, 1200));
    EXPECT_EQ(Label(view->txtGetExp), "30");
}

}  // namespace
