#pragma once
// The characters a start-up screen may let speak without asking the server:
// those whose voice line's cue sheet is already stored (and, for screens
// that show the character, whose standing picture is stored too). The
// title and the maintenance page each pick one of them at random.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/define/DefineAppFile.h"
#include "frame/sound/AppVoiceManager.h"

namespace StartupVoices {

struct Candidate {
    int32_t charaId = 0;
    VoiceRecordPtr voice;
};

struct Lookup {
    std::function<VoiceRecordPtr(int32_t charaId)> voice;    // the screen's line, or none
    std::function<int32_t(int32_t charaId)> pictureCard;     // the card of the standing picture, 0: none
    std::function<bool(const std::string& relPath)> stored;  // a file of the local store
};

// Of `charaIds` in order, those with a line whose cue sheet is stored and,
// when `needPicture`, whose standing picture (image type 1301) is stored.
std::vector<Candidate> Candidates(const std::vector<int32_t>& charaIds, const Lookup& lookup, bool needPicture);

// The lookup over the voice table, the character master and the store, with
// the screen's line (the title's or the maintenance line) for a character
// that has rows of its own.
Lookup StoreLookup(std::function<VoiceRecordPtr(int32_t charaId)> line);

// Every character id of the master; none when it is not loaded.
std::vector<int32_t> CharaIds();

// A file of `type` named `name` is in the local store.
bool IsStored(DEFINE_APP::FILE::RESOURCE_TYPE type, const std::string& name);

// One candidate, chosen uniformly at random; none for an empty list.
Candidate Pick(const std::vector<Candidate>& candidates);

}  // namespace StartupVoices
