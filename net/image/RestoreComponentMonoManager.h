#pragma once
// Fonts and sprite sets that authored templates refer to by name. The
// manager keeps the lists and finds an entry by name; the small Restore...
// components on a template carry the names. After the objects behind a
// template were unloaded (a bundle gone, a set released with its cache
// level), Restore puts the named fonts and sets back onto the template's
// widgets.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class Font;
class Text;
class Image;
class SpriteAtlas;
class SpriteAtlasUV;

class RestoreFont : public Component {
public:
    std::string fontName;
    int32_t fontSize = 0;
    Handle<Text> text;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RestoreFont)
};

class RestoreNGUIFont : public Component {
public:
    std::string fontName;
    int32_t originalFontSize = 0;
    Handle<Text> label;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RestoreNGUIFont)

protected:
    // Without a label it takes the text widget on its own object.
    void OnFirstFrame() override;
};

class RestoreSpriteAtlas : public Component {
public:
    std::string spriteAtlasName;
    std::string spriteName;
    Handle<SpriteAtlasUV> spriteAtlasUV;
    Handle<Image> image;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RestoreSpriteAtlas)
};

class RestoreComponentMonoManager : public ContentsBehaviour {
public:
    enum class RESTORE_TYPE : int32_t { FONT = 1, SPRITE_ATLAS = 2 };

    std::map<RESTORE_TYPE, std::map<std::string, size_t>> restoreIndexDictionary;
    // Authored lists; fonts are borrowed from whoever loaded them.
    std::optional<std::vector<Font*>> restoreFontArray;
    std::optional<std::vector<Handle<SpriteAtlas>>> restoreSpriteAtlasArray;

    // Enters every font, then every set, under its name with its index. Two
    // entries of one name throw std::invalid_argument.
    void Initialize();
    Font* GetFont(const std::string& fontName) const;
    SpriteAtlas* GetSpriteAtlas(const std::string& name) const;

    // Puts the named fonts (with their sizes) and sets (with their sprite
    // names) back onto the Restore... components of the tree, inactive parts
    // included. Names the lists lack leave their widget as it is. Answers how
    // many widgets were restored.
    int32_t Restore(SceneObject* root) const;

private:
    std::optional<size_t> IndexOf(RESTORE_TYPE type, const std::string& name) const;
};
