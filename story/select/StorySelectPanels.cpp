/*
 * Builds the story menu and the panels below it, down to the episode rows that start a story. The
 * queries in StorySelectLogic join master data with the player's rows in UserDataPack, and the
 * panels turn the results into rows or grid cells. A builder near the end creates a panel's
 * widgets and stores their handles in its controller; the prep step then reads the target id from
 * the panel option and gathers pictures, and the instantiate step fills the list. A tap passes an
 * id on, either to the next panel's option or to UtilMain. Callbacks look their panel up through a
 * Handle, since it may be gone by then.
 */
#include "story/select/StorySelectPanels.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

#include "base/AppDebug.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "cards/CardsServices.h"
#include "cards/CharaStandViews.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/StoryOptions.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserProgressData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "net/notice/NoticeManager.h"
#include "story/player/StoryNames.h"
#include "story/player/UtilMainStory.h"
#include "ui/basic/ButtonComponent.h"

using namespace CardViewKit;
using Status = UserStoryBaseData::STATUS_TYPE;

namespace StorySelectLogic {

namespace {

// Folds the two ways a lookup can fail, no table and no row, into one null result, so callers test
// only the returned pointer. The return type is whatever the table's Find points at, without the
// reference, so the caller gets its own copy of the row pointer.
template <class Table, class Key>
auto Find(const Table& table, Key key) -> std::remove_reference_t<decltype(*table->Find(key))> {
    if (!table) return nullptr;
    const auto* row = table->Find(key);
    return row ? *row : nullptr;
}

// Puts the largest key first. Items with equal keys stay in the order they were collected, which
// here is the iteration order of the player's table, so the list does not reshuffle between two
// openings.
template <class T, class Key>
void StableByDescending(std::vector<T>& items, Key key) {
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return key(a) > key(b); });
}

}  // namespace

// Story number 0 is the prologue and has no episode number: 0 gives "プロローグ", 3 gives "第3話".
std::string NumberText(int32_t n) { return n == 0 ? std::string("プロローグ") : fmt::format("第{}話", n); }

// Collapses the player's episode rows of one part into one entry per chapter, highest chapter_no
// first. A chapter appears as soon as the player holds one of its episodes, and its badge is set
// if at least one held episode is unread.
std::vector<ChapterRow> Chapters(int32_t partId) {
    std::vector<ChapterRow> out;
    for (const auto& [id, row] : UserDataPack::instance().storyMain()) {
        std::shared_ptr<MstStoryMainChapterData> chapter = row->mstStoryMainChapterData();
        // Rows whose chapter or episode record is missing from the master data are dropped here,
        // because the code below reads the chapter without another check.
        if (!chapter || !row->mstStoryMainEpisodeData() || chapter->part_id != partId) continue;
        // Chapters are matched by pointer, not by id, so the rows of one chapter must return the
        // same shared record; separate copies would be listed as separate chapters.
        auto it = std::find_if(out.begin(), out.end(), [&](const ChapterRow& c) { return c.chapter == chapter; });
        if (it == out.end()) it = out.insert(out.end(), ChapterRow{chapter, false});
        // The badge is only ever raised. With rows read, unread, read it goes false, true, true,
        // so a later read episode cannot hide an earlier unread one.
        it->badge = it->badge || row->status() == Status::UNREAD;
    }
    StableByDescending(out, [](const ChapterRow& c) { return c.chapter->chapter_no; });
    return out;
}

// Lists the episodes of one chapter that the player holds, highest story_no first. Episodes
// without a player row do not appear at all, so the list needs no locked state.
std::vector<Listed> MainEpisodes(int32_t chapterId) {
    std::vector<Listed> out;
    for (const auto& [id, row] : UserDataPack::instance().storyMain()) {
        std::shared_ptr<MstStoryMainEpisodeData> episode = row->mstStoryMainEpisodeData();
        if (!episode || episode->chapter_id != chapterId) continue;
        out.push_back({episode, row->status() == Status::UNREAD, true});
    }
    StableByDescending(out, [](const Listed& l) { return l.record->story_no; });
    return out;
}

// Walks the master table and keeps the stories the player has a row for. There is no sort at the
// end: the result follows the master table's own order.
std::vector<CharaEpisode> CharaEpisodes(int32_t charaId) {
    std::vector<CharaEpisode> out;
    auto table = StoryMasterTables::instance().storyChara();
    if (!table) return out;
    const auto& rows = UserDataPack::instance().storyChara();
    MasterTables& mst = MasterTables::instance();
    for (const auto& [id, story] : *table) {
        if (story->chara_id != charaId) continue;
        auto user = rows.find(story->chara_story_id);
        if (user == rows.end()) continue;
        std::string title;
        // A story tied to a card takes the card's name, and one with card_id 0 takes the
        // character's full name. If the record looked up is missing, the title stays empty and the
        // row shows just the number after the space.
        if (story->card_id != 0) {
            if (auto card = Find(mst.card(), story->card_id)) title = card->name;
        } else if (auto chara = Find(mst.chara(), story->chara_id)) {
            title = chara->charaFullName();
        }
        // The episode number is the remainder of scene_id by 20: 43 gives 3 and so "第3話", while 40
        // gives 0 and so "プロローグ".
        out.push_back(
            {story, title + "\u3000" + NumberText(story->scene_id % 20), user->second->status() == Status::UNREAD});
    }
    return out;
}

// The first entry with this id decides. With no event source, or with an event the source does not
// list, the answer is false, and Events() then marks an event without player rows as closed.
bool EventRuns(int32_t eventId) {
    IOpenEventSource* events = CardsServices::Get().openEvents;
    if (events == nullptr) return false;
    for (const ValidEventData& e : events->openEventDict())
        if (e.eventId == eventId) return e.inSession;
    return false;
}

// Lists the events that have already opened, latest open date first. An event the player holds
// stories of can carry the unread badge; one without player rows is marked as running or closed
// instead.
std::vector<EventRow> Events() {
    std::vector<EventRow> out;
    auto table = EventMasterTables::instance().event();
    if (!table) return out;
    // Read once, so that all events are compared with the same moment.
    const DateTime now = AppDateTime::Now();
    const auto& rows = UserDataPack::instance().storyEvent();
    for (const auto& [id, event] : *table) {
        try {
            // The open date can throw when it cannot be read. Catching inside the loop drops that
            // one event and keeps the rest, and it also means the sort below calls openDate() only
            // on events that have already passed this read.
            if (!(event->openDate() < now)) continue;
        } catch (const std::exception& e) {
            AppDebug::LogDropped("event " + std::to_string(id) + " has no readable open date", e);
            continue;
        }
        EventRow r{event, false, false, false};
        bool any = false;
        for (const auto& [sid, row] : rows)
            if (row->event_id() == event->event_id) {
                any = true;
                r.badge = r.badge || row->status() == Status::UNREAD;
            }
        // Exactly one of the two marks is set when the player has no row for the event: running
        // gives lock, not running gives close. With at least one row both stay false, even after
        // the event has ended.
        if (!any) {
            const bool runs = EventRuns(event->event_id);
            r.lock = runs;
            r.close = !runs;
        }
        out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const EventRow& a, const EventRow& b) { return a.event->openDate() > b.event->openDate(); });
    return out;
}

// Starts from the player's rows, so an episode that is not held never gets in, and the lock and
// close marks are false throughout. The highest story_no comes first, and the event's episode
// panel takes its background from that front entry.
std::vector<EventEpisode> EventEpisodes(int32_t eventId) {
    std::vector<EventEpisode> out;
    for (const auto& [id, row] : UserDataPack::instance().storyEvent()) {
        if (row->event_id() != eventId) continue;
        std::shared_ptr<MstStoryEvent> story = row->MstStoryEventData();
        if (!story) continue;
        out.push_back({story, row->status() == Status::UNREAD, true, false, false, story->story_name});
    }
    StableByDescending(out, [](const EventEpisode& e) { return e.story->story_no; });
    return out;
}

// Makes one cell per displayable character, owned or not. The order is the master table's until
// Sort is applied.
std::vector<GridCell> GridCells() {
    std::vector<GridCell> out;
    auto table = MasterTables::instance().chara();
    if (!table) return out;
    // The characters the player holds a story of, gathered up front so the loop below needs one
    // lookup per character instead of a walk over all story rows.
    std::set<int32_t> withStory;
    for (const auto& [id, row] : UserDataPack::instance().storyChara()) withStory.insert(row->chara_id());
    const auto& owned = UserDataPack::instance().chara();
    for (const auto& [id, chara] : *table) {
        if (!chara->is_display) continue;
        auto have = owned.find(chara->chara_id);
        GridCell c{chara->chara_id, have != owned.end(), 0};
        // The rank is filled in only for an owned character with a story row. Others keep 0 and so
        // sort behind higher ranks when the list is ordered by trust.
        if (c.isHave && withStory.count(chara->chara_id)) c.trustRank = have->second->trust_rank();
        out.push_back(c);
    }
    return out;
}

// Changes the order for the id and trust sorts; POWER leaves the cells as they are.
void Sort(std::vector<GridCell>& cells, CHARA_SORT_TYPE type) {
    if (type == CHARA_SORT_TYPE::CHARA_ID)
        std::stable_sort(cells.begin(), cells.end(),
                         [](const GridCell& a, const GridCell& b) { return a.charaId < b.charaId; });
    else if (type == CHARA_SORT_TYPE::TRUST_RANK)
        std::stable_sort(cells.begin(), cells.end(), [](const GridCell& a, const GridCell& b) {
            // Equal ranks fall back to the lower id. Cells (id 5, rank 3), (id 2, rank 3), (id 1,
            // rank 0) come out as 2, 5, 1.
            return a.trustRank != b.trustRank ? a.trustRank > b.trustRank : a.charaId < b.charaId;
        });
}

const char* SortName(CHARA_SORT_TYPE type) {
    switch (type) {
        case CHARA_SORT_TYPE::CHARA_ID: return "キャラクター順";
        case CHARA_SORT_TYPE::POWER: return "戦力順";
        case CHARA_SORT_TYPE::TRUST_RANK: return "親密度順";
    }
    // Reached only by a value outside the enumerators, which then gets an empty caption.
    return "";
}

}  // namespace StorySelectLogic

using namespace StorySelectLogic;

// Stops at the first unread row of the chosen table. An empty table, like a value outside the
// three cases, gives false.
bool UserStoryBadgeSources::HasUnreadStory(BadgeStoryTable table) {
    const UserDataPack& user = UserDataPack::instance();
    // Generic, because the three tables hold different row types that share nothing needed here
    // but status().
    auto unread = [](const auto& rows) {
        return std::any_of(rows.begin(), rows.end(),
                           [](const auto& r) { return r.second->status() == Status::UNREAD; });
    };
    switch (table) {
        case BadgeStoryTable::Main: return unread(user.storyMain());
        case BadgeStoryTable::Chara: return unread(user.storyChara());
        case BadgeStoryTable::Event: return unread(user.storyEvent());
    }
    return false;
}

// ---- background pan --------------------------------------------------------

void StoryBgAnimationView::Reset() {
    // The running animation is ended before the pictures it moves are destroyed, and the list is
    // emptied last, so Init can fill it from the start.
    if (sequence) sequence->Complete();
    sequence.reset();
    for (const Handle<GameImageView>& v : dataViewList)
        if (GameImageView* g = v.Get()) g->object()->Destroy();
    dataViewList.clear();
}

// Puts a picture into the state a run starts from: 200 left of centre and fully transparent. Null
// is accepted because the end of a run passes on a handle whose picture may have been destroyed
// meanwhile.
void StoryBgAnimationView::ResetImage(GameImageView* view) {
    if (view == nullptr) return;
    view->object()->rect()->SetAnchoredPosition({-200, 0});
    if (CanvasGroup* g = view->object()->GetComponent<CanvasGroup>()) g->SetAlpha(0);
}

// Replaces the pictures shown so far and starts the endless pan. With no parent or an empty list
// the old pictures are still removed and nothing new starts.
void StoryBgAnimationView::Init(const std::vector<std::string>& paths) {
    Reset();
    SceneObject* parent = rtImageViewParent.Get();
    if (parent == nullptr || paths.empty()) return;
    // One picture view shows the picture twice, side by side, so the pan
    // (from 200 left of centre back to the centre) never shows its edge.
    constexpr float kWidth = 1400;
    // Adds a picture to a widget and starts loading it. Loading may finish after the view is gone,
    // so the callback goes through a handle and resizes only a view that still exists. A name that
    // fails the check leaves the widget without a load.
    auto widget = [](SceneObject* o, const std::string& path) {
        auto* raw = o->AddComponent<RawImage>();
        raw->SetRaycastTarget(false);
        auto* view = o->AddComponent<GameImageView>();
        view->targetTexture = Handle<RawImage>(raw);
        view->isLoadingHide = false;
        Handle<GameImageView> shown(view);
        // The picture covers its widget whatever the file's size.
        if (StoryNames::CheckName("story picture", path))
            view->LoadImageName(path, [shown](bool ok) {
                if (GameImageView* v = shown.Get(); v && ok) v->object()->rect()->SetSizeDelta({kWidth, 750});
            });
        return view;
    };
    auto make = [&](const std::string& path) {
        // At the start position, x -200, the first copy covers -900 to 500 while the template's
        // window spans -600 to 600. The repeat, 1400 further right, covers 500 to 1900 and fills
        // the gap. At x 0 the first copy alone covers -700 to 700.
        SceneObject* o = Box("StoryBgImageView", parent, 0, 0, kWidth, 750);
        o->AddComponent<CanvasGroup>();
        GameImageView* view = widget(o, path);
        widget(Box("Repeat", o, kWidth, 0, kWidth, 750), path);
        ResetImage(view);
        // Only the outer view is listed. The repeat is its child, so it moves, fades and is
        // destroyed along with it.
        dataViewList.emplace_back(view);
    };
    for (const std::string& p : paths) make(p);
    // One picture takes turns with a copy of itself.
    if (paths.size() <= 1) make(paths.front());
    // The first picture is visible at once, so the panel does not open on an empty background that
    // fades in over 5 s. It must follow the loop, as ResetImage sets each new picture to 0.
    if (CanvasGroup* g = dataViewList.front().Get()->object()->GetComponent<CanvasGroup>()) g->SetAlpha(1);
    GetAnimationSequence(0);
}

// Runs one picture for 20 s: it fades in over 0 to 5, pans from -200 to -100 by 10, then on to 0
// by 20 while fading out over 10 to 15. The next picture starts at 10, so the two cross-fade. As a
// run lasts twice as long as the gap between starts, at least two views are needed.
SequencePtr StoryBgAnimationView::GetAnimationSequence(int32_t index) {
    if (dataViewList.empty()) return nullptr;
    // Wraps the index, so the last picture is followed by the first. The callback below passes on
    // the wrapped value plus one, which keeps the number small however long the panel stays open.
    const int32_t i = index % static_cast<int32_t>(dataViewList.size());
    GameImageView* view = dataViewList[static_cast<size_t>(i)].Get();
    if (view == nullptr) return nullptr;
    CanvasGroup* g = view->object()->GetComponent<CanvasGroup>();
    RectLayout* r = view->object()->rect();
    Handle<StoryBgAnimationView> self(this);
    Handle<GameImageView> target(view);
    // Counts the runs started, the first one included; the field table exposes it.
    ++started;
    SequencePtr s = Tweens::CreateSequence();
    s->Insert(0, Tweens::DoFade(g, 1, 5)->SetEase(Ease::Linear).shared_from_this());
    s->Insert(0, Tweens::DoAnchorPosX(r, -100, 10)->SetEase(Ease::Linear).shared_from_this());
    s->InsertCallback(10, [self, i] {
        if (StoryBgAnimationView* v = self.Get()) v->GetAnimationSequence(i + 1);
    });
    s->Insert(10, Tweens::DoAnchorPosX(r, 0, 10)->SetEase(Ease::Linear).shared_from_this());
    s->Insert(10, Tweens::DoFade(g, 0, 5)->SetEase(Ease::Linear).shared_from_this());
    // Appended, so it runs after the last tween, at 20 s, and puts the picture back at its start
    // position for its next turn.
    s->AppendCallback([target] { ResetImage(target.Get()); });
    sequence = s;
    return s;
}

const FieldTable& StoryBgAnimationView::Fields() {
    static const FieldTable table =
        FieldTableOf<StoryBgAnimationView>("StoryBgAnimationView").Add("started", &StoryBgAnimationView::started);
    return table;
}

// ---- shared panel parts ----------------------------------------------------

ButtonComponent* StoryPanelBase::AddRow(const std::string& number, const std::string& name, bool badge, bool lock,
                                        bool close, std::function<void()> onTap) {
    // Adds one row below the existing ones. The lock and close flags only switch marks on and do
    // not disable the button. Without a list area nothing is built and the result is null.
    SceneObject* content = listContent.Get();
    if (content == nullptr) return nullptr;
    // Rows are 84 high with a gap of 12, hence the step of 96. Row 0 lies at -10, row 1 at -106,
    // row 2 at -202. The position comes from the number of rows held, so ClearRows must run before
    // a list is filled again.
    const float y = -10.0f - 96.0f * static_cast<float>(rowButtons.size());
    ButtonComponent* b = FlatButton("Row" + std::to_string(rowButtons.size()), content, 0, 0, 640, 84, "",
                                    Color{0.98f, 0.96f, 0.92f, 0.96f}, 20);
    // Anchor and pivot sit at the top centre, so y is the distance from the content's top edge to
    // the row's top edge and stays right as the content grows below.
    RectLayout* r = b->object()->rect();
    r->SetAnchorMin({0.5f, 1});
    r->SetAnchorMax({0.5f, 1});
    r->SetPivot({0.5f, 1});
    r->SetAnchoredPosition({0, y});
    // A row without a name (a chapter shows its whole title as its number)
    // gives the number the plate's width instead of wrapping it in its slot.
    const bool wholeRow = name.empty();
    Label("TxtNumber", b->object(), wholeRow ? -20 : -200, 0, wholeRow ? 560 : 200, 60, number, 22, kAccent,
          TextAnchor::MiddleLeft);
    Label("TxtName", b->object(), 90, 0, 380, 60, name, 24, kInk, TextAnchor::MiddleLeft);
    SceneObject* mark = Badge("ObjBadge", b->object(), 290, 30, 70, 28, "NEW", Color{0.95f, 0.3f, 0.3f, 1}, 16);
    mark->SetActive(badge);
    // The two state marks share one position, so a caller should set at most one of lock and
    // close, as Events() does.
    SceneObject* l = Badge("ObjLock", b->object(), 250, -20, 110, 30, "開催中", Color{0.4f, 0.55f, 0.9f, 1}, 16);
    l->SetActive(lock);
    SceneObject* c = Badge("ObjClose", b->object(), 250, -20, 110, 30, "終了", Color{0.45f, 0.45f, 0.5f, 1}, 16);
    c->SetActive(close);
    // The content must grow with the rows for the scroll area to reach them. After row 2 (y -202)
    // the height is 302: the row ends at 286 and 16 remain below it.
    content->rect()->SetSizeDelta({content->rect()->sizeDelta().x, -y + 100});
    Handle<StoryPanelBase> self(this);
    // The tap is dropped when the panel is gone or busy, so callers need no such check in their
    // own onTap. The function is called untested and therefore must not be empty.
    b->BtnInit([self, onTap] {
        StoryPanelBase* p = self.Get();
        if (p == nullptr || p->Busy()) return;
        onTap();
    });
    rowButtons.emplace_back(b);
    return b;
}

// Destroys the row objects and forgets their handles. The emptied list also restarts the row names
// and positions at 0.
void StoryPanelBase::ClearRows() {
    for (const Handle<ButtonComponent>& b : rowButtons)
        if (ButtonComponent* x = b.Get()) x->object()->Destroy();
    rowButtons.clear();
}

void StoryPanelBase::OpenPanel(std::shared_ptr<PanelDisplayOption> panel) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::move(panel));
}

// ---- the story menu --------------------------------------------------------

void StorySelectPanelController::ButtonSetEnable(ButtonComponent* button, SceneObject* lockMark, bool enable) {
    // Either argument may be null and is then skipped. Disabling also darkens the plate and shows
    // the lock mark; enabling leaves the plate's colour alone.
    if (button != nullptr) {
        button->SetEnabled(enable);
        if (Image* plate = button->object()->GetComponent<Image>(); plate && !enable)
            plate->SetColor(Color{0.25f, 0.25f, 0.25f, 1});
    }
    if (lockMark != nullptr) lockMark->SetActive(!enable);
}

void StorySelectPanelController::ViewActionPrep() {
    CardPanels::BindBack(this, btnBack.Get());
    CharaStandData data;
    // Init fills in the data, which is read just below: character and cue are kept for
    // ViewActionWillAppear, and the downloads are added only if a card was found. Without a stand
    // view the data keeps its default values.
    if (CharaStandBalloonDataView* stand = standBalloon.Get()) stand->Init(PLAY_TYPE, ACTION_TYPE, data);
    charaId = data.charaId;
    cueName = data.cueName;
    if (auto option = panelDispOpt(); option && data.cardId > 0) data.AddDownloads(*option->preDownload(), true);
    // The menu is built on the story rows the server sends now.
    Handle<StorySelectPanelController> self(this);
    // The base step is called from the reply and not at the end of this method, so it does not run
    // before the story tables have arrived. The handle covers a panel closed while the request is
    // on its way.
    auto fetch = ApiAccess::Create(DEFINE_APP::API::USER, AppValue(),
                                   [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                       if (auto* c = self.Get()) c->PanelController::ViewActionPrep();
                                   });
    fetch->SetRequestUserTableList({"user_story_main", "user_story_chara", "user_story_event"});
    // Without a queue no reply would ever come, so the base step is called directly here and the
    // menu works with the rows already held.
    if (AccessMonoManager* queue = AccessMonoManager::Current()) {
        queue->AccessSet(fetch, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    } else {
        AppDebug::LogWarning("no request queue: the story menu shows the story rows held");
        PanelController::ViewActionPrep();
    }
}

void StorySelectPanelController::ViewActionWillAppear() {
    Handle<StorySelectPanelController> self(this);
    // Ties a button to a member function. The panel is looked up and checked for Busy at the time
    // of the tap, so a second tap during a transition does nothing.
    auto bind = [self](ButtonComponent* b, void (StorySelectPanelController::*on)()) {
        if (b != nullptr)
            b->BtnInit([self, on] {
                if (auto* c = self.Get(); c && !c->Busy()) (c->*on)();
            });
    };
    bind(btnMainStory.Get(), &StorySelectPanelController::OnClick_btnMainStory);
    bind(btnEventStory.Get(), &StorySelectPanelController::OnClick_btnEventStory);
    bind(btnCharaStory.Get(), &StorySelectPanelController::OnClick_btnCharaStory);
    const UserDataPack& user = UserDataPack::instance();
    // A kind of story is open once the player holds at least one row of it. An empty table
    // disables the button and shows its lock mark.
    ButtonSetEnable(btnMainStory.Get(), objMainStoryLockMark.Get(), !user.storyMain().empty());
    ButtonSetEnable(btnEventStory.Get(), objEventStoryLockMark.Get(), !user.storyEvent().empty());
    ButtonSetEnable(btnCharaStory.Get(), objCharaStoryLockMark.Get(), !user.storyChara().empty());
    // A favourite team without a card shows no one and plays nothing.
    if (CharaStandBalloonDataView* stand = standBalloon.Get()) {
        if (charaId > 0) stand->ShowStandChara(charaId, cueName);
        else stand->object()->SetActive(false);
    }
    StoryPanelBase::ViewActionWillAppear();
}

void StorySelectPanelController::OnClick_btnMainStory() {
    // The 1 is the part id: the chapter panel reads it back from the option, looks up that part
    // and filters Chapters() by it.
    NextPanel(std::make_shared<StoryMainStoryChapterSelectPanelDisplayOption>(1));
}
void StorySelectPanelController::OnClick_btnEventStory() {
    NextPanel(std::make_shared<StoryEventStoryChapterSelectPanelDisplayOption>());
}
void StorySelectPanelController::OnClick_btnCharaStory() {
    NextPanel(std::make_shared<StoryCharaSelectPanelDisplayOption>());
}
void StorySelectPanelController::OnClick_btnCrossStory() {
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("クロスストーリー", "未実装", std::function<void()>{});
}

// ---- main story ------------------------------------------------------------

void StoryMainStoryChapterSelectPanel::ViewActionPrep() {
    CardPanels::BindBack(this, btnBack.Get());
    auto option = std::dynamic_pointer_cast<StoryMainStoryChapterSelectPanelDisplayOption>(panelDispOpt());
    // An option that is absent or of another type gives id 0. If no part has that id the record
    // stays null, and both the downloads here and the background later are skipped.
    pathTargetPartId = option ? option->id : 0;
    auto table = StoryMasterTables::instance().storyMainPart();
    const auto* part = table ? table->Find(pathTargetPartId) : nullptr;
    mstStoryMainPartData = part ? *part : nullptr;
    // Adds the part's background pictures to the panel's own pre-download, before the base step is
    // called. ViewActionInstantiate hands the same list to the background view, so the two must
    // use the same record.
    if (mstStoryMainPartData && option)
        if (std::shared_ptr<ResourceDownLoad> keeper = option->preDownload()->keeper())
            for (const std::string& p : mstStoryMainPartData->bgImgList())
                if (StoryNames::CheckName("story picture", p))
                    keeper->AddImage(p, DEFINE_APP::ACCESS::LOADER_TYPE::None);
    StoryPanelBase::ViewActionPrep();
}

void StoryMainStoryChapterSelectPanel::ViewActionInstantiate() {
    if (mstStoryMainPartData)
        if (StoryBgAnimationView* bg = bgAnimationView.Get()) bg->Init(mstStoryMainPartData->bgImgList());
    // Old rows go first; otherwise a second build would add its rows beneath them.
    ClearRows();
    for (const ChapterRow& c : Chapters(pathTargetPartId)) {
        const int32_t chapterId = c.chapter->chapter_id;
        Handle<StoryMainStoryChapterSelectPanel> self(this);
        // The chapter's whole title goes in as the number and the name stays empty, which makes
        // AddRow give the title the full plate width. The id is copied into the tap function
        // because the loop's entry no longer exists when the tap comes.
        AddRow(c.chapter->chapter_name, "", c.badge, false, false, [self, chapterId] {
            if (auto* p = self.Get())
                p->OpenPanel(std::make_shared<StoryMainStoryEpisodeSelectPanelDisplayOption>(chapterId));
        });
    }
    StoryPanelBase::ViewActionInstantiate();
}

void StoryMainStoryEpisodeSelectPanel::ViewActionPrep() {
    CardPanels::BindBack(this, btnBack.Get());
    auto option = std::dynamic_pointer_cast<StoryMainStoryEpisodeSelectPanelDisplayOption>(panelDispOpt());
    // Works like the chapter panel's prep, one level down: the option's id is a chapter id, and
    // the chapter record supplies the pictures for both the download and the background.
    pathTargetChapterId = option ? option->id : 0;
    auto table = StoryMasterTables::instance().storyMainChapter();
    const auto* chapter = table ? table->Find(pathTargetChapterId) : nullptr;
    mstStoryMainChapterData = chapter ? *chapter : nullptr;
    if (mstStoryMainChapterData && option)
        if (std::shared_ptr<ResourceDownLoad> keeper = option->preDownload()->keeper())
            for (const std::string& p : mstStoryMainChapterData->bgImgList())
                if (StoryNames::CheckName("story picture", p))
                    keeper->AddImage(p, DEFINE_APP::ACCESS::LOADER_TYPE::None);
    StoryPanelBase::ViewActionPrep();
}

void StoryMainStoryEpisodeSelectPanel::ViewActionInstantiate() {
    if (mstStoryMainChapterData)
        if (StoryBgAnimationView* bg = bgAnimationView.Get()) bg->Init(mstStoryMainChapterData->bgImgList());
    AppMgrs::notice().ShowNotice({});
    ClearRows();
    for (const Listed& e : MainEpisodes(pathTargetChapterId)) {
        // The cast holds because MainEpisodes puts nothing but main episode records into its list.
        const auto* episode = static_cast<const MstStoryMainEpisodeData*>(e.record.get());
        const int32_t id = episode->main_story_id;
        AddRow(NumberText(episode->story_no), episode->story_name, e.badge, false, false,
               [id] { UtilMain::AdventureStart(UtilMain::STORY_TYPE::MAIN, id, {}); });
    }
    StoryPanelBase::ViewActionInstantiate();
}

// ---- character stories -----------------------------------------------------

void StoryCharaSelectPanelController::ViewActionInstantiate() {
    CardPanels::BindBack(this, btnBack.Get());
    // SetViewFilter applies isAll and then flips it, so between calls the field holds the next
    // filter, not the current one. First build: false is applied (owned only) and true is left. On
    // a rebuild, true is flipped back to false here, so the same filter is applied again.
    if (built) {
        // Built again with its state kept: the same sort and filter.
        isAll = !isAll;
    } else {
        sortType = CHARA_SORT_TYPE::CHARA_ID;
        isAll = false;
        built = true;
    }
    Handle<StoryCharaSelectPanelController> self(this);
    if (ButtonComponent* b = btnSort.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickSort();
        });
    if (ButtonComponent* b = btnOpenedSort.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->SetViewFilter();
        });
    // The order matters: the cells must exist before they can be sorted, and the filter comes last
    // because new cells start out visible and the gaps have to be closed after hiding some.
    CreateCharaList();
    SortedList(sortType);
    SetViewFilter();
    StoryPanelBase::ViewActionInstantiate();
}

// Rebuilds the grid from the current data. cells and cellViews run in parallel, with the same
// index for the same character, and other methods rely on that. Without a grid object cellViews
// stays empty, which is why their loops check both sizes.
void StoryCharaSelectPanelController::CreateCharaList() {
    for (const Handle<SceneObject>& v : cellViews)
        if (SceneObject* o = v.Get()) o->Destroy();
    cellViews.clear();
    cells = GridCells();
    SceneObject* grid = parent.Get();
    if (grid == nullptr) return;
    MasterTables& mst = MasterTables::instance();
    for (const GridCell& c : cells) {
        auto chara = MasterTables::instance().chara() ? MasterTables::instance().chara()->Find(c.charaId) : nullptr;
        const std::string name = chara ? (*chara)->charaFullName() : std::to_string(c.charaId);
        ButtonComponent* b = FlatButton("CharaCell" + std::to_string(c.charaId), grid, 0, 0, 150, 220, "",
                                        c.isHave ? Color{0.98f, 0.96f, 0.92f, 1} : Color{0.6f, 0.6f, 0.65f, 1}, 18);
        // Characters not owned show their default card's picture.
        int32_t cardId = chara ? (*chara)->default_image_card_id : 0;
        // An owned character's chosen card replaces the default one, but only if its id is above
        // 0. If neither gives an id, the cell is built without loading a picture.
        if (c.isHave)
            if (auto have = UserDataPack::instance().chara().find(c.charaId);
                have != UserDataPack::instance().chara().end())
                if (have->second->image_card_id() > 0) cardId = have->second->image_card_id();
        GameImageView* picture = Picture("Picture", b->object(), 0, 20, 130, 170);
        if (cardId > 0) picture->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_LONG, cardId);
        Label("TxtName", b->object(), 0, -90, 146, 36, name, 16, kInk);
        if (!c.isHave) Badge("ObjLock", b->object(), 0, 20, 90, 30, "未所持", Color{0.3f, 0.3f, 0.35f, 0.9f}, 14);
        const int32_t id = c.charaId;
        Handle<StoryCharaSelectPanelController> self(this);
        // Cells of characters not owned can be tapped too; the episode panel then falls back to
        // the default card.
        b->BtnInit([self, id] {
            if (auto* p = self.Get(); p && !p->Busy()) p->OnSelectChara(id);
        });
        cellViews.emplace_back(b->object());
    }
    (void)mst;
    Place();
}

// Lays out the visible cells in rows of seven. k counts only these, so hidden cells leave no gap.
// For k = 8 the column is 1 and the row is 1, giving x = -480 + 160 = -320 and y = 130 - 230 =
// -100.
void StoryCharaSelectPanelController::Place() {
    int32_t k = 0;
    for (size_t i = 0; i < cells.size() && i < cellViews.size(); ++i) {
        SceneObject* o = cellViews[i].Get();
        if (o == nullptr || !o->activeSelf()) continue;
        o->rect()->SetAnchoredPosition(
            {-480.0f + 160.0f * static_cast<float>(k % 7), 130.0f - 230.0f * static_cast<float>(k / 7)});
        ++k;
    }
}

// Sorts the cells and brings their views into the same order, without building them anew.
void StoryCharaSelectPanelController::SortedList(CHARA_SORT_TYPE type) {
    // Sort moves only the cells, so each view is remembered together with its cell and found again
    // by character id. The ids must be unique: a repeated one would push its views more than once
    // and break the shared index.
    std::vector<std::pair<GridCell, Handle<SceneObject>>> paired;
    for (size_t i = 0; i < cells.size() && i < cellViews.size(); ++i) paired.emplace_back(cells[i], cellViews[i]);
    std::vector<GridCell> keys = cells;
    Sort(keys, type);
    cells = keys;
    cellViews.clear();
    for (const GridCell& c : cells)
        for (const auto& [cell, view] : paired)
            if (cell.charaId == c.charaId) {
                cellViews.push_back(view);
                if (SceneObject* o = view.Get()) o->SetSiblingIndex(static_cast<int32_t>(cellViews.size() - 1));
            }
    if (Text* t = txtSortName.Get()) t->SetText(SortName(type));
    sortType = type;
    // Needed after a change of order as well, because positions are set by hand and do not follow
    // from the sibling index.
    Place();
}

void StoryCharaSelectPanelController::OnClickSort() {
    // Switches between two orders, id and trust. Any current type other than id leads back to id,
    // and POWER is never chosen here.
    SortedList(sortType == CHARA_SORT_TYPE::CHARA_ID ? CHARA_SORT_TYPE::TRUST_RANK : CHARA_SORT_TYPE::CHARA_ID);
}

// Applies the filter held in isAll, then flips it for the next tap. With isAll true the label
// reads "すべて", all cells show and false is left; the next tap then hides the characters not owned.
void StoryCharaSelectPanelController::SetViewFilter() {
    if (Text* t = txtFilterName.Get()) t->SetText(isAll ? "すべて" : "解放済みのみ");
    for (size_t i = 0; i < cells.size() && i < cellViews.size(); ++i)
        if (SceneObject* o = cellViews[i].Get()) o->SetActive(isAll || cells[i].isHave);
    isAll = !isAll;
    // Runs after the active flags have changed, since Place skips inactive cells when it counts
    // positions.
    Place();
}

void StoryCharaSelectPanelController::OnSelectChara(int32_t id) {
    OpenPanel(std::make_shared<StoryCharaEpisodeSelectPanelDisplayOption>(id));
}

void StoryCharaEpisodeSelectPanelController::ViewActionPrep() {
    CardPanels::BindBack(this, btnBack.Get());
    auto option = std::dynamic_pointer_cast<StoryCharaEpisodeSelectPanelDisplayOption>(panelDispOpt());
    charaId = option ? option->id : 0;
    // A character the player does not own stands with its default card.
    int32_t imageCard = 0;
    // The player's chosen card comes first, and the default card steps in when the character is
    // not owned or the chosen id is 0 or less. If the character is unknown as well, 0 is passed
    // on.
    if (auto have = UserDataPack::instance().chara().find(charaId); have != UserDataPack::instance().chara().end())
        imageCard = have->second->image_card_id();
    if (imageCard <= 0)
        if (auto table = MasterTables::instance().chara())
            if (const auto* chara = table->Find(charaId)) imageCard = (*chara)->default_image_card_id;
    CharaStandData data;
    if (CharaStandBalloonDataView* stand = standBalloon.Get())
        stand->Init(PLAY_TYPE, ACTION_TYPE, charaId, imageCard, data);
    // Card and cue are taken from what Init filled in, not from the id passed to it.
    cardId = data.cardId;
    cueName = data.cueName;
    if (option) data.AddDownloads(*option->preDownload(), true);
    StoryPanelBase::ViewActionPrep();
}

void StoryCharaEpisodeSelectPanelController::ViewActionInstantiate() {
    ClearRows();
    const std::vector<CharaEpisode> episodes = CharaEpisodes(charaId);
    for (const CharaEpisode& e : episodes) {
        const int32_t id = e.story->chara_story_id;
        AddRow(e.numberText, e.story->story_name, e.badge, false, false,
               [id] { UtilMain::AdventureStart(UtilMain::STORY_TYPE::CHARA, id, {}); });
    }
    // The notice text is built hidden, so it is switched both ways here: shown when the player
    // holds no story of this character, hidden otherwise.
    if (Text* alert = txtAlert.Get()) alert->object()->SetActive(episodes.empty());
    AppMgrs::notice().ShowNotice({});
    StoryPanelBase::ViewActionInstantiate();
}

void StoryCharaEpisodeSelectPanelController::ViewActionWillAppear() {
    // Prep only readied the stand; the character is shown here, when the panel is about to appear,
    // with the cue kept from that step.
    if (CharaStandBalloonDataView* stand = standBalloon.Get()) stand->ShowStandChara(charaId, cueName);
    StoryPanelBase::ViewActionWillAppear();
}

// ---- event stories ---------------------------------------------------------

void StoryEventStoryChapterSelectPanelController::ViewActionInstantiate() {
    CardPanels::BindBack(this, btnBack.Get());
    ClearRows();
    for (const EventRow& e : Events()) {
        const int32_t id = e.event->event_id;
        Handle<StoryEventStoryChapterSelectPanelController> self(this);
        // Here the number is empty and the title goes into the name slot, the reverse of the
        // chapter rows. Events without player rows are listed as well and carry their running or
        // closed mark.
        AddRow("", e.event->title, e.badge, e.lock, e.close, [self, id] {
            if (auto* p = self.Get())
                p->OpenPanel(std::make_shared<StoryEventStoryEpisodeSelectPanelDisplayOption>(id));
        });
    }
    StoryPanelBase::ViewActionInstantiate();
}

void StoryEventStoryEpisodeSelectPanelController::ViewActionPrep() {
    CardPanels::BindBack(this, btnBack.Get());
    auto option = std::dynamic_pointer_cast<StoryEventStoryEpisodeSelectPanelDisplayOption>(panelDispOpt());
    eventId = option ? option->id : 0;
    // Fetched once and kept, so the pictures downloaded here and the rows built in
    // ViewActionInstantiate come from the same list.
    storyEventList = EventEpisodes(eventId);
    // The list is in descending order, so the front entry is the held episode with the highest
    // story_no, and its pictures become the background. The check for an empty list must come
    // before front().
    if (!storyEventList.empty() && option)
        if (std::shared_ptr<ResourceDownLoad> keeper = option->preDownload()->keeper())
            for (const std::string& p : storyEventList.front().story->bgImgList())
                if (StoryNames::CheckName("story picture", p))
                    keeper->AddImage(p, DEFINE_APP::ACCESS::LOADER_TYPE::None);
    StoryPanelBase::ViewActionPrep();
}

void StoryEventStoryEpisodeSelectPanelController::ViewActionInstantiate() {
    if (!storyEventList.empty())
        if (StoryBgAnimationView* bg = bgAnimationView.Get()) bg->Init(storyEventList.front().story->bgImgList());
    ClearRows();
    // The rows come from the list stored by the prep step and are not queried again, so that step
    // has to run first.
    for (const EventEpisode& e : storyEventList) {
        const int32_t id = e.story->event_story_id;
        AddRow(NumberText(e.story->story_no), e.name, e.badge, e.lock, e.close,
               [id] { UtilMain::AdventureStart(UtilMain::STORY_TYPE::EVENT, id, {}); });
    }
    AppMgrs::notice().ShowNotice({});
    StoryPanelBase::ViewActionInstantiate();
}

// ---- field tables ----------------------------------------------------------

#define STORY_PANEL_FIELDS(Type) \
    const FieldTable& Type::Fields() { \
        static const FieldTable table = FieldTableOf<Type>(#Type); \
        return table; \
    }
// Each use defines Fields() for one panel. The table carries just the type's name, with no field
// added, and is built once, on the first call.
STORY_PANEL_FIELDS(StorySelectPanelController)
STORY_PANEL_FIELDS(StoryMainStoryChapterSelectPanel)
STORY_PANEL_FIELDS(StoryMainStoryEpisodeSelectPanel)
STORY_PANEL_FIELDS(StoryCharaSelectPanelController)
STORY_PANEL_FIELDS(StoryCharaEpisodeSelectPanelController)
STORY_PANEL_FIELDS(StoryEventStoryChapterSelectPanelController)
STORY_PANEL_FIELDS(StoryEventStoryEpisodeSelectPanelController)
#undef STORY_PANEL_FIELDS

// ---- templates -------------------------------------------------------------

namespace {

// `title` empty: the panel stands under the shell's full header, which
// brings the title and the back button, so only the backdrop is drawn.
template <class C>
C* Frame(SceneObject* root, const std::string& title, bool list, bool pan) {
    // The flags are ordinary run-time arguments, so every branch is compiled for each C: a
    // controller needs the back button, background, list and alert members even if its flags leave
    // them unset.
    auto* ctrl = root->AddComponent<C>();
    if (title.empty()) {
        CardPanels::Backdrop(root);
    } else {
        CardPanels::Chrome chrome = CardPanels::Decorate(root);
        chrome.title->SetText(title);
        ctrl->btnBack = chrome.back;
    }
    if (pan) {
        SceneObject* bg = Box("StoryBgAnimationView", root, 0, -35, 1200, 680);
        // Clips the pictures, which are wider than this window and are drawn twice side by side.
        bg->AddComponent<RectMask2D>();
        auto* view = bg->AddComponent<StoryBgAnimationView>();
        view->rtImageViewParent = Handle<SceneObject>(Fill("ImageViewParent", bg));
        ctrl->bgAnimationView = Handle<StoryBgAnimationView>(view);
    }
    if (list) {
        SceneObject* area = Box("ScrollView", root, 150, -40, 700, 640);
        area->AddComponent<RectMask2D>();
        // A fully transparent image that still receives touches, so a drag that begins between two
        // rows also reaches the scroll area.
        Image* hit = area->AddComponent<Image>();
        hit->SetColor(Color{0, 0, 0, 0});
        hit->SetRaycastTarget(true);
        // Hangs from the top edge and starts almost without height; AddRow enlarges it downwards
        // as rows come in.
        SceneObject* content = Box("Content", area, 0, 0, 700, 10);
        content->rect()->SetAnchorMin({0.5f, 1});
        content->rect()->SetAnchorMax({0.5f, 1});
        content->rect()->SetPivot({0.5f, 1});
        content->rect()->SetAnchoredPosition({0, 0});
        auto* scroll = area->AddComponent<ScrollRect>();
        scroll->content = content->rect();
        scroll->horizontal = false;
        ctrl->listContent = Handle<SceneObject>(content);
        Text* alert = Label("TxtAlert", root, 150, 0, 600, 60, "読めるストーリーはまだありません", 26, kInk);
        alert->object()->SetActive(false);
        ctrl->txtAlert = alert;
    }
    return ctrl;
}

SceneObject* BuildMenu(SceneObject* parent) {
    SceneObject* root = Fill("StorySelectPanel", parent);
    auto* ctrl = Frame<StorySelectPanelController>(root, "", false, false);
    // Right of the sidebar's handle at the left edge.
    ctrl->standBalloon =
        CardViewKit::Nested<CharaStandBalloonDataView>(CharaStandBalloonDataView::kPrefabPath, root, -270, -40);
    // Describes one button of the menu. The two member pointers say which controller handles
    // receive the button and its lock mark, so a single loop can build all the doors.
    struct Door {
        const char* name;
        const char* caption;
        float y;
        Color color;
        Handle<ButtonComponent> StorySelectPanelController::*button;
        Handle<SceneObject> StorySelectPanelController::*lock;
    };
    const Door doors[] = {
        {"BtnMainStory", "メインストーリー", 170, Color{0.86f, 0.45f, 0.6f, 1},
         &StorySelectPanelController::btnMainStory, &StorySelectPanelController::objMainStoryLockMark},
        {"BtnEventStory", "イベントストーリー", 0, Color{0.38f, 0.55f, 0.86f, 1},
         &StorySelectPanelController::btnEventStory, &StorySelectPanelController::objEventStoryLockMark},
        {"BtnCharaStory", "キャラクターストーリー", -170, Color{0.35f, 0.72f, 0.5f, 1},
         &StorySelectPanelController::btnCharaStory, &StorySelectPanelController::objCharaStoryLockMark},
    };
    for (const Door& d : doors) {
        ButtonComponent* b = FlatButton(d.name, root, 250, d.y - 30, 520, 140, d.caption, d.color, 34);
        // Writes through the member pointer. ViewActionWillAppear later reads these handles to
        // bind the taps and to set the locks, and so the mark can start hidden here.
        ctrl->*d.button = b;
        SceneObject* lock =
            Badge("ObjLockMark", b->object(), 200, 40, 90, 36, "未解放", Color{0.2f, 0.2f, 0.2f, 0.9f}, 14);
        lock->SetActive(false);
        ctrl->*d.lock = Handle<SceneObject>(lock);
    }
    return root;
}

SceneObject* BuildChapters(SceneObject* parent) {
    SceneObject* root = Fill("StoryMainStoryChapterSelectPanel", parent);
    Frame<StoryMainStoryChapterSelectPanel>(root, "メインストーリー", true, true);
    return root;
}

SceneObject* BuildEpisodes(SceneObject* parent) {
    SceneObject* root = Fill("StoryMainStoryEpisodeSelectPanel", parent);
    Frame<StoryMainStoryEpisodeSelectPanel>(root, "メインストーリー", true, true);
    return root;
}

SceneObject* BuildCharaGrid(SceneObject* parent) {
    SceneObject* root = Fill("StoryCharaSelectPanel", parent);
    auto* ctrl = Frame<StoryCharaSelectPanelController>(root, "キャラクターストーリー", false, false);
    // Both buttons are made with an empty caption. The label handles stored below let SortedList
    // and SetViewFilter write the current order and filter into them.
    ButtonComponent* sort = FlatButton("BtnSort", root, 300, 270, 200, 52, "", Color{0.45f, 0.45f, 0.6f, 1}, 20);
    ctrl->btnSort = sort;
    ctrl->txtSortName = ButtonLabel(sort);
    ButtonComponent* filter =
        FlatButton("BtnOpenedSort", root, 510, 270, 200, 52, "", Color{0.45f, 0.45f, 0.6f, 1}, 20);
    ctrl->btnOpenedSort = filter;
    ctrl->txtFilterName = ButtonLabel(filter);
    ctrl->parent = Handle<SceneObject>(Box("Grid", root, 0, -40, 1160, 620));
    return root;
}

SceneObject* BuildCharaEpisodes(SceneObject* parent) {
    SceneObject* root = Fill("StoryCharaStoryEpisodeSelectPanel", parent);
    auto* ctrl = Frame<StoryCharaEpisodeSelectPanelController>(root, "キャラクターストーリー", true, false);
    ctrl->standBalloon =
        CardViewKit::Nested<CharaStandBalloonDataView>(CharaStandBalloonDataView::kPrefabPath, root, -380, -40);
    return root;
}

SceneObject* BuildEvents(SceneObject* parent) {
    SceneObject* root = Fill("StoryEventStoryChapterSelectPanel", parent);
    Frame<StoryEventStoryChapterSelectPanelController>(root, "イベントストーリー", true, false);
    return root;
}

SceneObject* BuildEventEpisodes(SceneObject* parent) {
    SceneObject* root = Fill("StoryEventStoryEpisodeSelectPanel", parent);
    Frame<StoryEventStoryEpisodeSelectPanelController>(root, "イベントストーリー", true, true);
    return root;
}

}  // namespace

void StorySelectPanels::RegisterTemplates(TemplateRegistry& templates) {
    // The menu and the character episode panel nest this view by its path, so its template is
    // registered along with theirs.
    CharaStandBalloonDataView::RegisterTemplate(templates);
    using P = DEFINE_APP::PANEL_ID;
    // Pairs a panel id with the function that builds it under a given parent and returns its root.
    // A new panel needs a row here, or its path gets no template from this method.
    const std::pair<P, SceneObject* (*)(SceneObject*)> builders[] = {
        {P::STORY_SELECT, BuildMenu},
        {P::STORY_MAIN_STORY_CHAPTER_SELECT, BuildChapters},
        {P::STORY_MAIN_STORY_EPISODE_SELECT, BuildEpisodes},
        {P::STORY_CHARA_STORY_SELECT, BuildCharaGrid},
        {P::STORY_CHARA_STORY_EPISODE_SELECT, BuildCharaEpisodes},
        {P::STORY_EVENT_STORY_CHAPTER_SELECT, BuildEvents},
        {P::STORY_EVENT_STORY_EPISODE_SELECT, BuildEventEpisodes},
    };
    for (const auto& [id, build] : builders) {
        const std::string path = DEFINE_PREFAB::GetPanelPath(id);
        // A path that is already registered keeps its template, so for these panels a repeated
        // call changes nothing and an earlier registration wins.
        if (!templates.Contains(path)) templates.Register(path, build);
    }
}
