// The registry entries whose classes live in the server-access layer.

#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/AppStackManager.h"
#include "net/badge/BadgeManager.h"
#include "net/bundle/AssetBundleManager.h"
#include "net/notice/NoticeManager.h"
#include "net/sound/CriFileManager.h"

// Null without a scene root, and also when the handle yields null or a component of another class,
// since dynamic_cast answers null for both. Callers must check.
AccessMonoManager* AppMgrs::access() {
    SceneMonoManager* s = scene();
    return s != nullptr ? dynamic_cast<AccessMonoManager*>(s->accessMgr.Get()) : nullptr;
}

// Looked up again on each call; CriSoundBinding::CreateFileManager fills this handle when it is
// given the root.
CriFileManager* AppMgrs::fileCri() {
    AppMonoManager* a = app();
    return a != nullptr ? dynamic_cast<CriFileManager*>(a->criFileMgr.Get()) : nullptr;
}

AssetBundleManager& AppMgrs::assetBundle() { return AssetBundleManager::instance(); }
NoticeManager& AppMgrs::notice() { return NoticeManager::instance(); }
BadgeManager& AppMgrs::badge() { return BadgeManager::instance(); }
AppStackManager& AppMgrs::stack() { return AppStackManager::instance(); }
