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
    std::vector<std::string> keep(DEFINE_APP::FILE::DELETE_LOCAL_DATA.begin(), DEFINE_APP::FILE::DELETE_LOCAL_DATA.end());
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

void CustomLoadingProgressView::Init(const IAccessProgress* source) {
    txtNowLoading = std::string(TXT_NOW_LOADING) + nowLoadingDotTxt;
    accessProgress_ = source;
    elapsed_ = 0;
}

bool CustomLoadingProgressView::isAccessProgress() const {
    return accessProgress_ && accessProgress_->totalCount() >= multiAccessMinCount;
}

void CustomLoadingProgressView::UpdateView(double deltaSeconds) {
    bool show = isAccessProgress();
    if (objAccessProgressWrapActive != show) objAccessProgressWrapActive = show;
    if (!show) return;
    elapsed_ += deltaSeconds;
    if (elapsed_ > 1.0) {
        elapsed_ = 0;
        nowLoadingDotTxt += ".";
        if (nowLoadingDotTxt.size() >= 4) nowLoadingDotTxt = ".";
        txtNowLoading = std::string(TXT_NOW_LOADING) + nowLoadingDotTxt;
    }
    int32_t total = accessProgress_->totalCount();
    int32_t done = accessProgress_->finishCount();
    int32_t current = std::min(total, done + 1);
    txtCount = Format("{0}/{1}", current, total);
    txtPercent = Format("({0:f1}%)", accessProgress_->progressTotal() * 100.0f);
    barValue = accessProgress_->progressTotal();
}
