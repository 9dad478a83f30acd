/*
 * Builds asset bundles in memory from two master tables and a directory of rig files, keyed by
 * resource file name. Furniture turns each skeletal row into a sofa bundle and adds one shared
 * bundle with the characters' half of the sitting action; Avatar groups costume rows by card
 * series and packs the motions they name. Both fill a BundleWriter with files and manifest entries
 * and finish with Pack. The parts find each other by name only, across bundles too, so a name
 * changed in one place must change wherever it is spelled. Unusable input throws instead of giving
 * a partial set.
 */
#include "tools/standin/RoomLifeBundles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/define/DefineAppRoom.h"
#include "data/tree/AppJson.h"
#include "data/tree/AppValue.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/PixelBuffer.h"
#include "tools/standin/RoomSceneryBundles.h"

namespace StandinRoomLifeBundles {

namespace {

namespace fs = std::filesystem;
using StandinRoomScenery::BundleWriter;
using StandinRoomScenery::Point;

constexpr int kSkeletalFurniture = 200;  // the room master's content type of a rigged piece
constexpr int kCharaTypes = 4;           // fine, cool, meek, mysterious

std::string ReadRigFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("stand-in fixtures: the rig file " + file.string() + " is missing");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The table's rows (its "list").
AppValue RowsOf(const std::string& table, const char* tableName) {
    const AppValue doc = AppJson::Parse(table);
    const AppValue* list = doc.map() ? doc.map()->find("list") : nullptr;
    if (!list || !list->list())
        throw std::runtime_error(std::string("stand-in fixtures: ") + tableName + " has no \"list\" array");
    // Returned by value because the parsed document ends with this function.
    return *list;
}

// Bundle names, spelled as the client's room definitions spell them.
std::string RoomItemBundle(const std::string& id) { return "room_item/" + id; }
// The last part is the same constant that the sofa's settings give as "avatarAnimationName", which
// ties the two halves of the action together.
std::string LinkAnimationBundleName() { return std::string("animation/link_action/avatar/") + kLinkAnimation; }

std::string TextOf(const AppMap& m, const char* key) {
    const AppValue* v = m.find(key);
    return v && v->TextForm() ? *v->TextForm() : std::string();
}

// The id is spliced into bundle names and hand-written JSON, so anything but plain digits,
// including a missing field, stops the build here.
std::string DigitsOf(const AppMap& m, const char* key, const char* tableName) {
    const std::string id = TextOf(m, key);
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error(std::string("stand-in fixtures: ") + tableName + " has an unusable " + key + " \"" +
                                 id + "\"");
    return id;
}

// A missing or non-integer field reads as 0, so such a content type never matches the skeletal
// one.
int IntOf(const AppMap& m, const char* key) {
    const AppValue* v = m.find(key);
    if (!v) return 0;
    if (const auto* i = v->int32()) return *i;
    if (const auto* l = v->int64()) return static_cast<int>(*l);
    return 0;
}

std::string BundleFile(const std::string& bundle) {
    return "asset/android/" + bundle + std::string(AssetBundleFiles::FILE_SUFFIX);
}

std::string Bytes(const std::vector<uint8_t>& packed) { return {packed.begin(), packed.end()}; }

// The footprint's outline as the furniture drawer pictures it (cells of
// 128 x 64 pixels, 40 pixels a height unit), from the picture's bottom left;
// `mirror` for the other facing.
std::vector<Point> Footprint(int sx, int sy, int sz, bool mirror) {
    if (mirror) std::swap(sx, sz);
    // Worked example for a piece of 2 x 1 x 1, not mirrored: w = 192, depth = 96, rise = 40 and a
    // = 128, giving (128,0), (192,32), (192,72), (64,136), (0,104), (0,64). The points run round
    // the hexagon from its bottom corner. Mirroring swaps sx and sz, which moves that corner to x
    // = 64.
    const float w = static_cast<float>((sx + sz) * 64), depth = static_cast<float>((sx + sz) * 32);
    // A height of 0 still counts as one unit, so a flat piece keeps a touchable side.
    const float rise = static_cast<float>(std::max(1, sy) * 40), a = static_cast<float>(sx * 64);
    return {{a, 0},         {w, sz * 32.0f}, {w, sz * 32.0f + rise}, {w - a, depth + rise}, {0, sx * 32.0f + rise},
            {0, sx * 32.0f}};
}

// The sample rig's link animations mark the moment the cushion gives with a
// "play_effect" of a name the stand-in's effect bundle lacks; they play the
// bundle's own burst instead.
std::string WithEffectOfTheBundle(const std::string& animation) {
    AppValue doc = AppJson::Parse(animation);
    AppValue* body = doc.map() ? doc.map()->find("animation") : nullptr;
    AppValue* events = body && body->map() ? body->map()->find("events") : nullptr;
    // Without an event list there is nothing to redirect, and the text goes back untouched instead
    // of being serialized again.
    if (!events || !events->list()) return animation;
    for (AppValue& e : *events->list())
        if (e.map() && TextOf(*e.map(), "name") == "play_effect") e.map()->set("string", std::string(kSofaEffect));
    return AppJson::Serialize(doc);
}

std::string SofaBundle(const std::string& id, int sx, int sy, int sz, const fs::path& sofa) {
    const std::string bundle = RoomItemBundle(id);
    BundleWriter b;
    const std::string atlas = ReadRigFile(sofa / "atlas.png");
    // The atlas is added by hand, not through Texture, because the PNG is already encoded and
    // Texture would also enter it in the record's texture list.
    b.entries["atlas.png"] = {atlas.begin(), atlas.end()};
    b.assets.push_back(R"({"name":"sofa_atlas","type":"texture","file":"atlas.png"})");
    b.assets.push_back(R"({"name":"sofa_material","type":"material","textures":{"_MainTex":"sofa_atlas"}})");
    b.Raw(R"({"name":"sofa","type":"skeletonData","file":"sofa.json"})", "sofa.json", ReadRigFile(sofa / "sofa.json"));
    b.Raw(R"({"name":"sofa.template","type":"template","file":"sofa_template.json"})", "sofa_template.json",
          ReadRigFile(sofa / "sofa_template.json"));
    // The piece's half of the link action, one per facing, in its own bundle;
    // the characters' half is a bundle of its own, named by text.
    for (const char* side : {"lf", "rf"}) {
        const std::string name = std::string(side) + "_item_link";
        // The asset names made here, "lf_item_link.asset" and "rf_item_link.asset", are the ones
        // the link action in the settings below refers to.
        b.Raw(R"({"name":")" + name + R"(.asset","type":"animationReference","file":")" + name + R"(.json"})",
              name + ".json", WithEffectOfTheBundle(ReadRigFile(sofa / (name + ".json"))));
    }
    b.Raw(R"({"name":"sofa_settings","type":"record","recordType":"RoomFurnitureSpineAssetContainer",)"
          R"("file":"settings.json"})",
          "settings.json",
          std::string(R"({"useSkin":true,"itemAnimationType":0,"animationName":"idle",)") +
              R"("linkAction":{"itemAnimationType":1,"itemLfAnimationAsset":"lf_item_link.asset",)"
              R"("itemRfAnimationAsset":"rf_item_link.asset","avatarAnimationType":1,"avatarAnimationName":")" +
              kLinkAnimation + R"("}})");
    // Touch shapes only: the skeleton draws the piece.
    for (const char* side : {"lf", "rf"}) {
        const std::vector<Point> outline = Footprint(sx, sy, sz, std::string(side) == "rf");
        // The outline starts at 0 on both axes, so its largest x and y are the picture's size: 192
        // x 136 for the 2 x 1 x 1 piece. The texture is fully transparent.
        float w = 0, h = 0;
        for (const Point& p : outline) w = std::max(w, p.x), h = std::max(h, p.y);
        const std::string name = std::string(side) + "_" + id;
        b.Texture(name + "_texture", PixelBuffer(static_cast<int>(w), static_cast<int>(h), Color32{0, 0, 0, 0}));
        b.Sprite(name, name + "_texture", static_cast<int>(w), static_cast<int>(h), outline);
    }
    // Record has to come after the loop, since it lists the textures and sprites added so far. The
    // extra fields point at the template and settings assets declared above.
    return Bytes(b.Pack(bundle, b.Record(kSkeletalFurniture, 1, {sx, sy, sz},
                                         R"(,"spinePrefab":"sofa.template","spineAssetContainer":"sofa_settings")")));
}

// The characters' sitting animation, "<facing>_sofa_<type>.asset" for every
// character type (the puppet is the same for all of them).
std::string LinkAnimationBundle(const fs::path& sofa) {
    const std::string bundle = LinkAnimationBundleName();
    BundleWriter b;
    for (const char* side : {"lf", "rf"}) {
        const std::string file = std::string(side) + "_avatar_link.json";
        // Each facing's motion is stored once, and the entries for all character types point at
        // that one file.
        b.entries[file] = [&] {
            const std::string text = ReadRigFile(sofa / file);
            return std::vector<uint8_t>(text.begin(), text.end());
        }();
        for (int type = 1; type <= kCharaTypes; ++type) {
            // The "0" is fixed text before the type, as in "lf_sofa_01.asset", so the names stay
            // two digits wide only for types up to 9.
            const std::string name = std::string(side) + "_" + kLinkAnimation + "_0" + std::to_string(type) + ".asset";
            b.assets.push_back(R"({"name":")" + name + R"(","type":"animationReference","file":")" + file + R"("})");
        }
    }
    // An empty record makes Pack leave out "reference.asset"; this bundle holds animations only.
    return Bytes(b.Pack(bundle, ""));
}

// The costume fields that name an animation of the series' own.
constexpr const char* kAnimationFields[] = {
    "anim_walk",          "anim_holding",       "anim_release", "anim_turn",  "anim_dance", "anim_sing",
    "anim_wave_one_hand", "anim_wave_two_hand", "anim_glad",    "anim_angry", "anim_sad",   "anim_enjoy",
    "anim_surprised",     "anim_applause",      "anim_shy",     "anim_happy", "anim_unique"};

}  // namespace

std::map<std::string, std::string> Furniture(const std::string& roomItemTable, const std::string& rigDir) {
    std::map<std::string, std::string> bundles;
    const fs::path sofa = fs::path(rigDir) / "room_item" / "sofa";
    // The table is parsed before the directory check, so a malformed one throws even where no rigs
    // exist.
    const AppValue rows = RowsOf(roomItemTable, "m_room_item");
    if (!fs::is_directory(sofa)) return bundles;
    bool any = false;
    for (const AppValue& row : *rows.list()) {
        const AppMap* m = row.map();
        if (!m || IntOf(*m, "content_type") != kSkeletalFurniture) continue;
        // Only skeletal rows get this far, so an odd id on any other row does not throw here. If
        // two rows share an id, the later one replaces the earlier bundle.
        const std::string id = DigitsOf(*m, "room_item_id", "m_room_item");
        bundles[BundleFile(RoomItemBundle(id))] =
            SofaBundle(id, IntOf(*m, "size_x"), IntOf(*m, "size_y"), IntOf(*m, "size_z"), sofa);
        any = true;
    }
    // One link bundle serves every sofa, and it is made only when at least one piece needs it.
    if (any) bundles[BundleFile(LinkAnimationBundleName())] = LinkAnimationBundle(sofa);
    return bundles;
}

std::map<std::string, std::string> Avatar(const std::string& costumeTable, const std::string& rigDir) {
    std::map<std::string, std::string> bundles;
    const fs::path motions = fs::path(rigDir) / "avatar" / "animation";
    const AppValue rows = RowsOf(costumeTable, "m_chara_costume");
    if (!fs::is_directory(motions)) return bundles;
    // Series -> the animation names its costumes use.
    std::map<std::string, std::set<std::string>> series;
    for (const AppValue& row : *rows.list()) {
        const AppMap* m = row.map();
        if (!m) continue;
        // The series id is checked only once a costume names an animation, so a costume without
        // any may lack a usable one. The set drops repeats: two costumes of a series sharing a
        // walk give one asset.
        for (const char* field : kAnimationFields)
            if (std::string name = TextOf(*m, field); !name.empty())
                series[DigitsOf(*m, "card_series_id", "m_chara_costume")].insert(name);
    }
    for (const auto& [id, names] : series) {
        const std::string bundle = DEFINE_APP::ROOM::ASSET_BUNDLE::GetAnimationAvatar(id);
        BundleWriter b;
        for (const std::string& name : names) {
            // The name goes into both a file path and JSON text, so only lower-case letters,
            // digits and underscores pass; a dot, slash or quote would change their meaning.
            if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
                throw std::runtime_error("stand-in fixtures: m_chara_costume names an unusable animation \"" + name +
                                         "\"");
            // Only the "lf" facing is packed: "walk_a" reads "lf_walk_a.json" and becomes
            // "lf_walk_a.asset".
            const std::string file = "lf_" + name + ".json";
            b.Raw(R"({"name":"lf_)" + name + R"(.asset","type":"animationReference","file":")" + file + R"("})", file,
                  ReadRigFile(motions / file));
        }
        bundles[BundleFile(bundle)] = Bytes(b.Pack(bundle, ""));
    }
    return bundles;
}

std::map<std::string, std::string> Make(const std::string& roomItemTable, const std::string& costumeTable,
                                        const std::string& rigDir) {
    std::map<std::string, std::string> bundles;
    if (!roomItemTable.empty()) bundles = Furniture(roomItemTable, rigDir);
    // merge keeps the entry already present if keys collide, but the two sets use different
    // prefixes, "room_item/" and "animation/link_action/" on one side and the series' animation
    // bundles on the other.
    if (!costumeTable.empty()) bundles.merge(Avatar(costumeTable, rigDir));
    return bundles;
}

}  // namespace StandinRoomLifeBundles
