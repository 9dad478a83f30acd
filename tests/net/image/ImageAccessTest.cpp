/*
 * Tests the two caches an image access can draw on: raw bytes in the local store, and decoded
 * textures in Cache when the last argument of Create is true. The usual path is CheckPreLoadData,
 * then SetResult on a miss, then OnSuccess, which decodes and calls back. The fixture puts an
 * in-memory store into the service slot and encodes a small PNG, so the tests feed in real image
 * bytes without a network.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "frame/cache/Cache.h"
#include "net/access/NetServices.h"
#include "net/image/ImageAccess.h"

namespace {

// The byte cache the accesses consult, in memory; records every insertion.
class MemoryStore : public IAccessLocalStore {
public:
    std::map<std::string, AccessBytes> bytes;
    // Counts calls, not entries, so even an empty result or a repeated name stored over an old one
    // would show up.
    int adds = 0;
    std::optional<AccessBytes> GetPreLoadResource(const std::string& f) override {
        auto it = bytes.find(f);
        if (it == bytes.end()) return std::nullopt;
        return it->second;
    }
    void AddPreLoadResource(const std::string& f, const AccessBytes& b) override {
        ++adds;
        bytes[f] = b;
    }
    // The file half of the interface reports that nothing is on disk, so hits can come from
    // `bytes` alone.
    bool LocalFileIsIn(const std::string&, const std::string&) override { return false; }
    std::optional<AccessBytes> LocalFileRead(const std::string&, const std::string&) override { return std::nullopt; }
    void LocalFileWrite(const std::string&, const std::string&, const AccessBytes&,
                        std::function<void()> done) override {
        // Completion is reported at once, so a caller that waits for the write can go on.
        if (done) done();
    }
};

class ImageAccessTest : public ::testing::Test {
protected:
    ScopedServices<NetServices> netServices;
    void SetUp() override {
        Cache::ResetCacheAll();
        store = std::make_shared<MemoryStore>();
        // The slot takes a bare pointer; the fixture's shared_ptr is what keeps the store alive
        // during the test.
        NetServices::Get().localStore = store.get();
        AssetRef<Texture2D> t = Texture2D::Create(3, 2);
        // One known colour in a 3 by 2 picture lets a test recognise the decoded result by size
        // and pixel.
        t->mutableBuffer().Fill(Color32(10, 20, 30, 255));
        png = t->EncodeToPNG();
        // Just the encoded bytes are needed from here on.
        t->Destroy();
    }
    void TearDown() override { Cache::ResetCacheAll(); }
    std::vector<uint8_t> png;
    std::shared_ptr<MemoryStore> store;
};

struct Received {
    int calls = 0;
    AssetRef<Texture2D> texture;
};

// The callback writes through a reference, so the Received object must outlive the access that
// holds it.
ImageAccess::ImageCallback Into(Received& r) {
    return [&r](const std::shared_ptr<ImageAccess>&, const AssetRef<Texture2D>& t) {
        ++r.calls;
        r.texture = t;
    };
}

}  // namespace

TEST_F(ImageAccessTest, CachedTextureIsHandedOverWithoutBytes) {
    AssetRef<Texture2D> cached = Texture2D::Create(5, 5);
    Cache::AddUnityObject("image/icon.png", cached, Cache::CACHE_TYPE::PAGE);
    Received got;
    auto access = ImageAccess::Create("icon.png", Into(got), {}, true);
    EXPECT_EQ(access->fileName, "image/icon.png");
    // True means that OnSuccess can follow without a download. The hit is the texture itself, so
    // result() stays empty.
    ASSERT_TRUE(access->CheckPreLoadData());
    EXPECT_TRUE(access->result().empty());
    access->OnSuccess();
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(got.texture == cached.Peek());
    // The empty result did not enter the byte cache: a later plain access of
    // the same name must not take it for the image.
    EXPECT_EQ(store->adds, 0);
    auto plain = ImageAccess::Create("icon.png", Into(got), {}, false);
    // With the texture cache off, the cached texture is not considered, and the byte store has
    // nothing under this name.
    EXPECT_FALSE(plain->CheckPreLoadData());
}

TEST_F(ImageAccessTest, PlainAccessesMakeOneTextureEachAndKeepTheBytes) {
    Received first, second;
    auto a = ImageAccess::Create("face.png", Into(first));
    // Takes the place of the download; OnSuccess then also puts these bytes into the store, where
    // the second access finds them.
    a->SetResult(png);
    a->OnSuccess();
    ASSERT_TRUE(first.texture);
    EXPECT_EQ(first.texture->width(), 3);
    EXPECT_EQ(first.texture->GetPixel32(0, 0), Color32(10, 20, 30, 255));

    auto b = ImageAccess::Create("face.png", Into(second));
    ASSERT_TRUE(b->CheckPreLoadData());  // the bytes of the first, from memory
    EXPECT_EQ(b->result(), png);
    b->OnSuccess();
    ASSERT_TRUE(second.texture);
    // Same bytes, but a separate decode: destroying one receiver's texture leaves the other's
    // intact.
    EXPECT_FALSE(second.texture == first.texture.Peek());
    EXPECT_FALSE(Cache::ContainsUnityObject("image/face.png"));
}

TEST_F(ImageAccessTest, TextureCacheIsFilledOnceAndReused) {
    Received first, second;
    auto a = ImageAccess::Create("card.png", Into(first), {}, true);
    EXPECT_FALSE(a->CheckPreLoadData());
    a->SetResult(png);
    a->OnSuccess();
    ASSERT_TRUE(first.texture);
    // No cache list was named in Create, and the texture lands in the PANEL list.
    EXPECT_TRUE(Cache::GetSetCacheTmp(Cache::CACHE_TYPE::PANEL)->ContainsUnityObject("image/card.png"));

    auto b = ImageAccess::Create("card.png", Into(second), {}, true);
    ASSERT_TRUE(b->CheckPreLoadData());
    b->OnSuccess();
    // The same texture object, not a second decode, so neither receiver may treat it as its own to
    // destroy.
    EXPECT_TRUE(second.texture == first.texture.Peek());
}

TEST_F(ImageAccessTest, NoCallbackDoesNothingAndBadBytesGiveAnEmptyTexture) {
    auto quiet = ImageAccess::Create("x.png", {}, {}, true);
    quiet->SetResult(png);
    quiet->OnSuccess();
    // Without a callback the bytes are not turned into a cached texture, even though the cache
    // flag is on.
    EXPECT_FALSE(Cache::ContainsUnityObject("image/x.png"));

    Received got;
    auto broken = ImageAccess::Create("broken.png", Into(got));
    broken->SetResult(std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    broken->OnSuccess();
    ASSERT_EQ(got.calls, 1);
    // Undecodable bytes still count as a success with a texture object of width 0, so a receiver
    // has to look at the size, not just at whether a texture came.
    ASSERT_TRUE(got.texture);
    EXPECT_EQ(got.texture->width(), 0);
}
