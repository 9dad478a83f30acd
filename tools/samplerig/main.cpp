// Makes the sample rigs from code: a character puppet (atlas of flat labelled
// silhouette parts, two costume textures "000" of the same layout, its rig
// data, four direction poses and the default animations) and a skeletal
// furniture piece (a sofa with skins "LF" and "RF", two "ActionPoint" points,
// a two-part split, its data template and its link animations for the item
// and for the avatar, left-front and right-front).
//
//   samplerig --out DIR     writes the files
//   samplerig --check DIR   exits 1 when DIR differs (PNGs by their pixels)

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FieldValue.h"
#include "engine/core/JsonText.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"

namespace fs = std::filesystem;

namespace {

// ---- JSON text ------------------------------------------------------------

using J = FieldValue;
// Builds all sample files in memory and then either writes them or compares them with a directory.
// Small builders put FieldValue trees together for bones, slots, timelines and templates, and Text
// turns a tree into JSON with a fixed layout. The textures are painted from the same part tables
// that AtlasOf writes out, so picture and region data cannot drift apart. Make collects everything
// by relative path, and main does all the file work. Names link the pieces: bones, slots, regions,
// skins, events and motions are plain strings that must match between builders.
J Obj(std::vector<std::pair<std::string, J>> m = {}) { return J::Map(std::move(m)); }
J Arr(std::vector<J> items = {}) { return J::List(std::move(items)); }
// Whole numbers become integers, so 92 is written without a fraction while 0.3 stays a double. The
// limit of 1e9 keeps the cast well within range. A negative zero also turns into plain 0.
J Num(double v) { return v == std::floor(v) && std::fabs(v) < 1e9 ? J(static_cast<int64_t>(v)) : J(v); }

// True for an empty list too, which is then written as "[]".
bool IsScalarList(const J& v) {
    for (const J& i : v.items())
        if (i.kind() == FieldSource::Kind::Map || i.kind() == FieldSource::Kind::List) return false;
    return true;
}

// Appends `v` to `out`. `indent` is the column of the line the value starts on, and `compact`
// keeps the value on one line; once set, it holds for everything inside. The layout matters
// because --check compares the text byte for byte.
void Write(const J& v, std::string& out, int indent, bool compact) {
    using K = FieldSource::Kind;
    switch (v.kind()) {
        case K::Null: out += "null"; return;
        case K::Bool: out += v.asBool() ? "true" : "false"; return;
        case K::Int: out += std::to_string(v.asInt()); return;
        // The shortest decimal that reads back as the same double, without regard to the locale.
        case K::Double: out += fmt::format("{}", v.asDouble()); return;
        case K::String: JsonText::AppendString(out, v.asString()); return;
        case K::List: {
            // Lists of plain values stay on one line, as in [4, 188, 64, 64]. Other lists get a
            // line for each element, and the element itself is written compactly.
            const bool inl = compact || IsScalarList(v);
            out += "[";
            for (size_t i = 0; i < v.items().size(); ++i) {
                // No space after the comma when a line break follows, so lines have no trailing
                // blanks.
                if (i) out += inl ? ", " : ",";
                if (!inl) out += "\n" + std::string(static_cast<size_t>(indent + 2), ' ');
                Write(v.items()[i], out, indent + 2, true);
            }
            if (!inl && !v.items().empty()) out += "\n" + std::string(static_cast<size_t>(indent), ' ');
            out += "]";
            return;
        }
        // From the top, maps at indents 0, 2 and 4 are spread over lines, and the values of the
        // last are written on one line. A map inside a list is compact at any depth.
        case K::Map: {
            out += "{";
            for (size_t i = 0; i < v.members().size(); ++i) {
                const auto& [k, m] = v.members()[i];
                if (i) out += compact ? ", " : ",";
                if (!compact) out += "\n" + std::string(static_cast<size_t>(indent + 2), ' ');
                JsonText::AppendString(out, k);
                out += ": ";
                // Keys are one object a line: compact below the third level.
                Write(m, out, indent + 2, compact || indent >= 4);
            }
            // An empty map stays "{}", without a line break inside.
            if (!compact && !v.members().empty()) out += "\n" + std::string(static_cast<size_t>(indent), ' ');
            out += "}";
            return;
        }
    }
}

// Starts at column 0 in the spread layout and ends the file with a line break.
std::string Text(const J& v) {
    std::string out;
    Write(v, out, 0, false);
    return out + "\n";
}

// ---- pictures ---------------------------------------------------------------

// A 3 x 5 pixel font for labels: rows from the top, bit 2 is the left column.
const std::map<char, std::array<uint8_t, 5>> kGlyphs = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}},
    {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'W', {5, 5, 7, 7, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {6, 1, 2, 4, 7}},
};

// The same box is used to paint a part and to describe its region in the atlas, so both count y
// upwards.
struct Box {
    int x, y, w, h;  // pixels, origin bottom-left
};

// `outline` colours the two-pixel edge, `fill` the inside and `ink` the label. A texture uses
// three of these, picked by Part::tone.
struct Palette {
    Color32 fill, outline, ink;
};

// A flat silhouette: an ellipse or a rounded box with a two-pixel outline.
void Silhouette(PixelBuffer& img, Box b, bool ellipse, const Palette& p) {
    const float cx = b.x + b.w / 2.0f, cy = b.y + b.h / 2.0f;
    const float rx = b.w / 2.0f, ry = b.h / 2.0f;
    // Never more than half the shorter side, or the corner circles of a narrow box would overlap.
    const float corner = std::min(6.0f, std::min(rx, ry));
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            // Measured from the centre of the pixel, which keeps the shape symmetrical: in a box
            // from 4 to 68 the outermost pixels lie at -31.5 and 31.5.
            const float px = x + 0.5f - cx, py = y + 0.5f - cy;
            float inside;  // distance inside the edge, in pixels
            if (ellipse) {
                // 0 in the middle and 1 on the edge. Scaled by the shorter radius this is the true
                // distance for a circle, such as the 64 x 64 heads, and an approximation for
                // longer ellipses.
                const float d = std::sqrt((px * px) / (rx * rx) + (py * py) / (ry * ry));
                inside = (1 - d) * std::min(rx, ry);
            } else {
                // Offsets from the centre of the nearest corner circle, negative along the
                // straight sides. In the middle of a 48 x 72 box they are -18 and -30, so
                // `outside` is -18 and `inside` is 6 + 18 = 24, half the width.
                const float qx = std::fabs(px) - (rx - corner), qy = std::fabs(py) - (ry - corner);
                const float outside =
                    std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
                inside = corner - outside;
            }
            // Pixels beyond the edge keep the background, which leaves the corners of the box
            // clear.
            if (inside <= 0) continue;
            // Nothing is clipped here, so a part's box has to lie within the picture.
            img.at(x, y) = inside < 2 ? p.outline : p.fill;
        }
}

// Draws `text` centred at (cx, cy), glyphs `scale` pixels a dot; stacked one
// under another when `vertical`.
void Label(PixelBuffer& img, const std::string& text, int cx, int cy, int scale, bool vertical, Color32 ink) {
    const int n = static_cast<int>(text.size());
    // A glyph cell is the 3 x 5 dots plus one dot of space to the right and below.
    const int gw = 4 * scale, gh = 6 * scale;
    // The gap after the last glyph does not count: "HEAD" at scale 2 is 4 * 8 - 2 = 30 pixels wide
    // and starts 15 left of the centre.
    int x0 = vertical ? cx - 3 * scale / 2 : cx - (n * gw - scale) / 2;
    int y0 = vertical ? cy + (n * gh - scale) / 2 : cy + 5 * scale / 2;  // top of the first glyph
    for (int i = 0; i < n; ++i) {
        auto g = kGlyphs.find(text[static_cast<size_t>(i)]);
        // A character without a glyph, such as the space in "BACK LF", still takes up its cell,
        // because positions come from the index.
        if (g == kGlyphs.end()) continue;
        const int gx = vertical ? x0 : x0 + i * gw;
        const int gy = vertical ? y0 - i * gh : y0;
        // Row 0 is the top, and 4 >> col tests bit 2 for the left column, bit 1 for the middle and
        // bit 0 for the right. The last row of 'L' is 7, a full bar; the others are 4, the left
        // dot alone.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g->second[static_cast<size_t>(row)] & (4 >> col))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            // y grows upwards, so rows go down by subtraction. y0 is the edge
                            // above the glyph, and the -1 gives the first pixel below it: with y0
                            // = 17 the top row starts at y = 16.
                            int x = gx + col * scale + dx, y = gy - row * scale - dy - 1;
                            // Text that is wider than the picture is cut off here.
                            if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.at(x, y) = ink;
                        }
    }
}

// One painted piece of a texture. `region` is the name by which the rig data asks for it, so
// renaming one means changing the Region calls too; `label` is only painted and needs letters that
// kGlyphs has.
struct Part {
    std::string region;  // region name in the atlas
    std::string label;
    Box box;
    bool ellipse = false;
    int tone = 0;  // 0 skin, 1 clothes, 2 accent
};

// ---- the puppet ---------------------------------------------------------------

const std::vector<Part> kPuppetParts = {
    {"head", "HEAD", {4, 188, 64, 64}, true, 0},       {"head_back", "BACK", {72, 188, 64, 64}, true, 2},
    {"torso", "BODY", {140, 180, 48, 72}, false, 1},   {"arm", "ARM", {192, 208, 16, 44}, false, 1},
    {"forearm", "FORE", {212, 212, 14, 40}, false, 0}, {"leg", "LEG", {4, 132, 20, 48}, false, 1},
    {"shin", "SHIN", {28, 134, 18, 46}, false, 0},
};

// Takes exactly three palettes, one for each tone. As every call paints from kPuppetParts,
// textures with different colours keep the same layout and can stand in for each other on one rig.
PixelBuffer PuppetTexture(const Palette (&tones)[3], Color32 background) {
    // The size must agree with the one PuppetData gives to AtlasOf.
    PixelBuffer img(256, 256, background);
    for (const Part& p : kPuppetParts) {
        Silhouette(img, p.box, p.ellipse, tones[p.tone]);
        // Narrow parts get their letters stacked: "LEG" would be 22 pixels wide across a box of
        // 20.
        const bool vertical = p.box.w < 24;
        Label(img, p.label, p.box.x + p.box.w / 2, p.box.y + p.box.h / 2, vertical ? 2 : 2, vertical,
              tones[p.tone].ink);
    }
    return img;
}

// Each region is [x, y, width, height] in pixels, taken over from the boxes unchanged.
J AtlasOf(const std::vector<Part>& parts, int w, int h) {
    J regions = Obj();
    for (const Part& p : parts) regions.Set(p.region, Arr({Num(p.box.x), Num(p.box.y), Num(p.box.w), Num(p.box.h)}));
    return Obj({{"width", Num(w)}, {"height", Num(h)}, {"regions", regions}});
}

// Leaves out what is zero and, for the root, the parent. A reader therefore has to take a missing
// number as 0 and a missing parent as the top of the tree.
J Bone(const std::string& name, const std::string& parent, double x, double y, double rotation = 0) {
    J b = Obj({{"name", J(name)}});
    if (!parent.empty()) b.Set("parent", J(parent));
    if (x != 0) b.Set("x", Num(x));
    if (y != 0) b.Set("y", Num(y));
    if (rotation != 0) b.Set("rotation", Num(rotation));
    return b;
}

// `attachment` is the one shown at first, and it must be a name listed for this slot in a skin.
J Slot(const std::string& name, const std::string& bone, const std::string& attachment) {
    J s = Obj({{"name", J(name)}, {"bone", J(bone)}});
    if (!attachment.empty()) s.Set("attachment", J(attachment));
    return s;
}

// Region names an entry of the atlas; the offset places the picture relative to the slot's bone
// and is left out where it is 0.
J Region(const std::string& region, double x, double y) {
    J a = Obj({{"region", J(region)}});
    if (x != 0) a.Set("x", Num(x));
    if (y != 0) a.Set("y", Num(y));
    return a;
}

// A timeline of keys {time, angle} or {time, x, y}.
J Rotate(std::vector<std::pair<double, double>> keys) {
    // Keys are written in the order given and are not sorted, so callers list them by rising time.
    J list = Arr();
    for (auto [t, a] : keys) list.Add(Obj({{"time", Num(t)}, {"angle", Num(a)}}));
    return list;
}

// Takes {time, x, y} in each key, again by rising time.
J Translate(std::vector<std::array<double, 3>> keys) {
    J list = Arr();
    for (auto k : keys) list.Add(Obj({{"time", Num(k[0])}, {"x", Num(k[1])}, {"y", Num(k[2])}}));
    return list;
}

J PuppetData() {
    // Parents stand before their children. Positions are relative to the parent: the head is at 92
    // + 4 + 70 = 166 above the root. The limbs hang down, so elbows and knees have negative y.
    J bones = Arr({
        Bone("root", "", 0, 0),
        Bone("hip", "root", 0, 92),
        Bone("torso", "hip", 0, 4),
        Bone("head", "torso", 0, 70),
        Bone("arm_l", "torso", -28, 64),
        Bone("forearm_l", "arm_l", 0, -42),
        Bone("arm_r", "torso", 28, 64),
        Bone("forearm_r", "arm_r", 0, -42),
        Bone("emitter1", "forearm_r", 0, -40),
        Bone("leg_l", "hip", -12, 0),
        Bone("shin_l", "leg_l", 0, -46),
        Bone("leg_r", "hip", 12, 0),
        Bone("shin_r", "leg_r", 0, -46),
    });
    // Back to front: the far limbs, the body, the near limbs.
    J slots = Arr({Slot("leg_r", "leg_r", "leg"), Slot("shin_r", "shin_r", "shin"), Slot("arm_r", "arm_r", "arm"),
                   Slot("forearm_r", "forearm_r", "forearm"), Slot("leg_l", "leg_l", "leg"),
                   Slot("shin_l", "shin_l", "shin"), Slot("torso", "torso", "torso"), Slot("head", "head", "head"),
                   Slot("arm_l", "arm_l", "arm"), Slot("forearm_l", "forearm_l", "forearm")});
    J att = Obj();
    // Both sides use the same regions, so the atlas holds each limb only once. The keys must equal
    // the slot names above. The offsets put the joint near the upper end of the picture: a leg 48
    // high and centred at -22 reaches from 2 down to -46, where the shin bone starts.
    for (const char* side : {"l", "r"}) {
        std::string s = side;
        att.Set("leg_" + s, Obj({{"leg", Region("leg", 0, -22)}}));
        att.Set("shin_" + s, Obj({{"shin", Region("shin", 0, -21)}}));
        att.Set("arm_" + s, Obj({{"arm", Region("arm", 0, -20)}}));
        att.Set("forearm_" + s, Obj({{"forearm", Region("forearm", 0, -18)}}));
    }
    att.Set("torso", Obj({{"torso", Region("torso", 0, 34)}}));
    // Two attachments with the same offset for one slot; Pose chooses between them, so the head
    // can turn without moving.
    att.Set("head", Obj({{"head", Region("head", 0, 28)}, {"head_back", Region("head_back", 0, 28)}}));
    // The dance motion fires these two events, and its keys must use the same names.
    J events = Arr({Obj({{"name", J("play_effect")}, {"int", Num(1)}, {"string", J("effect_note")}}),
                    Obj({{"name", J("set_effect_invert")}})});
    return Obj({{"format", J("rig")},
                {"version", Num(1)},
                {"name", J("avatar")},
                {"height", Num(230)},
                {"atlas", AtlasOf(kPuppetParts, 256, 256)},
                {"bones", bones},
                {"slots", slots},
                {"skins", Arr({Obj({{"name", J("default")}, {"attachments", att}})})},
                {"events", events}});
}

// Wraps one animation in a file of its own, apart from the rig. The bones and slots it names are
// looked for in whichever rig it is played on.
J Reference(const std::string& name, J animation) {
    return Obj(
        {{"format", J("rig-animation")}, {"version", Num(1)}, {"name", J(name)}, {"animation", std::move(animation)}});
}

// The motions of the puppet; several animation kinds share one.
std::map<std::string, J> PuppetMotions() {
    // The keys are the motion names on the right-hand side of kKinds. Each motion ends on the
    // values it starts with, so it can repeat without a jump.
    std::map<std::string, J> m;
    m["idle"] = Obj({{"bones", Obj({{"torso", Obj({{"rotate", Rotate({{0, 0}, {1, 2}, {2, 0}})}})},
                                    {"head", Obj({{"rotate", Rotate({{0, 0}, {1, -3}, {2, 0}})}})},
                                    {"arm_l", Obj({{"rotate", Rotate({{0, -4}, {1, -8}, {2, -4}})}})},
                                    {"arm_r", Obj({{"rotate", Rotate({{0, 4}, {1, 8}, {2, 4}})}})}})}});
    // One cycle lasts 0.6 s with the legs half a cycle apart. The hip rises twice, once for each
    // step, each shin bends in the middle of the same phase of its own leg, and each arm swings
    // against the leg on its side.
    m["walk"] =
        Obj({{"bones",
              Obj({{"hip",
                    Obj({{"translate", Translate({{0, 0, 0}, {0.15, 0, 4}, {0.3, 0, 0}, {0.45, 0, 4}, {0.6, 0, 0}})}})},
                   {"leg_l", Obj({{"rotate", Rotate({{0, 20}, {0.3, -20}, {0.6, 20}})}})},
                   {"leg_r", Obj({{"rotate", Rotate({{0, -20}, {0.3, 20}, {0.6, -20}})}})},
                   {"shin_l", Obj({{"rotate", Rotate({{0, 0}, {0.15, -25}, {0.3, 0}, {0.6, 0}})}})},
                   {"shin_r", Obj({{"rotate", Rotate({{0, 0}, {0.3, 0}, {0.45, -25}, {0.6, 0}})}})},
                   {"arm_l", Obj({{"rotate", Rotate({{0, -15}, {0.3, 15}, {0.6, -15}})}})},
                   {"arm_r", Obj({{"rotate", Rotate({{0, 15}, {0.3, -15}, {0.6, 15}})}})}})}});
    // Both arms point up, 150 to 160 degrees from hanging, while the legs dangle in opposite
    // directions. Left and right take opposite signs because they turn away from the body.
    m["hold"] = Obj({{"bones", Obj({{"arm_l", Obj({{"rotate", Rotate({{0, -150}, {0.5, -160}, {1, -150}})}})},
                                    {"arm_r", Obj({{"rotate", Rotate({{0, 150}, {0.5, 160}, {1, 150}})}})},
                                    {"leg_l", Obj({{"rotate", Rotate({{0, -10}, {0.5, 10}, {1, -10}})}})},
                                    {"leg_r", Obj({{"rotate", Rotate({{0, 10}, {0.5, -10}, {1, 10}})}})}})}});
    // The forearm swings only while the arm is up, from 0.2 s to 1 s, and is straight again before
    // the arm comes down.
    m["wave"] = Obj(
        {{"bones", Obj({{"arm_r", Obj({{"rotate", Rotate({{0, 0}, {0.2, 150}, {1, 150}, {1.2, 0}})}})},
                        {"forearm_r",
                         Obj({{"rotate", Rotate({{0, 0}, {0.2, 0}, {0.4, 30}, {0.6, -10}, {0.8, 30}, {1, 0}})}})}})}});
    // Moves the root, so the whole puppet leaves the ground: once by 24 and then, lower, by 18.
    m["hop"] =
        Obj({{"bones",
              Obj({{"root",
                    Obj({{"translate", Translate({{0, 0, 0}, {0.2, 0, 24}, {0.4, 0, 0}, {0.6, 0, 18}, {0.8, 0, 0}})}})},
                   {"arm_l", Obj({{"rotate", Rotate({{0, 0}, {0.2, -120}, {0.4, -30}, {0.6, -120}, {0.8, 0}})}})},
                   {"arm_r", Obj({{"rotate", Rotate({{0, 0}, {0.2, 120}, {0.4, 30}, {0.6, 120}, {0.8, 0}})}})}})}});
    // The head sinks within 0.4 s, stays down until 1.1 s and is up again at 1.5 s.
    m["droop"] =
        Obj({{"bones", Obj({{"head", Obj({{"rotate", Rotate({{0, 0}, {0.4, -14}, {1.1, -14}, {1.5, 0}})}})},
                            {"torso", Obj({{"rotate", Rotate({{0, 0}, {0.4, -4}, {1.1, -4}, {1.5, 0}})}})},
                            {"arm_l", Obj({{"rotate", Rotate({{0, 0}, {0.4, 10}, {1.1, 10}, {1.5, 0}})}})},
                            {"arm_r", Obj({{"rotate", Rotate({{0, 0}, {0.4, -10}, {1.1, -10}, {1.5, 0}})}})}})}});
    // The dance starts an effect at the raised hand; it mirrors the effects
    // on the same step, listed after the start.
    m["dance"] = Obj(
        {{"bones", Obj({{"hip", Obj({{"rotate", Rotate({{0, 0}, {0.5, 8}, {1, 0}, {1.5, -8}, {2, 0}})}})},
                        {"arm_l", Obj({{"rotate", Rotate({{0, -60}, {0.5, -140}, {1, -60}, {1.5, -140}, {2, -60}})}})},
                        {"arm_r", Obj({{"rotate", Rotate({{0, 140}, {0.5, 60}, {1, 140}, {1.5, 60}, {2, 140}})}})},
                        {"leg_l", Obj({{"rotate", Rotate({{0, 0}, {0.5, 12}, {1, 0}, {1.5, 0}, {2, 0}})}})},
                        {"leg_r", Obj({{"rotate", Rotate({{0, 0}, {0.5, 0}, {1, 0}, {1.5, -12}, {2, 0}})}})}})},
         {"events",
          Arr({Obj({{"time", Num(0.5)}, {"name", J("play_effect")}, {"int", Num(1)}, {"string", J("effect_note")}}),
               Obj({{"time", Num(0.5)}, {"name", J("set_effect_invert")}})})}});
    return m;
}

// Animation kinds NEUTRAL to UNIQUE and the motion each plays.
const std::vector<std::pair<std::string, std::string>> kKinds = {
    {"neutral", "idle"}, {"walk", "walk"}, {"holding", "hold"},       {"release", "hop"},        {"turn", "idle"},
    {"dance", "dance"},  {"sing", "wave"}, {"wave_one_hand", "wave"}, {"wave_two_hand", "wave"}, {"glad", "hop"},
    {"angry", "droop"},  {"sad", "droop"}, {"enjoy", "hop"},          {"surprised", "hop"},      {"applause", "wave"},
    {"shy", "droop"},    {"happy", "hop"}, {"unique", "dance"},
};

// Direction poses: the head shows its back for the back directions (the
// right-hand ones come from mirroring the rig).
J Pose(bool back) {
    // A single key at time 0 that sets the head's attachment. The front poses name "head"
    // explicitly, so changing from a back pose to a front one brings the face back.
    return Obj({{"slots",
                 Obj({{"head", Obj({{"attachment",
                                     Arr({Obj({{"time", Num(0)}, {"name", J(back ? "head_back" : "head")}})})}})}})}});
}

// ---- the sofa ---------------------------------------------------------------

const std::vector<Part> kSofaParts = {
    {"back_lf", "BACK LF", {4, 64, 120, 60}, false, 1},
    {"back_rf", "BACK RF", {128, 64, 120, 60}, false, 2},
    {"seat", "SEAT", {4, 4, 120, 40}, false, 0},
    {"front", "FRONT", {128, 4, 120, 30}, false, 1},
};

PixelBuffer SofaTexture() {
    // Picked by Part::tone: the seat uses the first, the front and the "LF" back the second, the
    // "RF" back the third, so the two skins can be told apart by colour.
    const Palette tones[3] = {{{222, 196, 150, 255}, {96, 70, 40, 255}, {60, 40, 20, 255}},
                              {{150, 92, 60, 255}, {70, 40, 24, 255}, {250, 240, 220, 255}},
                              {{96, 120, 150, 255}, {40, 56, 80, 255}, {240, 244, 250, 255}}};
    // The size must agree with the one SofaData gives to AtlasOf.
    PixelBuffer img(256, 128, {0, 0, 0, 0});
    for (const Part& p : kSofaParts) {
        Silhouette(img, p.box, false, tones[p.tone]);
        // Always horizontal, as the parts are wide: "BACK LF" takes 54 of 120 pixels.
        Label(img, p.label, p.box.x + p.box.w / 2, p.box.y + p.box.h / 2, 2, false, tones[p.tone].ink);
    }
    return img;
}

J SofaData() {
    // The backrest and the cushion both hang on the base, so each can move in the link animation
    // without taking the other along.
    J bones = Arr({Bone("root", "", 0, 0), Bone("base", "root", 0, 24), Bone("cushion", "base", 0, 10),
                   Bone("backrest", "base", 0, 40), Bone("emitter1", "backrest", 0, 40)});
    // Listed from back to front. The two points come after the seat and before the front, which is
    // the slot where SofaTemplate splits the piece.
    J slots = Arr({Slot("back", "backrest", "back"), Slot("seat", "cushion", "seat"),
                   Slot("ActionPoint1", "cushion", "ActionPoint"), Slot("ActionPoint2", "cushion", "ActionPoint"),
                   Slot("front", "base", "front")});
    // What both skins share. The back is missing here on purpose of the skins: without "LF" or
    // "RF" the slot "back" finds no picture in the data.
    J def =
        Obj({{"seat", Obj({{"seat", Region("seat", 0, 0)}})},
             {"front", Obj({{"front", Region("front", 0, -12)}})},
             // The places of the two sitters, just in front of the seat's ends:
             // on the free cells before the piece, where characters can walk.
             {"ActionPoint1", Obj({{"ActionPoint", Obj({{"type", J("point")}, {"x", Num(-64)}, {"y", Num(-34)}})}})},
             {"ActionPoint2", Obj({{"ActionPoint", Obj({{"type", J("point")}, {"x", Num(64)}, {"y", Num(-34)}})}})}});
    // Both skins call their attachment "back", the name the slot asks for, and differ only in the
    // region behind it. Changing the skin therefore needs no change to the slot.
    auto skin = [](const char* name, const char* region) {
        return Obj({{"name", J(name)}, {"attachments", Obj({{"back", Obj({{"back", Region(region, 0, 20)}})}})}});
    };
    // The cushion gets 2 percent wider and flatter and returns after 2 s to where it began.
    J idle =
        Obj({{"bones",
              Obj({{"cushion", Obj({{"scale", Arr({Obj({{"time", Num(0)}, {"x", Num(1)}, {"y", Num(1)}}),
                                                   Obj({{"time", Num(1)}, {"x", Num(1.02)}, {"y", Num(0.98)}}),
                                                   Obj({{"time", Num(2)}, {"x", Num(1)}, {"y", Num(1)}})})}})}})}});
    // The idle animation is part of the rig file here, unlike the puppet's motions, which are
    // files of their own.
    return Obj({{"format", J("rig")},
                {"version", Num(1)},
                {"name", J("sofa")},
                {"height", Num(120)},
                {"atlas", AtlasOf(kSofaParts, 256, 128)},
                {"bones", bones},
                {"slots", slots},
                {"skins", Arr({Obj({{"name", J("default")}, {"attachments", def}}), skin("LF", "back_lf"),
                               skin("RF", "back_rf")})},
                {"events", Arr({Obj({{"name", J("play_effect")}, {"string", J("effect_sparkle")}})})},
                {"animations", Obj({{"idle", idle}})}});
}

// The item's link animation: the cushion gives under the sitter, a sparkle
// at the start.
J SofaLink(bool right) {
    // The backrest tilts by 3 degrees, to opposite sides for the two directions.
    const double lean = right ? -3 : 3;
    // The cushion gives way within 0.3 s. The keys at 3 s repeat the pose to hold it, and they
    // match the length of AvatarSit, which sinks over the same 0.3 s.
    return Obj(
        {{"bones",
          Obj({{"cushion", Obj({{"scale", Arr({Obj({{"time", Num(0)}, {"x", Num(1)}, {"y", Num(1)}}),
                                               Obj({{"time", Num(0.3)}, {"x", Num(1.04)}, {"y", Num(0.9)}}),
                                               Obj({{"time", Num(3)}, {"x", Num(1.04)}, {"y", Num(0.9)}})})}})},
               {"backrest", Obj({{"rotate", Rotate({{0, 0}, {0.3, lean}, {3, lean}})}})}})},
         {"events", Arr({Obj({{"time", Num(0)}, {"name", J("play_effect")}, {"string", J("effect_sparkle")}})})}});
}

// The avatar's part: sits down (hip lowered, legs forward), and keys a bone
// the puppet does not have, which binding skips.
J AvatarSit(bool right) {
    // Legs and shins turn by opposite amounts. As a shin hangs on its leg, 80 - 80 = 0 and the
    // lower leg still points straight down while the thigh points forward.
    const double fwd = right ? -80 : 80;
    return Obj({{"bones", Obj({{"hip", Obj({{"translate", Translate({{0, 0, 0}, {0.3, 0, -30}, {3, 0, -30}})}})},
                               {"leg_l", Obj({{"rotate", Rotate({{0, 0}, {0.3, fwd}, {3, fwd}})}})},
                               {"leg_r", Obj({{"rotate", Rotate({{0, 0}, {0.3, fwd}, {3, fwd}})}})},
                               {"shin_l", Obj({{"rotate", Rotate({{0, 0}, {0.3, -fwd}, {3, -fwd}})}})},
                               {"shin_r", Obj({{"rotate", Rotate({{0, 0}, {0.3, -fwd}, {3, -fwd}})}})},
                               {"tail", Obj({{"rotate", Rotate({{0, 0}, {3, 10}})}})}})}});
}

// Names an object in the template and the type of component wanted on it, the same form of
// reference that label fields use in templates.
J ComponentRef(const std::string& path, const std::string& type) {
    return Obj({{"ref", J(path)}, {"component", J(type)}});
}

// The sofa's rig object in data form, as a room item bundle carries it.
J SofaTemplate() {
    // An object with a single component. Its name is the same as the slot or bone it follows.
    auto follower = [](const std::string& name, const std::string& type, J fields) {
        return Obj({{"name", J(name)}, {"components", Arr({Obj({{"type", J(type)}, {"fields", std::move(fields)}})})}});
    };
    // Makes Part0 and Part1 with sorting orders 0 and 1. The splitter at the root refers to them
    // by these names, so both places have to change together.
    J parts = Arr();
    for (int i = 0; i < 2; ++i)
        parts.Add(
            Obj({{"name", J("Part" + std::to_string(i))},
                 {"components", Arr({Obj({{"type", J("RigMeshRenderer")},
                                          {"fields", Obj({{"rig", ComponentRef("", "RigPlayer")},
                                                          {"sortingOrder", Num(i)},
                                                          {"sharedMaterial", Obj({{"asset", J("sofa_material")},
                                                                                  {"type", J("Material")}})}})}})})}}));
    // The two sitting points follow slots and the emitter follows a bone, hence the different
    // component types. The points do not take on rotation, so a sitter stays upright.
    J children = Arr({parts.items()[0], parts.items()[1],
                      follower("ActionPoint1", "RigPointFollower",
                               Obj({{"rig", ComponentRef("", "RigPlayer")},
                                    {"slotName", J("ActionPoint1")},
                                    {"followRotation", J(false)}})),
                      follower("ActionPoint2", "RigPointFollower",
                               Obj({{"rig", ComponentRef("", "RigPlayer")},
                                    {"slotName", J("ActionPoint2")},
                                    {"followRotation", J(false)}})),
                      follower("emitter1", "RigBoneFollower",
                               Obj({{"rig", ComponentRef("", "RigPlayer")}, {"boneName", J("emitter1")}}))});
    // The skin "LF", the animation "idle" and the split slot "front" must all exist in SofaData;
    // they are tied to it by name only.
    return Obj({{"name", J("sofa")},
                {"components",
                 Arr({Obj({{"type", J("RigPlayer")},
                           {"fields", Obj({{"skeletonData", Obj({{"asset", J("sofa")}, {"type", J("skeletonData")}})},
                                           {"initialSkin", J("LF")},
                                           {"initialAnimation", J("idle")}})}}),
                      Obj({{"type", J("RigMeshRenderer")},
                           {"fields",
                            Obj({{"sharedMaterial", Obj({{"asset", J("sofa_material")}, {"type", J("Material")}})}})}}),
                      Obj({{"type", J("RigSplitter")},
                           {"fields", Obj({{"splitSlots", Arr({J("front")})},
                                           {"parts", Arr({ComponentRef("Part0", "RigMeshRenderer"),
                                                          ComponentRef("Part1", "RigMeshRenderer")})}})}})})},
                {"children", children}});
}

// ---- output -----------------------------------------------------------------

struct Output {
    // Keys are paths relative to the output directory with forward slashes, the form main uses
    // when it looks for files that do not belong.
    std::map<std::string, std::string> texts;
    std::map<std::string, PixelBuffer> images;
};

// Makes every file in memory and touches no disk, so writing and checking work from the same
// result.
Output Make() {
    Output out;
    const Color32 clear{0, 0, 0, 0};
    // The template texture in greys; the costumes in two palettes of the same layout.
    const Palette grey[3] = {{{214, 214, 214, 255}, {90, 90, 90, 255}, {60, 60, 60, 255}},
                             {{160, 160, 160, 255}, {70, 70, 70, 255}, {250, 250, 250, 255}},
                             {{120, 120, 120, 255}, {50, 50, 50, 255}, {250, 250, 250, 255}}};
    const Palette pink[3] = {{{252, 224, 206, 255}, {150, 96, 80, 255}, {110, 60, 50, 255}},
                             {{236, 120, 160, 255}, {130, 40, 80, 255}, {255, 246, 250, 255}},
                             {{120, 70, 60, 255}, {60, 30, 24, 255}, {255, 230, 200, 255}}};
    const Palette blue[3] = {{{246, 222, 200, 255}, {140, 100, 80, 255}, {100, 60, 40, 255}},
                             {{90, 140, 220, 255}, {30, 60, 120, 255}, {240, 248, 255, 255}},
                             {{40, 40, 70, 255}, {20, 20, 40, 255}, {220, 220, 255, 255}}};
    // The three puppet textures differ only in their palettes.
    out.images["avatar/atlas.png"] = PuppetTexture(grey, clear);
    out.images["avatar/costume_1/000.png"] = PuppetTexture(pink, clear);
    out.images["avatar/costume_2/000.png"] = PuppetTexture(blue, clear);
    out.texts["avatar/avatar.json"] = Text(PuppetData());
    // The order matters: the last two, "rb" and "lb", are the back directions, which d >= 2 picks
    // out below.
    const char* codes[4] = {"lf", "rf", "rb", "lb"};
    for (int d = 0; d < 4; ++d)
        out.texts[std::string("avatar/pose_") + codes[d] + ".json"] =
            Text(Reference(std::string("pose_") + codes[d], Pose(d >= 2)));
    auto motions = PuppetMotions();
    // Writes 18 files from seven motions. The kind gives the file its name and is also the name
    // inside, as with "glad" in lf_glad.json, which plays "hop". A motion missing from the map
    // makes at() throw, and main reports it.
    for (const auto& [kind, motion] : kKinds)
        out.texts["avatar/animation/lf_" + kind + ".json"] = Text(Reference(kind, motions.at(motion)));
    out.images["room_item/sofa/atlas.png"] = SofaTexture();
    out.texts["room_item/sofa/sofa.json"] = Text(SofaData());
    out.texts["room_item/sofa/sofa_template.json"] = Text(SofaTemplate());
    // Item and avatar files come in pairs for each direction and are meant to run together, which
    // is why both last 3 s.
    out.texts["room_item/sofa/lf_item_link.json"] = Text(Reference("lf_item_link", SofaLink(false)));
    out.texts["room_item/sofa/rf_item_link.json"] = Text(Reference("rf_item_link", SofaLink(true)));
    out.texts["room_item/sofa/lf_avatar_link.json"] = Text(Reference("lf_avatar_link", AvatarSit(false)));
    out.texts["room_item/sofa/rf_avatar_link.json"] = Text(Reference("rf_avatar_link", AvatarSit(true)));
    return out;
}

// Binary mode, so line breaks are compared as they are on disk. A file that cannot be opened reads
// as empty and never matches, since each generated text ends with a line break.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Exit code 2 sets a wrong call apart from 1, which stands for a difference or an error.
int Usage() {
    std::cerr << "usage: samplerig --out DIR | --check DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one mode and one directory.
    if (argc != 3) return Usage();
    const std::string mode = argv[1];
    const fs::path dir = argv[2];
    if (mode != "--out" && mode != "--check") return Usage();
    try {
        // Done before the directory is touched, so an error while building leaves the existing
        // files alone.
        Output out = Make();
        if (mode == "--out") {
            // Deletes the directory with everything in it, including files this tool did not make,
            // so DIR must hold nothing else of value. Without this, a file that is no longer
            // generated would remain and --check would report it.
            if (fs::exists(dir)) fs::remove_all(dir);
            for (const auto& [name, text] : out.texts) {
                // The names contain subdirectories, which have to exist before the file can be
                // opened.
                fs::create_directories((dir / name).parent_path());
                // Binary, so that "\n" is not turned into another line ending and the bytes match
                // on every platform.
                std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
                f << text;
                if (!f) throw std::runtime_error("cannot write " + (dir / name).string());
            }
            for (const auto& [name, img] : out.images) {
                fs::create_directories((dir / name).parent_path());
                ImageCodec::WritePngFile(img, (dir / name).string());
            }
            return 0;
        }
        // Collects all differences, so one run reports every file and not just the first.
        std::vector<std::string> stale;
        for (const auto& [name, text] : out.texts)
            if (!fs::exists(dir / name) || ReadAll(dir / name) != text) stale.push_back(name);
        for (const auto& [name, img] : out.images) {
            // A missing picture is noted and skipped, as there is nothing to decode.
            if (!fs::exists(dir / name)) {
                stale.push_back(name);
                continue;
            }
            // Compares decoded pixels, because two encoders may pack the same picture into
            // different bytes.
            PixelBuffer have = ImageCodec::ReadFile((dir / name).string());
            if (CountDifferentPixels(have, img, 0) != 0) stale.push_back(name);
        }
        // Looks the other way round, for files in the directory that are not generated. If there
        // is no directory the walk is left out, as it would throw; the loops above have then
        // listed every file as missing.
        if (fs::is_directory(dir))
            for (const auto& entry : fs::recursive_directory_iterator(dir)) {
                if (!entry.is_regular_file()) continue;
                // Forward slashes on every platform, to match the keys of the maps.
                std::string name = fs::relative(entry.path(), dir).generic_string();
                if (!out.texts.count(name) && !out.images.count(name)) stale.push_back(name);
            }
        for (const auto& s : stale) std::cerr << "stale: " << (dir / s).generic_string() << "\n";
        return stale.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        // Failures to build, read or write all end here with exit code 1, the same as a stale
        // directory; the message tells them apart.
        std::cerr << "samplerig: " << e.what() << "\n";
        return 1;
    }
}
