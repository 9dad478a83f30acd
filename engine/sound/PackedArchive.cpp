/*
 * Mounts zip archives through libzip and reads entries out of them a few blocks per frame, so a
 * large file is spread over several frames. MountAsync and ReadAsync queue the work and hand back
 * a shared request, which MiddlewareUpdate later fills in. Failures are reported in the request as
 * isDone with an error text. An open entry handle has to be closed before its archive is
 * discarded, and both Unmount and the destructor keep that order.
 */
#include "engine/sound/PackedArchive.h"

#include <zip.h>

#include <algorithm>

#include "base/AppDebug.h"

struct ArchiveBinder::Archive {
    zip_t* zip = nullptr;
    std::string path;
    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

struct ArchiveBinder::PendingRead {
    std::string name;
    uint32_t unit = 0;
    std::shared_ptr<ArchiveReadRequest> request;
    // Stays 0 until the entry is opened. Ids start at 1, so Unmount does not mistake a read that
    // is still waiting for one of its own.
    uint32_t archive = 0;
    zip_file_t* file = nullptr;
    bool opened = false;
    ~PendingRead() {
        if (file) zip_fclose(file);
    }
};

ArchiveBinder::ArchiveBinder() : runtime_(SoundRuntime::current()) {
    if (runtime_) runtime_->AddClient(this);
}

ArchiveBinder::~ArchiveBinder() {
    // Pending entries close their handles here, while the archives they read from are still open.
    reads_.clear();
    UnmountAll();
    if (runtime_) runtime_->RemoveClient(this);
}

std::shared_ptr<const ArchiveMountRequest> ArchiveBinder::MountAsync(const std::string& path) {
    auto r = std::make_shared<ArchiveMountRequest>();
    if (!runtime_) {
        r->isDone = true;
        r->error = "no middleware runtime";
        return r;
    }
    mounts_.push_back({path, r});
    return r;
}

bool ArchiveBinder::Unmount(uint32_t id) {
    auto it = archives_.find(id);
    if (it == archives_.end()) return false;
    // Reads still going on in this archive fail.
    for (auto& rd : reads_)
        if (rd->archive == id && !rd->request->isDone) {
            if (rd->file) {
                zip_fclose(rd->file);
                rd->file = nullptr;
            }
            Fail(rd->request, "archive unmounted during the read");
        }
    archives_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    return true;
}

void ArchiveBinder::UnmountAll() {
    // Unmount erases from order_, so the loop walks a copy.
    std::vector<uint32_t> ids = order_;
    for (uint32_t id : ids) Unmount(id);
}

std::shared_ptr<const ArchiveReadRequest> ArchiveBinder::ReadAsync(const std::string& fileName, uint32_t readUnit) {
    auto r = std::make_shared<ArchiveReadRequest>();
    auto p = std::make_unique<PendingRead>();
    p->name = fileName;
    p->unit = readUnit == 0 ? 1048576 : readUnit;
    p->request = r;
    if (!runtime_) Fail(r, "no middleware runtime");
    reads_.push_back(std::move(p));
    return r;
}

void ArchiveBinder::Fail(const std::shared_ptr<ArchiveReadRequest>& r, std::string error) {
    r->isDone = true;
    r->error = std::move(error);
    r->bytes.clear();
}

void ArchiveBinder::MiddlewareUpdate(double /*now*/) {
    std::vector<PendingMount> mounts;
    // Mounts come before reads, so a read queued in the same frame as its mount already finds the
    // archive.
    mounts.swap(mounts_);
    for (PendingMount& m : mounts) {
        int err = 0;
        zip_t* z = zip_open(m.path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (!z) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            m.request->error = "cannot mount \"" + m.path + "\": " + zip_error_strerror(&ze);
            zip_error_fini(&ze);
        } else {
            auto a = std::make_unique<Archive>();
            a->zip = z;
            a->path = m.path;
            uint32_t id = nextId_++;
            archives_[id] = std::move(a);
            order_.push_back(id);
            m.request->bindId = id;
        }
        m.request->isDone = true;
    }
    for (auto& rd : reads_) {
        ArchiveReadRequest& r = *rd->request;
        if (r.isDone) continue;
        if (!rd->opened) {
            rd->opened = true;
            // Newest mount first: with ids 1 and 2 mounted, a name present in both is read from 2.
            // An entry that is found but cannot be sized or opened fails the read; the search does
            // not fall back to an older archive.
            for (auto it = order_.rbegin(); it != order_.rend() && !rd->file; ++it) {
                zip_t* z = archives_[*it]->zip;
                zip_int64_t idx = zip_name_locate(z, rd->name.c_str(), 0);
                if (idx < 0) continue;
                zip_stat_t st;
                zip_stat_init(&st);
                if (zip_stat_index(z, static_cast<zip_uint64_t>(idx), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
                    Fail(rd->request, "cannot read the size of \"" + rd->name + "\"");
                    break;
                }
                rd->file = zip_fopen_index(z, static_cast<zip_uint64_t>(idx), 0);
                if (!rd->file) {
                    Fail(rd->request, "cannot open \"" + rd->name + "\": " + zip_strerror(z));
                    break;
                }
                rd->archive = *it;
                r.totalBytes = st.size;
                r.bytes.reserve(st.size);
            }
            if (r.isDone) continue;
            if (!rd->file) {
                Fail(rd->request, "\"" + rd->name + "\" is in no mounted archive");
                continue;
            }
        }
        // With a unit of 1048576 bytes and full reads, a 10 MiB entry stands at 4, 8 and then 10
        // MiB, and is done in the third update. An empty entry ends on its first read, which gets
        // 0.
        for (int u = 0; u < kUnitsPerFrame && !r.isDone; ++u) {
            size_t old = r.bytes.size();
            // Grown by a whole unit for zip_fread to write into, then cut back to what arrived,
            // since a read may come short.
            r.bytes.resize(old + rd->unit);
            zip_int64_t got = zip_fread(rd->file, r.bytes.data() + old, rd->unit);
            if (got < 0) {
                // The text belongs to the file handle, so it is copied before the handle is
                // closed.
                std::string why = zip_file_strerror(rd->file);
                zip_fclose(rd->file);
                rd->file = nullptr;
                Fail(rd->request, "cannot read \"" + rd->name + "\": " + why);
                break;
            }
            r.bytes.resize(old + static_cast<size_t>(got));
            r.readBytes = r.bytes.size();
            if (got == 0 || r.readBytes >= r.totalBytes) {
                zip_fclose(rd->file);
                rd->file = nullptr;
                if (r.readBytes != r.totalBytes)
                    Fail(rd->request, "\"" + rd->name + "\" is shorter than its archive entry says");
                else r.isDone = true;
            }
        }
    }
    // The caller's shared pointer keeps a finished request alive after its queue entry goes.
    std::erase_if(reads_, [](const std::unique_ptr<PendingRead>& r) { return r->request->isDone; });
}
