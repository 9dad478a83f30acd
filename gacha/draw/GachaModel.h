#pragma once
// What a draw's show runs on: one record per drawn card or item, the card
// show's model with its expectation levels and teaser rarities, and the item
// show's model. Plain objects: the draw panel builds them once every picture
// has loaded and hands them to a show. Every roll draws from AppRandom, so a
// seeded or scripted generator replays a show exactly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Texture2D.h"

namespace Performances {

// The excitement level of a card show; level n hints at rarity n, Expect2
// also at every rarity below 3. A model is at 0 until its first roll.
enum class TypeOfExpectation : int32_t { None = 0, Expect2 = 2, Expect3 = 3, Expect4 = 4, Expect5 = 5 };
enum class TypeOfQuality : int32_t { Low = 0, Medium = 1, High = 2 };
enum class TypeOfAttribute : int32_t { Red = 0, Blue = 1, Green = 2, Yellow = 3, Purple = 4 };

inline constexpr RectF kFullUv{0, 0, 1, 1};

// One drawn card.
struct GachaDetailTable {
    std::string cardName;
    int32_t rarity = 1;
    AssetRef<Texture2D> cardTexture;
    AssetRef<Texture2D> standingTexture;
    AssetRef<Texture2D> thumbnailTexture;
    int32_t itemCount = 0;  // conversion items for a card already owned; 0: the card is new
    std::string serial;     // empty hides the serial plate
    TypeOfAttribute attribute = TypeOfAttribute::Red;
    bool isSign = false;
    bool isCostume = false;
    RectF thumbnailUv = kFullUv;
    AssetRef<Texture2D> itemTexture;
    RectF itemUv = kFullUv;
};

// One drawn item.
struct NormalGachaDetailTable {
    AssetRef<Texture2D> thumbnailTexture;
    int32_t itemCount = 0;
    bool isSign = false;
    bool isCostume = false;
    RectF thumbnailUv = kFullUv;
    AssetRef<Texture2D> itemTexture;
    RectF itemUv = kFullUv;
};

// The per-slot lists the result list takes, shared by both models.
struct ResultLists {
    std::vector<bool> isNew;
    std::vector<int32_t> itemCounts;
    std::vector<bool> isSigns;
    std::vector<bool> isCostumes;
    std::vector<AssetRef<Texture2D>> thumbnails;
    std::vector<RectF> thumbnailUvs;
    std::vector<AssetRef<Texture2D>> items;
    std::vector<RectF> itemUvs;
};

class GachaModel {
public:
    // Roll thresholds of the first expectation (r drawn over 0..100).
    static constexpr int32_t i5 = 3, i4 = 10, i3 = 65, i2 = 100;

    // std::invalid_argument for an empty draw: there is no best card.
    GachaModel(std::vector<GachaDetailTable> records, TypeOfQuality quality);

    Observable<int32_t> OnCompleteDetail() const { return onCompleteDetail_.AsObservable(); }

    const std::string& CurrentCardName() const { return current().cardName; }
    const std::string& CurrentSerial() const { return current().serial; }
    int32_t CurrentRarity() const { return current().rarity; }
    TypeOfAttribute CurrentAttribute() const { return current().attribute; }
    const AssetRef<Texture2D>& CurrentCard() const { return current().cardTexture; }
    const AssetRef<Texture2D>& CurrentStandingPicture() const { return current().standingTexture; }
    bool CurrentIsNew() const { return current().itemCount == 0; }

    // The next card's index, or completion after the last card.
    void NextDetail();

    TypeOfExpectation FirstExpectation();
    // Always draws its coin first, also when the level cannot move.
    TypeOfExpectation NextExpectation();
    TypeOfExpectation EndExpectation();
    TypeOfExpectation expectation() const { return expectation_; }

    int32_t Amount() const { return amount_; }
    int32_t count() const { return count_; }
    int32_t maxRarity() const { return maxRarity_; }
    TypeOfQuality Quality() const { return quality_; }

    // Index into the show's four card backs; std::out_of_range before the
    // first roll.
    int32_t ExpectationToTexturesPosition() const;
    static int32_t RarityToTexturesPosition(int32_t rarity);
    static TypeOfExpectation LevelOfRarity(int32_t rarity);

    ResultLists Lists() const;
    const std::vector<GachaDetailTable>& records() const { return records_; }

    std::vector<int32_t>& RarityList() { return rarityList_; }
    std::vector<int32_t>& RarityPromotionList() { return rarityPromotionList_; }
    void AddRarityPromotionList(int32_t rarity) { rarityPromotionList_.push_back(rarity); }
    void ClearRarityPromotionList() { rarityPromotionList_.clear(); }

    // A teaser rarity for a card of real rarity n (a rarity-5 card is never
    // teased as 5); rarities outside 3..5 come back unchanged, without a draw.
    static int32_t GetRandomLottery(int32_t rarity);

private:
    const GachaDetailTable& current() const { return records_.at(static_cast<size_t>(count_)); }

    std::vector<GachaDetailTable> records_;
    int32_t count_ = 0;
    int32_t amount_ = 0;
    int32_t maxRarity_ = 0;
    TypeOfExpectation expectation_ = TypeOfExpectation::None;
    TypeOfQuality quality_ = TypeOfQuality::High;
    std::vector<int32_t> rarityList_;
    std::vector<int32_t> rarityPromotionList_;
    Subject<int32_t> onCompleteDetail_;
};

class NormalGachaModel {
public:
    explicit NormalGachaModel(std::vector<NormalGachaDetailTable> records) : records_(std::move(records)) {}
    int32_t Amount() const { return static_cast<int32_t>(records_.size()); }
    ResultLists Lists() const;
    const std::vector<NormalGachaDetailTable>& records() const { return records_; }

private:
    std::vector<NormalGachaDetailTable> records_;
};

}  // namespace Performances
