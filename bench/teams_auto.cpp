// The automatic team builder over 1k, 10k and 50k cards of 100 charas: the
// ranked candidate list (filters, ranking, refill) and both slot-filling
// modes, each beside its peers in the same run: a std::stable_sort with a
// std::unordered_set for the refill, once over keys read beforehand (the
// floor) and once reading them in the timing as the builder must; and a
// plain scan with std::unordered_set for the slots.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "BenchScratch.h"
#include "data/master/MasterDataPack.h"
#include "model/master/MasterTables.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "teams/deck/DeckAutoBuild.h"
#include "teams/deck/DeckAutoLogic.h"

namespace {

// Largest card count that a run may ask for. Cards() takes a prefix of the list built here, so no
// Arg at the end of the program may exceed it.
constexpr int kMaxCards = 50000;
constexpr int kCharas = 100;
constexpr int kSlots = 5;

struct World {
    // Builds the master tables and the user's cards from the same formulas, so each user card
    // finds its master row and agrees with it on the chara. For i = 7 both sides have card 8 and
    // chara 8, and the row has rarity 2 and attr 3. The members are constructed before this body
    // runs, so scratch already exists when the tables are written.
    World() {
        std::string cards = R"({"list":[)";
        for (int i = 0; i < kMaxCards; ++i) {
            if (i) cards += ',';
            cards += R"({"card_id":)" + std::to_string(1 + i) + R"(,"chara_id":)" + std::to_string(1 + i % kCharas) +
                     R"(,"rarity":)" + std::to_string(1 + i % 6) + R"(,"attr":)" + std::to_string(1 + i % 5) +
                     R"(,"passive_skill_id0":1,"active_skill_id0":2})";
        }
        BenchScratch::WriteTable("m_card", cards + "]}");
        BenchScratch::WriteTable("m_card_skill",
                                 R"({"list":[{"skill_id":1,"skill_rarity":2},{"skill_id":2,"skill_rarity":3}]})");
        // Comes after both tables are written and before the first read of them below.
        MasterDataPack::Reset();
        // The fixed seed gives the same stats on every run, so timings of different runs are taken
        // over the same data.
        std::mt19937 rng(11);
        for (int i = 0; i < kMaxCards; ++i) {
            auto c = std::make_shared<UserCardData>();
            c->set_card_id(1 + i);
            c->set_chara_id(1 + i % kCharas);
            // The remainders keep the stats in fixed ranges: hp 1000 to 4999, atk and def 100 to
            // 499, spd 10 to 99. Equal values do occur, but card ids stay unique.
            c->set_hp(1000 + static_cast<int32_t>(rng() % 4000));
            c->set_atk(100 + static_cast<int32_t>(rng() % 400));
            c->set_def(100 + static_cast<int32_t>(rng() % 400));
            c->set_spd(10 + static_cast<int32_t>(rng() % 90));
            all.push_back(std::move(c));
        }
        // Without the shuffle a small run would get the ids 1 to n in ascending order; now each
        // prefix is a mix of ids from the whole table.
        std::shuffle(all.begin(), all.end(), rng);
        (void)MasterTables::instance().card()->size();  // parsed before timing
        (void)MasterTables::instance().cardSkill()->size();
    }
    // The body of a destructor runs before the members are destroyed, so the pack is reset while
    // scratch still exists.
    ~World() { MasterDataPack::Reset(); }
    BenchScratch scratch{"bench-teams"};
    DeckAutoLogic::CardList all;
};

World& TheWorld() {
    // Built on the first call and shared by all benchmarks. That call comes from the setup of a
    // benchmark, ahead of its timed loop, so the cost of building 50000 cards is not measured.
    static World w;
    return w;
}

// Returns the first n entries of the shuffled list, so the 1000 cards of the small run are also
// the first 1000 of the larger ones. n must lie between 0 and kMaxCards, or the end iterator
// leaves the list.
DeckAutoLogic::CardList Cards(int n) {
    const auto& all = TheWorld().all;
    return DeckAutoLogic::CardList(all.begin(), all.begin() + n);
}

// The rarity N switched off: a ranked part and a refill.
DeckAutoSetting Setting() {
    DeckAutoSetting setting;
    DeckAutoLogic defaults(setting);
    setting.rarityFilterDic = defaults.GetRarityFilter();
    setting.attributeFilterDic = defaults.GetAttributeFilter();
    // Must follow the assignment of the default filter, since it writes through that pointer.
    // Rarity 1 belongs to every sixth card id, which is 8334 of the 50000 cards.
    setting.rarityFilterDic->GetOrAdd(1) = false;
    return setting;
}

// The setting and the logic object are made once outside the loop, so the timing covers the call
// and the release of its result.
void AutoDeckExec(benchmark::State& state) {
    const auto cards = Cards(static_cast<int>(state.range(0)));
    DeckAutoSetting setting = Setting();
    DeckAutoLogic logic(setting);
    for (auto _ : state) benchmark::DoNotOptimize(logic.AutoDeckExec(cards, false));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct Row {
    // Arrays compare element by element, so the order of the fields is the order of the
    // tie-breaks. {3000, 5, 2, 40} ranks above {3000, 4, 5, 90}, because power is equal and rarity
    // decides before attr and id are looked at. The unique id last means that no two rows tie.
    std::array<int32_t, 4> key;  // power, rarity, attr, id
    // Position in the input list. The sort moves these small rows and the card pointers are
    // fetched only when the output is written.
    uint32_t index;
};

// Every card needs a row in the master table, as the row is read without a check.
std::vector<Row> Keys(const DeckAutoLogic::CardList& cards) {
    std::vector<Row> keys;
    auto master = MasterTables::instance().card();
    for (uint32_t i = 0; i < cards.size(); ++i) {
        const auto& mst = master->at(cards[i]->card_id());
        keys.push_back({{cards[i]->cardPower(), mst->rarity, static_cast<int32_t>(mst->attr), cards[i]->card_id()}, i});
    }
    return keys;
}

// The peer: keys read beforehand; filter, stable sort, refill through a set.
void StableSortWithSet(benchmark::State& state) {
    const auto cards = Cards(static_cast<int>(state.range(0)));
    const std::vector<Row> keys = Keys(cards);
    // The operands are swapped, which turns the ascending array comparison into a descending
    // order.
    auto later = [](const Row& a, const Row& b) { return b.key < a.key; };
    for (auto _ : state) {
        std::vector<Row> ranked, rest;
        // The split by rarity 1 matches the one filter that Setting() switches off.
        for (const Row& r : keys) (r.key[1] != 1 ? ranked : rest).push_back(r);
        std::stable_sort(ranked.begin(), ranked.end(), later);
        std::unordered_set<int32_t> taken;
        for (const Row& r : ranked) taken.insert(r.key[3]);
        std::vector<Row> refill;
        // Goes over all keys again and keeps those whose id is not ranked yet. With unique ids
        // these are exactly the rarity 1 cards, and they follow the ranked part in the output.
        for (const Row& r : keys)
            if (!taken.count(r.key[3])) refill.push_back(r);
        std::stable_sort(refill.begin(), refill.end(), later);
        DeckAutoLogic::CardList out;
        out.reserve(keys.size());
        for (const Row& r : ranked) out.push_back(cards[r.index]);
        for (const Row& r : refill) out.push_back(cards[r.index]);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same peer reading its keys from the records and master rows inside
// the timing, as any builder must (tables looked up once per run).
void StableSortWithSetReadingKeys(benchmark::State& state) {
    const auto cards = Cards(static_cast<int>(state.range(0)));
    auto later = [](const Row& a, const Row& b) { return b.key < a.key; };
    for (auto _ : state) {
        // Fetched inside the loop so that the lookup is part of the timing. The two variables also
        // hold the tables while the raw row pointers below are in use.
        auto master = MasterTables::instance().card();
        auto skills = MasterTables::instance().cardSkill();
        std::vector<Row> keys;
        keys.reserve(cards.size());
        for (uint32_t i = 0; i < cards.size(); ++i) {
            const MstCardData* mst = master->at(cards[i]->card_id()).get();
            // The power is computed from the row and the skill table already at hand. The field
            // order must stay the same as in Keys(), or the two peers would rank differently.
            keys.push_back({{cards[i]->cardPower(mst, skills.get()), mst->rarity, static_cast<int32_t>(mst->attr),
                             cards[i]->card_id()},
                            i});
        }
        std::vector<Row> ranked, rest;
        for (const Row& r : keys) (r.key[1] != 1 ? ranked : rest).push_back(r);
        std::stable_sort(ranked.begin(), ranked.end(), later);
        std::unordered_set<int32_t> taken;
        for (const Row& r : ranked) taken.insert(r.key[3]);
        std::vector<Row> refill;
        for (const Row& r : keys)
            if (!taken.count(r.key[3])) refill.push_back(r);
        std::stable_sort(refill.begin(), refill.end(), later);
        DeckAutoLogic::CardList out;
        out.reserve(keys.size());
        for (const Row& r : ranked) out.push_back(cards[r.index]);
        for (const Row& r : refill) out.push_back(cards[r.index]);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

class Slot : public IDeckAutoSlot {
public:
    const DeckSlotInfo* autoSlotInfo() const override { return &info; }
    bool autoIsLending() const override { return lending; }
    // A new chara empties both card fields, so no card chosen for the previous chara is left in
    // the slot.
    void OnAutoSetChara(int32_t id) override {
        info.setCharaId(id);
        info.setMainCardId(0);
        info.setSubCardId(0);
    }
    void OnAutoSetMainCard(int32_t id) override { info.setMainCardId(id); }
    void OnAutoSetSubCard(int32_t id) override { info.setSubCardId(id); }
    DeckSlotInfo info;
    bool lending = false;
};

// Slots 1 and 3 hold charas, slot 2 is lent: both modes do all their steps.
struct Team {
    // The list points into this object's own array. A copied Team would still point at the slots
    // of the first one, so it is built in place and passed on by its list.
    Team() {
        for (Slot& s : slots) list.push_back(&s);
    }
    // Needed before every iteration, because the builder writes into the slots and would otherwise
    // start from its own result. Chara 0 goes in first since it also clears the cards; the three
    // charas are then set directly on the info. Slots 4 and 5 stay empty.
    void Reset() {
        for (Slot& s : slots) s.OnAutoSetChara(0);
        slots[0].info.setCharaId(7);
        slots[1].info.setCharaId(8);
        slots[1].lending = true;
        slots[2].info.setCharaId(9);
    }
    std::array<Slot, kSlots> slots;
    DeckAutoBuild::Slots list;
};

// The ranking is done once before the loop, so the timing covers filling the slots plus the small
// cost of Reset(). The ids 7, 8 and 9 passed in the keep mode must match those that Reset() puts
// into the slots.
void Stage2(benchmark::State& state, bool keep) {
    const auto cards = Cards(static_cast<int>(state.range(0)));
    DeckAutoSetting setting = Setting();
    const auto ranked = DeckAutoLogic(setting).AutoDeckExec(cards, false);
    Team team;
    for (auto _ : state) {
        team.Reset();
        benchmark::DoNotOptimize(keep ? DeckAutoBuild::AutoCharaSetDeck(ranked, {7, 8, 9}, team.list)
                                      : DeckAutoBuild::AutoChangeCharaSetDeck(ranked, team.list));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void KeepCharas(benchmark::State& state) { Stage2(state, true); }
void FreeCharas(benchmark::State& state) { Stage2(state, false); }

// The peer: the slots filled by a scan of ids read beforehand, with sets of
// used charas and taken cards (the lending slot's chara counted as used).
void ScanWithSets(benchmark::State& state) {
    const auto cards = Cards(static_cast<int>(state.range(0)));
    DeckAutoSetting setting = Setting();
    const auto ranked = DeckAutoLogic(setting).AutoDeckExec(cards, false);
    // Ids and charas are copied out in ranked order, so the first match in a scan is also the
    // best-ranked one.
    std::vector<std::pair<int32_t, int32_t>> ids;
    for (const auto& c : ranked) ids.emplace_back(c->card_id(), c->chara_id());
    for (auto _ : state) {
        std::unordered_set<int32_t> used{8}, taken;
        std::array<int32_t, kSlots> mains{}, subs{};
        for (int s = 0; s < kSlots; ++s) {
            if (s == 1) continue;
            // Takes the best card whose chara is not used yet. If the ranking starts with cards
            // 40, 140 and 77, the first slot gets 40, and the next skips 140, which is also chara
            // 40, and gets 77.
            for (auto [card, chara] : ids)
                if (!used.count(chara)) {
                    mains[s] = card;
                    used.insert(chara);
                    taken.insert(card);
                    break;
                }
        }
        // Sub cards start only when all main cards are known, since they must skip them. The
        // position carries over from slot to slot, so no sub card is given twice, and a slot keeps
        // 0 when the list runs out. Only the card id counts here: card 140 may be a sub card
        // beside main card 40.
        size_t next = 0;
        for (int s = 0; s < kSlots; ++s) {
            if (s == 1) continue;
            while (next < ids.size() && taken.count(ids[next].first)) ++next;
            if (next < ids.size()) subs[s] = ids[next++].first;
        }
        benchmark::DoNotOptimize(mains);
        benchmark::DoNotOptimize(subs);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Each Arg reaches the benchmark as range(0). All use the same sizes and the same unit, so the
// rows can be read side by side.
BENCHMARK(AutoDeckExec)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(StableSortWithSet)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(StableSortWithSetReadingKeys)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeepCharas)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FreeCharas)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanWithSets)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
