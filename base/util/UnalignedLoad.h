#pragma once
// Words read from any byte position: the compiler makes each one plain load
// where the machine allows it, without the undefined behaviour of a cast.

#include <cstdint>
#include <cstring>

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
