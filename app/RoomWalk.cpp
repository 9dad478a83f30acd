#include "app/RoomWalk.h"

#include <vector>

#include "app/MenusWalk.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPage.h"
#include "room/space/RoomContext.h"

namespace {

// clang-format off
const std::vector<TouchWalk::Move> kMoves = {
    {"home", "BtnRoom"},
    {"room", "BtnOpen"},
    {"room-menu", "BtnClose"},
    {"room", "BtnBack"},
    {"home", nullptr},
};
// clang-format on

}  // namespace

namespace RoomWalk {

std::string CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->isNavigating()) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals != nullptr && modals->topModal() != nullptr) return "";
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::ROOM: {
            auto* room = page->GetCurrentPanelCtrl<RoomPanelController>();
            if (room == nullptr || !room->context().isLaunched || room->isPanelBusy()) return "";
            RoomMainMenu* menu = room->mainMenu.Get();
            if (menu == nullptr || menu->isProcess()) return "";
            if (menu->isFullScreenMode()) return "room-full";
            return menu->isOpen() ? "room-menu" : "room";
        }
        case DEFINE_APP::PANEL_ID::HOME_TOP: return MenusWalk::CurrentScreen();
        default: return "";
    }
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    return std::make_unique<TouchWalk>(
        engine, output, screenshotDir, 60,
        TouchWalk::Script{"room", "went through the room", "room walk", kMoves, CurrentScreen, {}, {}});
}

}  // namespace RoomWalk
