/*
 * Turns notice payload nodes into the fields the modal options carry. The readers in NoticeRead
 * report a missing or unusable value as an empty optional, a null pointer or a shorter list, and
 * the option classes then keep their defaults or whatever they already held. Every Make follows
 * the same path: construct, choose the modal type, run Setup, then fill the fields from the
 * payload. The rank-up option also looks up stamina and friend limits in INoticeSources, and it
 * can be fed again later, as can the trust-rank option.
 */
#include "net/notice/options/NoticeModalOptions.h"

#include <exception>

#include "base/AppDebug.h"
#include "net/notice/NoticeSources.h"

namespace {

// Reached only when converting a value threw. Absent keys, nulls and nested containers are skipped
// without a log line.
void LogBad(const char* key, const std::exception& e) {
    AppDebug::LogError(std::string("notice payload: \"") + key + "\" left out: " + e.what(),
                       AppDebug::LogType::Develop);
}

// Null, objects and lists are sorted out before Int() is called, so they count as absent rather
// than as errors. Whatever Int() throws is left to the caller, which knows the key to log.
std::optional<int32_t> IntOf(const AppDataPtr& node) {
    if (!node || node->isNull() || node->isMap() || node->isArray()) return std::nullopt;
    return node->Int();
}

}  // namespace

namespace NoticeRead {

// The one gate to a keyed value: a null map, a node that is not an object and a missing key all
// give nullptr, so callers can chain lookups without checking each level. A key that holds JSON
// null can still give a node, which is why Int and Text test for null themselves.
AppDataPtr Child(const AppDataPtr& map, const char* key) {
    if (!map || !map->isMap() || !map->ContainsKey(key)) return nullptr;
    return map->Item(key);
}

std::optional<int32_t> Int(const AppDataPtr& map, const char* key) {
    AppDataPtr node = Child(map, key);
    if (!node) return std::nullopt;
    try {
        return IntOf(node);
    } catch (const std::exception& e) {
        LogBad(key, e);
        return std::nullopt;
    }
}

// An empty string that is present comes back as an empty string, not as nullopt, so a caller can
// tell it from a missing key.
std::optional<std::string> Text(const AppDataPtr& map, const char* key) {
    AppDataPtr node = Child(map, key);
    if (!node || node->isMap() || node->isArray()) return std::nullopt;
    const AppValue* stored = node->storedValue();
    if (stored != nullptr && stored->isNothing()) return std::nullopt;  // JSON null counts as absent
    std::optional<std::string> text = node->String();
    return text;
}

// Order is kept but positions are not, because skipped elements leave no gap: [3, null, 7] gives
// {3, 7}. The try sits inside the loop so that one bad element does not cost the ones after it.
std::vector<int32_t> IntList(const AppDataPtr& list) {
    std::vector<int32_t> out;
    if (!list || !list->isArray()) return out;
    for (const AppDataItem& e : list) {
        try {
            if (auto v = IntOf(e.value)) out.push_back(*v);
        } catch (const std::exception& ex) {
            LogBad("list element", ex);
        }
    }
    return out;
}

// A scalar without text becomes an empty string, while nested objects and lists are dropped. The
// result can therefore be shorter than the input, and its indexes need not match.
std::vector<std::string> TextList(const AppDataPtr& list) {
    std::vector<std::string> out;
    if (!list || !list->isArray()) return out;
    for (const AppDataItem& e : list)
        if (e.value && !e.value->isMap() && !e.value->isArray()) out.push_back(e.value->String().value_or(""));
    return out;
}

}  // namespace NoticeRead

// The fallback depends on whether a key yields an integer, not on its value, so an item_id of 0 is
// kept and item_consume_id is not consulted. For example, {"item_id": null, "item_consume_id": 12,
// "item_count": 3, "item_qty": 9} gives type 6, id 12 and quantity 3.
NoticeItemInfo NoticeItemInfo::Read(const AppDataPtr& row) {
    NoticeItemInfo item;
    item.item_type = NoticeRead::Int(row, "item_type").value_or(6);
    if (auto id = NoticeRead::Int(row, "item_id")) item.item_id = *id;
    else if (auto consume = NoticeRead::Int(row, "item_consume_id")) item.item_id = *consume;
    if (auto count = NoticeRead::Int(row, "item_count")) item.item_qty = *count;
    else if (auto qty = NoticeRead::Int(row, "item_qty")) item.item_qty = *qty;
    return item;
}

// An object with none of the known keys still adds an entry, with type 6, id 0 and quantity 0.
// Elements that are not objects add nothing.
std::vector<NoticeItemInfo> NoticeItemInfo::ReadList(const AppDataPtr& list) {
    std::vector<NoticeItemInfo> out;
    if (!list || !list->isArray()) return out;
    for (const AppDataItem& e : list)
        if (e.value && e.value->isMap()) out.push_back(Read(e.value));
    return out;
}

// ---------------------------------------------------------------- rank up

std::shared_ptr<UserRankUpModalDisplayOption> UserRankUpModalDisplayOption::Make(const AppDataPtr& payload,
                                                                                 bool isSystemModal) {
    // The constructor is protected, so std::make_shared could not reach it. This static member can
    // call new itself.
    std::shared_ptr<UserRankUpModalDisplayOption> o(new UserRankUpModalDisplayOption());
    o->modalType = isSystemModal ? MODAL_TYPE::SYSTEM : MODAL_TYPE::MENU;
    o->Setup(nullptr, nullptr);
    o->UdpateData(payload);
    return o;
}

// The before group, the after group and the bonus are updated independently. A payload with only
// "after_rank" leaves the before values and the bonus as they were.
void UserRankUpModalDisplayOption::UdpateData(const AppDataPtr& payload) {
    INoticeSources& mst = INoticeSources::Current();
    if (auto before = NoticeRead::Int(payload, "before_rank")) {
        beforeRank = *before;
        // A rank without a row still becomes the shown rank, but its limits fall back to those of
        // a default row instead of keeping the ones of the previous rank.
        NoticeUserRankRow row = mst.UserRank(beforeRank).value_or(NoticeUserRankRow{});
        beforeStaminaMax = row.stamina_max;
        beforeFriendMax = row.friend_max;
    }
    if (auto after = NoticeRead::Int(payload, "after_rank")) {
        afterRank = *after;
        NoticeUserRankRow row = mst.UserRank(afterRank).value_or(NoticeUserRankRow{});
        afterStaminaMax = row.stamina_max;
        afterFriendMax = row.friend_max;
    }
    if (AppDataPtr reward = NoticeRead::Child(payload, "reward")) {
        // Cleared only once a "reward" node is found, so a reward without type 3 gives 0 while a
        // payload without "reward" keeps the old amount.
        bonusCrystal = 0;
        for (const NoticeItemInfo& item : NoticeItemInfo::ReadList(reward)) {
            if (item.item_type == 3) {
                // The first match ends the search and amounts are not summed: two type 3 entries
                // of 50 and 20 give 50. An entry without a type reads as 6 and is passed over.
                bonusCrystal = item.item_qty;
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- reward

std::shared_ptr<RewardNoticeModalDisplayOption> RewardNoticeModalDisplayOption::Make(const AppDataPtr& entry,
                                                                                     bool isSystemModal) {
    std::shared_ptr<RewardNoticeModalDisplayOption> o(new RewardNoticeModalDisplayOption());
    o->modalType = isSystemModal ? MODAL_TYPE::SYSTEM : MODAL_TYPE::MENU;
    o->Setup(nullptr, nullptr);
    // Child gives nullptr for a missing "reward" and ReadList turns that into an empty list, so no
    // separate check is needed. The same chaining is used for the other lists here.
    o->rewards = NoticeItemInfo::ReadList(NoticeRead::Child(entry, "reward"));
    o->message = NoticeRead::Text(entry, "message").value_or("");
    return o;
}

// ---------------------------------------------------------------- friend points

std::shared_ptr<FriendPointNoticeModalDisplayOption> FriendPointNoticeModalDisplayOption::Make(
    const AppDataPtr& payload, bool isSystemModal) {
    std::shared_ptr<FriendPointNoticeModalDisplayOption> o(new FriendPointNoticeModalDisplayOption());
    o->modalType = isSystemModal ? MODAL_TYPE::SYSTEM : MODAL_TYPE::MENU;
    o->Setup(nullptr, nullptr);
    // Each value is set on its own; one that is missing or unreadable stays at its initial 0.
    if (auto v = NoticeRead::Int(payload, "before_friend_pt")) o->beforeFriendPt = *v;
    if (auto v = NoticeRead::Int(payload, "add_friend_pt")) o->addFriendPt = *v;
    return o;
}

// ---------------------------------------------------------------- character release

std::shared_ptr<ReleasedCharaNoticeModalDisplayOption> ReleasedCharaNoticeModalDisplayOption::Make(
    const AppDataPtr& payload, bool isSystemModal) {
    std::shared_ptr<ReleasedCharaNoticeModalDisplayOption> o(new ReleasedCharaNoticeModalDisplayOption());
    o->modalType = isSystemModal ? MODAL_TYPE::SYSTEM : MODAL_TYPE::MENU;
    o->Setup(nullptr, nullptr);
    o->charaIds = NoticeRead::IntList(NoticeRead::Child(payload, "chara_ids"));
    return o;
}

// ---------------------------------------------------------------- trust rank up

std::shared_ptr<UserCharaTrustRankUpModalDisplayOption> UserCharaTrustRankUpModalDisplayOption::Make(
    int32_t charaId, const AppDataPtr& payload, bool isSystemModal, bool isNewChara) {
    std::shared_ptr<UserCharaTrustRankUpModalDisplayOption> o(new UserCharaTrustRankUpModalDisplayOption());
    o->modalType = isSystemModal ? MODAL_TYPE::SYSTEM : MODAL_TYPE::MENU;
    o->Setup(nullptr, nullptr);
    // The character id and the new-character mark come from the caller, not from the payload.
    // SetData touches neither, so they can be set before it runs.
    o->rankUpData.charaId = charaId;
    o->rankUpData.isNewChara = isNewChara;
    o->SetData(payload);
    return o;
}

// Lists and ranks behave differently on a repeated call. The lists are assigned outright, so a
// payload without "reward" empties the rewards, while a payload without "before_trust_rank" keeps
// the rank already held.
void UserCharaTrustRankUpModalDisplayOption::SetData(const AppDataPtr& payload) {
    rankUpData.charaStoryIds = NoticeRead::IntList(NoticeRead::Child(payload, "chara_story_ids"));
    rankUpData.charaVoiceIds = NoticeRead::TextList(NoticeRead::Child(payload, "chara_voice_ids"));
    rankUpData.rewards = NoticeItemInfo::ReadList(NoticeRead::Child(payload, "reward"));
    if (auto v = NoticeRead::Int(payload, "before_trust_rank")) rankUpData.beforeTrustRank = *v;
    if (auto v = NoticeRead::Int(payload, "after_trust_rank")) rankUpData.afterTrustRank = *v;
}

// Make goes straight to SetData, because clearing the mark here would lose the isNewChara it was
// given. Use this method only for payloads that follow the first.
void UserCharaTrustRankUpModalDisplayOption::UpdateData(const AppDataPtr& payload) {
    rankUpData.isNewChara = false;
    SetData(payload);
}
