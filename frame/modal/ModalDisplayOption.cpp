/*
 * Turns a request for a modal into an option with complete maps, and runs its buttons when they
 * are pressed. Make creates the option, then Setup builds the default buttons and fills the gaps
 * in the maps; the controller attaches itself later through SetController. An auto-hide press
 * travels from the button to the option to the controller, and the button's action runs on the way
 * back, after the hide.
 */
#include "frame/modal/ModalDisplayOption.h"

#include <utility>

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalController.h"

void BtnOption::Done() {
    if (action) action();
}

// The base gets an empty action because Done is overridden to run modalAct; a function stored in
// the inherited action is not run by it.
ModalBtnOption::ModalBtnOption(std::string name, DEFINE_APP::SE_ID seId, ModalAction modalAct, bool isAutoHide)
    : BtnOption(std::move(name), seId, {}), modalAct(std::move(modalAct)), isAutoHide(isAutoHide) {}

void ModalBtnOption::CallModalAction() {
    // The lock gives null when the option is gone or was never linked, so a modal action must
    // accept a null option.
    if (modalAct) modalAct(modalDispOpt.lock());
}

void ModalBtnOption::Done() {
    if (!isAutoHide) {
        CallModalAction();
        return;
    }
    std::shared_ptr<ModalDisplayOption> option = modalDispOpt.lock();
    // The closure waits until the modal has closed, when this button may no longer exist, so it
    // holds a copy of the action and not this. The option is held weakly so that the waiting
    // callback does not keep it alive.
    ModalAction act = modalAct;
    if (option) {
        std::weak_ptr<ModalDisplayOption> weak = option;
        option->HideModal([act, weak] {
            if (act) act(weak.lock());
        });
        return;
    }
    if (SceneMonoManager* scene = AppMgrs::scene()) {
        scene->HideModalAll([act] {
            if (act) act(nullptr);
        });
    } else if (act) {
        act(nullptr);
    }
}

const char* BtnTypeName(BTN_TYPE type) {
    switch (type) {
        case BTN_TYPE::CANCEL: return "CANCEL";
        case BTN_TYPE::DONE: return "DONE";
        case BTN_TYPE::CURTAIN: return "CURTAIN";
        case BTN_TYPE::NONE: return "NONE";
    }
    return "?";
}

ModalDisplayOption::ModalDisplayOption(std::string prefabPath) : modalPrefabPath_(std::move(prefabPath)) {}

namespace {
std::shared_ptr<ModalBtnOption> DefaultButton(BTN_TYPE type) {
    // The default buttons are auto-hide, so Done has hidden the modal before this runs; it does
    // the hiding itself only when isAutoHide is switched off.
    auto hideOwn = [](const std::shared_ptr<ModalDisplayOption>& option) {
        if (option) option->HideModal();
    };
    switch (type) {
        case BTN_TYPE::DONE: return std::make_shared<ModalBtnOption>("決定", DEFINE_APP::SE_ID::DONE, hideOwn, true);
        case BTN_TYPE::CANCEL:
        case BTN_TYPE::CURTAIN:
            return std::make_shared<ModalBtnOption>("閉じる", DEFINE_APP::SE_ID::CANCEL, hideOwn, true);
        case BTN_TYPE::NONE: return std::make_shared<ModalBtnOption>("なし", DEFINE_APP::SE_ID::NONE, hideOwn, true);
    }
    return nullptr;
}
}  // namespace

void ModalDisplayOption::Setup(std::shared_ptr<ModalOptionMap> givenOption, std::shared_ptr<ModalBtnMap> givenAction) {
    // shared_from_this needs an owning shared_ptr, so this cannot run in the constructor; Make
    // calls it afterwards.
    auto self = std::static_pointer_cast<ModalDisplayOption>(shared_from_this());
    for (BTN_TYPE t : {BTN_TYPE::DONE, BTN_TYPE::CANCEL, BTN_TYPE::CURTAIN, BTN_TYPE::NONE}) {
        auto b = DefaultButton(t);
        b->SetModalDisplayOption(self);
        modalBtnOptionDic[t] = b;
    }
    if (givenOption == nullptr && givenAction == nullptr) {
        // The path forms: no keys (the template's texts stay), all defaults.
        option = std::make_shared<ModalOptionMap>();
        // A new map with the same button objects: adding an entry to one map leaves the other
        // alone, but changing a button shows in both.
        action = std::make_shared<ModalBtnMap>(modalBtnOptionDic);
        return;
    }
    option = givenOption ? std::move(givenOption) : std::make_shared<ModalOptionMap>();
    action = givenAction ? std::move(givenAction) : std::make_shared<ModalBtnMap>();
    // Blank texts replace those of the template, and an empty title makes CommonModalController
    // hide its title decoration.
    for (const char* key : {"title", "message"})
        if (option->find(key) == option->end()) (*option)[key] = std::string();
    // With CANCEL and CURTAIN given, for example, DONE and NONE are added. The caller's map is
    // changed in place, so a map used again for a second option already holds the first one's
    // defaults and keeps them.
    for (const auto& [type, button] : modalBtnOptionDic)
        if (action->find(type) == action->end()) (*action)[type] = button;
}

std::shared_ptr<ModalDisplayOption> ModalDisplayOption::Make(std::string prefabPath) {
    return Make(std::move(prefabPath), MODAL_TYPE::NORMAL);
}

std::shared_ptr<ModalDisplayOption> ModalDisplayOption::Make(std::string prefabPath, bool isSystemModal) {
    return Make(std::move(prefabPath), isSystemModal ? MODAL_TYPE::SYSTEM : MODAL_TYPE::MENU);
}

std::shared_ptr<ModalDisplayOption> ModalDisplayOption::Make(std::string prefabPath, MODAL_TYPE modalType) {
    // std::make_shared cannot reach the protected constructor, hence the plain new.
    std::shared_ptr<ModalDisplayOption> o(new ModalDisplayOption(std::move(prefabPath)));
    o->modalType = modalType;
    o->Setup(nullptr, nullptr);
    return o;
}

std::shared_ptr<ModalDisplayOption> ModalDisplayOption::Make(std::string prefabPath,
                                                             std::shared_ptr<ModalOptionMap> option,
                                                             std::shared_ptr<ModalBtnMap> action,
                                                             MODAL_TYPE modalType) {
    std::shared_ptr<ModalDisplayOption> o(new ModalDisplayOption(std::move(prefabPath)));
    o->modalType = modalType;
    // Empty maps keep Setup out of its path branch: null maps here give a blank title and message,
    // while Make(prefabPath) leaves the template's texts.
    if (!option) option = std::make_shared<ModalOptionMap>();
    if (!action) action = std::make_shared<ModalBtnMap>();
    o->Setup(std::move(option), std::move(action));
    return o;
}

void ModalDisplayOption::HideModal(std::function<void()> cb) {
    ModalController* ctrl = modalCtrl.Get();
    if (ctrl == nullptr) return;
    ctrl->HideModal(std::move(cb));
}

void ModalDisplayOption::SetController(ModalController* ctrl) { modalCtrl = ctrl; }

const std::string* ModalDisplayOption::GetString(const std::string& key) const {
    auto it = option->find(key);
    if (it == option->end()) return nullptr;
    // The pointer leads into the map itself and holds only until that key is overwritten or
    // erased.
    return std::get_if<std::string>(&it->second);
}

std::optional<int32_t> ModalDisplayOption::GetInt(const std::string& key) const {
    auto it = option->find(key);
    if (it == option->end()) return std::nullopt;
    // Kinds are not converted: a font size stored as the string "24" reads as absent, and the
    // label keeps its size.
    if (const int32_t* v = std::get_if<int32_t>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<bool> ModalDisplayOption::GetBool(const std::string& key) const {
    auto it = option->find(key);
    if (it == option->end()) return std::nullopt;
    if (const bool* v = std::get_if<bool>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<Color> ModalDisplayOption::GetColor(const std::string& key) const {
    auto it = option->find(key);
    if (it == option->end()) return std::nullopt;
    if (const Color* v = std::get_if<Color>(&it->second)) return *v;
    return std::nullopt;
}
