/*
 * Compares two chara records by one key or by several in turn, and sorts lists of them in place.
 * Both list sorts end in GetUserParamMultiSort, which asks GetUserParamSort about one key at a
 * time, so the sign of a result is decided in one place. ListSettings builds the keys that a
 * caller then hands to the sort.
 */
#include "teams/chara/CharaSortLogic.h"

#include <algorithm>
#include <climits>

#include "model/user/UserCardData.h"

const std::map<CHARA_SORT_TYPE, std::string>& CharaSortLogic::sortNameDic() {
    static const std::map<CHARA_SORT_TYPE, std::string> names{
        {CHARA_SORT_TYPE::CHARA_ID, "キャラクター順"},
        {CHARA_SORT_TYPE::POWER, "戦力順"},
        {CHARA_SORT_TYPE::TRUST_RANK, "親密度順"},
    };
    return names;
}

int32_t CharaSortLogic::GetUserParamSort(const SortSetting& setting, const UserCharaData* a, const UserCharaData* b) {
    if (!a || !b) return 0;
    int64_t diff = 0;
    switch (setting.sortType) {
        case CHARA_SORT_TYPE::TRUST_RANK: diff = int64_t{a->trust_rank()} - b->trust_rank(); break;
        case CHARA_SORT_TYPE::POWER: diff = int64_t{a->charaPower()} - b->charaPower(); break;
        case CHARA_SORT_TYPE::CHARA_ID: diff = int64_t{a->chara_id()} - b->chara_id(); break;
        default: return 0;
    }
    // Clamped so that far-apart values cannot wrap into the wrong sign.
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(diff, INT32_MIN + 1, INT32_MAX));
    // The lower bound is INT32_MIN + 1 because INT32_MIN itself has no positive counterpart to
    // negate to. Trust ranks 3 and 5 give -2, which DESCEND turns into 2, so the higher rank comes
    // first.
    return setting.order == SORT_ORDER::DESCEND ? -value : value;
}

int32_t CharaSortLogic::GetUserParamMultiSort(const std::vector<SortSetting>& settings, const UserCharaData* a,
                                              const UserCharaData* b) {
    for (const SortSetting& s : settings) {
        if (const int32_t c = GetUserParamSort(s, a, b); c != 0) return c;
    }
    // Reached at once when settings is empty: every pair then counts as equal.
    return 0;
}

void CharaSortLogic::GetSortedUserCharaDataList(CharaList& list, const SortSetting& setting) {
    GetMultiSortedUserCharaDataList(list, {setting});
}

void CharaSortLogic::GetMultiSortedUserCharaDataList(CharaList& list, const std::vector<SortSetting>& settings) {
    // A missing record compares equal to everything, which is no ordering a
    // sort may be given; such entries go to the end, in their old order.
    const auto present = std::stable_partition(list.begin(), list.end(), [](const auto& c) { return c != nullptr; });
    // Stops at present, so the comparator never meets a null record.
    std::sort(list.begin(), present, [&settings](const auto& a, const auto& b) {
        return GetUserParamMultiSort(settings, a.get(), b.get()) < 0;
    });
}

std::vector<CharaSortLogic::SortSetting> CharaSortLogic::ListSettings(CHARA_SORT_TYPE sortType, SORT_ORDER order) {
    if (sortType != CHARA_SORT_TYPE::TRUST_RANK && sortType != CHARA_SORT_TYPE::POWER) return {};
    return {SortSetting(sortType, order), SortSetting(CHARA_SORT_TYPE::CHARA_ID, SORT_ORDER::ASCEND)};
}
