#pragma once
// What the room page shows over its room when the furniture asks: the
// content menus on the static canvas, the message dialogs, the item
// information, the storage-full and extension dialogs, a visit to another
// room, and the room's sound effects. The dialogs are the ones the shop and
// the storage already draw; this only opens them on the modal layers.

#include <functional>
#include <string>
#include <vector>

#include "room/space/RoomContext.h"

class RoomPageViews final : public IRoomViews {
public:
    explicit RoomPageViews(RoomContext& context) : context_(context) {}

    IRoomContentMenu* OpenContentMenu(std::vector<RoomContentMenuItem> items, const std::string& title,
                                      bool isMarquee) override;
    // One button, "閉じる", that only closes (a tap on the curtain too).
    void PopOkModal(const std::string& title, const std::string& message) override;
    void ShowFullStorageModal(int count, std::function<void()> onExtend, std::function<void()> onTidyUp,
                              std::function<void()> onCancel) override;
    void ShowStorageExtendModal() override;
    void Visit(const std::string& userId) override;
    // Both buttons close the dialog before their action runs.
    void ShowTwoBtnModal(const std::string& title, const std::string& message, const std::string& doneText,
                         const std::string& cancelText, std::function<void()> onDone,
                         std::function<void()> onCancel) override;
    void ShowItemInformation(const UserRoomItemData* record, const MstRoomItemData& kind) override;
    void PlaySe(const std::string& cueName) override;

private:
    RoomContext& context_;
};
