/*
 * Turns parameter trees into quest and test battle options. The page option picks its first panel
 * by the presence of "quest_data" and hands that panel the same tree; the panel constructors then
 * read their own keys, with defaults for absent ones. Area and supporter values also depend on the
 * frame's hook and on the tutorial state.
 */
#include "frame/options/QuestOptions.h"

#include "data/tree/ScalarText.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "frame/options/OptionTree.h"

QuestAreaSelectPanelDisplayOption::QuestAreaSelectPanelDisplayOption(const AppDataPtr& param)
    : PanelDisplayOption(param),
      questId(OptionTree::Int(param, "quest_id", -1)),
      areaId(OptionTree::Int(param, "area_id", -1)),
      isNewClear(OptionTree::IsOne(param, "new_clear")) {
    SettleArea();
}

QuestAreaSelectPanelDisplayOption::QuestAreaSelectPanelDisplayOption(int32_t questId, int32_t areaId, bool isNewClear)
    : questId(questId), areaId(areaId), isNewClear(isNewClear) {
    SettleArea();
}

void QuestAreaSelectPanelDisplayOption::SettleArea() {
    // Runs from the constructor bodies because it needs questId and areaId already set; with no
    // hook registered, areaId stays as given.
    if (const auto& settle = FrameServices::Get().settleQuestArea) areaId = settle(questId, areaId);
}

QuestDeckSelectPanelDisplayOption::QuestDeckSelectPanelDisplayOption(const AppDataPtr& param)
    : PanelDisplayOption(param), questId(OptionTree::Int(param, "quest_id", -1)) {
    // -1 means no quest, whether the key was absent or held -1, and then the supporter stays null.
    if (questId != -1 && AppMgrs::tutorial().isTutorial())
        supportUserParamData = AppMgrs::tutorial().supportUserParamData();
}

QuestMainPanelDisplayOption::QuestMainPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {
    // A suspend record is kept whole and nothing else is read from it here: questId, deckId and
    // eventId keep their defaults of 0, 1 and -1.
    if (OptionTree::Has(param, "quest_data")) {
        restoreData = param;
        return;
    }
    questId = OptionTree::Int(param, "quest_id", 0);
    deckId = OptionTree::Int(param, "deck_id", 1);
    if (OptionTree::Has(param, "support_data")) supportData = param->Item("support_data");
    eventId = OptionTree::Int(param, "event_id", -1);
}

QuestPageDisplayOption::QuestPageDisplayOption(const AppDataPtr& param) {
    // Tests the same key as the QuestMainPanelDisplayOption constructor; if the two differed, a
    // resumed run would be read as a new one.
    if (OptionTree::Has(param, "quest_data")) _firstPnlDispOpt = std::make_shared<QuestMainPanelDisplayOption>(param);
    else _firstPnlDispOpt = std::make_shared<QuestAreaSelectPanelDisplayOption>(param);
}

TestBattlePanelDisplayOption::TestBattlePanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {
    if (!OptionTree::Has(param, "test_mode")) return;
    testMode = TEST_MODE::QUEST;  // the only mode; any other value counts as it
    if (std::optional<std::string> ids = OptionTree::String(param, "enemy_ids")) {
        size_t start = 0;
        // For "1001,1002" the first pass takes "1001" and moves start to 5; the second finds no
        // comma, takes "1002" and stops. With a trailing comma start equals the size, which substr
        // still accepts, giving an empty piece.
        while (start <= ids->size()) {
            size_t comma = ids->find(',', start);
            std::string part = ids->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (std::optional<int32_t> id = ScalarText::ParseInt32(part)) questEnemyIds.push_back(*id);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    // Passing the member as the default keeps its initial 0 when the key is absent.
    questState = OptionTree::Int(param, "state", questState);
    isBoss = OptionTree::IsOne(param, "is_boss");
    maxRound = OptionTree::Int(param, "max_round", maxRound);
    enemyUpHp = OptionTree::Float(param, "enemy_up_hp", 1);
    enemyUpAtk = OptionTree::Float(param, "enemy_up_atk", 1);
    enemyUpDef = OptionTree::Float(param, "enemy_up_def", 1);
    enemyUpSpd = OptionTree::Float(param, "enemy_up_spd", 1);
}

TestBattlePanelDisplayOption::TestBattlePanelDisplayOption(std::vector<int32_t> questEnemyIds, int32_t questState,
                                                           bool isBoss, int32_t maxRound)
    : questEnemyIds(std::move(questEnemyIds)), questState(questState), isBoss(isBoss), maxRound(maxRound) {}
