// Merging a full "util/user" answer (2,000 cards, 20 teams, 5,000 furniture
// pieces) into the player's pack, beside the raw parse of the same document
// in the same run: the merge's own cost is the difference, and the ratio of
// the two times is what the answer side pays on top of reading the text.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScratch.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppData.h"
#include "model/user/UserDataPack.h"

namespace {

// Writes the JSON by hand, with a comma before each element but the first. Ids agree across the
// tables, so cards, teams and furniture refer to rows that exist here or in World's master tables.
std::string Answer() {
    std::string s =
        R"({"user_data":{"user_param":{"rank":3,"nickname":"n","comment":"c","exp":300,"stamina":10,"stamina_max":50}},)";
    s += R"("user_table_data":{"user_chara":[)";
    for (int c = 0; c < 100; ++c) {
        if (c) s += ',';
        s +=
            R"({"chara_id":)" + std::to_string(1000 + c) +
            R"(,"image_card_id":1,"trust_rank":1,"up_hp":50,"up_atk":10,"up_def":10,"up_spd":5,"created_at":"2026-12-01 00:00:00"})";
    }
    s += R"(],"user_card":[)";
    // Each of the 100 characters gets 20 cards: i = 1234 gives card 101234 of character 1034.
    for (int i = 0; i < 2000; ++i) {
        if (i) s += ',';
        s +=
            R"({"card_id":)" + std::to_string(100000 + i) + R"(,"chara_id":)" + std::to_string(1000 + i % 100) +
            R"(,"lv":10,"exp":500,"max_lv":50,"hp":1000,"atk":200,"def":150,"spd":100,"evolve_count":0,"overlimit_count":0,"illust_type":0,"serial_code":"","created_at":"2026-12-01 00:00:00"})";
    }
    s += R"(],"user_deck":[)";
    for (int d = 1; d <= 20; ++d) {
        if (d > 1) s += ',';
        s += R"({"deck_no":)" + std::to_string(d) + R"(,"name":"team")";
        for (int n = 1; n <= 5; ++n) {
            // Over 20 teams of 5 slots, k takes each value from 0 to 99 once: team 1 has 6 to 10,
            // team 20 has 1 to 5. Cards 100000 + k and 100100 + k both belong to character 1000 +
            // k, so every slot is consistent and no card is used twice.
            const int k = (d * 5 + n) % 100;
            s += ",\"slot" + std::to_string(n) + "_chara_id\":" + std::to_string(1000 + k);
            s += ",\"slot" + std::to_string(n) + "_main_card_id\":" + std::to_string(100000 + k);
            s += ",\"slot" + std::to_string(n) + "_sub_card_id\":" + std::to_string(100100 + k);
        }
        s += '}';
    }
    s += R"(],"user_room_item":[)";
    // The 50 kinds match the rows World writes to m_room_item. Each kind comes 100 times, below
    // its max_count of 999.
    for (int i = 0; i < 5000; ++i) {
        if (i) s += ',';
        s += R"({"id":"p)" + std::to_string(i) + R"(","room_item_id":"kind)" + std::to_string(i % 50) +
             R"(","room_id":)" + std::to_string(i % 3 == 0 ? -1 : 1) +
             R"(,"x":1,"y":0,"z":2,"item_direction":0,"created_at":"2026-12-01 00:00:00"})";
    }
    // Closes the last list, then user_table_data, then the root object.
    s += "]}}";
    return s;
}

// Copied once, on the first call, so later merge passes do not pay for building the list.
const std::vector<std::string>& Tables() {
    static const std::vector<std::string> t(UserDataPack::updateTableNames.begin(),
                                            UserDataPack::updateTableNames.end());
    return t;
}

// A scratch data directory with the two master tables the merge reads.
struct World {
    World() {
        // The answer's exp of 300 lies between 250 and 500, which agrees with its rank of 3.
        BenchScratch::WriteTable(
            "m_user_rank",
            R"({"list":[{"rank":1,"exp":0},{"rank":2,"exp":100},{"rank":3,"exp":250},{"rank":4,"exp":500}]})");
        std::string kinds = R"({"list":[)";
        for (int k = 0; k < 50; ++k)
            kinds +=
                std::string(k ? "," : "") + R"({"room_item_id":"kind)" + std::to_string(k) + R"(","max_count":999})";
        BenchScratch::WriteTable("m_room_item", kinds + "]}");
        // Comes after both tables are written, so that reads from here on find the new files.
        MasterDataPack::Reset();
        text = Answer();
    }
    // Runs before the members are destroyed, so both packs are reset while the scratch directory
    // still stands.
    ~World() {
        UserDataPack::Reset();
        MasterDataPack::Reset();
    }
    // As a member it is built before the constructor's body, which needs the directory for its
    // WriteTable calls.
    BenchScratch scratch{"bench-model-user"};
    std::string text;
};

World& TheWorld() {
    static World w;
    return w;
}

// The baseline for ParseAndMerge. The tree is a temporary, so releasing it is timed along with the
// parse.
void ParseOnly(benchmark::State& state) {
    const std::string& text = TheWorld().text;
    for (auto _ : state) benchmark::DoNotOptimize(MiniJsonData::Deserialize(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ParseAndMerge(benchmark::State& state) {
    const std::string& text = TheWorld().text;
    for (auto _ : state) {
        // Each pass merges into an emptied pack, so no pass finds rows left by the one before. The
        // reset itself is part of the time.
        UserDataPack::Reset();
        std::vector<std::string> need;
        UserDataPack::instance().ApplyCommon(MiniJsonData::Deserialize(text), Tables(), need);
        benchmark::DoNotOptimize(UserDataPack::instance().card().size());
    }
    // Checks what the last pass left behind. The two numbers must follow the loop counts in
    // Answer.
    if (UserDataPack::instance().card().size() != 2000 || UserDataPack::instance().room().item().size() != 5000)
        state.SkipWithError("the merge lost rows");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The same answer merged again as a partial block (every record replaced or
// updated, teams rebuilt), the steady state of later answers.
void MergeAgainPartial(benchmark::State& state) {
    const std::string& text = TheWorld().text;
    UserDataPack::Reset();
    std::vector<std::string> need;
    // Parsing and the first full merge happen before the loop, so only the repeated merge of the
    // table block is timed.
    AppDataPtr doc = MiniJsonData::Deserialize(text);
    UserDataPack::instance().ApplyCommon(doc, Tables(), need);
    AppDataPtr block = doc->Item("user_table_data");
    for (auto _ : state) UserDataPack::instance().UpdateUserTableData(block, false, &need);
}

}  // namespace

// Each benchmark fetches the world and the merging ones reset the pack themselves, so they can run
// alone or in another order.
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(MergeAgainPartial)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
