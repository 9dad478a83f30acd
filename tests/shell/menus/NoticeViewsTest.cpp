// The notice modals as the feed opens them: the reward notice's message and
// rows, and the friend-point notice's limit line.

#include <gtest/gtest.h>

#include "data/tree/AppData.h"
#include "model/itemlookup/ItemLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "model/user/UserDataPack.h"
#include "net/notice/options/NoticeModalOptions.h"
#include "shell/notice/NoticeViews.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

// Opens the notice modals from options built out of JSON and checks the texts, rows and limit line
// they show. Open follows a fixed order: instantiate the template, hand over the option, then run
// ViewActionInstantiate, which fills the modal from it. The friend-point notice also depends on
// the points held in the shared user data, so they are set before opening and cleared afterwards.
class NoticeViewsTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        NoticeViews::Register();
    }
    void TearDown() override {
        // The user data is one shared instance that outlives the fixture, so points left here
        // would reach later tests.
        UserDataPack::instance().param().setFriendPt(0);
        BasicFixture::TearDown();
    }
    template <class C>
    C* Open(const char* path, std::shared_ptr<DisplayOption> option) {
        SceneObject* o = engine.templates().Instantiate(path, nullptr);
        C* ctrl = o->GetComponent<C>();
        ctrl->prefabDispOpt = std::move(option);
        ctrl->ViewActionInstantiate();
        return ctrl;
    }
};

TEST_F(NoticeViewsTest, TheRewardNoticeBreaksItsMessageAndListsEachReward) {
    // In the raw string, the doubled backslash is a JSON escape for one backslash. The message
    // thus arrives with a backslash and the letter n, and the modal must turn that pair into a
    // real line break.
    auto option = RewardNoticeModalDisplayOption::Make(
        MiniJsonData::Deserialize(R"({"message": "ログインボーナス\\n7日目", "reward": [)"
                                  R"({"item_type": 4, "item_qty": 500}, {"item_type": 10, "item_qty": 20}]})"),
        false);
    auto* modal = Open<RewardNoticeModalController>(RewardNoticeModalDisplayOption::kPrefabPath, option);
    EXPECT_EQ(modal->message.Get()->text(), "ログインボーナス\n7日目");
    // Must hold before rows[1] is read on the next line.
    ASSERT_EQ(modal->rows.size(), 2u);
    EXPECT_FALSE(modal->rows[1].Get()->txtName.Get()->text().empty());

    // No "reward" and no "message": an empty modal, no failure.
    auto empty = RewardNoticeModalDisplayOption::Make(MiniJsonData::Deserialize("{}"), false);
    auto* bare = Open<RewardNoticeModalController>(RewardNoticeModalDisplayOption::kPrefabPath, empty);
    EXPECT_EQ(bare->message.Get()->text(), "");
    EXPECT_TRUE(bare->rows.empty());
}

TEST_F(NoticeViewsTest, TheLimitLineShowsOnlyWhenTheHoldingLimitCutTheGain) {
    struct Case {
        int32_t now;
        bool limit;
    } cases[] = {{1000, true}, {1010, false}};
    // The notice promises 990 + 20 = 1010 points. Holding only 1000 means part of the gain was
    // cut, so the line shows; holding the full 1010 hides it.
    for (const Case& c : cases) {
        UserDataPack::instance().param().setFriendPt(c.now);
        auto option = FriendPointNoticeModalDisplayOption::Make(
            MiniJsonData::Deserialize(R"({"before_friend_pt": 990, "add_friend_pt": 20})"), false);
        auto* modal = Open<FriendPointNoticeModalController>(FriendPointNoticeModalDisplayOption::kPrefabPath, option);
        EXPECT_EQ(modal->maxMessage.Get()->activeSelf(), c.limit) << c.now;
        // The current points come from the user data, not from the sum in the notice, so the
        // capped case shows 1000.
        EXPECT_EQ(modal->txtCurrentFriendPoint.Get()->text(),
                  ITEM::GetDisplayCount(DEFINE_APP::ITEM_TYPE::FRIEND_PT, c.now,
                                        DEFINE_APP::ITEM_DISPLAY_TYPE::NAME_QTY_UNIT));
    }
}

}  // namespace
