#pragma once
// The display options that open the quest run's battle panel and its menu
// modal. Both carry the run's model, which the board panel's option owns.

#include <functional>
#include <memory>
#include <vector>

#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/DisplayOption.h"

class QuestContext;

class QuestBattlePanelDisplayOption : public PanelDisplayOption {
public:
    // `context` may be a model no shared owner holds (a test's): the option
    // then carries none.
    QuestBattlePanelDisplayOption(QuestContext* context, std::vector<int32_t> questEnemyIds, bool isBoss);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_BATTLE; }
    bool isHighFrameRate() const override { return true; }
    bool isCreate2DCamera() const override { return false; }

    std::shared_ptr<QuestContext> questContext;
    std::vector<int32_t> questEnemyIds;
    bool isBoss = false;
};

class QuestMenuModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/QuestMenuModal";
    static std::shared_ptr<QuestMenuModalDisplayOption> Make(QuestContext* context, std::function<void()> onSetting,
                                                             std::function<void()> onRetire);

    std::shared_ptr<QuestContext> questContext;
    std::function<void()> settingAction;
    std::function<void()> retireAction;

protected:
    QuestMenuModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};
