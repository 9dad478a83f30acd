#pragma once
// The download of one master table into "json/<table>.json". The bytes are
// stored as received (encrypted in production), but only after they have
// been decrypted and parsed as a table document here: a damaged table is a
// failed transfer (retry dialog), never a stored file with a new revision.
// Table names must be [a-z0-9_]+ (Create throws std::invalid_argument).

#include <memory>
#include <string>

#include "net/resource/ResourceAccess.h"

class MasterAccess : public ResourceAccess {
public:
    static constexpr const char* VERSION_TABLE_NAME = "admin_table_management";
    static std::string RESOURCE_TABLE_NAME();

    static std::shared_ptr<MasterAccess> Create(const std::string& tableName, Callback giveup = {});

    std::string tableName;
    bool isResourceMasterAPI() const;
    std::string GetDevResouceFilePath() const { return "master/json/" + tableName + ".json"; }

    std::string serverUrl() const override;
    void BaseSetting() override;
    std::string GetWWWUrl() override;
    void SetResultVirtual() override;
    bool CheckPreLoadData() override { return true; }
    bool CheckData(WebRequest& www) override;
    bool CheckData(const AccessBytes&, const std::optional<std::string>&) override { return true; }
    void OnSuccess() override;
    int64_t fileSize() const override;
    ServerPathKind serverPathKind() const override { return ServerPathKind::Master; }

    // Whether bytes are a readable table document for the current setting
    // (decrypted first when master files are encrypted).
    static bool IsTableDocument(const AccessBytes& bytes);

protected:
    MasterAccess(std::string table, Callback giveup);
    void ApplyConstructorValues() override;
    friend class Access;

private:
    std::string pendingTable_;
    Callback pendingGiveup_;
    size_t receivedSize_ = 0;
};
