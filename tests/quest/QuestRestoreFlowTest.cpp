// The question after an interruption: what it offers for a stored run (none,
// expired, unreadable, resumable), the server's check with its refusal and
// its error, the deletion question, and giving up a run whose battle had
// started.

#include <gtest/gtest.h>

#include "battle/replay/BattleBreakDataManager.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/kvs/DataClock.h"
#include "data/tree/AppJson.h"
#include "frame/clock/AppDateTime.h"
#include "quest/battle/QuestRestoreConfirm.h"
#include "tests/quest/QuestRunFakes.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using Offer = QuestRestoreFlow::Offer;

// Stands in for both the screen and the server. A call adds one line to log and parks the
// callbacks it was given, and nothing is answered by itself: a test plays the server or the player
// by invoking success, statusError, close, done or cancel. That gap lets a test look at the store
// between a question and its answer.
class FakeRestoreHost : public QuestRestoreFlow::IHost {
public:
    void SendCheck(const QuestRunCalls::Request& request, std::function<void(const AppDataPtr&)> onSuccess,
                   std::function<void(int32_t)> onStatusError) override {
        // Path and serialized parameters share one line, so a single comparison pins both the
        // address and the exact body of the check.
        log.push_back("send " + request.path + " " + AppJson::Serialize(request.params));
        // A second check overwrites the callbacks of the first, so a test has to answer one check
        // before sending the next.
        success = std::move(onSuccess);
        statusError = std::move(onStatusError);
    }
    void ShowOneButton(const std::string&, const std::string& message, std::function<void()> onClose) override {
        log.push_back("message " + message);
        close = std::move(onClose);
    }
    void ShowDeleteConfirm(std::function<void()> onDone, std::function<void()> onCancel) override {
        log.push_back("delete?");
        done = std::move(onDone);
        cancel = std::move(onCancel);
    }
    void ShowRestoreConfirm() override { log.push_back("again"); }
    void GoHome() override { log.push_back("home"); }
    // A null record gets a text of its own, so expecting "quest page" also proves that a record
    // was handed over.
    void GoQuestPage(const AppDataPtr& record) override { log.push_back(record ? "quest page" : "quest page (none)"); }
    // Retire requests go to a recorder of their own and are looked up in retire.log, not in log.
    QuestContext::IContinueUi* retireUi() override { return &retire; }

    std::vector<std::string> log;
    std::function<void(const AppDataPtr&)> success;
    std::function<void(int32_t)> statusError;
    std::function<void()> close, done, cancel;
    RecordingContinueUi retire;
};

class QuestRestoreFlowTest : public QuestRunTest {
protected:
    // Puts the present 600 s after the save, inside the reception window of 3600 s, so a run from
    // SaveRun can be resumed unless the test moves the clock.
    void SetUp() override {
        QuestRunTest::SetUp();
        WriteTable("m_config", R"({"list":[{"config_key":"RECEPTION_TOKEN_EXPIRE","config_value":"3600"}]})");
        saved = DateTime(2026, 12, 1, 10, 0, 0);
        // The lambda reads the member at each call, so records are stamped with whatever saved
        // holds at that moment. It captures this and must not outlive the fixture.
        DataClock::Set([this] { return saved; });
        AppDateTime::ResetAppDateTime(saved.AddSeconds(600));
    }
    void TearDown() override {
        // Takes the lambda out before the fixture is destroyed, since it would otherwise point at
        // a dead object during the next test.
        DataClock::Set(nullptr);
        AppDateTime::ResetForTest();
        QuestRunTest::TearDown();
    }
    // A run of quest 100 standing at zone 1, wave 2, saved at `saved`.
    void SaveRun() {
        auto run = std::make_shared<QuestContext>(100, 1, nullptr, -1);
        run->InitializeContext(nullptr, nullptr, nullptr, nullptr);
        // Waves count from zero here, so 1 is the second wave. The position has to be set before
        // CreateQuestBreakData, which writes the record from the run's state.
        run->nowWave = 1;
        run->SetSelectPos(2);
        run->CreateQuestBreakData();
    }
    // Looks at the "quest_main" entry alone. An entry stored under "battle" makes no difference to
    // the result.
    static bool Stored() {
        return AppKvsBreak::instance().GetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, "quest_main") != nullptr;
    }
    // Hands out a new flow per call, so what Prepare answers comes from the store and the clock
    // and not from an earlier flow.
    std::shared_ptr<QuestRestoreFlow> Flow() { return std::make_shared<QuestRestoreFlow>(host); }

    DateTime saved;
    FakeRestoreHost host;
};

// Walks one store through the four offers, each step building on what the last one left. It begins
// empty, which gives NONE.
TEST_F(QuestRestoreFlowTest, WhatIsOfferedDependsOnTheRecordAndItsAge) {
    EXPECT_EQ(Flow()->Prepare(), Offer::NONE);

    SaveRun();
    // The record is 600 s old against 3600 s allowed. Asking for the offer leaves a usable record
    // in place.
    EXPECT_EQ(Flow()->Prepare(), Offer::RESUME);
    EXPECT_TRUE(Stored());

    // Saved two hours ago against a reception window of an hour.
    AppDateTime::ResetAppDateTime(saved.AddSeconds(7200));
    // 7200 s is past the 3600 s allowed. Prepare itself drops the record, as nothing else is
    // called before the store is checked.
    EXPECT_EQ(Flow()->Prepare(), Offer::EXPIRED);
    EXPECT_FALSE(Stored());

    // A record the board could not restore is dropped and reported.
    AppDateTime::ResetAppDateTime(saved.AddSeconds(60));
    // The clock first goes back to 60 s after the save, so age cannot be the cause. This record is
    // valid JSON, but its quest_data is empty.
    AppKvsBreak::instance().SetGameTemporaryBreakData(
        GAME_BREAK_TYPE::QUEST, AppDataPtr(TreeData::New(AppJson::Parse(R"({"quest_data":{}})"))), "quest_main");
    EXPECT_EQ(Flow()->Prepare(), Offer::BROKEN);
    EXPECT_FALSE(Stored());
}

// One flow makes three checks: a go-ahead, a refusal and an error. The refusal and the error both
// end at home and differ in whether the record survives.
TEST_F(QuestRestoreFlowTest, TheCheckRestartsRefusesOrFailsWithoutStrandingThePlayer) {
    SaveRun();
    auto flow = Flow();
    flow->OnAccessCheckApi();
    EXPECT_EQ(host.log.back(), R"(send quest/start/check {"quest_id":100})");
    // An answer with restart 1 leads on with the stored record, and that record stays stored,
    // which the second check below relies on.
    host.success(AppDataPtr(TreeData::New(AppJson::Parse(R"({"action":{"restart":1}})"))));
    EXPECT_EQ(host.log.back(), "quest page");

    flow->OnAccessCheckApi();
    host.success(AppDataPtr(TreeData::New(AppJson::Parse(R"({"action":{"restart":0}})"))));
    EXPECT_EQ(host.log.back(), std::string("message ") + QuestRestoreFlow::GONE_MESSAGE);
    EXPECT_TRUE(Stored());  // dropped only once the player has read it
    // Closing the message is what drops the record and then goes home. If the app stopped while
    // the message was open, the record would still be there.
    host.close();
    EXPECT_FALSE(Stored());
    EXPECT_EQ(host.log.back(), "home");

    // An error answer keeps the record for the next offer and goes home.
    SaveRun();
    // The refusal removed the record, so a new one was saved first. The same flow can check again.
    flow->OnAccessCheckApi();
    host.statusError(500);
    EXPECT_EQ(host.log.back(), std::string("message ") + QuestRestoreFlow::CHECK_FAILED_MESSAGE);
    host.close();
    EXPECT_EQ(host.log.back(), "home");
    EXPECT_TRUE(Stored());
}

TEST_F(QuestRestoreFlowTest, GivingUpAsksAgainAndRetiresWithTheInterruptedBattlesStatistics) {
    SaveRun();
    auto flow = Flow();
    flow->ShowDeleteConfirm();
    // Backing out of the deletion question brings the restore question back instead of leaving the
    // player with no dialog.
    host.cancel();
    EXPECT_EQ(host.log.back(), "again");

    // Without a started battle: the break-delete reason of the place.
    flow->ShowDeleteConfirm();
    host.done();
    // ASSERT rather than EXPECT, because the next lines read the last request and need one to have
    // been sent.
    ASSERT_EQ(host.retire.log.back(), "send quest/retire");
    EXPECT_NE(AppJson::Serialize(host.retire.last()).find(R"("reason_id":7)"), std::string::npos);
    // The battle statistics must be absent altogether, not sent as zeros, when no battle was
    // stored.
    EXPECT_EQ(AppJson::Serialize(host.retire.last()).find("turn_count"), std::string::npos);
    // Plays the server's reply to the retire. The record is gone and home is reached once it has
    // run.
    host.retire.Answer();
    EXPECT_FALSE(Stored());
    EXPECT_EQ(host.log.back(), "home");

    // A battle past its start whose log replays: its statistics go along.
    SaveRun();
    // The battle log is itself a JSON text stored as a string inside the battle record, so it has
    // to be parsed a second time. Its turn_count of 4 is the value looked for in the request
    // below.
    const std::string log = R"({"info":{"continue_count":0,"start_round_count":1},"log":{"turn_count":4,)"
                            R"("my_damage_sum":300,"enemy_damage_sum":20,"my_hp_sum":500,"enemy_hp_sum":200,)"
                            R"("support_val":0,"battle_clear":0},"command":[]})";
    TreeDataPtr battle = TreeData::Map();
    battle->SetItem("step", AppValue(4));
    battle->SetItem("simulation", AppValue(log));
    AppKvsBreak::instance().SetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, AppDataPtr(battle), "battle");
    ASSERT_NE(QuestRestoreFlow::InterruptedBattleParams(), nullptr);
    // Called directly, without passing through the deletion question. With a started battle in the
    // store the reason becomes 8 instead of 7, and turn_count 4 is copied from the log into the
    // request.
    flow->CancelRestore();
    const std::string sent = AppJson::Serialize(host.retire.last());
    EXPECT_NE(sent.find(R"("reason_id":8)"), std::string::npos) << sent;
    EXPECT_NE(sent.find(R"("turn_count":4)"), std::string::npos) << sent;

    // An unreadable log retires without them.
    battle->SetItem("simulation", AppValue(std::string("{not json")));
    AppKvsBreak::instance().SetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, AppDataPtr(battle), "battle");
    EXPECT_EQ(QuestRestoreFlow::InterruptedBattleParams(), nullptr);
}

TEST_F(QuestRestoreFlowTest, TheModalShowsTheLayoutAndButtonsOfWhatIsOffered) {
    QuestRestoreConfirmModalController::RegisterTemplate(engine.templates());
    // Opens a modal the way the test needs it: host and option are set before ViewPrep and
    // ViewWillAppear run. Both objects are returned, since the layout is read from the modal and
    // the texts and buttons from the option.
    auto open = [&] {
        auto option = QuestRestoreConfirmModalDisplayOption::Make();
        auto* modal = engine.templates().Instantiate<QuestRestoreConfirmModalController>(
            QuestRestoreConfirmModalDisplayOption::kPrefabPath, canvasObject);
        modal->restoreHost = &host;
        modal->prefabDispOpt = option;
        modal->ViewPrep();
        modal->ViewWillAppear();
        return std::make_pair(modal, option);
    };
    // A missing key gives an empty string, so an absent text fails the comparison instead of
    // dereferencing null.
    auto text = [](const std::shared_ptr<QuestRestoreConfirmModalDisplayOption>& o, const char* key) {
        const std::string* t = o->GetString(key);
        return t != nullptr ? *t : std::string();
    };
    using BTN = BTN_TYPE;

    // Resumable: the two-button layout, "再開" checks with the server,
    // "キャンセル" asks about the deletion.
    SaveRun();
    auto [resume, resumeOption] = open();
    EXPECT_TRUE(resume->objTwoButton.Get()->activeSelf());
    EXPECT_FALSE(resume->objOneButton.Get()->activeSelf());
    EXPECT_EQ(text(resumeOption, "title"), QuestRestoreFlow::TITLE);
    EXPECT_EQ(text(resumeOption, "message"), QuestRestoreFlow::MESSAGE);
    const auto& buttons = *resumeOption->action;
    // at throws when a button is missing, where operator[] would quietly add an empty entry.
    EXPECT_EQ(buttons.at(BTN::DONE)->name, QuestRestoreFlow::RESTART);
    EXPECT_EQ(buttons.at(BTN::DONE)->seId, DEFINE_APP::SE_ID::DONE);
    EXPECT_EQ(buttons.at(BTN::CANCEL)->name, QuestRestoreFlow::CANCEL);
    EXPECT_EQ(buttons.at(BTN::CANCEL)->seId, DEFINE_APP::SE_ID::CANCEL);
    buttons.at(BTN::DONE)->CallModalAction();
    EXPECT_EQ(host.log.back(), R"(send quest/start/check {"quest_id":100})");
    // Neither press is answered: the check gets no reply and the deletion is not confirmed. The
    // record therefore stays stored for the expired case below.
    buttons.at(BTN::CANCEL)->CallModalAction();
    EXPECT_EQ(host.log.back(), "delete?");

    // Expired: dropped before any press, one unlabelled button that goes home.
    AppDateTime::ResetAppDateTime(saved.AddSeconds(7200));
    // Same record and host, but the clock now stands two hours after the save, so opening the
    // modal is enough to drop the record.
    auto [expired, expiredOption] = open();
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(expired->objOneButton.Get()->activeSelf());
    EXPECT_FALSE(expired->objTwoButton.Get()->activeSelf());
    EXPECT_EQ(text(expiredOption, "message"), QuestRestoreFlow::TIMEOUT_MESSAGE);
    EXPECT_EQ(expiredOption->action->at(BTN::CANCEL)->name, "");
    EXPECT_EQ(expiredOption->action->at(BTN::CANCEL)->seId, DEFINE_APP::SE_ID::CANCEL);
    expiredOption->action->at(BTN::CANCEL)->CallModalAction();
    EXPECT_EQ(host.log.back(), "home");
}

}  // namespace
}  // namespace quest_test
