/*
 * Looks after the downloaded files under the temp root: it reads, replaces, deletes and checks
 * them, and puts the store in order at start-up. The bytes on disk have to agree with the MD5 map
 * in the local key-value database, so a write takes the old entry out first and records the new
 * one once the bytes are in place. Hashing with a callback may run on a worker, while the results
 * enter the map through Update. InitIE joins the start-up steps: clear damaged files, copy the
 * presets, hash files without an entry, save the map and set isReady. Other code asks here whether
 * a file or table is needed, present or outdated.
 */
#include "net/file/FileManager.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <regex>

#include <unistd.h>

#include "base/AppDebug.h"
#include "base/AppSecrets.h"
#include "data/define/AppConfig.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "data/master/MasterDataPack.h"
#include "data/sqlite/MyAppSqlite.h"
#include "data/security/AppFileCipher.h"
#include "data/security/UtilFile.h"
#include "data/security/UtilSecurity.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "frame/cache/Cache.h"
#include "net/access/DefineAppAccess.h"
#include "net/download/ResourceDownLoad.h"
#include "net/resource/ResourceAccess.h"
#include "net/resource/ResourceDataPack.h"

namespace {
using DEFINE_APP::FILE::RESOURCE_TYPE;

// The slot is created on first use, so it does not depend on the order of static initialisation.
// Returning a reference lets ResetFileManager exchange the instance.
std::shared_ptr<FileManager>& InstanceSlot() {
    static std::shared_ptr<FileManager> slot;
    return slot;
}

// The map is kept in the local key-value database; without that file
// (before the preset copy, or after a local-data clear) there is nowhere to
// save it yet.
bool HasLocalKvs() {
    try {
        return AppFile::FileExists(DEFINE_APP::FILE::GetTempPathDb(DEFINE_APP::FILE::FILE_NAME::DB_LOCAL));
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the local database cannot be found", e, AppDebug::LogType::File);
        return false;
    }
}

// The directory of unfinished writes: beside the root, never inside it.
std::string PartialDir() {
    std::string root = DEFINE_APP::FILE::TEMP_PATH();
    while (!root.empty() && root.back() == '/') root.pop_back();
    // A root of "/data/store/" gives "/data/store.partial/". Inside the root, unfinished files
    // would turn up in the recursive listings that the start-up check and the pattern delete work
    // on.
    return root + ".partial/";
}

// Process id plus a running counter, for example "4711-0" and then "4711-1", so two writes do not
// share a temporary file, whether they come from one process or from two.
std::string UniqueSuffix() {
    static std::atomic<uint64_t> counter{0};
    return std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}
}  // namespace

FileManager::FileManager() = default;

// The handler is removed if the engine it was registered with is still the current one. An earlier
// engine may be gone, so its pointer is compared and not followed.
FileManager::~FileManager() {
    if (hasPolling_ && Engine::current() == pollingEngine_ && pollingEngine_)
        static_cast<Engine*>(pollingEngine_)->RemovePhaseHandler(pollingHandler_);
}

// The instance has to be owned by a shared_ptr, since EnsurePolling takes a weak pointer from it.
std::shared_ptr<FileManager> FileManager::sharedInstance() {
    auto& s = InstanceSlot();
    if (!s) s = std::make_shared<FileManager>();
    return s;
}

// The reference does not keep the instance alive. Code that runs across frames or a reset has to
// hold sharedInstance(), as the start-up routines do with self.
FileManager& FileManager::instance() { return *sharedInstance(); }

FileManager::Hooks& FileManager::hooks() { return NetServices::Get().fileHooks; }

// Without the local database, or when the setting cannot be read, the answer is false, so the user
// is asked about the size and not passed over.
bool FileManager::IsFileSizeModalHidden() {
    if (!HasLocalKvs()) return false;
    try {
        return AppKvsLocal::instance().isFileSizeModalHidden();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the size-dialog setting could not be read", e, AppDebug::LogType::File);
        return false;
    }
}

// The hook runs while the old instance is still in the slot. The new one starts with its initial
// flags and no recordings; a routine that holds the old one as self finishes on that.
void FileManager::ResetFileManager() {
    if (hooks().resetBind) hooks().resetBind();
    InstanceSlot() = std::make_shared<FileManager>();
}

// Paths relative to both the store root and the built-in data. CopyPresetFileNow follows this
// order and writes nothing after a first failure, so the databases stand at the front.
const std::vector<std::string>& FileManager::PRESET_FILE_PATHS() {
    static const std::vector<std::string> paths = {"db/local.db",
                                                   "db/user.db",
                                                   "cri_acf/morvel_sound.acf",
                                                   "cri_acb/preset_general.acb",
                                                   "cri_acb/preset_general.awb",
                                                   "image/card/card_10011001_stand_1.png"};
    return paths;
}

// ---------------------------------------------------------------- naming

std::string FileManager::HashFilename(const std::string& path, bool isHashed) {
    return DEFINE_APP::FILE::HashFilename(path, isHashed);
}

FileManager::RESOURCE_TYPE FileManager::GetResourceType(const std::string& storedName) {
    return DEFINE_APP::FILE::GetResourceType(storedName);
}

// Backslashes become slashes before the check, so a parent step written with a backslash is caught
// like "../". The join is called just for its exception, and the result is the name with slashes,
// still relative.
std::string FileManager::SafeRelativeName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == '\\') c = '/';
    // The naming table's join refuses absolute names, ".." and NUL.
    (void)DEFINE_APP::FILE::JoinPath("/", out);
    if (out.empty()) throw std::invalid_argument("stored file name refused (empty)");
    return out;
}

// Accepts ASCII lower-case letters, digits and underscores: "mst_card2" passes, while "Card",
// "a.b" and "a/b" do not. IsUpdateTableRevision builds a path from the name after this test. The
// explicit ranges keep the locale out of it.
bool FileManager::IsSafeTableName(const std::string& table) {
    if (table.empty()) return false;
    for (char c : table)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string FileManager::ResolvePath(const std::string& directory, const std::string& storedName) const {
    return DEFINE_APP::FILE::JoinPath(directory, SafeRelativeName(storedName));
}

// ---------------------------------------------------------------- MD5 map

void FileManager::SetLocalFileMd5(const std::string& name, const std::optional<std::string>& md5) {
    // A hash that could not be made leaves the map as it is; an empty entry would look like a
    // recorded value.
    if (!md5 || md5->empty()) return;
    AppKvsLocal::instance().SetMd5(name, *md5);
}

std::optional<std::string> FileManager::GetLocalFileMd5(const std::string& name) {
    return AppKvsLocal::instance().GetMd5Value(name);
}

void FileManager::RemoveLocalFileMd5(const std::string& name) { AppKvsLocal::instance().RemoveMd5(name); }

void FileManager::SaveMd5Value() {
    // Failing to save is logged and not thrown, so the caller's file operation goes on. A file
    // whose entry did not reach the disk is hashed again by a later start-up check.
    if (!HasLocalKvs()) return;
    try {
        AppKvsLocal::instance().SaveMd5Value();
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("MD5 map not saved: ") + e.what(), "File");
    }
}

std::optional<std::string> FileManager::ForgetSavedMd5(const std::string& storedName) {
    // The entry of the bytes about to be replaced leaves the saved map before
    // they do: a run that ends between the two then finds a file without an
    // entry, which the start-up check hashes, never a new file under the old
    // entry, which every check would accept unhashed. New entries are saved
    // at the usual moments; until then the file has none on disk.
    if (!HasLocalKvs()) return std::nullopt;
    // The old value goes back to the caller, who restores it if the write fails. With no entry
    // there is nothing to restore, and the save is spared.
    std::optional<std::string> previous = GetLocalFileMd5(storedName);
    if (!previous) return std::nullopt;
    RemoveLocalFileMd5(storedName);
    SaveMd5Value();
    return previous;
}

// Without a callback the MD5 is in the map when this returns. With one, the hash may run on a
// worker, and both the entry and the callback wait for Update, so the callback does not run before
// this method returns.
void FileManager::SetLocalMd5Thread(const std::string& storedName, const Bytes& bytes, std::function<void()> callback) {
    if (!callback) {
        SetLocalFileMd5(storedName, UtilFile::GetMD5Value(bytes));
        return;
    }
    auto rec = std::make_shared<Recording>();
    rec->storedName = storedName;
    rec->callback = std::move(callback);
    // The hash works on its own copy, because the caller's bytes may be gone by the time a worker
    // gets to them.
    auto data = std::make_shared<Bytes>(bytes);
    // recordings_ owns the recording and the worker's steps hold it weakly. If the manager goes
    // away first, the lock fails and the late result is dropped.
    std::weak_ptr<Recording> weak = rec;
    recordings_.push_back(rec);
    auto action = [data, weak] {
        if (auto r = weak.lock()) r->md5 = UtilFile::GetMD5Value(*data);
    };
    auto done = [weak] {
        if (auto r = weak.lock()) r->done = true;
    };
    const AccessWorker& worker = NetServices::Get().worker;
    if (worker && APP_CONFIG::IS_USE_THREAD) worker(action, done);
    else {
        // Without a worker both steps run here, but the callback still comes from Update, so
        // callers see the same order in both cases.
        action();
        done();
    }
    EnsurePolling();
}

void FileManager::EnsurePolling() {
    Engine* engine = Engine::current();
    // One handler per engine: a second call under the same engine does nothing, while a new engine
    // gets a handler of its own. With no engine nothing polls, and Update has to be called
    // directly, as CheckLoacalMd5 does.
    if (!engine || (hasPolling_ && pollingEngine_ == engine)) return;
    // This instance, which may already have been replaced by a reset while
    // its recordings are still pending.
    std::weak_ptr<FileManager> weak = weak_from_this();
    pollingHandler_ = engine->AddPhaseHandler(FramePhase::Update, "file-store", [weak] {
        if (auto self = weak.lock()) self->Update();
    });
    pollingEngine_ = engine;
    hasPolling_ = true;
}

void FileManager::Update() {
    if (recordings_.empty()) return;
    // Publish in the order the worker finished them; callbacks may queue more.
    std::vector<std::shared_ptr<Recording>> finished;
    // Finished recordings are taken out before a callback runs. A callback may start another read
    // or write, which appends to recordings_ and could invalidate an iterator held here.
    for (auto it = recordings_.begin(); it != recordings_.end();) {
        if ((*it)->done) {
            finished.push_back(*it);
            it = recordings_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& r : finished) {
        // The entry is set before the callback, so the callback finds the new MD5 in the map. If
        // hashing gave nothing the map stays unchanged, and the callback still runs.
        SetLocalFileMd5(r->storedName, r->md5);
        if (r->callback) r->callback();
    }
}

// ---------------------------------------------------------------- files

std::optional<FileManager::Bytes> FileManager::LocalFileRead(const std::string& directory, const std::string& name,
                                                             bool isHashed, std::function<void()> callback) {
    std::string path;
    std::string stored;
    try {
        stored = HashFilename(name, isHashed);
        path = ResolvePath(directory, stored);
        // A missing file returns without calling the callback, a failed read calls it at once, and
        // a good read leaves it to Update. CheckLoacalMd5 depends on this difference for its
        // count.
        if (!AppFile::FileExists(path)) return std::nullopt;
        Bytes bytes = AppFile::ReadAllBytes(path);
        // Each successful read also renews the MD5 entry. With an empty callback this is done
        // before returning, which LocalFileIsIn relies on.
        SetLocalMd5Thread(stored, bytes, std::move(callback));
        return bytes;
    } catch (const std::exception& e) {
        // The entry no longer vouches for bytes nobody can read.
        if (!stored.empty()) RemoveLocalFileMd5(stored);
        if (callback) callback();
        AppDebug::LogWarning(std::string(e.what()), "File");
        AppDebug::LogWarning(path.empty() ? name : path, "File");
        return std::nullopt;
    }
}

// Takes the path of the file, not of its directory. After a failure, whatever blocks the way is
// moved aside and the directory is tried once more; the second answer is final.
bool FileManager::MakeStoredDirectory(const std::string& path) {
    if (UtilFile::MakeDirectory(path)) return true;
    ClearBlockedPath(path);
    return UtilFile::MakeDirectory(path);
}

void FileManager::ClearBlockedPath(const std::string& path) {
    // Only below the persistent directory that holds the root and its
    // unfinished writes: nothing outside the store is ever moved.
    std::string base = TempRoot();
    while (!base.empty() && base.back() == '/') base.pop_back();
    // With a root of "/data/app/store/" the base is "/data/app", which takes in both the store and
    // its directory of unfinished writes.
    base = std::filesystem::path(base).parent_path().string();
    // Comparing with the slash included keeps "/data/app2/x" from passing as a path below
    // "/data/app".
    if (base.empty() || path.compare(0, base.size() + 1, base + "/") != 0) return;
    std::filesystem::path walked = base;
    const std::filesystem::path rest = std::filesystem::path(path.substr(base.size() + 1));
    std::vector<std::filesystem::path> parts(rest.begin(), rest.end());
    if (!parts.empty() && parts.back().empty()) parts.pop_back();  // "dir/" ends in an empty part
    for (size_t i = 0; i < parts.size(); ++i) {
        walked /= parts[i];
        // A path that ends in a slash names a directory, so its last part is tested as one.
        // Without the slash the last part is the file, and a directory in that place is the
        // blocker.
        const bool last = i + 1 == parts.size() && path.back() != '/';
        std::error_code ec;
        auto st = std::filesystem::status(walked, ec);
        // Below a part that does not exist nothing can be in the way, so the walk ends here; it
        // also ends when the part cannot be examined.
        if (ec || !std::filesystem::exists(st)) return;
        // On the way a directory belongs; where the file goes, a file.
        const bool blocked = last ? std::filesystem::is_directory(st) : !std::filesystem::is_directory(st);
        if (!blocked) continue;
        const std::string what = last ? "a directory stands where a file belongs"
                                      : "an entry that is no directory stands where a directory belongs";
        try {
            std::string aside = AppFile::MoveAside(walked.string());
            AppDebug::LogError("stored path " + walked.string() + " blocked (" + what + "): moved aside to " + aside,
                               "File");
        } catch (const std::exception& e) {
            AppDebug::LogError(
                "stored path " + walked.string() + " blocked (" + what + ") and could not be moved aside: " + e.what(),
                "File");
        }
        // One blocker is enough: once it is moved aside, its name is free and nothing lies beneath
        // it.
        return;
    }
}

// The bytes go to a temporary file first and are then renamed into place, so a run that ends
// halfway leaves the earlier file whole. Failure is reported by an exception, which callers have
// to catch. No MD5 is recorded here; that is left to the caller.
bool FileManager::WriteFinished(const std::string& path, const Bytes& bytes) {
    std::string partial = PartialDir();
    if (!AppFile::DirectoryExists(partial)) ClearBlockedPath(partial);
    AppFile::CreateDirectories(partial);
    std::string tmp = partial + "w-" + UniqueSuffix();
    try {
        AppFile::WriteAllBytes(tmp, bytes);
        if (!MakeStoredDirectory(path)) throw std::runtime_error("directory could not be made: " + path);
        // A rename cannot put a file over a directory, so a directory with the target's name has
        // to be moved aside beforehand.
        if (AppFile::DirectoryExists(path)) ClearBlockedPath(path);
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            // Another file system: the engine's atomic write beside the target.
            std::filesystem::remove(tmp, ec);
            AppFile::WriteAtomic(path, bytes, 0644);
        }
        return true;
    } catch (...) {
        // The error-code form of remove does not throw for a file that cannot be removed, so the
        // exception passed on is the one that explains the failed write.
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        throw;
    }
}

bool FileManager::LocalFileWrite(const std::string& directory, const std::string& name, const Bytes& bytes,
                                 bool isHashed, std::function<void()> callback) {
    try {
        std::string stored = HashFilename(name, isHashed);
        std::string path = ResolvePath(directory, stored);
        // The order matters: the old entry goes, the bytes are replaced, the new hash is recorded.
        // If the write fails, the inner handler puts the entry back and saves it; the outer one
        // logs the error and turns it into false.
        std::optional<std::string> previous = ForgetSavedMd5(stored);
        try {
            WriteFinished(path, bytes);
        } catch (const std::exception&) {
            // The old bytes are still in place: so is their entry.
            if (previous) {
                SetLocalFileMd5(stored, previous);
                SaveMd5Value();
            }
            throw;
        }
        // The callback is handed on after the bytes are in place, so it has not been called when a
        // failed write returns false.
        SetLocalMd5Thread(stored, bytes, std::move(callback));
        return true;
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string(e.what()), "File");
        return false;
    }
}

void FileManager::LocalFileWrite(const std::string& localPath, const std::string& fileName, const AccessBytes& bytes,
                                 std::function<void()> done) {
    // A failed write still completes the access: the bytes are in memory and
    // the file is fetched again next time, instead of a transfer that never ends.
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    bool ok = LocalFileWrite(localPath, fileName, bytes, false, [shared] {
        if (*shared) (*shared)();
    });
    // After a successful write Update calls done later; after a failed one this is the call that
    // completes the access.
    if (!ok && *shared) (*shared)();
}

// The reason is placed in the middle of the log sentence after the path, so it has to read like
// "cannot be decoded". A refused name or a missing file leaves everything as it is.
void FileManager::ForgetDamagedFile(const std::string& localPath, const std::string& fileName,
                                    const std::string& reason) {
    std::string path;
    try {
        path = ResolvePath(localPath, HashFilename(fileName, false));
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string(e.what()), "File");
        return;
    }
    if (!AppFile::FileExists(path)) return;
    LocalFileDelete(localPath, fileName, false);
    AppDebug::LogError("stored file " + path + " " + reason + ": removed, fetched again by its next access", "File");
}

void FileManager::LocalFileDelete(const std::string& directory, const std::string& name, bool isHashed) {
    try {
        std::string stored = HashFilename(name, isHashed);
        std::string path = ResolvePath(directory, stored);
        if (AppFile::FileExists(path)) {
            // The file goes first: if deleting throws, the entry stays with the bytes that are
            // still there.
            AppFile::DeleteFile(path);
            RemoveLocalFileMd5(stored);
        }
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string(e.what()), "Develop");
    }
}

void FileManager::LocalFileDeletePattern(const std::string& pattern) {
    std::string root = TempRoot();
    try {
        std::regex re(pattern);
        if (!AppFile::DirectoryExists(root)) return;
        // The pattern may match anywhere in the path below the root, so "card_1" also hits
        // "image/card_10.png" unless it is anchored. The listing is complete before the first
        // delete. A malformed pattern throws and is logged, with nothing deleted.
        for (const std::string& full : AppFile::ListFilesRecursive(root)) {
            // The cut relies on the root ending in a slash, so that "image/a.png" remains and not
            // "/image/a.png". It is a stored name already, hence isHashed true in the delete.
            std::string rel = full.substr(root.size());
            if (std::regex_search(rel, re)) LocalFileDelete(root, rel, true);
        }
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string(e.what()), "Develop");
    }
}

// Accepts a file in steps of rising cost: it exists, the list has no MD5 for it, the recorded
// entry passes, and last the bytes are read and hashed anew. A file that passes on its entry is
// not opened.
bool FileManager::LocalFileIsIn(const std::string& directory, const std::string& name, bool isHashed) {
    std::string stored;
    try {
        stored = HashFilename(name, isHashed);
        if (!AppFile::FileExists(ResolvePath(directory, stored))) {
            AppDebug::LogWarning("file no local:" + stored, "File");
            return false;
        }
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string(e.what()), "File");
        return false;
    }
    std::string mst;
    if (!CheckMd5Db(stored, mst)) return true;
    if (CheckSum(stored, GetLocalFileMd5(stored).value_or(""), mst)) return true;
    // Called for its side effect: the entry may be absent or out of date, and the read renews it
    // before the last comparison. If the read fails the entry is removed, and an empty text is
    // compared instead.
    LocalFileRead(directory, stored, true, {});
    return CheckSum(stored, GetLocalFileMd5(stored).value_or(""), mst);
}

// ---------------------------------------------------------------- checks

bool FileManager::CheckMd5Db(const std::string& name, std::string& md5) {
    // md5 works in both directions: a value passed in is kept, so CheckSum can hand on one already
    // found without a second lookup. False means that the list has no MD5 for the name, and the
    // checks here take that as a pass.
    if (!md5.empty()) return true;
    md5 = ResourceDataPack::instance().GetResourceFileMd5Value(name).value_or("");
    if (md5.empty()) {
        AppDebug::LogWarning("not md5 :: " + name, "File");
        return false;
    }
    return true;
}

namespace {
bool LocalPanelPass() {
    auto& h = FileManager::hooks();
    return h.isLocalPanelPass && h.isLocalPanelPass();
}
// With no hook installed the option counts as on, so checking is the default.
bool ChecksumOption() {
    auto& h = FileManager::hooks();
    return h.isChecksumResource ? h.isChecksumResource() : true;
}
bool ServerChecksum() {
    try {
        return DEFINE_APP::ACCESS::serverPathSetting().isResourceCheckSum;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("no server setting: stored files are checked", e, AppDebug::LogType::File);
        return true;
    }
}
}  // namespace

bool FileManager::CheckSum(const std::string& name, const std::string& localMd5, std::string mstMd5) {
    if (!CheckMd5Db(name, mstMd5)) return true;
    if (LocalPanelPass()) return true;
    bool same = localMd5 == mstMd5;
    if (!same) AppDebug::LogWarning("md5 miss match :: " + name + ", lodal:" + localMd5 + ", mst:" + mstMd5, "File");
    // A mismatch is logged in any case but refuses the file only when both the local option and
    // the server setting ask for checks. With the option on and the server setting off, differing
    // values still give true.
    return !ChecksumOption() || !ServerChecksum() || same;
}

bool FileManager::CheckSum(const std::string& name, const Bytes& bytes) {
    std::string mst;
    if (!CheckMd5Db(name, mst)) return true;
    if (LocalPanelPass()) return true;
    auto entry = GetLocalFileMd5(HashFilename(name, false));
    // A recorded entry that passes spares hashing the bytes. If it does not, the entry may simply
    // be old, so the bytes themselves decide.
    if (entry && !entry->empty() && CheckSum(name, *entry, mst)) return true;
    return CheckSum(name, UtilFile::GetMD5Value(bytes).value_or(""), mst);
}

// Leaves out the recorded entry, since that belongs to the file in the store and not to the bytes
// that have just arrived. These are hashed themselves once the list has an MD5 and the local pass
// is off.
bool FileManager::CheckSumReceived(const std::string& name, const Bytes& bytes) {
    std::string mst;
    if (!CheckMd5Db(name, mst)) return true;
    if (LocalPanelPass()) return true;
    return CheckSum(name, UtilFile::GetMD5Value(bytes).value_or(""), mst);
}

// ---------------------------------------------------------------- start-up

void FileManager::CopyPresetFileNow() {
    bool result = true;
    std::string root = TempRoot();
    for (const std::string& rel : PRESET_FILE_PATHS()) {
        std::string target;
        try {
            target = ResolvePath(root, HashFilename(rel, false));
        } catch (const std::exception& e) {
            AppDebug::LogError(std::string("FileManager::CopyPresetFile:Error:") + rel, "PresetFile");
            result = false;
            continue;
        }
        // A file that is present is left alone whatever it contains; telling damage is the task of
        // the two checks InitIE runs before the copy.
        if (AppFile::FileExists(target)) continue;
        if (!MakeStoredDirectory(target)) {
            result = false;
            continue;
        }
        std::optional<Bytes> bytes = PresetBytes(rel);
        if (!bytes) {
            result = false;
            continue;
        }
        if (!result) continue;  // one flag for the run: later files are not written
        try {
            WriteFinished(target, *bytes);
            AppDebug::Log("FileManager::CopyPresetFile:Success:" + target, "PresetFile");
        } catch (const std::exception&) {
            AppDebug::LogError("FileManager::CopyPresetFile:Error:" + rel, "PresetFile");
            result = false;
        }
    }
    // Written on each run, so a later run without failures clears an earlier error.
    isError = !result;
}

// Checks the local and the user database and returns the names of those that need a fresh preset
// copy.
std::vector<std::string> FileManager::MoveAsideDamagedDatabases() {
    std::vector<std::string> moved;
    AppSqlite* handles[] = {&LocalSqlite::instance(), &UserSqlite::instance()};
    for (AppSqlite* handle : handles) {
        std::optional<std::string> problem;
        std::string path;
        try {
            path = handle->workDbPath();
            problem = handle->CheckFile();
        } catch (const std::exception& e) {
            // A check that throws counts as damage, with the exception's text as the reason given
            // in the log.
            problem = e.what();
        }
        if (!problem) continue;
        // The reset comes before the file is moved or deleted. An SQLite connection left open
        // would go on working on the moved file and not on the fresh copy.
        handle->ResetDB();
        if (!AppFile::FileExists(path)) {
            // Nothing stored there (or a directory in the way, which the copy
            // moves aside itself): the preset copy places a fresh one.
            moved.push_back(handle->workDbName());
            continue;
        }
        try {
            std::string aside = AppFile::MoveAside(path);
            AppDebug::LogError("damaged database " + path + " (" + *problem + ") moved aside to " + aside +
                                   "; a fresh copy of the preset takes its place",
                               "File");
        } catch (const std::exception&) {
            // Still in the way: the copy would skip it and every start would fail again.
            std::error_code ec;
            std::filesystem::remove(path, ec);
            AppDebug::LogError("damaged database " + path + " (" + *problem + ") could not be moved aside; deleted",
                               "File");
        }
        moved.push_back(handle->workDbName());
    }
    return moved;
}

// Returns a preset in the form the store expects, or nothing if it cannot be read or decrypted.
// Bytes from the hook and from the built-in folder pass through the same steps below.
std::optional<FileManager::Bytes> FileManager::PresetBytes(const std::string& rel) {
    std::optional<Bytes> bytes;
    if (hooks().readPreset) {
        bytes = hooks().readPreset(rel);
    } else {
        // Presets live in the built-in data folder under their stored
        // relative path (builtin/db/local.db and so on).
        std::string source = DEFINE_APP::FILE::JoinPath(AppPaths::builtinDataPath(), rel);
        try {
            bytes = AppFile::ReadAllBytes(source);
        } catch (const std::exception& e) {
            AppDebug::LogError(std::string("FileManager::CopyPresetFile:www.error::") + e.what(), "PresetFile");
        }
    }
    if (!bytes) return std::nullopt;
    // With an unencrypted store, presets of a type listed as AES are decrypted before they are
    // used. With an encrypted store they are passed on as they are.
    bool plainStore = !DEFINE_APP::ACCESS::GetResourceSwitches().isResourceEncrypted;
    auto it = DEFINE_APP::FILE::RESOURCE_CODE_TYPE().find(GetResourceType(HashFilename(rel, false)));
    if (plainStore && it != DEFINE_APP::FILE::RESOURCE_CODE_TYPE().end() &&
        it->second == DEFINE_APP::FILE::CODE_TYPE::AES) {
        try {
            *bytes = UtilSecurity::DecryptionBytes(std::move(*bytes), AppFileCipher::RIJINDAEL_MANAGED());
        } catch (const std::exception&) {
            AppDebug::LogError("FileManager::DecryptionBytes:Error:" + rel, "PresetFile");
            return std::nullopt;
        }
    }
    return bytes;
}

std::vector<std::string> FileManager::DropDamagedPresetFiles() {
    // A stored preset that is neither what the resource list names nor the
    // built-in copy is damage. Left in place it fails its check before the
    // login, when no content version is known yet to fetch it by, at every
    // start; removed, the preset copy places the built-in copy again. The
    // databases have their own check (MoveAsideDamagedDatabases).
    std::vector<std::string> dropped;
    const std::string root = TempRoot();
    for (const std::string& rel : PRESET_FILE_PATHS()) {
        if (GetResourceType(rel) == RESOURCE_TYPE::DB) continue;
        std::string stored, path;
        std::string listMd5;
        try {
            stored = HashFilename(rel, false);
            path = ResolvePath(root, stored);
            if (!AppFile::FileExists(path)) continue;
            listMd5 = ResourceDataPack::instance().GetResourceFileMd5Value(stored).value_or("");
        } catch (const std::exception& e) {
            AppDebug::LogDropped("the preset " + rel + " is not checked", e, AppDebug::LogType::File);
            continue;
        }
        if (listMd5.empty()) continue;  // nothing to tell damage by: every check passes it
        std::string storedMd5;
        try {
            storedMd5 = UtilFile::GetMD5Value(AppFile::ReadAllBytes(path)).value_or("");
        } catch (const std::exception&) {
            storedMd5.clear();  // unreadable: damaged
        }
        if (storedMd5 == listMd5) continue;
        std::optional<Bytes> builtin = PresetBytes(rel);
        if (!builtin) continue;  // nothing to put in its place
        // A file equal to the built-in copy stays, although the list names another MD5: the copy
        // would bring back the same bytes, and each start would remove them again.
        if (!storedMd5.empty() && UtilFile::GetMD5Value(*builtin).value_or("") == storedMd5) continue;
        try {
            AppFile::DeleteFile(path);
        } catch (const std::exception& e) {
            AppDebug::LogError("damaged preset file " + path + " could not be removed: " + e.what(), "File");
            continue;
        }
        RemoveLocalFileMd5(stored);
        AppDebug::LogError("damaged preset file " + path + " (MD5 " + (storedMd5.empty() ? "unreadable" : storedMd5) +
                               ", the resource list's " + listMd5 + ") removed; the built-in copy takes its place",
                           "File");
        dropped.push_back(stored);
    }
    return dropped;
}

// The coroutine keeps self in its frame, so the manager stays alive across the suspension even if
// the slot is reset meanwhile.
Routine FileManager::CopyPresetFile(std::shared_ptr<FileManager> self) {
    self->CopyPresetFileNow();
    co_await NextFrame{};
}

// Hashes the stored files that have no MD5 entry, and the presets in any case. It waits between
// batches so that the file copies held for hashing do not pile up.
Routine FileManager::CheckLoacalMd5(std::shared_ptr<FileManager> self) {
    self->isCheckedLocalFile = false;
    auto pending = std::make_shared<int32_t>(0);
    int64_t batch = 0;
    std::string root = TempRoot();
    std::vector<std::string> files;
    try {
        if (AppFile::DirectoryExists(root)) files = AppFile::ListFilesRecursive(root);
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string(e.what()), "File");
    }
    const auto& presets = PRESET_FILE_PATHS();
    for (const std::string& full : files) {
        if (full.size() <= root.size()) continue;
        std::string name = full.substr(root.size());
        bool isPreset = std::find(presets.begin(), presets.end(), name) != presets.end();
        // Presets are hashed even when they have an entry: CopyPresetFileNow places them without
        // recording an MD5, so an entry found here may belong to earlier bytes.
        if (!isPreset && self->GetLocalFileMd5(name)) continue;
        // Count before reading; a file gone since the listing answers none
        // without calling back, so the count is undone here.
        *pending += 1;
        auto called = std::make_shared<bool>(false);
        auto bytes = self->LocalFileRead(root, name, true, [pending, called] {
            *called = true;
            *pending -= 1;
        });
        // After a failed read the callback has already lowered the count; called keeps it from
        // being lowered twice.
        if (!bytes && !*called) *pending -= 1;
        if (bytes) batch += static_cast<int64_t>(bytes->size());
        // The batch is checked after a file is added, so it can exceed the limit by that file.
        // With a limit of 100, files of 60 and 50 bytes reach 110, and the wait starts after the
        // second.
        if (batch > CHECK_BATCH_BYTES) {
            while (*pending > 0) {
                // Update is called here directly, so finished hashes are counted down even when no
                // engine handler polls. The test after it saves a frame when that was the last
                // one.
                self->Update();
                if (*pending <= 0) break;
                co_await NextFrame{};
            }
            if (hooks().gcCollect) hooks().gcCollect();
            batch = 0;
        }
    }
    self->Update();  // what has finished already is saved with the map
    // Hashes still with a worker are not waited for; their entries arrive through a later Update.
    self->isCheckedLocalFile = true;
}

void FileManager::InitAudio() {
    if (hooks().initAudio) hooks().initAudio(DEFINE_APP::FILE::GetTempPathCriAcf());
}

// Can be run again on the same instance: steps whose flags are already set are skipped. isReady is
// false from the start of the run until its last line.
Routine FileManager::InitIE(std::shared_ptr<FileManager> self) {
    self->isReady = false;
    if (!self->isChecedPresetFile) {
        // Both checks have to come before the copy, which skips files that exist. A damaged one
        // left in place would not be replaced.
        self->MoveAsideDamagedDatabases();
        self->DropDamagedPresetFiles();
        self->CopyPresetFileNow();
        co_await NextFrame{};
        if (hooks().gcCollect) hooks().gcCollect();
        AppDebug::Log("isChecedPresetFile", "File");
    }
    // Set even if the copy met errors, which are left in isError; this instance does not repeat
    // the preset step.
    self->isChecedPresetFile = true;
    if (!self->appConfigDone_) {
        // Raised before the call, so the hook runs at most once for an instance, even if it
        // throws.
        self->appConfigDone_ = true;
        if (hooks().appConfigInit) hooks().appConfigInit();
    }
    bool startedCheck = false;
    if (!self->isCheckedLocalFile) {
        AppDebug::Log("checkLocalFile", "File");
        // Runs inline here: the check's own frames are this routine's.
        Routine check = CheckLoacalMd5(self);
        startedCheck = true;
        // Audio follows the preset copy because its configuration file is one of the presets. It
        // does not wait for the hashing to be completed.
        self->InitAudio();
        co_await std::move(check);
    } else {
        self->InitAudio();
    }
    while (!self->isCheckedLocalFile) co_await NextFrame{};
    // The map is saved when this call ran the check; otherwise this routine added nothing to it.
    if (startedCheck) {
        self->SaveMd5Value();
        if (hooks().gcCollect) hooks().gcCollect();
        AppDebug::Log("isCheckedLocalFile", "File");
    }
    self->isReady = true;
}

// ---------------------------------------------------------------- versions

void FileManager::SetVersion(const AppDataPtr& common) {
    if (!common) return;
    // The two versions are read independently, and a key that is missing, not an integer or
    // unreadable leaves its stored value alone. With 12 and 30 stored, an answer holding just
    // resource_version 31 gives 12 and 31.
    auto readInt = [&](const char* key, int32_t& into) {
        try {
            if (common->ContainsKey(key) && common->IsInt(key)) into = common->GetInt(key, into);
        } catch (const std::exception& e) {
            AppDebug::LogDropped(std::string("the answer's ") + key + " is unreadable; the stored one stays", e,
                                 AppDebug::LogType::File);
        }
    };
    readInt("master_version", versionMaster);
    readInt("resource_version", versionResource);
    DEFINE_APP::ACCESS::SetContentVersions(versionMaster, versionResource);
}

int32_t FileManager::StoredTableVersion(const std::string& table) {
    return AppKvsLocal::instance().GetTableVersion(table);
}

// True means that the table has to be fetched. A refused name gives false, a table without a file
// gives true, and where a version or revision cannot be found the answer leans towards fetching.
bool FileManager::IsUpdateTableRevision(const std::string& table) {
    if (!IsSafeTableName(table)) return false;
    if (!AppFile::FileExists(DEFINE_APP::FILE::GetMasterRootPath(table))) return true;
    // For these two tables the missing file is the one reason to fetch that this test knows; no
    // revision is looked up for them.
    if (table == "admin_table_management" || table == ResourceDataPack::TableName()) return false;
    int32_t stored = StoredTableVersion(table);
    if (stored == -1) return true;
    try {
        auto regs = MasterDataPack::instance().tableManagement();
        if (!regs) return true;
        auto row = regs->Find(table);
        if (!row || !*row) return true;
        // Inequality decides, not a higher number: version 7 in the store against revision 5 is
        // fetched too.
        return stored != (*row)->revision;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the revision of " + table + " is unknown: it is fetched", e, AppDebug::LogType::File);
        return true;
    }
}

// A name that matches the voice pattern is needed while the play-voice option is on; other sheets
// are needed regardless. The pattern is compiled once, on the first call.
bool FileManager::IsNeedAcb(const std::string& name) {
    static const std::regex re{std::string(DEFINE_APP::FILE::REGEX_ACB_VOICE)};
    if (!std::regex_search(name, re)) return true;
    return AppKvsOption::instance().isAdventurePlayVoice();
}

// The match is reversed here: movies that fit the pattern are the ones not needed, and a download
// set drops them when they are added.
bool FileManager::IsNeedUsm(const std::string& name) {
    static const std::regex re{std::string(DEFINE_APP::FILE::REGEX_MUSIC_MOVIE)};
    return !std::regex_search(name, re);
}

// Answers by type and file name, without a look at the store; a type with no rule of its own
// counts as needed.
bool FileManager::IsNeedResource(const ResourceAccess& access) {
    if (access.resourceType == RESOURCE_TYPE::CRI_USM) return IsNeedUsm(access.fileName);
    if (access.resourceType == RESOURCE_TYPE::CRI_ACB) return IsNeedAcb(access.fileName);
    return true;
}

// The memory cache of the resource accesses is the frame's cache at the panel
// level: what a panel fetched is gone once the panel level resets.
std::optional<AccessBytes> FileManager::GetPreLoadResource(const std::string& fileName) {
    // The caller gets a copy of the cached bytes, which stays valid after the panel level has been
    // reset.
    if (CacheTmp::Bytes bytes = Cache::GetPreLoadResource(fileName)) return *bytes;
    return std::nullopt;
}

void FileManager::AddPreLoadResource(const std::string& fileName, const AccessBytes& bytes) {
    // The cache receives its own copy behind a pointer to const, so later changes to the caller's
    // buffer do not reach it.
    Cache::AddPreLoadResource(fileName, std::make_shared<const AccessBytes>(bytes), Cache::CACHE_TYPE::PANEL);
}
