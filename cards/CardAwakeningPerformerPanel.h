#pragma once
// The awakening presentation panel: after the server applied an evolution or
// over-limit step it plays the step's presentation with the pictures of the
// items spent, then the result modal; closing the result goes back to the
// awakening panel, or rebuilds the card page when nothing is left to awaken.

#include <cstdint>
#include <memory>

#include "cards/CardAwakeningPanel.h"
#include "frame/nav/DisplayOption.h"

class UserCardData;

class CardAwakeningPerformerPlayerPanelDisplayOption : public PanelDisplayOption {
public:
    using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;
    CardAwakeningPerformerPlayerPanelDisplayOption(std::shared_ptr<UserCardData> oldUserCardData, TYPE awakeningType,
                                                   AwakeningRewardList rewardInfoList, DEFINE_APP::PANEL_ID backPanelId)
        : oldUserCardData(std::move(oldUserCardData)),
          awakeningType(awakeningType),
          rewardInfoList(std::move(rewardInfoList)),
          backPanelId(backPanelId) {}
    explicit CardAwakeningPerformerPlayerPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CARD_AWAKENING_PERFORMER; }
    bool isHighFrameRate() const override { return true; }
    bool isAutoSubTutorial() const override { return false; }
    DEFINE_APP::BG_TYPE bgType() const override { return DEFINE_APP::BG_TYPE::NONE; }

    std::shared_ptr<UserCardData> oldUserCardData;
    TYPE awakeningType = TYPE::EVOLVE;
    AwakeningRewardList rewardInfoList;
    DEFINE_APP::PANEL_ID backPanelId = DEFINE_APP::PANEL_ID::NONE;
};
