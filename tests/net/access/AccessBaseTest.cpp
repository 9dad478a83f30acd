// The access base with a plain GET kind: stored copies, the memory cache,
// decoding, give-up without an error callback, and the dialog of
// non-API accesses.

#include <httplib.h>

#include "AccessFixture.h"
#include "base/AppSecrets.h"
#include "data/security/UtilSecurity.h"
#include "net/access/AccessErrorModal.h"

namespace {

// A GET of serverPath + "/" + fileName, the way resource kinds fetch.
class FileAccess : public Access {
public:
    ServerPathKind serverPathKind() const override { return ServerPathKind::Resource; }
    std::string GetWWWUrl() override { return serverUrl(); }
    void OnSuccess() override { received = result(); }
    AccessBytes received;
};

class FakeStore : public NoLocalStore {
public:
    std::map<std::string, AccessBytes> memory, files;
    int writes = 0;
    void AddPreLoadResource(const std::string& name, const AccessBytes& bytes) override { memory[name] = bytes; }
    std::optional<AccessBytes> GetPreLoadResource(const std::string& name) override {
        auto it = memory.find(name);
        return it == memory.end() ? std::nullopt : std::optional<AccessBytes>(it->second);
    }
    bool LocalFileIsIn(const std::string&, const std::string& name) override { return files.count(name) > 0; }
    std::optional<AccessBytes> LocalFileRead(const std::string&, const std::string& name) override {
        auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<AccessBytes>(it->second);
    }
    void LocalFileWrite(const std::string&, const std::string& name, const AccessBytes& bytes,
                        std::function<void()> done) override {
        ++writes;
        files[name] = bytes;
        if (done) done();
    }
};

class AccessBaseTest : public AccessFixture {
protected:
    void SetUp() override {
        startServer = false;
        AccessFixture::SetUp();
        http.set_keep_alive_max_count(1);
        http.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            ++gets;
            if (failing) {
                res.status = 503;
                return;
            }
            res.set_content("fresh", "application/octet-stream");
        });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        for (int i = 0; i < 2000 && !http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        store = std::make_shared<FakeStore>();
        NetServices::Get().localStore = store.get();
    }
    void TearDown() override {
        http.stop();
        thread.join();
        AccessFixture::TearDown();
    }
    std::shared_ptr<FileAccess> Make(const std::string& name) {
        auto a = Access::Make<FileAccess>();
        a->fileName = name;
        a->serverPath = "http://127.0.0.1:" + std::to_string(port);
        a->isCash = true;
        return a;
    }
    static AccessBytes B(const std::string& s) { return AccessBytes(s.begin(), s.end()); }

    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::atomic<int> gets{0};
    std::atomic<bool> failing{false};
    std::shared_ptr<FakeStore> store;
};

}  // namespace

TEST_F(AccessBaseTest, StoredAndCachedCopiesAreUsedUnlessDeletionIsAsked) {
    struct Case {
        const char* name;
        bool inMemory, inStore, deleteCash;
        std::string expected;
        int requests;
    } cases[] = {
        {"memory cache", true, false, false, "cached", 0},
        {"stored copy", false, true, false, "stored", 0},
        {"nothing kept", false, false, false, "fresh", 1},
        {"deletion asked", true, true, true, "fresh", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->memory.clear();
        store->files.clear();
        gets = 0;
        if (c.inMemory) store->memory["x.bin"] = B("cached");
        if (c.inStore) store->files["x.bin"] = B("stored");
        auto a = Make("x.bin");
        a->isDeleteCash = c.deleteCash;
        queue->AccessSet(a, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
        ASSERT_TRUE(RunUntil([&] { return a->isAccessEnd; }));
        EXPECT_EQ(std::string(a->received.begin(), a->received.end()), c.expected);
        EXPECT_EQ(gets.load(), c.requests);
        EXPECT_EQ(a->tryCount, 1);
        if (c.requests) {
            EXPECT_EQ(store->files["x.bin"], B("fresh"));  // written as received
        }
    }
}

TEST_F(AccessBaseTest, AStoredOnlyDownloadNeverEntersTheLine) {
    store->files["y.bin"] = B("stored");
    auto a = Make("y.bin");
    a->isOnlyDownLoad = true;
    a->codeType = Access::CODE_TYPE::AES;  // encrypted, but nobody needs its bytes
    auto keeper = std::make_shared<AccessKeeper>();
    keeper->AddAccess(a);
    EXPECT_EQ(keeper->totalCount(), 0);
    EXPECT_TRUE(a->isAccessEnd);
    EXPECT_EQ(a->resultStatus, Access::ResultStatus::Success);
    EXPECT_EQ(gets.load(), 0);
}

// The overlay's bar: finished accesses count whole, the one in progress by
// its own share.
TEST(AccessKeeperProgress, TheAccessInProgressAddsItsShare) {
    struct HalfWay : AccessKeeper {
        float progressCurrent() const override { return 0.5f; }
    };
    auto keeper = std::make_shared<HalfWay>();
    keeper->totalCount_ = 4;
    keeper->doingAccess = Access::Make<FileAccess>();
    keeper->watingList.push_back(Access::Make<FileAccess>());
    EXPECT_EQ(keeper->finishCount(), 2);
    EXPECT_FLOAT_EQ(keeper->progressTotal(), 0.625f);
    keeper->totalCount_ = 0;  // nothing to fetch is complete
    EXPECT_FLOAT_EQ(keeper->progressTotal(), 1.0f);
}

TEST_F(AccessBaseTest, WithoutAnErrorCallbackAFailureGivesUp) {
    failing = true;
    int giveups = 0;
    auto a = Make("z.bin");
    a->giveupCallback = [&](const std::shared_ptr<Access>&) { ++giveups; };
    queue->AccessSet(a, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
    ASSERT_TRUE(RunUntil([&] { return giveups > 0; }));
    EXPECT_EQ(a->resultStatus, Access::ResultStatus::ErrorWww);
    EXPECT_EQ(a->status, Access::Status::Cancel);
    EXPECT_EQ(modals().top(), nullptr);
    RunUntil([&] { return !queue->line(DEFINE_APP::ACCESS::LOADER_TYPE::None)->doingAccess; }, 30);
    EXPECT_EQ(queue->line(DEFINE_APP::ACCESS::LOADER_TYPE::None)->doingAccess, nullptr);
    EXPECT_EQ(giveups, 1);
}

TEST_F(AccessBaseTest, OtherAccessesGetThePlainTwoButtonDialogWithoutLimit) {
    failing = true;
    auto a = Make("w.bin");
    a->errorCallback = &Access::ErrorModalTypeRetryCancel;
    queue->AccessSet(a, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(RunUntil([&] { return modals().top() != nullptr; }));
        const auto& modalSpec = modals().top()->modalSpec;
        EXPECT_EQ(modalSpec.templatePath, "Prefabs/Modal/Common/TwoBtnModal");
        EXPECT_EQ(modalSpec.title.value_or(""), "確認");
        EXPECT_FALSE(modalSpec.retryOption);
        EXPECT_EQ(a->tryCount, attempt);
        ASSERT_TRUE(modals().Press(StandinModals::Slot::Done));  // no lock
    }
    failing = false;
    ASSERT_TRUE(RunUntil([&] { return a->isAccessEnd && a->resultStatus == Access::ResultStatus::Success; }));
    EXPECT_EQ(app().rebootCount, 0);
}

TEST_F(AccessBaseTest, ABackgroundReadDecryptsOnTheWorkerAndFillsTheMemoryCache) {
    RijndaelSettings cipher = UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 128, AppSecrets::Get().fileKey, "");
    const std::string plain = "{\"a\":1}" + std::string(9, ' ');  // one block
    store->files["enc.json"] = UtilSecurity::EncryptionBytes(B(plain), cipher);
    std::vector<std::thread> workers;
    NetServices::Get().worker = [&](std::function<void()> action, std::function<void()> done) {
        workers.emplace_back([action, done] {
            action();
            done();
        });
    };
    auto a = Make("enc.json");
    a->isOnlyDownLoad = true;
    a->isMemoryCash = true;
    a->codeType = Access::CODE_TYPE::AES;
    auto keeper = std::make_shared<AccessKeeper>();
    keeper->AddAccess(a);
    for (auto& w : workers) w.join();
    EXPECT_FALSE(a->IsReadFileBackgroundDoing());
    ASSERT_TRUE(store->memory.count("enc.json"));
    EXPECT_EQ(store->memory["enc.json"], B(plain));
    EXPECT_EQ(gets.load(), 0);
}

namespace {
class SizedSet : public AccessKeeper {
public:
    explicit SizedSet(uint64_t size) : AccessKeeper({}, {}, true), size_(size) {}
    void Commit() override { totalFileSize = size_; }
    uint64_t size_;
};
}  // namespace

TEST_F(AccessBaseTest, ALargeSetAsksFirstAndDecliningReboots) {
    IAccessMonoManager* frameView = queue;
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        auto set = std::make_shared<SizedSet>(3u << 20);
        int finished = 0;
        set->finishCallback = [&](const std::shared_ptr<AccessKeeper>&) { ++finished; };
        auto a = Make(accept ? "big-a.bin" : "big-b.bin");
        set->AddAccess(a);
        queue->AccessKeeperSet(set, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false, nullptr);
        ASSERT_NE(modals().top(), nullptr);
        EXPECT_EQ(modals().top()->modalSpec.title.value_or(""), "ダウンロード確認");
        EXPECT_NE(modals().top()->modalSpec.message.find("ファイルサイズ："), std::string::npos);
        EXPECT_FALSE(frameView->isAccessProcess());
        ASSERT_TRUE(modals().Press(accept ? StandinModals::Slot::Done : StandinModals::Slot::Cancel));
        if (accept) {
            EXPECT_TRUE(frameView->isAccessProcess());
            ASSERT_TRUE(RunUntil([&] { return finished == 1; }));
            EXPECT_EQ(std::string(a->received.begin(), a->received.end()), "fresh");
            EXPECT_FALSE(frameView->isAccessProcess());
        } else {
            EXPECT_EQ(app().rebootCount, 1);
            EXPECT_EQ(finished, 0);
        }
    }
    // A small set goes on at once.
    auto small = std::make_shared<SizedSet>(1024);
    int finished = 0;
    small->finishCallback = [&](const std::shared_ptr<AccessKeeper>&) { ++finished; };
    queue->AccessKeeperSet(small, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false, nullptr);
    EXPECT_EQ(modals().top(), nullptr);
    EXPECT_EQ(finished, 1);
}
