/*
 * Plays a scripted battle for the tutorial, with fixed hits apart from a random spread on the
 * enemy's attack. A builder makes the object tree and fills the panel's fields; preparation queues
 * downloads and the screen effect, instantiation loads pictures and sets hit points, and the next
 * update starts the demo. The demo is a chain of callbacks: intro, two skill cut-ins, the enemy's
 * attack on the party, the end text, then the tutorial call that turns the page. Clip events time
 * the scene groups, tween sequences the rest. Callbacks hold handles, so a destroyed panel ends
 * the chain.
 */
#include "story/tutorial/AnimeBattleTopPanelController.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "battle/replay/BattlePanelTemplates.h"
#include "battle/sim/BattleUtility.h"
#include "battle/view/BattleEffect.h"
#include "battle/view/BattleHpGaugeComponent.h"
#include "battle/view/BattlePerformers.h"
#include "battle/view/BattleScreenEffect.h"
#include "battle/view/BattleViewTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/options/StoryOptions.h"
#include "model/user/UserCardData.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "net/image/ImageAccess.h"
#include "net/access/NetServices.h"
#include "ui/gauge/GaugeComponent.h"

using ATTRIBUTE = DEFINE_APP::COMMON::ATTRIBUTE;

// ---- files and constants ----

const std::string& AnimeBattleResource::BG_URL() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and no order between static objects of different source files matters. The other path
    // getters here work the same way.
    static const std::string s = "bg/bg_000101.jpg";
    return s;
}
const std::string& AnimeBattleResource::ENEMY_URL() {
    static const std::string s = "quest_enemy/quest_enemy_102.png";
    return s;
}
// The place in this array is the member's place in the party: LoadImages puts entry i into picture
// i. Entries 0 and 1 are cards 50101001 and 50101002, the same cards whose cut-ins play for
// members 0 and 1, so a new order here has to be matched in the cut-in paths and card data.
const std::array<std::string, 6>& AnimeBattleResource::PLAYER_DECK_URLS() {
    static const std::array<std::string, 6> s = [] {
        std::array<std::string, 6> urls;
        const int32_t cards[6] = {50101001, 50101002, 50101003, 50101004, 50101008, 50101005};
        // For i = 0 this gives "card/card_50101001_deck_icon.png".
        for (size_t i = 0; i < 6; ++i) urls[i] = "card/card_" + std::to_string(cards[i]) + "_deck_icon.png";
        return urls;
    }();
    return s;
}
const std::string& AnimeBattleResource::CHAR_CUTIN_01_STAND_URL() {
    static const std::string s = "card/card_50101001_stand_1.png";
    return s;
}
const std::string& AnimeBattleResource::CHAR_CUTIN_02_STAND_URL() {
    static const std::string s = "card/card_50101002_stand_1.png";
    return s;
}
const std::string& AnimeBattleResource::CHAR_CUTIN_01_CARD_URL() {
    static const std::string s = "card/card_50101001_0_m.jpg";
    return s;
}
const std::string& AnimeBattleResource::CHAR_CUTIN_02_CARD_URL() {
    static const std::string s = "card/card_50101002_0_m.jpg";
    return s;
}

// Sixteen files: the six listed first, six party icons and four cut-in pictures. LoadImages asks
// for its files by the same constants, so a picture added there needs a place here too, or it is
// not fetched ahead of the panel.
std::vector<std::string> AnimeBattleResource::PreDownloadImages() {
    std::vector<std::string> files = {BG_URL(),           ENEMY_URL(),        ENEMY_BIG_URL,
                                      ENEMY_CUTIN_01_URL, ENEMY_CUTIN_02_URL, THUNDER_01_URL};
    for (const std::string& icon : PLAYER_DECK_URLS()) files.push_back(icon);
    for (const std::string* f :
         {&CHAR_CUTIN_01_STAND_URL(), &CHAR_CUTIN_02_STAND_URL(), &CHAR_CUTIN_01_CARD_URL(), &CHAR_CUTIN_02_CARD_URL()})
        files.push_back(*f);
    return files;
}

// One card object shared by all callers and made from constants, not from the cards the player
// holds. The pointer is const but the card is not, so a change made through it would still be
// there the next time the demo plays.
const std::shared_ptr<UserCardData>& AnimeBattleConsts::CHAR_CUTIN_01_CARD_DATA() {
    static const auto card = std::make_shared<UserCardData>(50101001, 0, 0, 0, 0, 0, std::optional<std::string>(""));
    return card;
}
const std::shared_ptr<UserCardData>& AnimeBattleConsts::CHAR_CUTIN_02_CARD_DATA() {
    static const auto card = std::make_shared<UserCardData>(50101002, 0, 0, 0, 0, 0, std::optional<std::string>(""));
    return card;
}

// ---- the scene animators ----

void TutorialBattleSceneAnimatorController::OnFirstFrame() {
    ContentsBehaviour::OnFirstFrame();
    // The rest position that shakes are measured from and return to. It has to be read before the
    // first shake moves the object, or the group would settle off its place.
    defaultPosition = object()->transform()->localPosition();
    BindEvents();
}

// Connects the clips' events to the methods of this class; the names must equal the "function"
// strings in the clip JSON. It runs from OnFirstFrame and from both Play methods, so a Play before
// the first frame still hears its events. With no animator yet, bound_ stays false and a later
// call can still bind.
void TutorialBattleSceneAnimatorController::BindEvents() {
    if (bound_ || animator == nullptr) return;
    bound_ = true;
    Handle<TutorialBattleSceneAnimatorController> self(this);
    auto on = [&](const char* name,
                  std::function<void(TutorialBattleSceneAnimatorController&, const AnimationEvent&)> f) {
        // The handler lives in the animator, so it holds a handle and not a raw pointer: an event
        // that arrives after this component is gone does nothing.
        animator->SetEventHandler(name, [self, f](const AnimationEvent& e) {
            if (auto* c = self.Get()) f(*c, e);
        });
    };
    on("OnAnimationEndAtAnimator", [](auto& c, const AnimationEvent&) { c.OnAnimationEndAtAnimator(); });
    on("OnShakeFrameAtAnimator", [](auto& c, const AnimationEvent& e) { c.OnShakeFrameAtAnimator(e.floatParameter); });
    on("OnAttackCallBackAtAnimator",
       [](auto& c, const AnimationEvent& e) { c.OnAttackCallBackAtAnimator(e.intParameter); });
    on("OnPlayMessageTextAtAnimator", [](auto& c, const AnimationEvent&) { c.OnPlayMessageTextAtAnimator(); });
    on("OnPlaySeAtAnimator", [](auto& c, const AnimationEvent& e) { c.OnPlaySeAtAnimator(e.stringParameter); });
    on("OnPlayVoiceAtAnimator", [](auto& c, const AnimationEvent& e) { c.OnPlayVoiceAtAnimator(e.stringParameter); });
}

// The callback is stored before the trigger is set, so the end event of the started clip finds the
// new one. Both Play methods share endCallBack, so a second Play replaces the callback of the
// first.
void TutorialBattleSceneAnimatorController::PlayAnimation(std::function<void()> callback) {
    BindEvents();
    endCallBack = std::move(callback);
    if (animator) animator->SetTrigger("PlayAnimation");
}

void TutorialBattleSceneAnimatorController::PlayIntroAnimation(std::function<void()> callback) {
    BindEvents();
    endCallBack = std::move(callback);
    if (animator) animator->SetTrigger("PlayIntroAnimation");
}

// Calls a copy, because the callback may start another animation on this same group, which assigns
// endCallBack while the old function is still running.
void TutorialBattleSceneAnimatorController::OnAnimationEndAtAnimator() {
    if (auto cb = endCallBack) cb();
}

// The damage comes from the event's int in the clip, 30 for the enemy's attack. Without a
// registered callback the event passes without effect.
void TutorialBattleSceneAnimatorController::OnAttackCallBackAtAnimator(int32_t damage) {
    if (auto cb = AttackCallBack) cb(damage);
}

void TutorialBattleSceneAnimatorController::OnPlaySeAtAnimator(const std::string& cueName) {
    FrameServices::Get().audio->PlaySeName(cueName);
}

void TutorialBattleSceneAnimatorController::OnPlayVoiceAtAnimator(const std::string& cueName) {
    FrameServices::Get().audio->PlayVoice(cueName);
}

namespace {

// Types `text` into `label` over `duration`, one character at a time.
TweenPtr TypeText(Text* label, const std::string& text, float duration) {
    std::vector<size_t> ends;  // byte length after each character
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so a byte of another
    // form at i > 0 marks the end of the character before it. For "「ねぇ", three bytes each, this
    // collects 3 and 6, and the text's size adds the last end, 9.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && i > 0) ends.push_back(i);
    ends.push_back(text.size());
    Handle<Text> target(label);
    const int32_t count = static_cast<int32_t>(ends.size());
    // Counts characters, not bytes, so a cut never falls inside one. With the ends 3, 6, 9 a value
    // of 2 shows the first 6 bytes, "「ね"; a value of 0 shows nothing. The text and its ends are
    // copied into the lambda since the tween outlives this call.
    return Tweens::Int(0, count, duration, [target, text, ends](int32_t shown) {
        if (Text* t = target.Get()) t->SetText(shown <= 0 ? "" : text.substr(0, ends[static_cast<size_t>(shown) - 1]));
    });
}

}  // namespace

void TutorialBattleSceneAnimatorController::OnPlayMessageTextAtAnimator() {
    // The enemy group is built without message labels, so for it this event would do nothing; both
    // labels are needed.
    if (messageText01 == nullptr || messageText02 == nullptr) return;
    messageText01->SetText("");
    messageText02->SetText("");
    // The two lines are appended, so the second starts when the first is complete: 0.2 s and then
    // 0.5 s, 0.7 s in all.
    auto sequence = Tweens::CreateSequence();
    sequence->Append(TypeText(messageText01, " ？？？", 0.2f));
    sequence->Append(TypeText(messageText02, "「ねぇ・・・大丈夫・・・？」", 0.5f));
}

void TutorialBattleSceneAnimatorController::OnShakeFrameAtAnimator(float duration) {
    // A running shake stops where it is; the new one starts from the rest position.
    object()->transform()->SetLocalPosition(defaultPosition);
    ShakeFrameAsync(duration);
}

// Only sets the state; OnUpdate does the moving. A shake asked for during another one takes over
// with its own full duration, and the two do not add up.
void TutorialBattleSceneAnimatorController::ShakeFrameAsync(float duration) {
    shakeDuration_ = duration;
    shakeTotal_ = 0;
    shakeTimer_ = 0;
}

void TutorialBattleSceneAnimatorController::OnUpdate() {
    if (shakeDuration_ <= 0) return;
    // Without a running engine no time passes, so a shake waits where it is.
    const float dt = Engine::current() ? static_cast<float>(Engine::current()->time().deltaTime()) : 0;
    shakeTimer_ += dt;
    shakeTotal_ += dt;
    // Checked before the next jump, so the last thing a shake does is put the group back exactly
    // at rest. A duration of 0 then marks that no shake runs, which the test at the top relies on.
    if (shakeTotal_ >= shakeDuration_) {
        shakeDuration_ = 0;
        object()->transform()->SetLocalPosition(defaultPosition);
        return;
    }
    // The position jumps once per interval and holds in between. The timer restarts from 0 without
    // carrying a remainder, so a long frame gives one jump, not several.
    if (shakeTimer_ > shakeInterval) {
        // Each axis draws from 0 up to its amount and then shifts by half of it, which centres the
        // jump on the rest position: an amount of 20 gives offsets from -10 to 10. The draw is
        // always added to defaultPosition, never to the present position, so jumps cannot drift.
        const float a = AppRandom::Range(0.0f, shakeAmount.x);
        const float b = AppRandom::Range(0.0f, shakeAmount.y);
        object()->transform()->SetLocalPosition(
            {defaultPosition.x + a - shakeAmount.x / 2, defaultPosition.y + b - shakeAmount.y / 2, defaultPosition.z});
        shakeTimer_ = 0;
    }
}

// ---- the panel ----

namespace {

// The clips of the two scene groups: the enemy group's intro and attack,
// and the end. Their events drive the demo; the attack's carries the damage.
// Each clip runs a moment past its end event, so the event is heard before
// the state leaves.
constexpr const char* kEnemyGroupController = R"({"name": "tutorial_enemy",
  "parameters": [{"name": "PlayIntroAnimation", "type": "Trigger"}, {"name": "PlayAnimation", "type": "Trigger"}],
  "clips": [
    {"name": "intro", "length": 2.05, "loop": false,
     "curves": [{"path": "Title", "property": "localScale.x", "keys": [[0, 0], [0.3, 1], [1.7, 1], [2.0, 0]]}],
     "events": [{"time": 0.2, "function": "OnPlaySeAtAnimator", "string": "se_main_0281"},
                {"time": 0.6, "function": "OnShakeFrameAtAnimator", "float": 0.6},
                {"time": 2.0, "function": "OnAnimationEndAtAnimator"}]},
    {"name": "attack", "length": 3.05, "loop": false,
     "curves": [{"path": "Title", "property": "localScale.x", "keys": [[0, 0], [0.2, 1], [2.6, 1], [3.0, 0]]}],
     "events": [{"time": 0.3, "function": "OnPlaySeAtAnimator", "string": "se_main_0282"},
                {"time": 1.0, "function": "OnShakeFrameAtAnimator", "float": 0.8},
                {"time": 1.2, "function": "OnAttackCallBackAtAnimator", "int": 30},
                {"time": 3.0, "function": "OnAnimationEndAtAnimator"}]}],
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "", "transitions": [
                 {"to": "Intro", "hasExitTime": false, "conditions": [{"parameter": "PlayIntroAnimation", "mode": "If"}]},
                 {"to": "Attack", "hasExitTime": false, "conditions": [{"parameter": "PlayAnimation", "mode": "If"}]}]},
               {"name": "Intro", "clip": "intro", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
               {"name": "Attack", "clip": "attack", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]})";

// The cover is fully open at 0.4 s, the text starts at 0.6 s and is typed out by 1.3 s, and the
// end event at 3.0 s leaves about 1.7 s to read it. The End state has no transition out, so the
// group does not go back to Idle under the finished text.
constexpr const char* kEndGroupController = R"({"name": "tutorial_end",
  "parameters": [{"name": "PlayAnimation", "type": "Trigger"}],
  "clips": [{"name": "end", "length": 3.0, "loop": false,
    "curves": [{"path": "Cover", "property": "localScale.y", "keys": [[0, 0], [0.4, 1], [3.0, 1]]}],
    "events": [{"time": 0.6, "function": "OnPlayMessageTextAtAnimator"},
               {"time": 3.0, "function": "OnAnimationEndAtAnimator"}]}],
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "", "transitions": [{"to": "End", "hasExitTime": false,
                 "conditions": [{"parameter": "PlayAnimation", "mode": "If"}]}]},
               {"name": "End", "clip": "end"}]}]})";

// Labels and pictures are not raycast targets, so they take no taps away from what lies behind
// them.
Text* Label(SceneObject* o, const std::string& text, int size, Color c, TextAnchor a = TextAnchor::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(a);
    t->SetRaycastTarget(false);
    t->SetText(text);
    return t;
}

// Makes the raw image and the view that loads into it. The view's targetTexture must be set, since
// RawOf uses it to find the graphic that a hit darkens.
GameImageView* Picture(SceneObject* o, Color placeholder) {
    auto* raw = o->AddComponent<RawImage>();
    raw->SetColor(placeholder);
    raw->SetRaycastTarget(false);
    auto* view = o->AddComponent<GameImageView>();
    view->targetTexture = raw;
    view->isLoadingHide = false;
    return view;
}

BattleHpGaugeComponent* Gauge(SceneObject* parent, float width, float y) {
    auto row = ObjectBuilder::Rect("HpGauge", parent).Size(width, 24).At(0, y);
    auto* back = row.Child("Back").Stretch().object()->AddComponent<Image>();
    back->SetColor(Color{0.08f, 0.08f, 0.1f, 1});
    back->SetRaycastTarget(false);
    Image* fill = row.Child("Fill").Stretch().object()->AddComponent<Image>();
    fill->SetColor(Color{0.3f, 0.85f, 0.4f, 1});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(1);
    fill->SetRaycastTarget(false);
    auto* widget = row.object()->AddComponent<GaugeComponent>();
    // The gauge widget and the HP component are given the same fill image, so the bar's length and
    // its colour belong to one graphic.
    widget->imgGauge = fill;
    Text* number = Label(row.Child("txtHp").Stretch(), "", 16, Color::white());
    auto* gauge = row.object()->AddComponent<BattleHpGaugeComponent>();
    gauge->imgGauge = fill;
    gauge->hpGauge = widget;
    gauge->txtHp = number;
    gauge->gaugeColors = {
        {50, Color{0.3f, 0.85f, 0.4f, 1}}, {20, Color{0.95f, 0.8f, 0.2f, 1}}, {0, Color{0.9f, 0.25f, 0.2f, 1}}};
    return gauge;
}

// Builds the panel's whole tree and wires its fields by hand. Some child names are part of the
// contract: "Root" is looked up by RootOf, and "Title" and "Cover" are the curve paths in the
// clips, so renaming one would cut its animation off without an error here.
SceneObject* Panel(SceneObject* parent) {
    auto root = ObjectBuilder::Rect("AnimeBattleTopPanel", parent).Stretch();
    auto* p = root.object()->AddComponent<AnimeBattleTopPanelController>();
    p->imageViewBg = Picture(root.Child("imageViewBg").Stretch(), Color{0.24f, 0.3f, 0.44f, 1});
    // The enemy.
    auto enemy = root.Child("BattleDeckEnemy").Size(300, 300).At(0, 150);
    p->battleDackEnemy = enemy;
    // The enemy's attack scales Root, while a hit shakes the BattleDeckEnemy object above it, so
    // the two can run together without writing to the same transform. The gauge hangs beside Root
    // and keeps its size when the enemy swells.
    auto enemyRoot = enemy.Child("Root").Size(300, 300);
    auto scaler = enemyRoot.Child("Scaler").Size(300, 300);
    p->imageViewEnamy = Picture(scaler.Child("imgEnemy").Size(260, 260), Color{0.55f, 0.3f, 0.5f, 1});
    Label(scaler.Child("Name").Size(300, 40).At(0, -150), "ノイズ", 24, Color::white());
    // Gets the same picture as the enemy from LoadImages but starts with alpha 0, so at first it
    // is not seen on top of it.
    p->imageViewEnamyEffect = Picture(enemyRoot.Child("imgEnemyEffect").Size(260, 260), Color{1, 1, 1, 0});
    p->hpGaugeEnemy = Gauge(enemy, 280, -175);
    p->imageViewEnamyBig = Picture(root.Child("imageViewEnamyBig").Size(600, 600).Active(false), Color::white());
    p->imageViewCutinEnamy01 =
        Picture(root.Child("imageViewCutinEnamy01").Size(1200, 300).Active(false), Color::white());
    p->imageViewCutinEnamy02 =
        Picture(root.Child("imageViewCutinEnamy02").Size(1200, 300).Active(false), Color::white());
    p->imageViewThunders = {Picture(root.Child("Thunder1").Size(200, 750).At(-300, 0).Active(false), Color::white()),
                            Picture(root.Child("Thunder2").Size(200, 750).At(300, 0).Active(false), Color::white())};
    // The six members in a row.
    auto party = root.Child("Party").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Size(1140, 200).At(0, 16);
    // Steps of 190 from -475 to 475 centre the six members in the row, whose width 1140 is six
    // such steps.
    for (int i = 0; i < 6; ++i) {
        auto member =
            party.Child("BattleDeckPlayer" + std::to_string(i + 1)).Size(170, 190).At(-475.0f + 190.0f * i, 0);
        // For a member Root holds the icon and the gauge, so both rise with a skill and shake with
        // a hit, while the outer object keeps the member's place in the row.
        auto memberRoot = member.Child("Root").Size(170, 190);
        auto icon = memberRoot.Child("Icon").Size(150, 120).At(0, 25);
        // The picture, gauge and deck lists are filled together in one pass, so one index means
        // the same member in all three and in hpPlayers.
        p->imageViewPlayers.push_back(Picture(icon.Child("imgIcon").Stretch(), Color{0.55f, 0.62f, 0.85f, 1}));
        p->hpGaugePlayers.push_back(Gauge(memberRoot, 150, -60));
        p->battleDackPlayers.push_back(member);
    }
    p->skillCutInPrefab = Performances::BattleSkillCutinPerformer::PREFAB_PATH;
    // Effects and cut-ins above the units.
    p->screenRoot = root.Child("ScreenRoot").Stretch();
    // The scene groups.
    auto enemyGroup = root.Child("EnemySkillEffectAnimationGroup").Stretch();
    // Starts with no width, which hides it in Idle; the intro and attack curves open it to 1 and
    // close it to 0 again.
    auto title = enemyGroup.Child("Title").Size(900, 90).At(0, -40).Scale({0, 1, 1});
    auto* titleBack = title.object()->AddComponent<Image>();
    titleBack->SetColor(Color{0.45f, 0.08f, 0.12f, 0.85f});
    titleBack->SetRaycastTarget(false);
    Label(title.Child("Text").Stretch(), "ノイズの襲撃", 40, Color::white());
    auto* enemyAnimator = enemyGroup.object()->AddComponent<Animator>();
    enemyAnimator->SetController(AnimatorController::FromJson(kEnemyGroupController));
    p->enemySkillEffectAnimationGroup = enemyGroup.object()->AddComponent<TutorialBattleSceneAnimatorController>();
    p->enemySkillEffectAnimationGroup->animator = enemyAnimator;
    auto endGroup = root.Child("EndBattleAnimationGroup").Stretch();
    // Starts with no height and is opened downwards and upwards by the clip's scale curve, so the
    // battle stays visible until the end group plays.
    auto cover = endGroup.Child("Cover").Stretch().Scale({1, 0, 1});
    auto* coverImage = cover.object()->AddComponent<Image>();
    coverImage->SetColor(Color{0.02f, 0.02f, 0.05f, 0.92f});
    coverImage->SetRaycastTarget(false);
    auto* endAnimator = endGroup.object()->AddComponent<Animator>();
    endAnimator->SetController(AnimatorController::FromJson(kEndGroupController));
    auto* end = endGroup.object()->AddComponent<TutorialBattleSceneAnimatorController>();
    end->animator = endAnimator;
    // The messages are children of the group and not of Cover, so the cover's vertical scale does
    // not squash the text.
    end->messageText01 = Label(endGroup.Child("Message01").Size(900, 60).At(0, 60), "", 30, Color::white());
    end->messageText02 = Label(endGroup.Child("Message02").Size(900, 60).At(0, -10), "", 34, Color::white());
    p->endBattleAnimationGroup = end;
    return root;
}

}  // namespace

// The screen effect, the skill cut-in and the hit effects are made by template path while the
// panel runs, so the battle templates are registered along with the panel itself.
void AnimeBattleTopPanelController::RegisterTemplate(TemplateRegistry& templates) {
    BattleViewTemplates::Register(templates);
    BattlePanelTemplates::Register(templates);
    if (!templates.Contains(PREFAB_PATH)) templates.Register(PREFAB_PATH, Panel);
}

Performances::HueColors AnimeBattleTopPanelController::HueOf(ATTRIBUTE color) const {
    const auto& table = BattleUtility::ATTRIBUTE_TO_HUE_COLOR();
    const auto it = table.find(color);
    // An attribute without an entry in the table is shown in white instead of failing.
    return it != table.end() ? it->second : Performances::HueColors::White;
}

void AnimeBattleTopPanelController::BuildScreen() {
    // The screen effect is made once per context. If there is no engine or no screen root it stays
    // null, and the skill steps then run without their cut-in.
    if (context.screenEffect != nullptr) return;
    Engine* engine = Engine::current();
    if (engine == nullptr || screenRoot == nullptr) return;
    context.screenEffect =
        engine->templates().Instantiate<BattleScreenEffect>(BattleViewTemplates::SCREEN_EFFECT_PATH, screenRoot);
}

void AnimeBattleTopPanelController::ViewActionPrep() {
    dispOpt = GetOption<AnimeBattleTopPanelDisplayOption>();
    SetPreDownload();
    BuildScreen();
    BaseBattlePanelController::ViewActionPrep();
}

// Without display options or a download set nothing is queued ahead, and the pictures are still
// asked for in LoadImages.
void AnimeBattleTopPanelController::SetPreDownload() {
    if (!prefabDispOpt) return;
    const auto& download = prefabDispOpt->preDownload();
    if (!download) return;
    // A download without a keeper skips the images, but the two voice sheets below are added to
    // the download itself and do not depend on it.
    if (std::shared_ptr<ResourceDownLoad> set = download->keeper())
        for (const std::string& file : AnimeBattleResource::PreDownloadImages())
            set->AddImage(file, DEFINE_APP::ACCESS::LOADER_TYPE::None);
    for (const char* sheet : {AnimeBattleResource::VOICE_CHARA_01_ACB, AnimeBattleResource::VOICE_CHARA_02_ACB})
        download->AddAcb(sheet, IPreDownload::BIND_TEMP, true);
}

void AnimeBattleTopPanelController::LoadImages() {
    if (imageViewBg) imageViewBg->LoadImageName(AnimeBattleResource::BG_URL());
    for (GameImageView* v : {imageViewEnamy, imageViewEnamyEffect})
        if (v) v->LoadImageName(AnimeBattleResource::ENEMY_URL());
    if (imageViewEnamyBig) imageViewEnamyBig->LoadImageName(AnimeBattleResource::ENEMY_BIG_URL);
    if (imageViewCutinEnamy01) imageViewCutinEnamy01->LoadImageName(AnimeBattleResource::ENEMY_CUTIN_01_URL);
    if (imageViewCutinEnamy02) imageViewCutinEnamy02->LoadImageName(AnimeBattleResource::ENEMY_CUTIN_02_URL);
    for (GameImageView* v : imageViewThunders)
        if (v) v->LoadImageName(AnimeBattleResource::THUNDER_01_URL);
    const auto& icons = AnimeBattleResource::PLAYER_DECK_URLS();
    // Stops at the shorter of the two lists, so a party built with fewer pictures leaves icons
    // unused.
    for (size_t i = 0; i < imageViewPlayers.size() && i < icons.size(); ++i)
        if (imageViewPlayers[i]) imageViewPlayers[i]->LoadImageName(icons[i]);
    // The standing pictures as textures for the cut-ins; a failure leaves
    // the cut-in without its picture.
    Handle<AnimeBattleTopPanelController> self(this);
    // The picture arrives later, possibly after the panel is gone, so the callback goes through
    // the handle. The flag picks which member's texture is filled. The skill step reads that field
    // when it starts, so a texture that comes after that is too late for its cut-in.
    auto request = [self](const std::string& file, bool first) {
        auto access = ImageAccess::Create(
            file,
            [self, first](const std::shared_ptr<ImageAccess>&, const AssetRef<Texture2D>& texture) {
                if (auto* p = self.Get()) (first ? p->charStandTexture01 : p->charStandTexture02) = texture;
            },
            [file](const std::shared_ptr<Access>&) {
                AppDebug::LogWarning("[AnimeBattleTopPanel] no standing picture " + file, AppDebug::LogType::Develop);
            },
            true);
        ImageAccess::Queue(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal);
    };
    request(AnimeBattleResource::CHAR_CUTIN_01_STAND_URL(), true);
    request(AnimeBattleResource::CHAR_CUTIN_02_STAND_URL(), false);
}

// Init comes last because it sets initialized_, which lets the next update start the demo; by then
// the pictures are requested and the base class has done its part.
void AnimeBattleTopPanelController::ViewActionInstantiate() {
    LoadImages();
    BaseBattlePanelController::ViewActionInstantiate();
    Init();
}

void AnimeBattleTopPanelController::Init() {
    // Despite its name, hpPlayer holds the enemy's hit points; the members' are in hpPlayers.
    hpPlayer = AnimeBattleConsts::ENEMY_MAX_HP;
    if (hpGaugeEnemy) hpGaugeEnemy->Init(hpPlayer, AnimeBattleConsts::ENEMY_MAX_HP);
    // Sized by the pictures, so SetPlayerDamage can check a member's number against this list
    // alone.
    hpPlayers.assign(imageViewPlayers.size(), AnimeBattleConsts::PLAYER_MAX_HP);
    for (size_t i = 0; i < hpGaugePlayers.size() && i < hpPlayers.size(); ++i)
        if (hpGaugePlayers[i]) hpGaugePlayers[i]->Init(hpPlayers[i], AnimeBattleConsts::PLAYER_MAX_HP);
    initialized_ = true;
}

// The flag is set before the demo starts, so the chain is started once and later updates return at
// once.
void AnimeBattleTopPanelController::OnUpdate() {
    // The demo starts on the first frame in which the panel is active.
    if (!initialized_ || demoStarted_) return;
    demoStarted_ = true;
    PlayBattleDemoAnimationAsync();
}

// During the tutorial this calls PanelController's handling by name, passing over the battle base
// class. Outside it, the press is only noted in isPushed and the panel stays.
void AnimeBattleTopPanelController::OnBack() {
    if (ITutorialState::IsTutorialRunning()) PanelController::OnBack();
    else isPushed = true;
}

// The steps are built from last to first, because each captures the one that follows it; they play
// as intro, first, second, enemy, endAnimation, endStep. The fixed parts take 2 s, twice 5 s, 3 s
// and 3 s, so about 18 s plus twice SKILL_CUT_EFFECT_TIME.
void AnimeBattleTopPanelController::PlayBattleDemoAnimationAsync(std::function<void()> done) {
    Handle<AnimeBattleTopPanelController> self(this);
    // Wraps a step so that it runs only while the panel exists. If the panel goes away in between,
    // the rest of the chain and `done` are not called.
    auto step = [self](auto&& f) {
        return [self, f] {
            if (auto* p = self.Get()) f(*p);
        };
    };
    // `done` follows as soon as EndAnimation returns and does not wait for the page to turn.
    auto endStep = step([done](AnimeBattleTopPanelController& p) {
        p.EndAnimation();
        if (done) done();
    });
    auto endAnimation = step([endStep](AnimeBattleTopPanelController& p) { p.PlayBattleEndAnimationAsync(endStep); });
    auto enemy =
        step([endAnimation](AnimeBattleTopPanelController& p) { p.PlayEnemySkillEffectAnimationAsync(endAnimation); });
    // Takes 10 from the enemy 4 s after the effect appears and hands over to the enemy's attack at
    // 5 s. By then the intro clip is long over and its animator is back in Idle, the state that
    // has the transition to Attack.
    auto second = step([enemy](AnimeBattleTopPanelController& p) {
        FrameServices::Get().audio->PlayVoice("voice_chara_02_0028");
        p.PlayerSkillCutInAsync(1, WHOLE_ATTACK_EFFECT, ATTRIBUTE::BLUE, p.charStandTexture02,
                                AnimeBattleConsts::CHAR_CUTIN_02_CARD_DATA(), 10, 5.0f, 4.0f, enemy);
    });
    auto first = step([second](AnimeBattleTopPanelController& p) {
        FrameServices::Get().audio->PlayVoice("voice_chara_01_0027");
        p.PlayerSkillCutInAsync(0, STRONG_ATTACK_EFFECT, ATTRIBUTE::YELLOW, p.charStandTexture01,
                                AnimeBattleConsts::CHAR_CUTIN_01_CARD_DATA(), 10, 5.0f, 4.0f, second);
    });
    PlayIntroAnimationAsync(first);
}

// Without the group the step counts as finished at once, so the demo goes on instead of stopping
// here. The end animation and the enemy's attack do the same.
void AnimeBattleTopPanelController::PlayIntroAnimationAsync(std::function<void()> done) {
    if (!enemySkillEffectAnimationGroup) {
        if (done) done();
        return;
    }
    enemySkillEffectAnimationGroup->PlayIntroAnimation(std::move(done));
}

void AnimeBattleTopPanelController::PlayBattleEndAnimationAsync(std::function<void()> done) {
    if (!endBattleAnimationGroup) {
        if (done) done();
        return;
    }
    endBattleAnimationGroup->PlayAnimation(std::move(done));
}

void AnimeBattleTopPanelController::PlayEnemySkillEffectAnimationAsync(std::function<void()> done) {
    if (!enemySkillEffectAnimationGroup) {
        if (done) done();
        return;
    }
    Handle<AnimeBattleTopPanelController> self(this);
    // Set before the clip starts, since its event calls this at 1.2 s with 30. The hits it sets
    // off last 1.3 s, so their effects are gone at 2.5 s, before the clip's end event at 3.0 s
    // starts the next step.
    enemySkillEffectAnimationGroup->AttackCallBack = [self](int32_t d) {
        if (auto* p = self.Get()) p->AllPlayerDamage(ENEMY_ATTACK_EFFECT, ATTRIBUTE::RED, d);
    };
    enemySkillEffectAnimationGroup->PlayAnimation(std::move(done));
}

namespace {

// Gives null for a missing view or one without a "Root" child. Callers keep the result in a handle
// and leave out the movement when it is empty, while damage and callbacks still run.
SceneObject* RootOf(SceneObject* view) {
    Transform* t = view ? view->transform()->Find("Root") : nullptr;
    return t ? t->object() : nullptr;
}

// An effect made hidden under `parent`.
BattleEffect* HiddenEffect(const std::string& path, SceneObject* parent) {
    Engine* engine = Engine::current();
    // Made when the step is set up and kept hidden until ShowEffect, so a later callback has only
    // to switch it on. The caller has to end it with DestroyEffect. A null result is harmless to
    // the sequence, since both helpers test the handle.
    if (!engine || !parent) return nullptr;
    auto* effect = engine->templates().Instantiate<BattleEffect>(path, parent);
    if (effect) effect->object()->SetActive(false);
    else AppDebug::LogError("[AnimeBattleTopPanel] no effect template " + path, AppDebug::LogType::Develop);
    return effect;
}

void ShowEffect(const Handle<BattleEffect>& effect, Performances::HueColors hue) {
    if (auto* e = effect.Get()) {
        e->object()->SetActive(true);
        e->Initialize(hue, AnimeBattleConsts::ANIMATION_SPEED);
        e->SetSpeed(AnimeBattleConsts::ANIMATION_SPEED);
    }
}

void DestroyEffect(const Handle<BattleEffect>& effect) {
    if (auto* e = effect.Get()) e->object()->Destroy();
}

// Dark for 0.1 s (sine in), back to white over 0.4 s (cubic in).
void HitTint(Graphic* graphic) {
    if (graphic == nullptr) return;
    // Earlier tweens on the graphic are dropped first, since two of them would overwrite each
    // other's colour when hits come close together. The tint always ends at white, not at the
    // colour found before the hit.
    Tweens::Kill(graphic);
    auto sequence = Tweens::CreateSequence();
    sequence->Append(
        Tweens::DoColor(graphic, Color{0.25f, 0.25f, 0.25f, 1}, 0.1f)->SetEase(Ease::InSine).shared_from_this());
    sequence->Insert(0.1f, Tweens::DoColor(graphic, Color::white(), 0.4f)->SetEase(Ease::InCubic).shared_from_this());
}

RawImage* RawOf(GameImageView* view) { return view ? view->targetTexture.Get() : nullptr; }

}  // namespace

// One member's skill, with B = SKILL_CUT_EFFECT_TIME: at 0 the member rises and the cut-in starts,
// at B the effect shows, at B + damageTime the enemy is hit, at B + effectDuration the member
// sinks and `done` runs, and 0.5 s later the effect is destroyed. A member out of range just has
// no movement.
void AnimeBattleTopPanelController::PlayerSkillCutInAsync(int32_t member, const std::string& effectPath,
                                                          ATTRIBUTE color, AssetRef<Texture2D> texture,
                                                          std::shared_ptr<UserCardData> card, int32_t damage,
                                                          float effectDuration, float damageTime,
                                                          std::function<void()> done) {
    const Performances::HueColors hue = HueOf(color);
    SceneObject* view = member >= 0 && static_cast<size_t>(member) < battleDackPlayers.size()
                            ? battleDackPlayers[static_cast<size_t>(member)]
                            : nullptr;
    Handle<SceneObject> root(RootOf(view));
    Handle<BattleEffect> effect(HiddenEffect(effectPath, object()));
    Engine* engine = Engine::current();
    // If the cut-in cannot be made, the times below stay the same, so the effect still waits for B
    // and the chain keeps its rhythm.
    SceneObject* parent = context.screenEffect ? context.screenEffect->parent() : nullptr;
    auto* cutIn = engine && parent ? engine->templates().Instantiate<Performances::BattleSkillCutinPerformer>(
                                         skillCutInPrefab, parent)
                                   : nullptr;
    Handle<AnimeBattleTopPanelController> self(this);
    auto sequence = Tweens::CreateSequence();
    if (RectLayout* r = root.Get() ? root.Get()->rect() : nullptr)
        sequence->Insert(0, Tweens::DoAnchorPosY(r, 60, 0.2f)->SetEase(Ease::InExpo).shared_from_this());
    if (cutIn) {
        // The cut-in is destroyed 1 s after its first signal. The handle covers the case that it
        // has already gone, for example together with the panel.
        Handle<SceneObject> made(cutIn->object());
        cutIn->Initialize(texture, std::move(card), hue, AnimeBattleConsts::ANIMATION_SPEED)
            .First()
            .Subscribe([made](const Unit&) {
                Tweens::DelayedCall(
                    1.0f,
                    [made] {
                        if (auto* o = made.Get()) o->Destroy();
                    },
                    true);
            });
    }
    const float base = AnimeBattleConsts::SKILL_CUT_EFFECT_TIME;
    sequence->InsertCallback(base, [effect, hue] { ShowEffect(effect, hue); });
    sequence->InsertCallback(base + damageTime, [self, damage] {
        if (auto* p = self.Get()) p->SetEnemyDamage(damage);
    });
    // The way down is a tween of its own, outside the sequence, so `done` runs at once and the
    // next step starts while the member is still sinking. The rise to 60 and the return to 0 are
    // absolute positions, so repeated skills do not add up.
    sequence->InsertCallback(base + effectDuration, [root, done] {
        if (RectLayout* r = root.Get() ? root.Get()->rect() : nullptr)
            Tweens::DoAnchorPosY(r, 0, 0.3f)->SetEase(Ease::OutExpo);
        if (done) done();
    });
    sequence->InsertCallback(base + effectDuration + 0.5f, [effect] { DestroyEffect(effect); });
}

void AnimeBattleTopPanelController::PlayPlayersAttackAsync(int32_t member, const std::string& effectPath,
                                                           ATTRIBUTE color, int32_t damage,
                                                           std::function<void()> done) {
    const Performances::HueColors hue = HueOf(color);
    SceneObject* view = member >= 0 && static_cast<size_t>(member) < battleDackPlayers.size()
                            ? battleDackPlayers[static_cast<size_t>(member)]
                            : nullptr;
    Handle<SceneObject> root(RootOf(view));
    Handle<BattleEffect> effect(HiddenEffect(effectPath, object()));
    const float baseY = root.Get() ? root.Get()->transform()->localPosition().y : 0;
    Handle<AnimeBattleTopPanelController> self(this);
    auto sequence = Tweens::CreateSequence();
    if (Transform* t = root.Get() ? root.Get()->transform() : nullptr)
        sequence->Insert(0, Tweens::DoLocalMoveY(t, baseY + 60, 0.2f)->SetEase(Ease::InExpo).shared_from_this());
    sequence->InsertCallback(0, [effect, hue] { ShowEffect(effect, hue); });
    sequence->InsertCallback(0.3f, [self, damage] {
        if (auto* p = self.Get()) p->SetEnemyDamage(damage);
    });
    sequence->InsertCallback(0.7f, [root, baseY, done] {
        if (Transform* t = root.Get() ? root.Get()->transform() : nullptr)
            Tweens::DoLocalMoveY(t, baseY, 0.3f)->SetEase(Ease::OutExpo);
        if (done) done();
    });
    sequence->InsertCallback(1.3f, [effect] { DestroyEffect(effect); });
}

// One hit on one member: the effect plays under that member, the damage lands at 0.1 s, the enemy
// shrinks back at 0.7 s and the effect goes at 1.3 s. A member out of range gets no effect, and
// SetPlayerDamage ignores the number.
void AnimeBattleTopPanelController::PlayEnemyAttackAsync(int32_t member, const std::string& effectPath, ATTRIBUTE color,
                                                         int32_t damage, std::function<void()> done) {
    const Performances::HueColors hue = HueOf(color);
    SceneObject* view = member >= 0 && static_cast<size_t>(member) < battleDackPlayers.size()
                            ? battleDackPlayers[static_cast<size_t>(member)]
                            : nullptr;
    Handle<BattleEffect> effect(HiddenEffect(effectPath, view));
    Handle<SceneObject> enemyRoot(RootOf(battleDackEnemy));
    Handle<AnimeBattleTopPanelController> self(this);
    auto sequence = Tweens::CreateSequence();
    // The target scale is absolute. AllPlayerDamage starts six of these in the same frame on the
    // one enemy, which still grows to 1.1 and not to 1.1 six times over; the way back to 1.0 works
    // the same.
    if (Transform* t = enemyRoot.Get() ? enemyRoot.Get()->transform() : nullptr)
        sequence->Insert(0, Tweens::DoScale(t, 1.1f, 0.2f)->SetEase(Ease::InExpo).shared_from_this());
    sequence->InsertCallback(0, [effect, hue] { ShowEffect(effect, hue); });
    sequence->InsertCallback(0.1f, [self, member, damage] {
        if (auto* p = self.Get()) p->SetPlayerDamage(member, damage);
    });
    sequence->InsertCallback(0.7f, [enemyRoot, done] {
        if (Transform* t = enemyRoot.Get() ? enemyRoot.Get()->transform() : nullptr)
            Tweens::DoScale(t, 1.0f, 0.3f)->SetEase(Ease::OutExpo);
        if (done) done();
    });
    sequence->InsertCallback(1.3f, [effect] { DestroyEffect(effect); });
}

// With the clip's 30 each member loses between 20 and 39. The callback is null because the clip's
// end event, not these hits, moves the demo on.
void AnimeBattleTopPanelController::AllPlayerDamage(const std::string& effectPath, ATTRIBUTE color, int32_t damage) {
    // Every member at once, each with its own spread of -10..9.
    for (size_t i = 0; i < battleDackPlayers.size(); ++i)
        PlayEnemyAttackAsync(static_cast<int32_t>(i), effectPath, color, damage + AppRandom::Range(-10, 10), nullptr);
}

void AnimeBattleTopPanelController::SetEnemyDamage(int32_t damage) {
    // Kept between 0 and the maximum, so a hit of 30 with 20 left gives 0, and a negative damage
    // could not heal past full.
    hpPlayer = std::clamp(hpPlayer - damage, 0, AnimeBattleConsts::ENEMY_MAX_HP);
    if (hpGaugeEnemy) hpGaugeEnemy->Set(static_cast<float>(hpPlayer), AnimeBattleConsts::ENEMY_MAX_HP, false);
    if (battleDackEnemy) {
        Transform* t = battleDackEnemy->transform();
        // The running shake is ended before the new one starts, so two shakes never pull at the
        // same transform.
        Tweens::Kill(t, true);
        Tweens::DoShakePosition(t, 0.3f, 40.0f, 20, 90, true, true);
    }
    HitTint(RawOf(imageViewEnamy));
}

void AnimeBattleTopPanelController::SetPlayerDamage(int32_t member, int32_t damage) {
    // The list is empty until Init, so a hit that comes earlier is dropped here, as is a number
    // outside the party.
    if (member < 0 || static_cast<size_t>(member) >= hpPlayers.size()) return;
    const size_t i = static_cast<size_t>(member);
    hpPlayers[i] = std::clamp(hpPlayers[i] - damage, 0, AnimeBattleConsts::PLAYER_MAX_HP);
    if (i < hpGaugePlayers.size() && hpGaugePlayers[i])
        hpGaugePlayers[i]->Set(static_cast<float>(hpPlayers[i]), AnimeBattleConsts::PLAYER_MAX_HP, false);
    if (i < battleDackPlayers.size()) {
        if (SceneObject* root = RootOf(battleDackPlayers[i])) {
            // Shakes Root and not the outer object, so the member's place in the row is untouched.
            Tweens::Kill(root->transform(), true);
            Tweens::DoShakePosition(root->transform(), 0.2f, 20.0f, 10, 90, true, true);
        }
    }
    if (i < imageViewPlayers.size()) HitTint(RawOf(imageViewPlayers[i]));
}

void AnimeBattleTopPanelController::EndAnimation() {
    ITutorialManager& tutorial = AppMgrs::tutorial();
    // The page turns in the call's callback, not before it. The manager is fetched again there, so
    // the lambda holds no reference from this frame.
    tutorial.ApiTutorialBlank([] { AppMgrs::tutorial().NextPage(); });
}
