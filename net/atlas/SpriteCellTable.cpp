/*
 * Cuts one picture into named sprites by following a text table of pixel rectangles. LoadBuiltin
 * reads the picture and its table from the built-in data directory and hands both to Read, which
 * turns the accepted lines into sprites in table order. A bad line costs only its own sprite,
 * while a missing file or an exception during decoding costs the whole atlas.
 */
#include "net/atlas/SpriteCellTable.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "base/AppDebug.h"
#include "engine/platform/AppPaths.h"

namespace SpriteCellTable {

AssetRef<SpriteAtlasAsset> Read(const AssetRef<Texture2D>& texture, const std::string& table,
                                const std::string& atlasName, float pixelsPerUnit, const std::string& logTag) {
    std::vector<AssetRef<Sprite>> sprites;
    if (!texture) return MakeAsset<SpriteAtlasAsset>(atlasName, sprites);
    const int width = texture->width(), height = texture->height();
    std::istringstream lines(table);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and '#' lines are skipped, so the number in the log is the line's
        // place in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
        std::string rest;
        // Trailing words reject a line too, since reading `rest` has to fail. On a 256 wide
        // texture x 192 with w 64 just fits, while x 200 gives 264 and is skipped.
        if (!(in >> name >> x >> y >> w >> h) || (in >> rest) || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width ||
            y + h > height) {
            AppDebug::LogWarning(logTag + " cell table line " + std::to_string(number) + " skipped: " + line,
                                 AppDebug::LogType::Develop);
            continue;
        }
        // The table counts rows from the top, the texture from the bottom.
        const RectF rect{static_cast<float>(x), static_cast<float>(height - y - h), static_cast<float>(w),
                         static_cast<float>(h)};
        // In a texture 128 high, a cell with y 10 and h 32 arrives here with a rect starting 86
        // from the bottom.
        sprites.push_back(Sprite::Create(texture, rect, {0.5f, 0.5f}, pixelsPerUnit, name));
    }
    return MakeAsset<SpriteAtlasAsset>(atlasName, sprites);
}

AssetRef<SpriteAtlasAsset> LoadBuiltin(const std::string& dir, const std::string& name, float pixelsPerUnit,
                                       const std::string& logTag) {
    const std::filesystem::path base = std::filesystem::path(AppPaths::builtinDataPath()) / "art" / dir;
    std::ifstream png(base / (name + ".png"), std::ios::binary);
    std::ifstream cells(base / (name + ".txt"));
    if (!png || !cells) {
        AppDebug::LogWarning(logTag + " " + name + " missing under " + base.string(), AppDebug::LogType::Develop);
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    std::string table((std::istreambuf_iterator<char>(cells)), std::istreambuf_iterator<char>());
    try {
        return Read(Texture2D::FromImage(bytes, name), table, name, pixelsPerUnit, logTag);
    } catch (const std::exception& e) {
        AppDebug::LogWarning(logTag + " " + name + " unreadable: " + e.what(), AppDebug::LogType::Develop);
    }
    return {};
}

}  // namespace SpriteCellTable
