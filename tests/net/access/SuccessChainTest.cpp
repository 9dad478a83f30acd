// A good answer is applied in its fixed order before the screen's callback.

#include "AccessFixture.h"
#include "CaptureServer.h"
#include "base/DefineAppError.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppJson.h"
#include "net/access/DefineAppApi.h"

namespace {

using Log = std::vector<std::string>;

struct RecordingFiles : StandinFileStore {
    explicit RecordingFiles(Log& l) : log(l) {}
    void SetVersion(const AppDataPtr& common) override {
        log.push_back("versions");
        StandinFileStore::SetVersion(common);
    }
    void UpdateDatabase(std::function<void(std::optional<AppError>)> cb, bool enabled,
                        DEFINE_APP::ACCESS::LOADER_TYPE t, std::optional<std::vector<std::string>> names) override {
        log.push_back("masters");
        StandinFileStore::UpdateDatabase(std::move(cb), enabled, t, std::move(names));
    }
    Log& log;
};
struct RecordingBadge : IAccessBadgeFeed {
    explicit RecordingBadge(Log& l) : log(l) {}
    void SetServerBadge(const AppDataPtr&) override { log.push_back("badge"); }
    Log& log;
};
struct RecordingUser : StandinUserData {
    explicit RecordingUser(Log& l) : log(l) {}
    void UpdateUserData(const AppDataPtr& d, bool apply) override {
        log.push_back("user_data");
        StandinUserData::UpdateUserData(d, apply);
    }
    void UpdateUserTableData(const AppDataPtr& t, bool isClear, std::vector<std::string>& toFetch) override {
        log.push_back(isClear ? "tables" : "rows");
        StandinUserData::UpdateUserTableData(t, isClear, toFetch);
    }
    void UpdateEntryEventId(const AppDataPtr&) override { log.push_back("events"); }
    Log& log;
};
struct RecordingNotice : StandinNoticeFeed {
    explicit RecordingNotice(Log& l) : log(l) {}
    void AddServerNotice(const AppDataPtr& n) override {
        log.push_back("notice");
        StandinNoticeFeed::AddServerNotice(n);
    }
    void ShowNotice(std::function<void()> cb) override {
        log.push_back("show notices");
        StandinNoticeFeed::ShowNotice(std::move(cb));
    }
    Log& log;
};

class SuccessChainTest : public AccessFixture {
protected:
    void SetUp() override {
        startServer = false;
        AccessFixture::SetUp();
    }
};

}  // namespace

TEST_F(SuccessChainTest, AGoodAnswerIsAppliedInOrderBeforeTheCallback) {
    const std::string answer = R"({"common":{"status":200,"master_version":4,"resource_version":9,
        "terms_version":3,"policy_version":2,"badge":{"present_box_count":1},
        "user_data":{"user_param":{"user_id":1}},"user_table_data":{"user_card":[]},
        "user_table_data_update":{"user_card":[{"id":1}]},"entry_events":[1],
        "server_date_time":"2026-05-05 10:00:00","notice":{"normal":[]}},"action":{"done":1}})";
    CaptureServer capture({{200, answer}});
    UseApiBase(capture.origin() + "/api");
    Log log;
    auto& svc = *netServices;
    svc->fileStore = &svc.Make<RecordingFiles>(log);
    svc->badge = &svc.Make<RecordingBadge>(log);
    svc->user = &svc.Make<RecordingUser>(log);
    svc->notice = &svc.Make<RecordingNotice>(log);
    AppStackManager::instance().UpdateTable("m_card");
    std::vector<std::string> stackAtCallback = {"unset"};
    auto call =
        ApiAccess::Create("user/home", AppValue(), [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr& d) {
            log.push_back("callback");
            stackAtCallback = AppStackManager::instance().updateTableNameList;
            EXPECT_EQ(d->Item("action")->GetInt("done", 0), 1);
        });
    queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ASSERT_TRUE(RunUntil([&] { return !log.empty() && log.back() == "callback"; }));
    EXPECT_EQ(log, (Log{"versions", "masters", "badge", "user_data", "tables", "rows", "events", "notice",
                        "show notices", "callback"}));
    EXPECT_TRUE(stackAtCallback.empty());
    EXPECT_EQ(DEFINE_APP::ACCESS::versionMaster(), 4);
    EXPECT_EQ(DEFINE_APP::ACCESS::versionResource(), 9);
    EXPECT_EQ(MasterDataPack::instance().termsVersion(), 3);
    EXPECT_EQ(MasterDataPack::instance().policyVersion(), 2);
    EXPECT_EQ(AppDateTime::GetLastServerDateTime(), DateTime::Parse("2026-05-05 10:00:00"));
    MasterDataPack::Reset();
}

TEST_F(SuccessChainTest, TheMasterCommandLeavesTheClockAlone) {
    CaptureServer capture({{200, R"({"common":{"status":200,"server_date_time":"2030-01-01 00:00:00"}})"}});
    UseApiBase(capture.origin() + "/api");
    DateTime before = AppDateTime::GetLastServerDateTime();
    for (const char* cmd : {DEFINE_APP::API::MASTER, "user/home"}) {
        SCOPED_TRACE(cmd);
        bool ok = false;
        queue->AccessSet(Call(cmd, &ok), DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        ASSERT_TRUE(RunUntil([&] { return ok; }));
        bool master = std::string(cmd) == DEFINE_APP::API::MASTER;
        EXPECT_EQ(AppDateTime::GetLastServerDateTime() == before, master);
    }
}

TEST_F(SuccessChainTest, AScreenCallbackThatThrowsIsReportedAndGivesUp) {
    CaptureServer capture({{200, R"({"common":{"status":200}})"}});
    UseApiBase(capture.origin() + "/api");
    AppException::ResetAppErrorAll();
    int giveups = 0;
    auto call = ApiAccess::Create(
        "user/home", AppValue(),
        [](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { throw std::runtime_error("screen bug"); },
        [&](const std::shared_ptr<Access>&) { ++giveups; });
    queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ASSERT_TRUE(RunUntil([&] { return giveups > 0; }));
    ASSERT_FALSE(AppException::GetAppErrorList().empty());
    EXPECT_EQ(AppException::GetAppErrorList().back().code, DEFINE_APP::ERROR::FE21110.code);
    for (int i = 0; i < 5; ++i) engine->Step(1.0 / 60);
    EXPECT_FALSE(queue->isProcess());  // the queue goes on
    AppException::ResetAppErrorAll();
}
