#pragma once
// The player's cards ("user_card"), characters ("user_chara") and costumes
// ("user_chara_costume"), with what the client computes from them: stats at
// a level, powers, current skills and the experience and trust gauges.
// Derived values are computed on every call from the current master data.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/text/DateTime.h"
#include "data/tree/AppData.h"
#include "model/master/MstCardData.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserProperty.h"
#include "model/user/UtilMain.h"

class UserCharaData;
class UserRow;

class UserCardData {
public:
    UserCardData() = default;
    explicit UserCardData(const AppDataPtr& row) { SetData(row); }
    explicit UserCardData(const UserRow& row) { SetData(row); }
    UserCardData(const UserCardData&) = default;
    // A card shown without a row of the player's table (album, a supporter's
    // leader card, previews): chara_id, max_lv and the stats come from the
    // card's m_card row, which must exist (std::out_of_range otherwise).
    UserCardData(int32_t cardId, int32_t lv, int32_t exp, int32_t illustType, int32_t evolveCount,
                 int32_t overlimitCount, std::optional<std::string> serialCode);

    void SetData(const AppDataPtr& row);
    void SetData(const UserRow& row);

    // Guarded lookups: null and a log line when missing.
    std::shared_ptr<MstCardData> mstCard() const;
    std::shared_ptr<MstCharaData> mstChara() const;
    std::shared_ptr<UserCharaData> userChara() const;

    // The stat at the card's level on the line from min to mid (never
    // over-limited) or from mid to max. Needs the m_card row.
    int32_t GetParameter(float min, float mid, float max) const;
    // The skill at position overlimit_count; null for an id of 0 or less,
    // a missing row, or a count outside 0..4.
    std::shared_ptr<MstCardSkillData> passiveSkill() const;
    std::shared_ptr<MstCardSkillData> activeSkill() const;
    int32_t cardPower() const;
    // The same from rows the caller has looked up once (ranking many cards):
    // the card's m_card row and the skill table (either may be null).
    int32_t cardPower(const MstCardData* mstCard,
                      const MasterDict<int32_t, std::shared_ptr<MstCardSkillData>>* skills) const;
    CardExpGaugeInfo GetCardExpGaugeInfo(int32_t add) const;

    USER_PROPERTY(int32_t, card_id, set_card_id) = 0;
    USER_PROPERTY(int32_t, chara_id, set_chara_id) = 0;
    USER_PROPERTY(int32_t, lv, set_lv) = 0;
    USER_PROPERTY(int32_t, exp, set_exp) = 0;
    USER_PROPERTY(int32_t, max_lv, set_max_lv) = 0;
    USER_PROPERTY(int32_t, hp, set_hp) = 0;
    USER_PROPERTY(int32_t, atk, set_atk) = 0;
    USER_PROPERTY(int32_t, def, set_def) = 0;
    USER_PROPERTY(int32_t, spd, set_spd) = 0;
    USER_PROPERTY(int32_t, evolve_count, set_evolve_count) = 0;
    USER_PROPERTY(int32_t, overlimit_count, set_overlimit_count) = 0;
    USER_PROPERTY(int32_t, illust_type, set_illust_type) = 0;
    USER_PROPERTY(std::optional<std::string>, serial_code, set_serial_code);
    USER_PROPERTY(DateTime, created_at, set_created_at);

private:
    std::shared_ptr<MstCardSkillData> SkillAt(const std::vector<int32_t>& ids) const;
};

class UserCharaData {
public:
    UserCharaData() = default;
    explicit UserCharaData(const AppDataPtr& row) { SetData(row); }
    explicit UserCharaData(const UserRow& row) { SetData(row); }
    UserCharaData(const UserCharaData&) = default;
    UserCharaData(int32_t charaId, int32_t imageCardId, int32_t trustRank, int32_t upHp, int32_t upAtk, int32_t upDef,
                  int32_t upSpd, int32_t upPassiveSkillRate, int32_t upActiveSkillRate, std::string createdAt);

    void SetData(const AppDataPtr& row);
    void SetData(const UserRow& row);

    // The latest date-time for an empty text (not-owned placeholders sort
    // last); a text that does not parse counts the same.
    DateTime createdAt() const;
    std::string upPassiveSkillViewRate() const;
    std::string upActiveeSkillViewRate() const;
    int32_t charaPower() const;
    std::shared_ptr<MstCharaData> mstChara() const;
    int32_t maxTrustRank() const;
    std::shared_ptr<MstCharaTrustRankData> GetMstTrustRank(int32_t rank) const;
    TrustRankGaugeInfo GetTrustRankGaugeInfo(int32_t add) const;

    USER_PROPERTY(int32_t, chara_id, set_chara_id) = 0;
    USER_PROPERTY(int32_t, image_card_id, set_image_card_id) = 0;
    USER_PROPERTY(int32_t, chara_costume_id, set_chara_costume_id) = 0;
    USER_PROPERTY(int32_t, trust_rank, set_trust_rank) = 0;
    USER_PROPERTY(int32_t, trust_exp, set_trust_exp) = 0;
    USER_PROPERTY(int32_t, up_hp, set_up_hp) = 0;
    USER_PROPERTY(int32_t, up_atk, set_up_atk) = 0;
    USER_PROPERTY(int32_t, up_def, set_up_def) = 0;
    USER_PROPERTY(int32_t, up_spd, set_up_spd) = 0;
    USER_PROPERTY(int32_t, up_passive_skill_rate, set_up_passive_skill_rate) = 0;
    USER_PROPERTY(int32_t, up_active_skill_rate, set_up_active_skill_rate) = 0;
    USER_PROPERTY(std::string, created_at, set_created_at);
};

class UserCharaCostumeData {
public:
    UserCharaCostumeData() = default;
    explicit UserCharaCostumeData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);

    USER_PROPERTY(int32_t, chara_id, set_chara_id) = 0;
    USER_PROPERTY(int32_t, chara_costume_id, set_chara_costume_id) = 0;
};
