/*
 * Builds gacha and room options from parameter trees. The room constructors that take a tree
 * delegate to those that take an id, so an absent "user_id" and an empty one end the same way.
 */
#include "frame/options/GachaRoomOptions.h"
#include "frame/core/FrameServices.h"

#include <utility>

#include "frame/options/OptionTree.h"

namespace {
std::function<std::string()>& OwnUserIdSlot() { return FrameServices::Get().ownUserId; }
}  // namespace

GachaTopPanelDisplayOption::GachaTopPanelDisplayOption(const AppDataPtr& param)
    : PanelDisplayOption(param), gachaId(OptionTree::Int(param, "gacha_id", 0)) {}

RoomPanelDisplayOption::RoomPanelDisplayOption(const AppDataPtr& param)
    : RoomPanelDisplayOption(OptionTree::String(param, "user_id").value_or("")) {}

RoomPanelDisplayOption::RoomPanelDisplayOption(const std::string& id) : userId(id) {
    if (userId.empty()) {
        // Without a registered ownUserId the id stays empty.
        if (const auto& own = OwnUserIdSlot()) userId = own();
    }
}

RoomPageDisplayOption::RoomPageDisplayOption(const AppDataPtr& param)
    : RoomPageDisplayOption(OptionTree::String(param, "user_id").value_or("")) {}

// Only the panel resolves an empty id; the page's own userId stays empty.
RoomPageDisplayOption::RoomPageDisplayOption(const std::string& id)
    : userId(id), _firstPnlDispOpt(std::make_shared<RoomPanelDisplayOption>(id)) {}
