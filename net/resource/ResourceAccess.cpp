/*
 * Fetches content-server files and checks them against the resource list by their relative path.
 * Construction only stores the arguments; ApplyConstructorValues later turns them into paths and
 * callbacks through SetPath. From then on fileName is the key for the size, the checksum and the
 * address, so it stays unhashed. TextAccess reuses all of this and differs only in handing its
 * callback a string.
 */
#include "net/resource/ResourceAccess.h"

#include <exception>

#include "base/AppDebug.h"
#include "net/access/DefineAppAccess.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"

// The arguments are only parked here, because virtual calls made during construction would not
// reach a derived class. SetPath passes *this to GetServerPath, so it has to wait for the finished
// object.
ResourceAccess::ResourceAccess(DEFINE_APP::FILE::RESOURCE_TYPE type, std::string fileName, SuccessCallback success,
                               Callback giveup, bool isDeleteCash, bool isFullName)
    : Access(std::move(giveup)),
      pending_(Pending{type, std::move(fileName), std::move(success), isDeleteCash, isFullName}) {}

std::shared_ptr<ResourceAccess> ResourceAccess::Create(DEFINE_APP::FILE::RESOURCE_TYPE type,
                                                       const std::string& fileName, SuccessCallback success,
                                                       Callback giveup, bool isDeleteCash, bool isFullName) {
    return Access::Make<ResourceAccess>(type, fileName, std::move(success), std::move(giveup), isDeleteCash,
                                        isFullName);
}

void ResourceAccess::ApplyConstructorValues() {
    Access::ApplyConstructorValues();
    // Nothing is parked when the default constructor was used or when the values were already
    // applied, so a second call does not set the path again.
    if (!pending_) return;
    Pending p = std::move(*pending_);
    pending_.reset();
    SetPath(p.type, p.fileName, p.isFullName);
    resourceAccessSuccess = std::move(p.success);
    isDeleteCash = p.isDeleteCash;
}

void ResourceAccess::SetPath(DEFINE_APP::FILE::RESOURCE_TYPE type, const std::string& name, bool isFullName) {
    // Set before the lookup below, which receives this whole object and so sees the new type.
    resourceType = type;
    try {
        serverPath = DEFINE_APP::ACCESS::GetServerPath(*this).value_or("");
    } catch (const std::exception& e) {
        // Without a setting the address base is empty, but the local path, name and code type are
        // still filled in.
        serverPath.clear();
        AppDebug::LogError(std::string("no server setting for resources: ") + e.what(), "Async");
    }
    localPath = DEFINE_APP::FILE::TEMP_PATH();
    // A full name is taken as a path from the root, with separators unified because the resource
    // list is searched by exact string: "a\b.png" becomes "a/b.png". Otherwise the type's
    // directory is put in front.
    if (isFullName) {
        fileName = name;
        for (char& c : fileName)
            if (c == '\\') c = '/';
    } else {
        fileName = std::string(DEFINE_APP::FILE::GetResourceDir(type)) + name;
    }
    codeType = DEFINE_APP::FILE::GetResourceCodeType(type) == DEFINE_APP::FILE::CODE_TYPE::AES ? CODE_TYPE::AES
                                                                                               : CODE_TYPE::NONE;
    if (type == DEFINE_APP::FILE::RESOURCE_TYPE::IMAGE || type == DEFINE_APP::FILE::RESOURCE_TYPE::MUSIC_JSON)
        isMemoryCash = true;
}

void ResourceAccess::BaseSetting() {
    Access::BaseSetting();
    timeOut = static_cast<float>(DEFINE_APP::ACCESS::TIME_OUT_RESOURCE);
    isCash = true;
}

// A result of 0 means either that the file is unlisted or that the list could not be loaded yet.
int64_t ResourceAccess::fileSize() const {
    auto row = ResourceDataPack::instance().GetResourceFileOne(fileName);
    return row ? row->fileSize() : 0;
}

// Only the address gets the hashed name. fileName keeps the plain one, which the list and checksum
// lookups need.
std::string ResourceAccess::serverUrl() const { return serverPath + FileManager::HashFilename(fileName, false); }

std::string ResourceAccess::GetWWWUrl() {
    // Stays true when the setting cannot be read. On a CDN the bare file address is used;
    // otherwise Access builds the request address.
    bool cdn = true;
    try {
        cdn = DEFINE_APP::ACCESS::serverPathSetting().isCDNServer;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("no server setting: the content address is taken as a CDN one", e,
                             AppDebug::LogType::File);
    }
    if (cdn) {
        debugLogUrl = serverUrl();
        return debugLogUrl;
    }
    return Access::GetWWWUrl();
}

// A request without a download handler is checked as zero bytes.
bool ResourceAccess::CheckData(WebRequest& www) {
    auto span = www.downloadHandler() ? www.downloadHandler()->GetData() : std::span<const uint8_t>();
    AccessBytes bytes(span.begin(), span.end());
    // Received bytes are hashed themselves: the entry of an earlier stored
    // copy says nothing about them.
    return FileManager::instance().CheckSumReceived(fileName, bytes);
}

bool ResourceAccess::CheckData(const AccessBytes& bytes, const std::optional<std::string>&) {
    return FileManager::instance().CheckSum(fileName, bytes);
}

void ResourceAccess::OnSuccess() {
    // The cast back to the derived type relies on the object being owned by a shared_ptr, so
    // instances have to come from Create.
    if (resourceAccessSuccess)
        resourceAccessSuccess(std::static_pointer_cast<ResourceAccess>(shared_from_this()), result());
}

// These three failures share one fixed message for the player; other states keep the text of
// Access.
std::string ResourceAccess::errMsg() const {
    switch (resultStatus) {
        case ResultStatus::ErrorSystem:
        case ResultStatus::ErrorWww:
        case ResultStatus::ErrorResult: return ERROR_MESSAGE;
        default: return Access::errMsg();
    }
}

// The parent gets an empty success callback because the OnSuccess override below never calls it;
// accessSuccess takes its place.
TextAccess::TextAccess(const std::string& fileName, TextCallback success, Callback giveup)
    : ResourceAccess(DEFINE_APP::FILE::RESOURCE_TYPE::TEXT, fileName, {}, std::move(giveup), false, false),
      accessSuccess(std::move(success)) {}

std::shared_ptr<TextAccess> TextAccess::Create(const std::string& fileName, TextCallback success, Callback giveup) {
    return Access::Make<TextAccess>(fileName, std::move(success), std::move(giveup));
}

void TextAccess::OnSuccess() {
    if (!accessSuccess) return;
    const AccessBytes& b = result();
    // The bytes are copied one to one, with no conversion or validity check, and zero bytes do not
    // cut the text short.
    accessSuccess(std::static_pointer_cast<TextAccess>(shared_from_this()), std::string(b.begin(), b.end()));
}
