#pragma once
// The gimmicks of the board: what happens when the party steps on a mass.
// One small class per kind, made from the dealt gimmick type by a factory;
// each plays its gimmick out on the run's model and its companions (party,
// status effects, treasure counter, sound, performer) and then reports
// success or failure. A gimmick keeps no state of its own beyond its mass's
// data.
//
// Heal and trap masses draw their targets at random; the draw is stored at
// once as "quest_select_mass" so that a resumed run hits the same members
// when it replays the mass.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "model/master/DefineAppQuest.h"
#include "quest/run/QuestMassInfoData.h"
#include "quest/run/effects/QuestEffectType.h"
#include "shell/performers/IQuestEffect.h"

class QuestContext;
class MstCharaVoiceData;
struct VoiceRecord;

namespace quest_voice {
// The master row of a voice line for an effect; none when the line has no row.
std::shared_ptr<MstCharaVoiceData> VoiceArg(const std::shared_ptr<const VoiceRecord>& voice);
// The character's full name; empty when the master has no row.
std::string FullName(int32_t charaId);
}  // namespace quest_voice

class QuestMassInfoBase {
public:
    using MASS_TYPE = DEFINE_APP::QUEST::MASS_TYPE;
    using Callback = std::function<void()>;

    explicit QuestMassInfoBase(QuestContext* context) : questContext(context) {}
    virtual ~QuestMassInfoBase() = default;

    virtual void SetMassInfoData(const QuestMassInfoData& data) { questMassInfoData = data; }
    // Plays the gimmick out, then calls one of the two callbacks (the boss
    // key's challenge moves the run on by itself and calls neither).
    virtual void SelectMassAction(Callback success, Callback failure);

    // A new gimmick of the type's class; none (with a log line) for a type
    // that has no class: 15, 40, 90, 91 and every undefined value.
    static std::unique_ptr<QuestMassInfoBase> CreateMassInfo(QuestContext* context, MASS_TYPE type);

    // "quest_select_mass": where the choice was made and what was chosen.
    void CreateMassActionBreakData(const AppDataPtr& action) const;
    // The stored choice when it was made at the model's zone and wave.
    AppDataPtr GetMassActionBreakData() const;
    // A balloon of one random living member for the action type.
    void SetSerifByDeckAlive(const std::string& actionType) const;

    QuestMassInfoData questMassInfoData;
    QuestContext* questContext = nullptr;

    // Helpers of the kinds (also reached from an effect's ending through a
    // snapshot). The effect, then `then` at its end (at once without a performer).
    void RunEffect(QuestEffectType type, const Performances::QuestEffectArgs& args, std::function<void()> then) const;
    // The integer parameter (turns), 0 when absent or no number.
    int32_t ParamTurns() const;
    // The [n, v] parameter of heal and trap masses; none when missing or
    // short, so the mass touches nobody.
    bool ParamPair(int32_t& n, float& v) const;
    // Slot ids from the stored choice, keeping only those the party has.
    std::vector<int32_t> StoredTargets(const AppDataPtr& action) const;
    void StoreTargets(const std::vector<int32_t>& targets) const;
    // A copy of the mass's data and model for an effect's ending, so the
    // ending does not depend on this object outliving the effect.
    std::shared_ptr<const QuestMassInfoBase> Snapshot() const {
        auto copy = std::make_shared<QuestMassInfoBase>(questContext);
        copy->questMassInfoData = questMassInfoData;
        return copy;
    }
    // Runs `then` after `seconds` of real time divided by the play speed.
    void AfterRealSeconds(float seconds, std::function<void()> then) const;
};

class QuestMassInfoNoInvasion final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SelectMassAction(Callback success, Callback failure) override;
};

class QuestMassInfoBossKey final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SelectMassAction(Callback success, Callback failure) override;
};

class QuestMassInfoTreasureBox final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SetMassInfoData(const QuestMassInfoData& data) override;
    void SelectMassAction(Callback success, Callback failure) override;
    DEFINE_APP::QUEST::TREASURE_BOX_TYPE treasureBoxType = DEFINE_APP::QUEST::TREASURE_BOX_TYPE::BOX_WOOD;
};

class QuestMassInfoTreasureBoxEmpty final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SetMassInfoData(const QuestMassInfoData& data) override { QuestMassInfoBase::SetMassInfoData(data); }
    void SelectMassAction(Callback success, Callback failure) override;
};

class QuestMassInfoConfusion final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SelectMassAction(Callback success, Callback failure) override;
};

class QuestMassInfoDarkness final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SelectMassAction(Callback success, Callback failure) override;
};

class QuestMassInfoBarrier final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SelectMassAction(Callback success, Callback failure) override;
};

class QuestMassInfoClairvoyance final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SelectMassAction(Callback success, Callback failure) override;
};

class QuestMassInfoRecover final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SetMassInfoData(const QuestMassInfoData& data) override;
    void SelectMassAction(Callback success, Callback failure) override;
    Performances::SizeType sizeType = Performances::SizeType::SMALL;
};

class QuestMassInfoDamage final : public QuestMassInfoBase {
public:
    QuestMassInfoDamage(QuestContext* context, QuestEffectType effect)
        : QuestMassInfoBase(context), effectType(effect) {}
    void SelectMassAction(Callback success, Callback failure) override;
    QuestEffectType effectType;
};

class QuestMassInfoEnemy final : public QuestMassInfoBase {
public:
    using QuestMassInfoBase::QuestMassInfoBase;
    void SelectMassAction(Callback success, Callback failure) override;
    // Where the battle is played; the scene's navigation unless a test
    // replaces it. Gets the enemy ids of the mass in slot order.
    static std::function<void(QuestContext&, const std::vector<int32_t>&)>& openBattle();
};
