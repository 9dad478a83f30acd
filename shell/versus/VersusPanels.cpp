/*
 * Drives the versus walk-through. Each panel's button, bound on the panel's first preparation,
 * asks the scene manager for the next step, either at once or after a dialog has been answered.
 * The points number is the one value handed along: the result step puts it into the page option,
 * and the top panel reads it while binding and greets it on appearing. Managers are fetched at
 * each use, and where one is absent that step does nothing.
 */
#include "shell/versus/VersusPanels.h"

#include <string>

#include "base/AppDebug.h"
#include "data/define/DefinePrefab.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneDisplayOption.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilEngine.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "ui/basic/ButtonComponent.h"

namespace {

void Next(std::shared_ptr<PanelDisplayOption> panel) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::move(panel));
}

// A normal one-button dialog whose close (button or outside tap) runs `then`.
void Dummy(const std::string& title, const std::string& message, std::function<void()> then) {
    // Without a modal manager `then` is not run either, so the flow stays on the current panel.
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal(title, message, std::move(then), ModalMonoManager::ModalType::NORMAL);
}

void ShowRewardList() {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(PvpResultRewardListModalDisplayOption::Make());
}

}  // namespace

// The prefab path given here has to be the one VersusViews::Register files the modal's builder
// under; both use the same constant.
PvpResultRewardListModalDisplayOption::PvpResultRewardListModalDisplayOption()
    : ModalDisplayOption(std::string(DEFINE_PREFAB::MODAL::PVP::PVP_RESULT_REWARD_LIST_MODAL)) {}

// ---- top ----

void PvpTopPanelController::ViewActionPrep() {
    if (!isBound_) {
        // Bound once: a panel shown again from the history keeps its buttons.
        isBound_ = true;
        // Read on the first preparation only. An absent option, or one of another type, casts to
        // null and leaves `point` at 0, which means no greeting.
        if (auto option = std::dynamic_pointer_cast<PvpTopPanelDisplayOption>(panelDispOpt())) point = option->point;
        if (ButtonComponent* b = btnReward.Get())
            b->BtnInit([] { Next(std::make_shared<PvpRewardListPanelDisplayOption>()); });
        if (ButtonComponent* b = btnMatching.Get())
            b->BtnInit([] { Next(std::make_shared<PvpMatchingPanelDisplayOption>()); });
        if (ButtonComponent* b = btnDeckEdit.Get())
            b->BtnInit([] { Next(std::make_shared<PvpDeckEditPanelDisplayOption>()); });
    }
    PanelController::ViewActionPrep();
}

void PvpTopPanelController::ViewActionWillAppear() {
    // Relies on ViewActionPrep having filled `point`. With 30 the dialog reads "30Ptを獲得しました" and
    // closing it opens the reward list; 0 or less shows nothing.
    if (point >= 1 && !displayed) {
        if (ModalMonoManager* modal = AppMgrs::modal())
            modal->ShowOneBtnModal("ポイント獲得", std::to_string(point) + "Ptを獲得しました", ShowRewardList,
                                   ModalMonoManager::ModalType::NORMAL);
    }
    PanelController::ViewActionWillAppear();
}

// ---- matching, battle, result ----

void PvpStepPanelController::ViewActionPrep() {
    if (!isBound_) {
        isBound_ = true;
        // OnNext is virtual, so this one binding serves all the step panels and the derived class
        // decides what a tap does.
        if (ButtonComponent* b = btnNextPanel.Get()) b->BtnInit([this] { OnNext(); });
    }
    PanelController::ViewActionPrep();
}

void PvpMatchingPanelController::OnNext() {
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    // The second callback is an empty function, so that answer leads to no other panel.
    modal->ShowTwoBtnModal(
        "確認", "この相手と模擬戦をおこないますか", [] { Next(std::make_shared<PvpBattlePanelDisplayOption>()); },
        std::function<void()>(), ModalMonoManager::ModalType::NORMAL);
}

void PvpBattlePanelController::OnNext() {
    Dummy("ダミー", "バトル終了と仮定して遷移します", [] { Next(std::make_shared<PvpResulPanelDisplayOption>()); });
}

void PvpResultPanelController::OnNext() {
    Dummy("ダミー", "勝利と仮定して遷移します", [] {
        // Unlike the earlier steps this requests the page, not a panel, because the page option is
        // what carries the points.
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<PvpPageDisplayOption>(kDummyPoint), true);
    });
}

// ---- the unused scene controller base ----

void GMController::Init() { AppDebug::LogError("GMController.Init", AppDebug::LogType::Develop); }

void GMController::Quit(std::shared_ptr<SceneDisplayOption> option) {
    AppDebug::LogError("GMController.Quit", AppDebug::LogType::Develop);
    // Memory is reset before the new scene is requested. Without an app manager the reset has
    // still happened, but no scene change follows.
    Util::MemoryReset();
    if (AppMonoManager* app = AppMgrs::app()) app->LoadLevel(std::move(option), false);
}
