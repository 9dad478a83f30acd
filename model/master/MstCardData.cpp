/*
 * Declares which column fills which member of the card records, and works out a card's answers
 * from its own columns and from other master tables. The row constructors pass these field tables
 * to MstRowReader::Fill, so a column reaches its member only through an entry here. Lookups go to
 * the shared MasterTables instance on each call, while the skill and spend id lists are built on
 * first use and then kept, so a record must be filled before its lists are asked for. Evolution
 * rewards pass from mstCardEvolveData through GetEvolveRewardList to GetEvolveRewardByType, which
 * sorts them out by type text.
 */
#include "model/master/MstCardData.h"

#include "base/text/NumberText.h"
#include "model/master/MasterTables.h"

// ---- MstCardData ----

const FieldTable& MstCardData::Fields() {
    using R = MstCardData;
    // Built once, on the first call, and shared by all records of the type. The quoted text is the
    // column searched for in the row; since an absent column is no error, a misspelt one would
    // silently leave its member at the default. Entries in the row's own column order let FillRow
    // match them without searching. The type name given here appears in load errors, as in
    // "MstCardData.rarity".
    static const auto table = FieldTableOf<R>("MstCardData")
                                  .Add("card_id", &R::card_id)
                                  .Add("name", &R::name)
                                  .Add("chara_id", &R::chara_id)
                                  .Add("card_series_id", &R::card_series_id)
                                  .Add("attr", &R::attr)
                                  .Add("rarity", &R::rarity)
                                  .Add("bg_image_path", &R::bg_image_path)
                                  .Add("default_max_lv", &R::default_max_lv)
                                  .Add("max_lv", &R::max_lv)
                                  .Add("exp_id", &R::exp_id)
                                  .Add("max_evolve_count", &R::max_evolve_count)
                                  .Add("max_overlimit_count", &R::max_overlimit_count)
                                  .Add("min_hp", &R::min_hp)
                                  .Add("min_atk", &R::min_atk)
                                  .Add("min_def", &R::min_def)
                                  .Add("min_spd", &R::min_spd)
                                  .Add("mid_hp", &R::mid_hp)
                                  .Add("mid_atk", &R::mid_atk)
                                  .Add("mid_def", &R::mid_def)
                                  .Add("mid_spd", &R::mid_spd)
                                  .Add("max_hp", &R::max_hp)
                                  .Add("max_atk", &R::max_atk)
                                  .Add("max_def", &R::max_def)
                                  .Add("max_spd", &R::max_spd)
                                  .Add("passive_skill_name", &R::passive_skill_name)
                                  .Add("passive_skill_id0", &R::passive_skill_id0)
                                  .Add("passive_skill_id1", &R::passive_skill_id1)
                                  .Add("passive_skill_id2", &R::passive_skill_id2)
                                  .Add("passive_skill_id3", &R::passive_skill_id3)
                                  .Add("passive_skill_id4", &R::passive_skill_id4)
                                  .Add("active_skill_name", &R::active_skill_name)
                                  .Add("active_skill_id0", &R::active_skill_id0)
                                  .Add("active_skill_id1", &R::active_skill_id1)
                                  .Add("active_skill_id2", &R::active_skill_id2)
                                  .Add("active_skill_id3", &R::active_skill_id3)
                                  .Add("active_skill_id4", &R::active_skill_id4)
                                  .Add("description", &R::description)
                                  .Add("weapon_effect", &R::weapon_effect)
                                  .Add("get_chara_costume_id", &R::get_chara_costume_id)
                                  .Add("convert_coin", &R::convert_coin)
                                  .Add("release_date", &R::release_date);
    return table;
}

std::string MstCardData::itemDescription() const {
    // A missing character has already been logged by mstChara, so the empty text needs no further
    // report.
    auto chara = mstChara();
    return chara ? chara->charaFullName() + "の強い想いが宿ったフォトメモ。" : std::string();
}

std::shared_ptr<MstCharaData> MstCardData::mstChara() const {
    // The row comes back as a shared_ptr of its own, so the caller does not depend on the raw
    // table pointer used for the search. The message says that the key is not in m_chara, and
    // Guarded appends the id.
    return MstLookup::Guarded(MasterTables::instance().chara().get(), chara_id,
                              "[UserCardData] m_charaに存在しないキー chara_id -> ");
}

const std::vector<int32_t>& MstCardData::passiveSkillIds() const {
    // The list is filled on the first call, despite the const, and later changes to the id members
    // do not reach it. Zero ids stay in the list because the position is the over-limit count:
    // with ids 11, 0, 13, 0, 0, count 2 finds 13 at entry 2. The returned reference is good only
    // as long as this record.
    if (!passiveSkillIds_)
        passiveSkillIds_ = {passive_skill_id0, passive_skill_id1, passive_skill_id2, passive_skill_id3,
                            passive_skill_id4};
    return *passiveSkillIds_;
}

const std::vector<int32_t>& MstCardData::activeSkillIds() const {
    // Kept apart from the passive list but indexed alike: over-limit count 3 reads entry 3, which
    // is active_skill_id3.
    if (!activeSkillIds_)
        activeSkillIds_ = {active_skill_id0, active_skill_id1, active_skill_id2, active_skill_id3, active_skill_id4};
    return *activeSkillIds_;
}

std::shared_ptr<const MstCardData::EvolveRows> MstCardData::mstCardEvolveData() const {
    auto table = MasterTables::instance().cardEvolve();
    // The result points at the rows inside the table but shares ownership of the table itself. The
    // rows therefore stay valid for as long as the caller holds the pointer, even if MasterTables
    // lets go of that table.
    if (const EvolveRows* rows = table->Find(card_id)) return std::shared_ptr<const EvolveRows>(table, rows);
    AppDebug::LogError("[UserCardData] m_card_evolveに存在しないキー card_id -> " + std::to_string(card_id),
                       AppDebug::LogType::Develop);
    return nullptr;
}

std::optional<MstCardData::EvolveList> MstCardData::GetEvolveRewardList(int32_t evolveCount) const {
    auto rows = mstCardEvolveData();
    // A card with no evolve rows at all takes the same path as a missing count, so it logs twice:
    // once for the card_id in mstCardEvolveData and once for the count here.
    const auto* byId = rows ? rows->Find(evolveCount) : nullptr;
    if (!byId) {
        AppDebug::LogError(
            "[UserCardData] m_card_evolveに存在しないキー evolve_count -> " + std::to_string(evolveCount),
            AppDebug::LogType::Develop);
        return std::nullopt;
    }
    EvolveList list;
    list.reserve(byId->size());
    // Copies the shared pointers, not the rows, so the list remains usable after the table handle
    // is released.
    for (const auto& [id, row] : *byId) list.push_back(row);
    return list;
}

MstCardData::EvolveRewards MstCardData::GetEvolveRewardByType(const std::string& type, const EvolveRewards* dic) const {
    // A given map is copied out at once, and neither the type nor the evolve table is looked at.
    if (dic) return *dic;
    EvolveRewards out;
    // Counts start at 1, so a max_evolve_count of 0 gives an empty map. Rows above the maximum are
    // left out even when the table has them.
    for (int32_t count = 1; count <= max_evolve_count; ++count) {
        std::optional<EvolveList> rows = GetEvolveRewardList(count);
        // A count without rows is skipped, not fatal; GetEvolveRewardList has already logged it.
        if (!rows) continue;
        // Rows of other types are passed over. If count 1 has card_illust 501 and card_story 9,
        // and count 2 has card_illust 502, then "card_illust" gives 1 -> 501 and 2 -> 502. The
        // count is the key, so one type can appear only once per count.
        for (const auto& row : *rows)
            if (row->type == type) out.Add(count, row->target_id);
    }
    return out;
}

// None of these four keeps its result: each call walks the evolve rows again and repeats the log
// lines for missing counts. The text must equal the type column exactly, as an unknown type gives
// an empty map and no error.
MstCardData::EvolveRewards MstCardData::illustTypes() const { return GetEvolveRewardByType("card_illust"); }
MstCardData::EvolveRewards MstCardData::storyIds() const { return GetEvolveRewardByType("card_story"); }
MstCardData::EvolveRewards MstCardData::movieIds() const { return GetEvolveRewardByType("card_movie"); }
MstCardData::EvolveRewards MstCardData::charaCostumeIds() const { return GetEvolveRewardByType("chara_costume"); }

bool MstCardData::isNocta() const {
    // Quiet, unlike the character lookup: a card whose series has no row is simply not nocta, and
    // nothing is logged.
    auto series = MstLookup::Quiet(MasterTables::instance().CardSeries().get(), card_series_id);
    return series && series->is_nocta;
}

// ---- MstCardSkillData ----

const FieldTable& MstCardSkillData::Fields() {
    using R = MstCardSkillData;
    // Values are stored as the row gives them: rate stays in hundredths of a percent until
    // viewRate, and skill_rarity lacks the 100 that skillRarity() adds.
    static const auto table = FieldTableOf<R>("MstCardSkillData")
                                  .Add("skill_id", &R::skill_id)
                                  .Add("skill_rarity", &R::skill_rarity)
                                  .Add("skill_type", &R::skill_type)
                                  .Add("description", &R::description)
                                  .Add("target_type", &R::target_type)
                                  .Add("target_count", &R::target_count)
                                  .Add("target_attr", &R::target_attr)
                                  .Add("target_priority", &R::target_priority)
                                  .Add("effect_value", &R::effect_value)
                                  .Add("rate", &R::rate);
    return table;
}

// The cast comes before the division to keep the fraction: 1250 gives 12.5, where integer division
// would give 12.
std::string MstCardSkillData::viewRate() const { return FloatToText(static_cast<float>(rate) / 100.0f); }

// ---- MstCardExpData ----

const FieldTable& MstCardExpData::Fields() {
    using R = MstCardExpData;
    // card_exp is a total, so the cost of one level is the difference between two rows of a curve:
    // 100 at level 2 and 250 at level 3 make 150.
    static const auto table = FieldTableOf<R>("MstCardExpData")
                                  .Add("exp_id", &R::exp_id)
                                  .Add("card_lv", &R::card_lv)
                                  .Add("card_exp", &R::card_exp);
    return table;
}

// ---- MstCardEvolveData ----

const FieldTable& MstCardEvolveData::Fields() {
    using R = MstCardEvolveData;
    // card_id, evolve_count and id are the path by which the nested EvolveRows are searched, and
    // type decides which reward map receives target_id.
    static const auto table = FieldTableOf<R>("MstCardEvolveData")
                                  .Add("id", &R::id)
                                  .Add("card_id", &R::card_id)
                                  .Add("evolve_count", &R::evolve_count)
                                  .Add("type", &R::type)
                                  .Add("target_id", &R::target_id);
    return table;
}

// ---- MstCardAwakeningData ----

const FieldTable& MstCardAwakeningData::Fields() {
    using R = MstCardAwakeningData;
    static const auto table = FieldTableOf<R>("MstCardAwakeningData")
                                  .Add("card_id", &R::card_id)
                                  .Add("evolve1", &R::evolve1)
                                  .Add("evolve2", &R::evolve2)
                                  .Add("evolve3", &R::evolve3)
                                  .Add("evolve4", &R::evolve4)
                                  .Add("overlimit1", &R::overlimit1)
                                  .Add("overlimit2", &R::overlimit2)
                                  .Add("overlimit3", &R::overlimit3)
                                  .Add("overlimit4", &R::overlimit4);
    return table;
}

const std::vector<int32_t>& MstCardAwakeningData::evolveSpendIds() const {
    // The leading 0 lines the entries up with the evolve count: count 3 reads entry 3, evolve3.
    // Without it, count 1 would read the cost of the second step. Valid indexes are 0 to 4.
    if (!evolveSpendIds_) evolveSpendIds_ = {0, evolve1, evolve2, evolve3, evolve4};
    return *evolveSpendIds_;
}

const std::vector<int32_t>& MstCardAwakeningData::overlimitSpendIds() const {
    // Count 0 has no cost, hence the filler entry; the skill id lists of MstCardData have none
    // because they hold a real column for count 0.
    if (!overlimitSpendIds_) overlimitSpendIds_ = {0, overlimit1, overlimit2, overlimit3, overlimit4};
    return *overlimitSpendIds_;
}

// ---- MstCardEnhanceData ----

const FieldTable& MstCardEnhanceData::Fields() {
    using R = MstCardEnhanceData;
    // The dates are stored as plain text and parsed on each call of openData or closeData. An
    // empty or malformed date therefore passes the load and throws only when it is asked for. The
    // rates are float fields, so a text such as "1.5" is accepted for them.
    static const auto table = FieldTableOf<R>("MstCardEnhanceData")
                                  .Add("id", &R::id)
                                  .Add("normal_weight", &R::normal_weight)
                                  .Add("normal_rate", &R::normal_rate)
                                  .Add("big_weight", &R::big_weight)
                                  .Add("big_rate", &R::big_rate)
                                  .Add("grand_weight", &R::grand_weight)
                                  .Add("grand_rate", &R::grand_rate)
                                  .Add("is_campaign", &R::is_campaign)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date);
    return table;
}
