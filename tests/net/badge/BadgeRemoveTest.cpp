// Badges and notices from real answers of the stand-in server, and the
// "badge/remove" call end to end.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "frame/core/FrameServices.h"
#include "net/access/DefineAppApi.h"
#include "net/badge/BadgeManager.h"
#include "net/notice/NoticeManager.h"
#include "tests/net/access/AccessFixture.h"
#include "tools/standin/FaultBoard.h"

namespace {

class BadgeRemoveTest : public AccessFixture {
protected:
    ScopedServices<FrameServices> frameServices;
    void SetUp() override {
        AccessFixture::SetUp();
        // Reset comes before the feed's address is handed out below, so both service tables point
        // at the feed the test goes on to use.
        NoticeManager::Reset();
        badge = std::make_shared<BadgeManager>();
        // The services keep a plain pointer; the fixture's shared pointer is what keeps the
        // manager alive during the test.
        NetServices::Get().badge = badge.get();
        NetServices::Get().notice = &NoticeManager::feed();
        frameServices->notices = &NoticeManager::feed();
        if (!recordRemoves) return;
        server->SetCommandHandler(DEFINE_APP::API::BADGE_REMOVE, [this](StandinCommand& c) {
            // The handler may run on a server thread while the test polls Removes, so both sides
            // take the same lock.
            std::lock_guard<std::mutex> lock(mutex);
            removes.push_back(AppJson::Serialize(c.action));
            return StandinAnswer{};
        });
    }
    void TearDown() override {
        NoticeManager::Reset();
        AccessFixture::TearDown();
    }
    // Sets only the common part, which lets a test attach badge or notice blocks to an answer that
    // otherwise succeeds.
    static StandinFault CommonWith(const std::string& json) {
        StandinFault f;
        f.common = AppJson::Parse(json);
        return f;
    }
    // Returns a copy made under the lock, so the caller can read it while further removals arrive.
    std::vector<std::string> Removes() {
        std::lock_guard<std::mutex> lock(mutex);
        return removes;
    }
    bool Settled() { return !queue->isProcess(); }

    bool recordRemoves = true;
    std::shared_ptr<BadgeManager> badge;
    std::mutex mutex;
    std::vector<std::string> removes;
};

TEST_F(BadgeRemoveTest, AnswersCarryBadgesAndNoticesIntoTheFeeds) {
    ASSERT_TRUE(Login());
    server->faults().Set("util/user", CommonWith(R"({"badge": {"present_box_count": [2], "card_ids": [10011001]},
        "notice": {"normal": [{"title": "t", "message": "m"}], "toast": {"title_ids": [3]}}})"));
    bool ok = false;
    auto call = Call(DEFINE_APP::API::USER, &ok);
    call->isShowNotice = false;  // the feed keeps them for a later sequence
    call->SetUserTableData("user_card");
    queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ASSERT_TRUE(RunUntil([&] { return ok; }));
    EXPECT_EQ(badge->presentBoxCount(), 2);
    EXPECT_EQ(badge->cardIds(), (std::vector<int32_t>{10011001}));
    NoticeManager& feed = NoticeManager::instance();
    ASSERT_EQ(feed.modalOptNormal.size(), 1u);
    EXPECT_EQ(*feed.modalOptNormal.front()->GetString("message"), "m");
    EXPECT_EQ(feed.toastNoticeParams.size(), 1u);
    ASSERT_TRUE(feed.currentShowTagList.has_value());
    EXPECT_TRUE(feed.currentShowTagList->empty());  // StopNotice for a call that shows none
}

TEST_F(BadgeRemoveTest, RemovingACardBadgeTellsTheServerAndTakesItsAnswer) {
    ASSERT_TRUE(Login());
    badge->SetServerBadge(MiniJsonData::Deserialize(R"({"card_ids": [10011001, 10011002], "chara_ids": [1001]})"));
    // The answer leaves out card 10011001 but still lists character 1001. The first removal
    // therefore agrees with the server's block and the second one does not.
    server->faults().Set(DEFINE_APP::API::BADGE_REMOVE,
                         CommonWith(R"({"badge": {"card_ids": [10011002], "chara_ids": [1001]}})"));

    badge->RemoveBadgeCard(99);  // holds no badge: nothing is sent for it
    badge->RemoveBadgeCard(10011001);
    // Gone at once, before the answer.
    EXPECT_EQ(badge->cardIds(), (std::vector<int32_t>{10011002}));
    // The handler records the call before its answer has reached the client. Waiting for the queue
    // as well makes sure the answer's badge block has been merged before the list is checked.
    ASSERT_TRUE(RunUntil([&] { return Removes().size() == 1 && Settled(); }));
    // The search text depends on the serialized form: badge_id directly before badge_type, with no
    // spaces.
    EXPECT_NE(Removes()[0].find(R"("badge_id":10011001,"badge_type":"card")"), std::string::npos) << Removes()[0];
    EXPECT_EQ(badge->cardIds(), (std::vector<int32_t>{10011002}));

    badge->RemoveBadgeChara(1001);
    EXPECT_TRUE(badge->charaIds().empty());
    ASSERT_TRUE(RunUntil([&] { return Removes().size() == 2 && Settled(); }));
    EXPECT_NE(Removes()[1].find(R"("badge_id":1001,"badge_type":"chara")"), std::string::npos);
    // The answer's block still carried the character: the badge is back.
    EXPECT_EQ(badge->charaIds(), (std::vector<int32_t>{1001}));
    // Still two: the character badge brought back by the answer did not set off another removal.
    EXPECT_EQ(Removes().size(), 2u);
}

TEST_F(BadgeRemoveTest, AFailedRemovalDoesNotBringTheBadgeBack) {
    ASSERT_TRUE(Login());
    badge->SetServerBadge(MiniJsonData::Deserialize(R"({"card_ids": [5, 6]})"));
    StandinFault fail;
    fail.status = 500;
    fail.message = "nope";
    server->faults().Set(DEFINE_APP::API::BADGE_REMOVE, fail);
    badge->RemoveBadgeCard(5);
    EXPECT_EQ(badge->cardIds(), (std::vector<int32_t>{6}));
    // The open dialog is the sign that the failed answer has been handled. Checking the list only
    // then shows that the failure does not put id 5 back.
    ASSERT_TRUE(RunUntil([&] { return !modals().open.empty(); }));
    EXPECT_EQ(badge->cardIds(), (std::vector<int32_t>{6}));
    EXPECT_TRUE(Removes().empty());  // an error answer runs no command
}

// The sample world's canned answer, as scripts/run serves it.
class CannedBadgeRemoveTest : public BadgeRemoveTest {
protected:
    // The flag has to change in the constructor, because SetUp reads it before the test body runs.
    CannedBadgeRemoveTest() { recordRemoves = false; }
};

TEST_F(CannedBadgeRemoveTest, TheStandInAnswersTheRemovalFromItsFixtures) {
    ASSERT_TRUE(Login());
    badge->SetServerBadge(MiniJsonData::Deserialize(R"({"chara_ids": [1001, 1002]})"));
    badge->RemoveBadgeChara(1002);
    // An idle queue also counts as settled, so this wait relies on RemoveBadgeChara having queued
    // its call before it returns.
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    EXPECT_TRUE(modals().open.empty());  // no error dialog
    // The canned answer's merge must not bring 1002 back or drop 1001.
    EXPECT_EQ(badge->charaIds(), (std::vector<int32_t>{1001}));
}

}  // namespace
