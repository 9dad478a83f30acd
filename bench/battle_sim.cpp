// The battle simulator: one battle per iteration, 6 v 3 over 10 rounds and a
// stress case of 6 v 5 to a 10,000-round limit. Each is measured twice in the
// same run: writing the log document (Simulate) and the same loop writing
// only its flat vector of command structs (SimulateRecord), the peer the
// tree's cost is judged against. Heap allocations per command come from a
// replaced operator new. Then the log's text form: the dump to plain objects,
// the JSON write and the parse back, in MB/s beside simdjson's DOM parse of
// the same text.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/util/AppRandom.h"
#include "battle/sim/BattleSimulator.h"
#include "data/tree/AppJson.h"
#include "data/util/UtilAppData.h"

namespace {
// Per thread, so counting adds no locked instruction to every allocation
// (which would weigh on the tree, the side that allocates more).
thread_local uint64_t g_allocations = 0;
}  // namespace

// The replaced operator new allocates with malloc, so free is the matching
// release; GCC cannot see that through the replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The over-aligned forms too: the tree's large arena chunks come from them.
void* operator new(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using ATTRIBUTE = DEFINE_APP::COMMON::ATTRIBUTE;
using SKILL = DEFINE_APP::CARD_SKILL_TYPE;
using TARGET = DEFINE_APP::CARD_SKILL_TARGET_TYPE;
using TATTR = DEFINE_APP::CARD_SKILL_TARGET_ATTR;
using PRIO = DEFINE_APP::CARD_SKILL_TARGET_PRIORITY;

class Source : public IBattleDeckSlotInfo {
public:
    int32_t hp = 0, atk = 0, def = 0, spd = 0;
    ATTRIBUTE attr = ATTRIBUTE::RED;
    std::vector<BattleSkillInfo> passives, actives;
    bool isEmpty() const override { return false; }
    std::string contentName() const override { return "unit"; }
    int32_t baseHp() const override { return hp; }
    int32_t baseAtk() const override { return atk; }
    int32_t baseDef() const override { return def; }
    int32_t baseSpd() const override { return spd; }
    ATTRIBUTE attribute() const override { return attr; }
    std::vector<BattleSkillInfo> passiveSkillInfos() const override { return passives; }
    std::vector<BattleSkillInfo> activeSkillInfos() const override { return actives; }
};

BattleSkillInfo Skill(SKILL type, TARGET target, int32_t count, TATTR attr, PRIO priority, int32_t value, int32_t rate,
                      ATTRIBUTE colour) {
    auto row = std::make_shared<MstCardSkillData>();
    row->skill_type = type;
    row->target_type = target;
    row->target_count = count;
    row->target_attr = attr;
    row->target_priority = priority;
    row->effect_value = value;
    row->rate = rate;
    return BattleSkillInfo("skill", row, 0, 40, colour);
}

// A side of `n` units with a skill of every kind among them; `hp` decides
// how long the battle lasts.
BattleSlotInfoDic Side(int32_t deckId, int32_t n, int32_t hp) {
    static const ATTRIBUTE colours[] = {ATTRIBUTE::RED, ATTRIBUTE::BLUE, ATTRIBUTE::GREEN, ATTRIBUTE::YELLOW,
                                        ATTRIBUTE::PURPLE};
    BattleSlotInfoDic side;
    for (int32_t i = 0; i < n; ++i) {
        auto s = std::make_shared<Source>();
        s->hp = hp;
        s->atk = 200 + 15 * i;
        s->def = 40 + 10 * i;
        s->spd = 10 + (i * 7) % 9;
        s->attr = colours[(i + deckId) % 5];
        if (deckId == 1)
            s->passives.push_back(Skill(static_cast<SKILL>(100 + i % 10), i % 2 ? TARGET::ENEMY : TARGET::SELF, 0,
                                        TATTR::NONE, PRIO::RANDOM, 5, 6000, s->attr));
        switch (i % 4) {
            case 0:
                s->actives.push_back(Skill(SKILL::ACTIVE_MULTIPLE_DAMAGE, TARGET::ENEMY, 0, TATTR::NONE,
                                           PRIO::CURRENT_HP_ASC, 90, 2500, s->attr));
                break;
            case 1:
                s->actives.push_back(Skill(SKILL::ACTIVE_DOUBLE_ATTACK, TARGET::ENEMY, 1, TATTR::ADVANTAGES,
                                           PRIO::RANDOM, 80, 3000, s->attr));
                break;
            case 2:
                s->actives.push_back(Skill(SKILL::ACTIVE_RECOVERY, TARGET::SELF, 2, TATTR::NONE, PRIO::CURRENT_HP_ASC,
                                           300, 3000, s->attr));
                break;
            default:
                s->actives.push_back(Skill(SKILL::ACTIVE_MULTIPLE_DAMAGE, TARGET::ENEMY, 1, TATTR::RED, PRIO::HP_DESC,
                                           150, 3500, s->attr));
                break;
        }
        auto unit = std::make_shared<BattleDeckSlotInfo>(std::shared_ptr<const IBattleDeckSlotInfo>(s));
        unit->SetDeckId(deckId);
        unit->SetSlotId(i + 1);
        side[i + 1] = std::move(unit);
    }
    return side;
}

struct Battle {
    BattleSlotInfoDic player, enemy;
    int32_t maxRound;
};

const Battle& Case(int64_t which) {
    static const Battle tenRounds{Side(1, 6, 1000000), Side(2, 3, 1000000), 10};
    static const Battle stress{Side(1, 6, 100000000), Side(2, 5, 100000000), 10000};
    return which == 0 ? tenRounds : stress;
}

// Average wall seconds of one call, over at least `minSeconds` of calls: the
// peer's time, taken inside a benchmark so its ratio stands in the report.
template <class F>
double SecondsPerCall(F f, double minSeconds = 0.2) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int64_t calls = 0;
    double elapsed = 0;
    do {
        f();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < minSeconds);
    return elapsed / static_cast<double>(calls);
}

int64_t RunFlat(const Battle& battle) {
    AppRandom::InitState(4242);
    BattleSimulator sim;
    sim.SetDeck(1, battle.player);
    sim.SetDeck(2, battle.enemy);
    const BattleSimulationRecord& record = sim.SimulateRecord(1, battle.maxRound, 0);
    benchmark::DoNotOptimize(&record);
    return record.totalCommand;
}

template <class Run>
void Measure(benchmark::State& state, Run run, bool compareWithFlat) {
    const Battle& battle = Case(state.range(0));
    int64_t commands = 0;
    uint64_t allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        AppRandom::InitState(4242);
        const uint64_t before = g_allocations;
        BattleSimulator sim;
        sim.SetDeck(1, battle.player);
        sim.SetDeck(2, battle.enemy);
        commands += run(sim, battle.maxRound);
        allocations += g_allocations - before;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (compareWithFlat) {
        // The tree's time over the flat record's, both per battle.
        const double flat = SecondsPerCall([&battle] { RunFlat(battle); });
        state.counters["x_flat"] = seconds / static_cast<double>(state.iterations()) / flat;
    }
    state.counters["commands"] =
        benchmark::Counter(static_cast<double>(commands) / static_cast<double>(state.iterations()));
    state.counters["per_command"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_command"] = static_cast<double>(allocations) / static_cast<double>(commands);
}

// The battle into its log document (dropping the document included).
void BM_Simulate(benchmark::State& state) {
    Measure(
        state,
        [](BattleSimulator& sim, int32_t maxRound) {
            TreeDataPtr log = sim.Simulate(1, maxRound, 0);
            benchmark::DoNotOptimize(log);
            return static_cast<int64_t>(sim.record().totalCommand);
        },
        true);
}
BENCHMARK(BM_Simulate)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMicrosecond);

// The peer: the same loop writing its flat vector of command structs only.
void BM_SimulateFlat(benchmark::State& state) {
    Measure(
        state,
        [](BattleSimulator& sim, int32_t maxRound) {
            const BattleSimulationRecord& record = sim.SimulateRecord(1, maxRound, 0);
            benchmark::DoNotOptimize(&record);
            return static_cast<int64_t>(record.totalCommand);
        },
        false);
}
BENCHMARK(BM_SimulateFlat)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMicrosecond);

TreeDataPtr Log(int64_t which) {
    const Battle& battle = Case(which);
    AppRandom::InitState(4242);
    BattleSimulator sim;
    sim.SetDeck(1, battle.player);
    sim.SetDeck(2, battle.enemy);
    return sim.Simulate(1, battle.maxRound, 0);
}

const std::string& LogText(int64_t which) {
    static const std::string texts[2] = {AppJson::Serialize(AppDataDump::GetObject(Log(0))),
                                         AppJson::Serialize(AppDataDump::GetObject(Log(1)))};
    return texts[which];
}

// The break record's form: every scalar becomes its text.
void BM_LogDump(benchmark::State& state) {
    const TreeDataPtr log = Log(state.range(0));
    for (auto _ : state) {
        AppValue plain = AppDataDump::GetObject(log);
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LogText(state.range(0)).size()));
}
BENCHMARK(BM_LogDump)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMicrosecond);

void BM_LogWrite(benchmark::State& state) {
    const AppValue plain = AppDataDump::GetObject(Log(state.range(0)));
    for (auto _ : state) {
        std::string text = AppJson::Serialize(plain);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LogText(state.range(0)).size()));
}
BENCHMARK(BM_LogWrite)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMicrosecond);

void BM_LogParse(benchmark::State& state) {
    const std::string& text = LogText(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto doc = MiniJsonData::Deserialize(std::string_view(text));
        benchmark::DoNotOptimize(doc);
        doc.reset();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // The tree parse's time over simdjson's DOM parse of the same text.
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    const double peer = SecondsPerCall([&] {
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc);
    });
    state.counters["x_simdjson"] = seconds / static_cast<double>(state.iterations()) / peer;
}
BENCHMARK(BM_LogParse)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMicrosecond);

// The peer of the parse: simdjson's DOM over the same (padded) text.
void BM_LogSimdjsonParse(benchmark::State& state) {
    const simdjson::padded_string text(LogText(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(text).get(doc)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LogSimdjsonParse)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
