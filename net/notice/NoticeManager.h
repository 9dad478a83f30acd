#pragma once
// The notice feed. Every good answer's "notice" block is taken apart here
// into pending modals and toasts (AddServerNotice); a screen or the request
// layer then asks for them (ShowNotice) and they open one at a time in a
// fixed priority order, limited to the tags the caller names, ending with the
// caller's callback. Toasts show by themselves, one at a time, on frames when
// nothing else runs (UpdateCheckNotice, once a frame from the scene root).
//
// While a notice modal is open the request queue holds back API calls
// (IsActiveNotice), so a notice modal that never reports its close would
// stall every request behind it. The feed therefore advances exactly once
// per notice modal whichever way it closes: through its close buttons
// (OnNextModal), or any other way (its controller is found gone on the next
// frame); a notice whose modal cannot be opened at all is skipped.
//
// One feed per process (instance, Reset). The service slots of the request
// layer and the frame hold feed(), which forwards to the current instance.
// Main thread only.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "frame/core/FrameServices.h"
#include "net/access/NetServices.h"
#include "engine/core/Handle.h"
#include "net/notice/ToastNoticeView.h"
#include "net/notice/options/NoticeModalOptions.h"

class NoticeManager {
public:
    struct CONST {
        static constexpr const char* REWARD = "reward";
        static constexpr const char* NORMAL = "normal";
        static constexpr const char* USER_RANK_UP = "user_rank_up";
        static constexpr const char* CHARA_TRUST_RANK_UP = "chara_trust_rank_up";
        static constexpr const char* RELEASED_STORY = "released_story";
        static constexpr const char* RELEASED_CHARA = "released_chara";
        static constexpr const char* FRIEND_POINT = "friend_pt";
        static constexpr const char* TOAST = "toast";
        static constexpr const char* TITLE = "title";
        static constexpr const char* MESSAGE = "message";
        struct RELEASED_STORY_CONST {
            static constexpr const char* MAIN_STORY_IDS = "main_story_ids";
            static constexpr const char* EVENT_STORY_IDS = "event_story_ids";
        };
        struct TOAST_CONST {
            static constexpr const char* MISSION_IDS = "mission_ids";
            static constexpr const char* TITLE_IDS = "title_ids";
            static constexpr const char* TAG_EPISODE_IDS = "tag_episode_ids";
        };
        struct FRIEND_POINT_CONST {
            static constexpr const char* BEFORE_FRIEND_POINT = "before_friend_pt";
            static constexpr const char* ADD_FRIEND_POINT = "add_friend_pt";
        };
    };
    using TagList = std::optional<std::vector<std::string>>;
    using ViewParamPtr = std::shared_ptr<ToastNoticeView::ViewParam>;

    static NoticeManager& instance();
    // Forgets the feed with whatever it held; the next instance() is empty.
    static void Reset();
    // The feed as the request layer and the frame see it: one object that
    // forwards to the current instance, so a Reset needs no new wiring.
    class Feed : public IAccessNoticeFeed, public IAppNotices {};
    static Feed& feed();
    // "reward", "normal", "user_rank_up", "chara_trust_rank_up", "toast",
    // "released_story", "released_chara" ("friend_pt" only when named).
    static const std::vector<std::string>& DefaultTagList();

    std::shared_ptr<UserRankUpModalDisplayOption> modalOptUserRankUp;
    std::shared_ptr<RewardNoticeModalDisplayOption> noticeModalOptRewardNotice;
    std::shared_ptr<ReleasedCharaNoticeModalDisplayOption> noticeModalOptChara;
    std::shared_ptr<FriendPointNoticeModalDisplayOption> noticeModalOptFriendPoint;
    std::list<std::shared_ptr<UserCharaTrustRankUpModalDisplayOption>> modalOptUserCharaTrustRankUp;
    std::list<std::shared_ptr<ModalDisplayOption>> modalOptNormal;
    std::list<std::shared_ptr<ModalDisplayOption>> modalOptEpisode;
    std::list<ViewParamPtr> toastNoticeParams;
    bool isSystemModal = true;
    std::function<void()> currentCallback;
    TagList currentShowTagList;
    // A notice modal of the feed is open.
    bool isDoing = false;
    // A toast is on screen.
    bool isNotice = false;
    bool isTrust2D = false;

    void AddServerNotice(const AppDataPtr& notice);
    void ShowNotice(std::function<void()> callback, TagList tagList = std::nullopt);
    void StopNotice();
    bool IsActiveNotice() const;
    void UpdateCheckNotice();
    // The close action of every notice modal.
    void OnNextModal(const std::shared_ptr<ModalDisplayOption>& option);
    void SetShowTagList(TagList tagList) { currentShowTagList = std::move(tagList); }
    void SetIsTrust2D(bool value) { isTrust2D = value; }
    void AddNoticeToast(ViewParamPtr param);
    void AddNoticeCharaTrustRankUp(std::shared_ptr<UserCharaTrustRankUpModalDisplayOption> option);
    void SetNoticeCharaReleased(std::shared_ptr<ReleasedCharaNoticeModalDisplayOption> option);
    void SetNoticeReward(std::shared_ptr<RewardNoticeModalDisplayOption> option);
    void SetNoticeFriendPoint(std::shared_ptr<FriendPointNoticeModalDisplayOption> option);
    void ClearFriendPointNotice() { noticeModalOptFriendPoint = nullptr; }

    // The notice modals shown and not closed yet, oldest first.
    const std::vector<std::shared_ptr<ModalDisplayOption>>& openNotices() const { return openNotices_; }
    ToastNoticeView* toastView() const { return toastView_.Get(); }

private:
    void NextModal();
    // Opens the modal; false when it could not be opened.
    bool ShowModal(const std::shared_ptr<ModalDisplayOption>& option);
    void SetCloseAction(ModalDisplayOption& option, bool withCurtain);
    bool HasTag(const char* tag) const;
    void CheckClosedNotices();
    void CheckToast();
    void Closed(const std::shared_ptr<ModalDisplayOption>& option);

    void AddUserRankUp(const AppDataPtr& payload);
    void AddCharaTrustRankUp(const AppDataPtr& block);
    void AddNormal(const AppDataPtr& list);
    void AddToast(const AppDataPtr& block);
    void AddReward(const AppDataPtr& list);
    void AddReleasedStory(const AppDataPtr& block);
    void AddReleasedChara(const AppDataPtr& payload);
    void AddFriendPoint(const AppDataPtr& payload);
    std::shared_ptr<ModalDisplayOption> MessageOption(const std::string& title, const std::string& message);

    std::vector<std::shared_ptr<ModalDisplayOption>> openNotices_;
    Handle<ToastNoticeView> toastView_;
    bool toastShown_ = false;
    // Close buttons and toast callbacks hold it weakly: after Reset they do nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
