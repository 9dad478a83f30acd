/*
 * Bundles movie files into one download set and hands it to the app's request queue, with the
 * caller's continuation attached to the set.
 */
#include "net/movie/MovieDownloads.h"

#include <memory>
#include <utility>

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "net/download/ResourceDownLoad.h"

void MovieDownloads::Download(const std::vector<std::string>& movieFiles, std::function<void()> done) {
    auto set = ResourceDownLoad::Create(
        [done](const std::shared_ptr<ResourceDownLoad>&) {
            if (done) done();
        },
        true);
    for (const std::string& f : movieFiles) set->AddUsm(f);
    IAccessMonoManager* queue = AppMgrs::accessQueue();
    if (queue == nullptr) {
        AppDebug::LogError("no request queue: movie download not started", AppDebug::LogType::File);
        // Without a queue the set is dropped and `done` is not called; the log entry is the only
        // sign.
        return;
    }
    queue->AccessKeeperSet(set, static_cast<int32_t>(DEFINE_APP::ACCESS::LOADER_TYPE::Normal), false, {});
}
