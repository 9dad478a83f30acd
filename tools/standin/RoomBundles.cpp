/*
 * Turns the room item table into packed bundles with drawn placeholder pictures. Make picks the
 * furniture rows and checks their ids, and BundleOf builds one bundle for each. For every
 * direction, Box or Frame returns pixels together with the outline in the same pixel coordinates,
 * so picture and paths agree. The manifest, the record and the bundle entries refer to each other
 * by name, and these names must be changed together. Drawing depends on the row alone, with no
 * clock or random source.
 */
#include "tools/standin/RoomBundles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "data/tree/AppJson.h"
#include "data/tree/AppValue.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"
#include "room/space/RoomAssets.h"
#include "room/space/RoomUtility.h"

namespace StandinRoomBundles {

namespace {

using CONTENT_TYPE = DEFINE_APP::ROOM::CONTENT_TYPE;

// A corner in picture pixels, the unit shared by drawing, outlines and exported paths.
struct Point {
    float x, y;
};

// A missing key or a value that is not an integer gives 0, so an absent size counts as 0. A 64-bit
// value is narrowed to int.
int IntOf(const AppMap& m, const char* key) {
    const AppValue* v = m.find(key);
    if (!v) return 0;
    if (const auto* i = v->int32()) return *i;
    if (const auto* l = v->int64()) return static_cast<int>(*l);
    return 0;
}

// A missing key or a value without a text form gives an empty string, which Make refuses when it
// is the id.
std::string TextOf(const AppMap& m, const char* key) {
    const AppValue* v = m.find(key);
    return v && v->TextForm() ? *v->TextForm() : std::string();
}

// Even-odd test: a ray from the point flips the result at each edge it crosses, and j starts at
// the last corner to close the polygon.
bool Inside(const std::vector<Point>& poly, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // The first comparison is true only if the edge's ends lie on different sides of y. It
        // skips horizontal edges, which keeps the division from having a zero divisor, and counts
        // a corner shared by two edges correctly.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Scales the colour channels and keeps alpha, so a shaded pixel stays as opaque as before.
Color32 Shade(Color32 c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// An isometric box of the item's footprint (cells 128 x 64, height units of
// 40 pixels): its outline, and the picture with a lit top and two shaded
// sides. `mirror` draws the other front direction.
struct Picture {
    // A one-pixel placeholder until Box or Frame assigns the real buffer.
    PixelBuffer pixels{1, 1};
    std::vector<Point> outline;
};

Picture Box(int sx, int sy, int sz, Color32 base, bool mirror) {
    // Swapping the footprint's axes gives the other direction: 2 by 1 cells is drawn as 1 by 2.
    // The width stays the same, as it depends on the sum.
    if (mirror) std::swap(sx, sz);
    const float W = static_cast<float>((sx + sz) * 64);
    const float Hd = static_cast<float>((sx + sz) * 32);
    // A flat item with height 0 still gets a slab 6 pixels thick; height 3 gives 120.
    const float Hs = static_cast<float>(std::max(1, sy) * (sy > 0 ? 40 : 6));
    const float a = static_cast<float>(sx * 64);
    Picture p;
    // The near corner lies at y 0 and the top face sits Hs above the footprint. For sizes 2, 1, 1
    // without mirroring, W is 192, Hd 96, Hs 40 and a 128, so the outline runs (128,0), (192,32),
    // (192,72), (64,136), (0,104), (0,64) in a picture of 192 x 136.
    p.outline = {{a, 0},           {W, sz * 32.0f},      {W, sz * 32.0f + Hs},
                 {W - a, Hd + Hs}, {0, sx * 32.0f + Hs}, {0, sx * 32.0f}};
    const std::vector<Point> top = {{a, Hs}, {W, sz * 32.0f + Hs}, {W - a, Hd + Hs}, {0, sx * 32.0f + Hs}};
    const int w = static_cast<int>(W), h = static_cast<int>(Hd + Hs);
    // Starts fully transparent; pixels outside the outline are skipped below and stay so.
    p.pixels = PixelBuffer(w, h, Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Tests the pixel's centre, which keeps the samples off the whole-numbered corners.
            const float fx = x + 0.5f, fy = y + 0.5f;
            if (!Inside(p.outline, fx, fy)) continue;
            // Below the top face, the near corner's x divides the two sides; the left one is
            // shaded less than the right.
            Color32 c = Inside(top, fx, fy) ? base : Shade(base, fx < a ? 0.78f : 0.6f);
            // A square footprint has the same shape in both directions, so this slight darkening
            // is what tells its two pictures apart.
            if (mirror) c = Shade(c, 0.95f);
            p.pixels.at(x, y) = c;
        }
    }
    return p;
}

// A framed picture on the wall: columns x rows cells of 64 x 64 pixels.
Picture Frame(int columns, int rows, Color32 base) {
    // A size of 0 is drawn as one cell, so the picture is never empty.
    const float W = static_cast<float>(std::max(1, columns) * 64);
    const float H = static_cast<float>(std::max(1, rows) * 64);
    Picture p;
    p.outline = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    p.pixels = PixelBuffer(static_cast<int>(W), static_cast<int>(H), Shade(base, 0.5f));
    // Leaves a border 6 pixels wide in the darker shade: 2 x 1 cells give 128 x 64 pixels with an
    // inner area of 116 x 52.
    for (int y = 6; y < static_cast<int>(H) - 6; ++y)
        for (int x = 6; x < static_cast<int>(W) - 6; ++x) p.pixels.at(x, y) = base;
    return p;
}

// Hashes the id with 32-bit FNV-1a, so an item keeps its colour from run to run. Unsigned overflow
// wraps by design. Each channel lies between 90 and 229, which leaves room for the shading to
// show.
Color32 ColourOf(const std::string& id) {
    uint32_t h = 2166136261u;
    for (char c : id) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return {static_cast<uint8_t>(90 + h % 140), static_cast<uint8_t>(90 + (h >> 8) % 140),
            static_cast<uint8_t>(90 + (h >> 16) % 140), 255};
}

// Writes the corners as a list of [x, y] pairs, in order and without repeating the first. The same
// form serves the sprite's outline and the record's path.
AppValue PathsOf(const std::vector<Point>& outline) {
    AppValue path = AppValue::NewList();
    for (const Point& pt : outline) {
        AppValue xy = AppValue::NewList();
        xy.list()->push_back(AppValue(static_cast<double>(pt.x)));
        xy.list()->push_back(AppValue(static_cast<double>(pt.y)));
        path.list()->push_back(xy);
    }
    return path;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Builds the bundle of one furniture row: four pictures, a manifest that describes them and the
// room record that refers to them.
std::string BundleOf(const AppMap& row) {
    const std::string id = TextOf(row, "room_item_id");
    const auto type = static_cast<CONTENT_TYPE>(IntOf(row, "content_type"));
    const RoomSize size{IntOf(row, "size_x"), IntOf(row, "size_y"), IntOf(row, "size_z")};
    const bool isWall = type == CONTENT_TYPE::FURNITURE_WALL;
    const Color32 colour = ColourOf(id);

    AppValue manifest = AppValue::NewMap();
    manifest.map()->set("name", "room_item/" + id);
    AppValue assets = AppValue::NewList();
    AppValue textures = AppValue::NewList();
    AppValue sprites = AppValue::NewList();
    std::map<std::string, std::vector<uint8_t>> entries;
    for (const char* direction : {"lf", "rf", "rb", "lb"}) {
        const std::string d = direction;
        // Two directions share each drawing: "lf" and "rb" are plain, "rf" and "lb" mirrored.
        // Frame takes no mirror flag, so a wall item gets four equal pictures.
        const bool mirror = d == "rf" || d == "lb";
        const Picture picture = isWall ? Frame(size.x, size.y, colour) : Box(size.x, size.y, size.z, colour, mirror);
        // For id 2001 this gives sprite "lf_2001", entry "lf_2001.png" and texture
        // "lf_2001_texture". The sprite and the record find their parts through these names.
        const std::string name = d + "_" + id;
        entries[name + ".png"] = ImageCodec::EncodePng(picture.pixels);
        AppValue texture = AppValue::NewMap();
        texture.map()->set("name", name + "_texture");
        texture.map()->set("type", "texture");
        texture.map()->set("file", name + ".png");
        assets.list()->push_back(texture);
        // The outline is a list of paths, so the single path is wrapped in a list of its own.
        AppValue outline = AppValue::NewList();
        outline.list()->push_back(PathsOf(picture.outline));
        AppValue sprite = AppValue::NewMap();
        sprite.map()->set("name", name);
        sprite.map()->set("type", "sprite");
        sprite.map()->set("texture", name + "_texture");
        AppValue rect = AppValue::NewList();
        // The sprite covers its whole texture, from 0, 0 to the picture's full width and height.
        for (int v : {0, 0, picture.pixels.width, picture.pixels.height}) rect.list()->push_back(AppValue(v));
        sprite.map()->set("rect", rect);
        AppValue pivot = AppValue::NewList();
        pivot.list()->push_back(AppValue(0.5));
        pivot.list()->push_back(AppValue(0.0));
        sprite.map()->set("pivot", pivot);
        sprite.map()->set("pixelsPerUnit", 1);  // room space is in pixels
        sprite.map()->set("outline", outline);
        assets.list()->push_back(sprite);
        textures.list()->push_back(AppValue(name + "_texture"));
        AppValue data = AppValue::NewMap();
        data.map()->set("sprite", name);
        AppValue paths = AppValue::NewList();
        AppValue first = AppValue::NewMap();
        first.map()->set("index", 0);
        first.map()->set("path", PathsOf(picture.outline));
        paths.list()->push_back(first);
        data.map()->set("paths", paths);
        sprites.list()->push_back(data);
    }
    AppValue reference = AppValue::NewMap();
    reference.map()->set("name", RoomAssets::ASSET_NAME);
    reference.map()->set("type", "record");
    reference.map()->set("recordType", "RoomAssets");
    reference.map()->set("file", "reference.json");
    assets.list()->push_back(reference);
    // By now the list holds nine assets: a texture and a sprite for each direction, and the
    // record.
    manifest.map()->set("assets", assets);

    // Wall pictures never turn; everything else on the floor mirrors.
    AppValue info = AppValue::NewMap();
    info.map()->set("contentType", static_cast<int32_t>(type));
    info.map()->set("rotationType", isWall ? 0 : 1);
    auto axis = [](int x, int y, int z) {
        AppValue v = AppValue::NewMap();
        v.map()->set("x", x);
        v.map()->set("y", y);
        v.map()->set("z", z);
        return v;
    };
    // Uses the unmirrored size, so one offset is stored for the item and not one for each
    // direction.
    const RoomAxis offset = RoomUtility::CalculateRoomItemOffset(size, type);
    info.map()->set("size", axis(size.x, size.y, size.z));
    info.map()->set("offset", axis(offset.x, offset.y, offset.z));
    AppValue record = AppValue::NewMap();
    record.map()->set("contentInfo", info);
    record.map()->set("textureList", textures);
    record.map()->set("spriteDataList", sprites);

    // The entry names must equal the "file" values in the manifest; "reference.json" is named
    // there as the record's file.
    entries["manifest.json"] = Bytes(AppJson::Serialize(manifest));
    entries["reference.json"] = Bytes(AppJson::Serialize(record));
    const std::vector<uint8_t> packed = PackBundle(entries);
    return {packed.begin(), packed.end()};
}

}  // namespace

// One unusable furniture id stops the whole table, while rows that are no objects or no furniture
// are passed over before their id is looked at. Of two rows with the same id, the later bundle
// replaces the earlier.
std::map<std::string, std::string> Make(const std::string& roomItemTable) {
    std::map<std::string, std::string> bundles;
    const AppValue doc = AppJson::Parse(roomItemTable);
    const AppValue* list = doc.map() ? doc.map()->find("list") : nullptr;
    if (!list || !list->list()) throw std::runtime_error("stand-in fixtures: m_room_item has no \"list\" array");
    for (const AppValue& row : *list->list()) {
        const AppMap* m = row.map();
        if (!m) continue;
        if (!RoomUtility::IsFurniture(static_cast<CONTENT_TYPE>(IntOf(*m, "content_type")))) continue;
        const std::string id = TextOf(*m, "room_item_id");
        // The id becomes part of entry and resource names, so anything but digits is refused,
        // including signs, spaces and slashes.
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
            throw std::runtime_error("stand-in fixtures: m_room_item has an unusable room_item_id \"" + id + "\"");
        bundles["asset/android/room_item/" + id + std::string(AssetBundleFiles::FILE_SUFFIX)] = BundleOf(*m);
    }
    return bundles;
}

}  // namespace StandinRoomBundles
