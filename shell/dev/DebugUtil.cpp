/*
 * Removes a debug control's object from the scene when the common switch refuses its user status.
 */
#include "shell/dev/DebugUtil.h"

#include "engine/core/SceneObject.h"

namespace DebugUtil {

bool SetActiveObject(SceneObject* obj, USER_STATUS status) {
    if (IsEnableObject(status)) return true;
    if (obj != nullptr) {
        obj->SetActive(false);
        obj->Destroy();
    }
    return false;
}

}  // namespace DebugUtil
