#pragma once
// Words read from any byte position: the compiler makes each one plain load
// where the machine allows it, without the undefined behaviour of a cast.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

inline uint64_t Load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint32_t Load32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whether two short texts (keys, column names) are equal, compared a word
// at a time (the two loads overlap where the text is shorter than both),
// without a library call per key.
inline bool SameShortText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n >= 8) {
        if (n > 16) return std::memcmp(x, y, n) == 0;
        return Load64(x) == Load64(y) && Load64(x + n - 8) == Load64(y + n - 8);
    }
    if (n >= 4) return Load32(x) == Load32(y) && Load32(x + n - 4) == Load32(y + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}
