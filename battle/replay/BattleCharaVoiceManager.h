#pragma once
// The player's characters speak in battle: when they attack, use a skill, get
// hurt or fall, and at the start and end of a quest battle. Enemies never
// speak. This picks the line for a moment, lists the voice sheets to fetch
// before the battle, and thins out attack voices so they do not play on every
// hit: each attack raises the chance by 25 points; a played attack or skill
// voice drops it to 0.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/sound/AppVoiceManager.h"

class BattleDeck;
struct BattleCommandActionData;

class BattleCharaVoiceManager {
public:
    static constexpr int32_t PLAY_PROBABILITY_UP = 25;

    // A voice chosen in advance, played later (for hurt lines chosen before
    // the damage is applied).
    struct PlayData {
        int32_t slotId = -1;
        std::string actionType;
        VoiceRecordPtr mstCharaVoice;
    };

    // Keeps the deck (borrowed; it must outlive the manager's use), resets the
    // attack chance to 100 and returns the voice sheets to fetch.
    std::vector<std::string> Initialize(BattleDeck* playerBattleDeck);

    bool IsPlay(int32_t deckId) const;
    VoiceRecordPtr GetPlayVoice(int32_t slotId, const std::string& actionType) const;
    PlayData GetPlayData(int32_t slotId, const std::string& actionType) const;
    void Play(int32_t slotId, const std::string& actionType);
    // A random living unit speaks; nobody when none lives.
    void Play(const std::string& actionType);
    void Play(int32_t slotId, const std::string& actionType, const VoiceRecordPtr& mstCharaVoice);
    void Play(const std::optional<PlayData>& playData);

    // The hurt line of the unit an enemy attack hits; none for other actions.
    std::optional<PlayData> GetAttackDamageVoice(const BattleCommandActionData& action) const;
    // The hurt line for an enemy's active skill on the player's side.
    std::optional<PlayData> GetActiveSkillDamageVoice(const BattleCommandActionData& action) const;

    int32_t playProbability() const { return playProbability_; }
    const VoiceMap& voiceDic() const { return voiceDic_; }

private:
    std::optional<PlayData> HurtVoice(const std::vector<std::pair<int32_t, int32_t>>& targetDamages) const;

    VoiceMap voiceDic_;
    BattleDeck* playerDeck_ = nullptr;
    int32_t playProbability_ = 100;
};
