/*
 * Deletes the cached files step by step as a coroutine, so that the frames keep running meanwhile.
 * DeleteStartIE waits for DeleteRunIE, which collects the whole list first, deletes along it and
 * ends in DeleteCompletion, where the file store is reset before the app reboots.
 */
#include "frame/cache/CacheFileMonoManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"

namespace fs = std::filesystem;

std::vector<std::string> CacheFileMonoManager::ListCacheFiles(const std::string& tempRoot) {
    std::vector<std::string> out;
    std::error_code ec;
    if (tempRoot.empty() || !fs::is_directory(tempRoot, ec)) return out;
    for (const auto& top : fs::directory_iterator(tempRoot, ec)) {
        // is_directory follows links, so a linked directory has to be ruled out separately.
        if (!top.is_directory(ec) || top.is_symlink(ec)) continue;
        // Applies to the top level only; a directory of that name further down is listed.
        if (top.path().filename() == "Snapshots") continue;
        // Links are not followed: nothing outside the temp root is listed.
        for (auto it = fs::recursive_directory_iterator(top.path(), fs::directory_options::none, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (it->is_regular_file(ec) && !it->is_symlink(ec))
                out.push_back(fs::relative(it->path(), tempRoot, ec).generic_string());
        }
    }
    // Directory iteration has no defined order; sorting makes it repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

Routine CacheFileMonoManager::DeleteStartIE() {
    Routine run = DeleteRunIE();
    co_await std::move(run);
}

Routine CacheFileMonoManager::DeleteRunIE() {
    IAppFileStore& file = *FrameServices::Get().file;
    const std::string root = file.tempRoot();
    // Collected before the first delete, so no directory is being walked while its files
    // disappear.
    std::vector<std::string> files = ListCacheFiles(root);
    for (const std::string& rel : files) {
        // Just the last part of the path is compared, so the two databases are kept at any depth.
        const std::string name = fs::path(rel).filename().string();
        if (name == "user.db" || name == "local.db") {
            AppDebug::Log("ignore deleteFile = " + rel, AppDebug::LogType::Develop);
        } else {
            file.LocalFileDelete(rel);
        }
        co_await NextFrame{};
    }
    file.SaveMd5Value();
    DeleteCompletion();
}

void CacheFileMonoManager::DeleteCompletion() {
    FrameServices::Get().file->ResetFileManager();
    if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
}
