#pragma once
// Our cue-sheet, wave-bank and sound-configuration files (fixtures/README.md):
//   cue sheet  {"format": "cue-sheet", "version": 1, "cue_sheet": "se_main",
//               "wave_bank": "se_main.awb",
//               "cues": [{"id": 0, "name": "se_main_0001", "length_ms": 400, "loop": false,
//                         "category": "SE", "loop_start": 0, "loop_end": 19200}]}
//   wave bank  "WAVEBANK", a 32-bit little-endian index length, the index
//              {"format": "wave-bank", "version": 2, "cue_sheet": "se_main",
//               "waves": [{"id": 0, "codec": "vorbis", "offset": 0, "size": 4711}]}
//              and then the waves' Ogg Vorbis bytes (offsets count from the
//              end of the index). Version 1 is the index alone as a JSON
//              file, {"waves": [{"id": 0, "length_ms": 400}]}: waves of
//              silence of those lengths, for data that carries no sound.
//   config     {"format": "sound-config", "version": 1, "categories": [{"id": 0, "name": "BGM"}]}
// Readers throw DataReadError (engine/curve/DataRead.h) naming the member.
// Loop points count frames of the cue's wave; the end is exclusive, and 0
// (or absent) means the wave's end.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CueInfo {
    int32_t id = 0;
    std::string name;
    int64_t lengthMs = 0;
    bool loop = false;
    bool hasWave = false;  // its wave is in the sheet's wave bank
    std::string category;  // a category of the sound configuration; empty for none
    int64_t loopStart = 0;
    int64_t loopEnd = 0;
};

struct SoundCategory {
    int32_t id = 0;
    std::string name;
};

struct WaveEntry {
    int32_t id = 0;
    uint64_t offset = 0;  // in the file
    uint64_t size = 0;
    int64_t silentMs = 0;  // a wave of silence (version 1): its length
};

class WaveBank {
public:
    // Reads the index of the file (the waves stay in the file). Throws
    // DataReadError for a file that is missing, of another format, or whose
    // waves lie outside it.
    static WaveBank ReadFile(const std::string& path);
    // The same over the file's bytes (path only names it in errors).
    static WaveBank Parse(std::string_view bytes, const std::string& path = {});

    const std::string& path() const { return path_; }
    const std::string& cueSheet() const { return sheet_; }
    bool silent() const { return silent_; }
    // Null when the bank has no wave of the id.
    const WaveEntry* Find(int32_t id) const;
    const std::map<int32_t, WaveEntry>& waves() const { return waves_; }

private:
    std::string path_;
    std::string sheet_;
    bool silent_ = false;
    std::map<int32_t, WaveEntry> waves_;
};

class CueSheet {
public:
    // The wave bank must name the same sheet.
    static CueSheet Read(std::string_view cueSheetJson, WaveBank bank);

    const std::string& name() const { return name_; }
    const std::string& waveBank() const { return waveBank_; }
    const std::vector<CueInfo>& cues() const { return cues_; }
    // Null when the sheet has no such cue.
    const CueInfo* GetCueInfo(std::string_view cueName) const;
    const WaveBank& bank() const { return bank_; }

private:
    std::string name_;
    std::string waveBank_;
    std::vector<CueInfo> cues_;
    WaveBank bank_;
};

std::vector<SoundCategory> ReadSoundConfig(std::string_view json);
