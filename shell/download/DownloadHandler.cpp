/*
 * Keeps a response body in one growing buffer, where size_ counts the bytes that belong to the
 * body and capacity_ the bytes allocated. An announced length sets size_ ahead of the data, chunks
 * then fill it at offset, and CompleteContent settles the final size. Once Fail has set isError,
 * ReceiveData refuses further chunks.
 */
#include "shell/download/DownloadHandler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

std::string DownloadHandler::GetText() const {
    if (size_ == 0) return {};
    return std::string(reinterpret_cast<const char*>(data_.get()), size_);
}

void DownloadHandler::Free::operator()(uint8_t* p) const { std::free(p); }

void DownloadHandler::Reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    // Doubles from at least 4096: a first request for 10000 bytes goes 4096, 8192, 16384.
    size_t capacity = std::max<size_t>(capacity_, 4096);
    while (capacity < bytes) capacity *= 2;
    capacity = std::min<size_t>(capacity, std::max<size_t>(bytes, kMaxBody));
    void* grown = std::realloc(data_.get(), capacity);
    // A failed realloc leaves the old block alive and still owned by data_. After a success the
    // old pointer is dead, so it is released before the reset, which would otherwise free it
    // again.
    if (grown == nullptr) throw std::bad_alloc();
    (void)data_.release();
    data_.reset(static_cast<uint8_t*>(grown));
    capacity_ = capacity;
}

void DownloadHandler::Resize(size_t bytes) {
    Reserve(bytes);
    // realloc does not clear new memory, and bytes cut off by an earlier shrink are still in the
    // buffer.
    if (bytes > size_) std::memset(data_.get() + size_, 0, bytes - size_);
    size_ = bytes;
}

void DownloadHandler::Fail(const std::string& reason) {
    isError = true;
    errTitle = kErrorTitle;
    errMsg = kErrorMessagePrefix + reason;
}

void DownloadHandler::ReceiveContentLength(uint64_t contentLength) {
    if (contentLength > static_cast<uint64_t>(kMaxBody)) {
        Fail("the announced body of " + std::to_string(contentLength) + " bytes exceeds " + std::to_string(kMaxBody) +
             " bytes");
        return;
    }
    length = static_cast<int32_t>(contentLength);
    // Sized to the announcement, but never below what has been written.
    Resize(std::max<size_t>(static_cast<size_t>(length), static_cast<size_t>(offset)));
}

void DownloadHandler::AddData(const uint8_t* chunk, int count) {
    if (count < 0 || (chunk == nullptr && count > 0)) throw std::invalid_argument("no chunk to store");
    if (offset < 0) throw std::invalid_argument("a negative write position");
    // Added in 64 bits, so a large offset plus count cannot overflow before the cap is checked.
    const int64_t end = static_cast<int64_t>(offset) + count;
    if (end > kMaxBody) throw std::length_error("the body exceeds " + std::to_string(kMaxBody) + " bytes");
    if (count == 0) return;
    if (static_cast<size_t>(offset) > size_) Resize(static_cast<size_t>(offset));  // a gap reads as zeros
    Reserve(static_cast<size_t>(end));
    std::memcpy(data_.get() + offset, chunk, static_cast<size_t>(count));
    // Writing inside the announced size must not shrink it: 300 bytes at offset 0 of an announced
    // 1000 leave size_ at 1000.
    size_ = std::max(size_, static_cast<size_t>(end));
}

bool PostDownloadHandler::ReceiveData(const uint8_t* chunk, int count) {
    if (isError) return false;
    try {
        AddData(chunk, count);
        offset += count;
        return true;
    } catch (const std::exception& e) {
        Fail(e.what());
        return false;
    }
}

void PostDownloadHandler::CompleteContent() {
    if (static_cast<size_t>(offset) != size()) Resize(static_cast<size_t>(offset));
}
