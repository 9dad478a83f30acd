/*
 * Runs the quest area map: it requests the quest list, builds a pin for each spot to show, lets
 * the player drag the map or step between pins, and opens a spot's quests beside a detail pane.
 * Data flows from the reply in listData to the pins, and from the selected pin to the rows and the
 * detail. ViewActionPrep, ViewActionInstantiate and ViewActionWillAppear build on each other in
 * that order. The flags isMoving, isQuestSelectOpen and isNewClear decide which input is accepted,
 * and first-clear openings run as queues that hold isNewClear until they end. Callbacks reach the
 * panel through handles, since it may be destroyed while they wait.
 */
#include "quest/select/QuestAreaPanel.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/master/MstConfig.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/options/QuestOptions.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/master/front/MstFrontData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/image/GameImageView.h"
#include "net/notice/NoticeManager.h"
#include "quest/select/QuestSelectKit.h"
#include "quest/select/QuestSelectViews.h"
#include "shell/ShellServices.h"
#include "shell/banner/BannerDataListView.h"
#include "ui/basic/ButtonComponent.h"

using namespace CardViewKit;
using namespace QuestSelectKit;
namespace Q = DEFINE_APP::QUEST;

namespace {

bool InTutorial() { return ITutorialState::IsTutorialRunning(); }

void ShowNotices() { NoticeManager::instance().ShowNotice(nullptr); }

}  // namespace

int32_t QuestAreaPanelController::extraSpotFreeCount() const {
    const QuestSpot* spot = selectQuestSpotData.Get();
    // No selected pin, a pin without master data and a spot the reply does not mention all count
    // as 0 free plays.
    if (spot == nullptr || !spot->mstQuestSpotData) return 0;
    auto it = listData.extraSpotFreeCount.find(spot->mstQuestSpotData->spot_id);
    return it == listData.extraSpotFreeCount.end() ? 0 : it->second;
}

bool QuestAreaPanelController::isExtraArea() const {
    // False as well while no area is loaded or when the area id is not in the master.
    return mstQuestAreaData && mstQuestAreaData->area_id == MST_CONFIG::EXTRA_QUEST_AREA_ID();
}

// ---- the list request ----

void QuestAreaPanelController::AccessQuestList(std::function<void()> then) {
    // The old reply is dropped before the request is made, so code that runs in between sees no
    // free plays, events or closing times from it.
    listData = {};
    Handle<QuestAreaPanelController> self(this);
    auto access = ApiAccess::Create(
        "quest/list", AppValue(),
        [self, then](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            QuestAreaPanelController* p = self.Get();
            if (p == nullptr) return;
            // An answer that is not a map with an "action" entry is handed on as null. The
            // continuation runs after that too, so a poor answer does not hold the panel up.
            p->OnQuestListReply(answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action")
                                                                                           : nullptr);
            if (then) then();
        },
        false, nullptr, nullptr);
    access->SetUserTableData("user_quest_treasure");
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for \"quest/list\"", AppDebug::LogType::Develop);
}

void QuestAreaPanelController::OnQuestListReply(const AppDataPtr& action) {
    // A std::exception from the reader stops here, which lets AccessQuestList still call its
    // continuation.
    try {
        listData = QuestSelectRules::ReadQuestList(action);
    } catch (const std::exception& e) {
        // The map still opens with what the master says; free plays and
        // events wait for the next reply.
        AppDebug::LogDropped("the quest/list reply could not be read", e, AppDebug::LogType::Develop);
        listData = {};
    }
}

// ---- lifecycle ----

void QuestAreaPanelController::ViewActionPrep() {
    auto banners = [](QuestAreaPanelController* p) {
        if (BannerDataListView* list = p->bannerDataListView.Get())
            list->Init(MstBannerData::DISPLAY_PLACE_ID::QUEST_AREA, {});
    };
    // In the tutorial no request is made, and the panel goes on at once with listData as it
    // stands.
    if (InTutorial()) {
        banners(this);
        PanelController::ViewActionPrep();
        return;
    }
    Handle<QuestAreaPanelController> self(this);
    // The base step is called from the reply instead of directly, because ViewActionInstantiate
    // reads listData for the playable quests and the pins.
    AccessQuestList([self, banners] {
        QuestAreaPanelController* p = self.Get();
        if (p == nullptr) return;
        banners(p);
        p->PanelController::ViewActionPrep();
    });
}

void QuestAreaPanelController::ViewActionInstantiate() {
    // When the panel was displayed before, its map, pins, queues and button bindings are kept;
    // building them again would lose the player's place.
    if (displayed) {
        PanelController::ViewActionInstantiate();
        return;
    }
    auto option = GetOption<QuestAreaSelectPanelDisplayOption>();
    const int32_t areaId = option ? option->areaId : MST_CONFIG::INITIAL_AREA_ID();
    playableQuestData = InTutorial() ? QuestSelectRules::ListTutorialQuest()
                                     : QuestSelectRules::ListPlayableQuests(listData.extraQuestClose);
    isNewClear = option && option->isNewClear;
    // Keyed by quest id so that OpenQuestSelect can ask for each row whether it is new. The loop
    // may use option freely, because isNewClear is true only when there is one.
    newOpenQuestData.clear();
    if (isNewClear)
        for (const auto& q : QuestSelectRules::NewOpenQuests(option->questId)) newOpenQuestData[q->quest_id] = q;
    BindButtons();
    Handle<QuestAreaPanelController> self(this);
    // Everything that needs the map waits for its picture. The base step comes last, so that pins
    // and map size exist when ViewActionWillAppear reads them.
    CreateMapQuestSpot(areaId, [self] {
        QuestAreaPanelController* p = self.Get();
        if (p == nullptr) return;
        Handle<QuestAreaPanelController> me(p);
        if (QuestStageDetailDataView* d = p->stageDetail.Get())
            d->Init(
                [me] {
                    if (QuestAreaPanelController* c = me.Get()) c->OnQuestStart();
                },
                [me] {
                    if (QuestAreaPanelController* c = me.Get()) c->OnQuestSkip();
                });
        SetActive(p->objQuestSelect, false);
        p->UpdateSwitchBadge();
        p->PanelController::ViewActionInstantiate();
    });
}

void QuestAreaPanelController::ViewActionWillAppear() {
    if (displayed) {
        ShowNotices();
        PanelController::ViewActionWillAppear();
        return;
    }
    // The margin comes from the size that CreateMapQuestSpot gave the map, and both dragging and
    // sliding clamp with it, so it is set before anything moves.
    if (RectLayout* map = rectTrMap.Get()) margin = QuestSelectRules::MapMargin(map->sizeDelta(), referenceResolution);
    auto option = GetOption<QuestAreaSelectPanelDisplayOption>();
    const int32_t questId = option ? option->questId : -1;
    std::shared_ptr<MstQuestData> quest;
    if (const auto* q = MasterTables::instance().quest().quest()->Find(questId)) quest = *q;
    // Spot 0 stands for no particular spot and leaves the choice to FocusPinIndex. The map jumps
    // there without a slide.
    FocusOn(quest ? quest->spot_id : 0, false);
    if (quest) {
        bool inClearedSpot = false;
        // True when at least one newly opened quest lies in the spot of the quest just cleared.
        for (const auto& [id, opened] : newOpenQuestData) inClearedSpot |= opened->spot_id == quest->spot_id;
        QuestSpot* questPin = nullptr;
        for (const auto& h : areaQuestSpotList)
            if (QuestSpot* s = h.Get(); s && s->mstQuestSpotData && s->mstQuestSpotData->spot_id == quest->spot_id)
                questPin = s;
        // Decides what a first clear shows. If quest 7 in spot 3 opens a quest in spot 4 only, the
        // pin of spot 4 is queued for its opening. If it opens quests in spots 3 and 4,
        // inClearedSpot is true and the list of spot 3 opens instead, with no pin opening for spot
        // 4. With no new clear, or nothing newly opened, the quest's own spot is selected as
        // usual.
        if (isNewClear && !newOpenQuestData.empty() && !inClearedSpot) {
            for (const auto& [id, opened] : newOpenQuestData)
                for (const auto& h : areaQuestSpotList)
                    if (QuestSpot* s = h.Get(); s && s->mstQuestSpotData->spot_id == opened->spot_id) {
                        // Hidden until its turn comes in QuestSpotEffectHandler, so the new spot
                        // is not on the map before its opening.
                        s->SetActive(false);
                        spotEffectList.push_back(h);
                    }
            if (spotEffectList.empty()) {
                // Chapters opened elsewhere (another area): nothing plays
                // here, so the map must not stay locked for an opening.
                isNewClear = false;
                ShowNotices();
            }
        } else if (isNewClear && inClearedSpot) {
            if (questPin != nullptr) {
                // The notices wait here: QuestEffectHandler shows them once the rows of the new
                // quests have played.
                SelectQuestSpot(questPin, questId);
            } else {
                isNewClear = false;  // the spot has no pin to open
                ShowNotices();
            }
        } else {
            ShowNotices();
            if (questPin != nullptr) SelectQuestSpot(questPin, questId);
        }
    }
    try {
        if (AppKvsBreak::instance().GetGameTemporaryBreakData(AppKvsBreak::GAME_BREAK_TYPE::QUEST,
                                                              std::string(Q::QUEST_MAIN_BREAK_DATA_KEY)))
            ShellServices::Get().resume->Show();  // the suspended run is offered again
    } catch (const std::exception& e) {
        // An unreadable record only costs the offer to resume; the panel still appears.
        AppDebug::LogDropped("the quest suspend record could not be read", e, AppDebug::LogType::Develop);
    }
    // Started after the branches above have filled the queue. The names are emptied first because
    // the closing message lists what this round collects.
    if (!spotEffectList.empty()) {
        questSpotNameList.clear();
        QuestSpotEffectHandler();
    }
    PanelController::ViewActionWillAppear();
}

// ---- pins ----

void QuestAreaPanelController::CreateMapQuestSpot(int32_t areaId, std::function<void()> then) {
    // An id the master lacks leaves mstQuestAreaData null, empties the area name and goes through
    // build(false), so the continuation still runs while the existing pins stay.
    const auto* area = MasterTables::instance().quest().questArea()->Find(areaId);
    mstQuestAreaData = area ? *area : nullptr;
    SetText(txtAreaName, mstQuestAreaData ? mstQuestAreaData->name : std::string());
    Handle<QuestAreaPanelController> self(this);
    // Runs when the picture has loaded or failed. Pins are replaced only on success, but the
    // continuation is called in both cases as long as the panel lives.
    auto build = [self, areaId, then](bool loaded) {
        QuestAreaPanelController* p = self.Get();
        if (p == nullptr) return;
        RectLayout* map = p->rectTrMap.Get();
        if (loaded && map != nullptr) {
            if (GameImageView* img = p->imgMap.Get()) {
                // The map is one and a half times the texture: an 800 x 500 picture gives 1200 x
                // 750. Map and picture get the same size so that pins placed on the one match the
                // other.
                const Vector2 size = img->textureSize * 1.5f;
                map->SetSizeDelta(size);
                if (RawImage* raw = img->targetTexture.Get()) raw->object()->rect()->SetSizeDelta(size);
            }
            // Old pins are destroyed and the list emptied before new ones are added; otherwise the
            // chapter arrows would count pins of the previous area.
            for (const auto& h : p->areaQuestSpotList)
                if (QuestSpot* s = h.Get()) s->object()->Destroy();
            p->areaQuestSpotList.clear();
            const auto pins = QuestSelectRules::PinSpots(p->playableQuestData, areaId, p->listData.openEvent);
            for (const auto& spot : pins) {
                auto* pin = PrefabBehaviour::Load<QuestSpot>(QuestSpot::kPrefabPath, map->object());
                if (pin == nullptr) continue;
                auto free = p->listData.extraSpotFreeCount.find(spot->spot_id);
                Handle<QuestAreaPanelController> me(p);
                pin->SetLandmarkInfo(spot->spot_id, free == p->listData.extraSpotFreeCount.end() ? 0 : free->second,
                                     [me](QuestSpot* s) {
                                         QuestAreaPanelController* c = me.Get();
                                         // A drag that begins and ends on a pin also ends in a
                                         // press of its button. The swipe test filters it out, so
                                         // dragging the map by a pin does not open that spot.
                                         if (c != nullptr && !c->swipe_.isSwipe()) c->SelectQuestSpot(s, -1);
                                     });
                // Depends on the map size set above, as the plot position is converted with it.
                pin->object()->rect()->SetAnchoredPosition(
                    QuestSelectRules::PinPosition(spot->plot_x, spot->plot_y, map->sizeDelta()));
                p->areaQuestSpotList.emplace_back(pin);
            }
        } else if (!loaded) {
            AppDebug::LogWarning("the area picture did not load; the pins stay", AppDebug::LogType::Develop);
        }
        if (then) then();
    };
    if (!mstQuestAreaData) {
        build(false);
        return;
    }
    LoadPicture(imgMap, mstQuestAreaData->image_path, build);
}

void QuestAreaPanelController::FocusOn(int32_t spotId, bool slide) {
    // Dead pins and pins without data are left out, so an index into this list need not match
    // areaQuestSpotList. The chosen entry is therefore found again by comparing its data pointer,
    // not by its index.
    std::vector<std::shared_ptr<MstQuestSpotData>> pins;
    for (const auto& h : areaQuestSpotList)
        if (QuestSpot* s = h.Get(); s && s->mstQuestSpotData) pins.push_back(s->mstQuestSpotData);
    const int32_t noEntrySpot = listData.noEntryEvent ? listData.noEntryEvent->spot_id : 0;
    const int32_t at = QuestSelectRules::FocusPinIndex(pins, spotId, noEntrySpot, isExtraArea());
    if (at < 0) {
        // An area without pins has nothing to focus and no chapters to step.
        if (ButtonComponent* b = btnChapterRight.Get()) b->object()->SetActive(false);
        if (ButtonComponent* b = btnChapterLeft.Get()) b->object()->SetActive(false);
        return;
    }
    QuestSpot* pin = nullptr;
    for (const auto& h : areaQuestSpotList)
        if (QuestSpot* s = h.Get(); s && s->mstQuestSpotData == pins[static_cast<size_t>(at)]) pin = s;
    if (pin == nullptr) return;
    // The sliding way selects the pin inside MoveQuestSpotPosition; the jump below has to do it
    // itself.
    if (slide) {
        MoveQuestSpotPosition(pin, nullptr);
        return;
    }
    // Moving the map by the opposite of the pin's position brings the pin to the middle: a pin at
    // (300, -120) puts the map at (-300, 120). It is not clamped here; OnUpdate pulls the map back
    // inside the margin while nothing slides and no list is open.
    if (RectLayout* map = rectTrMap.Get()) map->SetAnchoredPosition(-pin->object()->rect()->anchoredPosition());
    VisibilityChapterSelect(pin);
}

void QuestAreaPanelController::VisibilityChapterSelect(QuestSpot* spot) {
    // This selection is what extraSpotFreeCount and OnChapterSelect read, so it must change
    // together with the arrows.
    selectQuestSpotData = Handle<QuestSpot>(spot);
    int32_t i = -1;
    for (size_t k = 0; k < areaQuestSpotList.size(); ++k)
        if (areaQuestSpotList[k].Get() == spot) i = static_cast<int32_t>(k);
    const int32_t count = static_cast<int32_t>(areaQuestSpotList.size());
    auto label = [this](int32_t at) {
        QuestSpot* s = areaQuestSpotList[static_cast<size_t>(at)].Get();
        return s && s->mstQuestSpotData ? s->mstQuestSpotData->name_short : std::string();
    };
    // Neighbours follow the order of areaQuestSpotList. With three pins, index 0 shows the right
    // arrow only, index 1 both and index 2 the left only. A pin that is not in the list keeps -1
    // and hides both, as does the extra area.
    const bool right = !isExtraArea() && i >= 0 && i < count - 1;
    const bool left = !isExtraArea() && i > 0;
    if (ButtonComponent* b = btnChapterRight.Get()) b->object()->SetActive(right);
    if (ButtonComponent* b = btnChapterLeft.Get()) b->object()->SetActive(left);
    if (right) SetText(txtChapterRight, label(i + 1));
    if (left) SetText(txtChapterLeft, label(i - 1));
}

// ---- dragging and sliding ----

bool QuestAreaPanelController::CanMapScroll() const {
    // Pins have buttons of their own, so a press on one is not a press on the map's button; both
    // must be asked for a drag to work from anywhere on the map.
    if (const ButtonComponent* b = btnMap.Get(); b && b->IsPointerDown()) return true;
    for (const auto& h : areaQuestSpotList)
        if (const QuestSpot* s = h.Get())
            if (const ButtonComponent* b = s->btnLandmark.Get(); b && b->IsPointerDown()) return true;
    return false;
}

void QuestAreaPanelController::OnUpdate() {
    PanelController::OnUpdate();
    // The swipe test follows every touch; the map follows it only while the
    // map or a pin is held.
    Vector2 delta{};
    const Input& input = Input::instance();
    if (input.touchCount() == 0) {
        touching_ = false;
    } else {
        const Vector2 at = input.GetTouch(0).position;
        // On the first frame of a touch the last position is the current one, so the difference is
        // zero and the map does not jump to the finger.
        if (!touching_) {
            touching_ = true;
            swipe_.Begin(at);
            lastTouch_ = at;
        }
        swipe_.Move(at);
        if (CanMapScroll()) {
            // Turns screen pixels into layout units. If the reference is 1200 wide and the screen
            // 2400, a drag of 10 pixels moves the map by 5. The lower bound of 1 avoids a division
            // by zero.
            const Vector2 screen{static_cast<float>(UIScreen::width()), static_cast<float>(UIScreen::height())};
            delta = (at - lastTouch_) * Vector2{referenceResolution.x / std::max(1.0f, screen.x),
                                                referenceResolution.y / std::max(1.0f, screen.y)};
        }
        // Updated even when the map is not held, so a later hold does not add up the distance
        // travelled before it.
        lastTouch_ = at;
    }
    // Comes after the touch handling, so the swipe state stays current while a slide or an open
    // list keeps the map still.
    if (isMoving || isQuestSelectOpen) return;
    if (RectLayout* map = rectTrMap.Get())
        map->SetAnchoredPosition(QuestSelectRules::CastSafeMapPosition(map->anchoredPosition() + delta, margin));
}

void QuestAreaPanelController::MoveQuestSpotPosition(QuestSpot* spot, std::function<void()> then) {
    // The selection and the arrows change at once, before the slide begins. Without a map or a pin
    // the method then returns and the continuation is not called.
    VisibilityChapterSelect(spot);
    RectLayout* map = rectTrMap.Get();
    if (map == nullptr || spot == nullptr) return;
    const Vector2 from = map->anchoredPosition();
    // The target is clamped like a drag, so a pin near the edge of the map may end up away from
    // the middle.
    const Vector2 to = QuestSelectRules::CastSafeMapPosition(-spot->object()->rect()->anchoredPosition(), margin);
    // Blocks dragging, chapter steps and the area switch until the slide is over.
    isMoving = true;
    Handle<QuestAreaPanelController> self(this);
    // A slide still under way is ended first; two of them would write different positions to the
    // same map.
    if (slide_) slide_->Kill();
    slide_ = Tweens::Float(0, 1, 0.5f,
                           [self, from, to](float t) {
                               // The tween runs a fraction from 0 to 1, and the map lies that far
                               // between start and target: at 0.5 it is halfway.
                               if (QuestAreaPanelController* p = self.Get())
                                   if (RectLayout* m = p->rectTrMap.Get())
                                       m->SetAnchoredPosition(from + (to - from) * t);
                           })
                 ->SetEase(Ease::OutSine)
                 .OnComplete([self, then] {
                     // Cleared before the continuation runs, because that may start the next
                     // slide, as the opening queue does, and clearing it afterwards would undo the
                     // new slide's flag.
                     if (QuestAreaPanelController* p = self.Get()) p->isMoving = false;
                     if (then) then();
                 })
                 .shared_from_this();
}

void QuestAreaPanelController::SelectQuestSpot(QuestSpot* spot, int32_t questId) {
    if (isQuestSelectOpen || spot == nullptr || !spot->mstQuestSpotData) return;
    Handle<QuestAreaPanelController> self(this);
    // The id is carried through the slide instead of the pin, so the list can open even if the pin
    // is gone by then.
    const int32_t spotId = spot->mstQuestSpotData->spot_id;
    MoveQuestSpotPosition(spot, [self, spotId, questId] {
        if (QuestAreaPanelController* p = self.Get()) p->OpenQuestSelect(spotId, questId);
    });
}

// ---- the quest list ----

float QuestAreaPanelController::ListOffsetFor(int32_t index) const {
    // Puts the middle of the row in the middle of the window and keeps the result within the list.
    // With ten rows of 100 and a window of 400, row 5 gives 550 - 200 = 350, row 0 would give -150
    // and becomes 0, and row 9 would give 750 and becomes 600. A list shorter than the window
    // gives 0, since the upper bound is never below zero.
    const float total = ROW_HEIGHT * static_cast<float>(selectQuestDataList.size());
    const float wanted = ROW_HEIGHT * (static_cast<float>(index) + 0.5f) - LIST_HEIGHT / 2;
    return std::clamp(wanted, 0.0f, std::max(0.0f, total - LIST_HEIGHT));
}

float QuestAreaPanelController::listOffset() const {
    const RectLayout* content = listContent.Get();
    // The content hangs from its top edge, so 0 shows the first row and larger values show lower
    // ones.
    return content ? content->anchoredPosition().y : 0;
}

void QuestAreaPanelController::SetCenter(int32_t index) {
    if (RectLayout* content = listContent.Get()) content->SetAnchoredPosition({0, ListOffsetFor(index)});
}

void QuestAreaPanelController::OpenQuestSelect(int32_t spotId, int32_t questId) {
    auto event = listData.openEvent.find(spotId);
    const bool hasEvent = event != listData.openEvent.end();
    // A spot whose event is the one marked as not entered leads to the event page. This is decided
    // before any state changes, so the map is as it was if the player returns.
    if (listData.noEntryEvent && hasEvent && event->second == listData.noEntryEvent) {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::EVENT,
                                                                "event_id=" + std::to_string(event->second->event_id)),
                        true);
        return;
    }
    // From here until SetHideQuestSelectObj the map neither drags nor switches, and the switch
    // button and area banner stay hidden.
    isQuestSelectOpen = true;
    SetActive(objQuestSelect, true);
    if (ButtonComponent* b = btnSwitch.Get()) b->object()->SetActive(false);
    SetActive(objAreaBanner, false);
    const std::shared_ptr<MstQuestSpotData>* spot = MasterTables::instance().quest().questSpot()->Find(spotId);
    // A spot missing from the master is treated as a main one. A type without a colour entry
    // leaves the background colour unchanged.
    const auto type = spot && *spot ? static_cast<Q::SPOT_TYPE>((*spot)->spot_type) : Q::SPOT_TYPE::MAIN;
    if (Image* bg = imgQuestSelectBg.Get())
        if (auto it = Q::QUEST_SELECT_BG_COLOR().find(type); it != Q::QUEST_SELECT_BG_COLOR().end())
            bg->SetColor(ColorOf(it->second));
    SetActive(objNormalBg, type == Q::SPOT_TYPE::MAIN || type == Q::SPOT_TYPE::EVENT);
    SetActive(objExtraBg, type == Q::SPOT_TYPE::EXTRA);
    if (GameImageView* banner = imgEventBanner.Get()) {
        banner->object()->SetActive(hasEvent);
        if (hasEvent) LoadPicture(imgEventBanner, event->second->banner_image_path);
    }
    // Taken once and given to all rows, so that they judge opening and closing times by the same
    // moment.
    openQuestSelectTime = Now();
    selectQuestDataList = QuestSelectRules::SortedSpotQuests(playableQuestData, spotId);
    // Picks the quest shown first. In a spot with quests 11, 12 and 13, asking for 12 shows 12,
    // while -1 or a quest of another spot shows 11. An empty spot gives 0, which selects no row
    // unless a quest has that id.
    displayQuestId = QuestSelectRules::RowIndexOf(selectQuestDataList, questId) >= 0
                         ? questId
                         : (selectQuestDataList.empty() ? 0 : selectQuestDataList.front()->quest_id);
    // Rows of the previous spot are destroyed here, not when the list closes. The effect queue
    // goes with them, as it points to the same rows.
    for (const auto& h : questSelectDataViewList)
        if (QuestSelectDataView* r = h.Get()) r->object()->Destroy();
    questSelectDataViewList.clear();
    questEffectList.clear();
    RectLayout* content = listContent.Get();
    for (size_t i = 0; i < selectQuestDataList.size() && content != nullptr; ++i) {
        const auto& quest = selectQuestDataList[i];
        auto* row = PrefabBehaviour::Load<QuestSelectDataView>(QuestSelectDataView::kPrefabPath, content->object());
        if (row == nullptr) continue;
        row->object()->rect()->SetAnchorMin({0.5f, 1});
        row->object()->rect()->SetAnchorMax({0.5f, 1});
        // The row's middle lies half a row below its own top, counted down from the content's top:
        // -0.5, -1.5, -2.5 row heights. ListOffsetFor relies on the same spacing.
        row->object()->rect()->SetAnchoredPosition({0, -ROW_HEIGHT * (static_cast<float>(i) + 0.5f)});
        std::optional<DateTime> extraClose;
        if (auto it = listData.extraQuestClose.find(quest->quest_id); it != listData.extraQuestClose.end())
            extraClose = it->second;
        const bool isNew = isNewClear && newOpenQuestData.count(quest->quest_id);
        Handle<QuestAreaPanelController> self(this);
        row->InitializeDataView(quest, openQuestSelectTime, extraClose, isNew, [self](QuestSelectDataView* r) {
            if (QuestAreaPanelController* p = self.Get()) p->OnQuestSelect(r);
        });
        // Added at the front, so the openings play from the bottom up. With new rows 1 and 4, row
        // 4 plays first and row 1 last, and the upper one ends up selected.
        if (isNew) questEffectList.emplace_front(row);
        questSelectDataViewList.emplace_back(row);
        if (quest->quest_id == displayQuestId) {
            // Set before OpenQuestDetail, which hands this member to the detail pane.
            consumeStamina = row->consumeStamina;
            OpenQuestDetail(*quest);
            row->OnSelect(true);
            prevQuestSelectDataView = Handle<QuestSelectDataView>(row);
        }
    }
    // The height follows the number of quests, not of rows made, so positions still agree with
    // ListOffsetFor if a row could not be loaded.
    if (content != nullptr)
        content->SetSizeDelta({content->sizeDelta().x, ROW_HEIGHT * static_cast<float>(selectQuestDataList.size())});
    // Rows are found by their quest, so a spot whose stages do not run
    // 1..n still centres on the right one.
    const int32_t centre =
        questId != -1 && !isNewClear ? QuestSelectRules::RowIndexOf(selectQuestDataList, displayQuestId) : 0;
    // During a first clear, or when no quest was asked for, the list starts at the top. A row
    // index of -1 is raised to 0.
    SetCenter(std::max(0, centre));
    // Called last, when the rows and the queue are complete. With nothing queued it ends a first
    // clear at once.
    QuestEffectHandler();
}

void QuestAreaPanelController::OpenQuestDetail(const MstQuestData& quest) {
    QuestStageDetailDataView* detail = stageDetail.Get();
    if (detail == nullptr) return;
    detail->object()->SetActive(true);
    // The up and down arrows step from this quest, so it must match what the pane shows. Callers
    // set consumeStamina beforehand.
    selectQuestId = quest.quest_id;
    detail->SetDisplay(quest, extraSpotFreeCount(), consumeStamina);
}

void QuestAreaPanelController::OnQuestSelect(QuestSelectDataView* row) {
    // Null is accepted because QuestEffectHandler passes on a handle whose row may be gone.
    if (row == nullptr || !row->mstQuestData) return;
    // While openings play, taps on older rows are ignored; only newly opened rows can be selected.
    if (isNewClear && !row->isNewOpen) return;
    consumeStamina = row->consumeStamina;
    OpenQuestDetail(*row->mstQuestData);
    // The old row is released before the new one is marked. In the other order, choosing the same
    // row again would leave it unmarked.
    if (QuestSelectDataView* prev = prevQuestSelectDataView.Get()) prev->OnSelect(false);
    row->OnSelect(true);
    prevQuestSelectDataView = Handle<QuestSelectDataView>(row);
}

void QuestAreaPanelController::OnQuestScroll(float value) {
    if (!isQuestSelectOpen || isNewClear) return;
    const int32_t row =
        QuestSelectRules::ScrollTargetRow(selectQuestDataList, selectQuestId, static_cast<int32_t>(value));
    // A negative target means there is no row to step to, and the selection stays.
    if (row < 0) return;
    SetCenter(row);
    const int32_t questId = selectQuestDataList[static_cast<size_t>(row)]->quest_id;
    // The view is searched by quest id, as a row that failed to load leaves the views shorter than
    // the quest list and shifts their indexes.
    for (const auto& h : questSelectDataViewList)
        if (QuestSelectDataView* r = h.Get(); r && r->mstQuestData && r->mstQuestData->quest_id == questId)
            OnQuestSelect(r);
}

void QuestAreaPanelController::SetHideQuestSelectObj() {
    SetActive(objQuestSelect, false);
    if (QuestStageDetailDataView* d = stageDetail.Get()) d->object()->SetActive(false);
    // The flag must fall here, or SelectQuestSpot would refuse the next spot. The selected pin is
    // kept, so chapter steps continue from it.
    isQuestSelectOpen = false;
    if (ButtonComponent* b = btnSwitch.Get()) b->object()->SetActive(true);
    SetActive(objAreaBanner, true);
    if (QuestSelectDataView* prev = prevQuestSelectDataView.Get()) prev->OnSelect(false);
    prevQuestSelectDataView = {};
}

// ---- chapters, switch and back ----

void QuestAreaPanelController::OnChapterSelect(int32_t selectNumber) {
    if (isMoving || isNewClear) return;
    int32_t i = -1;
    for (size_t k = 0; k < areaQuestSpotList.size(); ++k)
        if (areaQuestSpotList[k].Get() == selectQuestSpotData.Get()) i = static_cast<int32_t>(k);
    // There is no wrapping round: with three pins, a step of 1 from index 2 gives 3 and is
    // refused. A selection no longer in the list is refused too.
    const int32_t target = i + selectNumber;
    if (i < 0 || target < 0 || target >= static_cast<int32_t>(areaQuestSpotList.size())) return;
    // The list is closed before the next spot is chosen, because SelectQuestSpot does nothing
    // while one is open.
    SetHideQuestSelectObj();
    SelectQuestSpot(areaQuestSpotList[static_cast<size_t>(target)].Get(), -1);
}

void QuestAreaPanelController::OnSwitchMap() {
    if (isMoving || isQuestSelectOpen || isNewClear) return;
    // The switch toggles between two areas: from the extra area to the initial one, and from any
    // other to the extra one.
    const int32_t target = isExtraArea() ? MST_CONFIG::INITIAL_AREA_ID() : MST_CONFIG::EXTRA_QUEST_AREA_ID();
    Handle<QuestAreaPanelController> self(this);
    auto build = [self, target] {
        QuestAreaPanelController* p = self.Get();
        if (p == nullptr) return;
        p->CreateMapQuestSpot(target, [self] {
            QuestAreaPanelController* c = self.Get();
            if (c == nullptr) return;
            // The new picture may have another size, so the margin is worked out again before
            // FocusOn slides, which clamps with it.
            if (RectLayout* map = c->rectTrMap.Get())
                c->margin = QuestSelectRules::MapMargin(map->sizeDelta(), c->referenceResolution);
            c->FocusOn(0, true);
            c->UpdateSwitchBadge();
        });
    };
    // Outside the tutorial the list is requested again first, so the new pins use fresh free plays
    // and events.
    if (InTutorial()) build();
    else AccessQuestList(build);
}

void QuestAreaPanelController::UpdateSwitchBadge() {
    // The badge advertises the area the button leads to, not the one on show: on the extra map it
    // looks for a main campaign, elsewhere for an extra one.
    const auto type = isExtraArea() ? Q::SPOT_TYPE::MAIN : Q::SPOT_TYPE::EXTRA;
    SetActive(objSwitchCampaign, QuestSelectRules::HasOpenCampaignOfType(playableQuestData, type, Now()));
}

void QuestAreaPanelController::OnBack() {
    if (InTutorial()) {
        FrameServices::Get().toast->ShowToast("戻るボタンを使用できません。");
        return;
    }
    // Back does nothing during first-clear openings. Otherwise it closes an open list first, and
    // only a further press leaves the panel.
    if (isNewClear) return;
    if (isQuestSelectOpen) {
        SetHideQuestSelectObj();
        return;
    }
    PanelController::OnBack();
}

// ---- first-clear openings ----

void QuestAreaPanelController::QuestSpotEffectHandler() {
    while (!spotEffectList.empty() && spotEffectList.front().Get() == nullptr) spotEffectList.pop_front();
    // Plays one pin per call. The pin stays at the front of the queue through its slide and its
    // effect; then next removes it and calls this method again until the queue is empty.
    if (!spotEffectList.empty()) {
        QuestSpot* pin = spotEffectList.front().Get();
        Handle<QuestAreaPanelController> self(this);
        MoveQuestSpotPosition(pin, [self] {
            QuestAreaPanelController* p = self.Get();
            if (p == nullptr || p->spotEffectList.empty()) return;
            // Looked up again because the pin may have gone during the slide. In that case its
            // name is not collected and the queue moves straight on.
            QuestSpot* s = p->spotEffectList.front().Get();
            if (s != nullptr && s->mstQuestSpotData) p->questSpotNameList.push_back(s->mstQuestSpotData->name);
            auto next = [self] {
                if (QuestAreaPanelController* c = self.Get()) {
                    if (!c->spotEffectList.empty()) c->spotEffectList.pop_front();
                    c->QuestSpotEffectHandler();
                }
            };
            if (s != nullptr) s->EffectStart(next);
            else next();
        });
        return;
    }
    // Without a collected name there is nothing to announce, so the notices come at once with no
    // message.
    if (questSpotNameList.empty()) {
        ShowNotices();
        return;
    }
    std::string message = "新しい章が解放されました。\n";
    for (const std::string& name : questSpotNameList) message += name + "\n";
    // The input lock ends before the message is shown, so the panel is usable again once it
    // closes.
    isNewClear = false;
    Handle<QuestAreaPanelController> self(this);
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("新章解放", message, [self] {
            // The notices wait until the message is closed, so the two do not compete. The map
            // then slides to its default pin.
            ShowNotices();
            if (QuestAreaPanelController* p = self.Get()) p->FocusOn(0, true);
        });
}

void QuestAreaPanelController::QuestEffectHandler() {
    while (!questEffectList.empty() && questEffectList.front().Get() == nullptr) questEffectList.pop_front();
    if (questEffectList.empty()) {
        // This method also runs for an ordinary opening of the list, where isNewClear is false and
        // the notices must not be shown again.
        if (isNewClear) {
            isNewClear = false;
            ShowNotices();
        }
        return;
    }
    QuestSelectDataView* row = questEffectList.front().Get();
    Handle<QuestAreaPanelController> self(this);
    Handle<QuestSelectDataView> rowHandle(row);
    row->EffectStart([self, rowHandle] {
        QuestAreaPanelController* p = self.Get();
        if (p == nullptr) return;
        // Selecting the row after its effect moves the detail pane along with the openings. It
        // passes the first-clear test in OnQuestSelect because queued rows were made as new ones.
        p->OnQuestSelect(rowHandle.Get());
        if (!p->questEffectList.empty()) p->questEffectList.pop_front();
        p->QuestEffectHandler();
    });
}

// ---- buttons ----

void QuestAreaPanelController::BindButtons() {
    // The helper borrows this handle, but each button's callback copies it, since the callback
    // outlives the method. A press after the panel is gone does nothing.
    Handle<QuestAreaPanelController> self(this);
    auto bind = [&self](const Handle<ButtonComponent>& button, std::function<void(QuestAreaPanelController*)> f) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, f] {
                if (QuestAreaPanelController* p = self.Get()) f(p);
            });
    };
    bind(btnSwitch, [](QuestAreaPanelController* p) { p->OnSwitchMap(); });
    bind(btnChapterRight, [](QuestAreaPanelController* p) { p->OnChapterSelect(CHAPTER_SELECT_RIGHT); });
    bind(btnChapterLeft, [](QuestAreaPanelController* p) { p->OnChapterSelect(CHAPTER_SELECT_LEFT); });
    bind(btnUp, [](QuestAreaPanelController* p) { p->OnQuestScroll(QUEST_SCROLL_UP); });
    bind(btnDown, [](QuestAreaPanelController* p) { p->OnQuestScroll(QUEST_SCROLL_DOWN); });
}

// ---- template ----

namespace {

SceneObject* BuildAreaPanel(SceneObject* parent) {
    SceneObject* root = Fill("QuestAreaPanel", parent);
    auto* ctrl = root->AddComponent<QuestAreaPanelController>();
    Panel("Sea", root, 0, 0, 1200, 750, Color{0.12f, 0.2f, 0.3f, 1});
    // The map and its drag surface.
    SceneObject* map = Box("Map", root, 0, 0, 1200, 750);
    // The picture and later the pins are children of this object, so moving it alone moves the
    // whole map.
    ctrl->rectTrMap = map->rect();
    SceneObject* picture = Box("MapImage", map, 0, 0, 1200, 750);
    auto* raw = picture->AddComponent<RawImage>();
    // The picture must receive touches, as its button is what CanMapScroll asks about a press on
    // the map.
    raw->SetRaycastTarget(true);
    auto* view = picture->AddComponent<GameImageView>();
    view->targetTexture = Handle<RawImage>(raw);
    ctrl->imgMap = view;
    ctrl->btnMap = picture->AddComponent<ButtonComponent>();
    // The button here is the map picture itself, not a small control, so the automatic scaling is
    // switched off.
    if (ButtonComponent* b = ctrl->btnMap.Get()) b->isAutoTweenScale = false;
    // Chapter arrows, area banner and switch.
    ctrl->btnChapterLeft =
        FlatButton("BtnChapterLeft", root, -520, -200, 130, 60, "", Color{0.1f, 0.3f, 0.45f, 0.9f}, 18);
    ctrl->txtChapterLeft = ButtonLabel(ctrl->btnChapterLeft.Get());
    ctrl->btnChapterRight =
        FlatButton("BtnChapterRight", root, 520, -200, 130, 60, "", Color{0.1f, 0.3f, 0.45f, 0.9f}, 18);
    ctrl->txtChapterRight = ButtonLabel(ctrl->btnChapterRight.Get());
    Label("ArrowL", ctrl->btnChapterLeft.Get()->object(), -55, 20, 30, 30, "◀", 18, Color::white());
    Label("ArrowR", ctrl->btnChapterRight.Get()->object(), 55, 20, 30, 30, "▶", 18, Color::white());
    // The area's name and banners stand at the right, under the area switch,
    // clear of the spots the map opens on.
    SceneObject* banner = Box("ObjAreaBanner", root, 440, 80, 300, 60);
    ctrl->objAreaBanner = banner;
    Panel("Back", banner, 0, 0, 300, 60, Color{0.05f, 0.08f, 0.15f, 0.8f});
    ctrl->txtAreaName = Label("TxtAreaName", banner, 0, 0, 300, 50, "", 28, Color::white());
    // The area's banners hang under its name and hide with it.
    SceneObject* bannerList = Box("BannerDataListView", banner, 0, -110, 300, 100);
    auto* bannerView = bannerList->AddComponent<BannerDataListView>();
    bannerView->parentBanner = Box("Banners", bannerList, 0, 0, 300, 100);
    bannerView->rcMaskViewPort = bannerView->parentBanner.Get()->rect();
    bannerView->pageInterval = 5;
    ctrl->bannerDataListView = bannerView;
    ctrl->btnSwitch = FlatButton("BtnSwitch", root, 470, 220, 200, 70, "エリア切替", Color{0.55f, 0.3f, 0.75f, 1}, 24);
    // A child of the switch button, so it disappears with the button while a quest list is open.
    ctrl->objSwitchCampaign = Badge("ObjSwitchCampaign", ctrl->btnSwitch.Get()->object(), 0, 50, 140, 28,
                                    "キャンペーン中", Color{0.95f, 0.3f, 0.35f, 1}, 14);
    // The quest list with its detail pane.
    SceneObject* select = Fill("ObjQuestSelect", root);
    ctrl->objQuestSelect = select;
    Image* veil = Panel("ImgQuestSelectBg", select, 0, 0, 1200, 750, Color{0.2f, 0.42f, 0.45f, 0.75f}, true);
    ctrl->imgQuestSelectBg = veil;
    ctrl->objNormalBg = Panel("ObjNormalBg", select, -290, 0, 580, 560, Color{0.1f, 0.2f, 0.24f, 0.6f})->object();
    ctrl->objExtraBg = Panel("ObjExtraBg", select, -290, 0, 580, 560, Color{0.2f, 0.12f, 0.3f, 0.6f})->object();
    // The list starts below the sidebar's handle at the left edge, so no row
    // scrolls under it; its foot stays where it was, above the down arrow.
    SceneObject* list = Box("QuestList", select, -290, -260 + QuestAreaPanelController::LIST_HEIGHT / 2, 560,
                            QuestAreaPanelController::LIST_HEIGHT);
    // Cuts off the rows outside the window, as the content is usually moved beneath it and may be
    // taller.
    list->AddComponent<RectMask2D>();
    SceneObject* content = Box("Content", list, 0, 0, 560, 10);
    // Anchored and pivoted at its top, so the content grows downwards when OpenQuestSelect sets
    // its height and the first row keeps its place. The height of 10 is just a start value.
    content->rect()->SetAnchorMin({0.5f, 1});
    content->rect()->SetAnchorMax({0.5f, 1});
    content->rect()->SetPivot({0.5f, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    ctrl->listContent = content->rect();
    ctrl->btnUp = FlatButton("BtnUp", select, -290, 160, 120, 34, "▲", Color{0.2f, 0.5f, 0.6f, 1}, 18);
    // The list's foot is at -260 and this arrow's top at -282 + 17 = -265, which leaves a gap of
    // 5.
    ctrl->btnDown = FlatButton("BtnDown", select, -290, -282, 120, 34, "▼", Color{0.2f, 0.5f, 0.6f, 1}, 18);
    SceneObject* bannerBox = Box("ImgEventBanner", select, -290, 310, 400, 60);
    ctrl->imgEventBanner = PictureView(bannerBox);
    // The detail pane.
    SceneObject* pane = Box("QuestStageDetail", select, 300, -2, 560, 560);
    auto* detail = pane->AddComponent<QuestStageDetailDataView>();
    ctrl->stageDetail = detail;
    detail->imgFrame = Panel("ImgFrame", pane, 0, 0, 560, 560, Color{0, 0.17f, 0.19f, 1});
    // Six units smaller than the frame on each side, (560 - 548) / 2, so the frame shows as a
    // border.
    Panel("Paper", pane, 0, 0, 548, 548, kPaper);
    detail->imgTopFilter = Panel("ImgTopFilter", pane, 0, 255, 548, 38, Color{0, 0.88f, 0.88f, 0.85f});
    detail->imgBottomFilter = Panel("ImgBottomFilter", pane, 0, -262, 548, 24, Color{0, 0.88f, 0.88f, 0.5f});
    detail->txtChapterTitle = Label("TxtChapterTitle", pane, 0, 255, 520, 34, "", 24, Color::white());
    detail->txtQuestDetail = Label("TxtQuestDetail", pane, 0, 205, 520, 50, "", 20, kInk, TextAnchor::UpperLeft);
    Label("RecommendCaption", pane, -170, 170, 180, 30, "推奨総合力", 18, kInk, TextAnchor::MiddleLeft);
    detail->txtRecommendTotalStatus =
        Label("TxtRecommend", pane, -40, 170, 140, 30, "", 22, kInk, TextAnchor::MiddleLeft);
    Label("StaminaCaption", pane, 110, 170, 120, 30, "消費スタミナ", 18, kInk, TextAnchor::MiddleLeft);
    detail->txtStamina = Label("TxtStamina", pane, 220, 170, 70, 30, "", 22, kInk);
    detail->sprBossAttribute = Label("BossAttribute", pane, -170, 138, 200, 28, "", 18, kInk, TextAnchor::MiddleLeft);
    detail->txtMissionTitle = Label("TxtMissionTitle", pane, -190, 100, 160, 30, "", 20, kInk, TextAnchor::MiddleLeft);
    // The mission rows stand 40 apart, at heights 66, 26 and -14.
    for (size_t i = 0; i < 3; ++i)
        detail->questMissionInfoDataViews[i] =
            QuestMissionInfoDataView::Create(pane, -80, 66 - static_cast<float>(i) * 40);
    SceneObject* collection = Box("ObjCollectionBg", pane, 0, -95, 520, 100);
    detail->objCollectionBg = collection;
    Panel("Back", collection, 0, 0, 520, 110, Color{0.9f, 0.87f, 0.8f, 1});
    detail->txtCollectionTitle = Label("TxtCollectionTitle", pane, -180, -60, 160, 26, "コレクション", 18, kInk);
    detail->itemImageView = Picture("ItemImageView", pane, -190, -105, 64, 64);
    detail->txtItemName = Label("TxtItemName", pane, 40, -105, 340, 30, "", 20, kInk, TextAnchor::MiddleLeft);
    detail->objUnGet = Badge("ObjUnGet", pane, 200, -70, 80, 26, "未入手", Color{0.6f, 0.6f, 0.6f, 1}, 14);
    // Caption and number share one parent, so they can be shown or hidden together.
    SceneObject* free = Box("ObjExtraFreeCount", pane, 150, 100, 220, 30);
    detail->objExtraFreeCount = free;
    Label("Caption", free, -40, 0, 140, 30, "本日の無料回数", 16, kInk);
    detail->txtExtraFreeCount = Label("TxtExtraFreeCount", free, 70, 0, 60, 30, "", 20, kInk);
    detail->btnAppearItemList =
        FlatButton("BtnAppearItemList", pane, -170, -205, 180, 56, "出現アイテム", Color{0.35f, 0.55f, 0.7f, 1}, 20);
    detail->btnQuestSkip =
        FlatButton("BtnQuestSkip", pane, 20, -205, 160, 56, "スキップ", Color{0.55f, 0.3f, 0.75f, 1}, 22);
    detail->btnQuestStart =
        FlatButton("BtnQuestStart", pane, 190, -205, 160, 56, "出発", Color{0.93f, 0.42f, 0.3f, 1}, 26);
    // The pane starts hidden until OpenQuestDetail fills it, and the list around it until
    // OpenQuestSelect.
    pane->SetActive(false);
    select->SetActive(false);
    return root;
}

}  // namespace

void QuestAreaPanelController::RegisterTemplate(TemplateRegistry& templates) {
    // This runs on each call, while the panel's own template is registered only if its path is
    // still free, so calling twice does not replace it.
    QuestSelectTemplates::Register(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_AREA);
    if (!templates.Contains(path)) templates.Register(path, BuildAreaPanel);
}
