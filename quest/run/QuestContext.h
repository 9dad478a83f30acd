#pragma once
// The model of one quest run, shared by every view of the run: which quest,
// event, deck and supporter are played; the board's shape from the master
// tables; the masses the server has dealt; where the party stands and its
// route; the run's state; the run's views (party, progress gauge, performer,
// treasure counter, status effects, the four rows); the play speed and auto
// play; and one reserved user action that the board runs while it waits for
// a choice. A plain object: it refers to the views and never destroys them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "model/master/DefineAppQuest.h"
#include "quest/run/QuestMassInfoData.h"
#include "quest/run/QuestSound.h"

class BattleDeck;
class ModalDisplayOption;
class MstEvent;
class MstQuestData;
class MstQuestMapData;
class QuestMassDataView;
class QuestPerformerBase;
class QuestProgressBase;
class QuestStatusEffectController;
class QuestTreasureCounter;
class QuestWaveController;
class SceneObject;
class SupportUserParamData;
class UserCharaData;

class QuestContext : public std::enable_shared_from_this<QuestContext> {
public:
    using MASS_TYPE = DEFINE_APP::QUEST::MASS_TYPE;
    using FOG_TYPE = DEFINE_APP::QUEST::FOG_TYPE;
    using WaveMassList = std::vector<MASS_TYPE>;
    using MassInfoList = std::vector<QuestMassInfoData>;

    enum class QUEST_STATE : int32_t {
        WAIT = 0,
        REQUEST_WAVE_INFO = 1,
        OPENING = 2,
        SELECT_WAIT = 3,
        MASS_ACTION = 4,
        ENEMY_ENCOUNT = 5,
        ALIVE_CHECK = 6,
        MASS_MOVE = 7,
        PROGRESS_CHECK = 8,
        ZONE_CHANGE = 9,
        AFTER_ZONE_CHANGE = 10,
        BOSS_ENCOUNT = 11,
        GO_BOSS_BATTLE = 12,
        GAME_OVER = 13,
        CONTINUE = 14,
        RETIRE = 15,
    };

    // A run without quest, deck, supporter or event (filled by a restore).
    QuestContext();
    // A missing event row is logged and the run goes on as a non-event run.
    QuestContext(int32_t questId, int32_t deckId, std::shared_ptr<SupportUserParamData> support, int32_t eventId);
    ~QuestContext();
    QuestContext(const QuestContext&) = delete;
    QuestContext& operator=(const QuestContext&) = delete;

    // Prepares a new run on the board's views; each may be null.
    void InitializeContext(BattleDeck* deck, QuestTreasureCounter* treasureCounter,
                           QuestStatusEffectController* statusEffectController, QuestPerformerBase* performer);
    // Loads the progress gauge under `parent` and binds it to the run.
    QuestProgressBase* CreateProgress(SceneObject* parent);

    // MASS_ACTION only from SELECT_WAIT; ALIVE_CHECK never from ENEMY_ENCOUNT.
    bool ChangeState(QUEST_STATE state);
    QUEST_STATE questState() const { return questState_; }
    // Direct writes for the board's progress check and the restore.
    void SetQuestStateDirect(QUEST_STATE state) { questState_ = state; }

    void SetSelectPos(int32_t pos);
    // False, changing nothing, for an index past the last zone.
    bool ChangeZone(int32_t zoneIndex);

    // Copies the dealt masses into the wave's entries from index 0. A zone or
    // wave that the master board lacks is refused with a log line.
    void SetWaveData(const MassInfoList& massList, int32_t zoneIndex, int32_t waveIndex);
    // The dealt wave, or null; a zone the map does not hold (-1) is the current one.
    const MassInfoList* GetMassInfoDataList(int32_t waveNum, int32_t zoneIndex = -1) const;
    // Every mass view of every row, rows in slot order, masses in index order.
    void SendActionMassDataViews(const std::function<void(QuestMassDataView*)>& action) const;
    // The master board's visual type of one mass; NONE outside the board.
    MASS_TYPE GetMstMassType(int32_t zoneIndex, int32_t waveIndex, int32_t massIndex) const;

    void ChangeSpeed(float speed);
    void ChangeAutoPlay(bool enable);
    void ReserveProcess(std::function<void()> process) { reservedProcess = std::move(process); }
    // Runs the reserved action and then empties the slot (so one reserved
    // while it runs is lost); false when nothing was reserved.
    bool ExecutionReservedProcess();

    // Derived values.
    std::shared_ptr<MstQuestData> mstQuest() const;
    bool isEvent() const { return eventId != -1 && mstEvent != nullptr; }
    int32_t zoneCount() const { return static_cast<int32_t>(mstQuestMapDataList.size()); }
    // The zone's wave count; 0 outside the board.
    int32_t GetWaveLength(int32_t zone) const;
    bool IsDangerZone(int32_t zone) const;
    bool IsZoneEnd(int32_t zone, int32_t wave) const;
    bool IsLastZone(int32_t zone) const { return zone + 1 == zoneCount(); }
    bool isDangerZone() const { return IsDangerZone(nowZoneIndex); }
    bool isZoneEnd() const { return IsZoneEnd(nowZoneIndex, nowWave); }
    bool isLastZone() const { return IsLastZone(nowZoneIndex); }
    bool isDangerBossEncount() const { return isZoneEnd() && isLastZone() && isDangerZone(); }
    FOG_TYPE GetFogType(int32_t zone, int32_t wave) const;
    float speed() const { return questSpeed.Value(); }
    // Whether the status effect is in effect (false without a controller).
    bool IsStatusEffect(DEFINE_APP::QUEST::STATUS_EFFECT effect) const;

    int32_t questId = -1;
    int32_t eventId = -1;
    std::shared_ptr<MstEvent> mstEvent;
    int32_t deckNo = 1;
    std::shared_ptr<SupportUserParamData> supportUserParam;
    Handle<BattleDeck> battleDeck;
    std::vector<std::shared_ptr<MstQuestMapData>> mstQuestMapDataList;
    std::vector<std::vector<WaveMassList>> mstMapMassType;
    std::vector<int32_t> waveLengthInZone;
    int32_t massNumInWave = 0;
    std::map<int32_t, std::map<int32_t, MassInfoList>> questMap;
    int32_t nowZoneIndex = 0;
    int32_t nowWave = 0;
    int32_t selectPos = -1;
    int32_t prevSelectPos = -1;
    // 1-based zone number -> 1-based wave number -> chosen mass index.
    std::map<int32_t, std::map<int32_t, int32_t>> selectPosLogs;
    bool haveBossKey = false;
    bool isBossBattle = false;
    std::shared_ptr<UserCharaData> lastDieCharaData;
    int32_t continueCount = 0;
    ReactiveProperty<float> questSpeed{1.0f};
    bool isAutoPlay = false;
    std::function<void()> reservedProcess;
    std::array<Handle<QuestWaveController>, 4> waveControllers;
    Handle<QuestProgressBase> questProgress;
    Handle<QuestPerformerBase> questPerformer;
    QuestSound questSound;
    Handle<QuestTreasureCounter> questTreasureCounter;
    Handle<QuestStatusEffectController> questStatusEffectController;
    bool isRestored = false;
    bool isSelectRetire = false;
    // A run the server never started (the development board): it writes no
    // suspend record, and its enemy masses count as won without a battle.
    bool isLocalRun = false;

    // ---- the suspend record ("quest_main" of the quest break document) ----

    // Writes the record from the model; nothing while the tutorial runs.
    void CreateQuestBreakData() const;
    // Fills a model made by the empty constructor from a record; each view
    // may be null. The record's shape and ranges are checked first: a
    // record that fails leaves the model as constructed (quest id -1) and
    // answers false with the fault logged.
    bool RestoreQuestContext(const AppDataPtr& breakData, BattleDeck* deck, QuestTreasureCounter* treasureCounter,
                             QuestStatusEffectController* statusEffectController, QuestPerformerBase* performer);

    // ---- continue and retire ----

    // The continue offer after a wipe-out: at most one callback runs (none
    // while the offer stays open or when the request is given up).
    // `battleParams` are the battle's statistics when the party fell in a
    // battle (may be null).
    void Continue(std::function<void()> success, std::function<void()> failed, std::function<void()> cancel,
                  AppDataPtr battleParams);
    void OnAccessContinueApi(std::function<void()> success, AppDataPtr battleParams);
    // quest/retire with the reason the run's flags give; on success the
    // quest break document is cleared, then `callback` runs.
    void QuestRetire(std::function<void()> callback, AppDataPtr battleParams);
    // Throws a suspended run away (a model restored without views).
    void QuestBreakDelete(std::function<void()> callback, AppDataPtr battleParams);
    void OnAccessRetireApi(std::function<void()> success, DEFINE_APP::QUEST::RETIRE_REASON_TYPE reason,
                           AppDataPtr battleParams);

    // What the continue offer shows; the scene's modals and the paid shop
    // unless a test replaces it.
    class IContinueUi {
    public:
        virtual ~IContinueUi() = default;
        // The offer with its done button's caption; `onDone` and `onCancel`
        // are its two buttons, each run after the offer has closed.
        virtual void ShowOffer(QuestContext& context, const std::string& doneText, std::function<void()> onDone,
                               std::function<void()> onCancel) = 0;
        // The retire confirmation: "リタイア" runs `onRetire`, "キャンセル" `onBack`.
        virtual void ShowRetireConfirm(std::function<void()> onRetire, std::function<void()> onBack) = 0;
        // The paid shop's purchase list; `onClosed` runs however it closes.
        virtual void OpenShop(std::function<void()> onClosed) = 0;
        // Sends a request; `onSuccess` only when it succeeded.
        virtual void Send(const std::string& path, AppValue params,
                          std::function<void(const AppDataPtr&)> onSuccess) = 0;
    };
    IContinueUi* continueUi = nullptr;
    IContinueUi& ui();
    // The player's paid currency (the sum of the three paid balances);
    // `paidCurrency` replaces the player's data in a test.
    std::function<int64_t()> paidCurrency;
    int64_t PaidCurrency() const;

    // Opens a modal of the run (the scene's modal stack unless a test
    // replaces it).
    std::function<void(std::shared_ptr<ModalDisplayOption>)> showModal;
    void ShowModal(std::shared_ptr<ModalDisplayOption> option) const;

private:
    void ReadOptions();
    void BuildBoard();
    // Binds the party view: its tap opens a unit's power detail (reserved
    // for the next choice, or at once while choosing for a resumed run) and
    // it follows the play speed.
    void BindDeck(BattleDeck* deck, bool openDetailAtOnce);
    void BindPerformer(QuestPerformerBase* performer);
    void ContinueOffer(std::shared_ptr<struct ContinueCallbacks> callbacks);

    QUEST_STATE questState_ = QUEST_STATE::WAIT;
};
