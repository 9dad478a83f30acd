/*
 * Builds server requests that carry the room's pending layout edits beside the caller's own
 * parameters. The factories each fill an Args and hand it to Made, where Prepare binds the
 * context, attaches the edits and wraps the success callback before the caller gets the request.
 * What went out is kept in sent_, and OnSuccess gives that same record back to the history to be
 * forgotten. Without a context the request keeps the caller's parameters and callback as they
 * were.
 */
#include "room/space/RoomApiAccess.h"

#include <algorithm>

#include "room/space/RoomContext.h"

std::shared_ptr<RoomApiAccess> RoomApiAccess::Made(RoomContext* context, Args args) {
    auto access = Access::Make<RoomApiAccess>(std::move(args));
    access->Prepare(context);
    return access;
}

// Args is filled by position: name, parameters, success, notice flag, give-up callback,
// status-error callback. This shape leaves the last two empty.
std::shared_ptr<RoomApiAccess> RoomApiAccess::Create(RoomContext* context, std::string apiName, AppValue argParams,
                                                     ServerCallback accessSuccess) {
    return Made(context, Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true, {}, {}});
}

std::shared_ptr<RoomApiAccess> RoomApiAccess::CreateWithStatusError(RoomContext* context, std::string apiName,
                                                                    AppValue argParams, ServerCallback accessSuccess,
                                                                    ServerCallback statusError) {
    return Made(
        context,
        Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true, {}, std::move(statusError)});
}

std::shared_ptr<RoomApiAccess> RoomApiAccess::Create(RoomContext* context, std::string apiName, AppValue argParams,
                                                     ServerCallback accessSuccess, Callback giveupCallback) {
    return Made(
        context,
        Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true, std::move(giveupCallback), {}});
}

std::shared_ptr<RoomApiAccess> RoomApiAccess::Create(RoomContext* context, std::string apiName, AppValue argParams,
                                                     ServerCallback accessSuccess, Callback giveupCallback,
                                                     ServerCallback statusError) {
    return Made(context, Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), true,
                              std::move(giveupCallback), std::move(statusError)});
}

// Only this shape lets the caller choose the notice flag; the others pass true.
std::shared_ptr<RoomApiAccess> RoomApiAccess::Create(RoomContext* context, std::string apiName, AppValue argParams,
                                                     ServerCallback accessSuccess, bool isShowNotice,
                                                     Callback giveupCallback, ServerCallback statusError) {
    return Made(context, Args{std::move(apiName), std::move(argParams), std::move(accessSuccess), isShowNotice,
                              std::move(giveupCallback), std::move(statusError)});
}

// Either list declares the table: the room's own "room/status" asks for its
// tables in the request itself.
bool RoomApiAccess::isRecountTable() const {
    auto lists = [](const std::vector<std::string>& tables) {
        return std::find(tables.begin(), tables.end(), "user_room_item") != tables.end();
    };
    return lists(userTableList) || lists(requestUserTableList);
}

void RoomApiAccess::Prepare(RoomContext* context) {
    context_ = context;
    if (!context_) return;
    RoomFurnitureHistory& history = context_->history();
    if (history.isChangedItem()) {
        // Parameters that are not a map cannot hold the extra key, so a fresh map takes their
        // place.
        if (!requestParams.isMap()) requestParams = AppValue::NewMap();
        // sent_ is not touched again after this call, so edits added while the request is under
        // way are not part of what OnSuccess forgets.
        requestParams.map()->set("room_change", history.GetUpdateItemData(sent_));
    }
    // The answer's furniture rows are merged before the caller's success
    // runs: the stored counts are taken again from them, so pieces just
    // bought into storage count.
    ServerCallback success = std::move(accessSuccess);
    // The wrapper finds the request through its argument and captures only the caller's callback.
    // It is stored in the request itself, so capturing an owning pointer to that request would
    // keep it alive for good.
    accessSuccess = [success](const std::shared_ptr<ServerAccess>& access, const AppDataPtr& data) {
        auto* room = dynamic_cast<RoomApiAccess*>(access.get());
        if (room && room->context_ && room->isRecountTable()) room->context_->UpdateUserRoomItemInfo();
        if (success) success(access, data);
    };
}

void RoomApiAccess::OnSuccess() {
    if (context_) {
        RoomFurnitureHistory& history = context_->history();
        if (history.isChangedItem()) history.Forget(sent_);
        if (isRecountTable()) context_->UpdateUserRoomItemInfo();
    }
    // The base step comes last, so it starts with the sent edits already forgotten and the counts
    // taken again.
    ServerAccess::OnSuccess();
}
