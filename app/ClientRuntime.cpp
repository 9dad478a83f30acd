#include "app/ClientRuntime.h"

#include <string>
#include <vector>

#include "base/AppDebug.h"
#include "base/AppError.h"
#include "base/DefineAppError.h"
#include "data/define/DefineApp.h"
#include "engine/register/BuiltinAnimTypes.h"
#include "engine/register/BuiltinRenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/register/BuiltinSoundTypes.h"
#include "engine/web/WebRequest.h"

namespace {

// The game's draw-order layers, back to front, by their names.
void DefineSortingLayers() {
    std::vector<std::string> names;
    for (const auto& entry : EnumNames<DEFINE_APP::SORTING_LAYERS>::entries) names.emplace_back(entry.name);
    SortingLayers::Define(names);
}

}  // namespace

ClientRuntime::ClientRuntime(std::unique_ptr<Clock> clock)
    : engine_(std::move(clock)),
      tweens_(engine_),
      observables_(engine_),
      animators_(engine_),
      rigs_(engine_),
      particles_(engine_),
      sound_(engine_),
      output_(engine_, kScreenWidth, kScreenHeight) {
    engine_.AddPhaseHandler(FramePhase::Input, "web", [] { WebRequestManager::Default().Poll(); });
    RegisterBuiltinRenderTypes(engine_.builtin());
    RegisterBuiltinSoundTypes(engine_.builtin());
    RegisterBuiltinAnimTypes(engine_.builtin());
    DefineSortingLayers();
    // What escapes a routine or a per-frame hook is logged; a failure that is
    // not one of the application's own records also gets the system error
    // dialog, whose close reboots to the title: the state it left is unknown.
    engine_.routines().SetErrorHook([this](const RoutineError& e) {
        AppDebug::LogError(e.source + " on '" + e.hostName + "' failed: " + e.message, AppDebug::LogType::Develop);
        // A hook that fails the same way every frame gets one dialog.
        if (!dialoguedFailures_.insert(e.source + "\n" + e.hostName + "\n" + e.message).second) return;
        try {
            if (e.exception) std::rethrow_exception(e.exception);
        } catch (const AppException&) {
            // Its record was queued for the dialog when it was made.
        } catch (const std::exception& inner) {
            AppException queued(DEFINE_APP::ERROR::FE11101, inner);
        } catch (...) {
            AppException queued(DEFINE_APP::ERROR::FE11101);
        }
    });
}

ClientRuntime::~ClientRuntime() = default;
