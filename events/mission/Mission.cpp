/*
 * Loads the player's missions from the server, lists them by kind under tabs and sends the
 * requests that collect their rewards. The MissionList functions are the rules without any view:
 * which tabs exist, which are badged, what is listed and how progress and buttons look. The panel
 * sends "mission/list" while it is being prepared, and the reply fills missionList, from which
 * InitTab, OnClickTab and SetShowBtn derive the tabs, the shown rows and the receive-all button in
 * that order. Collecting a reward opens a modal with the items and loads the list again, so
 * statuses come from the server and are not changed locally. Server callbacks hold a handle to the
 * panel and do nothing once it is gone.
 */
#include "events/mission/Mission.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CharaStandViews.h"
#include "data/define/DefineAppSound.h"
#include "data/define/DefineMessage.h"
#include "data/master/MstConfig.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/EventViewKit.h"
#include "events/EventsApi.h"
#include "events/present/PresentBox.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/event/MstEventData.h"
#include "shell/header/HeaderController.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/effect/CircleOutline.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace MSG = DEFINE_MESSAGE::MISSION;
using namespace EventViewKit;

namespace {

// Null when the table is not there or does not know the id; callers must check. The shared pointer
// is copied out of the table, so the row stays alive for the caller.
std::shared_ptr<MstMissionData> MissionRow(int32_t missionId) {
    auto table = EventMasterTables::instance().mission();
    const std::shared_ptr<MstMissionData>* row = table ? table->Find(missionId) : nullptr;
    return row ? *row : nullptr;
}

// The same lookup for a mission's action. Callers take null to mean that the mission leads to no
// screen.
std::shared_ptr<MstMissionActionData> ActionRow(int32_t actionId) {
    auto table = EventMasterTables::instance().missionAction();
    const std::shared_ptr<MstMissionActionData>* row = table ? table->Find(actionId) : nullptr;
    return row ? *row : nullptr;
}

// Order of the list: rewards to collect first, then missions still to do. Received ones and
// statuses not known here share the last rank.
int StatusRank(MISSION_STATUS s) {
    switch (s) {
        case MISSION_STATUS::ACHIEVED: return 0;
        case MISSION_STATUS::STILL: return 1;
        default: return 2;
    }
}

std::string_view SubTitle(MISSION_TYPE kind) {
    switch (kind) {
        case MISSION_TYPE::BEGINNER: return MSG::SUB_TITLE_BEGINNER;
        case MISSION_TYPE::DAY: return MSG::SUB_TITLE_DAY;
        case MISSION_TYPE::NORMAL: return MSG::SUB_TITLE_NORMAL;
        case MISSION_TYPE::EVENT: return MSG::SUB_TITLE_EVENT;
    }
    // Reached for a kind outside the four; the header then gets an empty subtitle.
    return {};
}

}  // namespace

// ---- data ----

std::vector<MissionDataInfo> MissionDataInfo::ListFrom(const AppDataPtr& list) {
    std::vector<MissionDataInfo> out;
    // A missing list and one of another type both give an empty result, which the panel shows as
    // having no missions.
    if (!list || !list->isArray()) return out;
    for (const AppDataItem& e : list) {
        const AppDataPtr& row = e.value;
        if (!row || !row->isMap() || !row->ContainsKey("mission_id")) {
            AppDebug::LogWarning("mission/list: an entry without mission_id is skipped", AppDebug::LogType::Develop);
            continue;
        }
        MissionDataInfo m;
        m.mission_id = AppData::ToInt(row->Item("mission_id"));
        // Count and status are optional: without them the struct's own defaults stay.
        if (row->ContainsKey("count")) m.count = AppData::ToInt(row->Item("count"));
        // The number is cast unchecked, so a status outside the enum can get through. StatusRank
        // sorts such a mission last and ButtonLookFor gives it the look of one still to do.
        if (row->ContainsKey("status")) m.status = static_cast<MISSION_STATUS>(AppData::ToInt(row->Item("status")));
        out.push_back(m);
    }
    return out;
}

// None for a mission missing from the master. Comparing that with a kind is false, so such a
// mission neither brings up the beginner tabs nor sets a badge.
std::optional<MISSION_TYPE> MissionList::KindOf(int32_t missionId) {
    std::shared_ptr<MstMissionData> row = MissionRow(missionId);
    if (!row) return std::nullopt;
    return row->mission_type;
}

// One beginner mission whose reward is not yet received is enough. Once all of them are received,
// or the list has none, the beginner tab is left out.
bool MissionList::UsesBeginnerSet(const std::vector<MissionDataInfo>& missions) {
    return std::any_of(missions.begin(), missions.end(), [](const MissionDataInfo& m) {
        return KindOf(m.mission_id) == MISSION_TYPE::BEGINNER && m.status != MISSION_STATUS::RECEIVED;
    });
}

// The order is a contract: the panel uses a kind's position here as the index into its tab buttons
// and badges, and OnClickTab computes the same index from the enum value.
std::vector<MISSION_TYPE> MissionList::TabKinds(bool beginnerSet) {
    if (beginnerSet) return {MISSION_TYPE::BEGINNER, MISSION_TYPE::DAY, MISSION_TYPE::NORMAL, MISSION_TYPE::EVENT};
    return {MISSION_TYPE::DAY, MISSION_TYPE::NORMAL, MISSION_TYPE::EVENT};
}

// One flag per tab, in the order of TabKinds for the same beginnerSet; passing another set here
// than the one on screen would shift the badges.
std::vector<bool> MissionList::Badges(const std::vector<MissionDataInfo>& missions, bool beginnerSet) {
    std::vector<bool> badges;
    for (MISSION_TYPE kind : TabKinds(beginnerSet))
        badges.push_back(std::any_of(missions.begin(), missions.end(), [kind](const MissionDataInfo& m) {
            return m.status == MISSION_STATUS::ACHIEVED && KindOf(m.mission_id) == kind;
        }));
    return badges;
}

std::vector<MissionDataInfo> MissionList::Shown(const std::vector<MissionDataInfo>& missions, MISSION_TYPE kind,
                                                DateTime now) {
    std::vector<MissionDataInfo> shown;
    for (const MissionDataInfo& m : missions) {
        std::shared_ptr<MstMissionData> row = MissionRow(m.mission_id);
        if (!row) {
            AppDebug::LogWarning("mission " + std::to_string(m.mission_id) + " is not in m_mission; not listed",
                                 AppDebug::LogType::Develop);
            continue;
        }
        // Filtered by kind before the period is read, so a bad period is logged just when its own
        // tab is opened.
        if (row->mission_type != kind) continue;
        // Reading the period can throw. Catching it inside the loop drops that one mission and
        // keeps the rest of the tab. Both ends of the period are inclusive.
        try {
            if (row->startData() <= now && now <= row->endData()) shown.push_back(m);
        } catch (const std::exception& e) {
            AppDebug::LogDropped("mission " + std::to_string(m.mission_id) + " has an unreadable window", e,
                                 AppDebug::LogType::Develop);
        }
    }
    // Rank first, then id: 5 still to do, 9 achieved, 2 received and 3 still to do are listed as
    // 9, 3, 5, 2. The comparison uses rank and not the raw status, whose numbers need not follow
    // this order.
    std::stable_sort(shown.begin(), shown.end(), [](const MissionDataInfo& a, const MissionDataInfo& b) {
        if (StatusRank(a.status) != StatusRank(b.status)) return StatusRank(a.status) < StatusRank(b.status);
        return a.mission_id < b.mission_id;
    });
    return shown;
}

std::string MissionList::CountdownText(DateTime nextReset, DateTime now) {
    const TimeSpan left = nextReset - now;
    // A reset time already passed shows zeros; otherwise the negative parts would be printed.
    if (left.Ticks() < 0) return "あと00:00:00でリセット";
    // Hours are taken from the whole span and not from its hour part, so they do not wrap at a
    // day: 1 day, 1 hour, 3 minutes and 9 seconds reads 25:03:09.
    const int hours = static_cast<int>(left.Ticks() / TimeSpan::TicksPerHour);
    return Format("あと{0:D2}:{1:D2}:{2:D2}でリセット", hours, left.Minutes(), left.Seconds());
}

std::string MissionList::ProgressText(int32_t count, int32_t goal) {
    // The count is capped at the goal, so 7 of 5 reads as 5 / 5. The widths of 3 and 5 pad short
    // numbers to keep the rows aligned.
    return Format("{0, 3} / {1, 5}", std::min(count, goal), goal);
}

float MissionList::ProgressFill(int32_t count, int32_t goal) {
    if (goal <= 0) return 1.0f;  // a mission without a goal is complete
    // Cast to float before dividing, as whole numbers would give 0 until the goal is met: 3 of 4
    // fills 0.75, and 9 of 4 is capped to 1.
    return static_cast<float>(std::min(count, goal)) / static_cast<float>(goal);
}

// The reference points into a static table, so callers may keep it. An outline thickness of 0 is
// not a width: the row takes it to mean its own original thickness.
const MissionList::ButtonLook& MissionList::ButtonLookFor(MISSION_STATUS status) {
    static const Color achievedText = ColorOf(DEFINE_APP::COLOR::achievedTextColor);
    static const Color black{0, 0, 0, 1};
    static const ButtonLook looks[] = {
        {MISSION_STATUS::STILL, "挑戦", achievedText, Color::white(), 0, MissionListDataView::btnWhite},
        {MISSION_STATUS::ACHIEVED, "受け取る", Color::white(), black, 4, MissionListDataView::btnGreen},
        {MISSION_STATUS::RECEIVED, "受取済", achievedText, black, 0, MissionListDataView::btnGreen},
    };
    for (const ButtonLook& look : looks)
        if (look.status == status) return look;
    return looks[0];  // a status the client does not know shows as still to do
}

// ---- rows ----

void MissionListDataView::Init(const MissionDataInfo& mission, std::function<void(int32_t)> onClick) {
    std::shared_ptr<MstMissionData> row = MissionRow(mission.mission_id);
    // Shown has already dropped missions without a master row, so rows filled from the panel's
    // list do not stop here.
    if (!row) return;
    // May be null. The row is still filled then, and a mission still to do merely gets a disabled
    // button.
    std::shared_ptr<MstMissionActionData> action = ActionRow(row->mission_action_id);
    SetText(txtTitle, row->title);
    auto groups = ItemGroupTables::instance().itemGroup();
    const auto* group = groups ? groups->Find(row->reward_item_group_id) : nullptr;
    // The row has room for one reward, so the group's first entry stands for the whole group.
    if (group != nullptr && !group->empty() && group->begin()->second) {
        const ItemInfo& reward = *group->begin()->second;
        SetText(txtItem, reward.item_name().value_or(""));
        ShowItemIcon(itemInfoView, static_cast<int32_t>(reward.item_type), reward.item_id, reward.item_qty, false);
    } else {
        AppDebug::LogWarning("mission " + std::to_string(mission.mission_id) + ": reward group " +
                                 std::to_string(row->reward_item_group_id) + " has no entries",
                             AppDebug::LogType::Develop);
    }
    SetText(txtNowValue, MissionList::ProgressText(mission.count, row->achieve_count));
    if (Image* gauge = imgNowValue.Get())
        gauge->SetFillAmount(MissionList::ProgressFill(mission.count, row->achieve_count));
    SetActive(clearObj, mission.status == MISSION_STATUS::RECEIVED);
    SetActive(imgAchieve, mission.status == MISSION_STATUS::ACHIEVED);
    ButtonComponent* button = btnMission.Get();
    const MissionList::ButtonLook& look = MissionList::ButtonLookFor(mission.status);
    // A reused row's button still greys from the colours of the mission it
    // showed before: back to those, recoloured, and recorded anew.
    if (button != nullptr) button->SetGrayOut(false);
    if (Text* label = txtMissionBtn.Get()) {
        label->SetText(look.label);
        label->SetColor(look.labelColour);
    }
    if (CircleOutline* outline = outlineTxt.Get()) {
        // The thickness is remembered once, before this code first changes it. Without that, a row
        // that showed an achieved mission with thickness 4 would keep 4 when reused for one still
        // to do.
        if (!ownOutlineThickness_) ownOutlineThickness_ = outline->thickness();
        outline->SetEffectColor(look.outlineColour);
        outline->SetThickness(look.outlineThickness > 0 ? look.outlineThickness : *ownOutlineThickness_);
    }
    buttonSprite = look.sprite;
    // Received missions are disabled and achieved ones enabled; for one still to do the next step
    // decides.
    bool enabled = mission.status != MISSION_STATUS::RECEIVED;
    // A mission still to do leads somewhere only through its action's screen.
    if (mission.status == MISSION_STATUS::STILL) enabled = action && action->transition_id != 0;
    // The drawn art stands in for the two button sprites by colour.
    if (Image* plate = uvMission.Get())
        plate->SetColor(buttonSprite == btnWhite ? Color::white() : Color{0.3f, 0.72f, 0.42f, 1});
    if (button != nullptr) button->RecordColors();
    // Comes after RecordColors so that the recorded colours are those of the new look, before
    // disabling can change them.
    EnableButton(button, enabled);
    // The id is copied because the callback runs long after the mission reference passed to Init
    // may have ended.
    const int32_t id = mission.mission_id;
    if (button != nullptr)
        button->BtnInit([onClick, id] {
            if (onClick) onClick(id);
        });
}

void MissionReceiveDataView::Init(const ItemInfo& item) {
    SetText(txtName, item.item_name().value_or(""));
    SetText(txtCount, Format("×{0}", item.item_qty));
    ShowItemIcon(itemInfoView, static_cast<int32_t>(item.item_type), item.item_id, item.item_qty, false);
}

std::shared_ptr<MissionReceiveModalDisplayOption> MissionReceiveModalDisplayOption::Make(std::vector<ItemInfo> list) {
    auto o = std::shared_ptr<MissionReceiveModalDisplayOption>(new MissionReceiveModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->list = std::move(list);
    // One way on: the button opens the present box, where the rewards wait.
    o->action->clear();
    // The scene is looked up when the button is pressed and not when the option is made, and
    // nothing happens if there is none by then.
    auto toBox = std::make_shared<ModalBtnOption>(
        std::string(MSG::BUTTON_NAME), DEFINE_APP::SE_ID::DONE,
        [](const std::shared_ptr<ModalDisplayOption>&) {
            if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(PresentBoxModalDisplayOption::Make());
        },
        true);
    toBox->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::DONE] = toBox;
    return o;
}

void MissionReceiveModalController::ViewActionWillAppear() {
    SetText(infoTxt, std::string(MSG::MESSAGE_RECIEVE_INFO));
    auto option = GetOption<MissionReceiveModalDisplayOption>();
    if (DataViewListComponent* list = listComponent.Get(); list != nullptr && option) {
        // The list hands over a plain view and an untyped value, so both are checked. The pointer
        // form of any_cast gives null on another type instead of throwing; the type named here
        // must be exactly the element type of the list passed to InitData.
        list->InitSetting(MissionReceiveDataView::kPrefabPath, [](BaseDataView* view, const std::any& data) {
            auto* row = dynamic_cast<MissionReceiveDataView*>(view);
            const auto* item = std::any_cast<ItemInfo>(&data);
            if (row == nullptr || item == nullptr) return;
            row->Init(*item);
            row->object()->SetActive(true);
        });
        list->InitData(option->list);
    }
    ModalController::ViewActionWillAppear();
}

// ---- the panel ----

void MissionTopPanelController::ViewActionPrep() {
    // Reset first, so nothing of a character chosen in an earlier preparation is left when the
    // stand's Init receives the data.
    charaStandData = CharaStandData{};
    if (CharaStandBalloonDataView* stand = standDataBalloonView.Get())
        stand->Init(PLAY_TYPE, ACTION_TYPE, charaStandData);
    // Has to follow the stand's Init, since it queues the downloads for the data that call was
    // given.
    if (auto option = panelDispOpt()) charaStandData.AddDownloads(*option->preDownload(), true);
    Init();
    // Set here and not in Init, because Init also runs after a reward is received and the player
    // should then stay on the same tab.
    nowTab = TAB_DEFAULT_NUM;
}

// Runs for the first preparation and again after each reply that brought rewards. It only sends
// the request; the tabs are built once the reply is in.
void MissionTopPanelController::Init() {
    // The reply may arrive after the panel is gone. The handle then gives null and the callback
    // does nothing, where a captured this would dangle.
    Handle<MissionTopPanelController> self(this);
    if (ButtonComponent* all = btnAllReceive.Get()) {
        all->BtnInit([self] {
            if (MissionTopPanelController* c = self.Get()) c->OnClickAllReceive();
        });
        // Off until the reply arrives, so nothing can be collected on the strength of an old list.
        EnableButton(all, false);
    }
    if (auto option = GetOption<PanelDisplayOption>()) stringPanelTitle = option->panelTitle();
    EventsApi::Send(
        "mission/list", AppValue(),
        [self](const AppDataPtr& action) {
            if (MissionTopPanelController* c = self.Get()) c->OnListReply(action);
        },
        [self] {
            if (MissionTopPanelController* c = self.Get()) c->ViewErrorAppear();
        });
}

void MissionTopPanelController::ShowAlert(bool shown) {
    if (Text* t = txtItemAlert.Get()) {
        t->SetText(std::string(MSG::MESSAGE_MISSION_ALERT));
        t->object()->SetActive(shown);
    }
}

void MissionTopPanelController::OnListReply(const AppDataPtr& action) {
    missionList = MissionDataInfo::ListFrom(EventsApi::Member(action, "mission_list"));
    if (missionList.empty()) {
        // With no missions at all both tab sets are hidden as well, unlike an empty single tab,
        // where the player must still be able to switch.
        SetActive(missionObj, false);
        for (auto& o : beginnerTabObj) SetActive(o, false);
        for (auto& o : normalTabObj) SetActive(o, false);
        ShowAlert(true);
    } else {
        // A provisional state: once a tab is selected, SetShowBtn sets the button again by what
        // that tab holds.
        EnableButton(btnAllReceive.Get(), true);
        // After a receive the panel is already on screen, so the tabs are rebuilt here. Otherwise
        // ViewActionWillAppear builds them from the stored list.
        if (isShowView) InitTab();
    }
    // The reload after a receive finds the panel prepared already.
    if (!prepared_) {
        prepared_ = true;
        ViewPreped();
    }
}

void MissionTopPanelController::ViewActionWillAppear() {
    if (!missionList.empty()) InitTab();
    if (CharaStandBalloonDataView* stand = standDataBalloonView.Get())
        stand->ShowStandChara(charaStandData.charaId, charaStandData.cueName);
    PanelController::ViewActionWillAppear();
}

void MissionTopPanelController::InitTab() {
    // Worked out anew on each load, since receiving the last beginner reward switches the set. It
    // must be settled before the steps below, which all pick their arrays by it.
    beginnerFlag = MissionList::UsesBeginnerSet(missionList);
    for (auto& o : beginnerTabObj) SetActive(o, beginnerFlag);
    for (auto& o : normalTabObj) SetActive(o, !beginnerFlag);
    Handle<MissionTopPanelController> self(this);
    const std::vector<MISSION_TYPE> kinds = MissionList::TabKinds(beginnerFlag);
    for (size_t i = 0; i < kinds.size(); ++i) {
        // The button arrays must have an entry for each kind of their set: four for the beginner
        // set, three for the normal one.
        ButtonComponent* b = beginnerFlag ? beginnerTabs[i].Get() : normalTabs[i].Get();
        const MISSION_TYPE kind = kinds[i];
        if (b != nullptr)
            b->BtnInit([self, kind] {
                if (MissionTopPanelController* c = self.Get()) c->OnClickTab(kind);
            });
    }
    const std::vector<bool> badges = MissionList::Badges(missionList, beginnerFlag);
    for (size_t i = 0; i < badges.size(); ++i) SetActive(beginnerFlag ? beginnerBadge[i] : normalBadge[i], badges[i]);
    // Comes last because it fills the list and marks the tab using the flag and buttons set above.
    SelectTab(nowTab);
}

void MissionTopPanelController::SelectTab(int32_t tab) {
    const std::vector<MISSION_TYPE> kinds = MissionList::TabKinds(beginnerFlag);
    // A stored index can fall outside after the set has shrunk: 3 is the event tab among four but
    // does not exist among three, so the default tab opens instead.
    if (tab < 0 || tab >= static_cast<int32_t>(kinds.size())) tab = TAB_DEFAULT_NUM;
    OnClickTab(kinds[static_cast<size_t>(tab)]);
}

void MissionTopPanelController::OnClickTab(MISSION_TYPE kind) {
    // The list is scrolled back to its start, so a new tab does not open where the former one was
    // left.
    if (ScrollRect* s = scrollRect.Get()) s->SetNormalizedPosition({1, 1});
    nowType = kind;
    // Turns the kind into its position in TabKinds. This needs the enum values to run from 1 for
    // beginner to 4 for event: day is 2, giving index 1 in the beginner set and 0 in the normal
    // one. Renumbering the enum would mark the wrong tab.
    nowTab = static_cast<int32_t>(kind) - (beginnerFlag ? 1 : 2);
    // Mark the chosen tab.
    for (size_t i = 0; i < beginnerTabs.size(); ++i)
        if (ButtonComponent* b = beginnerTabs[i].Get())
            b->SetGrayOut(!(beginnerFlag && nowTab == static_cast<int32_t>(i)));
    // Tabs that are not chosen are greyed. The condition includes the flag, so no button of the
    // unused set counts as chosen.
    for (size_t i = 0; i < normalTabs.size(); ++i)
        if (ButtonComponent* b = normalTabs[i].Get())
            b->SetGrayOut(!(!beginnerFlag && nowTab == static_cast<int32_t>(i)));
    subTitle_ = std::string(SubTitle(kind));
    HeaderController::UpdateCurrent(stringPanelTitle, subTitle_);
    SetActive(limitObj, kind == MISSION_TYPE::DAY);
    // The period is checked against the time of this call; a mission that ends while the tab stays
    // open remains listed until a tab is selected again or the list is reloaded.
    shown_ = MissionList::Shown(missionList, kind, AppDateTime::Now());
    SetShowBtn();
}

void MissionTopPanelController::SetShowBtn() {
    ButtonComponent* all = btnAllReceive.Get();
    // Here the list may hold missions of other kinds, so the tabs stay and just the rows give way
    // to the message.
    if (shown_.empty()) {
        SetActive(missionObj, false);
        ShowAlert(true);
        if (all != nullptr) all->SetEnabled(false);
        return;
    }
    SetActive(missionObj, true);
    ShowAlert(false);
    if (DataViewListComponent* list = listComponent.Get()) {
        Handle<MissionTopPanelController> self(this);
        list->InitSetting(MissionListDataView::kPrefabPath, [self](BaseDataView* view, const std::any& data) {
            auto* row = dynamic_cast<MissionListDataView*>(view);
            const auto* mission = std::any_cast<MissionDataInfo>(&data);
            if (row == nullptr || mission == nullptr) return;
            // The row passes back an id and not its data, so OnClickMission reads the status from
            // the current missionList.
            row->Init(*mission, [self](int32_t id) {
                if (MissionTopPanelController* c = self.Get()) c->OnClickMission(id);
            });
            row->object()->SetActive(true);
        });
        list->InitData(shown_);
    }
    // Looks at the shown rows alone: an achieved mission under another tab does not light the
    // button, matching the request, which names one kind.
    EnableButton(all, std::any_of(shown_.begin(), shown_.end(),
                                  [](const MissionDataInfo& m) { return m.status == MISSION_STATUS::ACHIEVED; }));
}

void MissionTopPanelController::OnClickMission(int32_t missionId) {
    auto it = std::find_if(missionList.begin(), missionList.end(),
                           [missionId](const MissionDataInfo& m) { return m.mission_id == missionId; });
    // The list may have been reloaded since the row was filled, so the id need not be in it any
    // more.
    if (it == missionList.end()) return;
    // An achieved mission is collected; any other status goes on to the action's screen. Rows of
    // received missions don't get here by a tap, as their button is disabled.
    if (it->status == MISSION_STATUS::ACHIEVED) {
        AppValue params = AppValue::NewMap();
        params.map()->set("mission_id", AppValue(missionId));
        Receive("mission/receive", std::move(params));
        return;
    }
    std::shared_ptr<MstMissionData> row = MissionRow(missionId);
    std::shared_ptr<MstMissionActionData> action = row ? ActionRow(row->mission_action_id) : nullptr;
    // An action with id 0 counts as no action, just like a missing row.
    if (!action || action->mission_action_id == 0) return;
    if (AppMonoManager* app = AppMgrs::app()) app->Transition(action->transition_id);
}

void MissionTopPanelController::OnClickAllReceive() {
    // While this reports a running process the tap is dropped before a request is built.
    if (IsProcess(false, true, true)) return;
    AppValue params = AppValue::NewMap();
    // The server is told the open tab's kind and no mission ids, so nowType must match the tab on
    // screen; OnClickTab sets both.
    params.map()->set("mission_type", AppValue(static_cast<int32_t>(nowType)));
    Receive("mission/receive/all", std::move(params));
}

// Shared by the single and the collective request, whose replies have the same form and both end
// in OnReceiveReply.
void MissionTopPanelController::Receive(const std::string& command, AppValue params) {
    Handle<MissionTopPanelController> self(this);
    EventsApi::Send(command, std::move(params), [self](const AppDataPtr& action) {
        if (MissionTopPanelController* c = self.Get()) c->OnReceiveReply(action);
    });
}

void MissionTopPanelController::OnReceiveReply(const AppDataPtr& action) {
    std::vector<ItemInfo> rewards;
    const AppDataPtr list = EventsApi::Member(action, "reward_item_list");
    if (list && list->isArray())
        for (const AppDataItem& e : list) {
            // Building an item from its entry can throw. Caught per entry, so one unreadable
            // reward is logged and the others still appear in the modal.
            try {
                rewards.emplace_back(e.value);
            } catch (const std::exception& ex) {
                AppDebug::LogDropped("mission reward not shown", ex, AppDebug::LogType::Develop);
            }
        }
    // Also true when the reply has no reward list or none of its entries could be read. The list
    // is not reloaded in this case.
    if (rewards.empty()) {
        if (ModalMonoManager* modal = AppMgrs::modal())
            modal->ShowOneBtnModal(std::string(DEFINE_MESSAGE::PRESENTBOX::TITLE_PRESENT_MODAL),
                                   std::string(DEFINE_MESSAGE::PRESENTBOX::MESSAGE_PRESENT_RESULT_NO_ITEM),
                                   std::function<void()>());
        return;
    }
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(MissionReceiveModalDisplayOption::Make(std::move(rewards)));
    // Loads the list again beneath the modal, which brings the new statuses, badges and possibly
    // another tab set.
    Init();
    isShowView = true;
}

void MissionTopPanelController::OnUpdate() {
    PanelController::OnUpdate();
    Text* limit = txtLimit.Get();
    // Nothing is computed while the label is hidden, which spares the work on every frame of the
    // other tabs.
    if (limit == nullptr || !limit->object()->activeInHierarchy()) return;
    try {
        limit->SetText(MissionList::CountdownText(MST_CONFIG::NEXT_RESET_DAY(), AppDateTime::Now()));
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the mission reset countdown is not shown", e, AppDebug::LogType::Develop);
        // Blanked on failure, so a countdown that has stopped is not left standing as if it were
        // current.
        limit->SetText("");
    }
}
