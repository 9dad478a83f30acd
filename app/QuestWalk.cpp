#include "app/QuestWalk.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/StartupWalk.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "net/access/AccessMonoManager.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/QuestWaveController.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

namespace {

using QUEST_STATE = QuestContext::QUEST_STATE;

QuestMainPanelController* Board() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->currentPanelId() != DEFINE_APP::PANEL_ID::QUEST_MAIN) return nullptr;
    return dynamic_cast<QuestMainPanelController*>(page->currentPanelCtrl());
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
    if (run->questState() != QUEST_STATE::SELECT_WAIT || run->nowZoneIndex > 0) Finish(true, "");
}

void QuestWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
