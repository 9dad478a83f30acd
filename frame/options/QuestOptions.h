#pragma once
// Page and panel options of the quest run, quest selection and results, and
// the test battle: their ids and what they read from their parameter trees.
// The run's context and the tutorial's supporter are the quest screens' own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/nav/DisplayOption.h"

class QuestAreaSelectPanelDisplayOption : public PanelDisplayOption {
public:
    QuestAreaSelectPanelDisplayOption() = default;
    // "quest_id", "area_id" (-1 when absent), "new_clear" (true when 1).
    explicit QuestAreaSelectPanelDisplayOption(const AppDataPtr& param);
    QuestAreaSelectPanelDisplayOption(int32_t questId, int32_t areaId, bool isNewClear)
        : questId(questId), areaId(areaId), isNewClear(isNewClear) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_AREA; }

    int32_t questId = -1;
    int32_t areaId = -1;
    bool isNewClear = false;
};

class QuestDeckSelectPanelDisplayOption : public PanelDisplayOption {
public:
    QuestDeckSelectPanelDisplayOption() = default;
    // "quest_id" (-1 when absent).
    explicit QuestDeckSelectPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_DECK_SELECT; }

    int32_t questId = -1;
};

class QuestMainPanelDisplayOption : public PanelDisplayOption {
public:
    QuestMainPanelDisplayOption() = default;
    // With "quest_data" the tree is the run's resume data; otherwise
    // "quest_id" (0), "deck_id" (1), "support_data" and "event_id" (-1).
    explicit QuestMainPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_MAIN; }

    AppDataPtr resumeData;
    int32_t questId = 0;
    int32_t deckId = 1;
    AppDataPtr supportData;
    int32_t eventId = -1;
};

class QuestResultPanelDisplayOption : public PanelDisplayOption {
public:
    QuestResultPanelDisplayOption() = default;
    explicit QuestResultPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_RESULT; }
};

class QuestPageDisplayOption : public PageDisplayOption {
public:
    QuestPageDisplayOption() = default;
    // Resumes a run (a QuestMainPanelDisplayOption) when the tree has
    // "quest_data", else opens the area selection.
    explicit QuestPageDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::QUEST; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return _firstPnlDispOpt; }

    std::shared_ptr<PanelDisplayOption> _firstPnlDispOpt;
};

class QuestDummyPanelDisplayOption : public PanelDisplayOption {
public:
    QuestDummyPanelDisplayOption() = default;
    explicit QuestDummyPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_DUMMY; }
};

class QuestDummyPageDisplayOption : public PageDisplayOption {
public:
    QuestDummyPageDisplayOption() = default;
    explicit QuestDummyPageDisplayOption(const AppDataPtr& /*param*/) {}
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::QUEST_DUMMY; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<QuestDummyPanelDisplayOption>();
    }
};

class TestBattlePanelDisplayOption : public PanelDisplayOption {
public:
    static constexpr int32_t TEST_MODE_FIRST = 0;

    TestBattlePanelDisplayOption() = default;
    // Only for the first test mode: "enemy_ids" (ints joined by ","),
    // "state", "is_boss" (true when 1), "max_round", and the four
    // "enemy_up_*" factors (1 when absent).
    explicit TestBattlePanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::TEST_BATTLE; }

    int32_t testMode = -1;
    std::vector<int32_t> enemyIds;
    int32_t state = 0;
    bool isBoss = false;
    int32_t maxRound = 0;
    float enemyUpHp = 1;
    float enemyUpAtk = 1;
    float enemyUpDef = 1;
    float enemyUpSpd = 1;
};
