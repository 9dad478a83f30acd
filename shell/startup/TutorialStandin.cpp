/*
 * Answers the frame's tutorial calls without any tutorial pages of its own. The running state and
 * the step come from the player data, the step update goes out as a normal server request, and
 * calls that would open something log a warning and move on.
 */
#include "shell/startup/TutorialStandin.h"

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"

TutorialStandin& TutorialStandin::instance() {
    static TutorialStandin t;
    return t;
}

bool TutorialStandin::isTutorial() {
    UserDataPack& u = UserDataPack::instance();
    // Before the login the answer is false, and the player data's own flag is not consulted.
    return u.isLogined() && u.param().isTutorial();
}

void TutorialStandin::ApiTutorialBlank(std::function<void()> done) {
    auto access = ApiAccess::Create("tutorial/step/update", AppValue(),
                                    [done](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                        // The content of the answer is ignored; the callback only
                                        // tells the caller that the request has come back.
                                        if (done) done();
                                    });
    if (AccessMonoManager* q = AccessMonoManager::Current())
        q->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void TutorialStandin::NextPage() {
    AppDebug::LogWarning("tutorial not built yet: step " +
                         std::to_string(UserDataPack::instance().param().tutorialStep()) +
                         " would open its page; going home");
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>(), true);
}

void TutorialStandin::ShowTutorialExplain(int32_t explainId, std::function<void()> done) {
    AppDebug::LogWarning("tutorial explanation " + std::to_string(explainId) + " not built yet");
    // Runs inside this call, not later, so a caller must be ready for it before
    // ShowTutorialExplain returns.
    if (done) done();
}
