/*
 * Sorts the answer's notice block into pending modals and toasts, then plays the modals one after
 * another. Intake fills a list or a single slot per kind. NextModal picks from them by the order
 * of its if-chain, and a close comes back through Closed into NextModal until nothing pending
 * matches the tag list; then the stored callback runs. Toasts take a separate path:
 * UpdateCheckNotice polls for them and holds them while isDoing is set. Button and toast callbacks
 * can outlive the feed, so they check life_ before touching it.
 */
#include "net/notice/NoticeManager.h"

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/tree/ScalarText.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/NetServices.h"
#include "net/notice/NoticeSources.h"

namespace {

// Empty until instance() first fills it, and empty again after Reset.
std::unique_ptr<NoticeManager>& Single() {
    static std::unique_ptr<NoticeManager> single;
    return single;
}

void LogDevelop(const std::string& message) {
    AppDebug::LogError("notice feed: " + message, AppDebug::LogType::Develop);
}

// Forwards to whichever feed is current, so that Reset needs no new
// registration.
class NoticeFeedBridge final : public NoticeManager::Feed {
public:
    void AddServerNotice(const AppDataPtr& notice) override { NoticeManager::instance().AddServerNotice(notice); }
    // Passes no tag list, so NextModal falls back to DefaultTagList and a friend-point notice
    // stays queued.
    void ShowNotice(std::function<void()> callback) override {
        NoticeManager::instance().ShowNotice(std::move(callback));
    }
    void StopNotice() override { NoticeManager::instance().StopNotice(); }
    // The bases of Feed declare this name both const and non-const, so each form needs its own
    // override.
    bool IsActiveNotice() const override { return NoticeManager::instance().IsActiveNotice(); }
    bool IsActiveNotice() override { return NoticeManager::instance().IsActiveNotice(); }
    void UpdateCheckNotice() override { NoticeManager::instance().UpdateCheckNotice(); }
    void Reset() override { NoticeManager::Reset(); }
};

// Falls back to NONE without a page manager, so callers can compare panels without a null check.
int32_t CurrentPanelId() {
    PageMonoManager* page = AppMgrs::page();
    return page ? static_cast<int32_t>(page->currentPanelId()) : static_cast<int32_t>(DEFINE_APP::PANEL_ID::NONE);
}

}  // namespace

// Reset destroys the object returned here, so don't keep the reference across a Reset; feed() is
// the one to store.
NoticeManager& NoticeManager::instance() {
    if (!Single()) Single() = std::make_unique<NoticeManager>();
    return *Single();
}

// Destroying the feed releases life_, which is what expires the weak pointers in close buttons and
// toast callbacks. A waiting currentCallback is dropped without being run.
void NoticeManager::Reset() { Single().reset(); }

NoticeManager::Feed& NoticeManager::feed() {
    static NoticeFeedBridge bridge;
    return bridge;
}

// Only membership counts here; the order in which notices open is set by the if-chain in
// NextModal.
const std::vector<std::string>& NoticeManager::DefaultTagList() {
    static const std::vector<std::string> tags = {
        CONST::REWARD, CONST::NORMAL,         CONST::USER_RANK_UP,  CONST::CHARA_TRUST_RANK_UP,
        CONST::TOAST,  CONST::RELEASED_STORY, CONST::RELEASED_CHARA};
    return tags;
}

// ---------------------------------------------------------------- intake

void NoticeManager::AddServerNotice(const AppDataPtr& notice) {
    if (!notice || !notice->isMap()) return;
    using Step = void (NoticeManager::*)(const AppDataPtr&);
    // The same string is the key in the answer and the tag in a tag list. The order here decides
    // intake only. A new modal kind needs a row here and a branch in NextModal, or it is queued
    // and never opened.
    const std::pair<const char*, Step> kinds[] = {
        {CONST::USER_RANK_UP, &NoticeManager::AddUserRankUp},
        {CONST::CHARA_TRUST_RANK_UP, &NoticeManager::AddCharaTrustRankUp},
        {CONST::NORMAL, &NoticeManager::AddNormal},
        {CONST::TOAST, &NoticeManager::AddToast},
        {CONST::REWARD, &NoticeManager::AddReward},
        {CONST::RELEASED_STORY, &NoticeManager::AddReleasedStory},
        {CONST::RELEASED_CHARA, &NoticeManager::AddReleasedChara},
        {CONST::FRIEND_POINT, &NoticeManager::AddFriendPoint},
    };
    for (const auto& [key, step] : kinds) {
        AppDataPtr block = NoticeRead::Child(notice, key);
        // Filtering null here lets the steps dereference their block unchecked.
        if (!block || block->isNull()) continue;
        // A malformed kind costs only that kind; the answer goes on.
        try {
            (this->*step)(block);
        } catch (const std::exception& e) {
            // Nothing is rolled back: entries the step queued before it threw stay queued.
            LogDevelop(std::string("\"") + key + "\" skipped: " + e.what());
        }
    }
}

// Rank-ups share one slot. A second one that arrives before the first is shown is merged into the
// waiting option, so the player sees a single modal. Once NextModal has taken the option out, the
// next rank-up makes a new one.
void NoticeManager::AddUserRankUp(const AppDataPtr& payload) {
    // Caught in AddServerNotice, which logs it and goes on with the next kind.
    if (!payload->isMap()) throw std::invalid_argument("not an object");
    if (modalOptUserRankUp) {
        modalOptUserRankUp->UdpateData(payload);
        return;
    }
    auto option = UserRankUpModalDisplayOption::Make(payload, isSystemModal);
    // false leaves the curtain without a close action, so only the button advances the feed.
    SetCloseAction(*option, false);
    modalOptUserRankUp = option;
}

// The block maps character ids, written as text keys, to rank-up data. A key "12" becomes id 12; a
// key that does not parse is logged and skipped while the remaining entries are still read.
void NoticeManager::AddCharaTrustRankUp(const AppDataPtr& block) {
    if (!block->isMap()) throw std::invalid_argument("not an object");
    for (const AppDataItem& entry : block) {
        std::optional<int32_t> charaId = ScalarText::ParseInt32(entry.key);
        if (!charaId) {
            LogDevelop("trust rank-up for a character id that is not a number: \"" + entry.key + "\"");
            continue;
        }
        if (!entry.value || !entry.value->isMap()) continue;
        // A character already waiting in the list gets its option updated, so two answers for id
        // 12 before showing give one modal. An option already taken out for display is no longer
        // found here, and a new one is queued.
        bool queued = false;
        for (auto& option : modalOptUserCharaTrustRankUp) {
            if (option->rankUpData.charaId != *charaId) continue;
            option->UpdateData(entry.value);
            queued = true;
        }
        if (queued) continue;
        auto option = UserCharaTrustRankUpModalDisplayOption::Make(*charaId, entry.value, isSystemModal, true);
        const int32_t panel = CurrentPanelId();
        // These flags follow the panel open when the answer arrives, not the one open when the
        // modal is shown. ShowNotice can still overwrite isTrustAvatar.
        option->rankUpData.isTrustAvatar = panel == static_cast<int32_t>(DEFINE_APP::PANEL_ID::CHARA_PROFILE) ||
                                           panel == static_cast<int32_t>(DEFINE_APP::PANEL_ID::ROOM);
        option->rankUpData.isVoice = panel == static_cast<int32_t>(DEFINE_APP::PANEL_ID::QUEST_BATTLE);
        AddNoticeCharaTrustRankUp(option);
    }
}

// Builds the plain one-button modal shared by normal messages and story releases; the caller
// decides which list it joins.
std::shared_ptr<ModalDisplayOption> NoticeManager::MessageOption(const std::string& title, const std::string& message) {
    auto option = ModalDisplayOption::Make(ModalMonoManager::kOneBtnModal, isSystemModal);
    option->SetValue(CONST::TITLE, title);
    option->SetValue(CONST::MESSAGE, message);
    SetCloseAction(*option, true);
    return option;
}

void NoticeManager::AddNormal(const AppDataPtr& list) {
    if (!list->isArray()) throw std::invalid_argument("not a list");
    for (const AppDataItem& e : list) {
        // An entry that is not an object is skipped without losing its neighbours.
        if (!e.value || !e.value->isMap()) continue;
        modalOptNormal.push_back(MessageOption(NoticeRead::Text(e.value, CONST::TITLE).value_or("確認"),
                                               NoticeRead::Text(e.value, CONST::MESSAGE).value_or("")));
    }
}

// Makes one toast per id, in the order of the key list below: mission_ids 3 and 5 with title_ids 7
// queue three toasts, 3, 5, then 7. They are later shown first in, first out.
void NoticeManager::AddToast(const AppDataPtr& block) {
    if (!block->isMap()) throw std::invalid_argument("not an object");
    for (const char* key :
         {CONST::TOAST_CONST::MISSION_IDS, CONST::TOAST_CONST::TITLE_IDS, CONST::TOAST_CONST::TAG_EPISODE_IDS}) {
        for (int32_t id : NoticeRead::IntList(NoticeRead::Child(block, key)))
            AddNoticeToast(
                std::make_shared<ToastNoticeView::ViewParam>(ToastNoticeView::CreateViewParamFromAppData(key, id)));
    }
}

// Reads only the first entry of the list. The single slot means a reward still waiting is
// replaced, where a rank-up would be merged.
void NoticeManager::AddReward(const AppDataPtr& list) {
    if (!list->isArray()) throw std::invalid_argument("not a list");
    // An unknown count is treated as zero; an empty list leaves a waiting reward untouched.
    if (list->Count().value_or(0) == 0) return;
    AppDataPtr first = list->Item(0);
    if (!first || !first->isMap()) throw std::invalid_argument("the first entry is not an object");
    auto option = RewardNoticeModalDisplayOption::Make(first, isSystemModal);
    option->SetValue(CONST::TITLE, NoticeRead::Text(first, CONST::TITLE).value_or(""));
    SetCloseAction(*option, true);
    noticeModalOptRewardNotice = option;
}

// Gathers the texts first, main stories before event stories, then queues one modal per text. An
// id without a name adds no text.
void NoticeManager::AddReleasedStory(const AppDataPtr& block) {
    if (!block->isMap()) throw std::invalid_argument("not an object");
    INoticeSources& mst = INoticeSources::Current();
    std::vector<std::string> messages;
    for (int32_t id : NoticeRead::IntList(NoticeRead::Child(block, CONST::RELEASED_STORY_CONST::MAIN_STORY_IDS))) {
        if (auto name = mst.MainStoryName(id))
            messages.push_back(Format("メインストーリー\n{0}\nが解放されました。", *name));
    }
    for (int32_t id : NoticeRead::IntList(NoticeRead::Child(block, CONST::RELEASED_STORY_CONST::EVENT_STORY_IDS))) {
        if (auto name = mst.EventStoryName(id))
            messages.push_back(Format("イベントストーリー\n{0}\nが解放されました。", *name));
        else LogDevelop("released event story " + std::to_string(id) + " is not in m_story_event; not shown");
    }
    for (const std::string& message : messages) modalOptEpisode.push_back(MessageOption("ストーリー解放", message));
}

// Title and close action are added by the setter, which code outside the intake can also call with
// an option of its own.
void NoticeManager::AddReleasedChara(const AppDataPtr& payload) {
    if (!payload->isMap()) throw std::invalid_argument("not an object");
    SetNoticeCharaReleased(ReleasedCharaNoticeModalDisplayOption::Make(payload, isSystemModal));
}

void NoticeManager::AddFriendPoint(const AppDataPtr& payload) {
    if (!payload->isMap()) throw std::invalid_argument("not an object");
    SetNoticeFriendPoint(FriendPointNoticeModalDisplayOption::Make(payload, isSystemModal));
}

// Null is refused here because CheckToast dereferences the front entry without a check.
void NoticeManager::AddNoticeToast(ViewParamPtr param) {
    if (param) toastNoticeParams.push_back(std::move(param));
}

// Appends without looking for the same character; the merging is done in AddCharaTrustRankUp
// before this is called.
void NoticeManager::AddNoticeCharaTrustRankUp(std::shared_ptr<UserCharaTrustRankUpModalDisplayOption> option) {
    if (!option) return;
    option->SetValue(CONST::TITLE, std::string("親密度LVUP"));
    SetCloseAction(*option, true);
    modalOptUserCharaTrustRankUp.push_back(std::move(option));
}

void NoticeManager::SetNoticeCharaReleased(std::shared_ptr<ReleasedCharaNoticeModalDisplayOption> option) {
    if (!option) return;
    option->SetValue(CONST::TITLE, std::string("キャラクター解放"));
    SetCloseAction(*option, true);
    noticeModalOptChara = std::move(option);
}

// Sets a fixed title, where AddReward takes the title from the answer. Both fill the same slot, so
// the later one wins.
void NoticeManager::SetNoticeReward(std::shared_ptr<RewardNoticeModalDisplayOption> option) {
    if (!option) return;
    option->SetValue(CONST::TITLE, std::string("報酬詳細"));
    SetCloseAction(*option, true);
    noticeModalOptRewardNotice = std::move(option);
}

// Waits in its slot until a tag list names friend_pt. Like the user rank-up, it gets no curtain
// action.
void NoticeManager::SetNoticeFriendPoint(std::shared_ptr<FriendPointNoticeModalDisplayOption> option) {
    if (!option) return;
    option->SetValue(CONST::TITLE, std::string("確認"));
    SetCloseAction(*option, false);
    noticeModalOptFriendPoint = std::move(option);
}

// Gives the option its CANCEL action, and with withCurtain the same action on CURTAIN. Needed on
// every option that enters the feed: without it a close is noticed only by the frame check in
// CheckClosedNotices.
void NoticeManager::SetCloseAction(ModalDisplayOption& option, bool withCurtain) {
    // The feed that made the button, not whichever is current when it is
    // pressed: a modal of a feed that was reset advances nothing.
    std::weak_ptr<int> alive = life_;
    // A bare pointer that may dangle after Reset, so it is used only once the lock on alive has
    // succeeded.
    NoticeManager* self = this;
    auto act = [alive, self](const std::shared_ptr<ModalDisplayOption>& closing) {
        if (alive.lock()) self->OnNextModal(closing);
    };
    // Called once per button, so CANCEL and CURTAIN hold separate option objects around the same
    // action.
    auto make = [&act] { return std::make_shared<ModalBtnOption>("閉じる", DEFINE_APP::SE_ID::CANCEL, act, true); };
    (*option.action)[BTN_TYPE::CANCEL] = make();
    if (withCurtain) (*option.action)[BTN_TYPE::CURTAIN] = make();
}

// ---------------------------------------------------------------- showing

void NoticeManager::ShowNotice(std::function<void()> callback, TagList tagList) {
    // There is one callback and one tag list at a time; a later call replaces both.
    currentCallback = std::move(callback);
    // Has to be worked out before tagList is moved from below.
    const bool namesTrust =
        tagList && std::find(tagList->begin(), tagList->end(), CONST::CHARA_TRUST_RANK_UP) != tagList->end();
    currentShowTagList = std::move(tagList);
    // Only a caller that names the trust tag itself gets isTrust2D applied. With the default list
    // the value chosen from the panel at intake stands.
    if (namesTrust && !modalOptUserCharaTrustRankUp.empty())
        for (auto& option : modalOptUserCharaTrustRankUp) option->rankUpData.isTrustAvatar = isTrust2D;
    // With nothing to show, this runs the callback before ShowNotice returns.
    NextModal();
}

// An empty list is not the same as none: none means the default tags, empty matches no tag.
// Pending notices stay queued, toasts are held back too, and IsActiveNotice turns false even while
// a modal is still open. When that modal closes, NextModal finds nothing and runs the callback.
void NoticeManager::StopNotice() { currentShowTagList = std::vector<std::string>{}; }

bool NoticeManager::IsActiveNotice() const { return isDoing && (!currentShowTagList || !currentShowTagList->empty()); }

// False when no list is set. NextModal fills in the default first, and CheckToast tests for a
// missing list itself.
bool NoticeManager::HasTag(const char* tag) const {
    return currentShowTagList &&
           std::find(currentShowTagList->begin(), currentShowTagList->end(), tag) != currentShowTagList->end();
}

void NoticeManager::NextModal() {
    // The default is stored, not just used for this pass, so later closes and the toast check see
    // it as well.
    if (!currentShowTagList) currentShowTagList = DefaultTagList();
    // Goes round again only when ShowModal failed; otherwise it opens one modal and returns, or
    // runs out of matches.
    for (;;) {
        std::shared_ptr<ModalDisplayOption> next;
        // The order of these branches is the priority. It is evaluated afresh after each close, so
        // a normal message that arrives while a reward modal is open still goes ahead of a waiting
        // character release.
        if (HasTag(CONST::NORMAL) && !modalOptNormal.empty()) {
            next = modalOptNormal.front();
            modalOptNormal.pop_front();
        } else if (HasTag(CONST::RELEASED_STORY) && !modalOptEpisode.empty()) {
            next = modalOptEpisode.front();
            modalOptEpisode.pop_front();
        } else if (HasTag(CONST::USER_RANK_UP) && modalOptUserRankUp) {
            // The slot is emptied before the modal opens, so a rank-up arriving meanwhile starts a
            // new option and does not change the one on screen.
            next = std::move(modalOptUserRankUp);
            modalOptUserRankUp = nullptr;
        } else if (HasTag(CONST::CHARA_TRUST_RANK_UP) && !modalOptUserCharaTrustRankUp.empty()) {
            next = modalOptUserCharaTrustRankUp.front();
            modalOptUserCharaTrustRankUp.pop_front();
        } else if (HasTag(CONST::REWARD) && noticeModalOptRewardNotice) {
            next = std::move(noticeModalOptRewardNotice);
            noticeModalOptRewardNotice = nullptr;
        } else if (HasTag(CONST::RELEASED_CHARA) && noticeModalOptChara) {
            next = std::move(noticeModalOptChara);
            noticeModalOptChara = nullptr;
        } else if (HasTag(CONST::FRIEND_POINT) && noticeModalOptFriendPoint) {
            next = std::move(noticeModalOptFriendPoint);
            noticeModalOptFriendPoint = nullptr;
        }
        if (!next) break;
        // A notice that cannot be opened is dropped rather than left to
        // hold the feed (and the request queue) forever.
        if (ShowModal(next)) return;
    }
    // Moved into a local and cleared first, because the callback may call ShowNotice with a new
    // callback or even Reset the feed. No member is touched after the call.
    std::function<void()> callback = std::move(currentCallback);
    currentCallback = nullptr;
    if (callback) callback();
}

// On false, the option has left openNotices_ again and NextModal tries the next one.
bool NoticeManager::ShowModal(const std::shared_ptr<ModalDisplayOption>& option) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) {
        LogDevelop("no scene to show " + option->prefabPath() + "; dropped");
        return false;
    }
    // Registered before the scene call, so a close reported while that call is still running finds
    // its option in OnNextModal.
    openNotices_.push_back(option);
    isDoing = true;
    scene->ShowModal(option);
    // A controller on the option is the sign that the modal really opened.
    if (option->modalCtrl.Get() != nullptr) return true;
    openNotices_.erase(std::remove(openNotices_.begin(), openNotices_.end(), option), openNotices_.end());
    // Stays true if another notice modal is still open.
    isDoing = !openNotices_.empty();
    LogDevelop("could not open " + option->prefabPath() + "; dropped");
    return false;
}

void NoticeManager::OnNextModal(const std::shared_ptr<ModalDisplayOption>& option) {
    // Once per shown notice: a second report of the same close, or a close
    // already seen by the frame check, does nothing.
    if (!option || std::find(openNotices_.begin(), openNotices_.end(), option) == openNotices_.end()) return;
    Closed(option);
}

// The closed option must leave the list before NextModal runs: NextModal may add the next one and
// set isDoing again, or run a callback that asks whether the feed is busy.
void NoticeManager::Closed(const std::shared_ptr<ModalDisplayOption>& option) {
    openNotices_.erase(std::remove(openNotices_.begin(), openNotices_.end(), option), openNotices_.end());
    isDoing = !openNotices_.empty();
    NextModal();
}

// Finds modals that went away without using their buttons: still listed as open, but with no
// controller left.
void NoticeManager::CheckClosedNotices() {
    // Iterates over a copy, since Closed changes openNotices_ and NextModal may add to it.
    std::vector<std::shared_ptr<ModalDisplayOption>> open = openNotices_;
    std::weak_ptr<int> alive = life_;
    for (const auto& option : open) {
        if (option->modalCtrl.Get() != nullptr) continue;
        // An earlier round of this loop may already have taken this option out through a callback;
        // closing it twice would advance the feed twice.
        if (std::find(openNotices_.begin(), openNotices_.end(), option) == openNotices_.end()) continue;
        Closed(option);
        if (!alive.lock()) return;  // a callback reset the feed
    }
}

// ---------------------------------------------------------------- toasts

void NoticeManager::UpdateCheckNotice() {
    // Taken before the modal check, whose callbacks may Reset the feed and so destroy this object.
    // Modals go first so that one opened now sets isDoing and holds the toast back.
    std::weak_ptr<int> alive = life_;
    CheckClosedNotices();
    if (!alive.lock()) return;
    CheckToast();
}

void NoticeManager::CheckToast() {
    // toastShown_ tells a view that has gone from one that was never started; the handle is empty
    // in both cases.
    if (toastShown_ && toastView_.Get() == nullptr) {
        // The view is gone: the backdrop rule no longer counts it, and a
        // toast destroyed before its end (a scene change) frees the slot.
        toastShown_ = false;
        isNotice = false;
        if (ModalMonoManager* modal = AppMgrs::modal()) modal->CheckModalWrap();
    }
    // Toasts wait for open notice modals and for the previous toast; the queue is kept and tried
    // again on the next call.
    if (isDoing || isNotice || toastNoticeParams.empty()) return;
    // With no list set, toasts are allowed. After ShowNotice with only "reward" they wait until a
    // list naming "toast" takes its place.
    if (currentShowTagList && !HasTag(CONST::TOAST)) return;
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->IsProcess(true, true, true)) return;
    ModalMonoManager* modal = AppMgrs::modal();
    SceneObject* parent = modal ? modal->trSysModal.Get() : nullptr;
    if (parent == nullptr) return;
    // Registered only when the path is still free, so a template already there is kept.
    if (Engine* engine = Engine::current(); engine && !engine->templates().Contains(ToastNoticeView::kPrefabPath))
        ToastNoticeView::RegisterTemplate(engine->templates());

    isNotice = true;
    ViewParamPtr param = toastNoticeParams.front();
    // Leaves the queue before loading, so a toast whose view cannot be loaded is dropped and not
    // retried every frame.
    toastNoticeParams.pop_front();
    ToastNoticeView* view = nullptr;
    try {
        view = PrefabBehaviour::Load<ToastNoticeView>(ToastNoticeView::kPrefabPath, parent, true, "");
    } catch (const std::exception& e) {
        LogDevelop(std::string("toast view unavailable: ") + e.what());
    }
    if (view == nullptr) {
        // Frees the slot again; otherwise no further toast would start.
        isNotice = false;
        return;
    }
    std::weak_ptr<int> alive = life_;
    NoticeManager* self = this;
    // A copy, so that setting the callback leaves the queued parameter unchanged.
    ToastNoticeView::ViewParam shown = *param;
    // Runs at the end of the fade-out, while the view still exists. It frees isNotice; toastShown_
    // is cleared later, when the frame check finds the view gone.
    shown.callback = [alive, self] {
        if (!alive.lock()) return;
        if (ModalMonoManager* m = AppMgrs::modal()) m->CheckModalWrap();
        self->isNotice = false;
        if (SceneMonoManager* scene = AppMgrs::scene())
            if (SceneObject* other = scene->parentOther()) other->SetActive(false);
    };
    // Recorded before CheckModalWrap, so that the backdrop check can already find the toast
    // through toastView().
    toastView_ = view;
    toastShown_ = true;
    modal->CheckModalWrap();
    view->Init(std::move(shown));
}
