#pragma once
// Where the sound-file accesses find the cue-sheet binder and the archive
// manager (NetServices' criAtom and criFiles, else the root object's), and
// the parts the client wires into the download sets, the cue-sheet binder and
// the file store.

#include <memory>
#include <string>

class AppCriAtom;
class AppMonoManager;
class CriFileManager;
class IResourceAccessFactory;
class SceneObject;

namespace CriSoundBinding {
AppCriAtom* atom();
CriFileManager* fileManager();

// The access factory of download sets: cue sheets, the sound configuration
// and archives become the binding accesses; every other kind goes to
// `others` (the plain accesses when null).
std::shared_ptr<IResourceAccessFactory> MakeAccessFactory(std::shared_ptr<IResourceAccessFactory> others = nullptr);
// The store's rule of which cue sheets are needed now (for the binder).
bool IsNeedAcb(const std::string& name);
// The store's sound steps: configuration and volumes once its files are
// ready, unbinding everything when it resets.
void InitAudio(const std::string& acfPath);
void ResetBind();

// Builds the archive manager under `parent` and wires it into the root
// object when one is given (AppMgrs::fileCri()).
CriFileManager* CreateFileManager(SceneObject* parent, AppMonoManager* root = nullptr);
}  // namespace CriSoundBinding
