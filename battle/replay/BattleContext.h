#pragma once
// One battle on the battle screen: the two sides, the screen parts every
// presentation step needs, the simulation and its replay, and the four
// whole-battle operations (start, continue after a defeat, skip to the end,
// change of play speed). The battle panel holds it for its whole life; the
// first six members are bound from the panel's view template, the rest are
// made at run time.
//
// Every wait of the battle presentation goes through GetDuration, which
// divides by the play speed.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/replay/BattleBreakDataManager.h"
#include "battle/replay/BattleCommandRunner.h"
#include "data/define/DefineAppGame.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"

class BattleCharaVoiceManager;
class BattleDeck;
class BattleSkillCutInNoticeManager;
class BattleSkillCutInShowChecker;
class FadeImage;
class IBattleScreenEffectHandler;
class SceneObject;

class BattleContext {
public:
    using BATTLE_DECK_TYPE = DEFINE_APP::BATTLE_DECK_TYPE;
    using BREAK_STEP = BattleUtility::BREAK_STEP;

    // The slowest and fastest play speeds the side menu and the settings offer.
    static constexpr float MIN_PLAY_SPEED = 1.0f;
    static constexpr float MAX_PLAY_SPEED = 3.0f;

    BattleContext();
    ~BattleContext();
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    // Bound from the view template.
    SceneObject* uiRoot = nullptr;
    BattleDeck* playerDeck = nullptr;
    BattleDeck* enemyDeck = nullptr;
    FadeImage* fadeImage = nullptr;
    IBattleScreenEffectHandler* screenEffect = nullptr;
    BattleSkillCutInNoticeManager* skillCutInNotice = nullptr;

    // From the start effect's end until the result.
    bool isPlaying = false;
    // Made by the owning panel right after Init.
    std::unique_ptr<BattleCharaVoiceManager> charaVoice;
    std::unique_ptr<BattleSkillCutInShowChecker> skillCutInChecker;
    // Made by the quest battle panel before Init; absent in other battles.
    std::unique_ptr<BattleBreakDataManager> breakData;

    // Starts the battle from the decks as the panel filled them: the play
    // speed bound to both decks and the screen effect, a first simulation,
    // and the resumed log's starting hit points.
    void Init(int32_t maxRound);
    // Makes (or reuses a stored) log and a new runner over it.
    void Simulate(int32_t roundCount, int32_t continueCount);
    // Puts a resumed log's starting hit points on the units.
    void Restore();
    // A new simulation after a defeat, the player's units refilled.
    // roundCount is the round the lost battle ended in, continueCount the
    // previous log's continue_count + 1.
    void Continue(int32_t roundCount, int32_t continueCount);
    // Jumps to the end: final hit points, views redrawn at once, effects
    // cleared, and the runner's result raised.
    void Skip();
    // Changes the speed everything follows and stores it for later battles.
    void SetPlaySpeed(float speed);
    float GetDuration(float duration) const { return duration / playSpeed_.Value(); }

    // A stored speed the divisions can trust: 1..3, and 1 for an unset or
    // unreadable value.
    static float SafePlaySpeed(float stored);
    // Whether a log read back from the break record may be replayed over
    // these decks: readable, its units are the decks' own, and its hit
    // points lie within each unit's maximum.
    bool IsLogOfDecks(const AppDataPtr& simulationData) const;

    // A quest resumed at WIN or later: the panel goes to the result at once.
    // (A record at RESULT resumes nothing: the quest board passes that battle.)
    bool isResumedPastBattle() const {
        return breakData && breakData->isRestore() && breakData->restoreStep() >= BREAK_STEP::WIN;
    }
    bool useBreakData() const { return breakData != nullptr; }
    BattleCommandRunner* commandRunner() const { return commandRunner_.get(); }
    const std::array<BATTLE_DECK_TYPE, 2>& deckTypes() const { return deckTypes_; }
    int32_t maxRound() const { return maxRound_; }
    const ReactiveProperty<float>& playSpeed() const { return playSpeed_; }
    float playSpeedValue() const { return playSpeed_.Value(); }
    bool isBattleSkip() const { return isBattleSkip_; }
    // The deck of a deck id (1 player, 2 enemy), or null.
    BattleDeck* DeckOf(int32_t deckId) const;

private:
    AppDataPtr StoredSimulation() const;
    void BindSpeed();
    static void ApplyFinalHp(BattleDeck* deck, BATTLE_DECK_TYPE type, const BattleCommandDeckData& hp);

    std::unique_ptr<BattleCommandRunner> commandRunner_;
    std::array<BATTLE_DECK_TYPE, 2> deckTypes_{BATTLE_DECK_TYPE::PLAYER, BATTLE_DECK_TYPE::ENEMY};
    int32_t maxRound_ = 0;
    ReactiveProperty<float> playSpeed_{1.0f};
    bool isBattleSkip_ = false;
    std::vector<Disposable> speedBindings_;
};
