/*
 * Registers image loaders that decode the file's bytes into a texture named after the file, and
 * for sprites wrap that texture in a full-size sprite.
 */
#include "engine/register/BuiltinRenderTypes.h"

#include <filesystem>

#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/template/BuiltinResources.h"

namespace {

// Drops the folder and the last extension only: "ui/icon.png" gives "icon" and "a.b.png" gives
// "a.b".
std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

void RegisterBuiltinRenderTypes(BuiltinResources& resources) {
    const std::vector<std::string> images = {".png", ".jpg", ".jpeg"};
    resources.RegisterType("Texture2D", images, [](const std::vector<uint8_t>& bytes, const std::string& path) {
        // A broken file throws from the decoder; the resources pass it on.
        return Handle<EngineObject>(Texture2D::FromImage(bytes, Stem(path)).Get());
    });
    // Shares its extensions with Texture2D, so the type name tells the two apart. Each run of this
    // loader decodes a texture of its own.
    resources.RegisterType("Sprite", images, [](const std::vector<uint8_t>& bytes, const std::string& path) {
        auto tex = Texture2D::FromImage(bytes, Stem(path));
        RectF whole{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        return Handle<EngineObject>(Sprite::Create(tex, whole, {0.5f, 0.5f}, 100.0f, Stem(path)).Get());
    });
}
