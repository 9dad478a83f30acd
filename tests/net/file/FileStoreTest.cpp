/*
 * Exercises the file store on a real temporary tree: writing, reading, deleting, name checks,
 * checksums and the start-up pass that installs presets and records hashes. The store keeps an MD5
 * entry beside each non-empty file it has hashed, and many tests compare the bytes on disk with
 * that entry, since later checks rely on it. Hashing can go through NetServices' worker and its
 * result is taken over in Update, so some tests hold the jobs back to look at the state in
 * between. Start-up tests run the store's coroutines on the fixture's host and step the engine
 * until a ready flag is set.
 */
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include "data/security/AppFileCipher.h"
#include "data/tree/AppJson.h"
#include "frame/thread/ThreadMonoManager.h"
#include "tests/net/file/StoreFixture.h"

namespace {
using RT = DEFINE_APP::FILE::RESOURCE_TYPE;
}

TEST_F(StoreFixture, WriteStoresUnderTypeDirectoryOrHashedInRoot) {
    const std::string name = "image/card/card_10011001_stand_1.png";
    ASSERT_TRUE(fm().LocalFileWrite(root, name, B("png"), false, {}));
    EXPECT_TRUE(Has(name));
    EXPECT_EQ(fm().GetLocalFileMd5(name), Md5("png"));

    // With hashed names the file lies directly in the root under the MD5 of its relative name,
    // without a type directory. Its entry is filed under the hashed name too, while callers go on
    // reading by the original name.
    SetEncrypted(false, /*hashNames=*/true);
    ASSERT_TRUE(fm().LocalFileWrite(root, name, B("png2"), false, {}));
    std::string hashed = Md5(name);
    EXPECT_TRUE(Has(hashed));
    EXPECT_EQ(fm().GetLocalFileMd5(hashed), Md5("png2"));
    EXPECT_EQ(fm().LocalFileRead(root, name, false, {}), B("png2"));
}

TEST_F(StoreFixture, HashWithCallbackLandsOnlyWhenPolledAndEmptyFilesGetNoEntry) {
    // A worker that holds jobs until the test lets them run.
    std::deque<std::pair<std::function<void()>, std::function<void()>>> jobs;
    // Each job is a pair: the hashing action and the callback to run after it.
    NetServices::Get().worker = [&](std::function<void()> a, std::function<void()> d) { jobs.emplace_back(a, d); };
    int called = 0;
    ASSERT_TRUE(fm().LocalFileWrite(root, "text/a.txt", B("abc"), false, [&] { ++called; }));
    // The file is already written here, but its entry has to wait for the hash.
    EXPECT_FALSE(fm().GetLocalFileMd5("text/a.txt"));
    fm().Update();
    EXPECT_EQ(called, 0);
    // Running the job is not enough: the entry and the caller's callback arrive with the next
    // Update, so they land on the thread that polls.
    for (auto& [a, d] : jobs) a(), d();
    jobs.clear();
    fm().Update();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(fm().GetLocalFileMd5("text/a.txt"), Md5("abc"));

    NetServices::Get().worker = nullptr;
    // An empty file is stored and the write succeeds, but no entry is made, so a missing entry
    // does not prove that the file is missing.
    ASSERT_TRUE(fm().LocalFileWrite(root, "text/empty.txt", {}, false, {}));
    EXPECT_TRUE(Has("text/empty.txt"));
    EXPECT_FALSE(fm().GetLocalFileMd5("text/empty.txt"));
}

TEST_F(StoreFixture, HostileNamesAreRefusedEverywhere) {
    Put("image/ok.png", "x");
    // The last name holds a zero byte, so its length of 9 is given explicitly; built from the bare
    // literal it would end at "image/a" and be an ordinary name.
    const std::vector<std::string> hostile = {"../escape.png", "/etc/passwd", "image/../../escape.png",
                                              "image\\..\\..\\escape.png", std::string("image/a\0b", 9)};
    for (const auto& name : hostile) {
        SCOPED_TRACE(name);
        // The store's own calls report refusal by returning false or nothing, and delete just does
        // nothing; SafeRelativeName is the one that throws, so a direct caller has to be ready for
        // the exception.
        EXPECT_FALSE(fm().LocalFileWrite(root, name, B("bad"), false, {}));
        EXPECT_FALSE(fm().LocalFileRead(root, name, false, {}));
        EXPECT_FALSE(fm().LocalFileIsIn(root, name, false));
        fm().LocalFileDelete(root, name, false);
        EXPECT_THROW(FileManager::SafeRelativeName(name), std::invalid_argument);
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir / "AppTemp/../escape.png"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "escape.png"));
    EXPECT_TRUE(Has("image/ok.png"));
    // Backslashes count as separators and come back as slashes. That is why the backslash form of
    // the climbing path above is refused as well.
    EXPECT_EQ(FileManager::SafeRelativeName("image\\card\\c.png"), "image/card/c.png");

    // Table names may hold lower-case letters, digits and underscores. Empty names, capitals,
    // dots, slashes, hyphens and spaces are refused.
    for (const auto& [table, ok] : std::vector<std::pair<std::string, bool>>{{"m_card", true},
                                                                             {"admin_resource", true},
                                                                             {"m2", true},
                                                                             {"", false},
                                                                             {"M_card", false},
                                                                             {"../m_card", false},
                                                                             {"m-card", false},
                                                                             {"json/m_card", false},
                                                                             {"m card", false}}) {
        EXPECT_EQ(FileManager::IsSafeTableName(table), ok) << table;
    }
}

TEST_F(StoreFixture, WritesLeaveNoPartialFileInTheTree) {
    ASSERT_TRUE(fm().LocalFileWrite(root, "image/a.png", B("one"), false, {}));
    ASSERT_TRUE(fm().LocalFileWrite(root, "image/a.png", B("two"), false, {}));
    // The whole listing is compared, so a temporary file left beside the target by either write
    // would show up.
    EXPECT_EQ(AppFile::ListFilesRecursive(root + "image"), std::vector<std::string>{root + "image/a.png"});
    EXPECT_EQ(AppFile::ReadAllText(root + "image/a.png"), "two");

    // A write that cannot complete (a name the file system refuses as too
    // long) keeps the old state and its entry.
    const std::string tooLong = "image/" + std::string(300, 'n') + ".png";
    // The entry is planted without a file behind it, so that a failed write that cleared or
    // replaced it would be noticed.
    fm().SetLocalFileMd5(tooLong, "keep");
    EXPECT_FALSE(fm().LocalFileWrite(root, tooLong, B("x"), false, {}));
    EXPECT_EQ(fm().GetLocalFileMd5(tooLong), "keep");
    // The root ends in a slash, which is cut off to name a sibling: unfinished writes are kept
    // next to the tree, not inside it, where a listing would pick them up.
    std::string partial = root.substr(0, root.size() - 1) + ".partial/";
    if (AppFile::DirectoryExists(partial)) {
        EXPECT_TRUE(AppFile::ListFiles(partial).empty());
    }
}

// An entry of the wrong kind on a stored file's way would fail every write
// of that path, at every start: it is moved aside, kept for a look, and the
// file is stored.
TEST_F(StoreFixture, EntryOfTheWrongKindInTheWayIsMovedAside) {
    const std::string partial = root.substr(0, root.size() - 1) + ".partial";
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string name;     // written
        std::string blocked;  // the entry in the way, as a full path
    };
    // The cases share one store and run in order. The last one needs the json.corrupt that the
    // first one left behind, so they cannot be reordered or run singly.
    const Case cases[] = {
        {"type directory replaced by a file", [&] { Put("json", "x"); }, "json/m_config.json", root + "json"},
        {"deeper directory replaced by a file", [&] { Put("image/card", "x"); }, "image/card/a.png",
         root + "image/card"},
        {"a directory where the file goes", [&] { Put("cri_acb/a.acb/inner", "x"); }, "cri_acb/a.acb",
         root + "cri_acb/a.acb"},
        {"the unfinished-writes directory replaced by a file",
         [&] {
             std::filesystem::remove_all(partial);
             AppFile::WriteAllText(partial, "x");
         },
         "image/b.png", partial},
        {"again, beside the copy moved aside before",
         [&] {
             // The first case's write left a real json directory here; it has to go before a plain
             // file can take its name.
             std::filesystem::remove_all(root + "json");
             Put("json", "y");
         },
         "json/m_card.json", root + "json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        ASSERT_TRUE(fm().LocalFileWrite(root, c.name, B("stored"), false, {}));
        EXPECT_EQ(AppFile::ReadAllText(root + c.name), "stored");
        EXPECT_EQ(fm().GetLocalFileMd5(c.name), Md5("stored"));
        EXPECT_TRUE(AppFile::Exists(c.blocked + ".corrupt")) << "kept, not deleted";
    }
    // The second file moved aside gets a numbered name instead of overwriting the first, so both
    // contents survive.
    EXPECT_EQ(AppFile::ReadAllText(root + "json.corrupt"), "x");
    EXPECT_EQ(AppFile::ReadAllText(root + "json.corrupt.1"), "y");
    // A directory is moved whole, with what it held.
    EXPECT_EQ(AppFile::ReadAllText(root + "cri_acb/a.acb.corrupt/inner"), "x");
}

TEST_F(StoreFixture, ChecksumRules) {
    PutResourceList({Row("image/a.png", 20, Md5("good")), Row("image/nomd5.png", 20, "")});
    struct Case {
        const char* what;
        std::string name, local;
        bool localPanel, option;
        bool pass;
    };
    // A mismatch is refused just when the file is listed with an MD5, the option is on and the
    // local panel is off. Take away one of these and the same bad hash passes, as the last four
    // rows show.
    const std::vector<Case> cases = {
        {"equal", "image/a.png", Md5("good"), false, true, true},
        {"differs", "image/a.png", Md5("bad"), false, true, false},
        {"case differs", "image/a.png", "X" + Md5("good").substr(1), false, true, false},
        {"unlisted file", "image/other.png", "anything", false, true, true},
        {"listed without md5", "image/nomd5.png", "anything", false, true, true},
        {"local panel", "image/a.png", Md5("bad"), true, true, true},
        {"option off", "image/a.png", Md5("bad"), false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hooks are shared by the whole store class and not tied to one instance, so both are
        // set anew for each case.
        FileManager::hooks().isLocalPanelPass = [&] { return c.localPanel; };
        FileManager::hooks().isChecksumResource = [&] { return c.option; };
        EXPECT_EQ(fm().CheckSum(c.name, c.local, ""), c.pass);
    }
}

TEST_F(StoreFixture, ReceivedBytesAreHashedEvenWhenTheOldEntryMatches) {
    PutResourceList({Row("image/a.png", 20, Md5("good"))});
    // The entry claims the listed hash although the bytes checked below are different, which is
    // the situation where the two checks must disagree.
    fm().SetLocalFileMd5("image/a.png", Md5("good"));
    // The stored-copy check trusts a matching entry...
    EXPECT_TRUE(fm().CheckSum("image/a.png", B("corrupt")));
    // ...a download never does.
    EXPECT_FALSE(fm().CheckSumReceived("image/a.png", B("corrupt")));
    EXPECT_TRUE(fm().CheckSumReceived("image/a.png", B("good")));
}

TEST_F(StoreFixture, PresentAndSound) {
    PutResourceList({Row("image/a.png", 20, Md5("good")), Row("image/b.png", 20, Md5("good"))});
    EXPECT_FALSE(fm().LocalFileIsIn(root, "image/a.png", false));  // missing
    Put("image/a.png", "good");
    // The entry differs from the listed hash, but that alone does not condemn the file: its bytes
    // are hashed again and match.
    fm().SetLocalFileMd5("image/a.png", "stale");
    EXPECT_TRUE(fm().LocalFileIsIn(root, "image/a.png", false));  // re-hashed
    // The check also repairs the entry, so the next one need not read the file again.
    EXPECT_EQ(fm().GetLocalFileMd5("image/a.png"), Md5("good"));
    // Here the bytes themselves hash to something other than the listed value, so being present is
    // not enough.
    Put("image/b.png", "corrupted");
    EXPECT_FALSE(fm().LocalFileIsIn(root, "image/b.png", false));
    // With no row in the list there is nothing to compare against, and presence decides.
    Put("image/unlisted.png", "whatever");
    EXPECT_TRUE(fm().LocalFileIsIn(root, "image/unlisted.png", false));
}

TEST_F(StoreFixture, DeleteDropsFileAndEntry) {
    ASSERT_TRUE(fm().LocalFileWrite(root, "image/a.png", B("a"), false, {}));
    fm().LocalFileDelete(root, "image/a.png", false);
    EXPECT_FALSE(Has("image/a.png"));
    EXPECT_FALSE(fm().GetLocalFileMd5("image/a.png"));
}

TEST_F(StoreFixture, VersionsFromCommonBlock) {
    auto common = [](const std::string& json) -> AppDataPtr {
        return std::make_shared<MiniJsonData>(AppJson::Parse(json));
    };
    fm().SetVersion(common(R"({"master_version": 12, "resource_version": 7})"));
    EXPECT_EQ(fm().versionMaster, 12);
    EXPECT_EQ(fm().versionResource, 7);
    // SetVersion also reaches the value that the access code reads, so the two stay in step.
    EXPECT_EQ(DEFINE_APP::ACCESS::versionMaster(), 12);
    // A value that is not a number and a key that is absent both leave the earlier version
    // standing: 12 and 7 remain, and neither falls to 0.
    fm().SetVersion(common(R"({"master_version": "x", "other": 1})"));
    EXPECT_EQ(fm().versionMaster, 12);
    EXPECT_EQ(fm().versionResource, 7);
}

// ---------------------------------------------------------------- start-up

class StartupTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        FileManager::hooks().readPreset = [this](const std::string& rel) -> std::optional<std::vector<uint8_t>> {
            // Counted before the failure test, so a read that fails counts as well.
            ++presetReads;
            if (rel == failPreset) return std::nullopt;
            return presetBytes(rel);
        };
    }
    // Image presets ship encrypted; this store keeps resources plain.
    std::function<std::vector<uint8_t>(const std::string&)> presetBytes = [](const std::string& rel) {
        if (rel.rfind("image/", 0) == 0)
            return UtilSecurity::EncryptionBytes(B(std::string(32, 'I')), AppFileCipher::RIJINDAEL_MANAGED());
        // The name is part of the content, so a preset stored under the wrong path would give a
        // different hash.
        return B("preset:" + rel);
    };
    std::string failPreset;
    int presetReads = 0;
};

TEST_F(StartupTest, FirstStartCopiesPresetsAndHashesEverySecondStartCopiesNone) {
    Put("image/old.png", "old");
    Put("image/known.png", "known");
    // This is deliberately not the hash of "known": if the start-up read the file, the value would
    // change and the check further down would fail.
    fm().SetLocalFileMd5("image/known.png", "recorded-before");
    auto self = FileManager::sharedInstance();
    Host()->StartRoutine(FileManager::InitIE(self));
    ASSERT_TRUE(RunUntil([&] { return self->isReady; }));
    EXPECT_FALSE(self->isError);
    for (const auto& rel : FileManager::PRESET_FILE_PATHS()) {
        EXPECT_TRUE(Has(rel)) << rel;
        EXPECT_TRUE(self->GetLocalFileMd5(rel)) << rel;  // presets are hashed at every start
        // The exact hash is compared for the cri_ files, which are stored just as the hook returns
        // them. Image presets are decrypted on the way in, so their stored bytes differ from the
        // hook's.
        if (rel.rfind("cri_", 0) == 0) {
            EXPECT_EQ(self->GetLocalFileMd5(rel), Md5("preset:" + rel)) << rel;
        }
    }
    EXPECT_EQ(self->GetLocalFileMd5("image/old.png"), Md5("old"));
    EXPECT_EQ(self->GetLocalFileMd5("image/known.png"), "recorded-before");  // entry present: not read
    EXPECT_EQ(presetReads, 4);                                               // the two databases were already in place

    // The map was saved: a new store and a new local-store instance see it.
    FileManager::ResetFileManager();
    AppKvsLocal::ResetInstance();
    EXPECT_EQ(fm().GetLocalFileMd5("image/old.png"), Md5("old"));
    auto again = FileManager::sharedInstance();
    Host()->StartRoutine(FileManager::InitIE(again));
    ASSERT_TRUE(RunUntil([&] { return again->isReady; }));
    // Still 4 after the second start: presets already in place are not read from the built-in
    // source again.
    EXPECT_EQ(presetReads, 4);
}

// A run that ends right after a file was replaced (a revision bump) must not
// leave the old bytes' entry saved beside the new bytes: every check would
// accept that file unhashed. The next clean start records the stored bytes.
TEST_F(StartupTest, ReplacedFileNeverKeepsItsOldSavedEntry) {
    const std::string rel = "image/card/a.png";
    ASSERT_TRUE(fm().LocalFileWrite(root, rel, B("first"), false, nullptr));
    // Saves the entry for "first", so the next write replaces a file whose old hash is already in
    // the local store.
    fm().SaveMd5Value();
    ASSERT_TRUE(fm().LocalFileWrite(root, rel, B("second"), false, nullptr));
    // Killed here: nothing more is saved.
    FileManager::ResetFileManager();
    AppKvsLocal::ResetInstance();
    // No entry at all is the right state after the break: the file gets hashed later, whereas the
    // hash of "first" would vouch for bytes that are gone.
    EXPECT_EQ(fm().GetLocalFileMd5(rel), std::nullopt);

    auto self = FileManager::sharedInstance();
    Host()->StartRoutine(FileManager::InitIE(self));
    ASSERT_TRUE(RunUntil([&] { return self->isReady; }));
    AppKvsLocal::ResetInstance();
    EXPECT_EQ(fm().GetLocalFileMd5(rel), Md5("second"));
}

// A damaged preset fails its check before the login, when there is no
// content version to fetch it by: at every start. The start-up puts the
// built-in copy in its place, and keeps a preset that is either known version.
TEST_F(StartupTest, DamagedPresetIsReplacedByTheBuiltInCopy) {
    const std::string acb = "cri_acb/preset_general.acb";
    const std::string builtin = "preset:" + acb;
    std::string flipped = builtin;
    // Inverting the bits keeps the length the same, so the damage shows in the content and not in
    // the size.
    for (size_t i = 0; i < 16; ++i) flipped[i] = static_cast<char>(~flipped[i]);
    struct Case {
        const char* what;
        std::string stored, listed;
        std::string after;
    };
    // A stored copy stays if it matches either the built-in bytes or the listed hash; otherwise
    // the built-in copy replaces it. So "newer" stays when the list names it, and the built-in
    // copy stays even when the list has moved on.
    const Case cases[] = {
        {"first 16 bytes flipped", flipped, builtin, builtin},
        {"emptied", "", builtin, builtin},
        {"a directory in its place", "<dir>", builtin, builtin},
        {"the server's newer version is kept", "newer", "newer", "newer"},
        {"the built-in copy is kept while the list names a newer one", builtin, "newer", builtin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, including anything moved aside, so that each case
        // begins with just its own stored state.
        std::filesystem::remove_all(root + "cri_acb");
        if (c.stored == "<dir>") {
            Put(acb + "/inner", "x");
        } else {
            Put(acb, c.stored);
        }
        // The entry agrees with the damaged bytes, so comparing file and entry would find nothing
        // wrong; the damage shows only against the built-in copy and the list. For the directory
        // case it is simply the hash of the marker text.
        fm().SetLocalFileMd5(acb, Md5(c.stored));
        PutResourceList({Row(acb, 52, Md5(c.listed))});
        FileManager::ResetFileManager();
        auto self = FileManager::sharedInstance();
        Host()->StartRoutine(FileManager::InitIE(self));
        ASSERT_TRUE(RunUntil([&] { return self->isReady; }));
        EXPECT_FALSE(self->isError);
        EXPECT_EQ(AppFile::ReadAllText(root + acb), c.after);
        EXPECT_EQ(self->GetLocalFileMd5(acb), Md5(c.after));
        // Being kept is not the same as being current. In the last case the built-in copy remains
        // but the list names "newer", so the check says false and the file still counts as one to
        // fetch.
        EXPECT_TRUE(self->LocalFileIsIn(root, acb, false) == (c.after == c.listed));
    }
}

TEST_F(StartupTest, PlainStoreDecryptsOnlyEncryptedPresetTypes) {
    std::string plainPng(32, 'P');
    // Image presets arrive encrypted and the others plain. Decrypting them all alike would spoil
    // the sound files, and decrypting none would leave unreadable images in a plain store.
    presetBytes = [&](const std::string& rel) {
        if (rel.rfind("image/", 0) == 0)
            return UtilSecurity::EncryptionBytes(B(plainPng), AppFileCipher::RIJINDAEL_MANAGED());
        return B("raw:" + rel);
    };
    fm().CopyPresetFileNow();
    EXPECT_TRUE(AppFile::ReadAllText(root + "image/card/card_10011001_stand_1.png") == plainPng);
    EXPECT_TRUE(AppFile::ReadAllText(root + "cri_acb/preset_general.acb") == "raw:cri_acb/preset_general.acb");
    EXPECT_TRUE(AppFile::ReadAllText(root + "cri_acf/morvel_sound.acf") == "raw:cri_acf/morvel_sound.acf");
}

TEST_F(StartupTest, FailedPresetSetsErrorAndLaterFilesAreNotWritten) {
    failPreset = "cri_acf/morvel_sound.acf";
    fm().CopyPresetFileNow();
    EXPECT_TRUE(fm().isError);
    // The databases were there before the copy began, so the failure does not touch them.
    EXPECT_TRUE(Has("db/local.db"));
    EXPECT_TRUE(Has("db/user.db"));
    EXPECT_FALSE(Has("cri_acb/preset_general.acb"));
    // The failed read is one of the four. The failure stops the writing, not the reading of the
    // remaining presets.
    EXPECT_EQ(presetReads, 4);  // the missing ones are still read
}

TEST_F(StartupTest, CheckWaitsPerBatchAndSurvivesAFileDeletedAfterListing) {
    // Jobs wait until the test runs them, so the check must wait at a batch.
    std::deque<std::pair<std::function<void()>, std::function<void()>>> jobs;
    NetServices::Get().worker = [&](std::function<void()> a, std::function<void()> d) { jobs.emplace_back(a, d); };
    // One byte over the batch limit, so a.bin fills a batch by itself and the check has to stop
    // there before it gets to b.bin.
    std::string big(FileManager::CHECK_BATCH_BYTES + 1, 'a');
    Put("image/a.bin", big);
    Put("image/b.bin", "small");
    Put("image/c.bin", big);
    auto self = FileManager::sharedInstance();
    self->isChecedPresetFile = true;  // no presets in this test
    Host()->StartRoutine(FileManager::CheckLoacalMd5(self));
    engine->Step(1.0 / 60);
    ASSERT_FALSE(self->isCheckedLocalFile);  // waiting on a.bin's hash
    ASSERT_FALSE(jobs.empty());              // the preset databases and a.bin
    // b.bin has been listed but not yet hashed, so the check meets a name whose file is gone.
    std::filesystem::remove(root + "image/b.bin");
    auto runJobs = [&] {
        // Each job is copied out and removed before it runs, so one that queues further work does
        // not disturb the entry in use; the loop then picks up the new work too.
        while (!jobs.empty()) {
            auto [a, d] = jobs.front();
            jobs.pop_front();
            a();
            d();
        }
    };
    runJobs();
    ASSERT_TRUE(RunUntil(
        [&] {
            // Run on every poll, because each batch that completes lets the check queue the next
            // one.
            runJobs();
            return self->isCheckedLocalFile;
        },
        200));
    // The check can be done while hashes are still on their way into the map, so the entries are
    // read after the pending ones have landed.
    RunUntil([&] { return self->pendingRecordings() == 0; }, 10);
    EXPECT_EQ(self->GetLocalFileMd5("image/a.bin"), Md5(big));
    EXPECT_EQ(self->GetLocalFileMd5("image/c.bin"), Md5(big));
    // The vanished file is passed over without an entry, and c.bin behind it was still hashed.
    EXPECT_FALSE(self->GetLocalFileMd5("image/b.bin"));
}

TEST_F(StartupTest, CheckOnTheRealWorkerThreadHashesEveryFile) {
    // The application's worker: actions and their callbacks run on its
    // thread while the frame loop polls, which the thread-sanitizer build
    // watches for unguarded hand-offs.
    ThreadMonoManager worker(true);
    NetServices::Get().worker = [&](std::function<void()> a, std::function<void()> d) {
        // RequestWork hands its callback an argument that the store's callback has no use for, so
        // the wrapper drops it.
        worker.RequestWork(std::move(a), [d = std::move(d)](const auto&) { d(); });
    };
    std::string big(FileManager::CHECK_BATCH_BYTES + 1, 'a');
    Put("image/a.bin", big);
    Put("image/b.bin", "small");
    auto self = FileManager::sharedInstance();
    self->isChecedPresetFile = true;
    Host()->StartRoutine(FileManager::CheckLoacalMd5(self));
    // Frames take real time here, so the worker gets to run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Both conditions are needed: the flag says the walk is over, the pending count that its
    // results are recorded. The deadline turns a hang into failed expectations.
    while (!(self->isCheckedLocalFile && self->pendingRecordings() == 0) &&
           std::chrono::steady_clock::now() < deadline) {
        engine->Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The installed function refers to the local worker object, so it is taken out before that
    // object is destroyed at the end of the test.
    NetServices::Get().worker = nullptr;
    EXPECT_TRUE(self->isCheckedLocalFile);
    EXPECT_EQ(self->GetLocalFileMd5("image/a.bin"), Md5(big));
    EXPECT_EQ(self->GetLocalFileMd5("image/b.bin"), Md5("small"));
}

TEST_F(StoreFixture, RemoveListNamesCannotDeleteOutsideTheRoot) {
    AppFile::WriteAllText((dataDir / "victim.txt").string(), "keep");
    PutResourceList({Row("../../victim.txt", 20, "m", 1, 0, 1), Row("image/gone.png", 20, "m", 1, 0, 1)});
    Put("image/gone.png", "x");
    const auto* removes = ResourceDataPack::instance().fileRemoveList();
    ASSERT_TRUE(removes);
    // The first name climbs out of the root and is passed over without an exception, so the loop
    // goes on and the ordinary row after it is still deleted.
    for (const auto& row : *removes) fm().LocalFileDelete(root, row->file_name, false);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "victim.txt"));
    EXPECT_FALSE(Has("image/gone.png"));
}
