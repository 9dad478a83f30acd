#pragma once
// The face of a tab or star: an image that shows a named sprite of an atlas.
// Stand-in until the atlas image of the resources code exists: it records
// the sprite name and tints its image, without looking the sprite up.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class Image;

class AtlasFace : public Component {
public:
    Image* image = nullptr;  // tinted when set

    const std::string& spriteName() const { return spriteName_; }
    virtual void SetSpriteName(const std::string& name) { spriteName_ = name; }
    Color color() const { return color_; }
    virtual void SetColor(Color c);

private:
    std::string spriteName_;
    Color color_ = Color::white();
};
