#include "app/ClientRuntime.h"

#include <string>
#include <vector>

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
}

ClientRuntime::~ClientRuntime() = default;
