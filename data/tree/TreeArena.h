#pragma once
// One owner for the storage of a parsed document's containers.
//
// A reader opens an arena, builds the document's lists and maps in it (their
// blocks, element buffers, map entries and indexes) by bumping a
// pointer, and seals it when the document is complete. Freeing a container
// of a sealed arena gives nothing back by itself; the arena's memory goes
// back in one piece when the last allocator that refers to it is gone. That
// makes building and dropping a large document a few large allocations
// instead of several small ones per row.
//
// Safety rests on counting allocators, not owners: every container that
// took memory from the arena holds a TreeAllocator, and every TreeAllocator
// holds a reference. A child kept after its document was dropped, a buffer
// moved into another container, an empty list filled later: each keeps the
// arena alive for as long as it can touch it. The price is that one kept
// child keeps the whole document's container memory.
//
// After sealing, an allocator of the arena allocates from the general heap:
// a document that is changed later (stores that edit what they read) does
// not grow its arena without bound.
//
// The document's texts are copied into the arena too (ArenaText below), and
// so are the lists' and maps' own blocks.
//
// Threads: only the building thread touches an open arena. Sealing happens
// before the document is handed to anyone, so afterwards any thread may
// drop or change its part.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TreeArena {
public:
    // A new open arena; the caller holds one reference and gives it back
    // with release() after seal().
    static TreeArena* Open(size_t sizeHint);

    TreeArena(const TreeArena&) = delete;
    TreeArena& operator=(const TreeArena&) = delete;

    void addRef() noexcept {
        if (open_) {
            ++openRefs_;  // building thread only; published at seal()
        } else if (tBatch_.arena == this) {
            --tBatch_.pending;
        } else {
            addSealedRef();
        }
    }
    void release() noexcept {
        // The opener's reference keeps an open arena alive, so a release
        // while building only counts down (the temporary allocators that
        // every container's building makes and drops are most of them).
        // So does the reference of a batch this thread holds (see
        // ReleaseBatch).
        if (open_) {
            --openRefs_;
        } else if (tBatch_.arena == this) {
            ++tBatch_.pending;
        } else {
            releaseSealed(1);
        }
    }

    // Freeing a container of a sealed arena gives back the references of
    // its allocators (one per list, two per map), and the children of a
    // dropped container go with it. While one of
    // these is alive, this thread counts the references of its arena in a
    // plain counter and settles the sum once at the end: a document freed
    // as a whole costs a few atomic operations instead of several per
    // container.
    //
    // The batch holds a reference of its own meanwhile, so the arena cannot
    // go before the sum is settled, whatever other threads drop at the same
    // time. What runs inside is the tree's own destructors, which hand no
    // allocator to another thread, so a reference taken inside is either
    // given back inside or kept by this thread past the end, and then
    // counted there.
    class ReleaseBatch {
    public:
        explicit ReleaseBatch(TreeArena* arena) noexcept {
            if (!arena || arena->open_ || tBatch_.arena == arena) return;
            arena->addSealedRef();
            outer_ = tBatch_;
            tBatch_ = {arena, 0};
            arena_ = arena;
        }
        ~ReleaseBatch() {
            if (!arena_) return;
            const int64_t settle = tBatch_.pending + 1;  // the batch's own reference too
            tBatch_ = outer_;
            arena_->releaseSealed(settle);
        }
        ReleaseBatch(const ReleaseBatch&) = delete;
        ReleaseBatch& operator=(const ReleaseBatch&) = delete;

    private:
        struct State {
            TreeArena* arena;
            int64_t pending;  // releases less references taken
        };
        friend class TreeArena;
        TreeArena* arena_ = nullptr;
        State outer_{nullptr, 0};
    };

    bool isOpen() const noexcept { return open_; }
    // Ends the building: later allocations come from the heap.
    void seal() noexcept;

    // Dropping a document whole. A builder that puts nothing into the
    // document that owns memory outside the arena (a long map key, a text
    // too large for an arena text) names its root block before sealing;
    // keepsOutside() tells that something does after all. When the root's
    // last holder lets go and nothing else refers to the arena (no copy of
    // a container's handle, no text moved out: each of those holds a
    // reference), the whole document goes with its arena, without visiting
    // its containers one by one. Any change made to a container of the
    // sealed document (see touch()) makes it be freed the ordinary way.
    void setRoot(const void* block) noexcept { root_ = block; }
    void keepsOutside() noexcept { outside_ = true; }
    // Called on every access to a container of the arena that may change
    // it (building an open arena does not count).
    void touch() noexcept {
        if (!open_ && !touched_.load(std::memory_order_relaxed)) touched_.store(true, std::memory_order_relaxed);
    }
    // Called by the last holder of a container of this arena: true when the
    // container was the root of an untouched document that nothing else
    // refers to, and the arena's references are given back (the arena goes).
    bool dropWhole(const void* block) noexcept {
        if (block != root_ || open_ || outside_ || tBatch_.arena == this) return false;
        if (touched_.load(std::memory_order_acquire)) return false;
        if (refs_.load(std::memory_order_acquire) != builtRefs_) return false;
        WholeDrops().fetch_add(1, std::memory_order_relaxed);
        releaseSealed(builtRefs_);
        return true;
    }
    // How many documents went whole so far (for tests and measurements).
    static uint64_t DroppedWhole() noexcept { return WholeDrops().load(std::memory_order_relaxed); }

    void* allocate(size_t bytes, size_t align) {
        if (bytes == 0) bytes = 1;
        uintptr_t p = (cur_ + (align - 1)) & ~(uintptr_t{align} - 1);
        if (p + bytes > end_ || p < cur_) p = grow(bytes, align);
        cur_ = p + bytes;
        return reinterpret_cast<void*>(p);
    }

    // Whether p lies in the arena's own memory.
    bool owns(const void* p) const noexcept;

    // Bytes of arena memory held (for tests and measurements).
    size_t capacity() const noexcept;

    // A std::string made from a text of the arena, kept until the arena goes.
    struct MadeText {
        std::string text;
        MadeText* next = nullptr;
    };
    // Keeps t (any thread, at any time while the arena is alive).
    void keepMade(MadeText* t) noexcept {
        t->next = made_.load(std::memory_order_relaxed);
        while (!made_.compare_exchange_weak(t->next, t, std::memory_order_release, std::memory_order_relaxed)) {}
    }

    // The large chunks of arenas that are gone are kept for the next
    // document (up to a bound), so that reading a large document again does
    // not fault in fresh pages; this gives them back.
    static void ReleaseKeptChunks() noexcept;

private:
    explicit TreeArena(size_t firstChunk) : nextChunk_(firstChunk) {}
    ~TreeArena();
    void destroy() noexcept;
    // The counted paths, kept out of line so that the others inline.
    void addSealedRef() noexcept;
    void releaseSealed(int64_t n) noexcept;
    uintptr_t grow(size_t bytes, size_t align);

    struct Chunk {
        char* data;
        size_t size;
    };

    // While open, references are taken and given back by the building
    // thread in openRefs_ alone, without atomics; refs_ holds a large bias
    // until seal() moves the count there, so nothing can bring it to zero
    // early (a container dropped while a failed parse unwinds).
    static constexpr int64_t kOpenBias = int64_t{1} << 60;
    // The batch of this thread, if any (one arena at a time; a batch for
    // another arena inside it saves and restores it).
    static constinit inline thread_local ReleaseBatch::State tBatch_{nullptr, 0};
    static std::atomic<uint64_t>& WholeDrops() noexcept {
        static std::atomic<uint64_t> drops{0};
        return drops;
    }
    std::atomic<int64_t> refs_{kOpenBias};
    int64_t openRefs_ = 1;  // the opener's reference
    // The references the document's own containers and texts held when it
    // was sealed (all of them but the opener's).
    int64_t builtRefs_ = 0;
    const void* root_ = nullptr;
    bool open_ = true;
    bool outside_ = false;
    std::atomic<bool> touched_{false};
    uintptr_t cur_ = 0;
    uintptr_t end_ = 0;
    size_t nextChunk_;
    std::vector<Chunk> chunks_;  // fixed once sealed
    std::atomic<MadeText*> made_{nullptr};
};

// A container allocator that draws from a TreeArena while it is open and
// from the heap otherwise (also when it holds no arena at all, the default).
// A copy of a container goes to the heap: a copy is not part of the
// document it was copied from.
template <typename T>
class TreeAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    TreeAllocator() noexcept = default;
    explicit TreeAllocator(TreeArena* arena) noexcept : arena_(arena) {
        if (arena_) arena_->addRef();
    }
    TreeAllocator(const TreeAllocator& o) noexcept : TreeAllocator(o.arena_) {}
    template <typename U>
    TreeAllocator(const TreeAllocator<U>& o) noexcept : TreeAllocator(o.arena()) {}
    TreeAllocator& operator=(const TreeAllocator& o) noexcept {
        if (o.arena_) o.arena_->addRef();
        if (arena_) arena_->release();
        arena_ = o.arena_;
        return *this;
    }
    ~TreeAllocator() {
        if (arena_) arena_->release();
    }

    TreeAllocator select_on_container_copy_construction() const noexcept { return TreeAllocator(); }

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        if (arena_ && arena_->isOpen()) return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T)));
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
        } else {
            return static_cast<T*>(::operator new(n * sizeof(T)));
        }
    }
    // Unsized deletes: every compiler we build with has them (sized ones
    // need a flag on some).
    void deallocate(T* p, size_t /*n*/) noexcept {
        if (arena_ && arena_->owns(p)) return;
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            ::operator delete (p, std::align_val_t{alignof(T)});
        } else {
            ::operator delete(p);
        }
    }

    TreeArena* arena() const noexcept { return arena_; }

    template <typename U>
    bool operator==(const TreeAllocator<U>& o) const noexcept {
        return arena_ == o.arena();
    }

private:
    TreeArena* arena_ = nullptr;
};

// A text whose bytes lie in a document's arena, after a small header. The
// stored object that holds it inside a container of that document borrows
// the container's reference on the arena, so dropping it costs nothing; one
// moved elsewhere may outlive that container and takes a reference of its
// own (see AppValue).
//
// Callers that want a std::string get one made on first request; the arena
// keeps it until it goes (several threads may ask at once: one copy wins,
// the others are dropped), so no stored object has to free it.
class ArenaText {
public:
    // A copy of text in the open arena (less than 4 GiB of it).
    static const ArenaText* Make(TreeArena* arena, std::string_view text) {
        void* at = arena->allocate(std::max(kHeader + text.size(), sizeof(ArenaText)), alignof(ArenaText));
        auto* t = new (at) ArenaText(arena, static_cast<uint32_t>(text.size()));
        std::memcpy(static_cast<char*>(at) + kHeader, text.data(), text.size());
        return t;
    }
    ArenaText(const ArenaText&) = delete;
    ArenaText& operator=(const ArenaText&) = delete;

    std::string_view view() const noexcept { return {reinterpret_cast<const char*>(this) + kHeader, size_}; }
    const std::string& str() const {
        if (const TreeArena::MadeText* s = str_.load(std::memory_order_acquire)) return s->text;
        return makeStr();
    }
    TreeArena* arena() const noexcept { return arena_; }

private:
    ArenaText(TreeArena* arena, uint32_t size) noexcept : arena_(arena), size_(size) {}
    const std::string& makeStr() const;

    TreeArena* arena_;
    mutable std::atomic<TreeArena::MadeText*> str_{nullptr};
    uint32_t size_;
    // The bytes follow the fields, not the padding after them.
    static constexpr size_t kHeader = sizeof(TreeArena*) + sizeof(void*) + sizeof(uint32_t);
};
