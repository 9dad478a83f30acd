#pragma once
// Building one document's stored objects in one arena (data/tree/TreeArena.h):
// the readers and the deep copy share these.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "data/tree/AppValue.h"
#include "data/tree/TreeArena.h"

namespace TreeDocument {

// Holds the arena of a document being built and seals it however the
// building ends, so that what was built stays valid and what was dropped is
// freed.
class ArenaScope {
public:
    explicit ArenaScope(size_t sizeHint) : arena_(TreeArena::Open(sizeHint)) {}
    ~ArenaScope() {
        arena_->seal();
        arena_->release();
    }
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;
    TreeArena* get() const { return arena_; }
    // The finished document may be dropped whole (see TreeArena::setRoot).
    void setRoot(const AppValue& root) {
        if (const AppMap* m = root.map()) arena_->setRoot(m);
        if (const AppList* l = root.list()) arena_->setRoot(l);
    }

private:
    TreeArena* arena_;
};

// Calls put with the constructor arguments of a text inside a container of
// the open arena (none: an ordinary string). In the arena it takes one bump
// and frees with the document.
template <typename Put>
void PutText(TreeArena* arena, std::string_view text, Put&& put) {
    if (arena && text.size() <= UINT32_MAX) {
        put(ArenaText::Make(arena, text));
    } else {
        if (arena) arena->keepsOutside();
        put(text);
    }
}

}  // namespace TreeDocument
