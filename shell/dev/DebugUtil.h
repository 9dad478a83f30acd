#pragma once
// The common switch of the debug controls and the scene-start hook: the
// parts of the developer tools that every build has. The switch is off in
// this application, so debug buttons and drop-downs hide themselves and the
// developer menu never shows; the tools themselves (shell/dev/tools) exist
// only in development builds.

#include <cstdint>

#include "engine/core/Component.h"

class Image;
class SceneObject;
class Text;

namespace DebugUtil {

// The players a debug control is meant for.
enum class USER_STATUS : int32_t { ALL = 0, LOGINED = 1, ONLY_TUTORIAL = 2, ONLY_TUTORIAL_END = 3 };

// Whether a control for `status` shows: false for every status.
constexpr bool IsEnableObject(USER_STATUS /*status*/) { return false; }
// Hides and destroys `obj`; answers whether it stays (false).
bool SetActiveObject(SceneObject* obj, USER_STATUS status);
// The debug view makers: nothing is made.
inline void SetDebugDefaultUiMaterial(SceneObject* /*obj*/) {}
inline SceneObject* CreateDebugObject(SceneObject* /*parent*/) { return nullptr; }
inline Image* CreateDebugImage(SceneObject* /*parent*/) { return nullptr; }
inline Text* CreateDebugText(SceneObject* /*parent*/) { return nullptr; }

}  // namespace DebugUtil

// Placed on debug scenes; does nothing. Its static hook is what the scene
// root calls at its start.
class DebugLogic : public Component {
public:
    static void OnSceneStart() {}
};
