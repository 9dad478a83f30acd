#pragma once
// The frame's faces of the game data: the player (logged in, tutorial,
// stamina) over the user-data pack, and the voice table with the player's
// cards and characters for the voice choice. The start-up wiring puts them
// in the frame's slots; both read the current packs on every call, so a
// reset pack is never held.

#include "frame/core/FrameServices.h"
#include "frame/sound/AppVoiceManager.h"

class UserDataPlayer final : public IAppPlayer {
public:
    static UserDataPlayer& instance();
    bool isLogined() override;
    bool isTutorial() override;
    int64_t staminaLimitSeconds() override;
    DateTime staminaMaxDate() override;
    void Reset() override;
};

class MasterVoiceSource final : public IVoiceSource {
public:
    static MasterVoiceSource& instance();
    std::vector<VoiceRecordPtr> CharaVoices(int32_t charaId) override;
    std::optional<Card> FindCard(int32_t cardId) override;
    std::optional<int32_t> TrustRank(int32_t charaId) override;
    std::optional<int32_t> CardEvolveCount(int32_t cardId) override;
    int32_t birthdayMonth() override;
    int32_t birthdayDay() override;
};
