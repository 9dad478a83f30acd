// Bundles arrive from the content server: any bytes must either open and
// load, or fail with AssetBundleError, never crash or hang.

#include <cstdint>
#include <span>

#include "engine/bundle/AssetBundle.h"
#include "engine/frame/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine engine;
    try {
        AssetRef<AssetBundle> bundle = AssetBundle::Open(std::span<const uint8_t>(data, size));
        if (AssetBundle* b = bundle.Get()) {
            b->LoadAllAssets();
            b->Unload(true);
        }
    } catch (const AssetBundleError&) {}
    engine.Step(1.0 / 60);
    return 0;
}
