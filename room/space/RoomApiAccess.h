#pragma once
// A request about the room itself ("room/status", "room/status/update_room",
// the room shop's purchase and sale, the storage extension). While the
// room's layout history holds edits, the request carries them as
// "room_change" after the caller's parameters; its success forgets what it
// sent and recounts the stored furniture when the request declared
// "user_room_item".

#include <memory>
#include <string>
#include <vector>

#include "net/access/ServerAccess.h"
#include "room/space/RoomFurnitureHistory.h"

class RoomContext;

class RoomApiAccess : public ApiAccess {
public:
    // The five shapes of the plain request, with the room view first.
    static std::shared_ptr<RoomApiAccess> Create(RoomContext* context, std::string apiName, AppValue argParams,
                                                 ServerCallback accessSuccess);
    static std::shared_ptr<RoomApiAccess> CreateWithStatusError(RoomContext* context, std::string apiName,
                                                                AppValue argParams, ServerCallback accessSuccess,
                                                                ServerCallback statusError);
    static std::shared_ptr<RoomApiAccess> Create(RoomContext* context, std::string apiName, AppValue argParams,
                                                 ServerCallback accessSuccess, Callback giveupCallback);
    static std::shared_ptr<RoomApiAccess> Create(RoomContext* context, std::string apiName, AppValue argParams,
                                                 ServerCallback accessSuccess, Callback giveupCallback,
                                                 ServerCallback statusError);
    static std::shared_ptr<RoomApiAccess> Create(RoomContext* context, std::string apiName, AppValue argParams,
                                                 ServerCallback accessSuccess, bool isShowNotice,
                                                 Callback giveupCallback, ServerCallback statusError);

    RoomContext* context() const { return context_; }
    // What this request carries of the history (empty when it carries none).
    const std::vector<RoomFurnitureHistory::SentRecord>& sent() const { return sent_; }

    void OnSuccess() override;

protected:
    friend class Access;
    explicit RoomApiAccess(Args args) : ApiAccess(std::move(args)) {}

private:
    static std::shared_ptr<RoomApiAccess> Made(RoomContext* context, Args args);
    void Prepare(RoomContext* context);
    bool isRecountTable() const;

    RoomContext* context_ = nullptr;
    std::vector<RoomFurnitureHistory::SentRecord> sent_;
};
