// The ranking panel (the server's pages as tabs, the focus character and a
// line of theirs) and the reward panel (point rewards and ranking bands),
// with their rows and the modal of newly reached point rewards.

#include <random>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardDataView.h"
#include "cards/CardViewKit.h"
#include "cards/CharaStandDataView.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppSound.h"
#include "data/define/DefinePrefab.h"
#include "engine/ui/Text.h"
#include "events/EventsApi.h"
#include "events/event/EventType01Panels.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"
#include "engine/ui/Graphic.h"

namespace {

using CardViewKit::SetActive;
using CardViewKit::SetText;
namespace Rk = DEFINE_APP::Event::EventType01::Ranking;
namespace Rw = DEFINE_APP::Event::EventType01::Reward;
namespace Parts = DEFINE_PREFAB::PARTS::EVENT::EVENT_TYPE01;

// A rank of -1 means the player holds no place and gets the no-place text. Any other number, 0
// included, is printed as a place: 12 gives Place(12, size). Both texts take the same size, so the
// caller's layout does not shift between the two cases.
std::string PlaceOrNone(int32_t rank, int32_t size) {
    return rank == -1 ? EventTexts::NoPlace(size) : EventTexts::Place(rank, size);
}

}  // namespace

// ---- the ranking's panel kind ----

void RankingPanelBase::EventActionBasePrep(PrepCallback callback) {
    // The request needs nothing but the event id, so eventCoreData must be set before this runs.
    AppValue params = AppValue::NewMap();
    params.map()->set("event_id", AppValue(eventCoreData->eventId));
    // The lambda holds its own copy of the callback, which keeps it usable after this method has
    // returned. Request and answer are handed on unread; picking them apart is left to
    // EventActionPrep.
    auto access = ApiAccess::Create(DEFINE_APP::API::EVENT_RANKING, std::move(params),
                                    [callback](const std::shared_ptr<ServerAccess>& request, const AppDataPtr& answer) {
                                        callback(request, answer);
                                    });
    // Without a current queue the request is not sent: the failure is logged and this method does
    // not run the callback itself.
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for \"ranking/list\"", AppDebug::LogType::Develop);
}

// ---- ranking ----

void RankingPanelController::EventActionPrep(const std::shared_ptr<ServerAccess>& /*request*/,
                                             const AppDataPtr& reply) {
    // The data sits two levels down, at action and then result. The ids read from it fall back to
    // 0 when the field is missing or not an integer.
    const AppDataPtr result = EventsApi::Member(EventsApi::Member(reply, "action"), "result");
    const int32_t charaId = static_cast<int32_t>(EventRules::IntegerOr(result, "chara_id", 0));
    const int32_t cardId = static_cast<int32_t>(EventRules::IntegerOr(result, "card_id", 0));
    if (CharaStandDataView* stand = charaStandDataView.Get())
        stand->Init(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL, cardId);
    std::string name;
    // The name stays empty when the table is not there, the id is unknown or the row is null. That
    // empty string is what selects the no-data name below, so CharaName gets real names only.
    if (auto charas = MasterTables::instance().chara())
        if (const auto* chara = charas->Find(charaId); chara && *chara)
            name = (*chara)->chara_sei + " " + (*chara)->chara_mei;
    SetText(charaName, name.empty() ? std::string(Rk::NO_DATA_CHARA_NAME) : EventRules::CharaName(name));
    // A line qualifies only if both its event and its character match, so the same character's
    // words from another event are left out.
    std::vector<std::string> lines;
    if (auto voices = EventMasterTables::instance().eventCharaVoice())
        for (const auto& [id, voice] : *voices)
            if (voice && voice->event_id == eventCoreData->eventId && voice->chara_id == charaId)
                lines.push_back(voice->voice_words);
    // Without a line for the character the template's own text stays.
    if (!lines.empty()) {
        size_t pick = 0;
        // When drawLine is set it replaces the random draw. It is given the number of lines and
        // returns an index.
        if (drawLine) {
            pick = drawLine(lines.size());
        } else {
            // The generator is static, so it is seeded once and then shared by later calls. The
            // distribution includes both of its ends, hence size() - 1, which the check for an
            // empty list above keeps from wrapping around.
            static std::mt19937 random{std::random_device{}()};
            pick = std::uniform_int_distribution<size_t>(0, lines.size() - 1)(random);
        }
        // The index is capped because drawLine may return anything: with 3 lines, a pick of 7
        // becomes 2, the last line.
        SetText(charaSerif, lines[std::min(pick, lines.size() - 1)]);
    }
    // The pages travel to the manager inside a std::any. Its Initialize casts back to exactly
    // EventRules::RankingPages, so the type must change in both places or in neither.
    EventRules::RankingPages pages = EventRules::ReadRankingPages(EventsApi::Member(result, "ranking"));
    Handle<RankingPanelController> self(this);
    if (RankingInfoManager* manager = rankingManager.Get())
        manager->Initialize(
            eventCoreData,
            [self] {
                if (RankingPanelController* p = self.Get()) p->prepComplete.Set(true);
            },
            std::any(std::move(pages)));
    // Set here as well as in the end callback, because Initialize returns without calling end when
    // it lacks a record or pages, and the manager itself may be absent. Preparation is reported as
    // done in those cases too.
    prepComplete.Set(true);
}

void RankingPanelController::EventActionDidAppear() {
    didAppearComplete.Set(true);
    isLocked = false;
}

// Takes over the record and the pages, binds the row callback, the tabs and the reward button,
// opens the first page and calls end last. Without a record or pages it returns early and end is
// not called.
void RankingInfoManager::Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                                    const std::any& argument) {
    tabDict.clear();
    eventData = std::move(record);
    // Casting the address of the any gives null for an empty or differently typed argument, where
    // casting the any itself would throw.
    const auto* pages = std::any_cast<EventRules::RankingPages>(&argument);
    SetEventInfoPartsFromAssetTileset(eventData, nullptr);
    if (pages == nullptr || !eventData) {
        AppDebug::LogError("argがnullです", AppDebug::LogType::Develop);
        return;
    }
    // The pages are copied because the argument is only borrowed for this call, while the tabs
    // read them on later clicks.
    rankingPageInfo = *pages;
    SetText(pointRankText, PlaceOrNone(eventData->rank, Rk::RANKING_UNIT_SIZE));
    SetText(totalPointText, EventTexts::Point(eventData->dispPoint(), Rk::POINT_UNIT_SIZE));
    Handle<RankingInfoManager> self(this);
    // The row callback is set before the first page is opened below, since opening a page fills
    // the list.
    if (DataViewListComponent* list = dataViewList.Get())
        list->InitSetting(std::string(Parts::EVENT_RANKING_DATA_VIEW), [self](BaseDataView* view, const std::any& d) {
            if (RankingInfoManager* m = self.Get()) m->OnShowDataView(view, d);
        });
    // One tab per page in page order; the template's spare tabs stay hidden.
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        ButtonComponent* tab = tabButtons[i].Get();
        if (tab == nullptr) continue;
        // With 3 pages and 5 buttons, indexes 0 to 2 are shown and bound, while 3 and 4 are
        // switched off and skipped. The object is set in both cases, so a button hidden by an
        // earlier call comes back when it is needed again.
        const bool used = i < rankingPageInfo.size();
        tab->object()->SetActive(used);
        if (!used) continue;
        if (Text* caption = CardViewKit::ButtonLabel(tab))
            caption->SetText(EventRules::TabLabel(rankingPageInfo[i].first));
        // Each closure captures its own copy of the index, which is also the page's position in
        // rankingPageInfo.
        const auto index = static_cast<int32_t>(i);
        // This keeps the server's raw page key, while the caption above shows the text TabLabel
        // makes from it.
        tabDict[index] = rankingPageInfo[i].first;
        tab->BtnInit([self, index] {
            if (RankingInfoManager* m = self.Get()) m->OnClickTab(index);
        });
    }
    // Surplus pages stay in rankingPageInfo but have no button that leads to them.
    if (rankingPageInfo.size() > tabButtons.size())
        AppDebug::LogError("ranking pages beyond the tab row are not shown", AppDebug::LogType::Develop);
    if (!rankingPageInfo.empty()) OnClickTab(0);
    if (ButtonComponent* rewards = btnRewardList.Get())
        rewards->BtnInit([self] {
            if (RankingInfoManager* m = self.Get()) m->OnClickRewardList();
        });
    if (end) end();
}

// Returns null when tabIndex points at no page. Otherwise the pointer leads into rankingPageInfo
// and must not be kept across another Initialize, which replaces that list.
const std::vector<EventRules::RankingUser>* RankingInfoManager::shownRows() const {
    if (tabIndex < 0 || tabIndex >= static_cast<int32_t>(rankingPageInfo.size())) return nullptr;
    return &rankingPageInfo[static_cast<size_t>(tabIndex)].second;
}

void RankingInfoManager::OnClickTab(int32_t index) {
    // Pressing the tab that is already open does nothing, so the list is not filled again.
    if (index == tabIndex) return;
    if (index < 0 || index >= static_cast<int32_t>(rankingPageInfo.size())) return;
    tabIndex = index;
    // The selected tab in the enabled colour, the others in white.
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (ButtonComponent* tab = tabButtons[i].Get())
            if (Image* face = tab->object()->GetComponent<Image>())
                face->SetColor(static_cast<int32_t>(i) == index ? CardViewKit::ColorOf(DEFINE_APP::COLOR::tabBlueColor)
                                                                : Color::white());
    // A reference into the stored pages, not a copy. An empty page switches the notice on, a
    // filled one clears it and switches it off.
    const std::vector<EventRules::RankingUser>& rows = rankingPageInfo[static_cast<size_t>(index)].second;
    if (Text* none = txtNoDataView.Get()) {
        none->SetText(rows.empty() ? std::string(Rk::NO_DATA_VIEW_TEXT) : std::string());
        none->object()->SetActive(rows.empty());
    }
    // Counts page changes that passed both checks above, even if there is no list component to
    // fill.
    ++listFills;
    if (DataViewListComponent* list = dataViewList.Get()) list->InitData(rows);
}

void RankingInfoManager::OnClickRewardList() {
    // The move goes through the record's transfer object; if the record or the transfer is
    // missing, the click has no effect.
    if (eventData)
        if (IEventPanelTransfer* t = eventData->eventTransfer())
            t->OnClickMoveEventPanel(DEFINE_APP::PANEL_ID::EVENT_01_REWARD);
}

// Called through the list's row callback. The any must hold a RankingUser by value, the element
// type passed to InitData in OnClickTab. A foreign view or another type is skipped and the view
// left as it is.
void RankingInfoManager::OnShowDataView(BaseDataView* view, const std::any& data) {
    auto* row = dynamic_cast<RankingInfoDataView*>(view);
    const auto* user = std::any_cast<EventRules::RankingUser>(&data);
    if (row == nullptr || user == nullptr) return;
    row->Initialize(eventData.get(), *user);
    // Switched on after filling, so the row does not appear with its template texts.
    row->object()->SetActive(true);
}

void RankingInfoDataView::Initialize(const EventType01Data* /*record*/, const EventRules::RankingUser& user) {
    object()->rect()->SetSizeDelta({640, 96});  // a list cell fills nothing by itself
    // A place of 0 can turn up here: ReadRankingPages stores it when the entry's key is not a
    // plain number.
    SetText(txtUserEventRanking, EventTexts::Place(user.userEventRank, Rk::SUB_RANKING_UNIT_SIZE));
    SetText(txtUserName, user.userName);
    SetText(txtUserRank, Format("LV.{0}", user.userRank));
    SetText(txtTotalEventPoint, EventTexts::Point(EventTexts::Grouped(user.totalEventPoint), Rk::SUB_POINT_UNIT_SIZE));
    if (CardDataView* card = cardInfoView.Get()) {
        // The card is for display only, so long tap and selection are both turned off and get no
        // callback.
        card->Init(user.cardId, false);
        card->SetEnableLongTap(false, nullptr);
        card->SetEnableSelectBtn(false, nullptr);
        card->object()->SetActive(true);
    }
}

// ---- rewards ----

void RewardPanelController::EventActionPrep(const std::shared_ptr<ServerAccess>& /*request*/,
                                            const AppDataPtr& /*reply*/) {
    // Nothing in the reply is needed here, since the reward lists come from the master tables.
    // Preparation binds the two tab buttons and completes at once.
    Handle<RewardPanelController> self(this);
    if (ButtonComponent* point = btnPointReward.Get())
        point->BtnInit([self] {
            if (RewardPanelController* p = self.Get()) p->OnClickPointRewardTab();
        });
    if (ButtonComponent* ranking = btnRankingReward.Get())
        ranking->BtnInit([self] {
            if (RewardPanelController* p = self.Get()) p->OnClickRankingRewardTab();
        });
    prepComplete.Set(true);
}

// Both managers are filled up front, so changing tabs later only switches objects on and off. They
// ignore the third argument, and no end callback is needed because the flag is set here directly.
// The ranking tab is the one that opens first.
void RewardPanelController::EventActionInstantiate() {
    if (RewardPointInfoManager* point = pointInfoManager.Get()) point->Initialize(eventCoreData, nullptr, {});
    if (RewardRankingInfoManager* ranking = rankingInfoManager.Get()) ranking->Initialize(eventCoreData, nullptr, {});
    SetRankingRewardPanel();
    instantiateComplete.Set(true);
}

void RewardPanelController::EventActionDidAppear() {
    didAppearComplete.Set(true);
    isLocked = false;
}

void RewardPanelController::SetPointRewardPanel() {
    // tabStatus is the single source for the tab state. It is written first, because
    // UpdateTabStatus derives everything on screen from it.
    tabStatus = static_cast<int32_t>(TAB_STATUS::POINT);
    UpdateTabStatus();
}

void RewardPanelController::SetRankingRewardPanel() {
    tabStatus = static_cast<int32_t>(TAB_STATUS::RANKING);
    UpdateTabStatus();
}

// tabStatus is a plain integer, so a number that is neither POINT nor RANKING is folded into NONE
// here.
RewardPanelController::TAB_STATUS RewardPanelController::GetTabStatus() const {
    switch (static_cast<TAB_STATUS>(tabStatus)) {
        case TAB_STATUS::POINT: return TAB_STATUS::POINT;
        case TAB_STATUS::RANKING: return TAB_STATUS::RANKING;
        default: return TAB_STATUS::NONE;
    }
}

// Brings both lists, the title and both buttons in line with tabStatus. For NONE both lists are
// hidden, and a tab without an entry in tabTitleDict gets an empty title.
void RewardPanelController::UpdateTabStatus() {
    const TAB_STATUS tab = GetTabStatus();
    if (RewardRankingInfoManager* ranking = rankingInfoManager.Get())
        ranking->object()->SetActive(tab == TAB_STATUS::RANKING);
    if (RewardPointInfoManager* point = pointInfoManager.Get()) point->object()->SetActive(tab == TAB_STATUS::POINT);
    auto title = tabTitleDict.find(tab);
    SetText(txtPageTitle, title != tabTitleDict.end() ? title->second : std::string());
    // The chosen tab shows pressed.
    if (ButtonComponent* b = btnPointReward.Get()) b->SetGrayOut(tab != TAB_STATUS::POINT);
    if (ButtonComponent* b = btnRankingReward.Get()) b->SetGrayOut(tab != TAB_STATUS::RANKING);
}

// Fills the total and the list from the record. Without a record it stops before touching any
// text, and end is not called.
void RewardPointInfoManager::Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                                        const std::any& /*argument*/) {
    eventData = std::move(record);
    if (!eventData) return;
    SetText(txtTotalPoint, EventTexts::Point(eventData->dispPoint(), Rw::POINT_UNIT_SIZE));
    Handle<RewardPointInfoManager> self(this);
    if (DataViewListComponent* list = dataViewList.Get()) {
        list->InitSetting(std::string(Parts::EVENT_POINT_REWARD_DATA_VIEW),
                          [self](BaseDataView* view, const std::any& d) {
                              if (RewardPointInfoManager* m = self.Get()) m->OnShowDataView(view, d);
                          });
        // The elements are shared pointers to reward rows. OnShowDataView casts to that exact
        // type, so a change of element type here would leave the rows unfilled.
        list->InitData(EventRules::PointRewardsHighestFirst(eventData->eventId));
    }
    if (end) end();
}

void RewardPointInfoManager::OnShowDataView(BaseDataView* view, const std::any& data) {
    auto* row = dynamic_cast<RewardPointInfoDataView*>(view);
    const auto* reward = std::any_cast<std::shared_ptr<MstEventAccumulationReward>>(&data);
    // Covers three cases: a view of another kind, an any of another type, and a null pointer of
    // the right type.
    if (row == nullptr || reward == nullptr || !*reward) return;
    row->Initialize(eventData.get(), **reward);
    row->object()->SetActive(true);
}

// The record may be null, as it is when the modal of reached rewards uses this row. The reward
// itself is a reference and must exist.
void RewardPointInfoDataView::Initialize(const EventType01Data* record, const MstEventAccumulationReward& reward) {
    object()->rect()->SetSizeDelta({760, 96});
    SetText(rewardReachPointText, EventTexts::Point(std::to_string(reward.target_pt), Rw::POINT_UNIT_SIZE));
    std::string name;
    // An unknown item group leaves the name empty, which also clears text from an earlier fill of
    // the same view.
    if (auto groups = MasterTables::instance().itemGroupInfo())
        if (const auto* info = groups->Find(reward.item_group_id); info && *info) name = (*info)->title;
    SetText(rewardItemName, name);
    // Reaching the target exactly counts: 500 points against a target of 500 shows the filter, 499
    // does not.
    SetActive(alreadyGetItemFilter, record != nullptr && record->point >= reward.target_pt);
    SetActive(storyItemIcon, reward.event_story_id != 0);
    // An item group of 0 means the row carries no item. The view is then hidden and Init is not
    // called with that id.
    if (ItemInfoView* item = itemInfoView.Get()) {
        item->object()->SetActive(reward.item_group_id != 0);
        if (reward.item_group_id != 0) item->Init(reward.item_group_id, false);
    }
}

// Like the point list, it stops without calling end when there is no record. The own rank, the
// distance to the next band and the list are all taken from one record.
void RewardRankingInfoManager::Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                                          const std::any& /*argument*/) {
    eventData = std::move(record);
    if (!eventData) return;
    SetText(txtNowRankingExplain, std::string(Rw::REWARD_RANKING_NOW_EXPLAIN));
    SetText(txtNextRankingExplain, std::string(Rw::REWARD_RANKING_NEXT_EXPLAIN));
    SetText(txtNowRanking, PlaceOrNone(eventData->rank, Rw::RANKING_UNIT_SIZE));
    // The bands are fetched once and serve both the distance text and the list. For rank 150 and
    // bands ending at 10 and 100, the distance shown is 50.
    const auto bands = EventRules::BandsLowestFirst(eventData->eventId);
    SetText(txtNextRewardRankingDiff, EventRules::NextBandDistance(eventData->rank, bands));
    Handle<RewardRankingInfoManager> self(this);
    if (DataViewListComponent* list = dataViewList.Get()) {
        list->InitSetting(std::string(Parts::EVENT_RANKING_REWARD_DATA_VIEW),
                          [self](BaseDataView* view, const std::any& d) {
                              if (RewardRankingInfoManager* m = self.Get()) m->OnShowDataView(view, d);
                          });
        list->InitData(bands);
    }
    if (end) end();
}

void RewardRankingInfoManager::OnShowDataView(BaseDataView* view, const std::any& data) {
    auto* row = dynamic_cast<RewardRankingInfoDataView*>(view);
    const auto* band = std::any_cast<std::shared_ptr<MstEventRankingReward>>(&data);
    if (row == nullptr || band == nullptr || !*band) return;
    row->Initialize(eventData.get(), **band);
    row->object()->SetActive(true);
}

void RewardRankingInfoDataView::Initialize(const EventType01Data* /*record*/, const MstEventRankingReward& band) {
    object()->rect()->SetSizeDelta({760, 120});
    // RelativeName returns an empty string for an empty path as well as for a refused one, so both
    // end up with the text label.
    const std::string image = EventRules::RelativeName(band.image_path);
    GameImageView* picture = rankingRawImageView.Get();
    if (image.empty()) {
        // Each branch sets both the label object and the picture, so a view filled a second time
        // with the other kind of band does not show both.
        SetActive(rankingImageObj, true);
        if (picture != nullptr) picture->object()->SetActive(false);
        SetText(txtRankingText, EventRules::BandLabel(band.target_rank_from, band.target_rank_to));
    } else {
        SetActive(rankingImageObj, false);
        if (picture != nullptr) {
            picture->object()->SetActive(true);
            picture->LoadImageName(image);
        }
    }
    SetText(txtRewardItemText, band.description);
    // Icons from an earlier fill are destroyed first; otherwise they would pile up under the new
    // ones. This comes before the early returns, so a band without entries ends with no icons.
    for (Handle<ItemInfoView>& shown : shownItems)
        if (ItemInfoView* v = shown.Get()) v->object()->Destroy();
    shownItems.clear();
    SceneObject* parent = gridLayoutParent.Get();
    if (parent == nullptr) return;
    auto groups = ItemGroupTables::instance().itemGroup();
    const auto* entries = groups ? groups->Find(band.item_group_id) : nullptr;
    if (entries == nullptr) return;
    // The icons stand at x = 0, 86, 172 and so on. x moves on only after an icon is placed, so a
    // null entry leaves no gap.
    float x = 0;
    for (const auto& [id, entry] : *entries) {
        if (!entry) continue;
        Handle<ItemInfoView> view = CardViewKit::ItemIcon(parent, x, 0, 76);
        CardViewKit::ShowItemIcon(view, static_cast<int32_t>(entry->item_type), entry->item_id, entry->item_qty, false);
        // Kept so that the next fill of this view can find and destroy the icon.
        shownItems.push_back(view);
        x += 86;
    }
}

// ---- the point-achieved modal ----

EventPointAchievedModalDisplayOption::EventPointAchievedModalDisplayOption()
    : ModalDisplayOption("Prefabs/Modal/Event/EventPointAchievedModal") {}

std::shared_ptr<EventPointAchievedModalDisplayOption> EventPointAchievedModalDisplayOption::Make(
    std::vector<std::shared_ptr<MstEventAccumulationReward>> achieved, std::function<void()> cancel) {
    auto o = std::shared_ptr<EventPointAchievedModalDisplayOption>(new EventPointAchievedModalDisplayOption());
    // Setup gets no callbacks; what has to run on closing is kept in cancelCallback, which the
    // modal's cancel button calls. That callback may be empty.
    o->Setup(nullptr, nullptr);
    o->achievedRewardList = std::move(achieved);
    o->cancelCallback = std::move(cancel);
    return o;
}

// Shows the reached rewards with the reward panel's own row class. If the option is missing the
// list stays unfilled, but the cancel button is still bound and the modal can be closed.
void EventPointAchievedModalController::ViewActionInstantiate() {
    auto option = GetOption<EventPointAchievedModalDisplayOption>();
    if (DataViewListComponent* list = listComponent.Get(); list != nullptr && option) {
        list->InitSetting(std::string(Parts::EVENT_POINT_ACHIEVED_DATA_VIEW),
                          [](BaseDataView* view, const std::any& d) {
                              auto* row = dynamic_cast<RewardPointInfoDataView*>(view);
                              const auto* reward = std::any_cast<std::shared_ptr<MstEventAccumulationReward>>(&d);
                              if (row == nullptr || reward == nullptr || !*reward) return;
                              row->Initialize(nullptr, **reward);  // no record: the reached filter stays hidden
                              row->object()->SetActive(true);
                          });
        list->InitData(option->achievedRewardList);
    }
    if (ButtonComponent* cancel = btnCancel.Get()) {
        Handle<EventPointAchievedModalController> self(this);
        // Copied out of the option, so the button's closure does not depend on the option staying
        // alive.
        std::function<void()> after = option ? option->cancelCallback : nullptr;
        cancel->BtnInit([self, after] {
            // The callback runs before the modal is hidden. The handle is resolved only
            // afterwards, so a callback that already removed the modal does no harm.
            if (after) after();
            if (EventPointAchievedModalController* c = self.Get()) c->HideModal();
        });
    }
    // The base step comes last, when the list and the button are already set up.
    ModalController::ViewActionInstantiate();
}
