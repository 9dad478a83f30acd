// The client recovering from damage in its data directory and from bad
// answers, and saying why when it cannot: each case runs the client's own
// start-up against the stand-in server, and ends in a working client on the
// next run or in a clear message with a non-zero exit.

#include "BuildPaths.h"
#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult Shell(const std::string& cmd) {
    RunResult r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

#ifdef APP_STANDIN_EXE
// A stand-in server process on a free port, stopped with the fixture.
class Standin {
public:
    explicit Standin(const fs::path& dir) {
        fs::create_directories(dir);
        const std::string portFile = (dir / "port").string();
        const std::string fixtures = std::string(APP_SOURCE_DIR) + "/fixtures";
        pid_ = fork();
        if (pid_ == 0) {
            FILE* out = std::freopen(portFile.c_str(), "w", stdout);
            (void)out;
            execl(APP_STANDIN_EXE, APP_STANDIN_EXE, "--port", "0", "--fixtures", fixtures.c_str(), (char*)nullptr);
            _exit(127);
        }
        for (int i = 0; i < 250 && port_ == 0; ++i) {
            usleep(20000);
            std::string text = ReadFile(portFile);
            if (!text.empty() && text.back() == '\n') port_ = std::atoi(text.c_str());
        }
    }
    ~Standin() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The stand-in's switchboard.
    bool Control(const std::string& what, const std::string& json) {
        httplib::Client cli("127.0.0.1", port_);
        cli.set_connection_timeout(2, 0);
        auto res = cli.Post(("/_standin/" + what).c_str(), json, "application/json");
        return res && res->status == 200;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("client-recovery-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        server_ = std::make_unique<Standin>(dir_ / "server");
        ASSERT_GT(server_->port(), 0);
    }
    void TearDown() override {
        server_.reset();
        fs::remove_all(dir_);
    }
    // Enough frames for a walk that meets one retry dialog and a month-long
    // login bonus on its way home.
    static constexpr int kFrames = 2400;
    RunResult Client(const std::string& extra = "") {
        return Shell(std::string(APP_CLIENT_EXE) + " --walk startup --frames " + std::to_string(kFrames) +
                     " --data-dir " + data().string() + " --server " + server_->url() + " " + extra);
    }
    fs::path data() const { return dir_ / "data"; }
    fs::path store() const { return data() / "persistent/AppTemp"; }
    // A first run that walks to home, so the store holds tables and databases.
    void FirstRun() {
        RunResult r = Client();
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_NE(r.output.find("walk: reached home"), std::string::npos) << r.output;
    }
    static bool LoggedIn(const RunResult& r) {
        return r.status == 0 && r.output.find("walk: reached home") != std::string::npos;
    }

    fs::path dir_;
    std::unique_ptr<Standin> server_;
};

TEST_F(RecoveryTest, DamagedStoredMasterTableIsFetchedAgain) {
    FirstRun();
    const fs::path table = store() / "json/m_config.json";
    const std::string good = ReadFile(table);
    ASSERT_GT(good.size(), 64u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = good;
    for (size_t i = 32; i < 48; ++i) flipped[i] = static_cast<char>(~flipped[i]);
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)}, {"16 bytes flipped", flipped}, {"emptied", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(table, c.bytes);
        RunResult r = Client();
        EXPECT_TRUE(LoggedIn(r)) << r.output;
        // Dropped when it was read; the next table update stores it again.
        RunResult next = Client();
        EXPECT_TRUE(LoggedIn(next)) << next.output;
        EXPECT_TRUE(ReadFile(table) == good) << "the table is stored again as the server sends it";
    }
}

// Damage that failed every start before: a preset fetched before the login
// (no content version to fetch it by yet) and a type directory that a file
// stands in. The first start after it reaches home, and so does the next.
TEST_F(RecoveryTest, DamagedPresetAndBlockedDirectoryAreRepairedAtTheNextStart) {
    FirstRun();
    const fs::path acb = store() / "cri_acb/preset_general.acb";
    const std::string goodAcb = ReadFile(acb);
    ASSERT_GT(goodAcb.size(), 16u);
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"the preset cue sheet's first 16 bytes flipped",
         [&] {
             std::string flipped = goodAcb;
             for (size_t i = 0; i < 16; ++i) flipped[i] = static_cast<char>(~flipped[i]);
             WriteFile(acb, flipped);
         },
         [&] { EXPECT_TRUE(ReadFile(acb) == goodAcb) << "the built-in copy is back"; }},
        {"the table directory replaced by a plain file",
         [&] {
             fs::remove_all(store() / "json");
             WriteFile(store() / "json", "x");
         },
         [&] {
             EXPECT_EQ(ReadFile(store() / "json.corrupt"), "x") << "moved aside, not deleted";
             EXPECT_TRUE(fs::is_regular_file(store() / "json/m_config.json"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        RunResult r = Client();
        EXPECT_TRUE(LoggedIn(r)) << r.output;
        EXPECT_EQ(r.output.find("データの取得に失敗しました"), std::string::npos) << r.output;
        c.check();
        RunResult next = Client();
        EXPECT_TRUE(LoggedIn(next)) << next.output;
    }
}

TEST_F(RecoveryTest, TableWithADuplicateKeyGivesTheErrorDialogNotACrash) {
    ASSERT_TRUE(server_->Control("master/revision", R"({"table":"m_config","list":[
        {"config_key":"CURE_SECOND_BP","config_value":"1"},{"config_key":"CURE_SECOND_BP","config_value":"2"}]})"));
    RunResult r = Client();
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("client: dialog \"確認\": データの取得に失敗しました。"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("start-up failed: the start-up walk did not reach home"), std::string::npos) << r.output;
    // Ended cleanly, whether its frames ran out or the walk gave up first.
    EXPECT_NE(r.output.find("client: ran "), std::string::npos) << r.output;
    // The refused table stays in the store until it is fetched again: the
    // next start must get as far as fetching it, to the same dialog, rather
    // than fail every screen that reads it.
    RunResult next = Client();
    EXPECT_EQ(next.status, 1) << next.output;
    EXPECT_NE(next.output.find("client: dialog \"確認\": データの取得に失敗しました。"), std::string::npos)
        << next.output;
    EXPECT_EQ(next.output.find("FE31001"), std::string::npos) << next.output;
}

TEST_F(RecoveryTest, DamagedDatabaseIsMovedAsideAndCopiedAgain) {
    FirstRun();
    std::mt19937 random(28);
    for (const char* name : {"local.db", "user.db"}) {
        SCOPED_TRACE(name);
        const fs::path db = store() / "db" / name;
        std::string noise(static_cast<size_t>(fs::file_size(db)), '\0');
        for (char& ch : noise) ch = static_cast<char>(random());
        WriteFile(db, noise);
        RunResult r = Client();
        EXPECT_TRUE(LoggedIn(r)) << r.output;
        EXPECT_EQ(r.output.find("FE11200"), std::string::npos) << r.output;
        EXPECT_TRUE(ReadFile(db.string() + ".corrupt") == noise);
        EXPECT_EQ(ReadFile(db).substr(0, 16), std::string("SQLite format 3\0", 16));
        EXPECT_TRUE(LoggedIn(Client()));
    }
}

TEST_F(RecoveryTest, StartUpFailuresEndWithAReasonAndANonZeroCode) {
    // The server refuses every command.
    ASSERT_TRUE(server_->Control("fault", R"({"key":"*","http_status":503})"));
    RunResult refused = Client();
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("client: start-up failed: the start-up walk did not reach home"), std::string::npos)
        << refused.output;

    // A data directory that is a file.
    fs::create_directories(dir_);
    WriteFile(dir_ / "plain-file", "x");
    RunResult badDir = Shell(std::string(APP_CLIENT_EXE) + " --frames 5 --data-dir " + (dir_ / "plain-file").string());
    EXPECT_EQ(badDir.status, 1) << badDir.output;
    EXPECT_NE(badDir.output.find("start-up failed: the data directory"), std::string::npos) << badDir.output;
    EXPECT_EQ(badDir.output.find("ran "), std::string::npos) << "checked before start-up: " << badDir.output;
}
#endif

TEST(ClientCommandLineErrors, RefusedBeforeAnythingRuns) {
    struct Case {
        const char* command;
        int status;
        const char* message;
    };
    const std::string client = APP_CLIENT_EXE;
    const Case cases[] = {
        {"--data-dir \"\"", 2, "--data-dir needs a directory"},
        // No display at all: the video layer falls back to one that shows nothing.
        {"--window --frames 2 --data-dir /tmp/client-no-display", 1, "--window needs a display"},
    };
    for (const Case& c : cases) {
        RunResult r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + client + " " + c.command);
        EXPECT_EQ(r.status, c.status) << c.command << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.command << ": " << r.output;
    }
    fs::remove_all("/tmp/client-no-display");
}

#ifdef APP_STANDIN_EXE
TEST(StandinExecutable, RefusesAPortInUseAndBadArguments) {
    const fs::path dir = fs::temp_directory_path() / ("standin-args-" + std::to_string(::getpid()));
    Standin first(dir);
    ASSERT_GT(first.port(), 0);
    const std::string standin = APP_STANDIN_EXE;
    const std::string fixtures = std::string(APP_SOURCE_DIR) + "/fixtures";
    struct Case {
        std::string args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"--port " + std::to_string(first.port()), 1, "cannot bind 127.0.0.1:"},
        {"--port 70000", 2, "--port takes a number from 0"},
        {"--port 80x", 2, "not \"80x\""},
        {"--port -1", 2, "--port takes a number"},
        {"--time 2026-13-01", 2, "--time takes a time as \"yyyy-MM-dd HH:mm:ss\""},
        {"--time \"2026-02-30 10:00:00\"", 2, "--time takes a time"},
    };
    for (const Case& c : cases) {
        RunResult r = Shell("timeout 10 " + standin + " --fixtures " + fixtures + " " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
    }
    fs::remove_all(dir);
}
// The walk answers drawn dialogs as a player would: a login that fails once
// is retried from the retry dialog (after its countdown) and reaches home; a
// maintenance answer's dialog leads to the maintenance page, where it stops.
TEST_F(RecoveryTest, TheWalkRetriesAFailedLoginAndStopsAtMaintenance) {
    ASSERT_TRUE(server_->Control("fault", R"({"key":"auth/login","http_status":500,"times":1})"));
    RunResult retried = Client();
    EXPECT_TRUE(LoggedIn(retried)) << retried.output;
    EXPECT_NE(retried.output.find("pressing リトライ"), std::string::npos) << retried.output;

    ASSERT_TRUE(server_->Control(
        "fault", R"({"key":"auth/login","status":210,"message":"ただいまメンテナンス中です。","times":1})"));
    const fs::path shots = dir_ / "maintenance-shots";
    RunResult stopped = Client("--screenshot-dir " + shots.string());
    EXPECT_EQ(stopped.status, 1) << stopped.output;
    EXPECT_NE(stopped.output.find("walk: on maintenance"), std::string::npos) << stopped.output;
    EXPECT_NE(stopped.output.find("the server is under maintenance"), std::string::npos) << stopped.output;
    bool pictured = false;
    for (const auto& e : fs::directory_iterator(shots))
        pictured |= e.path().filename().string().find("-maintenance.png") != std::string::npos;
    EXPECT_TRUE(pictured);
}

#endif

}  // namespace
