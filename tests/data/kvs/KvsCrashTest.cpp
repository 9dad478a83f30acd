// A writer killed in the middle of a stream of store writes loses nothing it
// reported as committed, and leaves a database that opens and checks clean.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "data/kvs/AppKvsBase.h"
#include "data/sqlite/AppSqlite.h"
#include "tests/data/sqlite/SqliteTestSupport.h"

namespace {

// The text depends on i alone, so the parent can work out what the child must have stored without
// being sent it. For i = 0 the head "entry 0 " is 8 characters long, so the filler starts at 'a' +
// 8 = 'i'.
std::string Payload(int i) {
    std::string s = "entry " + std::to_string(i) + " ";
    while (s.size() < 1500) s += static_cast<char>('a' + (i + s.size()) % 26);
    return s;
}

// Runs until it is killed and must not return into the forked copy of the test. Exit code 2 stands
// for an exception, 3 for a failed report.
[[noreturn]] void WriterChild(const std::string& dir, int reportFd) {
    try {
        AppSqlite db(dir, "db/local.db", "");
        AppKvsBase store(db, "crash", "");
        for (int i = 0;; ++i) {
            store.SetString("k" + std::to_string(i), Payload(i));
            // Written after the document, so "last" never names a document that is not stored yet.
            store.SetInt("last", i);
            // Both writes returned: the document with k0..ki is committed.
            if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
        }
    } catch (...) {
        // _exit skips the exit handlers and static destructors that fork copied from the parent.
        _exit(2);
    }
}

}  // namespace

TEST(KvsCrashTest, KilledWriterLosesNoCommittedDocument) {
    for (int round = 0; round < 8; ++round) {
        auto dir = sqlite_test::ScratchDir("crash" + std::to_string(round));
        sqlite_test::CopyPreset("local.db", dir / "db/local.db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriterChild(dir.string(), fds[1]);
        }
        // While the parent held a write end, the draining read below would never see the end of
        // the pipe.
        close(fds[1]);
        int last = -1, got = 0, value = 0;
        // Round 0 waits for 10 reports and round 7 for 45; the sleep then grows by 333
        // microseconds a round, so the kills land at different points of a write.
        while (got < 10 + round * 5 && read(fds[0], &value, sizeof value) == sizeof value) {
            last = value;
            ++got;
        }
        usleep(static_cast<useconds_t>(round * 333));
        kill(child, SIGKILL);
        while (read(fds[0], &value, sizeof value) == sizeof value) last = value;  // reports sent before the kill
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        ASSERT_GE(last, 0);

        AppSqlite db(dir.string(), "db/local.db", "");
        AppDataPtr check = db.GetDataBySQL("PRAGMA integrity_check", {});
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->Item("integrity_check")->String(), "ok");
        AppKvsBase store(db, "crash", "");
        int stored = store.GetInt("last", -1);
        // More than the last report is fine: the child may die between a commit and its report.
        EXPECT_GE(stored, last) << "a reported write was lost in round " << round;
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(store.GetString("k" + std::to_string(i), std::nullopt), Payload(i))
                << "round " << round << " k" << i;
        std::filesystem::remove_all(dir);
    }
}
