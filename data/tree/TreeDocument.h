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

private:
    TreeArena* arena_;
};

// The longest text a std::string holds without a heap block of its own.
inline constexpr size_t kShortText = 15;

// Calls put with the constructor arguments of a text inside a container of
// the open arena (none: an ordinary string). A text that would leave the
// string's own buffer goes into the arena: one bump instead of a heap block.
template <typename Put>
void PutText(TreeArena* arena, std::string_view text, Put&& put) {
    if (arena && text.size() > kShortText && text.size() <= UINT32_MAX) {
        char* bytes = static_cast<char*>(arena->allocate(text.size(), 1));
        std::memcpy(bytes, text.data(), text.size());
        put(std::in_place_type<ArenaText>, arena, bytes, text.size());
    } else {
        put(text);
    }
}

}  // namespace TreeDocument
