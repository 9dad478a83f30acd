#pragma once
// The development battle: the player's first team against quest enemies the
// developer names, with optional stat multipliers for the enemies and a free
// round limit; no quest run, no server request and no break record. Opened
// by the panel id TEST_BATTLE with a parameter text (development builds
// only). It follows the battle panel pattern: start effect, notices, the
// replay, and a win, a defeat with the continue question, or a no-winner
// ending, each leading home.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/replay/BaseBattlePanelController.h"
#include "frame/nav/DisplayOption.h"
#include "frame/options/QuestOptions.h"

class BattleSideMenu;
class TemplateRegistry;
class Text;
namespace Performances {
class BattleLosePerformer;
class BattleWinPerformer;
}  // namespace Performances

// Page BATTLE whose first panel is the test battle in QUEST mode.
class TestBattlePageDisplayOption : public PageDisplayOption {
public:
    TestBattlePageDisplayOption(std::vector<int32_t> questEnemyIds, int32_t questState, bool isBoss, int32_t maxRound)
        : panel_(
              std::make_shared<TestBattlePanelDisplayOption>(std::move(questEnemyIds), questState, isBoss, maxRound)) {}
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::BATTLE; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return panel_; }

private:
    std::shared_ptr<TestBattlePanelDisplayOption> panel_;
};

class TestBattlePanelController : public BaseBattlePanelController {
public:
    using TEST_MODE = TestBattlePanelDisplayOption::TEST_MODE;
    static constexpr const char* PREFAB_PATH = "Prefabs/Pages/Battle/TestBattlePanel";
    static constexpr const char* MENU_TITLE = "メニュー";
    static constexpr const char* MENU_MESSAGE = "メニューだよ";
    static constexpr const char* CONTINUE_TITLE = "コンテニュー";
    static constexpr const char* CONTINUE_MESSAGE = "コンテニューしますか？";
    // The enemies are always built at this status ("state" is carried but not used).
    static constexpr int32_t ENEMY_STATUS = 1;

    // The panel laid out in code; the battle screen's parts are made on the
    // first preparation (a template's builder makes no other templates).
    static void RegisterTemplate(TemplateRegistry& templates);

    // Set on the view template.
    SceneObject* screenRoot = nullptr;
    SceneObject* menuRoot = nullptr;
    BattleSideMenu* sideMenu = nullptr;

    std::shared_ptr<TestBattlePanelDisplayOption> displayOption;
    Handle<Performances::BattleWinPerformer> winPerformer;
    Handle<Performances::BattleLosePerformer> losePerformer;

    // (m − 1) × 100 in single precision, cut toward zero: 0.8 gives −19.
    static int32_t UpPercent(float multiplier);

    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void OnBattleStart() override;
    void OnPassiveSkillComplete() override;
    void OnAction(const BattleCommandActionData& action) override;
    void OnRoundIncrement(int32_t roundCount) override;
    void OnResult(const BattleCommandResultData& result) override;
    void OpenMenu();

    // Why no battle could be made, empty when one was.
    const std::string& problem() const { return problem_; }

private:
    void BuildScreen();
    bool BuildDecks();
    void PlaceParty();
    void AddDownloads(const std::vector<std::string>& voiceSheets);
    void Win();
    void Lose(bool askContinue);
    void GoHome();

    std::string problem_;
};
