#pragma once
// What the fixed download plans fetch, read from the game's own data: the
// character and voice masters, home backgrounds, item groups, shop rows and
// the title background of the master tables; the player's favourite line-up
// and tutorial step; the tutorial battle's files, the voice manager's home
// voices and the loading overlay's pictures.
//
// A master table that is not stored yet (the first download fetches the
// tables in the same set) counts as empty and is not read, so its later
// read after the download still finds the rows.

#include "net/download/DownloadPlanSource.h"

class GameDownloadPlans final : public IDownloadPlanSource {
public:
    static GameDownloadPlans& instance();

    std::vector<int32_t> charaIds() override;
    bool hasCharaVoice(int32_t charaId) override;
    std::vector<std::string> tutorialBattleImages() override;
    std::vector<std::string> tutorialBattleVoices() override;
    bool isTutorial() override;
    int32_t tutorialStep() override;
    int32_t GetTutorialStepByKey(const std::string& key) override;
    std::vector<DeckSlot> favoriteDeckSlots() override;
    std::string homeBgImagePath(int32_t homeBgId) override;
    std::vector<std::pair<std::string, std::string>> homeBgRows() override;
    std::vector<std::string> GetHomeVoice(const std::vector<int32_t>& cardIds) override;
    std::optional<TitleBg> titleBg() override;
    std::vector<std::vector<ItemRef>> itemGroups() override;
    std::vector<std::string> shopImages() override;
    std::vector<std::string> itemGroupInfoImages() override;
    std::vector<std::string> loaderImages() override;
};
