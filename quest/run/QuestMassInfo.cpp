/*
 * Carries out what happens when the party enters a mass. CreateMassInfo picks a class for the mass
 * type, SetMassInfoData supplies the row's data, and SelectMassAction then plays the gimmick and
 * reports back through its callbacks. Most kinds go through RunEffect, so the callback that
 * continues the run fires only after the performer has finished. The shared state is the
 * QuestContext: deck, status effects, wave rows, sound and run state. Heal and trap masses also
 * write their chosen slots to the break data, so that a resumed run acts on the same slots.
 */
#include "quest/run/QuestMassInfo.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "base/util/EnumTable.h"
#include "battle/replay/BattleBreakDataManager.h"
#include "battle/sim/BattleDeck.h"
#include "data/kvs/AppKvsBreak.h"
#include "engine/tween/Tweens.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCharaData.h"
#include "engine/core/Transform.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "quest/run/QuestAudio.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestPerformerBase.h"
#include "quest/run/QuestRunOptions.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestTreasure.h"
#include "quest/run/QuestWaveController.h"

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using DEFINE_APP::QUEST::MASK_TYPE;
using DEFINE_APP::QUEST::STATUS_EFFECT;
using DEFINE_APP::QUEST::TREASURE_BOX_TYPE;
using MASS_TYPE = DEFINE_APP::QUEST::MASS_TYPE;
using Performances::FacialType;
using Performances::QuestEffectArgs;
using Performances::SizeType;
using Performances::TypeOfDirectuon;

namespace quest_voice {

// The effects take the master row of a voice line; a line without one plays
// no voice (the effect still runs).
std::shared_ptr<MstCharaVoiceData> VoiceArg(const VoiceRecordPtr& voice) {
    // Null passes through, so callers can hand over the result of GetVoiceData unchecked.
    if (!voice) return nullptr;
    try {
        // The table is nested: first by character, then by voice id. A miss at either level gives
        // null, which callers treat as a silent line.
        const auto* byChara = MasterTables::instance().charaVoice()->Find(voice->chara_id);
        if (byChara == nullptr) return nullptr;
        const auto* row = byChara->Find(voice->chara_voice_id);
        return row != nullptr ? *row : nullptr;
    } catch (const std::exception& e) {
        // A failing table lookup costs only the voice. Letting the exception out would stop the
        // effect and with it the callback that continues the run.
        AppDebug::LogDropped("the voice row of a quest effect", e, AppDebug::LogType::Develop);
        return nullptr;
    }
}

// An unknown character, an empty row or a failing lookup gives an empty name, so the boss key
// dialog still opens, just without a speaker name.
std::string FullName(int32_t charaId) {
    try {
        const auto* row = MasterTables::instance().chara()->Find(charaId);
        return row != nullptr && *row ? (*row)->charaFullName() : std::string();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the name of the boss key's speaker", e, AppDebug::LogType::Develop);
        return std::string();
    }
}

}  // namespace quest_voice

using quest_voice::FullName;
using quest_voice::VoiceArg;

namespace {

// Passed to the deck as it is, whereas kDeathDelay is shortened by the run speed in
// AfterRealSeconds.
constexpr float kSerifSeconds = 1.5f;
// Used after trap damage in both outcomes, before the death cut-in and before a survivor's line.
constexpr float kDeathDelay = 0.4f;
constexpr const char* kBossMessage =
    "ボスの居場所が分かったわ！\nでもまだ先があるみたい。\n先はとても危険そうだけど・・・どうする？";

// The voice id wins over the plain words, and the words are shown only when there is no id. A
// record with neither shows nothing.
void ShowSerif(BattleDeck& deck, int32_t slot, const VoiceRecordPtr& voice) {
    if (!voice) return;
    if (!voice->chara_voice_id.empty()) deck.SetSerifId(slot, voice->chara_voice_id, kSerifSeconds);
    else if (!voice->voice_words.empty()) deck.SetSerifText(slot, voice->voice_words, kSerifSeconds);
}

// Returns null for a slot the deck does not know and for one without slot info, so callers need
// not check the slot first.
std::shared_ptr<UserCharaData> CharaOf(BattleDeck& deck, int32_t slot) {
    BattleDeckSlotInfo* unit = deck.GetSlotInfo(slot);
    if (unit == nullptr || !unit->slotInfo()) return nullptr;
    return unit->slotInfo()->chara();
}

// Turns a parameter list into ids, keeping order and duplicates. Null or a non-array gives an
// empty list, and a bad entry is dropped without losing the rest: "4", "x", "7" becomes 4, 7.
std::vector<int32_t> ReadIds(const AppDataPtr& list) {
    std::vector<int32_t> ids;
    if (!list || !list->isArray()) return ids;
    for (const AppDataItem& item : list) {
        std::optional<std::string> text = AppData::ToString(item.value);
        if (!text) continue;
        try {
            ids.push_back(std::stoi(*text));
        } catch (const std::exception&) {
            AppDebug::LogWarning("[QuestMassInfo] a parameter entry \"" + *text + "\" is no number; skipped",
                                 AppDebug::LogType::Develop);
        }
    }
    return ids;
}

}  // namespace

// ---- base ----

std::unique_ptr<QuestMassInfoBase> QuestMassInfoBase::CreateMassInfo(QuestContext* context, MASS_TYPE type) {
    // The new object knows only its context. Box kind, heal size, turn counts and enemy ids come
    // from SetMassInfoData, which must run before SelectMassAction.
    switch (type) {
        case MASS_TYPE::NONE: return std::make_unique<QuestMassInfoBase>(context);
        case MASS_TYPE::NO_INVASION: return std::make_unique<QuestMassInfoNoInvasion>(context);
        case MASS_TYPE::BOSS_KEY: return std::make_unique<QuestMassInfoBossKey>(context);
        // One class serves these four; the box kind is worked out later from the gimmick type,
        // with wood as the fallback.
        case MASS_TYPE::TREASURE_BOX:
        case MASS_TYPE::TREASURE_BOX_WOOD:
        case MASS_TYPE::TREASURE_BOX_SILVER:
        case MASS_TYPE::TREASURE_BOX_GOLD: return std::make_unique<QuestMassInfoTreasureBox>(context);
        case MASS_TYPE::TREASURE_BOX_EMPTY: return std::make_unique<QuestMassInfoTreasureBoxEmpty>(context);
        case MASS_TYPE::RECOVER:
        case MASS_TYPE::RECOVER_S_S:
        case MASS_TYPE::RECOVER_S_M:
        case MASS_TYPE::RECOVER_S_L:
        case MASS_TYPE::RECOVER_M_S:
        case MASS_TYPE::RECOVER_M_M:
        case MASS_TYPE::RECOVER_M_L:
        case MASS_TYPE::RECOVER_L_S:
        case MASS_TYPE::RECOVER_L_M:
        case MASS_TYPE::RECOVER_L_L: return std::make_unique<QuestMassInfoRecover>(context);
        case MASS_TYPE::ENEMY_ENCOUNT:
        case MASS_TYPE::ENEMY_ENCOUNT_1:
        case MASS_TYPE::ENEMY_ENCOUNT_2:
        case MASS_TYPE::ENEMY_ENCOUNT_3: return std::make_unique<QuestMassInfoEnemy>(context);
        // The last letter picks the effect size and the middle one is ignored here:
        // TRAP_DAMAGE_L_S still plays the small effect. The damage itself comes from the mass
        // parameter, not from the type.
        case MASS_TYPE::TRAP_DAMAGE_S_S:
        case MASS_TYPE::TRAP_DAMAGE_M_S:
        case MASS_TYPE::TRAP_DAMAGE_L_S:
            return std::make_unique<QuestMassInfoDamage>(context, QuestEffectType::TRAP_DAMAGED_SMALL);
        case MASS_TYPE::TRAP_DAMAGE_S_M:
        case MASS_TYPE::TRAP_DAMAGE_M_M:
        case MASS_TYPE::TRAP_DAMAGE_L_M:
            return std::make_unique<QuestMassInfoDamage>(context, QuestEffectType::TRAP_DAMAGED_MEDIUM);
        case MASS_TYPE::TRAP_DAMAGE_S_L:
        case MASS_TYPE::TRAP_DAMAGE_M_L:
        case MASS_TYPE::TRAP_DAMAGE_L_L:
            return std::make_unique<QuestMassInfoDamage>(context, QuestEffectType::TRAP_DAMAGED_LARGE);
        case MASS_TYPE::TRAP_CONFUSION: return std::make_unique<QuestMassInfoConfusion>(context);
        case MASS_TYPE::TRAP_DARKNESS: return std::make_unique<QuestMassInfoDarkness>(context);
        case MASS_TYPE::BARRIER: return std::make_unique<QuestMassInfoBarrier>(context);
        case MASS_TYPE::CLAIRVOYANCE: return std::make_unique<QuestMassInfoClairvoyance>(context);
        default: break;
    }
    std::string_view name = EnumName(type);
    AppDebug::Log(
        "Not found mass info : " + (name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name)),
        AppDebug::LogType::Develop);
    // Null means that no class exists for the type, so the result has to be checked before use.
    // Adding a mass type needs a case above.
    return nullptr;
}

// The default for a mass without a gimmick: a voice line, then success at once, with no effect to
// wait for.
void QuestMassInfoBase::SelectMassAction(Callback success, Callback /*failure*/) {
    if (questContext != nullptr) questContext->questSound.PlayVoiceByAlive("normal_mass");
    if (success) success();
}

// Runs an effect and then the continuation. Without a performer the continuation runs immediately,
// before this call returns, so callers must have finished their own setup by then.
void QuestMassInfoBase::RunEffect(QuestEffectType type, const QuestEffectArgs& args, std::function<void()> then) const {
    QuestPerformerBase* performer = questContext != nullptr ? questContext->questPerformer.Get() : nullptr;
    if (performer == nullptr) {
        if (then) then();
        return;
    }
    // First ends the subscription after one event, so the continuation cannot run twice even if
    // the performer signals again.
    performer->Run(type, args).First().Subscribe([then](const Unit&) {
        if (then) then();
    });
}

// Reads the parameter as a single number of turns. A missing value, a list, a map or text that is
// no number gives 0; "3" gives 3.
int32_t QuestMassInfoBase::ParamTurns() const {
    const AppDataPtr& p = questMassInfoData.param;
    if (!p || p->isMap() || p->isArray()) return 0;
    std::optional<std::string> text = p->String();
    if (!text) return 0;
    try {
        return std::stoi(*text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Reads [count, percent] into n and v. The return value decides whether anyone is touched; on
// false the outputs may still be partly filled, for example n when only the percent fails to
// parse.
bool QuestMassInfoBase::ParamPair(int32_t& n, float& v) const {
    const AppDataPtr& p = questMassInfoData.param;
    if (!p || !p->isArray() || p->Count().value_or(0) < 2) {
        AppDebug::LogWarning("[QuestMassInfo] a heal or trap mass without its [count, percent] touches nobody",
                             AppDebug::LogType::Develop);
        return false;
    }
    try {
        n = std::stoi(AppData::ToString(p->Item(0)).value_or("0"));
        v = std::stof(AppData::ToString(p->Item(1)).value_or("0"));
    } catch (const std::exception&) {
        return false;
    }
    BattleDeck* deck = questContext->battleDeck.Get();
    // The count is capped at the party's slots: [5, 30] with three slots gives n = 3. Without a
    // deck the cap is 0, so the result is false.
    n = std::min(n, deck != nullptr ? static_cast<int32_t>(deck->slotInfoDic().size()) : 0);
    return n > 0;
}

// Saves the action together with the position it belongs to. For targets 2 and 0 in zone 1, wave 3
// the record is common {now_wave 3, now_zone_index 1} and action [2, 0].
void QuestMassInfoBase::CreateMassActionBreakData(const AppDataPtr& action) const {
    TreeDataPtr record = TreeData::Map();
    TreeDataPtr common = TreeData::Map();
    common->SetItem("now_wave", AppValue(questContext->nowWave));
    common->SetItem("now_zone_index", AppValue(questContext->nowZoneIndex));
    record->SetItem("common", AppDataPtr(common));
    record->SetItem("action", action);
    AppKvsBreak::instance().SetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, record,
                                                      std::string(DEFINE_APP::QUEST::QUEST_SELECT_MASS_BREAK_DATA_KEY));
}

// Gives back the saved action only if it was written for the current zone and wave. A record left
// from an earlier wave, or one of the wrong shape, yields null and the caller chooses afresh.
AppDataPtr QuestMassInfoBase::GetMassActionBreakData() const {
    AppDataPtr record = AppKvsBreak::instance().GetGameTemporaryBreakData(
        GAME_BREAK_TYPE::QUEST, std::string(DEFINE_APP::QUEST::QUEST_SELECT_MASS_BREAK_DATA_KEY));
    if (!record || !record->isMap() || !record->ContainsKey("common") || !record->ContainsKey("action")) return nullptr;
    AppDataPtr common = record->Item("common");
    if (!common || !common->isMap()) return nullptr;
    // The default of -1 makes a record without a zone index fail the comparison with a real zone.
    if (common->GetInt("now_zone_index", -1) != questContext->nowZoneIndex) return nullptr;
    if (!common->ContainsKey("now_wave") || common->GetInt("now_wave", -1) != questContext->nowWave) return nullptr;
    return record->Item("action");
}

// Rebuilds the slots chosen before the interruption, in their stored order. The result can be
// empty if none of them exists any more.
std::vector<int32_t> QuestMassInfoBase::StoredTargets(const AppDataPtr& action) const {
    std::vector<int32_t> targets;
    BattleDeck* deck = questContext->battleDeck.Get();
    for (int32_t id : ReadIds(action)) {
        // A slot the party no longer has (an edited deck) is dropped rather
        // than hit.
        if (deck != nullptr && deck->GetSlotInfo(id) != nullptr) targets.push_back(id);
        else AppDebug::LogWarning("[QuestMassInfo] stored target slot " + std::to_string(id) + " dropped");
    }
    return targets;
}

// Call this before the deck is changed, so that an interruption in between finds the choice
// already saved.
void QuestMassInfoBase::StoreTargets(const std::vector<int32_t>& targets) const {
    TreeDataPtr list = TreeData::Array();
    for (int32_t id : targets) list->SetItem(-1, AppValue(id));
    CreateMassActionBreakData(list);
}

// Lets one living party member speak the line for this action. With no context, no deck or nobody
// alive it does nothing, so callers use it without checks.
void QuestMassInfoBase::SetSerifByDeckAlive(const std::string& actionType) const {
    if (questContext == nullptr) return;
    BattleDeck* deck = questContext->battleDeck.Get();
    if (deck == nullptr) return;
    const int32_t slot = deck->GetAliveSlotIndex();
    // A negative index means that no slot is alive.
    if (slot < 0) return;
    ShowSerif(*deck, slot, questContext->questSound.GetVoiceData(actionType, CharaOf(*deck, slot)));
}

// Delays a step, shortened by the run speed: 0.4 seconds at speed 2 becomes 0.2. Speeds below 1
// count as 1, so the wait never grows and a speed of 0 cannot divide by zero.
void QuestMassInfoBase::AfterRealSeconds(float seconds, std::function<void()> then) const {
    Tweens::DelayedCall(seconds / std::max(1.0f, questContext->speed()), std::move(then), true);
}

// ---- the kinds ----

void QuestMassInfoNoInvasion::SelectMassAction(Callback /*success*/, Callback failure) {
    if (failure) failure();
}

// Must run before the box is opened, because SelectMassAction reads the box kind for both the
// flight target and the count.
void QuestMassInfoTreasureBox::SetMassInfoData(const QuestMassInfoData& data) {
    QuestMassInfoBase::SetMassInfoData(data);
    switch (data.gimmickType) {
        case MASS_TYPE::TREASURE_BOX_SILVER: treasureBoxType = TREASURE_BOX_TYPE::BOX_SILVER; break;
        case MASS_TYPE::TREASURE_BOX_GOLD: treasureBoxType = TREASURE_BOX_TYPE::BOX_GOLD; break;
        default: treasureBoxType = TREASURE_BOX_TYPE::BOX_WOOD; break;
    }
}

void QuestMassInfoTreasureBox::SelectMassAction(Callback success, Callback /*failure*/) {
    // The counter's position is where the effect is aimed. Without a counter or its object the
    // default position is used and the effect still plays.
    QuestTreasureCounter* counter = questContext->questTreasureCounter.Get();
    Vector3 at{};
    if (counter != nullptr)
        if (SceneObject* target = counter->GetCounterObject(treasureBoxType)) at = target->transform()->position();
    SetSerifByDeckAlive("treasure_mass");
    // Copied into locals so that the callback does not touch this object, which may have been
    // given other data or destroyed by the time the effect ends.
    const TREASURE_BOX_TYPE type = treasureBoxType;
    QuestContext* context = questContext;
    RunEffect(QuestEffectType::TREASURE_GET, {at}, [context, type, success] {
        // The counter is looked up again because it may have gone during the effect. Adding the
        // box here makes the number rise only after the effect has played.
        if (QuestTreasureCounter* c = context->questTreasureCounter.Get()) c->AddTreasure(type, context->speed(), 1);
        if (success) success();
    });
}

void QuestMassInfoTreasureBoxEmpty::SelectMassAction(Callback success, Callback /*failure*/) {
    BattleDeck* deck = questContext->battleDeck.Get();
    // May be null when there is no deck; the effect then gets a null character along with the
    // fixed line.
    std::shared_ptr<UserCharaData> chara = deck != nullptr ? deck->GetRandomAliveCharaData() : nullptr;
    RunEffect(QuestEffectType::TREASURE_GET_EMPTY, {chara, std::string("なんだぁ。空っぽか・・・"), FacialType::NORMAL},
              success);
}

void QuestMassInfoConfusion::SelectMassAction(Callback success, Callback /*failure*/) {
    // The status is added before the effect, so it already counts while the animation plays.
    SetSerifByDeckAlive("confusion_mass");
    if (QuestStatusEffectController* c = questContext->questStatusEffectController.Get())
        c->AddStatusEffect(STATUS_EFFECT::CONFUSION, ParamTurns());
    RunEffect(QuestEffectType::TRAP_CONFUSED, {}, success);
}

void QuestMassInfoDarkness::SelectMassAction(Callback success, Callback /*failure*/) {
    SetSerifByDeckAlive("darkness_mass");
    if (QuestStatusEffectController* c = questContext->questStatusEffectController.Get())
        c->AddStatusEffect(STATUS_EFFECT::DARKNESS, ParamTurns());
    QuestContext* context = questContext;
    // The status holds from the start, but the rows are masked only once the effect is over, so
    // the icons do not vanish ahead of the animation. Rows whose handle has expired are skipped.
    RunEffect(QuestEffectType::TRAP_INVISIBLE, {}, [context, success] {
        for (const Handle<QuestWaveController>& row : context->waveControllers)
            if (QuestWaveController* r = row.Get()) r->SetMassIconMask(MASK_TYPE::DARKNESS);
        if (success) success();
    });
}

void QuestMassInfoBarrier::SelectMassAction(Callback success, Callback /*failure*/) {
    if (QuestStatusEffectController* c = questContext->questStatusEffectController.Get())
        c->AddStatusEffect(STATUS_EFFECT::BARRIER, ParamTurns());
    // The callback holds this shared pointer, which keeps the object behind it alive until the
    // effect has ended.
    std::shared_ptr<const QuestMassInfoBase> self = Snapshot();
    RunEffect(QuestEffectType::BARRIER, {}, [self, success] {
        self->SetSerifByDeckAlive("barrier_mass");
        if (success) success();
    });
}

// The status is added even under darkness; only the mask on the rows is held back in that case.
void QuestMassInfoClairvoyance::SelectMassAction(Callback success, Callback /*failure*/) {
    if (QuestStatusEffectController* c = questContext->questStatusEffectController.Get())
        c->AddStatusEffect(STATUS_EFFECT::CLAIRVOYANCE, ParamTurns());
    std::shared_ptr<const QuestMassInfoBase> self = Snapshot();
    QuestContext* context = questContext;
    RunEffect(QuestEffectType::RANDOM_MASS_VISIBLE, {}, [self, context, success] {
        self->SetSerifByDeckAlive("xray_mass");
        // Darkness hides everything, the revealed gimmicks included.
        if (!context->IsStatusEffect(STATUS_EFFECT::DARKNESS))
            for (const Handle<QuestWaveController>& row : context->waveControllers)
                if (QuestWaveController* r = row.Get()) r->SetMassIconMask(MASK_TYPE::CLAIRVOYANCE);
        if (success) success();
    });
}

void QuestMassInfoRecover::SetMassInfoData(const QuestMassInfoData& data) {
    QuestMassInfoBase::SetMassInfoData(data);
    // The last letter sets the effect size, so RECOVER_L_M plays the medium one. Plain RECOVER and
    // the types ending in S fall to small. The healed amount comes from the parameter instead.
    switch (data.gimmickType) {
        case MASS_TYPE::RECOVER_S_M:
        case MASS_TYPE::RECOVER_M_M:
        case MASS_TYPE::RECOVER_L_M: sizeType = SizeType::MEDIUM; break;
        case MASS_TYPE::RECOVER_S_L:
        case MASS_TYPE::RECOVER_M_L:
        case MASS_TYPE::RECOVER_L_L: sizeType = SizeType::LARGE; break;
        default: sizeType = SizeType::SMALL; break;
    }
}

void QuestMassInfoRecover::SelectMassAction(Callback success, Callback /*failure*/) {
    int32_t n = 0;
    float v = 0;
    // A bad parameter does not stop the mass: the line and the effect still play, nobody is
    // healed, and success follows.
    const bool hasTargets = ParamPair(n, v);
    SetSerifByDeckAlive("recovery_mass");
    std::shared_ptr<const QuestMassInfoBase> self = Snapshot();
    RunEffect(QuestEffectType::HP_RECOVERY, {sizeType}, [self, hasTargets, n, v, success] {
        BattleDeck* deck = self->questContext->battleDeck.Get();
        if (deck != nullptr && hasTargets) {
            std::vector<int32_t> targets;
            // Targets are settled after the effect, from the HP at that moment. A saved choice for
            // this wave takes precedence, so a replay heals the same slots.
            if (AppDataPtr stored = self->GetMassActionBreakData()) {
                targets = self->StoredTargets(stored);
            } else {
                // Up to n slots qualify: occupied, alive and below full HP. Fewer may come back,
                // or none if everyone is full.
                targets = deck->GetSlotIndexes(
                    [](const BattleDeckSlotInfo& u) { return !u.isEmpty() && u.isAlive() && !u.isCurrentHpMax(); }, n);
                self->StoreTargets(targets);
            }
            deck->SetGimmickRecovery(v, targets);
        }
        if (success) success();
    });
}

// Plays the trap effect, then applies the damage and picks one reaction: a death cut-in if anyone
// fell, else a line from a badly hurt member, else from any target. Each path leads to success,
// the last two after a short delay.
void QuestMassInfoDamage::SelectMassAction(Callback success, Callback /*failure*/) {
    int32_t n = 0;
    float v = 0;
    const bool hasTargets = ParamPair(n, v);
    std::shared_ptr<const QuestMassInfoBase> self = Snapshot();
    RunEffect(effectType, {n}, [self, hasTargets, n, v, success] {
        QuestContext* context = self->questContext;
        BattleDeck* deck = context->battleDeck.Get();
        if (deck == nullptr || !hasTargets) {
            if (success) success();
            return;
        }
        std::vector<int32_t> targets;
        if (AppDataPtr stored = self->GetMassActionBreakData()) {
            targets = self->StoredTargets(stored);
        } else {
            targets = deck->GetAliveSlotIndexes(n);
            // Saved before the damage is dealt, so a run interrupted afterwards hits the same
            // slots and does not choose again.
            self->StoreTargets(targets);
        }
        std::vector<int32_t> hit = targets;  // the deck reorders its argument
        deck->SetGimmickDamage(v, hit);
        // The targets are sorted by their HP after the hit. Someone at 0 counts as dead and not as
        // weak.
        std::vector<int32_t> dead;
        std::vector<int32_t> weak;
        for (int32_t id : targets) {
            BattleDeckSlotInfo* unit = deck->GetSlotInfo(id);
            if (unit == nullptr) continue;
            if (unit->currentHp() <= 0) dead.push_back(id);
            else if (unit->hp() > 0 && static_cast<float>(unit->currentHp()) / static_cast<float>(unit->hp()) <=
                                           DEFINE_APP::QUEST::TRAP_DAMAGE_BAD_RATE)
                weak.push_back(id);
        }
        if (!dead.empty()) {
            // The draw has to leave out its upper end: with two dead slots the valid indexes are 0
            // and 1. Only one of several dead gets the cut-in.
            const int32_t slot = dead[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(dead.size())))];
            std::shared_ptr<UserCharaData> chara = CharaOf(*deck, slot);
            context->lastDieCharaData = chara;
            VoiceRecordPtr voice = context->questSound.GetVoiceData("death", chara);
            // Character and voice are fetched now and captured, so the cut-in shows the member who
            // fell whatever happens to the deck during the delay.
            self->AfterRealSeconds(kDeathDelay, [self, chara, voice, success] {
                self->questContext->questSound.audio->PlaySe("se_main_0154", Cache::CACHE_TYPE::PANEL);
                self->RunEffect(QuestEffectType::COMMON_CUTIN, {chara, VoiceArg(voice), FacialType::SURPRISE}, success);
            });
            return;
        }
        // Nobody was hit, so nobody can speak. Without this return the draw below would index an
        // empty list.
        if (targets.empty()) {
            if (success) success();
            return;
        }
        // If anyone is badly hurt, only they can be drawn, and the stronger line goes with them;
        // otherwise every target is a candidate.
        const std::vector<int32_t>& pool = weak.empty() ? targets : weak;
        const std::string action = weak.empty() ? "damage_mass_small" : "damage_mass_large";
        const int32_t slot = pool[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(pool.size())))];
        self->AfterRealSeconds(kDeathDelay, [self, slot, action, success] {
            QuestContext* c = self->questContext;
            c->questSound.audio->PlaySe("se_main_0292", Cache::CACHE_TYPE::PANEL);
            if (BattleDeck* d = c->battleDeck.Get())
                ShowSerif(*d, slot, c->questSound.GetVoiceData(action, CharaOf(*d, slot)));
            if (success) success();
        });
    });
}

// A replaceable way to open the battle. It is empty until someone assigns through the returned
// reference, and when set it is used in place of the scene change.
std::function<void(QuestContext&, const std::vector<int32_t>&)>& QuestMassInfoEnemy::openBattle() {
    static std::function<void(QuestContext&, const std::vector<int32_t>&)> open;
    return open;
}

void QuestMassInfoEnemy::SelectMassAction(Callback success, Callback /*failure*/) {
    BattleBreakDataManager record(GAME_BREAK_TYPE::QUEST);
    // This check comes first, so a mass already won triggers neither the voice nor the state
    // change again.
    if (BattleBreakDataManager::ReadStep(record.Load()) == BattleBreakDataManager::BREAK_STEP::RESULT) {
        // The battle of this mass was fought to its result before the run
        // was interrupted: the mass is won.
        if (success) success();
        return;
    }
    if (questContext->isLocalRun) {
        // No party and no started run to fight for: the board goes on.
        AppDebug::Log("[QuestMassInfo] a local run fights no battle; the enemy mass counts as won",
                      AppDebug::LogType::Develop);
        if (success) success();
        return;
    }
    questContext->questSound.PlayVoiceByAlive("enemy_mass");
    // The state changes before the effect starts, so the run no longer counts as waiting for a
    // choice while the encounter plays.
    questContext->ChangeState(QuestContext::QUEST_STATE::ENEMY_ENCOUNT);
    QuestContext* context = questContext;
    // Copied out before the effect, because the callback must not depend on this object's data
    // staying the same.
    std::vector<int32_t> enemies = ReadIds(questMassInfoData.param);
    if (enemies.empty())
        AppDebug::LogWarning("[QuestMassInfo] a battle mass without enemy ids", AppDebug::LogType::Develop);
    RunEffect(QuestEffectType::ENEMY_ENCOUNTER, {Performances::EnemyType::ENEMY}, [context, enemies, success] {
        if (openBattle()) openBattle()(*context, enemies);
        else if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<QuestBattlePanelDisplayOption>(context, enemies, false));
        // Runs as soon as the opening call returns; it does not carry the outcome of the battle.
        if (success) success();
    });
}

void QuestMassInfoBossKey::SelectMassAction(Callback success, Callback /*failure*/) {
    BattleDeck* deck = questContext->battleDeck.Get();
    std::shared_ptr<UserCharaData> chara = deck != nullptr ? deck->GetRandomAliveCharaData() : nullptr;
    // Character 1 stands in when no living member can be found, so the dialog can still look up a
    // speaker name.
    const int32_t charaId = chara ? chara->chara_id() : 1;
    VoiceRecordPtr voice = questContext->questSound.GetVoiceData("boss_button", chara);
    // The order matters: speaker name, message, then the left and the right button. The left label
    // offers the boss fight and the right one moving on, which must agree with the sides tested in
    // choose.
    std::vector<std::string> texts{FullName(charaId), kBossMessage, "ボスに挑む", "先に進む"};
    QuestPerformerBase* performer = questContext->questPerformer.Get();
    QuestContext* context = questContext;
    auto choose = [context, success](TypeOfDirectuon side) {
        if (side == TypeOfDirectuon::Left) {
            // Going to the boss hands over to the run's state machine: success is not called and
            // no key is recorded.
            context->ChangeState(QuestContext::QUEST_STATE::GO_BOSS_BATTLE);
            return;
        }
        // The key is set before success, so whatever success starts already sees it.
        context->haveBossKey = true;
        if (success) success();
    };
    if (performer == nullptr) {
        // Without a performer nobody can be asked, so the party moves on with the key and is not
        // sent into the boss fight.
        choose(TypeOfDirectuon::Right);
        return;
    }
    // First accepts a single answer, so a second press cannot both start the boss fight and
    // continue the board.
    performer->RunSelected(QuestEffectType::BOSS_APPEARANCE, {chara, texts, VoiceArg(voice), FacialType::NORMAL})
        .First()
        .Subscribe(choose);
}
