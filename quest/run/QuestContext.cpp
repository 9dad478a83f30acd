/*
 * Holds the state of one quest run and the rules for changing it: position, route, board, speed
 * and the links to the views. A run starts through InitializeContext, which binds the views and
 * builds the board from the master tables for questId. After that, choices and zone changes move
 * the indices, and the query methods test them against the board's lists. Views are held through
 * handles that may turn null, while they point back with plain pointers, so the destructor has to
 * cut those.
 */
#include "quest/run/QuestContext.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "battle/sim/BattleDeck.h"
#include "data/kvs/AppKvsOption.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "quest/run/QuestPerformerBase.h"
#include "quest/run/QuestProgress.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestTreasure.h"
#include "quest/run/QuestWaveController.h"
#include "teams/CharaPowerDetailModalDisplayOption.h"

using DEFINE_APP::QUEST::STATUS_EFFECT;

QuestContext::QuestContext() { ReadOptions(); }

QuestContext::QuestContext(int32_t questId, int32_t deckId, std::shared_ptr<SupportUserParamData> support,
                           int32_t eventId)
    : questId(questId), eventId(eventId), deckNo(deckId), supportUserParam(std::move(support)) {
    ReadOptions();
    // -1 means a run without an event. A missing event is logged but does not stop construction;
    // mstEvent then stays null.
    if (eventId != -1) {
        const std::shared_ptr<MstEvent>* row = EventMasterTables::instance().event()->Find(eventId);
        if (row != nullptr) mstEvent = *row;
        if (mstEvent == nullptr) AppDebug::LogError("イベントマスタがありません", AppDebug::LogType::Develop);
    }
}

QuestContext::~QuestContext() {
    // The views may outlive the model (the board tears down in any order):
    // they must not reach it afterwards.
    if (BattleDeck* d = battleDeck.Get()) d->SetTapEvent({});
    if (QuestStatusEffectController* c = questStatusEffectController.Get()) c->questContext = nullptr;
    if (QuestProgressBase* p = questProgress.Get()) p->questContext = nullptr;
    // Rows and masses that are already gone give null from their handles and are passed over.
    for (const Handle<QuestWaveController>& row : waveControllers) {
        QuestWaveController* r = row.Get();
        if (r == nullptr) continue;
        r->questContext = nullptr;
        for (const Handle<QuestMassDataView>& mass : r->massDataViews)
            if (QuestMassDataView* m = mass.Get()) m->questContext = nullptr;
    }
}

void QuestContext::ReadOptions() {
    AppKvsOption& option = AppKvsOption::instance();
    // Every animation divides its time by the speed: a stored value below 1
    // (or the store's absent marker) would stall or reverse them.
    const float stored = option.questSpeed();
    // The test keeps only values of 1 or more, so 2 stays 2 and 0.5 becomes 1. Not-a-number fails
    // the comparison as well and becomes 1.
    questSpeed.SetValue(stored >= 1.0f ? stored : 1.0f);
    isAutoPlay = option.isQuestAutoPlay();
}

void QuestContext::InitializeContext(BattleDeck* deck, QuestTreasureCounter* treasureCounter,
                                     QuestStatusEffectController* statusEffectController,
                                     QuestPerformerBase* performer) {
    // Sets the start of a new run. The quest, deck and support user must already be in place from
    // construction, since the steps below look them up.
    continueCount = 0;
    nowWave = 0;
    questState_ = QUEST_STATE::WAIT;
    haveBossKey = false;

    if (deck != nullptr) {
        const auto& decks = UserDataPack::instance().deck();
        auto found = decks.find(deckNo);
        // If the user has no deck with this number, the deck object is neither filled nor bound,
        // and the run goes on without a party.
        if (found != decks.end() && found->second != nullptr) {
            std::shared_ptr<DeckSlotInfo> supportSlot = supportUserParam ? supportUserParam->slotInfo() : nullptr;
            deck->Init(*found->second, supportSlot);
            BindDeck(deck, false);
        }
    }
    if (performer != nullptr) BindPerformer(performer);
    if (treasureCounter != nullptr) {
        questTreasureCounter = Handle<QuestTreasureCounter>(treasureCounter);
        treasureCounter->Init();
    }
    if (statusEffectController != nullptr) {
        questStatusEffectController = Handle<QuestStatusEffectController>(statusEffectController);
        statusEffectController->Init(this);
    }
    BuildBoard();
    if (std::shared_ptr<MstQuestData> quest = mstQuest()) {
        // Both positions start on the same mass, so the first SetSelectPos records the start mass
        // as the previous one.
        prevSelectPos = quest->start_mass;
        selectPos = quest->start_mass;
    } else {
        AppDebug::LogError("[QuestContext] no quest " + std::to_string(questId) + " in the master data",
                           AppDebug::LogType::Develop);
    }
    questSound.Init(this);
}

void QuestContext::BindDeck(BattleDeck* deck, bool openDetailAtOnce) {
    battleDeck = Handle<BattleDeck>(deck);
    // The event id is copied into the handler, so a later change of eventId reaches it only after
    // the deck is bound again.
    const bool isEventEffect = eventId > 0;
    const int32_t event = eventId;
    // The handler captures this context, which is why the destructor replaces it with an empty
    // one.
    deck->SetTapEvent([this, isEventEffect, event, openDetailAtOnce](const std::shared_ptr<BattleDeckSlotInfo>& unit) {
        // The slot is null for an empty unit or another kind of slot, and the option is then made
        // with null.
        std::shared_ptr<DeckSlotInfo> slot = unit ? std::dynamic_pointer_cast<DeckSlotInfo>(unit->slotInfo()) : nullptr;
        auto open = [this, slot, isEventEffect, event] {
            ShowModal(CharaPowerDetailModalDisplayOption::Make(
                CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_POWER_INFO, slot, isEventEffect, event));
        };
        // A resumed run has no reserved action to wait for: the tap opens
        // the detail at once, but only while the board waits for a choice.
        if (!openDetailAtOnce) ReserveProcess(open);
        else if (questState_ == QUEST_STATE::SELECT_WAIT) open();
    });
    // The subscription holds a handle and not the pointer, and it ends with the deck, so a speed
    // change cannot reach a destroyed one.
    Handle<BattleDeck> party(deck);
    questSpeed.AsObservable().TakeUntilDestroy(deck).Subscribe([party](const float& s) {
        if (BattleDeck* d = party.Get()) d->SetAnimationSpeed(s);
    });
}

void QuestContext::BindPerformer(QuestPerformerBase* performer) {
    questPerformer = Handle<QuestPerformerBase>(performer);
    // The performer is initialized with speed 1 before it is subscribed, so that value cannot
    // overwrite one sent by the subscription.
    performer->Initialize(this, 1.0f);
    Handle<QuestPerformerBase> p(performer);
    questSpeed.AsObservable().TakeUntilDestroy(performer).Subscribe([p](const float& s) {
        if (QuestPerformerBase* q = p.Get()) q->SetQuestSpeed(s);
    });
}

void QuestContext::BuildBoard() {
    // All lists are emptied first, so a quest without zones leaves no part of an earlier board:
    // wave lengths read as 0 and mass types as NONE.
    mstQuestMapDataList.clear();
    mstMapMassType.clear();
    waveLengthInZone.clear();
    massNumInWave = 0;
    const auto* zones = MasterTables::instance().quest().questMap()->Find(questId);
    if (zones == nullptr || zones->empty()) {
        // Nothing to play: an empty board rather than a crash further on.
        AppDebug::LogError("[QuestContext] quest " + std::to_string(questId) + " has no zones",
                           AppDebug::LogType::Develop);
        return;
    }
    mstQuestMapDataList = *zones;
    // Zones are addressed by their place in this sorted list, and the three lists filled from it
    // share the same index. Equal zone_index values keep their table order.
    std::stable_sort(mstQuestMapDataList.begin(), mstQuestMapDataList.end(),
                     [](const auto& a, const auto& b) { return a->zone_index < b->zone_index; });
    for (const auto& zone : mstQuestMapDataList) {
        std::vector<WaveMassList> waves = zone->GetZoneWaveData();
        // The length has to be read before the waves are moved away on the next line.
        waveLengthInZone.push_back(static_cast<int32_t>(waves.size()));
        mstMapMassType.push_back(std::move(waves));
    }
    // Every wave is taken to be as wide as the first one of the first zone.
    if (!mstMapMassType.front().empty()) massNumInWave = static_cast<int32_t>(mstMapMassType.front().front().size());
}

QuestProgressBase* QuestContext::CreateProgress(SceneObject* parent) {
    const auto& table = DEFINE_APP::QUEST::PROGRESS_PREFAB();
    auto it = table.find(DEFINE_APP::QUEST::PROGRESS_TYPE::NORMAL);
    // A type missing from the table falls back to the default prefab.
    const std::string path = it != table.end() ? it->second : std::string(DEFINE_APP::QUEST::PROGRESS_PREFAB_DEFAULT);
    auto* progress = PrefabBehaviour::Load<QuestProgressBase>(path, parent, true);
    if (progress == nullptr) {
        AppDebug::LogError("[QuestContext] no progress gauge on " + path, AppDebug::LogType::Develop);
        return nullptr;
    }
    // Stored before the gauge is initialized, so the context already knows it if the gauge asks
    // for it. When loading fails, the earlier handle stays.
    questProgress = Handle<QuestProgressBase>(progress);
    progress->InitializeProgress(this);
    return progress;
}

// Only two changes are refused; every other one goes through, and false means that the state
// stayed as it was. A mass action may start only from SELECT_WAIT, so a second choice made while
// the first is being carried out is turned away. An encounter is not broken off by an alive check.
bool QuestContext::ChangeState(QUEST_STATE state) {
    if (state == QUEST_STATE::MASS_ACTION && questState_ != QUEST_STATE::SELECT_WAIT) return false;
    if (state == QUEST_STATE::ALIVE_CHECK && questState_ == QUEST_STATE::ENEMY_ENCOUNT) return false;
    questState_ = state;
    return true;
}

void QuestContext::SetSelectPos(int32_t pos) {
    prevSelectPos = selectPos;
    selectPos = pos;
    // The route counts zones and waves from 1: mass 2 chosen in zone index 0, wave 3 is stored as
    // selectPosLogs[1][4] = 2. Choosing again in the same wave overwrites the entry. The suspend
    // record writes these keys as they are.
    selectPosLogs[nowZoneIndex + 1][nowWave + 1] = pos;
}

bool QuestContext::ChangeZone(int32_t zoneIndex) {
    // An index outside the board changes nothing. The test comes first so that the reserved action
    // and the wave survive a refused change.
    if (zoneIndex >= zoneCount() || zoneIndex < 0) return false;
    // An action reserved in the old zone is dropped without being run.
    reservedProcess = nullptr;
    nowWave = 0;
    nowZoneIndex = zoneIndex;
    if (QuestProgressBase* p = questProgress.Get()) p->UpdateProgress();
    return true;
}

void QuestContext::SetWaveData(const MassInfoList& massList, int32_t zoneIndex, int32_t waveIndex) {
    // Indexing questMap below creates missing entries, so the range is tested first to keep zones
    // and waves outside the board out of it.
    if (zoneIndex < 0 || zoneIndex >= zoneCount() || waveIndex < 0 || waveIndex >= GetWaveLength(zoneIndex)) {
        AppDebug::LogError("[QuestContext] dealt wave outside the board: zone " + std::to_string(zoneIndex) + " wave " +
                               std::to_string(waveIndex),
                           AppDebug::LogType::Develop);
        return;
    }
    MassInfoList& wave = questMap[zoneIndex][waveIndex];
    // The row is only ever widened. With a board 3 wide, a list of 2 fills the first two masses
    // and leaves the third as it was; of a list of 4, the last is dropped.
    if (wave.size() < static_cast<size_t>(massNumInWave)) wave.resize(static_cast<size_t>(massNumInWave));
    const size_t n = std::min(massList.size(), wave.size());
    if (massList.size() > wave.size())
        AppDebug::LogWarning("[QuestContext] dealt wave wider than the board; the extra masses are dropped",
                             AppDebug::LogType::Develop);
    for (size_t i = 0; i < n; ++i) wave[i] = massList[i];
}

const QuestContext::MassInfoList* QuestContext::GetMassInfoDataList(int32_t waveNum, int32_t zoneIndex) const {
    auto zone = questMap.find(zoneIndex);
    // A zone that has not been dealt yet is answered from the current zone, with the same wave
    // number. Callers get null if that has no such wave either.
    if (zone == questMap.end()) zone = questMap.find(nowZoneIndex);
    if (zone == questMap.end()) return nullptr;
    auto wave = zone->second.find(waveNum);
    // This points into questMap and is no copy, so a later SetWaveData for the same wave shows
    // through it.
    return wave == zone->second.end() ? nullptr : &wave->second;
}

void QuestContext::SendActionMassDataViews(const std::function<void(QuestMassDataView*)>& action) const {
    if (!action) return;
    for (const Handle<QuestWaveController>& row : waveControllers) {
        QuestWaveController* r = row.Get();
        if (r == nullptr) continue;
        for (const Handle<QuestMassDataView>& mass : r->massDataViews)
            if (QuestMassDataView* m = mass.Get()) action(m);
    }
}

// Any index outside the board gives NONE. That includes the zone's end, where the wave equals the
// zone's length and there are no masses.
QuestContext::MASS_TYPE QuestContext::GetMstMassType(int32_t zoneIndex, int32_t waveIndex, int32_t massIndex) const {
    if (zoneIndex < 0 || zoneIndex >= static_cast<int32_t>(mstMapMassType.size())) return MASS_TYPE::NONE;
    const auto& waves = mstMapMassType[static_cast<size_t>(zoneIndex)];
    if (waveIndex < 0 || waveIndex >= static_cast<int32_t>(waves.size())) return MASS_TYPE::NONE;
    const auto& masses = waves[static_cast<size_t>(waveIndex)];
    if (massIndex < 0 || massIndex >= static_cast<int32_t>(masses.size())) return MASS_TYPE::NONE;
    return masses[static_cast<size_t>(massIndex)];
}

void QuestContext::ChangeSpeed(float speed) {
    // Setting the value passes the speed on to the bound deck and performer; storing it lets
    // ReadOptions pick it up for the next run.
    questSpeed.SetValue(speed);
    AppKvsOption::instance().setQuestSpeed(speed);
}

void QuestContext::ChangeAutoPlay(bool enable) {
    isAutoPlay = enable;
    AppKvsOption::instance().setIsQuestAutoPlay(enable);
}

bool QuestContext::ExecutionReservedProcess() {
    if (!reservedProcess) return false;
    // A copy is run because the action may itself assign or clear reservedProcess, for example
    // through ChangeZone, which would destroy the function while it is running.
    std::function<void()> process = reservedProcess;
    process();
    reservedProcess = nullptr;
    return true;
}

// Looked up at each call, so it follows a change of questId. Null means that the table has no such
// quest, and callers must test for it.
std::shared_ptr<MstQuestData> QuestContext::mstQuest() const {
    const std::shared_ptr<MstQuestData>* row = MasterTables::instance().quest().quest()->Find(questId);
    return row != nullptr ? *row : nullptr;
}

// A zone outside the board has length 0, so a loop over its waves does nothing.
int32_t QuestContext::GetWaveLength(int32_t zone) const {
    if (zone < 0 || zone >= static_cast<int32_t>(waveLengthInZone.size())) return 0;
    return waveLengthInZone[static_cast<size_t>(zone)];
}

bool QuestContext::IsDangerZone(int32_t zone) const {
    if (zone < 0 || zone >= zoneCount()) return false;
    return mstQuestMapDataList[static_cast<size_t>(zone)]->zone_type == DEFINE_APP::QUEST::ZONE_TYPE::DANGER;
}

bool QuestContext::IsZoneEnd(int32_t zone, int32_t wave) const {
    if (zone < 0 || zone >= static_cast<int32_t>(waveLengthInZone.size())) return false;
    // The end is one past the last wave: with 5 waves, indices 0 to 4 are waves and 5 is the end.
    return wave == waveLengthInZone[static_cast<size_t>(zone)];
}

QuestContext::FOG_TYPE QuestContext::GetFogType(int32_t zone, int32_t wave) const {
    // Fog lies only at a zone's end; the kind of zone then decides which of the two it is.
    if (!IsZoneEnd(zone, wave)) return FOG_TYPE::NONE;
    return IsDangerZone(zone) ? FOG_TYPE::DANGER_ZONE_END : FOG_TYPE::NORMAL_ZONE_END;
}

bool QuestContext::IsStatusEffect(STATUS_EFFECT effect) const {
    QuestStatusEffectController* c = questStatusEffectController.Get();
    return c != nullptr && c->IsEnable(effect);
}

void QuestContext::ShowModal(std::shared_ptr<ModalDisplayOption> option) const {
    // A function set here takes the place of the scene, and it receives the option even when no
    // scene exists.
    if (showModal) {
        showModal(std::move(option));
        return;
    }
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) {
        AppDebug::LogError("[QuestContext] no scene to open " + option->prefabPath(), AppDebug::LogType::Develop);
        return;
    }
    scene->ShowModal(std::move(option));
}
