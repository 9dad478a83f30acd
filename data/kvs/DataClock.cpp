/*
 * Keeps one replaceable time source behind a mutex.
 */
#include "data/kvs/DataClock.h"

#include <mutex>

namespace {
std::mutex gMutex;
DataClock::Source gSource;
}  // namespace

namespace DataClock {

void Set(Source source) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSource = std::move(source);
}

DateTime Now() {
    Source s;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // Copied here and called after unlocking, so a source may itself call Set without
        // deadlock.
        s = gSource;
    }
    return s ? s() : DateTime::Now();
}

}  // namespace DataClock
