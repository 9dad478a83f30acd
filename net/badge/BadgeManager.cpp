/*
 * Keeps the latest badge counts and id lists in one process-wide object and answers from them
 * whether a mark is due. SetServerBadge updates this state from a server answer; the news and
 * exchange-shop marks are also compared with read marks in the local store, and the story and
 * exchange marks ask the installed IBadgeSources. Removing a badge changes the state at once, but
 * only cards and characters also send a request. Redrawing is a separate step that SetServerBadge
 * does not take.
 */
#include "net/badge/BadgeManager.h"

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/master/MasterDataPack.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"

namespace {

void LogDevelop(const std::string& message) {
    AppDebug::LogError("badge feed: " + message, AppDebug::LogType::Develop);
}

// Gives nullopt for null, maps, lists and values whose conversion throws, so one odd value in a
// badge block cannot abort the reading of the rest.
std::optional<int32_t> IntOf(const AppDataPtr& node) {
    if (!node || node->isNull() || node->isMap() || node->isArray()) return std::nullopt;
    try {
        return node->Int();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---- m_exchange_shop as the badge needs it ----

class ExchangeShopRow : public IShapeMasterData {
public:
    // A missing date becomes an empty string, which IsOpenNow takes as no limit on that side.
    explicit ExchangeShopRow(const AppDataPtr& row)
        : id(row ? row->GetInt("exchange_shop_id", 0) : 0),
          openDate(row ? row->GetString("open_date").value_or("") : ""),
          closeDate(row ? row->GetString("close_date").value_or("") : "") {}
    std::vector<AppValue> primaryKeys() const override { return {AppValue(id)}; }
    int32_t id;
    std::string openDate, closeDate;
};

// Ties the slot for the shaped shop table to the pack it is read from. The pack is held by
// reference and must outlive this object.
class BadgeTables {
public:
    explicit BadgeTables(MasterDataPack& pack) : pack(pack) {}
    MasterDataPack& pack;
    DataPack::Slot<DataPack::KV<int32_t, ExchangeShopRow>> exchangeShop;
};

// Both ends of the window are inclusive: a shop is open at exactly its open date and still open at
// exactly its close date. A date that is present but cannot be parsed counts as closed, unlike an
// empty one.
bool IsOpenNow(const ExchangeShopRow& row, DateTime now) {
    if (!row.openDate.empty()) {
        auto open = DateTime::TryParse(row.openDate);
        if (!open) {
            LogDevelop("m_exchange_shop " + std::to_string(row.id) + ": open_date is not a date");
            return false;
        }
        if (now < *open) return false;
    }
    if (!row.closeDate.empty()) {
        auto close = DateTime::TryParse(row.closeDate);
        if (!close) {
            LogDevelop("m_exchange_shop " + std::to_string(row.id) + ": close_date is not a date");
            return false;
        }
        if (now > *close) return false;
    }
    return true;
}

}  // namespace

std::vector<int32_t> DefaultBadgeSources::OpenExchangeShopIds() {
    std::vector<int32_t> ids;
    try {
        BadgeTables& t = MasterDataPack::instance().Extension<BadgeTables>();
        auto dict = t.pack.ShapeKV<int32_t, ExchangeShopRow>("m_exchange_shop", t.exchangeShop);
        if (!dict) return ids;
        // Read once, so that all shops in the table are judged at the same moment.
        const DateTime now = AppDateTime::Now();
        for (const auto& [id, row] : *dict)
            if (row && IsOpenNow(*row, now)) ids.push_back(row->id);
    } catch (const std::exception& e) {
        // The exception stops here; the caller gets the ids gathered before it, which may be none.
        LogDevelop(std::string("m_exchange_shop unreadable: ") + e.what());
    }
    return ids;
}

// ---------------------------------------------------------------- the feed

BadgeManager& BadgeManager::instance() {
    static BadgeManager single;
    return single;
}

BadgeManager::BadgeManager() : sources_(std::make_shared<DefaultBadgeSources>()) {}

void BadgeManager::SetSources(std::shared_ptr<IBadgeSources> sources) {
    // Falling back to the defaults on null keeps sources_ non-null, which sources() relies on when
    // it dereferences it.
    sources_ = sources ? std::move(sources) : std::make_shared<DefaultBadgeSources>();
}

IBadgeSources& BadgeManager::sources() const { return *sources_; }

// A null or empty block returns early and leaves all values as they were. In a block with content
// the two groups differ: a count whose key is absent drops to 0, while a list whose key is absent
// keeps its old ids.
void BadgeManager::SetServerBadge(const AppDataPtr& badge) {
    if (!badge || badge->isNull()) return;
    if (!badge->isMap()) {
        LogDevelop("the badge block is not an object; ignored");
        return;
    }
    if (badge->Count().value_or(0) == 0) return;

    const std::pair<const char*, int32_t*> counts[] = {{"present_box_count", &presentBoxCount_},
                                                       {"friend_approval_count", &friendApproval_},
                                                       {"friend_request_count", &friendRequest_},
                                                       {"mission_count", &missionCount_},
                                                       {"info_version", &infoVersion_}};
    for (const auto& [key, field] : counts) {
        if (!badge->ContainsKey(key)) {
            *field = 0;
            continue;
        }
        AppDataPtr list = badge->Item(key);
        std::optional<int32_t> value;
        // Counts arrive wrapped in a list and only the first element is used: [3, 9] gives 3. An
        // empty list or a bare number gives no value, so the old count stays.
        if (list && list->isArray() && list->Count().value_or(0) > 0) value = IntOf(list->Item(0));
        if (value) *field = *value;
        else LogDevelop(std::string("\"") + key + "\" is not a list starting with a count; kept");
    }

    const std::pair<const char*, std::vector<int32_t>*> lists[] = {{"card_ids", &cardIds_},
                                                                   {"chara_ids", &charaIds_},
                                                                   {"shop_badge_ids", &shopBadgeIds_},
                                                                   {"gacha_badge_ids", &gachaBadgeIds_}};
    for (const auto& [key, field] : lists) {
        if (!badge->ContainsKey(key)) continue;
        AppDataPtr list = badge->Item(key);
        if (!list || !list->isArray()) {
            LogDevelop(std::string("\"") + key + "\" is not a list; kept");
            continue;
        }
        // The new list replaces the old one instead of adding to it, so a present but empty list
        // clears the badge. Clearing comes after the type check so that a malformed value does not
        // wipe the ids.
        field->clear();
        for (const AppDataItem& e : list) {
            if (auto v = IntOf(e.value)) field->push_back(*v);
            else LogDevelop(std::string("\"") + key + "\": an element that is not an id was left out");
        }
    }
}

// With 4 in the local store and 5 from the server the mark shows; RemoveBadgeInfo then stores 5,
// and 5 < 5 turns it off.
bool BadgeManager::IsBadgeInfo() const { return AppKvsLocal::instance().infoVersion() < infoVersion_; }

bool BadgeManager::IsBadgeStoryMain() const { return sources().HasUnreadStory(BadgeStoryTable::Main); }
bool BadgeManager::IsBadgeStoryCharacter() const { return sources().HasUnreadStory(BadgeStoryTable::Chara); }
bool BadgeManager::IsBadgeStoryEvent() const { return sources().HasUnreadStory(BadgeStoryTable::Event); }
bool BadgeManager::IsBadgeStory() const { return IsBadgeStoryMain() || IsBadgeStoryCharacter() || IsBadgeStoryEvent(); }

// Looks only at the read list, not at whether the shop is open; IsBadgeExchange adds that by
// passing in open shops only.
bool BadgeManager::IsBadgeExchangeShop(int32_t exchangeShopId) const {
    const std::vector<int32_t>& read = AppKvsLocal::instance().readExchangeShopIds();
    return std::find(read.begin(), read.end(), exchangeShopId) == read.end();
}

bool BadgeManager::IsBadgeExchange() const {
    for (int32_t id : sources().OpenExchangeShopIds())
        if (IsBadgeExchangeShop(id)) return true;
    return false;
}

bool BadgeManager::ReadBadgeExchangeShop(int32_t exchangeShopId) {
    return AppKvsLocal::instance().ReadExchangeShop(exchangeShopId);
}

// Only the local count is cleared, so a later badge block with a positive present_box_count brings
// the mark back.
void BadgeManager::RemoveBadgePresentBox() {
    presentBoxCount_ = 0;
    UpdateChrome();
}

void BadgeManager::RemoveBadgeInfo() {
    AppKvsLocal::instance().setInfoVersion(infoVersion_);
    UpdateChrome();
}

void BadgeManager::RemoveBadgeCard(int32_t cardId) {
    auto it = std::find(cardIds_.begin(), cardIds_.end(), cardId);
    if (it == cardIds_.end()) return;
    // The request is sent only for an id found in the list, so opening the same card again sends
    // nothing more until a badge block restores it. The erase below removes duplicates of the id
    // as well.
    RemoveServerBadge("card", cardId);
    cardIds_.erase(std::remove(cardIds_.begin(), cardIds_.end(), cardId), cardIds_.end());
}

void BadgeManager::RemoveBadgeChara(int32_t charaId) {
    auto it = std::find(charaIds_.begin(), charaIds_.end(), charaId);
    if (it == charaIds_.end()) return;
    RemoveServerBadge("chara", charaId);
    charaIds_.erase(std::remove(charaIds_.begin(), charaIds_.end(), charaId), charaIds_.end());
}

// Leaves the local lists alone; callers drop the id themselves. Both callbacks are empty, so
// neither success nor failure of the call changes any state here.
void BadgeManager::RemoveServerBadge(const std::string& badgeType, int32_t id) {
    AccessMonoManager* queue = AccessMonoManager::Current();
    if (queue == nullptr) {
        LogDevelop("no request queue; the server is not told of the read " + badgeType + " badge");
        return;
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("badge_id", AppValue(id));
    params.map()->set("badge_type", AppValue(badgeType));
    auto access = ApiAccess::Create(
        DEFINE_APP::API::BADGE_REMOVE, std::move(params),
        [](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {}, [](const std::shared_ptr<Access>&) {});
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

// Each hook is optional, and a missing page or modal manager just skips its part. The home hook
// runs only while HOME_TOP is the current panel, because it is handed that panel's controller.
void BadgeManager::UpdateChrome() {
    if (hooks_.sidebar) hooks_.sidebar();
    if (PageMonoManager* page = AppMgrs::page();
        page != nullptr && page->currentPanelId() == DEFINE_APP::PANEL_ID::HOME_TOP && hooks_.homeTop)
        hooks_.homeTop(page->currentPanelCtrl());
    if (ModalMonoManager* modal = AppMgrs::modal(); modal != nullptr && hooks_.menuModal) {
        // Handles that no longer resolve are passed over. The hook answers true once it has
        // redrawn a menu modal, which ends the search, so at most one modal is redrawn per call.
        for (const Handle<ModalController>& h : modal->currentModalCtrl())
            if (ModalController* c = h.Get(); c != nullptr && hooks_.menuModal(c)) break;
    }
}
