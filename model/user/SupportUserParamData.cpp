/*
 * Turns the flat row of another player into a supporter: the leader_ fields become a character
 * record and up to two card records, and those become a slot the battle can use. LeaderCardData
 * merges a row into its fields, rebuilds the records from the result and can write the fields out
 * again. SupportUserParamData adds the friend fields and builds the slot from the records, so the
 * order is row, fields, records, slot.
 */
#include "model/user/SupportUserParamData.h"

namespace {

// The present value serves as the default, so a key absent from the row leaves the field alone. A
// key that is there with 0 does overwrite it.
int32_t IntKeep(const AppData& p, const char* key, int32_t current) { return p.GetInt(key, current); }

// Empty text counts as absent, unlike a 0 in IntKeep: an update can replace a stored text but
// cannot clear it.
std::string TextKeep(const AppData& p, const char* key, const std::string& current) {
    if (p.IsNullOrEmpty(key)) return current;
    return p.GetString(key, current).value_or(current);
}

}  // namespace

// Accepts partial rows. With card id 12 at level 40 stored, a row holding only leader_main_card_lv
// 50 keeps id 12 and yields a main card record of card 12 at level 50. A null row changes nothing,
// the records included.
void LeaderCardData::SetData(const AppDataPtr& param) {
    if (!param) return;
    const AppData& p = *param;
    mainDeckNo_ = IntKeep(p, "main_deck_no", mainDeckNo_);
    leaderDeckNo_ = IntKeep(p, "leader_deck_no", leaderDeckNo_);
    leaderCharaId_ = IntKeep(p, "leader_chara_id", leaderCharaId_);
    leaderCharaImageCardId_ = IntKeep(p, "leader_chara_image_card_id", leaderCharaImageCardId_);
    leaderCharaTrustRank_ = IntKeep(p, "leader_chara_trust_rank", leaderCharaTrustRank_);
    leaderCharaUpHp_ = IntKeep(p, "leader_chara_up_hp", leaderCharaUpHp_);
    leaderCharaUpAtk_ = IntKeep(p, "leader_chara_up_atk", leaderCharaUpAtk_);
    leaderCharaUpDef_ = IntKeep(p, "leader_chara_up_def", leaderCharaUpDef_);
    leaderCharaUpSpd_ = IntKeep(p, "leader_chara_up_spd", leaderCharaUpSpd_);
    leaderCharaUpPassiveSkillRate_ = IntKeep(p, "leader_chara_up_passive_skill_rate", leaderCharaUpPassiveSkillRate_);
    leaderCharaUpActiveSkillRate_ = IntKeep(p, "leader_chara_up_active_skill_rate", leaderCharaUpActiveSkillRate_);
    leaderMainCardId_ = IntKeep(p, "leader_main_card_id", leaderMainCardId_);
    leaderMainCardLv_ = IntKeep(p, "leader_main_card_lv", leaderMainCardLv_);
    leaderMainCardEvolveCount_ = IntKeep(p, "leader_main_card_evolve_count", leaderMainCardEvolveCount_);
    leaderMainCardOverlimitCount_ = IntKeep(p, "leader_main_card_overlimit_count", leaderMainCardOverlimitCount_);
    leaderMainCardIllustType_ = IntKeep(p, "leader_main_card_illust_type", leaderMainCardIllustType_);
    leaderMainCardSerialCode_ = TextKeep(p, "leader_main_card_serial_code", leaderMainCardSerialCode_);
    leaderSubCardId_ = IntKeep(p, "leader_sub_card_id", leaderSubCardId_);
    leaderSubCardLv_ = IntKeep(p, "leader_sub_card_lv", leaderSubCardLv_);
    leaderSubCardEvolveCount_ = IntKeep(p, "leader_sub_card_evolve_count", leaderSubCardEvolveCount_);
    leaderSubCardOverlimitCount_ = IntKeep(p, "leader_sub_card_overlimit_count", leaderSubCardOverlimitCount_);
    leaderSubCardIllustType_ = IntKeep(p, "leader_sub_card_illust_type", leaderSubCardIllustType_);
    leaderSubCardSerialCode_ = TextKeep(p, "leader_sub_card_serial_code", leaderSubCardSerialCode_);

    // Must follow the field updates above, because the records are built from the merged fields
    // and not from the row. New objects are made each time, so anyone holding an earlier pointer
    // keeps the earlier values. The character record is built even when its id is 0; only the
    // cards are tested for that.
    userCharaData_ = std::make_shared<UserCharaData>(
        leaderCharaId_, leaderCharaImageCardId_, leaderCharaTrustRank_, leaderCharaUpHp_, leaderCharaUpAtk_,
        leaderCharaUpDef_, leaderCharaUpSpd_, leaderCharaUpPassiveSkillRate_, leaderCharaUpActiveSkillRate_, "");
    // A place whose card id went to 0 has no card any more: the record built
    // for it earlier would otherwise linger in the lent slot.
    mainUserCardData_ =
        leaderMainCardId_ != 0
            ? std::make_shared<UserCardData>(leaderMainCardId_, leaderMainCardLv_, 0, leaderMainCardIllustType_,
                                             leaderMainCardEvolveCount_, leaderMainCardOverlimitCount_, std::nullopt)
            : nullptr;
    // Decided by its own id alone, so a sub card record can exist without a main card.
    subUserCardData_ =
        leaderSubCardId_ != 0
            ? std::make_shared<UserCardData>(leaderSubCardId_, leaderSubCardLv_, 0, leaderSubCardIllustType_,
                                             leaderSubCardEvolveCount_, leaderSubCardOverlimitCount_, std::nullopt)
            : nullptr;
}

// Uses the same keys as SetData, so a written row can be read back into a fresh object with the
// same result. A new field has to be added in both places under one key. Zeros and empty texts are
// written too.
void LeaderCardData::WriteTo(AppData& r) const {
    r.SetItem("main_deck_no", AppValue(mainDeckNo_));
    r.SetItem("leader_deck_no", AppValue(leaderDeckNo_));
    r.SetItem("leader_chara_id", AppValue(leaderCharaId_));
    r.SetItem("leader_chara_image_card_id", AppValue(leaderCharaImageCardId_));
    r.SetItem("leader_chara_trust_rank", AppValue(leaderCharaTrustRank_));
    r.SetItem("leader_chara_up_hp", AppValue(leaderCharaUpHp_));
    r.SetItem("leader_chara_up_atk", AppValue(leaderCharaUpAtk_));
    r.SetItem("leader_chara_up_def", AppValue(leaderCharaUpDef_));
    r.SetItem("leader_chara_up_spd", AppValue(leaderCharaUpSpd_));
    r.SetItem("leader_chara_up_passive_skill_rate", AppValue(leaderCharaUpPassiveSkillRate_));
    r.SetItem("leader_chara_up_active_skill_rate", AppValue(leaderCharaUpActiveSkillRate_));
    r.SetItem("leader_main_card_id", AppValue(leaderMainCardId_));
    r.SetItem("leader_main_card_lv", AppValue(leaderMainCardLv_));
    r.SetItem("leader_main_card_evolve_count", AppValue(leaderMainCardEvolveCount_));
    r.SetItem("leader_main_card_overlimit_count", AppValue(leaderMainCardOverlimitCount_));
    r.SetItem("leader_main_card_illust_type", AppValue(leaderMainCardIllustType_));
    r.SetItem("leader_main_card_serial_code", AppValue(leaderMainCardSerialCode_));
    r.SetItem("leader_sub_card_id", AppValue(leaderSubCardId_));
    r.SetItem("leader_sub_card_lv", AppValue(leaderSubCardLv_));
    r.SetItem("leader_sub_card_evolve_count", AppValue(leaderSubCardEvolveCount_));
    r.SetItem("leader_sub_card_overlimit_count", AppValue(leaderSubCardOverlimitCount_));
    r.SetItem("leader_sub_card_illust_type", AppValue(leaderSubCardIllustType_));
    r.SetItem("leader_sub_card_serial_code", AppValue(leaderSubCardSerialCode_));
}

// Works with a null row as well: the friend fields then keep their defaults.
SupportUserParamData::SupportUserParamData(const AppDataPtr& param) : UserParamData(param) {
    if (param) {
        // Only the value 1 counts as a friend; a missing key, 0 or 2 gives false.
        isFriend_ = param->ContainsKey("is_friend") && param->GetInt("is_friend", 0) == 1;
        FriendStatus_ = param->GetInt("friend_status", 0);
        // GetString returns an optional even with a default given, so value_or settles the case
        // where it holds nothing.
        FriendCreatedAt_ = param->GetString("friend_created_at", "").value_or("");
    }
    // The whole row is passed on because the leader_ keys sit beside the user's own keys, not in a
    // nested node.
    leaderCardData_ = std::make_shared<LeaderCardData>(param);
    // Needs leaderCardData_ from the step before. The slot shares the supporter's records instead
    // of searching the player's pack for the same ids, and true marks it as a follower's. A null
    // card record simply leaves that place empty.
    slotInfo_ = std::make_shared<DeckSlotInfo>(leaderCardData_->userCharaData(), leaderCardData_->mainUserCardData(),
                                               leaderCardData_->subUserCardData(), true);
}

// Extends the tree made by the base class, so the result holds the user's fields, the friend
// fields and the leader fields side by side. The slot is not written, as it can be rebuilt from
// the leader fields.
TreeDataPtr SupportUserParamData::GetBreakData() const {
    TreeDataPtr t = UserParamData::GetBreakData();
    // Written as 1 or 0 because the constructor compares the number with 1.
    t->SetItem("is_friend", AppValue(isFriend_ ? 1 : 0));
    t->SetItem("friend_status", AppValue(FriendStatus_));
    t->SetItem("last_logined_at", AppValue(lastLoginedAt()));
    t->SetItem("friend_created_at", AppValue(FriendCreatedAt_));
    // Writes into the same flat tree, matching the constructor, which reads the leader fields from
    // the row it gets for the user.
    if (leaderCardData_) leaderCardData_->WriteTo(*t);
    return t;
}
