#pragma once
// Where the sound-file accesses find the cue-sheet binder and the archive
// manager (the root object's, through AppMgrs, unless a test or a tool sets
// its own), and the one call that plugs the sound-file binding into the
// download sets and the cue-sheet binder.

#include <memory>

class AppCriAtom;
class AppMonoManager;
class CriFileManager;
class IResourceAccessFactory;
class SceneObject;

namespace CriSoundBinding {
AppCriAtom* atom();
CriFileManager* fileManager();
// Null restores the root object's.
void SetAtom(AppCriAtom* atom);
void SetFileManager(CriFileManager* manager);

// Installs the sound access factory for download sets (cue sheets, the sound
// configuration and archives become the binding accesses; every other kind
// goes to `others`, the plain accesses when null), the store's rule of
// which cue sheets are needed now into the cue-sheet binder, and the store's
// sound steps (configuration and volumes when ready, unbinding on reset).
void Install(std::shared_ptr<IResourceAccessFactory> others = nullptr);

// Builds the archive manager under `parent` and wires it into the root
// object when one is given (AppMgrs::fileCri()).
CriFileManager* CreateFileManager(SceneObject* parent, AppMonoManager* root = nullptr);
}  // namespace CriSoundBinding
