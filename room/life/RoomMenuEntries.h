#pragma once
// The main menu's entries as the room's own screens answer them: the
// furniture shop and storage, the character select, the costume change, the
// character gift, the cut-away view and the share sheet.

#include <memory>

#include "engine/core/Handle.h"
#include "room/life/RoomPageSeams.h"

class RoomClipping;
class RoomShare;
class RoomShopSequencer;
class RoomStorageSequencer;

class RoomMenuEntries final : public IRoomMenuEntries {
public:
    ~RoomMenuEntries() override;

    void OpenShop(RoomContext& context) override;
    void OpenStorage(RoomContext& context) override;
    void OpenCharaSelect(RoomContext& context, int32_t roomId, std::function<void()> onSelected) override;
    void OpenCostumeChange(RoomContext& context, int32_t roomId,
                           std::function<void(int32_t charaId)> onChange) override;
    void OpenGift(int32_t charaId, std::function<void()> onSuccess) override;
    void BeginClipping(RoomContext& context) override;
    void EndClipping() override;
    void RefreshClipping() override;
    void SetAvatars(IRoomPageAvatars* avatars) override { avatars_ = avatars; }
    void Share(const AssetRef<Texture2D>& picture, const std::string& message, std::function<void()> onDone) override;

private:
    // The room refers to the open flow as its item-entry handler until the
    // next opening replaces it.
    std::shared_ptr<RoomShopSequencer> shop_;
    std::shared_ptr<RoomStorageSequencer> storage_;
    Handle<RoomClipping> clipping_;
    Handle<RoomShare> share_;
    IRoomPageAvatars* avatars_ = nullptr;
};
