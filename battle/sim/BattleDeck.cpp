/*
 * Builds one side of a battle from ready units, a player's team or enemy master rows, and keeps
 * its units and their views in step. The three Init overloads gather units and ids, then end in
 * Reset, which replaces the old contents and makes fresh views. Units and views sit in separate
 * maps under the same slot id, and a view may be absent or destroyed, so hp changes go to the unit
 * and the view is told only if found. Speed, tap and screen effect settings reach just the views
 * existing at the call, so they belong after Init.
 */
#include "battle/sim/BattleDeck.h"

#include <stdexcept>

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "base/util/UtilSystem.h"
#include "battle/sim/BattleFormula.h"
#include "battle/view/BattleDeckSlotBalloon.h"
#include "battle/view/BattleDeckSlotDataViewOptionComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "frame/core/PrefabBehaviour.h"
#include "frame/core/UtilComponent.h"
#include "model/master/MasterTables.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserDeckData.h"

namespace {
// An empty slot is ruled out before hp is looked at, so a placeholder supporter is not counted or
// picked as living.
bool IsLiving(const BattleDeckSlotInfo& u) { return !u.isEmpty() && u.currentHp() > 0; }
}  // namespace

void BattleDeck::Reset(BATTLE_DECK_TYPE type, BattleSlotInfoDic units, std::vector<int32_t> slotIds) {
    deckType_ = type;
    // Must come before the views are made, because LoadView hands animationSpeed_ to each of them.
    // A speed chosen earlier is lost here and has to be set again after Init.
    animationSpeed_ = 1.0f;
    slotInfoDic_ = std::move(units);
    slotIds_ = std::move(slotIds);
    CreateDataView();
}

void BattleDeck::Init(BATTLE_DECK_TYPE type, const BattleSlotInfoDic& units) {
    std::vector<int32_t> ids;
    for (const auto& [key, unit] : units) {
        // The id is listed even when its unit is null, so slotIds_ can name a slot for which
        // GetSlotInfo gives null; loops over the ids have to check.
        ids.push_back(key);
        if (!unit) continue;
        unit->SetDeckId(static_cast<int32_t>(type));
        unit->SetSlotId(key);
    }
    Reset(type, units, std::move(ids));
}

void BattleDeck::Init(const UserDeckData& userDeckData, std::shared_ptr<DeckSlotInfo> supportSlotInfo) {
    BattleSlotInfoDic units;
    std::vector<int32_t> ids;
    auto add = [&](int32_t key, std::shared_ptr<DeckSlotInfo> record) {
        auto unit = std::make_shared<BattleDeckSlotInfo>(std::move(record));
        unit->SetDeckId(static_cast<int32_t>(BATTLE_DECK_TYPE::PLAYER));
        unit->SetSlotId(key);
        units[key] = std::move(unit);
        ids.push_back(key);
    };
    for (const auto& [key, record] : userDeckData.slotInfoDic())
        if (record) add(key, record);
    if (!supportSlotInfo) supportSlotInfo = std::make_shared<DeckSlotInfo>(0, 0, nullptr, nullptr, nullptr, true);
    // The key is the number of members added plus one: four members under 1 to 4 put the supporter
    // under 5. This relies on the team's keys running from 1 without a gap.
    add(static_cast<int32_t>(ids.size()) + 1, std::move(supportSlotInfo));
    Reset(BATTLE_DECK_TYPE::PLAYER, std::move(units), std::move(ids));
}

void BattleDeck::Init(const std::vector<int32_t>& questEnemyIds, int32_t status) {
    auto table = MasterTables::instance().questEnemy();
    BattleSlotInfoDic units;
    std::vector<int32_t> ids;
    for (size_t i = 0; i < questEnemyIds.size(); ++i) {
        const int32_t enemyId = questEnemyIds[i];
        const auto* states = table ? table->Find(enemyId) : nullptr;
        if (states == nullptr)
            AppDebug::LogError("[BattleDeckInfo] m_quest_enemyに存在しないキー enemy_id -> " + std::to_string(enemyId),
                               AppDebug::LogType::Develop);
        const auto* row = states != nullptr ? states->Find(status) : nullptr;
        // An unknown enemy, a missing state and a null row all end here. The units are gathered in
        // locals and Reset runs last, so the throw happens before any member has changed.
        if (row == nullptr || !*row)
            throw std::out_of_range("m_quest_enemy has no row for enemy_id " + std::to_string(enemyId) + " state " +
                                    std::to_string(status));
        // Keys follow the position in the list, not the enemy id, so an id listed twice gives two
        // units with their own hp, under slots 1 and 2.
        const int32_t key = static_cast<int32_t>(i) + 1;
        auto unit = std::make_shared<BattleDeckSlotInfo>(*row);
        unit->SetDeckId(static_cast<int32_t>(BATTLE_DECK_TYPE::ENEMY));
        unit->SetSlotId(key);
        units[key] = std::move(unit);
        ids.push_back(key);
    }
    Reset(BATTLE_DECK_TYPE::ENEMY, std::move(units), std::move(ids));
}

void BattleDeck::CreateDataView() {
    if (deckType_ == BATTLE_DECK_TYPE::ENEMY) CreateDataViewQuestEnemy();
    else CreateDataViewPlayer();
}

BattleDeckSlotDataViewBase* BattleDeck::LoadView(const char* path, SceneObject* under,
                                                 const std::shared_ptr<BattleDeckSlotInfo>& unit,
                                                 std::optional<BattleDeckSlotDataViewOption> option) {
    auto* view = PrefabBehaviour::Load<BattleDeckSlotDataViewBase>(std::string(path), under, true);
    if (view == nullptr) {
        AppDebug::LogError(std::string("[BattleDeck] no unit view on ") + path, AppDebug::LogType::Develop);
        return nullptr;
    }
    view->Init(unit, option);
    view->SetAnimationSpeed(animationSpeed_);
    return view;
}

void BattleDeck::CreateDataViewPlayer() {
    // The handles are dropped even when there is no parent to show views under; the deck then
    // works without views and GetDataView gives null.
    dataViewDic_.clear();
    if (parent == nullptr) return;
    UtilComponent::DestroyChildren(parent);
    for (const auto& [key, unit] : slotInfoDic_)
        if (auto* view = LoadView(PLAYER_VIEW_PATH, parent, unit, std::nullopt)) dataViewDic_[key] = view;
}

void BattleDeck::CreateDataViewQuestEnemy() {
    dataViewDic_.clear();
    // Picks the layout made for this many enemies, or the largest one when there are more. With
    // three patterns, two enemies use index 1 and five enemies use index 2. Without units or
    // patterns k is 0, and returning then keeps k - 1 from wrapping around.
    const size_t k = std::min(parentPatterns.size(), slotInfoDic_.size());
    if (k == 0) return;
    const std::vector<SceneObject*>& positions = parentPatterns[k - 1].parents;
    size_t i = 0;
    for (const auto& [key, unit] : slotInfoDic_) {
        SceneObject* position = i < positions.size() ? positions[i] : nullptr;
        // Advanced before the skip below, so a missing position costs only its own unit the view
        // and the next unit still gets the next place.
        ++i;
        if (position == nullptr) {
            // More enemies than the screen has places for: the unit still
            // fights, it is only not shown.
            AppDebug::LogWarning("[BattleDeck] no view position for enemy slot " + std::to_string(key),
                                 AppDebug::LogType::Develop);
            continue;
        }
        UtilComponent::DestroyChildren(position);
        UtilComponent::SetActive(position, true);
        // Stays empty when the position carries no option component; otherwise the place, not the
        // enemy, decides the view's option.
        std::optional<BattleDeckSlotDataViewOption> option;
        if (auto* c = position->GetComponent<BattleDeckSlotDataViewOptionComponent>()) option = c->option;
        if (auto* view = LoadView(ENEMY_VIEW_PATH, position, unit, option)) dataViewDic_[key] = view;
    }
}

int32_t BattleDeck::enableSlotCount() const {
    int32_t n = 0;
    for (const auto& [key, unit] : slotInfoDic_) n += unit && !unit->isEmpty();
    return n;
}

int32_t BattleDeck::aliveCount() const {
    int32_t n = 0;
    for (const auto& [key, unit] : slotInfoDic_) n += unit && IsLiving(*unit);
    return n;
}

std::vector<int32_t> BattleDeck::GetSlotIndexes(const Filter& filter, int32_t targetCount) const {
    std::vector<int32_t> ids;
    for (const auto& [key, unit] : slotInfoDic_)
        if (unit && (!filter || filter(*unit))) ids.push_back(key);
    // The size is made signed for this test; compared as unsigned, a targetCount of -1 would
    // become huge and let all ids through. With five passing ids and a count of 3, all five are
    // shuffled and the first three kept; a count of 0 or less gives an empty list.
    if (static_cast<int64_t>(ids.size()) > targetCount) {
        UtilSystem::ListShuffle(ids, AppRandom::AsRange());
        ids.resize(static_cast<size_t>(std::max(0, targetCount)));
    }
    return ids;
}

int32_t BattleDeck::GetSlotIndex(const Filter& filter) const {
    std::vector<int32_t> ids;
    for (const auto& [key, unit] : slotInfoDic_)
        if (unit && (!filter || filter(*unit))) ids.push_back(key);
    if (ids.empty()) return -1;
    return ids[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(ids.size())))];
}

int32_t BattleDeck::GetAliveSlotIndex() const { return GetSlotIndex(IsLiving); }

std::vector<int32_t> BattleDeck::GetAliveSlotIndexes(int32_t targetCount) const {
    return GetSlotIndexes(IsLiving, targetCount);
}

std::shared_ptr<UserCharaData> BattleDeck::GetRandomAliveCharaData() const {
    // With no living unit the index is -1, which is no slot key, so GetSlotInfo gives null and the
    // next check covers that case too. Enemy units have no slot record and also give null.
    BattleDeckSlotInfo* unit = GetSlotInfo(GetAliveSlotIndex());
    if (unit == nullptr || !unit->slotInfo()) return nullptr;
    return unit->slotInfo()->chara();
}

BattleDeckSlotInfo* BattleDeck::GetSlotInfo(int32_t slotId) const {
    auto it = slotInfoDic_.find(slotId);
    return it == slotInfoDic_.end() ? nullptr : it->second.get();
}

BattleDeckSlotDataViewBase* BattleDeck::GetDataView(int32_t slotId) const {
    auto it = dataViewDic_.find(slotId);
    return it == dataViewDic_.end() ? nullptr : it->second.Get();
}

void BattleDeck::Continue(bool isResetStatus, bool isHpMax, bool isImmediate) {
    for (int32_t id : slotIds_) {
        if (BattleDeckSlotInfo* unit = GetSlotInfo(id)) {
            // The reset comes before the refill because hp() includes the bonus. For base hp 1000
            // with a bonus of -50, refilling first would stop at 500 and the reset would leave it
            // there; this order gives 1000.
            if (isResetStatus) unit->ResetStatus();
            if (isHpMax) unit->SetCurrentHp(unit->hp());
        }
        if (auto* view = GetDataView(id)) view->OnSetDisplay(isImmediate);
    }
}

void BattleDeck::SetGimmickDamage(float damageRatio, std::vector<int32_t>& targets) {
    if (targets.empty() || aliveCount() < 1) return;
    // Shuffles the caller's own list, which stays in the new order afterwards and also sets the
    // order in which the hits are shown.
    UtilSystem::ListShuffle(targets, AppRandom::AsRange());
    for (size_t i = 0; i < targets.size(); ++i) {
        BattleDeckSlotInfo* unit = GetSlotInfo(targets[i]);
        if (unit == nullptr) continue;
        const int32_t damage = BattleFormula::GetGimmickDamage(unit->hp(), damageRatio);
        // The hp falls now for all targets; only the display waits, so game logic that runs next
        // already sees the final values. A unit without a view is hurt all the same.
        unit->AddCurrentHp(-damage);
        if (auto* view = GetDataView(targets[i])) {
            // The view can be destroyed before the delay ends, for instance when the deck is
            // initialised again, so the callback holds a handle and looks it up when it fires.
            Handle<BattleDeckSlotDataViewBase> shown(view);
            Tweens::DelayedCall(
                GetDuration(static_cast<float>(i) * 0.03f),
                [shown, damage] {
                    if (auto* v = shown.Get()) v->OnDamage(BattleUtility::SOURCE_TYPE::QUEST_GIMMICK, damage);
                },
                true);
        }
    }
}

void BattleDeck::SetGimmickRecovery(float recoveryRatio, const std::vector<int32_t>& targets) {
    if (targets.empty() || aliveCount() < 1) return;
    for (int32_t id : targets) {
        BattleDeckSlotInfo* unit = GetSlotInfo(id);
        if (unit == nullptr) continue;
        const int32_t amount = BattleFormula::GetGimmickRecovery(unit->hp(), recoveryRatio);
        // The unit stops at its maximum, but the view below is given the full computed amount,
        // even if less was needed to fill it.
        unit->AddCurrentHp(amount);
        if (auto* view = GetDataView(id)) view->OnRecovery(BattleUtility::SOURCE_TYPE::QUEST_GIMMICK, amount);
    }
}

void BattleDeck::SetScreenEffectHandler(IBattleScreenEffectHandler* handler) {
    for (auto& [key, view] : dataViewDic_)
        if (auto* v = view.Get()) v->SetScreenEffectHandler(handler);
}

void BattleDeck::UpdateDataViews(bool isImmediate) {
    for (auto& [key, view] : dataViewDic_)
        if (auto* v = view.Get()) v->OnSetDisplay(isImmediate);
}

void BattleDeck::SetAnimationSpeed(float speed) {
    // Kept for GetDuration and for views made later as well as passed on now. GetDuration divides
    // by it, so it must not be 0.
    animationSpeed_ = speed;
    for (auto& [key, view] : dataViewDic_)
        if (auto* v = view.Get()) v->SetAnimationSpeed(speed);
}

void BattleDeck::SetTapEvent(const SlotAction& handler) {
    for (const auto& [key, unit] : slotInfoDic_)
        if (unit && !unit->isEmpty())
            if (auto* v = GetDataView(unit->slotId())) v->SetTapEvent(handler);
}

void BattleDeck::SetLongTapEvent(const SlotAction& handler) {
    for (const auto& [key, unit] : slotInfoDic_)
        if (unit && !unit->isEmpty())
            if (auto* v = GetDataView(unit->slotId())) v->SetLongTapEvent(handler);
}

void BattleDeck::SetSerifText(int32_t slotId, const std::string& text, float duration) {
    auto* view = GetDataView(slotId);
    // A line for a slot without a view or a balloon is dropped silently.
    if (view != nullptr && view->balloon() != nullptr) view->balloon()->SetSerifText(text, duration);
}

void BattleDeck::SetSerifId(int32_t slotId, const std::string& voiceId, float duration) {
    auto* view = GetDataView(slotId);
    if (view != nullptr && view->balloon() != nullptr) view->balloon()->SetSerifId(voiceId, duration);
}
