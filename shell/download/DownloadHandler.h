#pragma once
// Bodies of web requests that the application sends itself (outside the
// request queue), kept in memory chunk by chunk, with an error state and its
// dialog texts for the caller.
//
// The write position `offset` is the caller's: AddData stores a chunk there
// and leaves it; PostDownloadHandler::ReceiveData advances it. The buffer may
// be longer than what was written (an announced length not reached); the
// completion trims it to `offset`.
//
// Unlike a plain resize to the announced length, a length announced after
// data has arrived keeps that data, and the body is capped at kMaxBody: the
// announced length is the server's word only, so a larger one (or a body that
// outgrows the cap) ends the transfer as an error instead of being allocated.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/web/WebRequest.h"

class DownloadHandler : public WebDownloadHandler {
public:
    static constexpr int32_t kMaxBody = 64 << 20;
    static constexpr const char* kErrorTitle = "通信エラー";
    static constexpr const char* kErrorMessagePrefix = "予期せぬエラーが発生しました:";

    int32_t offset = 0;  // body bytes written so far
    int32_t length = 0;  // the announced content length, once known
    bool isError = false;
    std::string errTitle;
    std::string errMsg;

    std::span<const uint8_t> GetData() const override { return {data_.get(), size_}; }
    // Empty without a body; else the bytes as UTF-8 text.
    std::string GetText() const override;
    void ReceiveContentLength(uint64_t contentLength) override;

    // Stores `count` bytes of `chunk` at `offset`, growing the buffer when
    // they do not fit. Throws std::length_error past kMaxBody and
    // std::invalid_argument for a negative count or a missing chunk.
    void AddData(const uint8_t* chunk, int count);

    size_t size() const { return size_; }

protected:
    void Fail(const std::string& reason);
    // Cuts or extends the body to exactly `bytes` (new bytes are zero).
    void Resize(size_t bytes);

private:
    // Room for at least `bytes`, growing geometrically so that many small
    // chunks cost time linear in the body's size.
    void Reserve(size_t bytes);

    struct Free {
        void operator()(uint8_t* p) const;
    };
    // realloc: a growing buffer is extended in place or moved by the kernel
    // where it can be, instead of always copied into fresh memory.
    std::unique_ptr<uint8_t, Free> data_;
    size_t capacity_ = 0;
    size_t size_ = 0;
};

// The handler form posts use: advances the write position per chunk and
// trims the body to it at the end.
class PostDownloadHandler : public DownloadHandler {
public:
    bool ReceiveData(const uint8_t* chunk, int count) override;
    void CompleteContent() override;
};
