/*
 * Turns the JSON of wave banks, cue sheets and sound configurations into plain structs, throwing
 * DataReadError when a check fails. WaveBank::ReadFile loads the header and index of a binary
 * bank, hands them to Parse, and then compares the wave extents with the file size; Parse over a
 * whole file makes that comparison itself. CueSheet::Read takes a bank that is already parsed,
 * uses it to mark the cues that have a wave, and then keeps it.
 */
#include "engine/sound/CueSheet.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/curve/DataRead.h"

namespace {
constexpr char kBankMagic[] = "WAVEBANK";
constexpr size_t kMagicSize = 8;

// The index length after the magic (little-endian).
uint32_t IndexLength(const char* p) {
    // Going through uint8_t keeps bytes above 0x7F from being sign-extended where char is signed,
    // and the top byte is widened to uint32_t so its shift cannot reach an int's sign bit. The
    // bytes 2C 01 00 00 give 300.
    return static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8) | (static_cast<uint8_t>(p[2]) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24);
}

// Returns the version it found, from 1 to maxVersion, so a caller that accepts several can branch
// on it.
int64_t CheckFormat(const FieldValue& v, const char* format, const std::string& what, int64_t maxVersion = 1) {
    std::string f = DataRead::String(v, "format", what);
    if (f != format) throw DataReadError(what + ".format: \"" + f + "\" is not \"" + format + "\"");
    int64_t version = DataRead::Integer(v, "version", what);
    if (version < 1 || version > maxVersion)
        throw DataReadError(what + ".version: " + std::to_string(version) + " is not supported");
    return version;
}
}  // namespace

WaveBank WaveBank::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataReadError("wave bank: \"" + path + "\" cannot be read");
    // The index is all that is read here; the waves are read when played.
    char head[kMagicSize + 4] = {};
    in.read(head, sizeof head);
    // gcount gives the bytes really read, so a file shorter than the header is not padded with
    // zeros and falls through to the JSON path below.
    std::string bytes(head, static_cast<size_t>(in.gcount()));
    if (bytes.size() == sizeof head && std::memcmp(head, kBankMagic, kMagicSize) == 0) {
        uint32_t n = IndexLength(head + kMagicSize);
        in.seekg(0, std::ios::end);
        const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
        // Tested before the string is allocated, so a bad length cannot ask for gigabytes. The
        // full header was read by now, which keeps the subtraction from wrapping.
        if (n > fileSize - sizeof head) throw DataReadError("wave bank: the index runs past the end of the file");
        std::string index(n, '\0');
        in.seekg(sizeof head);
        in.read(index.data(), n);
        bytes += index;
        // These bytes end exactly where the payload would begin, so Parse skips its own extent
        // check.
        WaveBank b = Parse(bytes, path);
        // Parse saw only the index: check the waves against the real size.
        for (const auto& [id, w] : b.waves_)
            if (w.offset + w.size > fileSize)
                throw DataReadError("wave bank.waves: wave " + std::to_string(id) + " runs past the end of the file");
        return b;
    }
    std::ostringstream ss;
    // Without the binary header the file is taken as bare JSON: the bytes already consumed go back
    // in front of the rest of the stream.
    ss << bytes << in.rdbuf();
    return Parse(ss.str(), path);
}

WaveBank WaveBank::Parse(std::string_view bytes, const std::string& path) {
    WaveBank b;
    b.path_ = path;
    std::string_view index = bytes;
    uint64_t payload = 0;
    const bool binary = bytes.size() >= kMagicSize && bytes.substr(0, kMagicSize) == kBankMagic;
    if (binary) {
        if (bytes.size() < kMagicSize + 4) throw DataReadError("wave bank: the index length is cut short");
        uint32_t n = IndexLength(bytes.data() + kMagicSize);
        // The subtraction is on the side known to be at least 12 bytes long, so it cannot wrap,
        // whatever length the header gives.
        if (n > bytes.size() - kMagicSize - 4)
            throw DataReadError("wave bank: the index runs past the end of the file");
        index = bytes.substr(kMagicSize + 4, n);
        // Wave offsets count from here: an index of 300 bytes puts the payload at 312, so a wave
        // with offset 0 starts at byte 312 of the file.
        payload = kMagicSize + 4 + n;
    }
    FieldValue v = DataRead::ParseObject(index, "wave bank");
    const int64_t version = CheckFormat(v, "wave-bank", "wave bank", 2);
    // Framing and version have to agree both ways: a framed index must say 2 and bare JSON must
    // say 1.
    if (binary != (version == 2))
        throw DataReadError(binary ? "wave bank.version: a bank with waves is version 2"
                                   : "wave bank: version 2 starts with \"WAVEBANK\" and its index length");
    b.silent_ = version == 1;
    b.sheet_ = DataRead::String(v, "cue_sheet", "wave bank");
    const FieldValue& wl = DataRead::List(v, "waves", "wave bank");
    for (size_t i = 0; i < wl.items().size(); ++i) {
        const FieldValue& w = wl.items()[i];
        std::string at = "wave bank.waves[" + std::to_string(i) + "]";
        WaveEntry e;
        e.id = static_cast<int32_t>(DataRead::Integer(w, "id", at));
        if (b.silent_) {
            e.silentMs = DataRead::Integer(w, "length_ms", at, 0);
            if (e.silentMs < 0) throw DataReadError(at + ".length_ms: negative");
        } else {
            std::string codec = DataRead::String(w, "codec", at);
            if (codec != "vorbis") throw DataReadError(at + ".codec: \"" + codec + "\" is not \"vorbis\"");
            int64_t off = DataRead::Integer(w, "offset", at);
            int64_t size = DataRead::Integer(w, "size", at);
            // Negative values must be refused before the casts to uint64_t below, which would turn
            // -1 into a huge number. Offset 0 is valid, but a wave of size 0 is not.
            if (off < 0 || size <= 0) throw DataReadError(at + ": the offset or the size is out of range");
            // Kept as an absolute file position, so whoever reads the wave need not know the index
            // length.
            e.offset = payload + static_cast<uint64_t>(off);
            e.size = static_cast<uint64_t>(size);
            // Over the whole file's bytes the waves can be checked here.
            if (bytes.size() > payload && e.offset + e.size > bytes.size())
                throw DataReadError(at + ": the wave runs past the end of the file");
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated id is
        // caught.
        if (!b.waves_.emplace(e.id, e).second) throw DataReadError(at + ".id: " + std::to_string(e.id) + " twice");
    }
    return b;
}

const WaveEntry* WaveBank::Find(int32_t id) const {
    auto it = waves_.find(id);
    return it == waves_.end() ? nullptr : &it->second;
}

CueSheet CueSheet::Read(std::string_view cueSheetJson, WaveBank bank) {
    FieldValue acb = DataRead::ParseObject(cueSheetJson, "cue sheet");
    CheckFormat(acb, "cue-sheet", "cue sheet");
    CueSheet sheet;
    sheet.name_ = DataRead::String(acb, "cue_sheet", "cue sheet");
    sheet.waveBank_ = DataRead::String(acb, "wave_bank", "cue sheet", "");
    // Cues and waves are matched by id alone, so a bank of another sheet could pair cues with the
    // wrong sounds; the name check prevents that.
    if (bank.cueSheet() != sheet.name_)
        throw DataReadError("wave bank.cue_sheet: \"" + bank.cueSheet() + "\" belongs to another sheet than \"" +
                            sheet.name_ + "\"");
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
        // A cue without a wave is still accepted and stays in the sheet with this flag false.
        info.hasWave = bank.Find(info.id) != nullptr;
        info.category = DataRead::String(c, "category", at, "");
        info.loopStart = DataRead::Integer(c, "loop_start", at, 0);
        info.loopEnd = DataRead::Integer(c, "loop_end", at, 0);
        // An end of 0 means open, so start 500 with end 0 passes. Start 500 with end 500 fails,
        // because the end is exclusive and the loop would hold no frames.
        if (info.loopStart < 0 || info.loopEnd < 0 || (info.loopEnd > 0 && info.loopEnd <= info.loopStart))
            throw DataReadError(at + ": the loop points are out of order");
        sheet.cues_.push_back(std::move(info));
    }
    // Moved only now, because the loop above still looks waves up in the bank.
    sheet.bank_ = std::move(bank);
    return sheet;
}

const CueInfo* CueSheet::GetCueInfo(std::string_view cueName) const {
    // With duplicate names the first cue in file order wins. The pointer refers into cues_, so it
    // must not be used after the sheet is gone.
    for (const CueInfo& c : cues_)
        if (c.name == cueName) return &c;
    return nullptr;
}

std::vector<SoundCategory> ReadSoundConfig(std::string_view json) {
    FieldValue v = DataRead::ParseObject(json, "sound config");
    CheckFormat(v, "sound-config", "sound config");
    std::vector<SoundCategory> out;
    // With no category list the result is simply empty, not an error.
    if (const FieldValue* list = DataRead::OptionalList(v, "categories", "sound config"))
        for (size_t i = 0; i < list->items().size(); ++i) {
            std::string at = "sound config.categories[" + std::to_string(i) + "]";
            out.push_back({static_cast<int32_t>(DataRead::Integer(list->items()[i], "id", at)),
                           DataRead::String(list->items()[i], "name", at)});
        }
    return out;
}
