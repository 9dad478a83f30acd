// MessagePack bytes into the value tree: malformed input must fail with
// JsonParseError; what decodes must write out as JSON that reads back.

#include <cstdint>
#include <string_view>

#include "data/tree/AppData.h"
#include "data/tree/AppJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<MiniJsonData> node;
    try {
        node = MiniMsgPackData::Deserialize(bytes);
    } catch (const JsonParseError&) {
        return 0;
    }
    (void)AppJson::Parse(AppJson::Serialize(*node));
    for (const AppDataItem& e : node) (void)(e.value ? e.value->String() : std::nullopt);
    return 0;
}
