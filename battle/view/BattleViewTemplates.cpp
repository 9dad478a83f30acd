/*
 * Builds the battle screen's view templates in code and registers them under their prefab paths. A
 * builder creates a tree of objects below the given parent, adds the view component and fills its
 * public pointers with the children it drives; the view classes find their parts through these
 * pointers, so a new field has to be wired here. Small helpers make the recurring pieces such as
 * fills, labels, gauges, icons, bursts and text bands. Children created later are drawn over
 * earlier ones, which makes the order of the calls part of the layout.
 */
#include "battle/view/BattleViewTemplates.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleDeckSlotBalloon.h"
#include "battle/view/BattleDeckUnitViews.h"
#include "battle/view/BattleEffect.h"
#include "battle/view/BattlePerformers.h"
#include "battle/view/BattleResultCharaTrustComponent.h"
#include "battle/view/BattleHpGaugeComponent.h"
#include "battle/view/BattleIconArt.h"
#include "battle/view/BattleStatusEffectComponent.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "engine/render/MaterialEffect.h"
#include "battle/view/BattleScreenEffect.h"
#include "battle/view/BattleValueTextEffect.h"
#include "cards/CardDataView.h"
#include "teams/CharaTrustMeterDataView.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/color/ParticleManager.h"
#include "ui/effect/UiDissolve.h"
#include "ui/gauge/GaugeComponent.h"

namespace {

constexpr Color kFrame{0.16f, 0.18f, 0.26f, 0.92f};
constexpr Color kGaugeBack{0.08f, 0.08f, 0.1f, 1};
constexpr Color kGaugeGreen{0.3f, 0.85f, 0.4f, 1};
constexpr Color kGaugeYellow{0.95f, 0.8f, 0.2f, 1};
constexpr Color kGaugeRed{0.9f, 0.25f, 0.2f, 1};

// Raycasts are switched off because these pictures are decoration and would otherwise take taps
// meant for something beneath them.
Image* Fill(SceneObject* o, Color c) {
    auto* img = o->AddComponent<Image>();
    img->SetColor(c);
    img->SetRaycastTarget(false);
    return img;
}

Text* Label(SceneObject* o, int size, Color c, TextAnchor a = TextAnchor::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(a);
    t->SetRaycastTarget(false);
    return t;
}

// A bar with its number; green, yellow below half, red below a fifth.
BattleHpGaugeComponent* HpGauge(SceneObject* parent, float width, float y) {
    auto row = ObjectBuilder::Rect("HpGauge", parent).Size(width, 28).At(0, y);
    Fill(row.Child("Back").Stretch(), kGaugeBack);
    // Created after the back and before the number, so the bar covers the dark strip and the text
    // stays readable on top.
    SceneObject* fillObject = row.Child("Fill").Stretch();
    Image* fill = Fill(fillObject, kGaugeGreen);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(1);
    auto* widget = row.object()->AddComponent<GaugeComponent>();
    widget->imgGauge = fill;
    // White on every colour of the bar, set off by a drop shadow: an outline
    // all round at this size covers most of the thin white strokes.
    Text* number = Label(row.Child("txtHp").Stretch(), 18, Color::white());
    auto* shadow = number->object()->AddComponent<Shadow>();
    shadow->SetEffectColor(Color{0, 0, 0, 0.8f});
    shadow->SetEffectDistance({1.5f, -1.5f});
    auto* gauge = row.object()->AddComponent<BattleHpGaugeComponent>();
    // Both components get the same image: the GaugeComponent and the HP component work on one bar,
    // so replacing the image means changing both pointers.
    gauge->imgGauge = fill;
    gauge->hpGauge = widget;
    gauge->txtHp = number;
    // The first value of a pair is the lowest percentage for its colour, listed from high to low:
    // 35 percent misses 50 but reaches 20 and gives yellow, 10 percent falls through to red.
    gauge->gaugeColors = {{50, kGaugeGreen}, {20, kGaugeYellow}, {0, kGaugeRed}};
    return gauge;
}

// Declared ahead because StatusIcons uses this template before its definition further down.
template <class Glow>
SceneObject* GlowPerformer(SceneObject* parent, const char* name);

// An icon of the stand-in battle atlas; its image stays off until a sprite
// is chosen, so an empty icon draws nothing.
SpriteAtlasUV* AtlasIcon(SceneObject* parent, const char* name, float x, float y, float size,
                         const char* atlas = BattleIconArt::kAtlasName, Vector2 box = {}) {
    // Each side of box falls back to size when it is not positive: size 28 with no box makes a 28
    // by 28 icon, while size 0 with {160, 130} makes the slot frames.
    auto icon = ObjectBuilder::Rect(name, parent).Size(box.x > 0 ? box.x : size, box.y > 0 ? box.y : size).At(x, y);
    auto* image = icon.object()->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetEnabled(false);
    auto* uv = icon.object()->AddComponent<SpriteAtlasUV>();
    uv->atlasPathName = atlas;
    return uv;
}

// The buff row over the debuff row, the buff glow behind the first.
BattleStatusEffectComponent* StatusIcons(SceneObject* parent, float x, float y) {
    auto rows = ObjectBuilder::Rect("StatusEffect", parent).Size(30, 64).At(x, y);
    // The glow is created before the icons so that it lies behind them. Its layers are stretched,
    // so shrinking the 60-unit root to 40 shrinks them too, and y 16 is the position of the buff
    // icon it belongs to.
    SceneObject* glow = GlowPerformer<Performances::BattleSupportBuffIconPerformer>(rows, "BuffIcon");
    glow->rect()->SetSizeDelta({40, 40});
    glow->rect()->SetAnchoredPosition({0, 16});
    // The status component starts the glow only if this object is inactive, so an active one here
    // would keep the effect from being initialized.
    glow->SetActive(false);
    auto* icons = rows.object()->AddComponent<BattleStatusEffectComponent>();
    icons->buffIconPerformer = glow->GetComponent<Performances::BattleSupportBuffIconPerformer>();
    icons->upIconUvList = {AtlasIcon(rows, "UpIcon", 0, 16, 28)};
    icons->downIconUvList = {AtlasIcon(rows, "DownIcon", 0, -16, 28)};
    return icons;
}

// Builds a player unit's slot. The atlases are ensured first because the icons refer to them by
// name. Under root come the background, the frames, the icon block, the gauge, the damage flash,
// the grey cover, the parent of the value texts, the balloon and the trust overlay, in that
// drawing order.
SceneObject* PlayerView(SceneObject* parent) {
    BattleIconArt::EnsureAtlas();
    BattleIconArt::EnsureFrameAtlas();
    auto view = ObjectBuilder::Rect("BattleDeckPlayerDataView", parent).Size(180, 210);
    auto* v = view.object()->AddComponent<BattleDeckPlayerDataView>();
    auto root = view.Child("Root").Size(180, 210);
    v->root = root;
    Fill(root.Child("bg").Stretch(), kFrame);
    // The slot's frame stays when the icon hides for an empty slot.
    v->bgUv = AtlasIcon(root, "bgUv", 0, 25, 0, BattleIconArt::kFrameAtlasName, {160, 130});
    v->bgFollowerUv = AtlasIcon(root, "bgFollowerUv", 0, 25, 0, BattleIconArt::kFrameAtlasName, {160, 130});
    auto icon = root.Child("Icon").Size(150, 120).At(0, 25);
    // The character's deck icon (64 pixels square, shown at 108), hidden
    // until its download arrives.
    auto face = icon.Child("imageView").Size(64, 64).At(0, 6).Scale({1.7f, 1.7f, 1});
    auto* faceImage = face.object()->AddComponent<RawImage>();
    faceImage->SetRaycastTarget(false);
    // The image view and the RawImage share one object; the view holds the picture by handle and
    // does not own it.
    v->imageView = face.object()->AddComponent<GameImageView>();
    v->imageView->targetTexture = Handle<RawImage>(faceImage);
    auto nameStrip = icon.Child("NamePlate").Size(150, 32).At(0, -44);
    Fill(nameStrip, Color{0, 0, 0, 0.55f});
    Text* name = Label(nameStrip.Child("txtName").Stretch(), 18, Color::white());
    v->attributeIconUv = AtlasIcon(icon, "AttributeIcon", -60, 45, 26);
    v->statusEffect = StatusIcons(icon, 60, 22);
    // The icon block is the part switched with the slot's contents. Face, name, attribute and
    // status icons are its children and disappear with it, while the gauge hangs on root and does
    // not.
    v->activations = {icon.object()};
    v->hpGauge = HpGauge(root, 150, -65);
    SceneObject* damage = root.Child("imgIconDamage").Size(150, 120).At(0, 25);
    // The flash starts red with alpha 0 and its object inactive, so an undamaged unit shows
    // nothing of it.
    v->imgIconDamage = Fill(damage, Color{1, 0.15f, 0.1f, 0});
    damage->SetActive(false);
    // Created after the icon block and the gauge so that the cover darkens both.
    auto grayOut = root.Child("objGrayOut").Stretch();
    Fill(grayOut, Color{0, 0, 0, 0.6f});
    Label(grayOut.Child("txt").Stretch(), 24, Color{0.85f, 0.85f, 0.85f, 1})->SetText("戦闘不能");
    grayOut.object()->SetActive(false);
    v->objGrayOut = grayOut;
    // Follows the grey cover in the order, so a number popping up on a unit is not dimmed by it.
    v->valueTextEffectParent = root.Child("ValueText").Size(180, 60).At(0, 40);
    // The speech balloon above the unit, hidden until spoken.
    auto balloon = root.Child("Balloon").Size(220, 70).At(0, 150);
    auto* b = balloon.object()->AddComponent<BattleDeckPlayerBalloon>();
    // The balloon's centre is at y 150 and it is 70 high, so its lower edge at 115 clears the
    // slot's top edge at 105 by 10 units.
    auto balloonRoot = balloon.Child("BalloonRoot").Size(220, 70);
    Fill(balloonRoot, Color{1, 1, 1, 0.95f});
    b->txtSerif = Label(balloonRoot.Child("txtSerif").Stretch(), 18, Color{0.15f, 0.15f, 0.2f, 1});
    // The arrow hangs on the balloon and not on its root, so the two can be handled separately.
    // Its centre is 5 units below the lower edge (-40 against -35), and the turn by 45 degrees
    // lets a corner point downwards.
    auto arrow = balloon.Child("BalloonArrow").Size(18, 14).At(-20, -40).RotationZ(45);
    Fill(arrow, Color{1, 1, 1, 0.95f});
    b->balloonRoot = balloonRoot;
    b->balloonArrow = arrow;
    v->slotBalloon = b;
    // The trust overlay of the result, hidden until shown: over the lower
    // part of this unit's slot (name and gauge, done with once the battle is
    // won), so the party's overlays sit side by side as their slots do.
    auto trust = root.Child("ResultCharaTrust").Size(170, 96).At(0, -52);
    Fill(trust, Color{0.05f, 0.05f, 0.12f, 1});  // opaque: the name under it would show through
    // The overlay reaches from y -100 to -4 in a slot that runs from -105 to 105, which puts it
    // over the gauge centred at -65 and the name strip centred at -19.
    auto* overlay = trust.object()->AddComponent<BattleResultCharaTrustComponent>();
    // Without a running engine the meter pointer stays null. The overlay's Init copes with that:
    // it shows the new rank at once and calls its completion.
    if (Engine* engine = Engine::current())
        overlay->trustMeterDataView = engine->templates().Instantiate<CharaTrustMeterAnimationDataView>(
            CharaTrustMeterAnimationDataView::kCompactPrefabPath, trust.Child("TrustMeter").Size(160, 84).At(0, -4));
    overlay->objTrustRankUp = trust.Child("RankUp").Size(150, 10).At(0, -40);
    auto rankMax = trust.Child("RankMax").Size(50, 24).At(56, 20);
    Label(rankMax, 16, Color{1, 0.85f, 0.3f, 1})->SetText("MAX");
    overlay->objTrustRankMax = rankMax;
    // The rank-up mark stands on the overlay's top edge.
    auto rankUpIcon = trust.Child("RankUpIcon").Size(64, 24).At(-50, 50);
    Fill(rankUpIcon, Color{0.95f, 0.3f, 0.45f, 1});
    Label(rankUpIcon.Child("txt").Stretch(), 15, Color::white())->SetText("UP!");
    overlay->objTrustRankUpIcon = rankUpIcon;
    // Init of the trust component activates this object itself, so no other code has to show it
    // first.
    trust.object()->SetActive(false);
    v->resultCharaTrust = overlay;
    // The name is written once the unit is known.
    v->nameLabel = name;
    return view;
}

// Builds the quest enemy's view. The picture sits under the scaler, while name, gauge and value
// texts hang on root, so scaling the picture leaves them at their size.
SceneObject* EnemyView(SceneObject* parent) {
    BattleIconArt::EnsureAtlas();
    auto view = ObjectBuilder::Rect("BattleDeckQuestEnemyDataView", parent).Size(260, 300);
    auto* v = view.object()->AddComponent<BattleDeckQuestEnemyDataView>();
    auto root = view.Child("Root").Size(260, 300);
    auto scaler = root.Child("Scaler").Size(260, 300);
    v->scaler = scaler;
    // The enemy's picture, hidden until its download arrives; its material
    // is the one the defeat greys and burns.
    auto picture = scaler.Child("Image").Size(220, 220).At(0, 20);
    v->imageRoot = picture;
    auto* raw = picture.object()->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    // The material is set on the same RawImage that the image view fills, and targetTexture points
    // to it as well, so the defeat effect works on the picture that is showing.
    raw->SetMaterialByName(MaterialEffects::kGrayScaleBurn);
    v->imageView = picture.object()->AddComponent<GameImageView>();
    v->imageView->targetTexture = Handle<RawImage>(raw);
    v->targetTexture = raw;
    // Name, gauge and attribute fade out at the defeat, before the picture
    // greys and burns.
    auto status = root.Child("Status").Size(260, 300);
    v->canvasGroup = status.object()->AddComponent<CanvasGroup>();
    v->txtName = Label(status.Child("txtName").Size(260, 40).At(0, -160), 22, Color::white());
    v->txtName->object()->AddComponent<Outline>()->SetEffectColor(Color{0, 0, 0, 1});
    // Placed just left of the gauge on the same height: the gauge's left edge is at -110 and the
    // 26-wide icon centred at -131 ends at -118, which leaves a gap of 8.
    v->attributeIconUv = AtlasIcon(status, "AttributeIcon", -131, -118, 26);
    v->hpGauge = HpGauge(status, 220, -118);
    v->valueTextEffectParent = root.Child("ValueText").Size(260, 60).At(0, 40);
    return view;
}

SceneObject* ValueText(SceneObject* parent) {
    auto view = ObjectBuilder::Rect("BattleValueTextEffect", parent).Size(240, 70);
    auto* v = view.object()->AddComponent<BattleValueTextEffect>();
    // Two levels are needed because the damage number scales root while the shake and the healing
    // rise move the label; on one object the movements would be scaled or overwritten differently.
    auto root = view.Child("root").Size(240, 70);
    v->root = root;
    v->txtValue = Label(root.Child("txtValue").Size(240, 70), 40, Color::white());
    v->txtValue->object()->AddComponent<Outline>()->SetEffectColor(Color{0, 0, 0, 1});
    // These replace the white defaults of the component, and SetValue applies one of them with its
    // alpha, so both are opaque here.
    v->damageColor = Color{1, 0.95f, 0.85f, 1};
    v->recoveryColor = Color{0.45f, 1, 0.55f, 1};
    return view;
}

// The box is 120 high for a line of 48 points, which leaves room to spare; a line that does not
// fit its box is not drawn.
SceneObject* ScreenText(SceneObject* parent) {
    auto view = ObjectBuilder::Rect("BattleScreenTextEffect", parent).Size(1200, 120);
    auto* v = view.object()->AddComponent<BattleScreenTextEffect>();
    v->txt = Label(view.Child("txt").Stretch(), 48, Color::white());
    return view;
}

// A red glow along the edges, clear in the middle, drawn stretched over the
// screen.
AssetRef<Sprite> DamageFrameSprite() {
    constexpr int W = 96, H = 60;
    auto t = Texture2D::Create(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Distance to the nearest edge, as a share of an 18 percent border and capped at 1.
            // Across the width the border is 17.28 pixels, so x = 0 gives 0 and from x = 18 on the
            // value is 1 until the right border begins.
            const float edge = std::min(
                {x / (W * 0.18f), (W - 1 - x) / (W * 0.18f), y / (H * 0.18f), (H - 1 - y) / (H * 0.18f), 1.0f});
            // Squaring makes the glow fall off quickly: in a middle row the alpha is 230 at x = 0,
            // 66 at x = 8 (1 - 0.463 = 0.537, squared 0.288) and 0 once edge reaches 1.
            const auto a = static_cast<uint8_t>((1 - edge) * (1 - edge) * 230);
            t.Get()->mutableBuffer().at(x, y) = Color32{235, 20, 20, a};
        }
    // Comes after the loop because it applies the finished pixels; the sprite below is then made
    // from the complete texture.
    t.Get()->Apply();
    return Sprite::Create(t, RectF{0, 0, W, H}, {0.5f, 0.5f}, 100.0f, "battle_damage_frame");
}

// Stretched over the battle screen: the shaken part, the effect layer on it,
// and the damage frame above both.
SceneObject* ScreenEffect(SceneObject* parent) {
    auto view = ObjectBuilder::Rect("BattleScreenEffect", parent).Stretch();
    auto* v = view.object()->AddComponent<BattleScreenEffect>();
    auto root = view.Child("Root").Stretch();
    v->root = root;
    // The decks' positions go on the field, under the effect layer.
    root.Child("Field").Stretch();
    // Kept apart from the field because DestroyEffect removes the children of this object; what is
    // placed on the field must survive that.
    v->effectParent = root.Child("EffectParent").Stretch();
    // A child of the view and not of Root, so the frame stays still at the screen's edges while a
    // shake moves everything under Root.
    SceneObject* frame = view.Child("imgDamageFrame").Stretch();
    // White leaves the sprite's own red unchanged, and alpha 0 is where the fade-in of ShakeScreen
    // begins.
    v->imgDamageFrame = Fill(frame, Color{1, 1, 1, 0});
    v->imgDamageFrame->SetSprite(DamageFrameSprite());
    frame->SetActive(false);
    return view;
}

// An attack or skill effect: a burst of sparks in the attacker's colour that
// lives about a second; strong and all-target effects hit two and three times.
SceneObject* Effect(SceneObject* parent, const std::string& name, std::vector<ShakeDetail> shakes) {
    auto view = ObjectBuilder::Rect(name, parent).Size(200, 200);
    auto* effect = view.object()->AddComponent<BattleEffect>();
    SceneObject* sparks = view.Child("Sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->main.duration = 0.6f;
    ps->main.loop = false;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = 300;
    ps->main.startSize = 18;
    ps->main.maxParticles = 64;
    // With no steady rate the sparks come from the burst alone: 24 at time 0, well under the limit
    // of 64. At speed 300 and a lifetime of 0.5 s they fly about 150 units.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{0, 24}};
    ps->shape.angle = 180;
    sparks->AddComponent<ParticleSystemRenderer>();
    effect->particles = {ps};
    // The same particle system is listed twice: once to be played and once to receive the
    // attacker's colour.
    effect->dynamicAdditiveMaterials = {ps};
    effect->shakeDetails = std::move(shakes);
    return view;
}

// A particle effect played by a ParticleManager: a short burst.
Performances::ParticleManager* Burst(SceneObject* parent, const std::string& name, Color color, float duration) {
    auto o = ObjectBuilder::Rect(name, parent).Size(10, 10);
    auto* ps = o.object()->AddComponent<ParticleSystem>();
    ps->main.duration = duration;
    ps->main.loop = false;
    // The lifetime equals the duration and the burst fires at time 0, so the particles are gone
    // when the effect ends. Reach grows with it: at speed 220, a duration of 0.5 gives 110 units
    // and one of 3 gives 660.
    ps->main.startLifetime = duration;
    ps->main.startSpeed = 220;
    ps->main.startSize = 14;
    ps->main.startColor = color;
    ps->main.maxParticles = 48;
    // Nothing plays when the template is instantiated; the burst waits until its ParticleManager
    // is told to start.
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{0, 32}};
    ps->shape.angle = 180;
    o.object()->AddComponent<ParticleSystemRenderer>();
    auto* manager = o.object()->AddComponent<Performances::ParticleManager>();
    manager->particle = ps;
    return manager;
}

CanvasGroup* Group(SceneObject* o) { return o->AddComponent<CanvasGroup>(); }

// A full-width band with a line of large text.
CanvasGroup* TextBand(SceneObject* parent, const std::string& name, const std::string& text, float y, int size,
                      Color color, float x = 0) {
    // Tall enough for a 120-point line: a line that does not fit is not drawn.
    auto band = ObjectBuilder::Rect(name, parent).Size(1200, 220).At(x, y);
    // The group sits on the band and not on the text, so its alpha also covers bands nested
    // inside, as the halves of the start title use it.
    CanvasGroup* g = Group(band);
    Text* t = Label(band.Child("Text").Stretch(), size, color);
    t->SetText(text);
    t->object()->AddComponent<Outline>()->SetEffectColor(Color{0, 0, 0, 0.8f});
    return g;
}

// Builds the start presentation for normal and boss battles alike, which is why both smokes exist
// in the one template. The title is there twice: whole, as two overlaid bands, and as two halves
// for the split.
SceneObject* StartPerformer(SceneObject* parent) {
    using namespace Performances;
    auto view = ObjectBuilder::Rect("BattleStartPerformer", parent).Stretch();
    auto* p = view.object()->AddComponent<BattleStartPerformer>();
    p->group = Group(view);
    Fill(view.Child("Shade").Stretch(), Color{0, 0, 0, 0.45f});
    SceneObject* enemySmoke = view.Child("EnemySmoke").Stretch();
    Fill(enemySmoke, Color{0.35f, 0.2f, 0.55f, 0.35f});
    SceneObject* bossSmoke = view.Child("BossSmoke").Stretch();
    Fill(bossSmoke, Color{0.75f, 0.1f, 0.1f, 0.4f});
    p->enemySmoke = enemySmoke;
    p->bossSmoke = bossSmoke;
    auto text = view.Child("TextGroup").Size(1200, 300);
    p->textGroup = text;
    // Created before the white title and at the same position, so the golden copy lies behind it.
    p->textAdditive = TextBand(text, "TextAdditive", "戦闘開始", 0, 96, Color{1, 0.9f, 0.5f, 1});
    p->textAlpha = TextBand(text, "TextAlpha", "戦闘開始", 0, 96, Color::white());
    // The two halves of the title, split apart by the slashes.
    p->textTopGroup = TextBand(text, "TextTop", "", 0, 96, Color::white());
    // Two characters at 96 points are about 192 wide, so the halves centred at -100 and 100 meet
    // near the middle and read as the whole title. The outer bands have empty text and serve as
    // containers that move a half without touching the inner group.
    p->textTopText = TextBand(p->textTopGroup->object(), "TextTopText", "戦闘", 0, 96, Color::white(), -100);
    p->textBottomGroup = TextBand(text, "TextBottom", "", 0, 96, Color::white());
    TextBand(p->textBottomGroup->object(), "TextBottomText", "開始", 0, 96, Color{1, 0.85f, 0.4f, 1}, 100);
    for (const char* name :
         {"ParticleSlashStart", "ParticleSlashPre", "ParticleSlashTop", "ParticleSlashBottom", "ParticleEndEffect"}) {
        auto slash = view.Child(name).Size(1400, 8).RotationZ(-12);
        Fill(slash, Color{1, 1, 1, 0.85f});
        // Copied into a string so that the comparisons below look at the characters and not at
        // pointers.
        const std::string n = name;
        SceneObject* o = slash;
        // The last branch takes whatever did not match, so a name added to the list needs a branch
        // of its own or it replaces particleEndEffect.
        if (n == "ParticleSlashStart") p->particleSlashStart = o;
        else if (n == "ParticleSlashPre") p->particleSlashPre = o;
        else if (n == "ParticleSlashTop") p->particleSlashTop = o;
        else if (n == "ParticleSlashBottom") p->particleSlashBottom = o;
        else p->particleEndEffect = o;
    }
    p->particleCommonEffect = Burst(view, "ParticleCommonEffect", Color{1, 0.9f, 0.6f, 1}, 0.6f);
    return view;
}

// Serves both the normal and the boss win: the two templates differ in object name and title text,
// and any change to the layout affects both.
SceneObject* WinPerformer(SceneObject* parent, const char* name, const char* text) {
    using namespace Performances;
    auto view = ObjectBuilder::Rect(name, parent).Stretch();
    auto* p = view.object()->AddComponent<BattleWinPerformer>();
    p->group = Group(view);
    auto bg = view.Child("Bg").Stretch();
    Fill(bg, Color{0, 0, 0, 0.5f});
    p->bg = Group(bg);
    // The half-transparent copy comes first so that the sharp text is drawn over it.
    p->winTextBlur = TextBand(view, "WinTextBlur", text, 0, 120, Color{1, 0.85f, 0.3f, 0.5f});
    p->winText = TextBand(view, "WinText", text, 0, 120, Color{1, 0.92f, 0.45f, 1});
    auto particles = view.Child("Particles").Stretch();
    p->particles = particles;
    // The burst lies under particles, so switching that parent off hides it too. The performer
    // keeps the object, not the ParticleManager, hence the call to object().
    p->particleAttack = Burst(particles, "ParticleAttack", Color{1, 0.9f, 0.4f, 1}, 0.8f)->object();
    return view;
}

SceneObject* LosePerformer(SceneObject* parent) {
    using namespace Performances;
    auto view = ObjectBuilder::Rect("BattleLosePerformer", parent).Stretch();
    auto* p = view.object()->AddComponent<BattleLosePerformer>();
    auto back = view.Child("BackGroup").Stretch();
    Fill(back, Color{0.05f, 0.02f, 0.08f, 0.8f});
    p->backGroup = Group(back);
    // Part of the back group, so the line fades together with the dark background.
    auto line = back.Child("BackLine").Size(1200, 6);
    Fill(line, Color{0.6f, 0.1f, 0.2f, 1});
    p->backLine = line;
    p->particle = Burst(view, "Particle", Color{0.5f, 0.2f, 0.7f, 1}, 3);
    p->image = TextBand(view, "Image", "敗北", 0, 120, Color{0.8f, 0.8f, 0.9f, 1});
    // Created last and opaque black, so at alpha 1 this layer hides the text, the particles and
    // the background when the screen closes.
    auto front = view.Child("FrontGroup").Stretch();
    Fill(front, Color{0, 0, 0, 1});
    p->frontGroup = Group(front);
    return view;
}

// Builds the buff and the debuff banner alike; Banner supplies the path, while sound and movement
// come from its own constructor. The fields filled here belong to the shared base class.
template <class Banner>
SceneObject* BannerPerformer(SceneObject* parent) {
    // Named as its template, without the folder.
    const std::string path = Banner::PREFAB_PATH;
    // Takes what follows the last slash: "Prefabs/Parts/Battle/BattleSupportBuffPerformer" becomes
    // "BattleSupportBuffPerformer". With no slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    ObjectBuilder view = ObjectBuilder::Rect(path.substr(path.rfind('/') + 1), parent).Size(180, 60);
    auto* p = view.object()->AddComponent<Banner>();
    auto group = view.Child("GroupImgText").Size(180, 50);
    p->groupImgText = Group(group);
    // Only the buff's picture rises, at its own size (set when it starts)
    // and half again: no plate of its own that would hide the unit.
    BattleIconArt::EnsureAtlas();
    // 32 units at scale 1.5 make 48, which just fits the group's height of 50.
    auto picture = group.Child("Image").Size(32, 32).Scale({1.5f, 1.5f, 1});
    picture.object()->AddComponent<Image>()->SetRaycastTarget(false);
    auto* uv = picture.object()->AddComponent<SpriteAtlasUV>();
    uv->atlasPathName = BattleIconArt::kAtlasName;
    p->spriteAtlasUVs = uv;
    p->particleManager = Burst(view, "Particle", Color{0.6f, 0.9f, 1, 1}, 0.5f);
    return view;
}

template <class Glow>
SceneObject* GlowPerformer(SceneObject* parent, const char* name) {
    ObjectBuilder view = ObjectBuilder::Rect(name, parent).Size(60, 60);
    auto* p = view.object()->AddComponent<Glow>();
    auto icon = view.Child("Icon").Stretch();
    p->iconCanvasGroup = Group(icon);
    Fill(icon, Color{1, 0.85f, 0.3f, 0.5f});
    // The front layer is drawn over the icon layer and has its own group, so it can pulse while
    // the other keeps its alpha.
    auto front = view.Child("Front").Stretch();
    p->iconCanvasGroupFront = Group(front);
    Fill(front, Color{1, 1, 0.8f, 0.8f});
    p->particleManagerLoop = Burst(view, "Loop", Color{1, 0.9f, 0.5f, 1}, 1);
    p->particleManagerOneShot = Burst(view, "OneShot", Color{1, 1, 0.7f, 1}, 0.5f);
    // uiDissolve exists in the debuff class alone. With a plain if the assignment would also be
    // compiled for the buff class and fail, so the test has to be made at compile time.
    if constexpr (std::is_same_v<Glow, Performances::BattleSupportDebuffIconPerformer>) {
        p->uiDissolve = icon.object()->AddComponent<UiDissolve>();
    }
    return view;
}

// The skill cut-in: a band in the card's colour, the standing picture
// sliding in from the left and the card from the right; the clip's end
// event ends it after 1.4 s at speed 1.
constexpr const char* kCutInController = R"({"name": "cutin",
  "parameters": [{"name": "OnStart", "type": "Trigger"}],
  "clips": [{"name": "play", "length": 1.4, "loop": false,
    "curves": [{"path": "Stand", "property": "anchoredPosition.x",
                "keys": [[0, -1000], [0.25, -300], [1.1, -250], [1.4, -1200]]},
               {"path": "Card", "property": "anchoredPosition.x",
                "keys": [[0, 1000], [0.3, 300], [1.1, 260], [1.4, 1200]]},
               {"path": "Band", "property": "localScale.y", "keys": [[0, 0], [0.15, 1], [1.25, 1], [1.4, 0]]}],
    "events": [{"time": 1.4, "function": "OnCompleteAtAnimator"}]}],
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "", "transitions": [{"to": "Play", "hasExitTime": false,
                 "conditions": [{"parameter": "OnStart", "mode": "If"}]}]},
               {"name": "Play", "clip": "play"}]}]})";

// Builds the cut-in around the clip above. The child names Band, Stand and Card are the paths of
// its curves, so renaming one here without changing the clip would leave that part unmoved.
SceneObject* CutInPerformer(SceneObject* parent) {
    using namespace Performances;
    auto view = ObjectBuilder::Rect("BattleSkillCutinPerformer", parent).Stretch();
    auto* p = view.object()->AddComponent<BattleSkillCutinPerformer>();
    auto band = view.Child("Band").Size(1200, 360);
    auto* bandImage = band.object()->AddComponent<RawImage>();
    bandImage->SetColor(Color{0.1f, 0.1f, 0.15f, 0.85f});
    // Starts at x -1000, the clip's first key, and the card likewise at 1000, so nothing jumps
    // when the animation begins. The stand reaches -300 after 0.25 s, drifts to -250 until 1.1 s
    // and is back out at -1200 by 1.4 s.
    auto stand = view.Child("Stand").Size(420, 560).At(-1000, 0);
    auto* standImage = stand.object()->AddComponent<RawImage>();
    // The card widget is the cards layer's own template, made in the card
    // slot when the cut-in first plays (templates are not made inside
    // other templates' builders).
    auto card = view.Child("Card").Size(240, 330).At(1000, 0);
    p->cardParent = card;
    auto* animator = view.object()->AddComponent<Animator>();
    // The controller rests in Idle until the OnStart trigger is set. The clip's event at 1.4 s
    // names OnCompleteAtAnimator, so that method's name must stay in step with the text above.
    animator->SetController(AnimatorController::FromJson(kCutInController));
    p->animator = animator;
    p->charStandImageList = {standImage};
    // The band is the part tinted in the card's colour; the dark colour set above is what it has
    // until then.
    p->useTypeColorImageList = {bandImage};

    // Called after the children exist, because it collects what is under the performer at that
    // moment.
    p->SetAllParticles();
    return view;
}

}  // namespace

// Fills the registry with the battle's templates. The card and trust widgets go first because the
// cut-in and the player view rely on them.
void BattleViewTemplates::Register(TemplateRegistry& templates) {
    // The card and trust widgets the cut-in and the result overlay hold.
    if (!templates.Contains(CardDataViewM::kPrefabPath)) CardDataViewM::RegisterTemplate(templates);
    CharaTrustMeterAnimationDataView::RegisterTemplate(templates);
    // A path that is already taken keeps its template, so one registered earlier takes precedence
    // over the builder here. The parameter is a plain function pointer, which accepts functions,
    // template instances and lambdas without captures.
    auto add = [&](const char* path, SceneObject* (*build)(SceneObject*)) {
        if (!templates.Contains(path)) templates.Register(path, build);
    };
    add(BattleDeck::PLAYER_VIEW_PATH, PlayerView);
    add(BattleDeck::ENEMY_VIEW_PATH, EnemyView);
    add(BattleValueTextEffect::PREFAB_PATH, ValueText);
    add(BattleScreenTextEffect::PREFAB_PATH, ScreenText);
    add(SCREEN_EFFECT_PATH, ScreenEffect);
    using namespace Performances;
    add(BattleStartPerformer::PREFAB_PATH, StartPerformer);
    add(BattleWinPerformer::PREFAB_PATH, [](SceneObject* p) { return WinPerformer(p, "BattleWinPerformer", "勝利"); });
    add(BattleWinPerformer::BOSS_PREFAB_PATH,
        [](SceneObject* p) { return WinPerformer(p, "BattleWinBossPerformer", "ボス撃破"); });
    add(BattleLosePerformer::PREFAB_PATH, LosePerformer);
    add(BattleSkillCutinPerformer::PREFAB_PATH, CutInPerformer);
    add(BattleSupportBuffPerformer::PREFAB_PATH, BannerPerformer<BattleSupportBuffPerformer>);
    add(BattleSupportDebuffPerformer::PREFAB_PATH, BannerPerformer<BattleSupportDebuffPerformer>);
    add(BUFF_ICON_PATH, [](SceneObject* p) { return GlowPerformer<BattleSupportBuffIconPerformer>(p, "BuffIcon"); });
    add(DEBUFF_ICON_PATH,
        [](SceneObject* p) { return GlowPerformer<BattleSupportDebuffIconPerformer>(p, "DebuffIcon"); });
    add(CONFUSED_PATH, [](SceneObject* parent) {
        auto view = ObjectBuilder::Rect("BattleDeckEffectConfusedPerformer", parent).Size(200, 200);
        auto* p = view.object()->AddComponent<BattleDeckEffectConfusedPerformer>();
        p->particleManager = Burst(view, "Particle", Color{0.8f, 0.5f, 1, 1}, 1.0f);
        return view.object();
    });

    // Registers directly instead of through add, since this builder has to capture the name and
    // the shakes, and a capturing lambda does not convert to a function pointer.
    auto addEffect = [&](const std::string& name, std::vector<ShakeDetail> shakes) {
        const std::string path = std::string("Prefabs/Parts/Battle/") + name;
        if (templates.Contains(path)) return;
        // The lambda keeps its own copies and passes the shakes by value, so instantiating an
        // effect does not use up the list for the next one.
        templates.Register(path, [name, shakes](SceneObject* parent) { return Effect(parent, name, shakes); });
    };
    // One entry stands for one hit; the three lists are shared by the loops below, which pick one
    // according to the kind of attack.
    const std::vector<ShakeDetail> once{{0.1f, 0.2f, 40, 20}};
    const std::vector<ShakeDetail> twice{{0.1f, 0.2f, 40, 20}, {0.3f, 0.2f, 50, 20}};
    const std::vector<ShakeDetail> thrice{{0.1f, 0.2f, 30, 20}, {0.3f, 0.2f, 40, 20}, {0.5f, 0.3f, 60, 20}};
    // Just the effect name of a table entry is used. If a name occurs in several tables, the first
    // loop to reach it decides its shakes, because addEffect skips a known path.
    for (const auto& [w, name] : BattleDeckPlayerDataView::NORMAL_ATTACK_EFFECTS()) addEffect(name, once);
    for (const auto& [w, name] : BattleDeckPlayerDataView::STRONG_ATTACK_EFFECTS()) addEffect(name, twice);
    for (const auto& [w, name] : BattleDeckPlayerDataView::WHOLE_ATTACK_EFFECTS()) addEffect(name, thrice);
    for (const auto& [w, name] : BattleDeckQuestEnemyDataView::ATTACK_EFFECTS()) addEffect(name, once);
    if (!templates.Contains(BattleDeckPlayerDataView::RECOVERY_EFFECT_PATH))
        templates.Register(BattleDeckPlayerDataView::RECOVERY_EFFECT_PATH, [](SceneObject* parent) {
            return Burst(parent, "BattleDeckEffectRecovery", Color{0.45f, 1, 0.55f, 1}, 0.8f)->object();
        });
    // Both recovery presentations use the same builder, a pale green tint over the stretched area.
    // They have no behaviour of their own, so the base PrefabBehaviour is enough.
    for (const char* path :
         {BattleDeckPlayerDataView::WHOLE_RECOVERY_PATH, BattleDeckPlayerDataView::STRONG_RECOVERY_PATH})
        if (!templates.Contains(path))
            templates.Register(path, [](SceneObject* parent) {
                auto view = ObjectBuilder::Rect("RecoveryPerformer", parent).Stretch();
                view.object()->AddComponent<PrefabBehaviour>();
                Fill(view.Child("Glow").Stretch(), Color{0.4f, 1, 0.6f, 0.25f});
                return view.object();
            });
}
