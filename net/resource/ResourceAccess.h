#pragma once
// A resource file of the content server, stored under the temp root: its
// address is the resource base (formatted with the resource version) plus
// the file's relative path (hashed when the server setting hashes names).
// Received bytes are checked against the resource list's MD5 before they are
// stored; stored bytes are checked again when they are read back.

#include <functional>
#include <memory>
#include <string>

#include "data/define/DefineAppFile.h"
#include "net/access/Access.h"

class ResourceAccess : public Access {
public:
    using SuccessCallback = std::function<void(const std::shared_ptr<ResourceAccess>&, const AccessBytes&)>;

    // A resource of `type` named `fileName` inside the type's directory, or,
    // with isFullName, the whole relative path ("\" turned into "/").
    static std::shared_ptr<ResourceAccess> Create(DEFINE_APP::FILE::RESOURCE_TYPE type, const std::string& fileName,
                                                  SuccessCallback success = {}, Callback giveup = {},
                                                  bool isDeleteCash = false, bool isFullName = false);

    DEFINE_APP::FILE::RESOURCE_TYPE resourceType = DEFINE_APP::FILE::RESOURCE_TYPE::MASTER;
    SuccessCallback resourceAccessSuccess;

    void SetPath(DEFINE_APP::FILE::RESOURCE_TYPE type, const std::string& fileName, bool isFullName);
    // The resource list's size of this file's stored form; 0 when unlisted.
    virtual int64_t fileSize() const;

    std::string serverUrl() const override;
    void BaseSetting() override;
    std::string GetWWWUrl() override;
    bool CheckData(WebRequest& www) override;
    bool CheckData(const AccessBytes& bytes, const std::optional<std::string>& text) override;
    void OnSuccess() override;
    std::string errMsg() const override;
    ServerPathKind serverPathKind() const override { return ServerPathKind::Resource; }

    static constexpr const char* ERROR_MESSAGE = "データの取得に失敗しました。\n通信状況の良い場所で再度お試し下さい。";

protected:
    ResourceAccess() = default;
    ResourceAccess(DEFINE_APP::FILE::RESOURCE_TYPE type, std::string fileName, SuccessCallback success, Callback giveup,
                   bool isDeleteCash, bool isFullName);
    void ApplyConstructorValues() override;

    friend class Access;

private:
    struct Pending {
        DEFINE_APP::FILE::RESOURCE_TYPE type;
        std::string fileName;
        SuccessCallback success;
        bool isDeleteCash;
        bool isFullName;
    };
    std::optional<Pending> pending_;
};

// A text resource ("text/", encrypted in production) decoded as UTF-8.
class TextAccess : public ResourceAccess {
public:
    using TextCallback = std::function<void(const std::shared_ptr<TextAccess>&, const std::string&)>;
    static std::shared_ptr<TextAccess> Create(const std::string& fileName, TextCallback success, Callback giveup = {});

    TextCallback accessSuccess;
    void OnSuccess() override;

protected:
    TextAccess(const std::string& fileName, TextCallback success, Callback giveup);
    friend class Access;
};
