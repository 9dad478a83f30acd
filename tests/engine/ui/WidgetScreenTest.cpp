// A screen with every widget kind: drawn to a PNG and compared with the
// checked-in image, then driven by injected touches. Text glyphs may differ
// slightly between font builds, so the comparison tolerates a few pixels.
// Run with APP_UPDATE_GOLDEN=1 to write the image anew (look at it first).

#include "BuildPaths.h"
#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/TextControls.h"

namespace {

// Makes a 16 x 16 board of 4-pixel squares. Integer division finds the square and the parity of
// the sum picks the colour: pixel (5, 0) gives 1 + 0 = 1, odd, so yellow, while (0, 0) gives blue.
AssetRef<Texture2D> Checker() {
    auto t = Texture2D::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t.Get()->mutableBuffer().at(x, y) =
                ((x / 4 + y / 4) % 2) ? Color32{240, 200, 60, 255} : Color32{60, 90, 200, 255};
    // Comes after the loop so that it covers every pixel written there.
    t.Get()->Apply();
    return t;
}

// Build makes the screen and fills in the pointers below, so it has to run before the test body
// uses any of them. Positions count from the centre of an 800 x 600 canvas with y pointing up,
// which is why the touches add 400 and 300 to the same numbers.
class WidgetScreenTest : public UiFixture {
protected:
    Text* Label(SceneObject* parent, const std::string& s, Vector2 pos, Vector2 size, int fontSize = 20,
                TextAnchor a = TextAnchor::MiddleCenter, Color c = {0.1f, 0.1f, 0.15f, 1}) {
        Text* t = Box("Text", parent, pos, size)->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        t->SetAlignment(a);
        t->SetColor(c);
        // Labels lie on top of the controls they describe. Leaving them out of hit testing lets a
        // touch at the centre of a control land on the control's own image.
        t->SetRaycastTarget(false);
        return t;
    }
    void Build() {
        Image* bg = ImageAt("Background", nullptr, {0, 0}, {800, 600});
        bg->SetColor({0.93f, 0.94f, 0.97f, 1});
        bg->SetRaycastTarget(false);
        Text* title = Label(canvasObject, "ウィジェット <color=#D03030>一覧</color> <b>Widgets</b> <size=16>★</size>",
                            {0, 265}, {760, 50}, 30);
        auto* o = title->object()->AddComponent<Outline>();
        o->SetEffectColor({1, 1, 1, 1});

        // Buttons.
        Image* b1 = ImageAt("Button", nullptr, {-280, 180}, {180, 56});
        b1->SetColor({0.3f, 0.55f, 0.95f, 1});
        button = b1->object()->AddComponent<Button>();
        // The listener captures the fixture by pointer, so it must not fire after the fixture is
        // gone.
        button->onClick.AddListener([this] { ++clicks; });
        Label(b1->object(), "決定", {0, 0}, {180, 56}, 24, TextAnchor::MiddleCenter, Color::white());
        Image* b2 = ImageAt("Disabled", nullptr, {-80, 180}, {180, 56});
        b2->SetColor({0.3f, 0.55f, 0.95f, 1});
        // Has the same colour and size as the first button, so the interactable flag is what sets
        // the two apart, both in the picture and in the tap check.
        b2->object()->AddComponent<Button>()->SetInteractable(false);
        Label(b2->object(), "Disabled", {0, 0}, {180, 56}, 20, TextAnchor::MiddleCenter, Color::white());

        // Toggles in a group.
        auto* group = canvasObject->AddComponent<ToggleGroup>();
        for (int i = 0; i < 2; ++i) {
            // The boxes sit at x = 120 and 120 + 140 = 260; the test taps the second one by that
            // number.
            Image* box = ImageAt("Toggle" + std::to_string(i), nullptr, {120.0f + i * 140, 180}, {36, 36});
            box->SetColor({0.8f, 0.8f, 0.85f, 1});
            auto* t = box->object()->AddComponent<Toggle>();
            Image* mark = ImageAt("Checkmark", box->object(), {0, 0}, {22, 22});
            mark->SetColor({0.15f, 0.65f, 0.3f, 1});
            mark->SetRaycastTarget(false);
            t->SetGraphic(mark);
            t->SetGroup(group);
            Label(box->object(), i == 0 ? "左" : "右", {50, 0}, {60, 36}, 22);
            toggles[i] = t;
        }
        // Switched on after both toggles have joined the group, so the later tap on the second has
        // a lit partner to turn off.
        toggles[0]->SetIsOn(true);

        // Slider with fill and handle.
        Image* track = ImageAt("Slider", nullptr, {-180, 90}, {360, 16});
        track->SetColor({0.75f, 0.75f, 0.8f, 1});
        slider = track->object()->AddComponent<Slider>();
        SceneObject* fillArea = Box("Fill Area", track->object(), {0, 0}, {0, 0});
        // Anchors at opposite corners with a zero size make the area exactly as large as the
        // track. The handle area, the viewport and the sliding area use the same trick.
        fillArea->rect()->SetAnchorMin({0, 0});
        fillArea->rect()->SetAnchorMax({1, 1});
        Image* fill = ImageAt("Fill", fillArea, {0, 0}, {0, 0});
        fill->SetColor({0.95f, 0.55f, 0.2f, 1});
        fill->SetRaycastTarget(false);
        slider->fillRect = fill->object()->rect();
        SceneObject* handleArea = Box("Handle Area", track->object(), {0, 0}, {0, 0});
        handleArea->rect()->SetAnchorMin({0, 0});
        handleArea->rect()->SetAnchorMax({1, 1});
        Image* handle = ImageAt("Handle", handleArea, {0, 0}, {24, 32});
        handle->SetColor({0.2f, 0.2f, 0.25f, 1});
        handle->SetRaycastTarget(false);
        slider->handleRect = handle->object()->rect();
        // Set once both rectangles are assigned, so the fill and the handle can follow the value.
        // 0.3 of the 360-pixel track is 108 pixels from its left end.
        slider->SetValue(0.3f);

        // Radial fill and raw image.
        Image* radial = ImageAt("Radial", nullptr, {120, 90}, {80, 80});
        radial->SetColor({0.85f, 0.2f, 0.5f, 1});
        radial->SetType(Image::Type::Filled);
        radial->SetFillMethod(Image::FillMethod::Radial360);
        radial->SetFillOrigin(2);
        // A part-way amount shows that the fill is cut: 0.7 of a full turn is 252 degrees.
        radial->SetFillAmount(0.7f);
        auto* raw = Box("RawImage", nullptr, {260, 90}, {80, 80})->AddComponent<RawImage>();
        raw->SetTexture(Checker());

        // Scroll view with a vertical list and a bar.
        Image* view = ImageAt("Scroll View", nullptr, {-200, -140}, {300, 220});
        view->SetColor({1, 1, 1, 1});
        scroll = view->object()->AddComponent<ScrollRect>();
        SceneObject* vp = Box("Viewport", view->object(), {0, 0}, {0, 0});
        vp->rect()->SetAnchorMin({0, 0});
        vp->rect()->SetAnchorMax({1, 1});
        vp->AddComponent<RectMask2D>();
        SceneObject* content = Box("Content", vp, {0, 0}, {280, 10});
        content->rect()->SetAnchorMin({0, 1});
        content->rect()->SetAnchorMax({0, 1});
        // Anchor and pivot are both the top left corner, so the content grows downwards from the
        // top of the viewport as its height changes.
        content->rect()->SetPivot({0, 1});
        auto* list = content->AddComponent<VerticalLayoutGroup>();
        list->padding = {6, 6, 6, 6};
        list->spacing = 6;
        list->childControlWidth = true;
        list->childForceExpandHeight = false;
        // Replaces the starting height of 10. Eight rows of 40, seven gaps of 6 and padding of 12
        // make 374, more than the 220-pixel view, so there is something to scroll.
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 8; ++i) {
            Image* row = ImageAt("Row" + std::to_string(i), content, {0, 0}, {100, 40});
            row->SetColor(i % 2 ? Color{0.86f, 0.9f, 0.98f, 1} : Color{0.8f, 0.85f, 0.95f, 1});
            row->object()->AddComponent<LayoutElement>()->preferredHeight = 40;
            Label(row->object(), "項目 " + std::to_string(i + 1), {0, 0}, {200, 40}, 20, TextAnchor::MiddleLeft);
        }
        scroll->content = content->rect();
        scroll->viewport = vp->rect();
        scroll->horizontal = false;
        // A child of the view, not of the viewport, so the mask does not clip it. Its left edge is
        // at 160 - 7 = 153, just outside the view's half width of 150.
        Image* barBg = ImageAt("Scrollbar", view->object(), {160, 0}, {14, 220});
        barBg->SetColor({0.85f, 0.85f, 0.88f, 1});
        auto* bar = barBg->object()->AddComponent<Scrollbar>();
        bar->direction = Scrollbar::Direction::BottomToTop;
        SceneObject* slide = Box("Sliding Area", barBg->object(), {0, 0}, {0, 0});
        slide->rect()->SetAnchorMin({0, 0});
        slide->rect()->SetAnchorMax({1, 1});
        Image* barHandle = ImageAt("Handle", slide, {0, 0}, {0, 0});
        barHandle->SetColor({0.45f, 0.45f, 0.5f, 1});
        bar->handleRect = barHandle->object()->rect();
        scroll->SetVerticalScrollbar(bar);

        // Input field, dropdown, a faded group.
        Image* field = ImageAt("InputField", nullptr, {190, -60}, {300, 44});
        input = field->object()->AddComponent<InputField>();
        input->textComponent = Label(field->object(), "", {0, 0}, {280, 44}, 20, TextAnchor::MiddleLeft);
        Text* ph = Label(field->object(), "名前を入力…", {0, 0}, {280, 44}, 20, TextAnchor::MiddleLeft,
                         {0.5f, 0.5f, 0.55f, 1});
        input->placeholder = ph;
        input->characterLimit = 10;
        Image* dd = ImageAt("Dropdown", nullptr, {190, -130}, {300, 44});
        dd->SetColor({0.97f, 0.97f, 0.9f, 1});
        dropdown = dd->object()->AddComponent<Dropdown>();
        // Starts empty; the dropdown writes the chosen option's text here, which the last check
        // reads.
        dropdown->captionText = Label(dd->object(), "", {0, 0}, {280, 44}, 20, TextAnchor::MiddleLeft);
        dropdown->AddOptions({"オプション A", "オプション B", "Option C"});
        SceneObject* faded = Box("Faded", nullptr, {190, -220}, {300, 60});
        // The alpha sits on the parent, so it fades the panel and its label together.
        faded->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
        Image* fimg = ImageAt("Panel", faded, {0, 0}, {300, 60});
        fimg->SetColor({0.1f, 0.6f, 0.5f, 1});
        Label(faded, "CanvasGroup α 0.4", {0, 0}, {300, 60}, 20, TextAnchor::MiddleCenter, Color::white());
    }

    PixelBuffer Render() {
        PixelBuffer screen(800, 600, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        return screen;
    }

    Button* button = nullptr;
    Toggle* toggles[2] = {};
    Slider* slider = nullptr;
    ScrollRect* scroll = nullptr;
    InputField* input = nullptr;
    Dropdown* dropdown = nullptr;
    int clicks = 0;
};

TEST_F(WidgetScreenTest, RendersEveryWidgetKindAndTakesInjectedTouches) {
    Build();
    // Build only sets objects up. These frames run before drawing so that the list layout and the
    // size fitter can take effect.
    Frame(2);
    // Taken before any touch, so the image shows the starting state: first toggle on, slider at
    // 0.3, list at the top, dropdown closed.
    const PixelBuffer image = Render();
    namespace fs = std::filesystem;
    const fs::path golden = fs::path(APP_SOURCE_DIR) / "tests/engine/ui/golden/widgets.png";
    const fs::path actual = fs::path(APP_BINARY_DIR) / "golden-actual" / "widgets.png";
    fs::create_directories(actual.parent_path());
    // Written before the comparison, so the picture is there to look at when the check fails.
    ImageCodec::WritePngFile(image, actual.string());
    // Only the variable's presence counts, so a value of 0 also rewrites the image. The touch
    // checks below still run in this mode.
    if (std::getenv("APP_UPDATE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        ImageCodec::WritePngFile(image, golden.string());
    } else {
        // A missing image ends the test here, before any touch is tried.
        ASSERT_TRUE(fs::exists(golden)) << "run with APP_UPDATE_GOLDEN=1 to make " << golden;
        // The screen has 480000 pixels, so the limit of 4000 below lets fewer than one in a
        // hundred differ.
        const PixelBuffer expected = ImageCodec::ReadFile(golden.string());
        // Glyph edges may move by a pixel between font builds.
        EXPECT_LE(CountDifferentPixels(image, expected, 8), 4000u) << "actual image in " << actual;
    }

    InputInjector in(engine);
    in.Tap({400 - 280, 300 + 180});
    EXPECT_EQ(clicks, 1);
    in.Tap({400 - 80, 300 + 180});  // the disabled button
    EXPECT_EQ(clicks, 1);
    in.Tap({400 + 260, 300 + 180});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The track runs from x = -360 to 0 on the canvas. The drag ends at -180 + 126 = -54, and 306
    // / 360 = 0.85. Moving or resizing the slider means working this out again.
    in.Drag({400 - 180, 300 + 90}, {400 - 180 + 126, 300 + 90}, 4);  // to 0.85 of the track
    EXPECT_NEAR(slider->value(), 0.85f, 0.01f);
    // Pulls the list up by 100 pixels while staying inside the view. Position 1 is the top, so any
    // lasting scroll gives less than 1, and the check after 30 more steps does not depend on the
    // exact distance.
    in.Drag({400 - 200, 300 - 140}, {400 - 200, 300 - 40}, 5);
    in.Step(30);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
    // The tap gives the field focus, which the typed text needs; the step afterwards lets the
    // field take the text in.
    in.Tap({400 + 190, 300 - 60});
    Input::instance().TypeText("テスト");
    in.Step();
    EXPECT_EQ(input->text(), "テスト");
    in.Tap({400 + 190, 300 - 130});
    // Stops the test if the list did not open, since the next tap would then hit whatever lies
    // beneath.
    ASSERT_TRUE(dropdown->IsExpanded());
    // From the dropdown's centre, 22 reaches its bottom edge, 40 skips the first item and 20 goes
    // to the middle of the second. That point is also over the faded panel, so the open list has
    // to win the touch.
    in.Tap({400 + 190, 300 - 130 - 22 - 40 - 20});  // the second item
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text(), "オプション B");
}

}  // namespace
