/*
 * Lays out one row of masses per wave, moves the rows towards the player and picks a mass for auto
 * play. InitializeWave creates a row's mass views hidden and untouchable, then SetWavePriority
 * slides the row, fades its masses and opens touch on the front row at the end. MovingWave reuses
 * the four rows in the context as a ring: each moves one slot forward, and the former front row
 * fades out, goes to the back and is refilled through UpdateMass. The state changes to
 * PROGRESS_CHECK only after all four rows have reported. AutoPlayLottery reads the front row and
 * the active status effects.
 */
#include "quest/run/QuestWaveController.h"

#include <algorithm>
#include <memory>

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "quest/run/QuestProgress.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestViewParts.h"

namespace Q = DEFINE_APP::QUEST;

// At most one of the two effects is on; any other fog type switches both off.
void QuestWaveController::ShowFog(FOG_TYPE fogType) {
    if (SceneObject* o = objZoneEndEffect.Get()) o->SetActive(fogType == FOG_TYPE::NORMAL_ZONE_END);
    if (SceneObject* o = objDangerZoneEndEffect.Get()) o->SetActive(fogType == FOG_TYPE::DANGER_ZONE_END);
}

void QuestWaveController::InitializeWave(QuestContext* context, QuestMassDataView::SelectCallback callback,
                                         int32_t priority, const MassInfoList* dataList, SceneObject* trCamera,
                                         FOG_TYPE fogType, std::function<void()> finishCallback) {
    questContext = context;
    massDataViews.clear();
    ShowFog(fogType);
    const int32_t n = context != nullptr ? context->massNumInWave : 0;
    // Without data the row is still built, with empty masses, but isVisible keeps them faded out
    // until UpdateMass brings a list.
    if (dataList == nullptr) isVisible = false;
    for (int32_t pos = 0; pos < n; ++pos) {
        auto* mass = PrefabBehaviour::Load<QuestMassDataView>(QuestMassDataView::TEMPLATE, object(), true);
        if (mass == nullptr) {
            AppDebug::LogError("[QuestWaveController] no mass view template", AppDebug::LogType::Develop);
            // The loop stops at the first failure. If no mass was made, SetWavePriority below
            // finds the row empty and calls the finish callback at once.
            break;
        }
        Transform* t = mass->object()->transform();
        Vector3 p = t->localPosition();
        p.x = static_cast<float>(pos) * Q::MASS_DATA_VIEW_WIDTH;
        t->SetLocalPosition(p);
        // A wave narrower than the board leaves its last masses empty.
        QuestMassInfoData data;
        if (dataList != nullptr && static_cast<size_t>(pos) < dataList->size())
            data = (*dataList)[static_cast<size_t>(pos)];
        mass->InitializeMass(context, pos, data, callback, trCamera);
        // SetWavePriority, called at the end, fades in the masses in reach, and its completion
        // decides which accept touch.
        mass->massAlpha.SetValue(0.0f);
        mass->SetEnableTouch(false);
        massDataViews.emplace_back(mass);
    }
    // Shifting the row left by the selected column puts that column at x = 0. With selectPos 2 the
    // row sits at minus two widths, so mass 2 is at 0 and mass 3 one width to the right.
    const float selectPos = context != nullptr ? static_cast<float>(context->selectPos) : 0.0f;
    Transform* row = object()->transform();
    Vector3 at = row->localPosition();
    at.x = -selectPos * Q::MASS_DATA_VIEW_WIDTH;
    at.z = static_cast<float>(priority) * Q::MASS_DATA_SHIFT_Z;
    row->SetLocalPosition(at);
    SetWavePriority(priority, std::move(finishCallback));
}

void QuestWaveController::SetWavePriority(int32_t priority, std::function<void()> finishCallback) {
    // The callback still runs, immediately, because MovingWave counts one report from each row and
    // would otherwise wait forever.
    if (massDataViews.empty() || questContext == nullptr) {
        if (finishCallback) finishCallback();
        return;
    }
    // No mass may be chosen while the row moves; the completion below turns touch back on where it
    // applies.
    for (const auto& m : massDataViews)
        if (QuestMassDataView* v = m.Get()) v->SetEnableTouch(false);
    // A priority outside the displayed range first plays as LEAVING_PRIORITY, so the row moves to
    // that depth while fading out. Its real priority is set on completion.
    const bool shown = priority >= 0 && priority < Q::DISPLAYED_WAVE_NUM;
    wavePriority = shown ? priority : LEAVING_PRIORITY;

    const QuestContext& c = *questContext;
    const float d = Q::WAVE_MOVE_TIME / c.speed();
    const int32_t selectPos = c.selectPos;
    const float x = static_cast<float>(selectPos) * Q::MASS_DATA_VIEW_WIDTH;
    SequencePtr seq = Tweens::CreateSequence();
    seq->Append(Tweens::DoLocalMoveX(object()->transform(), -x, d));
    // The fog objects are children of the row, so they move by +x while the row moves by -x. The
    // two cancel out and the fog ends centred whichever column is selected.
    for (const Handle<SceneObject>& fog : {objZoneEndEffect, objDangerZoneEndEffect})
        if (SceneObject* o = fog.Get()) seq->Join(Tweens::DoLocalMoveX(o->transform(), x, d));
    seq->Join(Tweens::DoLocalMoveZ(object()->transform(), static_cast<float>(wavePriority) * Q::MASS_DATA_SHIFT_Z, d));

    // Darkness wins when both effects are active. The mask is chosen at the start of the move but
    // applied at its end.
    const Q::MASK_TYPE mask = c.IsStatusEffect(Q::STATUS_EFFECT::DARKNESS)       ? Q::MASK_TYPE::DARKNESS
                              : c.IsStatusEffect(Q::STATUS_EFFECT::CLAIRVOYANCE) ? Q::MASK_TYPE::CLAIRVOYANCE
                                                                                 : Q::MASK_TYPE::NONE;
    // Rows further back show more columns. With selectPos 3, priority 0 shows columns 2 to 4 and
    // priority 1 shows 1 to 5; the rest fade to 0.
    const int32_t reach = priority + 1;
    for (size_t i = 0; i < massDataViews.size(); ++i) {
        QuestMassDataView* v = massDataViews[i].Get();
        if (v == nullptr) continue;
        const int32_t pos = static_cast<int32_t>(i);
        const bool show = isVisible && shown && selectPos - reach <= pos && pos <= selectPos + reach;
        Handle<QuestMassDataView> h(v);
        seq->Join(Tweens::To([h] { return h.Get() ? h->massAlpha.Value() : 0.0f; },
                             [h](const float& a) {
                                 if (QuestMassDataView* m = h.Get()) m->massAlpha.SetValue(a);
                             },
                             show ? 1.0f : 0.0f, d));
    }
    Handle<QuestWaveController> self(this);
    seq->OnComplete([self, priority, selectPos, mask, finishCallback] {
        QuestWaveController* row = self.Get();
        if (row == nullptr) return;
        for (size_t i = 0; i < row->massDataViews.size(); ++i) {
            QuestMassDataView* v = row->massDataViews[i].Get();
            if (v == nullptr) continue;
            const int32_t pos = static_cast<int32_t>(i);
            // Only the front row takes touches, and only on the selected column and its direct
            // neighbours, the same span that is visible at priority 0.
            v->SetEnableTouch(priority == 0 && row->isVisible && selectPos - 1 <= pos && pos <= selectPos + 1);
            v->maskType.SetValue(mask);
        }
        // The row has faded out by now, so it can jump to its real depth unseen. This comes before
        // the callback, which in MovingWave refills the row.
        if (row->wavePriority == LEAVING_PRIORITY) {
            row->wavePriority = priority;
            Transform* t = row->object()->transform();
            Vector3 p = t->localPosition();
            p.z = static_cast<float>(priority) * Q::MASS_DATA_SHIFT_Z;
            t->SetLocalPosition(p);
        }
        if (finishCallback) finishCallback();
    });
    seq->SetLink(object());
    seq->Play();
}

void QuestWaveController::UpdateMass(const MassInfoList* dataList, FOG_TYPE fogType) {
    ShowFog(fogType);
    if (dataList == nullptr) {
        isVisible = false;
        return;
    }
    // The smallest of the three sizes keeps the loop inside both the views and the list.
    const size_t n = std::min({massDataViews.size(), dataList->size(),
                               static_cast<size_t>(questContext != nullptr ? questContext->massNumInWave : 0)});
    for (size_t i = 0; i < n; ++i)
        if (QuestMassDataView* v = massDataViews[i].Get()) v->SetMassInfoData((*dataList)[i]);
    // This changes no alpha; the next SetWavePriority reads the flag and fades the masses in.
    isVisible = true;
}

void QuestWaveController::SetMassIconMask(Q::MASK_TYPE maskType) {
    for (const auto& m : massDataViews)
        if (QuestMassDataView* v = m.Get()) v->maskType.SetValue(maskType);
}

// The context is captured by plain pointer in the callbacks, so it must outlive the four moves.
void QuestWaveController::MovingWave(QuestContext& context, std::function<void()> onFinished) {
    if (QuestProgressBase* p = context.questProgress.Get()) {
        p->ProgressAdvance();
    } else {
        // The gauge is where the wave counter grows; a board without one
        // still has to advance.
        ++context.nowWave;
    }
    // Each row's callback holds its own copy of finish, so the count is shared through a pointer;
    // a plain captured integer would be counted separately in each copy.
    auto reports = std::make_shared<int32_t>(0);
    QuestContext* c = &context;
    auto finish = [c, reports, onFinished] {
        // Each of the four slots reports exactly once, missing rows included. The order does not
        // matter, as only the fourth report goes on.
        if (++*reports < 4) return;
        *reports = 0;
        c->ChangeState(QuestContext::QUEST_STATE::PROGRESS_CHECK);
        if (onFinished) onFinished();
    };
    // Rows A B C D become B C D A. The front handle is saved first because the shift overwrites
    // slot 0.
    const Handle<QuestWaveController> front = context.waveControllers[0];
    for (size_t slot = 0; slot < 3; ++slot) context.waveControllers[slot] = context.waveControllers[slot + 1];
    context.waveControllers[3] = front;
    for (int32_t slot = 0; slot < 3; ++slot) {
        if (QuestWaveController* row = context.waveControllers[static_cast<size_t>(slot)].Get())
            row->SetWavePriority(slot, finish);
        else finish();
    }
    QuestWaveController* back = front.Get();
    if (back == nullptr) {
        finish();
        return;
    }
    Handle<QuestWaveController> backHandle = front;
    back->SetWavePriority(BACK_PRIORITY, [c, backHandle, finish] {
        if (QuestWaveController* row = backHandle.Get()) {
            // Read after the fade, with the counter already advanced: the back row shows the wave
            // BACK_PRIORITY steps ahead of the current one. Reporting follows the refill, so the
            // progress check never starts before this row is updated.
            const int32_t wave = c->nowWave + BACK_PRIORITY;
            row->UpdateMass(c->GetMassInfoDataList(wave, c->nowZoneIndex), c->GetFogType(c->nowZoneIndex, wave));
        }
        finish();
    });
}

// Returns the column to step on, or nothing when there is no front row or no selectable mass in
// reach.
std::optional<int32_t> AutoPlayLottery(const QuestContext& context) {
    const QuestWaveController* front = context.waveControllers[0].Get();
    if (front == nullptr) return std::nullopt;
    const int32_t selectPos = context.selectPos;
    // The span is the selected column and its neighbours, cut at the edges. With five masses,
    // selectPos 0 gives 0 to 1, 2 gives 1 to 3, and 4 gives 3 to 4.
    const int32_t first = selectPos > 0 ? selectPos - 1 : selectPos;
    const int32_t last = selectPos < context.massNumInWave - 1 ? selectPos + 1 : selectPos;
    std::vector<std::pair<int32_t, const QuestMassDataView*>> candidates;
    for (int32_t pos = std::max(first, 0); pos <= last; ++pos) {
        // The row can hold fewer views than massNumInWave if loading stopped early.
        if (static_cast<size_t>(pos) >= front->massDataViews.size()) break;
        const QuestMassDataView* v = front->massDataViews[static_cast<size_t>(pos)].Get();
        if (v != nullptr && v->isSelectEnable.Value()) candidates.emplace_back(pos, v);
    }
    if (candidates.empty()) return std::nullopt;
    // Needs a non-empty list, and relies on the upper bound of Range being exclusive, since the
    // result is used directly as an index.
    auto draw = [](const std::vector<int32_t>& from) {
        return from[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(from.size())))];
    };
    std::vector<int32_t> set;
    // Under confusion or darkness the mass types are ignored and every candidate has the same
    // chance. This is tested before clairvoyance, so it wins when both apply.
    if (context.IsStatusEffect(Q::STATUS_EFFECT::CONFUSION) || context.IsStatusEffect(Q::STATUS_EFFECT::DARKNESS)) {
        for (const auto& c : candidates) set.push_back(c.first);
        return draw(set);
    }
    const bool seeThrough = context.IsStatusEffect(Q::STATUS_EFFECT::CLAIRVOYANCE);
    int32_t best = 0;
    for (const auto& [pos, v] : candidates) {
        // With clairvoyance the ranking uses gimmickType, otherwise the type the mass displays.
        const int32_t rank = Q::GetAutoPlayPriorityMassType(seeThrough ? v->gimmickType() : v->visualType());
        // The first candidate is taken whatever its rank. For ranks 1, 3, 3 the second replaces
        // the first and the third joins it, so the draw is between the last two.
        if (set.empty() || rank > best) {
            set.assign(1, pos);
            best = rank;
        } else if (rank == best) {
            set.push_back(pos);
        }
    }
    return draw(set);
}

namespace {

SceneObject* BuildWave(SceneObject* parent) {
    SceneObject* root = SceneObject::Create("QuestWaveController", parent);
    auto* row = root->AddComponent<QuestWaveController>();
    SceneObject* normal = SceneObject::Create("ZoneEndEffect", root);
    SceneObject* danger = SceneObject::Create("DangerZoneEndEffect", root);
    normal->SetActive(false);
    danger->SetActive(false);
    row->objZoneEndEffect = Handle<SceneObject>(normal);
    row->objDangerZoneEndEffect = Handle<SceneObject>(danger);
    // Called after both effects are created so that the layer reaches them too.
    root->SetLayerRecursively(quest_board::LAYER);
    return root;
}

}  // namespace

void QuestWaveController::RegisterTemplates() {
    // InitializeWave loads this template for each mass, so it is registered together with the
    // row's own.
    QuestMassDataView::RegisterTemplate();
    quest_parts::RegisterOnce(TEMPLATE, BuildWave);
}
