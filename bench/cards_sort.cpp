// Sorting and filtering the player's cards (1k, 10k, 50k) beside a plain
// std::stable_sort over keys computed beforehand, in the same run: the
// difference is what reading the keys from the records and the master table
// costs. And a million experience-gauge readings beside a binary search of
// the cumulative experience column.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "cards/CardSortFilterLogic.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/master/MasterDataPack.h"
#include "data/sqlite/MyAppSqlite.h"
#include "model/master/MasterTables.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"

namespace {

constexpr int kMaxCards = 50000;
constexpr int kLevels = 100;

// The data set shared by the benchmarks here: three master tables written as JSON, 50,000 user
// cards in memory, and the experience curve kept a second time as a plain column for the binary
// search.
struct World {
    World() {
        BenchScratch::CopyPresetDbs({"user.db"});
        std::string cards = R"({"list":[)";
        // Ids run from 1 without gaps while the other columns cycle. For i = 7 the row has card_id
        // 8, chara_id 8, rarity 2 and attr 3.
        for (int i = 0; i < kMaxCards; ++i) {
            if (i) cards += ',';
            cards += R"({"card_id":)" + std::to_string(1 + i) + R"(,"chara_id":)" + std::to_string(1 + i % 40) +
                     R"(,"rarity":)" + std::to_string(1 + i % 6) + R"(,"attr":)" + std::to_string(1 + i % 5) +
                     R"(,"exp_id":1,"max_lv":100})";
        }
        BenchScratch::WriteTable("m_card", cards + "]}");
        std::string charas = R"({"list":[)";
        for (int c = 1; c <= 40; ++c)
            charas += std::string(c > 1 ? "," : "") + R"({"chara_id":)" + std::to_string(c) + R"(,"is_display":1})";
        BenchScratch::WriteTable("m_chara", charas + "]}");
        std::string exp = R"({"list":[)";
        for (int lv = 1; lv <= kLevels; ++lv) {
            // Each level adds 40 times its number to the total before it: 0, 80, 200, 360 and so
            // on, ending at 201960 for level 100. The column is therefore strictly ascending, as
            // the binary search requires.
            column.push_back(lv == 1 ? 0 : column.back() + 40 * lv);
            exp += std::string(lv > 1 ? "," : "") + R"({"exp_id":1,"card_lv":)" + std::to_string(lv) +
                   R"(,"card_exp":)" + std::to_string(column.back()) + "}";
        }
        BenchScratch::WriteTable("m_card_exp", exp + "]}");
        // This stands after the three writes and before the first table read at the end of the
        // constructor, so that read works from the tables just written.
        MasterDataPack::Reset();
        // The fixed seed makes the generated cards repeatable, so timings from separate runs
        // compare like with like.
        std::mt19937 rng(7);
        for (int i = 0; i < kMaxCards; ++i) {
            auto c = std::make_shared<UserCardData>();
            // The draw stays within 1 to kMaxCards, so each id has a row in m_card. Ids can
            // repeat, which leaves some cards sharing a master record.
            c->set_card_id(1 + static_cast<int32_t>(rng() % kMaxCards));
            c->set_chara_id(1 + i % 40);
            c->set_lv(1 + static_cast<int32_t>(rng() % 100));
            // Days stop at 28 so that the date exists in every month.
            c->set_created_at(
                DateTime(2026, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28), 0, 0, 0));
            all.push_back(std::move(c));
        }
        (void)MasterTables::instance().card()->size();  // parsed before timing
    }
    ~World() {
        AppKvsUser::ResetInstance();
        UserSqlite::instance().ResetDB();
        MasterDataPack::Reset();
    }
    // As a member with an initializer, it is constructed before the constructor body runs, so the
    // scratch folder is there for the first copy and table write.
    BenchScratch scratch{"bench-cards"};
    std::vector<std::shared_ptr<UserCardData>> all;
    std::vector<int32_t> column;
};

// The first call builds everything. The benchmarks make that call ahead of their timed loops, so
// the set-up is not measured.
World& TheWorld() {
    // Left to the process end: the stores' own statics go first, and
    // resetting them after that crashed at exit.
    static World* world = new World;
    return *world;
}

// Takes the first n cards, copying the shared pointers and not the cards. n must not exceed
// kMaxCards, since the range is not checked.
CardSortFilterLogic::CardList Cards(int n) {
    const auto& all = TheWorld().all;
    return CardSortFilterLogic::CardList(all.begin(), all.begin() + n);
}

void SortFilterExec(benchmark::State& state) {
    const auto cards = Cards(static_cast<int>(state.range(0)));
    CardSortFilterLogic logic(DEFINE_APP::SORT_FILTER_SAVE_PLACE::CARD_LIST);
    logic.SetSortType(CARD_SORT_TYPE::RARITY, DEFINE_APP::COMMON::SORT_ORDER::DESCEND);
    // The input list is const and reused, so each iteration sorts the same unsorted order.
    for (auto _ : state) benchmark::DoNotOptimize(logic.SortFilterExec(cards, false));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The peer: the same three keys read beforehand, then a stable sort and the
// list built from it.
void StableSortPrecomputed(benchmark::State& state) {
    const auto cards = Cards(static_cast<int>(state.range(0)));
    struct Row {
        // Arrays compare element by element, so rarity decides first, then chara_id, then card_id.
        std::array<int64_t, 3> key;
        // Position in the unsorted list, used to find the card again once the rows have moved.
        uint32_t index;
    };
    std::vector<Row> keys;
    auto master = MasterTables::instance().card();
    for (uint32_t i = 0; i < cards.size(); ++i)
        keys.push_back({{master->at(cards[i]->card_id())->rarity, cards[i]->chara_id(), cards[i]->card_id()}, i});
    for (auto _ : state) {
        // Sorting a fresh copy keeps the next iteration from being handed rows already in order.
        // The copy is part of the measured time.
        std::vector<Row> rows = keys;
        // Swapping the operands gives descending order. Equal keys compare false both ways, so
        // they keep their input order.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return b.key < a.key; });
        CardSortFilterLogic::CardList out;
        out.reserve(rows.size());
        for (const Row& r : rows) out.push_back(cards[r.index]);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kReadings = 1000000;

void GaugeReadings(benchmark::State& state) {
    TheWorld();  // the card and curve tables
    UserCardData card;
    card.set_card_id(1);
    card.set_lv(1);
    card.set_max_lv(kLevels);
    for (auto _ : state) {
        int64_t sum = 0;
        // The largest product, 36,999,963, fits an int. 37 shares no factor with 200000, so each
        // block of 200,000 readings visits every total from 0 to 199999 once, in scattered order.
        // All of them lie below the level 100 threshold.
        for (int i = 0; i < kReadings; ++i) sum += card.GetCardExpGaugeInfo((i * 37) % 200000).afterCardLv;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BinarySearchColumn(benchmark::State& state) {
    const std::vector<int32_t>& column = TheWorld().column;
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < kReadings; ++i) {
            const int32_t total = (i * 37) % 200000;
            // The number of thresholds at or below the total is the level itself. A total of 100
            // passes 0 and 80 and gives 2; exactly 80 also gives 2, and 0 gives 1.
            sum += std::upper_bound(column.begin(), column.end(), total) - column.begin();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

}  // namespace

BENCHMARK(SortFilterExec)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(StableSortPrecomputed)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
// One iteration is already a million readings, so the count is fixed instead of being left for the
// library to raise.
BENCHMARK(GaugeReadings)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BinarySearchColumn)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
