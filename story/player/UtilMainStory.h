#pragma once
// Carrying a story episode from a menu into the story player: script text
// shaped into typed rows, and the start request followed by the story page.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/CSVReader.h"
#include "data/tree/AppValue.h"
#include "engine/core/FieldTable.h"

class AdventurePageDisplayOption;

namespace UtilMain {

enum class STORY_TYPE : int32_t { MAIN = 0, CHARA = 1, EVENT = 2, CROSS = 3, EXTRA = 4 };

namespace CsvShape {
// Stores one cell in the record's field; answers the conversion's failure
// message, or none when the value was stored.
std::optional<std::string> SetCell(const FieldInfo& field, void* record, std::string_view cell);
// The error log line of a cell that could not be converted.
void ReportCell(const std::string& typeName, size_t row, const std::string& column, const std::string& message);
}  // namespace CsvShape

// The records of a CSV text whose first row names the record's fields (any
// order, exact names; other columns ignored) and whose second row is
// ignored. None when the text has fewer than three rows. A cell that cannot
// be converted is logged and leaves its field at the default; the record is
// kept. T needs a default constructor and a static Fields() table.
template <class T>
std::optional<std::vector<T>> ShapeListCsv(std::string_view text) {
    const std::vector<CSVReader::Record> rows = CSVReader().ParseCSV(text);
    if (rows.size() < 3) return std::nullopt;
    const FieldTable& table = T::Fields();
    const CSVReader::Record& header = rows[0];
    std::vector<const FieldInfo*> columns(header.size(), nullptr);
    for (size_t c = 0; c < header.size(); ++c) columns[c] = table.Find(header[c]);
    std::vector<T> out;
    out.reserve(rows.size() - 2);
    for (size_t r = 2; r < rows.size(); ++r) {
        T& record = out.emplace_back();
        const CSVReader::Record& cells = rows[r];
        const size_t width = std::min(cells.size(), header.size());
        for (size_t c = 0; c < width; ++c) {
            if (columns[c] == nullptr || cells[c].empty()) continue;
            if (std::optional<std::string> error = CsvShape::SetCell(*columns[c], &record, cells[c]))
                CsvShape::ReportCell(table.typeName(), r, header[c], *error);
        }
        if (table.afterRead()) table.afterRead()(&record);
    }
    return out;
}

// What a story start sends and opens: the command path, its one parameter
// and the story page with its way back.
struct AdventureStartPlan {
    std::string api;
    AppValue params;
    std::shared_ptr<AdventurePageDisplayOption> page;
};
// The plan of AdventureStart; none (logged) for CROSS, EXTRA and an id the
// table lacks; std::out_of_range for a type outside the enum.
std::optional<AdventureStartPlan> PlanAdventureStart(STORY_TYPE type, int32_t id, std::function<void()> endCallback);

// Tells the server that the player opens the episode `id` of the table that
// `type` selects, then opens the story page; `endCallback` is the story's
// way back (none: back to the page and panels showing now). CROSS and
// EXTRA, and an id the table lacks, are logged and do nothing; a type
// outside the enum throws std::out_of_range.
void AdventureStart(STORY_TYPE type, int32_t id, std::function<void()> endCallback);

}  // namespace UtilMain
