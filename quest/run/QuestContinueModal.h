#pragma once
// The continue offer after the party is wiped out: the price in paid
// crystals, what the player holds now and after paying, the continues left
// when the quest limits them, and a warning when the crystals do not reach.
// Its two buttons are the offer's (QuestContext::Continue): "購入" or
// "コンティニュー", and "キャンセル".
//
// Opened by QuestContext::Continue (the board after a wipe-out, the quest
// battle after a defeat) through this option on the scene's modal stack.

#include <memory>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ModalLabel;
class QuestContext;
class SceneObject;
class TemplateRegistry;

class QuestContinueModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Modal/Quest/QuestContinueModal";
    static constexpr const char* TITLE = "コンティニュー";
    static constexpr const char* MESSAGE = "星環石を使用してコンティニューしますか？";
    // `done` and `cancel` are the two buttons; the run must outlive the modal.
    static std::shared_ptr<QuestContinueModalDisplayOption> Make(QuestContext* questContext,
                                                                 std::shared_ptr<ModalBtnOption> done,
                                                                 std::shared_ptr<ModalBtnOption> cancel);

    QuestContext* questContext = nullptr;

private:
    QuestContinueModalDisplayOption() : ModalDisplayOption(PREFAB_PATH) {}
};

class QuestContinueModalController : public ModalController {
public:
    Handle<ModalLabel> txtBeforeNum;
    Handle<ModalLabel> txtAfterNum;
    Handle<SceneObject> caution;

    // The numbers, the continues left and the warning from the run.
    void InitializeModal();

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(QuestContinueModalController)

protected:
    void ViewActionPrep() override;
};
