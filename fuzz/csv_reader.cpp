// CSV text into records: the reader never fails, and it never invents text:
// the fields together are no longer than the input.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/csv/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CSVReader reader;
    size_t total = 0;
    for (const auto& record : reader.ParseCSV(text)) {
        if (record.empty()) std::abort();
        for (const auto& field : record) total += field.size();
    }
    if (total > size) std::abort();
    return 0;
}
