// Story scripts: CSV text shaped into rows, and the command runner that
// plays them across frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/routine/Routine.h"
#include "story/player/AdventureCommandRunner.h"
#include "story/player/UtilMainStory.h"
#include "tests/story/StoryTestSupport.h"

namespace {

using Rows = std::vector<MstAdventureSceneData>;
using Args = AdventureCommandRunner::ArgArray;

// Follows story scripts from CSV text to finished playback. The shaping tests feed raw text and
// compare the resulting rows; the runner tests skip the CSV and build rows directly, with small
// commands that write into a shared trace. Make builds the runner and registers those commands,
// Start launches it on a host component, and engine steps carry a waiting command on. The order of
// the trace entries shows in which order the rows were played.
constexpr const char* kHeader = "id,scene_id,sequence_no,command_name,arg_0,arg_1,arg_2\n";

TEST(ShapeListCsvTest, RowsFromTheHeaderNames) {
    struct Case {
        const char* name;
        std::string text;
        size_t rows;  // SIZE_MAX: none
    };
    // The first line names the columns and the second is dropped whatever it holds, so records
    // begin after that. A script without records yields a false result, not an empty list.
    const Case cases[] = {
        {"header and ignored row only", std::string(kHeader) + "int,int,int,string,string,string,string\n", SIZE_MAX},
        {"one command row", std::string(kHeader) + "types\n1,10,1,Bg,room.png\n", 1},
        {"row 1 is never a record, even a valid command", std::string(kHeader) + "9,9,9,Bg,x\n1,10,1,Bg,y\n", 1},
        {"empty text", "", SIZE_MAX},
        {"blank lines and leading blanks pass over", std::string(kHeader) + "t\n\n   1,10,1,Bg\r\n\r\n2,10,2,Text\r",
         2},
    };
    for (const Case& c : cases) {
        auto rows = UtilMain::ShapeListCsv<MstAdventureSceneData>(c.text);
        if (c.rows == SIZE_MAX) {
            EXPECT_FALSE(rows) << c.name;
        } else {
            ASSERT_TRUE(rows) << c.name;
            EXPECT_EQ(rows->size(), c.rows) << c.name;
        }
    }
}

TEST(ShapeListCsvTest, ColumnsByNameShortRowsAndBadCells) {
    story_test::LogLines log;
    // The six headers are in a shuffled order. The first record has seven cells, one past the last
    // header, and the third has only one; both still make a row.
    const std::string text =
        "remarks,arg_1,command_name,sequence_no,id,Arg_0\n"
        "-\n"
        "note,\"a,\"\"b\"\"\",Text,1,7,ignored,beyond\n"
        "note,x,Wait,second,8\n"
        "note\n";
    auto rows = UtilMain::ShapeListCsv<MstAdventureSceneData>(text);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    const MstAdventureSceneData& a = (*rows)[0];
    EXPECT_EQ(a.id, 7);
    EXPECT_EQ(a.sequence_no, 1);
    EXPECT_EQ(a.command_name, "Text");
    EXPECT_EQ(a.arg_1, "a,\"b\"");  // quoted cell with a comma and doubled quotes
    EXPECT_EQ(a.arg_0, "");         // "Arg_0" names no field: names are exact
    const MstAdventureSceneData& b = (*rows)[1];
    EXPECT_EQ(b.sequence_no, 0);  // a text under a number: logged, default kept, row kept
    EXPECT_EQ(b.id, 8);
    EXPECT_EQ(b.command_name, "Wait");
    EXPECT_TRUE(log.Contains("sequence_no"));
    const MstAdventureSceneData& c = (*rows)[2];  // shorter than the header
    EXPECT_EQ(c.id, 0);
    EXPECT_EQ(c.command_name, "");
}

// ---- runner ----

MstAdventureSceneData Row(std::string command, Args args = {}) {
    // Only the command and its first three arguments are set. The rows all share the default id
    // and sequence_no, so the runner tests depend on the order of the rows in the list.
    MstAdventureSceneData r;
    r.command_name = std::move(command);
    r.arg_0 = args[0];
    r.arg_1 = args[1];
    r.arg_2 = args[2];
    return r;
}

class Host : public Component {};

class RunnerTest : public ::testing::Test {
protected:
    Engine engine;
    Host* host = nullptr;
    std::vector<std::string> trace;
    std::unique_ptr<AdventureCommandRunner> runner;

    void SetUp() override { host = SceneObject::Create("viewer")->AddComponent<Host>(); }

    static Routine Instant() { co_return; }
    // Marks its start, waits a long time once (skipped), then `frames` frames.
    static Routine Waiting(std::vector<std::string>* trace, std::string tag, int32_t frames) {
        // The tag is a by-value parameter because it must live on in the coroutine frame; a
        // reference to the lambda's a[0] would dangle after the first suspension.
        trace->push_back(tag);
        // At 0.016 s a step, 100 s would take 6250 steps. The tests allow 5 or 8, so they finish
        // only if the runner drops this wait.
        co_await WaitSeconds{100};
        for (int32_t i = 0; i < frames; ++i) co_await NextFrame{};
        trace->push_back(tag + "!");
    }

    // "Log" records its first argument at once; "Wait" waits arg_1 frames.
    void Make(Rows all, Rows main) {
        runner = std::make_unique<AdventureCommandRunner>(
            AdventureCommandRunner::InitializeSettings{std::move(all), std::move(main)});
        // The lambda is not a coroutine itself: it records at the moment it is called and then
        // returns a routine that ends without waiting.
        runner->RegistrationCommandFunction("Log", [this](Args a) {
            trace.push_back(a[0]);
            return Instant();
        });
        runner->RegistrationCommandFunction(
            "Wait", [this](Args a) { return Waiting(&trace, a[0], AdventureCommandRunner::IntParse(a, 1)); });
        runner->RegistrationTagReplacer("name_user", [](const auto&, const auto*) { return std::string("みさき"); });
    }
    // The script runs up to its first real wait before this returns, which is why tests can check
    // the trace before the first engine step.
    RoutineId Start() { return host->StartRoutine(runner->Process(host)); }
    std::string Joined() const {
        std::string out;
        for (const std::string& s : trace) out += (out.empty() ? "" : " ") + s;
        return out;
    }
};

TEST_F(RunnerTest, InstantCommandsAndUnknownOnesRunInTheFrameTheyStart) {
    story_test::LogLines log;
    // Foo has no registration, so it is logged and passed over. A SubRoutineEnd outside a
    // subroutine does not stop the main rows.
    Rows main = {Row("Log", {"a"}), Row("Foo"), Row("Log", {"b"}), Row("SubRoutineEnd"), Row("Log", {"c"})};
    Make(main, main);
    Start();
    EXPECT_EQ(Joined(), "a b c");
    EXPECT_TRUE(runner->isEnd());
    EXPECT_TRUE(log.Contains("[AdventureCommandRunner] failed command. (Foo)"));
}

TEST_F(RunnerTest, AWaitingCommandLosesItsFirstWaitAndIsAwaitedToItsEnd) {
    Rows main = {Row("Log", {"a"}), Row("Wait", {"w", "2"}), Row("Log", {"b"})};
    Make(main, main);
    Start();
    EXPECT_EQ(Joined(), "a w");  // the 100 s wait is never waited for
    for (int i = 0; i < 5 && !runner->isEnd(); ++i) engine.Step(0.016);
    EXPECT_EQ(Joined(), "a w w! b");
    EXPECT_TRUE(runner->isEnd());
}

TEST_F(RunnerTest, ASubroutineWaitsForItsFirstWaitingCommand) {
    Rows common = {Row("SubRoutineStart", {"sub"}), Row("Wait", {"w", "2"}), Row("Log", {"a"}), Row("SubRoutineEnd")};
    Rows main = {Row("SubRoutineCall", {"sub"}), Row("Log", {"b"})};
    // The runner gets two lists: subroutine definitions are looked up in all, while main is what
    // gets played.
    Rows all = common;
    all.insert(all.end(), main.begin(), main.end());
    Make(all, main);
    Start();
    EXPECT_EQ(Joined(), "w");
    for (int i = 0; i < 8 && !runner->isEnd(); ++i) engine.Step(0.016);
    EXPECT_EQ(Joined(), "w w! a b");
    EXPECT_TRUE(runner->isEnd());
}

TEST_F(RunnerTest, TagsReplaceTheWholeArgument) {
    Rows common = {Row("SubRoutineStart", {"sub"}), Row("Log", {"{arg,1}"}), Row("Log", {"<{arg,2}>"}),
                   Row("SubRoutineEnd")};
    // A tag inside a longer argument takes the surrounding text with it, so {name_user}さん becomes
    // just the name. Unknown tags, and {arg, 1} with its blank, stay as written. When several
    // known tags occur, the last one decides: in {name_user}{foo}{arg,1} that is {arg,1}, which is
    // empty in the main routine.
    Rows main = {Row("Log", {"{name_user}さん"}),
                 Row("Log", {"{foo}"}),
                 Row("Log", {"{arg, 1}"}),
                 Row("Log", {"{{name_user}}"}),
                 Row("Log", {"{arg,1}"}),  // the main routine has no parameters
                 Row("Log", {"{name_user}{foo}{arg,1}"}),
                 Row("SubRoutineCall", {"sub", "3", "x"}),
                 Row("SubRoutineCall", {"sub", "4", "y"})};
    Rows all = common;
    all.insert(all.end(), main.begin(), main.end());
    Make(all, main);
    Start();
    // Parameters belong to one call and count from 1 after the subroutine name: {arg,1} is 3 in
    // the first call and 4 in the second.
    EXPECT_EQ(trace, (std::vector<std::string>{"みさき", "{foo}", "{arg, 1}", "みさき", "", "", "3", "x", "4", "y"}));
}

TEST_F(RunnerTest, SubroutinesCommonFirstAndSelfOrRingCallsRefused) {
    story_test::LogLines log;
    // self calls itself and is refused as a whole, before its Log row can run. ping and pong call
    // each other in a ring, which is not refused up front but runs until the depth limit ends it.
    Rows common = {Row("SubRoutineStart", {"greet"}),
                   Row("Log", {"common"}),
                   Row("SubRoutineEnd"),
                   Row("SubRoutineStart", {"self"}),
                   Row("Log", {"never"}),
                   Row("SubRoutineCall", {"self"}),
                   Row("SubRoutineEnd"),
                   Row("SubRoutineStart", {"ping"}),
                   Row("Log", {"p"}),
                   Row("SubRoutineCall", {"pong"}),
                   Row("SubRoutineEnd"),
                   Row("SubRoutineStart", {"pong"}),
                   Row("SubRoutineCall", {"ping"}),
                   Row("SubRoutineEnd")};
    Rows episode = {Row("SubRoutineStart", {"greet"}), Row("Log", {"episode"}), Row("SubRoutineEnd")};
    Rows main = {Row("SubRoutineCall", {"greet"}), Row("SubRoutineCall", {"self"}), Row("SubRoutineCall", {"none"}),
                 Row("SubRoutineCall", {"ping"}),  Row("Log", {"after"}),           Row("SubRoutineCall", {"last"})};
    Rows all = common;
    all.insert(all.end(), episode.begin(), episode.end());
    all.insert(all.end(), main.begin(), main.end());
    // No rows follow this start, so calling last adds nothing and "after" stays the final trace
    // entry.
    all.push_back(Row("SubRoutineStart", {"last"}));  // a start as the very last row
    Make(all, main);
    Start();
    // ping occupies depths 1, 3, 5 and so on, so the expected count of p is half the limit rounded
    // up: a limit of 5 would give (5 + 1) / 2 = 3, a limit of 4 would give 5 / 2 = 2.
    const std::string joined = Joined();
    EXPECT_EQ(joined.substr(0, 7), "common ");
    EXPECT_EQ(joined.find("never"), std::string::npos);
    // The ring stops at the depth limit, then the caller's rows go on.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p"), (AdventureCommandRunner::kMaxSubRoutineDepth + 1) / 2);
    EXPECT_EQ(trace.back(), "after");
    EXPECT_TRUE(runner->isEnd());
    EXPECT_TRUE(log.Contains("[AdventureCommandRunner] Circular reference error."));
}

TEST_F(RunnerTest, PreDownloadVisitsSubroutinesDepthFirstWithTheirParameters) {
    Rows all = {Row("SubRoutineStart", {"inner"}),
                Row("Image", {"{arg,1}"}),
                Row("SubRoutineEnd"),
                Row("SubRoutineStart", {"outer"}),
                Row("Image", {"o1"}),
                Row("SubRoutineCall", {"inner", "{arg,1}"}),
                Row("Image", {"o2"}),
                Row("SubRoutineEnd")};
    Rows main = {Row("Image", {"m1"}), Row("SubRoutineCall", {"outer", "deep"}), Row("Log", {"x"}),
                 Row("Image", {"m2"})};
    Make(all, main);
    std::vector<std::string> files;
    runner->RegistrationPreDownloadFunction("Image",
                                            [&files](ResourceDownLoad*, const Args& a) { files.push_back(a[0]); });
    // Nothing is played here. The walk enters a subroutine at its call: main passes "deep" to
    // outer, whose {arg,1} is resolved before inner is entered, so inner's own {arg,1} is "deep"
    // too. The Log row has no pre-download function and adds no file.
    runner->PreDownloadAdd(nullptr);
    EXPECT_EQ(files, (std::vector<std::string>{"m1", "o1", "deep", "o2", "m2"}));
}

TEST_F(RunnerTest, RegistrationAndNumbers) {
    // Make has already registered Log, so a second registration under that name must throw.
    Make({}, {});
    EXPECT_THROW(runner->RegistrationCommandFunction("Log", [](Args) { return Instant(); }), std::logic_error);
    // Two different names with one FNV-1a hash: the second is refused.
    ASSERT_EQ(AdventureCommandRunner::CommandHash("costarring"), AdventureCommandRunner::CommandHash("liquid"));
    runner->RegistrationCommandFunction("costarring", [](Args) { return Instant(); });
    EXPECT_THROW(runner->RegistrationCommandFunction("liquid", [](Args) { return Instant(); }), std::logic_error);

    story_test::LogLines log;
    // An empty text, or index 10 which this list does not fill, parses to 0 without a message.
    // Text that is no number also gives 0 but is logged.
    Args a = {"12", "-3.5", "", "x1", "+7"};
    EXPECT_EQ(AdventureCommandRunner::IntParse(a, 0), 12);
    EXPECT_FLOAT_EQ(AdventureCommandRunner::FloatParse(a, 1), -3.5f);
    EXPECT_EQ(AdventureCommandRunner::IntParse(a, 2), 0);
    EXPECT_EQ(AdventureCommandRunner::IntParse(a, 10), 0);
    EXPECT_EQ(AdventureCommandRunner::IntParse(a, 4), 7);
    EXPECT_FALSE(log.Contains("not an integer"));
    EXPECT_EQ(AdventureCommandRunner::IntParse(a, 3), 0);
    EXPECT_TRUE(log.Contains("x1"));
}

}  // namespace
