// Dates and composite formats come from server data and master tables: the
// parser answers a date or nothing, and a malformed format fails with
// std::invalid_argument, never anything else.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/text/DateTime.h"
#include "base/text/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto date = DateTime::TryParse(text)) {
        (void)date->ToString("yyyy/MM/dd HH:mm:ss");
    }
    try {
        (void)Format(text, int64_t{-1234567}, 3.25, std::string("x"), true, DateTime::MinValue);
    } catch (const std::invalid_argument&) {}
    try {
        (void)FormatValue(1234.5678, text);
    } catch (const std::invalid_argument&) {}
    return 0;
}
