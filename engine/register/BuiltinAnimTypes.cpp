/*
 * Registers JSON loaders for two animation types; each views the raw bytes as text, parses them
 * and returns the result as a generic object handle.
 */
#include "engine/register/BuiltinAnimTypes.h"

#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/template/BuiltinResources.h"

void RegisterBuiltinAnimTypes(BuiltinResources& resources) {
    // The view copies nothing, so it is valid only as long as bytes is. The loaders capture this
    // lambda by value because they may run after this function has returned.
    auto text = [](const std::vector<uint8_t>& bytes) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    // Malformed data throws DataReadError; the resources pass it on.
    resources.RegisterType("AnimatorController", {".json"},
                           [text](const std::vector<uint8_t>& bytes, const std::string&) {
                               return Handle<EngineObject>(AnimatorController::FromJson(text(bytes)).Get());
                           });
    resources.RegisterType("AnimationClip", {".json"}, [text](const std::vector<uint8_t>& bytes, const std::string&) {
        return Handle<EngineObject>(AnimationClip::FromJson(text(bytes)).Get());
    });
}
