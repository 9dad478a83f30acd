/*
 * Turns the costume table's JSON text into finished bundles held in memory, keyed by resource file
 * name. Make parses the table, loads two pictures once, then builds a manifest for each row and
 * packs it with one picture and a room record that is the same for all costumes. IdOf and
 * ReadPicture supply the row ids and file bytes, and bad input ends the whole run with an
 * exception, so no partial map is returned.
 */
#include "tools/standin/AvatarBundles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "data/tree/AppJson.h"
#include "data/tree/AppValue.h"
#include "engine/bundle/AssetBundle.h"

namespace StandinAvatarBundles {

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Opened in binary mode so the PNG bytes arrive without newline translation.
std::vector<uint8_t> ReadPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("stand-in fixtures: the costume picture " + file.string() + " is missing");
    std::ostringstream s;
    s << in.rdbuf();
    return Bytes(s.str());
}

// A row that is no map, lacks the key or has no text form yields an empty string, which Make
// rejects as unusable.
std::string IdOf(const AppValue& row) {
    const AppMap* m = row.map();
    const AppValue* v = m ? m->find("chara_costume_id") : nullptr;
    return v && v->TextForm() ? *v->TextForm() : std::string();
}

}  // namespace

std::map<std::string, std::string> Make(const std::string& costumeTable, const std::string& rigDir) {
    const AppValue doc = AppJson::Parse(costumeTable);
    const AppValue* list = doc.map() ? doc.map()->find("list") : nullptr;
    if (!list || !list->list()) throw std::runtime_error("stand-in fixtures: m_chara_costume has no \"list\" array");
    // A fixtures folder without the generated sample rig publishes no costumes.
    if (!std::filesystem::is_directory(rigDir)) return {};
    // Both pictures are read before the loop, so either one missing throws even when the list has
    // no rows.
    const std::vector<uint8_t> pictures[2] = {ReadPicture(std::filesystem::path(rigDir) / "costume_1" / "000.png"),
                                              ReadPicture(std::filesystem::path(rigDir) / "costume_2" / "000.png")};
    // The avatar's room record: the character's cell footprint and its texture.
    const std::string record = R"({"contentInfo": {"contentType": 300, "rotationType": 0,)"
                               R"( "size": {"x": 1, "y": 6, "z": 1}, "offset": {"x": 0, "y": 0, "z": 0}},)"
                               R"( "textureList": ["000"]})";
    std::map<std::string, std::string> bundles;
    size_t n = 0;
    for (const AppValue& row : *list->list()) {
        const std::string id = IdOf(row);
        // Digits only also means the id can be pasted into the manifest JSON and the file name
        // without escaping.
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
            throw std::runtime_error("stand-in fixtures: m_chara_costume has an unusable chara_costume_id \"" + id +
                                     "\"");
        // The "file" values must match the entry names packed below, and the texture name "000" is
        // the one the record's textureList refers to.
        const std::string manifest = R"({"name": "avatar/)" + id +
                                     R"(", "assets": [)"
                                     R"({"name": "000", "type": "texture", "file": "000.png"},)"
                                     R"({"name": "reference.asset", "type": "record", "recordType": "RoomAssets",)"
                                     R"( "file": "reference.json"}]})";
        // The counter moves on once per row, whatever the id: rows 1, 3 and 5 get costume_1, rows
        // 2 and 4 get costume_2.
        const std::vector<uint8_t> packed = PackBundle(
            {{"manifest.json", Bytes(manifest)}, {"000.png", pictures[n++ % 2]}, {"reference.json", Bytes(record)}});
        // A repeated id replaces the bundle stored earlier under the same name.
        bundles["asset/android/avatar/" + id + std::string(AssetBundleFiles::FILE_SUFFIX)] = {packed.begin(),
                                                                                              packed.end()};
    }
    return bundles;
}

}  // namespace StandinAvatarBundles
