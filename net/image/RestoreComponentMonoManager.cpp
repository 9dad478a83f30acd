/*
 * Name-based lookup of fonts and sprite sets, and the pass that puts them back onto a widget tree.
 * Initialize turns the authored lists into an index from name to list position, and GetFont and
 * GetSpriteAtlas go through that index back into the lists. Restore walks the tree's marker
 * components, resolves their names with those two getters and sets the results on the widgets.
 * Until Initialize has run, lookups find nothing and Restore changes nothing.
 */
#include "net/image/RestoreComponentMonoManager.h"

#include <stdexcept>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"

// The function-local static is built on the first call, and later calls return the same table. A
// member left out of the Add chain is missing from it.
const FieldTable& RestoreFont::Fields() {
    static const FieldTable table = FieldTableOf<RestoreFont>("RestoreFont")
                                        .Add("fontName", &RestoreFont::fontName)
                                        .Add("fontSize", &RestoreFont::fontSize)
                                        .Add("text", &RestoreFont::text);
    return table;
}

const FieldTable& RestoreNGUIFont::Fields() {
    static const FieldTable table = FieldTableOf<RestoreNGUIFont>("RestoreNGUIFont")
                                        .Add("fontName", &RestoreNGUIFont::fontName)
                                        .Add("originalFontSize", &RestoreNGUIFont::originalFontSize)
                                        .Add("label", &RestoreNGUIFont::label);
    return table;
}

// A label that is already set is kept; only an empty handle is filled from the component's own
// object.
void RestoreNGUIFont::OnFirstFrame() {
    if (label.Get() == nullptr && object() != nullptr) label = Handle<Text>(object()->GetComponent<Text>());
}

const FieldTable& RestoreSpriteAtlas::Fields() {
    static const FieldTable table = FieldTableOf<RestoreSpriteAtlas>("RestoreSpriteAtlas")
                                        .Add("spriteAtlasName", &RestoreSpriteAtlas::spriteAtlasName)
                                        .Add("spriteName", &RestoreSpriteAtlas::spriteName)
                                        .Add("spriteAtlasUV", &RestoreSpriteAtlas::spriteAtlasUV)
                                        .Add("image", &RestoreSpriteAtlas::image);
    return table;
}

// The index is not cleared first, so a second call over the same named entries throws on the first
// of them.
void RestoreComponentMonoManager::Initialize() {
    auto& fonts = restoreIndexDictionary[RESTORE_TYPE::FONT];
    if (!restoreFontArray) return;
    for (size_t i = 0; i < restoreFontArray->size(); ++i) {
        Font* f = (*restoreFontArray)[i];
        if (f == nullptr) continue;
        // The stored number is the position in the list, with empty slots counted: in a list of
        // null and one font, that font gets 1, which is the slot GetFont reads.
        if (!fonts.emplace(f->familyName(), i).second)
            throw std::invalid_argument("RestoreComponentMonoManager: two fonts named " + f->familyName());
    }
    auto& atlases = restoreIndexDictionary[RESTORE_TYPE::SPRITE_ATLAS];
    if (!restoreSpriteAtlasArray) return;
    for (size_t i = 0; i < restoreSpriteAtlasArray->size(); ++i) {
        SpriteAtlas* a = (*restoreSpriteAtlasArray)[i].Get();
        // A set is named after its scene object, so an entry without one has no name to be entered
        // under.
        if (a == nullptr || a->object() == nullptr) continue;
        const std::string& name = a->object()->name();
        if (!atlases.emplace(name, i).second)
            throw std::invalid_argument("RestoreComponentMonoManager: two sprite sets named " + name);
    }
}

std::optional<size_t> RestoreComponentMonoManager::IndexOf(RESTORE_TYPE type, const std::string& name) const {
    auto table = restoreIndexDictionary.find(type);
    if (table == restoreIndexDictionary.end()) return std::nullopt;
    auto it = table->second.find(name);
    if (it == table->second.end()) return std::nullopt;
    return it->second;
}

// The index holds positions, not pointers, and the lists are public, so the position is checked
// against the present size. A list shortened after Initialize then gives null instead of a read
// past its end.
Font* RestoreComponentMonoManager::GetFont(const std::string& fontName) const {
    std::optional<size_t> i = IndexOf(RESTORE_TYPE::FONT, fontName);
    if (!i || !restoreFontArray || *i >= restoreFontArray->size()) return nullptr;
    return (*restoreFontArray)[*i];
}

SpriteAtlas* RestoreComponentMonoManager::GetSpriteAtlas(const std::string& name) const {
    std::optional<size_t> i = IndexOf(RESTORE_TYPE::SPRITE_ATLAS, name);
    if (!i || !restoreSpriteAtlasArray || *i >= restoreSpriteAtlasArray->size()) return nullptr;
    return (*restoreSpriteAtlasArray)[*i].Get();
}

int32_t RestoreComponentMonoManager::Restore(SceneObject* root) const {
    if (root == nullptr || root->isDestroyed()) return 0;
    int32_t restored = 0;
    // Shared by both font components. A missing widget or unknown font is skipped and not counted,
    // and a size of 0 or less keeps the widget's present size.
    auto applyFont = [this, &restored](Text* text, const std::string& name, int32_t size) {
        Font* font = GetFont(name);
        if (text == nullptr || font == nullptr) return;
        text->SetFont(font);
        if (size > 0) text->SetFontSize(size);
        ++restored;
    };
    for (RestoreFont* r : root->GetComponentsInChildren<RestoreFont>(true))
        applyFont(r->text.Get(), r->fontName, r->fontSize);
    for (RestoreNGUIFont* r : root->GetComponentsInChildren<RestoreNGUIFont>(true)) {
        Text* label = r->label.Get();
        // The same fallback as in OnFirstFrame, repeated so that a component whose first frame has
        // not run yet is restored too. The handle itself stays unset.
        if (label == nullptr && r->object() != nullptr) label = r->object()->GetComponent<Text>();
        applyFont(label, r->fontName, r->originalFontSize);
    }
    for (RestoreSpriteAtlas* r : root->GetComponentsInChildren<RestoreSpriteAtlas>(true)) {
        SpriteAtlasUV* uv = r->spriteAtlasUV.Get();
        if (uv == nullptr && r->object() != nullptr) uv = r->object()->GetComponent<SpriteAtlasUV>();
        SpriteAtlas* atlas = GetSpriteAtlas(r->spriteAtlasName);
        if (uv == nullptr || atlas == nullptr) continue;
        uv->setSpriteAtlas(atlas);
        // An empty sprite name changes only the set and still counts as restored.
        if (!r->spriteName.empty()) uv->setSpriteName(r->spriteName);
        ++restored;
    }
    return restored;
}
