#pragma once
// The card tables: the card itself (m_card), its skills (m_card_skill), its
// experience curve (m_card_exp), its evolution rewards (m_card_evolve), the
// costs of its awakening steps (m_card_awakening) and the enhancement tiers
// (m_card_enhance).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "data/master/DataPack.h"
#include "model/item/MstItemBase.h"
#include "model/master/MstBaseData.h"

class MstCharaData;
class MstCardEvolveData;

// m_card, keyed by card_id.
class MstCardData : public MstItemBase {
public:
    // evolve count -> row id -> row
    using EvolveRows = DataPack::KKV<int32_t, int32_t, MstCardEvolveData>;
    using EvolveList = std::vector<std::shared_ptr<MstCardEvolveData>>;
    // evolve count -> target_id, in ascending count order
    using EvolveRewards = MasterDict<int32_t, int32_t>;

    MstCardData() = default;
    explicit MstCardData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(card_id)}; }

    // ---- item answers ----
    DEFINE_APP::ITEM_TYPE itemType() const override { return DEFINE_APP::ITEM_TYPE::CARD; }
    std::optional<std::string> itemName() const override { return name; }
    // The character's full name and a fixed suffix; empty when the
    // character row is missing.
    std::string itemDescription() const override;

    // Guarded lookup of the card's character; null (and a log line) when missing.
    std::shared_ptr<MstCharaData> mstChara() const;
    // The skill ids by over-limit count 0 to 4; 0 or less means none.
    const std::vector<int32_t>& passiveSkillIds() const;
    const std::vector<int32_t>& activeSkillIds() const;
    // Guarded lookup of the card's m_card_evolve rows; null when missing.
    std::shared_ptr<const EvolveRows> mstCardEvolveData() const;
    // The rows of one evolve count in table order; none (and a log line)
    // when the card has no rows for it.
    std::optional<EvolveList> GetEvolveRewardList(int32_t evolveCount) const;
    // `dic` itself when given; else evolve count -> target_id of every row
    // of this type, for evolve counts 1 to max_evolve_count. Two rows of one
    // type at one count throw std::invalid_argument.
    EvolveRewards GetEvolveRewardByType(const std::string& type, const EvolveRewards* dic = nullptr) const;
    EvolveRewards illustTypes() const;
    EvolveRewards storyIds() const;
    EvolveRewards movieIds() const;
    EvolveRewards charaCostumeIds() const;
    // The series shows its characters in monster form; false when the
    // series row is missing.
    bool isNocta() const;
    // From when the card is in the album (open-or-earliest).
    DateTime releaseDate() const { return OpenOrEarliest(release_date); }

    int32_t card_id = 0;
    std::string name;
    int32_t chara_id = 0;
    int32_t card_series_id = 0;
    DEFINE_APP::COMMON::ATTRIBUTE attr{};
    int32_t rarity = 0;
    std::string bg_image_path;
    int32_t default_max_lv = 0;
    int32_t max_lv = 0;
    int32_t exp_id = 0;
    int32_t max_evolve_count = 0;
    int32_t max_overlimit_count = 0;
    int32_t min_hp = 0, min_atk = 0, min_def = 0, min_spd = 0;
    int32_t mid_hp = 0, mid_atk = 0, mid_def = 0, mid_spd = 0;
    int32_t max_hp = 0, max_atk = 0, max_def = 0, max_spd = 0;
    std::string passive_skill_name;
    int32_t passive_skill_id0 = 0, passive_skill_id1 = 0, passive_skill_id2 = 0, passive_skill_id3 = 0,
            passive_skill_id4 = 0;
    std::string active_skill_name;
    int32_t active_skill_id0 = 0, active_skill_id1 = 0, active_skill_id2 = 0, active_skill_id3 = 0,
            active_skill_id4 = 0;
    std::string description;
    DEFINE_APP::CARD_WEAPON_EFFECT weapon_effect{};
    int32_t get_chara_costume_id = 0;
    int32_t convert_coin = 0;
    std::string release_date;

private:
    mutable std::optional<std::vector<int32_t>> passiveSkillIds_;
    mutable std::optional<std::vector<int32_t>> activeSkillIds_;
};

// m_card_skill, keyed by skill_id.
class MstCardSkillData : public MstBaseData {
public:
    MstCardSkillData() = default;
    explicit MstCardSkillData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(skill_id)}; }

    // Fewer than one target means every target.
    bool isTargetAll() const { return target_count < 1; }
    // The chance in percent in the shortest general form (2500 -> "25").
    std::string viewRate() const;
    int32_t skillRarity() const { return skill_rarity + 100; }

    int32_t skill_id = 0;
    int32_t skill_rarity = 0;
    DEFINE_APP::CARD_SKILL_TYPE skill_type{};
    std::string description;
    DEFINE_APP::CARD_SKILL_TARGET_TYPE target_type{};
    int32_t target_count = 0;
    DEFINE_APP::CARD_SKILL_TARGET_ATTR target_attr{};
    DEFINE_APP::CARD_SKILL_TARGET_PRIORITY target_priority{};
    int32_t effect_value = 0;
    // Activation chance in hundredths of a percent (10000 = always).
    int32_t rate = 0;
};

// m_card_exp, keyed by exp_id then card_lv.
class MstCardExpData : public MstBaseData {
public:
    MstCardExpData() = default;
    explicit MstCardExpData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(exp_id), AppValue(card_lv)}; }

    int32_t exp_id = 0;
    int32_t card_lv = 0;
    // Total experience of a card of this curve at this level.
    int32_t card_exp = 0;
};

// m_card_evolve, keyed by card_id, evolve_count, id.
class MstCardEvolveData : public MstBaseData {
public:
    MstCardEvolveData() = default;
    explicit MstCardEvolveData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override {
        return {AppValue(card_id), AppValue(evolve_count), AppValue(id)};
    }

    int32_t id = 0;
    int32_t card_id = 0;
    int32_t evolve_count = 0;
    // "card_illust", "card_story", "card_movie" or "chara_costume".
    std::string type;
    int32_t target_id = 0;
};

// m_card_awakening, keyed by card_id.
class MstCardAwakeningData : public MstBaseData {
public:
    MstCardAwakeningData() = default;
    explicit MstCardAwakeningData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(card_id)}; }

    // [0, evolve1 .. evolve4]: entry n is the m_item_group_spend id of
    // reaching evolve count n.
    const std::vector<int32_t>& evolveSpendIds() const;
    // [0, overlimit1 .. overlimit4], the same for over-limit counts.
    const std::vector<int32_t>& overlimitSpendIds() const;

    int32_t card_id = 0;
    int32_t evolve1 = 0, evolve2 = 0, evolve3 = 0, evolve4 = 0;
    int32_t overlimit1 = 0, overlimit2 = 0, overlimit3 = 0, overlimit4 = 0;

private:
    mutable std::optional<std::vector<int32_t>> evolveSpendIds_;
    mutable std::optional<std::vector<int32_t>> overlimitSpendIds_;
};

// m_card_enhance, keyed by id.
class MstCardEnhanceData : public MstBaseData {
public:
    MstCardEnhanceData() = default;
    explicit MstCardEnhanceData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(id)}; }

    // Both dates are strict: every row must set them.
    DateTime openData() const { return StrictDate(open_date); }
    DateTime closeData() const { return StrictDate(close_date); }

    int32_t id = 0;
    int32_t normal_weight = 0;
    float normal_rate = 0;
    int32_t big_weight = 0;
    float big_rate = 0;
    int32_t grand_weight = 0;
    float grand_rate = 0;
    // 1 for an enhancement campaign.
    int32_t is_campaign = 0;
    std::string open_date;
    std::string close_date;
};
