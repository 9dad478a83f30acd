/*
 * Builds the quest effects' object trees in code and registers each builder under a template path.
 * A builder receives the parent, creates the root with its performer, fills the performer's fields
 * with the parts it makes and returns the root. Entries is the one table that ties an effect type
 * to its template name and builder; PathOf, FillTable and Register all read it, so a new effect
 * needs its row there. Register needs a current Engine and does nothing without one. The order in
 * which siblings are created matters throughout, because later ones draw over earlier ones.
 */
#include "quest/run/effects/QuestEffectTemplates.h"

#include <map>
#include <stdexcept>

#include "cards/CharaStandDataView.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "quest/run/effects/QuestBoardIndicators.h"
#include "quest/run/effects/QuestEffectCutIn.h"
#include "quest/run/effects/QuestEffectEncounter.h"
#include "quest/run/effects/QuestEffectFrame.h"
#include "quest/run/effects/QuestEffectGeneric.h"
#include "quest/run/effects/QuestEffectMass.h"
#include "quest/run/effects/QuestPerformer.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/color/ParticleManager.h"
#include "ui/motion/AutoRotate.h"

namespace QuestEffectTemplates {

namespace {

using namespace Performances;
using StartupViews::Board;
using StartupViews::Label;
using StartupViews::Rect;
using StartupViews::Rgb;
using QET = QuestEffectType;

// The size of a full view. Offsets elsewhere are worked out from it: the -375 in DangerUpdateView
// is half of the height.
constexpr Vector2 kFull{1200, 750};

// Reuses a group that is already there, so asking twice for the same object does not give it two.
// The overload below lets a Board's image be wrapped directly.
CanvasGroup* Group(SceneObject* o) { return o->GetOrAddComponent<CanvasGroup>(); }
CanvasGroup* Group(Component* c) { return Group(c->object()); }

Text* Caption(const char* name, SceneObject* parent, const std::string& text, int size, Color color, Vector2 pos,
              Vector2 box) {
    // Headline text gets its overflow and dark outline here. Message bodies, names and the blurred
    // title call Label directly and so do without both.
    Text* t = Label(name, parent, text, size, color, pos, box);
    // Large glyphs may reach past their box; they are drawn whole.
    t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    t->object()->AddComponent<Outline>()->SetEffectColor(Color{0, 0, 0, 0.85f});
    return t;
}

// A particle effect played through a ParticleManager: a steady stream, or
// one burst.
ParticleManager* Sparks(SceneObject* parent, const char* name, Vector2 pos, Color color, float rate, float speed,
                        float size, bool burst = false) {
    SceneObject* o = Rect(name, parent, pos, {10, 10});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.duration = burst ? 0.8f : 2;
    ps->main.loop = !burst;
    ps->main.startLifetime = 1.2f;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = color;
    // The cap leaves room for the steady streams used here: the densest emits 120 a second, and
    // with a life of 1.2 s about 144 are alive at once. A rate above roughly 166 would run into
    // the cap.
    ps->main.maxParticles = 200;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = burst ? 0 : rate;
    // In burst mode the rate is read as a number of particles instead of particles per second: the
    // trap's 40 becomes 40 at time 0 and none after. A fraction is cut off by the cast.
    if (burst) ps->emission.bursts = {ParticleBurst{0, static_cast<int32_t>(rate)}};
    ps->shape.angle = 180;
    o->AddComponent<ParticleSystemRenderer>();
    auto* manager = o->AddComponent<ParticleManager>();
    // The link also lets a builder reach the raw system through the manager, as the board
    // indicators do for performers that hold a ParticleSystem.
    manager->particle = ps;
    return manager;
}

AssetRef<Sprite> Named(const std::string& name) {
    AssetRef<Sprite> art = StartupViews::LoadArt("quest/" + name + ".png");
    // A missing picture gives an empty reference, which callers have to test before use.
    if (!art) return {};
    // A second sprite over the same texture and rectangle is made so that it carries the plain
    // name, without folder or extension.
    return Sprite::Create(art->texture(), art->rect(), {0.5f, 0.5f}, 100.0f, name);
}

// ---- the opening and the clear ----

template <class P>
SceneObject* Title(SceneObject* parent, const char* name, std::vector<std::string> pieces, const std::string& sub,
                   Color ink, Color glow) {
    // P can be any performer with the fields assigned below; a missing one shows up as a compile
    // error. The pieces must hold at least one entry, because the centring subtracts one from
    // their unsigned count.
    SceneObject* root = Rect(name, parent, {0, 0}, kFull);
    auto* p = root->AddComponent<P>();
    p->background = Group(Board("Background", root, {0, 0}, kFull, Rgb(8, 12, 36, 210)));
    p->particleBack =
        Sparks(root, "ParticleBack", {0, -40}, Color{glow.r, glow.g, glow.b, 0.7f}, 40, 260, 12)->object();
    SceneObject* group = Rect("Group", root, {0, 30}, {1100, 260});
    p->group = Group(group);
    Board("Band", group, {0, 0}, {1100, 190}, Rgb(255, 255, 255, 36));
    const float step = 150;
    // Centres the row on the group. Six pieces start at -150 * 5 / 2 = -375 and end at 375; four
    // run from -225 to 225.
    const float left = -step * static_cast<float>(pieces.size() - 1) / 2;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Each piece is built twice in its slot, the ink below and the glow above, each under its
        // own group. Entry i of textRoots and entry i of textImages therefore always belong to the
        // same letter, and the two can fade separately.
        SceneObject* slot = Rect("Slot", group, {left + step * static_cast<float>(i), 0}, {150, 170});
        SceneObject* piece = Rect("TextRoot", slot, {0, 0}, {150, 170});
        Caption("Text", piece, pieces[i], 120, ink, {0, 0}, {150, 170});
        p->textRoots.push_back(Group(piece));
        SceneObject* over = Rect("TextImage", slot, {0, 0}, {150, 170});
        Caption("Glow", over, pieces[i], 120, glow, {0, 0}, {150, 170});
        p->textImages.push_back(Group(over));
    }
    Caption("Sub", group, sub, 34, Color::white(), {0, -115}, {900, 50});
    // Created last so that these sparks pass in front of the letters, while ParticleBack stays
    // behind them.
    p->particleFront = Sparks(root, "ParticleFront", {0, 0}, glow, 30, 340, 16)->object();
    return root;
}

SceneObject* StartView(SceneObject* parent) {
    // The title is passed letter by letter because each one gets a slot of its own. These
    // characters take several bytes each, so a plain string could not be split by index.
    return Title<QuestEffectStart>(parent, "QuestEffectStart", {"ク", "エ", "ス", "ト", "開", "始"}, "いざ、冒険へ！",
                                   Color::white(), Rgb(255, 214, 90));
}

SceneObject* CompletedView(SceneObject* parent) {
    return Title<QuestEffectCompleted>(parent, "QuestEffectCompleted", {"ク", "リ", "ア", "！"},
                                       "クエストを達成しました", Rgb(255, 230, 120), Rgb(255, 140, 40));
}

SceneObject* LoseView(SceneObject* parent) {
    SceneObject* root = Rect("QuestEffectLose", parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectLose>();
    Image* back = Board("Back", root, {0, 0}, kFull, Rgb(46, 4, 10, 225));
    p->backGroup = Group(back);
    // A child of the back sheet, so it fades along with backGroup and needs no group of its own.
    p->backLine = Board("BackLine", back->object(), {0, 0}, {1200, 8}, Rgb(255, 70, 70, 200))->object();
    p->particle = Sparks(root, "Particle", {0, -120}, Rgb(150, 150, 170, 200), 30, 120, 22);
    SceneObject* image = Rect("Image", root, {0, 40}, {1000, 260});
    p->image = Group(image);
    Caption("Title", image, "全滅…", 110, Rgb(255, 90, 90), {0, 30}, {1000, 140});
    Caption("Sub", image, "パーティは力尽きてしまった", 36, Color::white(), {0, -80}, {1000, 60});
    // The last child of the root, so this black sheet covers the picture, the title and the
    // sparks; its own group lets it fade apart from them.
    p->frontGroup = Group(Board("Front", root, {0, 0}, kFull, Rgb(0, 0, 0)));
    return root;
}

// ---- encounters and the danger zone ----

SceneObject* EncounterView(SceneObject* parent) {
    using namespace SpriteNameConsts;
    // Serves both ENEMY_ENCOUNTER and BOSS_ENCOUNTER, which is why the atlas receives the
    // backgrounds and eyes of the normal, boss and danger boss kinds together.
    SceneObject* root = Rect("QuestEffectEnemyEncounter", parent, {0, 0}, kFull);
    auto* atlas = root->AddComponent<SpriteAtlas>();
    // Pictures that could not be loaded are left out, so the atlas never holds an empty sprite.
    for (const char* n : {BG_NORMAL, BG_BOSS, BG_DANGER_BOSS, EYE_NORMAL, EYE_BOSS, EYE_DANGER_BOSS})
        if (AssetRef<Sprite> s = Named(n)) atlas->sprites.push_back(s);
    // Makes an image together with the component that picks its sprite from the shared atlas. Both
    // are returned because the performer keeps them in separate fields.
    auto atlasPicture = [atlas](const char* name, SceneObject* parent, Vector2 pos, Vector2 size) {
        SceneObject* o = Rect(name, parent, pos, size);
        auto* image = o->AddComponent<Image>();
        auto* uv = o->AddComponent<SpriteAtlasUV>();
        uv->setSpriteAtlas(atlas);
        return std::make_pair(image, uv);
    };
    auto* p = root->AddComponent<QuestEffectEnemyEncounter>();
    p->background = Group(Board("Background", root, {0, 0}, kFull, Rgb(0, 0, 0)));
    p->backgroundParticle = Sparks(root, "BackgroundParticle", {0, -300}, Color::white(), 60, 300, 10);
    // Drawn at twice the screen: the group starts at half scale.
    SceneObject* group = Rect("Group", root, {0, 0}, kFull * 2.0f);
    p->group = Group(group);
    auto [bg, bgUv] = atlasPicture("BgByType", group, {0, 0}, {1920, 1200});
    p->bgByType = bg;
    p->enemyTypeBgAtlas = bgUv;
    // The fifth character of the name decides which field the bar goes to, so a renamed bar must
    // keep its digit in that place.
    for (const char* n : {"Iron1", "Iron2"}) {
        Image* bar = Board(n, group, {0, 0}, {2200, 70}, Rgb(150, 150, 160));
        p->coloredItems.push_back(bar);
        (n[4] == '1' ? p->iron1 : p->iron2) = bar->object();
    }
    p->mainParticle = Sparks(group, "MainParticle", {0, 120}, Color::white(), 50, 420, 18);
    auto [eye, eyeUv] = atlasPicture("EyeByType", group, {0, 120}, {900, 270});
    // A second eye with the same place and size, created later and so drawn exactly over the
    // first. Both atlas components go into enemyTypeEyeAtlases, so the pair can be given the same
    // sprite.
    auto [front, frontUv] = atlasPicture("EyeByTypeFront", group, {0, 120}, {900, 270});
    p->eyeByType = eye;
    p->eyeByTypeFront = front;
    p->enemyTypeEyeAtlases = {eyeUv, frontUv};
    p->eyeEffect = Board("EyeEffect", group, {0, 120}, {700, 90}, Color::white());
    p->eyeSmokeParticle = Sparks(group, "EyeSmoke", {0, 120}, Rgb(255, 255, 255, 140), 40, 160, 30);
    Text* warning = Caption("Warning", group, "敵の気配がする…", 84, Color::white(), {0, -330}, {1600, 120});
    // The warning joins the two iron bars in coloredItems, so a tint applied to that list reaches
    // all three.
    p->coloredItems.push_back(warning);
    // Hangs on the root and not on the group, so the group's scale and alpha do not touch it.
    p->blackMask = Group(Board("BlackMask", root, {0, 0}, kFull * 2.0f, Rgb(0, 0, 0)));
    return root;
}

SceneObject* DangerZoneView(SceneObject* parent) {
    SceneObject* root = Rect("QuestEffectDangerZoneStart", parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectDangerZoneStart>();
    // Everything visible hangs under this one node, so the whole view can be moved or hidden at
    // once, while the layers inside keep groups of their own.
    SceneObject* backGroup = Rect("BackGroup", root, {0, 0}, kFull);
    p->backGroup = backGroup;
    p->back = Group(Board("Back", backGroup, {0, 0}, kFull, Rgb(16, 0, 0, 230)));
    p->backRed = Group(Board("BackRed", backGroup, {0, 0}, kFull, Rgb(210, 0, 0, 110)));
    SceneObject* noise = Rect("BackNoize", backGroup, {0, 0}, kFull);
    p->backNoize = Group(noise);
    // The bars are 1260 wide in a view of 1200, so they can shift sideways by up to 30 units
    // before an end comes into sight.
    p->noiseImage1 = Board("Noise1", noise, {0, 150}, {1260, 36}, Rgb(255, 255, 255, 70))->object();
    p->noiseImage2 = Board("Noise2", noise, {0, -170}, {1260, 22}, Rgb(255, 255, 255, 50))->object();
    p->backLine = Board("BackLine", backGroup, {0, 0}, {1200, 10}, Rgb(255, 60, 60, 220))->object();
    p->particleSmoke = Sparks(backGroup, "ParticleSmoke", {0, -300}, Rgb(90, 20, 20, 160), 40, 140, 40);
    p->paritcleDia = Sparks(backGroup, "ParticleDia", {0, 0}, Rgb(255, 120, 120), 30, 380, 10);
    SceneObject* text = Rect("DangerText", backGroup, {0, 0}, {1100, 260});
    p->dangerText = Group(text);
    Caption("Title", text, "危険地帯", 140, Rgb(255, 235, 235), {0, 20}, {1100, 170});
    Caption("Sub", text, "DANGER ZONE", 40, Rgb(255, 110, 110), {0, -90}, {1100, 60});
    // A slightly larger, translucent copy of the title in the same place, above the sharp one and
    // under its own group, so it can be moved or faded on its own.
    SceneObject* blur = Rect("DangerTextBlur", backGroup, {0, 0}, {1100, 260});
    p->dangerTextBlur = Group(blur);
    Label("Title", blur, "危険地帯", 150, Rgb(255, 60, 60, 150), {0, 20}, {1100, 190});
    return root;
}

// ---- cut-ins ----

// The standing picture's holder at `slot`: the picture, and the placeholder
// that development builds may show instead.
template <class P>
void Chara(P* p, SceneObject* group, Vector2 slot) {
    // The holder keeps the place in the layout and the picture sits at zero inside it. A move of
    // charaTransform is therefore relative to the slot, and the same motion works for both cut-ins
    // although their slots differ.
    SceneObject* holder = Rect("CharaSlot", group, slot, {440, 600});
    SceneObject* chara = Rect("Chara", holder, {0, 0}, {440, 600});
    p->charaTransform = chara;
    SceneObject* stand = Rect("Stand", chara, {0, 0}, {440, 600});
    auto* view = stand->AddComponent<CharaStandDataView>();
    auto* picture = Rect("Picture", stand, {0, 0}, {440, 600})->AddComponent<RawImage>();
    auto* image = stand->AddComponent<GameImageView>();
    // The loader and the view point at the same RawImage, so a picture the loader puts there is
    // the one the view knows.
    image->targetTexture = Handle<RawImage>(picture);
    view->standImage = Handle<GameImageView>(image);
    view->standPicture = Handle<RawImage>(picture);
    p->charaStandDataView = view;
    Image* debug = Board("CharaStandDebugView", chara, {0, 0}, {440, 600}, Rgb(120, 120, 140, 200));
    Label("Text", debug->object(), "仮の立ち絵", 40, Color::white(), {0, 0}, {440, 80});
    p->charaStandDebugView = Group(debug);
    // The placeholder lies over the picture as a later sibling, so it has to start switched off or
    // it would cover the real one.
    debug->object()->SetActive(false);
}

SceneObject* BossAppearanceView(SceneObject* parent) {
    SceneObject* root = Rect("QuestEffectBossAppearance", parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectBossAppearance>();
    p->background = Group(Board("Background", root, {0, 0}, kFull, Rgb(0, 0, 0, 150)));
    SceneObject* group = Rect("Group", root, {0, 0}, kFull);
    p->group = Group(group);
    Chara(p, group, {-330, -40});
    SceneObject* window = Rect("MessageWindow", group, {230, 80}, {660, 250});
    p->messageWindow = Group(window);
    Board("Plate", window, {0, 0}, {660, 250}, Rgb(20, 24, 48, 235));
    Board("NamePlate", window, {-180, 110}, {280, 54}, Rgb(200, 60, 80));
    // Name and body are created empty; the fields give the performer access to the texts.
    p->textName = Label("TextName", window, "", 30, Color::white(), {-180, 110}, {280, 54});
    p->textBody = Label("TextBody", window, "", 30, Color::white(), {0, -20}, {600, 170});
    // Side 0 is the left button and side 1 the right one. The list of groups is filled in that
    // order, so buttons[0] is the left button.
    for (int side = 0; side < 2; ++side) {
        Image* face = Board(side == 0 ? "ButtonLeft" : "ButtonRight", group, {side == 0 ? 70.0f : 390.0f, -200},
                            {290, 96}, side == 0 ? Rgb(200, 50, 60) : Rgb(60, 110, 200));
        // The face must take pointer hits, because the ButtonComponent sits on this same object
        // and would otherwise get no presses.
        face->SetRaycastTarget(true);
        auto* btn = face->object()->AddComponent<ButtonComponent>();
        Text* caption = Caption("Text", face->object(), "", 32, Color::white(), {0, 0}, {290, 96});
        (side == 0 ? p->textLeft : p->textRight) = caption;
        (side == 0 ? p->buttonLeft : p->buttonRight).btn = btn;
        p->buttons.push_back(Group(face));
    }
    return root;
}

SceneObject* CommonCutInView(SceneObject* parent) {
    // Used for COMMON_CUTIN and for TREASURE_GET_EMPTY, so nothing in this tree may depend on only
    // one of them.
    SceneObject* root = Rect("QuestEffectCommonCutIn", parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectCommonCutIn>();
    SceneObject* group = Rect("Group", root, {0, 0}, kFull);
    p->group = Group(group);
    // The slot holds the place and the band lies at zero inside it, so moving bgTransform does not
    // disturb the layout.
    SceneObject* band = Rect("BandSlot", group, {0, 0}, {1200, 320});
    p->bgTransform = Board("Band", band, {0, 0}, {1200, 320}, Rgb(24, 34, 70, 225))->object();
    Chara(p, group, {-330, 0});
    SceneObject* window = Rect("MessageWindow", group, {210, 0}, {640, 190});
    p->messageWindow = Group(window);
    Board("Plate", window, {0, 0}, {640, 190}, Rgb(250, 250, 255, 240));
    p->messageText = Label("MessageText", window, "", 32, Rgb(30, 30, 50), {0, 0}, {600, 170});
    return root;
}

// ---- masses ----

SceneObject* TrapView(SceneObject* parent, const char* name, int32_t bites, const char* sound) {
    SceneObject* root = Rect(name, parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectTrapDamaged>();
    // The three trap sizes differ only in this count, from 1 to 3. QuestEffectTrapDamaged turns it
    // into the number of bites and the speed of the jaws.
    p->damageCount = bites;
    p->soundName = sound;
    p->intervalTime = 0.1f;
    p->background = Group(Board("Background", root, {0, 0}, kFull, Rgb(0, 0, 0, 150)));
    p->light = Board("Light", root, {0, 200}, {160, 700}, Rgb(255, 250, 200, 50))->object();
    // Holds the crane's place in the view. QuestEffectTrapDamaged overwrites the local position of
    // CraneZ with x and y at zero, so an offset of 40 set on the crane itself would be lost.
    SceneObject* holder = Rect("CraneSlot", root, {0, 40}, {400, 300});
    Board("Cable", holder, {0, 260}, {10, 420}, Rgb(90, 90, 100));
    SceneObject* crane = Rect("CraneZ", holder, {0, 0}, {400, 300});
    p->craneZ = crane;
    // A node of its own for the rotation, so the slow turn of 25 degrees a second about z does not
    // mix with the crane's movement or with the angles of the jaws.
    SceneObject* spin = Rect("Spin", crane, {0, 0}, {400, 300});
    auto* rotate = spin->AddComponent<AutoRotate>();
    rotate->rotateDegreesPerSecond.value = {0, 0, 25};
    p->autoRotate = rotate;
    Board("Hub", spin, {0, 30}, {80, 80}, Rgb(120, 120, 130));
    for (int side = 0; side < 2; ++side) {
        SceneObject* jaw = Rect(side == 0 ? "FootholdTrapL" : "FootholdTrapR", spin, {0, 0}, {160, 40});
        // The left jaw turns about its right edge and the right jaw about its left edge, so they
        // swing like hinges from the middle. The picture is shifted by 80, half of the jaw's
        // width, away from the hinge.
        jaw->rect()->SetPivot({side == 0 ? 1.0f : 0.0f, 0.5f});
        StartupViews::Art("Jaw", jaw, "quest/quest_trap_jaw.png", {side == 0 ? -80.0f : 80.0f, 0}, {160, 40},
                          Rgb(170, 170, 180));
        (side == 0 ? p->footholdTrapL : p->footholdTrapR) = jaw;
    }
    // These sparks hang on the crane and so move and disappear with it. The burst below hangs on
    // the root, stays in place and is played once for each bite.
    p->particle = Sparks(crane, "Particle", {0, 60}, Rgb(255, 220, 150), 20, 120, 10);
    p->particleWorld = Sparks(root, "ParticleWorld", {0, 40}, Rgb(255, 120, 80), 40, 380, 14, true);
    // Created after the crane and the sparks, so the red flash of the last bite covers them.
    p->damageRed = Group(Board("DamageRed", root, {0, 0}, kFull, Rgb(255, 0, 0, 110)));
    Caption("Caption", root, "トラップだ！", 56, Rgb(255, 220, 200), {0, -260}, {900, 80});
    return root;
}

SceneObject* RecoveryView(SceneObject* parent) {
    SceneObject* root = Rect("QuestEffectHpRecovery", parent, {0, 0}, kFull);
    // The inherited particle field stays null here; the run shows the node that the size argument
    // selects from the three below.
    auto* p = root->AddComponent<QuestEffectHpRecovery>();
    p->perticleInterval = 1.0f;
    Image* back = Board("Background", root, {0, 0}, kFull, Rgb(30, 110, 60, 130));
    p->background = Group(back);
    // The caption is a child of the backdrop, so it fades in and out with it and appears even when
    // no size was given.
    Caption("Caption", back->object(), "HPが回復した！", 56, Rgb(220, 255, 220), {0, -240}, {900, 80});
    // The three sizes share one place because only the chosen node is shown. Rate, speed and size
    // of the sparks all grow with the heal.
    p->particleSmall = Sparks(root, "ParticleSmall", {0, -60}, Rgb(150, 255, 170), 25, 160, 12)->object();
    p->particleMedium = Sparks(root, "ParticleMedium", {0, -60}, Rgb(120, 255, 150), 60, 240, 16)->object();
    p->particleLarge = Sparks(root, "ParticleLarge", {0, -60}, Rgb(90, 255, 140), 120, 320, 20)->object();
    // Healing crosses drawn in the interface, more for a larger heal.
    const Vector2 spots[] = {{0, 60},     {-160, 10}, {170, 30},   {-90, 170}, {100, 190},
                             {-260, 120}, {260, 140}, {-200, -80}, {210, -60}, {0, 260}};
    // Each size takes the first spots of the list: 3, 6 or 10. The largest count equals the length
    // of the list, so a larger count needs more spots first.
    const std::pair<SceneObject*, int> sizes[] = {
        {p->particleSmall, 3}, {p->particleMedium, 6}, {p->particleLarge, 10}};
    // The crosses are children of the particle node, so switching the node on or off takes them
    // along. Their font size repeats 40, 48, 56, which keeps the pattern uneven.
    for (const auto& [node, count] : sizes)
        for (int i = 0; i < count; ++i)
            Caption("Cross", node, "＋", 40 + 8 * (i % 3), Rgb(170, 255, 190), spots[i], {80, 80});
    return root;
}

SceneObject* TreasureView(SceneObject* parent) {
    SceneObject* root = Rect("QuestEffectTreasureGet", parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectTreasureGet>();
    // Box, caption and sparks share this group, so they fly to the counter and fade as one. At the
    // performer's default scale of 0.5 the box of 300 by 250 appears as 150 by 125.
    SceneObject* group = Rect("Group", root, {0, 0}, {400, 400});
    p->group = Group(group);
    p->particle = Sparks(group, "Particle", {0, 30}, Rgb(255, 230, 120), 50, 260, 14);
    StartupViews::Art("Box", group, "quest/quest_treasure_box.png", {0, 30}, {300, 250}, Rgb(150, 90, 40));
    Caption("Caption", group, "宝箱を見つけた！", 44, Rgb(255, 236, 150), {0, -150}, {700, 70});
    return root;
}

// The names in this text are tied to code. Ring and Caption must match the children built below,
// OnStart the trigger set by QuestEffectRandomMassVisible, and OnCompleteAtAnimator the event name
// it checks; a mismatch would leave the effect without its picture or its end. Idle has no clip,
// so nothing moves until the trigger. The ring then grows to 1.2 at 0.8 s and 1.6 at 1.6 s, where
// both children switch off and the end is reported.
constexpr const char* kRevealController = R"({"name": "reveal",
  "parameters": [{"name": "OnStart", "type": "Trigger"}],
  "clips": [{"name": "play", "length": 1.6, "loop": false,
    "curves": [{"path": "Ring", "property": "localScale.x", "keys": [[0, 0], [0.8, 1.2], [1.6, 1.6]]},
               {"path": "Ring", "property": "localScale.y", "keys": [[0, 0], [0.8, 1.2], [1.6, 1.6]]},
               {"path": "Ring", "property": "active", "keys": [[0, 1], [1.5, 1], [1.6, 0]]},
               {"path": "Caption", "property": "active", "keys": [[0, 1], [1.5, 1], [1.6, 0]]}],
    "events": [{"time": 1.6, "function": "OnCompleteAtAnimator"}]}],
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "", "transitions": [{"to": "Play", "hasExitTime": false,
                 "conditions": [{"parameter": "OnStart", "mode": "If"}]}]},
               {"name": "Play", "clip": "play"}]}]})";

SceneObject* ClairvoyanceView(SceneObject* parent) {
    SceneObject* root = Rect("QuestEffectRandomMassVisible", parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectRandomMassVisible>();
    Image* ring = Board("Ring", root, {0, 0}, {700, 700}, Rgb(120, 200, 255, 90));
    // Ring and caption start hidden and are switched on by the clip's active curves, so nothing
    // shows while the animator is idle.
    ring->object()->SetActive(false);
    Text* caption = Caption("Caption", root, "千里眼で道が見えた！", 52, Rgb(200, 235, 255), {0, -250}, {900, 80});
    caption->object()->SetActive(false);
    // Sits on the root because the curve paths name the root's children, and next to the performer
    // that receives the clip's event.
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(kRevealController));
    p->animator = animator;
    return root;
}

// ---- generic kinds ----

SceneObject* BannerView(SceneObject* parent, const char* name, const std::string& text, Color tint) {
    SceneObject* root = Rect(name, parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectDefault>();
    SceneObject* group = Rect("Group", root, {0, 0}, {1200, 180});
    p->group = Group(group);
    Board("Band", group, {0, 0}, {1200, 150}, tint);
    // The sparks take the band's colour at full alpha, so they stay bright over a translucent
    // band.
    p->particle = Sparks(group, "Particle", {0, 0}, Color{tint.r, tint.g, tint.b, 1}, 40, 300, 12);
    // QuestEffectDefault places the text at x -900 and slides it locally. The slot around it keeps
    // the banner's own place out of that motion.
    SceneObject* slot = Rect("TextSlot", group, {0, 0}, {1000, 120});
    p->uiText = Caption("Text", slot, text, 56, Color::white(), {0, 0}, {1000, 120});
    // Shown by the quest performer once it has started the banner.
    root->SetActive(false);
    return root;
}

SceneObject* SoundBackdropView(SceneObject* parent, const char* name, const std::string& text, const char* sound,
                               Color tint) {
    SceneObject* root = Rect(name, parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectBase>();
    p->soundName = sound;
    // Shorter than the default pause of 1 s: with the fades of 0.5 s each the effect lasts 1.8 s.
    p->perticleInterval = 0.8f;
    // Particles first: the labels draw over them.
    p->particle = Sparks(root, "Particle", {0, 0}, Color{tint.r, tint.g, tint.b, 1}, 60, 260, 16)->object();
    Image* back = Board("Background", root, {0, 0}, kFull, tint);
    p->background = Group(back);
    Image* shield = Board("Shield", back->object(), {0, 40}, {320, 320}, Rgb(200, 230, 255, 80));
    // Turned by 45 degrees the square stands on its corner as a diamond. The core is a child and
    // turns with it, while the caption hangs on the backdrop and stays level.
    shield->object()->transform()->SetLocalRotationZ(45);
    Board("Core", shield->object(), {0, 0}, {220, 220}, Rgb(230, 245, 255, 110));
    Caption("Caption", back->object(), text, 56, Color::white(), {0, -240}, {900, 80});
    return root;
}

// ---- the board's indicators ----

SceneObject* AutoButtonView(SceneObject* parent) {
    SceneObject* root = Rect("QuestEffectAutoButtonPerformer", parent, {0, 0}, {130, 60});
    auto* p = root->AddComponent<QuestEffectAutoButtonPerformer>();
    // The pulse brightens the button it covers, never hides its caption.
    SceneObject* glow = Rect("Glow", root, {0, 0}, {130, 60});
    // The group's alpha multiplies that of the overlay, so even a fully opaque pulse covers the
    // button by only 35 percent.
    Group(glow)->SetAlpha(0.35f);
    Image* overlay = Board("ImgDummyAutoButton", glow, {0, 0}, {130, 60}, Rgb(255, 255, 255, 0));
    // The overlay starts both transparent and disabled, so the button looks unchanged until the
    // performer uses it.
    overlay->SetEnabled(false);
    p->imgDummyAutoButton = overlay;
    SceneObject* holder = Rect("RootRect", root, {0, 50}, {40, 40});
    // At scale zero the star and its sparks take up no space; they become visible once rootRect is
    // scaled up.
    holder->transform()->SetLocalScale({0, 0, 0});
    Board("Star", holder, {0, 0}, {26, 26}, Rgb(255, 240, 150));
    p->rootRect = holder;
    auto* twinkle = Sparks(holder, "Twinkle", {0, 0}, Rgb(255, 240, 180), 20, 60, 8);
    // The performer keeps the particle system itself and not its manager, so the system is taken
    // out of the manager here.
    p->particleTwincleChild = twinkle->particle.Get();
    return root;
}

SceneObject* BossIconView(SceneObject* parent) {
    SceneObject* root = Rect("BossIconPerformer", parent, {0, 0}, {130, 130});
    auto* p = root->AddComponent<BossIconPerformer>();
    Image* icon = Board("ImgIcon", root, {0, 0}, {120, 120}, Rgb(150, 30, 40));
    Caption("Text", icon->object(), "ボス", 40, Color::white(), {0, 0}, {120, 120});
    p->imgIconCanvasGroup = Group(icon);
    // Lies over the icon with the same centre and reaches 5 units past it on every side. The
    // separate groups let it fade without changing the icon's alpha.
    p->imgAddIconCanvasGroup = Group(Board("ImgAddIcon", root, {0, 0}, {130, 130}, Rgb(255, 240, 200, 200)));
    p->particle = Sparks(root, "Particle", {0, 0}, Rgb(255, 200, 120), 30, 120, 10)->particle.Get();
    return root;
}

SceneObject* DangerUpdateView(SceneObject* parent) {
    SceneObject* root = Rect("QuestEffectDangerZoneUpdatePerformer", parent, {0, 0}, kFull);
    auto* p = root->AddComponent<QuestEffectDangerZoneUpdatePerformer>();
    // The sparks rise from the view's lower edge, half of 750 below its middle. The view has no
    // backdrop, so the board stays visible.
    p->rootParticle = Sparks(root, "RootParticle", {0, -375}, Rgb(255, 60, 40, 200), 30, 200, 18)->particle.Get();
    return root;
}

SceneObject* PerformerView(SceneObject* parent) {
    SceneObject* root = Rect("QuestPerformer", parent, {0, 0}, kFull);
    auto* table = root->AddComponent<QuestEffectController>();
    // The table is filled while the performer's view is built, so each new performer carries the
    // paths of all effect types from the start.
    FillTable(*table);
    auto* p = root->AddComponent<QuestPerformer>();
    p->effectController = Handle<QuestEffectController>(table);
    return root;
}

// A global string with a constructor: PathOf may be called only once this file's globals are
// ready, not from another global's initializer.
const std::string kEffectRoot = "Prefabs/Parts/Quest/Effect/";

// One row of the table. The builder is a plain function pointer, so a row may use a lambda only if
// it captures nothing; values such as the number of bites are written inside the lambda.
struct Entry {
    QET type;
    const char* kind;  // template name under kEffectRoot
    SceneObject* (*build)(SceneObject*);
};

const std::vector<Entry>& Entries() {
    // Built on the first call and then shared. Several types may name the same kind, as the two
    // encounters do, but they must then give the same builder: the path is the same, and Register
    // keeps only the first one. Each type has a single row, because PathOf would keep only the
    // last of several.
    static const std::vector<Entry> entries = {
        {QET::QUEST_START, "QuestEffectStart", StartView},
        {QET::QUEST_COMPLETED, "QuestEffectCompleted", CompletedView},
        {QET::CHARACTER_EXTINCTION, "QuestEffectLose", LoseView},
        {QET::ENEMY_ENCOUNTER, "QuestEffectEnemyEncounter", EncounterView},
        {QET::BOSS_ENCOUNTER, "QuestEffectEnemyEncounter", EncounterView},
        {QET::DANGER_ZONE_START, "QuestEffectDangerZoneStart", DangerZoneView},
        {QET::BOSS_APPEARANCE, "QuestEffectBossAppearance", BossAppearanceView},
        {QET::COMMON_CUTIN, "QuestEffectCommonCutIn", CommonCutInView},
        {QET::TREASURE_GET_EMPTY, "QuestEffectCommonCutIn", CommonCutInView},
        {QET::TRAP_DAMAGED_SMALL, "QuestEffectTrapDamagedSmall",
         [](SceneObject* p) { return TrapView(p, "QuestEffectTrapDamagedSmall", 1, "se_main_0013"); }},
        {QET::TRAP_DAMAGED_MEDIUM, "QuestEffectTrapDamagedMedium",
         [](SceneObject* p) { return TrapView(p, "QuestEffectTrapDamagedMedium", 2, "se_main_0013"); }},
        {QET::TRAP_DAMAGED_LARGE, "QuestEffectTrapDamagedLarge",
         [](SceneObject* p) { return TrapView(p, "QuestEffectTrapDamagedLarge", 3, "se_main_0013"); }},
        {QET::HP_RECOVERY, "QuestEffectHpRecovery", RecoveryView},
        {QET::TREASURE_GET, "QuestEffectTreasureGet", TreasureView},
        {QET::RANDOM_MASS_VISIBLE, "QuestEffectRandomMassVisible", ClairvoyanceView},
        {QET::TRAP_CONFUSED, "QuestEffectTrapConfused",
         [](SceneObject* p) {
             // The last number of the colour is the band's alpha; the sparks take over only the
             // first three.
             return BannerView(p, "QuestEffectTrapConfused", "混乱してしまった！", Rgb(150, 60, 170, 220));
         }},
        {QET::TRAP_INVISIBLE, "QuestEffectTrapInvisible",
         [](SceneObject* p) {
             return BannerView(p, "QuestEffectTrapInvisible", "暗闇に包まれた！", Rgb(30, 30, 50, 230));
         }},
        {QET::TRAP_CONFUSED_UPDATE, "QuestEffectTrapConfusedUpdate",
         [](SceneObject* p) {
             return BannerView(p, "QuestEffectTrapConfusedUpdate", "混乱して勝手に進んでしまう…",
                               Rgb(120, 50, 150, 200));
         }},
        {QET::BARRIER, "QuestEffectBarrier",
         [](SceneObject* p) {
             return SoundBackdropView(p, "QuestEffectBarrier", "バリアに守られた！", "se_main_0150",
                                      Rgb(60, 140, 230, 120));
         }},
        {QET::BAD_GIMMICK_BARRIER, "QuestEffectBadGimmickBarrier",
         [](SceneObject* p) {
             return SoundBackdropView(p, "QuestEffectBadGimmickBarrier", "バリアが効果を防いだ！", "se_main_0150",
                                      Rgb(90, 170, 255, 120));
         }},
    };
    return entries;
}

}  // namespace

const std::string& PathOf(QuestEffectType type) {
    // The map is made once and stays, so the returned reference remains valid. TRAP_DAMAGED_SMALL,
    // for example, gives "Prefabs/Parts/Quest/Effect/QuestEffectTrapDamagedSmall".
    static const std::map<QuestEffectType, std::string> paths = [] {
        std::map<QuestEffectType, std::string> m;
        for (const Entry& e : Entries()) m[e.type] = kEffectRoot + e.kind;
        return m;
    }();
    // A type without a row in Entries throws std::out_of_range here, so a forgotten row shows up
    // at the first lookup.
    return paths.at(type);
}

void FillTable(QuestEffectController& controller) {
    // Rows are added to whatever the list already holds, so a controller should be filled only
    // once. Types that share a view get a row each, with the same path.
    for (const Entry& e : Entries()) controller.effectTable.list.push_back({e.type, PathOf(e.type)});
}

void Register() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return;
    TemplateRegistry& templates = engine->templates();
    auto add = [&templates](const std::string& path, SceneObject* (*build)(SceneObject*)) {
        // An existing template under the same path is kept. This makes a second call to Register
        // harmless and lets types that share a view pass through the loop: the 20 rows give 18
        // templates.
        if (!templates.Contains(path)) templates.Register(path, build);
    };
    for (const Entry& e : Entries()) add(PathOf(e.type), e.build);
    // The performer and the three board indicators belong to no effect type, so they have fixed
    // paths of their own instead of rows in the table.
    add(PERFORMER_PATH, PerformerView);
    add(AUTO_BUTTON_PATH, AutoButtonView);
    add(BOSS_ICON_PATH, BossIconView);
    add(DANGER_UPDATE_PATH, DangerUpdateView);
}

}  // namespace QuestEffectTemplates
