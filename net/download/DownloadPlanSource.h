#pragma once
// What the download plans read from the record, player, tutorial and sound
// layers: the character master, the tutorial battle's files, the favourite
// deck, the home backgrounds, item groups, shop rows, the voice manager's home
// voices and the loading images. The client wiring puts the game data's
// source in NetServices' downloadPlans; without one (the request layer's own
// tests) the empty world below answers: no characters, no deck, tutorial
// finished.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"

class IDownloadPlanSource {
public:
    virtual ~IDownloadPlanSource() = default;

    struct DeckSlot {
        int32_t cardId = 0;
        int32_t homeBgId = 0;
    };
    struct ItemRef {
        int32_t itemType = 0;
        int32_t itemId = 0;
    };
    struct TitleBg {
        std::string configValue;
        std::string customValue;
        DateTime closedAt = DateTime::MinValue;
    };

    // The character master's ids, in its order.
    virtual std::vector<int32_t> charaIds() = 0;
    virtual bool hasCharaVoice(int32_t charaId) = 0;
    // The tutorial battle's images: the background first, then the cut-in,
    // enemy, thunder and deck images in their order; and its two voices.
    virtual std::vector<std::string> tutorialBattleImages() = 0;
    virtual std::vector<std::string> tutorialBattleVoices() = 0;
    virtual bool isTutorial() = 0;
    virtual int32_t tutorialStep() = 0;
    // The id of the tutorial step row with this key; -1 when none has it.
    virtual int32_t GetTutorialStepByKey(const std::string& key) = 0;
    // The slots in use of the favourite deck, in order.
    virtual std::vector<DeckSlot> favoriteDeckSlots() = 0;
    // The home background's image path by id (empty when unknown).
    virtual std::string homeBgImagePath(int32_t homeBgId) = 0;
    // Every home background's image and thumbnail paths, in order.
    virtual std::vector<std::pair<std::string, std::string>> homeBgRows() = 0;
    // Cue sheets of the home voices of these cards.
    virtual std::vector<std::string> GetHomeVoice(const std::vector<int32_t>& cardIds) = 0;
    virtual std::optional<TitleBg> titleBg() = 0;
    // Item groups, each its items in order.
    virtual std::vector<std::vector<ItemRef>> itemGroups() = 0;
    virtual std::vector<std::string> shopImages() = 0;
    virtual std::vector<std::string> itemGroupInfoImages() = 0;
    // The loading screen's image names (the first one is the screen's own).
    virtual std::vector<std::string> loaderImages() = 0;
};

// An empty world.
class EmptyDownloadPlanSource : public IDownloadPlanSource {
public:
    std::vector<int32_t> charaIds() override { return {}; }
    bool hasCharaVoice(int32_t) override { return false; }
    std::vector<std::string> tutorialBattleImages() override { return {}; }
    std::vector<std::string> tutorialBattleVoices() override { return {}; }
    bool isTutorial() override { return false; }
    int32_t tutorialStep() override { return 9999; }
    int32_t GetTutorialStepByKey(const std::string&) override { return -1; }
    std::vector<DeckSlot> favoriteDeckSlots() override { return {}; }
    std::string homeBgImagePath(int32_t) override { return {}; }
    std::vector<std::pair<std::string, std::string>> homeBgRows() override { return {}; }
    std::vector<std::string> GetHomeVoice(const std::vector<int32_t>&) override { return {}; }
    std::optional<TitleBg> titleBg() override { return std::nullopt; }
    std::vector<std::vector<ItemRef>> itemGroups() override { return {}; }
    std::vector<std::string> shopImages() override { return {}; }
    std::vector<std::string> itemGroupInfoImages() override { return {}; }
    std::vector<std::string> loaderImages() override { return {}; }
};

struct DownloadPlanSource {
    // NetServices' downloadPlans, else the stand-in.
    static IDownloadPlanSource& Get();
};
