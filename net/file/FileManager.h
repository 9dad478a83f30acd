#pragma once
// The local file store: every file the client keeps lives under the temp
// root, one directory per resource type, and its MD5 value is kept in the
// local key-value store's MD5 map.
//
// Paths that come from server data (resource list rows, the remove list,
// table names) are confined to the root: "\" is turned into "/" and
// absolute names and ".." components are refused (std::invalid_argument from
// the naming table's join), and master table names must be [a-z0-9_]+.
//
// Files are written to a temporary file in a directory beside the root (not
// under it, so the start-up walk never sees one) and renamed into place, so
// only finished files are ever stored.
//
// Hashing with a callback runs on the worker (NetServices' worker); the
// hash lands in a holder of its own and the main thread publishes it into the
// map when it polls (Update, once per frame, or the start-up routines).
// Everything else is main thread only.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineAppFile.h"
#include "engine/routine/Routine.h"
#include "net/access/NetServices.h"

class Component;
class ResourceDownLoad;
class ResourceAccess;

class FileManager : public IAccessLocalStore,
                    public IAccessFileStore,
                    public std::enable_shared_from_this<FileManager> {
public:
    using Bytes = std::vector<uint8_t>;
    using RESOURCE_TYPE = DEFINE_APP::FILE::RESOURCE_TYPE;

    // What the store asks of its neighbours: the request layer's services
    // (NetServices::fileHooks), filled by the client's start-up wiring.
    using Hooks = FileStoreHooks;

    FileManager();
    ~FileManager() override;

    static FileManager& instance();
    static std::shared_ptr<FileManager> sharedInstance();
    // Unbinds the sound and replaces the instance by a new one (the service
    // slots name FileStoreService, which forwards to the current one).
    static void ResetFileManager();
    static Hooks& hooks();
    // The player's choice to skip the size dialog below the larger limit.
    static bool IsFileSizeModalHidden();

    bool isReady = false;
    bool isError = false;
    bool isChecedPresetFile = false;
    bool isCheckedLocalFile = false;
    int32_t versionMaster = -1;
    int32_t versionResource = -1;

    // ---- start-up (routines; the store is held while they run) ----
    static Routine InitIE(std::shared_ptr<FileManager> self);
    static Routine CopyPresetFile(std::shared_ptr<FileManager> self);
    static Routine CheckLoacalMd5(std::shared_ptr<FileManager> self);
    // The preset copy in one call (no frames between files).
    void CopyPresetFileNow();
    // The preset databases ("db/local.db", "db/user.db") that cannot be opened
    // or fail the integrity check are moved aside as "<name>.corrupt" (logged),
    // so that the preset copy places a fresh one. Answers the stored names moved.
    std::vector<std::string> MoveAsideDamagedDatabases();
    // The other preset files that are neither the resource list's version nor
    // the built-in copy are removed (logged, MD5 entry dropped), so that the
    // preset copy places the built-in copy. Answers the stored names removed.
    std::vector<std::string> DropDamagedPresetFiles();
    // A preset's bytes as the store keeps them: the built-in copy, decrypted
    // when the store keeps its type plain. None (logged) when unreadable.
    static std::optional<Bytes> PresetBytes(const std::string& rel);
    void InitAudio();
    // An entry of the wrong kind on the way to a stored path (a file where a
    // directory belongs, a directory where the file goes) is moved aside as
    // "<entry>.corrupt" and logged, so that the file can be stored. Only
    // entries below the directory that holds the root are touched.
    static void ClearBlockedPath(const std::string& path);

    // ---- naming ----
    static std::string HashFilename(const std::string& path, bool isHashed);
    static RESOURCE_TYPE GetResourceType(const std::string& storedName);
    // "\" turned into "/"; refuses names that leave the root.
    static std::string SafeRelativeName(const std::string& name);
    static bool IsSafeTableName(const std::string& table);
    static std::string TempRoot() { return DEFINE_APP::FILE::TEMP_PATH(); }

    // ---- the MD5 map ----
    void SetLocalFileMd5(const std::string& name, const std::optional<std::string>& md5);
    std::optional<std::string> GetLocalFileMd5(const std::string& name);
    void RemoveLocalFileMd5(const std::string& name);
    void SaveMd5Value();
    // Drops a file's entry from the saved map, before its bytes are replaced;
    // answers the entry it dropped.
    std::optional<std::string> ForgetSavedMd5(const std::string& storedName);

    // ---- stored files ----
    std::optional<Bytes> LocalFileRead(const std::string& directory, const std::string& name, bool isHashed,
                                       std::function<void()> callback);
    // False when the file could not be written (logged; the old file and its
    // MD5 entry stay).
    bool LocalFileWrite(const std::string& directory, const std::string& name, const Bytes& bytes, bool isHashed,
                        std::function<void()> callback);
    void LocalFileDelete(const std::string& directory, const std::string& name, bool isHashed);
    void LocalFileDeletePattern(const std::string& pattern);
    bool LocalFileIsIn(const std::string& directory, const std::string& name, bool isHashed);

    // ---- verification ----
    bool CheckMd5Db(const std::string& name, std::string& md5);
    bool CheckSum(const std::string& name, const std::string& localMd5, std::string mstMd5);
    bool CheckSum(const std::string& name, const Bytes& bytes);
    // Bytes just received: always hashed, never judged by the entry of an
    // earlier stored copy.
    bool CheckSumReceived(const std::string& name, const Bytes& bytes);

    // ---- versions and master tables ----
    void SetVersion(const AppDataPtr& common) override;
    void UpdateDatabase(std::function<void(std::optional<AppError>)> callback, bool enabled,
                        DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                        std::optional<std::vector<std::string>> needResourceNames) override;
    void UpdateTables(std::function<void(std::optional<AppError>)> callback, DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                      std::optional<std::vector<std::string>> needResourceNames);
    void AddResourceDLUpdateTabe(ResourceDownLoad& set, const std::optional<std::vector<std::string>>& names);
    bool IsUpdateTableRevision(const std::string& table);
    bool IsNeedResource(const ResourceAccess& access);
    static bool IsNeedAcb(const std::string& name);
    static bool IsNeedUsm(const std::string& name);

    // Publishes finished hashes into the map; once per frame.
    void Update();
    int32_t pendingRecordings() const { return static_cast<int32_t>(recordings_.size()); }

    // ---- IAccessLocalStore ----
    std::optional<AccessBytes> GetPreLoadResource(const std::string& fileName) override;
    void AddPreLoadResource(const std::string& fileName, const AccessBytes& bytes) override;
    bool LocalFileIsIn(const std::string& localPath, const std::string& fileName) override {
        return LocalFileIsIn(localPath, fileName, false);
    }
    std::optional<AccessBytes> LocalFileRead(const std::string& localPath, const std::string& fileName) override {
        return LocalFileRead(localPath, fileName, false, {});
    }
    void LocalFileWrite(const std::string& localPath, const std::string& fileName, const AccessBytes& bytes,
                        std::function<void()> done) override;
    // A stored file that turned out unusable (it does not open or bind) is
    // treated as missing: removed with its MD5 entry, logged with `reason`,
    // so that the next access fetches it again.
    void ForgetDamagedFile(const std::string& localPath, const std::string& fileName, const std::string& reason);

    // The preset files, in copy order.
    static const std::vector<std::string>& PRESET_FILE_PATHS();
    static constexpr int64_t CHECK_BATCH_BYTES = 5242880;

private:
    struct Recording {
        std::string storedName;
        std::function<void()> callback;
        std::optional<std::string> md5;
        std::atomic<bool> done{false};
    };
    // Starts the MD5 recording; without a callback it runs at once.
    void SetLocalMd5Thread(const std::string& storedName, const Bytes& bytes, std::function<void()> callback);
    void EnsurePolling();
    std::string ResolvePath(const std::string& directory, const std::string& storedName) const;
    bool WriteFinished(const std::string& path, const Bytes& bytes);
    // The directory of a stored file's path, made; an entry of the wrong kind
    // in the way is moved aside first (ClearBlockedPath).
    static bool MakeStoredDirectory(const std::string& path);
    int32_t StoredTableVersion(const std::string& table);

    std::vector<std::shared_ptr<Recording>> recordings_;
    bool appConfigDone_ = false;
    void* pollingEngine_ = nullptr;
    uint64_t pollingHandler_ = 0;
    bool hasPolling_ = false;
    friend struct FileManagerTestPeer;
};
