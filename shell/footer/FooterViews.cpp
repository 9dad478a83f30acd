// The footer drawn in code at the 1200 x 750 base: six icons along the
// bottom edge, each a coloured plate with its name in two lines, a flash
// cover for the entry flicker, a highlight line and a badge dot.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/SceneMonoManager.h"
#include "shell/footer/FooterController.h"
#include "shell/footer/FooterPerformer.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace StartupViews;
using Performances::FooterPartsPerformer;

// Positions count from the centre: with a height of 750 the bottom edge lies at -375, so a 72-high
// icon spans -371 to -299 and the 84-high bar reaches just past the edge.
constexpr float kBarY = -335;
constexpr float kIconW = 190;
constexpr float kIconH = 72;
constexpr int kFooterOrder = 30;

struct Icon {
    const char* name;
    const char* en;
    const char* ja;
    DEFINE_APP::PAGE_ID page;
    Color color;
};

FooterPartsPerformer* BuildIcon(SceneObject* parent, const Icon& icon, float x,
                                FooterController::FooterButtonInfo& info) {
    SceneObject* root = StartupViews::Rect(icon.name, parent, {x, kBarY}, {kIconW, kIconH});
    auto* hit = root->AddComponent<Image>();
    // At alpha 1 of 255 the image is practically invisible, yet it covers the icon's whole box
    // under the button.
    hit->SetColor(Rgb(0, 0, 0, 1));
    auto* btn = root->AddComponent<ButtonComponent>();
    auto* parts = root->AddComponent<FooterPartsPerformer>();

    Image* plate = Board("Bg", root, {0, 0}, {kIconW, kIconH}, icon.color);
    parts->bg = plate->object();
    parts->bgRect = plate->object()->rect();
    // The plate's rect starts as a strip 8 high and grows to the icon's full 72; the width stays
    // the same.
    parts->scaleCoverDefault = {kIconW, 8};
    parts->scaleCoverIn = {kIconW, kIconH};
    SceneObject* cover = Board("BgCover", root, {0, 0}, {kIconW, kIconH}, Color::white())->object();
    parts->bgCover = cover->AddComponent<CanvasGroup>();
    // The order here becomes the order of textGroup, and that sets the number of glitches: one for
    // the English line, two for the Japanese one.
    for (auto [text, size, y] : {std::tuple{icon.en, 15, 20.0f}, std::tuple{icon.ja, 22, -10.0f}}) {
        // The part glitches about its own origin inside a placed holder.
        SceneObject* holder = StartupViews::Rect("TextRow", root, {0, y}, {kIconW, 36});
        SceneObject* part = StartupViews::Rect("TextPart", holder, {0, 0}, {kIconW, 36});
        Label("Text", part, text, size, Color::white(), {0, 0}, {kIconW, 36});
        parts->textGroup.push_back(part);
    }
    // This highlight line is what the performer fades and scales as its badge. The dot below is a
    // separate object that goes to the controller's button info. At y 33 and 5 high, the line sits
    // just inside the plate's top edge at 36.
    SceneObject* line = Board("Badge", root, {0, kIconH / 2 - 3}, {kIconW - 20, 5}, Rgb(255, 240, 160))->object();
    parts->badge = line->AddComponent<CanvasGroup>();

    SceneObject* dot =
        Board("ObjBadge", root, {kIconW / 2 - 18, kIconH / 2 - 12}, {32, 32}, Rgb(230, 40, 60))->object();
    Label("Mark", dot, "!", 18, Color::white(), {0, 0}, {32, 32});

    info.pageId = icon.page;
    info.btn = btn;
    info.objBadge = dot;
    return parts;
}

SceneObject* BuildFooter(SceneObject* parent) {
    SceneObject* root = Fill("FooterController", parent);
    MakeCanvas(root, kFooterOrder);
    auto* ctrl = root->AddComponent<FooterController>();
    ctrl->objBar = Board("Bar", root, {0, kBarY}, {kWidth, 84}, Rgb(28, 30, 48, 220))->object();
    auto* performer = root->AddComponent<Performances::FooterPerformer>();
    using P = DEFINE_APP::PAGE_ID;
    // Paired by index with infos below, so both must keep the same order. The shop has no page of
    // its own, as it opens over the current one.
    const Icon icons[] = {
        {"BtnQuest", "QUEST", "クエスト", P::QUEST, Rgb(200, 80, 90)},
        {"BtnStory", "STORY", "ストーリー", P::STORY, Rgb(90, 120, 200)},
        {"BtnGacha", "GACHA", "ガチャ", P::GACHA, Rgb(210, 150, 50)},
        {"BtnShop", "SHOP", "ショップ", P::NONE, Rgb(80, 160, 120)},
        {"BtnCard", "CARD", "カード", P::CARD, Rgb(150, 90, 190)},
        {"BtnRoom", "ROOM", "ルーム", P::ROOM, Rgb(70, 150, 180)},
    };
    FooterController::FooterButtonInfo* infos[] = {&ctrl->btnInfoQuest, &ctrl->btnInfoStory, &ctrl->btnInfoGacha,
                                                   &ctrl->btnInfoShop,  &ctrl->btnInfoCard,  &ctrl->btnInfoRoom};
    // Centres run from -500 to 500, so icons 190 wide leave gaps of 10, and the outer edges at 595
    // stay within the half width of 600.
    for (int i = 0; i < 6; ++i) {
        FooterPartsPerformer* parts = BuildIcon(root, icons[i], -500 + 200.0f * i, *infos[i]);
        // Icons wait in the start pose and switched off until a run activates them.
        parts->InitializeSettings();
        parts->object()->SetActive(false);
        performer->icons.push_back(parts);
    }
    ctrl->performer = performer;
    // Comes after the loop because Setup binds the buttons that BuildIcon has put into the infos.
    ctrl->Setup();
    return root;
}

}  // namespace

void RegisterFooterTemplate() { StartupPages::RegisterTemplate(SceneMonoManager::kFooterPrefab, BuildFooter); }
