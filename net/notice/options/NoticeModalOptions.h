#pragma once
// The display options of the notice modals that the feed opens: player rank
// up, reward, friend points, character release and character trust rank
// up. Each carries its view template path and reads its payload (an object
// of the answer's notice block); the modal views themselves belong to the
// shell and the character screens, which read these fields.
//
// Payload readers never throw: a value of the wrong kind is left out (and
// logged), so one bad field costs only that field.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "frame/modal/ModalDisplayOption.h"

// An item reference as the notice payloads carry it. The type defaults to
// ITEM (6); the id is "item_id" or else "item_consume_id"; the quantity
// "item_count" or else "item_qty".
struct NoticeItemInfo {
    int32_t item_type = 6;
    int32_t item_id = 0;
    int32_t item_qty = 0;

    static NoticeItemInfo Read(const AppDataPtr& row);
    // Every object element of a list; none or a non-list gives an empty list.
    static std::vector<NoticeItemInfo> ReadList(const AppDataPtr& list);
    friend bool operator==(const NoticeItemInfo&, const NoticeItemInfo&) = default;
};

// Tolerant readers of a payload object.
namespace NoticeRead {
// The integer under `key`; none when absent, null or not an integer.
std::optional<int32_t> Int(const AppDataPtr& map, const char* key);
// The text under `key`; none when absent or null.
std::optional<std::string> Text(const AppDataPtr& map, const char* key);
// The child under `key` when present.
AppDataPtr Child(const AppDataPtr& map, const char* key);
// The integer elements of a list (others are left out and logged).
std::vector<int32_t> IntList(const AppDataPtr& list);
std::vector<std::string> TextList(const AppDataPtr& list);
}  // namespace NoticeRead

class UserRankUpModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Notice/UserRankUpModal";
    static std::shared_ptr<UserRankUpModalDisplayOption> Make(const AppDataPtr& payload, bool isSystemModal);

    int32_t beforeRank = 0;
    int32_t afterRank = 0;
    int32_t beforeStaminaMax = 0;
    int32_t afterStaminaMax = 0;
    int32_t beforeFriendMax = 0;
    int32_t afterFriendMax = 0;
    // The quantity of the first reward of item type 3 (bonus paid currency).
    int32_t bonusCrystal = 0;

    // Reads the payload again; what it carries replaces what is held.
    void UdpateData(const AppDataPtr& payload);

protected:
    UserRankUpModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RewardNoticeModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Notice/RewardNoticeModal";
    static std::shared_ptr<RewardNoticeModalDisplayOption> Make(const AppDataPtr& entry, bool isSystemModal);

    std::vector<NoticeItemInfo> rewards;
    std::string message;

protected:
    RewardNoticeModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class FriendPointNoticeModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Notice/FriendPointNoticeModal";
    static std::shared_ptr<FriendPointNoticeModalDisplayOption> Make(const AppDataPtr& payload, bool isSystemModal);

    int32_t beforeFriendPt = 0;
    int32_t addFriendPt = 0;

protected:
    FriendPointNoticeModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class ReleasedCharaNoticeModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Notice/ReleasedCharaNoticeModal";
    static std::shared_ptr<ReleasedCharaNoticeModalDisplayOption> Make(const AppDataPtr& payload, bool isSystemModal);

    std::vector<int32_t> charaIds;

protected:
    ReleasedCharaNoticeModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class UserCharaTrustRankUpModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Notice/UserCharaTrustRankUpModal";
    // What one rank-up gave. Nested: the model's reward entry of the list
    // is the top-level UserCharaTrustRankUpData.
    struct UserCharaTrustRankUpData {
        int32_t charaId = 0;
        bool isNewChara = false;
        int32_t beforeTrustRank = 0;
        int32_t afterTrustRank = 0;
        std::vector<int32_t> charaStoryIds;
        std::vector<std::string> charaVoiceIds;
        std::vector<NoticeItemInfo> rewards;
        // Show the character's animated figure in the modal.
        bool isTrustAvatar = false;
        // Play a trust voice when the modal opens.
        bool isVoice = false;
    };

    static std::shared_ptr<UserCharaTrustRankUpModalDisplayOption> Make(int32_t charaId, const AppDataPtr& payload,
                                                                        bool isSystemModal, bool isNewChara);

    UserCharaTrustRankUpData rankUpData;

    // Reads a payload: the three lists are rebuilt, the ranks set when present.
    void SetData(const AppDataPtr& payload);
    // Reads a later payload for the same character; the new-character mark
    // is cleared.
    void UpdateData(const AppDataPtr& payload);

protected:
    UserCharaTrustRankUpModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};
