/*
 * Turns the records of one draw into the state a show steps through: the index of the current
 * card, an expectation level and the parallel lists for the result slots. NextDetail moves the
 * index and publishes it. FirstExpectation rolls a starting level from the best rarity of the
 * draw, NextExpectation may raise it one step per call, and EndExpectation sets it to the best
 * card's level without a roll. ExpectationToTexturesPosition reads that shared level, so it needs
 * one of these calls before it.
 */
#include "gacha/draw/GachaModel.h"

#include <algorithm>
#include <stdexcept>

#include "base/util/AppRandom.h"

namespace Performances {

namespace {

// A uniform integer over lo..hi, both ends included.
int32_t Between(int32_t lo, int32_t hi) { return AppRandom::Range(lo, hi + 1); }

// Both record kinds carry the same slot fields.
template <class Record>
ResultLists ListsOf(const std::vector<Record>& records) {
    ResultLists l;
    for (const Record& r : records) {
        l.isNew.push_back(r.itemCount == 0);
        l.itemCounts.push_back(r.itemCount);
        l.isSigns.push_back(r.isSign);
        l.isCostumes.push_back(r.isCostume);
        l.thumbnails.push_back(r.thumbnailTexture);
        l.thumbnailUvs.push_back(r.thumbnailUv);
        l.items.push_back(r.itemTexture);
        l.itemUvs.push_back(r.itemUv);
    }
    return l;
}

}  // namespace

GachaModel::GachaModel(std::vector<GachaDetailTable> records, TypeOfQuality quality)
    : records_(std::move(records)), quality_(quality) {
    if (records_.empty()) throw std::invalid_argument("a card show needs at least one drawn card");
    amount_ = static_cast<int32_t>(records_.size());
    for (const GachaDetailTable& r : records_) {
        rarityList_.push_back(r.rarity);
        maxRarity_ = std::max(maxRarity_, r.rarity);
    }
}

// The card at index 0 is current from the start and is not announced: with three records the calls
// publish 1, then 2, then completion. count_ stops on the last index, so the Current getters still
// find a record afterwards.
void GachaModel::NextDetail() {
    if (count_ >= amount_ - 1) {
        onCompleteDetail_.OnCompleted();
        return;
    }
    ++count_;
    onCompleteDetail_.OnNext(count_);
}

TypeOfExpectation GachaModel::LevelOfRarity(int32_t rarity) {
    switch (rarity) {
        case 3: return TypeOfExpectation::Expect3;
        case 4: return TypeOfExpectation::Expect4;
        case 5: return TypeOfExpectation::Expect5;
        default: return TypeOfExpectation::Expect2;
    }
}

TypeOfExpectation GachaModel::FirstExpectation() {
    const int32_t r = Between(0, 100);
    using E = TypeOfExpectation;
    // Columns r <= i5, i4, i3, i2; the first that holds is taken.
    const int32_t column = r <= i5 ? 0 : r <= i4 ? 1 : r <= i3 ? 2 : 3;
    static constexpr E kTable[3][4] = {{E::Expect5, E::Expect4, E::Expect3, E::Expect2},
                                       {E::Expect4, E::Expect4, E::Expect3, E::Expect2},
                                       {E::Expect3, E::Expect3, E::Expect3, E::Expect2}};
    // Row 0 is for a best rarity of 5 and row 2 for 3, and the range check keeps 5 - maxRarity_
    // inside the table. With a best of 5, r = 50 lands in column 2 and gives Expect3. No row holds
    // a level above its own rarity, so the opening roll never promises more than the draw
    // contains.
    if (maxRarity_ >= 3 && maxRarity_ <= 5) expectation_ = kTable[5 - maxRarity_][column];
    else expectation_ = E::Expect2;
    return expectation_;
}

TypeOfExpectation GachaModel::NextExpectation() {
    const int32_t coin = Between(0, 1);
    const int32_t level = static_cast<int32_t>(expectation_);
    if (expectation_ == TypeOfExpectation::Expect5) return expectation_;
    if (level < 2 || level > 5) {
        expectation_ = TypeOfExpectation::Expect2;
        return expectation_;
    }
    // The best rarity caps the climb: with a best of 4, a coin of 1 lifts Expect3 to Expect4, and
    // later coins leave it there because 4 >= 5 fails.
    if (coin == 1 && maxRarity_ >= level + 1) expectation_ = static_cast<TypeOfExpectation>(level + 1);
    return expectation_;
}

TypeOfExpectation GachaModel::EndExpectation() {
    expectation_ = LevelOfRarity(maxRarity_);
    return expectation_;
}

int32_t GachaModel::ExpectationToTexturesPosition() const {
    switch (expectation_) {
        case TypeOfExpectation::Expect2: return 0;
        case TypeOfExpectation::Expect3: return 1;
        case TypeOfExpectation::Expect4: return 2;
        case TypeOfExpectation::Expect5: return 3;
        default: throw std::out_of_range("no expectation level before the first roll");
    }
}

int32_t GachaModel::RarityToTexturesPosition(int32_t rarity) {
    switch (rarity) {
        case 3: return 1;
        case 4: return 2;
        case 5: return 3;
        default: return 0;
    }
}

int32_t GachaModel::GetRandomLottery(int32_t rarity) {
    switch (rarity) {
        case 3: return Between(2, 3);
        case 4: return Between(2, 4);
        // Two draws are used here: the coin picks a pair, then the pair is rolled. Rarity 3 is in
        // both pairs, so it comes up half the time, and 2 and 4 a quarter each.
        case 5: return Between(0, 1) == 1 ? Between(3, 4) : Between(2, 3);
        default: return rarity;
    }
}

ResultLists GachaModel::Lists() const { return ListsOf(records_); }

ResultLists NormalGachaModel::Lists() const { return ListsOf(records_); }

}  // namespace Performances
