// The drawn templates of the two draw shows and their widgets.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gacha/draw/GachaShows.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/motion/AutoRotate.h"

using namespace CardViewKit;

namespace Performances {

namespace {

CanvasGroup* Group(SceneObject* o) { return o->AddComponent<CanvasGroup>(); }

// A full-screen touch area that draws nothing.
ButtonComponent* TouchArea(const std::string& name, SceneObject* parent) {
    SceneObject* area = Fill(name, parent);
    Image* hit = area->AddComponent<Image>();
    // Alpha 0 keeps the plate invisible, while the raycast flag set next still makes it a target
    // for touches. Without an image the button would have no surface to be hit.
    hit->SetColor(Color{0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    auto* button = area->AddComponent<ButtonComponent>();
    button->isAutoTweenScale = false;
    return button;
}

// The picture is created without a texture; the Initialize of the widget that holds it sets one
// for the card or item being shown.
RawImage* Raw(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* o = Box(name, parent, x, y, w, h);
    return o->AddComponent<RawImage>();
}

// A cover over the whole show.
CanvasGroup* Cover(const std::string& name, SceneObject* parent, Color color) {
    // The returned group's alpha is what the shows fade: at 1 the plate hides the siblings built
    // before it, at 0 they show through. A cover therefore has to be created after the widgets it
    // must hide.
    Image* plate = Panel(name, parent, 0, 0, 1200, 750, color);
    return Group(plate->object());
}

// Indexed by a texture position from the model (0 to 3), not by a rarity from 1 to 5. The four
// tones equal the first, third, fourth and fifth frame colours in BuildDetail, so a change here
// should be matched there.
constexpr std::array<Color, 4> kBacks{Color{0.62f, 0.5f, 0.38f, 1}, Color{0.75f, 0.8f, 0.9f, 1},
                                      Color{1, 0.82f, 0.25f, 1}, Color{1, 0.45f, 0.75f, 1}};

// Builds the list used by both shows; isNormal changes the title and is kept on the list, where it
// later picks the sounds and hides the NEW badges. The OK button goes back through endButton
// because the performer, not the list, switches it on.
GachaUIResultList* BuildResultList(SceneObject* parent, bool isNormal, Handle<ButtonComponent>& endButton) {
    SceneObject* root = Fill("UiResultList", parent);
    auto* list = root->AddComponent<GachaUIResultList>();
    list->isNormalGacha = isNormal;
    Panel("ResultBack", root, 0, 0, 1200, 750, Color{0.1f, 0.1f, 0.2f, 1});
    SceneObject* group = Fill("Group", root);
    list->group = Group(group);
    Label("ResultTitle", group, 0, 300, 600, 50, isNormal ? "獲得アイテム" : "獲得フォトメモ", 32, Color::white());
    // Two rows of five, centred on x = 0. Slot 7, for example, has i % 5 = 2 and i / 5 = 1, so it
    // sits at x = 0, y = -90. Ten is also the most entries the list can show.
    for (int i = 0; i < 10; ++i) {
        const float x = -400 + 200 * static_cast<float>(i % 5);
        const float y = 130 - 220 * static_cast<float>(i / 5);
        SceneObject* slotBox = Box("Slot" + std::to_string(i), group, x, y, 170, 200);
        // Slot groups and thumbnails are pushed once per pass, so the same index names the same
        // slot in both lists. GachaUIResultList relies on that when it fades a slot in.
        list->gachaUiGroup.emplace_back(Group(slotBox));
        auto* slot = slotBox->AddComponent<GachaUIThumbnail>();
        // Larger than the 150 unit thumbnail and created before it, so a rim of 9 units shows
        // round the picture when the shine is on.
        slot->uIShiny = Panel("UIShiny", slotBox, 0, 10, 168, 168, Color{1, 0.95f, 0.6f, 0.9f})->object();
        slot->thumbnailRawImage = Raw("Thumbnail", slotBox, 0, 10, 150, 150);
        slot->newObject = Badge("NewObject", slotBox, -50, 80, 64, 26, "NEW", Color{0.95f, 0.25f, 0.35f, 1}, 16);
        slot->signIcon = Badge("SignIcon", slotBox, 50, 80, 50, 24, "サイン", Color{0.3f, 0.5f, 0.9f, 1}, 12);
        slot->costumeIcon = Badge("CostumeIcon", slotBox, 50, -50, 60, 24, "衣装", Color{0.5f, 0.3f, 0.8f, 1}, 12);
        // The overlay has a group of its own because its alpha pulses for good while the slot's
        // group has already finished fading in.
        SceneObject* overlay = Box("ItemGroup", slotBox, 0, 10, 150, 150);
        slot->itemGroup = Group(overlay);
        Panel("ItemVeil", overlay, 0, 0, 150, 150, Color{0, 0, 0, 0.55f});
        slot->itemRawImage = Raw("ItemImage", overlay, 0, 16, 70, 70);
        slot->itemCountText = Label("ItemCountText", overlay, 0, -45, 140, 36, "", 28, Color::white());
        list->gachaUiThumbnails.emplace_back(slot);
    }
    SceneObject* buttons = Box("ButtonGroup", root, 0, -320, 400, 80);
    list->buttonGroup = Group(buttons);
    endButton = FlatButton("BtnEnd", buttons, 0, 0, 260, 64, "OK", Color{0.85f, 0.3f, 0.45f, 1}, 26);
    // Stays off until the performer has received the list's completion; an early click could
    // otherwise not be told from a final one.
    endButton.Get()->object()->SetActive(false);
    list->faderWhite = Cover("ResultFaderWhite", root, Color::white());
    return list;
}

// Builds one card page that is reused for each drawn card: Initialize refills it and RunDetail
// puts its parts back at their starting poses. The positions given here for the card and name
// groups must agree with the poses in InitializeAnimation and FinalizeAnimation.
GachaUIDetail* BuildDetail(SceneObject* parent) {
    SceneObject* root = Fill("UiDetail", parent);
    auto* d = root->AddComponent<GachaUIDetail>();
    Panel("DetailBack", root, 0, 0, 1200, 750, Color{0.95f, 0.93f, 0.97f, 1});
    // One colour for each rarity from 1 to 5, in that order, shared by the left and right frames.
    const Color frameColors[5] = {Color{0.62f, 0.5f, 0.38f, 1}, Color{0.55f, 0.62f, 0.7f, 1},
                                  Color{0.75f, 0.8f, 0.9f, 1}, Color{1, 0.82f, 0.25f, 1}, Color{1, 0.45f, 0.75f, 1}};
    SceneObject* left = Box("FrameLeft", root, 0, 0, 1200, 750);
    // The frames sit in full-size holders at x = 0, so sliding a holder between -800 and 0 moves
    // whichever of its five frames is active.
    d->frameLeftGroup = Group(left);
    SceneObject* right = Box("FrameRight", root, 0, 0, 1200, 750);
    d->frameRightGroup = Group(right);
    for (int i = 0; i < 5; ++i) {
        // Index i holds the frame of rarity i + 1. The five lie on top of each other, and
        // Initialize shows the one at rarity - 1.
        d->rarityLeftFrames.emplace_back(
            Panel("LeftFrame" + std::to_string(i + 1), left, -560, 0, 60, 750, frameColors[i])->object());
        d->rarityRightFrames.emplace_back(
            Panel("RightFrame" + std::to_string(i + 1), right, 560, 0, 60, 750, frameColors[i])->object());
    }
    SceneObject* stand = Box("StandCharaGroup", root, 0, 0, 1200, 750);
    // The holder is what slides in x, and the picture group inside it is what fades. The split
    // lets the inner offset of (280, -20) stay untouched by the slide.
    d->standCharaGroup = stand;
    SceneObject* standPicture = Box("StandChara", stand, 280, -20, 420, 700);
    d->standCharaImage = Group(standPicture);
    // Created before the picture so that it lies beneath, offset by 12 and -8. Both get the same
    // texture, and the black tint at a quarter alpha turns this one into a shadow of the figure.
    d->standCharaShadowRawImage = Raw("Shadow", standPicture, 12, -8, 400, 680);
    if (RawImage* r = d->standCharaShadowRawImage.Get()) r->SetColor(Color{0, 0, 0, 0.25f});
    d->standCharaRawImage = Raw("StandImage", standPicture, 0, 0, 400, 680);
    SceneObject* card = Box("CardGroup", root, -180, 40, 320, 440);
    d->cardGroup = Group(card);
    Panel("CardFrame", card, 0, 0, 320, 440, Color::white());
    d->cardRawImage = Raw("CardImage", card, 0, 0, 300, 420);
    // Drawn over the card as a pale veil, 5 units wider on each side than the frame. RunDetail
    // switches it on for rarities above 3.
    d->uIShiny = Panel("UIShiny", card, 0, 0, 330, 450, Color{1, 1, 0.8f, 0.35f})->object();
    SceneObject* name = Box("NameGroup", root, 0, -250, 1200, 80);
    d->nameGroup = Group(name);
    Panel("NamePlate", name, -180, 0, 520, 64, Color{0.12f, 0.12f, 0.2f, 0.9f});
    d->cardNameText = Label("CardNameText", name, -180, 0, 500, 60, "", 30, Color::white());
    // The stars stand at x = -300, -240, -180, -120 and -60, so a full row is centred on the
    // card's x of -180. Each has its own group because each is faded and scaled at its own time.
    for (int i = 0; i < 5; ++i) {
        SceneObject* star = Box("Star" + std::to_string(i), root, -300 + 60 * static_cast<float>(i), -180, 52, 52);
        d->rarityStars.emplace_back(Group(star));
        Image* img = Panel("StarImage", star, 0, 0, 44, 44, Color{1, 0.85f, 0.2f, 1});
        d->rarityStarImages.emplace_back(img);
        // The squares go from bronze to pale platinum and gold: a white star
        // needs a dark edge to read on the pale ones.
        Text* mark = Label("StarMark", star, 0, 0, 52, 52, "★", 34, Color::white());
        auto* edge = mark->object()->AddComponent<Outline>();
        edge->SetEffectColor(Color{0.12f, 0.12f, 0.2f, 0.9f});
        edge->SetEffectDistance({1.5f, -1.5f});
    }
    // The two palettes are indexed differently. Here the index is rarity - 1, so a card of rarity
    // 3 gives its three stars the third colour; in starTexturesUr, used for rarity 5, the index is
    // the star's place in the row.
    d->starTextures = {Color{0.7f, 0.55f, 0.4f, 1}, Color{0.7f, 0.72f, 0.78f, 1}, Color{0.9f, 0.9f, 0.95f, 1},
                       Color{1, 0.82f, 0.2f, 1}, Color{1, 0.82f, 0.2f, 1}};
    d->starTexturesUr = {Color{1, 0.4f, 0.4f, 1}, Color{1, 0.7f, 0.3f, 1}, Color{1, 0.95f, 0.3f, 1},
                         Color{0.4f, 0.9f, 0.5f, 1}, Color{0.4f, 0.6f, 1, 1}};
    // A pattern and not a visible part: it stays inactive, and GachaUIDetail::Initialize clones it
    // under each star.
    SceneObject* effect = Panel("StarEffect", root, 0, 0, 1, 1, Color{1, 1, 1, 0.6f})->object();
    effect->SetActive(false);
    d->starEffect = effect;
    d->newObject = Badge("NewObject", root, -310, 250, 100, 40, "NEW", Color{0.95f, 0.25f, 0.35f, 1}, 22);
    // Held as a group so that it can fade, and switched off as a whole for a card with an empty
    // serial.
    SceneObject* serial = Box("SerialObject", root, -180, -310, 400, 30);
    d->serialObjects.emplace_back(Group(serial));
    d->serialText = Label("SerialText", serial, 0, 0, 400, 30, "", 18, kInk);
    const char* marks[5] = {"赤", "青", "緑", "黄", "紫"};
    const Color markColors[5] = {Color{0.9f, 0.3f, 0.3f, 1}, Color{0.3f, 0.5f, 0.95f, 1}, Color{0.3f, 0.8f, 0.4f, 1},
                                 Color{0.95f, 0.8f, 0.2f, 1}, Color{0.65f, 0.35f, 0.85f, 1}};
    // The badges share one place, and Initialize shows the one whose index equals the numeric
    // value of the attribute. Their order must therefore follow that enum; a value outside 0 to 4
    // shows none.
    for (int i = 0; i < 5; ++i)
        d->attributeObjects.emplace_back(
            Badge("Attribute" + std::to_string(i), root, -450, -250, 60, 60, marks[i], markColors[i], 26));
    d->faderWhite = Cover("DetailFaderWhite", root, Color::white());
    // Created after the white cover so that it lies on top of it. Clicks have to arrive while the
    // page is still fading, since they skip the entrance and the exit.
    d->skipButton = TouchArea("DetailSkipButton", root);
    return d;
}

// The card show's own render layer: its camera draws only the scene.
constexpr int32_t kShowLayer = 12;

// A flat quad of the scene, `w` by `h` units in its object's XY plane,
// drawn in the given order (lower first: the sea, then what lies on it).
SpriteRenderer* Quad(const std::string& name, SceneObject* parent, Vector3 at, float w, float h, Color color,
                     int order = 0) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform()->SetLocalPosition(at);
    // The shared sprite is one pixel at one pixel per unit, which is 1 by 1 unit. The scale is
    // therefore the size, and a child placed under a quad would be stretched by it too.
    o->transform()->SetLocalScale({w, h, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    static AssetRef<Sprite> unit = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    r->SetSprite(unit);
    r->SetColor(color);
    r->SetSortingOrder(order);
    return r;
}
// A quad lying on the sea (its plane turned flat).
SpriteRenderer* FlatQuad(const std::string& name, SceneObject* parent, Vector3 at, float w, float h, Color color,
                         int order) {
    SpriteRenderer* r = Quad(name, parent, at, w, h, color, order);
    // Set after Quad has placed it: a quarter turn about x lays the XY plane flat, so w runs along
    // x and h along z.
    r->object()->transform()->SetLocalEulerAngles({90, 0, 0});
    return r;
}
// Quads crossed about the vertical, so the shape reads from every side.
std::vector<SpriteRenderer*> Crossed(const std::string& name, SceneObject* parent, float w, float h, Color color,
                                     int count, int order = 0) {
    std::vector<SpriteRenderer*> out;
    for (int i = 0; i < count; ++i) {
        SpriteRenderer* q = Quad(name + std::to_string(i), parent, {0, 0, 0}, w, h, color, order);
        // The turns are spread over half a circle because a quad turned by 180 degrees lies in its
        // own plane again. With a count of 3 the angles are 0, 60 and 120.
        q->object()->transform()->SetLocalEulerAngles({0, 180.0f * static_cast<float>(i) / count, 0});
        out.push_back(q);
    }
    return out;
}
SceneObject* Node(const std::string& name, SceneObject* parent, Vector3 at = {0, 0, 0}) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform()->SetLocalPosition(at);
    return o;
}
// Sets the rate on a node of its own, so whatever hangs under it turns with it. The show starts
// and ends the turning through Run and End.
AutoRotate* Spinner(const std::string& name, SceneObject* parent, Vector3 degreesPerSecond) {
    auto* r = Node(name, parent)->AddComponent<AutoRotate>();
    r->rotateDegreesPerSecond.value = degreesPerSecond;
    return r;
}
// A ring of sparks on the sea that a holder spins about the vertical.
SceneObject* SparkRing(const std::string& name, SceneObject* parent, float radius, int sparks, float size, Color color,
                       std::vector<SpriteRenderer*>* made = nullptr) {
    // Two nodes are needed: this one lays the ring flat and keeps that pose, and the inner one
    // turns about its own z axis, which now stands vertical. Turning a single node would mix both
    // angles.
    SceneObject* flat = Node(name, parent);
    flat->transform()->SetLocalEulerAngles({90, 0, 0});
    SceneObject* spin = Node("Spin", flat);
    for (int i = 0; i < sparks; ++i) {
        // Even steps round the circle: 24 sparks stand 15 degrees apart.
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(sparks);
        SpriteRenderer* s =
            Quad("Spark", spin, {radius * std::cos(a), radius * std::sin(a), 0}, size, size, color, -10);
        if (made) made->push_back(s);
    }
    // The inner node is returned for callers that drive the spin. Callers that switch the whole
    // ring on and off take its parent.
    return spin;
}

// Builds the 3D part under the show's root and hands its nodes to the performer. Most effects are
// left active here; GachaPerformer::InitializeAnimation hides them before the show starts.
SceneObject* BuildScene(SceneObject* root, GachaPerformer* p) {
    // The picture the camera draws into, under every screen widget.
    SceneObject* picture = Fill("ScenePicture", root);
    auto* raw = picture->AddComponent<RawImage>();
    // The picture spans the show, so as a raycast target it could take touches meant for the
    // buttons.
    raw->SetRaycastTarget(false);

    SceneObject* scene = Node("Scene3D", root);
    // The crane: target, yaw pivot (it spins while the camera circles), pitch pivot, boom, shake, camera.
    SceneObject* target = Node("CraneTargetPosition", scene);
    p->craneTargetPosition = target;
    // At 8 degrees a second a full circle takes 45 seconds. The same object is stored twice:
    // craneAutoAngleY to set the yaw directly, cameraRotatePivot to start and end the orbit.
    AutoRotate* yaw = Spinner("CraneAutoAngleY", target, {0, 8, 0});
    p->craneAutoAngleY = yaw->object();
    p->cameraRotatePivot = yaw;
    SceneObject* pitch = Node("CraneAngleX", yaw->object());
    p->craneAngleX = pitch;
    SceneObject* boom = Node("CranePositionZ", pitch);
    p->cranePositionZ = boom;
    // The shake has its own node between boom and camera. It can move and turn the view while the
    // boom, pitch and target tweens go on writing to their nodes.
    SceneObject* shake = Node("ShakeTransform", boom);
    p->shakeTransform = shake;
    SceneObject* eye = Node("Camera", shake);
    eye->transform()->SetLocalEulerAngles({0, 180, 0});  // looks back along the boom at the target
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(50);
    camera->SetClipPlanes(0.3f, 800);
    // The camera sees just the layer that SetLayerRecursively gives the scene at the end of this
    // function; a node left on another layer would not appear in the picture.
    camera->SetCullingMask(1u << kShowLayer);
    camera->SetBackgroundColor(Color{0.03f, 0.05f, 0.14f, 1});
    // A screen size of zero or less falls back to 1200 by 750, the size of the full covers, so
    // that the texture is never created empty.
    const int w = UIScreen::width() > 0 ? UIScreen::width() : 1200;
    const int h = UIScreen::height() > 0 ? UIScreen::height() : 750;
    camera->SetTargetTexture(RenderTexture::Create(w, h));
    raw->SetTexture(camera->targetTexture());
    p->camera = camera;

    // The sea, in tiles so that the part behind the camera drops out alone;
    // lighter toward the middle, where the show happens.
    SceneObject* sea = Node("Sea", scene);
    // Fourteen tiles of 24 units make a square of 336 units, with tile centres from -156 to 156 on
    // both axes.
    constexpr int kTiles = 14;
    constexpr float kTile = 24;
    for (int i = 0; i < kTiles; ++i)
        for (int j = 0; j < kTiles; ++j) {
            const float x = (static_cast<float>(i) - (kTiles - 1) / 2.0f) * kTile;
            const float z = (static_cast<float>(j) - (kTiles - 1) / 2.0f) * kTile;
            // Runs from 1 at the centre down to 0 at a distance of 160. The tile at (12, 12) is
            // about 17 units out and gets 0.89; a corner tile is about 221 out, where max keeps
            // the value from going negative.
            const float near = std::max(0.0f, 1 - std::sqrt(x * x + z * z) / 160);
            // The extra 0.2 makes neighbouring tiles overlap, which keeps gaps from opening along
            // their edges.
            FlatQuad("SeaTile", sea, {x, 0, z}, kTile + 0.2f, kTile + 0.2f,
                     Color{0.04f + 0.1f * near, 0.16f + 0.22f * near, 0.32f + 0.3f * near, 1}, -30);
        }
    // An empty node that the shower reads: its local y is the height at which the polaroids land,
    // and its active state says whether they land at all.
    p->seaSurfaceCollider = Node("SeaSurfaceCollider", scene);
    // The horizon that dawns at the landing: a band of sky around the sea.
    SceneObject* sky = Node("HorizontalSky", scene);
    p->horizontalSky = sky;
    // Twelve sides, 30 degrees apart and 170 units out. Closing such a ring takes sides of 2 * 170
    // * tan(15°), about 91.1 units, so a width of 92 just overlaps. Moving the ring outward needs
    // wider quads.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30;
        SceneObject* side = Node("SkySide", sky);
        side->transform()->SetLocalEulerAngles({0, a, 0});
        Quad("Sky", side, {0, 40, 170}, 92, 90, Color{0.45f, 0.62f, 0.9f, 1}, -40);
        // One unit nearer and one step later in the order than the sky quad, so it is drawn over
        // it instead of flickering with it.
        Quad("Glow", side, {0, 6, 169}, 92, 14, Color{1, 0.85f, 0.65f, 1}, -39);
    }

    // The flying polaroids.
    SceneObject* rain = Node("ParticlePolaroid", scene);
    auto* shower = rain->AddComponent<PolaroidShower>();
    // The shower compares local heights, which works because its cards and this surface hang under
    // parents that sit at the scene's origin.
    shower->surface = p->seaSurfaceCollider;
    for (int i = 0; i < 14; ++i) {
        SceneObject* card = Node("FlyingCard" + std::to_string(i), rain);
        Quad("Frame", card, {0, 0, 0.01f}, 1.5f, 1.8f, Color{0.96f, 0.95f, 0.92f, 1}, -20);
        // Starts in the first colour; ExpectationDifferenceFlying recolours these backs together
        // through flyingCardMaterials.
        SpriteRenderer* back = Quad("Back", card, {0, 0.12f, 0}, 1.25f, 1.3f, kBacks[0], -19);
        p->flyingCardMaterials.emplace_back(back);
        shower->polaroids.emplace_back(card);
    }
    p->particlePolaroid = shower;
    // The parent is kept because this ring is shown and hidden as a whole. Its spin node is not
    // among dynamicParticles, so it does not turn.
    p->particleRipplePolaroid =
        SparkRing("ParticleRipplePolaroid", scene, 9, 24, 0.5f, Color{0.7f, 0.95f, 1, 0.8f})->parent();

    // The stone: falling from the sky, spinning, growing, with its warp trail and the sun flare.
    SceneObject* stone = Node("RevolveStone", scene);
    // The stone's motions are split over nested nodes: this one falls, the pivot under it spins
    // and the scaler under that grows. None of the three overwrites another.
    p->revolveStone = stone;
    AutoRotate* stoneSpin = Spinner("StoneRotatePivot", stone, {0, 360, 0});
    p->stoneRotatePivot = stoneSpin;
    SceneObject* scaler = Node("StoneScaler", stoneSpin->object());
    p->stoneScaler = scaler;
    // A crystal: diamonds crossed about the vertical, a paler core inside.
    for (SpriteRenderer* q : Crossed("Stone", scaler, 2.2f, 2.2f, Color{0.55f, 0.9f, 1, 1}, 3))
        q->object()->transform()->SetLocalEulerAngles(q->object()->transform()->localEulerAngles() + Vector3{0, 0, 45});
    // Order 1 draws the core over the outer crystal's order 0. The extra 45 degrees about z stand
    // the squares on a corner, which makes a side of 1.1 about 1.56 tall.
    for (SpriteRenderer* q : Crossed("StoneCore", scaler, 1.1f, 1.1f, Color{0.9f, 1, 1, 1}, 3, 1))
        q->object()->transform()->SetLocalEulerAngles(q->object()->transform()->localEulerAngles() + Vector3{0, 0, 45});
    SceneObject* warp = Node("ParticleWarp", stone);
    p->particleWarp = warp;
    // Hangs under the falling node and not under the spinner, so the trail follows the stone
    // without turning. From the first to the fifth piece the centre rises from 2.5 to 11.3, the
    // width shrinks from 0.9 to 0.3 and the alpha from 0.55 to 0.15.
    for (int i = 0; i < 5; ++i)
        Quad("Trail", warp, {0, 2.5f + 2.2f * static_cast<float>(i), 0.1f}, 0.9f - 0.15f * static_cast<float>(i), 2.2f,
             Color{0.6f, 0.9f, 1, 0.55f - 0.1f * static_cast<float>(i)}, -1);
    // Placed in the scene and not on the stone, so it stays put while the stone falls past. Order
    // -35 puts it in front of the sky at -40 and -39.
    p->particleStoneSunflare =
        Quad("ParticleStoneSunflare", scene, {6, 108, -20}, 26, 26, Color{1, 0.95f, 0.75f, 0.75f}, -35)->object();

    // At the landing: the explosion and the stone's ripples, all tinted together.
    SceneObject* explosion = Node("ParticleExplosion", scene, {0, 0.5f, 0});
    p->particleExplosion = explosion;
    const auto outer = Crossed("TintColorR", explosion, 16, 12, Color{0, 1, 1, 0.45f}, 3, -5);
    const auto inner = Crossed("TintColorG", explosion, 8, 7, Color{0, 1, 1, 0.8f}, 3, -4);
    // Pairs an outer with an inner quad so that one entry can take two tints: equal ones from
    // SetMaterialExplosionColor, white and red from the rainbow version.
    for (int i = 0; i < 3; ++i) p->dynamicColorMaterials.push_back({outer[i], inner[i]});
    SceneObject* stoneRipple = Node("ParticleRippleStone", scene, {0, 0.05f, 0});
    p->particleRippleStone = stoneRipple;
    // Rates in degrees per second, one set for each ring; Ripple::For picks one by speed. The
    // first entries, 25 and -15, make the rings turn against each other.
    const GachaPerformer::Ripple spins[2] = {{25, 200, -200, 600}, {-15, 140, -260, 480}};
    for (int r = 0; r < 2; ++r) {
        // The holder is what UpGradeMediumExpectation scales up, while the spin node inside it is
        // turned in OnUpdate.
        SceneObject* holder = Node("ScaleParticleRipple0" + std::to_string(r + 1), stoneRipple);
        (r == 0 ? p->scaleParticleRipple01 : p->scaleParticleRipple02) = holder;
        std::vector<SpriteRenderer*> sparks;
        SceneObject* spin = SparkRing("Ripple", holder, r == 0 ? 4.0f : 6.5f, 16, 0.6f, Color{0, 1, 1, 0.9f}, &sparks);
        // The inner ring carries the first tint, the outer the second.
        if (r == 1)
            for (size_t i = 0; i < sparks.size(); ++i)
                p->dynamicColorMaterials.push_back({Handle<SpriteRenderer>(), sparks[i]});
        else
            for (SpriteRenderer* s : sparks) p->dynamicColorMaterials.push_back({s, Handle<SpriteRenderer>()});
        // Pushed together with its rates, since SetRippleSpeed and OnUpdate match ring and rate by
        // index. The empty handle in each spark's entry is skipped when tinting, so a ring follows
        // just one of the two tints.
        p->dynamicParticles.emplace_back(spin);
        p->rippleRotations.push_back(spins[r]);
    }
    p->particleRippleStoneMedium =
        SparkRing("ParticleRippleStoneMedium", scene, 10, 28, 0.7f, Color{1, 0.5f, 1, 0.85f})->parent();
    p->particleRippleStoneHigh =
        SparkRing("ParticleRippleStoneHigh", scene, 14, 36, 0.8f, Color{1, 0.9f, 0.5f, 0.9f})->parent();
    // Motes drifting over the middle of the sea until the details begin.
    SceneObject* phantom = Node("ParticlePhantom", scene);
    p->particlePhantom = phantom;
    // Steps of about 137.5 degrees with a radius growing from 1.5 to 9 scatter the motes without
    // visible spokes. The heights repeat after seven, from 1 to 4.6.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 2.3999632f;
        const float r = 1.5f + 0.5f * static_cast<float>(i);
        Quad("Mote", phantom, {r * std::cos(a), 1 + 0.6f * static_cast<float>(i % 7), r * std::sin(a)}, 0.18f, 0.18f,
             Color{0.85f, 0.95f, 1, 0.6f});
    }

    // The ring of polaroids, risen from under the sea at the landing.
    SceneObject* ring = Node("RevolvePolaroids", scene, {0, -5, 0});
    p->revolvePolaroids = ring;
    AutoRotate* ringSpin = Spinner("PolaroidsRotatePivot", ring, {0, 24, 0});
    p->polaroidsRotatePivot = ringSpin;
    auto* table = ringSpin->object()->AddComponent<RoundTable>();
    // Cards are created under the spinner, so they circle with it without any code of their own.
    table->cloneRoot = ringSpin->object();
    // A template name and not an object: RoundTable looks it up in the registry when it arranges
    // the ring, so Register must have run before the show starts.
    table->orginalPrefab = GachaShowTemplates::kRevolveCard;
    table->includeBackTex = true;
    p->roundTable = table;

    // What the level switches on after the touch, and the first-level hint.
    p->lowExpectationObjects.emplace_back(
        FlatQuad("LowGlow", scene, {0, 0.03f, 0}, 18, 18, Color{0.5f, 0.8f, 1, 0.25f}, -25)->object());
    p->mediumExpectationObjects.emplace_back(
        FlatQuad("MediumGlow", scene, {0, 0.03f, 0}, 24, 24, Color{1, 0.85f, 0.3f, 0.3f}, -25)->object());
    p->highExpectationObjects.emplace_back(
        FlatQuad("HighGlow", scene, {0, 0.03f, 0}, 30, 30, Color{1, 0.45f, 0.8f, 0.35f}, -25)->object());
    // A hint for the flight, before the touch: ExpectationDifferenceFlying shows it when the first
    // level is already the highest.
    p->highExpectationFirstObject =
        FlatQuad("HighFirst", scene, {0, 0.04f, 0}, 60, 60, Color{1, 0.45f, 0.8f, 0.18f}, -24)->object();
    // Hidden at build time because InitializeAnimation does not touch these lists;
    // ExpectationDifferenceShutter later shows the one for the level reached.
    for (const auto& list : {&p->lowExpectationObjects, &p->mediumExpectationObjects, &p->highExpectationObjects})
        for (const auto& o : *list) SetActive(o, false);
    SetActive(p->highExpectationFirstObject, false);
    // Effect variants by quality: the high one adds sparkles over the sea.
    p->lowQualityObjects.emplace_back(Node("LowQuality", scene));
    p->mediumQualityObjects.emplace_back(Node("MediumQuality", scene));
    SceneObject* sparkles = Node("HighQuality", scene);
    // The radius grows from 4 to 36.2 and the heights run from 2 to 7, so the sparkles reach well
    // past the ring of cards.
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 2.3999632f;
        const float r = 4 + 1.4f * static_cast<float>(i);
        Quad("Sparkle", sparkles, {r * std::cos(a), 2 + static_cast<float>(i % 6), r * std::sin(a)}, 0.35f, 0.35f,
             Color{1, 1, 1, 0.85f});
    }
    p->highQualityObjects.emplace_back(sparkles);
    // Has to come last: it reaches the nodes that exist now. RoundTable gives the cards it creates
    // later their layer itself.
    scene->SetLayerRecursively(kShowLayer);
    return scene;
}

// The order of creation is the order of drawing: the scene's picture, prompt and touch area,
// shutter, card page, result list, covers and at the top the skip button. Moving a block changes
// what covers what.
SceneObject* BuildCardShow(SceneObject* parent) {
    SceneObject* root = Fill("GachaPerformer", parent);
    auto* p = root->AddComponent<GachaPerformer>();
    p->cardTextures = kBacks;
    BuildScene(root, p);
    // The prompt and the touch that goes on.
    SceneObject* prompt = Box("TouchScreen", root, 0, -300, 600, 60);
    p->touchScreenGroup = Group(prompt);
    // A plate under the prompt, so polaroids lying near the camera never cross its letters.
    Panel("TouchPlate", prompt, 0, 0, 560, 56, Color{0.02f, 0.04f, 0.12f, 0.6f});
    Label("TouchText", prompt, 0, 0, 600, 60, "画面をタッチしてください", 30, Color::white());
    // Lies over the prompt but under the shutter and the pages, and gets its click handler in
    // Touch.
    p->skipButton = TouchArea("SkipButton", root);
    // The shutter: four panels sliding in from the corners.
    SceneObject* shutterRoot = Fill("Shutter", root);
    auto* shutter = shutterRoot->AddComponent<GachaUIShutter>();
    for (int i = 0; i < 4; ++i) {
        SceneObject* corner = Box("Corner" + std::to_string(i), shutterRoot, 0, 0, 10, 10);
        // Quarter turns let one blade layout serve four corners: the same local move towards (0,
        // 0) comes in from a different diagonal for each.
        corner->transform()->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(i)});
        Image* blade =
            Panel("ShutterImage" + std::to_string(i), corner, 500, 500, 1300, 1300, Color{0.08f, 0.08f, 0.1f, 1});
        // With the pivot at the lower left corner, a blade at (0, 0) fills its whole quadrant and
        // the four close the screen. At (500, 500) it starts above the half height of 375 and is
        // out of view.
        blade->object()->rect()->SetPivot({0, 0});
        shutter->shutterImages.emplace_back(blade->object()->rect());
    }
    shutter->InitializeAnimation();
    p->shutter = shutter;
    p->uiDetail = BuildDetail(root);
    p->uiResultList = BuildResultList(root, false, p->endButton);
    // Both covers come after the page and the list, so a cover left at alpha 1 hides those too;
    // ResultList clears the white one for that reason.
    p->faderWhite = Cover("FaderWhite", root, Color::white());
    p->fader = Cover("Fader", root, Color::black());
    // Above the covers, so it can still be reached while the show is fading.
    p->allSkipButton = FlatButton("BtnAllSkip", root, 520, 330, 130, 50, "SKIP", Color{0.1f, 0.1f, 0.15f, 0.8f}, 22);
    return root;
}

// A polaroid of the ring: a white frame round its picture, the picture
// tinted by the rarity it shows, a mark per star under it, and the flash of
// a promotion behind it.
SceneObject* BuildRevolveCard(SceneObject* parent) {
    SceneObject* card = SceneObject::Create("RevolveCard", parent);
    auto* revolve = card->AddComponent<GachaRevolveCard>();
    // The largest and rearmost quad, so when shown it appears as a glow round the frame.
    // RoundTable hides it on creation and GachaRevolveCard::Run flashes it.
    revolve->changeParticle =
        Quad("ChangeParticle", card, {0, 0, 0.05f}, 3.4f, 4.2f, Color{1, 1, 0.85f, 0.7f})->object();
    Quad("Frame", card, {0, 0, 0.02f}, 2.4f, 3, Color{0.97f, 0.96f, 0.93f, 1});
    revolve->face = Quad("Face", card, {0, 0.25f, 0}, 2, 2.1f, kBacks[0]);
    // Behind the frame at z = 0.02, while the face is before it, so each side of the card shows
    // its own picture quad.
    revolve->back = Quad("Back", card, {0, 0.25f, 0.04f}, 2, 2.1f, kBacks[0]);
    // The marks stand from x = -0.8 to 0.8; SetTexture leaves on those whose index is below the
    // shown rarity.
    for (int i = 0; i < 5; ++i)
        revolve->pips.emplace_back(Quad("Pip", card, {-0.8f + 0.4f * static_cast<float>(i), -1.15f, -0.01f}, 0.28f,
                                        0.28f, Color{1, 0.8f, 0.2f, 1})
                                       ->object());
    return card;
}

// The item show has no scene, card page or skip button: a black cover fades away, the list runs
// and its OK button ends the show.
SceneObject* BuildItemShow(SceneObject* parent) {
    SceneObject* root = Fill("NormalGachaPerformer", parent);
    auto* p = root->AddComponent<NormalGachaPerformer>();
    Panel("Back", root, 0, 0, 1200, 750, Color{0.1f, 0.1f, 0.2f, 1});
    p->uiResultList = BuildResultList(root, true, p->endButton);
    p->fader = Cover("Fader", root, Color::black());
    return root;
}

// Wraps the item show in a presenter that starts it by itself on its first frame, so it can be
// looked at without a real draw.
SceneObject* BuildItemShowPreview(SceneObject* parent) {
    SceneObject* root = Fill("NormalGachaTestPresenter", parent);
    auto* presenter = root->AddComponent<NormalGachaTestPresenter>();
    presenter->performer = BuildItemShow(root)->GetComponent<NormalGachaPerformer>();
    // Three default entries are enough to fill three slots of the list.
    presenter->gachaDetailTable.resize(3);
    return root;
}

}  // namespace

namespace GachaShowTemplates {

// Makes the builders available by name. The ring's card is registered beside the shows because the
// card show asks for it while running.
void Register(TemplateRegistry& templates) {
    RegisterOnce(templates, kCardShow, BuildCardShow);
    RegisterOnce(templates, kItemShow, BuildItemShow);
    RegisterOnce(templates, kRevolveCard, BuildRevolveCard);
    RegisterOnce(templates, kItemShowPreview, BuildItemShowPreview);
}

}  // namespace GachaShowTemplates

}  // namespace Performances
