// Login parameters on first and later starts, the auth key afterwards, and
// the read marks that ride on every request until one succeeds.

#include <mutex>

#include "AccessFixture.h"
#include "CaptureServer.h"
#include "data/tree/AppJson.h"
#include "net/access/DefineAppApi.h"

namespace {

class LoginTest : public AccessFixture {};

// A read mark with fixed values. They decide where the id ends up in the badge tree: table, then
// column, then a list of ids.
struct Row : IUserBadgeData {
    Row(std::string t, std::string c, int64_t id) : t_(std::move(t)), c_(std::move(c)), id_(id) {}
    std::string tableName() const override { return t_; }
    std::string uniqueColumnName() const override { return c_; }
    int64_t uniqueID() const override { return id_; }
    std::string t_, c_;
    int64_t id_;
};

}  // namespace

// The uuid must outlive the first session: the second part discards the in-memory state and
// expects the same value with new_uuid_flg at 0.
TEST_F(LoginTest, FirstStartSendsANewUuidLaterStartsTheStoredOne) {
    auto first = LoginAccess::GetLoginAccess(nullptr, true);
    const AppMap& p1 = *first->requestParams.map();
    std::string uuid = *p1.find("uuid")->text();
    // 36 characters is the length of a UUID in its usual text form, hyphens included.
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(*p1.find("new_uuid_flg")->int32(), 1);
    EXPECT_EQ(p1.at(0).first, "uuid");
    EXPECT_EQ(p1.at(1).first, "new_uuid_flg");
    EXPECT_EQ(p1.at(2).first, "manufacturer");
    EXPECT_EQ(first->needResourceNames, DEFINE_APP::API::FIRST_NEED_MASTER_TABLES());

    // A later start: the stored preferences are read again by a fresh pack.
    AppPreferences::ResetInstance();
    // The user data is replaced along with the preferences, so the old uuid can come only from
    // what was stored.
    NetServices::Get().user = &netServices->Make<StandinUserData>();
    auto later = LoginAccess::GetLoginAccess(nullptr, false);
    EXPECT_EQ(*later->requestParams.map()->find("uuid")->text(), uuid);
    EXPECT_EQ(*later->requestParams.map()->find("new_uuid_flg")->int32(), 0);
}

TEST_F(LoginTest, LoginStoresTheKeyAndLaterCallsAreSigned) {
    auto& files = static_cast<StandinFileStore&>(*NetServices::Get().fileStore);
    EXPECT_FALSE(user().isLogined());
    ASSERT_TRUE(Login());
    EXPECT_EQ(user().authKey().size(), 64u);
    // The login's master update runs before the player counts as logged in,
    // limited to the first-needed tables.
    EXPECT_EQ(files.enabledCalls, 1);
    EXPECT_EQ(files.lastNeedResourceNames, DEFINE_APP::API::FIRST_NEED_MASTER_TABLES());
    EXPECT_GT(DEFINE_APP::ACCESS::versionMaster(), 0);
    // A call after the login shows that the key is really used: an unsigned one would be refused,
    // so `ok` would stay false.
    bool ok = false;
    queue->AccessSet(Call("util/resume", &ok), DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    server->SetCommandHandler("util/resume", [](StandinCommand&) { return StandinAnswer{}; });
    ASSERT_TRUE(RunUntil([&] { return ok; }));  // 220 without the key
    EXPECT_EQ(modals().top(), nullptr);
}

TEST_F(LoginTest, ALoginAnswerWithoutAKeyFails) {
    // A well-formed success whose action block is empty. Status 200 alone must not count as a
    // login.
    CaptureServer capture({{200, R"({"common":{"status":200},"action":{}})"}});
    UseApiBase(capture.origin() + "/api");
    // Starts empty so that "not called yet" can be told from "called with false"; the wait below
    // depends on that difference.
    std::optional<bool> result;
    LoginAccess::PreLogin([&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(user().isLogined());
}

// Follows one set of marks through three calls: a failure that keeps them, a success that carries
// and clears them, and a further success that has none left to send.
TEST_F(LoginTest, ReadMarksAreKeptOnFailureAndClearedOnSuccess) {
    ASSERT_TRUE(Login());
    // Guards `sent`, which the server's handler fills and the test reads at the end.
    std::mutex mutex;
    std::vector<std::string> sent;
    server->SetCommandHandler("test/mark", [&](StandinCommand& c) {
        std::lock_guard<std::mutex> lock(mutex);
        // One entry per request, the master tables and the badge tree with a space between, so
        // both are compared at once.
        sent.push_back(AppJson::Serialize(*c.common.map()->find("update_masters")) + " " +
                       AppJson::Serialize(*c.common.map()->find("badge")));
        return StandinAnswer{};
    });
    auto& stack = AppStackManager::instance();
    stack.UpdateTable("m_card");
    stack.UpdateTable("m_item");
    // A repeat on purpose: each table is listed once, at its first position, which gives m_card,
    // m_item. In the same way the row with id 5, added twice below, is sent once, giving [5,9].
    stack.UpdateTable("m_card");
    auto row = std::make_shared<Row>("user_present", "user_present_id", 5);
    stack.AddReadBadge(row);
    stack.AddReadBadge(row);
    stack.AddReadBadge(std::make_shared<Row>("user_present", "user_present_id", 9));
    stack.AddReadBadge(std::make_shared<Row>("user_mission", "mission_id", 3));
    const std::string marks =
        R"(["m_card","m_item"] {"user_present":{"user_present_id":[5,9]},"user_mission":{"mission_id":[3]}})";

    // A failed call given up: nothing is cleared.
    StandinFault f;
    f.status = 500;
    f.retryFlg = 0;
    // Limits the fault to one answer, so that the calls after the failed one reach the handler.
    f.remaining = 1;
    server->faults().Set("test/mark", f);
    int giveups = 0;
    auto failing =
        ApiAccess::Create("test/mark", AppValue(), nullptr, [&](const std::shared_ptr<Access>&) { ++giveups; });
    queue->AccessSet(failing, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ASSERT_TRUE(RunUntil([&] { return modals().top() != nullptr; }));
    ASSERT_TRUE(modals().Press(StandinModals::Slot::Cancel));
    EXPECT_EQ(giveups, 1);
    // Read directly from the stack, before a new request could change it.
    EXPECT_EQ(AppJson::Serialize(stack.GetReadBadgeList()),
              R"({"user_present":{"user_present_id":[5,9]},"user_mission":{"mission_id":[3]}})");

    // The next call carries them again, and its success clears them.
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        queue->AccessSet(Call("test/mark", &ok), DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        ASSERT_TRUE(RunUntil([&] { return ok; }));
    }
    std::lock_guard<std::mutex> lock(mutex);
    // Two entries for three calls: the failed one was answered by the fault and did not reach the
    // handler. The first success carried all marks, the second an empty list and null.
    EXPECT_EQ(sent, (std::vector<std::string>{marks, "[] null"}));
}
