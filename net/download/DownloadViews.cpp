/*
 * Carries out the two cache clears against a given host, without any dialog or confirmation, so
 * the caller must have asked first. Both read the same folder list, one as exceptions and the
 * other as targets, and finish with the file manager reset before the reboot.
 */
#include "net/download/DownloadViews.h"

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "base/util/UtilSystem.h"
#include "data/define/DefineAppFile.h"
#include "data/master/MstConfig.h"
#include "data/security/UtilFile.h"
#include "engine/platform/AppFile.h"
#include "net/access/AccessMonoManager.h"

void CacheClearModal::ClearResource(ICacheClearHost& host) {
    host.ResetAppCache();
    std::vector<std::string> keep(DEFINE_APP::FILE::DELETE_LOCAL_DATA.begin(),
                                  DEFINE_APP::FILE::DELETE_LOCAL_DATA.end());
    // Any standard exception from finding or deleting the root is logged here, so the reset and
    // reboot below still happen.
    try {
        std::string root = host.TemporaryRoot();
        if (AppFile::DirectoryExists(root)) UtilFile::DirDelete(root, keep);
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("resource clear: ") + e.what(), "File");
    }
    host.ResetFileManager();
    host.RebootSplash();
}

void CacheClearModal::ClearLocalData(ICacheClearHost& host) {
    host.ResetAppCache();
    std::string root = host.TemporaryRoot();
    for (std::string_view name : DEFINE_APP::FILE::DELETE_LOCAL_DATA) {
        std::string path = DEFINE_APP::FILE::JoinPath(root, name);
        if (!AppFile::DirectoryExists(path)) continue;
        host.DirDelete(path);
    }
    host.ResetFileManager();
    host.RebootSplash();
}
