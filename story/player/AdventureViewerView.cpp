// The story viewer's drawn view: stage layers, message window, side menu,
// fades, end marks, title and backlog at the 1200 × 750 base.

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/image/GameImageView.h"
#include "story/player/AdventureActors.h"
#include "story/player/AdventureConfig.h"
#include "story/player/AdventureLog.h"
#include "story/player/AdventureStartPerformer.h"
#include "story/player/AdventureViewer.h"
#include "story/player/AdventureBalloonPerformer.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/effect/FadeImage.h"
#include "ui/text/UguiTypewriterAnimation.h"

using namespace CardViewKit;

namespace {

// Positions in this view count from the centre, so at this size the visible range is x -600 to 600
// and y -375 to 375. The fixed numbers in Build are chosen against those limits.
constexpr float kW = 1200;
constexpr float kH = 750;
constexpr Color kWindow{0.1f, 0.1f, 0.16f, 0.86f};
constexpr Color kMenu{0.3f, 0.27f, 0.42f, 1};
constexpr Color kGlow{1.0f, 0.85f, 0.3f, 1};
constexpr Color kLit{0.2f, 0.4f, 0.75f, 1};

SceneObject* Layer(const std::string& name, SceneObject* parent) { return Fill(name, parent); }

// Makes one black cover that fills its parent. It is no raycast target, so taps reach what lies
// beneath it. The cutout effect named in its material is the one RegisterTemplates registers.
FadeImage* FadeCover(const std::string& name, SceneObject* parent) {
    SceneObject* o = Fill(name, parent);
    auto* fade = o->AddComponent<FadeImage>();
    fade->SetColor(Color{0, 0, 0, 1});
    fade->SetRaycastTarget(false);
    fade->SetMaterial(Material::Create(FadeImage::kCutoutEffect));
    return fade;
}

// The view and the RawImage it loads into share one object here, so switching that object off
// stops both. The background layers in Build split them over two objects instead.
GameImageView* ImageView(const std::string& name, SceneObject* parent, float w, float h) {
    SceneObject* o = Box(name, parent, 0, 0, w, h);
    auto* raw = o->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    auto* view = o->AddComponent<GameImageView>();
    view->targetTexture = Handle<RawImage>(raw);
    view->isLoadingHide = false;
    return view;
}

// Builds one menu button and returns its handles by value; openPos, closePos and glow keep their
// defaults. The root's own image is fully transparent but is a raycast target, which gives the
// whole 120 × 56 area to the tap.
AdventureViewer::ButtonSettings SideButton(SceneObject* parent, const std::string& name, const std::string& caption,
                                           float x, float y) {
    AdventureViewer::ButtonSettings b;
    SceneObject* root = Box(name, parent, x, y, 120, 56);
    Image* plate = root->AddComponent<Image>();
    plate->SetColor(Color{0, 0, 0, 0});
    plate->SetRaycastTarget(true);
    auto* button = root->AddComponent<ButtonComponent>();
    b.rtRoot = Handle<SceneObject>(root);
    b.btn = Handle<ButtonComponent>(button);
    b.imgOff = Panel("ImgOff", root, 0, 0, 120, 56, kMenu);
    // Created after ImgOff and before the caption, so when active it hides the normal plate and
    // still leaves the text on top. The 112 × 48 plate inside it leaves a glowing rim of 4 on
    // every side.
    b.imgEffect = Panel("ImgEffect", root, 0, 0, 120, 56, kGlow);
    // The lit button's glow pulses round a plate of its own, which keeps the
    // white caption on a dark ground while the glow fades in and out.
    Panel("ImgEffectPlate", b.imgEffect.Get()->object(), 0, 0, 112, 48, kLit);
    // Starts unlit. The inner plate is a child, so it goes off and on together with the glow.
    b.imgEffect.Get()->object()->SetActive(false);
    Label("Caption", root, 0, 0, 116, 56, caption, 20, Color::white());
    return b;
}

}  // namespace

// Builds the tree from back to front, because later siblings draw over earlier ones and take taps
// first: stage, tap area, interface, full cover, title. Moving a block changes what covers what.
// Several vectors are read by enum value, so their push order matters too. The returned component
// belongs to the new root object; the caller does not own it.
AdventureViewer* AdventureViewer::Build(SceneObject* parent) {
    SceneObject* root = Fill("AdventureViewer", parent);
    auto* v = root->AddComponent<AdventureViewer>();

    // The scene camera is a pose, not a drawer: the stage moves against it.
    SceneObject* camera = Box("CameraSceneShaker", root, 0, 0, 1, 1);
    v->cameraSceneShaker = Handle<SceneObject>(camera);
    // A child of the shaker, so an offset put on the outer object adds to the inner one's pose
    // without overwriting it.
    SceneObject* cameraScene = Box("CameraScene", camera, 0, 0, 1, 1);
    v->cameraScene = Handle<SceneObject>(cameraScene);
    v->sceneRenderer = Handle<AdventureSceneRenderer>(cameraScene->AddComponent<AdventureSceneRenderer>());

    SceneObject* stage = Fill("Stage", root);
    v->stage = Handle<SceneObject>(stage);
    Panel("Backdrop", stage, 0, 0, kW, kH, Color{0.05f, 0.05f, 0.08f, 1});
    SceneObject* bg = Layer("CanvasBg", stage);
    v->canvasBg = Handle<SceneObject>(bg);
    // A layer draws once a picture has loaded into it.
    for (int i = 0; i < 3; ++i) {
        // The view sits on the outer box, which stays active, while the picture it fills is a
        // separate child that starts inactive.
        SceneObject* o = Box("ImgViewBg" + std::to_string(i), bg, 0, 0, kW, kH);
        SceneObject* picture = Fill("Picture", o);
        auto* raw = picture->AddComponent<RawImage>();
        raw->SetRaycastTarget(false);
        picture->SetActive(false);
        auto* layer = o->AddComponent<GameImageView>();
        layer->targetTexture = Handle<RawImage>(raw);
        layer->isLoadingHide = false;
        v->imgViewBg.emplace_back(layer);
    }
    SceneObject* images = Layer("ObjImageParent", stage);
    v->objImageParent = Handle<SceneObject>(images);
    // First entry, matching FADE_LAYER_TYPE::BG. It lies above the backgrounds and images but
    // below the actors, so they stay visible when it covers the rest.
    v->fadeImages.emplace_back(FadeCover("FadeBg", stage));
    SceneObject* chara = Layer("CanvasCharacter", stage);
    v->canvasCharacter = Handle<SceneObject>(chara);
    // A 1 × 1 origin for the actors, not a visible area. At y -375, half of kH below the centre,
    // it sits on the lower edge of the stage.
    SceneObject* actors = Box("TrCharacterParent", chara, -500, -375, 1, 1);
    v->trCharacterParent = Handle<SceneObject>(actors);
    v->fadeImages.emplace_back(FadeCover("FadeCharacter", stage));
    for (int i = 0; i < 3; ++i) {
        // Made after the fade covers, yet still drawn below them, because the parent layer took
        // its place among the stage's children earlier.
        GameImageView* image = ImageView("ImageView" + std::to_string(i), images, 640, 400);
        image->object()->SetActive(false);
    }

    // The full-screen tap area lies under the interface, so the menu and
    // the window's own buttons take their taps first.
    SceneObject* screen = Fill("BtnScreen", root);
    Image* hit = screen->AddComponent<Image>();
    hit->SetColor(Color{0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    auto* screenButton = screen->AddComponent<ButtonComponent>();
    screenButton->isAutoTweenScale = false;
    v->btnScreen = Handle<ButtonComponent>(screenButton);
    SceneObject* ui = Layer("CanvasUi", root);
    v->uiTweenGroup = Handle<CanvasGroup>(ui->AddComponent<CanvasGroup>());

    // With a height of 210 round y -262 the window spans -367 to -157, which leaves 8 above the
    // screen's lower edge.
    SceneObject* window = Box("ObjAdventureUi", ui, 0, -262, 1120, 210);
    v->objAdventureUi = Handle<SceneObject>(window);
    // A second group inside the one on CanvasUi, so the message window can fade alone while the
    // outer group still acts on the whole interface.
    v->messageWindowCanvasGroup = Handle<CanvasGroup>(window->AddComponent<CanvasGroup>());
    Panel("Window", window, 0, 0, 1120, 210, kWindow);
    // The name on its plate; a narration line (no name) shows neither.
    SceneObject* plate = Panel("NamePlate", window, -400, 116, 300, 50, Color{0.98f, 0.96f, 0.92f, 1})->object();
    v->textName = Label("TextName", plate, 0, 0, 280, 46, "", 26, kInk);
    plate->SetActive(false);
    v->textName.Get()->SetSupportRichText(true);
    Text* message = Label("TextMessage", window, 0, -6, 1040, 170, "", 28, Color::white(), TextAnchor::UpperLeft);
    message->SetSupportRichText(true);
    auto* typer = window->AddComponent<UguiTypewriterAnimation>();
    typer->attachUguiText = Handle<Text>(message);
    v->uguiTypewriter = Handle<UguiTypewriterAnimation>(typer);
    SceneObject* arrowRoot = Box("ObjArrowRoot", window, 520, -70, 40, 40);
    v->objArrowRoot = Handle<SceneObject>(arrowRoot);
    v->objArrow = Handle<SceneObject>(Label("ObjArrow", arrowRoot, 0, 0, 40, 40, "▼", 26, kGlow)->object());
    // Parented to the window and added last, so it covers the name, message and arrow but not the
    // side menu. It must be the third entry, FADE_LAYER_TYPE::UI_WINDOW.
    v->fadeImages.emplace_back(FadeCover("FadeUiWindow", window));

    SceneObject* menu = Box("ObjSideMenu", ui, 520, 330, 140, 60);
    v->objSideMenu = Handle<SceneObject>(menu);
    struct Side {
        const char* name;
        const char* caption;
        float y;
    };
    // OPEN and CLOSE share the top place; the others open downwards.
    const Side sides[] = {{"BtnOpen", "メニュー", 0},    {"BtnClose", "閉じる", 0},    {"BtnConfig", "設定", -64},
                          {"BtnHideUi", "非表示", -128}, {"BtnLog", "ログ", -192},     {"BtnAuto", "オート", -256},
                          {"BtnFast", "早送り", -320},   {"BtnSkip", "スキップ", -384}};
    // button() indexes this vector with SIDE_MENU_BUTTON_TYPE, so the rows must keep the enum's
    // order: BtnHideUi is FULL_SCREEN (3) and BtnSkip is MESSAGE_SKIP (7). A step of 64 leaves 8
    // between buttons 56 high. The last one, at 330 - 384 = -54, ends at -82, clear of the message
    // window's top at -157.
    for (const Side& s : sides) v->buttonSettings.push_back(SideButton(menu, s.name, s.caption, 0, s.y));
    // This badge and the next share one place; messagePlayMode holds a single mode, so they stand
    // for states that exclude each other.
    v->objAuto = Handle<SceneObject>(Badge("ObjAuto", ui, -500, 330, 140, 40, "AUTO", Color{0.3f, 0.6f, 0.9f, 1}, 20));
    v->objFast = Handle<SceneObject>(Badge("ObjFast", ui, -500, 330, 140, 40, "FAST", Color{0.9f, 0.5f, 0.2f, 1}, 20));

    SceneObject* log = Fill("AdventureLogListView", ui);
    auto* logView = log->AddComponent<AdventureLogListView>();
    Panel("Back", log, 0, 0, kW, kH, Color{0.05f, 0.05f, 0.1f, 0.92f}, true);
    Label("Title", log, 0, 335, 600, 60, "ログ", 32, Color::white());
    SceneObject* area = Box("ScrollView", log, 0, -30, 1040, 620);
    // Clips the rows to the 1040 × 620 area, which spans y -340 to 280 and so stays below the
    // title.
    area->AddComponent<RectMask2D>();
    // An invisible hit surface, so a drag that starts between rows still reaches the ScrollRect on
    // this object.
    Image* areaHit = area->AddComponent<Image>();
    areaHit->SetColor(Color{0, 0, 0, 0});
    areaHit->SetRaycastTarget(true);
    SceneObject* content = Box("Content", area, 0, 0, 1040, 10);
    // Anchors and pivot sit at the top centre, so a change of height extends the content downwards
    // and the first row keeps its place. The height of 10 is just a starting value.
    content->rect()->SetAnchorMin({0.5f, 1});
    content->rect()->SetAnchorMax({0.5f, 1});
    content->rect()->SetPivot({0.5f, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* scroll = area->AddComponent<ScrollRect>();
    scroll->content = content->rect();
    scroll->horizontal = false;
    logView->scrollRect = Handle<ScrollRect>(scroll);
    logView->content = Handle<SceneObject>(content);
    logView->btnBack = Handle<ButtonComponent>(
        FlatButton("BtnBack", log, -500, 335, 160, 56, "戻る", Color{0.45f, 0.45f, 0.52f, 1}, 22));
    log->SetActive(false);
    v->logListView = Handle<AdventureLogListView>(logView);

    // The order follows END_SCENE_TYPE: CONTINUE is 0 and END is 1. Both marks use the same place.
    v->objEnd.emplace_back(Badge("ObjEndContinue", ui, 0, 60, 420, 90, "つづく", Color{0.3f, 0.27f, 0.42f, 0.95f}, 40));
    v->objEnd.emplace_back(Badge("ObjEndEnd", ui, 0, 60, 420, 90, "おわり", Color{0.55f, 0.2f, 0.3f, 0.95f}, 40));
    // Fourth entry, FADE_LAYER_TYPE::UI_ALL. As a child of the root placed after CanvasUi, it
    // covers the stage, the window, the menu and the log, while the title parts added below still
    // draw above it.
    v->fadeImages.emplace_back(FadeCover("FadeUiAll", root));

    // The title: a cover until the scene may start, then the clip.
    SceneObject* cover = Panel("ObjStartBg", root, 0, 0, kW, kH, Color{0, 0, 0, 1}, true)->object();
    cover->SetActive(false);
    v->objStartBg = Handle<SceneObject>(cover);
    // Added after the black cover so that the title shows over it. The performer, the clip and the
    // canvas group share this object, so its active flag switches them together.
    SceneObject* title = Fill("ObjPerformerActivator", root);
    auto* performer = title->AddComponent<AdventureStartPerformer>();
    auto* clip = title->AddComponent<AdventureStartClip>();
    clip->performer = Handle<AdventureStartPerformer>(performer);
    clip->group = Handle<CanvasGroup>(title->AddComponent<CanvasGroup>());
    Panel("Plate", title, 0, 0, kW, 220, Color{0.06f, 0.05f, 0.12f, 0.9f});
    performer->numberText = Label("NumberText", title, 0, 45, 1000, 50, "", 30, kGlow);
    performer->titleText = Label("TitleText", title, 0, -25, 1000, 70, "", 44, Color::white());
    title->SetActive(false);
    v->objPerformerActivator = Handle<SceneObject>(title);
    v->startPerformer = Handle<AdventureStartPerformer>(performer);
    // Stores only the template's path; Build creates no balloon.
    v->balloonTemplate = AdventureBalloonPerformer::kTemplatePath;
    return v;
}

// Covers what the viewer creates by name or path. The cutout effect is registered without the
// registry argument, while the actor, balloon and settings modal templates go into the registry
// passed in.
void AdventureViewer::RegisterTemplates(TemplateRegistry& templates) {
    FadeImage::RegisterCutoutEffect();
    ActorCharaDataView::RegisterTemplate(templates);
    AdventureBalloonPerformer::RegisterTemplate(templates);
    AdventureConfigModalController::RegisterTemplate(templates);
}
