#pragma once
// Page and panel options of the quest run, quest selection and results, and
// the test battle: their ids and what they read from their parameter trees.
// The run's context and the tutorial's supporter are the quest screens' own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/nav/DisplayOption.h"

class QuestContext;
class SupportUserParamData;

class QuestAreaSelectPanelDisplayOption : public PanelDisplayOption {
public:
    QuestAreaSelectPanelDisplayOption() = default;
    // "quest_id", "area_id" (-1 when absent), "new_clear" (true when 1).
    // Both forms settle the area through the frame's quest-area hook: an
    // area the master lacks becomes the quest's area or the default one.
    explicit QuestAreaSelectPanelDisplayOption(const AppDataPtr& param);
    QuestAreaSelectPanelDisplayOption(int32_t questId, int32_t areaId, bool isNewClear);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_AREA; }

    int32_t questId = -1;
    int32_t areaId = -1;
    bool isNewClear = false;

private:
    void SettleArea();
};

class QuestSupportSelectPanelDisplayOption : public PanelDisplayOption {
public:
    QuestSupportSelectPanelDisplayOption() = default;
    // From a parameter tree the three values stay 0.
    explicit QuestSupportSelectPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    QuestSupportSelectPanelDisplayOption(int32_t questId, int32_t extraSpotFreeCount, int32_t eventId)
        : questId(questId), extraSpotFreeCount(extraSpotFreeCount), eventId(eventId) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_SUPPORT_SELECT; }

    int32_t questId = 0;
    int32_t extraSpotFreeCount = 0;  // free plays left today on a special spot
    int32_t eventId = 0;             // -1: the spot belongs to no open event
};

class QuestDeckSelectPanelDisplayOption : public PanelDisplayOption {
public:
    QuestDeckSelectPanelDisplayOption() = default;
    // "quest_id" (-1 when absent); during the tutorial, with a quest, the
    // supporter the tutorial stored.
    explicit QuestDeckSelectPanelDisplayOption(const AppDataPtr& param);
    QuestDeckSelectPanelDisplayOption(int32_t questId, std::shared_ptr<SupportUserParamData> support,
                                      int32_t extraSpotFreeCount, int32_t eventId)
        : questId(questId),
          supportUserParamData(std::move(support)),
          extraSpotFreeCount(extraSpotFreeCount),
          eventId(eventId) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_DECK_SELECT; }

    int32_t questId = -1;
    std::shared_ptr<SupportUserParamData> supportUserParamData;  // none: no supporter
    int32_t extraSpotFreeCount = 0;
    int32_t eventId = 0;
};

class QuestMainPanelDisplayOption : public PanelDisplayOption {
public:
    QuestMainPanelDisplayOption() = default;
    // A new run around a model the quest selection made.
    explicit QuestMainPanelDisplayOption(std::shared_ptr<QuestContext> context) : questContext(std::move(context)) {}
    // With "quest_data" the tree is the run's suspend record; otherwise
    // "quest_id" (0), "deck_id" (1), "support_data" and "event_id" (-1),
    // from which the board makes the model.
    explicit QuestMainPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_MAIN; }
    bool isHighFrameRate() const override { return true; }
    bool isCreate2DCamera() const override { return false; }

    // The run's model (the quest layer's; none until the board makes one).
    std::shared_ptr<QuestContext> questContext;
    AppDataPtr restoreData;
    int32_t questId = 0;
    int32_t deckId = 1;
    AppDataPtr supportData;
    int32_t eventId = -1;
};

class QuestResultPanelDisplayOption : public PanelDisplayOption {
public:
    QuestResultPanelDisplayOption() = default;
    // From a parameter tree nothing is set.
    explicit QuestResultPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    // The run that was won and the answer of its quest report.
    QuestResultPanelDisplayOption(std::shared_ptr<QuestContext> context, AppDataPtr response)
        : QuestResultPanelDisplayOption(std::move(context), std::move(response), false) {}
    // The finished run with its reply; a skip brings a fresh run model of
    // the quest (the quest layer makes it).
    QuestResultPanelDisplayOption(std::shared_ptr<QuestContext> context, AppDataPtr response, bool isSkip)
        : questContext(std::move(context)), resultResponse(std::move(response)), isSkip(isSkip) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_RESULT; }
    bool isHighFrameRate() const override { return true; }
    bool isAutoSubTutorial() const override { return false; }

    std::shared_ptr<QuestContext> questContext;
    AppDataPtr resultResponse;  // the whole reply
    bool isSkip = false;
};

class QuestPageDisplayOption : public PageDisplayOption {
public:
    QuestPageDisplayOption() = default;
    // Resumes a run (a QuestMainPanelDisplayOption) when the tree has
    // "quest_data", else opens the area selection.
    explicit QuestPageDisplayOption(const AppDataPtr& param);
    // Straight onto the board of a run.
    explicit QuestPageDisplayOption(std::shared_ptr<PanelDisplayOption> first) : _firstPnlDispOpt(std::move(first)) {}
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

// The development battle's parameters ("test_mode=0&enemy_ids=1001,1002&
// max_round=5&enemy_up_hp=2"). They are read only when "test_mode" is
// present; a mode that names no TEST_MODE counts as QUEST. Without it every
// member keeps its default and no battle can be made from the option.
class TestBattlePanelDisplayOption : public PanelDisplayOption {
public:
    enum class TEST_MODE : int32_t { QUEST = 0 };

    TestBattlePanelDisplayOption() = default;
    explicit TestBattlePanelDisplayOption(const AppDataPtr& param);
    // QUEST mode, the multipliers at 1.
    TestBattlePanelDisplayOption(std::vector<int32_t> questEnemyIds, int32_t questState, bool isBoss, int32_t maxRound);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::TEST_BATTLE; }
    bool isHighFrameRate() const override { return true; }
    bool isCreate2DCamera() const override { return false; }

    TEST_MODE testMode = TEST_MODE::QUEST;
    // Quest-enemy ids ("enemy_ids", joined by ","; pieces that are no
    // number are skipped).
    std::vector<int32_t> questEnemyIds;
    int32_t questState = 0;
    bool isBoss = false;  // "is_boss" 1
    int32_t maxRound = 0;
    float enemyUpHp = 1;
    float enemyUpAtk = 1;
    float enemyUpDef = 1;
    float enemyUpSpd = 1;
};
