// The client executable as a user runs it: flags, a short headless run, a
// screenshot, and clear refusals of bad arguments.

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunClient(const std::string& args) {
    std::string cmd = std::string(APP_CLIENT_EXE) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(ClientExecutable, HeadlessRunStopsCleanlyAndWritesScreenshot) {
    auto dir = TempDir("client-run");
    auto shot = dir / "shot.png";
    RunResult r = RunClient("--headless --frames 5 --data-dir " + dir.string() + " --screenshot " + shot.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ran 5 frames"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    EXPECT_EQ(std::filesystem::status(dir).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    std::filesystem::remove_all(dir);
}

TEST(ClientExecutable, FirstStartCopiesThePresetsIntoTheStore) {
    auto dir = TempDir("client-presets");
    RunResult r = RunClient("--frames 30 --data-dir " + dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    for (const char* rel : {"db/local.db", "db/user.db", "cri_acb/preset_general.acb", "cri_acb/preset_general.awb"})
        EXPECT_TRUE(std::filesystem::exists(dir / "persistent/AppTemp" / rel)) << rel;
    std::filesystem::remove_all(dir);
}

#ifdef APP_STANDIN_EXE
// The stand-in server as its own process, as scripts/run starts it.
class StandinProcess {
public:
    // `extra`: one more option with its value for the stand-in ("--tutorial-step 1001").
    explicit StandinProcess(const std::filesystem::path& dir, std::pair<std::string, std::string> extra = {}) {
        std::filesystem::create_directories(dir);
        const std::string portFile = (dir / "port").string();
        const std::string fixtures = std::string(APP_SOURCE_DIR) + "/fixtures";
        pid_ = fork();
        if (pid_ == 0) {
            FILE* out = std::freopen(portFile.c_str(), "w", stdout);
            (void)out;
            if (extra.first.empty())
                execl(APP_STANDIN_EXE, APP_STANDIN_EXE, "--port", "0", "--fixtures", fixtures.c_str(), (char*)nullptr);
            else
                execl(APP_STANDIN_EXE, APP_STANDIN_EXE, "--port", "0", "--fixtures", fixtures.c_str(),
                      extra.first.c_str(), extra.second.c_str(), (char*)nullptr);
            _exit(127);
        }
        for (int i = 0; i < 200 && port_.empty(); ++i) {
            usleep(20000);
            if (FILE* f = std::fopen(portFile.c_str(), "r")) {
                char buf[32] = {};
                if (std::fgets(buf, sizeof buf, f)) port_ = std::to_string(std::atoi(buf));
                std::fclose(f);
                if (port_ == "0") port_.clear();
            }
        }
    }
    ~StandinProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string url() const { return "http://127.0.0.1:" + port_; }
    bool started() const { return pid_ > 0 && !port_.empty(); }

private:
    pid_t pid_ = -1;
    std::string port_;
};

std::vector<std::string> Pictures(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A new player on a fresh device walks splash -> title -> agreement -> login
// -> prepare -> home by touches; the same device's second start logs in
// without the agreement.
TEST(ClientExecutable, WalksTheStartupFlowToHomeByTouches) {
    auto dir = TempDir("client-walk");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    const std::string data = (dir / "data").string();
    RunResult first = RunClient("--walk startup --screenshot-dir " + (dir / "first").string() + " --data-dir " + data +
                                " --server " + server.url());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("walk: reached home"), std::string::npos) << first.output;
    // Home explains itself the first time, in two counted pages.
    EXPECT_EQ(Pictures(dir / "first"),
              (std::vector<std::string>{"01-splash.png", "02-title.png", "03-agreement.png", "04-prepare.png",
                                        "05-home-explain-1.png", "06-home-explain-2.png", "07-home.png"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/persistent/AppTemp/json/m_config.json"));
    EXPECT_GT(std::filesystem::file_size(dir / "first/07-home.png"), 1000u);
    // What the mixer played, screen by screen: the title's music (from the
    // preset sheet) and voice, the login bonus's button effects over the music.
    EXPECT_NE(first.output.find("walk: heard on title: BGM VOICE"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("walk: heard on login-bonus: BGM SE"), std::string::npos) << first.output;
    // Every dialog is echoed with the title it shows, also those that draw
    // their title themselves: the agreement's document, the news.
    EXPECT_NE(first.output.find("client: dialog \"利用規約\": "), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("client: dialog \"お知らせ\": "), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("client: dialog \"\""), std::string::npos) << first.output;

    RunResult again = RunClient("--walk startup --screenshot-dir " + (dir / "again").string() + " --data-dir " + data +
                                " --server " + server.url());
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("walk: on agreement"), std::string::npos) << again.output;
    EXPECT_EQ(Pictures(dir / "again"),
              (std::vector<std::string>{"01-splash.png", "02-title.png", "03-prepare.png", "04-home.png"}));
    std::filesystem::remove_all(dir);
}

// A new player in the tutorial: the favourite pick, its profile and
// confirmation, the tutorial's explanation pages on home, and home once the
// last step request has ended the tutorial (the walk ends only then), where
// home's own explanation opens.
TEST(ClientExecutable, WalksTheTutorialToItsEndByTouches) {
    auto dir = TempDir("client-tutorial");
    StandinProcess server(dir, {"--tutorial-step", "1001"});
    ASSERT_TRUE(server.started());
    RunResult r = RunClient("--walk tutorial --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                            (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("walk: reached home"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("client: dialog \"確認\": 星野 ひかり / でよろしいですか？"), std::string::npos)
        << r.output;
    EXPECT_EQ(
        Pictures(dir / "shots"),
        (std::vector<std::string>{"01-splash.png", "02-title.png", "03-agreement.png", "04-prepare.png",
                                  "05-favorite.png", "06-profile.png", "07-confirm.png", "08-explain.png",
                                  "09-explain.png", "10-home.png", "11-home-explain-1.png", "12-home-explain-2.png"}));
    std::filesystem::remove_all(dir);
}

// From home through the shop by touches: the birthday gate, one purchase,
// two purchases the server does not finish, and their restore.
TEST(ClientExecutable, WalksTheShopThroughTheGateAPurchaseAndARestore) {
    auto dir = TempDir("client-shop-walk");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult r = RunClient("--walk shop --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                            (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("walk: shop bought and restored"), std::string::npos) << r.output;
    for (const char* shot : {"shop-01-shop-birthday.png", "shop-04-shop-list.png", "shop-07-shop-complete.png",
                             "shop-10-shop-restore.png", "shop-12-shop-restored-2.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / shot)) << shot;
    std::filesystem::remove_all(dir);
}

// From home through the card page by touches: the lists, a card's detail, one
// card's enhancement to the level cap (which takes the player back to the
// list), its awakening and the album, over the loopback stand-in.
TEST(ClientExecutable, WalksTheCardPageByTouches) {
    auto dir = TempDir("client-cards");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk cards --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went through the card page"), std::string::npos) << run.output;
    // One picture per screen in order; a screen passed on the way (the panel
    // between the confirmation and the result) may add one more.
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("cards-", 0) == 0) screens.push_back(shot.substr(9, shot.size() - 13));
    size_t at = 0;
    for (const char* want : {"card-top",
                             "card-list-all",
                             "card-detail",
                             "card-full-view",
                             "card-detail",
                             "card-list-all",
                             "card-top",
                             "card-list-enhance",
                             "card-enhance",
                             "card-enhance-chosen",
                             "card-enhance-confirm",
                             "card-enhance-result",
                             "card-list-enhance",
                             "card-list-awakening",
                             "card-awakening",
                             "card-awakening-confirm",
                             "card-awakening",
                             "card-list-awakening",
                             "card-top",
                             "card-album",
                             "card-album-all"}) {
        while (at < screens.size() && screens[at] != want) ++at;
        EXPECT_LT(at, screens.size()) << want << " missing, run:\n" << run.output;
        ++at;
    }
    std::filesystem::remove_all(dir);
}

// From home through the chara screens by touches: the list and its two
// switches, a profile's tabs, the reward list, a gift with its two notices,
// the card change and the grow board with a released panel and the next
// sheet's modal.
TEST(ClientExecutable, WalksTheCharaScreensByTouches) {
    auto dir = TempDir("client-chara");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk chara --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went through the chara screens"), std::string::npos) << run.output;
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("chara-", 0) == 0) screens.push_back(shot.substr(9, shot.size() - 13));
    size_t at = 0;
    for (const char* want : {"chara-top", "chara-top-released", "chara-top-power", "chara-profile",
                             "chara-profile-profile", "chara-profile-intro", "chara-reward-list", "chara-gift-chosen",
                             "chara-rank-up", "chara-released", "chara-card-change", "chara-growboard-chosen",
                             "chara-growboard-confirm", "chara-growboard-sheet", "chara-profile"}) {
        while (at < screens.size() && screens[at] != want) ++at;
        EXPECT_LT(at, screens.size()) << want << " missing, run:\n" << run.output;
        ++at;
    }
    std::filesystem::remove_all(dir);
}

// From home through the team editor by touches: the automatic build, the
// save and the lending choice, then a slot's power detail on both tabs and
// its main card's detail by long presses, the slot's card list and its chara
// choice.
TEST(ClientExecutable, WalksTheTeamEditorByTouches) {
    auto dir = TempDir("client-teams");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk teams --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went through the team editor"), std::string::npos) << run.output;
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("teams-", 0) == 0) screens.push_back(shot.substr(9, shot.size() - 13));
    size_t at = 0;
    for (const char* want :
         {"card-top", "team-2-auto-set", "team-2-saved", "team-2-lent", "team-2-power-detail",
          "team-2-power-detail-skills", "team-2-card-detail", "team-2-card-choice", "team-2-chara-select"}) {
        while (at < screens.size() && screens[at] != want) ++at;
        EXPECT_LT(at, screens.size()) << want << " missing, run:\n" << run.output;
        ++at;
    }
    std::filesystem::remove_all(dir);
}

// From home through the sidebar and the main menu by touches: the sidebar
// unfolds, the menu opens, the settings show each tab over it, both
// questions are asked and cancelled, everything folds away again, and the
// help is read from the menu down to one entry and back home.
// Every setting changed by the mouse and read back from the stores.
TEST(ClientExecutable, WalksEverySettingByTheMouseAndReadsItBack) {
    auto dir = TempDir("client-settings");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk settings --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: changed every setting and read each back"), std::string::npos) << run.output;
    std::vector<std::string> shots;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("settings-", 0) == 0) shots.push_back(shot);
    EXPECT_EQ(shots, (std::vector<std::string>{"settings-01-config-sound.png", "settings-02-config-push.png",
                                               "settings-03-config-system.png"}));
    std::filesystem::remove_all(dir);
}

TEST(ClientExecutable, WalksTheSidebarAndTheMainMenuByTouches) {
    auto dir = TempDir("client-menus");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk menus --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went through the sidebar and the main menu"), std::string::npos) << run.output;
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("menus-", 0) == 0) screens.push_back(shot.substr(9, shot.size() - 13));
    EXPECT_EQ(screens, (std::vector<std::string>{"home",          "home-sidebar",
                                                 "menu",          "config-sound",
                                                 "config-push",   "config-system",
                                                 "menu",          "title-question",
                                                 "menu",          "download-question",
                                                 "menu",          "home-sidebar",
                                                 "home",          "home-sidebar",
                                                 "menu",          "explain-1",
                                                 "explain-2",     "help-top",
                                                 "explain-1",     "explain-balloon",
                                                 "help-category", "help-detail",
                                                 "help-category", "help-top",
                                                 "home",          "news",
                                                 "news-defects",  "news-detail",
                                                 "news-defects",  "news",
                                                 "news-detail",   "news",
                                                 "news-detail",   "quest-area",
                                                 "home",          "home-sidebar",
                                                 "menu",          "friend-top",
                                                 "friend-apply",  "friend-approve",
                                                 "friend-top",    "friend-search",
                                                 "friend-top",    "friend-list",
                                                 "friend-top",    "home",
                                                 "home-sidebar",  "menu",
                                                 "transfer-top",  "transfer-create",
                                                 "transfer-top",  "transfer-connect",
                                                 "transfer-top",  "home"}))
        << run.output;
    std::filesystem::remove_all(dir);
}

// From home through the rewards screens by touches: the present box, one
// exchange in the exchange shop with its confirmation and result, two tabs
// of the item list, and the mission page's rewards.
TEST(ClientExecutable, WalksTheRewardsScreensByTouches) {
    auto dir = TempDir("client-rewards");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk rewards --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went through the rewards screens"), std::string::npos) << run.output;
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("rewards-", 0) == 0) screens.push_back(shot.substr(11, shot.size() - 15));
    EXPECT_EQ(screens,
              (std::vector<std::string>{"home", "present", "home", "home-sidebar", "exchange", "exchange-confirm",
                                        "exchange-result", "exchange", "home", "home-sidebar", "menu", "item-list-0",
                                        "item-list-4", "home", "missions", "missions-received"}))
        << run.output;
    std::filesystem::remove_all(dir);
}

// From home through the story menus to an episode, its side menu (auto,
// the backlog, the settings and their cancel, the skip confirmation) and
// back on the episode list, by touches against the stand-in.
TEST(ClientExecutable, WalksAStoryEpisodeFromTheMenusByTouches) {
    auto dir = TempDir("client-story");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk story --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: read an episode and came back to its list"), std::string::npos) << run.output;
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("story-", 0) == 0) screens.push_back(shot.substr(9, shot.size() - 13));
    size_t at = 0;
    for (const char* want : {"story-menu", "story-chapters", "story-episodes", "story-viewer", "story-viewer-auto",
                             "story-viewer-log", "story-config", "story-skip", "story-episodes"}) {
        while (at < screens.size() && screens[at] != want) ++at;
        EXPECT_LT(at, screens.size()) << want << " missing, run:\n" << run.output;
        ++at;
    }
    std::filesystem::remove_all(dir);
}

// The gachas from home by touches: a seeded ten-card draw through the
// confirm modal and the card show, back on the list, then one by ticket, and
// the cross-fade from one package gacha to the other.
TEST(ClientExecutable, WalksAGachaDrawOfTenAndOfOneByTouches) {
    auto dir = TempDir("client-gacha");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk gacha --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(
        run.output.find("walk: drew ten cards and one, came back to the gacha list and went through its packages"),
        std::string::npos)
        << run.output;
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("gacha-", 0) == 0) screens.push_back(shot.substr(9, shot.size() - 13));
    size_t at = 0;
    for (const char* want :
         {"gacha-top-1", "gacha-confirm", "gacha-touch", "gacha-detail-0-in", "gacha-result", "gacha-top-1",
          "gacha-touch", "gacha-result", "gacha-top-1", "gacha-top-2", "gacha-package-fade", "gacha-top-3"}) {
        while (at < screens.size() && screens[at] != want) ++at;
        EXPECT_LT(at, screens.size()) << want << " missing, run:\n" << run.output;
        ++at;
    }
    std::filesystem::remove_all(dir);
}

// The versus page by its id and through it by touches: top, matching and its
// question (cancelled, then confirmed), the mock battle, the result, a fresh
// top whose points dialog leads to the reward modal, and the reward list and
// back to a top that greets no more; nothing of it asks the server.
TEST(ClientExecutable, WalksTheRoomFromTheFooterByTouches) {
    auto dir = TempDir("client-room");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk room --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went through the room"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("walk: characters sit on the sofa"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("walk: the view slid"), std::string::npos) << run.output;
    // The characters' way to the sofa and their sitting are pictured when
    // they last long enough on a loaded machine.
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("room-", 0) == 0 && shot.find("room-link-") == std::string::npos)
            screens.push_back(shot.substr(8, shot.size() - 12));
    // A character lifted, the cut-away on and off, the sofa's action chosen
    // from its menu, one piece bought into storage from its placement; the
    // storage opened and closed, a stored piece taken into its placement,
    // dragged to a free cell and placed, the other sold in sale mode, the
    // storage extended; a character
    // taken out of the room and another costume worn; the room shared; a
    // lifted piece dragged to the screen's edge, the view sliding after it,
    // and put back; a piece turned where it stands, home.
    // clang-format off
    EXPECT_EQ(screens, (std::vector<std::string>{
        "home", "room", "room-holding", "room", "room-cutaway", "room", "room-selected", "room",
        "room-menu", "room-shop", "room-placing", "room-shop-confirm", "room-shop-bought", "room",
        "room-menu", "room-storage", "room",
        "room-menu", "room-storage", "room-placing", "room-placing-free", "room",
        "room-menu", "room-storage", "room-storage-sale", "room-storage-sale-picked", "room-sale-confirm", "room-sold", "room",
        "room-menu", "room-storage", "room-storage-extend", "room-storage-extended", "room-storage", "room",
        "room-menu", "room-chara-select", "room-chara-select-changed",
        "room-costume-list", "room-costume-change", "room-costume-change-picked", "room-costume-list",
        "room-menu", "room-shared", "room",
        "room-selected", "room-moving", "room-moving-slid", "room",
        "room-selected", "room-moving", "room-moving-turned", "room", "home"}))
        << run.output;
    // clang-format on
    // Each of the room's requests went out, the sale's money is the one
    // vase's price more, and the shared picture lies in the application's
    // own temporary cache.
    for (const char* line :
         {"walk: sent room/shop/buy", "walk: sent room/shop/sell", "walk: sent room/status/extend_capacity",
          "walk: sent room/status/change_chara", "walk: sent room/status/change_chara_costume",
          "walk: sent room/status/update_room", "walk: sold, coin 11700 -> 11800",
          "walk: shared the room's picture from the temporary cache"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " missing, run:\n" << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "shots" / "shared-room.png"));
    std::filesystem::remove_all(dir);
}

TEST(ClientExecutable, WalksTheVersusPageByTouches) {
    auto dir = TempDir("client-versus");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk versus --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went through the versus page"), std::string::npos) << run.output;
    std::vector<std::string> screens;
    for (const std::string& shot : Pictures(dir / "shots"))
        if (shot.rfind("versus-", 0) == 0) screens.push_back(shot.substr(10, shot.size() - 14));
    size_t at = 0;
    for (const char* want : {"pvp-top", "pvp-matching", "pvp-matching-confirm", "pvp-matching", "pvp-matching-confirm",
                             "pvp-battle", "pvp-battle-dialog", "pvp-result", "pvp-result-dialog", "pvp-points-dialog",
                             "pvp-reward-modal", "pvp-top", "pvp-reward-list", "pvp-top"}) {
        while (at < screens.size() && screens[at] != want) ++at;
        EXPECT_LT(at, screens.size()) << want << " missing, run:\n" << run.output;
        ++at;
    }
    std::filesystem::remove_all(dir);
}

// From home on: the first entry's news over home's explanation, the next character, the idle zoom
// and back, the profile and its copy dialog, the home team and its
// background choice, all by touches against the stand-in.
TEST(ClientExecutable, WalksTheHomeScreenAndItsPanelsByTouches) {
    auto dir = TempDir("client-home-walk");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult r = RunClient("--walk home --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                            (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(
        Pictures(dir / "shots"),
        (std::vector<std::string>{"01-splash.png", "02-title.png", "03-agreement.png", "04-prepare.png",
                                  "05-home-news.png", "06-home-explain-1.png", "07-home-explain-2.png", "08-home.png",
                                  "09-home-next.png", "10-home-zoom.png", "11-home-back.png", "12-profile.png",
                                  "13-profile-copy.png", "14-team.png", "15-team-background.png", "16-team-back.png"}));
    EXPECT_NE(r.output.find("以下のIDをコピーしました。"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}
#endif

TEST(ClientExecutable, HelpAndBadArguments) {
    RunResult help = RunClient("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
    // How to play, for a person who only has the command.
    for (const char* says : {"the mouse is the finger", "Escape is the device's back key", "closing the window quits",
                             "standin --port", "--window --server"})
        EXPECT_NE(help.output.find(says), std::string::npos) << says;

    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames ten", "non-negative whole number"},
        {"--frames -3", "non-negative whole number"},
        {"--server ftp://x", "http:// or https://"},
        {"--nope", "unknown argument \"--nope\""},
        {"--walk nowhere", "--walk knows only"},
        {"--quests 10101,,10102", "non-negative whole number"},
        {"--quests 0", "quest ids separated by commas"},
    };
    for (const auto& c : cases) {
        RunResult r = RunClient(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
    }
    RunResult badSettings =
        RunClient("--frames 1 --security-file /nonexistent/security.conf --data-dir " + TempDir("client-bad").string());
    EXPECT_EQ(badSettings.status, 1);
    EXPECT_NE(badSettings.output.find("/nonexistent/security.conf"), std::string::npos) << badSettings.output;
}

TEST(ClientCommandLine, ServerAddressLosesTrailingSlashes) {
    CommandLine c = CommandLine::Parse({"--server", "http://127.0.0.1:9000//", "--window"});
    EXPECT_EQ(c.serverUrl, "http://127.0.0.1:9000");
    EXPECT_TRUE(c.window);
    EXPECT_FALSE(c.headless);
}

// The development board from the command line: a development client walks
// to it and takes its pictures; any other client refuses the option.
TEST(ClientExecutable, OpensTheDevelopmentBoardOnlyInADevelopmentBuild) {
    auto dir = TempDir("client-quest-harness");
    constexpr bool development =
#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
        true;
#else
        false;
#endif
    if (!development) {
        RunResult run = RunClient("--dev-quest-harness --data-dir " + (dir / "data").string());
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("exists only in development builds"), std::string::npos) << run.output;
        std::filesystem::remove_all(dir);
        return;
    }
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--dev-quest-harness --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went over the development board"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots")) << run.output;
    std::filesystem::remove_all(dir);
}

}  // namespace

// From home on: the board of a new run, auto play switched on by a touch,
// the first zone's waves and the change into the danger zone.
TEST(ClientExecutable, WalksTheQuestBoardThroughItsFirstZone) {
    auto dir = TempDir("client-quest");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk quest --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went over the quest board"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("walk: board select zone 2 wave 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("walk: tap mass"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("walk: battle won, the trust overlay is tapped"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("walk: back on the board after the battle"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("did not take the touch"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

// From home on, by the mouse: every quest the area map offers is started
// and played to its result, each with its list, board, battle and result
// pictures; the pin of an event the player has not entered sends them to
// the event's page first, which enters them. Five client runs share the
// offered quests between them, so that each stays within a test's time (the
// sanitizer build's too).
namespace {

struct FirstPlayRun {
    const char* name;
    const char* quests;   // the --quests choice
    const char* summary;  // the walk's closing count
};

void PrintTo(const FirstPlayRun& run, std::ostream* os) { *os << run.quests; }

class FirstPlayWalkTest : public testing::TestWithParam<FirstPlayRun> {};

// Both areas' pins of the sample world, as the map lists them; 30101 is the
// open event's.
const std::vector<std::string> kOfferedQuests = {"10103", "10102", "10101", "10202",
                                                 "10201", "30101", "20101", "20201"};
const FirstPlayRun kFirstPlayRuns[] = {
    {"MusicRoom", "10103,10102", "walk: played 2 of the 2 quests; not entered from the map: none"},
    {"MusicRoomAndFountain", "10101,10202", "walk: played 2 of the 2 quests; not entered from the map: none"},
    {"Fountain", "10201", "walk: played 1 of the 1 quests; not entered from the map: none"},
    {"Event", "30101", "walk: played 1 of the 1 quests; not entered from the map: none"},
    {"ExtraArea", "20101,20201", "walk: played 2 of the 2 quests; not entered from the map: none"}};

std::vector<std::string> SplitIds(const std::string& text, char by) {
    std::vector<std::string> ids;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(by, at), text.size());
        if (end > at) ids.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return ids;
}

TEST(FirstPlayWalkRuns, TogetherPlayEveryOfferedQuest) {
    std::vector<std::string> all;
    for (const FirstPlayRun& run : kFirstPlayRuns)
        for (const std::string& id : SplitIds(run.quests, ',')) all.push_back(id);
    EXPECT_EQ(all, kOfferedQuests);
}

TEST_P(FirstPlayWalkTest, PlaysItsOfferedQuestsToTheirResults) {
    auto dir = TempDir("client-first-play");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run =
        RunClient("--walk first-play --quests " + std::string(GetParam().quests) + " --screenshot-dir " +
                  (dir / "shots").string() + " --data-dir " + (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: went through every offered quest"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(GetParam().summary), std::string::npos) << run.output;
    const std::string offers = "walk: the map offers ";
    const size_t at = run.output.find(offers);
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    EXPECT_EQ(SplitIds(line.substr(line.find(':', offers.size()) + 1), ' '), kOfferedQuests) << line;
    const std::vector<std::string> shots = Pictures(dir / "shots");
    auto pictured = [&shots](const std::string& suffix) {
        return std::any_of(shots.begin(), shots.end(), [&](const std::string& s) {
            return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    };
    for (const std::string& quest : SplitIds(GetParam().quests, ',')) {
        if (quest == "30101") {
            // Not entered yet: the first press of its pin enters the event
            // through its page, and the second leads to the quest.
            EXPECT_NE(run.output.find("walk: the pin of quest 30101 opened its event's page first"), std::string::npos)
                << run.output;
            EXPECT_TRUE(pictured("-event-page.png"));
            EXPECT_TRUE(pictured("-q30101-event-result.png")) << "the event's points after the quest";
        }
        EXPECT_NE(run.output.find("walk: played quest " + quest + " to its result"), std::string::npos) << quest << "\n"
                                                                                                        << run.output;
        for (const char* kind : {"list", "board", "battle", "result"})
            EXPECT_TRUE(pictured("-q" + quest + "-" + kind + ".png")) << quest << " " << kind;
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Parts, FirstPlayWalkTest, testing::ValuesIn(kFirstPlayRuns),
                         [](const testing::TestParamInfo<FirstPlayRun>& info) { return info.param.name; });

}  // namespace

// From home on: a cleared quest skipped through the ticket modal to its
// result and back to the map, then started through the supporter and the
// team selection onto the board.
TEST(ClientExecutable, WalksAQuestSkipToItsResultAndAStartOntoTheBoard) {
    auto dir = TempDir("client-quest-start");
    StandinProcess server(dir);
    ASSERT_TRUE(server.started());
    RunResult run = RunClient("--walk quest-start --screenshot-dir " + (dir / "shots").string() + " --data-dir " +
                              (dir / "data").string() + " --server " + server.url());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walk: skipped a quest to its result and started it onto the board"), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "quest-start-03-quest-result-wait.png")) << run.output;
    std::filesystem::remove_all(dir);
}
