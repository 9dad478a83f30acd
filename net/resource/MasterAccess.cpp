/*
 * Downloads one master table, either from the master API or as a file of the content server, and
 * stores it under the master root. ApplyConstructorValues picks the route and sets the paths to
 * match; isResourceMasterAPI repeats that choice wherever the two routes differ. CheckData proves
 * that the received bytes are a table and notes their size, which SetResultVirtual then compares
 * with the stored file. OnSuccess records the table's revision from the registry and announces the
 * update. The registry table and the resource list are left out of that last step.
 */
#include "net/resource/MasterAccess.h"

#include <exception>
#include <filesystem>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/master/MasterDataPack.h"
#include "data/security/AppFileCipher.h"
#include "data/security/UtilSecurity.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"
#include "net/access/AppStackManager.h"
#include "net/access/DefineAppAccess.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"

namespace {
// Turns a missing server setting into nullptr, so callers can fall back. Without a setting the
// master API counts as off.
const DEFINE_APP::ACCESS::ServerPathSetting* Setting() {
    try {
        return &DEFINE_APP::ACCESS::serverPathSetting();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("no server setting for the master download", e, AppDebug::LogType::File);
        return nullptr;
    }
}
}  // namespace

// Asks ResourceDataPack, so that the download and the reader of the resource list agree on the
// table's name.
std::string MasterAccess::RESOURCE_TABLE_NAME() { return ResourceDataPack::TableName(); }

// The name ends up in a file path and, unescaped, in a query string, so it is checked before
// anything is built from it. Create passes the exception on to its caller.
MasterAccess::MasterAccess(std::string table, Callback giveup) : ResourceAccess(), pendingTable_(std::move(table)) {
    if (!FileManager::IsSafeTableName(pendingTable_))
        throw std::invalid_argument("master table name refused: " + pendingTable_);
    if (giveup) giveupCallback = std::move(giveup);
    // (Access::Setup runs BaseSetting, which clears giveupCallback; the
    // constructor value is applied again in ApplyConstructorValues.)
    pendingGiveup_ = giveupCallback;
}

std::shared_ptr<MasterAccess> MasterAccess::Create(const std::string& tableName, Callback giveup) {
    return Access::Make<MasterAccess>(tableName, std::move(giveup));
}

void MasterAccess::ApplyConstructorValues() {
    if (pendingGiveup_) giveupCallback = pendingGiveup_;
    // Must come before the test below, since isResourceMasterAPI compares tableName with the
    // resource list's name. With tableName still empty, the resource list would be sent to the
    // API.
    tableName = pendingTable_;
    if (isResourceMasterAPI()) {
        resourceType = DEFINE_APP::FILE::RESOURCE_TYPE::MASTER;
        const auto* s = Setting();
        serverPath = s ? s->apiPathBase : "";
        localPath = DEFINE_APP::FILE::GetMasterRootDir();
        fileName = tableName + ".json";
        codeType = DEFINE_APP::FILE::GetResourceCodeType(DEFINE_APP::FILE::RESOURCE_TYPE::MASTER) ==
                           DEFINE_APP::FILE::CODE_TYPE::AES
                       ? CODE_TYPE::AES
                       : CODE_TYPE::NONE;
        return;
    }
    SetPath(DEFINE_APP::FILE::RESOURCE_TYPE::MASTER, DEFINE_APP::FILE::GetMasterPath(tableName), false);
    const auto* s = Setting();
    // The content-server path of the master version (not the API base, which
    // the shared path rule gives to every master access in API mode).
    if (s) serverPath = Format(s->resourcePahBase, "master", FileManager::instance().versionMaster);
    // Without a CDN the file is requested, and first lands, under "master/json/<table>.json".
    // SetResultVirtual moves it to its final place afterwards.
    if (s && !s->isCDNServer) fileName = GetDevResouceFilePath();
}

// The resource list is fetched from the content server even when the setting turns the master API
// on.
bool MasterAccess::isResourceMasterAPI() const {
    const auto* s = Setting();
    return s && s->isResourceMasterAPI && tableName != RESOURCE_TABLE_NAME();
}

// In API mode every table shares this one address; the table itself is named in the query that
// GetWWWUrl adds.
std::string MasterAccess::serverUrl() const {
    if (isResourceMasterAPI()) return serverPath + "/util/master/get";
    return ResourceAccess::serverUrl();
}

void MasterAccess::BaseSetting() {
    ResourceAccess::BaseSetting();
    isCash = true;
    isOnlyDownLoad = true;
    isDeleteCash = true;
}

std::string MasterAccess::GetWWWUrl() {
    std::string url = ResourceAccess::GetWWWUrl();
    if (isResourceMasterAPI()) url += "&table_name=" + tableName;
    // Set again because the parent recorded the address before the table name was added.
    debugLogUrl = url;
    return url;
}

// Only an object or a list at the root counts as a table; any other root is refused. A failure to
// decrypt or parse is logged and answered with false, so callers need no handler for it.
bool MasterAccess::IsTableDocument(const AccessBytes& bytes) {
    try {
        // Checked without building the tree: the first lookup reads it anyway.
        // The decrypted text is read where it lies, the plain one straight
        // from the download.
        AppJson::RootKind root;
        if (DEFINE_APP::FILE::GetResourceCodeType(DEFINE_APP::FILE::RESOURCE_TYPE::MASTER) ==
            DEFINE_APP::FILE::CODE_TYPE::AES) {
            // AES works on blocks of 16 bytes, so any other length cannot be a whole ciphertext:
            // 4090 bytes leave a remainder of 10 and are refused before decryption. Empty input
            // needs its own test, because 0 % 16 is 0.
            if (bytes.empty() || bytes.size() % 16 != 0) return false;
            auto plain = UtilSecurity::DecryptionBytes(bytes, AppFileCipher::RIJINDAEL_MANAGED());
            root = AppJson::CheckRoot(UtilSecurity::StringShaping(AppJson::TextForReading(plain)));
        } else {
            root = AppJson::CheckRoot(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        return root == AppJson::RootKind::Map || root == AppJson::RootKind::List;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("a stored master table is unreadable and is fetched again", e, AppDebug::LogType::File);
        return false;
    }
}

bool MasterAccess::CheckData(WebRequest& www) {
    auto span = www.downloadHandler() ? www.downloadHandler()->GetData() : std::span<const uint8_t>();
    AccessBytes bytes(span.begin(), span.end());
    // Kept for SetResultVirtual, which checks the stored file against it. It has to be this
    // download's size, so it is set before the check can return.
    receivedSize_ = bytes.size();
    if (!IsTableDocument(bytes)) {
        AppDebug::LogWarning("master table is not a readable document: " + tableName, "File");
        return false;
    }
    return true;
}

// Success is passed on to Access only when the file at its final path has as many bytes as were
// received. With 2048 bytes received and 1024 on disk, the transfer ends as ErrorSystem.
void MasterAccess::SetResultVirtual() {
    std::string target = DEFINE_APP::FILE::GetMasterRootPath(tableName);
    const auto* s = Setting();
    try {
        // Only this route stores the file away from its final path, so only here is a move needed.
        // An exception from it is logged and does not end the method; the size test below still
        // decides the result.
        if (!isResourceMasterAPI() && s && !s->isCDNServer) {
            std::string dev = DEFINE_APP::FILE::JoinPath(DEFINE_APP::FILE::TEMP_PATH(), GetDevResouceFilePath());
            if (AppFile::FileExists(dev)) {
                if (AppFile::FileExists(target)) AppFile::DeleteFile(target);
                AppFile::Move(dev, target, true);
            }
        }
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string(e.what()), "File");
    }
    // A write that failed left no finished file: the transfer failed.
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing, so both failures
    // end in the same branch.
    auto size = std::filesystem::file_size(target, ec);
    if (ec || size != receivedSize_) {
        SetErrorResultStatus(ResultStatus::ErrorSystem, "the table could not be stored: " + tableName);
        return;
    }
    Access::SetResultVirtual();
}

// The two tables named here get neither a recorded revision nor an update notice. For the others,
// an unreadable registry or a missing row costs only the revision: UpdateTable still runs.
void MasterAccess::OnSuccess() {
    if (tableName == VERSION_TABLE_NAME || tableName == RESOURCE_TABLE_NAME()) return;
    try {
        auto regs = MasterDataPack::instance().tableManagement();
        if (regs) {
            // Two checks are needed: Find can return no entry, and an entry found can itself be
            // empty.
            if (const auto* row = regs->Find(tableName); row && *row)
                AppKvsLocal::instance().SetTableVersion(tableName, (*row)->revision);
        }
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string("registry not readable: ") + e.what(), "File");
    }
    AppStackManager::instance().UpdateTable(tableName);
}

// A result of 0 also stands for "unknown": no registry file yet, an unreadable registry or an
// unlisted table. The file is looked for first, so the registry is not asked for before it has
// been downloaded.
int64_t MasterAccess::fileSize() const {
    if (!AppFile::FileExists(DEFINE_APP::FILE::GetMasterRootPath(VERSION_TABLE_NAME))) return 0;
    try {
        auto regs = MasterDataPack::instance().tableManagement();
        if (!regs) return 0;
        if (const auto* row = regs->Find(tableName); row && *row) return (*row)->fileSize();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the size of master table " + tableName + " is unknown", e, AppDebug::LogType::File);
    }
    return 0;
}
