#pragma once
// The tutorial's stand-in for a quest (page and panel 9500): three timed
// steps, each opened by a tutorial explanation, that send the tutorial's
// quest start, its battle and the step update carrying the fixed route,
// and a fourth that lets the tutorial go on. Each step fires only after
// the previous answer.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"
#include "quest/run/QuestRunCalls.h"

class QuestDummyPanelDisplayOption;
class TemplateRegistry;
class Text;

class QuestDummyPanelController : public PanelController, public ITutorial {
public:
    static constexpr int32_t QUEST_ID = 99999;
    static constexpr int32_t EXPLAIN_SPEAKER = 22;

    Handle<Text> titleText;
    Handle<Text> timerText;
    std::shared_ptr<QuestDummyPanelDisplayOption> dispOpt;
    bool isPushed = false;
    float totalTime = 0;
    int32_t seconds = 0;
    bool skip = false;
    int32_t step = 0;
    bool startFg = true;

    // How the start and the battle are sent: the request queue unless a
    // test replaces it; `onSuccess` runs on the answer. The step update is
    // the tutorial's own request.
    std::function<void(const QuestRunCalls::Request&, std::function<void()>)> send;

    static void RegisterTemplate(TemplateRegistry& templates);

    // Step 0: "待機中", 3 s, after explanation 6 (when the panel appears).
    void Begin();
    // The countdown: `deltaSeconds` of the frame.
    void Tick(float deltaSeconds);
    void OnBack() override;
    // The tutorial's blank step request with the chosen nickname, then the
    // tutorial's next page.
    void EditSend(const std::string& nickname);

    // The tutorial runs the panel's ordinary steps.
    void TutorialViewActionPrep() override { ViewActionPrep(); }
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
    void OnUpdate() override;

private:
    void StartStep(const char* title, float time, int32_t nextStep, int32_t explainId);
    void RunStep();
    void Send(const QuestRunCalls::Request& request, std::function<void()> onSuccess);
};
