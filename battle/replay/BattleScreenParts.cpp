/*
 * Lays out the battle screen in stages that share their results through BattleContext. BuildFrame
 * makes the fixed layers and returns the roots that BuildField later fills with the screen effect,
 * both decks and the side menu. The context's screenEffect also marks the field as built, so a
 * later BuildField returns at once. PlaceParty comes last, once the deck has its slots and views,
 * and spreads the occupied ones along the party row.
 */
#include "battle/replay/BattleScreenParts.h"

#include <string>
#include <vector>

#include "battle/replay/BattleContext.h"
#include "battle/replay/BattlePanelTemplates.h"
#include "battle/replay/BattleSideMenu.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleDeckSlotDataViewBase.h"
#include "battle/view/BattleDeckSlotDataViewOptionComponent.h"
#include "battle/view/BattleScreenEffect.h"
#include "battle/view/BattleViewTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/effect/FadeImage.h"

namespace BattleScreenParts {

namespace {

// Enemy places for 1 to 5 enemies, from left to right.
const std::vector<std::vector<float>>& EnemyColumns() {
    // Entry k holds the x offsets for k + 1 enemies, measured from the middle of the field;
    // BuildField turns each entry into one parent pattern in the same order.
    static const std::vector<std::vector<float>> columns = {
        {0}, {-180, 180}, {-300, 0, 300}, {-390, -130, 130, 390}, {-440, -220, 0, 220, 440}};
    return columns;
}

AssetRef<Texture2D> WipeMask() {
    // A function-local static, so the texture is made on the first call and later frames share it.
    static AssetRef<Texture2D> mask = [] {
        constexpr int kWidth = 64;
        AssetRef<Texture2D> t = Texture2D::Create(kWidth, 2);
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < 2; ++y) {
                // Dividing by kWidth - 1 lets the ramp reach both ends: column 0 gives 0 and
                // column 63 gives 63 / 63 = 1.
                const float v = static_cast<float>(x) / (kWidth - 1);
                t.Get()->SetPixel(x, y, Color{v, v, v, 1});
            }
        t.Get()->Apply();
        return t;
    }();
    return mask;
}

}  // namespace

Frame BuildFrame(SceneObject* rootObject, BattleContext& context) {
    ObjectBuilder root(rootObject);
    Frame frame;
    Image* bg = root.Child("Background").Stretch().object()->AddComponent<Image>();
    bg->SetColor(Color{0.2f, 0.26f, 0.38f, 1});
    // Backdrop, ground, plate and label are decoration and are kept out of raycasts so that they
    // take no input.
    bg->SetRaycastTarget(false);
    Image* ground = root.Child("Ground").Anchors({0, 0}, {1, 0.42f}).object()->AddComponent<Image>();
    ground->SetColor(Color{0.14f, 0.17f, 0.22f, 1});
    ground->SetRaycastTarget(false);
    frame.screenRoot = root.Child("ScreenRoot").Stretch();
    auto ui = root.Child("UiRoot").Stretch();
    // Bindings go straight into the context, because the side menu and the replay reach these
    // objects through it rather than through Frame.
    context.uiRoot = ui;
    auto round = ui.Child("txtRound").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Size(260, 52).At(0, -12);
    Image* plate = round.object()->AddComponent<Image>();
    plate->SetColor(Color{0.05f, 0.06f, 0.1f, 0.75f});
    plate->SetRaycastTarget(false);
    auto label = round.Child("Label").Stretch();
    frame.txtRound = label.object()->AddComponent<Text>();
    frame.txtRound->SetFontSize(28);
    frame.txtRound->SetAlignment(TextAnchor::MiddleCenter);
    frame.txtRound->SetRaycastTarget(false);
    auto notices = ui.Child("Notices").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Size(360, 56).At(-150, -80);
    context.skillCutInNotice = notices.object()->AddComponent<BattleSkillCutInNoticeManager>();
    frame.menuRoot = ui.Child("MenuRoot").Stretch();
    // The fade is created after the notices and the menu root, as the last child of the UI root,
    // since the wipe has to cover them as well.
    auto fade = ui.Child("Fade").Stretch();
    context.fadeImage = fade.object()->AddComponent<FadeImage>();
    FadeImage* wipe = context.fadeImage;
    wipe->SetColor(Color{0.02f, 0.02f, 0.05f, 1});
    // The fade stretches over the whole UI even while it is open, so it must not catch the clicks
    // meant for the buttons below.
    wipe->SetRaycastTarget(false);
    // A left-to-right ramp: the cover grows from the right edge, and from the
    // left once the skip has mirrored it.
    wipe->SetMaterial(Material::Create(FadeImage::kCutoutEffect));
    wipe->maskTexture = WipeMask();
    return frame;
}

bool BuildField(BattleContext& context, SceneObject* screenRoot, SceneObject* menuRoot, BattleSideMenu*& sideMenu) {
    // An existing screen effect means the field is complete; sideMenu is left as it is on this
    // path.
    if (context.screenEffect != nullptr) return true;
    // The wipe stays open until a skip.
    if (context.fadeImage) context.fadeImage->SetRange(0);
    // The failure returns below come before screenEffect is set, so a failed call does not count
    // as built and a later call can try again.
    Engine* engine = Engine::current();
    if (engine == nullptr || screenRoot == nullptr) return false;
    auto* effect =
        engine->templates().Instantiate<BattleScreenEffect>(BattleViewTemplates::SCREEN_EFFECT_PATH, screenRoot);
    if (effect == nullptr) return false;
    context.screenEffect = effect;
    // The fields go under the first child of the effect's root, inside the effect's own hierarchy.
    // An effect without a root falls back to screenRoot.
    SceneObject* field = effect->root ? effect->root->GetChild(0) : screenRoot;

    auto enemies = ObjectBuilder::Rect("EnemyField", field).Stretch();
    auto* enemyDeck = enemies.object()->AddComponent<BattleDeck>();
    const auto& columns = EnemyColumns();
    // Patterns are pushed in order of enemy count, so index k serves k + 1 enemies; "Pattern3_2"
    // is the second place of the three-enemy pattern.
    for (size_t k = 0; k < columns.size(); ++k) {
        BattleDeck::ParentPatternInfo pattern;
        for (size_t i = 0; i < columns[k].size(); ++i) {
            auto place = enemies.Child("Pattern" + std::to_string(k + 1) + "_" + std::to_string(i + 1))
                             .Size(260, 300)
                             .At(columns[k][i], 150);
            auto* option = place.object()->AddComponent<BattleDeckSlotDataViewOptionComponent>();
            // With four or five enemies the places are 260 or 220 apart, so the scale drops to
            // 0.8: a width of 260 becomes 208 and fits the narrower step. Up to three enemies are
            // at least 300 apart and keep full size.
            option->option.scale = k >= 3 ? 0.8f : 1.0f;
            // The places of the five patterns overlap in one field, so they start inactive and
            // just the pattern in use should be switched on.
            place.object()->SetActive(false);
            pattern.parents.push_back(place);
        }
        enemyDeck->parentPatterns.push_back(pattern);
    }
    auto party = ObjectBuilder::Rect("PartyField", field).Stretch();
    auto* playerDeck = party.object()->AddComponent<BattleDeck>();
    auto row = party.Child("Party").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Size(1140, 220).At(0, 12);
    playerDeck->parent = row;
    context.playerDeck = playerDeck;
    context.enemyDeck = enemyDeck;

    // A side menu that could not be made does not fail the call: the field is in place, and the
    // result is still true.
    if (sideMenu == nullptr && menuRoot != nullptr)
        sideMenu = engine->templates().Instantiate<BattleSideMenu>(BattlePanelTemplates::SIDE_MENU_PATH, menuRoot);
    return true;
}

// Needs the deck's slots and views to exist already. It hides the views of empty slots and moves
// the others, without switching any view on.
void PlaceParty(BattleDeck* deck) {
    if (deck == nullptr) return;
    std::vector<BattleDeckSlotDataViewBase*> shown;
    for (int32_t id : deck->slotIds()) {
        BattleDeckSlotDataViewBase* view = deck->GetDataView(id);
        const BattleDeckSlotInfo* unit = deck->GetSlotInfo(id);
        // A slot without a view has nothing to hide and takes up no place in the row.
        if (!view) continue;
        if (!unit || unit->isEmpty()) view->object()->SetActive(false);
        else shown.push_back(view);
    }
    // Leaving here also protects the next step: size() is unsigned, so size() - 1 would wrap to a
    // huge value for an empty row.
    if (shown.empty()) return;
    constexpr float kStep = 190;
    // Centres the row on x = 0. Three members start at -190 and stand at -190, 0 and 190; four
    // start at -285 and end at 285.
    const float left = -kStep * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        if (RectLayout* r = shown[i]->object()->rect())
            r->SetAnchoredPosition({left + kStep * static_cast<float>(i), 0});
}

}  // namespace BattleScreenParts
