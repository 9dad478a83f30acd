/*
 * Drives the AppDebug logging facade through the LogCapture fixture, whose sink stores console
 * lines in `lines` and whose fixed clock makes the time prefix 1.5. A test either leaves the
 * switches as Reset left them or calls TurnOn, which opens the console and, on request, the log
 * files under a fresh temporary folder. Results are then read back from `lines` and from the
 * files. SetLogFilePathBase also marks the start of a new run, which the rotation test depends on.
 */
#include "base/AppDebug.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <filesystem>
#include <fstream>
#include <regex>

#include "base/LogCapture.h"

namespace {

using Level = AppDebug::LogLevel;
using Type = AppDebug::LogType;

using AppDebugTest = LogCapture;

TEST_F(AppDebugTest, ReleaseConfigurationWritesNothing) {
    // The path is set but TurnOn is not called, so silence here comes from the switches and not
    // from a missing folder setting.
    AppDebug::SetLogFilePathBase(folder);
    for (const char* tag : {Type::Develop, Type::Sql, Type::AppData, "Other"})
        for (Level l : {Level::Log, Level::Warning, Level::Assert, Level::Error, Level::Exception})
            EXPECT_FALSE(AppDebug::IsLog(tag, l));
    AppDebug::Log("a", Type::Develop);
    AppDebug::LogWarning("b", Type::Sql);
    AppDebug::LogError("c", Type::File);
    AppDebug::ForceLog("d", Type::Develop);
    AppDebug::LogFile("e", "log_all");
    EXPECT_TRUE(lines.empty());
    // Looks for the folder rather than a file, so merely creating the directories would already
    // fail the test.
    EXPECT_FALSE(std::filesystem::exists(folder + "/debug"));
}

TEST_F(AppDebugTest, ConsoleLinesCarryTimeTagAndColour) {
    TurnOn(false);
    AppDebug::Log("plain", Type::Develop);
    AppDebug::LogWarning(42, Type::AppData);
    AppDebug::LogError(true, "Custom");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, Level::Log);
    EXPECT_EQ(lines[0].text, "[1.5]\t[Develop]\tplain");
    EXPECT_EQ(lines[1].level, Level::Warning);
    // The colour tag wraps the message alone; time and tag stay outside it. The number 42 is
    // turned into text first, just as true becomes "True" below.
    EXPECT_EQ(lines[1].text, "[1.5]\t[AppData]\t<color=blue>42</color>");
    EXPECT_EQ(lines[2].level, Level::Error);
    EXPECT_EQ(lines[2].text, "[1.5]\t[Custom]\tTrue");
    EXPECT_FALSE(std::filesystem::exists(folder + "/debug"));
}

TEST_F(AppDebugTest, ErrorsGoToBothFilesWarningsOnlyToTheFullLog) {
    TurnOn(true);
    AppDebug::LogWarning("first warning", Type::Sql);
    AppDebug::LogError("an error", Type::File);
    AppDebug::Log("a line", Type::Page);
    // ReadFile returns an empty string for a missing file, so the negative searches below mean
    // something only together with the positive ones on the same file.
    std::string all = ReadFile(LogPath("log_all"));
    std::string errors = ReadFile(LogPath("log_error"));
    EXPECT_NE(all.find("[Warning][Sql] "), std::string::npos);
    EXPECT_NE(all.find("[Error][File] "), std::string::npos);
    EXPECT_NE(all.find("[Log][Page] "), std::string::npos);
    EXPECT_NE(errors.find("an error"), std::string::npos);
    EXPECT_EQ(errors.find("first warning"), std::string::npos);
    EXPECT_EQ(errors.find("a line"), std::string::npos);
    // One entry: level, tag, local time, message, empty stack trace, rule.
    const std::regex entry(R"(\[Error\]\[File\] \d{2}:\d{2}:\d{2}:\d{3}\nan error\n\n\n\n\n--------------------\n)");
    // regex_match has to consume the whole file, so a second entry or any stray text in the error
    // log fails here. The time is checked by shape, not by value.
    EXPECT_TRUE(std::regex_match(errors, entry)) << errors;
}

TEST_F(AppDebugTest, FirstWriteOfARunRotatesEvenWhenAnOldFileExists) {
    TurnOn(true);
    std::filesystem::create_directories(folder + "/debug/log");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the first Log call.
    std::ofstream(LogPath("log_all", true)) << "oldest run\n";
    std::ofstream(LogPath("log_all")) << "previous run\n";
    AppDebug::Log("this run", Type::Develop);
    AppDebug::Log("this run again", Type::Develop);
    // Two entries were logged but only one rotation happened. Had the second entry rotated too,
    // the old file would hold "this run" instead.
    EXPECT_EQ(ReadFile(LogPath("log_all", true)), "previous run\n");
    std::string current = ReadFile(LogPath("log_all"));
    EXPECT_EQ(current.find("previous run"), std::string::npos);
    EXPECT_NE(current.find("this run again"), std::string::npos);
    // The next run (paths forgotten) rotates again.
    AppDebug::SetLogFilePathBase(folder);
    // Setting the same base again is enough to rotate on the next write: the file from the run
    // above becomes the old one and replaces "previous run".
    AppDebug::Log("next run", Type::Develop);
    EXPECT_NE(ReadFile(LogPath("log_all", true)).find("this run again"), std::string::npos);
    // "this run" is also a prefix of "this run again", so one search rules out both earlier
    // entries.
    EXPECT_EQ(ReadFile(LogPath("log_all")).find("this run"), std::string::npos);
    for (const auto& l : lines) EXPECT_NE(l.level, Level::Exception) << l.text;
}

TEST_F(AppDebugTest, FileFailuresReachTheConsoleAndNeverTheCaller) {
    TurnOn(true);
    // A file where the log folder should be.
    std::filesystem::create_directories(folder);
    // A regular file with this name makes it impossible to create debug/log beneath it.
    std::ofstream(folder + "/debug") << "not a folder";
    EXPECT_NO_THROW(AppDebug::LogError("lost", Type::Develop));
    int exceptions = 0;
    for (const auto& l : lines) exceptions += l.level == Level::Exception;
    // An error goes to both the full log and the error log, so more than one failure may be
    // reported. The exact number is left open.
    EXPECT_GE(exceptions, 1);

    // Drops the lines of the first half so that the size check below counts this one call.
    lines.clear();
    AppDebug::SetLogFilePathBase("");
    EXPECT_NO_THROW(AppDebug::LogFile("nowhere", "custom"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Level::Exception);
}

TEST_F(AppDebugTest, LogFileAppendsToItsOwnTagAndForceLogWrites) {
    TurnOn(true);
    AppDebug::LogFile("raw entry", "custom");
    AppDebug::LogFile("second", "custom");
    // Entries are written as given, each followed by a newline, without level, tag, time or rule.
    // The second call appends and does not rotate.
    EXPECT_EQ(ReadFile(LogPath("custom")), "raw entry\nsecond\n");
    EXPECT_EQ(AppDebug::GetLogFilePath("custom"), LogPath("custom"));
    EXPECT_EQ(AppDebug::GetLogFilePath("custom", true), LogPath("custom", true));
    AppDebug::ForceLog("forced", Type::Todo);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "[1.5]\t[Todo]\tforced");
}

}  // namespace

// A failure a caller goes on without still leaves a console warning, in the
// release configuration too (switches off).
TEST_F(AppDebugTest, ADroppedFailureLeavesAWarningInEveryBuild) {
    AppDebug::LogDropped("the cache entry is skipped", std::runtime_error("disk full"), AppDebug::LogType::File);
    AppDebug::LogDropped("the callback failed");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, AppDebug::LogLevel::Warning);
    // The line has no time prefix: type, context and the exception's text are joined by colons.
    EXPECT_EQ(lines[0].text, "File: the cache entry is skipped: disk full");
    // Without an exception or a type the call falls back to "unknown failure" and Develop.
    EXPECT_EQ(lines[1].text, "Develop: the callback failed: unknown failure");
}
