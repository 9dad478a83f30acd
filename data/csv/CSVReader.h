#pragma once
// Splits CSV text into records of text fields. Fields are separated by
// commas; a record ends at CR LF, a lone CR or a lone LF; double quotes open
// and close quoted sections anywhere in a field (inside them commas and line
// breaks are ordinary and "" stands for one quote). After every line break
// white space is passed over, so blank lines vanish and the first field of a
// later record loses its leading blanks. Every row is returned, the header
// included; nothing is trimmed otherwise or converted. The reader never
// fails: unbalanced quotes only change how the rest is grouped.

#include <string>
#include <string_view>
#include <vector>

class CSVReader {
public:
    using Record = std::vector<std::string>;

    CSVReader() = default;

    // The records of `src` (UTF-8); an empty text gives no records.
    std::vector<Record> ParseCSV(std::string_view src) const;
};
