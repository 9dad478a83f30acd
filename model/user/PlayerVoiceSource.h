#pragma once
// What the voice choice reads of the game data: the character's voice rows
// (m_chara_voice), the card's character and rarity (m_card), and the
// player's trust ranks, card evolutions and birthday (the user-data pack).

#include "frame/sound/AppVoiceManager.h"

class PlayerVoiceSource final : public IVoiceSource {
public:
    static PlayerVoiceSource& instance();
    std::vector<VoiceRecordPtr> CharaVoices(int32_t charaId) override;
    std::optional<Card> FindCard(int32_t cardId) override;
    std::optional<int32_t> TrustRank(int32_t charaId) override;
    std::optional<int32_t> CardEvolveCount(int32_t cardId) override;
    int32_t birthdayMonth() override;
    int32_t birthdayDay() override;
};
