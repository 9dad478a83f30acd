#pragma once
// Packed archives of the middleware: our own form is a zip archive. A
// binder mounts archives from local paths and reads files out of them;
// both are requests that complete at the middleware runtime's next frame
// (mount) or over the following frames (reads, in units of `readUnit`
// bytes, a few units per frame). A read looks in the binder's archives,
// the last mounted first.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/SoundRuntime.h"

struct ArchiveMountRequest {
    bool isDone = false;
    std::string error;  // empty on success
    uint32_t bindId = 0;
};

struct ArchiveReadRequest {
    bool isDone = false;
    std::string error;  // empty on success
    std::vector<uint8_t> bytes;
    // Progress: bytes read so far and the file's size (0 until known).
    uint64_t readBytes = 0;
    uint64_t totalBytes = 0;
};

class ArchiveBinder final : public IMiddlewareClient {
public:
    ArchiveBinder();
    ~ArchiveBinder() override;  // unmounts everything
    ArchiveBinder(const ArchiveBinder&) = delete;
    ArchiveBinder& operator=(const ArchiveBinder&) = delete;

    std::shared_ptr<const ArchiveMountRequest> MountAsync(const std::string& path);
    // False for an unknown id.
    bool Unmount(uint32_t bindId);
    void UnmountAll();
    size_t mountedCount() const { return archives_.size(); }

    std::shared_ptr<const ArchiveReadRequest> ReadAsync(const std::string& fileName, uint32_t readUnit = 1048576);
    // Units read per frame by each request.
    static constexpr int kUnitsPerFrame = 4;

    void MiddlewareUpdate(double now) override;
    void MiddlewareDetached() override { runtime_ = nullptr; }

private:
    struct Archive;
    struct PendingMount {
        std::string path;
        std::shared_ptr<ArchiveMountRequest> request;
    };
    struct PendingRead;
    void Fail(const std::shared_ptr<ArchiveReadRequest>& r, std::string error);

    SoundRuntime* runtime_ = nullptr;
    std::map<uint32_t, std::unique_ptr<Archive>> archives_;
    std::vector<uint32_t> order_;  // mount order
    std::vector<PendingMount> mounts_;
    std::vector<std::unique_ptr<PendingRead>> reads_;
    uint32_t nextId_ = 1;
};
