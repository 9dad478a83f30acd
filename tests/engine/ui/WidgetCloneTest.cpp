// Cloning and data-form templates of trees built from the engine's own
// components: every kind keeps its settings on the copy, references inside
// the copy point into it, and copies draw like their originals.

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldTable.h"
#include "engine/core/ObjectCloner.h"
#include "engine/input/Physics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"
#include "engine/register/EngineComponentTypes.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"

namespace {

// Makes a 16 x 16 checkerboard with cells of 4 pixels. The cell indices are added and tested for
// oddness: pixel (5, 0) gives 1 + 0 = 1 and is yellow, pixel (5, 5) gives 1 + 1 = 2 and is blue.
// Neither colour is black, so a drawn sprite counts as lit in Lit().
AssetRef<Texture2D> Checker() {
    auto t = Texture2D::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t.Get()->mutableBuffer().at(x, y) =
                ((x / 4 + y / 4) % 2) ? Color32{240, 200, 60, 255} : Color32{60, 90, 200, 255};
    // Applied once, after the loops have written all 256 pixels.
    t.Get()->Apply();
    return t;
}

// Adds component registration, a test sprite and a way to render the scene into memory. Tests
// compare either component state, through getters and field JSON, or whole pictures.
class WidgetCloneTest : public UiFixture {
protected:
    // The base version runs first because it creates the canvas the tests hang their objects on.
    // Registration runs again for each test, so it has to tolerate being repeated in one process.
    // The sprite is cut from the texture, so the texture must be made before it.
    void SetUp() override {
        UiFixture::SetUp();
        RegisterEngineComponentTypes();
        texture = Checker();
        sprite = Sprite::Create(texture, {0, 0, 16, 16}, {0.5f, 0.5f});
    }
    // Steps one frame before drawing, so changes made since the last frame can take effect. Each
    // call therefore also moves engine time on by 1/60 s. The buffer has the size set in
    // UIScreen::SetSize and starts opaque black, which is the background that Lit() leaves out.
    PixelBuffer Render() {
        Frame();
        PixelBuffer screen(800, 600, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        return screen;
    }
    // Counts pixels with any non-zero colour channel. Alpha is ignored, so the black background
    // {0, 0, 0, 255} counts as unlit while {0, 0, 1, 255} counts as lit. Tests use it to make sure
    // a picture is not blank before comparing it, since two blank pictures would match.
    static size_t Lit(const PixelBuffer& p) {
        size_t n = 0;
        for (const Color32& c : p.pixels) n += (c.r | c.g | c.b) != 0;
        return n;
    }
    // The JSON of a component's fields (references show as null).
    static std::string Json(Component* c) { return FieldWriter::ToJson(*c->fieldTable(), c->fieldBase()); }

public:
    // Public because the lambdas in Cases() are not members of this class, yet some of them store
    // the assets they create through the fixture pointer.
    AssetRef<Texture2D> texture;
    AssetRef<Sprite> sprite;
    // Assets the cases make, held for the test's length.
    AssetRef<Mesh> mesh;
    AssetRef<Material> material;
    AssetRef<AnimationClip> clip;
};

// One component kind: how to make it with settings away from the defaults,
// and what the copy must show through the component's own getters.
struct Case {
    // Serves as the test object's name and as the trace text that tells which case failed.
    const char* name;
    // Adds the component, and any companions it needs, to the given object. The component it
    // returns is the one whose exact type is looked up on the copy and whose fields are compared
    // as JSON; companions get neither and must be covered by check.
    std::function<Component*(SceneObject*, WidgetCloneTest*)> make;
    // Receives the copy's component, not the original. Companion components are reached through
    // object().
    std::function<void(Component*)> check;
};

// Casts to the expected type, recording a test failure on a mismatch. ASSERT_NE is not possible
// here because it returns without a value, and this function has one to return. The cast also
// accepts subclasses, so the exact type is matched beforehand by the caller's typeid search.
template <class T>
T* As(Component* c) {
    T* t = dynamic_cast<T*>(c);
    EXPECT_NE(t, nullptr);
    return t;
}

// The four channels differ from one another, so a copy that swapped or dropped one would not
// compare equal. At namespace scope it can be used in the lambdas without a capture.
const Color kColor{0.2f, 0.4f, 0.6f, 0.8f};

// Builds the table of cases that the first test walks through. The lambdas capture their own
// AssetRef copies, not the reference parameters, so the table stays usable after this function
// returns. A new case has to change at least one field from its default, unless its kind has no
// fields, or the comparison with a plain component fails.
std::vector<Case> Cases(const AssetRef<Sprite>& sprite, const AssetRef<Texture2D>& texture) {
    std::vector<Case> cases;
    cases.push_back({"Image",
                     [sprite](SceneObject* o, WidgetCloneTest*) {
                         auto* i = o->AddComponent<Image>();
                         i->SetColor(kColor);
                         i->SetSprite(sprite);
                         i->SetType(Image::Type::Filled);
                         i->SetFillMethod(Image::FillMethod::Horizontal);
                         i->SetFillOrigin(1);
                         i->SetFillClockwise(false);
                         i->SetFillAmount(0.25f);
                         i->SetPreserveAspect(true);
                         i->SetRaycastTarget(false);
                         // Set as a public member, unlike the settings above that go through
                         // setters. The copy has to carry both sorts.
                         i->alphaHitTestMinimumThreshold = 0.5f;
                         return i;
                     },
                     [sprite](Component* c) {
                         auto* i = As<Image>(c);
                         EXPECT_EQ(i->color(), kColor);
                         // Compares the asset's address: the copy must share the same sprite, not
                         // hold a duplicate or an empty reference.
                         EXPECT_EQ(i->sprite().Get(), sprite.Get());
                         EXPECT_EQ(i->type(), Image::Type::Filled);
                         EXPECT_EQ(i->fillMethod(), Image::FillMethod::Horizontal);
                         EXPECT_EQ(i->fillOrigin(), 1);
                         EXPECT_FALSE(i->fillClockwise());
                         EXPECT_EQ(i->fillAmount(), 0.25f);
                         EXPECT_TRUE(i->preserveAspect());
                         EXPECT_FALSE(i->raycastTarget());
                         EXPECT_EQ(i->alphaHitTestMinimumThreshold, 0.5f);
                     }});
    cases.push_back({"RawImage",
                     [texture](SceneObject* o, WidgetCloneTest*) {
                         auto* r = o->AddComponent<RawImage>();
                         r->SetTexture(texture);
                         r->SetUvRect({0.25f, 0, 0.5f, 1});
                         r->SetColor(kColor);
                         return r;
                     },
                     [texture](Component* c) {
                         auto* r = As<RawImage>(c);
                         EXPECT_EQ(r->texture().Get(), texture.Get());
                         // The extra parentheses keep the braces together as one macro argument.
                         // Without them the preprocessor would split the expression at the commas.
                         EXPECT_EQ(r->uvRect(), (RectF{0.25f, 0, 0.5f, 1}));
                         EXPECT_EQ(r->color(), kColor);
                     }});
    cases.push_back({"Text",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* t = o->AddComponent<Text>();
                         // Holds markup while rich text is switched off below, so the string has
                         // to come back with its tags untouched.
                         t->SetText("x <b>y</b>");
                         t->SetFontSize(31);
                         t->SetFontStyle(FontStyle::Bold);
                         t->SetLineSpacing(1.5f);
                         t->SetAlignment(TextAnchor::LowerRight);
                         t->SetSupportRichText(false);
                         t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
                         t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
                         t->SetFont(&Font::Default());
                         return t;
                     },
                     [](Component* c) {
                         auto* t = As<Text>(c);
                         EXPECT_EQ(t->text(), "x <b>y</b>");
                         EXPECT_EQ(t->fontSize(), 31);
                         EXPECT_EQ(t->fontStyle(), FontStyle::Bold);
                         EXPECT_EQ(t->lineSpacing(), 1.5f);
                         EXPECT_EQ(t->alignment(), TextAnchor::LowerRight);
                         EXPECT_FALSE(t->supportRichText());
                         EXPECT_EQ(t->horizontalOverflow(), Text::HorizontalWrapMode::Overflow);
                         EXPECT_EQ(t->verticalOverflow(), Text::VerticalWrapMode::Overflow);
                         EXPECT_EQ(t->font(), &Font::Default());  // shared, not a field
                     }});
    // Shared by three effect kinds. The auto* parameter makes it return the same pointer type it
    // was given, so the GradientOutline case can go on to set members that Shadow does not have.
    // The two distances differ in size and sign, so swapped axes would show.
    auto shadowLike = [](auto* s) {
        s->SetEffectColor(kColor);
        s->SetEffectDistance({3, -4});
        s->SetUseGraphicAlpha(false);
        return s;
    };
    // Takes the base pointer, which works because the other two kinds convert to Shadow*.
    auto shadowCheck = [](Shadow* s) {
        EXPECT_EQ(s->effectColor(), kColor);
        EXPECT_EQ(s->effectDistance(), (Vector2{3, -4}));
        EXPECT_FALSE(s->useGraphicAlpha());
    };
    cases.push_back({"Shadow",
                     [shadowLike](SceneObject* o, WidgetCloneTest*) { return shadowLike(o->AddComponent<Shadow>()); },
                     [shadowCheck](Component* c) { shadowCheck(As<Shadow>(c)); }});
    cases.push_back({"Outline",
                     [shadowLike](SceneObject* o, WidgetCloneTest*) { return shadowLike(o->AddComponent<Outline>()); },
                     [shadowCheck](Component* c) { shadowCheck(As<Outline>(c)); }});
    cases.push_back({"GradientOutline",
                     [shadowLike](SceneObject* o, WidgetCloneTest*) {
                         // The inherited settings come first, then the ones that belong to this
                         // kind. A copy made from the base's fields alone would pass shadowCheck
                         // and fail on the three members below.
                         auto* g = shadowLike(o->AddComponent<GradientOutline>());
                         g->direction = GradientOutline::DIRECTION::Horizontal;
                         g->colorTop = kColor;
                         // Differs from colorTop, so a copy that gave both sides the same colour
                         // would be caught.
                         g->colorRight = {0, 1, 0, 1};
                         return g;
                     },
                     [shadowCheck](Component* c) {
                         auto* g = As<GradientOutline>(c);
                         shadowCheck(g);
                         EXPECT_EQ(g->direction, GradientOutline::DIRECTION::Horizontal);
                         EXPECT_EQ(g->colorTop, kColor);
                         EXPECT_EQ(g->colorRight, (Color{0, 1, 0, 1}));
                     }});
    // A canvas nested below the fixture's root canvas. The mix of enum, number, flag and string
    // settings checks that each sort of value survives on one component.
    cases.push_back({"Canvas",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* c = o->AddComponent<Canvas>();
                         c->SetRenderMode(Canvas::RenderMode::WorldSpace);
                         c->SetPlaneDistance(50);
                         c->SetOverrideSorting(true);
                         c->SetSortingOrder(7);
                         // A string setting: the copy must report the same layer name, not just
                         // the same order number.
                         c->SetSortingLayerName("Effect");
                         c->SetScaleFactor(2);
                         c->referencePixelsPerUnit = 50;
                         return c;
                     },
                     [](Component* x) {
                         auto* c = As<Canvas>(x);
                         EXPECT_EQ(c->renderMode(), Canvas::RenderMode::WorldSpace);
                         EXPECT_EQ(c->planeDistance(), 50);
                         EXPECT_TRUE(c->overrideSorting());
                         EXPECT_EQ(c->sortingOrder(), 7);
                         EXPECT_EQ(c->sortingLayerName(), "Effect");
                         EXPECT_EQ(c->scaleFactor(), 2);
                         EXPECT_EQ(c->referencePixelsPerUnit, 50);
                     }});
    // No Canvas is added beside it; the case needs nothing but the stored fields, because the
    // object is inactive.
    cases.push_back({"CanvasScaler",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* s = o->AddComponent<CanvasScaler>();
                         s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
                         s->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
                         s->referenceResolution = {1136, 640};
                         s->matchWidthOrHeight = 0.5f;
                         return s;
                     },
                     [](Component* c) {
                         auto* s = As<CanvasScaler>(c);
                         EXPECT_EQ(s->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
                         EXPECT_EQ(s->screenMatchMode, CanvasScaler::ScreenMatchMode::Expand);
                         EXPECT_EQ(s->referenceResolution, (Vector2{1136, 640}));
                         EXPECT_EQ(s->matchWidthOrHeight, 0.5f);
                     }});
    // Mixes one value behind a setter with plain flags. The three flags are not all set the same
    // way, so a copy that filled them with one value would fail.
    cases.push_back({"CanvasGroup",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* g = o->AddComponent<CanvasGroup>();
                         g->SetAlpha(0.3f);
                         g->interactable = false;
                         g->blocksRaycasts = false;
                         g->ignoreParentGroups = true;
                         return g;
                     },
                     [](Component* c) {
                         auto* g = As<CanvasGroup>(c);
                         // An exact float comparison, which holds because both sides come from the
                         // same literal 0.3f. Comparing with the double 0.3 would fail, as the two
                         // differ after rounding.
                         EXPECT_EQ(g->alpha(), 0.3f);
                         EXPECT_FALSE(g->interactable);
                         EXPECT_FALSE(g->blocksRaycasts);
                         EXPECT_TRUE(g->ignoreParentGroups);
                     }});
    // Nothing is set here, so the original equals a plain component. The case passes because the
    // main test skips its difference check for a kind with an empty field table; giving this kind
    // a field means the case has to set it.
    cases.push_back({"RectMask2D", [](SceneObject* o, WidgetCloneTest*) { return o->AddComponent<RectMask2D>(); },
                     [](Component* c) { As<RectMask2D>(c); }});
    cases.push_back({"Mask",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* m = o->AddComponent<Mask>();
                         m->showMaskGraphic = false;
                         return m;
                     },
                     [](Component* c) { EXPECT_FALSE(As<Mask>(c)->showMaskGraphic); }});
    // Reaches into two nested blocks, colors and spriteState, as well as the component's own
    // settings. One member of a block is a sprite reference, which the field JSON shows as null,
    // so its getter check below is the one that covers it.
    cases.push_back({"Button",
                     [sprite](SceneObject* o, WidgetCloneTest*) {
                         auto* b = o->AddComponent<Button>();
                         b->transition = Selectable::Transition::SpriteSwap;
                         b->colors.pressedColor = kColor;
                         b->colors.colorMultiplier = 2;
                         b->spriteState.pressedSprite = sprite;
                         b->SetInteractable(false);
                         return b;
                     },
                     [sprite](Component* c) {
                         auto* b = As<Button>(c);
                         EXPECT_EQ(b->transition, Selectable::Transition::SpriteSwap);
                         EXPECT_EQ(b->colors.pressedColor, kColor);
                         EXPECT_EQ(b->colors.colorMultiplier, 2);
                         EXPECT_EQ(b->spriteState.pressedSprite.Get(), sprite.Get());
                         EXPECT_FALSE(b->interactable());
                     }});
    cases.push_back({"Toggle",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* t = o->AddComponent<Toggle>();
                         // Switches the state on without calling listeners, so the case sets a
                         // value and nothing else follows from it.
                         t->SetIsOnWithoutNotify(true);
                         return t;
                     },
                     [](Component* c) { EXPECT_TRUE(As<Toggle>(c)->isOn()); }});
    cases.push_back({"ToggleGroup",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* g = o->AddComponent<ToggleGroup>();
                         g->allowSwitchOff = true;
                         return g;
                     },
                     [](Component* c) { EXPECT_TRUE(As<ToggleGroup>(c)->allowSwitchOff); }});
    cases.push_back({"Slider",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* s = o->AddComponent<Slider>();
                         // The range goes in before the value, because a value is clamped to the
                         // range in force when it is set. With 2 to 10 in place, 7 lies inside
                         // and, being whole, is not altered by whole-number mode either.
                         s->SetMinValue(2);
                         s->SetMaxValue(10);
                         s->SetWholeNumbers(true);
                         s->SetValueWithoutNotify(7);
                         s->direction = SliderDirection::TopToBottom;
                         return s;
                     },
                     [](Component* c) {
                         auto* s = As<Slider>(c);
                         EXPECT_EQ(s->minValue(), 2);
                         EXPECT_EQ(s->maxValue(), 10);
                         EXPECT_TRUE(s->wholeNumbers());
                         EXPECT_EQ(s->value(), 7);
                         EXPECT_EQ(s->direction, SliderDirection::TopToBottom);
                     }});
    cases.push_back({"Scrollbar",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* s = o->AddComponent<Scrollbar>();
                         s->direction = Scrollbar::Direction::BottomToTop;
                         // With five steps the evenly spaced positions are 0, 0.25, 0.5, 0.75 and
                         // 1. The value 0.75 set below is one of them, so snapping to a step would
                         // leave it as it is.
                         s->numberOfSteps = 5;
                         s->SetSize(0.5f);
                         s->SetValueWithoutNotify(0.75f);
                         return s;
                     },
                     [](Component* c) {
                         auto* s = As<Scrollbar>(c);
                         EXPECT_EQ(s->direction, Scrollbar::Direction::BottomToTop);
                         EXPECT_EQ(s->numberOfSteps, 5);
                         EXPECT_EQ(s->size(), 0.5f);
                         EXPECT_EQ(s->value(), 0.75f);
                     }});
    // Settings only: content, viewport and scrollbars stay unset here. The references are tested
    // in ReferencesInsideTheCopyPointIntoIt.
    cases.push_back({"ScrollRect",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* s = o->AddComponent<ScrollRect>();
                         s->horizontal = false;
                         s->movementType = ScrollRect::MovementType::Clamped;
                         s->elasticity = 0.3f;
                         s->inertia = false;
                         s->decelerationRate = 0.5f;
                         s->scrollSensitivity = 2;
                         s->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
                         s->verticalScrollbarSpacing = 3;
                         return s;
                     },
                     [](Component* c) {
                         auto* s = As<ScrollRect>(c);
                         EXPECT_FALSE(s->horizontal);
                         EXPECT_EQ(s->movementType, ScrollRect::MovementType::Clamped);
                         EXPECT_EQ(s->elasticity, 0.3f);
                         EXPECT_FALSE(s->inertia);
                         EXPECT_EQ(s->decelerationRate, 0.5f);
                         EXPECT_EQ(s->scrollSensitivity, 2);
                         EXPECT_EQ(s->verticalScrollbarVisibility, ScrollRect::ScrollbarVisibility::AutoHide);
                         EXPECT_EQ(s->verticalScrollbarSpacing, 3);
                     }});
    cases.push_back({"InputField",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* f = o->AddComponent<InputField>();
                         // Content type and limit are set before the text. The text "1234" has
                         // exactly four characters, all digits, so it meets both rules and can be
                         // expected back unchanged.
                         f->contentType = InputField::ContentType::IntegerNumber;
                         f->characterLimit = 4;
                         f->SetTextWithoutNotify("1234");
                         return f;
                     },
                     [](Component* c) {
                         auto* f = As<InputField>(c);
                         EXPECT_EQ(f->contentType, InputField::ContentType::IntegerNumber);
                         EXPECT_EQ(f->characterLimit, 4);
                         EXPECT_EQ(f->text(), "1234");
                     }});
    cases.push_back({"Dropdown",
                     [sprite](SceneObject* o, WidgetCloneTest*) {
                         auto* d = o->AddComponent<Dropdown>();
                         // The options come before the value, since 1 is an index into them and
                         // needs at least two entries. The first option has a sprite and the
                         // second an empty reference, so both forms pass through the copy.
                         d->SetOptions({{"a", sprite}, {"b", {}}});
                         d->SetValueWithoutNotify(1);
                         d->itemHeight = 30;
                         d->itemFontSize = 18;
                         return d;
                     },
                     [sprite](Component* c) {
                         auto* d = As<Dropdown>(c);
                         // Fatal, because the lines below index into the list. ASSERT returns from
                         // this lambda alone; the calling test carries on with its own checks.
                         ASSERT_EQ(d->options().size(), 2u);
                         EXPECT_EQ(d->options()[0].text, "a");
                         EXPECT_EQ(d->options()[0].image.Get(), sprite.Get());
                         EXPECT_EQ(d->options()[1].text, "b");
                         EXPECT_EQ(d->value(), 1);
                         EXPECT_EQ(d->itemHeight, 30);
                         EXPECT_EQ(d->itemFontSize, 18);
                     }});
    cases.push_back({"LayoutElement",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* e = o->AddComponent<LayoutElement>();
                         e->ignoreLayout = true;
                         e->minWidth = 10;
                         e->preferredHeight = 20;
                         e->flexibleWidth = 1;
                         return e;
                     },
                     [](Component* c) {
                         auto* e = As<LayoutElement>(c);
                         EXPECT_TRUE(e->ignoreLayout);
                         EXPECT_EQ(e->minWidth, 10);
                         EXPECT_EQ(e->preferredHeight, 20);
                         EXPECT_EQ(e->flexibleWidth, 1);
                         // Not set by the case: an untouched field must still hold its default of
                         // -1 on the copy, next to the changed ones.
                         EXPECT_EQ(e->minHeight, -1);
                     }});
    // Fills the settings that the horizontal and vertical groups have in common. The padding
    // values run left, right, top, bottom, as the check below spells out, and all four differ so
    // that a mixed-up side shows.
    auto lineGroup = [](auto* g) {
        g->padding = {1, 2, 3, 4};
        g->childAlignment = TextAnchor::MiddleCenter;
        g->spacing = 5;
        g->childForceExpandWidth = false;
        g->childControlHeight = true;
        return g;
    };
    auto lineCheck = [](HorizontalOrVerticalLayoutGroup* g) {
        EXPECT_EQ(g->padding.left, 1);
        EXPECT_EQ(g->padding.right, 2);
        EXPECT_EQ(g->padding.top, 3);
        EXPECT_EQ(g->padding.bottom, 4);
        EXPECT_EQ(g->childAlignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(g->spacing, 5);
        EXPECT_FALSE(g->childForceExpandWidth);
        // Left alone by the case, while its width counterpart was switched off. The pair shows
        // that the two flags are copied separately.
        EXPECT_TRUE(g->childForceExpandHeight);
        EXPECT_TRUE(g->childControlHeight);
    };
    cases.push_back(
        {"HorizontalLayoutGroup",
         [lineGroup](SceneObject* o, WidgetCloneTest*) { return lineGroup(o->AddComponent<HorizontalLayoutGroup>()); },
         [lineCheck](Component* c) { lineCheck(As<HorizontalLayoutGroup>(c)); }});
    cases.push_back(
        {"VerticalLayoutGroup",
         [lineGroup](SceneObject* o, WidgetCloneTest*) { return lineGroup(o->AddComponent<VerticalLayoutGroup>()); },
         [lineCheck](Component* c) { lineCheck(As<VerticalLayoutGroup>(c)); }});
    // Does not use lineGroup, because spacing is a Vector2 here and a single number there.
    cases.push_back({"GridLayoutGroup",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* g = o->AddComponent<GridLayoutGroup>();
                         // Changes one side of the padding block and leaves the other three at
                         // their defaults.
                         g->padding.top = 6;
                         g->cellSize = {40, 50};
                         g->spacing = {2, 3};
                         g->startCorner = GridLayoutGroup::Corner::LowerRight;
                         g->startAxis = GridLayoutGroup::Axis::Vertical;
                         g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                         g->constraintCount = 3;
                         return g;
                     },
                     [](Component* c) {
                         auto* g = As<GridLayoutGroup>(c);
                         EXPECT_EQ(g->padding.top, 6);
                         EXPECT_EQ(g->cellSize, (Vector2{40, 50}));
                         EXPECT_EQ(g->spacing, (Vector2{2, 3}));
                         EXPECT_EQ(g->startCorner, GridLayoutGroup::Corner::LowerRight);
                         EXPECT_EQ(g->startAxis, GridLayoutGroup::Axis::Vertical);
                         EXPECT_EQ(g->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
                         EXPECT_EQ(g->constraintCount, 3);
                     }});
    // Uses a different mode on each axis, so a copy that applied one mode to both would fail.
    cases.push_back({"ContentSizeFitter",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* f = o->AddComponent<ContentSizeFitter>();
                         f->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
                         f->verticalFit = ContentSizeFitter::FitMode::MinSize;
                         return f;
                     },
                     [](Component* c) {
                         auto* f = As<ContentSizeFitter>(c);
                         EXPECT_EQ(f->horizontalFit, ContentSizeFitter::FitMode::PreferredSize);
                         EXPECT_EQ(f->verticalFit, ContentSizeFitter::FitMode::MinSize);
                     }});
    cases.push_back({"SpriteRenderer",
                     [sprite](SceneObject* o, WidgetCloneTest*) {
                         auto* r = o->AddComponent<SpriteRenderer>();
                         r->SetSprite(sprite);
                         r->SetColor(kColor);
                         r->SetFlipX(true);
                         r->SetSortingOrder(3);
                         r->SetSortingLayerName("Effect");
                         return r;
                     },
                     [sprite](Component* c) {
                         auto* r = As<SpriteRenderer>(c);
                         EXPECT_EQ(r->sprite().Get(), sprite.Get());
                         EXPECT_EQ(r->color(), kColor);
                         EXPECT_TRUE(r->flipX());
                         // Never set, so it must stay false although flipX is true.
                         EXPECT_FALSE(r->flipY());
                         EXPECT_EQ(r->sortingOrder(), 3);
                         EXPECT_EQ(r->sortingLayerName(), "Effect");
                     }});
    // Two components on one object. The renderer is returned, so the JSON comparison sees the
    // renderer alone; the mesh filter is checked by looking it up beside it.
    cases.push_back({"MeshFilter+MeshRenderer",
                     [](SceneObject* o, WidgetCloneTest* t) {
                         // Stored in the fixture so that this handle to the asset lives past the
                         // lambda.
                         t->mesh = Mesh::Create("quad");
                         o->AddComponent<MeshFilter>()->SetSharedMesh(t->mesh);
                         auto* r = o->AddComponent<MeshRenderer>();
                         t->material = Material::Create();
                         r->SetSharedMaterial(t->material);
                         r->SetSortingOrder(4);
                         return r;
                     },
                     [](Component* c) {
                         auto* r = As<MeshRenderer>(c);
                         EXPECT_EQ(r->sortingOrder(), 4);
                         // Checks that a material arrived but not which one, as this lambda
                         // captures nothing to compare it with. Field JSON shows references as
                         // null and would not reveal a lost material.
                         ASSERT_NE(r->sharedMaterial().Get(), nullptr);
                         auto* f = r->object()->GetComponent<MeshFilter>();
                         ASSERT_NE(f, nullptr);
                         // Identifies the mesh by the name given at creation, for the same reason.
                         EXPECT_EQ(f->sharedMesh().Get()->name(), "quad");
                     }});
    cases.push_back({"TrailRenderer",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* t = o->AddComponent<TrailRenderer>();
                         t->startWidth = 2;
                         t->endWidth = 0.5f;
                         t->time = 1.5f;
                         t->minVertexDistance = 0.25f;
                         t->emitting = false;
                         t->endColor = kColor;
                         t->SetSortingOrder(6);
                         return t;
                     },
                     [](Component* c) {
                         auto* t = As<TrailRenderer>(c);
                         EXPECT_EQ(t->startWidth, 2);
                         EXPECT_EQ(t->endWidth, 0.5f);
                         EXPECT_EQ(t->time, 1.5f);
                         EXPECT_EQ(t->minVertexDistance, 0.25f);
                         EXPECT_FALSE(t->emitting);
                         // The case changes endColor and leaves this one, so the start must still
                         // be white on the copy.
                         EXPECT_EQ(t->startColor, Color::white());
                         EXPECT_EQ(t->endColor, kColor);
                         EXPECT_EQ(t->sortingOrder(), 6);
                     }});
    cases.push_back({"Camera",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* cam = o->AddComponent<Camera>();
                         cam->SetOrthographic(false);
                         cam->SetFieldOfView(45);
                         cam->SetClipPlanes(1, 50);
                         cam->SetDepth(2);
                         cam->SetRect({0.5f, 0, 0.5f, 1});
                         // Has its top bit set and low bits too. As a signed 32-bit number it
                         // would turn negative, and a 32-bit float, whose steps are 256 wide at
                         // this size, would lose the low 0x30 and give 0xF0000000. The mask
                         // therefore has to be carried as a full unsigned integer.
                         cam->SetCullingMask(0xF0000030u);
                         cam->SetBackgroundColor(kColor);
                         cam->SetClearFlags(CameraClearFlags::Depth);
                         return cam;
                     },
                     [](Component* c) {
                         auto* cam = As<Camera>(c);
                         EXPECT_FALSE(cam->orthographic());
                         EXPECT_EQ(cam->fieldOfView(), 45);
                         EXPECT_EQ(cam->nearClipPlane(), 1);
                         EXPECT_EQ(cam->farClipPlane(), 50);
                         EXPECT_EQ(cam->depth(), 2);
                         EXPECT_EQ(cam->rect(), (RectF{0.5f, 0, 0.5f, 1}));
                         EXPECT_EQ(cam->cullingMask(), 0xF0000030u);
                         EXPECT_EQ(cam->backgroundColor(), kColor);
                         EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Depth);
                     }});
    cases.push_back({"BoxCollider2D",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* b = o->AddComponent<BoxCollider2D>();
                         b->offset = {1, 2};
                         b->size = {3, 4};
                         b->isTrigger = true;
                         return b;
                     },
                     [](Component* c) {
                         auto* b = As<BoxCollider2D>(c);
                         EXPECT_EQ(b->offset, (Vector2{1, 2}));
                         EXPECT_EQ(b->size, (Vector2{3, 4}));
                         EXPECT_TRUE(b->isTrigger);
                     }});
    // A list of lists. The path count is set first so that both indices exist, and the check reads
    // the second path, which a copy that handled just the first would lose.
    cases.push_back({"PolygonCollider2D",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* p = o->AddComponent<PolygonCollider2D>();
                         p->SetPathCount(2);
                         p->SetPath(0, {{0, 0}, {1, 0}, {0, 1}});
                         p->SetPath(1, {{5, 5}, {6, 5}, {5, 6}});
                         return p;
                     },
                     [](Component* c) {
                         auto* p = As<PolygonCollider2D>(c);
                         ASSERT_EQ(p->pathCount(), 2);
                         EXPECT_EQ(p->GetPath(1), (std::vector<Vector2>{{5, 5}, {6, 5}, {5, 6}}));
                     }});
    cases.push_back({"BoxCollider",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* b = o->AddComponent<BoxCollider>();
                         b->center = {1, 2, 3};
                         b->size = {4, 5, 6};
                         b->isTrigger = true;
                         return b;
                     },
                     [](Component* c) {
                         auto* b = As<BoxCollider>(c);
                         EXPECT_EQ(b->center, (Vector3{1, 2, 3}));
                         EXPECT_EQ(b->size, (Vector3{4, 5, 6}));
                         EXPECT_TRUE(b->isTrigger);
                     }});
    // Puts three raycaster kinds on one object to show that the copy carries them all. The masks
    // 0x9 and 0x5 differ, so the two physics kinds cannot be taken for each other. The last one is
    // returned and compared as JSON; the other two rest on the check below.
    cases.push_back({"Raycasters",
                     [](SceneObject* o, WidgetCloneTest*) {
                         o->AddComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
                         o->AddComponent<PhysicsRaycaster>()->eventMask = 0x9;
                         auto* p = o->AddComponent<Physics2DRaycaster>();
                         p->eventMask = 0x5;
                         p->maxRayIntersections = 2;
                         return p;
                     },
                     [](Component* c) {
                         auto* p = As<Physics2DRaycaster>(c);
                         EXPECT_EQ(p->eventMask, 0x5u);
                         EXPECT_EQ(p->maxRayIntersections, 2);
                         EXPECT_EQ(c->object()->GetComponent<PhysicsRaycaster>()->eventMask, 0x9u);
                         EXPECT_FALSE(c->object()->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics);
                     }});
    // The fixture already has a live event system. This one sits under the inactive bench, and so
    // does its copy.
    cases.push_back({"EventSystem",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* e = o->AddComponent<EventSystem>();
                         e->pixelDragThreshold = 20;
                         e->clickInterval = 0.5f;
                         e->sendNavigationEvents = false;
                         return e;
                     },
                     [](Component* c) {
                         auto* e = As<EventSystem>(c);
                         EXPECT_EQ(e->pixelDragThreshold, 20);
                         EXPECT_EQ(e->clickInterval, 0.5f);
                         EXPECT_FALSE(e->sendNavigationEvents);
                     }});
    // No controller is assigned, so the case covers the animator's own settings and nothing that
    // needs one.
    cases.push_back({"Animator",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* a = o->AddComponent<Animator>();
                         a->SetSpeed(2);
                         a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
                         return a;
                     },
                     [](Component* c) {
                         auto* a = As<Animator>(c);
                         EXPECT_EQ(a->speed(), 2);
                         EXPECT_EQ(a->updateMode(), AnimatorUpdateMode::UnscaledTime);
                     }});
    cases.push_back({"Animation",
                     [](SceneObject* o, WidgetCloneTest* t) {
                         auto* a = o->AddComponent<Animation>();
                         // Kept in the fixture as well as added to the component, so the clip has
                         // a holder apart from the objects under test.
                         t->clip = AnimationClip::Create("spin");
                         a->AddClip(t->clip, "spin");
                         a->playAutomatically = false;
                         return a;
                     },
                     [](Component* c) {
                         auto* a = As<Animation>(c);
                         ASSERT_NE(a->GetClip("spin"), nullptr);
                         // The case never names a default clip. Adding the first clip makes it the
                         // default, and the copy must report that name too.
                         EXPECT_EQ(a->defaultClip(), "spin");
                         EXPECT_FALSE(a->playAutomatically);
                     }});
    // Settings lie in nested modules, one of them a list of bursts. The renderer is a separate
    // component on the same object, so its sorting order is looked up beside the system rather
    // than found in the system's fields.
    cases.push_back({"ParticleSystem",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* p = o->AddComponent<ParticleSystem>();
                         p->main.duration = 2;
                         p->main.startColor = kColor;
                         p->main.maxParticles = 7;
                         p->emission.bursts = {{0.5f, 3}};
                         p->shape.radius = 1;
                         p->trailsEnabled = true;
                         o->AddComponent<ParticleSystemRenderer>()->SetSortingOrder(9);
                         return p;
                     },
                     [](Component* c) {
                         auto* p = As<ParticleSystem>(c);
                         EXPECT_EQ(p->main.duration, 2);
                         EXPECT_EQ(p->main.startColor, kColor);
                         EXPECT_EQ(p->main.maxParticles, 7);
                         // Must hold before the first burst is read in the next line.
                         ASSERT_EQ(p->emission.bursts.size(), 1u);
                         EXPECT_EQ(p->emission.bursts[0].count, 3);
                         EXPECT_EQ(p->shape.radius, 1);
                         EXPECT_TRUE(p->trailsEnabled);
                         EXPECT_EQ(c->object()->GetComponent<ParticleSystemRenderer>()->sortingOrder(), 9);
                     }});
    // No clip is assigned; volume and loop are plain members and need none.
    cases.push_back({"AudioSource",
                     [](SceneObject* o, WidgetCloneTest*) {
                         auto* a = o->AddComponent<AudioSource>();
                         a->volume = 0.5f;
                         a->loop = true;
                         return a;
                     },
                     [](Component* c) {
                         auto* a = As<AudioSource>(c);
                         EXPECT_EQ(a->volume, 0.5f);
                         EXPECT_TRUE(a->loop);
                     }});
    return cases;
}

}  // namespace

// For each case it makes three components of one kind: the configured original, a plain one with
// defaults, and the clone. The clone must pass the case's getters and match the original's JSON.
// The original must also differ from the plain one, or a clone that copied nothing would go
// unnoticed.
TEST_F(WidgetCloneTest, EveryEngineComponentKindKeepsItsSettingsOnTheCopy) {
    // Under an inactive parent: only the fields are under test, not hooks.
    SceneObject* bench = SceneObject::CreateRect("bench", canvasObject);
    // Switched off before any child is added, so nothing below it is ever active.
    bench->SetActive(false);
    for (const Case& c : Cases(sprite, texture)) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::CreateRect(c.name, bench);
        Component* original = c.make(o, this);
        SceneObject* fresh = SceneObject::CreateRect("fresh", bench);
        // Adds a component of the original's runtime type without the test naming that type. It
        // keeps its defaults and serves as the baseline for the last check.
        Component* plain = original->AddSameType(fresh);
        ASSERT_NE(plain, nullptr);

        // Declared outside the macro, because ASSERT_NO_THROW runs its statement in a block of its
        // own and a variable declared in there would be gone afterwards.
        SceneObject* copyObject = nullptr;
        ASSERT_NO_THROW(copyObject = ObjectCloner::Clone(o, bench));
        Component* copy = nullptr;
        for (size_t i = 0; i < copyObject->componentCount(); ++i) {
            Component* candidate = copyObject->GetComponentAt(i);
            // Compares exact runtime types. A dynamic_cast would also accept a subclass, so a
            // Shadow search could stop at an Outline. If nothing matches, copy stays null and the
            // assertion below ends the test.
            if (typeid(*candidate) == typeid(*original)) copy = candidate;
        }
        ASSERT_NE(copy, nullptr);
        c.check(copy);
        // Every field, and the settings were away from the defaults.
        EXPECT_EQ(Json(copy), Json(original));
        // A kind without fields gives the same JSON for every instance, so demanding a difference
        // would fail for no reason.
        if (!original->fieldTable()->fields().empty()) {
            EXPECT_NE(Json(original), Json(plain));
        }
    }
}

// Builds a panel whose widgets point at one another, clones it, and compares addresses. A
// reference to something inside the panel must move to the matching object in the copy, while one
// to something outside must stay. Toggle and scrollbar are then operated, because a right pointer
// alone does not show that the widgets are connected.
TEST_F(WidgetCloneTest, ReferencesInsideTheCopyPointIntoIt) {
    SceneObject* panel = Box("Panel", nullptr, {0, 0}, {300, 300});
    auto* group = canvasObject->AddComponent<ToggleGroup>();  // outside the cloned tree
    Image* bg = panel->AddComponent<Image>();
    auto* button = panel->AddComponent<Button>();
    button->SetTargetGraphic(bg);

    // The toggle shares its object with this image and has the check mark as a child, so one
    // reference leads to a sibling component and another down the tree.
    Image* box = ImageAt("Toggle", panel, {0, 100}, {30, 30});
    auto* toggle = box->object()->AddComponent<Toggle>();
    Image* mark = ImageAt("Check", box->object(), {0, 0}, {20, 20});
    toggle->SetTargetGraphic(box);
    toggle->SetGraphic(mark);
    toggle->SetGroup(group);

    Image* track = ImageAt("Slider", panel, {0, 50}, {200, 10});
    auto* slider = track->object()->AddComponent<Slider>();
    SceneObject* fill = Box("Fill", track->object(), {0, 0}, {10, 10});
    SceneObject* handle = Box("Handle", track->object(), {0, 0}, {10, 10});
    // Plain members here, setters for the graphics above: the cloner has to redirect both sorts of
    // reference.
    slider->fillRect = fill->rect();
    slider->handleRect = handle->rect();

    SceneObject* view = Box("Scroll", panel, {0, -80}, {100, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = Box("Content", view, {0, 0}, {100, 400});
    // Pins the content to the top centre of the view. It is 400 high in a view of 100, which
    // leaves 300 units to scroll; without that excess the scroll position would have nothing to
    // move.
    content->rect()->SetPivot({0.5f, 1});
    content->rect()->SetAnchorMin({0.5f, 1});
    content->rect()->SetAnchorMax({0.5f, 1});
    scroll->content = content->rect();
    // Points back at the ScrollRect's own object. The copy's viewport must likewise be the copy's
    // own rect.
    scroll->viewport = view->rect();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    SceneObject* barObject = Box("Bar", view, {60, 0}, {10, 100});
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    // Goes through the setter, as the bar must drive the view and not just be stored. The end of
    // this test checks that link on the copy.
    scroll->SetVerticalScrollbar(bar);

    // Cloned before any frame has run, so the copy is made from the settings alone. The frame that
    // follows lets both trees update before they are inspected.
    SceneObject* copy = ObjectCloner::Clone(panel, canvasObject);
    Frame();

    auto* cButton = copy->GetComponent<Button>();
    EXPECT_EQ(cButton->targetGraphic(), copy->GetComponent<Image>());
    // Rules out the typical failure, a pointer copied as it is and still aimed at the original's
    // image.
    EXPECT_NE(cButton->targetGraphic(), bg);

    // Find takes a path below the given object, and the children keep their names when cloned, so
    // "Toggle/Check" leads to the same place in the copy as in the original.
    auto* cToggle = copy->Find("Toggle")->GetComponent<Toggle>();
    EXPECT_EQ(cToggle->targetGraphic(), copy->Find("Toggle")->GetComponent<Image>());
    EXPECT_EQ(cToggle->graphic(), copy->Find("Toggle/Check")->GetComponent<Image>());
    EXPECT_EQ(cToggle->group(), group);  // outside the tree: kept
    // The copy joined the group: switching it on turns the original off.
    toggle->SetIsOn(true);
    cToggle->SetIsOn(true);
    EXPECT_FALSE(toggle->isOn());

    auto* cSlider = copy->Find("Slider")->GetComponent<Slider>();
    EXPECT_EQ(cSlider->fillRect, copy->Find("Slider/Fill")->rect());
    EXPECT_EQ(cSlider->handleRect, copy->Find("Slider/Handle")->rect());

    auto* cScroll = copy->Find("Scroll")->GetComponent<ScrollRect>();
    EXPECT_EQ(cScroll->content, copy->Find("Scroll/Content")->rect());
    EXPECT_EQ(cScroll->viewport, copy->Find("Scroll")->rect());
    auto* cBar = copy->Find("Scroll/Bar")->GetComponent<Scrollbar>();
    // Fatal, as cBar is used right below. It also makes sure that the bar being moved is the one
    // this view listens to.
    ASSERT_EQ(cScroll->verticalScrollbar(), cBar);
    // The copy's bar drives the copy's view, not the original's.
    const float before = scroll->verticalNormalizedPosition();
    cBar->SetValue(0);
    // The copy's position is computed from layout, so a small tolerance is allowed. The original
    // must not move at all and is compared exactly in the next line.
    EXPECT_NEAR(cScroll->verticalNormalizedPosition(), 0, 1e-4);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), before);
}

// Listeners belong to the object they were added to. A copied one would run the original's
// callback when the copy is pressed, so two counters follow who reacts to which press.
TEST_F(WidgetCloneTest, CopiedButtonStartsWithoutListenersAndClicks) {
    Image* img = ImageAt("Button", nullptr, {0, 0}, {100, 40});
    auto* button = img->object()->AddComponent<Button>();
    button->SetTargetGraphic(img);
    int originalClicks = 0;
    // Added before cloning, so that a listener carried over would show up in originalClicks.
    button->onClick.AddListener([&] { ++originalClicks; });

    SceneObject* copy = ObjectCloner::Clone(img->object(), canvasObject);
    Frame();
    auto* cButton = copy->GetComponent<Button>();
    cButton->Press();  // no listener: nothing happens, nothing breaks
    EXPECT_EQ(originalClicks, 0);
    int copyClicks = 0;
    // From here each button has one listener. Pressing the copy gives 1 copy click and 0 original
    // clicks; pressing the original then gives 1 and 1, so neither reacts to the other.
    cButton->onClick.AddListener([&] { ++copyClicks; });
    cButton->Press();
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(originalClicks, 0);
    button->Press();
    EXPECT_EQ(originalClicks, 1);
    EXPECT_EQ(copyClicks, 1);
}

// Renders a holder, swaps it for its clone under the same parent, renders again and demands
// identical pixels. This catches state that getters do not show, such as an effect that no longer
// acts on its graphic.
TEST_F(WidgetCloneTest, CopiedImageAndTextDrawLikeTheOriginals) {
    SceneObject* holder = Box("Holder", nullptr, {0, 0}, {400, 300});
    Image* img = ImageAt("Image", holder, {-80, 40}, {160, 120});
    img->SetSprite(sprite);
    img->SetColor({1, 0.8f, 0.6f, 1});
    // Fill settings, tint and outline are combined, so the copied mesh has to come out right and
    // not just the sprite.
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Radial360);
    img->SetFillAmount(0.6f);
    img->object()->AddComponent<Outline>()->SetEffectDistance({3, -3});
    Text* label = Box("Label", holder, {60, -80}, {260, 60})->AddComponent<Text>();
    // Colour and bold tags make the copy parse its markup again. A copy that lost the rich text
    // flag would draw the tags as letters.
    label->SetText("Copy <color=#40C060>me</color> <b>now</b>");
    label->SetFontSize(26);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor({0.9f, 0.9f, 1, 1});
    label->object()->AddComponent<Shadow>()->SetEffectColor({1, 0, 0, 1});

    const PixelBuffer original = Render();
    // The image covers 160 x 120 = 19200 pixels and is 60 percent filled, roughly 11500, so 5000
    // leaves a wide margin. It makes sure the comparison below is not between two empty screens.
    ASSERT_GT(Lit(original), 5000u);

    SceneObject* copy = ObjectCloner::Clone(holder, canvasObject);
    // Hidden after cloning, not before, or the copy would be made from an inactive object. With
    // both visible, blended edges would be drawn twice and the pictures would differ.
    holder->SetActive(false);
    const PixelBuffer cloned = Render();
    // Zero tolerance and zero differing pixels: the copy lies exactly where the original was.
    EXPECT_EQ(CountDifferentPixels(original, cloned, 0), 0u);
    ASSERT_NE(copy, nullptr);
}

namespace {

// The same small screen, once in data form and once built in code.
const char* kScreenJson = R"({
  "name": "Screen", "rect": true,
  "components": [
    {"type": "Canvas", "fields": {"sortingOrder": 2}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": {"x": 800, "y": 600}}}
  ],
  "children": [
    {"name": "Button", "rect": true, "sizeDelta": [220, 70], "anchoredPosition": [0, 180],
     "components": [
       {"type": "Image", "fields": {"color": {"r": 0.3, "g": 0.55, "b": 0.95, "a": 1}}},
       {"type": "Button", "fields": {"targetGraphic": {"ref": "Button", "component": "Image"},
                                     "colors": {"normalColor": {"r": 1, "g": 1, "b": 1, "a": 1},
                                                "disabledColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}}}},
       {"type": "Outline", "fields": {"effectColor": {"r": 0, "g": 0, "b": 0, "a": 1},
                                      "effectDistance": {"x": 4, "y": -4}}}
     ],
     "children": [
       {"name": "Label", "rect": true, "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
        "components": [{"type": "Text", "fields": {"text": "OK <b>go</b>", "fontSize": 28, "alignment": 4,
                                                    "color": {"r": 1, "g": 1, "b": 1, "a": 1},
                                                    "raycastTarget": false}}]}
     ]},
    {"name": "Row", "rect": true, "sizeDelta": [600, 100], "anchoredPosition": [0, -60],
     "components": [{"type": "HorizontalLayoutGroup",
                     "fields": {"padding": {"left": 10, "right": 10, "top": 5, "bottom": 5}, "spacing": 20,
                                "childControlWidth": true, "childControlHeight": true}}],
     "children": [
       {"name": "A", "rect": true, "components": [{"type": "Image", "fields": {"color": {"r": 1, "g": 0, "b": 0, "a": 1}}}]},
       {"name": "B", "rect": true, "components": [{"type": "Image", "fields": {"color": {"r": 0, "g": 1, "b": 0, "a": 1}}}]},
       {"name": "C", "rect": true, "components": [{"type": "Image", "fields": {"color": {"r": 0, "g": 0, "b": 1, "a": 1}}}]}
     ]}
  ]
})";

}  // namespace

// Draws the same screen three times: built in code, instantiated from kScreenJson, and cloned from
// that instance. Both later pictures are compared with the first. Any change to kScreenJson needs
// the same change in the code twin below.
TEST_F(WidgetCloneTest, DataFormScreenBuildsAndDrawsLikeItsCodeTwin) {
    canvasObject->SetActive(false);  // the screens bring their own canvas

    // Code twin.
    SceneObject* twin = SceneObject::CreateRect("Screen");
    {
        auto* c = twin->AddComponent<Canvas>();
        c->SetSortingOrder(2);
        auto* s = twin->AddComponent<CanvasScaler>();
        // The data names this mode by number and also gives a reference of 800 x 600, equal to the
        // fixture's screen, so the layout is drawn at scale 1.
        s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        Image* b = ImageAt("Button", twin, {0, 180}, {220, 70});
        // The data holds 0.3, 0.55 and 0.95 as decimal text. They have to end up as the same
        // floats as these literals for the pixels to match.
        b->SetColor({0.3f, 0.55f, 0.95f, 1});
        auto* button = b->object()->AddComponent<Button>();
        button->SetTargetGraphic(b);
        // The data also lists normalColor as white, which the twin leaves at its default.
        button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 1};
        auto* o = b->object()->AddComponent<Outline>();
        o->SetEffectColor({0, 0, 0, 1});
        o->SetEffectDistance({4, -4});
        SceneObject* l = Box("Label", b->object(), {0, 0}, {0, 0});
        // Stretches the label over its parent. Size is the anchor span times the parent's size
        // plus sizeDelta, so 1 x 220 + 0 by 1 x 70 + 0 fills the 220 x 70 button.
        l->rect()->SetAnchorMin({0, 0});
        l->rect()->SetAnchorMax({1, 1});
        Text* t = l->AddComponent<Text>();
        t->SetText("OK <b>go</b>");
        t->SetFontSize(28);
        // The data writes this as alignment 4, which must be read as the same anchor.
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetColor(Color::white());
        t->SetRaycastTarget(false);
        SceneObject* row = Box("Row", twin, {0, -60}, {600, 100});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        // With 10 on each side and two gaps of 20, the 600 wide row has 600 - 20 - 40 = 540 units
        // for its three children.
        h->padding = {10, 10, 5, 5};
        h->spacing = 20;
        // With width and height controlled, the group decides the children's size. The 100 x 100
        // given to the images below is overridden, which is why the data can leave their size out
        // and still match.
        h->childControlWidth = true;
        h->childControlHeight = true;
        const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) ImageAt(names[i], row, {0, 0}, {100, 100})->SetColor(colours[i]);
    }
    const PixelBuffer expected = Render();
    // The button covers 220 x 70 = 15400 pixels and its black outline does not count as lit.
    // Passing 20000 therefore shows that the row was drawn as well.
    ASSERT_GT(Lit(expected), 20000u);
    // Hidden so that the next picture shows the instantiated screen alone.
    twin->SetActive(false);

    // The text is parsed into a FieldValue, turned into a TemplateNode and stored under a path.
    // Instantiate then looks it up by that same path.
    engine.templates().Register("Prefabs/Test/Screen", TemplateNode::FromJson(FieldValue::ParseJson(kScreenJson)));
    SceneObject* built = engine.templates().Instantiate("Prefabs/Test/Screen");
    ASSERT_NE(built, nullptr);
    auto* button = built->Find("Button")->GetComponent<Button>();
    // The data gives this as an object path plus a component type, with the path starting below
    // the template's root. It must resolve to the image on the button's own object.
    EXPECT_EQ(button->targetGraphic(), built->Find("Button")->GetComponent<Image>());
    EXPECT_EQ(button->colors.disabledColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(button->colors.pressedColor, ColorBlock{}.pressedColor);  // absent member: kept
    const PixelBuffer drawn = Render();
    EXPECT_EQ(CountDifferentPixels(expected, drawn, 0), 0u);

    // And its clone draws the same again.
    SceneObject* copy = ObjectCloner::Clone(built);
    // The copy was made first and stays active, so the last picture shows the clone and not its
    // source.
    built->SetActive(false);
    // Compared with the code twin's picture again, not the one just drawn, so all three are held
    // to the same standard.
    EXPECT_EQ(CountDifferentPixels(expected, Render(), 0), 0u);
    ASSERT_NE(copy, nullptr);
}

// Tests behaviour rather than looks: references written as paths must resolve, and the controls
// must then work as if set up in code. In the data the component that holds a reference comes
// before the children it names, so the references cannot be settled until those children exist.
TEST_F(WidgetCloneTest, DataFormControlsResolveTheirReferencesAndWork) {
    const char* json = R"({
      "name": "Panel", "rect": true, "sizeDelta": [300, 300],
      "children": [
        {"name": "Slider", "rect": true, "sizeDelta": [200, 20],
         "components": [{"type": "Slider", "fields": {
            "fillRect": {"ref": "Slider/Fill", "component": "RectLayout"},
            "minValue": 0, "maxValue": 4, "wholeNumbers": true, "value": 9}}],
         "children": [{"name": "Fill", "rect": true}]},
        {"name": "Scroll", "rect": true, "sizeDelta": [100, 100],
         "components": [{"type": "ScrollRect", "fields": {
            "content": {"ref": "Scroll/Content", "component": "RectLayout"},
            "horizontal": false, "movementType": 2,
            "verticalScrollbar": {"ref": "Scroll/Bar", "component": "Scrollbar"}}}],
         "children": [
           {"name": "Content", "rect": true, "sizeDelta": [100, 400], "pivot": [0.5, 1],
            "anchorMin": [0.5, 1], "anchorMax": [0.5, 1]},
           {"name": "Bar", "rect": true, "sizeDelta": [10, 100],
            "components": [{"type": "Scrollbar", "fields": {"direction": 2}}]}
         ]},
        {"name": "Camera", "components": [{"type": "Camera", "fields": {"cullingMask": 4294967040}}]}
      ]})";
    engine.templates().Register("Prefabs/Test/Controls", TemplateNode::FromJson(FieldValue::ParseJson(json)));
    SceneObject* panel = engine.templates().Instantiate("Prefabs/Test/Controls", canvasObject);
    // Lets the new tree update once before values and positions are read.
    Frame();

    auto* slider = panel->Find("Slider")->GetComponent<Slider>();
    EXPECT_EQ(slider->fillRect, panel->Find("Slider/Fill")->rect());
    // The data asks for 9 with a maximum of 4.
    EXPECT_EQ(slider->value(), 4);  // clamped into the range, as the setter does
    auto* scroll = panel->Find("Scroll")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content, panel->Find("Scroll/Content")->rect());
    auto* bar = panel->Find("Scroll/Bar")->GetComponent<Scrollbar>();
    // Fatal, because the next step moves the bar and expects this view to follow.
    ASSERT_EQ(scroll->verticalScrollbar(), bar);
    bar->SetValue(0);  // the bar was connected to its view
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // The data writes the mask in decimal, 4294967040, which is 0xFFFFFF00. That is above
    // 2147483647, the largest signed 32-bit value, so the reader must not squeeze it into an int.
    EXPECT_EQ(panel->Find("Camera")->GetComponent<Camera>()->cullingMask(), 0xFFFFFF00u);
}

// Feeds four broken colours through a template and checks two things for each: the error names the
// object and the member at fault, and no trace of the tree remains in the scene.
TEST_F(WidgetCloneTest, MalformedColourInTemplateDataNamesThePathAndBuildsNothing) {
    struct Bad {
        // Raw JSON text that is pasted into the template below, so quotes and braces are part of
        // it.
        const char* color;
        const char* expected;  // in the message
    };
    // Four ways to be wrong: text instead of a map, a map without alpha, a member of the wrong
    // type, and a list. A colour given as a list is refused even though sizes and anchors use that
    // form in templates.
    const Bad cases[] = {
        {R"("red")", "Image.color: expected a map for Color, found text"},
        {R"({"r": 1, "g": 0, "b": 0})", "color.a: missing member of Color"},
        {R"({"r": 1, "g": "0", "b": 0, "a": 1})", "color.g: expected float, found text"},
        {R"([1, 0, 0, 1])", "color: expected a map for Color, found list"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.color);
        // The first half ends right after the color key; the value is inserted and the second half
        // closes the open brackets.
        const std::string json = std::string(R"({"name": "Broken", "rect": true, "children": [
            {"name": "Icon", "rect": true, "components": [{"type": "Image", "fields": {"color": )") +
                                 b.color + "}}]}]}";
        // Stands outside the try block, so parsing and registering must succeed and the error must
        // come from Instantiate. The path is reused in every round, so a later registration has to
        // replace the earlier one, or the expected message would not appear.
        engine.templates().Register("Prefabs/Test/Broken", TemplateNode::FromJson(FieldValue::ParseJson(json)));
        // Taken before the attempt, so that a tree left behind as a root would raise the count.
        const size_t rootsBefore = engine.roots().size();
        try {
            engine.templates().Instantiate("Prefabs/Test/Broken", canvasObject);
            FAIL() << "built a template with a malformed colour";
        } catch (const TemplateError& e) {
            const std::string what = e.what();
            // The message must lead to the object inside the template, here the child Icon and not
            // just the template's root.
            EXPECT_NE(what.find("Broken/Icon"), std::string::npos) << what;
            EXPECT_NE(what.find(b.expected), std::string::npos) << what;
        }
        // Checks the place where the tree would have been attached. The next line covers the other
        // one, the list of roots.
        EXPECT_EQ(canvasObject->FindChild("Broken"), nullptr);
        EXPECT_EQ(engine.roots().size(), rootsBefore);
        Frame();  // the half-built tree is collected
        // The staging object is where a tree waits while it is being built. It must be empty again
        // once a frame has passed.
        EXPECT_TRUE(engine.staging()->children().empty());
    }
}

// Both values are well-formed integers, so it is the range check and not the type check that has
// to refuse them. One lies below the allowed 0 to 1000000 and the other far above it, yet still
// fits a signed 32-bit int.
TEST_F(WidgetCloneTest, ParticleBudgetFromTemplateDataIsBounded) {
    for (const char* count : {"-1", "2000000000"}) {
        SCOPED_TRACE(count);
        const std::string json = std::string(R"({"name": "Fx", "components": [
            {"type": "ParticleSystem", "fields": {"main": {"maxParticles": )") +
                                 count + "}}}]}";
        engine.templates().Register("Prefabs/Test/Fx", TemplateNode::FromJson(FieldValue::ParseJson(json)));
        try {
            // The error must come from here, since registering happens before the try block.
            engine.templates().Instantiate("Prefabs/Test/Fx");
            FAIL() << "accepted";
        } catch (const TemplateError& e) {
            // The message gives the member's path inside the component, main.maxParticles, along
            // with the accepted range.
            EXPECT_NE(std::string(e.what()).find("main.maxParticles: must be 0 to 1000000"), std::string::npos)
                << e.what();
        }
    }
}

// FancyImage declares no field table, so it reports the one inherited from Image. A clone made
// from that table would be a plain Image without the subclass's behaviour, so the cloner must
// throw CloneError instead. A new component subclass needs its own table before it can be cloned.
TEST_F(WidgetCloneTest, SubclassWithoutItsOwnTableIsRefusedRatherThanClonedAsItsBase) {
    struct FancyImage : Image {};
    SceneObject* o = Box("Fancy", nullptr, {0, 0}, {10, 10});
    // Adding the component is allowed; it is the cloning that gets refused.
    o->AddComponent<FancyImage>();
    EXPECT_THROW(ObjectCloner::Clone(o), CloneError);
}
