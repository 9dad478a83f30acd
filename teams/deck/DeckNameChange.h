#pragma once
// The team name modal: an input of at most 8 characters (the shared input
// filter refuses what a name cannot hold), confirmed only when not empty;
// its done button hands the name to the caller.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class InputField;
class ModalButton;

class DeckNameChangeModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/DeckNameChangeModal";
    static std::shared_ptr<DeckNameChangeModalDisplayOption> Make(std::string deckName,
                                                                  std::function<void(const std::string&)> onCallBack);
    std::function<void(const std::string&)> onCallBack;
    std::string deckName;
    // The text as the input holds it (the done button hands it over after the
    // modal has closed).
    std::string inputName;

protected:
    DeckNameChangeModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class DeckNameChangeModalController : public ModalController {
public:
    static constexpr int32_t kNameLimit = 8;

    Handle<InputField> inputField;
    Handle<ModalButton> doneButton;

    void ViewActionPrep() override;
    void RefreshDone();

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckNameChangeModalController)

private:
    bool prepared_ = false;
};
