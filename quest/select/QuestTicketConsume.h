#pragma once
// The ticket consume modal: what a run on a special spot or a quest skip
// will spend (a free play of the day or a special ticket, the skip ticket,
// stamina), with the question and the confirm button that runs the caller's
// action.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/core/PrefabBehaviour.h"
#include "quest/select/QuestStartRules.h"

class ItemInfoView;
class SceneObject;
class TemplateRegistry;
class Text;

class QuestTicketConsumeModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/QuestTicketConsumeModal";
    static std::shared_ptr<QuestTicketConsumeModalDisplayOption> Make(int32_t questId, int32_t spotFreeCount,
                                                                      std::function<void()> success, bool isSkip);
    int32_t selectQuestId = 0;
    int32_t selectSpotFreeCount = 0;
    std::function<void()> successCallBack;
    bool isQuestSkip = false;

private:
    QuestTicketConsumeModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// One ticket the run uses: its picture and name.
class QuestTicketItemDataView : public PrefabBehaviour {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Quest/QuestTicketItemDataView";
    Handle<ItemInfoView> itemInfoView;
    Handle<Text> txtName;
    void Init(const ItemInfo& item, const std::string& name);
};

class QuestTicketConsumeModalController : public ModalController {
public:
    Handle<SceneObject> trItemParent;
    Handle<Text> txtConsumeDescription;
    Handle<Text> txtChallengeDescription;
    Handle<Text> txtStaminaBefore;
    Handle<Text> txtStaminaAfter;
    Handle<Text> txtSkipTicketTitle;
    Handle<Text> txtSkipTicketBefore;
    Handle<Text> txtSkipTicketAfter;
    Handle<Text> txtExtraTicketTitle;
    Handle<Text> txtExtraTicketBefore;
    Handle<Text> txtExtraTicketAfter;
    Handle<Text> txtFreeCountBefore;
    Handle<Text> txtFreeCountAfter;
    Handle<SceneObject> objQuestSkipTicket;
    Handle<SceneObject> objExtraQuestTicket;
    Handle<SceneObject> objExtraQuestFreeCount;

    int32_t selectQuestId = 0;
    int32_t selectSpotFreeCount = 0;
    QuestStartRules::TicketPlan plan;
    std::string strConsumeDescription;
    std::vector<Handle<QuestTicketItemDataView>> itemRows;

protected:
    void ViewActionWillAppear() override;
};

namespace QuestTicketConsumeTemplates {
void Register(TemplateRegistry& templates);
}  // namespace QuestTicketConsumeTemplates
