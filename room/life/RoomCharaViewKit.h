#pragma once
// The drawn parts the room's character and costume modals share: the modal
// root with its veil and window and the title label, and a vertically
// scrolled list whose content grows with its rows.

#include <functional>
#include <memory>
#include <string>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "frame/modal/ModalController.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "teams/chara/CharaModalKit.h"

namespace RoomCharaViewKit {

// The window of a modal whose controller is already on `root`; the title
// label sits `titleY` above the window's centre.
inline SceneObject* Window(ModalController& ctrl, SceneObject* root, float w, float h, float titleY) {
    using namespace CardViewKit;
    Panel("Veil", root, 0, 0, 1200, 750, Color{0, 0, 0, 0.55f}, true);
    SceneObject* window = Panel("Window", root, 0, 0, w, h, kPaper, true)->object();
    auto* title = window->AddComponent<TextModalLabel>();
    title->text = Label("Title", window, 0, titleY, w - 100, 50, "", 28, kInk);
    ctrl.txtTitle = title;
    return window;
}

// A scrolled list centred at (x, y); answers the content its rows go under
// (pinned to the top, its height fitted to the rows' layout).
inline SceneObject* ScrolledList(const char* name, const char* contentName, SceneObject* window, float x, float y,
                                 float w, float h) {
    using namespace CardViewKit;
    SceneObject* view = Box(name, window, x, y, w, h);
    view->AddComponent<RectMask2D>();
    Panel("Catcher", view, 0, 0, w, h, Color{0, 0, 0, 0}, true);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    SceneObject* list = Box(contentName, view, 0, 0, w, h);
    list->rect()->SetPivot({0.5f, 1});
    list->rect()->SetAnchorMin({0.5f, 1});
    list->rect()->SetAnchorMax({0.5f, 1});
    list->rect()->SetAnchoredPosition({0, 0});
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = list->rect();
    return list;
}

// Sends a room request on the plain path (Normal loader, not forced) with
// the user tables it changes asked back; `onSuccess` runs once they are
// merged. Failures are the request layer's (its retry and error dialogs).
inline void SendChange(const char* command, AppValue params, const char* userTables, std::function<void()> onSuccess) {
    auto access =
        ApiAccess::Create(command, std::move(params),
                          [onSuccess = std::move(onSuccess)](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                              if (onSuccess) onSuccess();
                          });
    access->SetUserTableData(userTables);
    AccessMonoManager* queue = AccessMonoManager::Current();
    if (queue == nullptr) {
        AppDebug::LogError(std::string("no request queue; not sent: ") + command);
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

}  // namespace RoomCharaViewKit
