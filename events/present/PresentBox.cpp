/*
 * Fetches the player's presents, shows them by tab and page, and sends the ids to receive. The
 * list reply fills presentList, and SetShowList derives the visible page from it with nowTab,
 * nowPage and displayCountPerPage. Handlers therefore change that state first and call SetShowList
 * afterwards. A receive reply replaces presentList as a whole and opens a modal with what was
 * received. The history modal sends its own request and shares only the row type and FillList with
 * the box. Request callbacks hold a Handle to their controller and do nothing once it no longer
 * resolves.
 */
#include "events/present/PresentBox.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/define/DefineMessage.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "events/EventViewKit.h"
#include "events/EventsApi.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/itemlookup/ItemLookup.h"
#include "net/badge/BadgeManager.h"
#include "net/notice/NoticeManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"
#include "ui/list/TabController.h"

namespace MSG = DEFINE_MESSAGE::PRESENTBOX;

// The constructor is private, so std::make_shared cannot reach it; the object is created with new
// inside this member instead.
std::shared_ptr<PresentBoxModalDisplayOption> PresentBoxModalDisplayOption::Make() {
    auto o = std::shared_ptr<PresentBoxModalDisplayOption>(new PresentBoxModalDisplayOption());
    o->Setup(nullptr, nullptr);
    return o;
}

std::shared_ptr<PresentHistoryModalDisplayOption> PresentHistoryModalDisplayOption::Make() {
    auto o = std::shared_ptr<PresentHistoryModalDisplayOption>(new PresentHistoryModalDisplayOption());
    o->Setup(nullptr, nullptr);
    return o;
}

// Takes the list by value and moves it into the option, so the modal reads its own copy and does
// not depend on the caller's vector.
std::shared_ptr<PresentReceivedModalDisplayOption> PresentReceivedModalDisplayOption::Make(
    std::vector<PresentDataInfo> list) {
    auto o = std::shared_ptr<PresentReceivedModalDisplayOption>(new PresentReceivedModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->list = std::move(list);
    return o;
}

namespace {

using EventViewKit::SetActive;
using EventViewKit::SetText;

// Fills a list with one row per present; the row callback is given the view.
template <class Row>
void FillList(DataViewListComponent* list, const std::vector<PresentDataInfo>& presents,
              std::function<void(Row*, const PresentDataInfo&)> init) {
    // A template without a list component simply shows no rows.
    if (list == nullptr) return;
    // The row callback is set before InitData hands over the presents. It captures init by value
    // because it can run after FillList has returned. The pointer form of any_cast gives null on
    // another type instead of throwing, so a mismatched view or element is skipped.
    list->InitSetting(Row::kPrefabPath, [init](BaseDataView* view, const std::any& data) {
        auto* row = dynamic_cast<Row*>(view);
        const auto* present = std::any_cast<PresentDataInfo>(&data);
        if (row != nullptr && present != nullptr) {
            init(row, *present);
            row->object()->SetActive(true);
        }
    });
    list->InitData(presents);
}

}  // namespace

// ---- rows ----

std::string PresentDataView::DateText(const PresentDataInfo& present) {
    // Received is tested first, so a history row that also had a deadline shows the day it was
    // received and not the deadline.
    if (present.isReceived()) return Format("獲得日時：{0}", present.received_at);
    if (!present.hasDeadline()) return std::string(MSG::MESSAGE_UNLIMITED);
    return Format("受け取り期限：{0}", present.expired_at);
}

// Fills one row for both the box and the history. The button's callback keeps a copy of the id,
// since the present reference is good only during this call. A received present hides the button,
// and an empty onReceive makes a press do nothing.
void PresentDataView::Init(const PresentDataInfo& present, std::function<void(int32_t)> onReceive) {
    presentId = present.present_id;
    const int32_t id = present.present_id;
    if (ButtonComponent* b = receiveBtn.Get()) {
        b->BtnInit([onReceive, id] {
            if (onReceive) onReceive(id);
        });
        b->object()->SetActive(!present.isReceived());
    }
    EventViewKit::ShowItemIcon(itemInfoView, present.item_type, present.item_id, present.item_qty, false);
    SetText(txtItem, ITEM::GetDisplayCount(static_cast<DEFINE_APP::ITEM_TYPE>(present.item_type), present.item_id,
                                           present.item_qty, DEFINE_APP::ITEM_DISPLAY_TYPE::NAME_QTY));
    SetText(txtMessage, present.message);
    SetText(txtDate, DateText(present));
}

void PresentReceivedDataView::Init(const PresentDataInfo& present) {
    EventViewKit::ShowItemIcon(itemInfoView, present.item_type, present.item_id, present.item_qty, false);
    const auto type = static_cast<DEFINE_APP::ITEM_TYPE>(present.item_type);
    // An item without a name in the lookup gets a blank name; its icon and count are still set.
    SetText(txtName, ITEM::GetItemName(type, present.item_id).value_or(""));
    SetText(txtCount,
            ITEM::GetDisplayCount(type, present.item_id, present.item_qty, DEFINE_APP::ITEM_DISPLAY_TYPE::TIMES_QTY));
}

// ---- the box ----

void PresentBoxModalController::ViewActionWillAppear() {
    // Callbacks keep this handle and not a bare this, because a reply can arrive after the modal
    // is gone.
    Handle<PresentBoxModalController> self(this);
    // The helper takes self by reference as it is used only during this call, while the callback
    // it installs copies the handle and may outlive it.
    auto bind = [&self](const Handle<ButtonComponent>& button, void (PresentBoxModalController::*handler)()) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, handler] {
                if (PresentBoxModalController* c = self.Get()) (c->*handler)();
            });
    };
    bind(btnPresentHistory, &PresentBoxModalController::OnClickPresentHistory);
    bind(btnAllReceive, &PresentBoxModalController::OnClickAllReceive);
    bind(btnPrePage, &PresentBoxModalController::OnClickBtnPrePage);
    bind(btnNextPage, &PresentBoxModalController::OnClickBtnNextPage);
    // The index is cast straight to PRESENT_TAB, so tabButtons must be in the order of the enum's
    // values.
    for (int32_t i = 0; i < 3; ++i) {
        if (ButtonComponent* b = tabButtons[static_cast<size_t>(i)].Get())
            b->BtnInit([self, i] {
                if (PresentBoxModalController* c = self.Get()) c->OnClickTab(static_cast<PRESENT_TAB>(i));
            });
    }
    if (TabChangeComponent* row = tabChange.Get()) row->ChangeTab(static_cast<int32_t>(nowTab));
    // Pager and message stay hidden until the reply, since before it an empty list does not yet
    // mean an empty box.
    SetActive(pageObj, false);
    if (Text* t = attentionText.Get()) t->object()->SetActive(false);
    EventsApi::Send("present/list", AppValue(), [self](const AppDataPtr& action) {
        if (PresentBoxModalController* c = self.Get()) c->OnListReply(action);
    });
    ModalController::ViewActionWillAppear();
}

// The shared gate of the tab, page, receive-all and history handlers, asked before they change any
// state.
bool PresentBoxModalController::Busy() const { return IsProcess(false, true, true); }

// A missing member reads as 0 and takes the same path as a bad value, so displayCountPerPage is at
// least 1 on return. Only the list reply sets it; a receive reply keeps the size.
void PresentBoxModalController::ReadPageSize(const AppDataPtr& action) {
    const AppDataPtr perPage = EventsApi::Member(action, "display_count_per_page");
    displayCountPerPage = perPage ? AppData::ToInt(perPage) : 0;
    if (displayCountPerPage < 1) {
        // Paging by zero would divide by it; one a page still shows everything.
        AppDebug::LogWarning("present/list: display_count_per_page " + std::to_string(displayCountPerPage) +
                                 " is below 1; one a page is shown",
                             AppDebug::LogType::Develop);
        displayCountPerPage = 1;
    }
}

// The page size has to be read before SetShowList, or the first page would be cut with the default
// of 1.
void PresentBoxModalController::OnListReply(const AppDataPtr& action) {
    ReadPageSize(action);
    for (PresentDataInfo& p : PresentDataInfo::ListFrom(EventsApi::Member(action, "present_data")))
        presentList.push_back(std::move(p));
    SetBadgeItem();
    PresentList::SortById(presentList);
    SetShowList();
}

// Works from the whole presentList, not the shown tab. It has to run again after the list changes,
// but not after a tab or page change.
void PresentBoxModalController::SetBadgeItem() {
    const std::array<bool, 3> shown = PresentList::Badges(presentList);
    for (size_t i = 0; i < 3; ++i) SetActive(badgeObj[i], shown[i]);
}

// Derives everything visible from presentList: the tab's filter first, then the page count of what
// is left, then the page itself. nowPage is not clamped here, so callers must bring it into range
// first.
void PresentBoxModalController::SetShowList() {
    const std::vector<PresentDataInfo> filtered = PresentList::Filter(presentList, nowTab);
    maxPage = PresentList::MaxPage(filtered.size(), displayCountPerPage);
    shownPage_ = PresentList::Page(filtered, nowPage, displayCountPerPage);
    CreatePresentView();
}

// Runs again on the same widgets for each tab, page or reply, so both branches set every part:
// what one hides or disables the other has to turn back on. An empty page does not refill the list
// but hides it behind the message.
void PresentBoxModalController::CreatePresentView() {
    ButtonComponent* all = btnAllReceive.Get();
    if (!shownPage_.empty()) {
        SetActive(scrollObj, true);
        if (all != nullptr) {
            all->SetGrayOut(false);
            all->SetEnabled(true);
        }
        // Must come before SetPager, which hides the pager again when there is one page; in the
        // other order a single page would show it.
        SetActive(pageObj, true);
        SetPager();
        if (Text* t = attentionText.Get()) t->object()->SetActive(false);
        Handle<PresentBoxModalController> self(this);
        FillList<PresentDataView>(presentListComponent.Get(), shownPage_,
                                  [self](PresentDataView* row, const PresentDataInfo& p) {
                                      row->Init(p, [self](int32_t id) {
                                          if (PresentBoxModalController* c = self.Get()) c->OnClickReceive(id);
                                      });
                                  });
        return;
    }
    if (Text* t = attentionText.Get()) {
        t->SetText(std::string(MSG::MESSAGE_NULL_RECEIVE_ITEM));
        t->object()->SetActive(true);
    }
    SetActive(scrollObj, false);
    SetActive(pageObj, false);
    if (all != nullptr) {
        all->SetGrayOut(true);
        all->SetEnabled(false);
    }
}

// On page 2 of 3 the label reads "2/3" and both buttons show; on page 3 of 3 the next button is
// hidden.
void PresentBoxModalController::SetPager() {
    if (maxPage == 1) SetActive(pageObj, false);
    if (ButtonComponent* b = btnPrePage.Get()) b->object()->SetActive(nowPage != PresentList::FIRST_PAGE_NUM);
    if (ButtonComponent* b = btnNextPage.Get()) b->object()->SetActive(nowPage != maxPage);
    SetText(pageTxtLabel, Format("{0}/{1}", nowPage, maxPage));
}

// Goes back to the first page before the rebuild, because the page reached in one tab may not
// exist in another. The scroll position is set last, when the new rows are in.
void PresentBoxModalController::OnClickTab(PRESENT_TAB tab) {
    if (Busy()) return;
    nowPage = PresentList::FIRST_PAGE_NUM;
    nowTab = tab;
    if (TabChangeComponent* row = tabChange.Get()) row->ChangeTab(static_cast<int32_t>(tab));
    SetShowList();
    if (ScrollRect* s = scrollRect.Get()) s->SetNormalizedPosition({1, 1});
}

void PresentBoxModalController::OnClickBtnPrePage() {
    if (Busy() || nowPage <= PresentList::FIRST_PAGE_NUM) return;
    --nowPage;
    SetShowList();
}

// The bound is checked here as well as by hiding the button. Before the first reply maxPage is 0,
// so no step is taken.
void PresentBoxModalController::OnClickBtnNextPage() {
    if (Busy() || nowPage >= maxPage) return;
    ++nowPage;
    SetShowList();
}

// Collects the ids of the shown page only, not of the tab or the box: with 23 presents and 10 a
// page, one press sends at most 10. An empty page sends no request.
void PresentBoxModalController::OnClickAllReceive() {
    if (Busy()) return;
    std::vector<int32_t> ids;
    for (const PresentDataInfo& p : shownPage_) ids.push_back(p.present_id);
    if (!ids.empty()) Receive(std::move(ids));
}

// Goes through Receive as a list of one, so a single present and a page share the same request and
// reply handling.
void PresentBoxModalController::OnClickReceive(int32_t presentId) { Receive({presentId}); }

// Sends a map whose "ids" holds the list. The list is filled before it is moved into the map, as
// it must not be used afterwards.
void PresentBoxModalController::Receive(std::vector<int32_t> ids) {
    AppValue list = AppValue::NewList();
    for (int32_t id : ids) list.list()->emplace_back(id);
    AppValue params = AppValue::NewMap();
    params.map()->set("ids", std::move(list));
    Handle<PresentBoxModalController> self(this);
    EventsApi::Send("present/receive", std::move(params), [self](const AppDataPtr& action) {
        if (PresentBoxModalController* c = self.Get()) c->OnReceiveReply(action);
    });
}

// Reads two lists: "receive_data" is what was just received, and "present_data" is what the box
// holds now. presentList is cleared first, as appending to the old contents would keep received
// presents and repeat the rest.
void PresentBoxModalController::OnReceiveReply(const AppDataPtr& action) {
    presentList.clear();
    std::vector<PresentDataInfo> received = PresentDataInfo::ListFrom(EventsApi::Member(action, "receive_data"));
    PresentList::SortById(received);
    if (!received.empty()) {
        auto option = PresentReceivedModalDisplayOption::Make(std::move(received));
        // One way out: the list closes, then the notices the receive brought.
        option->action->clear();
        // The notices are shown from the close button's callback and not right away, so they wait
        // until the player closes the list of received presents.
        auto close = std::make_shared<ModalBtnOption>(
            "", DEFINE_APP::SE_ID::CANCEL,
            [](const std::shared_ptr<ModalDisplayOption>&) { NoticeManager::instance().ShowNotice(nullptr); }, true);
        close->SetModalDisplayOption(option);
        (*option->action)[BTN_TYPE::CANCEL] = close;
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
        BadgeManager::instance().RefreshChrome();
    } else if (ModalMonoManager* modal = AppMgrs::modal()) {
        // Nothing received still gets an answer, as a one-button message; the box is rebuilt below
        // in either case.
        modal->ShowOneBtnModal(std::string(MSG::TITLE_PRESENT_MODAL), std::string(MSG::MESSAGE_PRESENT_RESULT_NO_ITEM),
                               std::function<void()>());
    }
    for (PresentDataInfo& p : PresentDataInfo::ListFrom(EventsApi::Member(action, "present_data")))
        presentList.push_back(std::move(p));
    // The box may have shrunk, so the page shown before could now lie past the last one.
    nowPage = PresentList::FIRST_PAGE_NUM;
    SetBadgeItem();
    PresentList::SortById(presentList);
    SetShowList();
    // Asks the whole box, not the tab: the badge stays while presents remain under another tab.
    if (presentList.empty()) BadgeManager::instance().RemoveBadgePresentBox();
}

void PresentBoxModalController::OnClickPresentHistory() {
    if (Busy()) return;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(PresentHistoryModalDisplayOption::Make());
}

// ---- history ----

void PresentHistoryModalController::ViewActionWillAppear() {
    if (ScrollRect* s = scrollRect.Get()) s->SetNormalizedPosition({1, 1});
    // Only the text is set here; whether it shows is decided in OnLogReply, once the log is known.
    SetText(nullTxt, std::string(MSG::MESSAGE_NULL_SHOW_ITEM));
    Handle<PresentHistoryModalController> self(this);
    EventsApi::Send("present/receive/log", AppValue(), [self](const AppDataPtr& action) {
        if (PresentHistoryModalController* c = self.Get()) c->OnLogReply(action);
    });
    ModalController::ViewActionWillAppear();
}

// Missing members count as 0, so the info line is written in any case. "log_expire_timestamp" is
// used as a length in seconds, which Days turns into days, and not as a point in time.
void PresentHistoryModalController::OnLogReply(const AppDataPtr& action) {
    const AppDataPtr expire = EventsApi::Member(action, "log_expire_timestamp");
    const AppDataPtr storage = EventsApi::Member(action, "log_storage_limit");
    const int64_t seconds = expire ? AppData::ToLong(expire) : 0;
    const int32_t limit = storage ? AppData::ToInt(storage) : 0;
    SetText(infoTxt, Format(MSG::MESSAGE_HISTORY_INFO, PresentList::Days(seconds), limit));
    for (PresentDataInfo& p : PresentDataInfo::ListFrom(EventsApi::Member(action, "log_data")))
        logList.push_back(std::move(p));
    // Exactly one of the message and the scroll area is active after this. The entries keep the
    // reply's order; unlike the box, the history is not sorted.
    const bool any = !logList.empty();
    if (Text* t = nullTxt.Get()) t->object()->SetActive(!any);
    SetActive(scrollObj, any);
    if (any)
        FillList<PresentDataView>(listComponent.Get(), logList,
                                  [](PresentDataView* row, const PresentDataInfo& p) { row->Init(p, nullptr); });
}

// ---- received ----

void PresentReceivedModalController::ViewActionWillAppear() {
    SetText(infoTxt, std::string(MSG::MESSAGE_RECIEVE_RESULT));
    // Without an option of this type the modal shows an empty list. The rows come from the option
    // alone, so no request is sent.
    auto option = GetOption<PresentReceivedModalDisplayOption>();
    FillList<PresentReceivedDataView>(listComponent.Get(), option ? option->list : std::vector<PresentDataInfo>{},
                                      [](PresentReceivedDataView* row, const PresentDataInfo& p) { row->Init(p); });
    ModalController::ViewActionWillAppear();
}
