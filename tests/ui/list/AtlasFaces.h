#pragma once
// Small sprite sets and atlas images for the list tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "net/atlas/SpriteAtlas.h"

inline SpriteAtlas* MakeAtlas(std::initializer_list<const char*> names, const std::string& objectName = "Atlas") {
    AssetRef<Texture2D> tex = Texture2D::Create(4, 4);
    auto* atlas = SceneObject::Create(objectName)->AddComponent<SpriteAtlas>();
    for (const char* n : names)
        atlas->sprites.push_back(Sprite::Create(tex, RectF{0, 0, 2, 2}, Vector2{0.5f, 0.5f}, 100.0f, n));
    return atlas;
}

// An atlas image under the parent, drawing from the atlas.
inline SpriteAtlasUV* MakeFace(SpriteAtlas* atlas, const std::string& name, SceneObject* parent) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    o->AddComponent<Image>();
    auto* face = o->AddComponent<SpriteAtlasUV>();
    face->setSpriteAtlas(atlas);
    return face;
}

// The name of the sprite the face's image really shows ("" for none); it
// must be the atlas's sprite of the face's own sprite name.
inline std::string Shown(SpriteAtlasUV* face) {
    if (face == nullptr || face->image() == nullptr) return "<no face>";
    Sprite* shown = face->image()->sprite().Get();
    const std::string asked = face->spriteName().value_or("");
    EXPECT_EQ(shown, face->GetSprite(asked).Get()) << "face asked for " << asked;
    return shown != nullptr ? shown->name() : "";
}
