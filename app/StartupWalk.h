#pragma once
// A scripted walk through the start-up flow by injected touches: splash,
// title, the terms agreement, login, prepare, home. The tutorial walk goes
// on from prepare through the tutorial a new player meets (the favourite
// pick, the profile, the confirmation, the explanations) to home. Each frame it looks at
// what is on screen, taps what a new player would tap, writes one picture per
// screen when asked, and ends the run at home or when nothing changed for too
// long.

#include <cstdint>
#include <memory>
#include <string>

#include "app/TouchWalk.h"

class ExplainModalController;

class StartupWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;   // no new screen for this long: failed
        bool tutorial = false;      // walk the tutorial too; ends at home once it is over
        bool quitAtHome = true;     // false: another walk goes on from home
        bool home = false;          // go on through the home screen and its panels
    };
    StartupWalk(Engine& engine, FrameOutput& output, Options options);

    // Called once per frame from the engine's update phase.
    void Step() { walk_->Step(); }
    // Called with every drawn frame.
    void OnScreenDrawn(const PixelBuffer& frame) { walk_->OnScreenDrawn(frame); }

    bool finished() const { return walk_->finished(); }
    bool reachedHome() const { return walk_->succeeded(); }
    const std::string& failure() const { return walk_->failure(); }

    // What is on screen, as the walk names it ("splash", "title",
    // "agreement", "prepare", "favorite", "profile", "confirm", "explain",
    // "home", or "" while switching).
    // answerDialogs: a system dialog on top is a screen of its own.
    static std::string CurrentScreen(bool answerDialogs = true);
    // The explanation page on screen as the walks name it: "explain-2" for
    // the second counted page, "explain-balloon" for a balloon page.
    static std::string ExplainPage(const ExplainModalController& explain);

private:
    // Each frame: what is on screen, and what a new player does there.
    void Drive();
    void Tap(SceneObject* target);
    // One step of the home screen's tour; true when the walk is done.
    bool HomeStep(SceneObject* root, int64_t frame);
    void Shot(const std::string& name);
    // Home explains itself the first time: with an explanation on top,
    // pictures its page once, then turns it or closes it; false when none.
    bool ExplainHome(SceneObject* root);
    void Finish(bool home, std::string failure);
    void ReportHeard();

    Engine& engine_;
    Options options_;
    std::unique_ptr<TouchWalk> walk_;
    std::string screen_;
    double screenSince_ = 0;
    int64_t framesOnScreen_ = 0;
    int64_t lastTapFrame_ = -1000;
    int agreementStep_ = 0;
    int homeStep_ = 0;
    int64_t homeStepFrame_ = 0;
    bool shotTaken_ = false;
    bool homeSeen_ = false;    // home was on screen once
    bool homeShot_ = false;    // home's picture was asked for
    std::string explainShot_;  // the explanation page last pictured
};
