// The home page's panels drawn in code at the 1200 x 750 base, and the
// background selection modal: boards, labels in the CJK font, downloaded
// pictures through image views, and buttons.

#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/options/ShellOptions.h"
#include "net/image/GameImageView.h"
#include "shell/banner/BannerDataListView.h"
#include "shell/home/HomeBg.h"
#include "shell/home/HomeTopPanel.h"
#include "shell/home/HomeViews.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"
#include "ui/list/LoopContents.h"

namespace {

namespace SV = StartupViews;
using SV::Rgb;

using HomeViews::Picture;

// Returns the group, not the node, so children are hung from its object(). Everything placed under
// it can then be faded through one alpha.
CanvasGroup* Group(const char* name, SceneObject* parent, Vector2 pos, Vector2 size) {
    return SV::Rect(name, parent, pos, size)->AddComponent<CanvasGroup>();
}

// Fills the three handles of `param` and leaves onPushBtn empty; the action comes later through
// SetPushBtnCallback. The button is 150 wide at x 520, so it ends at 595, and its badge reaches
// 598, just inside the 600 that is half the base width.
void SideButton(HomeTopPanelController::HomeButtonParam& param, SceneObject* parent, const char* name,
                const char* caption, float y, Color color) {
    ButtonComponent* b = SV::Button(name, parent, caption, {520, y}, {150, 64}, color);
    param.rootObject = b->object();
    param.btn = b;
    // Child of the button, so the badge slides in with it. It overhangs the corner by 3 to the
    // right (62 + 16 against 75) and 10 at the top (26 + 16 against 32).
    SceneObject* dot = SV::Board("Badge", b->object(), {62, 26}, {32, 32}, Rgb(230, 40, 60))->object();
    SV::Label("Mark", dot, "!", 18, Color::white(), {0, 0}, {32, 32});
    param.objBadge = dot;
}

// Builds the node tree and fills the handles of the controller and the performer; no button action
// is bound here. Later siblings draw over earlier ones, so the order of the blocks is the
// layering: background, cover, bars and lines, character, balloon, arrows, banners and buttons,
// full-screen tap area.
SceneObject* BuildHomeTop(SceneObject* parent) {
    SceneObject* root = SV::Fill("HomeTopPanel", parent);
    auto* ctrl = root->AddComponent<HomeTopPanelController>();
    auto* performer = root->AddComponent<Performances::HomeTopBgPerformer>();
    ctrl->performer = performer;

    // Background: the picture (panned and scaled), its cover, the lines and fill bars.
    SceneObject* bgTrans = SV::Rect("BgTrans", root, {0, 0}, {SV::kWidth, SV::kHeight});
    performer->bgTrans = bgTrans->rect();
    // Wider than the screen by the pan on each side, so the slow pan never
    // shows an edge.
    constexpr Vector2 kBgSize{SV::kWidth + 2 * 400, SV::kHeight};
    // 2000 wide, so its edge lies 1000 from the centre; after a pan of 400 it is still at 600,
    // exactly the screen's edge. A larger pan, or a scale below 1 at full pan, would uncover the
    // side. It is a separate node inside BgTrans so that the slide on a change of character adds
    // to the pan instead of overwriting it.
    CanvasGroup* bgPicture = Group("BgPicture", bgTrans, {0, 0}, kBgSize);
    ctrl->bgPictureGroup = bgPicture;
    // The built-in picture paints the screen until the downloaded one shows.
    SV::Art("Backdrop", bgPicture->object(), "home_bg.png", {0, 0}, kBgSize, Rgb(90, 140, 170));
    auto* bgView = bgPicture->object()->AddComponent<HomeBgDataView>();
    // The backing has alpha 0, since this view lies over Backdrop and any visible colour would
    // hide it during the download.
    bgView->imageView = Picture("Image", bgPicture->object(), {0, 0}, kBgSize, Rgb(255, 255, 255, 0));
    ctrl->homeBgDataView = bgView;
    // Hung from the root and not from BgTrans, so the cover stays fixed to the screen while the
    // background pans and scales. It hides only what was created before it.
    CanvasGroup* fader = Group("Fader", root, {0, 0}, {SV::kWidth, SV::kHeight});
    SV::FillBoard("Cover", fader->object(), Rgb(20, 22, 40));
    performer->fader = fader;
    for (int i = 0; i < 2; ++i) {
        Image* bar = SV::Board(i == 0 ? "FillTop" : "FillBottom", root, {0, i == 0 ? 330.0f : -330.0f},
                               {SV::kWidth, 14}, Rgb(240, 120, 140, 200));
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        // Origins 0 and 1 are the two ends of a horizontal fill, so the top and bottom bars grow
        // in opposite directions.
        bar->SetFillOrigin(i);
        performer->fillImages[i] = bar;
    }
    SceneObject* lines = SV::Rect("LineTrans", root, {0, 0}, {10, 10});
    performer->lineTrans = lines->rect();
    for (int i = 0; i < 2; ++i) {
        // The pivot takes the rotation and the child takes the movement, so a line slides along
        // its own direction at whatever angle the pivot has. A length of 1700 exceeds the screen's
        // diagonal of about 1415, so a centred line crosses the whole screen at any angle.
        SceneObject* pivot = SV::Rect(i == 0 ? "LineRotation0" : "LineRotation1", lines, {0, 0}, {10, 10});
        performer->lineRotations[i] = pivot->rect();
        SceneObject* slide = SV::Rect("Line", pivot, {0, 0}, {1700, 8});
        performer->lineTransforms[i] = slide->rect();
        SV::Board("Stroke", slide, {0, 0}, {1700, 8}, Rgb(255, 255, 255, 220));
        // The glow has its own group so that it can fade while the stroke stays visible.
        CanvasGroup* deco = Group("Deco", slide, {0, 0}, {1700, 30});
        SV::Board("Glow", deco->object(), {0, 0}, {1700, 30}, Rgb(240, 120, 140, 120));
        performer->lineChildren[i] = deco;
    }
    ctrl->bgParticle = SV::Rect("BgParticle", root, {0, 0}, {10, 10});

    // The character, its balloon and the arrows.
    CanvasGroup* chara = Group("CharaStandGroup", root, {0, 0}, {SV::kWidth, SV::kHeight});
    ctrl->charaStandGroup = chara;
    // The picture slides about its own place on a change of character.
    SceneObject* charaPlace = SV::Rect("CharaPlace", chara->object(), {150, -10}, {400, 560});
    // CharaPlace carries the offset, so the rest position here is {0, 0} and a slide can end at
    // zero. The plate and the picture are both children and move together, while charaStandGroup
    // outside them fades the whole character block.
    CanvasGroup* charaPicture = Group("CharaPicture", charaPlace, {0, 0}, {400, 560});
    ctrl->charaPictureGroup = charaPicture;
    // Under the picture, the card's name on a plate, seen while it loads.
    SceneObject* plate = SV::Rect("StandPlaceholder", charaPicture->object(), {0, 0}, {400, 560});
    SV::Board("Silhouette", plate, {0, -40}, {300, 480}, Rgb(255, 255, 255, 90));
    SV::Board("Head", plate, {0, 200}, {150, 150}, Rgb(255, 255, 255, 90));
    ctrl->txtCharaStandPlaceholder = SV::Label("TxtName", plate, "", 26, Rgb(40, 40, 60), {0, -200}, {380, 40});
    ctrl->charaStandPlaceholder = plate;
    GameImageView* stand = Picture("CharaStand", charaPicture->object(), {0, 0}, {400, 560}, Rgb(255, 255, 255, 0));
    ctrl->charaStandParent = stand->object();
    ctrl->charaParticle = SV::Rect("CharaParticle", chara->object(), {150, -10}, {10, 10});
    // A sibling of CharaPlace, so the touch area stays where it is while the picture slides.
    auto* swipe = SV::Rect("Swipe", chara->object(), {150, -10}, {400, 560})->AddComponent<SwipeContents>();
    // An almost invisible graphic (alpha 1 of 255) that gives the node an area touches can hit.
    swipe->object()->AddComponent<Image>()->SetColor(Rgb(0, 0, 0, 1));
    ctrl->swipeFullScreen = swipe;

    // Spans x -470 to -30 and y 5 to 175, overlapping the picture's left edge at -50 by 20. The
    // left arrow's top is at -12, which leaves 17 free below the balloon.
    CanvasGroup* balloon = Group("WordBalloon", root, {-250, 90}, {440, 170});
    SV::Board("Back", balloon->object(), {0, 0}, {440, 170}, Rgb(255, 255, 255, 235));
    SV::Board("Edge", balloon->object(), {0, 82}, {440, 6}, Rgb(240, 120, 140));
    ctrl->txtWordBalloonName =
        SV::Label("TxtName", balloon->object(), "", 24, Rgb(40, 40, 60), {0, 50}, {400, 36}, TextAnchor::MiddleLeft);
    ctrl->txtWordBalloonMessage =
        SV::Label("TxtMessage", balloon->object(), "", 24, Rgb(40, 40, 60), {0, -15}, {400, 90}, TextAnchor::UpperLeft);
    ctrl->objWordBalloon = balloon;

    // Both arrows stand 260 from the character's centre at x 150, so moving the character means
    // moving these values too. `add` only tells left from right below; it is not stored on the
    // button.
    const struct {
        const char* name;
        const char* mark;
        float x;
        int add;
    } arrows[] = {{"LeftArrow", "◀", -110, -1}, {"RightArrow", "▶", 410, 1}};
    for (const auto& a : arrows) {
        // Beside the character, below the balloon's corner.
        CanvasGroup* g = Group(a.name, root, {a.x, -60}, {64, 96});
        ButtonComponent* b = SV::Button("Btn", g->object(), a.mark, {0, 0}, {64, 96}, Rgb(40, 40, 70, 200));
        if (a.add < 0) {
            ctrl->leftArrow = g;
            ctrl->btnLeftArrow = b;
        } else {
            ctrl->rightArrow = g;
            ctrl->btnRightArrow = b;
        }
    }

    // Banners and the four buttons.
    SceneObject* bannerRoot = SV::Rect("BannerDataListView", root, {-390, -215}, {380, 150});
    auto* banners = bannerRoot->AddComponent<BannerDataListView>();
    banners->parentBanner = SV::Rect("Banners", bannerRoot, {0, 10}, {360, 120});
    SceneObject* dots = SV::Rect("Dots", bannerRoot, {0, -64}, {360, 16});
    // Keeps the dots centred for any number of banners. Dots are 14 wide with gaps of 8, so 16 of
    // them take 344 of the 360 available and a 17th would overflow.
    auto* row = dots->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childAlignment = TextAnchor::MiddleCenter;
    banners->parentBannerPosition = dots;
    // Must be the same key that Register uses for BuildBannerDot, since the dots are made from
    // that template.
    banners->prefabBannerPosition = HomeViews::kBannerPositionPath;
    // The viewport is 360 x 120, the same size as one view from BuildBannerView, so one banner
    // fills it. Change both sizes together.
    banners->rcMaskViewPort = banners->parentBanner.Get()->rect();
    banners->pageInterval = 5;
    ctrl->bannerDataListView = banners;

    // The buttons are 64 high and 80 apart, which leaves gaps of 16. The warning button is last,
    // so the column has no hole when it is hidden.
    SideButton(ctrl->btnParamInfo, root, "BtnInfo", "お知らせ", 190, Rgb(90, 120, 200));
    SideButton(ctrl->btnParamPresent, root, "BtnPresent", "プレゼント", 110, Rgb(210, 150, 50));
    SideButton(ctrl->btnParamMission, root, "BtnMission", "ミッション", 30, Rgb(80, 160, 120));
    SideButton(ctrl->btnParamWarning, root, "BtnWarning", "警告", -50, Rgb(200, 60, 60));

    // The banners slide in from the left, the side buttons from the right.
    auto* appear = root->AddComponent<HomeAppearGroup>();
    std::vector<Handle<DoTweenElement>> elements;
    using FROM = DoTweenElementScreenPosition::APPEAR_TYPE;
    // A null node is skipped, so the group never holds an empty element.
    auto slide = [&elements](SceneObject* node, FROM from, float delay) {
        if (node == nullptr) return;
        auto* e = node->AddComponent<DoTweenElementScreenPosition>();
        e->appearType = from;
        e->positionRate = 0.5f;
        e->duration = 0.3f;
        e->delay = delay;
        e->ease = Ease::OutCubic;
        elements.emplace_back(e);
    };
    slide(bannerRoot, FROM::LEFT, 0);
    float delay = 0;
    // Needs the SideButton calls above, which set rootObject. The delays are 0, 0.05, 0.10 and
    // 0.15 s, so with a duration of 0.3 s the last button arrives after 0.45 s.
    for (auto* param : {&ctrl->btnParamInfo, &ctrl->btnParamPresent, &ctrl->btnParamMission, &ctrl->btnParamWarning}) {
        slide(param->rootObject.Get(), FROM::RIGHT, delay);
        delay += 0.05f;
    }
    appear->appearElements = elements;
    ctrl->appearTweenGroup = appear;

    // While zoomed: a tap anywhere comes back.
    SceneObject* full = SV::Fill("FullScreen", root);
    full->AddComponent<Image>()->SetColor(Rgb(0, 0, 0, 1));
    ctrl->btnFullScreen = full->AddComponent<ButtonComponent>();
    ctrl->objFullScreen = full;
    // Starts inactive because it lies over the whole panel and would otherwise take the touches
    // meant for the buttons and the swipe area.
    full->SetActive(false);
    return root;
}

SceneObject* BuildBannerView(SceneObject* parent) {
    SceneObject* root = SV::Rect("BannerDataView", parent, {0, 0}, {360, 120});
    auto* view = root->AddComponent<BannerDataView>();
    view->imageView = Picture("Image", root, {0, 0}, {360, 120}, Rgb(60, 60, 90));
    // The picture's texture ignores touches, so this nearly transparent image gives the button its
    // hit area.
    root->AddComponent<Image>()->SetColor(Rgb(0, 0, 0, 1));
    view->btnClick = root->AddComponent<ButtonComponent>();
    // The badge and the period are full-size wrappers, so each can be switched as a whole, board
    // and text together, while the offsets stay on the children.
    SceneObject* badge = SV::Rect("Badge", root, {0, 0}, {360, 120});
    SV::Board("New", badge, {-150, 44}, {50, 24}, Rgb(230, 40, 60));
    view->objBadge = badge->rect();
    SceneObject* period = SV::Rect("PeriodDate", root, {0, 0}, {360, 120});
    SV::Board("Back", period, {90, -48}, {180, 24}, Rgb(0, 0, 0, 160));
    view->txtPeriodDate = SV::Label("Text", period, "", 14, Color::white(), {90, -48}, {176, 22});
    view->objPeriodDate = period->rect();
    return root;
}

SceneObject* BuildBannerDot(SceneObject* parent) {
    SceneObject* root = SV::Rect("BannerPosition", parent, {0, 0}, {14, 14});
    auto* dot = root->AddComponent<BannerPosition>();
    // Both layers share one place and neither is switched off here; the dot reads correctly once
    // just one of them is active.
    dot->activeLayer = SV::Board("On", root, {0, 0}, {14, 14}, Rgb(240, 120, 140))->object();
    dot->inactiveLayer = SV::Board("Off", root, {0, 0}, {14, 14}, Rgb(255, 255, 255, 120))->object();
    return root;
}

}  // namespace

namespace HomeViews {

// The view sits on the outer node and draws into a child that fills it. `backing` is the child's
// colour: alpha 0 lets what lies beneath show through, an opaque colour gives a plain board.
GameImageView* Picture(const char* name, SceneObject* parent, Vector2 pos, Vector2 size, Color backing) {
    SceneObject* o = SV::Rect(name, parent, pos, size);
    auto* view = o->AddComponent<GameImageView>();
    auto* raw = SV::Fill("Texture", o)->AddComponent<RawImage>();
    // Lets touches through to the areas that handle them, such as the root of a banner.
    raw->SetRaycastTarget(false);
    raw->SetColor(backing);
    view->targetTexture = Handle<RawImage>(raw);
    view->isLoadingHide = false;
    return view;
}

// Stores the builders under their keys and builds nothing yet. It has to run before the home panel
// or a banner is first requested.
void Register() {
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::HOME_TOP, BuildHomeTop);
    StartupPages::RegisterTemplate(std::string(DEFINE_PREFAB::PARTS::BANNER::BANNER_DATA_VIEW), BuildBannerView);
    StartupPages::RegisterTemplate(kBannerPositionPath, BuildBannerDot);
    RegisterHomeBgTemplates();
}
}  // namespace HomeViews
