// Toolkit components in cloned trees and in templates in data form: a copy
// keeps every setting, references into the tree point into the copy.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldValue.h"
#include "engine/core/ObjectCloner.h"
#include "engine/input/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/register/EngineComponentTypes.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextControls.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/basic/ArrowTween.h"
#include "ui/basic/BasicTypes.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/Dropdown.h"
#include "ui/basic/GestureComponent.h"
#include "ui/basic/MenuButtons.h"
#include "ui/basic/MultitapControlRaycasters.h"
#include "ui/basic/NumberSelectorComponent.h"
#include "ui/basic/PressAreas.h"
#include "ui/basic/ScreenFitting.h"
#include "ui/basic/SmallUtilities.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/basic/TraceFinger.h"
#include "ui/effect/CircleOutline.h"
#include "ui/effect/EffectTypes.h"
#include "ui/effect/FadeImage.h"
#include "ui/effect/GradientOutlineComponent.h"
#include "ui/effect/MultiOutlineInUIController.h"
#include "ui/list/CenterOnChild.h"
#include "ui/list/DataViewListComponent.h"
#include "ui/list/ListTypes.h"
#include "ui/list/LoopContents.h"
#include "ui/list/ScrollContentsComponent.h"
#include "ui/list/ScrollListComponent.h"
#include "ui/list/ScrollModalController.h"
#include "ui/list/ScrollRectComponent.h"
#include "ui/list/SpeedGrid.h"
#include "ui/motion/AutoRotate.h"
#include "ui/motion/CheckObjectPosition.h"
#include "ui/motion/JumpComponent.h"
#include "ui/motion/MotionTypes.h"
#include "ui/motion/RotateItemAxis.h"
#include "ui/text/TextCustom.h"
#include "ui/text/TextTypes.h"

namespace {

using Performances::AutoRotate;

// Builds component trees in code, clones them with ObjectCloner, and builds one tree from JSON
// through the template registry, then reads the settings back to see that nothing was lost or
// pointed at the wrong tree. The main test runs a table of cases: each builds under a fresh root,
// is cloned while that root still lives, is checked, runs a frame with both trees alive, and is
// then destroyed. The later tests cover text whose hyphens must stay hidden, values and references
// given as data, and incomplete values that must be refused. All of them work under the fixture's
// canvasObject and rely on the type registrations made in SetUp.
class UiCloneTest : public TextFixture {
protected:
    // The base fixture goes first, as the tests build on the engine and canvas it provides. The
    // registrations follow because the JSON templates name their components by type string, such
    // as "AutoRotate", and such a name can be resolved only once its type is known. A component
    // type from a new module needs its registration added here before a case can use it.
    void SetUp() override {
        TextFixture::SetUp();
        RegisterEngineComponentTypes();
        UiEffects::RegisterTypes();
        UiMotion::RegisterTypes();
        UiText::RegisterTypes();
        UiBasic::RegisterTypes();
        UiList::RegisterTypes();
    }
};

// One component under test: `build` makes it (with settings other than its
// defaults) in the tree under `root`; `check` compares the copy's tree with
// the original's.
struct CloneCase {
    // Used twice: as the trace text on a failure and, after "Root ", as the name of the case's
    // root object.
    const char* name;
    // Receives an empty rect object already placed under the canvas. Components may go on this
    // root or on named children. Child names should be unique within a case, because the checks
    // find children by name. A setting left at its default proves nothing, since a copy that lost
    // it would hold the same value.
    std::function<void(SceneObject* root)> build;
    // Runs straight after the clone, before any frame, with both trees alive. An ASSERT inside it
    // returns from the lambda and not from the test, so the loop still destroys both trees and
    // goes on to the next case.
    std::function<void(SceneObject* original, SceneObject* copy)> check;
};

// Finds a component of type T on a named object below root, or on root itself when the name is
// empty. A child that is not found and a component that is not there both give null, so the
// callers assert on the result before reading through it. The name must be a real string, as its
// first character is read at once.
template <class T>
T* In(SceneObject* root, const char* child) {
    SceneObject* o = child[0] == '\0' ? root : root->Find(child);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

TEST_F(UiCloneTest, EveryToolkitComponentIsCopiedWithItsSettings) {
    // Floats and colours here are mostly compared exactly. That works because a copied value has
    // to be the same float, not the result of a new calculation.
    const std::vector<CloneCase> cases = {
        {"TextCustom",
         [](SceneObject* root) {
             auto* t = SceneObject::CreateRect("label", root)->AddComponent<TextCustom>();
             t->SetText("a b");
             t->SetFontSize(31);
             t->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
             t->m_isIgnoreAutoSpaceNewLine = false;
         },
         [](SceneObject* o, SceneObject* c) {
             auto* a = In<TextCustom>(o, "label");
             auto* b = In<TextCustom>(c, "label");
             ASSERT_NE(b, nullptr);
             // The space is still a space at this point: the check reads the text before the loop
             // runs a frame. The hyphen test further down covers the other state, where the text
             // already holds hyphens.
             EXPECT_EQ(b->text(), "a b");
             EXPECT_EQ(b->fontSize(), 31);
             EXPECT_EQ(b->color(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
             EXPECT_FALSE(b->m_isIgnoreAutoSpaceNewLine);
             // The case sets no font, so there is no known value to expect. The original's font is
             // the reference, and the copy must use the same one.
             EXPECT_EQ(b->font(), a->font());
         }},
        {"ScrollRectComponent",
         [](SceneObject* root) {
             SceneObject* content = SceneObject::CreateRect("content", root);
             auto* s = root->AddComponent<ScrollRectComponent>();
             s->content = content->rect();
             s->isDisableDragIfFits = true;
             s->horizontal = true;
             s->vertical = false;
             s->movementType = ScrollRect::MovementType::Clamped;
             s->elasticity = 0.3f;
             s->horizontalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
         },
         [](SceneObject*, SceneObject* c) {
             auto* s = In<ScrollRectComponent>(c, "");
             ASSERT_NE(s, nullptr);
             EXPECT_TRUE(s->isDisableDragIfFits);
             EXPECT_TRUE(s->horizontal);
             EXPECT_FALSE(s->vertical);
             EXPECT_EQ(s->movementType, ScrollRect::MovementType::Clamped);
             EXPECT_FLOAT_EQ(s->elasticity, 0.3f);
             EXPECT_EQ(s->horizontalScrollbarVisibility, ScrollRect::ScrollbarVisibility::AutoHide);
             // A reference into the tree has to be moved to the matching object of the copy. Had
             // the pointer been copied as it stands, the copy would scroll the original's content
             // and be left with a stale reference once the loop destroys the original.
             EXPECT_EQ(s->content, c->Find("content")->rect());
         }},
        {"UniScrollRect",
         [](SceneObject* root) {
             SceneObject* content = SceneObject::CreateRect("content", root);
             auto* s = root->AddComponent<UniScrollRect>();
             s->content = content->rect();
             s->inertia = false;
             s->decelerationRate = 0.5f;
         },
         [](SceneObject*, SceneObject* c) {
             auto* s = In<UniScrollRect>(c, "");
             ASSERT_NE(s, nullptr);
             EXPECT_FALSE(s->inertia);
             EXPECT_FLOAT_EQ(s->decelerationRate, 0.5f);
             EXPECT_EQ(s->content, c->Find("content")->rect());
             // Not a setting but running state: a fresh copy has to start with no drag in
             // progress.
             EXPECT_FALSE(s->isDrag());
         }},
        {"CircleOutline",
         [](SceneObject* root) {
             auto* o = SceneObject::CreateRect("label", root)->AddComponent<CircleOutline>();
             o->SetEffectColor({0.1f, 0.2f, 0.3f, 0.4f});
             o->SetEffectDistance({3, 2});
             o->SetUseGraphicAlpha(false);
             o->SetThickness(3);
             o->SetStepsPerRing(5);
         },
         [](SceneObject*, SceneObject* c) {
             auto* o = In<CircleOutline>(c, "label");
             ASSERT_NE(o, nullptr);
             EXPECT_EQ(o->effectColor(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
             // The distance {3, 2} and the thickness 3 are separate values. The build sets the
             // thickness after the distance, and the distance must still read {3, 2} in the copy.
             EXPECT_EQ(o->effectDistance(), (Vector2{3, 2}));
             EXPECT_FALSE(o->useGraphicAlpha());
             EXPECT_EQ(o->thickness(), 3);
             EXPECT_EQ(o->stepsPerRing(), 5);
         }},
        {"GradientOutlineComponent",
         [](SceneObject* root) {
             auto* g = SceneObject::CreateRect("label", root)->AddComponent<GradientOutlineComponent>();
             g->SetEffectColor({0, 1, 0, 0.5f});
             g->SetEffectDistance({2, -2});
             g->direction = GradientOutlineComponent::DIRECTION::Horizontal;
             // The four colours all differ, so a copy that swaps two of these fields, or fills
             // them all from one, fails at least one comparison.
             g->colorTop = {0.1f, 0, 0, 1};
             g->colorBottom = {0, 0.2f, 0, 1};
             g->colorLeft = {0, 0, 0.3f, 1};
             g->colorRight = {0.4f, 0.4f, 0.4f, 0.4f};
         },
         [](SceneObject*, SceneObject* c) {
             auto* g = In<GradientOutlineComponent>(c, "label");
             ASSERT_NE(g, nullptr);
             EXPECT_EQ(g->effectColor(), (Color{0, 1, 0, 0.5f}));
             EXPECT_EQ(g->effectDistance(), (Vector2{2, -2}));
             EXPECT_EQ(g->direction, GradientOutlineComponent::DIRECTION::Horizontal);
             EXPECT_EQ(g->colorTop, (Color{0.1f, 0, 0, 1}));
             EXPECT_EQ(g->colorBottom, (Color{0, 0.2f, 0, 1}));
             EXPECT_EQ(g->colorLeft, (Color{0, 0, 0.3f, 1}));
             EXPECT_EQ(g->colorRight, (Color{0.4f, 0.4f, 0.4f, 0.4f}));
         }},
        {"FadeImage",
         [](SceneObject* root) {
             auto* f = SceneObject::CreateRect("cover", root)->AddComponent<FadeImage>();
             f->SetColor({0, 0, 0, 0.9f});
             f->SetMaterial(Material::Create(FadeImage::kCutoutEffect));
             f->SetRaycastTarget(false);
             f->maskTexture = Texture2D::Create(2, 2);
             f->cutoutRange = 0.4f;
         },
         [](SceneObject* o, SceneObject* c) {
             auto* a = In<FadeImage>(o, "cover");
             auto* b = In<FadeImage>(c, "cover");
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->color(), (Color{0, 0, 0, 0.9f}));
             // The material and the mask texture lie outside the cloned tree, so the rule for
             // references is the reverse of that for children: the copy must share the very same
             // objects with the original, not get new ones.
             EXPECT_EQ(b->material().Get(), a->material().Get());
             EXPECT_FALSE(b->raycastTarget());
             EXPECT_EQ(b->maskTexture.Get(), a->maskTexture.Get());
             // The cutout is read through Range() instead of the field, so this also shows that
             // the accessor reports the copied cutoutRange of 0.4.
             EXPECT_FLOAT_EQ(b->Range(), 0.4f);
         }},
        {"DropdownComponent",
         [](SceneObject* root) {
             auto* d = root->AddComponent<DropdownComponent>();
             d->captionText = SceneObject::CreateRect("caption", root)->AddComponent<Text>();
             d->itemImage = SceneObject::CreateRect("item", root)->AddComponent<Image>();
             // The options go in before the value is chosen, so that index 2 names an entry that
             // exists, "three". The check needs both: the list with three entries and the index
             // into it.
             d->AddOptions({"one", "two", "three"});
             d->SetValueWithoutNotify(2);
             d->itemHeight = 44;
             auto* stripe = SceneObject::CreateRect("stripe", root)->AddComponent<DropdownItemComponent>();
             // This image sits on the same object as the component that refers to it. The copy's
             // reference must therefore lead to its own neighbour on "stripe", not to the image of
             // the original's stripe.
             stripe->img = stripe->object()->AddComponent<Image>();
             stripe->colorOdd = {0.1f, 0.1f, 0.1f, 1};
             stripe->colorEven = {0.9f, 0.9f, 0.9f, 0.5f};
         },
         [](SceneObject*, SceneObject* c) {
             auto* d = In<DropdownComponent>(c, "");
             ASSERT_NE(d, nullptr);
             ASSERT_EQ(d->options().size(), 3u);
             EXPECT_EQ(d->options()[2].text, "three");
             EXPECT_EQ(d->value(), 2);
             EXPECT_FLOAT_EQ(d->itemHeight, 44);
             EXPECT_EQ(d->captionText, In<Text>(c, "caption"));
             EXPECT_EQ(d->itemImage.Get(), In<Image>(c, "item"));
             auto* stripe = In<DropdownItemComponent>(c, "stripe");
             ASSERT_NE(stripe, nullptr);
             EXPECT_EQ(stripe->img.Get(), In<Image>(c, "stripe"));
             EXPECT_EQ(stripe->colorOdd, (Color{0.1f, 0.1f, 0.1f, 1}));
             EXPECT_EQ(stripe->colorEven, (Color{0.9f, 0.9f, 0.9f, 0.5f}));
         }},
        {"MultitapControlRaycasters",
         [](SceneObject* root) {
             root->AddComponent<MultitapControlGraphicRaycaster>()->isSingleTapMode = false;
             // Made with Create, unlike the other children in this table, which come from
             // CreateRect. The case thus also covers a child made this way inside a rect tree.
             SceneObject* world = SceneObject::Create("world", root);
             auto* p = world->AddComponent<MultitapControlPhysics2DRaycaster>();
             p->isSingleTapMode = false;
             p->eventMask = 0x5u;
         },
         [](SceneObject*, SceneObject* c) {
             auto* g = In<MultitapControlGraphicRaycaster>(c, "");
             auto* p = In<MultitapControlPhysics2DRaycaster>(c, "world");
             // Both pointers are tested in one assertion because the lines below read through
             // both. A null would otherwise end the whole test program instead of failing this
             // case.
             ASSERT_TRUE(g && p);
             EXPECT_FALSE(g->isSingleTapMode);
             EXPECT_FALSE(p->isSingleTapMode);
             EXPECT_EQ(p->eventMask, 0x5u);
         }},
        {"ButtonComponent and JumpComponent",
         [](SceneObject* root) {
             auto* b = root->AddComponent<ButtonComponent>();
             b->trigger = ButtonComponent::Trigger::OnRelease;
             b->seId = DEFINE_APP::SE_ID::CANCEL;
             b->txtName = SceneObject::CreateRect("name", root)->AddComponent<Text>();
             b->isAutoTweenScale = false;
             b->tweenPivod = {0, 1};
             b->tweenScale = 0.8f;
             b->disabledColor = {0.3f, 0.3f, 0.3f, 1};
             b->longTapDuration = 2.5f;
             // The jump button carries button fields as well, with values unlike those of the
             // button on the root: SELECT against CANCEL and {1, 0} against {0, 1}. It sits on a
             // child so that looking up ButtonComponent on the root cannot find it instead.
             auto* j = SceneObject::CreateRect("jump", root)->AddComponent<JumpComponent>();
             j->pageId = DEFINE_APP::PAGE_ID::TITLE;
             j->panelParam = "p";
             j->isFade = false;
             j->seId = DEFINE_APP::SE_ID::SELECT;
             j->tweenPivod = {1, 0};
         },
         [](SceneObject*, SceneObject* c) {
             auto* b = In<ButtonComponent>(c, "");
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->trigger, ButtonComponent::Trigger::OnRelease);
             EXPECT_EQ(b->seId, DEFINE_APP::SE_ID::CANCEL);
             EXPECT_EQ(b->txtName.Get(), In<Text>(c, "name"));
             EXPECT_FALSE(b->isAutoTweenScale);
             EXPECT_EQ(b->tweenPivod, (Vector2{0, 1}));
             EXPECT_FLOAT_EQ(b->tweenScale, 0.8f);
             EXPECT_EQ(b->disabledColor, (Color{0.3f, 0.3f, 0.3f, 1}));
             EXPECT_FLOAT_EQ(b->longTapDuration, 2.5f);
             auto* j = In<JumpComponent>(c, "jump");
             ASSERT_NE(j, nullptr);
             EXPECT_EQ(j->pageId, DEFINE_APP::PAGE_ID::TITLE);
             EXPECT_EQ(j->panelParam, "p");
             EXPECT_FALSE(j->isFade);
             EXPECT_EQ(j->seId, DEFINE_APP::SE_ID::SELECT);  // the button's own fields too
             EXPECT_EQ(j->tweenPivod, (Vector2{1, 0}));
         }},
        {"SpriteSwitchingComponent",
         [](SceneObject* root) {
             auto* s = root->AddComponent<SpriteSwitchingComponent>();
             s->text = SceneObject::CreateRect("label", root)->AddComponent<Text>();
             s->beforeSpriteCol = {1, 0, 0, 1};
             s->afterSpriteCol = {0, 1, 0, 1};
             s->beforeLabelCol = {0, 0, 1, 1};
             // The member is spelled with a small l, unlike beforeLabelCol, and the JSON template
             // further down uses the same spelling as its key. Renaming the field means changing
             // the key too.
             s->afterlabelCol = {0.5f, 0.5f, 0.5f, 0.5f};
             s->sprite_On = "on";
             s->sprite_Off = "off";
             s->animatorBoolName = "isOpen";
         },
         [](SceneObject*, SceneObject* c) {
             auto* s = In<SpriteSwitchingComponent>(c, "");
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->text.Get(), In<Text>(c, "label"));
             EXPECT_EQ(s->beforeSpriteCol, (Color{1, 0, 0, 1}));
             EXPECT_EQ(s->afterSpriteCol, (Color{0, 1, 0, 1}));
             EXPECT_EQ(s->beforeLabelCol, (Color{0, 0, 1, 1}));
             EXPECT_EQ(s->afterlabelCol, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
             EXPECT_EQ(s->sprite_On, "on");
             EXPECT_EQ(s->sprite_Off, "off");
             EXPECT_EQ(s->animatorBoolName, "isOpen");
         }},
        {"motion vectors",
         [](SceneObject* root) {
             auto* r = root->AddComponent<AutoRotate>();
             // The rotation is a nested value holding a vector and a space. The copy has to carry
             // both parts, so both are set here and compared one by one.
             r->rotateDegreesPerSecond.value = {0, 0, 90};
             r->rotateDegreesPerSecond.space = AutoRotate::Space::World;
             r->ignoreTimescale = true;
             SceneObject* line = SceneObject::CreateRect("line", root);
             auto* p = root->AddComponent<CheckObjectPosition>();
             p->trOverLine = line->transform();
             p->vecOverObject = {1, 2, 3};
             // The exact opposite of vecOverObject, so a swap of the two positions or a lost sign
             // shows up in the check.
             p->vecNotOverObject = {-1, -2, -3};
             auto* a = SceneObject::CreateRect("wheel", root)->AddComponent<RotateItemAxis>();
             a->axis = {0, 0, 1};
             a->add_angle = 45;
         },
         [](SceneObject*, SceneObject* c) {
             auto* r = In<AutoRotate>(c, "");
             auto* p = In<CheckObjectPosition>(c, "");
             auto* a = In<RotateItemAxis>(c, "wheel");
             ASSERT_TRUE(r && p && a);
             EXPECT_EQ(r->rotateDegreesPerSecond.value, (Vector3{0, 0, 90}));
             EXPECT_EQ(r->rotateDegreesPerSecond.space, AutoRotate::Space::World);
             EXPECT_TRUE(r->ignoreTimescale);
             EXPECT_EQ(p->trOverLine.Get(), c->Find("line")->transform());
             EXPECT_EQ(p->vecOverObject, (Vector3{1, 2, 3}));
             EXPECT_EQ(p->vecNotOverObject, (Vector3{-1, -2, -3}));
             EXPECT_EQ(a->axis, (Vector3{0, 0, 1}));
             EXPECT_FLOAT_EQ(a->add_angle, 45);
         }},
        {"ArrowTween and the menu buttons",
         [](SceneObject* root) {
             auto* a = root->AddComponent<ArrowTween>();
             // References held in a list need the same treatment as single ones: each element must
             // be pointed into the copy, and the order must stay. The check reads element 1 and
             // expects the object named "right".
             a->arrowRect = {Handle<RectLayout>(SceneObject::CreateRect("left", root)->rect()),
                             Handle<RectLayout>(SceneObject::CreateRect("right", root)->rect())};
             a->isUpDown = true;
             a->distance = 22;
             auto* t = root->AddComponent<TitleMenuButtonComponent>();
             t->buttonLabel = SceneObject::CreateRect("label", root)->AddComponent<Text>();
             // The button is added to the root after the component that refers to it. A cloner
             // that resolved references while still adding components one after another would find
             // no button yet in the copy, so this order tests that references are settled once
             // their targets exist.
             t->btnComponent = root->AddComponent<ButtonComponent>();
             // Refers to the label made two lines earlier, found by name instead of created again.
             // Two components then point at parts of one child, and both must end up at the same
             // child of the copy.
             root->AddComponent<FooterButtonComponent>()->objButtonName = root->Find("label");
         },
         [](SceneObject* o, SceneObject* c) {
             auto* a = In<ArrowTween>(c, "");
             ASSERT_NE(a, nullptr);
             ASSERT_EQ(a->arrowRect.size(), 2u);
             EXPECT_EQ(a->arrowRect[1].Get(), c->Find("right")->rect());
             EXPECT_TRUE(a->isUpDown);
             EXPECT_FLOAT_EQ(a->distance, 22);
             auto* t = In<TitleMenuButtonComponent>(c, "");
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->buttonLabel.Get(), In<Text>(c, "label"));
             EXPECT_EQ(t->btnComponent.Get(), In<ButtonComponent>(c, ""));
             // Says outright what the line above implies: the reference left the original tree.
             // Original and copy have the same structure, so a reference to the wrong button would
             // otherwise be hard to tell from a right one.
             EXPECT_NE(t->btnComponent.Get(), In<ButtonComponent>(o, ""));
             EXPECT_EQ(In<FooterButtonComponent>(c, "")->objButtonName.Get(), c->Find("label"));
         }},
        {"switching, sliding and selectable buttons",
         [](SceneObject* root) {
             auto* w = root->AddComponent<SwitchingButtonComponent>();
             w->currentIndex = 1;
             // A list of plain pairs without references. Index 1 is selected above, so the list
             // needs at least two entries for that selection to name one, here "face_b" with the
             // argument "b".
             w->spriteInfos = {{"face_a", "a"}, {"face_b", "b"}};
             auto* s = root->AddComponent<SlideButtonComponent>();
             s->openPosition = {10, 20};
             s->closePosition = {-10, -20};
             s->easeOpen = Ease::OutBack;
             s->isCloseAndDisable = false;
             // A reference to the root's own rect. The root is part of the cloned tree too, so the
             // copy must point at its own root and not treat this as an outside object.
             s->rectTransform = root->rect();
             auto* k = root->AddComponent<ObjectCollider2D>();
             k->changeType = ObjectCollider2D::CHANGE_TYPE::COLOR;
             k->activeScale = 1.3f;
             k->hiedeObj = SceneObject::CreateRect("hidden", root);
         },
         [](SceneObject*, SceneObject* c) {
             auto* w = In<SwitchingButtonComponent>(c, "");
             auto* s = In<SlideButtonComponent>(c, "");
             auto* k = In<ObjectCollider2D>(c, "");
             ASSERT_TRUE(w && s && k);
             EXPECT_EQ(w->currentIndex, 1);
             ASSERT_EQ(w->spriteInfos.size(), 2u);
             EXPECT_EQ(w->spriteInfos[1].spriteName, "face_b");
             EXPECT_EQ(w->spriteInfos[1].clickArgs, "b");
             EXPECT_EQ(s->openPosition, (Vector2{10, 20}));
             EXPECT_EQ(s->closePosition, (Vector2{-10, -20}));
             EXPECT_EQ(s->easeOpen, Ease::OutBack);
             EXPECT_FALSE(s->isCloseAndDisable);
             EXPECT_EQ(s->rectTransform.Get(), c->rect());
             EXPECT_EQ(k->changeType, ObjectCollider2D::CHANGE_TYPE::COLOR);
             EXPECT_FLOAT_EQ(k->activeScale, 1.3f);
             EXPECT_EQ(k->hiedeObj.Get(), c->Find("hidden"));
         }},
        {"screen fitting and grids",
         [](SceneObject* root) {
             auto* fit = root->AddComponent<ChildCanvasScaler>();
             fit->targetCanvas = SceneObject::CreateRect("inner", root)->AddComponent<Canvas>();
             fit->sizeDelta = {640, 360};
             fit->pivot = {0, 1};
             fit->anchoredPosition = {12, -8};
             root->AddComponent<SafeAreaBounds>()->boundsType = SafeAreaBounds::BOUNDS_TYPE::NATIVE;
             auto* grid = root->AddComponent<SpeedGrid>();
             grid->cellWidth = 64;
             grid->columnLimit = 3;
             // The same child that holds the canvas named by the scaler. Two components refer to
             // it in different ways, one through its Canvas and one as an object, and both
             // references must meet at a single copied child.
             grid->rootGrid = root->Find("inner");
         },
         [](SceneObject*, SceneObject* c) {
             auto* fit = In<ChildCanvasScaler>(c, "");
             ASSERT_NE(fit, nullptr);
             EXPECT_EQ(fit->targetCanvas.Get(), In<Canvas>(c, "inner"));
             EXPECT_EQ(fit->pivot, (Vector2{0, 1}));
             // The copy fitted its own inner canvas when it was made.
             RectLayout* inner = c->Find("inner")->rect();
             // The scaler's size and position are checked through their effect on the inner rect.
             // No frame has run between the clone and this line, so the fitting cannot have waited
             // for one.
             EXPECT_EQ(inner->sizeDelta(), (Vector2{640, 360}));
             EXPECT_EQ(inner->anchoredPosition(), (Vector2{12, -8}));
             EXPECT_EQ(In<SafeAreaBounds>(c, "")->boundsType, SafeAreaBounds::BOUNDS_TYPE::NATIVE);
             auto* grid = In<SpeedGrid>(c, "");
             EXPECT_FLOAT_EQ(grid->cellWidth, 64);
             EXPECT_EQ(grid->columnLimit, 3);
             EXPECT_EQ(grid->rootGrid, c->Find("inner"));
         }},
        {"scroll list and press areas",
         [](SceneObject* root) {
             auto* list = root->AddComponent<ScrollListComponent>();
             list->parentRoot = SceneObject::CreateRect("items", root);
             // The grid lives on the object that parentRoot names, so the list holds two
             // references to one child: the object and a component on it. The check expects both
             // to lead to "items" in the copy.
             list->speedGrid = list->parentRoot->AddComponent<SpeedGrid>();
             list->leftSignObject = SceneObject::CreateRect("left", root);
             list->objectSelectTarget = SceneObject::CreateRect("zone", root)->AddComponent<ObjectSelectTarget>();
             // Settings are also made on the components the list refers to. The check reads them
             // through the copied list, which shows that the reference leads to a component that
             // was itself copied with its values.
             list->objectSelectTarget->permitNoTarget = true;
             list->scrollPoint = SceneObject::CreateRect("points", root)->AddComponent<ScrollPointComponent>();
             list->scrollPoint->tweenScale = 0.9f;
             list->checkIntervalTime = 0.5f;
             auto* press = root->AddComponent<LongPressContents>();
             press->longTapDuration = 0.8f;
             press->seId = DEFINE_APP::SE_ID::NONE;
             // The root also holds a LongPressContents with a field of the same name. The
             // durations differ, 2 here and 0.8 there, so a mix-up between the two types is seen.
             root->AddComponent<LongTapContents>()->longTapDuration = 2;
             auto* swipe = root->AddComponent<SwipeContents>();
             swipe->direction = SwipeContents::DIRECTION::Vertical;
             swipe->threshold = 90;
         },
         [](SceneObject*, SceneObject* c) {
             auto* list = In<ScrollListComponent>(c, "");
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->parentRoot, c->Find("items"));
             EXPECT_EQ(list->speedGrid, In<SpeedGrid>(c, "items"));
             EXPECT_EQ(list->leftSignObject, c->Find("left"));
             EXPECT_EQ(list->objectSelectTarget.Get(), In<ObjectSelectTarget>(c, "zone"));
             EXPECT_TRUE(list->objectSelectTarget->permitNoTarget);
             EXPECT_EQ(list->scrollPoint, In<ScrollPointComponent>(c, "points"));
             EXPECT_FLOAT_EQ(list->scrollPoint->tweenScale, 0.9f);
             EXPECT_FLOAT_EQ(list->checkIntervalTime, 0.5f);
             EXPECT_FLOAT_EQ(In<LongPressContents>(c, "")->longTapDuration, 0.8f);
             EXPECT_EQ(In<LongPressContents>(c, "")->seId, DEFINE_APP::SE_ID::NONE);
             EXPECT_FLOAT_EQ(In<LongTapContents>(c, "")->longTapDuration, 2);
             EXPECT_EQ(In<SwipeContents>(c, "")->direction, SwipeContents::DIRECTION::Vertical);
             EXPECT_FLOAT_EQ(In<SwipeContents>(c, "")->threshold, 90);
         }},
        {"number selector, activation and traces",
         [](SceneObject* root) {
             auto* n = root->AddComponent<NumberSelectorComponent>();
             n->plusBtnComponent = SceneObject::CreateRect("plus", root)->AddComponent<ButtonComponent>();
             // The press area shares the "plus" object with the button. The copy must find two
             // different components on one object, each by its type.
             n->plusPressComponent = n->plusBtnComponent->object()->AddComponent<LongPressContents>();
             n->numTxt = SceneObject::CreateRect("num", root)->AddComponent<Text>();
             n->uiMaxNum = 99;
             n->maxNum = 20;
             n->minNum = 1;
             // The values are in order, 1 <= 5 <= 20 <= 99, so no limit would change the current
             // number and the copy can be expected to hold exactly 5.
             n->nowNum = 5;
             SceneObject* later = SceneObject::CreateRect("later", root);
             // Switched off before the clone is made. The object being active in the copy is then
             // the work of the copy's own AwakeActivation, which must have had its list filled and
             // pointed into the copy by the time it ran.
             later->SetActive(false);
             root->AddComponent<AwakeActivation>()->activateObject = {Handle<SceneObject>(later)};
             auto* item = root->AddComponent<TraceItem>();
             item->target = later->transform();
             item->waitTime = 3;
             item->updateScale = false;
             auto* trail = root->AddComponent<TrailAnimation>();
             trail->startWidth = 0.5f;
             trail->time = 2;
         },
         [](SceneObject*, SceneObject* c) {
             auto* n = In<NumberSelectorComponent>(c, "");
             ASSERT_NE(n, nullptr);
             EXPECT_EQ(n->plusBtnComponent.Get(), In<ButtonComponent>(c, "plus"));
             EXPECT_EQ(n->plusPressComponent.Get(), In<LongPressContents>(c, "plus"));
             EXPECT_EQ(n->numTxt.Get(), In<Text>(c, "num"));
             EXPECT_EQ(n->uiMaxNum, 99);
             EXPECT_EQ(n->maxNum, 20);
             EXPECT_EQ(n->minNum, 1);
             EXPECT_EQ(n->nowNum, 5);
             // The copy's activation woke the copy's own object.
             EXPECT_TRUE(c->Find("later")->activeSelf());
             auto* item = In<TraceItem>(c, "");
             // The target was inactive in the original when the copy was made. Inactive children
             // have to be cloned and references to them moved just like those to active ones.
             EXPECT_EQ(item->target.Get(), c->Find("later")->transform());
             EXPECT_FLOAT_EQ(item->waitTime, 3);
             EXPECT_FALSE(item->updateScale);
             EXPECT_FLOAT_EQ(In<TrailAnimation>(c, "")->startWidth, 0.5f);
             EXPECT_FLOAT_EQ(In<TrailAnimation>(c, "")->time, 2);
         }},
        {"gestures",
         [](SceneObject* root) {
             GestureCusom* g = GestureCusom::Install(root);
             g->dragMinDragDistance = 30;
             g->swipeMinDistance = 40;
             // Called after the two thresholds are set, because it passes the current values on to
             // the detectors. Values set later would stay in this component without reaching them.
             g->Setting();
             // Set on the detector directly and after Setting(), so nothing in that call can
             // change it. The 0.75 must come through as the detector's own copied field.
             root->GetComponent<TapGestureDetector>()->maxTapDuration = 0.75f;
             auto* area = SceneObject::CreateRect("area", root)->AddComponent<GestureComponent>();
             area->source = area->transform();
         },
         [](SceneObject* o, SceneObject* c) {
             auto* g = In<GestureCusom>(c, "");
             ASSERT_NE(g, nullptr);
             EXPECT_EQ(g->dragMinDragDistance, 30);
             EXPECT_FLOAT_EQ(g->swipeMinDistance, 40);
             // The drag detector handed out by the copy must be the one on the copy's root. The
             // ASSERT guards the lines below, which read thresholds through it: with the
             // original's detector they would compare an object with itself and pass.
             ASSERT_EQ(g->dragDetector(), In<DragGestureDetector>(c, ""));
             // The copy applied its thresholds to its own detectors.
             EXPECT_EQ(g->dragDetector()->minDragDistance, In<DragGestureDetector>(o, "")->minDragDistance);
             // Compared with the original's detector rather than with 40, so the check holds in
             // whatever form the detector keeps the distance.
             EXPECT_FLOAT_EQ(g->swipeDetector()->minDistance, In<SwipeGestureDetector>(o, "")->minDistance);
             EXPECT_FLOAT_EQ(g->tapDetector()->maxTapDuration, 0.75f);
             EXPECT_NE(g->basicDetector(), nullptr);
             EXPECT_NE(g->twoFingerDetector(), nullptr);
             auto* area = In<GestureComponent>(c, "area");
             ASSERT_NE(area, nullptr);
             // A component that refers to its own object. The copy's source must be the transform
             // of the copied area, not of the area it came from.
             EXPECT_EQ(area->source.Get(), area->transform());
         }},
        {"data-view list, centring scroll and display checker",
         [](SceneObject* root) {
             SceneObject* content = SceneObject::CreateRect("content", root);
             auto* scroll = root->AddComponent<ScrollRectComponent>();
             scroll->content = content->rect();
             auto* list = root->AddComponent<DataViewListComponent>();
             list->scrollRect = scroll;
             list->parentList = content;
             list->cellSize = {120, 80};
             list->spacing = {4, 6};
             list->arrangement = DataViewListComponent::axis::VERTICAL;
             // As the check shows, the third value is the top side and the fourth the bottom one.
             // Four different numbers make a swap of sides visible.
             list->padding = {1, 2, 3, 4};
             list->prefabName = "Row";
             list->isReuseObj = false;
             auto* centring = root->AddComponent<ScrollContentsComponent>();
             centring->scrollRect = scroll;
             centring->content = content->rect();
             centring->grid = content->AddComponent<GridLayoutGroup>();
             centring->arrangement = ScrollContentsComponent::arrangementEnum::VERTICAL;
             centring->moveTime = 0.25f;
             auto* checker = root->AddComponent<ListDisplayChecker>();
             checker->topLimit = SceneObject::CreateRect("top", root);
             auto* modal = SceneObject::CreateRect("modal", root)->AddComponent<ScrollModalController>();
             // The modal sits on one child and refers to another, so the reference runs across the
             // tree instead of down from the root. It can be settled only when the whole tree is
             // copied, not child by child.
             modal->objParent = content;
             modal->dataViewPrefab = "Prefabs/Row";
             modal->listObjNum = 6;
         },
         [](SceneObject*, SceneObject* c) {
             auto* scroll = In<ScrollRectComponent>(c, "");
             auto* list = In<DataViewListComponent>(c, "");
             auto* centring = In<ScrollContentsComponent>(c, "");
             ASSERT_TRUE(scroll && list && centring);
             // The list and the centring component name the same scroll component, and both must
             // arrive at the single one on the copy's root. Two different results would let them
             // work on different scrolls.
             EXPECT_EQ(list->scrollRect, scroll);
             EXPECT_EQ(list->parentList, c->Find("content"));
             EXPECT_EQ(list->cellSize, (Vector2{120, 80}));
             EXPECT_EQ(list->spacing, (Vector2{4, 6}));
             EXPECT_EQ(list->arrangement, DataViewListComponent::axis::VERTICAL);
             EXPECT_EQ(list->padding.top, 3);
             EXPECT_EQ(list->padding.bottom, 4);
             EXPECT_EQ(list->prefabName, "Row");
             EXPECT_FALSE(list->isReuseObj);
             EXPECT_EQ(centring->scrollRect, scroll);
             EXPECT_EQ(centring->grid, In<GridLayoutGroup>(c, "content"));
             EXPECT_EQ(centring->arrangement, ScrollContentsComponent::arrangementEnum::VERTICAL);
             EXPECT_FLOAT_EQ(centring->moveTime, 0.25f);
             EXPECT_EQ(In<ListDisplayChecker>(c, "")->topLimit, c->Find("top"));
             auto* modal = In<ScrollModalController>(c, "modal");
             ASSERT_NE(modal, nullptr);
             EXPECT_EQ(modal->objParent, c->Find("content"));
             EXPECT_EQ(modal->dataViewPrefab, "Prefabs/Row");
             EXPECT_EQ(modal->listObjNum, 6);
         }},
        {"MultiOutlineInUIController",
         [](SceneObject* root) {
             auto* outline = root->AddComponent<Outline>();
             outline->SetEffectColor({0.2f, 0.2f, 0.2f, 1});
             auto* m = root->AddComponent<MultiOutlineInUIController>();
             // The stored default colour differs on purpose from the outline's effect colour of
             // 0.2 grey. An entry given without a colour takes the outline's, as the template test
             // shows, so equal values here could not tell a copied colour from one taken afresh.
             m->outlineList.push_back({Handle<Outline>(outline), Color{0.7f, 0.6f, 0.5f, 0.4f}});
         },
         [](SceneObject*, SceneObject* c) {
             auto* m = In<MultiOutlineInUIController>(c, "");
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->outlineList.size(), 1u);
             EXPECT_EQ(m->outlineList[0].outline.Get(), In<Outline>(c, ""));
             EXPECT_EQ(m->outlineList[0].defaultColor, (Color{0.7f, 0.6f, 0.5f, 0.4f}));
         }},
    };

    // These assertions stand in the test body, so a clone that throws or gives null ends the whole
    // test and the later cases do not run. Failures inside a case's check do not have this effect.
    for (const CloneCase& k : cases) {
        SCOPED_TRACE(k.name);
        SceneObject* root = SceneObject::CreateRect(std::string("Root ") + k.name, canvasObject);
        k.build(root);
        // Declared outside the macro because ASSERT_NO_THROW wraps its statement in a block of its
        // own, and the pointer is needed after it.
        SceneObject* copy = nullptr;
        ASSERT_NO_THROW(copy = ObjectCloner::Clone(root, canvasObject));
        ASSERT_NE(copy, nullptr);
        k.check(root, copy);
        Frame();  // a copy runs its first frame without faults
        // The original must live until here, since some checks compare with it and the frame above
        // runs both trees side by side. The frame that follows lets the destruction finish before
        // the next case adds its root to the same canvas.
        root->Destroy();
        copy->Destroy();
        Frame();
    }
}

// TextCustom puts hyphens in place of spaces, keeps the positions of those spaces and does not
// draw the hyphens there. A copy that received the text without the positions would take them for
// real hyphens and draw eight signs instead of six.
TEST_F(UiCloneTest, ACopiedTextCustomHidesTheSameHyphensAsItsOriginal) {
    // The test counts what is drawn, and without a font there are no letters to count, so it is
    // skipped instead of failing.
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    auto* t = Label<TextCustom>("label", {400, 100}, "ab cd ef");
    t->SetFontSize(24);
    // The mesh size for "ab cd ef": eight characters, of which the spaces at 2 and 5 are not
    // drawn, leaving six letters. It serves as the measure for the copy, so the test needs no
    // fixed number of vertices per letter.
    const size_t shown = t->GetMesh().size();
    ASSERT_EQ(t->text(), "ab-cd-ef");  // the original now holds the hyphenated form
    SceneObject* copy = ObjectCloner::Clone(t->object(), canvasObject);
    auto* c = copy->GetComponent<TextCustom>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text(), "ab-cd-ef");
    EXPECT_EQ(c->GetMesh().size(), shown);  // six letters, no hyphen drawn
    // A new text is taken in afresh.
    c->SetText("x y");
    // "x y" draws two letters where the first text drew six, so its mesh must be a third of the
    // size: 2 = 6 / 3. A hyphen drawn in the gap would make it half.
    EXPECT_EQ(c->GetMesh().size(), shown / 3);
    // The one space of "x y" is at index 1. The new list must replace the copied one: positions 2
    // and 5 of the old text would lie beyond the end of these three characters.
    EXPECT_EQ(c->m_whiteSpaceIndexies, (std::vector<int>{1}));
}

// The keys under "fields" are the member names as the code spells them, odd spellings included, so
// a renamed member breaks such templates. A reference gives the name of an object in the tree and
// the type of the component wanted on it. The panel's button refers to "label", which comes later
// in the data, so references must be settled after the children are built.
TEST_F(UiCloneTest, DataFormTemplateReadsColoursAndVectors) {
    const char* json = R"({
        "name": "Panel", "rect": true,
        "components": [
            {"type": "ButtonComponent", "fields": {
                "tweenPivod": {"x": 0, "y": 1},
                "disabledColor": {"r": 0.5, "g": 0.25, "b": 0, "a": 1},
                "txtName": {"ref": "label", "component": "TextCustom"}}},
            {"type": "AutoRotate", "fields": {
                "rotateDegreesPerSecond": {"value": {"x": 0, "y": 180, "z": 0}, "space": 0}}},
            {"type": "CheckObjectPosition", "fields": {
                "vecOverObject": {"x": 1, "y": 2, "z": 3}}}
        ],
        "children": [
            {"name": "label", "rect": true, "components": [
                {"type": "TextCustom", "fields": {
                    "text": "Go on", "m_isIgnoreAutoSpaceNewLine": false,
                    "color": {"r": 0.25, "g": 0.5, "b": 0.75, "a": 1}}},
                {"type": "GradientOutlineComponent", "fields": {
                    "direction": 1,
                    "effectDistance": {"x": 2, "y": -2},
                    "colorTop": {"r": 1, "g": 0, "b": 0, "a": 1},
                    "colorBottom": {"r": 0, "g": 0, "b": 1, "a": 0.5}}},
                {"type": "MultiOutlineInUIController", "fields": {"outlineList": [
                    {"outline": {"ref": "label", "component": "GradientOutlineComponent"},
                     "defaultColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 0.4}},
                    {"outline": {"ref": "label", "component": "GradientOutlineComponent"}}]}}
            ]},
            {"name": "switch", "rect": true, "components": [
                {"type": "SpriteSwitchingComponent", "fields": {
                    "afterlabelCol": {"r": 0, "g": 1, "b": 0, "a": 1}, "sprite_On": "btn_on"}}
            ]},
            {"name": "list", "rect": true, "components": [
                {"type": "ScrollRectComponent", "fields": {"isDisableDragIfFits": true, "vertical": false}},
                {"type": "DataViewListComponent", "fields": {
                    "scrollRect": {"ref": "list", "component": "ScrollRectComponent"},
                    "cellSize": {"x": 200, "y": 90},
                    "padding": {"left": 5, "top": 7},
                    "prefabName": "Row"}}
            ]}
        ]})";
    // Three steps: the text becomes a field value, that becomes a template node, and the registry
    // builds the node under the canvas.
    SceneObject* built = engine.templates().Build(TemplateNode::FromJson(FieldValue::ParseJson(json)), canvasObject);
    ASSERT_NE(built, nullptr);

    auto* b = built->GetComponent<ButtonComponent>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tweenPivod, (Vector2{0, 1}));
    EXPECT_EQ(b->disabledColor, (Color{0.5f, 0.25f, 0, 1}));
    auto* label = built->Find("label")->GetComponent<TextCustom>();
    ASSERT_NE(label, nullptr);
    // The clone case put a plain Text in this field. Here the template names a TextCustom, which
    // is accepted as well and must be the very component on the label.
    EXPECT_EQ(b->txtName.Get(), label);
    EXPECT_FALSE(label->m_isIgnoreAutoSpaceNewLine);
    EXPECT_EQ(label->color(), (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(label->text(), "Go on");
    auto* r = built->GetComponent<AutoRotate>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rotateDegreesPerSecond.value, (Vector3{0, 180, 0}));
    // The template gives the space as the number 0, and this line ties that number to World.
    // Reordering the enumerators would silently change what existing templates mean.
    EXPECT_EQ(r->rotateDegreesPerSecond.space, AutoRotate::Space::World);
    EXPECT_EQ(built->GetComponent<CheckObjectPosition>()->vecOverObject, (Vector3{1, 2, 3}));

    auto* g = label->object()->GetComponent<GradientOutlineComponent>();
    ASSERT_NE(g, nullptr);
    // Another choice stored as a number: 1 in the data must read as Horizontal.
    EXPECT_EQ(g->direction, GradientOutlineComponent::DIRECTION::Horizontal);
    EXPECT_EQ(g->effectDistance(), (Vector2{2, -2}));
    EXPECT_EQ(g->colorTop, (Color{1, 0, 0, 1}));
    EXPECT_EQ(g->colorBottom, (Color{0, 0, 1, 0.5f}));
    auto* m = label->object()->GetComponent<MultiOutlineInUIController>();
    // Both entries name the same outline on the label itself. They are kept as two entries and not
    // merged, and they differ in whether a default colour is given.
    ASSERT_EQ(m->outlineList.size(), 2u);
    EXPECT_EQ(m->outlineList[0].defaultColor, (Color{0.1f, 0.2f, 0.3f, 0.4f}));  // given
    EXPECT_EQ(m->outlineList[1].defaultColor, g->effectColor());                 // taken from the outline
    auto* s = built->Find("switch")->GetComponent<SpriteSwitchingComponent>();
    EXPECT_EQ(s->afterlabelCol, (Color{0, 1, 0, 1}));
    EXPECT_EQ(s->beforeLabelCol, Color::white());  // not given: the default
    EXPECT_EQ(s->sprite_On, "btn_on");
    SceneObject* list = built->Find("list");
    auto* scroll = list->GetComponent<ScrollRectComponent>();
    auto* rows = list->GetComponent<DataViewListComponent>();
    ASSERT_TRUE(scroll && rows);
    EXPECT_TRUE(scroll->isDisableDragIfFits);
    EXPECT_FALSE(scroll->vertical);
    // The reference names "list", the object its own component stands on, so an object can be
    // found by name from within itself.
    EXPECT_EQ(rows->scrollRect, scroll);
    EXPECT_EQ(rows->cellSize, (Vector2{200, 90}));
    EXPECT_EQ(rows->padding.left, 5);
    EXPECT_EQ(rows->padding.top, 7);
    EXPECT_EQ(rows->padding.right, 0);  // a padding may name only some sides
    EXPECT_EQ(rows->prefabName, "Row");
}

// A colour needs all four parts and a vector all of its own; nothing is filled in for a part left
// out. This is stricter than for a padding, where the template above names two sides and the right
// one becomes 0.
TEST_F(UiCloneTest, APartialColourOrVectorIsRefusedAndLeavesNothing) {
    // Three ways to be wrong: a colour without its alpha, a vector without y, and a word where a
    // colour object is expected. All three are valid JSON, so it is the reading of the fields that
    // has to refuse them.
    const std::vector<std::string> bad = {
        R"({"type": "GradientOutlineComponent", "fields": {"colorTop": {"r": 1, "g": 0, "b": 0}}})",
        R"({"type": "ButtonComponent", "fields": {"tweenPivod": {"x": 1}}})",
        R"({"type": "ButtonComponent", "fields": {"disabledColor": "grey"}})",
    };
    for (const std::string& component : bad) {
        SCOPED_TRACE(component);
        const std::string json = R"({"name": "Bad", "rect": true, "components": [)" + component + "]}";
        // Counted anew for each entry, so that anything left behind by one of them is reported
        // under its own trace.
        const size_t before = canvasObject->children().size();
        // The whole chain stands inside the macro, so the refusal may come from any of its steps,
        // but it must be a TemplateError. An exception of another type fails the check.
        EXPECT_THROW(engine.templates().Build(TemplateNode::FromJson(FieldValue::ParseJson(json)), canvasObject),
                     TemplateError);
        // Gives a half-built tree that was marked for destruction the chance to go before the
        // children are counted again. The count must then be back to where it was, with no "Bad"
        // object under the canvas.
        Frame();
        EXPECT_EQ(canvasObject->children().size(), before);
    }
}

}  // namespace
