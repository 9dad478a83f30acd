#pragma once
// Units made in memory (no master tables), skills from plain rows, and a
// scripted random source whose draws a test lists in order.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/util/AppRandom.h"
#include "battle/sim/BattleDeckSlotInfo.h"
#include "model/battle/IBattleDeckSlotInfo.h"
#include "model/master/MstCardData.h"

namespace battle_test {

using ATTRIBUTE = DEFINE_APP::COMMON::ATTRIBUTE;
using SKILL = DEFINE_APP::CARD_SKILL_TYPE;
using TARGET = DEFINE_APP::CARD_SKILL_TARGET_TYPE;
using TATTR = DEFINE_APP::CARD_SKILL_TARGET_ATTR;
using PRIO = DEFINE_APP::CARD_SKILL_TARGET_PRIORITY;

struct SkillRow {
    SKILL type = SKILL::NONE;
    TARGET target = TARGET::ENEMY;
    int32_t count = 1;
    TATTR attr = TATTR::NONE;
    PRIO priority = PRIO::CURRENT_HP_ASC;
    int32_t value = 100;
    int32_t rate = 10000;
};

inline BattleSkillInfo MakeSkill(const SkillRow& r, ATTRIBUTE attribute = ATTRIBUTE::RED, int32_t lv = 1,
                                 int32_t upRate = 0) {
    auto row = std::make_shared<MstCardSkillData>();
    row->skill_type = r.type;
    row->target_type = r.target;
    row->target_count = r.count;
    row->target_attr = r.attr;
    row->target_priority = r.priority;
    row->effect_value = r.value;
    row->rate = r.rate;
    return BattleSkillInfo("skill", row, upRate, lv, attribute);
}

// A fighter's source with fixed stats and skills.
class TestSource : public IBattleDeckSlotInfo {
public:
    bool empty = false;
    std::string name = "unit";
    int32_t hp = 1000, atk = 100, def = 0, spd = 10;
    ATTRIBUTE attr = ATTRIBUTE::RED;
    std::vector<BattleSkillInfo> passives, actives;

    bool isEmpty() const override { return empty; }
    std::string contentName() const override { return name; }
    int32_t baseHp() const override { return hp; }
    int32_t baseAtk() const override { return atk; }
    int32_t baseDef() const override { return def; }
    int32_t baseSpd() const override { return spd; }
    ATTRIBUTE attribute() const override { return attr; }
    std::vector<BattleSkillInfo> passiveSkillInfos() const override { return passives; }
    std::vector<BattleSkillInfo> activeSkillInfos() const override { return actives; }
};

struct UnitSpec {
    int32_t hp = 1000, atk = 100, def = 0, spd = 10;
    ATTRIBUTE attr = ATTRIBUTE::RED;
    std::vector<BattleSkillInfo> passives = {}, actives = {};
    bool empty = false;
    int32_t currentHp = -1;  // -1: full
};

inline std::shared_ptr<BattleDeckSlotInfo> MakeUnit(const UnitSpec& s, int32_t deckId = 0, int32_t slotId = 0) {
    auto src = std::make_shared<TestSource>();
    src->hp = s.hp;
    src->atk = s.atk;
    src->def = s.def;
    src->spd = s.spd;
    src->attr = s.attr;
    src->passives = s.passives;
    src->actives = s.actives;
    src->empty = s.empty;
    auto unit = std::make_shared<BattleDeckSlotInfo>(std::shared_ptr<const IBattleDeckSlotInfo>(src));
    unit->SetDeckId(deckId);
    unit->SetSlotId(slotId);
    if (s.currentHp >= 0) unit->SetCurrentHp(s.currentHp);
    return unit;
}

// Slot ids 1..n of the specs.
inline BattleSlotInfoDic MakeSide(int32_t deckId, const std::vector<UnitSpec>& specs) {
    BattleSlotInfoDic side;
    for (size_t i = 0; i < specs.size(); ++i)
        side[static_cast<int32_t>(i) + 1] = MakeUnit(specs[i], deckId, static_cast<int32_t>(i) + 1);
    return side;
}

// Draws come from the listed values in order; a test that draws more than it
// listed fails. Int(v, span) makes an integer draw in [0, span) answer v;
// FloatLow / FloatHigh make a float draw answer its lower / upper bound.
class ScriptedRandom {
public:
    ScriptedRandom() {
        AppRandom::SetSource([this] {
            if (draws_.empty()) {
                ADD_FAILURE() << "more random draws than scripted";
                return 0u;
            }
            const uint32_t v = draws_.front();
            draws_.pop_front();
            return v;
        });
    }
    ~ScriptedRandom() { AppRandom::SetSource(nullptr); }

    ScriptedRandom& Int(uint32_t value, uint32_t span) {
        draws_.push_back(value + span);  // above the rejection threshold, same remainder
        return *this;
    }
    ScriptedRandom& FloatLow() {
        draws_.push_back(0u);
        return *this;
    }
    ScriptedRandom& FloatHigh() {
        draws_.push_back(0xFFFFFFFFu);
        return *this;
    }
    size_t left() const { return draws_.size(); }

private:
    std::deque<uint32_t> draws_;
};

}  // namespace battle_test
