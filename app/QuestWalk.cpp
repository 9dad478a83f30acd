#include "app/QuestWalk.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/StartupWalk.h"
#include "battle/view/BattlePerformers.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "net/access/AccessMonoManager.h"
#include "quest/battle/QuestBattlePanel.h"
#include "quest/battle/QuestBattleResult.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/QuestWaveController.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "quest/run/QuestRunOptions.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

namespace {

using QUEST_STATE = QuestContext::QUEST_STATE;

QuestMainPanelController* Board() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->currentPanelId() != DEFINE_APP::PANEL_ID::QUEST_MAIN) return nullptr;
    return dynamic_cast<QuestMainPanelController*>(page->currentPanelCtrl());
}

QuestBattlePanelController* Battle() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->currentPanelId() != DEFINE_APP::PANEL_ID::QUEST_BATTLE) return nullptr;
    return dynamic_cast<QuestBattlePanelController*>(page->currentPanelCtrl());
}

bool Settled() {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->isSceneSwitching()) return false;
    AccessMonoManager* queue = AppMgrs::access();
    return !(queue && queue->isProcess());
}

const char* StateName(QUEST_STATE s) {
    switch (s) {
        case QUEST_STATE::SELECT_WAIT: return "select";
        case QUEST_STATE::ENEMY_ENCOUNT: return "encounter";
        case QUEST_STATE::GO_BOSS_BATTLE: return "boss";
        case QUEST_STATE::ZONE_CHANGE: return "zone-change";
        default: return "";
    }
}

}  // namespace

QuestWalk::QuestWalk(Engine& engine, FrameOutput& output, Options options)
    : engine_(engine), output_(output), options_(std::move(options)) {
    if (!options_.screenshotDir.empty()) std::filesystem::create_directories(options_.screenshotDir);
}

QuestWalk::~QuestWalk() = default;

void QuestWalk::Finish(bool ok, std::string failure) {
    finished_ = true;
    succeeded_ = ok;
    failure_ = std::move(failure);
    if (ok) std::printf("walk: went over the quest board\n");
    else std::printf("walk: quest walk failed: %s\n", failure_.c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

void QuestWalk::Shot(const std::string& name) {
    if (options_.screenshotDir.empty()) return;
    char file[96];
    std::snprintf(file, sizeof file, "quest-%02d-%s.png", ++shotIndex_, name.c_str());
    shotName_ = file;
    shotPending_ = true;
    output_.RequestFrame();
}

bool QuestWalk::TapMass(QuestMainPanelController& board) {
    const QuestContext* run = board.questContext.get();
    Camera* camera = board.trMapCamera.Get();
    const QuestWaveController* front = run != nullptr ? run->waveControllers[0].Get() : nullptr;
    if (camera == nullptr || front == nullptr || !camera->targetTexture()) return false;
    // A mass that turns over when chosen makes the better picture.
    const QuestMassDataView* pick = nullptr;
    for (const Handle<QuestMassDataView>& h : front->massDataViews) {
        const QuestMassDataView* m = h.Get();
        if (m == nullptr || !m->isSelectEnable.Value()) continue;
        const int32_t kind = static_cast<int32_t>(m->gimmickType());
        if (kind >= 30 && kind <= 33) continue;  // a battle: the walk does not fight
        if (pick == nullptr || (m->IsMassChange() && !pick->IsMassChange())) pick = m;
    }
    if (pick == nullptr) return false;
    const Vector3 at = camera->WorldToScreenPoint(pick->transform()->position(), camera->targetTexture()->width(),
                                                  camera->targetTexture()->height());
    fingerX_ = at.x;
    fingerY_ = at.y;
    Input::instance().FingerDown(0, {fingerX_, fingerY_});
    std::printf("walk: tap mass %d of the front row at (%.0f, %.0f)\n", pick->wavePos, fingerX_, fingerY_);
    std::fflush(stdout);
    return true;
}

void QuestWalk::Step() {
    if (finished_) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    if (fingerUpFrame_ >= 0 && frame >= fingerUpFrame_) {
        Input::instance().FingerUp(0, {fingerX_, fingerY_});
        fingerUpFrame_ = -1;
    }
    if (!opened_) {
        // The quest selection is not part of the walk: it opens the board
        // on a new run itself, as the selection would.
        opened_ = true;
        since_ = now;
        std::printf("walk: opening the quest board\n");
        context_ = std::make_shared<QuestContext>(options_.questId, 1, nullptr, -1);
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(
                std::make_shared<QuestPageDisplayOption>(std::make_shared<QuestMainPanelDisplayOption>(context_)),
                true);
        return;
    }
    if (battleStep_ == 0 && Battle() != nullptr) {
        // An enemy mass on the board opened the battle itself.
        battleStep_ = 1;
        battleFrames_ = 0;
        since_ = now;
        std::printf("walk: the party met a battle on the board\n");
        std::fflush(stdout);
    }
    if (battleStep_ > 0 && battleStep_ < 3) {
        if (StepBattle(frame, now)) return;
    }
    QuestMainPanelController* board = Board();
    const QuestContext* run = board != nullptr ? board->questContext.get() : nullptr;
    if (liftShotFrame_ >= 0 && frame >= liftShotFrame_ && !shotPending_) {
        liftShotFrame_ = -1;
        Shot("mass-chosen");
        return;
    }
    const std::string name = run != nullptr ? StateName(run->questState()) : "";
    const std::string key =
        run != nullptr ? name + std::to_string(run->nowZoneIndex) + "-" + std::to_string(run->nowWave) : "";
    if (now - since_ > options_.stallSeconds) {
        Finish(false, "the board stayed at '" + lastKey_ + "' for " +
                          std::to_string(static_cast<int>(options_.stallSeconds)) + " s");
        return;
    }
    if (name.empty() || shotPending_ || fingerUpFrame_ >= 0) return;
    settledFrames_ = key == lastKey_ && Settled() ? settledFrames_ + 1 : 0;
    if (key != lastKey_) {
        lastKey_ = key;
        since_ = now;
        return;
    }
    if (settledFrames_ == 40 && massTapped_ && !autoTapped_ && run->questState() == QUEST_STATE::SELECT_WAIT) {
        Finish(false, "the board did not take the touch on a mass");
        return;
    }
    if (settledFrames_ == 40 && autoTapped_ && run->questState() == QUEST_STATE::SELECT_WAIT && !run->isAutoPlay) {
        std::printf("walk: the auto switch did not take the touch; pressing it through its action\n");
        if (SwitchingButtonComponent* autoPlay = board->btnAutoPlay.Get()) autoPlay->NextIndex();
        return;
    }
    if (settledFrames_ != 10) return;
    std::printf("walk: board %s zone %d wave %d\n", name.c_str(), run->nowZoneIndex + 1, run->nowWave + 1);
    std::fflush(stdout);
    Shot("z" + std::to_string(run->nowZoneIndex + 1) + "-w" + std::to_string(run->nowWave + 1) + "-" + name);
    if (run->questState() == QUEST_STATE::SELECT_WAIT && !massTapped_) {
        massTapped_ = true;
        if (TapMass(*board)) {
            fingerUpFrame_ = frame + 2;
            // Mid-way through the lift.
            liftShotFrame_ = frame + 24;
            return;
        }
        std::printf("walk: no mass in reach to tap; going on with auto play\n");
    }
    if (run->questState() == QUEST_STATE::SELECT_WAIT && !autoTapped_) {
        autoTapped_ = true;
        // The touch is injected first; a board that did not take it (the
        // walk reports it) is switched by the button's own action.
        SwitchingButtonComponent* autoPlay = board->btnAutoPlay.Get();
        if (autoPlay != nullptr && StartupWalk::FingerDownOn(autoPlay->object(), fingerX_, fingerY_))
            fingerUpFrame_ = frame + 2;
        return;
    }
    if (run->questState() != QUEST_STATE::SELECT_WAIT || run->nowZoneIndex > 0) {
        if (battleStep_ == 3) {
            Finish(true, "");
            return;
        }
        // The battle step: the party meets the sample's first enemy as an
        // enemy mass would send it, and the board waits for the outcome.
        battleStep_ = 1;
        battleFrames_ = 0;
        since_ = now;
        std::printf("walk: a battle against enemy 1\n");
        std::fflush(stdout);
        QuestContext* live = board->questContext.get();
        live->SetQuestStateDirect(QUEST_STATE::ENEMY_ENCOUNT);
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<QuestBattlePanelDisplayOption>(live, std::vector<int32_t>{1}, false));
    }
}

bool QuestWalk::StepBattle(int64_t frame, double now) {
    QuestBattlePanelController* battle = Battle();
    if (now - since_ > options_.stallSeconds) {
        Finish(false, "the battle stayed at step " + std::to_string(battleStep_) + " for " +
                          std::to_string(static_cast<int>(options_.stallSeconds)) + " s");
        return true;
    }
    if (shotPending_ || fingerUpFrame_ >= 0) return true;
    if (battle == nullptr) {
        if (battleStep_ == 2 && Board() != nullptr && Settled()) {
            battleStep_ = 3;
            lastKey_.clear();
            std::printf("walk: back on the board after the battle\n");
            std::fflush(stdout);
            Shot("after-battle");
            return false;
        }
        return true;
    }
    ++battleFrames_;
    if (battleStep_ == 2) {
        // The treasure the battle granted: its modal is closed by a touch.
        ModalController* top = AppMgrs::modal() != nullptr ? AppMgrs::modal()->topModal() : nullptr;
        if (top != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation() &&
            top->BtnCompTable.count(BTN_TYPE::CANCEL) != 0 && !top->BtnCompTable.at(BTN_TYPE::CANCEL).empty()) {
            if (++modalFrames_ == 30) Shot("battle-treasure");
            if (modalFrames_ == 40 && top->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get() != nullptr &&
                StartupWalk::FingerDownOn(top->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get()->object(), fingerX_,
                                          fingerY_))
                fingerUpFrame_ = frame + 2;
            if (modalFrames_ == 120) {
                std::printf("walk: the treasure modal's close button missed the touch; closed through its action\n");
                std::fflush(stdout);
                if (ModalButton* close = top->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get()) close->Tap();
            }
            return true;
        }
        modalFrames_ = 0;
    }
    if (battleFrames_ == 90) Shot("battle-start");
    if (battleFrames_ == 300) Shot("battle-fight");
    // The first skill cut-in, once its standing picture has slid in.
    if (cutInFrames_ >= 0 && battle->object()->GetComponentInChildren<Performances::BattleSkillCutinPerformer>()) {
        if (++cutInFrames_ == 30) {
            cutInFrames_ = -1;
            Shot("battle-cut-in");
        }
    }
    QuestBattleResult* overlay = battle->battleResult.Get();
    ButtonComponent* screen = overlay != nullptr ? overlay->btnScreen.Get() : nullptr;
    if (battleStep_ == 1 && screen != nullptr && screen->GetEnabled()) {
        std::printf("walk: battle won, the trust overlay is tapped\n");
        std::fflush(stdout);
        Shot("battle-trust");
        battleStep_ = 2;
        since_ = now;
        if (StartupWalk::FingerDownOn(screen->object(), fingerX_, fingerY_)) fingerUpFrame_ = frame + 2;
    }
    return true;
}

void QuestWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
