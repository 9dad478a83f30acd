/*
 * Runs a scripted walk one frame at a time: Step sends the finger's due events, then hands over to
 * the script's own drive or to StepMoves, which waits for a quiet screen, asks for its picture and
 * touches the next object. A touch goes down at once, while its later moves and its lift wait in
 * touches_ with their frame numbers, so one gesture spans several Step calls. Shot only requests a
 * frame; OnScreenDrawn writes it and clears shotPending_, which holds the moves back until then.
 * Finish latches the result, and Step does nothing after it.
 */
#include "app/TouchWalk.h"
#include "app/WindowEvents.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/ClientRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/transition/TransitionComponent.h"
#include "net/access/AccessMonoManager.h"
#include "shell/home/HomeTopPanel.h"
#include "shell/sidebar/SidebarController.h"

namespace {

// The midpoint of two opposite corners, which stays right for a scaled or turned rectangle:
// corners (100, 200) and (300, 260) give (200, 230). The object must have a rect, so callers test
// that first.
Vector2 CentreOf(SceneObject* o) {
    Vector3 corners[4];
    o->rect()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Only the centre counts, so a list cell cut by the screen's edge still passes while its middle is
// inside. An object without a rect passes too, but Press refuses it later.
bool OnScreen(SceneObject* o) {
    if (o->rect() == nullptr) return true;
    const Vector2 c = CentreOf(o);
    return c.x >= 0 && c.x <= ClientRuntime::kScreenWidth && c.y >= 0 && c.y <= ClientRuntime::kScreenHeight;
}

// The scene wins over the modal: when an active scene object's name starts with the prefix, the
// dialog is not searched. A move meant for a dialog therefore needs a name that the scene below
// does not show.
SceneObject* FindUnderSceneOrModal(std::string_view prefix, bool onScreenOnly) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (SceneObject* hit = TouchWalk::FindActive(scene ? scene->object() : nullptr, prefix, onScreenOnly)) return hit;
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    return top ? TouchWalk::FindActive(top->object(), prefix, onScreenOnly) : nullptr;
}

}  // namespace

TouchWalk::TouchWalk(Engine& engine, FrameOutput& output, std::string screenshotDir, double stallSeconds, Script script)
    : engine_(engine),
      output_(output),
      screenshotDir_(std::move(screenshotDir)),
      stallSeconds_(stallSeconds),
      script_(std::move(script)) {
    // An empty directory name turns pictures off, and Shot then returns at once. This call accepts
    // a directory that exists already and throws when it cannot make one.
    if (!screenshotDir_.empty()) std::filesystem::create_directories(screenshotDir_);
    // Filled in here so that StepMoves can call find without testing it.
    if (!script_.find) script_.find = FindTarget;
}

// Depth first, a parent before its children. An inactive object closes off its whole subtree, but
// one that is merely off the screen does not: its children are still searched.
SceneObject* TouchWalk::FindActive(SceneObject* root, std::string_view prefix, bool onScreenOnly) {
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    // rfind from position 0 can match only at the start, so "BtnBack" finds "BtnBack_2" but not
    // "OldBtnBack".
    if (root->name().rfind(prefix, 0) == 0 && (!onScreenOnly || OnScreen(root))) return root;
    for (SceneObject* child : root->children())
        if (SceneObject* hit = FindActive(child, prefix, onScreenOnly)) return hit;
    return nullptr;
}

SceneObject* TouchWalk::FindTarget(std::string_view prefix) { return FindUnderSceneOrModal(prefix, false); }

SceneObject* TouchWalk::FindOnScreen(std::string_view prefix) { return FindUnderSceneOrModal(prefix, true); }

// With requestHeld the queue's busy flag is passed over, as it would stay set until the dialog is
// answered and the walk would never touch it. Image and bundle loads are still waited for.
bool TouchWalk::Settled(bool requestHeld) {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->isSceneSwitching()) return false;
    AccessMonoManager* queue = AppMgrs::access();
    if (!requestHeld && queue != nullptr && queue->isProcess()) return false;
    if (app->IsProcess(false, true, !requestHeld) || LoadsInFlight() != 0 || ScreenBusy()) return false;
    SceneMonoManager* scene = AppMgrs::scene();
    if (TransitionComponent* t = scene ? scene->pageTransition.Get() : nullptr; t && (t->isTween() || t->alpha() > 1))
        return false;
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    return top == nullptr || (top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation());
}

bool TouchWalk::ScreenBusy() {
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals != nullptr && !modals->currentModalCtrl().empty()) return false;  // the modal's own state decides
    PageMonoManager* page = AppMgrs::page();
    PanelController* panel = page != nullptr ? page->currentPanelCtrl() : nullptr;
    if (panel != nullptr && panel->isProcess()) return true;
    // dynamic_cast of a null panel gives null, so a missing panel and one that is not home's both
    // pass on to the chrome below.
    if (auto* home = dynamic_cast<HomeTopPanelController*>(panel); home != nullptr && !home->isEntryEnded())
        return true;
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) return false;
    for (ContentsBehaviour* part :
         {dynamic_cast<ContentsBehaviour*>(scene->headerCtrl()), dynamic_cast<ContentsBehaviour*>(scene->footerCtrl()),
          dynamic_cast<ContentsBehaviour*>(scene->sidebarCtrl())})
        if (part != nullptr && part->isProcess()) return true;
    return false;
}

// Adds up the waiting and running loads of the current keeper and of the stacked ones. Two waiting
// and one running in the current keeper, with one more waiting in a stacked keeper, make 4.
int TouchWalk::LoadsInFlight() {
    AccessMonoManager* queue = AppMgrs::access();
    AccessComponent* line = queue ? queue->line(DEFINE_APP::ACCESS::LOADER_TYPE::None) : nullptr;
    if (line == nullptr) return 0;
    size_t loads = 0;
    auto count = [&loads](const std::shared_ptr<AccessKeeper>& keeper) {
        if (keeper) loads += keeper->watingList.size() + (keeper->doingAccess ? 1 : 0);
    };
    count(line->accessKeeper);
    for (const auto& keeper : line->stackKeeper) count(keeper);
    // An access whose keeper was dropped by a cancel still holds the line.
    if (loads == 0 && line->doingAccess) loads = 1;
    return static_cast<int>(loads);
}

std::string TouchWalk::LoadsInFlightNote() {
    const int loads = LoadsInFlight();
    if (loads == 0) return "";
    return " (" + std::to_string(loads) + (loads == 1 ? " image or bundle load" : " image or bundle loads") +
           " still in flight)";
}

// Without waitForModal the reader also gets a modal that is still opening, so it may name a dialog
// whose buttons are not ready yet.
std::string TouchWalk::ReadScreen(ScreenReader read, bool waitForModal) {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    if (waitForModal && top != nullptr && (top->baseStatus != BASE_STATUS::DID_APPEAR || top->isDoingAnimation()))
        return "";
    return read(page, top);
}

// None covers a missing scene, a missing sidebar and a sidebar of another type alike, since the
// cast gives null for each of them.
TouchWalk::Sidebar TouchWalk::HomeSidebar() {
    SceneMonoManager* scene = AppMgrs::scene();
    auto* sidebar = scene ? dynamic_cast<SidebarController*>(scene->sidebarCtrl()) : nullptr;
    if (sidebar == nullptr || !sidebar->object()->activeSelf()) return Sidebar::None;
    return sidebar->isOpen() ? Sidebar::Open : Sidebar::Closed;
}

// The first result stands and later calls are ignored. A failure always asks the engine to quit,
// whatever quitOnSuccess says.
void TouchWalk::Finish(bool ok, std::string failure) {
    if (finished_) return;
    finished_ = true;
    succeeded_ = ok;
    failure_ = std::move(failure);
    if (ok) std::printf("walk: %s\n", script_.successLine.c_str());
    else std::printf("walk: %s failed: %s\n", script_.name.c_str(), failure_.c_str());
    std::fflush(stdout);
    if (!ok || script_.quitOnSuccess) engine_.RequestQuit();
}

// Only presses the button. The caller must queue the lift straight after, because fingerDown looks
// at nothing but touches_: without a queued event the button would stay held while the finger
// counted as up.
bool TouchWalk::Down(Vector2 at) {
    if (fingerDown()) return false;
    longPress_ = false;
    WindowEvents::MouseDown(at);
    return true;
}

bool TouchWalk::Press(SceneObject* target, int holdFrames) {
    if (target == nullptr || target->rect() == nullptr || fingerDown()) return false;
    const Vector2 at = CentreOf(target);
    Down(at);
    touches_.push_back({engine_.time().frameCount() + holdFrames, true, at});
    std::printf("walk: tap %s at (%.0f, %.0f)\n", target->name().c_str(), at.x, at.y);
    std::fflush(stdout);
    return true;
}

void TouchWalk::PressAt(float x, float y, int holdFrames) {
    if (!Down({x, y})) return;
    touches_.push_back({engine_.time().frameCount() + holdFrames, true, {x, y}});
}

// The flag is set after Down, which clears it. It lets StepMoves take a picture during the hold,
// while Down still refuses another touch until the lift is sent.
void TouchWalk::LongPressAt(Vector2 at) {
    if (!Down(at)) return;
    longPress_ = true;
    touches_.push_back({engine_.time().frameCount() + kLongPressFrames, true, at});
}

void TouchWalk::Stroke(Vector2 from, Vector2 to) {
    if (!Down(from)) return;
    const int64_t frame = engine_.time().frameCount();
    touches_.push_back({frame + 2, false, to});
    touches_.push_back({frame + 5, true, to});
}

// Called on frame 100 with 12 moving frames, no still ones and a distance of 240, it queues moves
// of 20 each on frames 101 to 112 and the lift on 113. Still frames repeat the end point, as t is
// capped at 1.
void TouchWalk::Drag(Vector2 from, Vector2 by, int moveFrames, int stillFrames) {
    if (!Down(from)) return;
    const int64_t frame = engine_.time().frameCount();
    for (int k = 1; k <= moveFrames + stillFrames; ++k) {
        const float t = std::min(1.0f, static_cast<float>(k) / moveFrames);
        touches_.push_back({frame + k, false, {from.x + by.x * t, from.y + by.y * t}});
    }
    touches_.push_back({frame + moveFrames + stillFrames + 1, true, {from.x + by.x, from.y + by.y}});
}

// touches_ is in frame order, so the loop stops at the first event not yet due, and events missed
// by skipped frames go out together in their order. The lift is queued last, so touches_ runs
// empty, and fingerDown turns false, just when it is sent.
void TouchWalk::SendDueTouches(int64_t frame) {
    size_t sent = 0;
    for (; sent < touches_.size() && touches_[sent].frame <= frame; ++sent) {
        const TouchEvent& e = touches_[sent];
        if (!e.lift) {
            WindowEvents::MouseMove(e.at);
            continue;
        }
        WindowEvents::MouseUp(e.at);
        liftFrame_ = frame;
        longPress_ = false;
    }
    touches_.erase(touches_.begin(), touches_.begin() + static_cast<std::ptrdiff_t>(sent));
}

// With the prefix "versus", the third picture, taken on "pvp-matching-confirm", is named
// "versus-03-pvp-matching-confirm.png". One picture is pending at a time: another call before the
// frame is drawn replaces the name.
void TouchWalk::Shot(const std::string& screen) {
    if (screenshotDir_.empty()) return;
    char index[16];
    std::snprintf(index, sizeof index, "%02d", ++shotIndex_);
    shotName_ = (script_.shotPrefix.empty() ? "" : script_.shotPrefix + "-") + index + "-" + screen + ".png";
    shotPending_ = true;
    output_.RequestFrame();
}

void TouchWalk::Step() {
    if (finished_) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    // The stall clock starts with the first step, so time spent before the walk began is not held
    // against it.
    if (screenSince_ < 0) screenSince_ = now;
    // Sent before the drive or the moves run, so both see this frame's lift in fingerDown and
    // liftFrame.
    SendDueTouches(frame);
    if (!opened_) {
        opened_ = true;
        // After open the rest of this frame is left to the new screen. Without open, the drive or
        // the moves start in this same first step.
        if (script_.open) {
            script_.open();
            return;
        }
    }
    if (script_.drive) script_.drive(*this);
    else StepMoves(frame, now);
}

void TouchWalk::StepMoves(int64_t frame, double now) {
    const std::string screen = script_.screen ? script_.screen() : "";
    // An empty name, given while switching, leaves screen_ and the stall clock as they are, so a
    // switch that never ends still counts as a stall of the last screen seen.
    if (screen != screen_ && !screen.empty()) {
        std::printf("walk: on %s\n", screen.c_str());
        std::fflush(stdout);
        screen_ = screen;
        if (!script_.stepOnAct) {
            screenSince_ = now;
            shotTaken_ = false;
            quiet_.Reset();
        }
    }
    const std::vector<Move>& moves = script_.moves;
    const bool ended = step_ >= moves.size();
    // The clock runs from the screen's arrival, or from the last act in a stepping script, and not
    // from the last press. Pressing the same button again and again therefore cannot keep a stuck
    // walk alive.
    if (now - screenSince_ > stallSeconds_) {
        const std::string waited = std::to_string(static_cast<int>(stallSeconds_)) + " s";
        if (script_.stepOnAct && !ended)
            Finish(false, "waited " + waited + " for '" + moves[step_].screen + "' (on '" + screen + "')" +
                              LoadsInFlightNote());
        else Finish(false, "no progress on '" + screen_ + "' for " + waited + LoadsInFlightNote());
        return;
    }
    // A long press is pictured while it holds; the other touches are lifted
    // first. A stepping script gives the screen time to take the touch.
    const bool waiting = shotPending_ || (fingerDown() && !longPress_) ||
                         (script_.stepOnAct && frame - std::max(lastTapFrame_, liftFrame_) < script_.actPauseFrames);
    // A stepping script waits for the screen its move names, the others for the last one seen.
    // During a switch the current name is "", which differs from both, so the quiet spell starts
    // over.
    const std::string& expected = script_.stepOnAct && !ended ? std::string(moves[step_].screen) : screen_;
    // With a pause of 30 frames and a lift on frame 200, steps up to frame 229 end here, and quiet
    // frames are counted from 230 on.
    if (script_.stepOnAct && waiting) return;
    const bool held = script_.holdsRequest && script_.holdsRequest();
    const bool quiet = screen == expected && Settled(held) && (!script_.settled || script_.settled());
    // At 50 frames a second the 20 frames are reached first, after about 0.4 s. At 10 the half
    // second decides, after about six frames.
    quiet_.Step(quiet, now);
    // 20 frames, or half a second: by then the footer's captions have
    // finished fading in.
    const bool settled = quiet_.Lasted(20, 0.5, now);
    // Nothing is pictured before the walk knows which screen it is on.
    if (waiting || !settled || screen_.empty() || ended) return;
    if (script_.stepOnAct) {
        const Move& move = moves[step_];
        // The picture comes before the null test below, so the closing move can have one too. The
        // touch waits until the picture is written, because shotPending_ counts as waiting.
        if (move.shot != nullptr && !shotTaken_) {
            shotTaken_ = true;
            Shot(move.shot);
            return;
        }
        if (move.tap == nullptr) {
            Finish(true, "");
            return;
        }
        // Counted as done before acting, since the paths below return at different points. `move`
        // still refers to the move being made.
        ++step_;
        screenSince_ = now;
        shotTaken_ = false;
        quiet_.Reset();
        lastTapFrame_ = frame;
        if (script_.act && script_.act(*this, move.tap)) return;
        SceneObject* target = script_.find(move.tap);
        // step_ has already passed this move, so a missing object at move 4 with a skip of 2 leads
        // on to move 7. An object that is found but has no rect fails the walk instead.
        if (target == nullptr && move.skipWhenMissing > 0) {
            std::printf("walk: nothing to press named %s; %d moves skipped\n", move.tap, move.skipWhenMissing);
            step_ += static_cast<size_t>(move.skipWhenMissing);
            return;
        }
        if (target == nullptr || target->rect() == nullptr) {
            Finish(false, std::string("nothing named '") + move.tap + "' on '" + move.screen + "'");
            return;
        }
        if (move.drag.x != 0 || move.drag.y != 0) {
            // Moved a little every frame, so the screen reads a drag, not a flick.
            const Vector2 from = CentreOf(target);
            std::printf("walk: drag %s from (%.0f, %.0f)\n", target->name().c_str(), from.x, from.y);
            Drag(from, move.drag, 12, 0);
        } else {
            Press(target, move.hold ? kLongPressFrames : kTapHoldFrames);
        }
        return;
    }
    if (!shotTaken_) {
        shotTaken_ = true;
        Shot(screen_);
        return;
    }
    // Two moves in a row on the same screen also pass here: once the first press is lifted and the
    // screen is quiet, the second one is due.
    if (step_ + 1 < moves.size() && tapped_ && screen_ == moves[step_ + 1].screen) {
        ++step_;
        tapped_ = false;
    }
    // Looked at before the script's own moves, so on such a screen the walk's next move has to
    // wait.
    for (const Move& m : script_.anytime) {
        if (screen_ != m.screen) continue;
        // A press the screen ignored (its buttons still arriving) is tried again.
        if (frame - lastAnytimeTapFrame_ < 60) return;
        // A missing object ends the walk at once here, whereas the script's own moves below try
        // again until the stall watch steps in.
        if (!Press(script_.find(m.tap)))
            Finish(false, std::string("nothing named '") + m.tap + "' on '" + m.screen + "'");
        lastAnytimeTapFrame_ = frame;
        return;
    }
    if (step_ >= moves.size() || screen_ != moves[step_].screen) return;
    if (moves[step_].tap == nullptr) {
        Finish(true, "");
        return;
    }
    // A press the screen ignored (a button not released yet) is tried again.
    if (tapped_ && frame - lastTapFrame_ < 60) return;
    // act runs again every 60 frames until the next move's screen shows, so what it does must bear
    // repeating.
    if (!script_.act || !script_.act(*this, moves[step_].tap))
        Press(script_.find(moves[step_].tap), moves[step_].hold ? kLongPressFrames : kTapHoldFrames);
    lastTapFrame_ = frame;
    tapped_ = true;
}

// Frames drawn while no picture is pending are ignored. Clearing the flag lets the moves go on at
// the next step.
void TouchWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(screenshotDir_) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
