// The in-memory body handlers: chunk order, the write position, trimming on
// completion, late length announcements, the size cap and the error texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/download/DownloadHandler.h"

namespace {

// Byte i of the whole body is i mod 251, so any misplaced chunk shows.
std::vector<uint8_t> Body(size_t n, size_t from = 0) {
    std::vector<uint8_t> out(n);
    // With `from` set to the bytes already sent, a chunk continues the pattern: Body(10), Body(20,
    // 10) and Body(5, 30) joined together equal Body(35).
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((from + i) % 251);
    return out;
}

TEST(PostDownloadHandler, ChunksMakeTheBody) {
    struct Case {
        const char* name;
        std::optional<uint64_t> lengthBefore;  // announced before the first chunk
        std::vector<int> chunks;
        std::optional<uint64_t> lengthAfterFirst;  // announced after the first chunk
        size_t bodySize;
    } cases[] = {
        {"no length: 10 + 20 + 5", std::nullopt, {10, 20, 5}, std::nullopt, 35},
        {"length 100, 60 received: trimmed", 100, {60}, std::nullopt, 60},
        {"length 100, 50 + 40 + 30: the last chunk grows the buffer", 100, {50, 40, 30}, std::nullopt, 120},
        {"a late length keeps what has arrived", std::nullopt, {30, 20}, 10, 50},
        {"a late larger length keeps what has arrived", std::nullopt, {30, 20}, 200, 50},
        {"empty body", std::nullopt, {}, std::nullopt, 0},
        {"length 0 announced, nothing sent", 0, {}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostDownloadHandler h;
        if (c.lengthBefore) h.ReceiveContentLength(*c.lengthBefore);
        size_t sent = 0;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            // `sent` is passed as the start, so the joined chunks can be compared with one Body of
            // the full size.
            std::vector<uint8_t> chunk = Body(static_cast<size_t>(c.chunks[i]), sent);
            ASSERT_TRUE(h.ReceiveData(chunk.data(), c.chunks[i]));
            sent += chunk.size();
            // A late announcement comes between the first and second chunk. With 30 bytes in and
            // 10 announced, the 30 must not be cut, and the next 20 still follow them, giving 50.
            if (i == 0 && c.lengthAfterFirst) h.ReceiveContentLength(*c.lengthAfterFirst);
        }
        // Until this call the buffer may be longer than the body. With 100 announced and 60
        // received, 40 unused bytes remain at the end, and completion cuts them off at the write
        // position.
        h.CompleteContent();
        EXPECT_FALSE(h.isError);
        EXPECT_EQ(h.offset, static_cast<int32_t>(c.bodySize));
        std::vector<uint8_t> got(h.GetData().begin(), h.GetData().end());
        EXPECT_EQ(got, Body(c.bodySize));
        EXPECT_EQ(h.GetText().size(), c.bodySize);
    }
}

TEST(PostDownloadHandler, AnnouncedLengthSizesAZeroedBufferUntilCompletion) {
    PostDownloadHandler h;
    h.ReceiveContentLength(8);
    EXPECT_EQ(h.length, 8);
    EXPECT_EQ(std::vector<uint8_t>(h.GetData().begin(), h.GetData().end()), std::vector<uint8_t>(8, 0));
    const uint8_t abc[] = {'a', 'b', 'c'};
    ASSERT_TRUE(h.ReceiveData(abc, 3));
    // Receiving three bytes leaves the buffer at its announced size, so before completion the size
    // of GetData doesn't tell how much has arrived; offset does.
    EXPECT_EQ(h.GetData().size(), 8u);
    h.CompleteContent();
    // The five unused zeros are gone. Left in, they would be part of the text and the comparison
    // would fail.
    EXPECT_EQ(h.GetText(), "abc");
}

TEST(DownloadHandler, AddDataLeavesTheWritePositionToTheCaller) {
    DownloadHandler h;
    const uint8_t first[] = {1, 2, 3};
    const uint8_t second[] = {9};
    // AddData writes at offset but doesn't advance it, unlike ReceiveData in the derived handler,
    // after which offset equals the bytes received.
    h.AddData(first, 3);
    EXPECT_EQ(h.offset, 0);
    h.AddData(second, 1);  // overwrites at the same position
    EXPECT_EQ(std::vector<uint8_t>(h.GetData().begin(), h.GetData().end()), (std::vector<uint8_t>{9, 2, 3}));
    h.offset = 5;  // past the end: the gap reads as zeros
    // Writing one byte at position 5 of a 3-byte buffer grows it to 6; positions 3 and 4 were
    // never written and must be zero.
    h.AddData(second, 1);
    EXPECT_EQ(std::vector<uint8_t>(h.GetData().begin(), h.GetData().end()), (std::vector<uint8_t>{9, 2, 3, 0, 0, 9}));
    // A null pointer with a positive count and a negative count both throw.
    EXPECT_THROW(h.AddData(nullptr, 4), std::invalid_argument);
    EXPECT_THROW(h.AddData(first, -1), std::invalid_argument);
}

TEST(PostDownloadHandler, ABodyOverTheCapEndsAsAnErrorWithItsTexts) {
    {
        SCOPED_TRACE("an announced length over the cap allocates nothing and refuses the first chunk");
        PostDownloadHandler h;
        // One byte over the cap is the smallest length that must be refused.
        h.ReceiveContentLength(static_cast<uint64_t>(DownloadHandler::kMaxBody) + 1);
        EXPECT_TRUE(h.isError);
        EXPECT_EQ(h.GetData().size(), 0u);
        const uint8_t one[] = {1};
        // The error is lasting: a single byte would fit, but after the refused length the handler
        // takes no more data.
        EXPECT_FALSE(h.ReceiveData(one, 1));
    }
    {
        SCOPED_TRACE("chunks that outgrow the cap stop the transfer and keep what fitted");
        PostDownloadHandler h;
        // The chunks are 1 MiB each. 64 of them fill the cap exactly and are accepted, and the
        // 65th ends the loop by being refused.
        std::vector<uint8_t> chunk(1 << 20, 7);
        int accepted = 0;
        while (h.ReceiveData(chunk.data(), static_cast<int>(chunk.size()))) ++accepted;
        EXPECT_EQ(accepted, 64);
        EXPECT_TRUE(h.isError);
        EXPECT_EQ(h.errTitle, "通信エラー");
        EXPECT_EQ(h.errMsg.rfind("予期せぬエラーが発生しました:", 0), 0u) << h.errMsg;
        EXPECT_NE(h.errMsg.find("exceeds"), std::string::npos) << h.errMsg;
        // The refused chunk is dropped whole and doesn't move the write position, so completion
        // afterwards keeps just the bytes of the accepted ones.
        EXPECT_EQ(h.offset, DownloadHandler::kMaxBody);
        h.CompleteContent();
        EXPECT_EQ(h.GetData().size(), static_cast<size_t>(DownloadHandler::kMaxBody));
    }
}

TEST(PostDownloadHandler, TextIsTheBodyAsUtf8) {
    PostDownloadHandler h;
    EXPECT_EQ(h.GetText(), "");
    const std::string body = "{\"ok\":true,\"text\":\"通信\"}";
    // The length is counted in bytes, not characters; each of the two Japanese characters takes
    // three bytes in UTF-8.
    ASSERT_TRUE(h.ReceiveData(reinterpret_cast<const uint8_t*>(body.data()), static_cast<int>(body.size())));
    h.CompleteContent();
    EXPECT_EQ(h.GetText(), body);
}

}  // namespace
