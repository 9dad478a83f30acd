#pragma once
// The friend page (2200): a top panel with three ways in, and a list panel
// that shows one of four lists (friends, requests sent, requests received,
// suggested players) sorted by a key and an order the player keeps. Every
// action asks first, sends one command, says it is done and reloads the
// list; the server keeps the relations. Also the search by game id and the
// friend request modal the quest result offers for a supporter.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "data/define/DefineApp.h"
#include "data/define/DefineAppGame.h"
#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PanelController.h"
#include "frame/options/ShellOptions.h"
#include "shell/ShellServices.h"
#include "shell/friend/FriendDataViewParamList.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GameImageView;
class InputField;
class LongTapComponent;
class SupportUserParamData;
class Text;

using FriendPlayer = std::shared_ptr<SupportUserParamData>;

namespace FriendRules {
// The list command of a panel type.
const char* ListCommand(FRIEND_PANEL_TYPE type);
// Sorts by the key, ASCEND smaller first; any other key keeps the order.
void Sort(std::vector<FriendPlayer>& players, DEFINE_APP::FRIEND_SORT key, DEFINE_APP::COMMON::SORT_ORDER order);
DEFINE_APP::FRIEND_SORT NextSort(DEFINE_APP::FRIEND_SORT key);
DEFINE_APP::COMMON::SORT_ORDER FlipOrder(DEFINE_APP::COMMON::SORT_ORDER order);
std::string SortLabel(DEFINE_APP::FRIEND_SORT key);
std::string OrderLabel(DEFINE_APP::COMMON::SORT_ORDER order);
// The count line above the list; `limit` is the rank's friend limit.
std::string CountLine(FRIEND_PANEL_TYPE type, size_t count, int32_t limit);
std::string EmptyText(FRIEND_PANEL_TYPE type);
// The header's title and sub-title of a list.
std::pair<std::string, std::string> Titles(FRIEND_PANEL_TYPE type);
// "１ヶ月以上前", "3日前", "５時間前", "１２分前", "１分以内"; the zero
// duration for an empty text; an unparsable text counts from the earliest
// time.
std::string LastLoginText(const std::string& lastLogin, DateTime now);

// Which action buttons a row shows.
struct RowButtons {
    bool release = false, applyCancel = false, approve = false, reject = false, apply = false;
    bool operator==(const RowButtons&) const = default;
};
RowButtons ButtonsFor(FRIEND_PANEL_TYPE type, int32_t friendStatus);

// The five actions: confirmation, done label, command, done texts.
enum class ACTION : int32_t { APPLY = 0, CANCEL = 1, APPROVE = 2, REJECT = 3, DELETE = 4 };
struct ActionTexts {
    std::string title, doneLabel, command, message, doneTitle, doneMessage;
};
ActionTexts TextsOf(ACTION action, const std::string& playerName);
// Names inside rich text: markup characters are shown, not obeyed.
std::string EscapeRich(const std::string& text);
}  // namespace FriendRules

class FriendTopPanelController : public PanelController {
public:
    static constexpr const char* PLAY_TYPE = "friend";
    static constexpr const char* ACTION_TYPE = "in";
    // The characters' stand with its balloon, loaded by the template; none
    // where the characters' views are not registered.
    Handle<Component> standDataBalloonView;
    Handle<ButtonComponent> btnFriendList, btnFriendRequest, btnFriendSearch;
    Handle<SceneObject> newFriendBadge, friendRequestBadge;
    CharaStandData charaStandData;

    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
    ICharaStandBalloon* balloon() const;

private:
    void Open(FRIEND_PANEL_TYPE type);
};

// One row of a list.
class FriendDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Friend/FriendDataView";
    Handle<Text> txtUserName, txtLevel, txtLogin, txtCharaName, txtTrust, txtPower, txtComment;
    Handle<GameImageView> imgDataView;
    Handle<ButtonComponent> btnDetail, btnRelease, btnApplyCancel, btnApprove, btnReject, btnApply;
    FriendDataViewParamList friendParamList;

    void Init(const FriendDataViewParamList& param);
};

class FriendListPanelController : public PanelController {
public:
    Handle<ButtonComponent> sortButtonComponent, orderButtonComponent;
    Handle<ButtonComponent> btnSearch, btnApply, btnApprove;
    Handle<SceneObject> applyButtons, approveBadge;
    Handle<SceneObject> listParent;
    Handle<Text> sortTxt, orderTxt, friendCountTxt, nonMessageTxt;

    std::vector<FriendPlayer> friendParamList;
    DEFINE_APP::FRIEND_SORT sortType = DEFINE_APP::FRIEND_SORT::POWER;
    DEFINE_APP::COMMON::SORT_ORDER orderType = DEFINE_APP::COMMON::SORT_ORDER::ASCEND;
    FRIEND_PANEL_TYPE panelType = FRIEND_PANEL_TYPE::LIST;
    std::array<FriendDataViewParamList::HideAction, 5> hideActions;
    // A list answer has been shown since the last Init.
    bool listed = false;

    // (Re)loads the list of panelType.
    void Init();
    void OnTapApply(const FriendPlayer& player, FriendDataViewParamList::HideAction hide);
    void OnTapApplyCancel(const FriendPlayer& player, FriendDataViewParamList::HideAction hide);
    void OnTapApprove(const FriendPlayer& player, FriendDataViewParamList::HideAction hide);
    void OnTapReject(const FriendPlayer& player, FriendDataViewParamList::HideAction hide);
    void OnTapRelease(const FriendPlayer& player, FriendDataViewParamList::HideAction hide);
    void OnClickSort();
    void OnClickOrder();
    void OnClickSearch();
    void ShowDetail(const FriendPlayer& player);
    FriendDataViewParamList ParamFor(const FriendPlayer& player);
    std::vector<FriendDataView*> rows() const;

    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

private:
    bool Busy() const;
    void OnListReply(const AppDataPtr& action);
    void ShowList();
    // Sorts by the key and order, keeps both in the user store, shows again.
    void Resort();
    void UpdateTitles();
    void RunAction(FriendRules::ACTION action, const FriendPlayer& player, FriendDataViewParamList::HideAction hide);
    void Search(const std::string& gameId);
    void Send(const std::string& command, AppValue params, std::function<void(const AppDataPtr&)> onSuccess,
              bool panelErrors);
};

class FriendIdSearchModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Friend/FriendIdSearchModal";
    static std::shared_ptr<FriendIdSearchModalDisplayOption> Make(std::function<void(const std::string&)> onCallBack);
    std::function<void(const std::string&)> onCallBack;

private:
    FriendIdSearchModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class FriendIdSearchModalController : public ModalController {
public:
    Handle<InputField> inputField;
    std::function<void(const std::string&)> onCallBack;
    void ViewActionPrep() override;
};

// Offered by the quest result for a supporter who is not a friend yet; the
// opener gives the buttons and sends the request.
class FriendRequestModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/FriendRequestModal";
    static std::shared_ptr<FriendRequestModalDisplayOption> Make(FriendPlayer supportUser,
                                                                 std::shared_ptr<ModalBtnMap> buttons);
    FriendPlayer supportUser;

private:
    FriendRequestModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class FriendRequestModalController : public ModalController {
public:
    Handle<SceneObject> trQuestSupportDataViewParent;
    void ViewActionPrep() override;
};

namespace FriendViews {
void Register();
}  // namespace FriendViews
