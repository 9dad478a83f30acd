/*
 * Checks the static list of AppError records that constructing an AppException fills, and the log
 * lines the same construction writes. The list outlives the exception objects, so both fixtures
 * empty it before and after each test. The logging tests build on LogCapture to compare a run with
 * the switches off to one with them on.
 */
#include "base/AppError.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/LogCapture.h"

namespace {

class AppErrorQueue : public ::testing::Test {
protected:
    void SetUp() override { AppException::ResetAppErrorAll(); }
    void TearDown() override { AppException::ResetAppErrorAll(); }
};

TEST_F(AppErrorQueue, CreatingQueuesEvenWhenSwallowedAndRemoveTakesFirstOccurrence) {
    try {
        throw AppException(AppError::FE11111);
    } catch (const AppException&) {}
    AppException second(AppError::FE11111);
    AppException third(AppError::FE11200);
    // The swallowed exception still counts: the list holds FE11111, FE11111, FE11200. Remove then
    // takes out one entry, not every entry with that code.
    ASSERT_EQ(AppException::GetAppErrorList().size(), 3u);
    second.Remove();
    ASSERT_EQ(AppException::GetAppErrorList().size(), 2u);
    EXPECT_EQ(AppException::GetAppErrorList()[0].code, "FE11111");
    EXPECT_EQ(AppException::GetAppErrorList()[1].code, "FE11200");
}

TEST_F(AppErrorQueue, RecordlessExceptionQueuesNothing) {
    AppException none;
    // Remove on an exception without a record must be harmless, as there is nothing to look for.
    none.Remove();
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
    EXPECT_FALSE(none.hasAppError());
}

TEST_F(AppErrorQueue, CopyKeepsCodeTitleBehaviourWithNewMessage) {
    AppError tagged("FE99999", "t", "m", AppError::Type::Resume, {"tag"});
    AppError copy = AppError::Copy(tagged, "other");
    EXPECT_EQ(copy.code, "FE99999");
    EXPECT_EQ(copy.title, "t");
    EXPECT_EQ(copy.message, "other");
    EXPECT_EQ(copy.behavior, AppError::Type::Resume);
    // The tag names are not carried over; the copy starts with none.
    EXPECT_TRUE(copy.kvsTagNames.empty());
}

}  // namespace

namespace {

class AppErrorLogging : public LogCapture {
protected:
    void SetUp() override {
        // The base goes first so that the sink is in place before anything else runs; TearDown
        // undoes the steps in reverse.
        LogCapture::SetUp();
        AppException::ResetAppErrorAll();
    }
    void TearDown() override {
        AppException::ResetAppErrorAll();
        LogCapture::TearDown();
    }
};

TEST_F(AppErrorLogging, ReleaseRunReportsOnlyTheCodeToThePlatformLog) {
    AppException e(AppError::FE11201, std::runtime_error("disk full"));
    // Exactly one line, so the inner failure's text stays out of the log and is reachable only
    // through innerMessage().
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, AppDebug::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "FE11201");
    EXPECT_EQ(e.innerMessage(), "disk full");
    EXPECT_STREQ(e.what(), "システムエラーが発生しました。");
}

TEST_F(AppErrorLogging, DevelopmentRunLogsTheRecordAndItsInnerFailure) {
    TurnOn(false);
    AppException e(AppError::FE11201, std::runtime_error("disk full"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[1.5]\t[Todo]\tsort");
    // The bare code is logged here as well, without time or tag, between the two facade lines. The
    // checks are by index, so the order of the three lines matters.
    EXPECT_EQ(lines[1].text, "FE11201");
    EXPECT_EQ(lines[2].text,
              "[1.5]\t[Develop]\t[AppError]FE11201:システムエラー:システムエラーが発生しました。\n\n"
              "[InnerException]\ndisk full\n\n[StackTrace]");
    lines.clear();
    AppException none;
    EXPECT_TRUE(lines.empty());
}

}  // namespace
