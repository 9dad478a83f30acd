/*
 * Runs several download sets one after another behind a single size question. Each Add method
 * fills a container and, with the same files, the aggregate dl, which exists for measuring the
 * total. StartResourceDownload asks about that total, then ResourceDownloadStep queues one
 * container at a time, and each finished set triggers the next step. Add the sets before starting,
 * because the question measures what dl holds at that moment.
 */
#include "net/download/MultiResourceDownload.h"

#include "base/AppDebug.h"
#include "net/download/DownloadPlanSource.h"

MultiResourceDownload::MultiResourceDownload() { dl = ResourceDownLoad::Create({}, true); }

// The object must be owned by a shared_ptr, since the callbacks are built from weak_from_this.
std::shared_ptr<MultiResourceDownload> MultiResourceDownload::Create() {
    return std::shared_ptr<MultiResourceDownload>(new MultiResourceDownload());
}

MultiResourceDownload::Info MultiResourceDownload::TmpResourceDownLoad(DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                                                                       std::function<void()> complete,
                                                                       Access::Callback errorCallback) {
    auto info = std::make_shared<AccessKeeperInfo>();
    // The container is held by this object and its set holds the callback, so a strong pointer
    // here would form a cycle and keep both alive.
    std::weak_ptr<MultiResourceDownload> weak = weak_from_this();
    info->resourceDownLoad = ResourceDownLoad::Create(
        [weak](const std::shared_ptr<ResourceDownLoad>&) {
            auto self = weak.lock();
            if (!self) return;
            // The finished set's own callback runs before the next set is queued, while
            // activeDownLoadContainer still points at it.
            if (self->activeDownLoadContainer && self->activeDownLoadContainer->downloadComplete)
                self->activeDownLoadContainer->downloadComplete();
            self->ResourceDownloadStep();
        },
        std::move(errorCallback), false);
    info->resourceDownLoad->loaderType = loaderType;
    info->downloadComplete = std::move(complete);
    return info;
}

// The fill function runs twice, once per set, so it must add the same files each time and have no
// other side effects.
void MultiResourceDownload::AddToBoth(const Info& info, const std::function<void(ResourceDownLoad&)>& fill) {
    fill(*info->resourceDownLoad);
    // The aggregate measures the same files under the container's line.
    dl->loaderType = info->resourceDownLoad->loaderType;
    fill(*dl);
}

MultiResourceDownload::Info MultiResourceDownload::AddStartDownload(DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                                                                    std::function<void()> complete,
                                                                    Access::Callback errorCallback) {
    auto info = TmpResourceDownLoad(loaderType, std::move(complete), std::move(errorCallback));
    auto& src = DownloadPlanSource::Get();
    int32_t step = src.tutorialStep();
    int32_t first = src.GetTutorialStepByKey(TUTORIAL_STEP_FIRST_MOVIE);
    int32_t second = src.GetTutorialStepByKey(TUTORIAL_STEP_SECOND_MOVIE);
    // With the first movie at step 2 and the second at 5, step 2 adds the work movie and the
    // loader images, step 4 the loader images alone, and step 6 the character loading. The empty
    // source gives step 9999 and key -1, which means character loading without a movie.
    if (step <= first) AddToBoth(info, [](ResourceDownLoad& s) { s.AddWorkMovie(); });
    if (step > second) AddToBoth(info, [](ResourceDownLoad& s) { s.AddCharaLoading(); });
    else AddToBoth(info, [](ResourceDownLoad& s) { s.AddWoldLoader(); });
    AddDownLoadContainer(info);
    return info;
}

MultiResourceDownload::Info MultiResourceDownload::AddFirstDownload(DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                                                                    std::function<void()> complete,
                                                                    Access::Callback errorCallback) {
    auto info = TmpResourceDownLoad(loaderType, std::move(complete), std::move(errorCallback));
    auto& src = DownloadPlanSource::Get();
    if (src.tutorialStep() <= src.GetTutorialStepByKey(TUTORIAL_STEP_SECOND_MOVIE))
        AddToBoth(info, [](ResourceDownLoad& s) { s.AddOpeningMovie(); });
    AddToBoth(info, [](ResourceDownLoad& s) { s.AddFirstDownload(); });
    AddDownLoadContainer(info);
    return info;
}

MultiResourceDownload::Info MultiResourceDownload::AddNormalDownload(DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                                                                     std::function<void()>, Access::Callback) {
    // The normal files join the first-download container, which has no
    // callbacks of its own: a given-up file reboots.
    auto info = AddFirstDownload(loaderType, {}, {});
    // The container is already registered, but info points to the same object, so these files join
    // that set instead of forming a second one.
    AddToBoth(info, [](ResourceDownLoad& s) { s.AddNormalDownload(); });
    return info;
}

void MultiResourceDownload::StartResourceDownload(std::function<void()> allComplete, std::function<void()> start) {
    downloadAllComplete = std::move(allComplete);
    std::weak_ptr<MultiResourceDownload> weak = weak_from_this();
    // The chain starts from this callback, once the size check lets the download go ahead. The
    // start function runs even if this object is gone by then; the first step does not.
    dl->ChcksFileSizeModal([weak, start] {
        if (start) start();
        if (auto self = weak.lock()) self->ResourceDownloadStep();
    });
}

void MultiResourceDownload::ResourceDownloadStep() {
    if (resourceDownloadQueue.empty()) {
        // The callback is copied and the state cleared before it runs, so it can add new sets to
        // this object without having them wiped afterwards.
        auto done = downloadAllComplete;
        ClearDownload();
        if (done) done();
        return;
    }
    // Must be set before the set is queued, because the set's completion callback reads it.
    activeDownLoadContainer = resourceDownloadQueue.front();
    resourceDownloadQueue.pop_front();
    auto set = activeDownLoadContainer->resourceDownLoad;
    if (queueSet) {
        queueSet(set, set->loaderType);
        return;
    }
    if (auto* q = AccessMonoManager::Current()) {
        q->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(set), set->loaderType, false, {});
        return;
    }
    // The chain ends here: the container has left the queue and downloadAllComplete is not called.
    AppDebug::LogError("download chain stopped: no request queue", "Async");
}

void MultiResourceDownload::ClearDownload() {
    activeDownLoadContainer.reset();
    resourceDownloadQueue.clear();
    // A fresh aggregate keeps the old files out of the next plan's size.
    dl = ResourceDownLoad::Create({}, true);
}
