// Field tables of the UI components: the settings a template gives them.
// Runtime state (meshes, pointer state, registered toggles, listeners) is
// not a field; the after-read steps re-apply what the setters would do once
// values were written straight into the members (by a data-form template or
// by the cloner).
#include <typeinfo>

#include "engine/core/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"

// ---- graphics and effects ----

const FieldTable& Graphic::Fields() {
    // The table is a function-local static: it is built on the first call, and the reference
    // returned stays valid afterwards. The other Fields methods here follow the same pattern.
    // Because it is built inside a member of the class, the member pointers and the lambda may
    // name private members such as color_. Values land in those members without passing a setter,
    // which is why the after-read step calls SetVerticesDirty itself.
    static const auto table = FieldTableOf<Graphic>("Graphic")
                                  .Add("color", &Graphic::color_)
                                  .Add("material", &Graphic::material_)
                                  .Add("raycastTarget", &Graphic::raycastTarget_)
                                  .AfterRead([](Graphic& g) { g.SetVerticesDirty(); });
    return table;
}

// The base's settings come in through AddBase, so color, material and raycastTarget are listed
// once, in Graphic, and must not be repeated here.
const FieldTable& Image::Fields() {
    // fillAmount_ is stored as the data gives it, so the after-read step brings it back into the
    // range 0 to 1: a stored 1.5 becomes 1 and a stored -0.2 becomes 0. This step only clamps; the
    // SetVerticesDirty call belongs to Graphic's own step.
    static const auto table = FieldTableOf<Image>("Image")
                                  .AddBase<Graphic>()
                                  .Add("sprite", &Image::sprite_)
                                  .Add("type", &Image::type_)
                                  .Add("fillMethod", &Image::fillMethod_)
                                  .Add("fillOrigin", &Image::fillOrigin_)
                                  .Add("fillClockwise", &Image::fillClockwise_)
                                  .Add("fillAmount", &Image::fillAmount_)
                                  .Add("preserveAspect", &Image::preserveAspect_)
                                  .Add("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
                                  .AfterRead([](Image& i) { i.fillAmount_ = std::clamp(i.fillAmount_, 0.0f, 1.0f); });
    return table;
}

// There is no after-read step at this level: texture_ and uvRect_ keep exactly what was read, and
// uvRect_ is not limited to any range here.
const FieldTable& RawImage::Fields() {
    static const auto table = FieldTableOf<RawImage>("RawImage")
                                  .AddBase<Graphic>()
                                  .Add("texture", &RawImage::texture_)
                                  .Add("uvRect", &RawImage::uvRect_);
    return table;
}

// Adds a Text to the given object and hands over only the font; the settings listed in Fields are
// not copied here. The object must not be null, since it is used at once.
Component* Text::AddSameType(SceneObject* to) const {
    // typeid looks at the dynamic type, so a class derived from Text that does not override this
    // method gets null instead of a plain Text that has lost its derived part.
    if (typeid(*this) != typeid(Text)) return nullptr;
    Text* copy = to->AddComponent<Text>();
    // AddComponent may give null, which is then passed on to the caller, so a caller has to check
    // the result for this case as well as for the type mismatch above.
    if (copy != nullptr) copy->font_ = font_;
    return copy;
}

// The names in the table are strings of their own and need not match the members: supportRichText
// is stored in rich_, and the two overflow settings in hwrap_ and vwrap_. Renaming a member
// therefore leaves the table's names as they are.
const FieldTable& Text::Fields() {
    // The font is not a field (fonts are not assets): data-form texts use
    // the default font, copies share the original's (AddSameType).
    static const auto table = FieldTableOf<Text>("Text")
                                  .AddBase<Graphic>()
                                  .Add("text", &Text::text_)
                                  .Add("fontSize", &Text::fontSize_)
                                  .Add("fontStyle", &Text::fontStyle_)
                                  .Add("lineSpacing", &Text::lineSpacing_)
                                  .Add("alignment", &Text::alignment_)
                                  .Add("supportRichText", &Text::rich_)
                                  .Add("horizontalOverflow", &Text::hwrap_)
                                  .Add("verticalOverflow", &Text::vwrap_);
    return table;
}

// The table has a name but no settings. It is there so that Shadow can name this class in AddBase,
// and a setting added here would reach Shadow, Outline and GradientOutline through that chain.
const FieldTable& BaseMeshEffect::Fields() {
    static const auto table = FieldTableOf<BaseMeshEffect>("BaseMeshEffect");
    return table;
}

// The three values are written past any setter, so the after-read step calls SetGraphicDirty once,
// after they are all in place, instead of once for each value.
const FieldTable& Shadow::Fields() {
    static const auto table = FieldTableOf<Shadow>("Shadow")
                                  .AddBase<BaseMeshEffect>()
                                  .Add("effectColor", &Shadow::effectColor_)
                                  .Add("effectDistance", &Shadow::effectDistance_)
                                  .Add("useGraphicAlpha", &Shadow::useGraphicAlpha_)
                                  .AfterRead([](Shadow& s) { s.SetGraphicDirty(); });
    return table;
}

// Outline has no settings beyond those of Shadow, so the table is only a new name on top of the
// base's entries.
const FieldTable& Outline::Fields() {
    static const auto table = FieldTableOf<Outline>("Outline").AddBase<Shadow>();
    return table;
}

// The direction and the four colours are the only additions; effectColor, effectDistance and
// useGraphicAlpha still come from Shadow, two levels up through Outline.
const FieldTable& GradientOutline::Fields() {
    // No after-read step is given for the five values themselves. The nearest one in the chain is
    // Shadow's, which calls SetGraphicDirty.
    static const auto table = FieldTableOf<GradientOutline>("GradientOutline")
                                  .AddBase<Outline>()
                                  .Add("direction", &GradientOutline::direction)
                                  .Add("colorTop", &GradientOutline::colorTop)
                                  .Add("colorBottom", &GradientOutline::colorBottom)
                                  .Add("colorLeft", &GradientOutline::colorLeft)
                                  .Add("colorRight", &GradientOutline::colorRight);
    return table;
}

// ---- canvases ----

const FieldTable& Canvas::Fields() {
    // The after-read step hands SetScaleFactor the value that scaleFactor_ already holds, so its
    // use lies in what the setter does besides storing the number. Keep that in mind before giving
    // the setter a shortcut for an unchanged value: this call would then do nothing.
    static const auto table = FieldTableOf<Canvas>("Canvas")
                                  .AddBase<Renderer>()
                                  .Add("renderMode", &Canvas::renderMode_)
                                  .Add("worldCamera", &Canvas::worldCamera_)
                                  .Add("planeDistance", &Canvas::planeDistance_)
                                  .Add("overrideSorting", &Canvas::overrideSorting_)
                                  .Add("scaleFactor", &Canvas::scaleFactor_)
                                  .Add("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
                                  .AfterRead([](Canvas& c) { c.SetScaleFactor(c.scaleFactor_); });
    return table;
}

const FieldTable& CanvasScaler::Fields() {
    // The scaleFactor and referencePixelsPerUnit here are members of CanvasScaler, separate from
    // the Canvas settings of the same names. Reading this table changes neither of those, and no
    // after-read step passes the values on.
    static const auto table = FieldTableOf<CanvasScaler>("CanvasScaler")
                                  .Add("uiScaleMode", &CanvasScaler::uiScaleMode)
                                  .Add("screenMatchMode", &CanvasScaler::screenMatchMode)
                                  .Add("referenceResolution", &CanvasScaler::referenceResolution)
                                  .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
                                  .Add("scaleFactor", &CanvasScaler::scaleFactor)
                                  .Add("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    return table;
}

const FieldTable& CanvasGroup::Fields() {
    // Only alpha has a setter to catch up with, so the after-read step repeats SetAlpha with the
    // stored value. The three flags are plain members and are complete once written.
    static const auto table = FieldTableOf<CanvasGroup>("CanvasGroup")
                                  .Add("alpha", &CanvasGroup::alpha_)
                                  .Add("interactable", &CanvasGroup::interactable)
                                  .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                                  .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
                                  .AfterRead([](CanvasGroup& g) { g.SetAlpha(g.alpha_); });
    return table;
}

const FieldTable& RectMask2D::Fields() {
    // There is nothing to configure, so a template can only name this component, not adjust it.
    static const auto table = FieldTableOf<RectMask2D>("RectMask2D");
    return table;
}

const FieldTable& Mask::Fields() {
    // The single flag is stored as read, with no step afterwards.
    static const auto table = FieldTableOf<Mask>("Mask").Add("showMaskGraphic", &Mask::showMaskGraphic);
    return table;
}

// ---- controls ----

const FieldTable& ColorBlock::Fields() {
    // A group of plain values with a table of its own and no base. It has no after-read step,
    // because the step that makes a control show its look again belongs to Selectable, which holds
    // the state of what was last applied.
    static const auto table = FieldTableOf<ColorBlock>("ColorBlock")
                                  .Add("normalColor", &ColorBlock::normalColor)
                                  .Add("highlightedColor", &ColorBlock::highlightedColor)
                                  .Add("pressedColor", &ColorBlock::pressedColor)
                                  .Add("selectedColor", &ColorBlock::selectedColor)
                                  .Add("disabledColor", &ColorBlock::disabledColor)
                                  .Add("colorMultiplier", &ColorBlock::colorMultiplier);
    return table;
}

// There is no entry for a normal sprite: Selectable keeps that one in normalSprite_ as runtime
// state, and its after-read step forgets it.
const FieldTable& SpriteState::Fields() {
    static const auto table = FieldTableOf<SpriteState>("SpriteState")
                                  .Add("highlightedSprite", &SpriteState::highlightedSprite)
                                  .Add("pressedSprite", &SpriteState::pressedSprite)
                                  .Add("disabledSprite", &SpriteState::disabledSprite);
    return table;
}

// The settings shared by Button, Toggle, Slider, Scrollbar, InputField and Dropdown, each of which
// brings them in with AddBase. A setting added here therefore appears in all six.
const FieldTable& Selectable::Fields() {
    // The listener lists (onClick, onValueChanged, ...) are code, not data:
    // a copy starts with none.
    static const auto table = FieldTableOf<Selectable>("Selectable")
                                  .Add("interactable", &Selectable::interactable_)
                                  .Add("transition", &Selectable::transition)
                                  .Add("colors", &Selectable::colors)
                                  .Add("spriteState", &Selectable::spriteState)
                                  .Add("targetGraphic", &Selectable::targetGraphic_)
                                  .AfterRead([](Selectable& s) {
                                      // The look is applied anew for the graphic now named.
                                      s.applied_ = -1;
                                      // Both sprites were remembered for the graphic in use before
                                      // the read. targetGraphic_ may name another one now, and
                                      // keeping them could carry the old graphic's sprite over to
                                      // the new one.
                                      s.normalSprite_.Reset();
                                      s.appliedSprite_.Reset();
                                      // An empty normalSprite_ cannot tell a graphic without a
                                      // sprite from one not looked at yet, so this flag has to be
                                      // cleared together with it.
                                      s.normalSpriteKnown_ = false;
                                  });
    return table;
}

// Button differs from Selectable only in code, so it adds no settings.
const FieldTable& Button::Fields() {
    static const auto table = FieldTableOf<Button>("Button").AddBase<Selectable>();
    return table;
}

// The members are filled first and the group is told afterwards, so the order of isOn, graphic and
// group in the table does not matter to the step below. A toggle with no group, or one that is not
// active and enabled, skips the group part and goes straight to PlayEffect.
const FieldTable& Toggle::Fields() {
    static const auto table = FieldTableOf<Toggle>("Toggle")
                                  .AddBase<Selectable>()
                                  .Add("isOn", &Toggle::isOn_)
                                  .Add("graphic", &Toggle::graphic_)
                                  .Add("group", &Toggle::group_)
                                  .AfterRead([](Toggle& t) {
                                      // An enabled toggle joins its group now; a new one joins
                                      // when it is enabled.
                                      if (ToggleGroup* g = t.group_.Get(); g != nullptr && t.isActiveAndEnabled()) {
                                          // Registration comes before the notice below, so the
                                          // group already knows this toggle when it hears that it
                                          // is on.
                                          g->RegisterToggle(&t);
                                          if (t.isOn_) g->NotifyToggleOn(&t, false);
                                      }
                                      // Runs for every toggle that is read, with or without a
                                      // group. It comes last so that it works from the isOn_ that
                                      // is left after the group has been told.
                                      t.PlayEffect();
                                  });
    return table;
}

// The member toggles are not listed as a setting. They come in from the other side, when a Toggle
// with this group is read while enabled or is enabled later.
const FieldTable& ToggleGroup::Fields() {
    static const auto table =
        FieldTableOf<ToggleGroup>("ToggleGroup").Add("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    return table;
}

// minValue, maxValue and wholeNumbers have to be in place before the value is judged, so value_ is
// first stored raw and Set is called once at the end. If a slider with the range 0 to 1 reads a
// template with maxValue 100 and value 50, Set gets 50 when max_ is already 100, not while the old
// limit still holds.
const FieldTable& Slider::Fields() {
    static const auto table = FieldTableOf<Slider>("Slider")
                                  .AddBase<Selectable>()
                                  .Add("fillRect", &Slider::fillRect)
                                  .Add("handleRect", &Slider::handleRect)
                                  .Add("direction", &Slider::direction)
                                  .Add("minValue", &Slider::min_)
                                  .Add("maxValue", &Slider::max_)
                                  .Add("wholeNumbers", &Slider::whole_)
                                  .Add("value", &Slider::value_)
                                  .AfterRead([](Slider& s) { s.Set(s.value_, false); });
    return table;
}

// Unlike Slider, the value is clamped directly and only the size goes through a setter.
const FieldTable& Scrollbar::Fields() {
    static const auto table = FieldTableOf<Scrollbar>("Scrollbar")
                                  .AddBase<Selectable>()
                                  .Add("handleRect", &Scrollbar::handleRect)
                                  .Add("direction", &Scrollbar::direction)
                                  .Add("numberOfSteps", &Scrollbar::numberOfSteps)
                                  .Add("value", &Scrollbar::value_)
                                  .Add("size", &Scrollbar::size_)
                                  .AfterRead([](Scrollbar& s) {
                                      // The range is fixed at 0 to 1, so a stored 1.4 becomes 1.
                                      // This is done before SetSize, so that whatever SetSize
                                      // derives from the value sees the corrected one.
                                      s.value_ = std::clamp(s.value_, 0.0f, 1.0f);
                                      s.SetSize(s.size_);
                                  });
    return table;
}

// The two bars are the settings that need care: storing a bar in hbar_ or vbar_ does not connect
// it, so the after-read step passes it through the setter. The other settings are complete once
// written.
const FieldTable& ScrollRect::Fields() {
    static const auto table = FieldTableOf<ScrollRect>("ScrollRect")
                                  .Add("content", &ScrollRect::content)
                                  .Add("viewport", &ScrollRect::viewport)
                                  .Add("horizontal", &ScrollRect::horizontal)
                                  .Add("vertical", &ScrollRect::vertical)
                                  .Add("movementType", &ScrollRect::movementType)
                                  .Add("elasticity", &ScrollRect::elasticity)
                                  .Add("inertia", &ScrollRect::inertia)
                                  .Add("decelerationRate", &ScrollRect::decelerationRate)
                                  .Add("scrollSensitivity", &ScrollRect::scrollSensitivity)
                                  .Add("horizontalScrollbar", &ScrollRect::hbar_)
                                  .Add("verticalScrollbar", &ScrollRect::vbar_)
                                  .Add("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility)
                                  .Add("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility)
                                  .Add("horizontalScrollbarSpacing", &ScrollRect::horizontalScrollbarSpacing)
                                  .Add("verticalScrollbarSpacing", &ScrollRect::verticalScrollbarSpacing)
                                  .AfterRead([](ScrollRect& r) {
                                      // The bars were written without their listeners: connect them
                                      // (a bar that already has ours keeps it).
                                      if (r.hListener_ == 0) {
                                          // UIEvent gives out ids from 1, so 0 stands for no
                                          // listener. The bar is taken out and the member emptied
                                          // before the call; otherwise the setter would find the
                                          // bar it is given already in place as the old one. Where
                                          // no bar was named, h is null and the setter is called
                                          // with null.
                                          Scrollbar* h = r.hbar_.Get();
                                          r.hbar_.Reset();
                                          r.SetHorizontalScrollbar(h);
                                      }
                                      // Each direction is checked by itself, since one bar may be
                                      // connected already while the other is new.
                                      if (r.vListener_ == 0) {
                                          Scrollbar* v = r.vbar_.Get();
                                          r.vbar_.Reset();
                                          r.SetVerticalScrollbar(v);
                                      }
                                  });
    return table;
}

// ---- text controls ----

const FieldTable& InputField::Fields() {
    // onValidateInput and the listener lists are code: not fields.
    static const auto table = FieldTableOf<InputField>("InputField")
                                  .AddBase<Selectable>()
                                  .Add("textComponent", &InputField::textComponent)
                                  .Add("placeholder", &InputField::placeholder)
                                  .Add("contentType", &InputField::contentType)
                                  .Add("characterLimit", &InputField::characterLimit)
                                  .Add("text", &InputField::text_)
                                  .AfterRead([](InputField& f) {
                                      // The text passes the content rules and the limit as if set.
                                      std::string t = std::move(f.text_);
                                      // A string that was moved from has no guaranteed content, so
                                      // it is emptied explicitly. Set then starts from an empty
                                      // field and not from the very text it is being given, and it
                                      // runs with the contentType and characterLimit of the same
                                      // read.
                                      f.text_.clear();
                                      f.Set(t, false);
                                  });
    return table;
}

// One entry of a dropdown's list: a plain pair of text and image with no after-read step of its
// own.
const FieldTable& Dropdown::OptionData::Fields() {
    static const auto table =
        FieldTableOf<OptionData>("OptionData").Add("text", &OptionData::text).Add("image", &OptionData::image);
    return table;
}

// The value is an index into the options, so Set is called only after both have been read. With
// three new options and a value of 2, the index meets the new list and not the one that was there
// before.
const FieldTable& Dropdown::Fields() {
    static const auto table = FieldTableOf<Dropdown>("Dropdown")
                                  .AddBase<Selectable>()
                                  .Add("captionText", &Dropdown::captionText)
                                  .Add("captionImage", &Dropdown::captionImage)
                                  .Add("itemHeight", &Dropdown::itemHeight)
                                  .Add("itemFontSize", &Dropdown::itemFontSize)
                                  .Add("options", &Dropdown::options_)
                                  .Add("value", &Dropdown::value_)
                                  .AfterRead([](Dropdown& d) { d.Set(d.value_, false); });
    return table;
}

// ---- layout ----

const FieldTable& RectOffset::Fields() {
    // From here to the end no table has an after-read step: the layout settings are plain members
    // that are complete once written.
    static const auto table = FieldTableOf<RectOffset>("RectOffset")
                                  .Add("left", &RectOffset::left)
                                  .Add("right", &RectOffset::right)
                                  .Add("top", &RectOffset::top)
                                  .Add("bottom", &RectOffset::bottom);
    return table;
}

// None of the sizes is checked or limited while being read, so code that uses them has to cope
// with whatever number the data holds.
const FieldTable& LayoutElement::Fields() {
    static const auto table = FieldTableOf<LayoutElement>("LayoutElement")
                                  .Add("ignoreLayout", &LayoutElement::ignoreLayout)
                                  .Add("minWidth", &LayoutElement::minWidth)
                                  .Add("minHeight", &LayoutElement::minHeight)
                                  .Add("preferredWidth", &LayoutElement::preferredWidth)
                                  .Add("preferredHeight", &LayoutElement::preferredHeight)
                                  .Add("flexibleWidth", &LayoutElement::flexibleWidth)
                                  .Add("flexibleHeight", &LayoutElement::flexibleHeight);
    return table;
}

// The horizontal, vertical and grid groups take padding and childAlignment from this table, the
// first two by way of HorizontalOrVerticalLayoutGroup.
const FieldTable& LayoutGroup::Fields() {
    static const auto table = FieldTableOf<LayoutGroup>("LayoutGroup")
                                  .Add("padding", &LayoutGroup::padding)
                                  .Add("childAlignment", &LayoutGroup::childAlignment);
    return table;
}

// The middle level that keeps the horizontal and vertical groups alike: a setting added here shows
// up in both, but not in the grid.
const FieldTable& HorizontalOrVerticalLayoutGroup::Fields() {
    using G = HorizontalOrVerticalLayoutGroup;
    static const auto table = FieldTableOf<G>("HorizontalOrVerticalLayoutGroup")
                                  .AddBase<LayoutGroup>()
                                  .Add("spacing", &G::spacing)
                                  .Add("childForceExpandWidth", &G::childForceExpandWidth)
                                  .Add("childForceExpandHeight", &G::childForceExpandHeight)
                                  .Add("childControlWidth", &G::childControlWidth)
                                  .Add("childControlHeight", &G::childControlHeight);
    return table;
}

// Adds nothing of its own; the table differs from the vertical one only in its name and type.
const FieldTable& HorizontalLayoutGroup::Fields() {
    static const auto table =
        FieldTableOf<HorizontalLayoutGroup>("HorizontalLayoutGroup").AddBase<HorizontalOrVerticalLayoutGroup>();
    return table;
}

// The settings come through two levels, HorizontalOrVerticalLayoutGroup and then LayoutGroup.
const FieldTable& VerticalLayoutGroup::Fields() {
    static const auto table =
        FieldTableOf<VerticalLayoutGroup>("VerticalLayoutGroup").AddBase<HorizontalOrVerticalLayoutGroup>();
    return table;
}

// The grid builds on LayoutGroup directly, so its spacing is a separate member from the spacing of
// the horizontal and vertical groups, and a change to one leaves the other alone.
const FieldTable& GridLayoutGroup::Fields() {
    static const auto table = FieldTableOf<GridLayoutGroup>("GridLayoutGroup")
                                  .AddBase<LayoutGroup>()
                                  .Add("cellSize", &GridLayoutGroup::cellSize)
                                  .Add("spacing", &GridLayoutGroup::spacing)
                                  .Add("startCorner", &GridLayoutGroup::startCorner)
                                  .Add("startAxis", &GridLayoutGroup::startAxis)
                                  .Add("constraint", &GridLayoutGroup::constraint)
                                  .Add("constraintCount", &GridLayoutGroup::constraintCount);
    return table;
}

// The two directions are independent settings, and the table has no base.
const FieldTable& ContentSizeFitter::Fields() {
    static const auto table = FieldTableOf<ContentSizeFitter>("ContentSizeFitter")
                                  .Add("horizontalFit", &ContentSizeFitter::horizontalFit)
                                  .Add("verticalFit", &ContentSizeFitter::verticalFit);
    return table;
}
