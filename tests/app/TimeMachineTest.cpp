// The time machine against the stand-in by touches: the fields show the
// server's clock, the day and hour steps, the move (the done dialog, every
// later answer carrying the moved time), the return to the real time, and a
// field that is not a number.

#include <gtest/gtest.h>

#include "engine/ui/TextControls.h"
#include "frame/clock/AppDateTime.h"
#include "frame/modal/ModalWidgets.h"
#include "shell/dev/tools/DebugTimeMachine.h"
#include "tests/app/RewardsScreenFixture.h"

namespace wired_test {
namespace {

class TimeMachineTest : public RewardsScreenTest {
protected:
    DebugTimeMachineModalController* Open() {
        DebugTimeMachineModalDisplayOption::RegisterTemplate();
        AppMgrs::scene()->ShowModal(DebugTimeMachineModalDisplayOption::Make());
        return Top<DebugTimeMachineModalController>();
    }
    // Closes the done dialog on top of the time machine; answers its message.
    std::string CloseDone() {
        ModalController* done = nullptr;
        WaitUntil([&] {
            done = AppMgrs::modal()->topModal();
            return done != nullptr && dynamic_cast<DebugTimeMachineModalController*>(done) == nullptr &&
                   done->baseStatus == BASE_STATUS::DID_APPEAR && !done->isDoingAnimation();
        });
        if (done == nullptr) return "<no dialog>";
        const std::string message = done->txtMessage.Get() ? done->txtMessage.Get()->text() : "";
        done->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
        WaitUntil([&] { return dynamic_cast<DebugTimeMachineModalController*>(AppMgrs::modal()->topModal()); });
        return message;
    }
    static std::string Hour() { return AppDateTime::Now().ToString("yyyy-MM-dd HH"); }
};

TEST_F(TimeMachineTest, MovesThePlayersClockAndBack) {
    using F = TimeMachineClock::Fields;
    DebugTimeMachineModalController* tm = Open();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->fields(), (F{"2026", "3", "1", "3", "0"}));  // the stand-in's fixed time
    Touch(tm->postDayButton.Get());
    Touch(tm->postHourButton.Get());
    Touch(tm->postHourButton.Get());
    Touch(tm->preHourButton.Get());
    EXPECT_EQ(tm->fields(), (F{"2026", "3", "2", "4", "0"}));
    Picture("time-machine.png");

    Touch(tm->execButton.Get());
    const std::string message = CloseDone();
    EXPECT_EQ(message.rfind("2026-03-02 04:00:", 0), 0u) << message;
    EXPECT_NE(message.find("  に移動しました。"), std::string::npos) << message;
    EXPECT_EQ(Hour(), "2026-03-02 04");
    EXPECT_EQ(tm->fields(), (F{"2026", "3", "2", "4", "0"}));
    bool answered = false;
    Call("user/home", &answered);
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_EQ(Hour(), "2026-03-02 04");  // a later answer keeps the moved clock

    // Not a number: the last valid time comes back and nothing is sent.
    tm->inputDay.Get()->SetText("x");
    Touch(tm->execButton.Get());
    EXPECT_FALSE(AppMgrs::access()->isAccessProcess());
    EXPECT_EQ(tm->fields(), (F{"2026", "3", "2", "4", "0"}));

    Touch(tm->currentTimeButton.Get());
    CloseDone();
    EXPECT_EQ(Hour(), "2026-03-01 03");
    EXPECT_EQ(tm->fields()[2], "1");
}

}  // namespace
}  // namespace wired_test
