#include "app/RoomWalk.h"

#include <vector>

#include "app/MenusWalk.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPage.h"
#include "room/life/RoomShopItemModal.h"
#include "room/life/RoomStorageItemModal.h"
#include "room/space/RoomContext.h"

namespace {

// clang-format off
const std::vector<TouchWalk::Move> kMoves = {
    {"home", "BtnRoom"},
    {"room", "BtnOpen"},
    {"room-menu", "BtnShop"},
    {"room-shop", "BtnClose"},
    {"room", "BtnOpen"},
    {"room-menu", "BtnStorage"},
    {"room-storage", "BtnBack"},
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
    if (ModalController* top = modals != nullptr ? modals->topModal() : nullptr) {
        if (top->baseStatus != BASE_STATUS::DID_APPEAR) return "";
        if (dynamic_cast<RoomShopItemModalController*>(top) != nullptr) return "room-shop";
        if (dynamic_cast<RoomStorageItemModalController*>(top) != nullptr) return "room-storage";
        return "";
    }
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
        TouchWalk::Script{"room",
                          "went through the room",
                          "room walk",
                          kMoves,
                          CurrentScreen,
                          {},
                          {},
                          // The shop's and storage's buttons share names with the menu's under them.
                          [](std::string_view name) -> SceneObject* {
                              ModalMonoManager* modals = AppMgrs::modal();
                              if (ModalController* top = modals != nullptr ? modals->topModal() : nullptr)
                                  return TouchWalk::FindActive(top->object(), name, false);
                              return TouchWalk::FindTarget(name);
                          }});
}

}  // namespace RoomWalk
