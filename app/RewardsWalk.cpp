/*
 * Takes a TouchWalk from home through the presents, one exchange, the item list and the missions,
 * following a table of screen names and the button to touch on each. CurrentScreen supplies those
 * names from the current panel and the top modal, and leaves the rest of the home panel's screens
 * to MenusWalk. The names in the table must match what it returns; an empty string means no known
 * screen.
 */
#include "app/RewardsWalk.h"

#include <vector>

#include "app/MenusWalk.h"
#include "events/exchange/ExchangeShop.h"
#include "events/items/ItemList.h"
#include "events/mission/Mission.h"
#include "events/present/PresentBox.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"

namespace {

// clang-format off
const std::vector<TouchWalk::Move> kMoves = {
    {"home", "BtnPresent"},
    {"present", "BtnClose"},
    {"home", "BtnSidebarOpen"},
    {"home-sidebar", "BtnExchange"},
    {"exchange", "BtnBuy"},
    {"exchange-confirm", "BtnDone"},
    {"exchange-result", "BtnCancel"},
    {"exchange", "BtnBack"},
    {"home", "BtnSidebarOpen"},
    {"home-sidebar", "BtnMenu"},
    {"menu", "BtnItem"},
    {"item-list-0", "Tab4"},
    {"item-list-4", "BtnBack"},
    {"home", "BtnMission"},
    {"missions", "BtnAllReceive"},
    {"missions-received", nullptr},
};
// clang-format on

bool Shown(ModalController* top) {
    return top != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation();
}

}  // namespace

namespace RewardsWalk {

std::string CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->isNavigating()) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    // A modal still opening or animating also hides the name of the panel under it, so the page is
    // not taken for free to touch.
    if (top != nullptr && !Shown(top)) return "";
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::MISSION_TOP:
            if (top == nullptr) return "missions";
            return dynamic_cast<MissionReceiveModalController*>(top) ? "missions-received" : "";
        case DEFINE_APP::PANEL_ID::EXCHANGE_SHOP:
            if (top == nullptr) return "exchange";
            // Any modal over the shop other than the confirmation is read as the result.
            return dynamic_cast<ExchangeConfirmModalController*>(top) ? "exchange-confirm" : "exchange-result";
        case DEFINE_APP::PANEL_ID::MENU_ITEM_LIST: {
            auto* list = page->GetCurrentPanelCtrl<ItemListPanelController>();
            if (list == nullptr || top != nullptr) return "";
            // The tab's number is part of the name, so the touch on Tab4 shows as a change from
            // "item-list-0" to "item-list-4".
            return "item-list-" + std::to_string(static_cast<int>(list->nowTab));
        }
        case DEFINE_APP::PANEL_ID::HOME_TOP:
            // With no modal the cast gives null, and plain home goes on to MenusWalk.
            if (dynamic_cast<PresentBoxModalController*>(top)) return "present";
            return MenusWalk::CurrentScreen();
        default: return "";
    }
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    // The last member of the script is empty: there is no opening action, and the walk begins on
    // home.
    return std::make_unique<TouchWalk>(
        engine, output, screenshotDir, 60,
        TouchWalk::Script{
            "rewards", "went through the rewards screens", "rewards walk", kMoves, CurrentScreen, {}, {}});
}

}  // namespace RewardsWalk
