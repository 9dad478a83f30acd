#pragma once
// Null-safe operations on view objects: every member does nothing when its
// target is missing or already destroyed (SetLayer excepted: it needs its
// object). The array forms apply the single form to each element; the forms
// that take an object apply to the graphics or renderers of the object and
// all its descendants, inactive ones included.

#include <cstdint>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"

class SceneObject;
class Component;
class Text;
class Graphic;
class Image;
class RawImage;
class Slider;
class InputField;
class Renderer;
class SpriteRenderer;
class RectLayout;

class UtilComponent {
public:
    static void SetActive(SceneObject* obj, bool active);
    static void SetActive(Component* component, bool active);
    static void SetActive(const std::vector<SceneObject*>& objs, bool active);
    static void SetActive(const std::vector<Component*>& components, bool active);
    // Re-parents the object under the hidden zero-scale holder `destroyTr`
    // and activates it with every descendant: active, but not drawn.
    static void ForceActive(SceneObject* obj);
    // The holder "_destroyTr" (scale zero, kept across scenes), made on first
    // use and again after it was destroyed.
    static SceneObject* destroyTr();
    // The engine's deferred destroy of the object (of a component's object).
    static void DestroyObj(SceneObject* obj);
    static void DestroyObj(Component* component);
    // Collects the direct children first, then destroys each.
    static void DestroyChildren(SceneObject* obj);
    // A new object under the parent with local scale zero (used as an
    // invisible position marker).
    static SceneObject* MakeTransform(const std::string& name, SceneObject* parent);
    static SceneObject* MakeRectTransform(const std::string& name, SceneObject* parent);
    // The direct child at that sibling index, or null.
    static SceneObject* GetHierarchyChild(SceneObject* parent, int32_t index);
    // The layer of the object and all its descendants (the object is required).
    static void SetLayer(SceneObject* obj, int32_t layer);
    static void SetLayer(SceneObject* obj, DEFINE_APP::LAYERS layer) { SetLayer(obj, static_cast<int32_t>(layer)); }
    // Every renderer of the object and its descendants gets the sorting layer
    // named by the enum value's name.
    static void SetSortingLayer(SceneObject* obj, DEFINE_APP::SORTING_LAYERS layer);

    // Texts.
    static void SetLabel(Text* label, const std::string& text);
    static void SetLabel(const std::vector<Text*>& labels, const std::string& text);
    // The int's decimal text; with isSeparete grouped by thousands ("12,345").
    static void SetLabel(Text* label, int64_t value, bool isSeparete = false);
    static void SetLabelColor(Text* label, Color color);
    static void SetLabelColor(const std::vector<Text*>& labels, Color color);
    static void SetInput(InputField* input, const std::string& text);

    // Colours and alphas of graphics.
    static void SetImageColor(Image* image, Color color);
    static void SetImageColor(const std::vector<Image*>& images, Color color);
    static void SetGraphicColor(Graphic* graphic, Color color);
    static void SetGraphicColor(const std::vector<Graphic*>& graphics, Color color);
    // Red, green and blue from the colour; each graphic keeps its alpha.
    static void SetGraphicColorKeepAlpha(Graphic* graphic, Color color);
    static void SetGraphicColorKeepAlpha(const std::vector<Graphic*>& graphics, Color color);
    static void SetGraphicColorKeepAlpha(SceneObject* obj, Color color);
    // The alpha; red, green and blue stay.
    static void SetGraphicAlpha(Graphic* graphic, float alpha);
    static void SetGraphicAlpha(const std::vector<Graphic*>& graphics, float alpha);
    static void SetGraphicAlpha(SceneObject* obj, float alpha);
    // A sprite renderer takes the alpha on its colour; any other renderer on
    // its material's colour (nothing without a material).
    static void SetRendererAlpha(SceneObject* obj, float alpha);
    static void SetRendererAlpha(const std::vector<Renderer*>& renderers, float alpha);
    static void SetSpriteRendererAlpha(SpriteRenderer* renderer, float alpha);
    // The graphic at its native size.
    static void SetGraphicPixelPerfect(Graphic* graphic);

    // Pictures and values.
    // A sprite over the whole texture, pivot at the centre.
    static void SetImage(Image* image, const AssetRef<Texture2D>& texture, float pixelsPerUnit = 100.0f);
    static void SetRawImage(RawImage* image, const AssetRef<Texture2D>& texture, bool isSetNativeSize);
    static void SetImageFillAmount(Image* image, float amount);
    static void SetSlider(Slider* slider, float value);

    // Anchor minimum and maximum both at the point (also the pivot when
    // isSetAnchoredPosition).
    static void SetAnchor(RectLayout* rect, DEFINE_APP::UGUI::ANCHOR anchor, bool isSetAnchoredPosition);
    static void SetAnchor(RectLayout* rect, Vector2 point, bool isSetAnchoredPosition);

    // Atlas images (any type with setSpriteName, SetImageColor,
    // SetImageFillAmount and spriteAtlas, so this layer needs no atlas code).
    template <class AtlasUV>
    static void SetSpriteAtlasUV(AtlasUV* uv, const std::string& spriteName) {
        if (Live(uv)) uv->setSpriteName(spriteName);
    }
    template <class AtlasUV>
    static void SetSpriteAtlasUV(const std::vector<AtlasUV*>& uvs, const std::string& spriteName) {
        for (AtlasUV* uv : uvs) SetSpriteAtlasUV(uv, spriteName);
    }
    template <class AtlasUV>
    static void SetSpriteAtlasUVColor(AtlasUV* uv, Color color) {
        if (Live(uv)) uv->SetImageColor(color);
    }
    template <class AtlasUV>
    static void SetSpriteAtlasUVFillAmount(AtlasUV* uv, float amount) {
        if (Live(uv)) uv->SetImageFillAmount(amount);
    }
    // The atlas's sprite at the index, when the index is below its count.
    template <class AtlasUV>
    static void SetSpriteAtlas(AtlasUV* uv, int32_t index) {
        if (!Live(uv) || index < 0) return;
        auto* atlas = uv->spriteAtlas();
        if (atlas == nullptr || static_cast<size_t>(index) >= atlas->sprites.size()) return;
        uv->SetSprite(atlas->sprites[static_cast<size_t>(index)]);
    }

    // True when the difference exceeds the limit on x or on y.
    static bool CheckDiffSize(Vector2 diff, Vector2 limit);
    // Waits frame by frame until the frame rate reaches `frameRate` (0: half
    // the target rate) or `maxFrameCount` frames have passed; at least one.
    static Routine WaitForFPS(int32_t frameRate, int32_t maxFrameCount);

    template <class T>
    static bool Live(const T* target) {
        return target != nullptr && !target->isDestroyed();
    }
};
