#pragma once
// The character a player lends to others with its two cards (the flat
// "leader_" keys), and another player as support and friend lists show
// them: parameters, friendship, the lent leader and a ready team slot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "model/user/UserParamData.h"
#include "model/user/UserProperty.h"

class LeaderCardData {
public:
    LeaderCardData() = default;
    explicit LeaderCardData(const AppDataPtr& param) { SetData(param); }
    // Absent or malformed keys keep their values; the records are rebuilt,
    // and a card id of 0 clears the card record of its place.
    void SetData(const AppDataPtr& param);
    // The 23 keys in their order, written into `record`.
    void WriteTo(AppData& record) const;

    USER_PROPERTY(int32_t, mainDeckNo, setMainDeckNo) = 0;
    USER_PROPERTY(int32_t, leaderDeckNo, setLeaderDeckNo) = 0;
    USER_PROPERTY(int32_t, leaderCharaId, setLeaderCharaId) = 0;
    USER_PROPERTY(int32_t, leaderCharaImageCardId, setLeaderCharaImageCardId) = 0;
    USER_PROPERTY(int32_t, leaderCharaTrustRank, setLeaderCharaTrustRank) = 0;
    USER_PROPERTY(int32_t, leaderCharaUpHp, setLeaderCharaUpHp) = 0;
    USER_PROPERTY(int32_t, leaderCharaUpAtk, setLeaderCharaUpAtk) = 0;
    USER_PROPERTY(int32_t, leaderCharaUpDef, setLeaderCharaUpDef) = 0;
    USER_PROPERTY(int32_t, leaderCharaUpSpd, setLeaderCharaUpSpd) = 0;
    USER_PROPERTY(int32_t, leaderCharaUpPassiveSkillRate, setLeaderCharaUpPassiveSkillRate) = 0;
    USER_PROPERTY(int32_t, leaderCharaUpActiveSkillRate, setLeaderCharaUpActiveSkillRate) = 0;
    USER_PROPERTY(int32_t, leaderMainCardId, setLeaderMainCardId) = 0;
    USER_PROPERTY(int32_t, leaderMainCardLv, setLeaderMainCardLv) = 0;
    USER_PROPERTY(int32_t, leaderMainCardEvolveCount, setLeaderMainCardEvolveCount) = 0;
    USER_PROPERTY(int32_t, leaderMainCardOverlimitCount, setLeaderMainCardOverlimitCount) = 0;
    USER_PROPERTY(int32_t, leaderMainCardIllustType, setLeaderMainCardIllustType) = 0;
    USER_PROPERTY(std::string, leaderMainCardSerialCode, setLeaderMainCardSerialCode);
    USER_PROPERTY(int32_t, leaderSubCardId, setLeaderSubCardId) = 0;
    USER_PROPERTY(int32_t, leaderSubCardLv, setLeaderSubCardLv) = 0;
    USER_PROPERTY(int32_t, leaderSubCardEvolveCount, setLeaderSubCardEvolveCount) = 0;
    USER_PROPERTY(int32_t, leaderSubCardOverlimitCount, setLeaderSubCardOverlimitCount) = 0;
    USER_PROPERTY(int32_t, leaderSubCardIllustType, setLeaderSubCardIllustType) = 0;
    USER_PROPERTY(std::string, leaderSubCardSerialCode, setLeaderSubCardSerialCode);
    USER_PROPERTY(std::shared_ptr<UserCharaData>, userCharaData, setUserCharaData);
    USER_PROPERTY(std::shared_ptr<UserCardData>, mainUserCardData, setMainUserCardData);
    USER_PROPERTY(std::shared_ptr<UserCardData>, subUserCardData, setSubUserCardData);
};

class SupportUserParamData : public UserParamData {
public:
    explicit SupportUserParamData(const AppDataPtr& param);

    void SetFavoriteCardData(std::vector<std::shared_ptr<UserCardData>> favoriteCardData) {
        favoriteCardData_ = std::move(favoriteCardData);
    }
    TreeDataPtr GetBreakData() const override;

    USER_PROPERTY(bool, isFriend, setIsFriend) = false;
    USER_PROPERTY(std::shared_ptr<DeckSlotInfo>, slotInfo, setSlotInfo);
    USER_PROPERTY(std::vector<std::shared_ptr<UserCardData>>, favoriteCardData, setFavoriteCardData);
    USER_PROPERTY(std::shared_ptr<LeaderCardData>, leaderCardData, setLeaderCardData);
    USER_PROPERTY(std::string, FriendCreatedAt, setFriendCreatedAt);
    USER_PROPERTY(int32_t, FriendStatus, setFriendStatus) = 0;
};
