/*
 * Supplies the voice choice with master rows and player values, holding no state between calls.
 * The two methods that read master tables catch exceptions, log them and return what they have, so
 * a table that cannot be read costs a voice rather than stopping the caller. The methods that read
 * the player's pack have no such guard.
 */
#include "model/user/PlayerVoiceSource.h"

#include "base/AppDebug.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"

PlayerVoiceSource& PlayerVoiceSource::instance() {
    static PlayerVoiceSource source;
    return source;
}

// Filled outside the try block, so after an exception the rows gathered up to that point are still
// returned.
std::vector<VoiceRecordPtr> PlayerVoiceSource::CharaVoices(int32_t charaId) {
    std::vector<VoiceRecordPtr> out;
    try {
        auto table = MasterTables::instance().charaVoice();
        const auto* rows = table ? table->Find(charaId) : nullptr;
        // A character without voice rows is a normal case and is not logged.
        if (rows == nullptr) return out;
        for (const auto& [id, row] : *rows) {
            auto r = std::make_shared<VoiceRecord>();
            r->chara_voice_id = row->chara_voice_id;
            r->chara_id = row->chara_id;
            r->play_type = row->play_type;
            r->playTypes = row->playTypes;
            r->action_type = row->action_type;
            r->actionTypes = row->actionTypes;
            r->general_param1 = row->general_param1;
            r->general_param2 = row->general_param2;
            r->general_param3 = row->general_param3;
            r->voice_name = row->voice_name;
            r->voice_words = row->voice_words;
            r->file_name = row->file_name;
            r->cue_name = row->cue_name;
            out.push_back(std::move(r));
        }
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara_voice could not be read", e, AppDebug::LogType::Develop);
    }
    return out;
}

// The caller gets nullopt both for an unknown card and for a table that failed to read; only the
// log tells them apart.
std::optional<IVoiceSource::Card> PlayerVoiceSource::FindCard(int32_t cardId) {
    try {
        auto table = MasterTables::instance().card();
        const auto* row = table ? table->Find(cardId) : nullptr;
        if (row == nullptr) return std::nullopt;
        return Card{(*row)->chara_id, (*row)->rarity};
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_card could not be read", e, AppDebug::LogType::Develop);
        return std::nullopt;
    }
}

// Gives nullopt for a character the player has no record of, so that a real rank of 0 stays
// distinguishable.
std::optional<int32_t> PlayerVoiceSource::TrustRank(int32_t charaId) {
    const auto& charas = UserDataPack::instance().chara();
    auto it = charas.find(charaId);
    if (it == charas.end() || !it->second) return std::nullopt;
    return it->second->trust_rank();
}

// The count belongs to the player's copy of the card, hence the lookup in the user pack rather
// than in m_card.
std::optional<int32_t> PlayerVoiceSource::CardEvolveCount(int32_t cardId) {
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(cardId);
    if (it == cards.end() || !it->second) return std::nullopt;
    return it->second->evolve_count();
}

// Read from the pack on each call, so a changed birthday takes effect without a refresh here.
int32_t PlayerVoiceSource::birthdayMonth() { return UserDataPack::instance().param().birthdayMonth(); }

int32_t PlayerVoiceSource::birthdayDay() { return UserDataPack::instance().param().birthdayDay(); }
