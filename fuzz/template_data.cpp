// Template data forms come inside downloaded bundles: any JSON must either
// build a tree (widgets included) or fail with a clear error.

#include <cstdint>
#include <string_view>

#include "engine/core/FieldValue.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/register/EngineComponentTypes.h"
#include "engine/template/TemplateRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine engine;
    // The widgets' field readers are what downloaded templates reach most.
    static const bool registered = (RegisterEngineComponentTypes(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        FieldValue json = FieldValue::ParseJson(text);
        TemplateNode node = TemplateNode::FromJson(json);
        if (SceneObject* root = engine.templates().Build(node, nullptr)) root->Destroy();
    } catch (const FieldParseError&) {
    } catch (const TemplateError&) {}
    engine.Step(1.0 / 60);
    return 0;
}
