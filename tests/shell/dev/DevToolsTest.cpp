// The developer tools: the common switch, the log page's ring and counts,
// the capture's finger rule and names, the time machine's fields and carries,
// and the environment chooser's choices.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/LayerServices.h"
#include "data/define/AppConfig.h"
#include "data/prefs/UserPrefs.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "net/access/DefineAppAccess.h"
#include "shell/dev/DebugUtil.h"
#include "shell/dev/tools/DebugCaptureScreenShot.h"
#include "shell/dev/tools/DebugControls.h"
#include "BuildPaths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "shell/startup/StartupViews.h"
#include "frame/options/ShellOptions.h"
#include "shell/dev/tools/DebugMenu.h"
#include "shell/dev/tools/DebugShells.h"
#include "shell/dev/tools/DebugTimeMachine.h"

namespace {

using Corvane::DebugGui;
using Corvane::DebugMenu;
using Corvane::DebugMenuContents_Log;
using Corvane::EngineLogType;
using Log = DebugMenuContents_Log;

TEST(DebugUtil, EveryControlIsSwitchedOffAndHidesItself) {
    using S = DebugUtil::USER_STATUS;
    for (S s : {S::ALL, S::LOGINED, S::ONLY_TUTORIAL, S::ONLY_TUTORIAL_END}) EXPECT_FALSE(DebugUtil::IsEnableObject(s));
    Engine engine;
    SceneObject* button = SceneObject::Create("DebugButton");
    button->AddComponent<DebugButton>()->userStatus = S::ALL;
    SceneObject* drop = SceneObject::Create("DebugSelectEnvironment");
    drop->AddComponent<DebugSelectEnvironment>();
    // No frame has been stepped since the components were added, so each control hides its object
    // at once and not at its first update.
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(drop->activeSelf());
    SceneObject* other = SceneObject::Create("Other");
    // For an object that isn't allowed, the call returns false and destroys it rather than only
    // switching it off, so a caller must not go on using the pointer. Only the destroyed flag is
    // read here, before any frame runs.
    EXPECT_FALSE(DebugUtil::SetActiveObject(other, S::LOGINED));
    EXPECT_TRUE(other->isDestroyed());
}

TEST(DebugMenuLog, RingKeepsTheNewestHundredAndCountsAddUp) {
    Log page;
    // The page takes its time text from this replaceable function; a fixed one makes the stored
    // date comparable. It has to be set before the first message, because the date is stored with
    // the entry.
    page.now = [] { return std::string("2026/12/27 10:00:00"); };
    // RaiseLog is static and names no page, so a page receives messages only once Initialize has
    // run.
    page.Initialize();
    // 101 messages: every third an error, every fifth a warning, else a log;
    // the first (an error) is pushed out by the last.
    const EngineLogType kinds[] = {EngineLogType::Error, EngineLogType::Log, EngineLogType::Warning,
                                   EngineLogType::Assert, EngineLogType::Exception};
    // The kind follows i % 5, so the 101 messages hold 21 of kind Error (0, 5, ... 100) and 20 of
    // each other kind. Message 0 is dropped, which leaves 20 Error, 20 Assert and 20 Exception,
    // together the 60 below.
    for (int i = 0; i < 101; ++i) DebugMenu::RaiseLog("  message " + std::to_string(i) + "\n", "at f()", kinds[i % 5]);
    ASSERT_EQ(page.logList().size(), 100u);
    const auto& n = page.logNum();
    // The counts must go down when the ring drops an entry; otherwise they would add up to 101
    // while the list holds 100.
    EXPECT_EQ(n[0] + n[1] + n[2], 100);
    EXPECT_EQ(n[0], 20);  // Log
    EXPECT_EQ(n[1], 20);  // Warning
    EXPECT_EQ(n[2], 60);  // Error, Assert, Exception (one of 61 pushed out)
    const Log::LogData& oldest = page.logList().front();
    // Message 1 is of kind Log, stored under the heading "[Info]" on a line of its own. The spaces
    // before the text and the newline after it are trimmed.
    EXPECT_EQ(oldest.message, "[Info]\nmessage 1");
    EXPECT_EQ(oldest.date, "[2026/12/27 10:00:00]");
    EXPECT_EQ(oldest.stackTrace, "at f()");

    DebugGui gui;
    gui.Begin();
    page.DrawHeader(gui);
    // The header is one single item, and its error figure includes asserts and exceptions.
    ASSERT_EQ(gui.items().size(), 1u);
    EXPECT_EQ(gui.items()[0].text, "60個のエラーログ");
    gui.Begin();
    page.DrawContents(gui, Rect{});
    std::vector<std::string> texts;
    for (const auto& item : gui.items()) texts.push_back(item.text);
    // Items are found by their position in the pass, so a new control drawn ahead of the counters
    // shifts these indices, and also the index pressed in the clearing test.
    EXPECT_EQ(texts[3], "I:20");
    EXPECT_EQ(texts[4], "W:20");
    EXPECT_EQ(texts[5], "E:60");
    // Newest first, each as its first two lines joined.
    auto first = std::find(texts.begin(), texts.end(), "[Error]message 100");
    auto last = std::find(texts.begin(), texts.end(), "[Info]message 1");
    ASSERT_NE(first, texts.end());
    ASSERT_NE(last, texts.end());
    // The list is stored oldest first, with front() being message 1, but drawn in reverse, so
    // message 100 has to come up earlier among the items.
    EXPECT_LT(first, last);
}

TEST(DebugMenuLog, AMessageWithoutStackTraceGetsTheCallStackOfItsArrival) {
    Log page;
    page.Initialize();
    DebugMenu::RaiseLog("no trace", "", EngineLogType::Log);
    ASSERT_EQ(page.logList().size(), 1u);
    EXPECT_FALSE(page.logList().front().stackTrace.empty());
    // A newline in the trace means that more than one line of the call stack was captured.
    EXPECT_NE(page.logList().front().stackTrace.find('\n'), std::string::npos);
}

TEST(DebugMenuLog, SelectingAndClearingByPresses) {
    Log page;
    page.Initialize();
    DebugMenu::RaiseLog("one\nsecond line\nthird", "trace", EngineLogType::Warning);
    DebugGui gui;
    gui.Begin();
    page.DrawContents(gui, Rect{});
    // The index counts back from the end, so controls added above the list don't disturb it, while
    // one added after the scroll would.
    const size_t entry = gui.items().size() - 2;  // the only entry, before the scroll's end
    EXPECT_EQ(gui.items()[entry].text, "[Warning]one");
    // A press only marks an item of the pass just drawn. The page reacts when it draws the next
    // pass, which is why Begin and DrawContents follow before the result is checked.
    gui.Press(entry);
    gui.Begin();
    page.DrawContents(gui, Rect{});
    // The entry's label shows just the heading and first line, while the selection points to the
    // whole stored message with all its lines.
    ASSERT_NE(page.selected(), nullptr);
    EXPECT_EQ(page.selected()->message, "[Warning]\none\nsecond line\nthird");
    gui.Press(1);  // "クリア"
    gui.Begin();
    page.DrawContents(gui, Rect{});
    EXPECT_TRUE(page.logList().empty());
    // Clearing must reset the selection too, as selected() would otherwise point to an entry that
    // no longer exists.
    EXPECT_EQ(page.selected(), nullptr);
}

TEST(DebugMenuLog, APassIsDrawnWithTheEngineUi) {
    Engine engine;
    Log page;
    page.Initialize();
    DebugMenu::RaiseLog("drawn entry", "trace", EngineLogType::Error);
    DebugGui gui;
    gui.Begin();
    page.DrawContents(gui, Rect{});
    DebugMenu::RaiseLog("a warning\nwith a second line", "trace", EngineLogType::Warning);
    DebugMenu::RaiseLog("plain", "trace", EngineLogType::Log);
    // Begin starts a new list of items. If those of the first pass remained, "[Error]drawn entry"
    // would be drawn twice and the counts of exactly 1 below would fail.
    gui.Begin();
    page.DrawContents(gui, Rect{});
    // The screen has the same size as the picture rendered below, so the canvas fills it
    // completely.
    UIScreen::SetSize(1200, 750);
    SceneObject* screen = SceneObject::CreateRect("Screen");
    StartupViews::MakeCanvas(screen, 0);
    StartupViews::FillBoard("Back", screen, Color(0.1f, 0.1f, 0.12f, 1));
    SceneObject* area = StartupViews::Rect("Area", screen, {0, 0}, {600, 400});
    gui.Render(area, {600, 400});
    gui.Render(area, {600, 400});  // a second draw replaces the first
    engine.StepFrames(1, 1.0 / 60);
    PixelBuffer picture(1200, 750);
    SceneRenderer::Render(engine, &picture);
    std::filesystem::create_directories(std::string(APP_BINARY_DIR) + "/screenshots");
    // The picture is written for a person to look at; the test itself checks only the Text
    // components, not the pixels.
    ImageCodec::WritePngFile(picture, std::string(APP_BINARY_DIR) + "/screenshots/debug-menu-log.png");
    std::vector<std::string> drawn;
    for (Text* t : area->GetComponentsInChildren<Text>()) drawn.push_back(t->text());
    // A count of one digit is padded to two places, hence "I: 1" here but "I:20" in the ring test.
    // Exactly one match each also shows that the second Render removed the texts of the first.
    for (const char* want : {"クリア", "I: 1", "W: 1", "E: 1", "[Error]drawn entry", "[Warning]a warning"})
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), want), 1) << want;
}

TEST(DebugMenuSystemInfo, CollectionFiguresStayZeroAndGrowthIsKeptOnlyWhenNotNegative) {
    Corvane::DebugMenuContents_SystemInfo page;
    Corvane::DebugMenuContents_SystemInfo::Figures f;
    f.allocated = 10 << 20;
    f.time = 1;
    // The reader is replaced by one that captures f by reference, so each change to f below is
    // what the next DrawContents sees.
    page.read = [&f] { return f; };
    DebugGui gui;
    page.DrawContents(gui, Rect{});
    f.allocated = 12 << 20, f.time = 1.5;
    page.DrawContents(gui, Rect{});
    // The growth is the difference between two passes: 12 MiB less 10 MiB is 2 MiB.
    EXPECT_EQ(page.m_DiffMemory, 2 << 20);
    f.allocated = 11 << 20, f.time = 2;
    page.DrawContents(gui, Rect{});
    // From 12 MiB to 11 MiB the difference is -1 MiB, which is not stored, so the 2 MiB of the
    // pass before stay.
    EXPECT_EQ(page.m_DiffMemory, 2 << 20);  // a shrink keeps the last growth
    EXPECT_EQ(page.m_PeakMemory, 12 << 20);
    EXPECT_EQ(page.m_LastCollectCount, 0);
    EXPECT_EQ(page.m_CollectionDelta, 0);
    EXPECT_EQ(Corvane::MegaBytes(3 << 20), "3");
    // Half of a MiB is 1 << 19, which gives "3.5"; a whole number is written without a decimal
    // part, as "3" above shows.
    EXPECT_EQ(Corvane::MegaBytes((3 << 20) + (1 << 19)), "3.5");
    EXPECT_GT(Corvane::DebugMenuContents_SystemInfo::ReadProcess().systemMemory, 0);
}

TEST(DebugCapture, ExactlyFourFingersWithOneNewTouchCapture) {
    using Corvane::DebugCaptureScreenShot;
    auto fingers = [](int count, int began) {
        std::vector<Touch> t(static_cast<size_t>(count));
        // The first `began` touches are new and the rest are resting, so fingers(4, 1) is one
        // fresh finger joining three held ones.
        for (int i = 0; i < count; ++i)
            t[static_cast<size_t>(i)].phase = i < began ? TouchPhase::Began : TouchPhase::Stationary;
        return t;
    };
    struct Case {
        const char* name;
        int count, began;
        bool due;
    } cases[] = {{"three fingers", 3, 1, false},
                 {"four fingers, one new", 4, 1, true},
                 {"four fingers all new", 4, 4, true},
                 {"four fingers held", 4, 0, false},
                 {"five fingers", 5, 1, false}};
    // Two conditions must hold together: exactly four touches, and at least one that began in this
    // frame. Without the second, four resting fingers would capture again in every frame.
    for (const Case& c : cases) EXPECT_EQ(DebugCaptureScreenShot::IsDue(fingers(c.count, c.began)), c.due) << c.name;
}

TEST(DebugCapture, NamesComeFromThePageOrTheTopModalAndStayInTheFolder) {
    using Corvane::DebugCaptureScreenShot;
    const DateTime t(2026, 1, 2, 3, 4, 5);
    // The date parts are joined without leading zeros, so 2 January 03:04:05 gives 2026_1_2_3_4_5.
    EXPECT_EQ(DebugCaptureScreenShot::CaptureName("HOME", "HOME_TOP", std::nullopt, t),
              "page_HOME_panel_HOME_TOP_2026_1_2_3_4_5");
    // When a modal is open, its name replaces both page and panel in the file name.
    EXPECT_EQ(DebugCaptureScreenShot::CaptureName("HOME", "HOME_TOP", std::string("OneBtnModal(Clone)"), t),
              "OneBtnModal(Clone)_2026_1_2_3_4_5");
    EXPECT_EQ(DebugCaptureScreenShot::CapturePath("/tmp/root", "page_x"),
              std::optional<std::string>("/tmp/root/capture/page_x"));
    // The name has to stay a single entry of the capture folder. A slash would lead to another
    // directory, and a name starting with two dots is refused even without one; both give no path.
    EXPECT_EQ(DebugCaptureScreenShot::CapturePath("/tmp/root", "a/b"), std::nullopt);
    EXPECT_EQ(DebugCaptureScreenShot::CapturePath("/tmp/root", ".._1"), std::nullopt);
}

TEST(TimeMachine, DayAndHourStepsCarryAndANonNumberKeepsTheLastTime) {
    using TimeMachineClock::FieldsOf;
    using TimeMachineClock::FromFields;
    struct Case {
        const char* name;
        DateTime from;
        int hours;
        TimeMachineClock::Fields shown;
    } cases[] = {{"31 January + 1 day", DateTime(2026, 1, 31, 12, 30), 24, {"2026", "2", "1", "12", "30"}},
                 {"23:00 + 1 hour", DateTime(2026, 12, 31, 23, 0), 1, {"2027", "1", "1", "0", "0"}},
                 {"1 January - 1 day", DateTime(2026, 1, 1, 8, 15), -24, {"2025", "12", "31", "8", "15"}},
                 {"29 February - 1 hour", DateTime(2028, 3, 1, 0, 10), -1, {"2028", "2", "29", "23", "10"}}};
    for (const Case& c : cases) {
        // The fields hold no seconds, so those are passed in separately and must come back
        // unchanged as 42.
        std::optional<DateTime> read = FromFields(FieldsOf(c.from), 42);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->Second(), 42) << c.name;
        // The step is made on the DateTime and not on the single fields, so the calendar does the
        // carrying: one hour before 1 March 2028 00:10 is 29 February 23:10, as 2028 is a leap
        // year.
        EXPECT_EQ(FieldsOf(read->AddHours(c.hours)), c.shown) << c.name;
    }
    // Each entry spoils one field: a letter, an empty text, a day that February doesn't have, and
    // a fraction. The 30 is a valid number, so checking the fields one by one would not be enough;
    // the date as a whole must exist.
    for (const TimeMachineClock::Fields& bad :
         {TimeMachineClock::Fields{"2026", "1", "x", "0", "0"}, TimeMachineClock::Fields{"2026", "", "1", "0", "0"},
          TimeMachineClock::Fields{"2026", "2", "30", "0", "0"},
          TimeMachineClock::Fields{"2026", "1", "1", "1.5", "0"}})
        EXPECT_EQ(FromFields(bad, 0), std::nullopt) << bad[1] << "/" << bad[2] << " " << bad[3];
    // Unlike the capture names, this text pads each part to two digits.
    EXPECT_EQ(TimeMachineClock::ServerText(DateTime(2026, 3, 4, 5, 6, 7)), "2026-03-04 05:06:07");
}

TEST(DebugCreateScene, TheSavedFirstPageBecomesItsOption) {
    // The saved page is static state shared by the whole process. The test sets it before use and
    // puts NONE back at the end, so that no later test starts with a page chosen here.
    DebugCreateScene::firstPageIdSave = DEFINE_APP::PAGE_ID::NONE;
    EXPECT_EQ(DebugCreateScene::GetFirstPageDisplayOption(), nullptr);
    DebugCreateScene::firstPageIdSave = DEFINE_APP::PAGE_ID::PVP;
    DebugCreateScene::firstPageParamSave = "a=1&b=2";
    auto page = std::dynamic_pointer_cast<PvpPageDisplayOption>(DebugCreateScene::GetFirstPageDisplayOption());
    // The cast gives null for an option of another type, so this assertion must come before the
    // panel is read through it.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->panel->point, 0);  // points never come from parameters
    EXPECT_EQ(DebugCreateScene::GetFirstPageDisplayOptionCustom(), nullptr);
    DebugCreateScene::firstPageIdSave = DEFINE_APP::PAGE_ID::NONE;
}

// The server list, the stored choice and the preferences are all process-wide, so both SetUp and
// TearDown reset them.
class EnvironmentChoiceTest : public ::testing::Test {
protected:
    // The reboot saves the preferences: they go to a scratch data directory.
    void SetUp() override {
        // The directory is set before the preferences instance is reset, so that the next instance
        // is created against the scratch directory.
        AppPaths::Configure(dir_.string());
        AppPreferences::ResetInstance();
        // The list is emptied before dev01 is registered, which makes it the only registered
        // environment and the number of choices below predictable.
        DEFINE_APP::ACCESS::ResetServerPathList();
        DEFINE_APP::ACCESS::RegisterServerPathSetting(DEFINE_APP::ACCESS::ServerPathSetting::Development(
            DEFINE_APP::ACCESS::SERVER_TYPE::DEV01, "dev01", "http://127.0.0.1:9001/api",
            "http://127.0.0.1:9001/cdn/{0}/{1}/", std::nullopt));
    }
    void TearDown() override {
        // The stored choice is deleted while the scratch directory is still configured. After
        // AppPaths::Reset the same call would work on the normal data directory.
        DEFINE_APP::ACCESS::DeleteDebugServerType();
        DEFINE_APP::ACCESS::ResetServerPathList();
        AppPreferences::ResetInstance();
        AppPaths::Reset();
        std::filesystem::remove_all(dir_);
    }
    // The process id keeps test processes that run at the same time out of each other's directory.
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("shell-env-" + std::to_string(::getpid()));
};

TEST_F(EnvironmentChoiceTest, ChoicesAskFirstExceptTheEnvironmentInUse) {
    using T = DEFINE_APP::ACCESS::SERVER_TYPE;
    // The start value is no possible index, so the 1 expected below can only have been written by
    // BuildSettings.
    int32_t current = -2;
    auto settings = DebugSelectEnvironment::BuildSettings(&current);
    // Three choices: the reset, the environment in use, and the registered dev01.
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0], std::make_pair(std::string("リセット"), T::NONE));
    EXPECT_EQ(current, 1);
    EXPECT_EQ(settings[1].second, APP_CONFIG::SERVER_TYPE);
    // rfind with position 0 is a starts-with test: the label of the environment in use opens with
    // the colour tag.
    EXPECT_EQ(settings[1].first.rfind("<color=orange>", 0), 0u) << settings[1].first;
    EXPECT_EQ(settings[2], std::make_pair(std::string("dev01"), T::DEV01));

    // Choosing the environment already in use changes nothing, so no question is asked.
    EXPECT_FALSE(DebugSelectEnvironment::Decide(APP_CONFIG::SERVER_TYPE).ask);
    const auto reset = DebugSelectEnvironment::Decide(T::NONE);
    EXPECT_TRUE(reset.ask);
    EXPECT_EQ(reset.message, "環境をリセットしますか？");
    const auto other = DebugSelectEnvironment::Decide(T::DEV01);
    EXPECT_TRUE(other.ask);
    EXPECT_EQ(other.title, "環境切り替え");
    EXPECT_EQ(other.message,
              "下記環境に切り替えますか？\n■環境：dev01\n▼▼▼API▼▼▼\nhttp://127.0.0.1:9001/api\n▼▼▼Resource▼▼▼\n"
              "http://127.0.0.1:9001/cdn/{0}/{1}/\n■暗号化：False");
    // Cancelling runs nothing: only "決定" applies, and stores or deletes the choice.
    EXPECT_EQ(DEFINE_APP::ACCESS::GetDebugServerType(), -1);
    // A player id is stored first, so that the empty one after Apply shows a real deletion.
    UserPrefs::setGameId("123456789");
    DebugSelectEnvironment::Apply(T::DEV01);
    EXPECT_EQ(DEFINE_APP::ACCESS::GetDebugServerType(), 21);
    EXPECT_EQ(UserPrefs::gameId(), "");  // the reboot forgets the player of the old environment
    DebugSelectEnvironment::Apply(T::NONE);
    // Applying NONE deletes the stored choice instead of storing NONE, and -1 is what the getter
    // returns when nothing is stored.
    EXPECT_EQ(DEFINE_APP::ACCESS::GetDebugServerType(), -1);
    // The two names share the value 30, so a switch can't have a case for each, and a stored 30
    // doesn't tell which one was meant.
    EXPECT_EQ(static_cast<int>(T::CUSTOM), static_cast<int>(T::PRODUCT_TEST));
    EXPECT_EQ(static_cast<int>(T::CUSTOM), 30);
}

}  // namespace
