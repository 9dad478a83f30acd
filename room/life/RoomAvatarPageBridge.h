#pragma once
// The room page's view of the characters (IRoomPageAvatars) over the real
// avatar manager: each avatar an object under the room view with its
// puppet, speech, select mode by chara id, costumes and poses.

#include <memory>

#include "room/life/RoomAvatar.h"
#include "room/life/RoomPageSeams.h"

class RoomAvatarPageBridge final : public IRoomPageAvatars {
public:
    std::vector<std::string> PrepareSpeech(RoomContext& context) override;
    void Prepare(RoomContext& context) override;
    void CreateAvatars() override { manager_.CreateAvatars(); }
    void Update() override;
    void Speech(const std::string& voiceActionType) override { manager_.SetNavigationSerif(voiceActionType); }
    bool isAvatarSelectMode() const override { return manager_.isAvatarSelectMode(); }
    void StartSelectMode(const std::string& detailText, bool isEndOnSelect,
                         std::function<void(int32_t charaId)> onSelect, std::function<void()> onCancel) override;
    void CloseSelectMode() override { manager_.CloseSelectMode(); }
    std::optional<int32_t> AvatarCostumeOf(int32_t charaId) const override;
    void ChangeCostume(int32_t charaId, int32_t costumeId) override;
    // A pose by its animation name ("SHY"); an unknown name is logged.
    void Pose(int32_t charaId, const std::string& pose) override;
    void SetShown(bool isShown) override { manager_.SetActive(isShown); }

    RoomAvatarManager& manager() { return manager_; }

private:
    RoomContentAvatar* Find(int32_t charaId) const;
    RoomAvatarManager manager_;
};
