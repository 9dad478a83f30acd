// The chara sort: one key's difference, the chained keys of the chara
// lists, and ties falling to the chara id whatever the order.

#include "teams/chara/CharaSortLogic.h"

#include <gtest/gtest.h>

#include "model/user/UserCardData.h"

namespace {

using SORT_ORDER = CharaSortLogic::SORT_ORDER;
using Setting = CharaSortLogic::SortSetting;

// Power comes from the skill rates alone here (rate / 20), so a record's
// power is what the test says.
std::shared_ptr<UserCharaData> Chara(int32_t id, int32_t trustRank, int32_t power) {
    // Multiplying by 20 cancels the division in the power formula: a power of 40 is stored as a
    // rate of 800, and 800 / 20 gives 40 again.
    return std::make_shared<UserCharaData>(id, 0, trustRank, 0, 0, 0, 0, power * 20, 0, "");
}

// A null record becomes -1, so a test can see where nulls ended up instead of losing them from the
// list.
std::vector<int32_t> Ids(const CharaSortLogic::CharaList& list) {
    std::vector<int32_t> ids;
    for (const auto& c : list) ids.push_back(c ? c->chara_id() : -1);
    return ids;
}

// The cases expect the first record's value minus the second's: rank 5 - 2 = 3, power 40 - 10 =
// 30, id 3 - 1 = 2. Descending flips the sign, and the key NOT makes any two records equal.
TEST(CharaSortLogicTest, OneKeyIsTheDifferenceNegatedForDescend) {
    const auto a = Chara(3, 5, 40);
    const auto b = Chara(1, 2, 10);
    // Guards the helper's arithmetic. If the power formula changed, the test would stop here
    // instead of failing in the power cases below.
    ASSERT_EQ(a->charaPower(), 40);
    struct Case {
        CHARA_SORT_TYPE type;
        SORT_ORDER order;
        int32_t want;
    } cases[] = {
        {CHARA_SORT_TYPE::TRUST_RANK, SORT_ORDER::ASCEND, 3}, {CHARA_SORT_TYPE::TRUST_RANK, SORT_ORDER::DESCEND, -3},
        {CHARA_SORT_TYPE::POWER, SORT_ORDER::ASCEND, 30},     {CHARA_SORT_TYPE::POWER, SORT_ORDER::DESCEND, -30},
        {CHARA_SORT_TYPE::CHARA_ID, SORT_ORDER::ASCEND, 2},   {CHARA_SORT_TYPE::CHARA_ID, SORT_ORDER::DESCEND, -2},
        {CHARA_SORT_TYPE::NOT, SORT_ORDER::ASCEND, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharaSortLogic::GetUserParamSort(Setting(c.type, c.order), a.get(), b.get()), c.want)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.order);
    }
    // A missing record and an empty key list both count as a tie, so the comparison returns 0.
    EXPECT_EQ(CharaSortLogic::GetUserParamSort(Setting(), a.get(), nullptr), 0);
    EXPECT_EQ(CharaSortLogic::GetUserParamMultiSort({}, a.get(), b.get()), 0);
    // The first key that differs decides.
    const auto c = Chara(4, 5, 1);
    // Both records have trust rank 5, so the first key ties and a later one has to decide. Record
    // 3 must come before record 4, hence a negative result.
    EXPECT_LT(CharaSortLogic::GetUserParamMultiSort(
                  CharaSortLogic::ListSettings(CHARA_SORT_TYPE::TRUST_RANK, SORT_ORDER::DESCEND), a.get(), c.get()),
              0);
}

TEST(CharaSortLogicTest, ListSortsBreakTiesByIdAndPutUnownedLast) {
    // 9 and 2 share a rank, 5 and 7 are not owned (all zero).
    const auto make = [] {
        // Built afresh for each case because the sort works in place. The starting order is mixed,
        // so leaving the list untouched would match no expected result.
        return CharaSortLogic::CharaList{Chara(9, 3, 50), Chara(5, 0, 0), Chara(2, 3, 80), Chara(7, 0, 0),
                                         Chara(4, 6, 20)};
    };
    // By power, descending, the values 80, 50, 20, 0, 0 give 2, 9, 4, 5, 7. Ascending moves the
    // zeros of 5 and 7 to the front, yet 5 still precedes 7, because the id tie-break does not
    // turn with the order.
    struct Case {
        CHARA_SORT_TYPE type;
        SORT_ORDER order;
        std::vector<int32_t> want;
    } cases[] = {
        {CHARA_SORT_TYPE::TRUST_RANK, SORT_ORDER::DESCEND, {4, 2, 9, 5, 7}},
        {CHARA_SORT_TYPE::TRUST_RANK, SORT_ORDER::ASCEND, {5, 7, 2, 9, 4}},
        {CHARA_SORT_TYPE::POWER, SORT_ORDER::DESCEND, {2, 9, 4, 5, 7}},
        {CHARA_SORT_TYPE::POWER, SORT_ORDER::ASCEND, {5, 7, 4, 9, 2}},
    };
    for (const Case& c : cases) {
        auto list = make();
        CharaSortLogic::GetMultiSortedUserCharaDataList(list, CharaSortLogic::ListSettings(c.type, c.order));
        EXPECT_EQ(Ids(list), c.want) << static_cast<int>(c.type) << "/" << static_cast<int>(c.order);
    }
    // Sorting by id has no chain of keys, so the settings list is empty for it. The single-key
    // sort below covers the id instead.
    EXPECT_TRUE(CharaSortLogic::ListSettings(CHARA_SORT_TYPE::CHARA_ID, SORT_ORDER::ASCEND).empty());

    auto one = make();
    // One null at each end checks that nulls gather at the back wherever they started, even though
    // the order is descending.
    one.push_back(nullptr);
    one.insert(one.begin(), nullptr);
    CharaSortLogic::GetSortedUserCharaDataList(one, Setting(CHARA_SORT_TYPE::CHARA_ID, SORT_ORDER::DESCEND));
    EXPECT_EQ(Ids(one), (std::vector<int32_t>{9, 7, 5, 4, 2, -1, -1}));
}

TEST(CharaSortLogicTest, KeyLabels) {
    const auto& names = CharaSortLogic::sortNameDic();
    EXPECT_EQ(names.at(CHARA_SORT_TYPE::POWER), "戦力順");
    EXPECT_EQ(names.at(CHARA_SORT_TYPE::TRUST_RANK), "親密度順");
    EXPECT_EQ(names.at(CHARA_SORT_TYPE::CHARA_ID), "キャラクター順");
    // The key NOT has no label, so code that uses at() on this map must not pass it.
    EXPECT_EQ(names.count(CHARA_SORT_TYPE::NOT), 0u);
}

}  // namespace
