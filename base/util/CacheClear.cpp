/*
 * Runs the clearing steps on the host in a fixed order; the modal's button keeps a plain pointer,
 * so the host must outlive the modal.
 */
#include "base/util/CacheClear.h"

#include <filesystem>

void CacheClear(ICacheClearHost& host) {
    host.ResetAppCache();
    const std::filesystem::path root(host.TemporaryRoot());
    for (const std::string& name : host.DeleteLocalDataFolders()) host.DirDelete((root / name).string());
    host.ResetFileManager();
    ICacheClearHost* target = &host;
    host.ShowOneButtonModal(std::string(CacheClearText::TITLE), std::string(CacheClearText::MESSAGE),
                            [target] { target->RebootSplash(); });
}
