/*
 * Stands in for a quest run during the tutorial: a title and a countdown are shown, and each time
 * the countdown runs out the step's request is sent. The answer to the request starts the next
 * countdown, so the chain is wait, start, battle, route report, result, then the tutorial's next
 * command. Two flags guard it: startFg freezes the countdown while a request or an explanation is
 * open, and skip lets each countdown fire once. Callbacks reach the panel through a handle, as it
 * may be gone when they run.
 */
#include "quest/battle/QuestDummyPanel.h"

#include <cmath>
#include <string>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "frame/options/QuestOptions.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"

using namespace CardViewKit;

namespace {

SceneObject* Build(SceneObject* parent) {
    SceneObject* root = Fill("QuestDummyPanel", parent);
    auto* panel = root->AddComponent<QuestDummyPanelController>();
    Panel("Background", root, 0, 0, 1200, 750, Color{0.1f, 0.12f, 0.2f, 1});
    panel->titleText = Label("TitleText", root, 0, 80, 900, 80, "", 44, Color{1, 1, 1, 1});
    panel->timerText = Label("TimerText", root, 0, -40, 400, 120, "", 72, Color{1, 0.9f, 0.5f, 1});
    return root;
}

// Builds a map value from key and value pairs; a value may itself be such a map, which is how the
// route below is nested.
AppValue Params(std::initializer_list<std::pair<const char*, AppValue>> items) {
    AppValue v = AppValue::NewMap();
    for (const auto& [k, value] : items) v.map()->set(k, value);
    return v;
}

}  // namespace

void QuestDummyPanelController::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestDummyPanelController>("QuestDummyPanelController");
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_DUMMY);
    if (!templates.Contains(path)) templates.Register(path, Build);
}

void QuestDummyPanelController::ViewActionPrep() {
    dispOpt = GetOption<QuestDummyPanelDisplayOption>();
    PanelController::ViewActionPrep();
}

void QuestDummyPanelController::Begin() { StartStep("待機中", 3, 0, 6); }

void QuestDummyPanelController::ViewActionWillAppear() {
    Begin();
    PanelController::ViewActionWillAppear();
}

// `nextStep` is the action taken when this countdown ends, not the one now shown. A negative
// `explainId` shows no explanation and leaves startFg as it was.
void QuestDummyPanelController::StartStep(const char* title, float time, int32_t nextStep, int32_t explainId) {
    SetText(titleText, title);
    totalTime = time;
    seconds = static_cast<int32_t>(time);
    SetText(timerText, std::to_string(seconds));
    step = nextStep;
    if (explainId < 0) return;
    // Raised before the explanation is asked for, because its callback may come at once and must
    // be the last to write the flag.
    startFg = true;
    Handle<QuestDummyPanelController> self(this);
    AppMgrs::tutorial().ShowTutorialExplain(explainId, [self] {
        if (auto* p = self.Get()) p->startFg = false;
    });
}

void QuestDummyPanelController::OnUpdate() {
    Engine* engine = Engine::current();
    // Without an engine the delta is 0, so the countdown stands still.
    Tick(engine != nullptr ? engine->time().deltaTime() : 0.0f);
}

void QuestDummyPanelController::Tick(float deltaSeconds) {
    if (startFg) return;
    totalTime -= deltaSeconds;
    // The cast cuts toward zero, so 2.9 shows as 2 and 0.4 as 0; the maximum keeps -1.2 from
    // showing as -1. The display therefore reads 0 for nearly the last second before the step
    // fires below 0.
    seconds = std::max(0, static_cast<int32_t>(totalTime));
    SetText(timerText, std::to_string(seconds));
    // The time stays below 0 until the next StartStep, so without skip the step would run again on
    // each later tick.
    if (totalTime < 0 && !skip) {
        skip = true;
        RunStep();
    }
}

void QuestDummyPanelController::RunStep() {
    Handle<QuestDummyPanelController> self(this);
    switch (step) {
        case 0:
            startFg = true;
            Send({"tutorial/quest/start", Params({{"quest_id", AppValue(QUEST_ID)}, {"wave_end", AppValue(7)}})},
                 [self] {
                     if (auto* p = self.Get()) {
                         // Lets the next countdown fire; it is reset only here on success,
                         // together with a fresh time.
                         p->skip = false;
                         p->StartStep("クエスト中", 6, 1, 7);
                     }
                 });
            return;
        case 1:
            startFg = true;
            Send({"tutorial/quest/battle", Params({{"quest_id", AppValue(QUEST_ID)},
                                                   {"zone_index", AppValue(1)},
                                                   {"wave", AppValue(2)},
                                                   {"mass", AppValue(1)}})},
                 [self] {
                     if (auto* p = self.Get()) {
                         p->skip = false;
                         p->StartStep("バトル開始", 5, 2, 8);
                     }
                 });
            return;
        case 2: {
            // The route the tutorial's board is shown to have taken.
            AppValue waves = Params({{"1", AppValue(3)},
                                     {"2", AppValue(3)},
                                     {"3", AppValue(2)},
                                     {"4", AppValue(3)},
                                     {"5", AppValue(2)},
                                     {"6", AppValue(1)},
                                     {"7", AppValue(2)}});
            // The seven entries match the wave_end of 7 sent by the start request.
            AppValue route = Params({{"1", waves}});
            AppValue params = Params({{"quest_id", AppValue(QUEST_ID)}, {"route", route}});
            auto done = [self] {
                if (auto* p = self.Get()) {
                    p->skip = false;
                    p->StartStep("クエスト結果", 4, 3, -1);
                }
            };
            // startFg is not raised for this call, since the next StartStep has no explanation
            // that would lower it again. The countdown runs on below 0 meanwhile, and skip alone
            // keeps the step from repeating.
            AppMgrs::tutorial().ApiTutorialBlank(done, std::move(params));
            return;
        }
        // Reached with step 3 after the result countdown. skip stays set, so the tutorial is moved
        // on just once.
        default: AppMgrs::tutorial().NextCommand(); return;
    }
}

void QuestDummyPanelController::Send(const QuestRunCalls::Request& request, std::function<void()> onSuccess) {
    // A set `send` takes the place of the request queue entirely and then has to call onSuccess
    // itself, or the steps do not go on.
    if (send) {
        send(request, std::move(onSuccess));
        return;
    }
    AccessMonoManager* queue = AppMgrs::access();
    if (queue == nullptr) {
        AppDebug::LogError("[QuestDummyPanel] no request queue for " + request.path, AppDebug::LogType::Develop);
        // onSuccess is not called here, so the panel stays at the current step.
        return;
    }
    auto call = ApiAccess::Create(request.path, request.params,
                                  [onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                      if (onSuccess) onSuccess();
                                  });
    queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void QuestDummyPanelController::OnBack() {
    if (AppMgrs::tutorial().isTutorial()) {
        PanelController::OnBack();
        return;
    }
    isPushed = true;
}

void QuestDummyPanelController::EditSend(const std::string& nickname) {
    AppValue params = AppValue::NewMap();
    params.map()->set("nickname", AppValue(nickname));
    // The page moves on from the call's callback, which captures nothing and so does not depend on
    // this panel still being there.
    AppMgrs::tutorial().ApiTutorialBlank([] { AppMgrs::tutorial().NextPage(); }, std::move(params));
}
