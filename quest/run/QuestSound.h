#pragma once
// The run's music and voice lines: the music of each phase from the master
// rows, and the party's "quest" lines by action type. A character shown as a
// nocta card speaks a silent "・・・" line (no cue) instead of its own.

#include <cstdint>
#include <functional>
#include <string>

#include "frame/sound/AppVoiceManager.h"
#include "quest/run/QuestAudio.h"

class QuestContext;
class UserCharaData;

class QuestSound {
public:
    enum class BGM_PLAY_TYPE : int32_t {
        QUEST = 0,
        BATTLE = 1,
        NORMAL_BOSS_BATTLE = 2,
        DANGER_BOSS_BATTLE = 3,
        RESULT = 4
    };
    static constexpr const char* GENERAL_BGM_ACB = "bgm_general.acb";
    static constexpr const char* NOCTA_WORDS = "・・・";

    // Gathers the lines of the party's characters (non-empty slots, in slot
    // order) and the cue sheets they and the music need.
    void Init(QuestContext* context);
    // Nothing before Init; a value outside the table throws std::out_of_range ("type").
    void PlayBGM(BGM_PLAY_TYPE type);

    const VoiceActionMap* GetAvailableVoice(int32_t charaId) const;
    // One of the character's lines for the action, drawn uniformly; null for none.
    VoiceRecordPtr GetVoiceData(const std::string& actionType, int32_t charaId) const;
    // With the nocta rule; null without a character.
    VoiceRecordPtr GetVoiceData(const std::string& actionType, const std::shared_ptr<UserCharaData>& chara) const;
    // Plays the line when it has a cue, else runs `onEnd` at once.
    void PlayVoice(const std::string& actionType, const std::shared_ptr<UserCharaData>& chara,
                   std::function<void()> onEnd = {});
    // By id, without the nocta rule.
    void PlayVoice(const std::string& actionType, int32_t charaId, std::function<void()> onEnd = {});
    // A line of a random living member; nothing without a party.
    void PlayVoiceByAlive(const std::string& actionType);

    QuestContext* questContext = nullptr;
    VoiceFileList acbFileNameList;
    VoiceMap availableVoice;
    IQuestAudio* audio = &IQuestAudio::App();

private:
    void Play(const VoiceRecordPtr& voice, std::function<void()> onEnd);
};
