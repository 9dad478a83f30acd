#include "engine/sound/CueSheet.h"

#include <map>

#include "engine/curve/DataRead.h"

namespace {
void CheckFormat(const FieldValue& v, const char* format, const std::string& what) {
    std::string f = DataRead::String(v, "format", what);
    if (f != format) throw DataReadError(what + ".format: \"" + f + "\" is not \"" + format + "\"");
    int64_t version = DataRead::Integer(v, "version", what);
    if (version != 1) throw DataReadError(what + ".version: " + std::to_string(version) + " is not supported");
}
}  // namespace

CueSheet CueSheet::Read(std::string_view cueSheetJson, std::string_view waveBankJson) {
    FieldValue acb = DataRead::ParseObject(cueSheetJson, "cue sheet");
    FieldValue awb = DataRead::ParseObject(waveBankJson, "wave bank");
    CheckFormat(acb, "cue-sheet", "cue sheet");
    CheckFormat(awb, "wave-bank", "wave bank");
    CueSheet sheet;
    sheet.name_ = DataRead::String(acb, "cue_sheet", "cue sheet");
    sheet.waveBank_ = DataRead::String(acb, "wave_bank", "cue sheet", "");
    std::string bankSheet = DataRead::String(awb, "cue_sheet", "wave bank");
    if (bankSheet != sheet.name_)
        throw DataReadError("wave bank.cue_sheet: \"" + bankSheet + "\" belongs to another sheet than \"" +
                            sheet.name_ + "\"");
    std::map<int64_t, int64_t> waves;
    const FieldValue& wl = DataRead::List(awb, "waves", "wave bank");
    for (size_t i = 0; i < wl.items().size(); ++i) {
        std::string at = "wave bank.waves[" + std::to_string(i) + "]";
        waves[DataRead::Integer(wl.items()[i], "id", at)] = DataRead::Integer(wl.items()[i], "length_ms", at, 0);
    }
    const FieldValue& cl = DataRead::List(acb, "cues", "cue sheet");
    for (size_t i = 0; i < cl.items().size(); ++i) {
        const FieldValue& c = cl.items()[i];
        std::string at = "cue sheet.cues[" + std::to_string(i) + "]";
        CueInfo info;
        info.id = static_cast<int32_t>(DataRead::Integer(c, "id", at));
        info.name = DataRead::String(c, "name", at);
        info.lengthMs = DataRead::Integer(c, "length_ms", at);
        if (info.lengthMs < 0) throw DataReadError(at + ".length_ms: negative");
        info.loop = DataRead::Bool(c, "loop", at, false);
        info.hasWave = waves.count(info.id) != 0;
        sheet.cues_.push_back(std::move(info));
    }
    return sheet;
}

const CueInfo* CueSheet::GetCueInfo(std::string_view cueName) const {
    for (const CueInfo& c : cues_)
        if (c.name == cueName) return &c;
    return nullptr;
}

std::vector<SoundCategory> ReadSoundConfig(std::string_view json) {
    FieldValue v = DataRead::ParseObject(json, "sound config");
    CheckFormat(v, "sound-config", "sound config");
    std::vector<SoundCategory> out;
    if (const FieldValue* list = DataRead::OptionalList(v, "categories", "sound config"))
        for (size_t i = 0; i < list->items().size(); ++i) {
            std::string at = "sound config.categories[" + std::to_string(i) + "]";
            out.push_back({static_cast<int32_t>(DataRead::Integer(list->items()[i], "id", at)),
                           DataRead::String(list->items()[i], "name", at)});
        }
    return out;
}
