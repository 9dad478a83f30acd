/*
 * Describes the menus walk to TouchWalk: a table of moves, a reader that names the current screen,
 * a test for the sidebar's motion and a finder for the object to touch. The names returned by
 * Screen are the ones in the left column of the table, so the two have to be changed together. An
 * empty name means that no screen of the script is settled on top. Find adds one special form of
 * target, a news entry chosen by its title.
 */
#include "app/MenusWalk.h"

#include "app/StartupWalk.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "shell/friend/FriendPanels.h"
#include "shell/explain/ExplainModal.h"
#include "shell/help/HelpPanels.h"
#include "shell/menu/MenuModal.h"
#include "shell/news/InfoModal.h"
#include "shell/settings/ConfigModal.h"
#include "shell/sidebar/SidebarController.h"

namespace {

// Pairs a screen with the object to touch on it. The order carries the meaning, since one screen
// is left in different ways: "menu" leads in turn to the settings, the title question, the
// download question and its own closing. The "explain" rows stand where the help screens open
// their explanations, first a run of two pages, then one page followed by a balloon. The last row
// has nothing to touch.
const std::vector<TouchWalk::Move> kMoves = {{"home", "BtnSidebarOpen"},
                                             {"home-sidebar", "BtnMenu"},
                                             {"menu", "BtnConfig"},
                                             {"config-sound", "TabPush"},
                                             {"config-push", "TabSystem"},
                                             {"config-system", "BtnClose"},
                                             {"menu", "BtnTitle"},
                                             {"title-question", "BtnCancel"},
                                             {"menu", "BtnDownload"},
                                             {"download-question", "BtnCancel"},
                                             {"menu", "BtnModalClose"},
                                             {"home-sidebar", "BtnSidebarClose"},
                                             {"home", "BtnSidebarOpen"},
                                             {"home-sidebar", "BtnMenu"},
                                             {"menu", "BtnHelp"},
                                             {"explain-1", "BtnNext"},
                                             {"explain-2", "BtnEnd"},
                                             {"help-top", "HelpCategoryDataView"},
                                             {"explain-1", "BtnEnd"},
                                             {"explain-balloon", "BtnNext"},
                                             {"help-category", "HelpCategoryDataView"},
                                             {"help-detail", "BtnClose"},
                                             {"help-category", "BtnBack"},
                                             {"help-top", "BtnBack"},
                                             {"home", "BtnInfo"},
                                             {"news", "TabDefect"},
                                             {"news-defects", "InfoCategoryDataView"},
                                             {"news-detail", "BtnDetailBack"},
                                             {"news-defects", "TabNormal"},
                                             {"news", "InfoCategoryDataView"},
                                             {"news-detail", "BtnDetailBack"},
                                             // The entry that names a page: its jump leaves the news.
                                             {"news", "InfoCategoryDataView:新しいクエスト"},
                                             {"news-detail", "BtnTransition"},
                                             {"quest-area", "BtnBack"},
                                             {"home", "BtnSidebarOpen"},
                                             {"home-sidebar", "BtnMenu"},
                                             {"menu", "BtnFriend"},
                                             {"friend-top", "BtnFriendRequest"},
                                             {"friend-apply", "BtnApproveTab"},
                                             {"friend-approve", "BtnBack"},
                                             {"friend-top", "BtnFriendSearch"},
                                             {"friend-search", "BtnBack"},
                                             {"friend-top", "BtnFriendList"},
                                             {"friend-list", "BtnBack"},
                                             {"friend-top", "BtnBack"},
                                             {"home", "BtnSidebarOpen"},
                                             {"home-sidebar", "BtnMenu"},
                                             {"menu", "BtnTakeOver"},
                                             {"transfer-top", "BtnCreateAccount"},
                                             {"transfer-create", "BtnBack"},
                                             {"transfer-top", "BtnOtherAccount"},
                                             {"transfer-connect", "BtnBack"},
                                             {"transfer-top", "BtnBack"},
                                             {"home", nullptr}};

// The sidebar still slides open or shut.
bool SidebarStill() {
    SceneMonoManager* scene = AppMgrs::scene();
    auto* sidebar = scene ? dynamic_cast<SidebarController*>(scene->sidebarCtrl()) : nullptr;
    // True when the sidebar is at rest. A missing scene, or a sidebar of another class, also
    // counts as at rest, so there is nothing to wait for in that case.
    return sidebar == nullptr || !sidebar->isProcess();
}

}  // namespace

namespace MenusWalk {

namespace {

// The screen on top, given the page manager (never null) and the top modal.
std::string Screen(PageMonoManager* page, ModalController* top) {
    // A screen's first visit may open its explanation: a page of the
    // counted run, or a balloon page.
    if (auto* explain = dynamic_cast<ExplainModalController*>(top)) return StartupWalk::ExplainPage(*explain);
    // Explanations are handled before this switch because they can lie over any of the panels.
    // From here on a modal that the panel's case does not expect gives "", so a panel is not named
    // while something covers it.
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::MENU_HELP_TOP: return top == nullptr ? "help-top" : "";
        case DEFINE_APP::PANEL_ID::MENU_HELP_SUB:
            // The category and its entry share one panel; the entry is a modal on top of it, so
            // the modal decides which of the two names is given.
            if (top == nullptr) return "help-category";
            return dynamic_cast<HelpDetailModalController*>(top) ? "help-detail" : "";
        case DEFINE_APP::PANEL_ID::FRIEND_TOP: return top == nullptr ? "friend-top" : "";
        case DEFINE_APP::PANEL_ID::FRIEND_LIST: {
            // One panel class serves four friend screens, told apart by panelType. The name is
            // held back until `listed` is set, so the walk does not take the screen for ready
            // before its list is there.
            auto* list = page->GetCurrentPanelCtrl<FriendListPanelController>();
            if (top != nullptr || list == nullptr || !list->listed) return "";
            switch (list->panelType) {
                case FRIEND_PANEL_TYPE::APPLY: return "friend-apply";
                case FRIEND_PANEL_TYPE::APPROVE: return "friend-approve";
                case FRIEND_PANEL_TYPE::SEARCH: return "friend-search";
                case FRIEND_PANEL_TYPE::LIST: return "friend-list";
            }
            return "";
        }
        case DEFINE_APP::PANEL_ID::TRANSFER_TOP: return top == nullptr ? "transfer-top" : "";
        case DEFINE_APP::PANEL_ID::TRANSFER_ID_CREATE: return top == nullptr ? "transfer-create" : "";
        case DEFINE_APP::PANEL_ID::TRANSFER_CONNECT: return top == nullptr ? "transfer-connect" : "";
        case DEFINE_APP::PANEL_ID::QUEST_AREA: return top == nullptr ? "quest-area" : "";
        // Home is the one panel that leaves the switch: its name depends on the modal over it or,
        // with none, on the sidebar.
        case DEFINE_APP::PANEL_ID::HOME_TOP: break;
        default: return "";
    }
    if (top != nullptr) {
        if (dynamic_cast<MenuModalController*>(top)) return "menu";
        if (auto* news = dynamic_cast<InfoModalController*>(top)) {
            // Named once the list has come, so each picture shows it filled.
            if (!news->loaded) return "";
            // The detail is a view inside the same news modal, so it has to be tested before the
            // tab. With an entry open on the defects tab, the tab alone would give "news-defects"
            // and the walk could not tell that the touch had worked. Going back hides the detail,
            // and the tab's name returns.
            if (news->detailObj.Get() != nullptr && news->detailObj.Get()->activeSelf()) return "news-detail";
            return news->shownTab == InfoModalController::INFO_TAB::DEFECT ? "news-defects" : "news";
        }
        if (auto* config = dynamic_cast<ConfigModalController*>(top)) {
            switch (config->nowTab) {
                // The three tabs belong to one modal, so nowTab gives the name; a value other than
                // SOUND and PUSH is read as the system tab.
                case ConfigModalController::TAB::SOUND: return "config-sound";
                case ConfigModalController::TAB::PUSH: return "config-push";
                default: return "config-system";
            }
        }
        // The title is decorated; the message tells the two questions apart.
        const ModalLabel* message = top->txtMessage.Get();
        // A modal without a message label gives an empty text, which matches neither question and
        // ends in "".
        const std::string text = message ? message->text() : "";
        // The title question has to match in full, while the download question below is compared
        // only by its opening sentence, so whatever text follows that sentence does not matter.
        if (text == "タイトルに戻りますか？") return "title-question";
        if (text.rfind("データを一括ダウンロードします。", 0) == 0) return "download-question";
        return "";
    }
    // Reached only on the home panel with no modal open. If there is no sidebar state to read, the
    // result is "" and not "home".
    switch (TouchWalk::HomeSidebar()) {
        case TouchWalk::Sidebar::Open: return "home-sidebar";
        case TouchWalk::Sidebar::Closed: return "home";
        case TouchWalk::Sidebar::None: break;
    }
    return "";
}

}  // namespace

// ReadScreen supplies the page manager and the top modal that Screen needs. This wrapper takes no
// arguments, which lets the script below hold it as its screen reader.
std::string CurrentScreen() { return TouchWalk::ReadScreen(Screen, true); }

namespace {

// "InfoCategoryDataView:<title start>" is the news row of that entry; any
// other name is found the usual way.
SceneObject* Find(std::string_view name) {
    // The colon is part of the prefix, so a plain "InfoCategoryDataView" still goes to the usual
    // lookup. For "InfoCategoryDataView:新しいクエスト" the part left as the title is "新しいクエスト".
    constexpr std::string_view kRow = "InfoCategoryDataView:";
    if (name.rfind(kRow, 0) != 0) return TouchWalk::FindTarget(name);
    const std::string_view title = name.substr(kRow.size());
    ModalMonoManager* modals = AppMgrs::modal();
    // Rows are searched only while the news is the top modal; with another modal there, or none,
    // the cast gives null and nothing is found.
    auto* news = modals ? dynamic_cast<InfoModalController*>(modals->topModal()) : nullptr;
    if (news == nullptr) return nullptr;
    // The first row whose title begins with the wanted text wins, so a longer title also matches,
    // and when two entries share that beginning the earlier one is touched. Rows without a title
    // text are passed over.
    for (InfoModalDataView* row : news->rows())
        if (Text* t = row->titleTxt.Get(); t != nullptr && t->text().rfind(title, 0) == 0) return row->object();
    return nullptr;
}

}  // namespace

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    // The script's fields are filled by position, so their order must follow the struct. The empty
    // braces keep the place where the development board walk puts the function that opens its
    // board; this walk starts from home and needs none. Find comes after it and replaces the usual
    // lookup.
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 60,
                                       TouchWalk::Script{"menus",
                                                         "went through the sidebar and the main menu",
                                                         "menus walk",
                                                         kMoves,
                                                         CurrentScreen,
                                                         SidebarStill,
                                                         {},
                                                         Find});
}

}  // namespace MenusWalk
