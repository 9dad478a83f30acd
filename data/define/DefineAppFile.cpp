/*
 * Turns a resource type and a name into the relative path that identifies a stored file, and then
 * into a full path under the temp root. A name is checked while JoinPath puts the type directory
 * in front, may be replaced by its MD5 text, and is then joined to the root. The switches from
 * ACCESS are read on each call, so a change there alters later hashing and code type answers at
 * once. The cached temp root is guarded by a mutex, while the naming tables are built on first use
 * and then only read.
 */
#include "data/define/DefineAppFile.h"

#include <openssl/evp.h>

#include <mutex>
#include <optional>
#include <stdexcept>

#include "base/text/Format.h"
#include "data/define/DefineAppServerType.h"
#include "engine/platform/AppPaths.h"

namespace DEFINE_APP::FILE {

namespace {

std::mutex gTempPathMutex;
// Empty means not computed yet; read or write it only while holding gTempPathMutex.
std::optional<std::string> gTempPath;

// A relative name that stays below the directory it is joined to.
void CheckRelativeName(std::string_view name) {
    // Throws on each use, so the checks below need no return after calling it.
    auto refuse = [&](const char* why) {
        throw std::invalid_argument(std::string("stored file name refused (") + why + "): " + std::string(name));
    };
    // A string_view can carry a NUL, but C file calls stop at it and would open a shorter path
    // than the one checked here.
    if (name.find('\0') != std::string_view::npos) refuse("NUL byte");
    if (!name.empty() && name.front() == '/') refuse("absolute");
    size_t start = 0;
    // Compares whole components, so "a/../b" is refused at its second part while "..a" passes. For
    // "a/b" start goes 0, 2, 4 and the loop ends, as 4 is past the size 3.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") refuse("parent directory");
        start = end + 1;
    }
}

std::string Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    // Each byte gives two digits, high half first, so 0x3f becomes "3f" and the 16 bytes of an MD5
    // become 32 characters.
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0x0f]);
    }
    return out;
}

}  // namespace

const std::map<RESOURCE_TYPE, CODE_TYPE>& RESOURCE_CODE_TYPE() {
    using T = RESOURCE_TYPE;
    static const std::map<T, CODE_TYPE> table = {
        {T::MASTER, CODE_TYPE::AES},      {T::DB, CODE_TYPE::NONE},        {T::IMAGE, CODE_TYPE::AES},
        {T::UNITY_ASSET, CODE_TYPE::AES}, {T::ATLAS_ZIP, CODE_TYPE::NONE}, {T::CRI_CPK, CODE_TYPE::NONE},
        {T::CRI_ACF, CODE_TYPE::NONE},    {T::CRI_ACB, CODE_TYPE::NONE},   {T::CRI_USM, CODE_TYPE::NONE},
        {T::MUSIC_JSON, CODE_TYPE::AES},  {T::MUSIC_CLIP, CODE_TYPE::AES}, {T::TEXT, CODE_TYPE::AES},
        {T::DEV_PATCH, CODE_TYPE::NONE},
    };
    return table;
}

std::string_view GetResourceDir(RESOURCE_TYPE type) {
    // The returned view points at a string literal in the constexpr table, so it stays valid for
    // the whole run.
    for (const auto& [t, dir] : RESOURCE_DIRS)
        if (t == type) return dir;
    throw std::out_of_range("no directory for resource type " + std::to_string(static_cast<int32_t>(type)));
}

CODE_TYPE GetResourceCodeType(RESOURCE_TYPE type) {
    // With encryption off the table is not consulted, so a number that names no type gives NONE
    // here but makes at() throw std::out_of_range when encryption is on.
    if (!ACCESS::GetResourceSwitches().isResourceEncrypted) return CODE_TYPE::NONE;
    return RESOURCE_CODE_TYPE().at(type);
}

RESOURCE_TYPE GetResourceType(std::string_view storedName) {
    // The directories include their "/", so "db/user.db" is DB but "dbx/a" is not. A hashed name
    // has no directory left and therefore falls through to MASTER; ask for the type before
    // hashing.
    for (const auto& [type, dir] : RESOURCE_DIRS)
        if (storedName.substr(0, dir.size()) == dir) return type;
    return RESOURCE_TYPE::MASTER;
}

std::string JoinPath(std::string_view left, std::string_view right) {
    // Only the right part is checked; the left may be absolute, as the temp root is in
    // GetTempPath.
    CheckRelativeName(right);
    std::string out(left);
    if (!out.empty() && out.back() != '/' && !right.empty()) out.push_back('/');
    out.append(right);
    return out;
}

// Returns a copy, because a reference could be left dangling by ResetTempPath once the lock is
// released.
std::string TEMP_PATH() {
    std::lock_guard<std::mutex> lock(gTempPathMutex);
    if (!gTempPath) gTempPath = AppPaths::persistentDataPath() + "/AppTemp/";
    return *gTempPath;
}

// Strings handed out earlier keep the old root; only later TEMP_PATH calls ask AppPaths again.
void ResetTempPath() {
    std::lock_guard<std::mutex> lock(gTempPathMutex);
    gTempPath.reset();
}

std::string TEMPORARY_CACHE_PATH() { return AppPaths::temporaryCachePath(); }

std::string STREAMING_ASSET_PATH() { return AppPaths::builtinDataPath() + "/data"; }

// Built from TEMP_PATH on every call, so it follows a reset without a cache of its own.
std::string PATCH_PATH() { return TEMP_PATH() + "dev_patch/"; }

std::string PATCH_TEMP_PATH() { return PATCH_PATH() + "temp/"; }

// The digest replaces the whole text, directory included, so a hashed file sits directly in the
// temp root and not in a type folder.
std::string HashFilename(std::string_view path, bool isHashed) {
    if (isHashed || !ACCESS::GetResourceSwitches().isResourceNameHash) return std::string(path);
    return Md5Hex(path);
}

std::string GetFilePath(RESOURCE_TYPE type, std::string_view name, bool isHash) {
    // Joining first means a bad name is refused even when the digest would have hidden it.
    std::string path = JoinPath(GetResourceDir(type), name);
    return isHash ? HashFilename(path, false) : path;
}

std::string GetTempPath(RESOURCE_TYPE type, std::string_view name) {
    // For IMAGE and "bg/bg_1.jpg" this gives the root plus "image/bg/bg_1.jpg", or the root plus
    // 32 hex digits when names are hashed.
    return JoinPath(TEMP_PATH(), GetFilePath(type, name, true));
}

std::string GetFilePathDb(std::string_view name, bool isHash) { return GetFilePath(RESOURCE_TYPE::DB, name, isHash); }

std::string GetTempPathDb(std::string_view name) { return GetTempPath(RESOURCE_TYPE::DB, name); }

std::string GetTempPathCriAcb(std::string_view name) { return GetTempPath(RESOURCE_TYPE::CRI_ACB, name); }

std::string GetTempPathCriCpk(std::string_view name) { return GetTempPath(RESOURCE_TYPE::CRI_CPK, name); }

std::string GetTempPathCriAcf() { return GetTempPath(RESOURCE_TYPE::CRI_ACF, FILE_NAME::CRI_ACF); }

std::string GetMasterPath(std::string_view table) {
    // Checked here because GetMasterRootPath appends the result with a plain + and does not go
    // through JoinPath.
    CheckRelativeName(table);
    return std::string(table) + ".json";
}

std::string GetMasterRootDir() { return TEMP_PATH() + "json/"; }

std::string GetMasterRootPath(std::string_view table) { return GetMasterRootDir() + GetMasterPath(table); }

// D6 and D2 pad with zeros, so ACTOR_CHARACTER with 42 and 3 gives
// "actor/000042/actor_base_03.png". The NONE entry is a label and not a path.
const std::map<IMAGE_TYPE, std::string>& FORMAT_IMAGE_NAMES() {
    using T = IMAGE_TYPE;
    static const std::map<T, std::string> table = {
        {T::NONE, "指定なし"},
        {T::BG, "bg/bg_{0}.jpg"},
        {T::ACTOR_CHARACTER, "actor/{0:D6}/actor_base_{1:D2}.png"},
        {T::ITEM, "item/item_{0}_{1}.png"},
        {T::ITEM_SMALL, "item/item_small_{0}_{1}.png"},
        {T::QUEST_ENEMY, "quest_enemy/quest_enemy_{0}.png"},
        {T::CARD_ICON, "card/card_{0}_{1}_icon.png"},
        {T::CARD_STAND_NORMAL, "card/card_{0}_stand_1.png"},
        {T::CARD_STAND_SURPRISE, "card/card_{0}_stand_2.png"},
        {T::CARD_LONG, "card/card_{0}_tanzaku_1.png"},
        {T::CARD_LONG_NAME, "card/card_{0}_tanzaku_2.jpg"},
        {T::CARD_L, "card/card_{0}_{1}_l.jpg"},
        {T::CARD_M, "card/card_{0}_{1}_m.jpg"},
        {T::CARD_S, "card/card_{0}_{1}_s.jpg"},
        {T::CARD_DECK_ICON, "card/card_{0}_deck_icon.png"},
        {T::CARD_DECK, "card/card_{0}_deck.png"},
        {T::CARD_SIGN_M, "card_sign/card_sign_{0:D3}_{1:D2}_m.png"},
        {T::CARD_SIGN_L, "card_sign/card_sign_{0:D3}_{1:D2}_l.png"},
        {T::ROOM_ITEM, "room/thumbnail/{0}.png"},
        {T::CHARA_DECK, "chara/chara_{0:D3}_deck.png"},
        {T::CHARA_NAME, "chara/chara_{0:D3}_name.png"},
        {T::CHARA_DOWNLOAD, "loading/chara_{0:D3}_introduction.jpg"},
        {T::CHARA_COSTUME, "avatar/thumbnail/{0}.png"},
        {T::CHARA_ICON, "chara/chara_{0:D3}_icon.jpg"},
        {T::TUTORIAL_ITEM_DOWNLOAD, "tutorial/loading/item_{0:D3}_introduction.png"},
        {T::TUTORIAL_THUMBNAIL, "tutorial/thumbnail/tutorial_chara_{0:D2}.jpg"},
    };
    return table;
}

namespace FILE_NAME {

const std::map<MOVIE_TYPE, std::vector<std::string>>& CRI_USM_HASH() {
    static const std::map<MOVIE_TYPE, std::vector<std::string>> table = [] {
        std::map<MOVIE_TYPE, std::vector<std::string>> t;
        // The first push creates the list for its type. The numbers run from 01 to 10 here and
        // from 01 to 07 for OPENING, in that order.
        for (int i = 1; i <= 10; ++i) t[MOVIE_TYPE::WORLD].push_back(Format("tutorial_world_{0:D2}.usm", i));
        for (int i = 1; i <= 7; ++i) t[MOVIE_TYPE::OPENING].push_back(Format("tutorial_op_{0:D2}.usm", i));
        return t;
    }();
    return table;
}

const std::vector<MustFile>& MUST_FILES() {
    static const std::vector<MustFile> rows = [] {
        std::vector<MustFile> r;
        // The names are stored unhashed with their directory, as in "cri_acb/se_main.acb".
        for (std::string_view name : {CRI_ACB_PRESET, CRI_ACB_BGM, CRI_ACB_SE})
            r.push_back({RESOURCE_TYPE::CRI_ACB, JoinPath(GetResourceDir(RESOURCE_TYPE::CRI_ACB), name)});
        return r;
    }();
    return rows;
}

}  // namespace FILE_NAME

int32_t ItemPictureId(int32_t itemType, int32_t itemId) {
    // Type 99 is folded into 2 and so lands in the zero group; 9999 is caught in the default
    // branch. Type 5 with id 12 keeps 12.
    switch (itemType == 99 ? 2 : itemType) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 9:
        case 10:
        case 11: return 0;
        default: return itemType == 9999 ? 0 : itemId;
    }
}

std::string GetItemAtlasSpriteName(int32_t itemType, int32_t itemId, bool /*isCrystalSeparation*/) {
    // The 99 to 2 mapping is repeated because ItemPictureId returns only the id: type 99 with id 7
    // gives "item_2_0".
    return Format(FORMAT_ITEM_ATLAS_NAME, itemType == 99 ? 2 : itemType, ItemPictureId(itemType, itemId));
}

std::string GetItemSmallAtlasSpriteName(int32_t itemType, int32_t itemId, bool isCrystalSeparation) {
    // The order matters: ids are zeroed first, then types 1 and 2 are raised to 1 when separated,
    // giving "item_small_1_1" instead of "item_small_1_0". Types 3, 9, 10 and 11 keep their id
    // here, unlike in ItemPictureId, so the two rules are not interchangeable.
    if (itemType == 1 || itemType == 2 || itemType == 4 || itemType == 9999) itemId = 0;
    if (isCrystalSeparation && (itemType == 1 || itemType == 2)) itemId = 1;
    return Format(FORMAT_ITEM_SMALL_ATLAS_NAME, itemType, itemId);
}

}  // namespace DEFINE_APP::FILE
