/*
 * Pairs a table of moves, each a screen name and the object to press there, with functions that
 * work out the current screen's name from the page and the top modal. The two halves meet only
 * through these strings, so a name changed in one must change in the other. An empty name stands
 * for a state in which no move applies.
 */
#include "app/StoryWalk.h"

#include <cstdio>

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/StoryOptions.h"
#include "story/player/AdventureConfig.h"
#include "story/player/AdventureLog.h"
#include "story/player/AdventureTopPanel.h"
#include "story/player/AdventureViewer.h"

namespace {

// Row order carries meaning, because names repeat: story-viewer-menu comes four times, with a
// different button each time. The last row has no target; reaching the episode list again is the
// goal.
const std::vector<TouchWalk::Move> kMoves = {
    {"story-menu", "BtnMainStory"},  {"story-chapters", "Row1"},  // chapter 1 (the list is high first)
    {"story-episodes", "Row0"},                                   // its newest episode
    {"story-viewer", "BtnOpen"},     {"story-viewer-menu", "BtnAuto"}, {"story-viewer-auto", "BtnOpen"},
    {"story-viewer-menu", "BtnLog"}, {"story-viewer-log", "BtnBack"},  {"story-viewer-menu", "BtnConfig"},
    {"story-config", "BtnCancel"},   {"story-viewer-menu", "BtnSkip"}, {"story-skip", "BtnDone"},
    {"story-episodes", nullptr}};

// Looks from the top layer down: modal, backlog, side menu, then play mode.
std::string ViewerScreen(PageMonoManager* page, ModalController* top) {
    auto* panel = dynamic_cast<AdventureTopPanelController*>(page->currentPanelCtrl());
    AdventureViewer* viewer = panel ? panel->adventureViewer.Get() : nullptr;
    if (viewer == nullptr || viewer->isEnded) return "";
    if (top != nullptr) {
        if (top->baseStatus != BASE_STATUS::DID_APPEAR) return "";
        // Every fully shown modal other than the settings counts as the skip question, whatever
        // its type.
        return dynamic_cast<AdventureConfigModalController*>(top) ? "story-config" : "story-skip";
    }
    // The title must have played: the first message is on screen.
    if (viewer->logListView.Get() == nullptr || viewer->logListView.Get()->logDataList.empty()) return "";
    if (viewer->isLogShowing()) return "story-viewer-log";
    if (viewer->buttonSettings.size() > 1) {
        SceneObject* close = viewer->button(AdventureViewer::SIDE_MENU_BUTTON_TYPE::CLOSE).rtRoot.Get();
        if (close && close->activeSelf()) return "story-viewer-menu";
    }
    // Auto play is named only while the side menu is closed; with the menu open the name stays
    // story-viewer-menu in either mode.
    return viewer->messagePlayMode == AdventureViewer::MESSAGE_PLAY_MODE::AUTO ? "story-viewer-auto" : "story-viewer";
}

}  // namespace

namespace StoryWalk {

namespace {

// The screen on top, given the page manager (never null) and the top modal.
std::string Screen(PageMonoManager* page, ModalController* top) {
    using P = DEFINE_APP::PANEL_ID;
    // A modal over one of the lists blanks its name, while the viewer gets the modal passed on to
    // name it.
    switch (page->currentPanelId()) {
        case P::STORY_SELECT: return top ? "" : "story-menu";
        case P::STORY_MAIN_STORY_CHAPTER_SELECT: return top ? "" : "story-chapters";
        case P::STORY_MAIN_STORY_EPISODE_SELECT: return top ? "" : "story-episodes";
        case P::ADVENTURE_TOP: return ViewerScreen(page, top);
        default: return "";
    }
}

}  // namespace

std::string CurrentScreen() { return TouchWalk::ReadScreen(Screen); }

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    return std::make_unique<TouchWalk>(
        engine, output, screenshotDir, 60,
        TouchWalk::Script{
            "story", "read an episode and came back to its list", "story walk", kMoves, CurrentScreen, {}, [] {
                std::printf("walk: opening the story page\n");
                if (SceneMonoManager* scene = AppMgrs::scene())
                    scene->Next(std::make_shared<StoryPageDisplayOption>(), true);
            }});
}

}  // namespace StoryWalk
