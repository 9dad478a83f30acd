#pragma once
// Several download sets run one after another, each on its own loader line,
// behind one size confirmation for all of them: every file added to a
// container is also added to an aggregate set that is only measured.

#include <deque>
#include <functional>
#include <memory>

#include "net/download/ResourceDownLoad.h"

class MultiResourceDownload : public std::enable_shared_from_this<MultiResourceDownload> {
public:
    struct AccessKeeperInfo {
        std::shared_ptr<ResourceDownLoad> resourceDownLoad;
        std::function<void()> downloadComplete;
    };
    using Info = std::shared_ptr<AccessKeeperInfo>;
    // Hands a container's set to the request queue (default: the current
    // scene's queue, not forced).
    using QueueSet = std::function<void(const std::shared_ptr<ResourceDownLoad>&, DEFINE_APP::ACCESS::LOADER_TYPE)>;

    static std::shared_ptr<MultiResourceDownload> Create();

    Info TmpResourceDownLoad(DEFINE_APP::ACCESS::LOADER_TYPE loaderType, std::function<void()> complete,
                             Access::Callback errorCallback);
    void AddDownLoadContainer(const Info& info) { resourceDownloadQueue.push_back(info); }
    Info AddStartDownload(DEFINE_APP::ACCESS::LOADER_TYPE loaderType, std::function<void()> complete,
                          Access::Callback errorCallback);
    Info AddFirstDownload(DEFINE_APP::ACCESS::LOADER_TYPE loaderType, std::function<void()> complete,
                          Access::Callback errorCallback);
    Info AddNormalDownload(DEFINE_APP::ACCESS::LOADER_TYPE loaderType, std::function<void()> complete,
                           Access::Callback errorCallback);
    void StartResourceDownload(std::function<void()> allComplete, std::function<void()> start);
    void ResourceDownloadStep();
    void ClearDownload();

    std::deque<Info> resourceDownloadQueue;
    std::shared_ptr<ResourceDownLoad> dl;
    std::function<void()> downloadAllComplete;
    Info activeDownLoadContainer;
    QueueSet queueSet;

    static constexpr const char* TUTORIAL_STEP_FIRST_MOVIE = "TUTORIAL_STEP_FIRST_MOVIE";
    static constexpr const char* TUTORIAL_STEP_SECOND_MOVIE = "TUTORIAL_STEP_SECOND_MOVIE";

private:
    MultiResourceDownload();
    // Runs `fill` on the container's set and on the aggregate.
    void AddToBoth(const Info& info, const std::function<void(ResourceDownLoad&)>& fill);
};
