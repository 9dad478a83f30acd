/*
 * Runs coroutines as stacks of frames, one stack per started routine, with the innermost nested
 * routine on top. Start runs a routine to its first wait; each pass then walks the start order,
 * tests the top frame's wait and resumes those that are ready. Ending a routine only marks and
 * queues it. Its frames are destroyed later, when no routine is executing and no pass is walking
 * the list, so code may stop itself or others at any point. Ids carry a generation, which makes
 * those of recycled records read as done.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/EngineLog.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/SceneObject.h"

// ---------------------------------------------------------------------------
// Frame pool: size classes of 64 bytes up to 4 KiB, free lists, blocks carved
// from 64 KiB chunks that are kept for the life of the process.

namespace {

class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // up to 4096 bytes
    static constexpr std::size_t kChunk = 64 * 1024;

    void* Allocate(std::size_t size) {
        // Rounds up to whole granules: 100 bytes give class 2, a block of 128. Sizes of 0 or above
        // 4096 go to the global heap, and Free must be given the same size to make the same
        // choice.
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (cls == 0 || cls > kClasses) return ::operator new(size);
        Node*& head = free_[cls - 1];
        if (head == nullptr) Refill(cls);
        Node* n = head;
        head = n->next;
        return n;
    }
    void Free(void* p, std::size_t size) noexcept {
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (cls == 0 || cls > kClasses) {
            ::operator delete(p);
            return;
        }
        Node* n = static_cast<Node*>(p);
        n->next = free_[cls - 1];
        free_[cls - 1] = n;
    }

private:
    // The link lives inside the free block itself, so it is overwritten once the block is handed
    // out.
    struct Node {
        Node* next;
    };
    void Refill(std::size_t cls) {
        const std::size_t block = cls * kGranule;
        // Class 1 gets 1024 blocks from a chunk, class 3 gets 341 of 192 bytes, class 64 gets 16.
        const std::size_t count = std::max<std::size_t>(1, kChunk / block);
        char* chunk = static_cast<char*>(::operator new(block* count));
        chunks_.push_back(chunk);
        for (std::size_t i = 0; i < count; ++i) {
            Node* n = reinterpret_cast<Node*>(chunk + i * block);
            n->next = free_[cls - 1];
            free_[cls - 1] = n;
        }
    }
    Node* free_[kClasses] = {};
    std::vector<char*> chunks_;  // kept reachable
};

FramePool& Pool() {
    // Never deleted, so frames released during static destruction still find their pool.
    static FramePool* pool = new FramePool();
    return *pool;
}

RoutineScheduler* g_scheduler = nullptr;

}  // namespace

namespace RoutineDetail {
void* AllocateFrame(std::size_t size) { return Pool().Allocate(size); }
void FreeFrame(void* p, std::size_t size) noexcept { Pool().Free(p, size); }
int64_t CurrentFrame() { return g_scheduler != nullptr ? g_scheduler->clock().frame : 0; }
double CurrentTime() { return g_scheduler != nullptr ? g_scheduler->clock().time : 0; }
double CurrentRealTime() { return g_scheduler != nullptr ? g_scheduler->clock().realTime : 0; }
// Without a current scheduler an id counts as done, so awaiting it does not suspend.
bool IsRoutineDone(RoutineId id) { return g_scheduler == nullptr || g_scheduler->IsDone(id); }
}  // namespace RoutineDetail

// ---------------------------------------------------------------------------

struct RoutineScheduler::Record {
    uint32_t generation = 1;
    bool used = false;
    // Set on every ending, normal, failed or stopped; the frames may still exist until the record
    // is reaped.
    bool cancelled = false;
    bool running = false;
    bool reapQueued = false;
    uint32_t index = 0;
    Component* host = nullptr;
    uint32_t hostSlot = 0;
    // Slot and generation let the host be looked up before its pointer is followed, since it may
    // be gone by then.
    uint32_t hostGeneration = 0;
    std::vector<Routine::Handle> stack;  // innermost last; capacity reused
};

RoutineScheduler::RoutineScheduler() {
    order_.reserve(256);
    toReap_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    Reap();
    if (g_scheduler == this) g_scheduler = previous_;
}

RoutineScheduler* RoutineScheduler::current() { return g_scheduler; }

void RoutineScheduler::MakeCurrent() {
    if (g_scheduler == this) return;
    // Only the first scheduler displaced is remembered; the destructor puts it back if this one is
    // still current.
    if (previous_ == nullptr) previous_ = g_scheduler;
    g_scheduler = this;
}

RoutineScheduler::Record* RoutineScheduler::Find(RoutineId id) const {
    if (!id.valid() || id.index >= records_.size()) return nullptr;
    Record* r = records_[id.index].get();
    return (r->used && r->generation == id.generation) ? r : nullptr;
}

RoutineId RoutineScheduler::Start(Component* host, Routine routine) {
    // On every refusal below, the routine parameter still owns its frame and destroys it unrun.
    // The empty id returned reads as done.
    if (!routine.valid()) return {};
    if (host == nullptr || host->isDestroyed() || host->object() == nullptr) {
        EngineLog::Warning("StartRoutine refused: the host is missing or destroyed");
        return {};
    }
    if (!host->object()->activeInHierarchy()) {
        EngineLog::Warning("StartRoutine refused: object '" + host->object()->name() + "' is inactive");
        return {};
    }
    uint32_t index;
    if (!freeRecords_.empty()) {
        index = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    }
    // Records are held by pointer, so this reference survives the list growing when the first step
    // starts further routines.
    Record& r = *records_[index];
    r.index = index;
    r.used = true;
    r.cancelled = false;
    r.running = false;
    r.reapQueued = false;
    r.host = host;
    r.hostSlot = host->slot();
    r.hostGeneration = ObjectTable::instance().Generation(host->slot());
    r.stack.clear();
    r.stack.push_back(routine.Release());
    ++running_;
    ++host->routineCount_;
    // Taken before the first step, because a routine that ends in it may be reaped at once, which
    // raises the record's generation.
    const RoutineId id{index, r.generation};
    order_.push_back(id);
    Drive(r, DriveMode::Step);
    return id;
}

bool RoutineScheduler::IsDone(RoutineId id) const {
    const Record* r = Find(id);
    return r == nullptr || r->cancelled || r->stack.empty();
}

WaitInstruction RoutineScheduler::CurrentWait(RoutineId id) const {
    const Record* r = Find(id);
    if (r == nullptr || r->cancelled || r->stack.empty()) return {};
    return r->stack.back().promise().wait;
}

size_t RoutineScheduler::runningCount() const { return running_; }

size_t RoutineScheduler::hostRoutineCount(const Component* host) const {
    return host != nullptr && host->routineCount_ > 0 ? static_cast<size_t>(host->routineCount_) : 0;
}

bool RoutineScheduler::Ready(const Record& r, bool endOfFrame) const {
    // Only the top frame's wait matters, so the stack must not be empty.
    const WaitInstruction& w = r.stack.back().promise().wait;
    // The end-of-frame pass resumes only what waits for it.
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None: return true;
        // Awaited in frame 10, this is ready from frame 11; a wait of 3 frames is ready from 13.
        case WaitKind::NextFrame: return clock_.frame > w.frame;
        case WaitKind::Frames: return clock_.frame >= w.frame;
        case WaitKind::Seconds: return clock_.time >= w.until;
        case WaitKind::RealSeconds: return clock_.realTime >= w.until;
        case WaitKind::Until: return w.predicate(w.context);
        case WaitKind::While: return !w.predicate(w.context);
        case WaitKind::Routine: return IsDone(w.other);
        case WaitKind::Child: return false;  // the child is on top
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::Finish(Record& r) {
    // Makes a second call harmless, so the running count and the host's count drop once per
    // routine.
    if (r.cancelled) return;
    r.cancelled = true;
    --running_;
    if (r.host != nullptr && ObjectTable::instance().Lookup(r.hostSlot, r.hostGeneration) == r.host &&
        r.host->routineCount_ > 0)
        --r.host->routineCount_;
    if (!r.reapQueued) {
        r.reapQueued = true;
        toReap_.push_back(r.index);
    }
}

void RoutineScheduler::Cancel(Record& r) {
    Finish(r);
    ReapIfIdle();
}

void RoutineScheduler::Drive(Record& r, DriveMode mode) {
    // The repeated check for cancellation matters: a wait predicate run just before by the pass
    // may have stopped this routine. A routine that is already executing is not entered again.
    if (r.cancelled || r.stack.empty() || r.running) return;
    r.running = true;
    ++depth_;
    for (;;) {
        Routine::Handle top = r.stack.back();
        // The old instruction is cleared before resuming, so that a parent coming back from a
        // nested routine does not show its Child wait again.
        top.promise().wait = WaitInstruction{};
        top.resume();
        // The frame is still alive here because a nonzero depth holds back reaping.
        if (r.cancelled) break;  // stopped from inside: stays where it is
        Routine::promise_type& p = top.promise();
        if (p.error) {
            RoutineError e;
            e.id = RoutineId{};
            e.hostName =
                (r.host != nullptr && ObjectTable::instance().Lookup(r.hostSlot, r.hostGeneration) != nullptr &&
                 r.host->object() != nullptr)
                    ? r.host->object()->name()
                    : std::string();
            e.exception = p.error;
            e.message = DescribeException(p.error);
            p.error = nullptr;
            // An exception ends the whole stack: a parent awaiting the failed nested routine is
            // not resumed and cannot catch it.
            Finish(r);
            Report(e);
            break;
        }
        if (top.done()) {
            r.stack.pop_back();
            top.destroy();
            if (r.stack.empty()) {
                Finish(r);
                break;
            }
            continue;  // the parent goes on at once
        }
        if (p.wait.kind == WaitKind::Child) {
            // The parent released the nested frame when it awaited it, so from here the stack owns
            // it and must destroy it.
            r.stack.push_back(Routine::Handle::from_address(p.wait.child.address()));
            continue;  // the nested routine starts at once
        }
        // Step stops at the first real wait, even one already satisfied; UntilBlocked carries on
        // through satisfied waits. NextFrame always blocks, as the frame count stands still within
        // the loop.
        if (mode == DriveMode::UntilBlocked && Ready(r, false)) continue;
        break;
    }
    --depth_;
    r.running = false;
    // May recycle the record, so r must not be used after this; callers ask again by id.
    ReapIfIdle();
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Record* r = Find(id)) Cancel(*r);
}

void RoutineScheduler::StopAll(const Component* host) {
    if (running_ == 0 || hostRoutineCount(host) == 0) return;
    // Finish leaves the start order alone, so the loop is not disturbed; compaction waits for the
    // reap afterwards.
    for (const RoutineId& id : order_) {
        Record* r = Find(id);
        if (r != nullptr && r->host == host) Finish(*r);
    }
    ReapIfIdle();
}

void RoutineScheduler::StopEverything() {
    for (const RoutineId& id : order_)
        if (Record* r = Find(id)) Finish(*r);
    ReapIfIdle();
}

bool RoutineScheduler::StepOnce(RoutineId id) {
    Record* r = Find(id);
    if (r == nullptr || r->cancelled) return true;
    // Resumes without testing the wait, so a pending delay or predicate is cut short.
    if (!r->running) Drive(*r, DriveMode::Step);
    return IsDone(id);
}

void RoutineScheduler::SkipWait(RoutineId id) {
    Record* r = Find(id);
    if (r == nullptr || r->cancelled || r->stack.empty() || r->running) return;
    WaitInstruction& wait = r->stack.back().promise().wait;
    // A wait for another routine's end is that routine's to finish: dropping
    // it would run this one ahead of the routine it awaits.
    if (wait.kind == WaitKind::Routine) return;
    // An empty instruction makes the routine ready for the next ordinary pass; nothing is resumed
    // here.
    wait = WaitInstruction{};
}

bool RoutineScheduler::ResumeNow(RoutineId id) {
    Record* r = Find(id);
    if (r == nullptr || r->cancelled) return true;
    if (!r->running) Drive(*r, DriveMode::UntilBlocked);
    return IsDone(id);
}

void RoutineScheduler::ReapIfIdle() {
    if (depth_ == 0 && passes_ == 0) Reap();
}

void RoutineScheduler::Reap() {
    // A destructor below can lead back here. The inner call returns, and the outer loop picks up
    // whatever was queued meanwhile.
    if (reaping_) return;
    reaping_ = true;
    // Destroying a frame runs its locals' destructors, which may stop or
    // start routines: loop until nothing is left.
    while (!toReap_.empty()) {
        const uint32_t index = toReap_.back();
        toReap_.pop_back();
        Record& r = *records_[index];
        // Innermost first, so a nested frame is gone before the one that awaited it.
        while (!r.stack.empty()) {
            Routine::Handle h = r.stack.back();
            r.stack.pop_back();
            h.destroy();
        }
        r.used = false;
        r.reapQueued = false;
        r.host = nullptr;
        ++r.generation;
        // Offered for reuse only after its frames are destroyed, so a routine started by one of
        // their destructors cannot land in this record.
        freeRecords_.push_back(index);
    }
    reaping_ = false;
    // Drop stale entries from the start order.
    if (order_.size() > 2 * running_ + 16 || running_ == 0) {
        order_.erase(std::remove_if(order_.begin(), order_.end(),
                                    [this](const RoutineId& id) {
                                        const Record* r = Find(id);
                                        return r == nullptr || r->cancelled;
                                    }),
                     order_.end());
    }
}

void RoutineScheduler::RunPass(bool endOfFrame) {
    ++passes_;
    // Fixed before the loop: routines started during the pass have already had their first step
    // and wait for the next pass. Indexing, unlike iterators, survives the list growing.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Record* r = Find(order_[i]);
        if (r == nullptr || r->cancelled || r->running || r->stack.empty()) continue;
        // A host destroyed or deactivated without telling us (deleted by its
        // owner) ends its routines.
        if (ObjectTable::instance().Lookup(r->hostSlot, r->hostGeneration) != r->host || r->host->isDestroyed() ||
            r->host->object() == nullptr || !r->host->object()->activeInHierarchy()) {
            Finish(*r);
            continue;
        }
        // Tested after the host check, so a predicate that uses the host is not called once the
        // host is gone.
        if (!Ready(*r, endOfFrame)) continue;
        Drive(*r, DriveMode::Step);
    }
    --passes_;
    ReapIfIdle();
}

void RoutineScheduler::Pass() { RunPass(false); }
void RoutineScheduler::EndOfFramePass() {
    if (running_ == 0) return;
    RunPass(true);
}

std::string RoutineScheduler::DescribeException(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

void RoutineScheduler::Report(const RoutineError& error) const {
    if (errorHook_) {
        // An exception escaping from the hook would leave Drive before it restores its depth and
        // running flag. With a hook set, the log line below is not written.
        try {
            errorHook_(error);
        } catch (...) {
            EngineLog::Error(error.source + " error hook threw; ignored");
        }
        return;
    }
    EngineLog::Error(error.source + " on '" + error.hostName + "' failed: " + error.message);
}
