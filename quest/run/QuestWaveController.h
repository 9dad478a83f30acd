#pragma once
// The rows of the board: each row shows one wave of the current zone as mass
// views seen from behind the party. The front row is the wave the party
// steps into next; the two behind show the waves after it; a fourth is
// hidden at the back. A row's place decides how many of its masses show
// (within place + 1 of the party) and only the front row's masses within one
// place of the party can be chosen (never a mass that cannot be entered).
//
// The rows drive the mass views' opacity, whether they can be chosen and
// their mask; the views draw themselves (QuestMassDataView.h).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "frame/core/PrefabBehaviour.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestMassDataView.h"
#include "quest/run/QuestMassInfoData.h"

class SceneObject;

class QuestWaveController : public PrefabBehaviour {
public:
    using FOG_TYPE = DEFINE_APP::QUEST::FOG_TYPE;
    using MassInfoList = QuestContext::MassInfoList;
    static constexpr const char* TEMPLATE = "Prefabs/Parts/Quest/QuestWaveController";
    // The hidden back row, and the mark of a row leaving the front.
    static constexpr int32_t BACK_PRIORITY = 3;
    static constexpr int32_t LEAVING_PRIORITY = -1;

    Handle<SceneObject> objZoneEndEffect;
    Handle<SceneObject> objDangerZoneEndEffect;
    int32_t wavePriority = 0;
    std::vector<Handle<QuestMassDataView>> massDataViews;
    QuestContext* questContext = nullptr;
    bool isVisible = true;

    // Builds the row's mass views and sends the row to its place. `dataList`
    // null: the wave has not been dealt and the row stays invisible.
    void InitializeWave(QuestContext* context, QuestMassDataView::SelectCallback callback, int32_t priority,
                        const MassInfoList* dataList, SceneObject* trCamera, FOG_TYPE fogType,
                        std::function<void()> finishCallback);
    // One move over 0.5 s ÷ speed; afterwards the movement rule decides which
    // masses can be chosen.
    void SetWavePriority(int32_t priority, std::function<void()> finishCallback);
    void UpdateMass(const MassInfoList* dataList, FOG_TYPE fogType);
    void SetMassIconMask(DEFINE_APP::QUEST::MASK_TYPE maskType);

    // The board's rotation after a step: the gauge advances the wave, rows 1
    // to 3 move forward, the front row leaves forwards and comes back as the
    // hidden row showing wave nowWave + 3; once all four have moved the run
    // goes on to PROGRESS_CHECK and `onFinished` runs.
    static void MovingWave(QuestContext& context, std::function<void()> onFinished = {});

    // Registers the row and mass view templates (once per engine).
    static void RegisterTemplates();

private:
    void ShowFog(FOG_TYPE fogType);
};

// The mass auto play (or confusion) steps on: a selectable front-row mass
// within one place of the party; uniform under confusion or darkness, else
// uniform among the best ranked (by gimmick under clairvoyance, by look
// otherwise). None when no mass can be chosen, so the board can offer to
// retire instead of stepping.
std::optional<int32_t> AutoPlayLottery(const QuestContext& context);
