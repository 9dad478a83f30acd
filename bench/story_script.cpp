// Story scripts: argument tags replaced by the runner's hand scanner against
// PCRE2 finding the same tags; the pre-download pass over a script with 500
// calls into 200 subroutines against the same rows written out without
// calls; and 1 MB of script text shaped into rows against libcsv splitting
// the same text into cells.

#include <benchmark/benchmark.h>

// pcre2.h needs the code unit width defined before it is included. With 8, the unsuffixed names
// such as pcre2_match stand for the 8-bit functions, which take the bytes of a std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>
#include <vector>

#include "story/player/AdventureCommandRunner.h"
#include "story/player/UtilMainStory.h"

#ifdef APP_HAVE_LIBCSV
#include <csv.h>
#endif

namespace {

using Rows = std::vector<MstAdventureSceneData>;
using Args = AdventureCommandRunner::ArgArray;

MstAdventureSceneData Row(const std::string& command, const std::string& a0, const std::string& a1 = {}) {
    MstAdventureSceneData r;
    r.command_name = command;
    r.arg_0 = a0;
    r.arg_1 = a1;
    return r;
}

// 10,000 rows of texts, a third with tags, as story scripts have them.
Rows TaggedScript() {
    Rows rows;
    // The two tags fall on separate cycles, so the rows mix every case: row 1 has no tag, row 3
    // only the name, row 7 only the argument tag, and row 21 both.
    for (int i = 0; i < 10000; ++i) {
        std::string text = "今日はいい天気ですね。" + std::to_string(i);
        if (i % 3 == 0) text = "{name_user}さん、" + text;
        if (i % 7 == 0) text += "{arg,1}";
        rows.push_back(Row("Text", "speaker_" + std::to_string(i % 11), text));
    }
    return rows;
}

void BM_TagsHandScanner(benchmark::State& state) {
    const Rows rows = TaggedScript();
    AdventureCommandRunner runner({rows, rows});
    runner.RegistrationTagReplacer("name_user", [](const auto&, const auto*) { return std::string("みさき"); });
    AdventureCommandRunner::SceneRoutine routine(runner, "Main", Args{}, {}, 0);
    size_t bytes = 0;
    for (auto _ : state) {
        for (const MstAdventureSceneData& r : rows) {
            // The replacement works in place on this fresh argument array, so the rows keep their
            // tags and each pass does the same work.
            Args a = r.argArray();
            routine.ReplaceTags(a);
            bytes += a[1].size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}
BENCHMARK(BM_TagsHandScanner);

// The same tags found with PCRE2 (compiled once, JIT when available), the
// same replacement rule applied.
void BM_TagsPcre2(benchmark::State& state) {
    const Rows rows = TaggedScript();
    int error = 0;
    PCRE2_SIZE offset = 0;
    // One or more opening braces, then the tag's characters, then a single closing brace.
    // PCRE2_UTF has the subject read as UTF-8, and its validity check is part of the timed match.
    pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(R"(\{+[0-9a-zA-Z_,]+\})"), PCRE2_ZERO_TERMINATED,
                                   PCRE2_UTF, &error, &offset, nullptr);
    // The result can be ignored: where JIT is unavailable, pcre2_match falls back to the
    // interpreter.
    pcre2_jit_compile(re, PCRE2_JIT_COMPLETE);
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(re, nullptr);
    size_t bytes = 0;
    for (auto _ : state) {
        for (const MstAdventureSceneData& r : rows) {
            Args a = r.argArray();
            for (std::string& s : a) {
                if (s.size() < 2) continue;
                std::string result = s;
                PCRE2_SIZE at = 0;
                // Matches are sought in the untouched s while result takes the replacement, so the
                // offsets stay valid. A match is at least three bytes long, so each round moves
                // forward; no match gives a negative code and ends the loop.
                while (pcre2_match(re, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), at, 0, match, nullptr) > 0) {
                    const PCRE2_SIZE* v = pcre2_get_ovector_pointer(match);
                    std::string inner = s.substr(v[0], v[1] - v[0]);
                    const size_t b = inner.find_first_not_of('{');
                    // Drops all leading braces and the closing one: "{arg,1}" has 7 bytes and b =
                    // 1, which leaves the 5 bytes "arg,1".
                    inner = inner.substr(b, inner.size() - b - 1);
                    const std::string name = inner.substr(0, inner.find(','));
                    // A known tag replaces the whole argument, not just its own span, and the last
                    // known tag wins: row 3 becomes the bare name, row 21 ends up empty. An
                    // unknown tag changes nothing.
                    if (name == "name_user") result = "みさき";
                    else if (name == "arg") result.clear();
                    at = v[1];
                }
                s = std::move(result);
            }
            bytes += a[1].size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    pcre2_match_data_free(match);
    pcre2_code_free(re);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}
BENCHMARK(BM_TagsPcre2);

// 200 subroutines of 10 rows each; a main routine of 10,000 rows of which
// 500 call them (with a parameter).
struct CallScript {
    // all holds the subroutine definitions followed by main; flat is main with each call replaced
    // by the ten rows it stands for, 14,500 rows against 10,000.
    Rows all, main, flat;
};
CallScript MakeCallScript() {
    CallScript s;
    for (int k = 0; k < 200; ++k) {
        s.all.push_back(Row("SubRoutineStart", "sub" + std::to_string(k)));
        for (int j = 0; j < 10; ++j) s.all.push_back(Row("Bg", "bg_" + std::to_string(k) + "_{arg,1}"));
        s.all.push_back(Row("SubRoutineEnd", ""));
    }
    for (int i = 0; i < 10000; ++i) {
        if (i % 20 == 0) {
            // The 500 calls cycle through the 200 subroutines. At i = 4020, k = 201 % 200 = 1, so
            // main calls sub1 with "4020" and flat gets ten rows "bg_1_4020", the body's {arg,1}
            // already filled in.
            const int k = (i / 20) % 200;
            s.main.push_back(Row("SubRoutineCall", "sub" + std::to_string(k), std::to_string(i)));
            for (int j = 0; j < 10; ++j)
                s.flat.push_back(Row("Bg", "bg_" + std::to_string(k) + "_" + std::to_string(i)));
        } else {
            s.main.push_back(Row("Bg", "bg_main_" + std::to_string(i)));
            s.flat.push_back(s.main.back());
        }
    }
    s.all.insert(s.all.end(), s.main.begin(), s.main.end());
    return s;
}

void PreDownload(benchmark::State& state, bool withCalls) {
    const CallScript s = MakeCallScript();
    // Both variants receive the same full script first, so they differ only in the rows of the
    // second table.
    AdventureCommandRunner runner({s.all, withCalls ? s.main : s.flat});
    size_t files = 0;
    // Summing name lengths stands in for queuing downloads. The callback never touches its
    // download pointer, which is null here.
    runner.RegistrationPreDownloadFunction("Bg", [&files](ResourceDownLoad*, const Args& a) { files += a[0].size(); });
    for (auto _ : state) runner.PreDownloadAdd(nullptr);
    benchmark::DoNotOptimize(files);
}
void BM_PreDownloadWithCalls(benchmark::State& state) { PreDownload(state, true); }
void BM_PreDownloadFlatRows(benchmark::State& state) { PreDownload(state, false); }
BENCHMARK(BM_PreDownloadWithCalls);
BENCHMARK(BM_PreDownloadFlatRows);

const std::string& ScriptCsv() {
    // Built once on first use and shared by both CSV benchmarks. It has a line of column names, a
    // line of types, then rows until the text reaches 1 MiB.
    static const std::string text = [] {
        std::string s = "id,scene_id,sequence_no,command_name,arg_0,arg_1,arg_2,arg_3\r\nint,int,int,string\r\n";
        for (int i = 0; s.size() < (1u << 20); ++i) {
            s += std::to_string(i) + ",1," + std::to_string(i) + (i % 4 == 0 ? ",Text," : ",Bg,");
            // Every fifth row has a quoted cell with doubled quotes and a line break inside, so a
            // parser can't simply cut the text at newlines and commas.
            s += i % 5 == 0 ? "\"こんにちは、\"\"今日は\"\"\nいい天気です。\"" : "speaker_" + std::to_string(i % 9);
            s += ",{name_user}さん,0.5,\r\n";
        }
        return s;
    }();
    return text;
}

void BM_ShapeListCsv(benchmark::State& state) {
    const std::string& text = ScriptCsv();
    size_t rows = 0;
    for (auto _ : state) rows += UtilMain::ShapeListCsv<MstAdventureSceneData>(text)->size();
    benchmark::DoNotOptimize(rows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ShapeListCsv);

#ifdef APP_HAVE_LIBCSV
// libcsv splitting the same text into rows of cells (no typed records).
struct CsvRows {
    // Parser state passed through libcsv's data pointer: row gathers cells until the row ends,
    // then moves into rows.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
};
void OnCell(void* s, size_t len, void* data) {
    // The cell's bytes lie in libcsv's own buffer, which later cells overwrite, so they are copied
    // out by length.
    static_cast<CsvRows*>(data)->row.emplace_back(static_cast<const char*>(s), len);
}
void OnRow(int, void* data) {
    auto* d = static_cast<CsvRows*>(data);
    d->rows.push_back(std::move(d->row));
    // A moved-from vector has an unspecified content; clearing it makes sure the next row starts
    // empty.
    d->row.clear();
}
void BM_LibCsv(benchmark::State& state) {
    const std::string& text = ScriptCsv();
    size_t rows = 0;
    for (auto _ : state) {
        csv_parser p;
        csv_init(&p, CSV_APPEND_NULL);
        CsvRows out;
        csv_parse(&p, text.data(), text.size(), OnCell, OnRow, &out);
        // Flushes a last cell or row not closed by a line end, through the same callbacks, so out
        // must still be alive here.
        csv_fini(&p, OnCell, OnRow, &out);
        csv_free(&p);
        rows += out.rows.size();
    }
    benchmark::DoNotOptimize(rows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LibCsv);
#endif

}  // namespace

BENCHMARK_MAIN();
