/*
 * Chooses and plays the quest run's music and the party's voice lines. Init must come first: it
 * stores the run and fills the voice table that the lookups read, from the characters in the
 * battle deck. PlayBGM turns a phase into a cue name, mostly from the current zone or the quest
 * row, while the PlayVoice calls look up a record and pass it to Play. Sound goes out through the
 * audio pointer, so another implementation can be put in its place.
 */
#include "quest/run/QuestSound.h"

#include <stdexcept>

#include "base/AppDebug.h"
#include "battle/sim/BattleDeck.h"
#include "data/define/DefineAppSound.h"
#include "model/master/MasterTables.h"
#include "model/user/DeckSlotInfo.h"
#include "quest/run/QuestContext.h"

// Clearing both lists first lets it run again for another party. With a null context or no deck it
// still leaves the general music sheet in the list.
void QuestSound::Init(QuestContext* context) {
    questContext = context;
    acbFileNameList.clear();
    availableVoice.clear();
    std::vector<int32_t> charaIds;
    if (context != nullptr) {
        if (BattleDeck* deck = context->battleDeck.Get()) {
            for (int32_t slotId : deck->slotIds()) {
                BattleDeckSlotInfo* unit = deck->GetSlotInfo(slotId);
                if (unit == nullptr || unit->isEmpty() || unit->slotInfo() == nullptr) continue;
                charaIds.push_back(unit->slotInfo()->charaId());
            }
        }
    }
    if (!charaIds.empty()) AppVoiceManager::instance().GetQuestVoice(charaIds, acbFileNameList, availableVoice, true);
    acbFileNameList.push_back(GENERAL_BGM_ACB);
}

// Before Init it returns at once, even for RESULT, which reads nothing from the run.
void QuestSound::PlayBGM(BGM_PLAY_TYPE type) {
    if (questContext == nullptr) return;
    const QuestContext& c = *questContext;
    std::string cue;
    switch (type) {
        case BGM_PLAY_TYPE::QUEST:
        case BGM_PLAY_TYPE::BATTLE: {
            // With 3 zones the indexes 0 to 2 pass; 3 is logged and no new music is started.
            if (c.nowZoneIndex < 0 || c.nowZoneIndex >= c.zoneCount()) {
                AppDebug::LogError("[QuestSound] no zone " + std::to_string(c.nowZoneIndex) + " for its music",
                                   AppDebug::LogType::Develop);
                return;
            }
            const auto& zone = c.mstQuestMapDataList[static_cast<size_t>(c.nowZoneIndex)];
            cue = type == BGM_PLAY_TYPE::QUEST ? zone->zone_bgm : zone->battle_bgm;
            break;
        }
        case BGM_PLAY_TYPE::NORMAL_BOSS_BATTLE:
        case BGM_PLAY_TYPE::DANGER_BOSS_BATTLE: {
            std::shared_ptr<MstQuestData> quest = c.mstQuest();
            if (quest == nullptr) {
                AppDebug::LogError("[QuestSound] no quest " + std::to_string(c.questId) + " for the boss music",
                                   AppDebug::LogType::Develop);
                return;
            }
            cue = type == BGM_PLAY_TYPE::NORMAL_BOSS_BATTLE ? quest->boss_battle_bgm_state1
                                                            : quest->boss_battle_bgm_state2;
            break;
        }
        case BGM_PLAY_TYPE::RESULT: cue = std::string(DEFINE_APP::ACB_CUE_NAME::BGM_QUEST_RESULT); break;
        default: throw std::out_of_range("type");
    }
    audio->PlayBgm(cue, Cache::CACHE_TYPE::SCENE);
}

const VoiceActionMap* QuestSound::GetAvailableVoice(int32_t charaId) const {
    auto it = availableVoice.find(charaId);
    return it == availableVoice.end() ? nullptr : &it->second;
}

// The action is checked before Random is called, so a character without such a line gives null.
VoiceRecordPtr QuestSound::GetVoiceData(const std::string& actionType, int32_t charaId) const {
    const VoiceActionMap* voices = GetAvailableVoice(charaId);
    if (voices == nullptr || voices->count(actionType) == 0) return nullptr;
    return AppVoiceManager::Random(voices, actionType, nullptr);
}

VoiceRecordPtr QuestSound::GetVoiceData(const std::string& actionType,
                                        const std::shared_ptr<UserCharaData>& chara) const {
    if (chara == nullptr) return nullptr;
    const std::shared_ptr<MstCardData>* card = MasterTables::instance().card()->Find(chara->image_card_id());
    // The shown card decides, not the character. The silent record has words but no cue, so a
    // caller can show the text while Play goes straight to onEnd. A card with no master row counts
    // as an ordinary one.
    if (card != nullptr && *card != nullptr && (*card)->isNocta()) {
        auto silent = std::make_shared<VoiceRecord>();
        silent->chara_id = chara->chara_id();
        silent->voice_words = NOCTA_WORDS;
        return silent;
    }
    return GetVoiceData(actionType, chara->chara_id());
}

void QuestSound::Play(const VoiceRecordPtr& voice, std::function<void()> onEnd) {
    if (voice != nullptr && !voice->cue_name.empty()) {
        audio->PlayVoice(voice->cue_name, std::move(onEnd), Cache::CACHE_TYPE::PANEL);
        return;
    }
    // Without a cue no playback will report an end, so onEnd runs here and a sequence waiting on
    // it goes on.
    if (onEnd) onEnd();
}

void QuestSound::PlayVoice(const std::string& actionType, const std::shared_ptr<UserCharaData>& chara,
                           std::function<void()> onEnd) {
    Play(GetVoiceData(actionType, chara), std::move(onEnd));
}

void QuestSound::PlayVoice(const std::string& actionType, int32_t charaId, std::function<void()> onEnd) {
    Play(GetVoiceData(actionType, charaId), std::move(onEnd));
}

void QuestSound::PlayVoiceByAlive(const std::string& actionType) {
    if (questContext == nullptr) return;
    BattleDeck* deck = questContext->battleDeck.Get();
    if (deck == nullptr || deck->slotIds().empty()) return;
    // A negative slot means no living member. The line goes through the overload taking the
    // character, so the nocta rule applies.
    const int32_t slotId = deck->GetAliveSlotIndex();
    BattleDeckSlotInfo* unit = slotId < 0 ? nullptr : deck->GetSlotInfo(slotId);
    if (unit == nullptr || unit->slotInfo() == nullptr) return;
    PlayVoice(actionType, unit->slotInfo()->chara());
}
