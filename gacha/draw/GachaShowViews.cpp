// The drawn templates of the two draw shows and their widgets.

#include <cmath>
#include <string>

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gacha/draw/GachaShows.h"
#include "ui/basic/ButtonComponent.h"

using namespace CardViewKit;

namespace Performances {

namespace {

CanvasGroup* Group(SceneObject* o) { return o->AddComponent<CanvasGroup>(); }

// A full-screen touch area that draws nothing.
ButtonComponent* TouchArea(const std::string& name, SceneObject* parent) {
    SceneObject* area = Fill(name, parent);
    Image* hit = area->AddComponent<Image>();
    hit->SetColor(Color{0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    auto* button = area->AddComponent<ButtonComponent>();
    button->isAutoTweenScale = false;
    return button;
}

RawImage* Raw(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* o = Box(name, parent, x, y, w, h);
    return o->AddComponent<RawImage>();
}

// A cover over the whole show.
CanvasGroup* Cover(const std::string& name, SceneObject* parent, Color color) {
    Image* plate = Panel(name, parent, 0, 0, 1200, 750, color);
    return Group(plate->object());
}

constexpr std::array<Color, 4> kBacks{Color{0.62f, 0.5f, 0.38f, 1}, Color{0.75f, 0.8f, 0.9f, 1},
                                      Color{1, 0.82f, 0.25f, 1}, Color{1, 0.45f, 0.75f, 1}};

GachaUIResultList* BuildResultList(SceneObject* parent, bool isNormal, Handle<ButtonComponent>& endButton) {
    SceneObject* root = Fill("UiResultList", parent);
    auto* list = root->AddComponent<GachaUIResultList>();
    list->isNormalGacha = isNormal;
    Panel("ResultBack", root, 0, 0, 1200, 750, Color{0.1f, 0.1f, 0.2f, 1});
    SceneObject* group = Fill("Group", root);
    list->group = Group(group);
    Label("ResultTitle", group, 0, 300, 600, 50, isNormal ? "獲得アイテム" : "獲得フォトメモ", 32, Color::white());
    for (int i = 0; i < 10; ++i) {
        const float x = -400 + 200 * static_cast<float>(i % 5);
        const float y = 130 - 220 * static_cast<float>(i / 5);
        SceneObject* slotBox = Box("Slot" + std::to_string(i), group, x, y, 170, 200);
        list->gachaUiGroup.emplace_back(Group(slotBox));
        auto* slot = slotBox->AddComponent<GachaUIThumbnail>();
        slot->uIShiny = Panel("UIShiny", slotBox, 0, 10, 168, 168, Color{1, 0.95f, 0.6f, 0.9f})->object();
        slot->thumbnailRawImage = Raw("Thumbnail", slotBox, 0, 10, 150, 150);
        slot->newObject = Badge("NewObject", slotBox, -50, 80, 64, 26, "NEW", Color{0.95f, 0.25f, 0.35f, 1}, 16);
        slot->signIcon = Badge("SignIcon", slotBox, 50, 80, 50, 24, "サイン", Color{0.3f, 0.5f, 0.9f, 1}, 12);
        slot->costumeIcon = Badge("CostumeIcon", slotBox, 50, -50, 60, 24, "衣装", Color{0.5f, 0.3f, 0.8f, 1}, 12);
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
    endButton.Get()->object()->SetActive(false);
    list->faderWhite = Cover("ResultFaderWhite", root, Color::white());
    return list;
}

GachaUIDetail* BuildDetail(SceneObject* parent) {
    SceneObject* root = Fill("UiDetail", parent);
    auto* d = root->AddComponent<GachaUIDetail>();
    Panel("DetailBack", root, 0, 0, 1200, 750, Color{0.95f, 0.93f, 0.97f, 1});
    const Color frameColors[5] = {Color{0.62f, 0.5f, 0.38f, 1}, Color{0.55f, 0.62f, 0.7f, 1},
                                  Color{0.75f, 0.8f, 0.9f, 1}, Color{1, 0.82f, 0.25f, 1}, Color{1, 0.45f, 0.75f, 1}};
    SceneObject* left = Box("FrameLeft", root, 0, 0, 1200, 750);
    d->frameLeftGroup = Group(left);
    SceneObject* right = Box("FrameRight", root, 0, 0, 1200, 750);
    d->frameRightGroup = Group(right);
    for (int i = 0; i < 5; ++i) {
        d->rarityLeftFrames.emplace_back(
            Panel("LeftFrame" + std::to_string(i + 1), left, -560, 0, 60, 750, frameColors[i])->object());
        d->rarityRightFrames.emplace_back(
            Panel("RightFrame" + std::to_string(i + 1), right, 560, 0, 60, 750, frameColors[i])->object());
    }
    SceneObject* stand = Box("StandCharaGroup", root, 0, 0, 1200, 750);
    d->standCharaGroup = stand;
    SceneObject* standPicture = Box("StandChara", stand, 280, -20, 420, 700);
    d->standCharaImage = Group(standPicture);
    d->standCharaShadowRawImage = Raw("Shadow", standPicture, 12, -8, 400, 680);
    if (RawImage* r = d->standCharaShadowRawImage.Get()) r->SetColor(Color{0, 0, 0, 0.25f});
    d->standCharaRawImage = Raw("StandImage", standPicture, 0, 0, 400, 680);
    SceneObject* card = Box("CardGroup", root, -180, 40, 320, 440);
    d->cardGroup = Group(card);
    Panel("CardFrame", card, 0, 0, 320, 440, Color::white());
    d->cardRawImage = Raw("CardImage", card, 0, 0, 300, 420);
    d->uIShiny = Panel("UIShiny", card, 0, 0, 330, 450, Color{1, 1, 0.8f, 0.35f})->object();
    SceneObject* name = Box("NameGroup", root, 0, -250, 1200, 80);
    d->nameGroup = Group(name);
    Panel("NamePlate", name, -180, 0, 520, 64, Color{0.12f, 0.12f, 0.2f, 0.9f});
    d->cardNameText = Label("CardNameText", name, -180, 0, 500, 60, "", 30, Color::white());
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
    d->starTextures = {Color{0.7f, 0.55f, 0.4f, 1}, Color{0.7f, 0.72f, 0.78f, 1}, Color{0.9f, 0.9f, 0.95f, 1},
                       Color{1, 0.82f, 0.2f, 1}, Color{1, 0.82f, 0.2f, 1}};
    d->starTexturesUr = {Color{1, 0.4f, 0.4f, 1}, Color{1, 0.7f, 0.3f, 1}, Color{1, 0.95f, 0.3f, 1},
                         Color{0.4f, 0.9f, 0.5f, 1}, Color{0.4f, 0.6f, 1, 1}};
    SceneObject* effect = Panel("StarEffect", root, 0, 0, 1, 1, Color{1, 1, 1, 0.6f})->object();
    effect->SetActive(false);
    d->starEffect = effect;
    d->newObject = Badge("NewObject", root, -310, 250, 100, 40, "NEW", Color{0.95f, 0.25f, 0.35f, 1}, 22);
    SceneObject* serial = Box("SerialObject", root, -180, -310, 400, 30);
    d->serialObjects.emplace_back(Group(serial));
    d->serialText = Label("SerialText", serial, 0, 0, 400, 30, "", 18, kInk);
    const char* marks[5] = {"赤", "青", "緑", "黄", "紫"};
    const Color markColors[5] = {Color{0.9f, 0.3f, 0.3f, 1}, Color{0.3f, 0.5f, 0.95f, 1}, Color{0.3f, 0.8f, 0.4f, 1},
                                 Color{0.95f, 0.8f, 0.2f, 1}, Color{0.65f, 0.35f, 0.85f, 1}};
    for (int i = 0; i < 5; ++i)
        d->attributeObjects.emplace_back(
            Badge("Attribute" + std::to_string(i), root, -450, -250, 60, 60, marks[i], markColors[i], 26));
    d->faderWhite = Cover("DetailFaderWhite", root, Color::white());
    d->skipButton = TouchArea("DetailSkipButton", root);
    return d;
}

SceneObject* BuildCardShow(SceneObject* parent) {
    SceneObject* root = Fill("GachaPerformer", parent);
    auto* p = root->AddComponent<GachaPerformer>();
    p->cardTextures = kBacks;
    Panel("Night", root, 0, 0, 1200, 750, Color{0.04f, 0.06f, 0.16f, 1});
    // The scene the crane looks at.
    SceneObject* shake = Fill("ShakeTransform", root);
    p->shakeTransform = shake;
    SceneObject* crane = Fill("Crane", shake);
    p->crane = crane;
    p->horizontalSky = Panel("HorizontalSky", crane, 0, 180, 1200, 400, Color{0.35f, 0.55f, 0.85f, 1})->object();
    Panel("Sea", crane, 0, -260, 1400, 240, Color{0.06f, 0.2f, 0.4f, 1});
    p->seaSurface = Panel("SeaSurface", crane, 0, -150, 1400, 4, Color{0.6f, 0.85f, 1, 1})->object();
    p->ripple = Panel("Ripple", crane, 0, -160, 420, 40, Color{0.6f, 0.9f, 1, 0.5f})->object();
    // Two rings of sparks on the sea, seen at a slant: each spins at the
    // ripple speed, and the medium upgrade widens both.
    const GachaPerformer::Ripple spins[2] = {{25, 200, -200, 600}, {-15, 140, -260, 480}};
    for (int r = 0; r < 2; ++r) {
        SceneObject* holder = Box("ScaleParticleRipple0" + std::to_string(r + 1), p->ripple.Get(), 0, 0, 10, 10);
        (r == 0 ? p->scaleParticleRipple01 : p->scaleParticleRipple02) = holder;
        SceneObject* slant = Box("Slant", holder, 0, 0, 10, 10);
        slant->transform()->SetLocalScale({1, 0.22f, 1});
        SceneObject* spin = Box("RippleSpin", slant, 0, 0, 10, 10);
        const float radius = r == 0 ? 150.0f : 230.0f;
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 30 * 3.14159265f / 180;
            Panel("Spark", spin, radius * std::cos(a), radius * std::sin(a), 14, 14, Color{0.8f, 0.97f, 1, 0.9f});
        }
        p->dynamicParticles.emplace_back(spin);
        p->rippleRotations.push_back(spins[r]);
    }
    SceneObject* rain = Fill("PolaroidRain", crane);
    p->polaroidRain = rain;
    for (int i = 0; i < 7; ++i) {
        Image* card =
            Panel("FlyingCard" + std::to_string(i), rain, -420 + 140 * static_cast<float>(i), 420, 60, 78, kBacks[0]);
        p->flyingCards.emplace_back(card);
    }
    SceneObject* explosion = Box("Explosion", crane, 0, -120, 520, 520);
    p->explosion = explosion;
    // The outer glow carries the first tint, the core the second.
    Group(explosion)->SetAlpha(0.55f);
    p->dynamicColorMaterials.push_back({Panel("TintColorR", explosion, 0, 0, 520, 520, Color{0, 1, 1, 1}),
                                        Panel("TintColorG", explosion, 0, 0, 300, 300, Color{0, 1, 1, 1})});
    p->sunFlare = Panel("SunFlare", crane, 0, 260, 300, 300, Color{1, 0.95f, 0.7f, 0.6f})->object();
    SceneObject* stone = Box("Stone", crane, 0, 420, 110, 110);
    p->stone = stone;
    Panel("StoneBody", stone, 0, 0, 80, 80, Color{0.7f, 0.95f, 1, 1})
        ->object()
        ->transform()
        ->SetLocalEulerAngles({0, 0, 45});
    // The ring of polaroids.
    SceneObject* ring = Box("RevolvePolaroids", crane, 0, -60, 700, 300);
    p->revolvePolaroids = ring;
    auto* table = ring->AddComponent<RoundTable>();
    table->cloneRoot = ring;
    table->orginalPrefab = GachaShowTemplates::kRevolveCard;
    p->roundTable = table;
    p->particlePhantom = Panel("ParticlePhantom", crane, 0, 0, 10, 10, Color{1, 1, 1, 0.2f})->object();
    // What the level switches on after the touch, and the first-level hint.
    p->lowExpectationObjects.emplace_back(
        Panel("LowGlow", crane, 0, -150, 500, 20, Color{0.5f, 0.8f, 1, 0.6f})->object());
    p->mediumExpectationObjects.emplace_back(
        Panel("MediumGlow", crane, 0, -150, 700, 30, Color{1, 0.85f, 0.3f, 0.6f})->object());
    p->highExpectationObjects.emplace_back(
        Panel("HighGlow", crane, 0, -150, 900, 40, Color{1, 0.45f, 0.8f, 0.7f})->object());
    p->highExpectationFirstObject = Panel("HighFirst", crane, 0, 300, 1200, 10, Color{1, 0.45f, 0.8f, 0.9f})->object();
    for (const auto& list : {&p->lowExpectationObjects, &p->mediumExpectationObjects, &p->highExpectationObjects})
        for (const auto& o : *list) SetActive(o, false);
    SetActive(p->highExpectationFirstObject, false);
    // Effect variants by quality.
    p->lowQualityObjects.emplace_back(Box("LowQuality", crane, 0, 0, 10, 10));
    p->mediumQualityObjects.emplace_back(Box("MediumQuality", crane, 0, 0, 10, 10));
    SceneObject* sparkles = Box("HighQuality", crane, 0, 0, 1200, 750);
    for (int i = 0; i < 12; ++i)
        Panel("Sparkle", sparkles, -550 + 100 * static_cast<float>(i), 330 - 37 * static_cast<float>(i % 5), 6, 6,
              Color{1, 1, 1, 0.8f});
    p->highQualityObjects.emplace_back(sparkles);
    // The prompt and the touch that goes on.
    SceneObject* prompt = Box("TouchScreen", root, 0, -300, 600, 60);
    p->touchScreenGroup = Group(prompt);
    Label("TouchText", prompt, 0, 0, 600, 60, "画面をタッチしてください", 30, Color::white());
    p->skipButton = TouchArea("SkipButton", root);
    // The shutter: four panels sliding in from the corners.
    SceneObject* shutterRoot = Fill("Shutter", root);
    auto* shutter = shutterRoot->AddComponent<GachaUIShutter>();
    for (int i = 0; i < 4; ++i) {
        SceneObject* corner = Box("Corner" + std::to_string(i), shutterRoot, 0, 0, 10, 10);
        corner->transform()->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(i)});
        Image* blade =
            Panel("ShutterImage" + std::to_string(i), corner, 500, 500, 1300, 1300, Color{0.08f, 0.08f, 0.1f, 1});
        blade->object()->rect()->SetPivot({0, 0});
        shutter->shutterImages.emplace_back(blade->object()->rect());
    }
    shutter->InitializeAnimation();
    p->shutter = shutter;
    p->uiDetail = BuildDetail(root);
    p->uiResultList = BuildResultList(root, false, p->endButton);
    p->faderWhite = Cover("FaderWhite", root, Color::white());
    p->fader = Cover("Fader", root, Color::black());
    p->allSkipButton = FlatButton("BtnAllSkip", root, 520, 330, 130, 50, "SKIP", Color{0.1f, 0.1f, 0.15f, 0.8f}, 22);
    return root;
}

SceneObject* BuildRevolveCard(SceneObject* parent) {
    SceneObject* card = Box("RevolveCard", parent, 0, 0, 90, 120);
    auto* revolve = card->AddComponent<GachaRevolveCard>();
    revolve->changeParticle = Panel("ChangeParticle", card, 0, 0, 120, 150, Color{1, 1, 1, 0.7f})->object();
    revolve->face = Panel("Face", card, 0, 0, 90, 120, kBacks[0]);
    revolve->txtRarity = Label("Rarity", card, 0, -40, 90, 30, "", 14, kInk);
    return card;
}

SceneObject* BuildItemShow(SceneObject* parent) {
    SceneObject* root = Fill("NormalGachaPerformer", parent);
    auto* p = root->AddComponent<NormalGachaPerformer>();
    Panel("Back", root, 0, 0, 1200, 750, Color{0.1f, 0.1f, 0.2f, 1});
    p->uiResultList = BuildResultList(root, true, p->endButton);
    p->fader = Cover("Fader", root, Color::black());
    return root;
}

SceneObject* BuildItemShowPreview(SceneObject* parent) {
    SceneObject* root = Fill("NormalGachaTestPresenter", parent);
    auto* presenter = root->AddComponent<NormalGachaTestPresenter>();
    presenter->performer = BuildItemShow(root)->GetComponent<NormalGachaPerformer>();
    presenter->gachaDetailTable.resize(3);
    return root;
}

}  // namespace

namespace GachaShowTemplates {

void Register(TemplateRegistry& templates) {
    RegisterOnce(templates, kCardShow, BuildCardShow);
    RegisterOnce(templates, kItemShow, BuildItemShow);
    RegisterOnce(templates, kRevolveCard, BuildRevolveCard);
    RegisterOnce(templates, kItemShowPreview, BuildItemShowPreview);
}

}  // namespace GachaShowTemplates

}  // namespace Performances
