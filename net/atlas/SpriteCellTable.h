#pragma once
// Sprite sets drawn as one picture with a cell table beside it ("name x y w
// h" per line, pixels from the top left; '#' starts a comment line): the
// form of the stand-in art that ships with the client until the content
// server's own atlases exist.

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace SpriteCellTable {

// Sprites of `texture` for the table's cells, named as in the table;
// malformed lines and cells outside the texture are logged under `logTag`
// and skipped.
AssetRef<SpriteAtlasAsset> Read(const AssetRef<Texture2D>& texture, const std::string& table,
                                const std::string& atlasName, float pixelsPerUnit, const std::string& logTag);

// `<name>.png` and `<name>.txt` under the built-in data's "art/<dir>"; an
// empty set (logged) when either is missing or unreadable.
AssetRef<SpriteAtlasAsset> LoadBuiltin(const std::string& dir, const std::string& name, float pixelsPerUnit,
                                       const std::string& logTag);

}  // namespace SpriteCellTable
