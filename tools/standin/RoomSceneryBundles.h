#pragma once
// The room bundles besides furniture pictures that the stand-in publishes,
// drawn in code: the floor covering (boards, a round rug, edge strips), the
// wall covering (stripes, a window, edges), the night-sky background and
// the effect bundle "animation/effect/effect" with one particle burst. The
// same writer packs the drawn sample room of the tests.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "model/user/RoomTypes.h"

namespace StandinRoomScenery {

struct Point {
    float x, y;
};

// Collects a bundle's entries: textures, sprites with outline paths, raw
// assets, and the room record ("reference.asset").
struct BundleWriter {
    std::map<std::string, std::vector<uint8_t>> entries;
    std::vector<std::string> assets;
    std::vector<std::string> textureNames;
    std::vector<std::string> spriteRecords;

    void Texture(const std::string& name, const PixelBuffer& pixels, bool repeat = false);
    // Outline points are in pixels from the picture's bottom left.
    void Sprite(const std::string& name, const std::string& texture, int w, int h, const std::vector<Point>& outline,
                float pivotX = 0.5f, float pivotY = 0.0f);
    void Raw(const std::string& asset, const std::string& file, const std::string& contents);
    // The room record of the bundle's kind with the textures and sprites
    // added so far; `extra` is appended inside the object.
    std::string Record(int contentType, int rotationType, RoomSize size, const std::string& extra = "") const;
    // The packed bundle; with a record when one is given.
    std::vector<uint8_t> Pack(const std::string& name, const std::string& record);
};

PixelBuffer Fill(int w, int h, const std::function<Color32(int, int)>& at);

std::vector<uint8_t> FloorCovering(const std::string& id);
std::vector<uint8_t> WallCovering(const std::string& id);
std::vector<uint8_t> Background(const std::string& id);
std::vector<uint8_t> Effects();

// Resource file name -> bundle bytes: one bundle per covering and
// background kind of the room master, and the effect bundle. Throws
// std::runtime_error for a table that is no list.
std::map<std::string, std::string> Make(const std::string& roomItemTable);

}  // namespace StandinRoomScenery
