#include "ui/basic/ButtonComponent.h"

#include <functional>

#include "engine/ui/Text.h"
#include "frame/modal/ModalDisplayOption.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/effect/CircleOutline.h"

namespace {
const Vector2 kOn{400, 300};
const Vector2 kOff{700, 550};
using Trigger = ButtonComponent::Trigger;

}  // namespace

class ButtonTest : public BasicFixture {
public:
    ButtonComponent* MakeButton(Trigger t) {
        Image* img = ImageAt("Button", nullptr, {0, 0}, {100, 40});
        ButtonComponent* b = img->object()->AddComponent<ButtonComponent>();
        b->trigger = t;
        b->BtnInit([this] { log.push_back("action"); });
        Step();  // laid out before the first touch
        return b;
    }
    int Fired() const { return static_cast<int>(std::count(log.begin(), log.end(), std::string("action"))); }
    // Frames of a quarter second make hold times exact in float.
    void Hold(Vector2 at, int quarters, Vector2 releaseAt) {
        Press(at);
        Step(1, 0.25);
        Step(quarters, 0.25);
        Release(releaseAt);
        Step(1, 0.25);
    }
    void TapOnce() {
        Press(kOn);
        Step();
        Release(kOn);
        Step();
    }
};

TEST_F(ButtonTest, TriggerTable) {
    struct Case {
        Trigger trigger;
        const char* gesture;
        int fired;
    };
    const std::map<std::string, std::function<void(ButtonTest&)>> gestures = {
        {"tap", [](ButtonTest& t) { t.TapOnce(); }},
        {"double tap",
         [](ButtonTest& t) {
             t.TapOnce();
             t.TapOnce();
         }},
        {"triple tap",
         [](ButtonTest& t) {
             t.TapOnce();
             t.TapOnce();
             t.TapOnce();
         }},
        {"hold 1.0 s", [](ButtonTest& t) { t.Hold(kOn, 4, kOn); }},
        {"hold 1.25 s", [](ButtonTest& t) { t.Hold(kOn, 5, kOn); }},
        {"hold 3 s", [](ButtonTest& t) { t.Hold(kOn, 12, kOn); }},
        {"drag off, hold 1.5 s",
         [](ButtonTest& t) {
             t.Press(kOn);
             t.Step(1, 0.25);
             t.Move(kOff);
             t.Step(6, 0.25);
             t.Release(kOff);
             t.Step(1, 0.25);
         }},
        {"drag off, release",
         [](ButtonTest& t) {
             t.Press(kOn);
             t.Step();
             t.Move(kOff);
             t.Step();
             t.Release(kOff);
             t.Step();
         }},
        {"tap elsewhere",
         [](ButtonTest& t) {
             t.Press(kOff);
             t.Step();
             t.Release(kOff);
             t.Step();
         }},
    };
    const Case cases[] = {
        {Trigger::OnClick, "tap", 1},
        {Trigger::OnClick, "double tap", 1},  // the second click counts 2
        {Trigger::OnClick, "triple tap", 1},
        {Trigger::OnClick, "hold 3 s", 1},
        {Trigger::OnClick, "drag off, release", 0},
        {Trigger::OnDoubleClick, "tap", 0},
        {Trigger::OnDoubleClick, "double tap", 1},
        {Trigger::OnDoubleClick, "triple tap", 1},
        {Trigger::OnPress, "tap", 0},
        {Trigger::OnPress, "hold 1.0 s", 0},  // strictly longer than the hold time
        {Trigger::OnPress, "hold 1.25 s", 1},
        {Trigger::OnPress, "hold 3 s", 1},  // once per press, the release adds nothing
        {Trigger::OnPress, "drag off, hold 1.5 s", 1},
        {Trigger::OnRelease, "tap", 1},
        {Trigger::OnRelease, "drag off, release", 1},
        {Trigger::OnRelease, "tap elsewhere", 0},
        {Trigger::OnMouseOver, "tap", 1},
        {Trigger::OnMouseOut, "tap", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gesture) + " on trigger " + std::to_string(static_cast<int>(c.trigger)));
        log.clear();
        ButtonComponent* b = MakeButton(c.trigger);
        gestures.at(c.gesture)(*this);
        EXPECT_EQ(Fired(), c.fired);
        b->object()->Destroy();
        Step(4, 0.25);  // past the click interval
    }
}

TEST_F(ButtonTest, DisabledButtonIgnoresEverythingAndSnapsBackToRestScale) {
    for (Trigger t : {Trigger::OnClick, Trigger::OnRelease, Trigger::OnPress, Trigger::OnMouseOver}) {
        log.clear();
        ButtonComponent* b = MakeButton(t);
        b->SetEnabled(false);
        Hold(kOn, 8, kOn);
        EXPECT_EQ(Fired(), 0);
        EXPECT_FALSE(b->IsPointerDown());
        EXPECT_EQ(b->transform()->localScale(), (Vector3{1, 1, 1}));
        b->object()->Destroy();
        Step(4, 0.25);
    }

    ButtonComponent* b = MakeButton(Trigger::OnClick);
    Press(kOn);
    Step(30);  // the 0.3 s shrink is over
    EXPECT_NEAR(b->transform()->localScale().x, 0.95f, 1e-4);
    EXPECT_TRUE(b->IsPointerDown());
    b->SetEnabled(false);
    EXPECT_EQ(b->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(ButtonTest, PressShrinksAndReleaseRestores) {
    ButtonComponent* b = MakeButton(Trigger::OnClick);
    b->transform()->SetLocalScale({2, 2, 1});
    Press(kOn);
    Step(30);
    EXPECT_NEAR(b->transform()->localScale().x, 1.9f, 1e-4);
    EXPECT_EQ(b->defaultScale, (Vector3{2, 2, 1}));
    Release(kOn);
    Step(30);
    EXPECT_NEAR(b->transform()->localScale().x, 2.0f, 1e-4);

    b->isAutoTweenScale = false;
    ButtonComponent* fixed = MakeButton(Trigger::OnClick);
    fixed->isAutoTweenScale = false;
    fixed->object()->rect()->SetAnchoredPosition({-300, -250});
    Press({100, 50});
    Step(30);
    EXPECT_EQ(fixed->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(ButtonTest, SoundFollowsTheCallbacks) {
    struct Case {
        DEFINE_APP::SE_ID se;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {DEFINE_APP::SE_ID::DONE, {"action", "object:7", "se:se_main_0139"}},
        {DEFINE_APP::SE_ID::CANCEL, {"action", "object:7", "se:se_main_0140"}},
        {DEFINE_APP::SE_ID::NONE, {"action", "object:7"}},
        {DEFINE_APP::SE_ID::TAB_SELECT, {"action", "object:7"}},
    };
    for (const Case& c : cases) {
        log.clear();
        ButtonComponent* b = MakeButton(Trigger::OnClick);
        b->seId = c.se;
        b->BtnInit(std::any(7),
                   [this](const std::any& v) { log.push_back("object:" + std::to_string(std::any_cast<int>(v))); });
        TapOnce();
        EXPECT_EQ(log, c.expected);
        b->object()->Destroy();
        Step(4, 0.25);
    }
}

TEST_F(ButtonTest, CallbackThatDisablesTheButtonStillPlaysTheSound) {
    ButtonComponent* b = MakeButton(Trigger::OnClick);
    b->BtnInit([&] {
        log.push_back("action");
        b->SetEnabled(false);
    });
    TapOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "se:se_main_0139"}));
}

TEST_F(ButtonTest, BtnInitWithOption) {
    ButtonComponent* b = MakeButton(Trigger::OnClick);
    Text* caption = Box("Caption", b->object(), {0, 0}, {100, 40})->AddComponent<Text>();
    caption->SetText("old");
    b->txtName = caption;

    b->BtnInit(std::shared_ptr<BtnOption>());  // absent: the previous action stays
    TapOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "se:se_main_0139"}));

    log.clear();
    b->BtnInit(std::make_shared<BtnOption>("", DEFINE_APP::SE_ID::NONE, [this] { log.push_back("option"); }));
    Step(4, 0.25);
    TapOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"option"}));  // an option without sound silences the button
    EXPECT_EQ(caption->text(), "old");                     // an empty name keeps the caption

    b->BtnInit(std::make_shared<BtnOption>("OK", DEFINE_APP::SE_ID::SELECT, [] {}));
    EXPECT_EQ(caption->text(), "OK");
    EXPECT_EQ(b->seId, DEFINE_APP::SE_ID::SELECT);
}

TEST_F(ButtonTest, GrayOutRestoresRecordedColoursAndKeepsCurrentAlpha) {
    ButtonComponent* b = MakeButton(Trigger::OnClick);
    Image* img = b->object()->GetComponent<Image>();
    img->SetColor({0.5f, 1.0f, 0.8f, 1.0f});
    Text* label = Box("Label", b->object(), {0, 0}, {100, 40})->AddComponent<Text>();
    label->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    Image* hidden = ImageAt("Hidden", b->object(), {0, 0}, {10, 10});
    hidden->object()->SetActive(false);

    b->SetEnabled(false);
    EXPECT_FALSE(b->GetEnabled());
    EXPECT_NEAR(img->color().r, 0.3f, 1e-5);
    EXPECT_NEAR(img->color().g, 0.6f, 1e-5);
    EXPECT_NEAR(label->color().g, 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);     // grey keeps alpha
    EXPECT_EQ(hidden->color(), Color::white());  // inactive when recorded: never greyed

    label->SetColor({0.1f, 0.1f, 0.1f, 0.4f});  // someone fades the label meanwhile
    b->SetEnabled(true);
    EXPECT_EQ(img->color(), (Color{0.5f, 1.0f, 0.8f, 1.0f}));
    EXPECT_FLOAT_EQ(label->color().r, 1.0f);
    EXPECT_FLOAT_EQ(label->color().g, 0.5f);
    EXPECT_FLOAT_EQ(label->color().a, 0.4f);

    b->SetDisabledColor({0.5f, 0.5f, 0.5f, 0.5f});
    b->SetGrayOut(true);  // grey without disabling
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_NEAR(img->color().r, 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(img->color().a, 1.0f);
    label->object()->Destroy();
    Step();
    b->SetGrayOut(false);  // a destroyed graphic is skipped
    EXPECT_EQ(img->color(), (Color{0.5f, 1.0f, 0.8f, 1.0f}));
}

// A list greys a row's button while the row is still hidden (as the
// missions list does with a challenge it cannot open); shown, it looks
// disabled, and a part hidden inside the button is still left alone.
TEST_F(ButtonTest, AButtonGreyedBeforeItsRowIsShownLooksDisabledOnceShown) {
    for (bool buttonHidden : {false, true}) {
        SceneObject* row = Box("Row", nullptr, {0, 0}, {300, 60});
        row->SetActive(false);
        Image* img = ImageAt("Button", row, {0, 0}, {100, 40});
        auto* b = img->object()->AddComponent<ButtonComponent>();
        Text* label = Box("Label", img->object(), {0, 0}, {100, 40})->AddComponent<Text>();
        label->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
        Image* badge = ImageAt("Badge", img->object(), {0, 0}, {10, 10});
        badge->object()->SetActive(false);
        if (buttonHidden) img->object()->SetActive(false);

        b->SetEnabled(false);
        row->SetActive(true);
        img->object()->SetActive(true);
        Step();
        EXPECT_NEAR(img->color().r, 0.6f, 1e-5) << buttonHidden;
        EXPECT_NEAR(label->color().g, 0.3f, 1e-5) << buttonHidden;
        EXPECT_EQ(badge->color(), Color::white()) << buttonHidden;
        b->SetEnabled(true);
        EXPECT_EQ(img->color(), Color::white()) << buttonHidden;
        EXPECT_FLOAT_EQ(label->color().g, 0.5f) << buttonHidden;
        row->Destroy();
    }
}

TEST_F(ButtonTest, GrayOutTintsRecordedOutlineColoursWithAlphaAndRestoresThem) {
    ButtonComponent* b = MakeButton(Trigger::OnClick);
    Text* label = Box("Label", b->object(), {0, 0}, {100, 40})->AddComponent<Text>();
    auto* outline = label->object()->AddComponent<CircleOutline>();
    const Color recorded{0.5f, 1.0f, 0.25f, 0.8f};
    outline->SetEffectColor(recorded);
    Text* other = Box("Other", b->object(), {0, 0}, {100, 40})->AddComponent<Text>();
    auto* off = other->object()->AddComponent<CircleOutline>();
    off->SetEnabled(false);  // not active when recorded: never tinted
    off->SetEffectColor({1, 1, 1, 1});
    b->SetDisabledColor({0.5f, 0.5f, 0.5f, 0.5f});

    struct Step {
        const char* what;
        std::function<void()> act;
        Color outlineColor;
    };
    const Color grey{0.25f, 0.5f, 0.125f, 0.4f};  // every component times the factor
    const std::vector<Step> steps = {
        {"disable", [&] { b->SetEnabled(false); }, grey},
        {"grey again", [&] { b->SetGrayOut(true); }, grey},  // from the record, not compounded
        {"enable", [&] { b->SetEnabled(true); }, recorded},
        {"changed meanwhile, greyed",
         [&] {
             outline->SetEffectColor({0, 0, 0, 1});
             b->SetGrayOut(true);
         },
         grey},
        {"restored", [&] { b->SetGrayOut(false); }, recorded},
        {"animated off: outlines at once", [&] { b->SetEnabledAnimation(false, 0.5f); }, grey},
        {"animated on", [&] { b->SetEnabledAnimation(true, 0.5f); }, recorded},
    };
    for (const Step& st : steps) {
        st.act();
        off->SetEnabled(true);  // enabled after the record: still left alone
        const Color c = outline->effectColor();
        EXPECT_NEAR(c.r, st.outlineColor.r, 1e-6f) << st.what;
        EXPECT_NEAR(c.g, st.outlineColor.g, 1e-6f) << st.what;
        EXPECT_NEAR(c.b, st.outlineColor.b, 1e-6f) << st.what;
        EXPECT_NEAR(c.a, st.outlineColor.a, 1e-6f) << st.what;
        EXPECT_EQ(off->effectColor(), (Color{1, 1, 1, 1})) << st.what;
    }
    label->object()->Destroy();
    Frame();
    b->SetGrayOut(true);  // a destroyed outline is skipped
}

TEST_F(ButtonTest, PivotCentringKeepsTheVisualPlace) {
    ButtonComponent* b = MakeButton(Trigger::OnClick);
    b->object()->rect()->SetPivot({0, 1});
    b->transform()->SetLocalScale({2, 2, 1});
    const Vector3 before = b->transform()->localPosition();
    b->TweenScaleInit();
    const Vector3 after = b->transform()->localPosition();
    EXPECT_FLOAT_EQ(after.x - before.x, 100.0f);  // 100 wide x 2 x 0.5 to the right
    EXPECT_FLOAT_EQ(after.y - before.y, -40.0f);  // 40 high x 2 x 0.5 down
    EXPECT_EQ(b->object()->rect()->pivot(), (Vector2{0.5f, 0.5f}));
    b->TweenScaleInit();  // captured once
    EXPECT_EQ(b->transform()->localPosition(), after);
}

TEST_F(ButtonTest, OnePressStateForAllFingers) {
    ButtonComponent* b = MakeButton(Trigger::OnPress);
    Press(kOn, 0);
    Step(1, 0.25);
    Step(2, 0.25);
    Press(kOn, 1);  // a second finger restarts the hold time
    Step(1, 0.25);
    Step(3, 0.25);
    EXPECT_EQ(Fired(), 0);
    Release(kOn, 0);  // the first release ends the press
    Step(1, 0.25);
    Step(8, 0.25);
    EXPECT_EQ(Fired(), 0);
    EXPECT_FALSE(b->IsPointerDown());
}
