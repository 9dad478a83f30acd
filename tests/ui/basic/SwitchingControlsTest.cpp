/*
 * Checks controls that change their look or place with a state: a button cycling through faces, a
 * sliding button, an on/off look, and boxes picked by a selection zone. Each test builds its
 * objects in code, wires the component's fields by hand and then calls it directly, taps it or
 * moves colliders. Results are read from the images, labels, transforms and flags the component
 * writes to. Movement, taps and trigger passes advance only when the test steps the engine, so a
 * step comes before such results are read.
 */
#include "ui/basic/SwitchingControls.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Physics.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"

class SwitchingControlsTest : public BasicFixture {
public:
    // An atlas holding one small sprite per name.
    SpriteAtlas* MakeAtlas(const std::vector<std::string>& names) {
        // The sprites share one 4 x 4 texture and differ only by name, because the tests tell
        // faces apart by name and not by pixels.
        auto* atlas = SceneObject::Create("Atlas")->AddComponent<SpriteAtlas>();
        AssetRef<Texture2D> tex = Texture2D::Create(4, 4);
        for (const auto& n : names)
            atlas->sprites.push_back(Sprite::Create(tex, RectF{0, 0, 2, 2}, {0.5f, 0.5f}, 100, n));
        return atlas;
    }
    // The placeholder lets a missing sprite show up as a failed comparison instead of a null
    // access.
    static std::string SpriteName(const Image* img) { return img->sprite() ? img->sprite()->name() : "(none)"; }
};

// Taps go through the real input path, so the button has to sit under the screen point that is
// pressed; position zero is pressed at 400, 300.
TEST_F(SwitchingControlsTest, CyclesFacesOnTapsAndReportsTheFaceLeft) {
    Image* img = ImageAt("Speed", nullptr, {0, 0}, {100, 40});
    auto* sw = img->object()->AddComponent<SwitchingButtonComponent>();
    sw->btnSwitch = img->object()->AddComponent<ButtonComponent>();
    auto* face = img->object()->AddComponent<SpriteAtlasUV>();
    face->setSpriteAtlas(MakeAtlas({"x1", "x2", "x3"}));
    sw->spriteAtlasUv = face;
    // Each entry pairs the sprite to show with the string handed to the callback when that face is
    // left.
    sw->spriteInfos = {{"x1", "a"}, {"x2", "b"}, {"x3", "c"}};
    std::vector<std::pair<int32_t, std::string>> calls;
    std::vector<std::string> shown;
    // Index 7 is beyond the three entries, so it becomes 2. Setting the first face does not call
    // back: the list checked below holds the two taps and nothing else.
    sw->Init(7, [&](int32_t i, const std::string& s) {
        calls.emplace_back(i, s);
        shown.push_back(SpriteName(img));
    });  // clamped to the last
    EXPECT_EQ(sw->currentIndex, 2);
    EXPECT_EQ(SpriteName(img), "x3");
    Step();
    for (int i = 0; i < 2; ++i) {
        Press({400, 300});
        Step();
        Release({400, 300});
        Step(30);  // beyond the double-click interval
    }
    // The number is the face now shown, the string belongs to the one before. From index 2 the
    // first tap wraps to 0 and reports "c"; the second goes to 1 and reports "a".
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, std::string>>{{0, "c"}, {1, "a"}}));
    EXPECT_EQ(shown, (std::vector<std::string>{"x1", "x2"}));  // the new face is up before the callback
    sw->SetEnabled(false);
    EXPECT_FALSE(sw->btnSwitch->GetEnabled());
}

TEST_F(SwitchingControlsTest, SlideMovesBetweenPositionsAndHidesTheButtonWhenClosed) {
    SceneObject* o = Box("Slide", nullptr, {0, 0}, {100, 100});
    auto* sl = o->AddComponent<SlideButtonComponent>();
    Image* btn = ImageAt("Btn", o, {0, 0}, {10, 10});
    sl->Btn = btn->object()->AddComponent<ButtonComponent>();
    sl->rectTransform = o->rect();
    sl->openPosition = {200, 0};
    sl->closePosition = {0, 0};
    int done = 0;
    sl->Open(0.5f, [&] { ++done; });
    // The slide counts as running from the call itself, before any frame has passed.
    EXPECT_TRUE(sl->isProcess());
    // 40 frames of 1/60 s are about 0.67 s, enough to finish the 0.5 s slide, so the position can
    // be compared exactly.
    Step(40);
    EXPECT_EQ(o->rect()->anchoredPosition(), (Vector2{200, 0}));
    EXPECT_TRUE(btn->object()->activeSelf());
    EXPECT_FALSE(sl->isProcess());
    sl->Close(0.5f, [&] { ++done; });
    Step(40);
    EXPECT_EQ(o->rect()->anchoredPosition(), (Vector2{0, 0}));
    // The button was still shown after opening; it is the finished close that hides it.
    EXPECT_FALSE(btn->object()->activeSelf());
    EXPECT_EQ(done, 2);
}

TEST_F(SwitchingControlsTest, SwitchLookSetsEveryPresentPart) {
    const Color offSprite{0.2f, 0.2f, 0.2f, 1}, onSprite{1, 0.5f, 0, 1};
    const Color offLabel{0.5f, 0.5f, 0.5f, 1}, onLabel{0, 0, 1, 1};
    SceneObject* root = Box("Switch", nullptr, {0, 0}, {100, 40});
    auto* sw = root->AddComponent<SpriteSwitchingComponent>();
    Image* faceImg = ImageAt("Face", root, {0, 0}, {20, 20});
    sw->spriteAtlasUV = faceImg->object()->AddComponent<SpriteAtlasUV>();
    Text* label = Box("Label", root, {0, 0}, {80, 20})->AddComponent<Text>();
    sw->text = label;
    Image* btnImg = ImageAt("Btn", root, {0, 0}, {40, 20});
    Button* button = btnImg->object()->AddComponent<Button>();
    button->SetTargetGraphic(btnImg);
    sw->button = button;
    // This component sits on the root, which has no image here, and serves as the source of the
    // button's sprites. The sprites land on the button's own image.
    auto* btnSprites = root->AddComponent<SpriteAtlasUV>();
    btnSprites->setSpriteAtlas(MakeAtlas({"on", "off", "grey"}));
    sw->btnSprite = btnSprites;
    sw->beforeSpriteCol = offSprite;
    sw->afterSpriteCol = onSprite;
    sw->beforeLabelCol = offLabel;
    sw->afterlabelCol = onLabel;
    sw->sprite_On = "on";
    sw->sprite_Off = "off";
    sw->sprite_Disabled = "grey";
    auto* anim = root->AddComponent<Animator>();
    // One state and one Bool are enough, since the test only reads the parameter back and no
    // transition has to run.
    anim->SetController(AnimatorController::FromJson(
        R"({"parameters": [{"name": "isActive", "type": "Bool"}], "layers": [{"name": "Base Layer", "default": "A", "states": [{"name": "A"}]}]})"));
    sw->switchAnimator = anim;

    struct Case {
        bool active;
        Color sprite, label;
        const char* btnSprite;
    };
    // On, off and on again, so that each look is also reached from the opposite one and not just
    // from the initial colours.
    for (const Case& c : {Case{true, onSprite, onLabel, "on"}, Case{false, offSprite, offLabel, "off"},
                          Case{true, onSprite, onLabel, "on"}}) {
        sw->SetViewSpriteImage(c.active);
        EXPECT_EQ(faceImg->color(), c.sprite) << c.active;
        EXPECT_EQ(label->color(), c.label) << c.active;
        EXPECT_EQ(SpriteName(btnImg), c.btnSprite);
        // Stops the test here if the sprite is missing, because the next line dereferences it.
        ASSERT_TRUE(button->spriteState.disabledSprite);
        EXPECT_EQ(button->spriteState.disabledSprite->name(), "grey");
        EXPECT_EQ(anim->GetBool("isActive"), c.active);
    }

    // The button's sprites need both the button and the sprite source.
    sw->btnSprite = nullptr;
    // The last pass left the look on. Switching off now changes the label but leaves the button at
    // "on", so a missing sprite source holds back only the button's part.
    sw->SetViewSpriteImage(false);
    EXPECT_EQ(SpriteName(btnImg), "on");
    EXPECT_EQ(label->color(), offLabel);

    // Nothing set at all: nothing to do, nothing breaks.
    auto* bare = Box("Bare", nullptr, {0, 0}, {1, 1})->AddComponent<SpriteSwitchingComponent>();
    bare->SetViewSpriteImage(true);
}

TEST_F(SwitchingControlsTest, SelectedColliderGrowsOnEveryAxisAndSwitchesByItsChangeType) {
    struct Case {
        ObjectCollider2D::CHANGE_TYPE type;
        bool switches;
    };
    // Differs from the white that the image must return to, so a switch that did not happen cannot
    // pass for one that did.
    const Color on{1, 0, 0, 1};
    for (const Case& c :
         {Case{ObjectCollider2D::CHANGE_TYPE::SPRITE, true}, Case{ObjectCollider2D::CHANGE_TYPE::COLOR, true},
          Case{ObjectCollider2D::CHANGE_TYPE::NONE, false}}) {
        Image* img = ImageAt("Obj", nullptr, {0, 0}, {20, 20});
        auto* col = img->object()->AddComponent<ObjectCollider2D>();
        auto* sw = img->object()->AddComponent<SpriteSwitchingComponent>();
        sw->spriteAtlasUV = img->object()->AddComponent<SpriteAtlasUV>();
        sw->afterSpriteCol = on;
        col->spriteSwitching = sw;
        col->changeType = c.type;
        // Scale and the active flag follow the selection for every change type; only the colour
        // depends on the type. With NONE the image therefore grows but stays white.
        col->OnSelected(true);
        EXPECT_EQ(img->object()->transform()->localScale(), (Vector3{1.1f, 1.1f, 1.1f}));
        EXPECT_TRUE(col->isActive);
        EXPECT_EQ(img->color() == on, c.switches) << static_cast<int>(c.type);
        col->OnSelected(false);
        EXPECT_EQ(img->object()->transform()->localScale(), (Vector3{1, 1, 1}));
        EXPECT_FALSE(col->isActive);
        EXPECT_EQ(img->color(), Color::white());
    }
}

// Boxes in world space moved through a selection zone; the trigger pass runs
// in the fixed steps.
TEST_F(SwitchingControlsTest, SelectionZoneFollowsTheBoxesInsideIt) {
    // Runs the same moves under both settings. They part only when the last box leaves the zone.
    for (bool permitNoTarget : {false, true}) {
        SceneObject* zoneObj = SceneObject::Create("Zone");
        zoneObj->AddComponent<BoxCollider>()->size = {2, 2, 2};
        auto* zone = zoneObj->AddComponent<ObjectSelectTarget>();
        zone->permitNoTarget = permitNoTarget;
        // The zone turns its own collider into a trigger when it is added; the test never sets
        // that flag.
        EXPECT_TRUE(zoneObj->GetComponent<BoxCollider>()->isTrigger);

        auto makeBox = [](const char* name) {
            SceneObject* o = SceneObject::Create(name);
            o->transform()->SetLocalPosition({10, 0, 0});  // outside the zone
            o->AddComponent<BoxCollider>();
            return o;
        };
        ObjectCollider2D* a = makeBox("a")->AddComponent<ObjectCollider2D>();
        ObjectCollider2D* b = makeBox("b")->AddComponent<ObjectCollider2D>();
        SceneObject* plain = makeBox("plain");
        // The steps after the move let the trigger pass see the new position before the state is
        // read.
        auto moveTo = [&](SceneObject* o, float x) {
            o->transform()->SetLocalPosition({x, 0, 0});
            Step(3);
        };
        // Packs the zone's target and both flags into one string, so "a a+ b-" means that a is the
        // target, a is active and b is not. A mismatch between target and flags then fails in a
        // single comparison.
        auto state = [&] {
            return std::string(zone->targetObject ? zone->targetObject->name() : "-") + " a" +
                   (a->isActive ? "+" : "-") + " b" + (b->isActive ? "+" : "-");
        };

        moveTo(plain, 0);  // no selectable part: ignored
        EXPECT_EQ(state(), "- a- b-");
        moveTo(a->object(), 0);
        EXPECT_EQ(state(), "a a+ b-");
        EXPECT_FLOAT_EQ(a->transform()->localScale().z, 1.1f);
        moveTo(b->object(), 0.5f);  // both inside: the stays pass the selection back and forth
        // With both boxes inside, the holder changes from pass to pass, so nothing is checked
        // until a has left. Then b must hold the selection and a must have been released.
        moveTo(a->object(), 10);
        EXPECT_EQ(state(), "b a- b+");
        EXPECT_EQ(zone->targetObjectCollider.Get(), b);
        moveTo(b->object(), 10);
        // b is now outside as well. If no target is permitted the selection is cleared; otherwise
        // b stays both target and active although it is at x = 10.
        EXPECT_EQ(state(), permitNoTarget ? "- a- b-" : "b a- b+") << permitNoTarget;
        EXPECT_EQ(zone->targetObjectCollider.Get() == nullptr, permitNoTarget);

        zone->SetTargetObject(nullptr);  // ignored
        EXPECT_EQ(state(), permitNoTarget ? "- a- b-" : "b a- b+");
        // The next round builds objects with the same names and places, so these must be gone
        // before it, or old colliders could enter the new zone.
        for (SceneObject* o : {zoneObj, a->object(), b->object(), plain}) o->Destroy();
        Step();
    }
}
