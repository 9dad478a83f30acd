/*
 * Runs the friend screens: a top panel that opens the lists, the list panel with its rows, and the
 * modals for the id search and the friend request. Free rule functions turn a list type, a status
 * or a sort key into commands, texts, buttons and order, which leaves state and requests to the
 * panels. In the list panel Init sends the request and OnListReply sorts the players and rebuilds
 * the rows; a completed action leads back to Init. Both panels finish their first preparation in
 * the server's reply. The sort choice lives in the user store, where Init reads it and Resort
 * writes it.
 */
#include "shell/friend/FriendPanels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "base/util/UtilSystem.h"
#include "data/define/DefineMessage.h"
#include "data/kvs/AppKvsLocal.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/badge/BadgeManager.h"
#include "net/image/GameImageView.h"
#include "shell/ShellServices.h"
#include "shell/header/HeaderController.h"
#include "shell/home/HomeBg.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

namespace MSG = DEFINE_MESSAGE::FRIEND;
using DEFINE_APP::FRIEND_SORT;
using DEFINE_APP::COMMON::SORT_ORDER;

// ---- rules ----

namespace FriendRules {

// LIST leaves the switch and shares the final return with any value outside the enum, so an
// unexpected type loads the plain friend list.
const char* ListCommand(FRIEND_PANEL_TYPE type) {
    switch (type) {
        case FRIEND_PANEL_TYPE::APPLY: return "user/friend/list/request";
        case FRIEND_PANEL_TYPE::APPROVE: return "user/friend/list/approval_pending";
        case FRIEND_PANEL_TYPE::SEARCH: return "user/friend/search/list";
        case FRIEND_PANEL_TYPE::LIST: break;
    }
    return "user/friend/list";
}

namespace {

// The last login as a time; an empty or unreadable text is the earliest.
DateTime LoginOf(const SupportUserParamData& p) {
    return DateTime::TryParse(p.lastLoginedAt()).value_or(DateTime::MinValue);
}

// A player without slot info counts as power 0.
int32_t PowerOf(const SupportUserParamData& p) { return p.slotInfo() ? p.slotInfo()->slotPower() : 0; }

}  // namespace

// Entries must not be null, since the comparison dereferences them. Descending order swaps the
// operands instead of reversing the result, so equal players keep their order: powers 5 (A), 3, 5
// (B) become A, B, 3. Any order but DESCEND sorts ascending, and a key without a case leaves the
// list as it came.
void Sort(std::vector<FriendPlayer>& players, FRIEND_SORT key, SORT_ORDER order) {
    const bool ascend = order != SORT_ORDER::DESCEND;
    auto by = [&](auto value) {
        std::stable_sort(players.begin(), players.end(), [&](const FriendPlayer& a, const FriendPlayer& b) {
            return ascend ? value(*a) < value(*b) : value(*b) < value(*a);
        });
    };
    switch (key) {
        case FRIEND_SORT::POWER: by(PowerOf); break;
        case FRIEND_SORT::RANK: by([](const SupportUserParamData& p) { return p.rank(); }); break;
        // Players without a readable login come first in ascending order and last in descending
        // order.
        case FRIEND_SORT::LOGIN: by(LoginOf); break;
        default: break;
    }
}

// Cycles POWER, RANK, LOGIN and back to POWER. The default also takes in a key outside these
// three, so one press brings it back into the cycle.
FRIEND_SORT NextSort(FRIEND_SORT key) {
    switch (key) {
        case FRIEND_SORT::POWER: return FRIEND_SORT::RANK;
        case FRIEND_SORT::RANK: return FRIEND_SORT::LOGIN;
        default: return FRIEND_SORT::POWER;
    }
}

SORT_ORDER FlipOrder(SORT_ORDER order) {
    return order == SORT_ORDER::ASCEND ? SORT_ORDER::DESCEND : SORT_ORDER::ASCEND;
}

// A key with no entry in the name table gives an empty label.
std::string SortLabel(FRIEND_SORT key) {
    const auto& names = DEFINE_APP::FRIEND_SORT_NAME();
    auto it = names.find(key);
    return it != names.end() ? it->second : "";
}

std::string OrderLabel(SORT_ORDER order) {
    const auto& names = DEFINE_APP::COMMON::SORT_ORDER_NAME();
    auto it = names.find(order);
    return it != names.end() ? it->second : "";
}

// Only the LIST line contains the limit; for the other types the caller may pass 0.
std::string CountLine(FRIEND_PANEL_TYPE type, size_t count, int32_t limit) {
    switch (type) {
        case FRIEND_PANEL_TYPE::LIST: return Format(MSG::FRIEND_LIST_COUNT, count, limit);
        case FRIEND_PANEL_TYPE::APPLY: return Format(MSG::FRIEND_APPLY_COUNT, count);
        case FRIEND_PANEL_TYPE::APPROVE: return Format(MSG::FRIEND_APPROVE_COUNT, count);
        case FRIEND_PANEL_TYPE::SEARCH: return Format(MSG::FRIEND_SEARCH_COUNT, count);
    }
    return "";
}

std::string EmptyText(FRIEND_PANEL_TYPE type) {
    switch (type) {
        case FRIEND_PANEL_TYPE::LIST: return std::string(MSG::FRIEND_NO_MESSAGE);
        case FRIEND_PANEL_TYPE::APPLY: return std::string(MSG::FRIEND_NO_APPLY);
        case FRIEND_PANEL_TYPE::APPROVE: return std::string(MSG::FRIEND_NO_APPROVE);
        case FRIEND_PANEL_TYPE::SEARCH: return std::string(MSG::FRIEND_NO_SEARCH);
    }
    return "";
}

std::pair<std::string, std::string> Titles(FRIEND_PANEL_TYPE type) {
    switch (type) {
        case FRIEND_PANEL_TYPE::APPLY:
            return {std::string(MSG::FRIEND_APPLY_LIST_TITLE), std::string(MSG::FRIEND_APPLY_LIST_SUB_TITLE)};
        case FRIEND_PANEL_TYPE::APPROVE:
            return {std::string(MSG::FRIEND_APPROVE_LIST_TITLE), std::string(MSG::FRIEND_APPROVE_LIST_SUB_TITLE)};
        case FRIEND_PANEL_TYPE::SEARCH:
            return {std::string(MSG::FRIEND_SEARCH_LIST_TITLE), std::string(MSG::FRIEND_SEARCH_LIST_SUB_TITLE)};
        case FRIEND_PANEL_TYPE::LIST: break;
    }
    return {std::string(MSG::FRIEND_LIST_TITLE), std::string(MSG::FRIEND_LIST_SUB_TITLE)};
}

// The distance is taken without its sign, so a login stamped a little ahead of now reads like one
// equally far back. Units are cut to whole numbers: 5400 s is 90 minutes, 1 hour and 0 days, hence
// one hour ago, while 59 s falls through to the last line. Unreadable text counts from the
// earliest date and ends in the over-a-month case; empty text returns before any of this.
std::string LastLoginText(const std::string& lastLogin, DateTime now) {
    if (lastLogin.empty()) return "00:00:00";
    const DateTime at = DateTime::TryParse(lastLogin).value_or(DateTime::MinValue);
    const double seconds = std::fabs((now - at).TotalSeconds());
    const int64_t minutes = static_cast<int64_t>(seconds / 60);
    const int64_t hours = minutes / 60;
    const int64_t days = hours / 24;
    // 31 days is still shown as a number; from 32 on the fixed over-a-month text takes over.
    if (days >= 1) return days >= 32 ? "１ヶ月以上前" : std::to_string(days) + "日前";
    if (hours >= 1) return UtilSystem::HalfToFullNum(std::to_string(hours)) + "時間前";
    if (minutes >= 1) return UtilSystem::HalfToFullNum(std::to_string(minutes)) + "分前";
    return "１分以内";
}

// Release, approve and reject follow from the list type alone. In the search list the status
// decides: OTHERS can be applied to, APPLY can be cancelled, and FRIEND gets no button. The list
// of sent requests offers the cancel button only while the status is still APPLY.
RowButtons ButtonsFor(FRIEND_PANEL_TYPE type, int32_t friendStatus) {
    RowButtons b;
    const auto status = static_cast<FRIEND_STATUS>(friendStatus);
    b.release = type == FRIEND_PANEL_TYPE::LIST;
    b.applyCancel =
        (type == FRIEND_PANEL_TYPE::APPLY || type == FRIEND_PANEL_TYPE::SEARCH) && status == FRIEND_STATUS::APPLY;
    b.approve = b.reject = type == FRIEND_PANEL_TYPE::APPROVE;
    b.apply = type == FRIEND_PANEL_TYPE::SEARCH && status == FRIEND_STATUS::OTHERS;
    return b;
}

// Gathers the texts and the server command of one action, so that RunAction needs no switch of its
// own. Only the question has the player's name put in, and the name is escaped first because it is
// typed by another player; the done texts are used as they are. DELETE leaves the switch and takes
// the final return.
ActionTexts TextsOf(ACTION action, const std::string& playerName) {
    const std::string name = EscapeRich(playerName);
    auto make = [&](std::string_view title, std::string_view label, const char* command, std::string_view message,
                    std::string_view doneTitle, std::string_view doneMessage) {
        // The values are matched to the members by position. Most of them are strings, so a
        // changed order would still compile and show the wrong text.
        return ActionTexts{std::string(title),    std::string(label),     command,
                           Format(message, name), std::string(doneTitle), std::string(doneMessage)};
    };
    switch (action) {
        case ACTION::APPLY:
            return make(MSG::FRIEND_APPLY_MODAL_TITLE, MSG::FRIEND_BUTTON_APPLY_SHORT, "user/friend/request/send",
                        MSG::FRIEND_APPLY_MODAL_MESSAGE, MSG::FRIEND_APPLY_DONE_MODAL_TITLE,
                        MSG::FRIEND_APPLY_DONE_MODAL_MESSAGE);
        case ACTION::CANCEL:
            return make(MSG::FRIEND_CANCEL_MODAL_TITLE, "決定", "user/friend/request/cancel",
                        MSG::FRIEND_CANCEL_MODAL_MESSAGE, MSG::FRIEND_CANCEL_DONE_MODAL_TITLE,
                        MSG::FRIEND_CANCEL_DONE_MODAL_MESSAGE);
        case ACTION::APPROVE:
            return make(MSG::FRIEND_APPROVE_MODAL_TITLE, MSG::FRIEND_BUTTON_APPROVE, "user/friend/request/approve",
                        MSG::FRIEND_APPROVE_MODAL_MESSAGE, MSG::FRIEND_APPROVE_DONE_MODAL_TITLE,
                        MSG::FRIEND_APPROVE_DONE_MODAL_MESSAGE);
        case ACTION::REJECT:
            return make(MSG::FRIEND_REJECT_MODAL_TITLE, MSG::FRIEND_BUTTON_REJECT, "user/friend/request/reject",
                        MSG::FRIEND_REJECT_MODAL_MESSAGE, MSG::FRIEND_REJECT_DONE_MODAL_TITLE,
                        MSG::FRIEND_REJECT_DONE_MODAL_MESSAGE);
        case ACTION::DELETE: break;
    }
    return make(MSG::FRIEND_DELETE_MODAL_TITLE, MSG::FRIEND_BUTTON_DELETE_SHORT, "user/friend/delete",
                MSG::FRIEND_DELETE_MODAL_MESSAGE, MSG::FRIEND_DELETE_DONE_MODAL_TITLE,
                MSG::FRIEND_DELETE_DONE_MODAL_MESSAGE);
}

std::string EscapeRich(const std::string& text) {
    // A zero-width space after "<" keeps a name like "<color=red>" from
    // being read as a tag.
    std::string out;
    out.reserve(text.size());
    // Going byte by byte works for UTF-8, because the byte of the opening bracket never occurs
    // inside a longer character. The result looks like the name but no longer equals it, so it is
    // for display and not for comparing or sending.
    for (char c : text) {
        out += c;
        if (c == '<') out += "\u200B";
    }
    return out;
}

}  // namespace FriendRules

// ---- shared helpers ----

namespace {

// Hands a request to the shared queue. With no queue the request is only logged and dropped, and
// neither its success nor its error handler is called from here.
void Queue(const std::shared_ptr<ApiAccess>& access) {
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for the friend screens", AppDebug::LogType::Develop);
}

// A null player gives an empty id; RunAction turns null players away before it gets this far.
AppValue FriendIdParams(const FriendPlayer& player) {
    AppValue p = AppValue::NewMap();
    p.map()->set("friend_id", AppValue(player ? player->userId() : std::string()));
    return p;
}

// Takes the limit from the table row of the player's own rank. A missing row, or data that throws
// while being read, gives 0, so the count line can still be drawn.
int32_t FriendLimit() {
    try {
        const int32_t rank = UserDataPack::instance().param().rank();
        if (const auto* row = EventMasterTables::instance().userRank()->Find(rank); row != nullptr && *row != nullptr)
            return (*row)->friend_max;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the rank's friend limit cannot be read", e, AppDebug::LogType::Develop);
    }
    return 0;
}

// Joins the two name columns with no space between them. A missing table or row gives an empty
// name, and a read error is logged and does the same.
std::string CharaName(int32_t charaId) {
    try {
        auto table = MasterTables::instance().chara();
        const auto* row = table ? table->Find(charaId) : nullptr;
        return row != nullptr ? (*row)->chara_sei + (*row)->chara_mei : std::string();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e, AppDebug::LogType::Develop);
        return {};
    }
}

// Switches the button's whole object; a handle with no button behind it is ignored.
void SetShown(const Handle<ButtonComponent>& b, bool shown) {
    if (ButtonComponent* button = b.Get()) button->object()->SetActive(shown);
}

}  // namespace

// ---- the top ----

void FriendTopPanelController::ViewActionPrep() {
    // A character of the home team with one of its friend lines.
    charaStandData = CharaStandData{};
    // The character and line are settled here, ahead of showing them, so that their files can join
    // the panel's downloads. ViewActionWillAppear then shows this same choice.
    if (ICharaStandBalloon* stand = balloon()) stand->Init(PLAY_TYPE, ACTION_TYPE, charaStandData);
    if (auto option = panelDispOpt()) charaStandData.AddDownloads(*option->preDownload(), false);
    Handle<FriendTopPanelController> self(this);
    auto access = ApiAccess::Create(
        "user/friend/top", AppValue(),
        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            FriendTopPanelController* p = self.Get();
            if (p == nullptr) return;
            const BadgeManager& badges = BadgeManager::instance();
            if (SceneObject* b = p->newFriendBadge.Get()) b->SetActive(badges.IsBadgeFriendApproval());
            if (SceneObject* b = p->friendRequestBadge.Get()) b->SetActive(badges.IsBadgeFriendRequest());
            // The panel is looked up again at each press, so a handler that outlives it does
            // nothing.
            auto bind = [self](const Handle<ButtonComponent>& button, FRIEND_PANEL_TYPE type) {
                if (ButtonComponent* b = button.Get())
                    b->BtnInit([self, type] {
                        if (FriendTopPanelController* c = self.Get()) c->Open(type);
                    });
            };
            bind(p->btnFriendList, FRIEND_PANEL_TYPE::LIST);
            bind(p->btnFriendRequest, FRIEND_PANEL_TYPE::APPLY);
            bind(p->btnFriendSearch, FRIEND_PANEL_TYPE::SEARCH);
            // Names the base version on purpose: a plain call would enter this override again and
            // send the request anew. Preparation ends only here, with badges set and buttons
            // bound; the error handlers go to the error views and do not reach it.
            p->PanelController::ViewActionPrep();
        },
        [self](const std::shared_ptr<Access>&) {
            if (auto* p = self.Get()) p->ApiErrorViewAppear();
        },
        [self](const std::shared_ptr<ServerAccess>& a, const AppDataPtr& answer) {
            if (auto* p = self.Get()) p->ApiErrorStatusViewAppear(a, answer);
        });
    Queue(access);
}

// Null when the handle is empty or its component does not offer the balloon interface; both
// callers test for that.
ICharaStandBalloon* FriendTopPanelController::balloon() const {
    return dynamic_cast<ICharaStandBalloon*>(standDataBalloonView.Get());
}

void FriendTopPanelController::ViewActionWillAppear() {
    if (ICharaStandBalloon* stand = balloon()) stand->ShowStandChara(charaStandData.charaId, charaStandData.cueName);
    // Without a display option the header keeps the titles it has.
    if (auto option = panelDispOpt())
        HeaderController::UpdateCurrent(option->panelTitle(), std::string(MSG::FRIEND_TOP_SUB_TITLE));
    PanelController::ViewActionWillAppear();
}

// Gives up quietly while IsProcess reports something under way. The list type travels in the
// option, from which the list panel reads it when it prepares.
void FriendTopPanelController::Open(FRIEND_PANEL_TYPE type) {
    if (IsProcess(true, true, true)) return;
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->Next(std::static_pointer_cast<PanelDisplayOption>(std::make_shared<FriendListPanelDisplayOption>(type)));
}

// ---- a row ----

void FriendDataView::Init(const FriendDataViewParamList& param) {
    // Kept whole, actions included, because openDetail later passes the same parameters to the
    // player detail, which can then offer the same actions as the row.
    friendParamList = param;
    const FriendPlayer& player = param.supportUserParamData;
    // Without a player the labels, picture and buttons are left untouched.
    if (!player) return;
    auto set = [](const Handle<Text>& t, const std::string& text) {
        if (Text* label = t.Get()) label->SetText(text);
    };
    // A player may come without a leader card: the character name is then blank, the trust level 0
    // and no picture is loaded.
    const LeaderCardData* leader = player->leaderCardData().get();
    set(txtUserName, FriendRules::EscapeRich(player->userName()));
    set(txtLevel, Format(MSG::FRIEND_USER_LEVEL, player->rank()));
    set(txtLogin, FriendRules::LastLoginText(player->lastLoginedAt(), AppDateTime::Now()));
    set(txtCharaName, leader ? CharaName(leader->leaderCharaId()) : "");
    set(txtTrust, Format(MSG::FRIEND_TRUST_LEVEL, leader ? leader->leaderCharaTrustRank() : 0));
    set(txtPower, Format("{0:#,0}", player->slotInfo() ? player->slotInfo()->slotPower() : 0));
    set(txtComment, FriendRules::EscapeRich(player->userComment()));
    // A card id of 0 loads nothing. Without the leader's user card data the illustration type
    // falls back to 0.
    if (GameImageView* image = imgDataView.Get(); image != nullptr && leader != nullptr && leader->leaderMainCardId())
        // The loaded picture takes its own size at the box's corner: stretch
        // it back over the box, untinted.
        image->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_S, leader->leaderMainCardId(),
                         leader->mainUserCardData() ? leader->leaderMainCardIllustType() : 0, StretchAfterLoad(image));

    const FriendRules::RowButtons shown = FriendRules::ButtonsFor(param.panelType, player->FriendStatus());
    // Hidden buttons are bound as well, so showing and binding stay in one place. The handler
    // keeps its own copies of the action and the player. It passes an empty hide action, since a
    // press in the row has no modal to close.
    auto bind = [&](const Handle<ButtonComponent>& button, bool on, const FriendDataViewParamList::Action& action) {
        SetShown(button, on);
        if (ButtonComponent* b = button.Get())
            b->BtnInit([action, player] {
                if (action) action(player, {});
            });
    };
    bind(btnRelease, shown.release, param.onDelete);
    bind(btnApplyCancel, shown.applyCancel, param.onCancel);
    bind(btnApprove, shown.approve, param.onApprove);
    bind(btnReject, shown.reject, param.onReject);
    bind(btnApply, shown.apply, param.onApply);
    Handle<FriendDataView> self(this);
    // Shared by the detail button and the long press. The parameters are read from the row at the
    // moment of the press, so they are those of its latest Init.
    auto openDetail = [self] {
        FriendDataView* row = self.Get();
        if (row == nullptr || row->IsProcess(true, true, true)) return;
        ShellServices::Get().playerDetail->Show(row->friendParamList);
    };
    if (ButtonComponent* b = btnDetail.Get()) b->BtnInit(openDetail);
    if (auto* longTap = object()->GetComponentInChildren<LongTapContents>()) longTap->Init(openDetail);
}

// ---- the list ----

void FriendListPanelController::ViewActionPrep() {
    // A panel that has already been displayed keeps its list type, rows and bindings, and just the
    // base step runs. On the first pass the base step is not called here but in OnListReply, so
    // the panel is not prepared before its rows exist.
    if (displayed) {
        PanelController::ViewActionPrep();
        return;
    }
    if (auto option = GetOption<FriendListPanelDisplayOption>()) panelType = option->panelType;
    Handle<FriendListPanelController> self(this);
    auto bind = [self](const Handle<ButtonComponent>& button, std::function<void(FriendListPanelController&)> fn) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, fn] {
                if (FriendListPanelController* c = self.Get()) fn(*c);
            });
    };
    // The type must change before Init, which derives the command and the visible buttons from it.
    // The titles are renewed by hand because ViewActionWillAppear, which sets them otherwise,
    // belongs to the panel's appearing and not to a switch inside it.
    bind(btnApply, [](FriendListPanelController& c) {
        if (c.Busy()) return;
        c.panelType = FRIEND_PANEL_TYPE::APPLY;
        c.Init();
        c.UpdateTitles();
    });
    bind(btnApprove, [](FriendListPanelController& c) {
        if (c.Busy()) return;
        c.panelType = FRIEND_PANEL_TYPE::APPROVE;
        c.Init();
        c.UpdateTitles();
    });
    bind(btnSearch, [](FriendListPanelController& c) { c.OnClickSearch(); });
    bind(sortButtonComponent, [](FriendListPanelController& c) { c.OnClickSort(); });
    bind(orderButtonComponent, [](FriendListPanelController& c) { c.OnClickOrder(); });
    Init();
}

void FriendListPanelController::ViewActionWillAppear() {
    UpdateTitles();
    PanelController::ViewActionWillAppear();
}

bool FriendListPanelController::Busy() const { return IsProcess(true, true, true); }

void FriendListPanelController::UpdateTitles() {
    const auto [title, sub] = FriendRules::Titles(panelType);
    HeaderController::UpdateCurrent(title, sub);
}

// Starts a list afresh: on the first load, on a change between requests and approvals, and after a
// completed action. It clears the data only; rows already on screen stay until the reply reaches
// ShowList, and listed is false in the meantime.
void FriendListPanelController::Init() {
    AppKvsUser& store = AppKvsUser::instance();
    sortType = static_cast<FRIEND_SORT>(store.friendSortType());
    orderType = static_cast<SORT_ORDER>(store.friendOrderType());
    friendParamList.clear();
    listed = false;
    // Sent requests and pending approvals share one pair of switch buttons, so the pair shows for
    // both types; the search button belongs to the search list.
    if (SceneObject* o = applyButtons.Get())
        o->SetActive(panelType == FRIEND_PANEL_TYPE::APPLY || panelType == FRIEND_PANEL_TYPE::APPROVE);
    SetShown(btnSearch, panelType == FRIEND_PANEL_TYPE::SEARCH);
    Handle<FriendListPanelController> self(this);
    Send(
        FriendRules::ListCommand(panelType), AppValue(),
        [self](const AppDataPtr& action) {
            if (FriendListPanelController* c = self.Get()) c->OnListReply(action);
        },
        true);
}

void FriendListPanelController::Send(const std::string& command, AppValue params,
                                     std::function<void(const AppDataPtr&)> onSuccess, bool panelErrors) {
    Handle<FriendListPanelController> self(this);
    // Unwraps the reply for the callers: they get its action part, or null when the reply is not a
    // map or lacks that key. A success handler must therefore cope with null.
    auto success = [onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
        AppDataPtr action =
            answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action") : nullptr;
        if (onSuccess) onSuccess(action);
    };
    std::shared_ptr<ApiAccess> access;
    // The two branches differ only in the last handler, the one that receives the server's answer:
    // either the panel shows its error state or just a message appears.
    if (panelErrors) {
        access = ApiAccess::Create(
            command, std::move(params), success,
            [self](const std::shared_ptr<Access>&) {
                if (auto* p = self.Get()) p->ApiErrorViewAppear();
            },
            [self](const std::shared_ptr<ServerAccess>& a, const AppDataPtr& answer) {
                if (auto* p = self.Get()) p->ApiErrorStatusViewAppear(a, answer);
            });
    } else {
        // A refused request (already asked, the limit reached) only shows the
        // server's message; the list stays usable.
        access = ApiAccess::Create(
            command, std::move(params), success,
            [self](const std::shared_ptr<Access>&) {
                if (auto* p = self.Get()) p->ApiErrorViewAppear();
            },
            [](const std::shared_ptr<ServerAccess>& a, const AppDataPtr&) {
                // Closing only cancels the request: no error state.
                if (a) Access::ErrorModalTypeCancel(a, {}, false);
            });
    }
    Queue(access);
}

// Fills the panel from the reply. A reply without a friend list is treated like an empty one, so
// the player sees the empty text and a count of 0.
void FriendListPanelController::OnListReply(const AppDataPtr& action) {
    friendParamList.clear();
    AppDataPtr list =
        action && action->isMap() && action->ContainsKey("friend_list") ? action->Item("friend_list") : nullptr;
    if (list) {
        for (const AppDataItem& entry : list) {
            // An entry that is not a map is skipped and one that cannot be read is logged, and the
            // rest of the list still shows. The count line below thus gives the players listed,
            // not the entries received.
            if (!entry.value || !entry.value->isMap()) continue;
            try {
                friendParamList.push_back(std::make_shared<SupportUserParamData>(entry.value));
            } catch (const std::exception& e) {
                AppDebug::LogDropped("a listed player could not be read", e, AppDebug::LogType::Develop);
            }
        }
    }
    // Sorts and also builds the rows, so the player list has to be complete by now.
    Resort();
    if (Text* t = friendCountTxt.Get())
        t->SetText(FriendRules::CountLine(panelType, friendParamList.size(),
                                          panelType == FRIEND_PANEL_TYPE::LIST ? FriendLimit() : 0));
    if (SceneObject* badge = approveBadge.Get())
        badge->SetActive((panelType == FRIEND_PANEL_TYPE::APPLY || panelType == FRIEND_PANEL_TYPE::APPROVE) &&
                         BadgeManager::instance().IsBadgeFriendRequest());
    if (Text* t = nonMessageTxt.Get()) {
        t->SetText(FriendRules::EmptyText(panelType));
        t->object()->SetActive(friendParamList.empty());
    }
    listed = true;
    // True for the first load, where it ends the preparation that ViewActionPrep left open.
    // Reloads find the panel displayed and only replace its contents.
    if (!displayed) PanelController::ViewActionPrep();
}

// Wraps the panel's handlers as actions for a row or the player detail. They hold a handle and not
// a bare pointer, because whoever keeps them may outlive the panel. The list type is copied in, so
// parameters made for one list keep that list's buttons after a switch.
FriendDataViewParamList FriendListPanelController::ParamFor(const FriendPlayer& player) {
    Handle<FriendListPanelController> self(this);
    auto act = [self](void (FriendListPanelController::*fn)(const FriendPlayer&, FriendDataViewParamList::HideAction)) {
        return [self, fn](const FriendPlayer& p, FriendDataViewParamList::HideAction hide) {
            if (FriendListPanelController* c = self.Get()) (c->*fn)(p, std::move(hide));
        };
    };
    FriendDataViewParamList param;
    param.supportUserParamData = player;
    param.onDelete = act(&FriendListPanelController::OnTapRelease);
    param.onApply = act(&FriendListPanelController::OnTapApply);
    param.onCancel = act(&FriendListPanelController::OnTapApplyCancel);
    param.onApprove = act(&FriendListPanelController::OnTapApprove);
    param.onReject = act(&FriendListPanelController::OnTapReject);
    param.panelType = panelType;
    return param;
}

// Replaces the rows with new ones in the order of friendParamList, so the list must be sorted
// first. Without a parent object neither the rows nor the sort labels change.
void FriendListPanelController::ShowList() {
    SceneObject* parent = listParent.Get();
    if (parent == nullptr) return;
    for (SceneObject* child : parent->children()) child->Destroy();
    for (const FriendPlayer& player : friendParamList) {
        auto* row = PrefabBehaviour::Load<FriendDataView>(FriendDataView::kPrefabPath, parent);
        // A row that cannot be loaded is left out and the loop goes on with the next player.
        if (row == nullptr) continue;
        row->Init(ParamFor(player));
    }
    if (Text* t = sortTxt.Get()) t->SetText(FriendRules::SortLabel(sortType));
    if (Text* t = orderTxt.Get()) t->SetText(FriendRules::OrderLabel(orderType));
}

// Reads the rows from the parent's children, as the panel keeps no list of them. Rows destroyed by
// ShowList may still be among the children, hence the check.
std::vector<FriendDataView*> FriendListPanelController::rows() const {
    std::vector<FriendDataView*> out;
    if (SceneObject* parent = listParent.Get())
        for (SceneObject* child : parent->children())
            if (auto* row = child->GetComponent<FriendDataView>(); row != nullptr && !child->isDestroyed())
                out.push_back(row);
    return out;
}

// Sorts, saves and redraws in one step. Because the choice is saved here, the next Init, even in
// another list type, starts with the same key and order.
void FriendListPanelController::Resort() {
    FriendRules::Sort(friendParamList, sortType, orderType);
    AppKvsUser::instance().setFriendSortType(static_cast<int32_t>(sortType));
    AppKvsUser::instance().setFriendOrderType(static_cast<int32_t>(orderType));
    ShowList();
}

// Reorders the players already loaded, with no new request. As the sort is stable, players equal
// under the new key stay in the order the previous key gave them.
void FriendListPanelController::OnClickSort() {
    if (Busy()) return;
    sortType = FriendRules::NextSort(sortType);
    Resort();
}

void FriendListPanelController::OnClickOrder() {
    if (Busy()) return;
    orderType = FriendRules::FlipOrder(orderType);
    Resort();
}

void FriendListPanelController::OnClickSearch() {
    if (Busy()) return;
    // Set before the modal opens, since the detail that Search shows takes its buttons from this
    // type through ParamFor.
    panelType = FRIEND_PANEL_TYPE::SEARCH;
    Handle<FriendListPanelController> self(this);
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(FriendIdSearchModalDisplayOption::Make([self](const std::string& gameId) {
            if (FriendListPanelController* c = self.Get()) c->Search(gameId);
        }));
}

// Looks a player up by the typed id. The list on screen is not touched: a hit opens the player
// detail, and an empty result gives a message.
void FriendListPanelController::Search(const std::string& gameId) {
    AppValue params = AppValue::NewMap();
    params.map()->set("target_game_id", AppValue(gameId));
    Handle<FriendListPanelController> self(this);
    Send(
        "user/friend/search/exec", std::move(params),
        [self](const AppDataPtr& action) {
            FriendListPanelController* c = self.Get();
            if (c == nullptr) return;
            AppDataPtr result =
                action && action->isMap() && action->ContainsKey("result") ? action->Item("result") : nullptr;
            // No player for the id: say so rather than open an empty detail.
            if (!result || !result->isMap() || result->Count().value_or(0) == 0) {
                if (ModalMonoManager* modal = AppMgrs::modal())
                    modal->ShowOneBtnModal("確認", "該当するプレイヤーが見つかりませんでした。",
                                           std::function<void()>());
                return;
            }
            try {
                c->ShowDetail(std::make_shared<SupportUserParamData>(result));
            } catch (const std::exception& e) {
                AppDebug::LogDropped("the found player could not be read", e, AppDebug::LogType::Develop);
            }
        },
        true);
}

// The detail gets the same parameters as a row, so an action taken there runs through this panel
// and reloads its list.
void FriendListPanelController::ShowDetail(const FriendPlayer& player) {
    ShellServices::Get().playerDetail->Show(ParamFor(player));
}

// This handler and the four after it differ only in the action they pass on. The hide action comes
// from the place of the press and is empty when that was a row.
void FriendListPanelController::OnTapApply(const FriendPlayer& p, FriendDataViewParamList::HideAction hide) {
    RunAction(FriendRules::ACTION::APPLY, p, std::move(hide));
}
void FriendListPanelController::OnTapApplyCancel(const FriendPlayer& p, FriendDataViewParamList::HideAction hide) {
    RunAction(FriendRules::ACTION::CANCEL, p, std::move(hide));
}
void FriendListPanelController::OnTapApprove(const FriendPlayer& p, FriendDataViewParamList::HideAction hide) {
    RunAction(FriendRules::ACTION::APPROVE, p, std::move(hide));
}
void FriendListPanelController::OnTapReject(const FriendPlayer& p, FriendDataViewParamList::HideAction hide) {
    RunAction(FriendRules::ACTION::REJECT, p, std::move(hide));
}
void FriendListPanelController::OnTapRelease(const FriendPlayer& p, FriendDataViewParamList::HideAction hide) {
    RunAction(FriendRules::ACTION::DELETE, p, std::move(hide));
}

// Asks, sends, reports and reloads. A two-button modal puts the question; confirming it sends the
// command; a successful reply opens a one-button modal, and closing that runs the hide action and
// Init. Cancelling sends nothing. The later steps run long after this call has returned, so they
// carry copies of the texts, the player and the hide action and look the panel up again each time.
void FriendListPanelController::RunAction(FriendRules::ACTION action, const FriendPlayer& player,
                                          FriendDataViewParamList::HideAction hide) {
    // The enum value is the index, so hideActions needs a slot for each ACTION value. The slot is
    // emptied first, so that a hide action left from an earlier run of the same kind is not called
    // by this one.
    const size_t kind = static_cast<size_t>(action);
    hideActions[kind] = nullptr;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr || !player) return;
    const FriendRules::ActionTexts texts = FriendRules::TextsOf(action, player->userName());
    Handle<FriendListPanelController> self(this);
    auto done = std::make_shared<ModalBtnOption>(
        texts.doneLabel, DEFINE_APP::SE_ID::DONE,
        [self, kind, action, player, hide, texts](const std::shared_ptr<ModalDisplayOption>&) {
            FriendListPanelController* c = self.Get();
            if (c == nullptr) return;
            // Stored only on confirmation; after a cancelled question the slot stays empty.
            c->hideActions[kind] = hide;
            c->Send(
                texts.command, FriendIdParams(player),
                [self, kind, texts](const AppDataPtr&) {
                    ModalMonoManager* m = AppMgrs::modal();
                    if (m == nullptr) return;
                    // Its callback runs when the player closes the message, not when the reply
                    // arrives. The hide action goes first, then Init asks for the list again, as
                    // the action may have changed who belongs in it.
                    m->ShowOneBtnModal(texts.doneTitle, texts.doneMessage, [self, kind] {
                        FriendListPanelController* p = self.Get();
                        if (p == nullptr) return;
                        if (auto h = p->hideActions[kind]) h();
                        p->Init();
                    });
                },
                action != FriendRules::ACTION::APPLY);
        },
        true);
    auto cancel =
        std::make_shared<ModalBtnOption>("キャンセル", DEFINE_APP::SE_ID::CANCEL, ModalBtnOption::ModalAction(), true);
    modal->ShowTwoBtnModal(texts.title, texts.message, done, cancel);
}

// ---- the modals ----

std::shared_ptr<FriendIdSearchModalDisplayOption> FriendIdSearchModalDisplayOption::Make(
    std::function<void(const std::string&)> onCallBack) {
    // The option carries the callback until the controller takes it over in ViewActionPrep.
    std::shared_ptr<FriendIdSearchModalDisplayOption> o(new FriendIdSearchModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->onCallBack = std::move(onCallBack);
    return o;
}

void FriendIdSearchModalController::ViewActionPrep() {
    auto option = GetOption<FriendIdSearchModalDisplayOption>();
    // Once a callback has been taken over, a repeated preparation does not build the button a
    // second time.
    if (option != nullptr && !onCallBack) {
        onCallBack = option->onCallBack;
        Handle<FriendIdSearchModalController> self(this);
        // The typed text goes as it is: the server answers for any id. It is
        // read before the modal closes (which destroys the field).
        auto done = std::make_shared<ModalBtnOption>(
            "決定", DEFINE_APP::SE_ID::DONE,
            [self](const std::shared_ptr<ModalDisplayOption>& shown) {
                FriendIdSearchModalController* c = self.Get();
                if (c == nullptr) return;
                InputField* input = c->inputField.Get();
                const std::string text = input != nullptr ? input->text() : std::string();
                // Copied out because the controller may be gone by the time the modal has closed.
                // The callback runs only after the closing, so the search and whatever it opens do
                // not start under this modal.
                auto callback = c->onCallBack;
                if (shown)
                    shown->HideModal([callback, text] {
                        if (callback) callback(text);
                    });
            },
            false);
        done->SetModalDisplayOption(option);
        (*option->action)[BTN_TYPE::DONE] = done;
    }
    ModalController::ViewActionPrep();
}

std::shared_ptr<FriendRequestModalDisplayOption> FriendRequestModalDisplayOption::Make(
    FriendPlayer supportUser, std::shared_ptr<ModalBtnMap> buttons) {
    std::shared_ptr<FriendRequestModalDisplayOption> o(new FriendRequestModalDisplayOption());
    // The buttons come from the caller, while the message is set later, in ViewActionPrep, from
    // the player stored here.
    o->Setup(std::make_shared<ModalOptionMap>(), std::move(buttons));
    o->supportUser = std::move(supportUser);
    return o;
}

void FriendRequestModalController::ViewActionPrep() {
    auto option = GetOption<FriendRequestModalDisplayOption>();
    if (option != nullptr && option->supportUser) {
        // The supporter row and the message are put in place before the base preparation runs;
        // without a player both are left out. The message is the same question that TextsOf gives
        // for APPLY, with the name escaped in the same way.
        if (SceneObject* parent = trQuestSupportDataViewParent.Get())
            ShellServices::Get().supporterRow->Show(parent, option->supportUser);
        option->SetValue(kMessageKey, Format(MSG::FRIEND_APPLY_MODAL_MESSAGE,
                                             FriendRules::EscapeRich(option->supportUser->userName())));
    }
    ModalController::ViewActionPrep();
}
