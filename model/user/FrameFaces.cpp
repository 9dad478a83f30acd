/*
 * Answers the frame's questions about the player and about voices by forwarding them to
 * UserDataPack and MasterTables. Neither class has fields of its own, so each answer reflects the
 * packs at the moment of the call. Lookups that find nothing give an empty list or nullopt, which
 * leaves the caller to decide what a missing row means.
 */
#include "model/user/FrameFaces.h"

#include <cmath>

#include "model/master/MasterTables.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"

// Built on the first call and kept until the program ends; the language makes that first
// construction thread-safe.
UserDataPlayer& UserDataPlayer::instance() {
    static UserDataPlayer player;
    return player;
}

bool UserDataPlayer::isLogined() { return UserDataPack::instance().isLogined(); }

// Only a logged-in player can be in the tutorial: before login the step is
// whatever the empty pack holds.
bool UserDataPlayer::isTutorial() {
    UserDataPack& u = UserDataPack::instance();
    return u.isLogined() && u.param().isTutorial();
}

int64_t UserDataPlayer::staminaLimitSeconds() {
    const double s = UserDataPack::instance().param().staminaLimit().TotalSeconds();
    return s > 0 ? static_cast<int64_t>(std::ceil(s)) : 0;
}

DateTime UserDataPlayer::staminaMaxDate() { return UserDataPack::instance().param().staminaMaxDate(); }

// Resets the pack itself, since this object has no state to clear.
void UserDataPlayer::Reset() { UserDataPack::Reset(); }

MasterVoiceSource& MasterVoiceSource::instance() {
    static MasterVoiceSource source;
    return source;
}

// Builds new VoiceRecord objects field by field, so the frame needs no knowledge of the master row
// type; a field added to VoiceRecord must be filled here too. The list is empty when the table or
// the character is missing.
std::vector<VoiceRecordPtr> MasterVoiceSource::CharaVoices(int32_t charaId) {
    std::vector<VoiceRecordPtr> out;
    auto table = MasterTables::instance().charaVoice();
    const auto* rows = table ? table->Find(charaId) : nullptr;
    if (rows == nullptr) return out;
    for (const auto& [id, row] : *rows) {
        if (!row) continue;
        auto v = std::make_shared<VoiceRecord>();
        v->chara_voice_id = row->chara_voice_id;
        v->chara_id = row->chara_id;
        v->play_type = row->play_type;
        v->playTypes = row->playTypes;
        v->action_type = row->action_type;
        v->actionTypes = row->actionTypes;
        v->general_param1 = row->general_param1;
        v->general_param2 = row->general_param2;
        v->general_param3 = row->general_param3;
        v->voice_name = row->voice_name;
        v->voice_words = row->voice_words;
        v->file_name = row->file_name;
        v->cue_name = row->cue_name;
        out.push_back(std::move(v));
    }
    return out;
}

// Three cases end in nullopt: no table, no entry for the id, and an entry whose row is null.
std::optional<IVoiceSource::Card> MasterVoiceSource::FindCard(int32_t cardId) {
    auto table = MasterTables::instance().card();
    const auto* row = table ? table->Find(cardId) : nullptr;
    if (row == nullptr || !*row) return std::nullopt;
    return Card{(*row)->chara_id, (*row)->rarity};
}

// nullopt means the player has no record of the character, which is different from a record with
// rank 0.
std::optional<int32_t> MasterVoiceSource::TrustRank(int32_t charaId) {
    const auto& charas = UserDataPack::instance().chara();
    auto it = charas.find(charaId);
    if (it == charas.end() || !it->second) return std::nullopt;
    return it->second->trust_rank();
}

// Asks about the player's own copy of the card, while FindCard asks the master table, so a card
// may be known there and still give nullopt here.
std::optional<int32_t> MasterVoiceSource::CardEvolveCount(int32_t cardId) {
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(cardId);
    if (it == cards.end() || !it->second) return std::nullopt;
    return it->second->evolve_count();
}

int32_t MasterVoiceSource::birthdayMonth() { return UserDataPack::instance().param().birthdayMonth(); }
int32_t MasterVoiceSource::birthdayDay() { return UserDataPack::instance().param().birthdayDay(); }
