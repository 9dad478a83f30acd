// The request queue against the stand-in: line order, force, the
// "util/user" prefetch and follow-up, and the overlay of each line.

#include "AccessFixture.h"
#include "standin/StandinTestSupport.h"
#include "data/tree/AppJson.h"
#include "net/access/DefineAppApi.h"

using DEFINE_APP::ACCESS::LOADER_TYPE;

namespace {

// Logs in and then has the server write down each listed command as it arrives. The order seen by
// the server, not the order of queueing, is what most of these tests compare.
class QueueTest : public AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        // Comes before the recorders are installed, so the login's own traffic stays out of
        // `seen`.
        ASSERT_TRUE(Login());
        for (const char* cmd : {"test/a", "test/b", "test/c", "user/home", DEFINE_APP::API::USER}) Record(cmd);
    }

    // Records the command and its requested user tables as the server sees them.
    void Record(const std::string& cmd) {
        // `cmd` is captured by value because the handler outlives this call. An entry reads
        // "util/user[user_item]", or just the command when no tables were requested.
        server->SetCommandHandler(cmd, [this, cmd](StandinCommand& c) {
            std::string tables;
            if (const AppValue* t = c.common.map()->find("user_table"))
                for (const AppValue& name : *t->list()) tables += (tables.empty() ? "" : ",") + *name.text();
            seen.push_back(cmd + (tables.empty() ? "" : "[" + tables + "]"));
            return StandinAnswer{};
        });
    }
    std::vector<std::string> Seen() { return seen.all(); }
    // Holds back the answer so that the line stays busy while the test queues more work. The fault
    // remains set for later calls of the same command.
    void Delay(const std::string& cmd, int ms) {
        StandinFault f;
        f.delayMs = ms;
        server->faults().Set(cmd, f);
    }

    standin_test::CallLog seen;
};

}  // namespace

// Checks two pairs of lines. The second call is queued while the first is held up by the delayed
// answer, and must be neither sent nor counted as a try until then.
TEST_F(QueueTest, ALineWaitsWhileALowerLineIsBusy) {
    struct Case {
        LOADER_TYPE lower, higher;
    } cases[] = {{LOADER_TYPE::GLAY, LOADER_TYPE::Normal}, {LOADER_TYPE::BackGound, LOADER_TYPE::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lower));
        seen.clear();
        Delay("test/a", 150);
        bool a = false, b = false;
        queue->AccessSet(Call("test/a", &a), c.lower, false);
        auto second = Call("test/b", &b);
        queue->AccessSet(second, c.higher, false);
        // A few frames in which a line that did not wait would have started its call.
        for (int i = 0; i < 5; ++i) engine->Step(1.0 / 60);
        EXPECT_EQ(second->tryCount, 0) << "must not start before the lower line is idle";
        ASSERT_TRUE(RunUntil([&] { return a && b; }));
        EXPECT_EQ(Seen(), (std::vector<std::string>{"test/a", "test/b"}));
        // Removes the delay of this pass before the next one sets its own.
        server->faults().ClearAll();
    }
}

TEST_F(QueueTest, AForcedCallRunsBeforeTheRestOfTheLine) {
    Delay("test/a", 100);
    int done = 0;
    queue->AccessSet(Call("test/a"), LOADER_TYPE::Normal, false);
    queue->AccessSet(Call("test/b"), LOADER_TYPE::Normal, false);
    // Lets test/a start. The forced call then overtakes test/b, which is still waiting, but does
    // not interrupt the one under way; hence the order a, c, b.
    engine->Step(1.0 / 60);
    auto forced = ApiAccess::Create("test/c", AppValue(),
                                    [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { ++done; });
    queue->AccessSet(forced, LOADER_TYPE::Normal, true);
    // The first two calls carry no success flag, so the end is read from the server's log together
    // with an idle queue.
    ASSERT_TRUE(RunUntil([&] { return Seen().size() == 3 && !queue->isProcess(); }));
    EXPECT_EQ(Seen(), (std::vector<std::string>{"test/a", "test/c", "test/b"}));
    EXPECT_EQ(done, 1);
}

TEST_F(QueueTest, MissingUserTablesAreFetchedFirst) {
    // Forcing a call must not let it skip the fetch of its tables; both passes expect the same
    // order.
    for (bool force : {false, true}) {
        SCOPED_TRACE(force);
        seen.clear();
        // Set again in each pass, because the fetch adds user_item and the second pass would
        // otherwise have nothing to fetch.
        user().held = {"user_card"};
        bool ok = false;
        auto call = Call("user/home", &ok);
        // The trailing comma must not produce an empty table name. Without user_card, which is
        // held already, user_item alone remains to be fetched.
        call->SetUserTableData("user_card,user_item,");
        queue->AccessSet(call, LOADER_TYPE::Normal, force);
        ASSERT_TRUE(RunUntil([&] { return ok; }));
        EXPECT_EQ(Seen(), (std::vector<std::string>{"util/user[user_item]", "user/home"}));
        EXPECT_TRUE(user().held.count("user_item"));
    }
}

TEST_F(QueueTest, NothingToFetchCallsBackAtOnceWithoutARequest) {
    user().held = {"user_card"};
    int calls = 0;
    // Starts as a real map, so the null found later must have been passed by the callback.
    AppDataPtr answer = TreeData::Map();
    auto fetch = ApiAccess::Create(DEFINE_APP::API::USER, AppValue(),
                                   [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr& a) {
                                       ++calls;
                                       answer = a;
                                   });
    fetch->SetUserTableData("user_card");
    queue->AccessSet(fetch, LOADER_TYPE::Normal, false);
    // No frame has run since AccessSet, so the callback must have been made inside that call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, nullptr);
    // Gives a stray request time to show up before the log is declared empty.
    for (int i = 0; i < 30; ++i) engine->Step(1.0 / 60);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(QueueTest, RowChangesForTablesNotHeldBringOneFetchBeforeTheCallback) {
    StandinFault f;
    // Three row changes over two tables that the player does not hold. user_x occurs under both
    // update and insert but must be asked for once, so the fetch names user_x,user_y.
    AppValue common = AppJson::Parse(
        R"({"user_table_data_update":{"user_x":[{"id":1}],"user_y":[{"id":2}]},"user_table_data_insert":{"user_x":[{"id":3}]}})");
    f.common = common;
    f.remaining = 1;
    server->faults().Set("test/a", f);
    std::vector<std::string> atCallback;
    // The callback takes a copy of the server's log. If it ran before the follow-up fetch, that
    // copy would lack the util/user entry.
    auto call = ApiAccess::Create(
        "test/a", AppValue(), [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { atCallback = Seen(); });
    queue->AccessSet(call, LOADER_TYPE::Normal, false);
    ASSERT_TRUE(RunUntil([&] { return !atCallback.empty(); }));
    EXPECT_EQ(atCallback, (std::vector<std::string>{"test/a", "util/user[user_x,user_y]"}));
    for (int i = 0; i < 10; ++i) engine->Step(1.0 / 60);
    // Still two after more frames: the fetch is not repeated.
    EXPECT_EQ(Seen().size(), 2u);
}

TEST_F(QueueTest, EachBusyLineRaisesItsOverlay) {
    auto& overlay = static_cast<StandinLoadingOverlay&>(*NetServices::Get().overlay);
    Delay("test/a", 80);
    bool a = false;
    queue->AccessSet(Call("test/a", &a), LOADER_TYPE::LOADING_GLAY, false);
    // Checked before any frame runs, so queueing the call must itself raise the overlay.
    EXPECT_EQ(overlay.currentLoaderType(), LOADER_TYPE::LOADING_GLAY);
    ASSERT_TRUE(RunUntil([&] { return a; }));
    engine->Step(1.0 / 60);
    EXPECT_EQ(overlay.currentLoaderType(), LOADER_TYPE::None);

    // Counted requests without an access; lowering below zero stays at zero.
    queue->ShowLoader(LOADER_TYPE::Normal);
    EXPECT_EQ(overlay.currentLoaderType(), LOADER_TYPE::Normal);
    queue->HideLoader(LOADER_TYPE::Normal);
    // One hide too many. If the counter went from 0 to -1, the ShowLoader below would bring it
    // only to 0 and the overlay would stay hidden.
    queue->HideLoader(LOADER_TYPE::Normal);
    EXPECT_EQ(queue->line(LOADER_TYPE::Normal)->loaderCounter, 0);
    EXPECT_EQ(overlay.currentLoaderType(), LOADER_TYPE::None);
    queue->ShowLoader(LOADER_TYPE::Normal);
    EXPECT_EQ(overlay.currentLoaderType(), LOADER_TYPE::Normal);

    // Background and None draw nothing.
    queue->ShowLoader(LOADER_TYPE::BackGound);
    EXPECT_EQ(overlay.registered.count(-1), 0u);
}

TEST_F(QueueTest, CancellingALineGivesUpItsCallAndFreesIt) {
    Delay("test/a", 200);
    int giveups = 0;
    auto call = ApiAccess::Create("test/a", AppValue(), nullptr, [&](const std::shared_ptr<Access>&) { ++giveups; });
    queue->AccessSet(call, LOADER_TYPE::Normal, false);
    // Lets the call start, so that the cancel hits a request under way with its answer still held
    // back.
    engine->Step(1.0 / 60);
    EXPECT_TRUE(queue->isProcess());
    // Takes effect at once: the give-up callback and the idle queue are checked without another
    // frame.
    queue->Cancel(LOADER_TYPE::Normal);
    EXPECT_EQ(giveups, 1);
    EXPECT_FALSE(queue->isProcess());
    EXPECT_EQ(app().rebootCount, 0);
    bool b = false;
    // A further call on the same line shows that the cancelled one no longer blocks it.
    queue->AccessSet(Call("test/b", &b), LOADER_TYPE::Normal, false);
    EXPECT_TRUE(RunUntil([&] { return b; }));
}
