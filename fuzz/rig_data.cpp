// Rig data and animation references come inside downloaded bundles: any
// text must either read and play or fail with a RigDataError.

#include <cstdint>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/skeleton/RigComponents.h"

namespace {
// A small valid rig, one child bone with one slot, on which clips parsed from the input are
// played.
const char* kSmallRig = R"({"format": "rig", "version": 1, "name": "small",
  "bones": [{"name": "root"}, {"name": "a", "parent": "root"}],
  "slots": [{"name": "s", "bone": "a"}]})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Engine, rig system and small rig are built once and shared by all inputs, so each run has to
    // remove its own object.
    static Engine engine;
    static RigSystem system(engine);
    static const auto small = RigData::FromJson(kSmallRig, "small");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SceneObject* o = SceneObject::Create("rig");
    auto* rig = o->AddComponent<RigPlayer>();
    o->AddComponent<RigMeshRenderer>();
    std::vector<RigPlayer::MeshVertex> mesh;
    try {
        auto rigData = RigData::FromJson(text, "fuzz");
        rig->SetData(rigData);
        // Each clip plays looping on track 0 and once on track 1, with a short and a long step
        // before the mesh is built.
        for (const auto& clip : rigData->animations()) {
            rig->SetAnimation(0, clip, true);
            rig->SetAnimation(1, clip, false);
            rig->Advance(0.37f);
            rig->Advance(5.0f);
            rig->BuildMesh(0, -1, mesh);
        }
    } catch (const RigDataError&) {}
    // The same text is tried again as a lone clip, even when the first block threw.
    try {
        auto clip = RigClip::FromJson(text, "fuzz");
        rig->SetData(small);
        rig->SetAnimation(0, clip, true);
        rig->Advance(1.5f);
        rig->BuildMesh(0, -1, mesh);
    } catch (const RigDataError&) {}
    // The object is destroyed on both outcomes, and then the engine is stepped one frame.
    o->Destroy();
    engine.Step(1.0 / 60);
    return 0;
}
