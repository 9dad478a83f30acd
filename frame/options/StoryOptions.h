#pragma once
// Page and panel options of the story player, the story selection, the
// tutorial battle and the favourite-character choice.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/nav/DisplayOption.h"

class MstStoryBaseData;

class AdventureTopPanelDisplayOption : public PanelDisplayOption {
public:
    AdventureTopPanelDisplayOption() = default;
    // "type" ("main" with "episode_id", or "tutorial") picks the story row
    // during the main tutorial; the story player reads these.
    explicit AdventureTopPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::ADVENTURE_TOP; }
    // The story page's own presentation, whatever the panel table says.
    bool isHighFrameRate() const override { return true; }
    bool isCreate2DCamera() const override { return false; }
    bool isAutoSubTutorial() const override { return false; }
    DEFINE_APP::BG_TYPE bgType() const override { return DEFINE_APP::BG_TYPE::NONE; }
    std::string bgmName() const override { return ""; }

    std::optional<std::string> type;
    int32_t episodeId = -1;
    int32_t sceneIdParam = -1;  // "scene_id" of a tutorial story
    // The episode to play and the way back when it ends (none: the story
    // player's own default), handed on from the page option.
    std::shared_ptr<const MstStoryBaseData> storyData;
    std::function<void()> endCallback;
};

// The story page: an episode's master row and the action that brings the
// player back once the story ends. Built from a parameter tree (a tutorial
// step's page) it carries neither and its panel reads the tree instead.
class AdventurePageDisplayOption : public PageDisplayOption {
public:
    AdventurePageDisplayOption() = default;
    explicit AdventurePageDisplayOption(const AppDataPtr& /*param*/) {}
    AdventurePageDisplayOption(std::shared_ptr<const MstStoryBaseData> story, std::function<void()> back)
        : storyData(std::move(story)), endCallback(std::move(back)) {}
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::ADVENTURE; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        auto panel = std::make_shared<AdventureTopPanelDisplayOption>();
        panel->storyData = storyData;
        panel->endCallback = endCallback;
        return panel;
    }

    std::shared_ptr<const MstStoryBaseData> storyData;
    std::function<void()> endCallback;
};

class AnimeBattleTopPanelDisplayOption : public PanelDisplayOption {
public:
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::ANIME_BATTLE_TOP; }
};

class AnimeBattlePageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::ANIME_BATTLE; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<AnimeBattleTopPanelDisplayOption>();
    }
};

class FavoriteTopPanelDisplayOption : public PanelDisplayOption {
public:
    FavoriteTopPanelDisplayOption() = default;
    explicit FavoriteTopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::FAVORITE_TOP; }
};

class FavoritePageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::FAVORITE; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<FavoriteTopPanelDisplayOption>();
    }
};

// Every panel of the story page plays the story selection's music.
class StoryPagePanelDisplayOption : public PanelDisplayOption {
public:
    StoryPagePanelDisplayOption() = default;
    explicit StoryPagePanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    std::string bgmName() const override { return "bgm_general_0013"; }
};

class StorySelectPanelDisplayOption : public StoryPagePanelDisplayOption {
public:
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::STORY_SELECT; }
};

class StoryMainStoryPartSelectPanelDisplayOption : public StoryPagePanelDisplayOption {
public:
    StoryMainStoryPartSelectPanelDisplayOption() = default;
    explicit StoryMainStoryPartSelectPanelDisplayOption(const AppDataPtr& param) : StoryPagePanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::STORY_MAIN_STORY_PART_SELECT; }
};

class StoryCharaSelectPanelDisplayOption : public StoryPagePanelDisplayOption {
public:
    StoryCharaSelectPanelDisplayOption() = default;
    explicit StoryCharaSelectPanelDisplayOption(const AppDataPtr& param) : StoryPagePanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::STORY_CHARA_STORY_SELECT; }
};

// A story-page panel with one id parameter (0 when built from a tree).
template <DEFINE_APP::PANEL_ID Id>
class StoryIdPanelDisplayOption : public StoryPagePanelDisplayOption {
public:
    StoryIdPanelDisplayOption() = default;
    explicit StoryIdPanelDisplayOption(int32_t value) : id(value) {}
    explicit StoryIdPanelDisplayOption(const AppDataPtr& param) : StoryPagePanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return Id; }
    int32_t id = 0;
};
using StoryMainStoryChapterSelectPanelDisplayOption =
    StoryIdPanelDisplayOption<DEFINE_APP::PANEL_ID::STORY_MAIN_STORY_CHAPTER_SELECT>;  // id: part
using StoryMainStoryEpisodeSelectPanelDisplayOption =
    StoryIdPanelDisplayOption<DEFINE_APP::PANEL_ID::STORY_MAIN_STORY_EPISODE_SELECT>;  // id: chapter
using StoryCharaEpisodeSelectPanelDisplayOption =
    StoryIdPanelDisplayOption<DEFINE_APP::PANEL_ID::STORY_CHARA_STORY_EPISODE_SELECT>;  // id: chara
using StoryEventStoryChapterSelectPanelDisplayOption =
    StoryIdPanelDisplayOption<DEFINE_APP::PANEL_ID::STORY_EVENT_STORY_CHAPTER_SELECT>;  // no id
using StoryEventStoryEpisodeSelectPanelDisplayOption =
    StoryIdPanelDisplayOption<DEFINE_APP::PANEL_ID::STORY_EVENT_STORY_EPISODE_SELECT>;  // id: event

class StoryPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::STORY; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<StorySelectPanelDisplayOption>();
    }
};
