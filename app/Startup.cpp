#include "app/Startup.h"

#include "frame/core/AppMonoManager.h"
#include "frame/sound/AppAudioManager.h"
#include "model/master/front/FrontMasterTables.h"
#include "net/file/FileStoreService.h"
#include "net/movie/MovieDownloads.h"
#include "net/sound/CriSoundBinding.h"

namespace Startup {

void WireSubsystems() {
    FrontMasterTables::InstallPanelLookup();  // panels read their "m_front_panel" rows
    FileStoreService::Install();              // the root's start-up waits for the local file store
    CriSoundBinding::Install();               // cue sheets, the sound configuration, packed archives
    MovieDownloads::Install();
    AppMonoManager::ClearRootExtenders();
    AppMonoManager::AddRootExtender([](AppMonoManager& app, SceneObject* root) {
        AppAudioManager::Create(root, &app);
        CriSoundBinding::CreateFileManager(root, &app);
    });
}

}  // namespace Startup
