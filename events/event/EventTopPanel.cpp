// The event top: the request, the reply read into the record, the texts,
// the buttons by period, the prologue, the ranking result and its reward.

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardViewKit.h"
#include "data/prefs/UserPrefs.h"
#include "engine/frame/Engine.h"
#include "engine/platform/UrlOpener.h"
#include "frame/core/FrameServices.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/EventTopPackage.h"
#include "events/EventsApi.h"
#include "events/event/EventOptions.h"
#include "events/event/EventType01Panels.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/IChromeControllers.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/options/EventOptions.h"
#include "frame/options/GachaRoomOptions.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/ShellOptions.h"
#include "frame/options/StoryOptions.h"
#include "model/master/event/MstEventData.h"
#include "model/master/story/MstStoryData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/image/GameImageView.h"
#include "shell/performers/AnimePackageBundle.h"
#include "story/player/UtilMainStory.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/text/UtilMainText.h"

namespace {

using CardViewKit::SetActive;
using CardViewKit::SetText;
using FADE_TYPE = DEFINE_APP::Event::FADE_TYPE;
namespace TopText = DEFINE_APP::Event::EventType01::Top;

AppDataPtr Member(const AppDataPtr& map, const char* key) { return EventsApi::Member(map, key); }

void ShowObject(const Handle<SceneObject>& o, bool shown) { SetActive(o, shown); }

// The stored name of a package template inside the event's bundle.
std::string PackageTemplate(const std::string& name) {
    return name + std::string(AssetBundleFiles::TEMPLATE_EXTENSION);
}

}  // namespace

// ---- the top's panel kind ----

void TopPanelBase::EventActionBasePrep(PrepCallback callback) {
    // The event's type picks the request name, so type 1 asks for "event/001/top". With no usable
    // name the error view appears and the method returns without sending a request or running the
    // callback.
    const std::optional<std::string> command =
        EventRules::TopCommand(static_cast<int32_t>(eventCoreData->mstEvent->event_type));
    if (!command) {
        ApiErrorViewAppear();
        return;
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("event_id", AppValue(eventCoreData->eventId));
    Handle<TopPanelBase> self(this);
    auto access =
        ApiAccess::Create(*command, std::move(params),
                          [self, callback](const std::shared_ptr<ServerAccess>& request, const AppDataPtr& answer) {
                              // The panel can be gone by the time the reply arrives. The handle
                              // then yields null and the reply is dropped, callback included.
                              TopPanelBase* p = self.Get();
                              if (p == nullptr) return;
                              // The bundle is fetched when its packages are loaded, so a bundle
                              // the server lacks costs the top its animation, not the page.
                              p->assetPath = EventRules::PackageBundle(p->eventCoreData->eventId);
                              // assetPath has to be set before the reply is passed on, because
                              // EventActionPrep hands it to the content manager and both package
                              // loaders read their bundle from it.
                              callback(request, answer);
                          });
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for \"" + *command + "\"", AppDebug::LogType::Develop);
}

// Places the top animation from the event's bundle on the first call and reuses it afterwards. In
// both cases the package is left inactive, and EventActionBaseWillAppear or the result flow starts
// it later.
void TopPanelBase::EventTopPackageInit(Callback callback) {
    // A package that is already placed is reset rather than loaded again. The callback goes to
    // Inactivate, so it must not be run here as well.
    if (EventTopPackage* package = topAnimationPackage.Get()) {
        package->Inactivate(std::move(callback));
        return;
    }
    // Packages are view templates inside the event's bundle; a bundle that
    // holds none leaves the top without its animation.
    Handle<TopPanelBase> self(this);
    // For event 7 the name is "ev00000007" plus the template suffix. It is worked out before the
    // load and captured by value, so the load callback does not depend on the record for it.
    const std::string name = PackageTemplate(EventRules::PackageName(eventCoreData->eventId));
    AnimePackageBundle::Load(assetPath, [self, callback, name](const AssetRef<AssetBundle>& bundle) {
        TopPanelBase* p = self.Get();
        if (p == nullptr) return;
        p->topAnimationPackage =
            bundle ? AnimePackageBundle::Place<EventTopPackage>(bundle, name, p->trAnimePackage.Get()) : nullptr;
        if (EventTopPackage* package = p->topAnimationPackage.Get()) package->Inactivate(nullptr);
        else AppDebug::LogError("top package is null", AppDebug::LogType::Develop);
        // Runs whether or not a package was placed, so a missing animation does not hold up the
        // opening of the panel.
        callback();
    });
}

void TopPanelBase::EventActionBaseWillAppear(Callback callback) {
    EventTopPackage* package = topAnimationPackage.Get();
    // isSelfUIActive is set by EventActionPrep while a ranking result is waiting to be shown. The
    // top animation is held back for that time, and OnResultEnd or the branch without a result
    // animation starts it instead.
    if (package == nullptr || isSelfUIActive) {
        callback();
        return;
    }
    package->Activate(std::move(callback));
}

// Looks for the event's prologue in table order and takes the first match, with 0 standing for
// none found. When one is found the panel leaves for the story with isLocked still set.
void TopPanelBase::DispPrologue() {
    int32_t storyId = 0;
    if (auto stories = StoryMasterTables::instance().storyEvent())
        for (const auto& [id, story] : *stories)
            if (story && story->event_id == eventCoreData->eventId &&
                story->story_type == static_cast<int32_t>(DEFINE_APP::Event::STORY_TYPE::PROLOGUE)) {
                storyId = story->event_story_id;
                break;
            }
    if (storyId == 0) {
        // An event without a prologue has nothing to leave for: the top opens.
        AppDebug::Log("event " + std::to_string(eventCoreData->eventId) + " has no prologue",
                      AppDebug::LogType::Develop);
        // EventActionPrep locked the panel and the prologue route in EventActionDidAppear does not
        // unlock it, so the lock has to be released here or the top would stay locked.
        isLocked = false;
        return;
    }
    UtilMain::AdventureStart(UtilMain::STORY_TYPE::EVENT, storyId, nullptr);
}

// Without a record there is no event to compare with, so the explanation counts as not released.
bool TopPanelBase::IsExplainReleased(const std::string& releaseCondition) {
    return eventCoreData && EventRules::IsExplainReleased(releaseCondition, eventCoreData->eventId);
}

// ---- the top panel ----

void TopPanelController::ResultAnimationTapObject::Activate() {
    ButtonComponent* end = btnResultAnimationEnd.Get();
    // If the end button is already showing, a repeated end notice does nothing, so the prompt's
    // fade is not started a second time.
    if (end == nullptr || end->object()->activeSelf()) return;
    end->object()->SetActive(true);
    if (Image* prompt = imgTapScreen.Get()) Tweens::DoFade(prompt, 1, 0.5f)->SetLink(prompt->object());
}

void TopPanelController::ResultAnimationTapObject::Inactivate() {
    if (ButtonComponent* end = btnResultAnimationEnd.Get()) end->object()->SetActive(false);
    // White with zero alpha is the starting point for the fade in Activate. Without this reset a
    // second showing would begin with the prompt already visible.
    if (Image* prompt = imgTapScreen.Get()) prompt->SetColor(Color{1, 1, 1, 0});
}

// Fills the record from the reply, then has the manager build the content from it. The order
// matters because the manager and the later steps read isReward, isFirst and the rank from that
// same shared record.
void TopPanelController::EventActionPrep(const std::shared_ptr<ServerAccess>& /*request*/, const AppDataPtr& reply) {
    isLocked = true;
    EventRules::ReadTopReply(*eventCoreData, Member(Member(reply, "action"), "result"),
                             Member(Member(reply, "common"), "badge"));
    tapObject.Inactivate();
    // The band pictures and the tile set are fetched by the views that show
    // them.
    Handle<TopPanelController> self(this);
    // Runs once the content is filled, and closes the prep step. With a reward pending it also
    // arranges the screen so that the ranking result plays before the top is seen.
    auto end = [self] {
        TopPanelController* p = self.Get();
        if (p == nullptr) return;
        if (p->eventCoreData->isReward) {
            // The zero duration applies the fade at once, and the content is switched off behind
            // it. OnResultEnd, or the branch without a result animation, must undo both.
            p->SetFade(FADE_TYPE::NON_FADE_OUT, nullptr, 0);
            if (TopPanelManager* m = p->topPanelManager.Get()) m->object()->SetActive(false);
            p->tapObject.Inactivate();
            if (ButtonComponent* b = p->tapObject.btnResultAnimationEnd.Get())
                b->BtnInit([self] {
                    if (TopPanelController* c = self.Get()) c->OnResultEnd();
                });
            // Tells EventActionBaseWillAppear to leave the top animation alone. It is cleared
            // again when the result has ended or when there is no result animation to play.
            p->isSelfUIActive = true;
        } else {
            p->tapObject.Inactivate();
        }
        // Set on both branches, so prep completes with or without a reward as long as the panel
        // still exists.
        p->prepComplete.Set(true);
    };
    // The manager calls end after its tile set step. Without a manager it is called directly,
    // since prepComplete is set inside it and the step would otherwise not finish.
    if (TopPanelManager* manager = topPanelManager.Get()) manager->Initialize(eventCoreData, end, assetPath);
    else end();
}

void TopPanelController::EventTopPackageInit(Callback callback) {
    if (eventCoreData->isReward) EventTopPackageForResult(std::move(callback));
    else TopPanelBase::EventTopPackageInit(std::move(callback));
}

// Takes two templates from one bundle: for event 7, "ev00000007" and "ev00000007_ranking_result",
// each with the template suffix. Either may be absent; EventActionDidAppear checks the result
// handle and shows the top directly when it is null.
void TopPanelController::EventTopPackageForResult(Callback callback) {
    const std::string name = EventRules::PackageName(eventCoreData->eventId);
    const std::string top = PackageTemplate(name), result = PackageTemplate(name + "_ranking_result");
    Handle<TopPanelController> self(this);
    AnimePackageBundle::Load(assetPath, [self, callback, top, result](const AssetRef<AssetBundle>& bundle) {
        TopPanelController* p = self.Get();
        if (p == nullptr) return;
        AssetBundle* b = bundle.Get();
        // The null test comes first because the Contains calls need a bundle. The error is for a
        // bundle with neither template; having one of the two is enough to go on.
        if (b == nullptr || (!b->Contains(top) && !b->Contains(result))) {
            AppDebug::LogError("packages is null", AppDebug::LogType::Develop);
            callback();
            return;
        }
        SceneObject* parent = p->trAnimePackage.Get();
        // A handle that is already filled is kept, so calling this again does not place a second
        // copy of the same package.
        if (!p->topAnimationPackage.Get() && b->Contains(top))
            p->topAnimationPackage = AnimePackageBundle::Place<EventTopPackage>(bundle, top, parent);
        if (!p->resultAnimationPackage.Get() && b->Contains(result))
            p->resultAnimationPackage = AnimePackageBundle::Place<EventTopPackage>(bundle, result, parent);
        // Both packages are stopped after placing, so that neither plays before its own Activate
        // call: the result first, then the top in OnResultEnd.
        for (EventTopPackage* package : {p->topAnimationPackage.Get(), p->resultAnimationPackage.Get()})
            if (package != nullptr) package->Inactivate(nullptr);
        callback();
    });
}

// Chooses one of three routes: prologue, plain top, or ranking result. isFirst is tested before
// isReward, so a record with both set takes the prologue route and the result is not shown on this
// appearance.
void TopPanelController::EventActionDidAppear() {
    EventType01Data& record = *eventCoreData;
    Handle<TopPanelController> self(this);
    if (record.isFirst) {
        // The prologue waits until nothing else runs, then leaves for the story.
        prologueWaiting_ = true;
        // The step is reported complete straight away because the prologue itself is started
        // later, from OnUpdate.
        didAppearComplete.Set(true);
        return;
    }
    if (!record.isReward) {
        if (record.openStatusType() == EventOpenType::OPEN) {
            // While the event is open, the lock and the step are held until the sub tutorial calls
            // back. In other periods both are released at once.
            CallSubTutorialOnce([self] {
                if (TopPanelController* p = self.Get()) {
                    p->didAppearComplete.Set(true);
                    p->isLocked = false;
                }
            });
        } else {
            didAppearComplete.Set(true);
            isLocked = false;
        }
        return;
    }
    if (EventTopPackage* result = resultAnimationPackage.Get()) {
        // The header and sidebar are hidden for the length of the result animation. OnResultEnd
        // shows them again, so a new way out of the animation must do so too.
        if (SceneMonoManager* scene = AppMgrs::scene()) {
            if (IHeaderController* header = scene->headerCtrl()) header->SetHeaderActive(false, nullptr);
            if (ISidebarController* sidebar = scene->sidebarCtrl()) sidebar->SetSidebarActive(false, nullptr);
        }
        SetFade(FADE_TYPE::FADE_IN, nullptr, 1.0f);
        // Subscribing before Activate makes sure an end notice raised early is not missed. The
        // subscription is kept in a member so that OnResultEnd can dispose of it.
        resultEndSubscription_ = result->animationEndObserver().Subscribe([self] {
            if (TopPanelController* p = self.Get()) p->tapObject.Activate();
        });
        result->Activate(nullptr);
        // From here the chain is: the animation ends, tapObject shows the end button, the tap
        // calls OnResultEnd, and its last fade sets didAppearComplete.
        return;  // the result end completes the step
    }
    // Without the result animation the top shows at once: its content and
    // the clear fade come back here, as the result end would bring them.
    if (TopPanelManager* manager = topPanelManager.Get()) manager->object()->SetActive(true);
    SetFade(FADE_TYPE::NON_FADE_IN, nullptr, 0);
    isSelfUIActive = false;
    SetUICanvasGroup(1);
    if (EventTopPackage* top = topAnimationPackage.Get()) top->Activate(nullptr);
    ShowRewardModal();
    didAppearComplete.Set(true);
}

void TopPanelController::OnUpdate() {
    TopPanelBase::OnUpdate();
    // Checked on each update until nothing is in progress. The flag is cleared before DispPrologue
    // runs, so the prologue is started once and not again on the next update.
    if (!prologueWaiting_ || IsProcess(true, true, true)) return;
    prologueWaiting_ = false;
    DispPrologue();
}

// Swaps the result for the top behind a fade. The half-second fade-out finishes first, then the
// swap is made and the reward modal requested, and a one-second fade-in reveals the top.
void TopPanelController::OnResultEnd() {
    Handle<TopPanelController> self(this);
    SetFade(
        FADE_TYPE::FADE_OUT,
        [self] {
            TopPanelController* p = self.Get();
            if (p == nullptr) return;
            if (SceneMonoManager* scene = AppMgrs::scene()) {
                if (IHeaderController* header = scene->headerCtrl()) header->SetHeaderActive(true, nullptr);
                if (ISidebarController* sidebar = scene->sidebarCtrl()) sidebar->SetSidebarActive(true, nullptr);
            }
            p->tapObject.Inactivate();
            if (TopPanelManager* m = p->topPanelManager.Get()) m->object()->SetActive(true);
            // The subscription is ended before its package is destroyed, and the handle is cleared
            // after that, so nothing refers to the old result animation.
            if (p->resultEndSubscription_) p->resultEndSubscription_->Dispose();
            if (EventTopPackage* result = p->resultAnimationPackage.Get()) result->object()->Destroy();
            p->resultAnimationPackage = nullptr;
            if (EventTopPackage* top = p->topAnimationPackage.Get()) top->Activate(nullptr);
            p->SetUICanvasGroup(1);
            p->ShowRewardModal();
            p->SetFade(
                FADE_TYPE::FADE_IN,
                [self] {
                    if (TopPanelController* c = self.Get()) {
                        // The flag and the completed step wait for the end of the fade-in, so
                        // whatever follows this step does not start while the top is still being
                        // revealed.
                        c->isSelfUIActive = false;
                        c->didAppearComplete.Set(true);
                    }
                },
                1.0f);
        },
        0.5f);
}

// Finds the band for the rank and copies the entries of its item group. With bands starting at 1,
// 11 and 101, rank 50 gets the group of the band from 11. A missing band, table or group gives an
// empty list.
std::vector<ItemGroup> TopPanelController::GetRankingRewardItemGroups(int32_t eventId, int32_t rank) {
    std::vector<ItemGroup> out;
    auto band = EventRules::RankingRewardBand(eventId, rank);
    if (!band) return out;
    if (auto groups = ItemGroupTables::instance().itemGroup())
        if (const auto* entries = groups->Find(band->item_group_id))
            for (const auto& [id, entry] : *entries)
                if (entry) out.push_back(*entry);
    return out;
}

void TopPanelController::ShowRewardModal() {
    std::vector<ItemGroup> items = GetRankingRewardItemGroups(eventCoreData->eventId, eventCoreData->rank);
    // A rank that falls in no band, such as -1 for no place, yields no items, and then no modal is
    // opened.
    if (items.empty()) return;
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(EventRankingRewardAcquireDisplayOption::Make(eventCoreData->rank, std::move(items)));
}

// ---- the reward modal ----

EventRankingRewardAcquireDisplayOption::EventRankingRewardAcquireDisplayOption()
    : ModalDisplayOption("Prefabs/Modal/Event/EventRankingRewardAcquireModal") {}

std::shared_ptr<EventRankingRewardAcquireDisplayOption> EventRankingRewardAcquireDisplayOption::Make(
    int32_t rank, std::vector<ItemGroup> items) {
    auto o = std::shared_ptr<EventRankingRewardAcquireDisplayOption>(new EventRankingRewardAcquireDisplayOption());
    o->Setup(nullptr, nullptr);
    o->eventRank = rank;
    o->eventRankingRewardItemGroups = std::move(items);
    return o;
}

// Fills the texts and icons before the base class step runs. If the option is missing, the title
// and the base step still happen and the rest is left as it was.
void EventRankingRewardAcquireModalController::ViewActionInstantiate() {
    auto option = GetOption<EventRankingRewardAcquireDisplayOption>();
    if (ModalLabel* title = txtTitle.Get())
        title->SetText(UtilMain::ChangeTextFirstCharLargeRed(std::string(TopText::REWARD_RANKING_MODAL_TITLE), 38));
    if (option) {
        SetText(txtModalTopExplain, Format(TopText::REWARD_RANKING_MODAL_UP_MESSAGE, option->eventRank));
        SetText(txtModalBottomExplain, std::string(TopText::REWARD_RANKING_MODAL_BOTTOM_MESSAGE));
        SceneObject* parent = layoutGroupParent.Get();
        const float step = 110;
        // Centres the row on zero. Three items start at -110 * 2 / 2 = -110 and sit at -110, 0 and
        // 110; two items sit at -55 and 55.
        float x = -step * static_cast<float>(option->eventRankingRewardItemGroups.size() - 1) / 2;
        for (const ItemGroup& item : option->eventRankingRewardItemGroups) {
            if (parent == nullptr) break;
            Handle<ItemInfoView> view = CardViewKit::ItemIcon(parent, x, 0, 96);
            CardViewKit::ShowItemIcon(view, static_cast<int32_t>(item.item_type), item.item_id, item.item_qty, false);
            shownItems.push_back(view);
            x += step;
        }
    }
    ModalController::ViewActionInstantiate();
}

// ---- the top's content ----

int32_t TopPanelManager::FirstEventQuest(int32_t eventId) {
    int32_t first = -1;
    if (auto quests = EventMasterTables::instance().eventQuest())
        for (const auto& [id, quest] : *quests)
            if (quest && quest->event_id == eventId && (first == -1 || quest->quest_id < first))
                first = quest->quest_id;
    return first;
}

void TopPanelManager::Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                                 const std::any& /*argument*/) {
    // Stored before the tile set is requested, because the callback below and the button actions
    // read the record from this member.
    eventData = std::move(record);
    Handle<TopPanelManager> self(this);
    SetEventInfoPartsFromAssetTileset(eventData, [self, end] {
        if (TopPanelManager* m = self.Get()) {
            m->InitUserEventDataUI(*m->eventData);
            m->InitButtonUI(*m->eventData);
            m->InitOtherUI(*m->eventData);
        }
        // Called even when the manager has gone, so the panel waiting for the content can still
        // finish its prep step.
        if (end) end();
    });
}

void TopPanelManager::InitUserEventDataUI(const EventType01Data& record) {
    SetText(txtRank, EventRules::TopRankText(record));
    SetText(txtTotalPoint, EventTexts::Point(record.dispPoint(), TopText::POINT_UNIT_SIZE));
    const EventRules::NextReward item = EventRules::NextItemReward(record);
    SetText(txtNextRewardNeedPoint, item.needText);
    SetText(txtNextRewardItem, item.name);
    // The icon needs both a reward still ahead and an open event. Otherwise it is hidden, in step
    // with the name text, which is filled only while the event is open.
    const bool showItem = item.row && record.openStatusType() == EventOpenType::OPEN;
    if (ItemInfoView* view = nextRewardItemInfoView.Get()) {
        view->object()->SetActive(showItem);
        if (showItem) view->Init(item.row->item_group_id, false);
    }
    const EventRules::NextReward story = EventRules::NextStoryReward(record);
    SetText(txtNextStoryRewardNeedPoint, story.needText);
    SetText(txtNextStoryReward, story.name);
    // A failure in reading or formatting the dates costs just this line: it is blanked and logged,
    // and the coin count and extra mark below are still filled.
    try {
        SetText(txtOpenCloseData, EventRules::PeriodLine(record.mstEvent->openDate(), record.mstEvent->finishDate()));
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the event's period line is not shown", e);
        SetText(txtOpenCloseData, "");
    }
    SetText(txtCoinNum, record.dispCoin());
    ShowObject(extraObject, record.isExtra);
}

// Applies the period's rule to one button. The action is bound only in Bind mode; a greyed button
// stays visible with an empty action, and a hidden one is switched off. A missing button is
// skipped.
void TopPanelManager::ChangeButtonStatus(const EventType01Data& record, ButtonInfo& info, bool greyWhileAggregating,
                                         bool hiddenAtResult, std::function<void()> action) {
    ButtonComponent* button = info.button.Get();
    if (button == nullptr) return;
    switch (EventRules::ModeFor(record.openStatusType(), greyWhileAggregating, hiddenAtResult)) {
        case EventRules::ButtonMode::Bind: button->BtnInit(std::move(action)); break;
        case EventRules::ButtonMode::GreyIdle:
            button->BtnInit([] {});
            button->SetGrayOut(true);
            // Records on the button's info that it was greyed, next to the visual change.
            info.greyed = true;
            break;
        case EventRules::ButtonMode::Hide: button->object()->SetActive(false); break;
        case EventRules::ButtonMode::Unchanged: break;
    }
}

void TopPanelManager::InitButtonUI(const EventType01Data& record) {
    ShowObject(btnEventStoryTop.badge, record.isStoryBadge);
    ShowObject(btnMissionList.badge, record.isMissionBadge);
    // The actions hold the shared record rather than the reference parameter, which keeps it alive
    // until a later click. The transfer is looked up at click time, and a null one makes the click
    // do nothing.
    std::shared_ptr<EventType01Data> data = eventData;
    // Every move goes through the panel showing the record, so the click
    // guard applies.
    auto transfer = [data]() { return data ? data->eventTransfer() : nullptr; };
    // These helpers turn a target into a click action. The page or panel option is built inside
    // the action, so each click gets a fresh one.
    auto toPage = [transfer](auto makePage) {
        return [transfer, makePage] {
            if (IEventPanelTransfer* t = transfer()) t->OnClickMoveOtherPanel(makePage());
        };
    };
    auto toHomePanel = [transfer](auto makePanel) {
        return [transfer, makePanel] {
            if (IEventPanelTransfer* t = transfer())
                t->OnClickMoveOtherPanel(std::make_shared<HomePageDisplayOption>(), makePanel());
        };
    };
    auto toEventPanel = [transfer](DEFINE_APP::PANEL_ID id) {
        return [transfer, id] {
            if (IEventPanelTransfer* t = transfer()) t->OnClickMoveEventPanel(id);
        };
    };
    // Worked out once while the buttons are set up; the quest button's action captures the number
    // instead of searching the table at each click.
    const int32_t firstQuest = FirstEventQuest(record.eventId);
    // The two flags are grey while the ranking is counted, then hide once the result is out. Story
    // uses neither, ranking and reward use the first, exchange and missions the second, and quests
    // and gacha both.
    ChangeButtonStatus(record, btnEventStoryTop, false, false,
                       toPage([] { return std::make_shared<StoryPageDisplayOption>(); }));
    ChangeButtonStatus(record, btnEventRanking, true, false, toEventPanel(DEFINE_APP::PANEL_ID::EVENT_01_RANKING));
    ChangeButtonStatus(record, btnEventReward, true, false, toEventPanel(DEFINE_APP::PANEL_ID::EVENT_01_REWARD));
    ChangeButtonStatus(record, btnExchange, false, true, toHomePanel([] {
                           auto shop = std::make_shared<ExchangeShopPanelDisplayOption>();
                           shop->selectShopId = -1;
                           return shop;
                       }));
    ChangeButtonStatus(record, btnMissionList, false, true,
                       toHomePanel([] { return std::make_shared<MissionTopPanelDisplayOption>(); }));
    ChangeButtonStatus(record, btnEventQuestMain, true, true, toPage([firstQuest] {
                           return std::make_shared<QuestPageDisplayOption>(
                               std::make_shared<QuestAreaSelectPanelDisplayOption>(firstQuest, -1, false));
                       }));
    ChangeButtonStatus(record, btnGachaTop, true, true,
                       toPage([] { return std::make_shared<GachaPageDisplayOption>(); }));
    // The help button does not go through ChangeButtonStatus, so it is bound in every period.
    if (ButtonComponent* help = btnSubTutorial.Get()) {
        Handle<TopPanelManager> self(this);
        help->BtnInit([self] {
            if (TopPanelManager* m = self.Get()) m->DispSubTutorial(nullptr);
        });
    }
}

void TopPanelManager::InitOtherUI(const EventType01Data& record) {
    ShowObject(eventEndBanner, record.openStatusType() == EventOpenType::CLOSE_RESULT);
    if (GameImageView* coin = imgCoin.Get()) {
        // The path comes from master data, so it is first reduced to a relative name. An empty
        // result skips the load and leaves the picture as it is.
        const std::string image = EventRules::RelativeName(record.mstEvent->item_image_path);
        if (!image.empty()) coin->LoadImageName(image);
    }
    if (ButtonComponent* winner = btnWinner.Get()) {
        // Three conditions must hold together: the result is out, the player has a winning reward,
        // and the event's sub type is 1. The action is bound in any case, but the button is
        // switched off unless all three hold.
        const bool shown = record.openStatusType() == EventOpenType::CLOSE_RESULT && record.isWinningReward() &&
                           record.mstEvent->event_sub_type == 1;
        winner->object()->SetActive(shown);
        Handle<TopPanelManager> self(this);
        winner->BtnInit([self] {
            if (TopPanelManager* m = self.Get()) m->OnClickWinner();
        });
    }
}

void TopPanelManager::OnClickWinner() {
    if (!eventData) return;
    // The address is built at click time from the record's url and code and the stored game id.
    // WinnerAddress gives none for a url it does not accept, and then nothing is opened.
    const std::optional<std::string> address =
        EventRules::WinnerAddress(eventData->url, UserPrefs::gameId(), eventData->unique_code);
    if (address) FrameServices::Get().urlOpener->OpenURL(*address);
}
