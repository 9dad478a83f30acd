#include "RoomSampleArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "BuildPaths.h"
#include "engine/platform/AppFile.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"
#include "room/space/RoomResourcesCache.h"

namespace room_art {
namespace {

using Entries = std::map<std::string, std::vector<uint8_t>>;

struct P {
    float x, y;
};

bool InPolygon(const std::vector<P>& poly, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

Color32 Scale(Color32 c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

std::string Json(const std::vector<P>& pts) {
    std::string out = "[";
    for (size_t i = 0; i < pts.size(); ++i)
        out += (i ? "," : "") + std::string("[") + std::to_string(pts[i].x) + "," + std::to_string(pts[i].y) + "]";
    return out + "]";
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// A picture of a footprint x cells wide and z deep, `height` units tall,
// seen from the front: a lit top and two shaded sides. The sprite's pivot is
// its bottom centre; outline points are in pixels from its bottom left.
struct Picture {
    PixelBuffer pixels{1, 1};
    std::vector<P> outline;
};

Picture Prism(int sx, int sz, int sy, Color32 colour) {
    const float hw = kCellW / 2, hh = kCellH / 2;
    const float W = (sx + sz) * hw;
    const float rise = sy > 0 ? sy * kUnitH : 4;
    const float front = sz * hw;  // x of the footprint's front corner
    const std::vector<P> floorCorners = {{front, 0}, {W, sx * hh}, {W - front, (sx + sz) * hh}, {0, sz * hh}};
    std::vector<P> top;
    for (P c : floorCorners) top.push_back({c.x, c.y + rise});
    Picture p;
    p.outline = {{front, 0},          {W, sx * hh}, {W, sx * hh + rise}, {W - front, (sx + sz) * hh + rise},
                 {0, sz * hh + rise}, {0, sz * hh}};
    const int w = static_cast<int>(std::ceil(W)), h = static_cast<int>(std::ceil((sx + sz) * hh + rise));
    p.pixels = PixelBuffer(w, h, Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            if (!InPolygon(p.outline, fx, fy)) continue;
            Color32 c = InPolygon(top, fx, fy) ? colour : Scale(colour, fx < front ? 0.8f : 0.62f);
            // A darker rim along the top face's edges.
            if (InPolygon(top, fx, fy) && !InPolygon(top, fx, fy + 3)) c = Scale(colour, 0.7f);
            p.pixels.at(x, y) = c;
        }
    return p;
}

Picture Frame(int columns, int rows, Color32 colour, bool leftWall) {
    const float w = columns * kCellW / 2, h = rows * kUnitH;
    const float slope = leftWall ? kCellH / kCellW : -kCellH / kCellW;
    const float lift = std::fabs(slope) * w;
    Picture p;
    const float y0 = leftWall ? 0 : lift, y1 = leftWall ? lift : 0;
    p.outline = {{0, y0}, {w, y1}, {w, y1 + h}, {0, y0 + h}};
    p.pixels = PixelBuffer(static_cast<int>(w), static_cast<int>(h + lift), Color32{0, 0, 0, 0});
    for (int y = 0; y < p.pixels.height; ++y)
        for (int x = 0; x < p.pixels.width; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            if (!InPolygon(p.outline, fx, fy)) continue;
            const float base = y0 + (y1 - y0) * fx / w;
            const bool border = fx < 5 || fx > w - 5 || fy - base < 5 || fy - base > h - 5;
            p.pixels.at(x, y) = border ? Scale(colour, 0.45f) : colour;
        }
    return p;
}

Color32 ColourOf(const std::string& id) {
    uint32_t v = 0x811c9dc5u;
    for (char c : id) v = (v ^ static_cast<uint8_t>(c)) * 0x01000193u;
    return {static_cast<uint8_t>(110 + v % 120), static_cast<uint8_t>(100 + (v >> 9) % 120),
            static_cast<uint8_t>(90 + (v >> 17) % 120), 255};
}

struct BundleWriter {
    Entries entries;
    std::vector<std::string> assets;
    std::vector<std::string> textureNames;
    std::vector<std::string> spriteRecords;

    void Texture(const std::string& name, const PixelBuffer& pixels, bool repeat = false) {
        entries[name + ".png"] = ImageCodec::EncodePng(pixels);
        assets.push_back(R"({"name":")" + name + R"(","type":"texture","file":")" + name + R"(.png")" +
                         (repeat ? R"(,"wrap":"repeat")" : "") + "}");
        textureNames.push_back(name);
    }
    void Sprite(const std::string& name, const std::string& texture, int w, int h, const std::vector<P>& outline,
                float pivotX = 0.5f, float pivotY = 0.0f) {
        assets.push_back(R"({"name":")" + name + R"(","type":"sprite","texture":")" + texture + R"(","rect":[0,0,)" +
                         std::to_string(w) + "," + std::to_string(h) + R"(],"pivot":[)" + std::to_string(pivotX) + "," +
                         std::to_string(pivotY) + R"(],"pixelsPerUnit":1,"outline":[)" + Json(outline) + "]}");
        // Stored paths about the pivot, as the colliders take them.
        std::vector<P> about;
        for (P q : outline) about.push_back({q.x - pivotX * w, q.y - pivotY * h});
        spriteRecords.push_back(R"({"sprite":")" + name + R"(","paths":[{"index":0,"path":)" + Json(about) + "}]}");
    }
    void Raw(const std::string& asset, const std::string& file, const std::string& contents) {
        assets.push_back(asset);
        if (!file.empty()) entries[file] = Text(contents);
    }
    void Add(RoomResourcesCache& cache, const std::string& name, const std::string& record) {
        std::string list;
        for (size_t i = 0; i < assets.size(); ++i) list += (i ? "," : "") + assets[i];
        if (!record.empty()) {
            list += R"(,{"name":"reference.asset","type":"record","recordType":"RoomAssets","file":"reference.json"})";
            entries["reference.json"] = Text(record);
        }
        entries["manifest.json"] = Text(R"({"name":")" + name + R"(","assets":[)" + list + "]}");
        const auto bytes = PackBundle(entries);
        auto bundle = AssetBundle::LoadFromMemory(bytes);
        cache.Add(name, *bundle.Get());
    }
    std::string Record(int contentType, int rotationType, RoomSize size, const std::string& extra = "") const {
        std::string textures, sprites;
        for (size_t i = 0; i < textureNames.size(); ++i) textures += (i ? "," : "") + ("\"" + textureNames[i] + "\"");
        for (size_t i = 0; i < spriteRecords.size(); ++i) sprites += (i ? "," : "") + spriteRecords[i];
        return R"({"contentInfo":{"contentType":)" + std::to_string(contentType) + R"(,"rotationType":)" +
               std::to_string(rotationType) + R"(,"size":{"x":)" + std::to_string(size.x) + R"(,"y":)" +
               std::to_string(size.y) + R"(,"z":)" + std::to_string(size.z) +
               R"(},"offset":{"x":0,"y":0,"z":0}},"textureList":[)" + textures + R"(],"spriteDataList":[)" + sprites +
               "]" + extra + "}";
    }
};

PixelBuffer Fill(int w, int h, const std::function<Color32(int, int)>& at) {
    PixelBuffer px(w, h, Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.at(x, y) = at(x, y);
    return px;
}

std::string Room(const std::string& id) { return "room_item/" + id; }

}  // namespace

namespace {
void AddPictures(BundleWriter& b, const Kind& kind) {
    const Color32 colour = ColourOf(kind.id);
    const bool wall = kind.contentType == 101;
    const char* codes[] = {"lf", "rf", "rb", "lb"};
    for (int i = 0; i < 4; ++i) {
        const bool turned = i % 2 == 1;
        Picture pic = wall ? Frame(kind.size.x, kind.size.y, colour, i == 1)
                           : Prism(turned ? kind.size.z : kind.size.x, turned ? kind.size.x : kind.size.z, kind.size.y,
                                   i >= 2 ? Scale(colour, 0.9f) : colour);
        const std::string name = std::string(codes[i]) + "_" + kind.id;
        b.Texture(name + "_texture", pic.pixels);
        b.Sprite(name, name + "_texture", pic.pixels.width, pic.pixels.height, pic.outline);
    }
}
}  // namespace

void AddFurniture(RoomResourcesCache& cache, const Kind& kind) {
    BundleWriter b;
    if (kind.parts.empty()) AddPictures(b, kind);
    for (const Kind& part : kind.parts) AddPictures(b, part);
    const bool wall = kind.contentType == 101;
    b.Add(cache, Room(kind.id), b.Record(kind.contentType, wall ? 0 : kind.rotationType, kind.size));
}

void AddFloorCovering(RoomResourcesCache& cache, const std::string& id) {
    BundleWriter b;
    // Boards: warm stripes with a darker seam, one tile per two cells.
    b.Texture("floor_pattern",
              Fill(64, 64,
                   [](int x, int y) {
                       const int board = (x + (y / 16) * 23) % 32;
                       const uint8_t v = static_cast<uint8_t>(170 + ((y / 16) % 2) * 18);
                       return board < 2 || y % 16 == 0
                                  ? Color32{120, 84, 50, 255}
                                  : Color32{v, static_cast<uint8_t>(v * 0.72f), static_cast<uint8_t>(v * 0.45f), 255};
                   }),
              true);
    // A round rug in the middle, laid over once.
    b.Texture(
        "floor_overlap", Fill(128, 128, [](int x, int y) {
            const float dx = x - 63.5f, dy = y - 63.5f, d = std::sqrt(dx * dx + dy * dy);
            return d < 30 ? Color32{210, 90, 90, 200} : d < 34 ? Color32{250, 230, 200, 220} : Color32{0, 0, 0, 0};
        }));
    b.Texture("floor_edge1", Fill(32, 16, [](int, int y) {
                  return Color32{96, 64, 40, static_cast<uint8_t>(y < 2 ? 0 : 255)};
              }));
    b.Texture("floor_edge2", Fill(32, 16, [](int, int y) {
                  return Color32{76, 50, 30, static_cast<uint8_t>(y < 2 ? 0 : 255)};
              }));
    b.Add(cache, Room(id), b.Record(1, 0, {0, 0, 0}));
}

void AddWallCovering(RoomResourcesCache& cache, const std::string& id) {
    BundleWriter b;
    for (const char* side : {"lwall", "rwall"}) {
        const bool left = std::string(side) == "lwall";
        b.Texture(std::string(side) + "_pattern", Fill(128, 256, [left](int x, int) {
                      const bool stripe = (x / 16) % 2 == 0;
                      const uint8_t base = left ? 236 : 222;
                      return stripe
                                 ? Color32{base, static_cast<uint8_t>(base - 10), static_cast<uint8_t>(base - 40), 255}
                                 : Color32{static_cast<uint8_t>(base - 24), static_cast<uint8_t>(base - 40),
                                           static_cast<uint8_t>(base - 70), 255};
                  }));
        // A window, centred on the wall as the room grows.
        b.Texture(std::string(side) + "_overlap", Fill(96, 200, [](int x, int y) {
                      if (y < 90 || y > 180 || x < 12 || x > 84) return Color32{0, 0, 0, 0};
                      const bool frame =
                          x < 18 || x > 78 || y < 96 || y > 174 || std::abs(x - 48) < 3 || std::abs(y - 135) < 3;
                      return frame ? Color32{250, 250, 250, 255} : Color32{150, 200, 245, 230};
                  }));
        b.Texture(std::string(side) + "_edge1", Fill(32, 16, [](int, int) { return Color32{110, 96, 84, 255}; }));
        b.Texture(std::string(side) + "_edge2", Fill(32, 16, [](int, int) { return Color32{150, 136, 120, 255}; }));
    }
    b.Add(cache, Room(id), b.Record(2, 0, {0, 0, 0}));
}

void AddBackground(RoomResourcesCache& cache, const std::string& id) {
    BundleWriter b;
    const int w = 600, h = 375;
    b.Texture("background_texture", Fill(w, h, [](int x, int y) {
                  const float t = static_cast<float>(y) / 375.0f;
                  const uint32_t star = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
                  if (star % 1400 == 0 && t > 0.3f) return Color32{255, 250, 220, 255};
                  return Color32{static_cast<uint8_t>(20 + 30 * t), static_cast<uint8_t>(30 + 40 * t),
                                 static_cast<uint8_t>(80 + 70 * t), 255};
              }));
    b.Sprite("background", "background_texture", w, h, {{0, 0}, {600, 0}, {600, 375}, {0, 375}}, 0.5f, 0.5f);
    b.Add(cache, Room(id), b.Record(3, 0, {0, 0, 0}));
}

void AddSkeletalFurniture(RoomResourcesCache& cache, const std::string& id) {
    const std::string dir = std::string(APP_SOURCE_DIR) + "/fixtures/generated/rig/room_item/sofa/";
    BundleWriter b;
    const auto atlas = AppFile::ReadAllBytes(dir + "atlas.png");
    b.entries["atlas.png"] = std::vector<uint8_t>(atlas.begin(), atlas.end());
    b.assets.push_back(R"({"name":"sofa_atlas","type":"texture","file":"atlas.png"})");
    b.assets.push_back(R"({"name":"sofa_material","type":"material","textures":{"_MainTex":"sofa_atlas"}})");
    b.Raw(R"({"name":"sofa","type":"skeletonData","file":"sofa.json"})", "sofa.json",
          AppFile::ReadAllText(dir + "sofa.json"));
    b.Raw(R"({"name":"sofa.template","type":"template","file":"sofa_template.json"})", "sofa_template.json",
          AppFile::ReadAllText(dir + "sofa_template.json"));
    b.Raw(
        R"({"name":"sofa_settings","type":"record","recordType":"RoomFurnitureSpineAssetContainer","file":"settings.json"})",
        "settings.json", R"({"useSkin":true,"itemAnimationType":0,"animationName":"idle"})");
    // Touch shapes only: the skeleton draws the piece.
    for (const char* code : {"lf", "rf"}) {
        Picture pic = Prism(2, 1, 1, {0, 0, 0, 0});
        const std::string name = std::string(code) + "_" + id;
        b.Texture(name + "_texture", PixelBuffer(pic.pixels.width, pic.pixels.height, Color32{0, 0, 0, 0}));
        b.Sprite(name, name + "_texture", pic.pixels.width, pic.pixels.height, pic.outline);
    }
    b.Add(cache, Room(id),
          b.Record(200, 1, {2, 1, 1}, R"(,"spinePrefab":"sofa.template","spineAssetContainer":"sofa_settings")"));
}

void AddEffects(RoomResourcesCache& cache) {
    BundleWriter b;
    b.Texture("spark", Fill(16, 16, [](int x, int y) {
                  const float dx = x - 7.5f, dy = y - 7.5f, d = std::sqrt(dx * dx + dy * dy);
                  return Color32{255, 240, 150, static_cast<uint8_t>(std::clamp(255 - d * 34, 0.0f, 255.0f))};
              }));
    b.assets.push_back(R"({"name":"spark_material","type":"material","textures":{"_MainTex":"spark"}})");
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
    b.Add(cache, "animation/effect/effect", "");
}

}  // namespace room_art
