#pragma once
// Records built for one display: a reward of a trust rank-up (an item, a
// character story or a voice) and the login bonus to show after the
// login-bonus check.

#include <cstdint>
#include <memory>
#include <string>

#include "data/define/DefineApp.h"
#include "data/tree/AppData.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MstCharaData.h"
#include "model/master/shop/MstShopData.h"
#include "model/master/story/MstStoryData.h"
#include "model/user/UserProperty.h"

class UserCharaTrustRankUpData {
public:
    explicit UserCharaTrustRankUpData(std::shared_ptr<ItemInfo> itemInfo) : itemInfo_(std::move(itemInfo)) {}
    // 0 sets nothing; otherwise the m_story_chara row, which must exist
    // (std::out_of_range).
    explicit UserCharaTrustRankUpData(int32_t charaStoryId);
    // Null when either key is missing.
    UserCharaTrustRankUpData(int32_t charaId, const std::string& voiceId);

    USER_PROPERTY(std::shared_ptr<ItemInfo>, itemInfo, setItemInfo);
    USER_PROPERTY(std::shared_ptr<MstStoryBaseData>, storyBaseData, setStoryBaseData);
    USER_PROPERTY(std::shared_ptr<MstCharaVoiceData>, charaVoiceData, setCharaVoiceData);
};

class UserLoginBonusData {
public:
    // From the action block of the login-bonus answer: "login_bonus_id" and
    // its m_login_bonus row must exist (AppDataKeyNotFound, std::out_of_range).
    explicit UserLoginBonusData(const AppDataPtr& action);

    USER_PROPERTY(std::shared_ptr<MstLoginBonusData>, mstLoginBonusData, setMstLoginBonusData);
    USER_PROPERTY(std::shared_ptr<MstLoginBonusItemData>, currentLoginBonusItemData, setCurrentLoginBonusItemData);
    USER_PROPERTY(int32_t, panelId, setPanelId) = 0;
};
