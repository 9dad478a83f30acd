#include "app/GachaWalk.h"

#include "frame/nav/PageMonoManager.h"
#include "gacha/draw/GachaConfirmModal.h"
#include "gacha/draw/GachaPerformerPlayerPanel.h"
#include "gacha/draw/GachaShows.h"
#include "gacha/draw/GachaTopPanel.h"
#include "engine/core/SceneObject.h"

namespace {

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
                                             {"gacha-top-1", nullptr}};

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
        if (d->isEndSequence) return "";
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
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 60,
                                       TouchWalk::Script{"gacha",
                                                         "drew ten cards and one, and came back to the gacha list",
                                                         "gacha walk",
                                                         kMoves,
                                                         CurrentScreen,
                                                         {},
                                                         {}});
}

}  // namespace GachaWalk
