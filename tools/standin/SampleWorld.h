#pragma once
// The stand-in server's sample world: the content it publishes (master
// tables, the table registry, the resource list and the resource files) and
// the players it knows. Everything is built from the plain sources of a
// fixtures directory when the world is loaded: encrypted copies, sizes and
// MD5 values are computed then, so they cannot go stale. The layout of the
// fixtures directory is described in fixtures/README.md.
//
// All members are safe to call from several server threads at once.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/AppSecrets.h"
#include "data/security/UtilSecurity.h"
#include "data/tree/AppValue.h"

// One player: the device id it logs in with and its server-side state.
struct StandinUser {
    std::string uuid;
    AppValue param;   // the "user_param" object
    AppValue tables;  // user table name -> array of row objects
};

class SampleWorld {
public:
    struct Options {
        std::string fixturesDir;
        AppSecrets secrets;
        // The production setting: master tables and the data-file types are
        // served AES-encrypted. Off plays a development server (plain files).
        bool encrypted = true;
        // A new player starts at this tutorial step (none: the player
        // fixture's own, past the tutorial).
        std::optional<int32_t> newPlayerTutorialStep;
    };

    // Loads and checks the fixtures. Throws std::runtime_error naming the file
    // and the problem when a source is missing, malformed or inconsistent.
    explicit SampleWorld(Options options);

    // ---- content ----
    bool encrypted() const { return options_.encrypted; }
    int32_t masterVersion() const;
    int32_t resourceVersion() const;
    int32_t termsVersion() const;
    int32_t policyVersion() const;

    // The bytes served for a master table (the registry "admin_table_management"
    // and the resource list "admin_resource" included): encrypted when the
    // world is, else the JSON text. None for a table the world does not have.
    std::optional<std::string> MasterFile(const std::string& table) const;
    // The plain JSON text of a table.
    std::optional<std::string> MasterText(const std::string& table) const;
    std::vector<std::string> MasterTableNames() const;

    // The bytes served for a resource file by its relative path
    // ("image/card/card_10011001_stand_1.png"): encrypted for the data-file
    // types when the world is, else as the source.
    std::optional<std::string> ResourceFile(const std::string& fileName) const;
    std::optional<std::string> ResourcePlain(const std::string& fileName) const;
    std::vector<std::string> ResourceFileNames() const;

    // ---- changes tests make ----
    // Raises a table's revision in the registry and the master version, as a
    // server does when it publishes a new build of the table. Optionally
    // replaces its content (a JSON document with a "list" array).
    void BumpMasterRevision(const std::string& table, std::optional<std::string> newText = std::nullopt);
    // Publishes a wrong MD5 value (plain and encrypted) for a listed file, or
    // the true one again; either way the resource version goes up.
    void SetWrongMd5(const std::string& fileName, bool wrong = true);

    // ---- players ----
    struct Login {
        std::string authKey;
        bool created = false;
    };
    // Finds the player of a device id, or creates one from the sample player;
    // hands out a fresh auth key (older keys of the player stop working).
    Login LoginDevice(const std::string& uuid);
    bool IsAuthKey(const std::string& authKey) const;
    // Runs fn on the player of an auth key under the world's lock; false when
    // the key is unknown. fn must not call back into the world.
    bool WithUser(const std::string& authKey, const std::function<void(StandinUser&)>& fn);
    size_t UserCount() const;

    // The twenty user tables a player can hold, in merge order.
    static const std::vector<std::string>& UserTableNames();

    // A canned "action" answer from fixtures/api/<command>.json, if any.
    std::optional<AppValue> CannedAction(const std::string& command) const;

    // ---- generated lists ----
    // Writes what make-fixtures commits: the registry and the resource list
    // as plain JSON, and the encrypted copy of every master table and of every
    // resource of an encrypted type, under dir.
    void Export(const std::string& dir) const;
    // The paths under dir whose content differs from what Export would write.
    std::vector<std::string> StaleExports(const std::string& dir) const;

    // The form every encrypted file takes: the content followed by filler
    // bytes up to a whole number of 16-byte blocks (each filler byte holds the
    // filler's length, a control character), then AES-128-ECB without padding.
    static std::string PadToBlocks(std::string plain);
    std::string Encrypt(const std::string& plain) const;
    std::string Decrypt(const std::string& cipher) const;

private:
    struct Table {
        std::string text;       // plain JSON
        std::string encrypted;  // the encrypted copy
    };
    struct RegistryRow {
        std::string tableName;
        int32_t revision = 1;
        bool frontNeed = true;
        std::string cacheCreateDate;
    };
    struct Resource {
        int32_t resourceType = 0;
        bool aesType = false;
        std::string plain;
        std::string encrypted;  // equal to plain for the types that are never encrypted
    };
    struct ExtraRow {
        int32_t osType = 0;
        bool frontRemove = false;
        std::optional<std::string> updatedAt;
    };

    void LoadServer();
    void LoadMasters();
    void LoadResources();
    void LoadPlayer();
    void LoadCanned();
    // Rebuilds the registry and resource-list documents; called under the lock.
    void RebuildLists();
    std::map<std::string, std::string> ExportFiles() const;

    Options options_;
    RijndaelSettings cipher_;
    mutable std::mutex mutex_;

    int32_t masterVersion_ = 1;
    int32_t resourceVersion_ = 1;
    int32_t termsVersion_ = 1;
    int32_t policyVersion_ = 1;
    std::string updatedAt_;

    std::map<std::string, Table> masters_;
    std::vector<RegistryRow> registry_;
    std::map<std::string, Resource> resources_;
    std::map<std::string, ExtraRow> extraRows_;
    std::set<std::string> wrongMd5_;

    AppValue playerTemplate_;
    std::map<std::string, StandinUser> users_;      // uuid -> player
    std::map<std::string, std::string> keyToUuid_;  // auth key -> uuid
    int64_t nextUserId_ = 100001;

    std::map<std::string, AppValue> canned_;
};
