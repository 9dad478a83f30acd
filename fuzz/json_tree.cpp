// JSON text into the value tree: malformed input must fail with
// JsonParseError and nothing else; what parses must write out as JSON that
// parses again to the same text, and read through both node kinds.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/tree/AppData.h"
#include "data/tree/AppJson.h"
#include "data/util/UtilAppData.h"

namespace {

void Walk(const AppDataPtr& node, int depth) {
    if (!node || depth > 600) return;
    (void)node->String();
    (void)node->isNull();
    (void)node->Count();
    for (const AppDataItem& e : node) {
        if (node->isMap()) (void)node->GetInt(e.key, 0);
        Walk(e.value, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AppValue value;
    try {
        value = AppJson::Parse(text);
    } catch (const JsonParseError&) {
        return 0;
    }
    const std::string once = AppJson::Serialize(value);
    const std::string twice = AppJson::Serialize(AppJson::Parse(once));
    if (once != twice) std::abort();

    auto node = std::make_shared<MiniJsonData>(value);
    Walk(node, 0);
    // A mutable deep copy, its plain objects and their JSON.
    auto copy = std::make_shared<TreeData>(AppDataPtr(node));
    Walk(copy, 0);
    (void)AppJson::Parse(AppJson::Serialize(AppDataDump::GetObject(copy)));
    return 0;
}
