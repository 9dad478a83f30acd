/*
 * Plays a fixed board locally by overriding the steps of the board panel that would need a server,
 * a party or a battle. StartBuiltInRun makes the context, deals the built-in map, builds the rows
 * and sets isInit, which lets Step reach the base panel. From then on control passes through the
 * quest state: the overrides set the next state directly, and those that play an effect or close
 * the curtain park it at WAIT until their callback moves it on. The boss encounter ends in
 * RestartZone, which returns the run to SELECT_WAIT.
 */
#include "quest/run/TestQuestMainPanel.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "battle/sim/BattleDeck.h"
#include "data/define/DefinePrefab.h"
#include "data/tree/AppJson.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "quest/run/QuestPerformerBase.h"
#include "quest/run/QuestProgress.h"
#include "quest/run/QuestRunCalls.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestTreasure.h"
#include "quest/run/QuestViewParts.h"
#include "quest/run/QuestWaveController.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

using Performances::EnemyType;
using Performances::FacialType;
using QUEST_STATE = QuestContext::QUEST_STATE;

namespace {

constexpr float kCurtainClose = 1.2f;

// A parameter text as a tree; none when empty or not JSON (logged).
AppDataPtr ParamOf(const std::string& text) {
    if (text.empty()) return nullptr;
    try {
        // Parse throws on malformed text; the catch turns that into a mass without a parameter, so
        // the deal goes on.
        return AppDataPtr(TreeData::New(AppJson::Parse(text)));
    } catch (const std::exception& e) {
        AppDebug::LogWarning("[TestQuestMain] debug mass parameter \"" + text + "\" is no JSON: " + e.what(),
                             AppDebug::LogType::Develop);
        return nullptr;
    }
}

}  // namespace

// The keys nest as zone, then wave, then a list with one pair per mass, five to a wave. In wave 1
// the second pair, [31, [3033]], gives that mass gimmick 31 with the list [3033]; the third, [62,
// 5], carries a plain number instead. StartBuiltInRun reads down through "action", "result" and
// "map_data", so these outer keys must stay.
const char* TestQuestMainPanelController::BuiltInMapAnswer() {
    // Gimmick number and parameter per mass; the looks come from the master
    // board of the quest.
    return R"({"action": {"result": {"map_data": {"1": {
        "1": [[44, [1, 13]], [31, [3033]], [62, 5], [25, [1, 12]], [33, [3032, 3032, 3031]]],
        "2": [[0, 0], [1, 0], [48, [2, 3]], [25, [1, 16]], [31, [3034]]],
        "3": [[44, [1, 13]], [52, 3], [22, [1, 12]], [2, 0], [47, [3, 5]]],
        "4": [[44, [1, 13]], [61, 3], [22, [1, 12]], [2, 0], [47, [3, 5]]],
        "5": [[44, [1, 13]], [62, 3], [22, [1, 12]], [2, 0], [47, [3, 5]]],
        "6": [[44, [1, 13]], [11, 3], [22, [1, 12]], [2, 0], [47, [3, 5]]],
        "7": [[44, [1, 13]], [13, 3], [22, [1, 12]], [2, 0], [47, [3, 5]]]}}}}})";
}

// The isInit test keeps a running board from being built a second time. ViewPreped follows even
// after a failed start; Step then does nothing.
void TestQuestMainPanelController::ViewActionPrep() {
    // The run is local: there is no answer to wait for.
    if (!isInit) StartBuiltInRun();
    ViewPreped();
}

// isInit goes down first and comes up again as the last step, so Step stays idle while the run is
// half built and after a failed start. The deal comes before BuildRows because a row without a
// dealt list stays invisible.
bool TestQuestMainPanelController::StartBuiltInRun() {
    isInit = false;
    for (const Handle<SceneObject>& o : dummyObject)
        if (SceneObject* d = o.Get()) d->SetActive(false);

    questContext = std::make_shared<QuestContext>(QUEST_ID, 1, nullptr, -1);
    questContext->isLocalRun = true;
    questContext->InitializeContext(nullptr, questTreasureCounter.Get(), questStatusEffectController.Get(),
                                    questPerformer.Get());
    if (!questContext->mstQuest() || questContext->zoneCount() == 0) {
        AppDebug::LogError("[TestQuestMain] the master data has no board for quest " + std::to_string(QUEST_ID),
                           AppDebug::LogType::Develop);
        return false;
    }
    if (SceneObject* parent = objProgressParent.Get()) questContext->CreateProgress(parent);

    AppDataPtr answer(TreeData::New(AppJson::Parse(BuiltInMapAnswer())));
    AppDataPtr result = answer->Item("action")->Item("result");
    CreateMassInfoData(result->Item("map_data"));
    BuildRows(false);

    questContext->haveBossKey = true;
    InitButtons();
    if (SwitchingButtonComponent* s = btnChangePlaySpeed.Get())
        s->Init(0, [this](int32_t i, const std::string& a) { OnSelectChangeSpeed(i, a); });

    questContext->ChangeState(QUEST_STATE::OPENING);
    isInit = true;
    return true;
}

// The base deal runs first and this override then edits its result. It does so when the flag is
// set and the map holds zone 1, wave 1, so a map without them passes through unchanged. The dealt
// list is const, hence the copy that is changed and written back with SetWaveData.
void TestQuestMainPanelController::CreateMassInfoData(const AppDataPtr& mapData) {
    QuestContext& ctx = *questContext;
    QuestRunCalls::CreateMassInfoData(ctx, mapData);
    if (!isDebugFirstMassChange || !mapData || !mapData->ContainsKey("1") || !mapData->Item("1")->ContainsKey("1"))
        return;
    const QuestContext::MassInfoList* dealt = ctx.GetMassInfoDataList(0, 0);
    if (dealt == nullptr) return;
    QuestContext::MassInfoList wave = *dealt;
    const DebugMassData* forced[3] = {&debugLeftData, &debugCenterData, &debugRightData};
    // d + 1 picks the entry of forced that belongs to the offset d. With selectPos 0, d = -1 gives
    // position -1 and is skipped, d = 0 puts the centre data at position 0 and d = 1 the right
    // data at position 1.
    for (int32_t d = -1; d <= 1; ++d) {
        const int32_t pos = ctx.selectPos + d;
        // Beside the row's edge there is no mass to replace.
        if (pos < 0 || pos >= static_cast<int32_t>(wave.size())) continue;
        const DebugMassData& m = *forced[d + 1];
        // The gimmick goes in before the look, the reverse of the field order in DebugMassData.
        // Both have the same type, so swapping them would still compile.
        wave[static_cast<size_t>(pos)] = QuestMassInfoData(m.gimmickMassType, m.viewMassType, ParamOf(m.param));
    }
    ctx.SetWaveData(wave, 0, 0);
}

void TestQuestMainPanelController::Step(float deltaSeconds) {
    if (!isInit) return;
    QuestMainPanelController::Step(deltaSeconds);
}

void TestQuestMainPanelController::AliveCheck() {
    // Without a party nobody can fall.
    questContext->SetQuestStateDirect(QUEST_STATE::MASS_MOVE);
}

void TestQuestMainPanelController::SelectWait(float deltaSeconds) { SelectByAutoPlay(deltaSeconds); }

// WAIT is set before anything else so that the next steps do not start the cut-in again while it
// plays.
void TestQuestMainPanelController::BossEncount() {
    QuestContext& ctx = *questContext;
    ctx.SetQuestStateDirect(QUEST_STATE::WAIT);
    // Only the last zone's end meets the boss; elsewhere the board stays put.
    if (!(ctx.isLastZone() && ctx.isZoneEnd())) return;
    Handle<TestQuestMainPanelController> self(this);
    RunEffect(QuestEffectType::COMMON_CUTIN, {std::shared_ptr<UserCharaData>(), FacialType::NORMAL}, [self] {
        if (TestQuestMainPanelController* p = self.Get())
            p->questContext->SetQuestStateDirect(QUEST_STATE::GO_BOSS_BATTLE);
    });
}

// The zone changes in the curtain's callback, not before it. nowZoneIndex counts from 0: at index
// 0 the call asks for index 1. If ChangeZone refuses, the run goes to BOSS_ENCOUNT so that it does
// not hang at WAIT.
void TestQuestMainPanelController::ZoneChange() {
    questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
    Handle<TestQuestMainPanelController> self(this);
    FadeCurtain(1.0f, kCurtainClose, [self] {
        TestQuestMainPanelController* p = self.Get();
        if (p == nullptr) return;
        QuestContext& ctx = *p->questContext;
        if (!ctx.ChangeZone(ctx.nowZoneIndex + 1)) {
            AppDebug::LogError("[TestQuestMain] no zone after " + std::to_string(ctx.nowZoneIndex + 1),
                               AppDebug::LogType::Develop);
            ctx.SetQuestStateDirect(QUEST_STATE::BOSS_ENCOUNT);
            return;
        }
        ctx.SetQuestStateDirect(QUEST_STATE::REQUEST_WAVE_INFO);
        if (ButtonComponent* boss = p->btnBossBattle.Get()) boss->object()->SetActive(ctx.haveBossKey);
    });
}

// WAIT keeps the effect from being started twice; RestartZone, run from its callback, sets the
// state that ends the wait.
void TestQuestMainPanelController::GoBossBattle() {
    QuestContext& ctx = *questContext;
    ctx.SetQuestStateDirect(QUEST_STATE::WAIT);
    Handle<TestQuestMainPanelController> self(this);
    RunEffect(QuestEffectType::BOSS_ENCOUNTER, {ctx.isDangerBossEncount() ? EnemyType::DANGER_BOSS : EnemyType::BOSS},
              [self] {
                  if (TestQuestMainPanelController* p = self.Get()) p->RestartZone();
              });
}

void TestQuestMainPanelController::RestartZone() {
    QuestContext& ctx = *questContext;
    AppDebug::Log("[TestQuestMain] no boss battle here: zone " + std::to_string(ctx.nowZoneIndex + 1) + " starts again",
                  AppDebug::LogType::Develop);
    // nowWave must be 0 before the loop: row p then stands for wave p, so row 0 gets the zone's
    // first wave and the hidden row 3 its fourth. The fog lookup relies on this too when it passes
    // p as the wave.
    ctx.nowWave = 0;
    if (QuestProgressBase* progress = ctx.questProgress.Get()) progress->UpdateProgress();
    for (int32_t p = 0; p < 4; ++p) {
        QuestWaveController* row = ctx.waveControllers[static_cast<size_t>(p)].Get();
        if (row == nullptr) continue;
        // The masses are renewed before the move, because the move ends by deciding which of them
        // can be chosen. No finish callback is given, so SELECT_WAIT is set without waiting for
        // the rows.
        row->UpdateMass(ctx.GetMassInfoDataList(p), ctx.GetFogType(ctx.nowZoneIndex, p));
        row->SetWavePriority(p, nullptr);
    }
    ctx.SetQuestStateDirect(QUEST_STATE::SELECT_WAIT);
}

// Goes straight to the boss effect, past the cut-in that BossEncount plays.
void TestQuestMainPanelController::OnSelectBossBattle() {
    questContext->SetQuestStateDirect(QUEST_STATE::GO_BOSS_BATTLE);
}

const FieldTable& TestQuestMainPanelController::Fields() {
    using C = TestQuestMainPanelController;
    static const FieldTable table = FieldTableOf<C>("TestQuestMainPanelController")
                                        .AddBase<QuestMainPanelController>()
                                        .Add("isInit", &C::isInit)
                                        .Add("isDebugFirstMassChange", &C::isDebugFirstMassChange);
    return table;
}

void TestQuestMainPanelController::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<TestQuestMainPanelController>("TestQuestMainPanelController");
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_MAIN_TEST);
    if (templates.Contains(path)) return;
    templates.Register(path, [](SceneObject* parent) {
        // BuildView has to run the lambda before it returns: harness is filled by reference there
        // and dereferenced right after.
        TestQuestMainPanelController* harness = nullptr;
        SceneObject* root = BuildView(parent, [&harness](SceneObject* r) {
            harness = r->AddComponent<TestQuestMainPanelController>();
            return harness;
        });
        // No party on this board: its row stays hidden.
        if (BattleDeck* party = harness->battleDeck.Get()) harness->dummyObject.emplace_back(party->object());
        // Cleared after its object has gone into dummyObject, the list StartBuiltInRun switches
        // off; the other way round the row could no longer be reached from here.
        harness->battleDeck = Handle<BattleDeck>();
        // Says plainly that this is no quest of the game.
        quest_parts::Label(ObjectBuilder(root), "TxtHarness", "開発用テスト盤面（クエスト1101・サーバー通信なし）", 22,
                           {0, -300}, {900, 40});
        return root;
    });
}
