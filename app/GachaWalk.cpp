/*
 * Plays two card draws and then steps through the gacha list by tapping named buttons, taking
 * pictures on the way. CurrentScreen turns the page, the top modal and the card show's latest
 * stage into a screen name, and kMoves pairs such names with the button to tap there. The function
 * Make hands to the walk returns that name and also requests the pictures of moments too brief or
 * too restless to be a named screen. Those requests share state that lives as long as the function
 * does, so each such picture is requested at most once per walk.
 */
#include "app/GachaWalk.h"

#include "engine/ui/Canvas.h"
#include "frame/core/AppMgrs.h"
#include "frame/nav/PageMonoManager.h"
#include "gacha/draw/GachaPackageManager.h"
#include "gacha/draw/GachaConfirmModal.h"
#include "gacha/draw/GachaPerformerPlayerPanel.h"
#include "gacha/draw/GachaShows.h"
#include "gacha/draw/GachaTopPanel.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace {

// Screen names must match character for character what Screen and ShowScreen build. A name may
// recur: gacha-top-1 stands for three different taps, so the order of the entries carries meaning.
// The ten-card draw leaves through BtnAllSkip at its second card, while the single draw goes from
// its first card straight to the result.
const std::vector<TouchWalk::Move> kMoves = {{"home", "BtnGacha"},
                                             {"gacha-top-1", "GachaShopDataView_102"},  // ten cards for crystals
                                             {"gacha-confirm", "BtnDone"},
                                             {"gacha-touch", "SkipButton"},
                                             {"gacha-detail-0-in", "DetailSkipButton"},
                                             {"gacha-detail-0-shown", "DetailSkipButton"},
                                             {"gacha-detail-1-in", "BtnAllSkip"},
                                             {"gacha-result", "BtnEnd"},
                                             {"gacha-top-1", "GachaShopDataView_103"},  // one card for a ticket
                                             {"gacha-confirm", "BtnDone"},
                                             {"gacha-touch", "SkipButton"},
                                             {"gacha-detail-0-in", "DetailSkipButton"},
                                             {"gacha-detail-0-shown", "DetailSkipButton"},
                                             {"gacha-result", "BtnEnd"},
                                             // The two package gachas: the second cross-fades over the first.
                                             {"gacha-top-1", "GachaIconDataView_2"},
                                             {"gacha-top-2", "GachaIconDataView_3"},
                                             {"gacha-top-3", nullptr}};

// Two packages are both partly visible: the gacha list is cross-fading.
bool PackageFadeHalfWay() {
    PageMonoManager* page = AppMgrs::page();
    auto* list = page ? page->GetCurrentPanelCtrl<GachaTopPanelController>() : nullptr;
    GachaPackageManager* m = list ? list->gachaPkgManager.Get() : nullptr;
    // A manager that reports ready is not in the middle of a change, so the alphas need no look.
    if (m == nullptr || m->isGachaPackageReady()) return false;
    int partly = 0;
    for (const auto& h : m->packageList)
        if (GachaPackage* p = h.Get();
            p && p->canvasGroup && p->canvasGroup->alpha() > 0.2f && p->canvasGroup->alpha() < 0.9f)
            ++partly;
    // Both bounds are strict and the count must be exactly two: alphas 0.3 and 0.7 pass, 0.1 and
    // 0.95 do not, nor does one package fading alone.
    return partly == 2;
}

// The card show's performer, or null unless its panel is current and has a show. The panel id is
// tested before the controller is asked for.
Performances::GachaPerformer* CardShow() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->currentPanelId() != DEFINE_APP::PANEL_ID::GACHA_PERFORMER_PLAYER) return nullptr;
    auto* panel = page->GetCurrentPanelCtrl<GachaPerformerPlayerPanelController>();
    SceneObject* show = panel ? panel->show.Get() : nullptr;
    return show ? show->GetComponent<Performances::GachaPerformer>() : nullptr;
}

// The card show's scene never holds still between its waits, so its stages
// are pictured a set number of frames after each begins, once per walk.
struct StageShots {
    struct When {
        const char* stage;
        // Counted in calls of Next, the call that first sees the stage being 1.
        int frames;
        const char* screen;
    };
    static constexpr When kShots[] = {{"FlyingPolaroid", 30, "gacha-scene-polaroids"},
                                      {"StoneScaleSequence", 70, "gacha-scene-stone"},
                                      {"GetSlowMotion", 3, "gacha-scene-landing"},
                                      {"CraneMove", 45, "gacha-scene-explosion"},
                                      {"UpGradeExpectation", 70, "gacha-scene-wide"}};
    std::string stage;
    int frames = 0;
    // Keeps a stage that comes round again, as in the second draw, from being pictured twice.
    std::vector<std::string> taken;

    // The screen to picture now, or empty.
    std::string Next() {
        Performances::GachaPerformer* show = CardShow();
        if (show == nullptr || show->stages.empty()) return "";
        if (show->stages.back() != stage) {
            // A new stage restarts the count, so frames always belongs to the stage stored here.
            stage = show->stages.back();
            frames = 0;
        }
        // Counting before comparing makes 30 match on the stage's 30th call. The match is by
        // equality, so a stage that ends sooner gets no picture.
        ++frames;
        for (const When& w : kShots)
            if (stage == w.stage && frames == w.frames &&
                std::find(taken.begin(), taken.end(), w.screen) == taken.end()) {
                // Marked as taken on return, so the caller must request the picture at once: this
                // name is not given again.
                taken.emplace_back(w.screen);
                return w.screen;
            }
        return "";
    }
};

// Names the show's screen from its latest stage; a stage without a name here gives an empty
// result, so nothing is tapped for it.
std::string ShowScreen(GachaPerformerPlayerPanelController* panel) {
    SceneObject* show = panel->show.Get();
    if (show == nullptr) return "";
    auto* performer = show->GetComponent<Performances::GachaPerformer>();
    if (performer == nullptr || performer->stages.empty()) return "";
    const std::string& stage = performer->stages.back();
    if (stage == "Touch") return "gacha-touch";
    if (stage == "CompleteGachaPerformer") return "gacha-result";
    if (stage == "Detail" || stage == "AllSkipForDetail") {
        Performances::GachaUIDetail* d = performer->uiDetail.Get();
        if (d == nullptr || !d->object()->activeSelf() || !performer->model) return "";
        const std::string n = std::to_string(performer->model->count());
        // A card already on its way out gets no name, so it is not mistaken for one still waiting
        // for a tap.
        if (d->isEndSequence) return "";
        // With a model count of 0 this gives gacha-detail-0-in, then gacha-detail-0-shown once the
        // skip is ready. The two names let kMoves tap the same button twice for one card.
        return "gacha-detail-" + n + (d->skipReadyForEnd() ? "-shown" : "-in");
    }
    return "";
}

}  // namespace

namespace GachaWalk {

namespace {

// The screen on top, given the page manager (never null) and the top modal.
std::string Screen(PageMonoManager* page, ModalController* top) {
    using P = DEFINE_APP::PANEL_ID;
    switch (page->currentPanelId()) {
        case P::HOME_TOP: return top == nullptr && TouchWalk::HomeSidebar() == TouchWalk::Sidebar::Closed ? "home" : "";
        case P::GACHA_TOP: {
            auto* panel = page->GetCurrentPanelCtrl<GachaTopPanelController>();
            // Until the panel has fully appeared the list has no name, even if its data is already
            // set.
            if (panel == nullptr || panel->baseStatus != BASE_STATUS::DID_APPEAR) return "";
            if (top != nullptr) return dynamic_cast<GachaConfirmModalController*>(top) ? "gacha-confirm" : "";
            return panel->mstGachaData ? "gacha-top-" + std::to_string(panel->mstGachaData->gacha_id) : "";
        }
        case P::GACHA_PERFORMER_PLAYER: {
            auto* panel = page->GetCurrentPanelCtrl<GachaPerformerPlayerPanelController>();
            if (panel == nullptr || top != nullptr) return "";
            return ShowScreen(panel);
        }
        default: return "";
    }
}

}  // namespace

std::string CurrentScreen() { return TouchWalk::ReadScreen(Screen, true); }

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    // The change from one package to the next lasts a fifth of a second, far
    // less than a screen takes to settle, so its picture is taken half way.
    auto walk = std::make_shared<TouchWalk*>(nullptr);
    // Held by shared pointer so that every copy of the function below sees the same flag.
    auto fadeShot = std::make_shared<bool>(false);
    auto stageShots = std::make_shared<StageShots>();
    auto screen = [walk, fadeShot, stageShots] {
        std::string s = CurrentScreen();
        // A stage's count stands still while a picture is pending, since Next is not called then;
        // its number is reached later, not jumped over.
        if (*walk != nullptr && !(*walk)->shotPending())
            if (std::string stage = stageShots->Next(); !stage.empty()) (*walk)->Shot(stage);
        // shotPending is asked again because the stage picture above may just have been requested.
        if (*walk != nullptr && !*fadeShot && !(*walk)->shotPending() && PackageFadeHalfWay()) {
            *fadeShot = true;
            (*walk)->Shot("gacha-package-fade");
        }
        return s;
    };
    // The screen function is needed to build the walk, yet it must call the walk. It therefore
    // holds a shared slot that stays null until the walk exists, and takes no pictures before
    // that.
    auto made = std::make_unique<TouchWalk>(
        engine, output, screenshotDir, 60,
        TouchWalk::Script{"gacha",
                          "drew ten cards and one, came back to the gacha list and went through its packages",
                          "gacha walk",
                          kMoves,
                          screen,
                          {},
                          {}});
    *walk = made.get();
    // Returning moves only the owning pointer, so the plain address stored in the slot stays valid
    // for as long as the caller keeps the walk.
    return made;
}

}  // namespace GachaWalk
