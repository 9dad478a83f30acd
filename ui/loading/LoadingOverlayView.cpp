/*
 * Builds the loading screen's object tree in code, feeds it from a progress source and shows or
 * hides it on request. LoadingOverlayView stores the wanted parts and the source; its Ensure()
 * makes the tree through the registered template when a view is needed and none is alive, then
 * replays both onto it. The builder functions hand widgets to their owning components as Handles,
 * and ShowParts() later switches those objects and starts the slideshows. The progress views
 * refresh themselves on each update.
 */
#include "ui/loading/LoadingOverlayView.h"

#include "base/AppDebug.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "ui/basic/TimeMeasurement.h"
#include "ui/loading/LoadingSlideshows.h"

// ---- progress views ----

void LoadingProgressViewComponent::UpdateView() {
    if (texts.accessProgress == nullptr) return;
    texts.UpdateView();
    UtilComponent::SetLabel(txtCount.Get(), texts.txtCount);
    UtilComponent::SetLabel(txtPercentTotal.Get(), texts.txtPercentTotal);
    UtilComponent::SetSlider(sliderTotal.Get(), texts.sliderValue);
    UtilComponent::SetImageFillAmount(fillTotal.Get(), texts.sliderValue);
}

bool CustomLoadingProgressView::isAccessProgress() const {
    // A missing source counts as no progress and is tested first, so totalCount() is not called on
    // null. With the default minimum of 2, one file gives false and two give true.
    return texts.accessProgress != nullptr && texts.accessProgress->totalCount() >= multiAccessMinCount;
}

void CustomLoadingProgressView::Init(const IAccessProgress* source) {
    // The caption is written here because UpdateView() returns before its own caption code while
    // there are too few files. The dots are not cleared, so binding again carries on from the
    // string reached.
    UtilComponent::SetLabel(txtNowLoading.Get(), std::string(TXT_NOW_LOADING) + nowLoadingDotTxt);
    LoadingProgressViewComponent::Init(source);
}

void CustomLoadingProgressView::UpdateView() {
    const bool show = isAccessProgress();
    // The wrap is switched before the early return, so it also disappears when the total falls
    // below the minimum. Comparing with activeSelf() avoids a SetActive() call on every update.
    // The caption sits outside the wrap and stays visible.
    if (SceneObject* wrap = objAccessProgressWrap.Get(); wrap != nullptr && wrap->activeSelf() != show)
        wrap->SetActive(show);
    if (!show) return;
    TimeMeasurement& clock = TimeMeasurement::instance();
    const std::string key = "CustomLoadingProgressView";
    // The timer is looked up by key in a shared clock, so all views of this class share one timer,
    // and whichever sees it pass first resets it.
    if (clock.CheckTime(key) > 1.0f) {
        clock.Reset(key);
        nowLoadingDotTxt += ".";
        if (nowLoadingDotTxt.size() >= 4) nowLoadingDotTxt = ".";
        UtilComponent::SetLabel(txtNowLoading.Get(), std::string(TXT_NOW_LOADING) + nowLoadingDotTxt);
    }
    LoadingProgressViewComponent::UpdateView();
}

// ---- the overlay view ----

void LoadingViewController::ShowParts(const LoadingParts& parts) {
    UtilComponent::SetActive(objCollider.Get(), parts.collider);
    UtilComponent::SetActive(objGlay.Get(), parts.glay);
    UtilComponent::SetActive(objLoaing.Get(), parts.loading);
    for (const Handle<SceneObject>& bg : loadingBg) UtilComponent::SetActive(bg.Get(), parts.bg);
    if (LoadingCharaDataView* chara = loadingCharaDataView.Get()) {
        UtilComponent::SetActive(chara, parts.chara);
        // Init() gets the flag too and returns at once on false, so a hidden slideshow keeps its
        // list and position. On true it restarts the timing, and only the first such call fills
        // the list.
        chara->Init(parts.chara);
    }
    if (LoadingItemView* item = loadingItemView.Get()) {
        UtilComponent::SetActive(item, parts.item);
        item->Init(parts.item);
    }
}

void LoadingViewController::BindProgress(const IAccessProgress* source) {
    // Init() is virtual, so the custom view also writes its caption here. The source is passed as
    // a plain pointer and must outlive the views that read it.
    for (const Handle<LoadingProgressViewComponent>& v : loadingProgressView)
        if (LoadingProgressViewComponent* p = v.Get()) p->Init(source);
}

namespace {

constexpr Color kVeil{0, 0, 0, 0.5f};
constexpr Color kBackdrop{0.08f, 0.07f, 0.12f, 1};
constexpr Color kPanel{0.16f, 0.14f, 0.22f, 0.92f};

Text* Label(ObjectBuilder parent, const char* name, const std::string& text, int size, Vector2 at, Vector2 box,
            TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = nullptr;
    parent.Child(name).Size(box.x, box.y).At(at.x, at.y).Add<Text>(&t);
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(Color::white());
    // Labels never lose a line to a box a little too short for its font.
    t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    return t;
}

// The image gets a colour but no sprite. An alpha of 0 still gives touches something to hit, which
// the swipe area and the blocker rely on.
Image* Fill(ObjectBuilder o, Color c) {
    Image* image = nullptr;
    o.Add<Image>(&image);
    image->SetColor(c);
    return image;
}

ButtonComponent* Arrow(ObjectBuilder parent, const char* name, const char* glyph, float x) {
    ObjectBuilder b = parent.Child(name).Size(80, 80).At(x, 0);
    Fill(b, {1, 1, 1, 0.25f});
    Label(b, "Glyph", glyph, 40, {0, 0}, {80, 80});
    ButtonComponent* button = nullptr;
    b.Add<ButtonComponent>(&button);
    return button;
}

GameImageView* Picture(ObjectBuilder o) {
    RawImage* raw = nullptr;
    o.Add<RawImage>(&raw);
    GameImageView* view = nullptr;
    o.Add<GameImageView>(&view);
    view->targetTexture = Handle<RawImage>(raw);
    return view;
}

PageDot* Dots(ObjectBuilder parent, float y) {
    ObjectBuilder row = parent.Child("PageDot").Size(400, 20).At(0, y);
    PageDot* dots = nullptr;
    row.Add<PageDot>(&dots);
    row.Add<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        // With child control and expansion off, each dot keeps its own 14 by 14 size. Twelve dots
        // with eleven gaps of 10 take 168 + 110 = 278 of the row's 400.
        g.spacing = 10;
        g.childAlignment = TextAnchor::MiddleCenter;
        g.childControlWidth = g.childControlHeight = false;
        g.childForceExpandWidth = g.childForceExpandHeight = false;
    });
    ObjectBuilder original = row.Child("Dot").Size(14, 14);
    original.Add<Image>();
    original.Add<SpriteAtlasUV>();
    dots->objOriginalDot = original;
    dots->pageDotOnName = "dot_on";
    dots->pageDotOffName = "dot_off";
    return dots;
}

LoadingItemView* BuildItemView(ObjectBuilder parent) {
    ObjectBuilder root = parent.Child("LoadingItemView").Stretch();
    LoadingItemView* v = nullptr;
    root.Add<LoadingItemView>(&v);
    v->bgImageView = Handle<GameImageView>(Picture(root.Child("Bg").Stretch()));
    ObjectBuilder window = root.Child("Window").Size(900, 520).At(0, 20);
    Fill(window, kPanel);
    // Left, Center and Right are empty markers whose positions Slide() reads. They share the
    // picture's height of 60, so it moves level. At 700 the picture, 480 wide, has its near edge
    // at 460, just past the window's edge at 450.
    v->leftItemView = Handle<RectLayout>(window.Child("Left").Size(10, 10).At(-700, 60).object()->rect());
    v->centerItemView = Handle<RectLayout>(window.Child("Center").Size(10, 10).At(0, 60).object()->rect());
    v->rightItemView = Handle<RectLayout>(window.Child("Right").Size(10, 10).At(700, 60).object()->rect());
    ObjectBuilder picture = window.Child("Picture").Size(480, 270).At(0, 60);
    v->gameImageView = Handle<GameImageView>(Picture(picture));
    v->gameImageRectTran = Handle<RectLayout>(picture.object()->rect());
    v->titleText = Handle<Text>(Label(window, "Title", "", 34, {0, 230}, {800, 44}));
    v->bodyText = Handle<Text>(Label(window, "Body", "", 24, {0, -170}, {800, 130}));
    v->btnPrev = Handle<ButtonComponent>(Arrow(window, "BtnPrev", "<", -400));
    v->btnNext = Handle<ButtonComponent>(Arrow(window, "BtnNext", ">", 400));
    v->pageDot = Handle<PageDot>(Dots(window, -245));
    return v;
}

// The character show's animator: waiting, then the picture leaves to one
// side (its event swaps the picture once it is out) and the new one comes in
// from the other side.
AssetRef<AnimatorController> CharaAnimator() {
    // Parsed once and shared by every view. Its names are a contract with other code: "Chara" is
    // the child made in BuildCharaView(), LoadingCharaDataView::SetView() sets the triggers,
    // isProcess() compares against "LoadCharaWait", and OnAnimationEvent() expects
    // "AnimSetCharaView". On "Out" the picture runs from 0 to -700 in 0.25, the event swaps it,
    // and it returns from 700 to 0 in another 0.25.
    static const AssetRef<AnimatorController> controller = AnimatorController::FromJson(R"({
        "name": "LoadingChara",
        "parameters": [{"name": "Out", "type": "Trigger"}, {"name": "OutRight", "type": "Trigger"}],
        "clips": [
            {"name": "wait", "length": 1, "loop": true,
             "curves": [{"path": "Chara", "property": "anchoredPosition.x", "keys": [[0, 0], [1, 0]]}]},
            {"name": "out_left", "length": 0.25,
             "curves": [{"path": "Chara", "property": "anchoredPosition.x", "keys": [[0, 0], [0.25, -700]]}],
             "events": [{"time": 0.25, "function": "AnimSetCharaView"}]},
            {"name": "out_right", "length": 0.25,
             "curves": [{"path": "Chara", "property": "anchoredPosition.x", "keys": [[0, 0], [0.25, 700]]}],
             "events": [{"time": 0.25, "function": "AnimSetCharaView"}]},
            {"name": "in_from_right", "length": 0.25,
             "curves": [{"path": "Chara", "property": "anchoredPosition.x", "keys": [[0, 700], [0.25, 0]]}]},
            {"name": "in_from_left", "length": 0.25,
             "curves": [{"path": "Chara", "property": "anchoredPosition.x", "keys": [[0, -700], [0.25, 0]]}]}],
        "layers": [{"name": "Base Layer", "default": "LoadCharaWait", "states": [
            {"name": "LoadCharaWait", "clip": "wait", "transitions": [
                {"to": "Out", "conditions": [{"parameter": "Out", "mode": "If"}]},
                {"to": "OutRight", "conditions": [{"parameter": "OutRight", "mode": "If"}]}]},
            {"name": "Out", "clip": "out_left",
             "transitions": [{"to": "InFromRight", "hasExitTime": true, "exitTime": 1}]},
            {"name": "OutRight", "clip": "out_right",
             "transitions": [{"to": "InFromLeft", "hasExitTime": true, "exitTime": 1}]},
            {"name": "InFromRight", "clip": "in_from_right",
             "transitions": [{"to": "LoadCharaWait", "hasExitTime": true, "exitTime": 1}]},
            {"name": "InFromLeft", "clip": "in_from_left",
             "transitions": [{"to": "LoadCharaWait", "hasExitTime": true, "exitTime": 1}]}]}]})");
    return controller;
}

LoadingCharaDataView* BuildCharaView(ObjectBuilder parent) {
    ObjectBuilder root = parent.Child("LoadingCharaDataView").Stretch();
    LoadingCharaDataView* v = nullptr;
    root.Add<LoadingCharaDataView>(&v);
    // The swipe area is made before the arrows, so they lie above it and can still be pressed.
    ObjectBuilder swipe = root.Child("SwipeArea").Size(1000, 600);
    Fill(swipe, {0, 0, 0, 0});
    SwipeContents* s = nullptr;
    swipe.Add<SwipeContents>(&s);
    v->swipeCard = Handle<SwipeContents>(s);
    v->gameImageView = Handle<GameImageView>(Picture(root.Child("Chara").Size(380, 540).At(0, 40)));
    v->btnPrev = Handle<ButtonComponent>(Arrow(root, "BtnPrev", "<", -480));
    v->btnNext = Handle<ButtonComponent>(Arrow(root, "BtnNext", ">", 480));
    // At the reference height of 750 the picture ends at 40 - 270 = -230 and the progress view
    // begins at -375 + 60 + 45 = -270; the dots, from -242 to -262, fit in that gap.
    v->pageDot = Handle<PageDot>(Dots(root, -252));  // between the picture and the progress bar
    Animator* anim = nullptr;
    root.Add<Animator>(&anim);
    anim->SetController(CharaAnimator());
    v->anim = Handle<Animator>(anim);
    return v;
}

CustomLoadingProgressView* BuildProgress(ObjectBuilder parent) {
    ObjectBuilder root = parent.Child("ProgressView").Size(700, 90).Anchors({0.5f, 0}, {0.5f, 0}).At(0, 60);
    CustomLoadingProgressView* p = nullptr;
    root.Add<CustomLoadingProgressView>(&p);
    p->txtNowLoading = Handle<Text>(Label(root, "TxtNowLoading", CustomLoadingProgressView::TXT_NOW_LOADING, 24,
                                          {-200, 30}, {300, 30}, TextAnchor::MiddleLeft));
    ObjectBuilder wrap = root.Child("AccessProgressWrap").Stretch();
    p->objAccessProgressWrap = Handle<SceneObject>(wrap.object());
    p->txtCount = Handle<Text>(Label(wrap, "TxtCount", "", 22, {180, 30}, {160, 30}, TextAnchor::MiddleRight));
    p->txtPercentTotal = Handle<Text>(Label(wrap, "TxtPercent", "", 22, {300, 30}, {120, 30}));
    ObjectBuilder bar = wrap.Child("SliderTotal").Size(700, 16).At(0, -10);
    Fill(bar, {1, 1, 1, 0.2f});
    ObjectBuilder fill = bar.Child("Fill").Stretch();
    Image* fillImage = Fill(fill, {0.95f, 0.6f, 0.2f, 1});
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    // The filled image draws the bar; the slider carries the same value for
    // whoever reads it (its own fill would apply the value a second time).
    Slider* slider = nullptr;
    bar.Add<Slider>(&slider);
    slider->SetInteractable(false);
    p->sliderTotal = Handle<Slider>(slider);
    p->fillTotal = Handle<Image>(fillImage);
    return p;
}

SceneObject* BuildLoadingView(SceneObject* parent) {
    ObjectBuilder root = ObjectBuilder::Rect("LoadingView", parent);
    Canvas* canvas = nullptr;
    root.Add<Canvas>(&canvas);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(500);  // above every page and modal
    // Expand scales by the smaller ratio, so the canvas is never less than 1200 by 750 and the
    // fixed sizes fit. A 2400 by 1200 screen has ratios 2 and 1.6, giving a canvas of 1500 by 750.
    root.Add<CanvasScaler>([](CanvasScaler& s) {
        s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1200, 750};
        s.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    });
    root.Add<GraphicRaycaster>();
    LoadingViewController* ctrl = nullptr;
    root.Add<LoadingViewController>(&ctrl);

    ObjectBuilder bg = root.Child("LoadingBg").Stretch();
    Fill(bg, kBackdrop);
    ctrl->loadingBg = {Handle<SceneObject>(bg.object())};
    ObjectBuilder veil = root.Child("Glay").Stretch();
    Fill(veil, kVeil);
    ctrl->objGlay = Handle<SceneObject>(veil.object());
    ctrl->loadingItemView = Handle<LoadingItemView>(BuildItemView(root));
    ctrl->loadingCharaDataView = Handle<LoadingCharaDataView>(BuildCharaView(root));
    ObjectBuilder spinner = root.Child("Loading").Size(300, 40).Anchors({1, 0}, {1, 0}).At(-170, 40);
    Label(spinner, "Txt", "Now Loading...", 26, {0, 0}, {300, 40}, TextAnchor::MiddleRight);
    ctrl->objLoaing = Handle<SceneObject>(spinner.object());
    ctrl->loadingProgressView = {Handle<LoadingProgressViewComponent>(BuildProgress(root))};
    ObjectBuilder blocker = root.Child("Collider").Stretch();
    Fill(blocker, {0, 0, 0, 0});  // catches every touch, draws nothing
    ctrl->objCollider = Handle<SceneObject>(blocker.object());
    return root;
}

}  // namespace

void LoadingViewController::RegisterTemplate() {
    Engine* engine = Engine::current();
    // Ensure() calls this before each load, so a template already known is left alone; without a
    // running engine nothing is registered.
    if (engine != nullptr && !engine->templates().Contains(TEMPLATE))
        engine->templates().Register(TEMPLATE, BuildLoadingView);
}

LoadingViewController* LoadingOverlayView::Ensure() {
    // The Handle yields null once the object is destroyed, for instance with its scene, and the
    // view is then built anew under the current scene root.
    if (LoadingViewController* v = view_.Get()) return v;
    SceneMonoManager* scene = AppMgrs::scene();
    // No scene means no parent to build under. Callers skip their work on null, and the stored
    // parts are applied by a later call that succeeds.
    if (scene == nullptr || scene->object() == nullptr) return nullptr;
    LoadingViewController::RegisterTemplate();
    LoadingViewController* v =
        PrefabBehaviour::Load<LoadingViewController>(LoadingViewController::TEMPLATE, scene->object(), true, "");
    if (v == nullptr) {
        AppDebug::LogError("the loading overlay's template holds no view", AppDebug::LogType::Develop);
        return nullptr;
    }
    view_ = Handle<LoadingViewController>(v);
    // This is the only place where progress_ reaches the widgets, so changing it later has no
    // effect on a view already made.
    v->BindProgress(progress_);
    v->ShowParts(parts_);
    return v;
}

void LoadingOverlayView::SetParts(const LoadingParts& parts) {
    // Stored before Ensure(), so a view made by that call starts with the new parts, and they are
    // kept when no view can be made. On a new view ShowParts() then runs twice, the second time
    // with the list of any shown slideshow already filled.
    parts_ = parts;
    if (LoadingViewController* v = Ensure()) v->ShowParts(parts);
}

void LoadingOverlayView::SetVisible(bool visible) {
    // Hiding uses only an existing view, so nothing is built just to be switched off.
    LoadingViewController* v = visible ? Ensure() : view_.Get();
    if (v != nullptr) v->object()->SetActive(visible);
}

std::shared_ptr<LoadingController> LoadingOverlayView::MakeOverlay() {
    // The controller is its own progress source (the sums over its
    // registered download sets); the view shows it.
    auto view = std::make_shared<LoadingOverlayView>(nullptr);
    // The view is made first, with a null source, because the controller's constructor takes it.
    // The pointer back is a plain one, as a shared pointer in each direction could form an
    // ownership cycle.
    auto controller = std::make_shared<LoadingController>(view);
    view->progress_ = controller.get();
    return controller;
}
