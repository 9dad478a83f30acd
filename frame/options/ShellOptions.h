#pragma once
// Page and panel options of the start-up pages and the shell screens (home,
// PVP, friends, transfer, help, movie, name entry). Each carries its ids and
// what it reads from its parameter tree; the screens that use them add the
// rest.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineAppFile.h"
#include "frame/nav/DisplayOption.h"

// ---- start-up ----

class SplashTopPanelDisplayOption : public PanelLocalDisplayOption {
public:
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::SPLASH_TOP; }
    // Stops whatever music played before.
    std::string bgmName() const override { return "NONE"; }
};

class SplashPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::SPLASH; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<SplashTopPanelDisplayOption>();
    }
};

// Local settings: the title shows before the master tables are loaded.
class TitleTopPanelDisplayOption : public PanelLocalDisplayOption {
public:
    TitleTopPanelDisplayOption() = default;
    explicit TitleTopPanelDisplayOption(const AppDataPtr& /*param*/) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::TITLE_TOP; }
    bool isHighFrameRate() const override { return true; }
    std::string bgmName() const override { return "bgm_general_0002"; }
};

class TitlePageDisplayOption : public PageDisplayOption {
public:
    TitlePageDisplayOption() = default;
    explicit TitlePageDisplayOption(const AppDataPtr& /*param*/) {}
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::TITLE; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<TitleTopPanelDisplayOption>();
    }
};

// Local settings: the server is down, so no master row may be needed.
class MaintenanceTopPanelDisplayOption : public PanelLocalDisplayOption {
public:
    explicit MaintenanceTopPanelDisplayOption(std::string message) : msg(std::move(message)) {}
    std::string msg;
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::MAINTENANCE; }
    DEFINE_APP::BG_TYPE bgType() const override { return DEFINE_APP::BG_TYPE::DEFAULT; }
};

class MaintenancePageDisplayOption : public PageDisplayOption {
public:
    explicit MaintenancePageDisplayOption(std::string message) : msg(std::move(message)) {}
    std::string msg;
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::MAINTENANCE; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<MaintenanceTopPanelDisplayOption>(msg);
    }
};

class PreparePanelTopDisplayOption : public PanelLocalDisplayOption {
public:
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::PREPARE_TOP; }
    int32_t baseLoaderType() const override { return 7; }  // LOADING_GLAY
};

class PreparePageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::PREPARE; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<PreparePanelTopDisplayOption>();
    }
};

// Local settings: high frame rate, the music stopped, no header or footer.
// Movies are played, and downloaded first, unless the tree says otherwise.
class MoviePlayTopPanelDisplayOption : public PanelLocalDisplayOption {
public:
    MoviePlayTopPanelDisplayOption();
    explicit MoviePlayTopPanelDisplayOption(DEFINE_APP::FILE::MOVIE_TYPE type);
    // "movie_type" (the movie files of that type) or else "movie_path" (a
    // list of file names); "movie_play", "dl_movie", "dl_skip", "chara_id"
    // when present.
    explicit MoviePlayTopPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::MOVIE_PLAY_TOP; }
    bool isHighFrameRate() const override { return true; }
    std::string bgmName() const override { return "NONE"; }

    std::vector<std::string> movieFileList;
    bool isMoviePlay = true;
    bool isDlMovie = true;
    bool isDlSkip = false;
    int32_t charaId = 0;
};

class MoviePlayPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::MOVIE_PLAY; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<MoviePlayTopPanelDisplayOption>();
    }
};

class NameEditTopPanelDisplayOption : public PanelDisplayOption {
public:
    NameEditTopPanelDisplayOption() = default;
    explicit NameEditTopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::NAME_EDIT_TOP; }
};

class NameEditPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::NAME_EDIT; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<NameEditTopPanelDisplayOption>();
    }
};

// ---- home ----

class HomeTopPanelDisplayOption : public PanelDisplayOption {
public:
    HomeTopPanelDisplayOption() = default;
    explicit HomeTopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::HOME_TOP; }
    bool isDisplayBackButton() const override { return false; }
    bool isHighFrameRate() const override { return true; }
};

class HomePageDisplayOption : public PageDisplayOption {
public:
    HomePageDisplayOption() = default;
    explicit HomePageDisplayOption(const AppDataPtr& /*param*/) {}
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::HOME; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<HomeTopPanelDisplayOption>();
    }
};

class HomeUserProfilePanelDisplayOption : public PanelDisplayOption {
public:
    HomeUserProfilePanelDisplayOption() = default;
    explicit HomeUserProfilePanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::HOME_USER_PROFILE; }
};

class HomeUserFavoriteDeckPanelDisplayOption : public PanelDisplayOption {
public:
    HomeUserFavoriteDeckPanelDisplayOption() = default;
    explicit HomeUserFavoriteDeckPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::HOME_USER_FAVORITE_DECK; }
};

namespace DEFINE_APP {
// Where the game starts once the player is ready: the home page, made anew
// on every read.
struct START {
    static std::shared_ptr<PageDisplayOption> PAGE() { return std::make_shared<HomePageDisplayOption>(); }
    static std::shared_ptr<PanelDisplayOption> PANEL() { return PAGE()->firstPnlDispOpt(); }
};
}  // namespace DEFINE_APP

class HelpTopPanelDisplayOption : public PanelDisplayOption {
public:
    HelpTopPanelDisplayOption() = default;
    explicit HelpTopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::MENU_HELP_TOP; }
};

// One help category's entries; `helpId` is the category id ("help_id" of a
// parameter tree, 0 when absent).
class HelpCategoryDetailPanelDisplayOption : public PanelDisplayOption {
public:
    HelpCategoryDetailPanelDisplayOption() = default;
    explicit HelpCategoryDetailPanelDisplayOption(int32_t helpId) : helpId(helpId) {}
    explicit HelpCategoryDetailPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::MENU_HELP_SUB; }
    int32_t helpId = 0;
};

// ---- PVP, friends, transfer ----

class PvpTopPanelDisplayOption : public PanelDisplayOption {
public:
    PvpTopPanelDisplayOption() = default;
    // Points are never read from a parameter tree.
    explicit PvpTopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    explicit PvpTopPanelDisplayOption(int32_t point) : point(point) {}
    int32_t point = 0;  // won in the mock battle before this page, greeted once
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::PVP_TOP; }
};

class PvpPageDisplayOption : public PageDisplayOption {
public:
    PvpPageDisplayOption() : panel(std::make_shared<PvpTopPanelDisplayOption>()) {}
    explicit PvpPageDisplayOption(const AppDataPtr& param) : panel(std::make_shared<PvpTopPanelDisplayOption>(param)) {}
    explicit PvpPageDisplayOption(int32_t point) : panel(std::make_shared<PvpTopPanelDisplayOption>(point)) {}
    std::shared_ptr<PvpTopPanelDisplayOption> panel;
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::PVP; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return panel; }
};

// Which list a friend list panel shows.
enum class FRIEND_PANEL_TYPE : int32_t {
    LIST = 0,     // friends
    APPLY = 1,    // requests the player has sent
    APPROVE = 2,  // requests received and not yet answered
    SEARCH = 3,   // suggested players and the search by game id
};

// The friend list panel; from a parameter tree (a news or notice link) it
// shows the friends.
class FriendListPanelDisplayOption : public PanelDisplayOption {
public:
    explicit FriendListPanelDisplayOption(FRIEND_PANEL_TYPE type = FRIEND_PANEL_TYPE::LIST) : panelType(type) {}
    explicit FriendListPanelDisplayOption(const AppDataPtr&) {}
    FRIEND_PANEL_TYPE panelType = FRIEND_PANEL_TYPE::LIST;
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::FRIEND_LIST; }
};

class FriendTopPanelDisplayOption : public PanelDisplayOption {
public:
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::FRIEND_TOP; }
};

class FriendPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::FRIEND; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<FriendTopPanelDisplayOption>();
    }
};

// The transfer panels' options (the top's is below): each shows the back
// button and the simple header, or no header when opened from the title.
class TransferPanelOption : public PanelDisplayOption {
public:
    explicit TransferPanelOption(bool isHeaderDisplay) : isHeaderDisplay(isHeaderDisplay) {}
    bool isHeaderDisplay = true;
    headerTypeEnum headerType() const override {
        return isHeaderDisplay ? headerTypeEnum::SIMPLE : headerTypeEnum::NONE;
    }
    bool isDisplayBackButton() const override { return true; }
};

class TransferConnectPanelDisplayOption : public TransferPanelOption {
public:
    using TransferPanelOption::TransferPanelOption;
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::TRANSFER_CONNECT; }
};

class TransferTopPanelDisplayOption : public PanelDisplayOption {
public:
    explicit TransferTopPanelDisplayOption(bool isHeader) : isHeader(isHeader) {}
    bool isHeader = true;
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::TRANSFER_TOP; }
    // As every transfer panel: the simple header unless opened from the
    // title, and always a way back.
    headerTypeEnum headerType() const override { return isHeader ? headerTypeEnum::SIMPLE : headerTypeEnum::NONE; }
    bool isDisplayBackButton() const override { return true; }
};

class TransferTopPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::TRANSFER; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<TransferTopPanelDisplayOption>(true);
    }
};
