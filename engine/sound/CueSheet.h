#pragma once
// Our cue-sheet and wave-bank files (JSON, see fixtures/README.md):
//   cue sheet  {"format": "cue-sheet", "version": 1, "cue_sheet": "se_main",
//               "wave_bank": "se_main.awb",
//               "cues": [{"id": 0, "name": "se_main_0001", "length_ms": 400, "loop": false}]}
//   wave bank  {"format": "wave-bank", "version": 1, "cue_sheet": "se_main",
//               "waves": [{"id": 0, "length_ms": 400}]}
//   config     {"format": "sound-config", "version": 1, "categories": [{"id": 0, "name": "BGM"}]}
// Readers throw DataReadError (engine/curve/DataRead.h) naming the member.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CueInfo {
    int32_t id = 0;
    std::string name;
    int64_t lengthMs = 0;
    bool loop = false;
    bool hasWave = false;  // its wave is in the sheet's wave bank
};

struct SoundCategory {
    int32_t id = 0;
    std::string name;
};

class CueSheet {
public:
    // Both texts are required; the wave bank must name the same sheet.
    static CueSheet Read(std::string_view cueSheetJson, std::string_view waveBankJson);

    const std::string& name() const { return name_; }
    const std::string& waveBank() const { return waveBank_; }
    const std::vector<CueInfo>& cues() const { return cues_; }
    // Null when the sheet has no such cue.
    const CueInfo* GetCueInfo(std::string_view cueName) const;

private:
    std::string name_;
    std::string waveBank_;
    std::vector<CueInfo> cues_;
};

std::vector<SoundCategory> ReadSoundConfig(std::string_view json);
