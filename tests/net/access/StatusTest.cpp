// How each kind of failed answer ends: dialog, retry, reboot, give-up, page.
// Against the stand-in server, logged in, with its fault switchboard.

#include "AccessFixture.h"
#include "net/access/DefineAppApi.h"

namespace {

// Collects what the callbacks of one call report. They hold it by reference, so it has to outlive
// the call.
struct Outcome {
    bool succeeded = false;
    int giveups = 0;
    int statusErrors = 0;
};

class StatusTest : public AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        ASSERT_TRUE(Login());
        ASSERT_EQ(modals().top(), nullptr);
    }

    // Queues a call with just the callbacks asked for. An unused one stays empty, and that
    // matters: dismissing the same failure dialog gives up when a give-up callback exists and
    // reboots the app when there is none.
    std::shared_ptr<ServerAccess> Queue(const std::string& cmd, Outcome& out, bool giveup, bool statusError) {
        Access::Callback g;
        ServerAccess::ServerCallback s;
        if (giveup) g = [&out](const std::shared_ptr<Access>&) { ++out.giveups; };
        // A screen's handler decides; the failed call holds its line until
        // then, so this one gives it up quietly, as screens do.
        if (statusError)
            s = [&out](const std::shared_ptr<ServerAccess>& a, const AppDataPtr&) {
                ++out.statusErrors;
                // Ends the call without running the give-up callback, which is why the "500 status
                // handler" row expects no give-up although it has one.
                a->AccessCancel(false);
            };
        auto call = ApiAccess::Create(
            cmd, AppValue(), [&out](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { out.succeeded = true; },
            true, g, s);
        queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        return call;
    }

    // Runs until the call left its line or a dialog is up.
    void Settle(const std::shared_ptr<ServerAccess>& call) {
        RunUntil([&] {
            return modals().top() != nullptr ||
                   (call->isAccessEnd && !queue->line(DEFINE_APP::ACCESS::LOADER_TYPE::Normal)->doingAccess);
        });
        engine->Step(1.0 / 60);
    }
};

}  // namespace

// Each row gives the server's answer and the callbacks present, then the dialog expected and the
// totals once that dialog is dismissed. The version and maintenance dialogs end differently, so
// they are checked inside the switch and skip the common part.
TEST_F(StatusTest, StatusCodeAndFlagsTable) {
    enum class Dialog { None, Retry, Cancel, Version, Maintenance };
    struct Case {
        const char* name;
        StandinFault fault;
        bool giveup, statusError;
        Dialog dialog;
        // After pressing the dialog's cancel button:
        int reboots, giveups, statusErrors;
        std::string message;
    };
    // Builds the fault for a row. nullopt leaves a field unset, which is not the same as 0: a 500
    // with is_stay unset can end in a give-up, while is_stay 0 reboots even with the callback
    // present.
    auto F = [](int status, std::optional<std::string> code, std::optional<int> isStay, std::optional<int> retry) {
        StandinFault f;
        f.status = status;
        f.code = std::move(code);
        f.isStay = isStay;
        f.retryFlg = retry;
        f.message = "server says no";
        return f;
    };
    // With an error code present, the message gains a second line that shows it.
    const std::string coded = "server says no\n（エラーコード：1234）";
    // How the rows differ: codes 8001 and 2416 remove the retry although the flag allows it.
    // Statuses 400, 220 and 230 reboot despite a give-up callback. is_stay 1 without callbacks
    // merely closes the dialog. An empty message means that the text is not checked.
    Case cases[] = {
        {"500 retry", F(500, std::nullopt, std::nullopt, 1), false, false, Dialog::Retry, 1, 0, 0, "server says no"},
        {"500 retry, give-up", F(500, "1234", std::nullopt, 1), true, false, Dialog::Retry, 0, 1, 0, coded},
        {"500 no retry", F(500, std::nullopt, std::nullopt, 0), true, false, Dialog::Cancel, 0, 1, 0, "server says no"},
        {"500 no retry, no give-up", F(500, std::nullopt, std::nullopt, 0), false, false, Dialog::Cancel, 1, 0, 0, ""},
        {"500 code 8001", F(500, "8001", std::nullopt, 1), true, false, Dialog::Cancel, 0, 1, 0, ""},
        {"500 code 2416", F(500, "2416", std::nullopt, 1), true, false, Dialog::Cancel, 0, 1, 0, ""},
        {"500 status handler", F(500, "1234", std::nullopt, 1), true, true, Dialog::None, 0, 0, 1, ""},
        {"400 forces reboot", F(400, std::nullopt, std::nullopt, 1), true, false, Dialog::Cancel, 1, 0, 0, ""},
        {"220 forces reboot", F(220, std::nullopt, std::nullopt, 1), true, true, Dialog::Cancel, 1, 0, 0, ""},
        {"230 outside login", F(230, std::nullopt, std::nullopt, 1), true, false, Dialog::Cancel, 1, 0, 0, ""},
        {"is_stay 1 stays", F(400, std::nullopt, 1, 1), false, false, Dialog::Cancel, 0, 0, 0, ""},
        {"is_stay 1, handler, status forces", F(400, std::nullopt, 1, 1), true, true, Dialog::Cancel, 1, 0, 0, ""},
        {"is_stay 0 reboots", F(500, std::nullopt, 0, 1), true, false, Dialog::Cancel, 1, 0, 0, ""},
        {"211 version", F(211, std::nullopt, std::nullopt, 1), true, false, Dialog::Version, 0, 0, 0, ""},
        {"210 maintenance", F(210, std::nullopt, std::nullopt, 1), true, false, Dialog::Maintenance, 0, 0, 0, ""},
    };
    int n = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A command of its own for each row keeps the fault of one row from answering the next.
        std::string cmd = "test/status" + std::to_string(n++);
        c.fault.url = "https://store.example/app";
        server->faults().Set(cmd, c.fault);
        // The count runs on through the whole table, so each row compares the difference.
        int rebootsBefore = app().rebootCount;
        Outcome out;
        auto call = Queue(cmd, out, c.giveup, c.statusError);
        Settle(call);
        EXPECT_FALSE(out.succeeded);
        // Valid for the dialog open now. After a button press the code asks for the top dialog
        // again, since another may have taken its place or none be left.
        const StandinModals::Open* top = modals().top();
        switch (c.dialog) {
            // No dialog, because the status handler has taken the failure over.
            case Dialog::None: EXPECT_EQ(top, nullptr); break;
            case Dialog::Retry:
                ASSERT_NE(top, nullptr);
                EXPECT_TRUE(top->modalSpec.retryOption);
                break;
            case Dialog::Cancel:
                ASSERT_NE(top, nullptr);
                EXPECT_FALSE(top->modalSpec.retryOption);
                EXPECT_EQ(top->modalSpec.templatePath, "Prefabs/Modal/Common/OneBtnModal");
                EXPECT_EQ(top->modalSpec.cancel->label, "閉じる");
                break;
            case Dialog::Version:
                ASSERT_NE(top, nullptr);
                EXPECT_EQ(top->modalSpec.message, "server says no");
                ASSERT_TRUE(modals().Press(StandinModals::Slot::Cancel));
                EXPECT_EQ(app().openedUrls.back(), "https://store.example/app");
                ASSERT_NE(modals().top(), nullptr);  // shown again: the app cannot go on
                EXPECT_EQ(modals().top()->modalSpec.message, "server says no");
                // Pressing the button brings this dialog back, so it is removed by hand, and the
                // line is cancelled to leave the next row a free queue.
                modals().open.clear();
                queue->Cancel(DEFINE_APP::ACCESS::LOADER_TYPE::Normal);
                continue;
            case Dialog::Maintenance:
                ASSERT_NE(top, nullptr);
                EXPECT_EQ(top->modalSpec.title.value_or(""), "メンテナンス中");
                // Closing the maintenance dialog hands the message to the app. It neither reboots
                // nor gives up.
                ASSERT_TRUE(modals().Press(StandinModals::Slot::Curtain));
                EXPECT_EQ(app().maintenanceMessage.value_or("?"), "server says no");
                EXPECT_EQ(app().rebootCount, rebootsBefore);
                EXPECT_EQ(out.giveups, 0);
                continue;
        }
        if (!c.message.empty()) {
            ASSERT_NE(modals().top(), nullptr);
            EXPECT_EQ(call->errMsg(), c.message);
        }
        if (modals().top()) {
            // The reboot or give-up follows from this press, so the totals below are read after
            // it.
            ASSERT_TRUE(modals().Press(StandinModals::Slot::Cancel));
        }
        EXPECT_EQ(modals().top(), nullptr);
        EXPECT_EQ(app().rebootCount - rebootsBefore, c.reboots);
        EXPECT_EQ(out.giveups, c.giveups);
        EXPECT_EQ(out.statusErrors, c.statusErrors);
        // The result is ignored because the next line states the same condition with a clearer
        // message.
        RunUntil([&] { return !queue->isProcess(); }, 60);
        EXPECT_FALSE(queue->isProcess()) << "the line must be free again";
    }
}

// Three ways to end without a readable envelope: an HTTP error, a dropped connection and a body
// cut short. All of them offer a retry, and cancelling it gives up without a reboot.
TEST_F(StatusTest, NoEnvelopeTakesTheRetryDialog) {
    struct Case {
        const char* name;
        StandinFault fault;
    } cases[3];
    cases[0] = {"http 503", {}};
    cases[0].fault.httpStatus = 503;
    cases[1] = {"dropped", {}};
    cases[1].fault.drop = true;
    cases[2] = {"truncated", {}};
    cases[2].fault.truncate = true;
    int n = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cmd = "test/transport" + std::to_string(n++);
        server->faults().Set(cmd, c.fault);
        Outcome out;
        auto call = Queue(cmd, out, true, true);
        Settle(call);
        ASSERT_NE(modals().top(), nullptr);
        EXPECT_TRUE(modals().top()->modalSpec.retryOption);
        EXPECT_EQ(out.statusErrors, 0);  // no envelope: the handler is not asked
        ASSERT_TRUE(modals().Press(StandinModals::Slot::Cancel));
        EXPECT_EQ(out.giveups, 1);
        EXPECT_EQ(app().rebootCount, 0);
    }
}

// The status handler is set in both passes and still not asked, unlike the 500 with code 1234 in
// the table above. The call ends as cancelled and frees its line with no dialog.
TEST_F(StatusTest, Code9000EndsSilentlyButTellsTheGiveUp) {
    for (bool giveup : {false, true}) {
        SCOPED_TRACE(giveup);
        std::string cmd = giveup ? "test/silent-g" : "test/silent";
        StandinFault f;
        f.status = 500;
        f.code = "9000";
        server->faults().Set(cmd, f);
        Outcome out;
        auto call = Queue(cmd, out, giveup, true);
        Settle(call);
        EXPECT_EQ(modals().top(), nullptr);
        EXPECT_FALSE(out.succeeded);
        EXPECT_EQ(out.statusErrors, 0);
        EXPECT_EQ(out.giveups, giveup ? 1 : 0);
        EXPECT_EQ(app().rebootCount, 0);
        EXPECT_EQ(call->status, Access::Status::Cancel);
        EXPECT_FALSE(queue->isProcess());
    }
}

// In the table above status 230 reboots the app. During a login the same status has to end as an
// ordinary failure that the caller hears about.
TEST_F(StatusTest, LoginTreatsBanAndNoUuidAsWarnings) {
    for (int status : {230, 240}) {
        SCOPED_TRACE(status);
        StandinFault f;
        f.status = status;
        f.retryFlg = 0;
        f.message = "banned";
        // Affects one login answer, and each pass sets it anew with its own status.
        f.remaining = 1;
        server->faults().Set("auth/login", f);
        // Empty until the callback runs, so the comparison with false also fails if it was not
        // called.
        std::optional<bool> result;
        LoginAccess::PreLogin([&](bool ok) { result = ok; });
        RunUntil([&] { return modals().top() != nullptr; });
        ASSERT_NE(modals().top(), nullptr);
        ASSERT_TRUE(modals().Press(StandinModals::Slot::Cancel));
        // Not forced: the pre-login's give-up reports failure, no reboot.
        EXPECT_EQ(result, std::optional<bool>(false));
        EXPECT_EQ(app().rebootCount, 0);
    }
}

// The first three failures each offer a retry after a longer lock: 3, 10, then 30 seconds. The
// fourth offers none, and its dialog leads to a reboot even though a give-up callback exists.
TEST_F(StatusTest, TheFourthFailureGoesToTheTitle) {
    StandinFault f;
    f.httpStatus = 503;
    server->faults().Set("test/down", f);
    Outcome out;
    auto call = Queue("test/down", out, true, false);
    for (int wait : {3, 10, 30}) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(RunUntil([&] { return modals().top() != nullptr; }));
        auto controller = modals().top()->controller;
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->txtCountDown, "あと" + std::to_string(wait) + "秒");
        // A press during the lock is refused and leaves the dialog open, so the countdown below
        // goes on with the same controller.
        EXPECT_FALSE(modals().Press(StandinModals::Slot::Done)) << "locked";
        // Follows the countdown second by second. With a lock of 3, the steps show 2 and then 1,
        // and the button stays off throughout.
        for (int left = wait - 1; left > 0; --left) {
            engine->Step(1.0);
            EXPECT_EQ(controller->txtCountDown, "あと" + std::to_string(left) + "秒");
            EXPECT_FALSE(controller->btnRetryInteractable);
        }
        // The last second does not show a zero: the countdown text is hidden, the retry text takes
        // its place and the timer stops.
        engine->Step(1.0);
        EXPECT_FALSE(controller->txtCountDownActive);
        EXPECT_TRUE(controller->objRetryTextActive);
        EXPECT_FALSE(controller->isTimerRunning());
        // Sends the call again, and the fault, still set, makes it fail once more for the next
        // round.
        ASSERT_TRUE(modals().Press(StandinModals::Slot::Done));
    }
    ASSERT_TRUE(RunUntil([&] { return modals().top() != nullptr; }));
    const StandinModals::Open* title = modals().top();
    EXPECT_FALSE(title->modalSpec.retryOption);
    EXPECT_EQ(title->modalSpec.title.value_or(""), "タイトルへ");
    // One first send and three retries.
    EXPECT_EQ(call->tryCount, 4);
    ASSERT_TRUE(modals().Press(StandinModals::Slot::Cancel));
    EXPECT_GE(app().rebootCount, 1);
}

TEST_F(StatusTest, ClosingTheRetryDialogEarlyStopsItsTimer) {
    StandinFault f;
    f.httpStatus = 503;
    server->faults().Set("test/down", f);
    Outcome out;
    Queue("test/down", out, true, false);
    ASSERT_TRUE(RunUntil([&] { return modals().top() != nullptr; }));
    // Fetched before the press, because the closed dialog is no longer the top one afterwards.
    auto controller = modals().top()->controller;
    engine->Step(1.0);
    // Unlike the retry button, the curtain works during the lock, and it counts as giving up.
    ASSERT_TRUE(modals().Press(StandinModals::Slot::Curtain));
    EXPECT_FALSE(controller->isTimerRunning());
    // One of three seconds has passed. A timer left running would change this text in the next
    // step, so it must still be the same after two.
    std::string shown = controller->txtCountDown;
    engine->Step(1.0);
    engine->Step(1.0);
    EXPECT_EQ(controller->txtCountDown, shown);
    EXPECT_EQ(out.giveups, 1);
}
