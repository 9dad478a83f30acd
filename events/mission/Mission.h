#pragma once
// The mission panel: the player's missions by kind with their progress and
// rewards, receiving one achieved mission or every achieved mission of the
// shown kind (the rewards go to the present box), and the way to the screen
// where an open mission is done. The server owns progress and status; the
// panel filters what "mission/list" reports by the master's kind and window.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "data/define/DefineAppGame.h"
#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "model/itemlookup/ItemInfo.h"
#include "shell/ShellServices.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CharaStandBalloonDataView;
class CircleOutline;
class DataViewListComponent;
class Image;
class ItemInfoView;
class ScrollRect;
class SceneObject;
class TemplateRegistry;
class Text;

using MISSION_STATUS = DEFINE_APP::MISSION::STATUS;
using MISSION_TYPE = DEFINE_APP::MISSION::TYPE;

// One mission of the player, from one element of "mission_list".
struct MissionDataInfo {
    int32_t mission_id = 0;
    int32_t count = 0;
    MISSION_STATUS status = MISSION_STATUS::STILL;

    // The list in reply order; an element without a "mission_id" is logged
    // and skipped.
    static std::vector<MissionDataInfo> ListFrom(const AppDataPtr& list);
};

namespace MissionList {
// The master kind of a mission; none when the master lacks it.
std::optional<MISSION_TYPE> KindOf(int32_t missionId);
// The beginner tab set is shown while any BEGINNER mission is not RECEIVED.
bool UsesBeginnerSet(const std::vector<MissionDataInfo>& missions);
// The kinds of the tab buttons of a set, in tab order.
std::vector<MISSION_TYPE> TabKinds(bool beginnerSet);
// One badge per tab of the set: some ACHIEVED mission of the tab's kind,
// whatever its window.
std::vector<bool> Badges(const std::vector<MissionDataInfo>& missions, bool beginnerSet);
// The missions of the kind whose window holds `now`, ACHIEVED first, then
// STILL, then RECEIVED, each by id ascending.
std::vector<MissionDataInfo> Shown(const std::vector<MissionDataInfo>& missions, MISSION_TYPE kind, DateTime now);
// "あと{0:D2}:{1:D2}:{2:D2}でリセット" of the time left to the reset; zeros
// once it has passed.
std::string CountdownText(DateTime nextReset, DateTime now);
// The progress line "{0, 3} / {1, 5}" and the gauge fill, the count capped at
// the goal.
std::string ProgressText(int32_t count, int32_t goal);
float ProgressFill(int32_t count, int32_t goal);

// How a row's button looks for each status of its mission.
struct ButtonLook {
    MISSION_STATUS status;
    const char* label;
    Color labelColour;
    Color outlineColour;
    // Rings of the label's outline; 0 keeps the row's own.
    int32_t outlineThickness;
    const char* sprite;
};
const ButtonLook& ButtonLookFor(MISSION_STATUS status);
}  // namespace MissionList

// One row of the list.
class MissionListDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Mission/MissionListDataView";
    static constexpr const char* btnWhite = "common_button_white_m";
    static constexpr const char* btnGreen = "common_button_green";
    Handle<Text> txtTitle;
    Handle<ItemInfoView> itemInfoView;
    Handle<Text> txtItem;
    Handle<Text> txtNowValue;
    Handle<Image> imgNowValue;
    Handle<ButtonComponent> btnMission;
    Handle<Text> txtMissionBtn;
    Handle<Image> uvMission;
    Handle<SceneObject> imgAchieve;
    Handle<SceneObject> clearObj;
    Handle<CircleOutline> outlineTxt;
    // The sprite the button shows (the drawn art tints by it).
    std::string buttonSprite;

    void Init(const MissionDataInfo& mission, std::function<void(int32_t)> onClick);

private:
    // The outline's rings as the row was built, for the looks that keep them.
    std::optional<int32_t> ownOutlineThickness_;
};

class MissionReceiveModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Mission/MissionReceiveModal";
    static std::shared_ptr<MissionReceiveModalDisplayOption> Make(std::vector<ItemInfo> list);
    std::vector<ItemInfo> list;

private:
    MissionReceiveModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class MissionReceiveDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Mission/MissionReceivedDataView";
    Handle<Text> txtName;
    Handle<Text> txtCount;
    Handle<ItemInfoView> itemInfoView;

    void Init(const ItemInfo& item);
};

class MissionReceiveModalController : public ModalController {
public:
    Handle<DataViewListComponent> listComponent;
    Handle<Text> infoTxt;

protected:
    void ViewActionWillAppear() override;
};

class MissionTopPanelController : public PanelController {
public:
    static constexpr const char* PLAY_TYPE = "mission";
    static constexpr const char* ACTION_TYPE = "in";
    static constexpr int32_t TAB_DEFAULT_NUM = 0;

    // ---- template settings ----
    Handle<CharaStandBalloonDataView> standDataBalloonView;
    Handle<SceneObject> missionObj;
    Handle<DataViewListComponent> listComponent;
    Handle<ScrollRect> scrollRect;
    Handle<ButtonComponent> btnAllReceive;
    Handle<Text> txtItemAlert;
    std::array<Handle<SceneObject>, 4> beginnerBadge;
    std::array<Handle<SceneObject>, 3> normalBadge;
    std::array<Handle<ButtonComponent>, 4> beginnerTabs;
    std::array<Handle<ButtonComponent>, 3> normalTabs;
    std::array<Handle<SceneObject>, 4> beginnerTabObj;
    std::array<Handle<SceneObject>, 3> normalTabObj;
    Handle<Text> txtLimit;
    Handle<SceneObject> limitObj;

    // ---- state ----
    MISSION_TYPE nowType = MISSION_TYPE::BEGINNER;
    std::vector<MissionDataInfo> missionList;
    int32_t nowTab = TAB_DEFAULT_NUM;
    bool beginnerFlag = false;
    std::string stringPanelTitle;
    bool isShowView = false;
    CharaStandData charaStandData;

    void OnClickTab(MISSION_TYPE kind);
    void OnClickAllReceive();
    void OnClickMission(int32_t missionId);
    void OnListReply(const AppDataPtr& action);
    void OnReceiveReply(const AppDataPtr& action);
    // What the shown tab lists.
    const std::vector<MissionDataInfo>& shownMissions() const { return shown_; }
    // The header's sub-title: the shown kind's.
    const std::string& subTitle() const { return subTitle_; }

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
    void OnUpdate() override;

private:
    void Init();
    void InitTab();
    void SelectTab(int32_t tab);
    void SetShowBtn();
    void ShowAlert(bool shown);
    void Receive(const std::string& command, AppValue params);
    bool prepared_ = false;
    std::vector<MissionDataInfo> shown_;
    std::string subTitle_;
};

namespace MissionTemplates {
// The mission panel, its rows, the receive modal and its rows, drawn in code.
void Register(TemplateRegistry& templates);
}  // namespace MissionTemplates
