#pragma once
// The development board: a kind of the board panel that plays quest 1101's
// built-in board without the start request and without a party, so the
// board's rules (movement, masses, status effects, auto play, zone change,
// the boss encounter) can be walked on a device. The boss battle is replaced
// by a restart of the zone, enemy masses count as won without a battle, and
// the three masses around the first row's start position can be forced to
// chosen kinds. Development builds register it; nothing in a release client
// opens it.

#include <string>
#include <vector>

#include "frame/nav/DisplayOption.h"
#include "quest/run/QuestMainPanel.h"

class TemplateRegistry;

// The request for the development board (panel QUEST_MAIN_TEST).
class QuestMainTestPanelDisplayOption : public PanelDisplayOption {
public:
    QuestMainTestPanelDisplayOption() = default;
    explicit QuestMainTestPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::QUEST_MAIN_TEST; }
    bool isHighFrameRate() const override { return true; }
    bool isCreate2DCamera() const override { return false; }

    // Carried for symmetry with the board's option; the panel makes its own run.
    std::shared_ptr<QuestContext> questContext;
};

// One forced mass: how it looks, what it does, and its parameter as JSON
// (empty: none).
struct DebugMassData {
    DEFINE_APP::QUEST::MASS_TYPE viewMassType = DEFINE_APP::QUEST::MASS_TYPE::NONE;
    DEFINE_APP::QUEST::MASS_TYPE gimmickMassType = DEFINE_APP::QUEST::MASS_TYPE::NONE;
    std::string param;
};

class TestQuestMainPanelController : public QuestMainPanelController {
public:
    static constexpr int32_t QUEST_ID = 1101;
    // The board the server would deal for quest 1101: the start answer's
    // "action" block with zone 1's seven waves.
    static const char* BuiltInMapAnswer();

    bool isInit = false;
    std::vector<Handle<SceneObject>> dummyObject;
    bool isDebugFirstMassChange = false;
    DebugMassData debugLeftData;
    DebugMassData debugCenterData;
    DebugMassData debugRightData;

    // Makes the built-in run on the panel's views and starts it at OPENING.
    // False (logged) when the master data has no quest 1101 to play.
    bool StartBuiltInRun();

    void CreateMassInfoData(const AppDataPtr& mapData) override;
    void Step(float deltaSeconds) override;
    void AliveCheck() override;
    void SelectWait(float deltaSeconds) override;
    void BossEncount() override;
    void ZoneChange() override;
    void GoBossBattle() override;
    void OnSelectBossBattle() override;

    static void RegisterTemplate(TemplateRegistry& templates);
    ENGINE_COMPONENT_FIELDS(TestQuestMainPanelController)
    static const FieldTable& Fields();

protected:
    void ViewActionPrep() override;

private:
    // Back at the zone's first wave with every row dealt again.
    void RestartZone();
};
