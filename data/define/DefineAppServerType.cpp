#include "data/define/DefineAppServerType.h"

#include <mutex>
#include <utility>

namespace DEFINE_APP::ACCESS {

namespace {
// The source may be asked from the worker thread (preset decryption), so it is
// guarded; it is installed rarely.
std::mutex gSourceMutex;
std::function<ResourceSwitches()> gSource;
}  // namespace

void SetResourceSwitchesSource(std::function<ResourceSwitches()> source) {
    std::lock_guard<std::mutex> lock(gSourceMutex);
    gSource = std::move(source);
}

ResourceSwitches GetResourceSwitches() {
    std::function<ResourceSwitches()> source;
    {
        std::lock_guard<std::mutex> lock(gSourceMutex);
        source = gSource;
    }
    return source ? source() : ResourceSwitches{};
}

}  // namespace DEFINE_APP::ACCESS
