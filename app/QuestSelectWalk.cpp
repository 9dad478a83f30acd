/*
 * Describes the quest selection walk to TouchWalk, from home through the map, the quest list and
 * the stamina modals. CurrentScreen names what is on top, the table of moves says what to touch
 * there, Target finds that object, and MapStill tells whether the map has come to rest. The names
 * in the table and those returned by CurrentScreen have to agree.
 */
#include "app/QuestSelectWalk.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestSelectViews.h"
#include "quest/select/StaminaRecovery.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Each step is pictured under its own name: the map stays the map while it
// is dragged and switched.
const std::vector<TouchWalk::Move> kMoves = {{"home", "BtnQuest", false, "home"},
                                             {"quest-map", "MapImage", false, "map", {144, -48}},
                                             {"quest-map", "QuestSpot", false, "map-dragged"},
                                             {"quest-list", "BtnDown", false, "list"},
                                             {"quest-list", "BtnAppearItemList", false, "list-stage-down"},
                                             {"quest-appear-items", "BtnCancel", false, "appear-items"},
                                             {"quest-list", "BtnBack", false, "list-again"},
                                             {"quest-map", "BtnSwitch", false, "map-closed"},
                                             {"quest-map", "BtnStaminaRecovery", false, "extra-area"},
                                             {"stamina-select", "BtnUseItem", false, "stamina-select", {}, 2},
                                             {"stamina-confirm", "BtnDone", false, "stamina-confirm"},
                                             {"quest-map", "BtnStaminaRecovery", false, "recovered"},
                                             {"stamina-select", "BtnCancel", false, "stamina-select-again"},
                                             {"quest-map", nullptr, false, "done"}};

// The first active object whose name starts with `prefix` and that a player
// could press (a switched-off button is passed over).
SceneObject* FindActive(SceneObject* root, std::string_view prefix) {
    // An inactive object ends the search of its whole branch, so nothing beneath it can be
    // returned.
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    if (root->name().rfind(prefix, 0) == 0) {
        const auto* button = root->GetComponent<ButtonComponent>();
        // An object without a button component is accepted as it is. A switched-off button is not
        // returned, but the search goes on into its children and then its siblings.
        if (button == nullptr || button->GetEnabled()) return root;
    }
    // Depth first, in child order: a parent that matches wins over its children, and the first of
    // several "QuestSpot" objects is the one touched.
    for (SceneObject* child : root->children())
        if (SceneObject* hit = FindActive(child, prefix)) return hit;
    return nullptr;
}

// The object to touch: inside the top modal when one is open, else on the
// page (the header and footer included).
SceneObject* Target(std::string_view name) {
    ModalMonoManager* modals = AppMgrs::modal();
    // A modal that holds no match does not end the search; it goes on from the scene's root.
    if (ModalController* top = modals ? modals->topModal() : nullptr)
        if (SceneObject* hit = FindActive(top->object(), name)) return hit;
    SceneMonoManager* scene = AppMgrs::scene();
    return FindActive(scene ? scene->object() : nullptr, name);
}

// The map still glides after a drag.
bool MapStill() {
    PageMonoManager* page = AppMgrs::page();
    auto* map = page ? page->GetCurrentPanelCtrl<QuestAreaPanelController>() : nullptr;
    // True when the map is at rest, and also when the current panel is not the map, so that home
    // does not wait for it.
    return map == nullptr || !map->isMoving;
}

}  // namespace

namespace QuestSelectWalk {

std::string CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    if (top != nullptr) {
        // A modal is named only once it has fully appeared. Until then the result is "", even
        // though the map beneath it may be ready.
        if (top->baseStatus != BASE_STATUS::DID_APPEAR) return "";
        if (dynamic_cast<QuestAppearItemListModalController*>(top)) return "quest-appear-items";
        if (dynamic_cast<StaminaRecoverySelectModalController*>(top)) return "stamina-select";
        if (dynamic_cast<StaminaRecoveryConfirmationModalController*>(top)) return "stamina-confirm";
        return "";
    }
    if (page->currentPanelId() == DEFINE_APP::PANEL_ID::HOME_TOP) return "home";
    auto* map = page->GetCurrentPanelCtrl<QuestAreaPanelController>();
    if (map == nullptr || map->baseStatus != BASE_STATUS::DID_APPEAR) return "";
    // The quest list is a state of the map panel and not a panel of its own, so this flag alone
    // separates the two names. Closing the list with its back button therefore leads to
    // "quest-map" again.
    return map->isQuestSelectOpen ? "quest-list" : "quest-map";
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    TouchWalk::Script script{
        "quest-select", "went through the quest selection", "quest selection walk", kMoves, CurrentScreen, MapStill};
    // The remaining fields are set by name and must be in place before the script is moved into
    // the walk below. Target is needed here because it matches by the beginning of a name and
    // passes over buttons that are switched off.
    script.find = Target;
    script.stepOnAct = true;
    script.actPauseFrames = 40;
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 60, std::move(script));
}

}  // namespace QuestSelectWalk
