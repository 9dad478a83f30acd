#include "data/tree/TreeArena.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>

#include <sys/mman.h>

namespace {
// Chunks grow from a guess made from the document's size up to this; a
// larger single request gets a chunk of its own size.
constexpr size_t kMinChunk = size_t{2} << 10;
constexpr size_t kMaxChunk = size_t{8} << 20;

// Chunks of the largest size are kept when their arena goes, up to this
// much: a large document read again (the master tables, one after the
// other) then reuses memory whose pages are already there, where fresh
// memory costs a page fault per 4 KiB, as much as building the document.
constexpr size_t kKeptBytes = size_t{64} << 20;
// A request for at least this much takes a kept chunk.
constexpr size_t kKeptUse = kMaxChunk / 2;

struct KeptChunks {
    std::mutex lock;
    std::vector<char*> chunks;  // each kMaxChunk bytes
};
// Never destroyed: arenas may go during the program's exit.
KeptChunks& Kept() {
    static auto* kept = new KeptChunks;
    return *kept;
}

// Chunks of the largest size are laid on 2 MiB boundaries and asked for in
// large pages where the system gives them on request: a large document's
// containers, built and then read row by row, touch tens of megabytes, and
// they build measurably faster with fewer address translations to miss.
constexpr std::align_val_t kHuge{size_t{2} << 20};

char* NewChunk(size_t size) {
    if (size != kMaxChunk) return static_cast<char*>(::operator new(size));
    char* c = static_cast<char*>(::operator new(size, kHuge));
    madvise(c, size, MADV_HUGEPAGE);
    return c;
}

void DeleteChunk(char* c, size_t size) {
    if (size != kMaxChunk) {
        ::operator delete(c);
    } else {
        ::operator delete(c, kHuge);
    }
}

char* TakeKeptChunk() {
    KeptChunks& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    if (kept.chunks.empty()) return nullptr;
    char* c = kept.chunks.back();
    kept.chunks.pop_back();
    return c;
}
}  // namespace

TreeArena* TreeArena::Open(size_t sizeHint) {
    // Lists and maps of a parsed document take up to five bytes per byte of
    // its text (slots of 16 bytes and a text header for values of a few
    // characters), so most documents fit the first chunk.
    const size_t guess = sizeHint > kMaxChunk / 5 ? kMaxChunk : sizeHint * 5;
    return new TreeArena(std::max(guess, kMinChunk));
}

TreeArena::~TreeArena() {
    for (MadeText* t = made_.load(std::memory_order_acquire); t;) {
        MadeText* next = t->next;
        delete t;
        t = next;
    }
    size_t next = 0;
    // Small documents have no chunk worth keeping: no lock for them.
    const bool anyLarge =
        std::any_of(chunks_.begin(), chunks_.end(), [](const Chunk& c) { return c.size == kMaxChunk; });
    if (anyLarge) {
        KeptChunks& kept = Kept();
        std::lock_guard<std::mutex> hold(kept.lock);
        for (; next < chunks_.size(); ++next) {
            if (chunks_[next].size != kMaxChunk) continue;
            if ((kept.chunks.size() + 1) * kMaxChunk > kKeptBytes) break;
            kept.chunks.push_back(chunks_[next].data);
            chunks_[next].data = nullptr;
        }
    }
    for (const Chunk& c : chunks_) DeleteChunk(c.data, c.size);
}

void TreeArena::ReleaseKeptChunks() noexcept {
    std::vector<char*> chunks;
    {
        KeptChunks& kept = Kept();
        std::lock_guard<std::mutex> hold(kept.lock);
        chunks.swap(kept.chunks);
    }
    for (char* c : chunks) DeleteChunk(c, kMaxChunk);
}

void TreeArena::destroy() noexcept { delete this; }

void TreeArena::addSealedRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }

void TreeArena::releaseSealed(int64_t n) noexcept {
    if (refs_.fetch_sub(n, std::memory_order_acq_rel) == n) destroy();
}

void TreeArena::seal() noexcept {
    if (!open_) return;
    open_ = false;
    builtRefs_ = openRefs_ - 1;
    // The references counted while building replace the bias. The opener's
    // own reference is among them until it calls release(), so this never
    // brings the count to zero.
    refs_.fetch_add(openRefs_ - kOpenBias, std::memory_order_acq_rel);
}

uintptr_t TreeArena::grow(size_t bytes, size_t align) {
    const size_t need = bytes + align;
    size_t size = std::max(nextChunk_, need);
    chunks_.reserve(chunks_.size() + 1);  // no failure after the chunk is taken
    char* data = nullptr;
    if (size >= kKeptUse && size <= kMaxChunk && (data = TakeKeptChunk())) size = kMaxChunk;
    if (!data) data = NewChunk(size);
    chunks_.push_back({data, size});
    nextChunk_ = std::min(nextChunk_ * 2, kMaxChunk);
    cur_ = reinterpret_cast<uintptr_t>(data);
    end_ = cur_ + size;
    return (cur_ + (align - 1)) & ~(uintptr_t{align} - 1);
}

bool TreeArena::owns(const void* p) const noexcept {
    const auto* c = static_cast<const char*>(p);
    // Newest first: later chunks are the larger ones.
    for (auto it = chunks_.rbegin(); it != chunks_.rend(); ++it) {
        if (c >= it->data && c < it->data + it->size) return true;
    }
    return false;
}

size_t TreeArena::capacity() const noexcept {
    size_t total = 0;
    for (const Chunk& c : chunks_) total += c.size;
    return total;
}

const std::string& ArenaText::makeStr() const {
    auto* made = new TreeArena::MadeText{std::string(view())};
    TreeArena::MadeText* seen = nullptr;
    if (str_.compare_exchange_strong(seen, made, std::memory_order_acq_rel, std::memory_order_acquire)) {
        arena_->keepMade(made);
        return made->text;
    }
    delete made;  // another thread was first
    return seen->text;
}
