/*
 * Splits a type-01 event into three panel controllers that work on EventType01Data, each above a
 * small base class. The bases answer the EventActionBase steps, which take a callback to report
 * completion, and the controllers answer the matching steps without Base, raising a completion
 * flag where the step is written here. Managers fill the widgets of a panel from the shared record
 * and an untyped argument, and their OnShowDataView overrides serve the rows of a list. The two
 * modals get their data through option objects built by a static Make. Register ties these classes
 * to the drawn templates that set their handles.
 */
#pragma once
// The three panels of a type-01 event: the top (5001: the player's standing,
// the next rewards, the period and the buttons to everything the event
// offers), the ranking (5002: the server's pages as tabs) and the rewards
// (5003: point rewards and ranking bands), with their content managers,
// rows and the two reward modals.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "events/event/EventPanelBase.h"
#include "events/event/EventRules.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/itemlookup/ItemInfo.h"
#include "ui/list/BaseDataView.h"

class CardDataView;
class CharaStandDataView;
class EventTopPackage;
class GameImageView;
class ItemInfoView;
class MstEventAccumulationReward;
class MstEventRankingReward;
class TemplateRegistry;
class Text;

// ---- the panel kinds ----

// The top: the event's standing from "event/{type}/top" and its packages.
class TopPanelBase : public EventPanelBase<EventType01Data> {
public:
    std::string assetPath;
    Handle<EventTopPackage> topAnimationPackage;
    // A 1200 x 750 box built before the manager's widgets, so what is placed in it is drawn behind
    // the standing and the buttons.
    Handle<SceneObject> trAnimePackage;

    virtual void EventTopPackageInit(Callback callback);
    void DispPrologue();
    bool IsExplainReleased(const std::string& releaseCondition) override;

protected:
    void EventActionBasePrep(PrepCallback callback) override;
    // Instantiation goes through the virtual EventTopPackageInit, so on a TopPanelController its
    // override runs here. The callback is moved along and must not be used in this method
    // afterwards.
    void EventActionBaseInstantiate(Callback callback) override { EventTopPackageInit(std::move(callback)); }
    void EventActionBaseWillAppear(Callback callback) override;
    void EventActionBaseDidAppear(Callback callback) override { callback(); }
};

class RankingPanelBase : public EventPanelBase<EventType01Data> {
protected:
    void EventActionBasePrep(PrepCallback callback) override;
    // There is nothing to wait for in this step, so the callback runs at once. A version that
    // drops it would never report that the step is done.
    void EventActionBaseInstantiate(Callback callback) override { callback(); }
    void EventActionBaseWillAppear(Callback callback) override { callback(); }
    void EventActionBaseDidAppear(Callback callback) override { callback(); }
};

class RewardPanelBase : public EventPanelBase<EventType01Data> {
protected:
    // Prep ends at once with two null pointers, as this step makes no server call; code that runs
    // after it has no request or reply from here to read.
    void EventActionBasePrep(PrepCallback callback) override { callback(nullptr, nullptr); }
    void EventActionBaseInstantiate(Callback callback) override { callback(); }
    void EventActionBaseWillAppear(Callback callback) override { callback(); }
    void EventActionBaseDidAppear(Callback callback) override { callback(); }
};

// ---- the top ----

class TopPanelManager : public EventDataViewManagerBase {
public:
    struct ButtonInfo {
        // Set for the story and mission buttons, which are built with a badge. The other buttons
        // leave it empty, so test it before use.
        Handle<SceneObject> badge;
        Handle<ButtonComponent> button;
        bool greyed = false;  // greyed out by the period, doing nothing
    };
    Handle<Text> txtRank, txtTotalPoint, txtNextRewardNeedPoint, txtNextRewardItem, txtNextStoryRewardNeedPoint,
        txtNextStoryReward, txtOpenCloseData, txtCoinNum;
    Handle<ItemInfoView> nextRewardItemInfoView;
    ButtonInfo btnEventQuestMain, btnEventRanking, btnEventStoryTop, btnEventReward, btnExchange, btnMissionList,
        btnGachaTop;
    // A plain button without a ButtonInfo, like btnWinner: it has no badge or greyed state, and
    // ChangeButtonStatus does not accept it.
    Handle<ButtonComponent> btnSubTutorial;
    Handle<SceneObject> extraObject, eventEndBanner;
    Handle<ButtonComponent> btnWinner;
    Handle<GameImageView> imgCoin;

    // The argument is a std::any because the managers share one signature while their payloads
    // differ. A cast must name the exact type that was stored, or it fails at run time rather than
    // at compile time. The record is shared, so a button action can hold it after this call
    // returns.
    void Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                    const std::any& argument) override;
    void InitUserEventDataUI(const EventType01Data& record);
    void InitButtonUI(const EventType01Data& record);
    // Takes the ButtonInfo by reference because greyed lives in the manager's member; a change
    // made to a copy would be lost.
    void ChangeButtonStatus(const EventType01Data& record, ButtonInfo& button, bool greyWhileAggregating,
                            bool hiddenAtResult, std::function<void()> action);
    void InitOtherUI(const EventType01Data& record);
    // The winners' page in the device's browser.
    void OnClickWinner();
    // The quest page the quest button opens: the area of the event's first
    // quest, or the quest page alone.
    static int32_t FirstEventQuest(int32_t eventId);
};

class TopPanelController : public TopPanelBase {
public:
    // The template builds the button as a transparent sheet over the whole panel and leaves it
    // inactive. While it is active it lies over the buttons below, so an Activate needs a matching
    // Inactivate before the panel can be used again.
    struct ResultAnimationTapObject {
        Handle<ButtonComponent> btnResultAnimationEnd;
        Handle<Image> imgTapScreen;
        void Activate();
        void Inactivate();
    };
    Handle<TopPanelManager> topPanelManager;
    Handle<EventTopPackage> resultAnimationPackage;
    ResultAnimationTapObject tapObject;

    DEFINE_APP::PANEL_ID GetPanelId() const override { return DEFINE_APP::PANEL_ID::EVENT_01_TOP; }
    void EventTopPackageInit(Callback callback) override;
    void EventTopPackageForResult(Callback callback);
    void ShowRewardModal();
    // The item group of the band the rank falls in; empty (logged) when none.
    static std::vector<ItemGroup> GetRankingRewardItemGroups(int32_t eventId, int32_t rank);
    // Where the panel stands (for tests and the walk).
    bool prologueWaiting() const { return prologueWaiting_; }

protected:
    void EventActionPrep(const std::shared_ptr<ServerAccess>& request, const AppDataPtr& reply) override;
    // Nothing is awaited in this step, so its flag is raised straight away. An override that does
    // more has to raise the flag itself once its work is done.
    void EventActionInstantiate() override { instantiateComplete.Set(true); }
    void EventActionWillAppear() override { willAppearComplete.Set(true); }
    void EventActionDidAppear() override;
    void OnUpdate() override;

private:
    void OnResultEnd();
    bool prologueWaiting_ = false;
    // A member rather than a local, so the subscription handle outlives the method that creates
    // it.
    Disposable resultEndSubscription_;
};

// The ranking reward announced after the result.
class EventRankingRewardAcquireDisplayOption : public ModalDisplayOption {
public:
    static std::shared_ptr<EventRankingRewardAcquireDisplayOption> Make(int32_t rank, std::vector<ItemGroup> items);
    int32_t eventRank = 0;
    std::vector<ItemGroup> eventRankingRewardItemGroups;

private:
    // Private, so outside code has to go through Make. std::make_shared cannot reach this
    // constructor either, which means Make must create the object from inside the class.
    EventRankingRewardAcquireDisplayOption();
};

class EventRankingRewardAcquireModalController : public ModalController {
public:
    // A 10 x 10 box in the template: it marks where the item icons go and says nothing about their
    // size.
    Handle<SceneObject> layoutGroupParent;
    Handle<Text> txtModalTopExplain, txtModalBottomExplain;
    std::vector<Handle<ItemInfoView>> shownItems;

protected:
    void ViewActionInstantiate() override;
};

// ---- ranking ----

class RankingInfoDataView : public BaseDataView {
public:
    Handle<Text> txtUserEventRanking, txtUserName, txtUserRank, txtTotalEventPoint;
    Handle<CardDataView> cardInfoView;
    // The record is a raw pointer and gives the row no ownership; a row that needs it later must
    // not assume it is still alive.
    void Initialize(const EventType01Data* record, const EventRules::RankingUser& user);
    void OnShowDetail() {}
};

class RankingInfoManager : public EventDataViewManagerBase {
public:
    Handle<Text> pointRankText, totalPointText, txtNoDataView;
    Handle<ButtonComponent> btnRewardList;
    // The tab row: one button per page, as many as the template holds.
    std::vector<Handle<ButtonComponent>> tabButtons;
    EventRules::RankingPages rankingPageInfo;
    // -1 stands for no tab yet. Tabs count from 0, so a first click on tab 0 still differs from
    // the current value and is not taken for a tab shown again.
    int32_t tabIndex = -1;
    std::map<int32_t, std::string> tabDict;
    // How often the list was filled (a tab shown again is not refilled).
    int32_t listFills = 0;

    // The argument is the RankingPages.
    void Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                    const std::any& argument) override;
    void OnClickTab(int32_t index);
    void OnClickRewardList();
    // The list passes a base pointer and a std::any, so the real types are known by agreement
    // alone: the row template has to carry a RankingInfoDataView and the data has to be what its
    // Initialize takes. Change the two together.
    void OnShowDataView(BaseDataView* view, const std::any& data) override;
    // Returns a pointer, which leaves room for no rows being shown; test it before use.
    const std::vector<EventRules::RankingUser>* shownRows() const;
};

class RankingPanelController : public RankingPanelBase {
public:
    Handle<RankingInfoManager> rankingManager;
    Handle<Text> charaName, charaSerif;
    Handle<CharaStandDataView> charaStandDataView;
    // The line draw (uniform over the lines); tests fix it.
    std::function<size_t(size_t count)> drawLine;

    DEFINE_APP::PANEL_ID GetPanelId() const override { return DEFINE_APP::PANEL_ID::EVENT_01_RANKING; }

protected:
    void EventActionPrep(const std::shared_ptr<ServerAccess>& request, const AppDataPtr& reply) override;
    void EventActionInstantiate() override { instantiateComplete.Set(true); }
    void EventActionWillAppear() override { willAppearComplete.Set(true); }
    void EventActionDidAppear() override;
};

// ---- rewards ----

class RewardPointInfoDataView : public BaseDataView {
public:
    Handle<Text> rewardReachPointText, rewardItemName;
    Handle<ItemInfoView> itemInfoView;
    // alreadyGetItemFilter is a dark sheet over the whole row with its own caption, so switching
    // this one object marks the row as reached.
    Handle<SceneObject> alreadyGetItemFilter, storyItemIcon;
    void Initialize(const EventType01Data* record, const MstEventAccumulationReward& reward);
};

class RewardRankingInfoDataView : public BaseDataView {
public:
    // rankingImageObj and rankingRawImageView share one spot of 190 x 90, with the picture in
    // front, so a visible picture covers the plate and its text.
    Handle<SceneObject> gridLayoutParent, rankingImageObj;
    Handle<GameImageView> rankingRawImageView;
    Handle<Text> txtRankingText, txtRewardItemText;
    std::vector<Handle<ItemInfoView>> shownItems;
    void Initialize(const EventType01Data* record, const MstEventRankingReward& band);
};

class RewardPointInfoManager : public EventDataViewManagerBase {
public:
    Handle<Text> txtTotalPoint;
    void Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                    const std::any& argument) override;
    void OnShowDataView(BaseDataView* view, const std::any& data) override;
};

class RewardRankingInfoManager : public EventDataViewManagerBase {
public:
    Handle<Text> txtNowRankingExplain, txtNextRankingExplain, txtNowRanking, txtNextRewardRankingDiff;
    void Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                    const std::any& argument) override;
    void OnShowDataView(BaseDataView* view, const std::any& data) override;
};

class RewardPanelController : public RewardPanelBase {
public:
    // NONE is the state before a tab is chosen. It has no entry in tabTitleDict, so at() would
    // throw for it and operator[] would insert an empty title.
    enum class TAB_STATUS : int32_t { NONE = 0, POINT = 1, RANKING = 2 };
    Handle<ButtonComponent> btnPointReward, btnRankingReward;
    Handle<RewardRankingInfoManager> rankingInfoManager;
    Handle<RewardPointInfoManager> pointInfoManager;
    Handle<Text> txtPageTitle;
    std::map<TAB_STATUS, std::string> tabTitleDict{{TAB_STATUS::POINT, "ポイント達成報酬"},
                                                   {TAB_STATUS::RANKING, "ランキング報酬"}};
    // Held as a plain integer with the values of TAB_STATUS; the 0 it starts with is NONE.
    int32_t tabStatus = 0;

    DEFINE_APP::PANEL_ID GetPanelId() const override { return DEFINE_APP::PANEL_ID::EVENT_01_REWARD; }
    // A click takes the same path as a choice made in code, so both leave the panel in the same
    // state.
    void OnClickPointRewardTab() { SetPointRewardPanel(); }
    void OnClickRankingRewardTab() { SetRankingRewardPanel(); }
    void SetPointRewardPanel();
    void SetRankingRewardPanel();
    void UpdateTabStatus();
    TAB_STATUS GetTabStatus() const;

protected:
    void EventActionPrep(const std::shared_ptr<ServerAccess>& request, const AppDataPtr& reply) override;
    void EventActionInstantiate() override;
    void EventActionWillAppear() override { willAppearComplete.Set(true); }
    void EventActionDidAppear() override;
};

// The point rewards a quest newly reached.
class EventPointAchievedModalDisplayOption : public ModalDisplayOption {
public:
    static std::shared_ptr<EventPointAchievedModalDisplayOption> Make(
        std::vector<std::shared_ptr<MstEventAccumulationReward>> achieved, std::function<void()> cancel);
    // Shared pointers keep the reward records alive for as long as the option holds them, whatever
    // the code that opened the modal does with its own list.
    std::vector<std::shared_ptr<MstEventAccumulationReward>> achievedRewardList;
    std::function<void()> cancelCallback;

private:
    EventPointAchievedModalDisplayOption();
};

class EventPointAchievedModalController : public ModalController {
public:
    Handle<DataViewListComponent> listComponent;
    Handle<ButtonComponent> btnCancel;

protected:
    void ViewActionInstantiate() override;
};

namespace EventType01Templates {
// The three panels, their rows and the two modals, drawn in code.
void Register(TemplateRegistry& templates);
}  // namespace EventType01Templates
