/*
 * Draws the room's floors, walls, backgrounds and spark effect in code and packs them as bundles.
 * BundleWriter gathers files and manifest entries through Texture, Sprite and Raw; Record then
 * describes the textures and sprites gathered so far, and Pack writes the manifest and closes the
 * bundle. That order matters, because whatever is added after Record is missing from the
 * description. Make walks the item table, picks a painter by content type and keys each result by
 * its resource file name. JSON is joined as plain text without escaping, so names passed in must
 * not need any.
 */
#include "tools/standin/RoomSceneryBundles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/tree/AppJson.h"
#include "data/tree/AppValue.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/ImageCodec.h"

namespace StandinRoomScenery {

namespace {

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// Writes the points as nested pairs; std::to_string gives six decimals, so (128, 0) becomes
// [128.000000,0.000000].
std::string Json(const std::vector<Point>& pts) {
    std::string out = "[";
    for (size_t i = 0; i < pts.size(); ++i)
        out += (i ? "," : "") + std::string("[") + std::to_string(pts[i].x) + "," + std::to_string(pts[i].y) + "]";
    return out + "]";
}

}  // namespace

void BundleWriter::Texture(const std::string& name, const PixelBuffer& pixels, bool repeat) {
    entries[name + ".png"] = ImageCodec::EncodePng(pixels);
    assets.push_back(R"({"name":")" + name + R"(","type":"texture","file":")" + name + R"(.png")" +
                     (repeat ? R"(,"wrap":"repeat")" : "") + "}");
    // Remembered in the order added; Record lists the names in that order.
    textureNames.push_back(name);
}

// The manifest outline stays in pixels from the picture's corner and is wrapped in one more array,
// as a list holding a single path. The record gets the same path relative to the pivot.
void BundleWriter::Sprite(const std::string& name, const std::string& texture, int w, int h,
                          const std::vector<Point>& outline, float pivotX, float pivotY) {
    assets.push_back(R"({"name":")" + name + R"(","type":"sprite","texture":")" + texture + R"(","rect":[0,0,)" +
                     std::to_string(w) + "," + std::to_string(h) + R"(],"pivot":[)" + std::to_string(pivotX) + "," +
                     std::to_string(pivotY) + R"(],"pixelsPerUnit":1,"outline":[)" + Json(outline) + "]}");
    // Stored paths about the pivot, as the colliders take them.
    std::vector<Point> about;
    // For the 600 x 375 background with pivot 0.5, 0.5, the corner (0,0) becomes (-300,-187.5) and
    // (600,375) becomes (300,187.5).
    for (Point q : outline) about.push_back({q.x - pivotX * w, q.y - pivotY * h});
    spriteRecords.push_back(R"({"sprite":")" + name + R"(","paths":[{"index":0,"path":)" + Json(about) + "}]}");
}

// `asset` is a complete manifest entry in JSON, added as it stands. With an empty `file` only that
// entry is added and `contents` is ignored.
void BundleWriter::Raw(const std::string& asset, const std::string& file, const std::string& contents) {
    assets.push_back(asset);
    if (!file.empty()) entries[file] = Text(contents);
}

// `extra` is spliced in just before the closing brace, so it must be empty or start with a comma,
// as the sofa's does.
std::string BundleWriter::Record(int contentType, int rotationType, RoomSize size, const std::string& extra) const {
    std::string textures, sprites;
    for (size_t i = 0; i < textureNames.size(); ++i) textures += (i ? "," : "") + ("\"" + textureNames[i] + "\"");
    for (size_t i = 0; i < spriteRecords.size(); ++i) sprites += (i ? "," : "") + spriteRecords[i];
    return R"({"contentInfo":{"contentType":)" + std::to_string(contentType) + R"(,"rotationType":)" +
           std::to_string(rotationType) + R"(,"size":{"x":)" + std::to_string(size.x) + R"(,"y":)" +
           std::to_string(size.y) + R"(,"z":)" + std::to_string(size.z) +
           R"(},"offset":{"x":0,"y":0,"z":0}},"textureList":[)" + textures + R"(],"spriteDataList":[)" + sprites + "]" +
           extra + "}";
}

std::vector<uint8_t> BundleWriter::Pack(const std::string& name, const std::string& record) {
    std::string list;
    for (size_t i = 0; i < assets.size(); ++i) list += (i ? "," : "") + assets[i];
    if (!record.empty()) {
        // The leading comma relies on at least one asset having been added before; a bundle with a
        // record cannot otherwise be empty.
        list += R"(,{"name":"reference.asset","type":"record","recordType":"RoomAssets","file":"reference.json"})";
        entries["reference.json"] = Text(record);
    }
    // Written last, when the asset list is complete; it replaces any entry already stored under
    // this file name.
    entries["manifest.json"] = Text(R"({"name":")" + name + R"(","assets":[)" + list + "]}");
    return PackBundle(entries);
}

PixelBuffer Fill(int w, int h, const std::function<Color32(int, int)>& at) {
    PixelBuffer px(w, h, Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.at(x, y) = at(x, y);
    return px;
}

std::vector<uint8_t> FloorCovering(const std::string& id) {
    BundleWriter b;
    // Boards: warm stripes with a darker seam, one tile per two cells.
    b.Texture("floor_pattern",
              Fill(64, 64,
                   [](int x, int y) {
                       // Each 16-pixel row is shifted by 23 so the seams do not line up: row 0 has
                       // them at x = 0, 1, 32 and 33, row 1 at 9, 10, 41 and 42. The period of 32
                       // divides the width of 64, so the pattern repeats sideways without a break.
                       const int board = (x + (y / 16) * 23) % 32;
                       // Rows alternate between 170 and 188, and green and blue are scaled from
                       // that value to keep the same hue.
                       const uint8_t v = static_cast<uint8_t>(170 + ((y / 16) % 2) * 18);
                       return board < 2 || y % 16 == 0
                                  ? Color32{120, 84, 50, 255}
                                  : Color32{v, static_cast<uint8_t>(v * 0.72f), static_cast<uint8_t>(v * 0.45f), 255};
                   }),
              true);
    // A round rug in the middle, laid over once.
    b.Texture(
        "floor_overlap", Fill(128, 128, [](int x, int y) {
            // 63.5 is the exact middle of pixels 0 to 127, which keeps the rug symmetric: red up
            // to radius 30, a pale rim up to 34, transparent beyond.
            const float dx = x - 63.5f, dy = y - 63.5f, d = std::sqrt(dx * dx + dy * dy);
            return d < 30 ? Color32{210, 90, 90, 200} : d < 34 ? Color32{250, 230, 200, 220} : Color32{0, 0, 0, 0};
        }));
    b.Texture("floor_edge1", Fill(32, 16, [](int, int y) {
                  return Color32{96, 64, 40, static_cast<uint8_t>(y < 2 ? 0 : 255)};
              }));
    b.Texture("floor_edge2", Fill(32, 16, [](int, int y) {
                  return Color32{76, 50, 30, static_cast<uint8_t>(y < 2 ? 0 : 255)};
              }));
    // Content type 1 is the value Make maps to this painter, and the size is left at zero for a
    // covering.
    return b.Pack("room_item/" + id, b.Record(1, 0, {0, 0, 0}));
}

std::vector<uint8_t> WallCovering(const std::string& id) {
    BundleWriter b;
    for (const char* side : {"lwall", "rwall"}) {
        const bool left = std::string(side) == "lwall";
        b.Texture(std::string(side) + "_pattern", Fill(128, 256, [left](int x, int) {
                      const bool stripe = (x / 16) % 2 == 0;
                      // The right wall is a shade darker than the left. The largest amount taken
                      // off is 70, so the lowest channel is 222 - 70 = 152 and nothing wraps below
                      // zero.
                      const uint8_t base = left ? 236 : 222;
                      return stripe
                                 ? Color32{base, static_cast<uint8_t>(base - 10), static_cast<uint8_t>(base - 40), 255}
                                 : Color32{static_cast<uint8_t>(base - 24), static_cast<uint8_t>(base - 40),
                                           static_cast<uint8_t>(base - 70), 255};
                  }));
        // A window, centred on the wall as the room grows.
        b.Texture(std::string(side) + "_overlap", Fill(96, 200, [](int x, int y) {
                      if (y < 90 || y > 180 || x < 12 || x > 84) return Color32{0, 0, 0, 0};
                      // The frame is 6 pixels wide on every side, with a cross of 5-pixel bars at
                      // x = 46 to 50 and y = 133 to 137.
                      const bool frame =
                          x < 18 || x > 78 || y < 96 || y > 174 || std::abs(x - 48) < 3 || std::abs(y - 135) < 3;
                      return frame ? Color32{250, 250, 250, 255} : Color32{150, 200, 245, 230};
                  }));
        b.Texture(std::string(side) + "_edge1", Fill(32, 16, [](int, int) { return Color32{110, 96, 84, 255}; }));
        b.Texture(std::string(side) + "_edge2", Fill(32, 16, [](int, int) { return Color32{150, 136, 120, 255}; }));
    }
    return b.Pack("room_item/" + id, b.Record(2, 0, {0, 0, 0}));
}

std::vector<uint8_t> Background(const std::string& id) {
    BundleWriter b;
    const int w = 600, h = 375;
    b.Texture("background_texture", Fill(w, h, [](int x, int y) {
                  const float t = static_cast<float>(y) / 375.0f;
                  // Unsigned arithmetic wraps by definition, so the hash is the same on every run
                  // and the stars stay put. About one pixel in 1400 matches, and the limit on t
                  // keeps stars to y = 113 and above.
                  const uint32_t star = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
                  if (star % 1400 == 0 && t > 0.3f) return Color32{255, 250, 220, 255};
                  return Color32{static_cast<uint8_t>(20 + 30 * t), static_cast<uint8_t>(30 + 40 * t),
                                 static_cast<uint8_t>(80 + 70 * t), 255};
              }));
    b.Sprite("background", "background_texture", w, h, {{0, 0}, {600, 0}, {600, 375}, {0, 375}}, 0.5f, 0.5f);
    return b.Pack("room_item/" + id, b.Record(3, 0, {0, 0, 0}));
}

std::vector<uint8_t> Effects() {
    BundleWriter b;
    b.Texture("spark", Fill(16, 16, [](int x, int y) {
                  const float dx = x - 7.5f, dy = y - 7.5f, d = std::sqrt(dx * dx + dy * dy);
                  // The glow fades out at distance 7.5, where 255 - 7.5 * 34 = 0. The corners lie
                  // farther out and would go negative, so the clamp must come before the cast to a
                  // byte.
                  return Color32{255, 240, 150, static_cast<uint8_t>(std::clamp(255 - d * 34, 0.0f, 255.0f))};
              }));
    b.assets.push_back(R"({"name":"spark_material","type":"material","textures":{"_MainTex":"spark"}})");
    // The template name is what the sofa's link events ask for through kSofaEffect, and its
    // renderer finds "spark_material" by name. The rate is 0, so all particles come from a single
    // burst of 12, and "playOnAwake" is off, so it has to be started explicitly.
    b.Raw(R"({"name":"sparkle.template","type":"template","file":"sparkle.json"})", "sparkle.json", R"({
      "name": "sparkle",
      "components": [{"type": "RoomContentEffect", "fields": {"drawPoint": 0}}],
      "children": [
        {"name": "burst", "position": [0, 40, 0], "components": [
          {"type": "ParticleSystem", "fields": {
            "main": {"duration": 0.6, "loop": false, "startLifetime": 0.8, "startSpeed": 60, "startSize": 14,
                     "maxParticles": 24, "playOnAwake": false},
            "emission": {"enabled": true, "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
            "shape": {"angle": 180, "radius": 10}}},
          {"type": "ParticleSystemRenderer", "fields": {"sharedMaterial": {"asset": "spark_material", "type": "Material"}}}
        ]}
      ]})");
    return b.Pack("animation/effect/effect", "");
}

std::map<std::string, std::string> Make(const std::string& roomItemTable) {
    const std::string dir = "asset/android/";
    const std::string suffix(AssetBundleFiles::FILE_SUFFIX);
    std::map<std::string, std::string> bundles;
    auto put = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        bundles[dir + name + suffix] = std::string(bytes.begin(), bytes.end());
    };
    const AppValue doc = AppJson::Parse(roomItemTable);
    const AppValue* list = doc.map() ? doc.map()->find("list") : nullptr;
    // A table without a list throws, while single rows that lack a type or a plain-digit id are
    // skipped below.
    if (!list || !list->list()) throw std::runtime_error("stand-in fixtures: m_room_item has no \"list\" array");
    for (const AppValue& row : *list->list()) {
        const AppMap* m = row.map();
        if (!m) continue;
        const AppValue* type = m->find("content_type");
        const AppValue* idValue = m->find("room_item_id");
        if (!type || !idValue || !idValue->TextForm()) continue;
        const std::string id = *idValue->TextForm();
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) continue;
        const int t = type->int32() ? *type->int32() : type->int64() ? static_cast<int>(*type->int64()) : 0;
        // Other content types get no bundle here; type 200, for example, is handled by
        // StandinRoomLifeBundles.
        if (t == 1) put("room_item/" + id, FloorCovering(id));
        else if (t == 2) put("room_item/" + id, WallCovering(id));
        else if (t == 3) put("room_item/" + id, Background(id));
    }
    // Added whatever the table holds, even when it has no rows.
    put("animation/effect/effect", Effects());
    return bundles;
}

}  // namespace StandinRoomScenery
