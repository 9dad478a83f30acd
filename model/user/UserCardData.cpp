#include "model/user/UserCardData.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "base/AppDebug.h"
#include "base/text/NumberText.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRow.h"

namespace {

// By view: a literal's length is known where it is written, not counted at
// every call.
int32_t IntKeep(const UserRow& row, std::string_view key, int32_t current) { return row.GetInt(key, current); }

void LogMissing(const std::string& message, const std::string& key) {
    AppDebug::LogError(message + key, AppDebug::LogType::Develop);
}

// The gauge walk shared by card experience and character trust: how far
// `add` carries from `lv` on a ladder capped at `maxLv`, where
// ladder.FirstAbove(from, to, sum) gives the first level in [from, to]
// whose cumulative amount is above sum (to + 1 when none is), with the
// amounts of that level and of the one below it (a LevelLadder::Rung).
struct Gauge {
    int32_t reached, remaining;
    float ratio;
};

// Returned by value (rather than through references) so that a reading
// stays in registers: assembling the answer in memory stalled every call.
template <class Ladder>
Gauge GaugeWalk(int32_t lv, int32_t maxLv, int32_t have, int32_t add, const Ladder& ladder) {
    // At or past the cap the gauge is full (a level beyond the cap is not
    // expected, but must not walk for ever).
    if (lv >= maxLv) return {lv, 0, 1};
    const int64_t sum = int64_t{have} + add;
    // The level below the first one the sum falls short of, or the cap.
    const LevelLadder::Rung shortOf = ladder.FirstAbove(int64_t{lv} + 1, maxLv, sum);
    if (shortOf.level > maxLv) return {maxLv, 0, 1};
    const auto reached = static_cast<int32_t>(shortOf.level - 1);
    const int64_t base = reached == 1 ? 0 : shortOf.below;
    const int64_t next = shortOf.total;
    const int64_t gained = sum - base;
    const int64_t span = next - base;
    // A ladder with two equal steps has nothing left to fill.
    return {reached, static_cast<int32_t>(span - gained),
            span <= 0 ? 1.0f : static_cast<float>(gained) / static_cast<float>(span)};
}

// A ladder read one level at a time through total(L).
template <class TotalOf>
struct SteppedLadder {
    TotalOf total;
    int64_t Total(int64_t level) const { return total(static_cast<int32_t>(level)); }
    LevelLadder::Rung FirstAbove(int64_t from, int64_t to, int64_t sum) const {
        for (int64_t level = from; level <= to; ++level)
            if (const int64_t t = Total(level); sum < t) return {level, t, Total(level - 1)};
        return {to + 1, 0, 0};
    }
};

// The experience ladder of a card. A gauge is read for the same card many
// times in a row (a list being drawn, an amount being dialled), so the last
// card's ladder is kept per thread while the pack it came from stands: a
// reading then neither finds the tables nor looks the card up.
const LevelLadder* CardExpLadder(int32_t cardId) {
    struct Last {
        uint64_t generation = ~uint64_t{0};  // none yet
        int32_t cardId = 0;
        const LevelLadder* ladder = nullptr;
    };
    static thread_local Last last;
    if (last.generation == MasterDataPack::generation() && last.cardId == cardId) return last.ladder;
    const LevelLadder* ladder = MasterTables::instance().cardExpLadder(cardId);
    // Read after the lookup, which may have made the pack.
    last = Last{MasterDataPack::generation(), cardId, ladder};
    return ladder;
}

}  // namespace

// ---- UserCardData -------------------------------------------------------

UserCardData::UserCardData(int32_t cardId, int32_t lv, int32_t exp, int32_t illustType, int32_t evolveCount,
                           int32_t overlimitCount, std::optional<std::string> serialCode)
    : card_id_(cardId),
      lv_(lv),
      exp_(exp),
      evolve_count_(evolveCount),
      overlimit_count_(overlimitCount),
      illust_type_(illustType),
      serial_code_(std::move(serialCode)),
      created_at_(DateTime::MinValue) {
    const auto& row = MasterTables::instance().card()->at(cardId);
    chara_id_ = row->chara_id;
    max_lv_ = row->max_lv;
    hp_ = GetParameter(row->min_hp, row->mid_hp, row->max_hp);
    atk_ = GetParameter(row->min_atk, row->mid_atk, row->max_atk);
    def_ = GetParameter(row->min_def, row->mid_def, row->max_def);
    spd_ = GetParameter(row->min_spd, row->mid_spd, row->max_spd);
}

void UserCardData::SetData(const AppDataPtr& row) {
    if (row) SetData(UserRow(*row));
}

void UserCardData::SetData(const UserRow& r) {
    card_id_ = IntKeep(r, "card_id", card_id_);
    chara_id_ = IntKeep(r, "chara_id", chara_id_);
    lv_ = IntKeep(r, "lv", lv_);
    exp_ = IntKeep(r, "exp", exp_);
    max_lv_ = IntKeep(r, "max_lv", max_lv_);
    hp_ = IntKeep(r, "hp", hp_);
    atk_ = IntKeep(r, "atk", atk_);
    def_ = IntKeep(r, "def", def_);
    spd_ = IntKeep(r, "spd", spd_);
    evolve_count_ = IntKeep(r, "evolve_count", evolve_count_);
    overlimit_count_ = IntKeep(r, "overlimit_count", overlimit_count_);
    illust_type_ = IntKeep(r, "illust_type", illust_type_);
    if (r.ContainsKey("serial_code")) serial_code_ = r.GetString("serial_code");
    created_at_ = r.GetDate("created_at", created_at_);
}

std::shared_ptr<MstCardData> UserCardData::mstCard() const {
    return MstLookup::Guarded(MasterTables::instance().card().get(), card_id_,
                              "[UserCardData] user_cardに存在しないキー card_id -> ");
}

std::shared_ptr<MstCharaData> UserCardData::mstChara() const {
    return MstLookup::Guarded(MasterTables::instance().chara().get(), chara_id_,
                              "[UserCardData] m_charaに存在しないキー chara_id -> ");
}

std::shared_ptr<UserCharaData> UserCardData::userChara() const {
    const auto& charas = UserDataPack::instance().chara();
    auto it = charas.find(chara_id_);
    if (it != charas.end()) return it->second;
    LogMissing("[UserCardData] user_charaに存在しないキー chara_id -> ", std::to_string(chara_id_));
    return nullptr;
}

int32_t UserCardData::GetParameter(float min, float mid, float max) const {
    const auto& row = MasterTables::instance().card()->at(card_id_);
    const int32_t defaultMax = row->default_max_lv;
    const int32_t rowMax = row->max_lv;
    if (lv_ == 1) return static_cast<int32_t>(std::floor(min));
    if (lv_ == defaultMax) return static_cast<int32_t>(std::floor(mid));
    if (lv_ == rowMax) return static_cast<int32_t>(std::floor(max));
    if (overlimit_count_ < 1) {
        // A one-level line has no slope to follow.
        if (defaultMax - 1 == 0) return static_cast<int32_t>(std::trunc(min));
        const float slope = (mid - min) / static_cast<float>(defaultMax - 1);
        return static_cast<int32_t>(std::trunc(min)) +
               static_cast<int32_t>(std::floor(slope * static_cast<float>(lv_ - 1)));
    }
    if (rowMax - defaultMax == 0) return static_cast<int32_t>(std::trunc(mid));
    const float slope = (max - mid) / static_cast<float>(rowMax - defaultMax);
    return static_cast<int32_t>(std::trunc(mid)) +
           static_cast<int32_t>(std::floor(slope * static_cast<float>(lv_ - defaultMax)));
}

std::shared_ptr<MstCardSkillData> UserCardData::SkillAt(const std::vector<int32_t>& ids) const {
    if (overlimit_count_ < 0 || static_cast<size_t>(overlimit_count_) >= ids.size()) return nullptr;
    const int32_t id = ids[static_cast<size_t>(overlimit_count_)];
    if (id <= 0) return nullptr;
    return MstLookup::Guarded(MasterTables::instance().cardSkill().get(), id,
                              "[UserCardData] m_card_skillに存在しないキー skill_id -> ");
}

std::shared_ptr<MstCardSkillData> UserCardData::passiveSkill() const {
    return SkillAt(MasterTables::instance().card()->at(card_id_)->passiveSkillIds());
}

std::shared_ptr<MstCardSkillData> UserCardData::activeSkill() const {
    return SkillAt(MasterTables::instance().card()->at(card_id_)->activeSkillIds());
}

int32_t UserCardData::cardPower() const {
    int32_t power = UtilMain::GetBasePower(hp_, atk_, def_, spd_);
    if (auto s = passiveSkill()) power += s->skillRarity();
    if (auto s = activeSkill()) power += s->skillRarity();
    return power;
}

int32_t UserCardData::cardPower(const MstCardData* mstCard,
                                const MasterDict<int32_t, std::shared_ptr<MstCardSkillData>>* skills) const {
    int32_t power = UtilMain::GetBasePower(hp_, atk_, def_, spd_);
    if (mstCard == nullptr) return power;
    for (const auto* ids : {&mstCard->passiveSkillIds(), &mstCard->activeSkillIds()}) {
        if (overlimit_count_ < 0 || static_cast<size_t>(overlimit_count_) >= ids->size()) continue;
        const int32_t id = (*ids)[static_cast<size_t>(overlimit_count_)];
        if (id <= 0) continue;
        if (auto skill = MstLookup::Guarded(skills, id, "[UserCardData] m_card_skillに存在しないキー skill_id -> "))
            power += skill->skillRarity();
    }
    return power;
}

CardExpGaugeInfo UserCardData::GetCardExpGaugeInfo(int32_t add) const {
    // The card's curve as a ladder: level L needs what UtilMain::GetCardTotalExp
    // gives for it; a missing card or curve needs nothing at any level.
    static const LevelLadder kNoCurve;
    const LevelLadder* curve = CardExpLadder(card_id_);
    const Gauge g = GaugeWalk(lv_, max_lv_, exp_, add, curve ? *curve : kNoCurve);
    // The two levels are set as one word: field by field, the compiler
    // stored them apart and read them back whole, a stall on every reading.
    CardExpGaugeInfo out(0, 0, g.ratio);
    static_assert(offsetof(CardExpGaugeInfo, remainingExp) == offsetof(CardExpGaugeInfo, afterCardLv) + 4);
    const uint64_t levels = uint64_t{static_cast<uint32_t>(g.reached)} | uint64_t{static_cast<uint32_t>(g.remaining)}
                                                                             << 32;
    std::memcpy(&out.afterCardLv, &levels, sizeof levels);
    return out;
}

// ---- UserCharaData ------------------------------------------------------

UserCharaData::UserCharaData(int32_t charaId, int32_t imageCardId, int32_t trustRank, int32_t upHp, int32_t upAtk,
                             int32_t upDef, int32_t upSpd, int32_t upPassiveSkillRate, int32_t upActiveSkillRate,
                             std::string createdAt)
    : chara_id_(charaId),
      image_card_id_(imageCardId),
      trust_rank_(trustRank),
      up_hp_(upHp),
      up_atk_(upAtk),
      up_def_(upDef),
      up_spd_(upSpd),
      up_passive_skill_rate_(upPassiveSkillRate),
      up_active_skill_rate_(upActiveSkillRate),
      created_at_(std::move(createdAt)) {}

void UserCharaData::SetData(const AppDataPtr& row) {
    if (row) SetData(UserRow(*row));
}

void UserCharaData::SetData(const UserRow& r) {
    chara_id_ = IntKeep(r, "chara_id", chara_id_);
    image_card_id_ = IntKeep(r, "image_card_id", image_card_id_);
    chara_costume_id_ = IntKeep(r, "chara_costume_id", chara_costume_id_);
    trust_rank_ = IntKeep(r, "trust_rank", trust_rank_);
    trust_exp_ = IntKeep(r, "trust_exp", trust_exp_);
    up_hp_ = IntKeep(r, "up_hp", up_hp_);
    up_atk_ = IntKeep(r, "up_atk", up_atk_);
    up_def_ = IntKeep(r, "up_def", up_def_);
    up_spd_ = IntKeep(r, "up_spd", up_spd_);
    up_passive_skill_rate_ = IntKeep(r, "up_passive_skill_rate", up_passive_skill_rate_);
    up_active_skill_rate_ = IntKeep(r, "up_active_skill_rate", up_active_skill_rate_);
    r.KeepText("created_at", created_at_);
}

DateTime UserCharaData::createdAt() const {
    if (created_at_.empty()) return DateTime::MaxValue;
    return DateTime::TryParse(created_at_).value_or(DateTime::MaxValue);
}

std::string UserCharaData::upPassiveSkillViewRate() const {
    return FloatToText(static_cast<float>(up_passive_skill_rate_) / 100.0f);
}

std::string UserCharaData::upActiveeSkillViewRate() const {
    return FloatToText(static_cast<float>(up_active_skill_rate_) / 100.0f);
}

int32_t UserCharaData::charaPower() const {
    const float rates = static_cast<float>(up_passive_skill_rate_ + up_active_skill_rate_);
    return UtilMain::GetBasePower(up_hp_, up_atk_, up_def_, up_spd_) + static_cast<int32_t>(std::floor(rates / 20.0f));
}

std::shared_ptr<MstCharaData> UserCharaData::mstChara() const {
    return MstLookup::Guarded(MasterTables::instance().chara().get(), chara_id_,
                              "[UserCharaData] user_charaに存在しないキー chara_id -> ");
}

int32_t UserCharaData::maxTrustRank() const {
    auto table = MasterTables::instance().charaTrustRank();
    const auto* ranks = table->Find(chara_id_);
    if (ranks && !ranks->empty()) {
        std::shared_ptr<MstCharaTrustRankData> last;
        for (const auto& [rank, row] : *ranks) last = row;
        return last ? last->trust_rank : 0;
    }
    LogMissing("[UserCharaData] user_charaに存在しないキー chara_id -> ", std::to_string(chara_id_));
    return 0;
}

std::shared_ptr<MstCharaTrustRankData> UserCharaData::GetMstTrustRank(int32_t rank) const {
    return MasterTables::instance().GetCharaTrust(chara_id_, rank);
}

TrustRankGaugeInfo UserCharaData::GetTrustRankGaugeInfo(int32_t add) const {
    const int32_t maxRank = maxTrustRank();
    auto total = [this](int32_t rank) {
        auto row = GetMstTrustRank(rank);
        return row ? row->trust_exp : 0;
    };
    const Gauge g = GaugeWalk(trust_rank_, maxRank, trust_exp_, add, SteppedLadder<decltype(total)>{total});
    return TrustRankGaugeInfo(g.reached, g.remaining, g.ratio);
}

// ---- UserCharaCostumeData -----------------------------------------------

void UserCharaCostumeData::SetData(const AppDataPtr& row) {
    if (!row) return;
    chara_id_ = row->GetInt("chara_id", chara_id_);
    chara_costume_id_ = row->GetInt("chara_costume_id", chara_costume_id_);
}
