// Payload readers of the notice modal options and the master-table lookups
// behind them.

#include <filesystem>
#include <string>
#include <vector>

#include "data/define/DefineAppServerType.h"
#include "net/access/NetServices.h"
#include "data/master/MasterDataPack.h"
#include "engine/platform/AppFile.h"
#include "net/notice/NoticeSources.h"
#include "net/notice/options/NoticeModalOptions.h"
#include "tests/data/kvs/KvsTestSupport.h"
#include "tests/net/notice/NoticeTestSupport.h"

namespace {

using notice_test::Json;

// Each row is read on its own and compared with type, id and quantity. The third row shows which
// key wins when both forms are present: item_id 4 beats item_consume_id 9 and item_count 1 beats
// item_qty 8, giving {6, 4, 1}.
TEST(NoticeItemInfoTest, ReadsTheKeysOfEveryItemRowForm) {
    struct Case {
        const char* row;
        NoticeItemInfo expected;
    };
    const Case cases[] = {
        {R"({"item_type": 3, "item_id": 0, "item_qty": 50})", {3, 0, 50}},
        {R"({"item_consume_id": 7, "item_count": 2})", {6, 7, 2}},  // ITEM by default
        {R"({"item_id": 4, "item_consume_id": 9, "item_count": 1, "item_qty": 8})", {6, 4, 1}},
        {R"({"item_type": "5", "item_id": "10011001"})", {5, 10011001, 0}},       // numbers as texts
        {R"({"item_type": {}, "item_id": [1], "item_qty": "many"})", {6, 0, 0}},  // bad values left out
    };
    for (const Case& c : cases) EXPECT_EQ(NoticeItemInfo::Read(Json(c.row)), c.expected) << c.row;
    // Entries that are not objects are skipped rather than read as empty items: of the four here,
    // 5 and null drop out and two remain.
    EXPECT_EQ(NoticeItemInfo::ReadList(Json(R"([{"item_id": 1}, 5, null, {"item_id": 2}])")).size(), 2u);
    EXPECT_TRUE(NoticeItemInfo::ReadList(Json(R"({"item_id": 1})")).empty());
}

// Runs the option readers against scripted rank rows for ranks 3 and 4 only. NetServices gets a
// plain pointer, so sources_ has to keep the object alive until TearDown has cleared it.
class NoticeOptionReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        sources_ = std::make_shared<notice_test::ScriptedSources>();
        sources_->ranks = {{3, {56, 23}}, {4, {58, 24}}};
        NetServices::Get().noticeSources = sources_.get();
    }
    void TearDown() override { NetServices::Get().noticeSources = nullptr; }
    std::shared_ptr<notice_test::ScriptedSources> sources_;
};

// The reward list is searched for the first row of type 3. The type 6 row is passed over and 30 is
// taken; the later 99 is neither added nor preferred.
TEST_F(NoticeOptionReadTest, RankUpTakesTheRankRowsAndTheFirstPaidCurrencyReward) {
    auto o = UserRankUpModalDisplayOption::Make(
        Json(R"({"before_rank": 3, "after_rank": 4, "reward": [{"item_type": 6, "item_id": 1, "item_qty": 9},
                 {"item_type": 3, "item_qty": 30}, {"item_type": 3, "item_qty": 99}]})"),
        true);
    EXPECT_EQ(o->prefabPath(), "Prefabs/Modal/Notice/UserRankUpModal");
    // The true passed to Make selects SYSTEM; the reward option in the next test passes false and
    // gets MENU.
    EXPECT_EQ(o->modalType, ModalDisplayOption::MODAL_TYPE::SYSTEM);
    EXPECT_EQ((std::vector<int32_t>{o->beforeRank, o->beforeStaminaMax, o->beforeFriendMax, o->afterRank,
                                    o->afterStaminaMax, o->afterFriendMax, o->bonusCrystal}),
              (std::vector<int32_t>{3, 56, 23, 4, 58, 24, 30}));
    // A later payload replaces only what it carries; a rank without a row has caps of 0.
    o->UdpateData(Json(R"({"after_rank": 9})"));
    EXPECT_EQ(o->beforeRank, 3);
    EXPECT_EQ(o->afterRank, 9);
    // Rank 9 is not in the scripted rows, so the cap of 58 that belonged to rank 4 must not
    // linger.
    EXPECT_EQ(o->afterStaminaMax, 0);
    EXPECT_EQ(o->bonusCrystal, 30);
    // An empty reward list is not the same as a missing one: the update before this had no reward
    // key and kept 30, while this one clears the bonus.
    o->UdpateData(Json(R"({"reward": []})"));
    EXPECT_EQ(o->bonusCrystal, 0);
}

TEST_F(NoticeOptionReadTest, TheOtherOptionsReadTheirPayloads) {
    auto reward = RewardNoticeModalDisplayOption::Make(
        Json(
            R"({"title": "t", "message": "おめでとう", "reward": [{"item_type": 5, "item_id": 10011001, "item_qty": 1}]})"),
        false);
    EXPECT_EQ(reward->modalType, ModalDisplayOption::MODAL_TYPE::MENU);
    EXPECT_EQ(reward->message, "おめでとう");
    EXPECT_EQ(reward->rewards, (std::vector<NoticeItemInfo>{{5, 10011001, 1}}));

    auto friendPt = FriendPointNoticeModalDisplayOption::Make(Json(R"({"add_friend_pt": 15})"), true);
    // The payload carries only the added points, so the value before them stays 0.
    EXPECT_EQ(friendPt->beforeFriendPt, 0);
    EXPECT_EQ(friendPt->addFriendPt, 15);

    // Ids may come as numbers or numeric texts; "x" is dropped without spoiling the rest of the
    // list.
    auto chara = ReleasedCharaNoticeModalDisplayOption::Make(Json(R"({"chara_ids": [1001, "1002", "x"]})"), true);
    EXPECT_EQ(chara->charaIds, (std::vector<int32_t>{1001, 1002}));

    // The chara id is an argument of Make and not part of the payload, which holds only the ranks,
    // unlocked ids and rewards.
    auto trust = UserCharaTrustRankUpModalDisplayOption::Make(
        1001, Json(R"({"before_trust_rank": 2, "after_trust_rank": 3, "chara_story_ids": [5, 6],
                       "chara_voice_ids": ["trust_03"], "reward": [{"item_id": 2, "item_qty": 1}]})"),
        true, true);
    const UserCharaTrustRankUpModalDisplayOption::UserCharaTrustRankUpData& d = trust->rankUpData;
    EXPECT_EQ(d.charaId, 1001);
    EXPECT_TRUE(d.isNewChara);
    EXPECT_EQ(d.beforeTrustRank, 2);
    EXPECT_EQ(d.afterTrustRank, 3);
    EXPECT_EQ(d.charaStoryIds, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(d.charaVoiceIds, (std::vector<std::string>{"trust_03"}));
    EXPECT_EQ(d.rewards, (std::vector<NoticeItemInfo>{{6, 2, 1}}));
    // Updating keeps the old rank 2 but clears the new-chara flag and the story ids the payload
    // lacks, unlike the rank-up option, whose bonus survives a payload without a reward.
    trust->UpdateData(Json(R"({"after_trust_rank": 4})"));
    EXPECT_FALSE(trust->rankUpData.isNewChara);
    EXPECT_EQ(trust->rankUpData.beforeTrustRank, 2);
    EXPECT_EQ(trust->rankUpData.afterTrustRank, 4);
    EXPECT_TRUE(trust->rankUpData.charaStoryIds.empty());
}

// Puts real table files into the test store and reads them through the production lookup. Resource
// encryption is switched off so that the plain JSON written here is read as it stands.
class MasterTableNoticeSourcesTest : public kvs_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
    }
    void TearDown() override {
        // The switch source is shared by the whole process, so it is removed before the next test
        // can inherit the plain setting.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        StoreTest::TearDown();
    }
    // The path comes from DataPack itself, so the test writes where the lookup reads; the folder
    // is made first.
    static void WriteTable(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
    }
};

TEST_F(MasterTableNoticeSourcesTest, ReadsStoryMissionAndRankRowsAndAnswersNoneForWhatIsMissing) {
    WriteTable("m_story_main", R"({"list": [{"main_story_id": 11, "story_name": "始まり"}]})");
    WriteTable("m_mission", R"({"list": [{"mission_id": 1, "title": "クエストを1回クリアする"}]})");
    WriteTable("m_user_rank", R"({"list": [{"rank": 2, "stamina_max": 54, "friend_max": 22}]})");
    MasterTableNoticeSources mst;
    EXPECT_EQ(mst.MainStoryName(11), "始まり");
    EXPECT_EQ(mst.MainStoryName(12), std::nullopt);
    EXPECT_EQ(mst.EventStoryName(1), std::nullopt);  // no table file: logged, none
    EXPECT_EQ(mst.MissionTitle(1), "クエストを1回クリアする");
    // Fatal on failure, because the next two lines dereference the optional.
    ASSERT_TRUE(mst.UserRank(2).has_value());
    EXPECT_EQ(mst.UserRank(2)->stamina_max, 54);
    EXPECT_EQ(mst.UserRank(2)->friend_max, 22);
    EXPECT_FALSE(mst.UserRank(3).has_value());
    // The tables live in the master-data pack: a reset reads them again.
    WriteTable("m_story_main", R"({"list": [{"main_story_id": 11, "story_name": "改題"}]})");
    // The table read by the first lookup is still in memory, so rewriting the file alone changes
    // no answer.
    EXPECT_EQ(mst.MainStoryName(11), "始まり");
    MasterDataPack::Reset();
    EXPECT_EQ(mst.MainStoryName(11), "改題");
}

}  // namespace
