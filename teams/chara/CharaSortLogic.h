#pragma once
// The sort of chara lists (the chara top, the team's chara choice, the
// story's chara selection): records compared by one key after another, the
// first key that differs deciding. Characters the player does not own are
// sorted as records with every number 0.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"

class UserCharaData;

enum class CHARA_SORT_TYPE : int32_t { CHARA_ID = 0, POWER = 1, TRUST_RANK = 2, NOT = 3 };

class CharaSortLogic {
public:
    using SORT_ORDER = DEFINE_APP::COMMON::SORT_ORDER;
    using CharaList = std::vector<std::shared_ptr<UserCharaData>>;

    class SortSetting {
    public:
        SortSetting() = default;
        SortSetting(CHARA_SORT_TYPE sortType, SORT_ORDER order) : sortType(sortType), order(order) {}
        CHARA_SORT_TYPE sortType = CHARA_SORT_TYPE::CHARA_ID;
        SORT_ORDER order = SORT_ORDER::ASCEND;
    };

    // The button label of each key ("キャラクター順", "戦力順", "親密度順");
    // NOT has none.
    static const std::map<CHARA_SORT_TYPE, std::string>& sortNameDic();

    // The key difference of a and b (negated for DESCEND); 0 when either is
    // missing or the key is not one of the three.
    static int32_t GetUserParamSort(const SortSetting& setting, const UserCharaData* a, const UserCharaData* b);
    // The first non-zero comparison over the settings in order, else 0.
    static int32_t GetUserParamMultiSort(const std::vector<SortSetting>& settings, const UserCharaData* a,
                                         const UserCharaData* b);

    // Sort in place. The sort is not stable: records comparing equal end in
    // no defined order, so lists add (CHARA_ID, ASCEND) as a last key.
    static void GetSortedUserCharaDataList(CharaList& list, const SortSetting& setting);
    static void GetMultiSortedUserCharaDataList(CharaList& list, const std::vector<SortSetting>& settings);

    // The settings a chara list sorts with: the key and order, then chara id
    // ascending, for POWER and TRUST_RANK; empty for any other key.
    static std::vector<SortSetting> ListSettings(CHARA_SORT_TYPE sortType, SORT_ORDER order);
};
