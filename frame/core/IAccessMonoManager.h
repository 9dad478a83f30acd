#pragma once
// What the frame core asks of the scene's request queue (whose class lives
// in the server-access layer, which implements this beside its
// ContentsBehaviour base).

#include <cstdint>
#include <functional>
#include <memory>

class ResourceDownLoad;

class IAccessMonoManager {
public:
    virtual ~IAccessMonoManager() = default;
    // Whether the queue is busy (its isProcess).
    virtual bool isAccessProcess() const = 0;
    // Cancels every queued and running request.
    virtual void CancelAll() = 0;
    // Queues a download set on the line of `loaderType`.
    virtual void AccessKeeperSet(std::shared_ptr<ResourceDownLoad> keeper, int32_t loaderType, bool isForce,
                                 std::function<void()> startCallback) = 0;
};
