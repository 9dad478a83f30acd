/*
 * Puts the Live test in front of engine calls on objects, texts, graphics and renderers, so view
 * code can pass pointers without testing them first. List forms loop over the single-target form,
 * where the test sits, so one dead element is skipped and the rest are still handled. The alpha
 * and keep-alpha forms that take an object gather its components and pass them to the list form.
 * The test reads the target itself, so a pointer must still refer to valid memory even when its
 * object counts as destroyed. The one piece of shared state is the holder kept by destroyTr, which
 * ForceActive parks objects under.
 */
#include "frame/core/UtilComponent.h"

#include <cmath>

#include "base/text/Format.h"
#include "base/util/EnumTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"

void UtilComponent::SetActive(SceneObject* obj, bool active) {
    if (Live(obj)) obj->SetActive(active);
}
void UtilComponent::SetActive(Component* component, bool active) {
    if (Live(component)) SetActive(component->object(), active);
}
void UtilComponent::SetActive(const std::vector<SceneObject*>& objs, bool active) {
    for (SceneObject* o : objs) SetActive(o, active);
}
void UtilComponent::DestroyObj(SceneObject* obj) {
    if (obj != nullptr && !obj->isDestroyed()) obj->Destroy();
}
void UtilComponent::DestroyObj(Component* component) {
    // The whole object goes, along with its other components, not just the component passed in.
    if (Live(component)) DestroyObj(component->object());
}
void UtilComponent::DestroyChildren(SceneObject* obj) {
    if (obj == nullptr) return;
    // The loop runs over its own copy, so it stays valid even if destroying a child changes the
    // parent's list.
    std::vector<SceneObject*> children = obj->children();
    for (SceneObject* c : children) DestroyObj(c);
}
SceneObject* UtilComponent::MakeTransform(const std::string& name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    if (o != nullptr) o->transform()->SetLocalScale(Vector3{0, 0, 0});
    return o;
}
SceneObject* UtilComponent::MakeRectTransform(const std::string& name, SceneObject* parent) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    if (o != nullptr) o->transform()->SetLocalScale(Vector3{0, 0, 0});
    return o;
}
SceneObject* UtilComponent::GetHierarchyChild(SceneObject* parent, int32_t index) {
    if (parent == nullptr) return nullptr;
    // Compares each child's own sibling index instead of using the index as a list position, so an
    // index that no child has ends in null, not in an out-of-range read.
    for (SceneObject* c : parent->children())
        if (c->GetSiblingIndex() == index) return c;
    return nullptr;
}
void UtilComponent::SetLayer(SceneObject* obj, int32_t layer) { obj->SetLayerRecursively(layer); }

// ---- visibility ----

void UtilComponent::SetActive(const std::vector<Component*>& components, bool active) {
    for (Component* c : components) SetActive(c, active);
}

SceneObject* UtilComponent::destroyTr() {
    // One holder shared by all callers. It is kept as a handle and tested again on each call, so a
    // destroyed holder is replaced, not returned.
    static Handle<SceneObject> holder;
    if (SceneObject* o = holder.Get(); o != nullptr && !o->isDestroyed()) return o;
    SceneObject* o = SceneObject::Create("_destroyTr");
    o->transform()->SetLocalScale(Vector3{0, 0, 0});
    o->SetKeepAcrossScenes(true);
    holder = Handle<SceneObject>(o);
    return o;
}

void UtilComponent::ForceActive(SceneObject* obj) {
    if (!Live(obj)) return;
    // The move comes before the activation, so nothing becomes active while still in its visible
    // place. The object stays under the holder afterwards; a caller that wants it shown has to
    // give it another parent.
    obj->SetParent(destroyTr(), false);
    std::vector<SceneObject*> pending{obj};
    // Walks the tree with an explicit stack. An object's children are read after it is activated,
    // so parents come before their descendants: A with children B and C is handled as A, C, B.
    while (!pending.empty()) {
        SceneObject* o = pending.back();
        pending.pop_back();
        o->SetActive(true);
        for (SceneObject* c : o->children()) pending.push_back(c);
    }
}

void UtilComponent::SetSortingLayer(SceneObject* obj, DEFINE_APP::SORTING_LAYERS layer) {
    if (!Live(obj)) return;
    // The enumerator's name is itself the layer name handed to the renderers, so renaming an
    // enumerator changes which sorting layer is asked for.
    const std::string name(EnumName(layer));
    for (Renderer* r : obj->GetComponentsInChildren<Renderer>(true)) r->SetSortingLayerName(name);
}

// ---- texts ----

void UtilComponent::SetLabel(Text* label, const std::string& text) {
    if (Live(label)) label->SetText(text);
}
void UtilComponent::SetLabel(const std::vector<Text*>& labels, const std::string& text) {
    for (Text* l : labels) SetLabel(l, text);
}
void UtilComponent::SetLabel(Text* label, int64_t value, bool isSeparete) {
    if (!Live(label)) return;
    // The final 0 in the pattern keeps one digit for zero: 0 gives "0" and 1234567 gives
    // "1,234,567".
    label->SetText(isSeparete ? Format("{0:#,0}", value) : std::to_string(value));
}
void UtilComponent::SetLabelColor(Text* label, Color color) {
    if (Live(label)) label->SetColor(color);
}
void UtilComponent::SetLabelColor(const std::vector<Text*>& labels, Color color) {
    for (Text* l : labels) SetLabelColor(l, color);
}
void UtilComponent::SetInput(InputField* input, const std::string& text) {
    if (Live(input)) input->SetText(text);
}

// ---- colours ----

void UtilComponent::SetImageColor(Image* image, Color color) {
    if (Live(image)) image->SetColor(color);
}
void UtilComponent::SetImageColor(const std::vector<Image*>& images, Color color) {
    for (Image* i : images) SetImageColor(i, color);
}
void UtilComponent::SetGraphicColor(Graphic* graphic, Color color) {
    if (Live(graphic)) graphic->SetColor(color);
}
void UtilComponent::SetGraphicColor(const std::vector<Graphic*>& graphics, Color color) {
    for (Graphic* g : graphics) SetGraphicColor(g, color);
}
void UtilComponent::SetGraphicColorKeepAlpha(Graphic* graphic, Color color) {
    if (!Live(graphic)) return;
    // The colour is a by-value copy, so the caller's is untouched. A graphic at alpha 0.3 given
    // (1, 0, 0, 1) ends at (1, 0, 0, 0.3).
    color.a = graphic->color().a;
    graphic->SetColor(color);
}
void UtilComponent::SetGraphicColorKeepAlpha(const std::vector<Graphic*>& graphics, Color color) {
    for (Graphic* g : graphics) SetGraphicColorKeepAlpha(g, color);
}
void UtilComponent::SetGraphicColorKeepAlpha(SceneObject* obj, Color color) {
    if (Live(obj)) SetGraphicColorKeepAlpha(obj->GetComponentsInChildren<Graphic>(true), color);
}
void UtilComponent::SetGraphicAlpha(Graphic* graphic, float alpha) {
    if (!Live(graphic)) return;
    Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}
void UtilComponent::SetGraphicAlpha(const std::vector<Graphic*>& graphics, float alpha) {
    for (Graphic* g : graphics) SetGraphicAlpha(g, alpha);
}
void UtilComponent::SetGraphicAlpha(SceneObject* obj, float alpha) {
    // The alpha replaces each graphic's own and is not multiplied in: children at 0.5 and 1 both
    // end at the value given, and their former difference is lost.
    if (Live(obj)) SetGraphicAlpha(obj->GetComponentsInChildren<Graphic>(true), alpha);
}
void UtilComponent::SetSpriteRendererAlpha(SpriteRenderer* renderer, float alpha) {
    if (!Live(renderer)) return;
    Color c = renderer->color();
    c.a = alpha;
    renderer->SetColor(c);
}
void UtilComponent::SetRendererAlpha(const std::vector<Renderer*>& renderers, float alpha) {
    for (Renderer* r : renderers) {
        if (!Live(r)) continue;
        // Sprite renderers are picked out first because they are renderers too and would otherwise
        // fall through to the material path below.
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            SetSpriteRendererAlpha(sprite, alpha);
            continue;
        }
        if (!r->sharedMaterial()) continue;
        // Holds the reference for as long as the raw pointer taken from it is in use.
        AssetRef<Material> m = r->material();
        if (Material* mat = m.Get()) {
            Color c = mat->GetColor("_Color");
            c.a = alpha;
            mat->SetColor("_Color", c);
        }
    }
}
void UtilComponent::SetRendererAlpha(SceneObject* obj, float alpha) {
    if (Live(obj)) SetRendererAlpha(obj->GetComponentsInChildren<Renderer>(true), alpha);
}
void UtilComponent::SetGraphicPixelPerfect(Graphic* graphic) {
    if (!Live(graphic)) return;
    // Any other kind of graphic keeps its size.
    if (auto* image = dynamic_cast<Image*>(graphic)) image->SetNativeSize();
    else if (auto* raw = dynamic_cast<RawImage*>(graphic)) raw->SetNativeSize();
}

// ---- pictures and values ----

void UtilComponent::SetImage(Image* image, const AssetRef<Texture2D>& texture, float pixelsPerUnit) {
    // An empty texture leaves the current sprite in place, whereas SetRawImage passes an empty one
    // on.
    if (!Live(image) || !texture) return;
    const Texture2D* t = texture.Get();
    // The rectangle is in texture pixels and the pivot in fractions of it: a 200 by 100 texture
    // gives the rectangle (0, 0, 200, 100).
    image->SetSprite(Sprite::Create(texture, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                                    {0.5f, 0.5f}, pixelsPerUnit));
}
void UtilComponent::SetRawImage(RawImage* image, const AssetRef<Texture2D>& texture, bool isSetNativeSize) {
    if (!Live(image)) return;
    image->SetTexture(texture);
    // Must follow SetTexture, since the native size is that of the texture now shown.
    if (isSetNativeSize) image->SetNativeSize();
}
void UtilComponent::SetImageFillAmount(Image* image, float amount) {
    if (Live(image)) image->SetFillAmount(amount);
}
void UtilComponent::SetSlider(Slider* slider, float value) {
    if (Live(slider)) slider->SetValue(value);
}

void UtilComponent::SetAnchor(RectLayout* rect, DEFINE_APP::UGUI::ANCHOR anchor, bool isSetAnchoredPosition) {
    const auto& table = DEFINE_APP::UGUI::ANCHOR_VECTOR2();
    auto it = table.find(anchor);
    // An anchor without a table entry leaves the rect as it was.
    if (it == table.end()) return;
    SetAnchor(rect, Vector2{it->second.x, it->second.y}, isSetAnchoredPosition);
}
void UtilComponent::SetAnchor(RectLayout* rect, Vector2 point, bool isSetAnchoredPosition) {
    if (rect == nullptr || rect->isDestroyed()) return;
    // Equal minimum and maximum tie the rect to a single point of its parent, so it does not
    // stretch with the parent.
    rect->SetAnchorMin(point);
    rect->SetAnchorMax(point);
    // The flag decides only about the pivot; no anchored position is written here.
    if (isSetAnchoredPosition) rect->SetPivot(point);
}

// ---- timing ----

bool UtilComponent::CheckDiffSize(Vector2 diff, Vector2 limit) {
    // The sign of the difference is ignored and the limit itself still passes: with a limit of 5,
    // -5 is within it and -6 is not.
    return std::fabs(diff.x) > limit.x || std::fabs(diff.y) > limit.y;
}

Routine UtilComponent::WaitForFPS(int32_t frameRate, int32_t maxFrameCount) {
    // Integer division: a target rate of 60 gives a threshold of 30.
    if (frameRate == 0) frameRate = Engine::currentTime().targetFrameRate() / 2;
    int32_t count = 0;
    for (;;) {
        // Waiting comes before the test, so a maxFrameCount of 1 or less still takes one frame.
        co_await NextFrame{};
        ++count;
        const float dt = Engine::currentTime().unscaledDeltaTime();
        // Unscaled time keeps slow motion or a pause from distorting the rate. A frame of 0.05 s
        // counts as 20 per second and one of 0.02 s as 50, so only the second meets a threshold of
        // 30. A zero delta counts as rate 0, which avoids dividing by zero.
        const float current = dt > 0 ? 1.0f / dt : 0.0f;
        // The frame limit ends the wait on a device that never reaches the rate.
        if (count >= maxFrameCount || current >= static_cast<float>(frameRate)) break;
    }
}
