/*
 * Draws and drives the overlay that lies over the game during the tutorial: a dark curtain,
 * controls lifted above it, a pointing arrow and an explanation box. UpdateViewer prepares the
 * overlay for a row, and Mask or ShowModal then passes that row to the footer or to the current
 * panel. MoveMaskObject records a control, waits a frame and then moves it under the mask parent.
 * Explanations go through the single TutorialExplainModal, which holds the page list, the next
 * index and the end callback, while the viewer draws one page at a time. Taps come back to the
 * modal until the pages run out; it then closes the overlay before it runs the callback, which for
 * a table row moves the tutorial to its next row.
 */
#include "story/tutorial/TutorialViewer.h"
#include "ui/basic/DefineColor.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineApp.h"
#include "data/define/DefineAppSound.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Transform.h"
#include "story/tutorial/TutorialManager.h"
#include "engine/frame/Engine.h"
#include "engine/render/Renderers.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/NavigationHost.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/nav/PanelController.h"
#include "model/master/MasterTables.h"
#include "model/master/front/FrontMasterTables.h"
#include "net/image/GameImageView.h"
#include "ui/text/UtilMainText.h"

namespace {

constexpr Color kBox{0.99f, 0.97f, 0.93f, 0.97f};
constexpr Color kBoxEdge{0.93f, 0.42f, 0.55f, 1};
constexpr Color kArrow{1.0f, 0.83f, 0.2f, 1};

// Footer targets: the page whose footer button the row lifts.
std::optional<DEFINE_APP::PAGE_ID> FooterPage(const std::string& target) {
    using P = DEFINE_APP::PAGE_ID;
    if (target == "footer_quest") return P::QUEST;
    if (target == "footer_story") return P::STORY;
    if (target == "footer_gacha") return P::GACHA;
    if (target == "footer_shop") return P::HOME;
    if (target == "footer_pvp") return P::PVP;
    if (target == "footer_room") return P::ROOM;
    // Any other word, the empty one included, is no footer button; Mask then gives the row to the
    // current panel.
    return std::nullopt;
}

// The one live viewer, kept as a handle: once the viewer is destroyed the handle yields null, and
// instance() builds another.
Handle<TutorialViewer>& Current() {
    static Handle<TutorialViewer> current;
    return current;
}

// Template builder: makes the object tree and fills the viewer's handles to it. Children made
// later lie over earlier ones, so the mask parent comes after the curtain and the explanation
// after both.
SceneObject* Build(SceneObject* parent) {
    SceneObject* root = DrawnParts::Canvas("TutorialViewer", parent, TutorialViewer::kSortingOrder);
    auto* v = root->AddComponent<TutorialViewer>();

    // The curtain takes every touch outside the lifted controls.
    Image* curtain = CardViewKit::Panel("Curtain", root, 0, 0, DrawnParts::kScreenWidth, DrawnParts::kScreenHeight,
                                        Color{0, 0, 0, TutorialViewer::CURTAIN_MAX_ALPHA}, true);
    // Curtain, arrow and explanation start hidden; UpdateViewer, CreateArrow and
    // ShowTutorialExplain bring them up when needed.
    curtain->object()->SetActive(false);
    v->curtain = curtain;
    v->parentMaskObject = CardViewKit::Fill("MaskObjects", root);

    // Two nested objects, because they move separately: the outer one is placed and tweened, the
    // inner one is turned to the arrow's direction.
    SceneObject* arrow = CardViewKit::Box("Arrow", root, 0, 0, 64, 64);
    SceneObject* arrowImage = CardViewKit::Box("ArrowImage", arrow, 0, 0, 64, 64);
    CardViewKit::Label("Glyph", arrowImage, 0, 0, 64, 64, "▶", 52, kArrow);
    arrow->SetActive(false);
    v->objArrow = arrow;
    v->imgArrow = arrowImage;

    SceneObject* explain = CardViewKit::Fill("Explain", root);
    v->tweenExplain = explain->AddComponent<CanvasGroup>();
    v->objExplain = explain;
    // An invisible button over the whole screen, so that a tap anywhere turns the page. It cannot
    // be pressed until OpenTapAfterGate enables it.
    Image* tap = CardViewKit::Panel("ExplainButton", explain, 0, 0, DrawnParts::kScreenWidth, DrawnParts::kScreenHeight,
                                    Color{0, 0, 0, 0}, true);
    v->btnExplain = tap->object()->AddComponent<Button>();
    v->btnExplain->SetInteractable(false);

    SceneObject* boxCurtain = CardViewKit::Fill("CharaCurtain", explain);
    boxCurtain->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0.35f});
    // This shade lies over the tap button; as a raycast target it would swallow the taps meant for
    // the button.
    boxCurtain->GetComponent<Image>()->SetRaycastTarget(false);
    v->objThumbnailCharaExplainCurtain = boxCurtain;
    // Three fixed places for the character box. ShowTutorialExplain hangs the box under one of
    // them instead of computing a position.
    v->transformThumbnailCharaExplainUp = CardViewKit::Box("AnchorUp", explain, 0, 220, 10, 10);
    v->transformThumbnailCharaExplainMiddle = CardViewKit::Box("AnchorMiddle", explain, 0, 0, 10, 10);
    v->transformThumbnailCharaExplainDown = CardViewKit::Box("AnchorDown", explain, 0, -220, 10, 10);

    SceneObject* box = CardViewKit::Box("CharaBox", v->transformThumbnailCharaExplainMiddle.Get(), 0, 0, 1000, 230);
    CardViewKit::Panel("Edge", box, 0, 0, 1000, 230, kBoxEdge);
    // Smaller than the edge panel by 8 in both directions, which leaves a rim of 4 on each side.
    CardViewKit::Panel("Back", box, 0, 0, 992, 222, kBox);
    Image* iconFrame = CardViewKit::Panel("IconFrame", box, -390, 0, 180, 180, Color{0.86f, 0.84f, 0.9f, 1});
    SceneObject* icon = CardViewKit::Box("Icon", iconFrame->object(), 0, 0, 170, 170);
    v->imageViewExlpainThumbnailChara = CardViewKit::PictureView(icon);
    Text* name = CardViewKit::Label("Name", box, 100, 74, 740, 44, "", 30, CardViewKit::kInk, TextAnchor::MiddleLeft);
    name->SetSupportRichText(true);
    v->imageViewExlpainThumbnailCharaName = name;
    SceneObject* wrap = CardViewKit::Box("TextFrame", box, 100, -22, 740, 136);
    CardViewKit::Panel("Frame", wrap, 0, 0, 740, 136, Color{1, 1, 1, 1});
    Text* text = CardViewKit::Label("Text", wrap, 0, 0, 710, 116, "", 26, CardViewKit::kInk, TextAnchor::UpperLeft);
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    v->txtExplainByThumbnailChara = text;
    v->wrapThumbnailCharaExplainText = wrap;
    v->objThumbnailCharaExplain = box;

    SceneObject* hint = CardViewKit::Badge("TapScreen", explain, 0, -330, 360, 48, "画面をタップしてください",
                                           Color{0.12f, 0.12f, 0.18f, 0.85f}, 22);
    v->objTapScreen = hint;
    hint->SetActive(false);
    explain->SetActive(false);
    return root;
}

}  // namespace

// ---- loading ----

void TutorialViewer::RegisterTemplate(TemplateRegistry& templates) {
    // Create calls this on each run, so a path that is already registered is left alone.
    if (!templates.Contains(kPath)) templates.Register(kPath, Build);
}

TutorialViewer* TutorialViewer::Create(SceneObject* parent) {
    Engine* engine = Engine::current();
    // Without a running engine there is no template registry to build from, so callers must expect
    // null.
    if (engine == nullptr) return nullptr;
    RegisterTemplate(engine->templates());
    auto* viewer = engine->templates().Instantiate<TutorialViewer>(kPath, parent);
    if (viewer != nullptr) viewer->object()->SetActive(true);
    return viewer;
}

// Returns the live viewer or builds one under the modal manager's object. The result is null while
// there is no modal manager or engine, and the next call tries again.
TutorialViewer* TutorialViewer::instance() {
    if (TutorialViewer* v = Current().Get()) return v;
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals == nullptr) return nullptr;
    Current() = Create(modals->object());
    return Current().Get();
}

// ---- rows ----

void TutorialViewer::UpdateViewer(const RowPtr& row) {
    // Cleared for each row; Mask and ShowModal set it again when they hand the row to a panel.
    usablePanelAction_ = false;
    if (row->explain_id > 0) {
        // The callback runs after the last tap, when the viewer may be gone, so it holds a handle
        // and not this. The row is shared and stays alive with the callback.
        Handle<TutorialViewer> self(this);
        TutorialExplainModal::instance().ShowTutorialExplain(*this, row->explain_id, row->chara_type, [self, row] {
            if (TutorialViewer* v = self.Get()) v->OnExplain(row);
        });
    }
    if (Image* c = curtain.Get()) {
        const bool shown = row->bg_type != static_cast<int32_t>(Row::BG_TYPE::NONE);
        c->object()->SetActive(shown);
        if (shown) {
            Color color = c->color();
            // A CLEAR curtain is invisible but still active, so it goes on blocking touches
            // outside the lifted controls. Only NONE switches it off.
            color.a = row->bg_type == static_cast<int32_t>(Row::BG_TYPE::CLEAR) ? 0.0f : CURTAIN_MAX_ALPHA;
            c->SetColor(color);
        }
    }
    if (SceneObject* a = objArrow.Get()) a->SetActive(false);
}

void TutorialViewer::Mask(const Row& row) {
    const std::string target = TutorialParam(row, "target").value_or("");
    // Footer buttons belong to the navigation host, not to a panel, so these targets end here and
    // leave usablePanelAction_ false.
    if (std::optional<DEFINE_APP::PAGE_ID> page = FooterPage(target)) {
        INavigationHost* host = FrameServices::Get().navigation;
        if (host == nullptr || !host->SetTutorialFotter(*page))
            AppDebug::LogWarning("no footer lifts the button of " + target, AppDebug::LogType::Tutorial);
        return;
    }
    // Set before the lookup, so it is true even when no page or panel is there to take the row.
    usablePanelAction_ = true;
    if (PageMonoManager* pages = AppMgrs::page())
        if (PanelController* panel = pages->currentPanelCtrl()) panel->CallTutorialAction(row);
}

void TutorialViewer::ShowModal(const Row& row) {
    usablePanelAction_ = true;
    if (PageMonoManager* pages = AppMgrs::page())
        if (PanelController* panel = pages->currentPanelCtrl()) panel->CallTutorialAction(row);
}

// ---- explanations ----

void TutorialViewer::ShowTutorialExplain(const RowPtr& row, const MstFrontTutorialExplainData& page,
                                         std::function<void(const RowPtr&)> callback, bool loadFg) {
    // Draws one page. The row gives the layout (chara_type) and the page gives voice and text.
    // loadFg is true for the first page of an explanation, which also sets name, icon and tap
    // listener; later pages keep those.
    const int32_t type = row->chara_type;
    const bool thumbnail = IsThumbnailCharaExplainAppear(type);
    waitTap_ = type == static_cast<int32_t>(Row::CHARA_TYPE::TAP_SCREEN);
    SceneObject* box = objThumbnailCharaExplain.Get();
    if (box) {
        // Type 21 puts the box at the upper anchor and 23 at the lower one; other types use the
        // middle.
        SceneObject* anchor = type == 21   ? transformThumbnailCharaExplainUp.Get()
                              : type == 23 ? transformThumbnailCharaExplainDown.Get()
                                           : transformThumbnailCharaExplainMiddle.Get();
        if (thumbnail && anchor) {
            box->transform()->SetParent(anchor->transform(), false);
            // The box may come from another anchor, so its offset is reset to sit exactly on the
            // new one.
            box->rect()->SetAnchoredPosition({0, 0});
        }
        box->SetActive(thumbnail);
    }
    if (SceneObject* c = objThumbnailCharaExplainCurtain.Get()) c->SetActive(thumbnail);
    // With an explain_id below 1 the name, icon, listener, voice and text stay as they were; only
    // the visibility steps around this block run.
    if (row->explain_id >= 1) {
        if (loadFg) {
            const int32_t favorite = AppMgrs::tutorial().favoriteId();
            std::string name;
            try {
                auto charas = MasterTables::instance().chara();
                const auto* found = charas ? charas->Find(favorite) : nullptr;
                if (found && *found) name = (*found)->charaFullName();
            } catch (const std::exception& e) {
                // An unreadable table costs only the name: it stays empty and the explanation goes
                // on.
                AppDebug::LogDropped("m_chara could not be read", e, AppDebug::LogType::Tutorial);
            }
            if (Text* t = imageViewExlpainThumbnailCharaName.Get())
                t->SetText(UtilMain::ChangeTextFirstCharLargeRed(name, 38));
            if (GameImageView* icon = imageViewExlpainThumbnailChara.Get())
                icon->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_ICON, favorite);
            if (Button* b = btnExplain.Get()) {
                // The button outlives an explanation. Without this, listeners of earlier
                // explanations would fire too, and one tap would turn several pages.
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([callback, row] {
                    if (callback) callback(row);
                });
            }
        }
        if (!page.voice_file_name.empty())
            if (IAppAudio* audio = FrameServices::Get().audio) audio->PlayVoice(page.voice_file_name);
        if (SceneObject* w = wrapThumbnailCharaExplainText.Get()) w->SetActive(thumbnail && !page.description.empty());
        if (Text* t = txtExplainByThumbnailChara.Get()) t->SetText(page.description);
    }
    // A character box with text also waits for a tap, whatever its type. This has to come before
    // the lines below, which use waitTap_ to decide on visibility and the tap gate.
    if (thumbnail && !page.description.empty()) waitTap_ = true;
    const bool explain = thumbnail || waitTap_;
    // An area that is already visible stays active even when this page shows nothing, so that the
    // fade to 0 can be seen; the tween's end then switches it off.
    if (SceneObject* e = objExplain.Get()) e->SetActive(explain || e->activeSelf());
    if (SceneObject* h = objTapScreen.Get()) h->SetActive(false);
    // Taps are closed again for each new page, until its own gate has passed.
    if (Button* b = btnExplain.Get()) b->SetInteractable(false);
    // The number ties the gate to this page. If the gate was started with 5 and the explanation
    // closes in the meantime, the count is 6 and the old gate opens nothing.
    const int32_t generation = ++pageGeneration_;
    if (waitTap_) StartRoutine(OpenTapAfterGate(generation));
    if (CanvasGroup* g = tweenExplain.Get()) {
        auto fade = Tweens::DoFade(static_cast<ITweenAlpha*>(g), explain ? 1.0f : 0.0f, 0.2f);
        Handle<SceneObject> area = objExplain;
        const bool waits = waitTap_;
        if (fade)
            fade->OnComplete([area, explain, waits] {
                // A page that waits for a tap is left alone here: CloseTutorialExplain ends it,
                // and a late tween must not change the area after that.
                if (SceneObject* e = area.Get(); e && !waits) e->SetActive(explain);
            });
    }
}

Routine TutorialViewer::OpenTapAfterGate(int32_t generation) {
    // A tap in the first moment of a page would skip text unread.
    co_await WaitSeconds{kTapGateSeconds};
    // Another page or a close came during the wait; enabling the button now would let a tap
    // through for the wrong page.
    if (generation != pageGeneration_) co_return;
    if (Button* b = btnExplain.Get()) b->SetInteractable(true);
    if (SceneObject* h = objTapScreen.Get()) h->SetActive(true);
}

void TutorialViewer::CloseTutorialExplain() {
    // Makes a gate that is still waiting stale, so it cannot enable the button after the close.
    ++pageGeneration_;
    waitTap_ = false;
    if (SceneObject* e = objExplain.Get()) e->SetActive(false);
    if (SceneObject* h = objTapScreen.Get()) h->SetActive(false);
    if (SceneObject* c = objThumbnailCharaExplainCurtain.Get()) c->SetActive(false);
    if (Button* b = btnExplain.Get()) b->SetInteractable(false);
    // Also destroys whatever still hangs under the mask parent and hides the curtain. Anything the
    // next row sets up must therefore come after this call.
    ReturnMaskAll();
}

void TutorialViewer::OnExplain(const RowPtr& row) {
    if (SceneObject* h = objTapScreen.Get()) h->SetActive(false);
    // A row with chara_type 0 does not advance the tutorial when its explanation ends; any other
    // type goes on to the next row.
    if (row->chara_type != 0) AppMgrs::tutorial().NextCommand();
}

void TutorialViewer::ShowTutorialExplain(int32_t explainId, int32_t charaType, std::function<void()> callback) {
    // For explanations outside a table row: the caller's callback runs at the end, and no next row
    // is started from here.
    TutorialExplainModal::instance().ShowTutorialExplain(*this, explainId, charaType, std::move(callback));
}

// ---- lifting ----

bool TutorialViewer::isLifted(const SceneObject* target) const {
    for (const auto& [handle, layer] : maskObjectLayers_)
        if (handle.Get() == target) return true;
    return false;
}

void TutorialViewer::MoveMaskObject(SceneObject* target, std::function<void()> onComplete, bool isTween) {
    // For null or an already lifted target onComplete is dropped, not called, so callers must not
    // wait for it in these cases.
    if (target == nullptr || isLifted(target)) return;
    // Claimed now: a second call in this frame lifts nothing. Entries are
    // handles, so a later object at a freed address is not taken for it.
    maskObjectLayers_.emplace_back(Handle<SceneObject>(target), target->layer());
    StartRoutine(LiftLater(Handle<SceneObject>(target), std::move(onComplete), isTween));
}

Routine TutorialViewer::LiftLater(Handle<SceneObject> target, std::function<void()> onComplete, bool isTween) {
    co_await NextFrame{};
    SceneObject* t = target.Get();
    // The target can be destroyed during the frame of waiting; then neither the lift nor
    // onComplete happens.
    if (t == nullptr) co_return;
    Lift(t, isTween);
    if (onComplete) onComplete();
}

void TutorialViewer::Lift(SceneObject* target, bool isTween) {
    // Seen through another camera, the control keeps its place on screen.
    if (Canvas* canvas = target->GetComponentInParent<Canvas>())
        if (Camera* cam = canvas->worldCamera())
            target->transform()->SetPosition(target->transform()->position() + object()->transform()->position() -
                                             cam->object()->transform()->position());
    // Its old siblings must not close up behind it.
    if (LayoutGroup* group = target->GetComponentInParent<LayoutGroup>()) group->SetEnabled(false);
    if (ContentSizeFitter* fitter = target->GetComponentInParent<ContentSizeFitter>()) fitter->SetEnabled(false);
    target->SetLayerRecursively(static_cast<int32_t>(DEFINE_APP::LAYERS::TUTORIAL));
    if (SceneObject* parent = parentMaskObject.Get()) target->transform()->SetParent(parent->transform(), true);
    Vector3 local = target->transform()->localPosition();
    // The move to another parent can leave a depth offset; zero puts the control in the plane of
    // the overlay.
    local.z = 0;
    target->transform()->SetLocalPosition(local);
    for (Renderer* r : target->GetComponentsInChildren<Renderer>(true)) r->SetSortingLayerName("Tutorial");
    if (!isTween) return;
    // Each graphic starts darkened by the running tint and brightens back.
    Color tint = ToColor(DEFINE_APP::COLOR::gray);
    for (Graphic* g : target->GetComponentsInChildren<Graphic>(true)) {
        // Read before the dark colour is set, since this is the colour the tween must end on.
        const Color own = g->color();
        const Color dark{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
        g->SetColor(dark);
        Tweens::DoColor(static_cast<ITweenColor*>(g), own, kTintSeconds);
        // The next graphic starts from this darkened colour, so starts differ along the list. With
        // a first tint of 0.5 and two graphics of 0.8, they start at 0.4 and 0.32, and both return
        // to 0.8.
        tint = dark;
    }
}

void TutorialViewer::MoveMaskObject(SceneObject* target, int32_t arrowDirection, Vector2 targetSize, bool isTween) {
    // The arrow is made after the lift, a frame later, so both objects are held by handles and
    // checked again.
    Handle<TutorialViewer> self(this);
    Handle<SceneObject> t(target);
    MoveMaskObject(
        target,
        [self, t, arrowDirection, targetSize] {
            TutorialViewer* v = self.Get();
            SceneObject* o = t.Get();
            if (v == nullptr || o == nullptr) return;
            const auto direction = static_cast<ARROW_DIRECTION>(arrowDirection);
            v->SetArrowTween(v->CreateArrow(direction, targetSize, o), direction);
        },
        isTween);
}

void TutorialViewer::MoveMaskObject(SceneObject* target, const AppDataPtr& arrowData) {
    bool isTween = true;
    if (arrowData && arrowData->ContainsKey("tween_flg")) {
        const std::string flag = arrowData->GetString("tween_flg").value_or("");
        int32_t v = 0;
        auto [end, ec] = std::from_chars(flag.data(), flag.data() + flag.size(), v);
        // Only a flag that is a whole number counts: "1" keeps the tween and "0" or "2" turns it
        // off, while an empty flag or "1x" leaves the default, true.
        if (!flag.empty() && ec == std::errc() && end == flag.data() + flag.size()) isTween = v == 1;
    }
    // An arrow needs all three keys. If one is missing, the control is still lifted, just without
    // an arrow.
    if (arrowData && arrowData->ContainsKey("arrow_type") && arrowData->ContainsKey("target_w") &&
        arrowData->ContainsKey("target_h")) {
        const ARROW_DIRECTION direction = DirectionOf(arrowData->GetString("arrow_type").value_or(""));
        const Vector2 size{arrowData->GetFloat("target_w", 0), arrowData->GetFloat("target_h", 0)};
        MoveMaskObject(target, static_cast<int32_t>(direction), size, isTween);
        return;
    }
    MoveMaskObject(target, std::function<void()>(), isTween);
}

TutorialViewer::ARROW_DIRECTION TutorialViewer::DirectionOf(const std::string& word) {
    if (word == "right") return ARROW_DIRECTION::RIGHT;
    if (word == "down") return ARROW_DIRECTION::DOWN;
    if (word == "left") return ARROW_DIRECTION::LEFT;
    // Unknown and empty words point up.
    return ARROW_DIRECTION::UP;
}

// Degrees for the glyph, which points right when unturned; angles grow counterclockwise, so 90
// points up.
float TutorialViewer::ArrowAngle(ARROW_DIRECTION direction) {
    switch (direction) {
        case ARROW_DIRECTION::UP: return 90;
        case ARROW_DIRECTION::RIGHT: return 0;
        case ARROW_DIRECTION::DOWN: return 270;
        case ARROW_DIRECTION::LEFT: return 180;
    }
    return 0;
}

Vector2 TutorialViewer::ArrowPosition(ARROW_DIRECTION direction, Vector2 size) {
    // Offsets as the action tables are authored against.
    switch (direction) {
        // The arrow sits on the side it points away from. For a target of 200 by 100, UP gives y =
        // -50 + ARROW_MARGIN, below the centre, and LEFT gives x = 100 + ARROW_MARGIN, to its
        // right.
        case ARROW_DIRECTION::UP: return {0, -size.y / 2 + ARROW_MARGIN};
        case ARROW_DIRECTION::RIGHT: return {-size.x / 2 + ARROW_MARGIN, 0};
        case ARROW_DIRECTION::DOWN: return {0, size.y / 2 + ARROW_MARGIN};
        case ARROW_DIRECTION::LEFT: return {size.x / 2 + ARROW_MARGIN, 0};
    }
    return {0, 0};
}

SceneObject* TutorialViewer::CreateArrow(ARROW_DIRECTION direction, Vector2 targetSize, SceneObject* target) {
    SceneObject* templ = objArrow.Get();
    if (templ == nullptr || target == nullptr) return nullptr;
    // The template's image is turned before the cloning, so the copy already has the direction.
    if (SceneObject* image = imgArrow.Get()) image->transform()->SetLocalEulerAngles({0, 0, ArrowAngle(direction)});
    // As a child of the target, the arrow moves with it and is destroyed with it.
    SceneObject* arrow = ObjectCloner::Clone(templ, target);
    arrow->SetActive(true);
    const Vector2 at = ArrowPosition(direction, targetSize);
    if (RectLayout* rect = arrow->rect()) rect->SetAnchoredPosition(at);
    else arrow->transform()->SetLocalPosition({at.x, at.y, 0});
    Vector3 local = arrow->transform()->localPosition();
    local.z = 0;
    arrow->transform()->SetLocalPosition(local);
    // Undoes a tilt taken over from the target. The direction survives, because it is set on the
    // inner image and not on this object.
    arrow->transform()->SetRotation(Quaternion::identity());
    arrow->transform()->SetLocalScale({1, 1, 1});
    return arrow;
}

void TutorialViewer::SetArrowTween(SceneObject* arrow, ARROW_DIRECTION direction) {
    // CreateArrow returns null when template or target is gone, so null is a normal input here.
    if (arrow == nullptr || arrow->rect() == nullptr) return;
    RectLayout* rect = arrow->rect();
    const Vector2 from = rect->anchoredPosition();
    TweenPtr tween;
    switch (direction) {
        case ARROW_DIRECTION::UP: tween = Tweens::DoAnchorPosY(rect, from.y - kArrowTravel, kArrowSeconds); break;
        case ARROW_DIRECTION::RIGHT: tween = Tweens::DoAnchorPosX(rect, from.x - kArrowTravel, kArrowSeconds); break;
        case ARROW_DIRECTION::DOWN: tween = Tweens::DoAnchorPosY(rect, from.y + kArrowTravel, kArrowSeconds); break;
        case ARROW_DIRECTION::LEFT: tween = Tweens::DoAnchorPosX(rect, from.x + kArrowTravel, kArrowSeconds); break;
    }
    // Endless swing between the start position and a point kArrowTravel further from the target's
    // centre, against the direction of the arrow.
    if (tween) tween->SetEase(Ease::InCubic).SetLoops(-1, LoopType::Yoyo);
}

void TutorialViewer::DestroyMaskChildren() {
    SceneObject* parent = parentMaskObject.Get();
    if (parent == nullptr) return;
    // Walks a copy of the child list, because destroying a child may change the list itself.
    for (SceneObject* child : std::vector<SceneObject*>(parent->children())) child->Destroy();
}

void TutorialViewer::ReturnMaskAll() {
    DestroyMaskChildren();
    if (Image* c = curtain.Get()) c->object()->SetActive(false);
    if (SceneObject* a = objArrow.Get()) a->SetActive(false);
}

void TutorialViewer::ReturnMaskObject(SceneObject* target) {
    for (auto it = maskObjectLayers_.begin(); it != maskObjectLayers_.end(); ++it) {
        // An entry whose object is destroyed also yields null, so a null target must not match it.
        if (it->first.Get() != target || target == nullptr) continue;
        // Puts back the layer recorded before the lift, on the target and all its children. With
        // the entry erased, the target can be lifted again.
        target->SetLayerRecursively(it->second);
        maskObjectLayers_.erase(it);
        return;
    }
}

Routine TutorialViewer::RunNextFrame(std::function<void()> action) {
    co_await NextFrame{};
    if (action) action();
}

void TutorialViewer::Later(std::function<void()> action) { StartRoutine(RunNextFrame(std::move(action))); }

// ---- explanation pages ----

TutorialExplainModal& TutorialExplainModal::instance() {
    // One shared state for all explanations: starting a new one replaces the pages and the
    // callback of one still open, and the replaced callback is not run.
    static TutorialExplainModal modal;
    return modal;
}

std::vector<std::shared_ptr<MstFrontTutorialExplainData>> TutorialExplainModal::Pages(int32_t explainId,
                                                                                      int32_t charaId) {
    std::vector<std::shared_ptr<MstFrontTutorialExplainData>> pages;
    try {
        auto table = FrontMasterTables::instance().frontTutorialExplain();
        if (table)
            for (const auto& [key, row] : *table)
                if (row && row->explain_id == explainId && row->chara_id == charaId) pages.push_back(row);
    } catch (const std::exception& e) {
        // The failure is logged and the pages gathered so far are returned; when there are none,
        // the caller ends the explanation at once.
        AppDebug::LogDropped("m_front_tutorial_explain could not be read", e, AppDebug::LogType::Tutorial);
    }
    // Pages follow page_index; those with equal index keep the order of the table.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const auto& a, const auto& b) { return a->page_index < b->page_index; });
    return pages;
}

void TutorialExplainModal::ShowTutorialExplain(TutorialViewer& viewer, int32_t explainId, int32_t charaType,
                                               std::function<void()> done) {
    callback = std::move(done);
    viewer_ = Handle<TutorialViewer>(&viewer);
    // A stand-alone row with just the two fields that the viewer's ShowTutorialExplain reads.
    auto row = std::make_shared<MstFrontTutorialActionData>();
    row->chara_type = charaType;
    row->explain_id = explainId;
    tutorialExplainList = Pages(explainId, AppMgrs::tutorial().favoriteId());
    // Other layouts would never wait for a tap, so nothing could end the explanation; they are
    // skipped like an empty page list.
    const bool shown = charaType == 1 || TutorialViewer::IsThumbnailCharaExplainAppear(charaType);
    if (tutorialExplainList.empty() || !shown) {
        AppDebug::LogWarning("tutorial explanation " + std::to_string(explainId) +
                                 (shown ? " has no page for the favourite" : " has a layout that cannot end"),
                             AppDebug::LogType::Tutorial);
        currentExplainIndex = 0;
        tutorialExplainList.clear();
        // A frame later: the row that started it is still being set up.
        viewer.Later(std::exchange(callback, nullptr));
        return;
    }
    viewer.ShowTutorialExplain(
        row, *tutorialExplainList[0],
        [](const TutorialViewer::RowPtr& r) { TutorialExplainModal::instance().OnExplain(r); }, true);
    // Index of the next page, not of the one on screen, as page 0 has just been drawn.
    currentExplainIndex = 1;
}

// Handles a tap. With three pages the index starts at 1: the first tap shows page 1, the second
// shows page 2 and leaves the index at 3, and the third finds no page and ends the explanation.
void TutorialExplainModal::OnExplain(const TutorialViewer::RowPtr& row) {
    TutorialViewer* viewer = viewer_.Get();
    if (viewer != nullptr && currentExplainIndex < static_cast<int32_t>(tutorialExplainList.size())) {
        const int32_t at = currentExplainIndex++;
        // No callback is passed, because with loadFg false the listener set for the first page
        // stays on the button.
        viewer->ShowTutorialExplain(row, *tutorialExplainList[static_cast<size_t>(at)], {}, false);
        return;
    }
    // Closing comes first: the callback may start the next row, and a close after it would hide
    // that row's curtain and explanation.
    CloseTutorialExplain();
    // The member is emptied before the call, so a callback that starts another explanation can
    // store its own without losing it.
    if (auto cb = std::exchange(callback, nullptr)) cb();
}

void TutorialExplainModal::CloseTutorialExplain() {
    if (TutorialViewer* viewer = viewer_.Get()) viewer->CloseTutorialExplain();
}
