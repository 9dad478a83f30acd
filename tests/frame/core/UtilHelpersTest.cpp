// The view helpers on missing, inactive and destroyed targets, and the small
// engine and facade helpers beside them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "frame/cache/UtilApp.h"
#include "frame/core/IMstUnlockInfo.h"
#include "frame/core/UtilComponent.h"
#include "frame/core/UtilEngine.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;
using UC = UtilComponent;

class UtilHelpersTest : public FrameTest {};

// Every widget setter, applied to a live widget, to a widget on an inactive
// object, and to a destroyed one; also called with null.
TEST_F(UtilHelpersTest, WidgetSettersActOnLiveAndInactiveTargetsAndIgnoreMissingOnes) {
    struct Widgets {
        SceneObject* root;
        Text* label;
        Image* image;
        RawImage* raw;
        Slider* slider;
        InputField* input;
        SpriteRenderer* sprite;
    };
    auto make = [](const char* name) {
        SceneObject* root = SceneObject::CreateRect(name);
        Widgets w{root,
                  SceneObject::CreateRect("label", root)->AddComponent<Text>(),
                  SceneObject::CreateRect("image", root)->AddComponent<Image>(),
                  SceneObject::CreateRect("raw", root)->AddComponent<RawImage>(),
                  SceneObject::CreateRect("slider", root)->AddComponent<Slider>(),
                  SceneObject::CreateRect("input", root)->AddComponent<InputField>(),
                  SceneObject::Create("sprite", root)->AddComponent<SpriteRenderer>()};
        w.image->SetType(Image::Type::Filled);
        return w;
    };
    AssetRef<Texture2D> tex = Texture2D::Create(8, 4);
    auto apply = [&](const Widgets& w) {
        UC::SetLabel(w.label, "名前");
        UC::SetLabelColor(w.label, {1, 0, 0, 1});
        UC::SetInput(w.input, "入力");
        UC::SetSlider(w.slider, 0.25f);
        UC::SetImageFillAmount(w.image, 0.5f);
        UC::SetImage(w.image, tex);
        UC::SetRawImage(w.raw, tex, true);
        UC::SetGraphicAlpha(w.root, 0.5f);  // the whole tree
        UC::SetSpriteRendererAlpha(w.sprite, 0.25f);
        UC::SetActive(w.label, true);
    };
    Widgets live = make("Live");
    Widgets inactive = make("Inactive");
    inactive.root->SetActive(false);
    Widgets gone = make("Gone");
    gone.root->Destroy();
    apply(live);
    apply(inactive);
    apply(gone);
    for (const Widgets* w : {&live, &inactive}) {
        EXPECT_EQ(w->label->text(), "名前");
        EXPECT_FLOAT_EQ(w->label->color().r, 1);
        EXPECT_FLOAT_EQ(w->label->color().a, 0.5f);  // colour first, then the tree's alpha
        EXPECT_EQ(w->input->text(), "入力");
        EXPECT_FLOAT_EQ(w->slider->value(), 0.25f);
        EXPECT_FLOAT_EQ(w->image->fillAmount(), 0.5f);
        ASSERT_TRUE(w->image->sprite());
        EXPECT_FLOAT_EQ(w->image->sprite().Get()->rect().width, 8);
        EXPECT_FLOAT_EQ(w->raw->rectTransform()->sizeDelta().x, 8);
        EXPECT_FLOAT_EQ(w->sprite->color().a, 0.25f);
    }
    EXPECT_FALSE(inactive.root->activeSelf());  // setters never change visibility
    EXPECT_EQ(gone.label->text(), "");
    EXPECT_FLOAT_EQ(gone.slider->value(), 0);
    EXPECT_FALSE(gone.image->sprite());

    // Null targets of every form.
    UC::SetLabel(static_cast<Text*>(nullptr), "x");
    UC::SetLabel(static_cast<Text*>(nullptr), 5, true);
    UC::SetLabel(std::vector<Text*>{nullptr, live.label}, "配列");
    UC::SetGraphicColorKeepAlpha(static_cast<SceneObject*>(nullptr), {0, 0, 0, 1});
    UC::SetRendererAlpha(static_cast<SceneObject*>(nullptr), 0);
    UC::SetImage(nullptr, tex);
    UC::SetRawImage(nullptr, tex, true);
    UC::SetAnchor(nullptr, DEFINE_APP::UGUI::ANCHOR::UpperLeft, true);
    UC::SetSortingLayer(nullptr, DEFINE_APP::SORTING_LAYERS::Front);
    UC::SetGraphicPixelPerfect(nullptr);
    UC::ForceActive(nullptr);
    EXPECT_EQ(live.label->text(), "配列");
}

TEST_F(UtilHelpersTest, LabelNumbersColoursAnchorsAndSortingLayers) {
    SceneObject* root = SceneObject::CreateRect("Root");
    Text* label = root->AddComponent<Text>();
    UC::SetLabel(label, 1234567, false);
    EXPECT_EQ(label->text(), "1234567");
    UC::SetLabel(label, 1234567, true);
    EXPECT_EQ(label->text(), "1,234,567");
    UC::SetLabel(label, -1000, true);
    EXPECT_EQ(label->text(), "-1,000");

    SceneObject* hidden = SceneObject::CreateRect("Hidden", root);
    hidden->SetActive(false);
    Image* inner = hidden->AddComponent<Image>();
    inner->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    label->SetColor({1, 1, 1, 0.9f});
    UC::SetGraphicColorKeepAlpha(root, {1, 0, 0, 0});
    EXPECT_EQ(inner->color(), (Color{1, 0, 0, 0.4f}));  // inactive descendants too
    EXPECT_EQ(label->color(), (Color{1, 0, 0, 0.9f}));

    UC::SetAnchor(root->rect(), DEFINE_APP::UGUI::ANCHOR::UpperRight, false);
    EXPECT_EQ(root->rect()->anchorMin(), (Vector2{1, 1}));
    EXPECT_EQ(root->rect()->anchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(root->rect()->pivot(), (Vector2{0.5f, 0.5f}));
    UC::SetAnchor(root->rect(), Vector2{0, 0.5f}, true);
    EXPECT_EQ(root->rect()->pivot(), (Vector2{0, 0.5f}));

    SpriteRenderer* deep = SceneObject::Create("Deep", hidden)->AddComponent<SpriteRenderer>();
    UC::SetSortingLayer(root, DEFINE_APP::SORTING_LAYERS::SystemModal);
    EXPECT_EQ(deep->sortingLayerName(), "SystemModal");
}

TEST_F(UtilHelpersTest, ForceActiveShowsNothingAndNullOrInactiveCoversEveryCase) {
    SceneObject* parent = SceneObject::CreateRect("Parent");
    SceneObject* obj = SceneObject::CreateRect("Obj", parent);
    SceneObject* child = SceneObject::CreateRect("Child", obj);
    obj->SetActive(false);
    child->SetActive(false);
    EXPECT_TRUE(UtilEngine::IsNullOrInactive(nullptr));
    EXPECT_TRUE(UtilEngine::IsNullOrInactive(obj));
    EXPECT_TRUE(UtilEngine::IsNullOrInactive(child));  // active self? no; and parent inactive
    child->SetActive(true);
    EXPECT_TRUE(UtilEngine::IsNullOrInactive(child));  // inactive through its parent
    EXPECT_FALSE(UtilEngine::IsNullOrInactive(parent));

    child->SetActive(false);
    UC::ForceActive(obj);
    EXPECT_EQ(obj->parent(), UC::destroyTr());
    EXPECT_TRUE(obj->activeInHierarchy());
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FLOAT_EQ(child->transform()->lossyScale().x, 0);  // active, not drawn
    EXPECT_FALSE(Util::IsNullOrInactive(child));

    obj->Destroy();
    EXPECT_TRUE(UtilEngine::IsNullOrInactive(obj));
    UC::SetActive(obj, true);  // no-op on a destroyed object
}

TEST_F(UtilHelpersTest, SpacersShadersColoursDiffsAndTokens) {
    SceneObject* parent = SceneObject::CreateRect("Parent");
    Image* spacer = UtilEngine::MakeSpacer({40, 10}, parent, std::string("spacer"));
    EXPECT_EQ(spacer->object()->name(), "spacer");
    EXPECT_EQ(spacer->object()->parent(), parent);
    EXPECT_EQ(spacer->object()->rect()->sizeDelta(), (Vector2{40, 10}));
    EXPECT_FLOAT_EQ(spacer->transform()->localScale().x, 1);

    AssetRef<Material> material = Material::Create(MaterialEffects::kTint);
    UtilEngine::ResetShader(material.Get(), std::string("NoSuchShader"));
    EXPECT_EQ(material.Get()->effectName(), MaterialEffects::kTint);
    UtilEngine::ResetShader(material.Get(), std::string(MaterialEffects::kGrayScale));
    EXPECT_EQ(material.Get()->effectName(), MaterialEffects::kGrayScale);
    UtilEngine::ResetShader(material.Get());
    EXPECT_EQ(material.Get()->effectName(), MaterialEffects::kGrayScale);
    UtilEngine::ResetShader(nullptr);

    const Color cover = Util::ConvertColor(30, 60, 255);
    EXPECT_NEAR(cover.r, 30 / 255.0f, 1e-7f);
    EXPECT_NEAR(cover.g, 60 / 255.0f, 1e-7f);
    EXPECT_FLOAT_EQ(cover.b, 1);
    EXPECT_FLOAT_EQ(cover.a, 1);
    EXPECT_EQ(UtilEngine::AddVector({1, 2, 3}, {4, 5, 6}), (Vector3{5, 7, 9}));
    struct Diff {
        Vector2 diff, limit;
        bool over;
    };
    for (const Diff& d : {Diff{{110, 0}, {110, 60}, false}, Diff{{110.5f, 0}, {110, 60}, true},
                          Diff{{0, -61}, {110, 60}, true}, Diff{{-10, 10}, {110, 60}, false}})
        EXPECT_EQ(UC::CheckDiffSize(d.diff, d.limit), d.over) << d.diff.x << "," << d.diff.y;

    const std::string token = Util::GetTokenToken();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(token, Util::GetTokenToken());
    EXPECT_EQ(Util::GetMD5Value(std::string("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::GetMD5Value(std::string()), std::nullopt);
    EXPECT_EQ(Util::GetHighSpecFrameRate(), 60);
}

TEST_F(UtilHelpersTest, WaitForFpsAlwaysWaitsAFrameAndStopsAtItsLimit) {
    SceneObject* host = SceneObject::Create("Host");
    auto* behaviour = host->AddComponent<ContentsBehaviour>();
    struct Case {
        int32_t rate, maxFrames, frames;
    };
    // At 60 frames a second: a rate of 30 (or 0: half of 60) is met at once;
    // 120 never is, so the frame limit ends it, and a limit of 0 still waits one.
    for (const Case& c : {Case{0, 5, 1}, Case{30, 5, 1}, Case{120, 5, 5}, Case{120, 0, 1}}) {
        RoutineId id = behaviour->StartRoutine(UC::WaitForFPS(c.rate, c.maxFrames));
        int frames = 0;
        while (engine_->routines().IsRunning(id) && frames < 20) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.rate << " / " << c.maxFrames;
    }
}

TEST_F(UtilHelpersTest, UnlockMessagesPreferTheRowsOwnText) {
    struct Unlock : IMstUnlockInfo {
        Unlock(std::string m, std::string w) : message(std::move(m)), what(std::move(w)) {}
        std::string message, what;
        std::string releaseMessage() const override { return message; }
        std::string description() const override { return what; }
    };
    Unlock own("特別な解放", "キャラ");
    Unlock plain("", "キャラ");
    EXPECT_EQ(UtilApp::GetUnlockCharaReleaseMessage(&own), "特別な解放");
    EXPECT_EQ(UtilApp::GetUnlockCharaReleaseMessage(&plain), "キャラが解放されました。");
    EXPECT_EQ(UtilApp::GetUnlockCharaReleaseMessage(nullptr), "");
    EXPECT_EQ(UtilApp::GetUnlockCharaReleaseMessage(&own, 1), "特別な解放");
    EXPECT_EQ(UtilApp::GetUnlockCharaReleaseMessage(nullptr, 1), std::nullopt);
}

// The atlas forms work on any atlas image type; a fake shows the index rule.
TEST_F(UtilHelpersTest, AtlasFormsForwardAndGuardTheIndex) {
    struct FakeAtlas {
        std::vector<int> sprites{10, 11};
    };
    struct FakeUV {
        FakeAtlas atlas;
        std::string name;
        int shown = -1;
        bool isDestroyed() const { return false; }
        void setSpriteName(const std::string& n) { name = n; }
        void SetImageColor(Color) {}
        void SetImageFillAmount(float) {}
        FakeAtlas* spriteAtlas() { return &atlas; }
        void SetSprite(int s) { shown = s; }
    };
    FakeUV uv;
    UC::SetSpriteAtlasUV(&uv, "icon_01");
    EXPECT_EQ(uv.name, "icon_01");
    UC::SetSpriteAtlas(&uv, 1);
    EXPECT_EQ(uv.shown, 11);
    UC::SetSpriteAtlas(&uv, 2);
    UC::SetSpriteAtlas(&uv, -1);
    EXPECT_EQ(uv.shown, 11);
    UC::SetSpriteAtlasUV(static_cast<FakeUV*>(nullptr), "x");
}

}  // namespace
