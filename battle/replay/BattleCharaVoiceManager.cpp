/*
 * Picks and plays the battle lines of the player's characters. Initialize fills voiceDic_ for the
 * deck's characters and must run first, since GetPlayVoice finds its lines there and gives null
 * while the deck is unset. A line is either chosen and played in one step, or held as PlayData:
 * the two damage methods gather the hits on the player's side, HurtVoice ranks them by the hit
 * points that would remain, and the caller hands the result to Play later. The Play overloads that
 * start a sound end in the one taking a voice record, where playProbability_ is raised, rolled
 * against and reset.
 */
#include "battle/replay/BattleCharaVoiceManager.h"

#include <algorithm>
#include <set>

#include "base/util/AppRandom.h"
#include "base/util/UtilSystem.h"
#include "battle/replay/BattleCommandRunner.h"
#include "battle/sim/BattleDeck.h"
#include "frame/core/FrameServices.h"
#include "model/master/MasterTables.h"
#include "model/master/MstBaseData.h"
#include "model/master/MstCardData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"

namespace {
using ACTION = AppVoiceManager::BATTLE::ACTION_TYPE;

int32_t DeckType(const BattleDeck* deck) { return deck ? static_cast<int32_t>(deck->deckType()) : -1; }

// Below this many hit points a unit that survives a hit groans rather than
// grunts: 30 % of its maximum, in whole points.
int32_t LargeDamageLine(const BattleDeckSlotInfo& unit) {
    // The product is cut, not rounded: a maximum of 105 gives 31.5 and so 31. HurtVoice compares
    // with less-than, so 30 points left count as large damage and 31 as small.
    const float max = static_cast<float>(static_cast<int32_t>(unit.hp()));
    return static_cast<int32_t>(max * 0.3f);
}
}  // namespace

std::vector<std::string> BattleCharaVoiceManager::Initialize(BattleDeck* playerBattleDeck) {
    // The next attack adds 25 before it rolls, so it is measured against 125 and is sure to speak.
    playProbability_ = 100;
    playerDeck_ = playerBattleDeck;
    voiceDic_.clear();
    std::vector<int32_t> charaIds;
    if (playerDeck_ != nullptr) {
        for (int32_t id : playerDeck_->slotIds()) {
            const BattleDeckSlotInfo* unit = playerDeck_->GetSlotInfo(id);
            if (unit == nullptr || !unit->slotInfo() || !unit->slotInfo()->isSet()) continue;
            const int32_t charaId = unit->slotInfo()->charaId();
            // Two slots may hold the same character; its id is listed once, in the order of its
            // first slot.
            if (std::find(charaIds.begin(), charaIds.end(), charaId) == charaIds.end()) charaIds.push_back(charaId);
        }
    }
    VoiceFileList files;
    // Fills both the list of sheets to fetch and voiceDic_, keyed by character id and then by
    // action type, which GetPlayVoice reads.
    AppVoiceManager::instance().GetAvailable(charaIds, AppVoiceManager::BATTLE::PLAY_TYPE, files, voiceDic_);
    return files;
}

bool BattleCharaVoiceManager::IsPlay(int32_t deckId) const { return deckId == DeckType(playerDeck_); }

VoiceRecordPtr BattleCharaVoiceManager::GetPlayVoice(int32_t slotId, const std::string& actionType) const {
    if (playerDeck_ == nullptr) return nullptr;
    const BattleDeckSlotInfo* unit = playerDeck_->GetSlotInfo(slotId);
    if (unit == nullptr || !unit->slotInfo()) return nullptr;
    const int32_t charaId = unit->slotInfo()->charaId();

    // A character shown as a monster-state card has no voice of its own.
    int32_t imageCardId = -1;
    const auto& charas = UserDataPack::instance().chara();
    if (auto it = charas.find(charaId); it != charas.end() && it->second) imageCardId = it->second->image_card_id();
    // Only a card that is found and is in the monster state silences the unit. A character absent
    // from the user data, or a card absent from the tables, goes on to the normal lookup.
    if (auto card = MstLookup::Quiet(MasterTables::instance().card().get(), imageCardId); card && card->isNocta())
        return nullptr;

    auto chara = voiceDic_.find(charaId);
    if (chara == voiceDic_.end()) return nullptr;
    auto voices = chara->second.find(actionType);
    if (voices == chara->second.end()) return nullptr;
    // One action type can hold several lines, so two calls with the same arguments may give
    // different records.
    return AppVoiceManager::Random(&voices->second, nullptr);
}

BattleCharaVoiceManager::PlayData BattleCharaVoiceManager::GetPlayData(int32_t slotId,
                                                                       const std::string& actionType) const {
    // The line is drawn here, not when it is played. The record may be null; the data is still
    // returned, and Play drops it then.
    return PlayData{slotId, actionType, GetPlayVoice(slotId, actionType)};
}

void BattleCharaVoiceManager::Play(int32_t slotId, const std::string& actionType) {
    Play(slotId, actionType, GetPlayVoice(slotId, actionType));
}

void BattleCharaVoiceManager::Play(const std::string& actionType) {
    if (playerDeck_ == nullptr) return;
    const int32_t slotId = playerDeck_->GetAliveSlotIndex();
    if (slotId < 0) return;
    Play(slotId, actionType);
}

void BattleCharaVoiceManager::Play(int32_t /*slotId*/, const std::string& actionType,
                                   const VoiceRecordPtr& mstCharaVoice) {
    // A missing line returns before the chance is touched, so an attack by a voiceless character
    // neither raises nor resets it.
    if (!mstCharaVoice || mstCharaVoice->cue_name.empty()) return;
    if (actionType == ACTION::ATTACK) {
        // The chance is shared by the whole deck. After a spoken attack it is 0, so the following
        // attacks roll against 25, 50, 75 and 100 until one speaks; a silent attack keeps its
        // raise.
        playProbability_ += PLAY_PROBABILITY_UP;
        if (AppRandom::Range(0, 100) >= playProbability_) return;
        playProbability_ = 0;
    } else if (actionType == ACTION::SUPPORT_SKILL || actionType == ACTION::BATTLE_SKILL_ATTACK ||
               actionType == ACTION::BATTLE_SKILL_RECOVERY) {
        // Skill lines play without a roll but use up the chance, so an attack right after one
        // rolls against 25. Other action types leave it as it is.
        playProbability_ = 0;
    }
    FrameServices::Get().audio->PlayVoice(mstCharaVoice->cue_name);
}

void BattleCharaVoiceManager::Play(const std::optional<PlayData>& playData) {
    if (!playData) return;
    Play(playData->slotId, playData->actionType, playData->mstCharaVoice);
}

// Must run before the damage is applied, because it subtracts the damage from currentHp itself.
// The worst outcome wins: nobody left standing, then a target that falls, then one left low, then
// a plain hit. Within one outcome the first target in the list speaks, so the order of
// targetDamages matters.
std::optional<BattleCharaVoiceManager::PlayData> BattleCharaVoiceManager::HurtVoice(
    const std::vector<std::pair<int32_t, int32_t>>& targetDamages) const {
    if (targetDamages.empty() || playerDeck_ == nullptr) return std::nullopt;
    auto damageOf = [&](int32_t slotId) {
        // Takes the first entry of a slot only, so a caller must add up several hits on one unit
        // beforehand.
        for (const auto& [id, damage] : targetDamages)
            if (id == slotId) return damage;
        return 0;
    };
    bool anyStands = false;
    // Looks at the whole deck, not only the targets: a unit that was not hit counts with damage 0
    // and keeps the battle from being lost.
    for (const auto& [id, unit] : playerDeck_->slotInfoDic()) {
        if (!unit) continue;
        if (unit->currentHp() - damageOf(id) >= 1) anyStands = true;
    }
    const int32_t first = targetDamages.front().first;
    if (!anyStands) return GetPlayData(first, ACTION::GAME_OVER);
    for (const auto& [id, damage] : targetDamages) {
        const BattleDeckSlotInfo* unit = playerDeck_->GetSlotInfo(id);
        // With 40 points left, 40 damage leaves 0 and the unit falls; 39 leaves 1 and it goes on
        // to the checks below.
        if (unit != nullptr && unit->currentHp() - damage < 1) return GetPlayData(id, ACTION::DEPTH);
    }
    for (const auto& [id, damage] : targetDamages) {
        const BattleDeckSlotInfo* unit = playerDeck_->GetSlotInfo(id);
        if (unit != nullptr && unit->currentHp() - damage < LargeDamageLine(*unit))
            return GetPlayData(id, ACTION::DAMAGE_LARGE);
    }
    return GetPlayData(first, ACTION::DAMAGE_SMALL);
}

std::optional<BattleCharaVoiceManager::PlayData> BattleCharaVoiceManager::GetAttackDamageVoice(
    const BattleCommandActionData& action) const {
    if (action.actionType != BattleUtility::ACTION_TYPE::ATTACK || !action.attackExecuteInfo) return std::nullopt;
    const auto& hit = *action.attackExecuteInfo;
    if (hit.targetDeckId != DeckType(playerDeck_)) return std::nullopt;
    if (playerDeck_->GetSlotInfo(hit.targetSlotId) == nullptr) return std::nullopt;
    return HurtVoice({{hit.targetSlotId, hit.value}});
}

std::optional<BattleCharaVoiceManager::PlayData> BattleCharaVoiceManager::GetActiveSkillDamageVoice(
    const BattleCommandActionData& action) const {
    if (!action.isActiveSkill() || playerDeck_ == nullptr || action.deck_id == DeckType(playerDeck_) ||
        !action.skillExecuteInfos)
        return std::nullopt;
    std::vector<std::pair<int32_t, int32_t>> targets;
    for (const auto& group : *action.skillExecuteInfos)
        for (const auto& hit : group) {
            if (hit.targetDeckId != DeckType(playerDeck_) || playerDeck_->GetSlotInfo(hit.targetSlotId) == nullptr)
                continue;
            auto it = std::find_if(targets.begin(), targets.end(),
                                   [&](const auto& t) { return t.first == hit.targetSlotId; });
            // A skill may hit a unit in several groups. The hits are summed, so 30 and 20 on one
            // slot are judged as a single loss of 50.
            if (it == targets.end()) targets.emplace_back(hit.targetSlotId, hit.value);
            else it->second += hit.value;
        }
    // HurtVoice prefers earlier targets, so shuffling lets chance decide who speaks among units
    // with the same outcome. It does not change which outcome wins.
    if (targets.size() > 1) UtilSystem::ListShuffle(targets, AppRandom::AsRange());
    return HurtVoice(targets);
}
