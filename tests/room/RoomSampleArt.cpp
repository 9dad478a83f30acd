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
#include "tools/standin/RoomLifeBundles.h"
#include "tools/standin/RoomSceneryBundles.h"

namespace room_art {
namespace {

using Entries = std::map<std::string, std::vector<uint8_t>>;

using P = StandinRoomScenery::Point;
using StandinRoomScenery::BundleWriter;
using StandinRoomScenery::Fill;

// Counts how many edges a ray going right from the point crosses; an odd number means inside.
bool InPolygon(const std::vector<P>& poly, float x, float y) {
    bool in = false;
    // j trails one vertex behind i and starts at the last one, which closes the polygon.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // An edge counts only if its ends lie on different sides of the ray. Horizontal edges are
        // skipped, so the division below never has a zero divisor.
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

Color32 Scale(Color32 c, float f) {
    // Clamping comes before the cast, because converting an out-of-range float to a byte is
    // undefined. Alpha is left as it was.
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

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
    // A flat item, such as the sample's 2003 with height 0, still gets 4 pixels of thickness.
    const float rise = sy > 0 ? sy * kUnitH : 4;
    const float front = sz * hw;  // x of the footprint's front corner
    // Corners run front, right, back, left, with y growing upwards. For a 2 x 1 footprint the
    // picture is three half cells wide and the front corner sits one half cell from the left.
    const std::vector<P> floorCorners = {{front, 0}, {W, sx * hh}, {W - front, (sx + sz) * hh}, {0, sz * hh}};
    std::vector<P> top;
    for (P c : floorCorners) top.push_back({c.x, c.y + rise});
    Picture p;
    // Only the silhouette is listed: the floor's back corner and the top's front corner fall
    // inside it and are left out.
    p.outline = {{front, 0},          {W, sx * hh}, {W, sx * hh + rise}, {W - front, (sx + sz) * hh + rise},
                 {0, sz * hh + rise}, {0, sz * hh}};
    const int w = static_cast<int>(std::ceil(W)), h = static_cast<int>(std::ceil((sx + sz) * hh + rise));
    p.pixels = PixelBuffer(w, h, Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Testing pixel centres keeps samples off the whole-number edges of the picture.
            const float fx = x + 0.5f, fy = y + 0.5f;
            if (!InPolygon(p.outline, fx, fy)) continue;
            // Inside the outline but outside the top means a side face; the one left of the front
            // corner is the lighter.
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
    // A left wall's lower edge climbs to the right and any other wall's falls, so the lift goes to
    // opposite ends.
    const float y0 = leftWall ? 0 : lift, y1 = leftWall ? lift : 0;
    p.outline = {{0, y0}, {w, y1}, {w, y1 + h}, {0, y0 + h}};
    p.pixels = PixelBuffer(static_cast<int>(w), static_cast<int>(h + lift), Color32{0, 0, 0, 0});
    for (int y = 0; y < p.pixels.height; ++y)
        for (int x = 0; x < p.pixels.width; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            if (!InPolygon(p.outline, fx, fy)) continue;
            // Height of the slanted lower edge at this column. Measuring from it makes the 5 pixel
            // border follow the slope.
            const float base = y0 + (y1 - y0) * fx / w;
            const bool border = fx < 5 || fx > w - 5 || fy - base < 5 || fy - base > h - 5;
            p.pixels.at(x, y) = border ? Scale(colour, 0.45f) : colour;
        }
    return p;
}

// The colour is a hash of the id, so an item looks the same in each run. Red stays within 110 to
// 229, green 100 to 219 and blue 90 to 209, which leaves room for the darker shades.
Color32 ColourOf(const std::string& id) {
    uint32_t v = 0x811c9dc5u;
    for (char c : id) v = (v ^ static_cast<uint8_t>(c)) * 0x01000193u;
    return {static_cast<uint8_t>(110 + v % 120), static_cast<uint8_t>(100 + (v >> 9) % 120),
            static_cast<uint8_t>(90 + (v >> 17) % 120), 255};
}

std::string Room(const std::string& id) { return "room_item/" + id; }

// Opens the packed bytes like a downloaded bundle and caches it.
void AddTo(RoomResourcesCache& cache, const std::string& name, const std::vector<uint8_t>& bytes) {
    auto bundle = AssetBundle::LoadFromMemory(bytes);
    cache.Add(name, *bundle.Get());
}

}  // namespace

namespace {
void AddPictures(BundleWriter& b, const Kind& kind) {
    const Color32 colour = ColourOf(kind.id);
    const bool wall = kind.contentType == 101;
    const char* codes[] = {"lf", "rf", "rb", "lb"};
    for (int i = 0; i < 4; ++i) {
        // Odd views are quarter turns, so width and depth swap: a 2 x 1 item is drawn 2 x 1 for lf
        // and rb, and 1 x 2 for rf and lb.
        const bool turned = i % 2 == 1;
        Picture pic = wall ? Frame(kind.size.x, kind.size.y, colour, i == 1)
                           : Prism(turned ? kind.size.z : kind.size.x, turned ? kind.size.x : kind.size.z, kind.size.y,
                                   i >= 2 ? Scale(colour, 0.9f) : colour);
        // Gives names such as "lf_2001", the form in which sprites are looked up.
        const std::string name = std::string(codes[i]) + "_" + kind.id;
        b.Texture(name + "_texture", pic.pixels);
        b.Sprite(name, name + "_texture", pic.pixels.width, pic.pixels.height, pic.outline);
    }
}
}  // namespace

void AddFurniture(RoomResourcesCache& cache, const Kind& kind) {
    BundleWriter b;
    if (kind.parts.empty()) AddPictures(b, kind);
    // A set is pictured by its parts alone, all packed in the parent's bundle, while the record
    // keeps the parent's full size. Set 2005 is 3 wide and has parts 2 and 1 wide.
    for (const Kind& part : kind.parts) AddPictures(b, part);
    const bool wall = kind.contentType == 101;
    // Wall items are recorded with rotation type 0 whatever the kind says.
    AddTo(cache, Room(kind.id),
          b.Pack(Room(kind.id), b.Record(kind.contentType, wall ? 0 : kind.rotationType, kind.size)));
}

void AddFloorCovering(RoomResourcesCache& cache, const std::string& id) {
    AddTo(cache, Room(id), StandinRoomScenery::FloorCovering(id));
}

void AddWallCovering(RoomResourcesCache& cache, const std::string& id) {
    AddTo(cache, Room(id), StandinRoomScenery::WallCovering(id));
}

void AddBackground(RoomResourcesCache& cache, const std::string& id) {
    AddTo(cache, Room(id), StandinRoomScenery::Background(id));
}

void AddSkeletalFurniture(RoomResourcesCache& cache, const std::string& id) {
    // The stand-in's own bundles, so the tests draw what the running client
    // gets: the sample rig with its settings, link animations and the touch
    // shapes of a 2 x 1 x 1 footprint, and the characters' half of the action.
    const std::string table = R"({"list":[{"room_item_id":")" + id +
                              R"(","content_type":200,"size_x":2,)"
                              R"("size_y":1,"size_z":1}]})";
    const std::string prefix = "asset/android/", suffix(AssetBundleFiles::FILE_SUFFIX);
    for (const auto& [file, bytes] :
         StandinRoomLifeBundles::Furniture(table, std::string(APP_SOURCE_DIR) + "/fixtures/generated/rig")) {
        // Cuts the fixed prefix and the file suffix to get the cache name, so each generated file
        // name must carry both.
        const std::string name = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
        AddTo(cache, name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
}

// The name must match the effect path that the cache lists among its needs.
void AddEffects(RoomResourcesCache& cache) { AddTo(cache, "animation/effect/effect", StandinRoomScenery::Effects()); }

void AddSampleRoom(RoomResourcesCache& cache) {
    struct K {
        const char* id;
        int type, x, y, z, rotation;
    };
    // Values run id, content type, size x, y, z, rotation. Type 101 entries are drawn as wall
    // frames and the others as boxes.
    for (const K& k : {K{"2001", 100, 2, 1, 2, 1}, K{"2002", 100, 1, 1, 1, 1}, K{"2003", 100, 3, 0, 2, 1},
                       K{"2004", 103, 1, 3, 3, 1}, K{"2006", 101, 2, 2, 1, 0}, K{"2007", 101, 1, 1, 1, 0},
                       K{"2011", 100, 1, 1, 1, 1}, K{"2101", 100, 1, 1, 1, 1}, K{"2102", 100, 1, 1, 1, 1}})
        AddFurniture(cache, {k.id, k.type, {k.x, k.y, k.z}, k.rotation, {}});
    // The sofa set's parts are pictured by their sub item ids.
    AddFurniture(cache,
                 {"2005", 102, {3, 1, 1}, 1, {{"2005_1", 100, {2, 1, 1}, 1, {}}, {"2005_2", 100, {1, 1, 1}, 1, {}}}});
    AddFloorCovering(cache, "2008");
    AddWallCovering(cache, "2009");
    AddBackground(cache, "2010");
    AddSkeletalFurniture(cache, "2012");
    AddEffects(cache);
}

}  // namespace room_art
