#pragma once
// Random table texts in the stored form ({"list": [rows]}) for comparing the
// two ways rows are read: cells of every kind in the named columns, in any
// order, some missing, some repeated, with a few rows that are no object.

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace random_tables {

inline std::string Cell(std::mt19937& rng) {
    static const char* const kCells[] = {
        "0",
        "1",
        "2",
        "-3",
        "7",
        "12",
        "2147483647",
        "-2147483648",
        "3000000000",
        "-3000000000",
        "9223372036854775807",
        "18446744073709551615",
        "2.5",
        "4.0",
        "-0.0",
        "0.1",
        "true",
        "false",
        "null",
        "\"12\"",
        "\" -3 \"",
        "\"\"",
        "\"  \"",
        "\"many\"",
        "\"true\"",
        "\"FALSE\"",
        "\"1\"",
        "\"0\"",
        "\"2.5\"",
        "\"カード・1\"",
        "\"a\\nb\\u0041\"",
        "\"2026-01-01 00:00:00\"",
        "\"2026/02/03 04:05:06\"",
        "\"not a date\"",
        "[]",
        "[1, \"a\"]",
        "{}",
        "{\"a\": {\"b\": [null]}}",
    };
    return kCells[std::uniform_int_distribution<size_t>(0, std::size(kCells) - 1)(rng)];
}

// rows rows over the columns (and one column no record reads).
inline std::string Table(std::mt19937& rng, const std::vector<std::string>& columns, int rows) {
    std::vector<std::string> names = columns;
    names.push_back("no_such_column");
    std::uniform_int_distribution<int> percent(0, 99);
    std::string json = "{\"list\": [";
    for (int r = 0; r < rows; ++r) {
        if (r) json += ", ";
        const int shape = percent(rng);
        if (shape < 3) {
            json += shape == 0 ? "1" : shape == 1 ? "\"row\"" : "[{\"a\": 1}]";
            continue;
        }
        // Most rows list every column in one order, as the server writes them.
        std::vector<std::string> row = names;
        if (percent(rng) < 40) std::shuffle(row.begin(), row.end(), rng);
        json += "{";
        bool first = true;
        for (const std::string& name : row) {
            if (percent(rng) < 15) continue;
            const int copies = percent(rng) < 4 ? 2 : 1;
            for (int c = 0; c < copies; ++c) {
                if (!first) json += ", ";
                first = false;
                // Mostly cells that fit, so that whole records get compared.
                const std::string cell = percent(rng) < 60 ? (name.find("name") != std::string::npos ||
                                                                      name.find("date") != std::string::npos
                                                                  ? "\"t" + std::to_string(r) + "\""
                                                                  : std::to_string(r))
                                                           : Cell(rng);
                json += "\"" + name + "\": " + cell;
            }
        }
        json += "}";
    }
    return json + "]}";
}

}  // namespace random_tables
