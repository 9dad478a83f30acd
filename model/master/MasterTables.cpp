/*
 * Answers typed master tables by handing the pack a table name, the key and record types and the
 * member slot that keeps the result. The slots are thus the cache that all callers share. On top
 * of the plain tables, tutorialMember, charaCard and cardExpLadder each build a derived view once
 * and keep it, while GetCharaTrust looks a row up directly. Most quest tables sit in a nested
 * group that quest() creates on demand and ResetQuest discards. All of it goes when the pack drops
 * this object.
 */
#include "model/master/MasterTables.h"

// The pack is asked on every call and nothing is cached here, so a call after Reset reaches the
// new group. A reference kept from before Reset must not be used.
MasterTables& MasterTables::instance() { return MasterDataPack::instance().Extension<MasterTables>(); }

// ---- items ----

MasterTables::Slot<MasterTables::KV<int32_t, MstItemConsumeData>> MasterTables::item() {
    // The template arguments have to match the table's key columns and record. The pack fills the
    // slot it is given, which cardExpLadder relies on when it reads card_ directly.
    return pack_.ShapeKV<int32_t, MstItemConsumeData>("m_item_consume", item_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstItemGroupInfoData>> MasterTables::itemGroupInfo() {
    return pack_.ShapeKV<int32_t, MstItemGroupInfoData>("m_item_group_info", itemGroupInfo_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstHomeBgData>> MasterTables::homeBg() {
    return pack_.ShapeKV<int32_t, MstHomeBgData>("m_home_bg", homeBg_);
}

// ---- characters ----

MasterTables::Slot<MasterTables::KV<int32_t, MstCharaData>> MasterTables::chara() {
    return pack_.ShapeKV<int32_t, MstCharaData>("m_chara", chara_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstCharaCostumeData>> MasterTables::charaCostume() {
    return pack_.ShapeKV<int32_t, MstCharaCostumeData>("m_chara_costume", charaCostume_);
}
MasterTables::Slot<MasterTables::KKV<int32_t, int32_t, MstCharaTrustRankData>> MasterTables::charaTrustRank() {
    return pack_.ShapeKKV<int32_t, int32_t, MstCharaTrustRankData>("m_chara_trust_rank", charaTrustRank_);
}
MasterTables::Slot<MasterTables::KKV<int32_t, std::string, MstCharaVoiceData>> MasterTables::charaVoice() {
    return pack_.ShapeKKV<int32_t, std::string, MstCharaVoiceData>("m_chara_voice", charaVoice_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstCardSeriesData>> MasterTables::CardSeries() {
    return pack_.ShapeKV<int32_t, MstCardSeriesData>("m_card_series", cardSeries_);
}

std::shared_ptr<MstCharaTrustRankData> MasterTables::GetCharaTrust(int32_t charaId, int32_t rank) {
    // Holding the slot keeps the table alive while ranks and row point into it; the returned
    // shared pointer then keeps the row alive by itself.
    auto table = charaTrustRank();
    const auto* ranks = table->Find(charaId);
    if (!ranks) return nullptr;
    const auto* row = ranks->Find(rank);
    return row ? *row : nullptr;
}

const std::vector<std::shared_ptr<MstCharaData>>& MasterTables::tutorialMember() {
    if (!tutorialMember_) {
        // Filled locally and stored only when complete, so a failing first read leaves
        // tutorialMember_ null and the next call builds again. An empty list is stored too and not
        // rebuilt.
        auto members = std::make_unique<std::vector<std::shared_ptr<MstCharaData>>>();
        for (const auto& [id, row] : *chara())
            if (row->is_tutorial) members->push_back(row);
        tutorialMember_ = std::move(members);
    }
    return *tutorialMember_;
}

// ---- cards ----

MasterTables::Slot<MasterTables::KV<int32_t, MstCardData>> MasterTables::card() {
    return pack_.ShapeKV<int32_t, MstCardData>("m_card", card_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstCardSkillData>> MasterTables::cardSkill() {
    return pack_.ShapeKV<int32_t, MstCardSkillData>("m_card_skill", cardSkill_);
}
MasterTables::Slot<MasterTables::KKV<int32_t, int32_t, MstCardExpData>> MasterTables::cardExp() {
    return pack_.ShapeKKV<int32_t, int32_t, MstCardExpData>("m_card_exp", cardExp_);
}
MasterTables::Slot<MasterTables::KKKV<int32_t, int32_t, int32_t, MstCardEvolveData>> MasterTables::cardEvolve() {
    return pack_.ShapeKKKV<int32_t, int32_t, int32_t, MstCardEvolveData>("m_card_evolve", cardEvolve_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstCardAwakeningData>> MasterTables::cardAwakening() {
    return pack_.ShapeKV<int32_t, MstCardAwakeningData>("m_card_awakening", cardAwakening_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstCardEnhanceData>> MasterTables::cardEnhance() {
    return pack_.ShapeKV<int32_t, MstCardEnhanceData>("m_card_enhance", cardEnhance_);
}

MasterTables::Slot<MasterTables::KKV<int32_t, int32_t, MstCardData>> MasterTables::charaCard() {
    if (charaCard_) return charaCard_;
    // Stored before it is filled, as the shaped tables are.
    charaCard_ = std::make_shared<KKV<int32_t, int32_t, MstCardData>>();
    // Cards 1, 2 and 3 with chara_id 7, 8 and 7 give 7 -> {1, 3} and 8 -> {2}. The rows are shared
    // with card(), not copied.
    for (const auto& [id, row] : *card()) charaCard_->GetOrAdd(row->chara_id).Add(row->card_id, row);
    return charaCard_;
}

const LevelLadder* MasterTables::cardExpLadder(int32_t cardId) {
    // Both tables are asked for in this order on every call, so a table that
    // cannot be read fails the first call as the plain lookups do.
    if (!card_) card();
    if (!cardExpLadders_) {
        auto curves = cardExp();
        auto ladders = std::make_unique<MasterDict<int32_t, LevelLadder>>();
        // One ladder per exp_id, not per card: two cards with the same exp_id get the same
        // pointer.
        for (const auto& [expId, levels] : *curves)
            ladders->Add(expId, LevelLadder::Of(levels, &MstCardExpData::card_exp));
        cardExpLadders_ = std::move(ladders);
    }
    // The first test covers a card that is not listed, the second an entry holding a null row. The
    // ladder returned belongs to this object, so callers must not keep it past Reset.
    const auto* row = card_->Find(cardId);
    return row && *row ? cardExpLadders_->Find((*row)->exp_id) : nullptr;
}

// ---- quests ----

MasterTables::Quest& MasterTables::quest() {
    // After ResetQuest the next call makes a new group with empty slots. A Quest reference taken
    // earlier is then dangling, so callers ask again rather than store it.
    if (!quest_) quest_ = std::make_unique<Quest>(pack_);
    return *quest_;
}

// This slot belongs to MasterTables and not to Quest, so ResetQuest leaves it in place.
MasterTables::Slot<MasterTables::KKV<int32_t, int32_t, MstQuestEnemyData>> MasterTables::questEnemy() {
    return pack_.ShapeKKV<int32_t, int32_t, MstQuestEnemyData>("m_quest_enemy", questEnemy_);
}

// The group and its main table share a name: a quest row is reached through quest().quest().
MasterTables::Slot<MasterTables::KV<int32_t, MstQuestData>> MasterTables::Quest::quest() {
    return pack_.ShapeKV<int32_t, MstQuestData>("m_quest", quest_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstQuestAreaData>> MasterTables::Quest::questArea() {
    return pack_.ShapeKV<int32_t, MstQuestAreaData>("m_quest_area", questArea_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstQuestSpotData>> MasterTables::Quest::questSpot() {
    return pack_.ShapeKV<int32_t, MstQuestSpotData>("m_quest_spot", questSpot_);
}
// A quest has several zones, so rows repeat quest_id; a KV table would fail on the duplicate key.
MasterTables::Slot<MasterTables::KVList<int32_t, MstQuestMapData>> MasterTables::Quest::questMap() {
    return pack_.ShapeKVList<int32_t, MstQuestMapData>("m_quest_map", questMap_);
}
MasterTables::Slot<MasterTables::KVList<int32_t, MstQuestZoneData>> MasterTables::Quest::questZone() {
    return pack_.ShapeKVList<int32_t, MstQuestZoneData>("m_quest_zone", questZone_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstQuestSpecialData>> MasterTables::Quest::questSpecial() {
    return pack_.ShapeKV<int32_t, MstQuestSpecialData>("m_quest_special", questSpecial_);
}
MasterTables::Slot<MasterTables::KKV<int32_t, int32_t, MstQuestSkipData>> MasterTables::Quest::questSkip() {
    return pack_.ShapeKKV<int32_t, int32_t, MstQuestSkipData>("m_quest_skip", questSkip_);
}
MasterTables::Slot<MasterTables::KVList<int32_t, MstQuestRewardData>> MasterTables::Quest::questReward() {
    return pack_.ShapeKVList<int32_t, MstQuestRewardData>("m_quest_reward", questReward_);
}
MasterTables::Slot<MasterTables::KV<int32_t, MstQuestTreasureData>> MasterTables::Quest::questTreasure() {
    return pack_.ShapeKV<int32_t, MstQuestTreasureData>("m_quest_treasure", questTreasure_);
}
MasterTables::Slot<MasterTables::KVList<int32_t, MstQuestCampaignData>> MasterTables::Quest::questCampaign() {
    return pack_.ShapeKVList<int32_t, MstQuestCampaignData>("m_quest_campaign", questCampaign_);
}
