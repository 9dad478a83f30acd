#include "frame/options/GachaRoomOptions.h"

#include <utility>

#include "frame/options/OptionTree.h"

namespace {
std::function<std::string()>& OwnUserIdSlot() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

GachaTopPanelDisplayOption::GachaTopPanelDisplayOption(const AppDataPtr& param)
    : PanelDisplayOption(param), gachaId(OptionTree::Int(param, "gacha_id", 0)) {}

void RoomPanelDisplayOption::SetOwnUserIdSource(std::function<std::string()> source) {
    OwnUserIdSlot() = std::move(source);
}

RoomPanelDisplayOption::RoomPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {
    userId = OptionTree::String(param, "user_id").value_or("");
    if (userId.empty()) {
        if (const auto& own = OwnUserIdSlot()) userId = own();
    }
}

RoomPageDisplayOption::RoomPageDisplayOption(const AppDataPtr& param)
    : userId(OptionTree::String(param, "user_id").value_or("")),
      _firstPnlDispOpt(std::make_shared<RoomPanelDisplayOption>(param)) {}
