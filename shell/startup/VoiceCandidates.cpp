/*
 * Finds the characters whose start-up voice can play from files already on the device and draws
 * one at random. CharaIds lists the characters, Candidates filters them, and Pick chooses.
 * Candidates reaches tables and files only through the Lookup it is given; StoreLookup makes the
 * one that reads the real ones.
 */
#include "shell/startup/VoiceCandidates.h"

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "engine/platform/AppFile.h"
#include "frame/core/FrameServices.h"
#include "model/master/MasterTables.h"
#include "net/file/FileManager.h"
#include "net/image/GameImageView.h"

namespace StartupVoices {

using DEFINE_APP::FILE::RESOURCE_TYPE;

namespace {

// A path relative to the store's root, stored under its hashed name when the
// server setting hashes names.
bool StoredPath(const std::string& rel) {
    // The relative path is hashed before the root is joined on, so the root never becomes part of
    // the hash.
    return AppFile::FileExists(
        DEFINE_APP::FILE::JoinPath(DEFINE_APP::FILE::TEMP_PATH(), FileManager::HashFilename(rel, false)));
}

}  // namespace

std::vector<Candidate> Candidates(const std::vector<int32_t>& charaIds, const Lookup& lookup, bool needPicture) {
    std::vector<Candidate> out;
    for (int32_t id : charaIds) {
        VoiceRecordPtr voice = lookup.voice(id);
        // A character drops out at the first thing missing. This test has to come first, because
        // the next one reads the sheet's name from the record.
        if (!voice) continue;
        if (!lookup.stored(DEFINE_APP::FILE::GetFilePath(RESOURCE_TYPE::CRI_ACB, voice->file_name, false))) continue;
        if (needPicture) {
            const int32_t card = lookup.pictureCard(id);
            // StoreLookup answers 0 for a character without a table row.
            if (card == 0) continue;
            const std::string picture = GameImageView::GetImageFileName(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL,
                                                                        static_cast<int64_t>(card));
            if (!lookup.stored(DEFINE_APP::FILE::GetFilePath(RESOURCE_TYPE::IMAGE, picture, false))) continue;
        }
        out.push_back({id, std::move(voice)});
    }
    return out;
}

Lookup StoreLookup(std::function<VoiceRecordPtr(int32_t charaId)> line) {
    Lookup l;
    l.voice = [line](int32_t id) -> VoiceRecordPtr {
        // Fetched on each call, so a source that is set after the Lookup was made still counts.
        // Exceptions from line are not caught here and pass through Candidates to its caller.
        IVoiceSource* source = FrameServices::Get().voiceSource;
        if (source == nullptr || source->CharaVoices(id).empty()) return nullptr;
        return line(id);
    };
    l.pictureCard = [](int32_t id) {
        auto charas = MasterTables::instance().chara();
        const auto* row = charas ? charas->Find(id) : nullptr;
        // Two checks: the id may be absent from the table, or its entry may be empty.
        return row != nullptr && *row ? (*row)->default_image_card_id : 0;
    };
    l.stored = StoredPath;
    return l;
}

std::vector<int32_t> CharaIds() {
    std::vector<int32_t> ids;
    try {
        auto charas = MasterTables::instance().chara();
        if (!charas) return ids;
        for (const auto& [id, row] : *charas)
            if (row) ids.push_back(row->chara_id);
    } catch (const std::exception& e) {
        // Before the first download the table is not there: no character.
        AppDebug::Log(std::string("no character table yet (") + e.what() + ")", AppDebug::LogType::Develop);
    }
    return ids;
}

bool IsStored(RESOURCE_TYPE type, const std::string& name) {
    return StoredPath(DEFINE_APP::FILE::GetFilePath(type, name, false));
}

Candidate Pick(const std::vector<Candidate>& candidates) {
    if (candidates.empty()) return {};
    // Relies on Range leaving out its upper bound: with three candidates, Range(0, 3) has to give
    // 0, 1 or 2.
    return candidates[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(candidates.size())))];
}

}  // namespace StartupVoices
