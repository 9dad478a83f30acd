/*
 * Prepares a battle from its decks, gets a log for it and hands the log to a BattleCommandRunner.
 * Init settles the deck types and the play speed, then calls Simulate and Restore in that order,
 * since Restore reads the runner that Simulate makes. Simulate prefers the log in the break
 * record, if StoredSimulation and IsLogOfDecks accept it, and otherwise runs the simulator on the
 * decks. Continue simulates again with refilled units, while Skip puts the log's final hit points
 * on the decks and raises the result. The play speed reaches the views through the subscriptions
 * in speedBindings_.
 */
#include "battle/replay/BattleContext.h"

#include <cmath>

#include "base/AppDebug.h"
#include "battle/replay/BattleCharaVoiceManager.h"
#include "battle/replay/BattleSkillCutInShowChecker.h"
#include "battle/sim/BattleDeck.h"
#include "battle/sim/BattleLogCheck.h"
#include "battle/sim/BattleSimulator.h"
#include "battle/view/IBattleScreenEffectHandler.h"
#include "data/kvs/AppKvsOption.h"
#include "data/tree/AppJson.h"
#include "engine/core/Component.h"

// Defined here with the destructor because the header only declares some classes held by
// unique_ptr, and destroying them needs their full definition.
BattleContext::BattleContext() = default;

BattleContext::~BattleContext() {
    for (auto& d : speedBindings_)
        if (d) d->Dispose();
}

float BattleContext::SafePlaySpeed(float stored) {
    // NaN fails every comparison and would slip through the range checks, so it is caught first.
    // Infinity also becomes 1 rather than 3; of finite values, 0.5 becomes 1 and 7 becomes 3.
    if (!std::isfinite(stored) || stored < MIN_PLAY_SPEED) return MIN_PLAY_SPEED;
    return stored > MAX_PLAY_SPEED ? MAX_PLAY_SPEED : stored;
}

BattleDeck* BattleContext::DeckOf(int32_t deckId) const {
    // Matches against the types Init copied from the decks. An id whose deck is not bound gives
    // null, just like an unknown id.
    if (playerDeck && deckId == static_cast<int32_t>(deckTypes_[0])) return playerDeck;
    if (enemyDeck && deckId == static_cast<int32_t>(deckTypes_[1])) return enemyDeck;
    return nullptr;
}

void BattleContext::Init(int32_t maxRound) {
    isBattleSkip_ = false;
    maxRound_ = maxRound;
    if (playerDeck) deckTypes_[0] = playerDeck->deckType();
    if (enemyDeck) deckTypes_[1] = enemyDeck->deckType();
    const float stored = AppKvsOption::instance().battleSpeed();
    const float speed = SafePlaySpeed(stored);
    // An absent setting falls back without a warning; only a value that was really stored and had
    // to be changed is reported.
    if (speed != stored && stored != AppKvsOption::ABSENT_FLOAT)
        AppDebug::LogWarning(
            "[BattleContext] stored battle speed " + std::to_string(stored) + " used as " + std::to_string(speed),
            AppDebug::LogType::Develop);
    playSpeed_ = ReactiveProperty<float>(speed);
    // Comes after the assignment above, so that the views subscribe to the property holding the
    // new speed.
    BindSpeed();
    if (screenEffect) {
        if (playerDeck) playerDeck->SetScreenEffectHandler(screenEffect);
        if (enemyDeck) enemyDeck->SetScreenEffectHandler(screenEffect);
    }
    // The first simulation starts at round 1 with no continues. The deck types must be settled by
    // now, as they are the ids under which the decks enter the simulator.
    Simulate(1, 0);
    Restore();
}

void BattleContext::BindSpeed() {
    // Drops the bindings of an earlier Init; without this, a second Init would leave each view
    // subscribed twice.
    for (auto& d : speedBindings_)
        if (d) d->Dispose();
    speedBindings_.clear();
    // Each binding lives as long as the view it drives.
    if (playerDeck)
        speedBindings_.push_back(
            playSpeed_.AsObservable().TakeUntilDestroy(playerDeck).Subscribe([deck = playerDeck](const float& v) {
                deck->SetAnimationSpeed(v);
            }));
    if (enemyDeck)
        speedBindings_.push_back(playSpeed_.AsObservable().TakeUntilDestroy(enemyDeck).Subscribe(
            [deck = enemyDeck](const float& v) { deck->SetAnimationSpeed(v); }));
    if (screenEffect) {
        auto* effect = screenEffect;
        Observable<float> speeds = playSpeed_.AsObservable();
        // The handler is a plain interface, so its binding can follow the object's lifetime only
        // if it is also a Component. If not, the binding lasts until BindSpeed runs again or the
        // context is destroyed.
        if (auto* component = dynamic_cast<Component*>(effect)) speeds = speeds.TakeUntilDestroy(component);
        speedBindings_.push_back(speeds.Subscribe([effect](const float& v) { effect->SetAnimationSpeed(v); }));
    }
}

// Needs breakData to be set, which Simulate checks. Null stands for every unusable record (no
// text, no JSON, or a log of other decks) and makes Simulate run a new battle.
AppDataPtr BattleContext::StoredSimulation() const {
    AppDataPtr record = breakData->Load();
    const std::optional<std::string> text =
        record && record->isMap() ? record->GetString("simulation") : std::optional<std::string>();
    if (!text || text->empty()) {
        AppDebug::LogWarning("[BattleContext] the break record holds no battle log; simulated anew",
                             AppDebug::LogType::Develop);
        return nullptr;
    }
    AppDataPtr document;
    try {
        document = TreeData::New(AppJson::Parse(*text));
    } catch (const JsonParseError& e) {
        AppDebug::LogWarning(
            std::string("[BattleContext] the stored battle log is no JSON (") + e.what() + "); simulated anew",
            AppDebug::LogType::Develop);
        return nullptr;
    }
    // IsLogOfDecks logs its own reason for a refusal, so none is added here.
    if (!IsLogOfDecks(document)) return nullptr;
    return document;
}

namespace {

// Accepts 0 and the unit's maximum as well: for a unit with 100 points, 0 and 100 pass while -1
// and 101 fail. An hp record for an unknown deck or slot fails too, and the first failure ends the
// check.
bool HpWithin(const BattleContext& context, const BattleCommandDeckData& hp, const char* where) {
    for (const auto& [deckId, slots] : hp.deckDic) {
        BattleDeck* deck = context.DeckOf(deckId);
        for (const auto& [slotId, slot] : slots) {
            BattleDeckSlotInfo* unit = deck ? deck->GetSlotInfo(slotId) : nullptr;
            if (unit == nullptr || slot.hp < 0 || slot.hp > unit->hp()) {
                AppDebug::LogWarning(std::string("[BattleContext] the stored battle log's ") + where + " hp of deck " +
                                         std::to_string(deckId) + " slot " + std::to_string(slotId) +
                                         (unit ? " is outside 0.." + std::to_string(unit->hp()) : " names no unit"),
                                     AppDebug::LogType::Develop);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool BattleContext::IsLogOfDecks(const AppDataPtr& simulationData) const {
    // The log's own form is checked before its contents are compared with the decks.
    const auto problems = BattleLogCheck::Problems(simulationData, 1);
    if (!problems.empty()) {
        AppDebug::LogWarning("[BattleContext] the stored battle log cannot be replayed: " + problems.front(),
                             AppDebug::LogType::Develop);
        return false;
    }
    // Every hp within its unit's range, every actor and target a unit of
    // these decks.
    class Fit final : public BattleLogVisitor {
    public:
        explicit Fit(const BattleContext& context) : context_(context) {}
        void Info(const BattleLogInfo& info) override { Decks(info.deck, "starting"); }
        void Result(const BattleLogResult& result) override { Decks(result.deck, "final"); }
        void Command(const BattleLogCommand& command) override {
            const BattleLogAction* a = command.action;
            // Commands without an action name no unit and pass. After the first misfit nothing
            // more is checked, so only that one is logged.
            if (!fits || !a) return;
            // The actor must exist even when the action carries no hits.
            bool known = Unit(a->deck_id, a->slot_id);
            if (a->hasExecute)
                for (const BattleUtility::ActionExecuteInfo& hit : a->hits)
                    known = known && Unit(hit.targetDeckId, hit.targetSlotId);
            if (known) return;
            AppDebug::LogWarning("[BattleContext] the stored battle log's command " + std::to_string(command.index) +
                                     " names a unit these decks do not have",
                                 AppDebug::LogType::Develop);
            fits = false;
        }
        bool done() const override { return !fits; }
        bool fits = true;

    private:
        bool Unit(int32_t deckId, int32_t slotId) const {
            BattleDeck* deck = context_.DeckOf(deckId);
            return deck && deck->GetSlotInfo(slotId);
        }
        void Decks(const BattleLogDecks& decks, const char* where) {
            // A log without hp records for this node passes; Restore and Skip then leave the
            // units' hit points as they are.
            if (fits && decks.present) fits = HpWithin(context_, BattleCommandDeckData(decks), where);
        }
        const BattleContext& context_;
    } fit(*this);
    try {
        // An exception during the walk counts as a refusal, so an unreadable log leads to a new
        // simulation instead of ending the battle.
        BattleLogReader(simulationData).Walk(fit);
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string("[BattleContext] the stored battle log cannot be read: ") + e.what(),
                             AppDebug::LogType::Develop);
        return false;
    }
    return fit.fits;
}

void BattleContext::Simulate(int32_t roundCount, int32_t continueCount) {
    AppDataPtr simulation;
    // A stored log is looked for only from START on, the step saved below once a log has been
    // handed to breakData. When it is reused, roundCount and continueCount have no effect.
    if (breakData && breakData->isRestore() && breakData->restoreStep() >= BREAK_STEP::START)
        simulation = StoredSimulation();
    if (!simulation) {
        BattleSimulator simulator;
        if (playerDeck) simulator.SetDeck(static_cast<int32_t>(deckTypes_[0]), playerDeck->slotInfoDic());
        if (enemyDeck) simulator.SetDeck(static_cast<int32_t>(deckTypes_[1]), enemyDeck->slotInfoDic());
        simulation = simulator.Simulate(roundCount, maxRound_, continueCount);
    }
    if (breakData) {
        breakData->SetSimulationData(simulation);
        const BREAK_STEP found = breakData->restoreStep();
        // Only a record that has not reached START is moved to it. A battle resumed at a later
        // step, such as WIN, keeps its step.
        if (found == BREAK_STEP::NONE || found == BREAK_STEP::PREPARE) breakData->Save(BREAK_STEP::START);
    }
    // Replaces the runner and its events. Listeners must be added again after each Init or
    // Continue, and a pointer taken earlier from commandRunner() is no longer valid.
    commandRunner_ = std::make_unique<BattleCommandRunner>(simulation);
}

void BattleContext::Restore() {
    // Looks at the record's step, not at which log is in use: if the stored log was refused, the
    // starting hit points of the new one are applied.
    if (!breakData || !breakData->isRestore() || breakData->restoreStep() < BREAK_STEP::START || !commandRunner_)
        return;
    const auto& info = commandRunner_->info();
    if (!info || !info->deck) return;
    for (BattleDeck* deck : {playerDeck, enemyDeck}) {
        if (!deck) continue;
        // Units the log does not mention keep their current hit points.
        for (const auto& [key, unit] : deck->slotInfoDic())
            if (const auto* slot = info->deck->GetSlotInfo(unit->deckId(), unit->slotId()))
                unit->SetCurrentHp(slot->hp);
    }
    // Views are redrawn in a second pass, once the units of both decks hold their restored values.
    for (BattleDeck* deck : {playerDeck, enemyDeck})
        if (deck) deck->UpdateDataViews(true);
}

void BattleContext::Continue(int32_t roundCount, int32_t continueCount) {
    if (breakData) breakData->SetContinue();
    // Must come before Simulate, which reads the units from this same deck; otherwise the new
    // battle would start with the defeated ones.
    if (playerDeck) playerDeck->Continue(true, true, false);
    isBattleSkip_ = false;
    Simulate(roundCount, continueCount);
}

void BattleContext::ApplyFinalHp(BattleDeck* deck, BATTLE_DECK_TYPE type, const BattleCommandDeckData& hp) {
    if (!deck) return;
    // The map key serves as slot id and the deck's type as deck id. With empty hp data no unit
    // changes, but the views are still redrawn and told of the skip.
    for (const auto& [key, unit] : deck->slotInfoDic())
        if (const auto* slot = hp.GetSlotInfo(static_cast<int32_t>(type), key)) unit->SetCurrentHp(slot->hp);
    deck->UpdateDataViews(true);
    for (int32_t id : deck->slotIds())
        if (auto* view = deck->GetDataView(id)) view->OnSkipBattle();
}

void BattleContext::Skip() {
    // Set before anything else, so result listeners that ask isBattleSkip already get true.
    isBattleSkip_ = true;
    const BattleCommandDeckData none;
    // Null when there is no runner or the log has no result; the empty data above then stands in
    // for the final hit points.
    const auto* result = commandRunner_ && commandRunner_->result() ? &*commandRunner_->result() : nullptr;
    const BattleCommandDeckData& finalHp = result && result->deck ? *result->deck : none;
    ApplyFinalHp(playerDeck, deckTypes_[0], finalHp);
    ApplyFinalHp(enemyDeck, deckTypes_[1], finalHp);
    if (screenEffect) screenEffect->DestroyEffect();
    // Comes last because it calls the result listeners directly: by then the decks show their
    // final hit points and the screen effect is gone.
    if (commandRunner_) commandRunner_->SkipToResult();
}

void BattleContext::SetPlaySpeed(float speed) {
    // The speed must be above zero, since GetDuration divides by it. It is used and stored as
    // given; SafePlaySpeed is applied when Init reads it back.
    playSpeed_.SetValue(speed);
    AppKvsOption::instance().setBattleSpeed(speed);
}
