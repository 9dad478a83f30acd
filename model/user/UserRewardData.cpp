/*
 * Fills the two display records at construction by turning ids into rows of the master tables. A
 * story id must resolve, while a voice that cannot be found just leaves its field null. The login
 * bonus goes from the action block to its master row, then to the current day and the panel.
 */
#include "model/user/UserRewardData.h"

#include "model/master/MasterTables.h"

UserCharaTrustRankUpData::UserCharaTrustRankUpData(int32_t charaStoryId) {
    if (charaStoryId != 0) storyBaseData_ = StoryMasterTables::instance().storyChara()->at(charaStoryId);
}

UserCharaTrustRankUpData::UserCharaTrustRankUpData(int32_t charaId, const std::string& voiceId) {
    auto table = MasterTables::instance().charaVoice();
    const auto* voices = table ? table->Find(charaId) : nullptr;
    if (!voices) return;
    const auto* voice = voices->Find(voiceId);
    if (voice) charaVoiceData_ = *voice;
}

UserLoginBonusData::UserLoginBonusData(const AppDataPtr& action) {
    if (!action || !action->ContainsKey("login_bonus_id"))
        throw AppDataKeyNotFound("login bonus block without \"login_bonus_id\"");
    const int32_t id = AppData::ToInt(action->Item("login_bonus_id"));
    mstLoginBonusData_ = ShopMasterTables::instance().loginBonus()->at(id);
    // No days: nothing to show and no screen.
    if (!mstLoginBonusData_ || mstLoginBonusData_->itemDatas().empty()) return;
    // The day is matched by its number, not by its place in the list, and the first match wins.
    // Without the key, or with a number no day carries, the current day stays null but the panel
    // is still chosen.
    if (action->ContainsKey("login_bonus_no")) {
        const int32_t no = AppData::ToInt(action->Item("login_bonus_no"));
        for (const auto& day : mstLoginBonusData_->itemDatas()) {
            if (day && day->login_bonus_no == no) {
                currentLoginBonusItemData_ = day;
                break;
            }
        }
    }
    // Set after the return for a bonus without days, so such a bonus keeps panelId 0.
    panelId_ = static_cast<int32_t>(mstLoginBonusData_->loginBonusCategory() == DEFINE_APP::LOGIN_BONUS::CATEGORY::MAIN
                                        ? DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL
                                        : DEFINE_APP::PANEL_ID::LOGIN_BONUS_SUB);
}
