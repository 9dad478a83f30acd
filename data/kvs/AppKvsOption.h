#pragma once
// The option store: the player's settings on the device, one document under
// "option" in local.db. Every property writes at once; writing the value
// already held (or the default when nothing is stored) writes nothing.

#include <memory>
#include <string>

#include "data/kvs/AppKvsBase.h"
#include "data/kvs/DefineAppOption.h"

class AppKvsOption : public AppKvsBase {
public:
    static constexpr const char* OPTION_CULUMN_NAME = "option";

    static AppKvsOption& instance();
    // Resets local.db's handle and drops the store; the next use loads again.
    static void ResetInstance();

    AppKvsOption();

    TreeDataPtr GetDefaultData() override;
    static TreeDataPtr GetDefaultKvsData();

    float bgmVolume() { return GetFloatOption(DEFINE_APP::OPTION::OPTION_TYPE_FLOAT::MAIN_BGM_VOLUME); }
    void setBgmVolume(float v) { SetVolume("MAIN_BGM_VOLUME", v); }
    float seVolume() { return GetFloatOption(DEFINE_APP::OPTION::OPTION_TYPE_FLOAT::MAIN_SE_VOLUME); }
    void setSeVolume(float v) { SetVolume("MAIN_SE_VOLUME", v); }
    float voiceVolume() { return GetFloatOption(DEFINE_APP::OPTION::OPTION_TYPE_FLOAT::MAIN_VOICE_VOLUME); }
    void setVoiceVolume(float v) { SetVolume("MAIN_VOICE_VOLUME", v); }
    // Clamps to 0..1, then stores.
    bool SetVolume(std::string_view key, float value, bool isAutoSave = true);

    bool isBgmMute() { return GetBool("MAIN_BGM_MUTE", false); }
    void setIsBgmMute(bool v) { SetBool("MAIN_BGM_MUTE", v); }
    bool isSeMute() { return GetBool("MAIN_SE_MUTE", false); }
    void setIsSeMute(bool v) { SetBool("MAIN_SE_MUTE", v); }
    bool isVoiceMute() { return GetBool("MAIN_VOICE_MUTE", false); }
    void setIsVoiceMute(bool v) { SetBool("MAIN_VOICE_MUTE", v); }
    bool isNoticeStamina() { return GetBool("NOTICE_STAMINA", false); }
    void setIsNoticeStamina(bool v) { SetBool("NOTICE_STAMINA", v); }
    bool isQuestAutoPlay() { return GetBool("QUEST_AUTO_PLAY", false); }
    void setIsQuestAutoPlay(bool v) { SetBool("QUEST_AUTO_PLAY", v); }
    bool isChecksumResource() { return GetBool("CHECKSUM_RESOURCES", false); }
    void setIsChecksumResource(bool v) { SetBool("CHECKSUM_RESOURCES", v); }
    // Counts only while the configuration table enables power-saving mode.
    bool isLowSpecMode();
    void setIsLowSpecMode(bool v) { SetBool("LOW_SPEC_MODE", v); }

    int32_t textSpeed() { return GetInt("TEXT_SPEED", ABSENT_INT); }
    void setTextSpeed(int32_t v) { SetInt("TEXT_SPEED", v); }
    int32_t skillCut() { return GetInt("GAME_EFFECT_SKILL", ABSENT_INT); }
    void setSkillCut(int32_t v) { SetInt("GAME_EFFECT_SKILL", v); }
    // Seconds per character of the stored level; a level outside 1..5 reads
    // as the default level 3.
    float TextSpeedValue();

    float questSpeed() { return GetFloat("QUEST_SPEED", ABSENT_FLOAT); }
    void setQuestSpeed(float v) { SetFloat("QUEST_SPEED", v); }
    float battleSpeed() { return GetFloat("BATTLE_SPEED", ABSENT_FLOAT); }
    void setBattleSpeed(float v) { SetFloat("BATTLE_SPEED", v); }

    // Cue names of the chosen music; an index outside the list reads as its default.
    std::string mainBgmCueName();
    std::string roomBgmCueName();

    bool isAdventurePlayVoice() const { return true; }
    void setIsAdventurePlayVoice(bool) {}

private:
    float GetFloatOption(DEFINE_APP::OPTION::OPTION_TYPE_FLOAT option);
    static std::unique_ptr<AppKvsOption>& _instance();
};
