// The tutorial's dummy quest: its four steps strictly in order, each after
// the previous answer, the countdowns held by the explanations, and the
// fixed requests.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "frame/core/AppMgrs.h"
#include "quest/battle/QuestDummyPanel.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

// Drives the tutorial's dummy quest panel by hand with a fake manager that records calls and keeps
// their callbacks instead of running them. The fixture routes the panel's requests into the same
// log, so one list shows the order of explanations, requests and commands. The test moves time
// with Tick, closes explanations and gives answers itself, and can therefore check that nothing
// happens before its turn.
class FakeTutorial : public ITutorialManager {
public:
    bool isTutorial() override { return true; }
    void ApiTutorialBlank(std::function<void()> done, AppValue params) override {
        log.push_back("blank " + AppJson::Serialize(params));
        answer = std::move(done);
    }
    void NextPage() override { log.push_back("next page"); }
    void ShowTutorialExplain(int32_t id, std::function<void()> done) override {
        log.push_back("explain " + std::to_string(id));
        close = std::move(done);
    }
    void NextCommand() override { log.push_back("next command"); }

    std::vector<std::string> log;
    std::function<void()> answer, close;
};

class QuestDummyPanelTest : public QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        // The fake is installed before the panel exists, and the template is registered before it
        // is instantiated.
        AppMgrs::SetTutorial(&tutorial);
        QuestDummyPanelController::RegisterTemplate(engine.templates());
        panel = engine.templates().Instantiate<QuestDummyPanelController>("Prefabs/Pages/Tutorial/QuestDummyPanel",
                                                                          canvasObject);
        ASSERT_NE(panel, nullptr);
        // Replaces the real sending: the request is logged, and its callback waits until the test
        // calls Answer.
        panel->send = [this](const QuestRunCalls::Request& r, std::function<void()> done) {
            tutorial.log.push_back("send " + r.path + " " + AppJson::Serialize(r.params));
            answer = std::move(done);
        };
    }
    void TearDown() override {
        // The fake is a member of this fixture, so the global pointer to it must be cleared before
        // the fixture goes away.
        AppMgrs::SetTutorial(nullptr);
        QuestRunTest::TearDown();
    }
    void Answer() {
        // The callback is moved out before it runs, because running it may store the next
        // request's callback in the same member. Clearing first means that a new one isn't wiped
        // afterwards.
        auto a = std::move(answer);
        answer = nullptr;
        if (a) a();
    }

    FakeTutorial tutorial;
    QuestDummyPanelController* panel = nullptr;
    std::function<void()> answer;
};

TEST_F(QuestDummyPanelTest, TheStepsRunInOrderEachAfterThePreviousAnswer) {
    panel->Begin();
    EXPECT_EQ(tutorial.log.back(), "explain 6");
    panel->Tick(10);  // held until the explanation closes
    EXPECT_EQ(tutorial.log.size(), 1u);
    tutorial.close();
    panel->Tick(2.5f);
    // The counter already reads 0 after 2.5 seconds, yet the request goes out only with the next
    // tick, at 3.1 in all.
    EXPECT_EQ(panel->seconds, 0);
    panel->Tick(0.6f);
    EXPECT_EQ(tutorial.log.back(), R"(send tutorial/quest/start {"quest_id":99999,"wave_end":7})");
    panel->Tick(10);  // nothing more until the answer
    EXPECT_EQ(tutorial.log.size(), 2u);

    Answer();
    EXPECT_EQ(panel->step, 1);
    EXPECT_EQ(tutorial.log.back(), "explain 7");
    tutorial.close();
    panel->Tick(6.1f);
    EXPECT_EQ(tutorial.log.back(), R"(send tutorial/quest/battle {"quest_id":99999,"zone_index":1,"wave":2,"mass":1})");
    Answer();
    EXPECT_EQ(tutorial.log.back(), "explain 8");
    tutorial.close();
    panel->Tick(5.1f);
    // This step goes through the tutorial manager and not through send, so its callback is in
    // tutorial.answer and the fixture's Answer wouldn't reach it. The route has one entry for each
    // of the seven waves named by wave_end.
    EXPECT_EQ(tutorial.log.back(),
              R"(blank {"quest_id":99999,"route":{"1":{"1":3,"2":3,"3":2,"4":3,"5":2,"6":1,"7":2}}})");
    panel->Tick(10);
    EXPECT_EQ(std::count(tutorial.log.begin(), tutorial.log.end(), "next command"), 0);
    tutorial.answer();
    // Step 3's countdown runs at once, without an explanation.
    EXPECT_EQ(panel->step, 3);
    panel->Tick(4.1f);
    EXPECT_EQ(tutorial.log.back(), "next command");
    panel->Tick(10);
    // Ten more seconds must not repeat the command: the last step fires once.
    EXPECT_EQ(std::count(tutorial.log.begin(), tutorial.log.end(), "next command"), 1);
}

}  // namespace
}  // namespace quest_test
