// The notice feed on a booted scene: intake, priority order and tags,
// replace versus queue, StopNotice, the close of a notice modal by every
// path, undisplayable notices, toasts that wait for an idle client, Reset.

#include <functional>
#include <string>
#include <vector>

#include "frame/core/DeviceKeys.h"
#include "tests/net/notice/NoticeTestSupport.h"

namespace {

using notice_test::NoticeSceneTest;

// Drives the notice feed with JSON blocks and checks what opens, in which order, and when the
// sequence ends. Feed sorts a block into single slots, queues and toasts; ShowNotice then opens
// pending modals one at a time, and closing one brings up the next until the callback runs. The
// tag list given to ShowNotice stays installed after the sequence and also decides whether toasts
// may appear, so earlier calls in a test affect later ones. RunSequence plays a whole sequence,
// while AdvancesOnce examines a single way of closing.
class NoticeFeedTest : public NoticeSceneTest {
protected:
    // Shows every pending notice, closing each with CANCEL; answers
    // "path|title|message" of each in the order they opened.
    std::vector<std::string> RunSequence(NoticeManager::TagList tags, int* callbacks) {
        std::vector<std::string> shown;
        feed().ShowNotice([callbacks] { ++*callbacks; }, std::move(tags));
        // With nothing pending the loop is skipped and the answer is empty. The limit of 20 ends
        // the test if the feed keeps opening modals.
        for (int guard = 0; guard < 20 && !feed().openNotices().empty(); ++guard) {
            auto open = WaitOpen();
            shown.push_back(open->prefabPath() + "|" + Title(open) + "|" + Message(open));
            Close(open);
        }
        return shown;
    }

    using CloseFn = std::function<void(NoticeFeedTest&, const std::shared_ptr<ModalDisplayOption>&)>;
    // One pending notice of `block` and a reward; both closed by `close`.
    void AdvancesOnce(const char* block, const char* tag, const CloseFn& close) {
        // The caller runs many combinations on one fixture, so leftovers of the previous one are
        // dropped first.
        NoticeManager::Reset();
        Feed(block);
        // A reward comes after the rank-up and before the other two in the order.
        Feed(R"({"reward": [{"title": "after"}]})");
        int callbacks = 0;
        feed().ShowNotice([&] { ++callbacks; }, std::vector<std::string>{tag, "reward"});
        // Only the rank-up precedes the reward. For friend_pt or released_chara the modal titled
        // "after" therefore opens first, and the notice under test is the second one.
        const bool rewardFirst = std::string(tag) != "user_rank_up";
        auto first = WaitOpen();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Title(first) == "after", rewardFirst);
        close(*this, first);
        // Closing takes some frames; the handle reads null once the controller is gone.
        ASSERT_TRUE(StepUntil([&] { return first->modalCtrl.Get() == nullptr; }));
        auto second = WaitOpen();
        ASSERT_NE(second, nullptr);
        ASSERT_NE(second, first) << "the feed did not advance";
        Step(5);
        // The extra frames give a double advance time to show: it would have used up the second
        // notice, leaving none open and the callback already run.
        EXPECT_EQ(feed().openNotices().size(), 1u);
        EXPECT_EQ(callbacks, 0);
        EXPECT_TRUE(NetServices::Get().notice->IsActiveNotice());
        // Now the same path on the second one ends the sequence.
        close(*this, second);
        ASSERT_TRUE(StepUntil([&] { return second->modalCtrl.Get() == nullptr; }));
        Step(5);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(feed().isDoing);
        EXPECT_FALSE(NetServices::Get().notice->IsActiveNotice());
        EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());
        // Nothing left: a stray close report changes nothing.
        feed().OnNextModal(second);
        EXPECT_EQ(callbacks, 1);
    }
};

TEST_F(NoticeFeedTest, AnAnswerWithoutKnownKindsQueuesNothing) {
    // Covers an empty object, an unknown key, a list and a null in place of the object, and a
    // known key holding null.
    for (const char* block : {"{}", R"({"unknown":[1]})", "[]", "null", R"({"normal":null})"}) {
        Feed(block);
        EXPECT_TRUE(feed().modalOptNormal.empty()) << block;
        EXPECT_EQ(feed().modalOptUserRankUp, nullptr) << block;
        EXPECT_TRUE(feed().toastNoticeParams.empty()) << block;
    }
    feed().AddServerNotice(nullptr);
    int callbacks = 0;
    EXPECT_TRUE(RunSequence(std::nullopt, &callbacks).empty());
    // A sequence with nothing to show still reports its end, so a caller waiting on the callback
    // is not left hanging.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(NoticeFeedTest, TheDefaultSequenceShowsKindsInPriorityOrderAndLeavesFriendPoints) {
    // Story 99 in the block below has no title here, and the expected list has no modal for it.
    sources_->main = {{11, "第一話"}};
    sources_->event = {{31, "夏祭り"}};
    Feed(R"({
        "friend_pt": {"before_friend_pt": 10, "add_friend_pt": 5},
        "released_chara": {"chara_ids": [1002]},
        "reward": [{"title": "ログイン報酬", "message": "どうぞ", "reward": [{"item_type": 3, "item_id": 0, "item_qty": 50}]},
                   {"title": "ignored"}],
        "chara_trust_rank_up": {"1001": {"before_trust_rank": 1, "after_trust_rank": 2}},
        "user_rank_up": {"before_rank": 2, "after_rank": 3},
        "released_story": {"main_story_ids": [11, 99], "event_story_ids": [31]},
        "normal": [{"title": "お知らせ", "message": "one"}, {"title": null}]
    })");
    int callbacks = 0;
    std::vector<std::string> shown = RunSequence(std::nullopt, &callbacks);
    // The order differs from that of the block, so it comes from the feed's priorities. Both
    // normal notices come first, and the one with a null title falls back to 確認 with an empty
    // message. One released_story block yields two modals, main story before event story. Only the
    // first reward entry is shown.
    const std::vector<std::string> expected = {
        "Prefabs/Modal/Common/OneBtnModal|お知らせ|one",
        "Prefabs/Modal/Common/OneBtnModal|確認|",
        "Prefabs/Modal/Common/OneBtnModal|ストーリー解放|メインストーリー\n第一話\nが解放されました。",
        "Prefabs/Modal/Common/OneBtnModal|ストーリー解放|イベントストーリー\n夏祭り\nが解放されました。",
        "Prefabs/Modal/Notice/UserRankUpModal|<none>|<none>",
        "Prefabs/Modal/Notice/UserCharaTrustRankUpModal|親密度LVUP|<none>",
        "Prefabs/Modal/Notice/RewardNoticeModal|ログイン報酬|<none>",
        "Prefabs/Modal/Notice/ReleasedCharaNoticeModal|キャラクター解放|<none>",
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(feed().isDoing);
    // The default list stays installed and never names friend points.
    ASSERT_TRUE(feed().currentShowTagList.has_value());
    EXPECT_EQ(*feed().currentShowTagList, NoticeManager::DefaultTagList());
    // Friend points were skipped, not discarded: the slot is still filled and can be shown by a
    // later list.
    ASSERT_NE(feed().noticeModalOptFriendPoint, nullptr);

    // A list that names them shows them.
    shown = RunSequence(std::vector<std::string>{"friend_pt"}, &callbacks);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Prefabs/Modal/Notice/FriendPointNoticeModal|確認|<none>");
    // The counter runs on across both sequences, one call for each.
    EXPECT_EQ(callbacks, 2);
}

TEST_F(NoticeFeedTest, SlotsAreReplacedAndQueuesKeepArrivalOrder) {
    // Each rank maps to its stamina and friend limits: rank 2 gives 54 and 22, rank 4 gives 58 and
    // 24.
    sources_->ranks = {{2, {54, 22}}, {3, {56, 23}}, {4, {58, 24}}};
    Feed(R"({"user_rank_up": {"before_rank": 2, "after_rank": 3},
             "reward": [{"title": "first"}], "released_chara": {"chara_ids": [1]},
             "friend_pt": {"before_friend_pt": 1, "add_friend_pt": 1},
             "normal": [{"message": "a"}],
             "chara_trust_rank_up": {"1001": {"after_trust_rank": 2, "chara_voice_ids": ["v1"]}}})");
    // Kept to prove that the second payload updates this same option object instead of creating
    // another.
    auto rankUp = feed().modalOptUserRankUp;
    Feed(R"({"user_rank_up": {"after_rank": 4},
             "reward": [{"title": "second"}], "released_chara": {"chara_ids": [2, 3]},
             "friend_pt": {"before_friend_pt": 9, "add_friend_pt": 4},
             "normal": [{"message": "b"}],
             "chara_trust_rank_up": {"1001": {"after_trust_rank": 3}, "1002": {"after_trust_rank": 5}}})");

    // One rank-up modal, refreshed where the second payload has values.
    ASSERT_EQ(feed().modalOptUserRankUp, rankUp);
    // The second payload has no before_rank, so 2 and its stamina limit 54 survive, while the
    // after values move from rank 3 to rank 4.
    EXPECT_EQ(rankUp->beforeRank, 2);
    EXPECT_EQ(rankUp->beforeStaminaMax, 54);
    EXPECT_EQ(rankUp->afterRank, 4);
    EXPECT_EQ(rankUp->afterStaminaMax, 58);
    EXPECT_EQ(rankUp->afterFriendMax, 24);
    // Rank-up and friend points close on CANCEL only; the rest on the curtain too.
    EXPECT_EQ(rankUp->action->at(BTN_TYPE::CANCEL)->name, "閉じる");
    EXPECT_EQ(rankUp->action->at(BTN_TYPE::CURTAIN), rankUp->modalBtnOptionDic.at(BTN_TYPE::CURTAIN));

    EXPECT_EQ(Title(feed().noticeModalOptRewardNotice), "second");
    EXPECT_EQ(feed().noticeModalOptChara->charaIds, (std::vector<int32_t>{2, 3}));
    // The later payload wins outright: 9 and 4 replace 1 and 1, and nothing is added up.
    EXPECT_EQ(feed().noticeModalOptFriendPoint->beforeFriendPt, 9);
    EXPECT_EQ(feed().noticeModalOptFriendPoint->addFriendPt, 4);
    ASSERT_EQ(feed().modalOptNormal.size(), 2u);
    EXPECT_EQ(Message(feed().modalOptNormal.front()), "a");
    EXPECT_EQ(Message(feed().modalOptNormal.back()), "b");

    // Trust: the queued character is refreshed and loses its new mark; a new
    // character gets its own modal.
    ASSERT_EQ(feed().modalOptUserCharaTrustRankUp.size(), 2u);
    const auto& first = feed().modalOptUserCharaTrustRankUp.front()->rankUpData;
    EXPECT_EQ(first.charaId, 1001);
    EXPECT_EQ(first.afterTrustRank, 3);
    EXPECT_FALSE(first.isNewChara);
    EXPECT_TRUE(first.charaVoiceIds.empty());  // lists are rebuilt from the new payload
    const auto& second = feed().modalOptUserCharaTrustRankUp.back()->rankUpData;
    EXPECT_EQ(second.charaId, 1002);
    EXPECT_TRUE(second.isNewChara);
    EXPECT_EQ(Title(feed().modalOptUserCharaTrustRankUp.back()), "親密度LVUP");

    // An empty reward list changes nothing.
    Feed(R"({"reward": []})");
    EXPECT_EQ(Title(feed().noticeModalOptRewardNotice), "second");
}

TEST_F(NoticeFeedTest, AMalformedKindCostsOnlyThatKind) {
    // A wrong type is handled at the smallest level possible. A non-list drops the whole kind, the
    // key "abc" drops one character, and a bad value inside an entry drops just that value.
    Feed(R"({"normal": {"title": "not a list"}, "reward": "x",
             "chara_trust_rank_up": {"abc": {"after_trust_rank": 2}, "1003": {"after_trust_rank": "high"}},
             "user_rank_up": {"before_rank": [1], "after_rank": 3},
             "toast": {"mission_ids": [1, "two", 3]}})");
    EXPECT_TRUE(feed().modalOptNormal.empty());
    EXPECT_EQ(feed().noticeModalOptRewardNotice, nullptr);
    ASSERT_EQ(feed().modalOptUserCharaTrustRankUp.size(), 1u);
    // The unreadable rank "high" does not cost the character its modal; only the key has to be a
    // number.
    EXPECT_EQ(feed().modalOptUserCharaTrustRankUp.front()->rankUpData.charaId, 1003);
    ASSERT_NE(feed().modalOptUserRankUp, nullptr);
    // A list is no number, so the rank before stays at 0 while the valid rank after is still
    // taken.
    EXPECT_EQ(feed().modalOptUserRankUp->beforeRank, 0);
    EXPECT_EQ(feed().modalOptUserRankUp->afterRank, 3);
    // Ids 1 and 3 are kept and "two" is skipped.
    EXPECT_EQ(feed().toastNoticeParams.size(), 2u);
}

TEST_F(NoticeFeedTest, ANamedTagListShowsOnlyItsKindsAndKeepsToastsOff) {
    Feed(R"({"normal": [{"message": "m"}], "reward": [{"title": "r"}], "toast": {"title_ids": [7]}})");
    int callbacks = 0;
    // Nothing pending for the list: the callback runs at once, nothing opens.
    feed().ShowNotice([&] { ++callbacks; }, std::vector<std::string>{"friend_pt"});
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(feed().openNotices().empty());
    // The list stays: toasts wait although the client is idle.
    Step(30);
    EXPECT_EQ(feed().toastView(), nullptr);
    EXPECT_EQ(feed().toastNoticeParams.size(), 1u);

    std::vector<std::string> shown = RunSequence(std::vector<std::string>{"reward"}, &callbacks);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Prefabs/Modal/Notice/RewardNoticeModal|r|<none>");
    // The normal notice is not on the list, so it stays queued while the reward is shown.
    EXPECT_EQ(feed().modalOptNormal.size(), 1u);

    // A sequence without a list brings the default back, toasts included.
    shown = RunSequence(std::nullopt, &callbacks);
    // The reward was used up by the previous sequence, which leaves the normal notice alone.
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return feed().toastView() != nullptr; }));
    // No text was supplied for title 7, so the toast shows its prefix alone.
    EXPECT_EQ(feed().toastView()->shownText(), "達成：");
}

TEST_F(NoticeFeedTest, StopNoticeEndsTheSequenceWhileItsModalStaysOpen) {
    Feed(R"({"normal": [{"message": "1"}, {"message": "2"}]})");
    int callbacks = 0;
    feed().ShowNotice([&] { ++callbacks; });
    auto open = WaitOpen();
    EXPECT_TRUE(feed().IsActiveNotice());
    EXPECT_TRUE(NetServices::Get().notice->IsActiveNotice());
    feed().StopNotice();
    EXPECT_FALSE(feed().IsActiveNotice());
    // The two flags part here: the notice no longer counts as active, but the sequence is not done
    // until its open modal has closed.
    EXPECT_TRUE(feed().isDoing);
    Close(open);
    Step(3);
    EXPECT_TRUE(feed().openNotices().empty());
    // Ending early still runs the callback, and once only, although a second notice was waiting.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(feed().modalOptNormal.size(), 1u);  // still pending for a later sequence
}

// Every way a notice modal can close advances the feed exactly once: the
// next notice opens and the callback runs once, at the end.
TEST_F(NoticeFeedTest, EveryWayOfClosingANoticeModalAdvancesTheFeedOnce) {
    struct Path {
        const char* name;
        CloseFn close;
    };
    // The button is looked up when the path runs, not when the table is built, so one entry can
    // close both modals of a run.
    auto tap = [](BTN_TYPE t) {
        return [t](NoticeFeedTest&, const std::shared_ptr<ModalDisplayOption>& o) { Button(o, t)->Tap(); };
    };
    const Path paths[] = {
        {"cancel button", tap(BTN_TYPE::CANCEL)},
        {"curtain", tap(BTN_TYPE::CURTAIN)},
        {"done button", tap(BTN_TYPE::DONE)},
        {"back key",
         [](NoticeFeedTest&, const std::shared_ptr<ModalDisplayOption>&) {
             QueuedDeviceKeys::Default().Release(DeviceKey::Back);
         }},
        {"hide all",
         [](NoticeFeedTest&, const std::shared_ptr<ModalDisplayOption>&) { AppMgrs::scene()->HideModalAll(); }},
        {"controller",
         [](NoticeFeedTest&, const std::shared_ptr<ModalDisplayOption>& o) { o->modalCtrl->HideModal(); }},
    };
    struct Kind {
        const char* name;
        const char* block;
        const char* tag;
    };
    const Kind kinds[] = {
        {"rank up", R"({"user_rank_up": {"after_rank": 2}})", "user_rank_up"},
        {"friend points", R"({"friend_pt": {"add_friend_pt": 3}})", "friend_pt"},
        {"character release", R"({"released_chara": {"chara_ids": [1]}})", "released_chara"},
    };
    for (const Kind& kind : kinds) {
        for (const Path& path : paths) {
            // Three kinds times six paths make 18 runs. A failed ASSERT leaves only AdvancesOnce,
            // so the remaining combinations still run, and the trace names the one that failed.
            SCOPED_TRACE(std::string(kind.name) + " / " + path.name);
            AdvancesOnce(kind.block, kind.tag, path.close);
        }
    }
}

TEST_F(NoticeFeedTest, ANoticeThatCannotOpenIsDroppedAndTheSequenceGoesOn) {
    // Pushed directly into the queue, ahead of the notice fed next, so the sequence must get past
    // it to show anything.
    feed().modalOptNormal.push_back(ModalDisplayOption::Make("Prefabs/Modal/Missing", true));
    Feed(R"({"normal": [{"message": "shown"}]})");
    int callbacks = 0;
    feed().ShowNotice([&] { ++callbacks; });
    auto open = WaitOpen();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(Message(open), "shown");
    Close(open);
    // The dropped notice adds no call of its own; the callback still marks only the end of the
    // whole sequence.
    EXPECT_EQ(callbacks, 1);
    AppException::ResetAppErrorAll();
}

TEST_F(NoticeFeedTest, AToastWaitsForTheLastNoticeModalAndShowsOneAtATime) {
    sources_->missions = {{5, "クエストを1回クリアする"}};
    Feed(R"({"normal": [{"message": "m"}], "toast": {"mission_ids": [5], "tag_episode_ids": [8]}})");
    feed().ShowNotice({});
    auto open = WaitOpen();
    Step(10);
    // The toast has to hold back for as long as the notice modal is open, however many frames
    // pass.
    EXPECT_EQ(feed().toastView(), nullptr);
    Close(open);
    ASSERT_TRUE(StepUntil([&] { return feed().toastView() != nullptr; }));
    ToastNoticeView* toast = feed().toastView();
    EXPECT_EQ(toast->shownText(), "達成：クエストを1回クリアする");
    EXPECT_TRUE(feed().isNotice);
    EXPECT_EQ(toast->object()->parent(), AppMgrs::modal()->trSysModal.Get());
    // Two ids were fed; the toast on show has left the queue and the other one waits.
    EXPECT_EQ(feed().toastNoticeParams.size(), 1u);
    // Fade in, one second, fade out: gone within two seconds, then the next.
    ASSERT_TRUE(StepUntil([&] { return feed().toastView() != toast; }, 150));
    EXPECT_TRUE(
        StepUntil([&] { return feed().toastView() != nullptr && feed().toastView()->shownText() == "達成："; }));
    ASSERT_TRUE(StepUntil([&] { return !feed().isNotice && feed().toastNoticeParams.empty(); }, 150));
    Step(2);
    // The system modal layer that holds the toasts is switched off again after the last one.
    EXPECT_FALSE(AppMgrs::modal()->wrapSystemModal->activeSelf());
}

TEST_F(NoticeFeedTest, AToastWaitsWhileAnyOtherModalIsOpen) {
    Feed(R"({"toast": {"title_ids": [1]}})");
    // This modal is opened outside the feed, so the toast must wait for any open modal and not
    // just for notices.
    AppMgrs::modal()->ShowOneBtnModal("t", "m", std::function<void()>{});
    Step(10);
    EXPECT_EQ(feed().toastView(), nullptr);
    ModalController* other = AppMgrs::modal()->topModal();
    ASSERT_NE(other, nullptr);
    // The handle can still be asked after the controller is destroyed, when the plain pointer must
    // not be used.
    Handle<ModalController> h(other);
    other->HideModal();
    ASSERT_TRUE(StepUntil([&] { return h.Get() == nullptr; }));
    EXPECT_TRUE(StepUntil([&] { return feed().toastView() != nullptr; }));
}

TEST_F(NoticeFeedTest, ResetDropsTheFeedAndItsModalsNoLongerDriveTheNewOne) {
    Feed(R"({"normal": [{"message": "old"}]})");
    int oldCallbacks = 0;
    feed().ShowNotice([&] { ++oldCallbacks; });
    auto open = WaitOpen();
    // The shared pointer in open keeps the old option alive across the reset, so its modal can
    // still be closed afterwards.
    NoticeManager::Reset();
    EXPECT_FALSE(feed().isDoing);
    EXPECT_TRUE(feed().modalOptNormal.empty());
    Feed(R"({"normal": [{"message": "new"}]})");
    Close(open);
    Step(3);
    // Closing the old modal reaches neither side: the old callback stays silent, and the new
    // notice remains pending because ShowNotice was not called on the new feed.
    EXPECT_EQ(oldCallbacks, 0);
    EXPECT_TRUE(feed().openNotices().empty());
    EXPECT_EQ(feed().modalOptNormal.size(), 1u);
}

TEST_F(NoticeFeedTest, TrustModalsTakeThePanelAndTheFigureFlagOnlyForTheirTag) {
    Feed(R"({"chara_trust_rank_up": {"1001": {"after_trust_rank": 2}}})");
    auto& data = feed().modalOptUserCharaTrustRankUp.front()->rankUpData;
    EXPECT_FALSE(data.isTrustAvatar);  // no panel on show
    EXPECT_FALSE(data.isVoice);
    feed().SetIsTrust2D(true);
    // The panel is on show by now, but a list without the trust tag must leave the queued modal's
    // flag alone.
    feed().ShowNotice({}, std::vector<std::string>{"reward"});
    EXPECT_FALSE(data.isTrustAvatar);
    feed().ShowNotice({}, std::vector<std::string>{"chara_trust_rank_up"});
    // The flag is set when ShowNotice runs, not on arrival, so a modal queued before the panel
    // appeared still gets it.
    EXPECT_TRUE(data.isTrustAvatar);
}

}  // namespace
