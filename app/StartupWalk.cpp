#include "app/StartupWalk.h"

#include <cstdio>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/sound/SoundRuntime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "shell/explain/ExplainModal.h"
#include "shell/startup/AgreementModal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/user/UserDataPack.h"
#include "shell/home/HomeBg.h"
#include "shell/home/HomeTopPanel.h"

namespace {

bool ModalOpen() {
    ModalMonoManager* modal = AppMgrs::modal();
    return modal != nullptr && !modal->currentModalCtrl().empty();
}

SceneObject* FindActive(SceneObject* root, std::string_view name) {
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) return root;
    for (SceneObject* child : root->children())
        if (SceneObject* hit = FindActive(child, name)) return hit;
    return nullptr;
}

// The explanation on top of the modals, if one is.
ExplainModalController* TopExplain() {
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    return top != nullptr && top->object() != nullptr && top->object()->activeInHierarchy()
               ? dynamic_cast<ExplainModalController*>(top)
               : nullptr;
}

SceneObject* SceneRoot() {
    SceneMonoManager* scene = AppMgrs::scene();
    return scene ? scene->object() : nullptr;
}

// A drawn system dialog on top of the modal stack (the retry question, the
// size question, the reboot notice), which the walk answers as a player
// would; the agreement is a screen of its own.
ModalController* SystemDialog() {
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    if (top == nullptr || top->object() == nullptr || !top->object()->activeInHierarchy()) return nullptr;
    if (dynamic_cast<AgreementModalController*>(top) != nullptr || top->BtnCompTable.empty()) return nullptr;
    return top;
}

// Go on where the dialog offers it (retry, confirm), waiting out a disabled
// button's countdown; close a dialog that offers nothing else.
ModalButton* DialogAnswer(ModalController* dialog) {
    auto shown = [dialog](BTN_TYPE type) -> ModalButton* {
        auto it = dialog->BtnCompTable.find(type);
        if (it == dialog->BtnCompTable.end()) return nullptr;
        for (auto& handle : it->second)
            if (ModalButton* b = handle.Get(); b && b->object()->activeInHierarchy()) return b;
        return nullptr;
    };
    ModalButton* answer = shown(BTN_TYPE::DONE);
    if (answer == nullptr) answer = shown(BTN_TYPE::CANCEL);
    return answer != nullptr && answer->isEnable() ? answer : nullptr;
}

}  // namespace

std::string StartupWalk::ExplainPage(const ExplainModalController& explain) {
    return explain.txtExplainCount.Get() != nullptr ? "explain-" + std::to_string(explain.explainShowCount)
                                                    : "explain-balloon";
}

StartupWalk::StartupWalk(Engine& engine, FrameOutput& output, Options options)
    : engine_(engine), options_(std::move(options)) {
    TouchWalk::Script script{"", "reached home", "start-up walk"};
    script.drive = [this](TouchWalk&) { Drive(); };
    script.quitOnSuccess = options_.quitAtHome;
    walk_ =
        std::make_unique<TouchWalk>(engine, output, options_.screenshotDir, options_.stallSeconds, std::move(script));
}

std::string StartupWalk::CurrentScreen(bool answerDialogs) {
    SceneObject* root = SceneRoot();
    if (root == nullptr) return "";
    if (SceneObject* modal = FindActive(root, "AgreementModal")) {
        auto* ctrl = modal->GetComponent<AgreementModalController>();
        return ctrl && ctrl->displayed ? "agreement" : "";
    }
    // The tutorial's explanation and its confirmation lie over the panel.
    if (FindActive(root, "TapScreen")) return "explain";
    if (FindActive(root, "BtnDone") && FindActive(root, "CharaProfileTutorial")) return "confirm";
    // Until home, a system dialog is the walk's to answer (a failed login, a
    // download error); from home on, each tour answers the dialogs it opens.
    if (answerDialogs && SystemDialog() != nullptr) return "dialog";
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::MAINTENANCE: return "maintenance";
        case DEFINE_APP::PANEL_ID::SPLASH_TOP: return "splash";
        case DEFINE_APP::PANEL_ID::TITLE_TOP: return "title";
        case DEFINE_APP::PANEL_ID::PREPARE_TOP: return "prepare";
        case DEFINE_APP::PANEL_ID::HOME_TOP: return "home";
        case DEFINE_APP::PANEL_ID::FAVORITE_TOP: return "favorite";
        case DEFINE_APP::PANEL_ID::CHARA_PROFILE: return "profile";
        case DEFINE_APP::PANEL_ID::HOME_USER_PROFILE: return "user-profile";
        case DEFINE_APP::PANEL_ID::HOME_USER_FAVORITE_DECK: return "team";
        case DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL:
        case DEFINE_APP::PANEL_ID::LOGIN_BONUS_SUB: return "login-bonus";
        default: return "";
    }
}

void StartupWalk::Tap(SceneObject* target) {
    if (walk_->Press(target)) lastTapFrame_ = engine_.time().frameCount();
}

// Which sound categories the mixer played on the screen being left.
void StartupWalk::ReportHeard() {
    SoundRuntime* rt = SoundRuntime::current();
    if (rt == nullptr) return;
    std::string heard;
    for (const SoundCategory& c : rt->categories())
        if (rt->mixer().categoryEnergy(c.id) > 1.0) heard += " " + c.name;
    if (!screen_.empty())
        std::printf("walk: heard on %s:%s\n", screen_.c_str(), heard.empty() ? " nothing" : heard.c_str());
    rt->mixer().ResetEnergy();
}

void StartupWalk::Finish(bool home, std::string failure) {
    ReportHeard();
    walk_->Finish(home, std::move(failure));
}

void StartupWalk::Drive() {
    if (walk_->finished()) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    const std::string screen = CurrentScreen(!homeSeen_);
    if (screen == "home") homeSeen_ = true;
    if (screen != screen_ && !screen.empty()) {
        ReportHeard();
        std::printf("walk: on %s\n", screen.c_str());
        std::fflush(stdout);
        screen_ = screen;
        screenSince_ = now;
        framesOnScreen_ = 0;
        shotTaken_ = false;
        agreementStep_ = 0;
    }
    ++framesOnScreen_;
    if (now - screenSince_ > walk_->stallSeconds()) {
        Finish(false, "no progress on '" + screen_ + "' for " +
                          std::to_string(static_cast<int>(options_.stallSeconds)) + " s" +
                          TouchWalk::LoadsInFlightNote());
        return;
    }
    const bool settled = TouchWalk::Settled() && screen == screen_;
    // The prepare page is never idle: its requests run while it shows; a
    // dialog holds the request that raised it.
    const bool busyScreen = screen_ == "prepare" || screen_ == "dialog";
    const bool readyForShot = settled || (busyScreen && screen == screen_);
    // The home tour takes its own pictures once each step has settled.
    const bool ownShots = options_.home && (screen_ == "home" || screen_ == "user-profile" || screen_ == "team");
    // The login bonus panels are passed with their skip button and have a
    // picture test of their own, so the walks keep their numbering.
    // Outside the tutorial home is pictured at the end, once its entry and
    // the news it opens are over.
    const bool homeAtEnd = screen_ == "home" && !options_.tutorial;
    if (ownShots || screen_ == "login-bonus" || homeAtEnd) shotTaken_ = true;
    // One picture per screen, once it has settled for a moment.
    const int64_t settleFrames = screen_ == "prepare" ? 2 : 20;
    if (readyForShot && !shotTaken_ && !walk_->shotPending() && framesOnScreen_ > settleFrames) {
        shotTaken_ = true;
        walk_->Shot(screen_);
        return;
    }
    if (!shotTaken_ || walk_->shotPending() || walk_->fingerDown() || frame - lastTapFrame_ < 20) return;

    SceneObject* root = SceneRoot();
    if (options_.home && (screen_ == "home" || screen_ == "user-profile" || screen_ == "team")) {
        if (HomeStep(root, frame)) Finish(true, "");
    } else if (screen_ == "home" && settled) {
        // The tutorial walk ends at the home the end of the tutorial opens.
        const bool over = !options_.tutorial || !UserDataPack::instance().param().isTutorial();
        auto* home =
            AppMgrs::page() != nullptr ? AppMgrs::page()->GetCurrentPanelCtrl<HomeTopPanelController>() : nullptr;
        if (home != nullptr && home->isEntryEnded() && over) {
            // The first entry of a process opens the news, and home explains
            // itself; both are closed before home counts as reached, so a
            // later walk starts clean.
            if (ExplainHome(root)) return;
            if (ModalOpen()) {
                Tap(FindActive(root, "BtnCancel"));
            } else if (!homeShot_ && !options_.tutorial && !options_.screenshotDir.empty()) {
                homeShot_ = true;
                Shot("home");
            } else {
                Finish(true, "");
            }
        }
    } else if (screen_ == "login-bonus" && framesOnScreen_ > 30) {
        if (frame - lastTapFrame_ > 30) Tap(FindActive(root, "BtnSkip"));
    } else if (screen_ == "favorite" && settled) {
        Tap(FindActive(root, "Plate"));  // the first character of the row
    } else if (screen_ == "profile" && settled) {
        Tap(FindActive(root, "BtnNext"));
    } else if (screen_ == "confirm" && settled) {
        Tap(FindActive(root, "BtnDone"));
    } else if (screen_ == "explain") {
        // A page takes a tap once its hint shows; each tap turns a page.
        Tap(FindActive(root, "ExplainButton"));
    } else if (screen_ == "maintenance" && settled) {
        Finish(false, "the server is under maintenance");
    } else if (screen_ == "dialog" && screen == screen_) {
        ModalController* dialog = SystemDialog();
        ModalButton* answer = dialog ? DialogAnswer(dialog) : nullptr;
        // The retry button waits out its countdown; a press during the
        // opening animation is dropped, so it is pressed again later.
        if (answer != nullptr && frame - lastTapFrame_ > 60) {
            std::string message = dialog->txtMessage.Get() ? dialog->txtMessage->text() : std::string();
            for (char& ch : message)
                if (ch == '\n') ch = ' ';
            std::printf("walk: dialog \"%s\": pressing %s\n", message.c_str(), answer->label().c_str());
            Tap(answer->object());
        }
    } else if (screen_ == "splash") {
        // Taps only count once the device has started before or the logo shows.
        if (frame - lastTapFrame_ > 30) Tap(FindActive(root, "SplashTopPanel"));
    } else if (screen_ == "title" && settled && !FindActive(root, "AgreementModal")) {
        if (frame - lastTapFrame_ > 90) Tap(FindActive(root, "BtnGoMainScene"));
    } else if (screen_ == "agreement" && settled) {
        static const char* kOrder[] = {"TermToggle", "PolicyToggle", "BtnAgree"};
        if (agreementStep_ < 3) Tap(FindActive(root, kOrder[agreementStep_++]));
    }
}

bool StartupWalk::ExplainHome(SceneObject* root) {
    ExplainModalController* explain = TopExplain();
    if (explain == nullptr) return false;
    const std::string page = "home-" + ExplainPage(*explain);
    if (page != explainShot_ && !options_.screenshotDir.empty()) {
        explainShot_ = page;
        Shot(page);
        return true;
    }
    // The last counted page closes with its end button; the others turn on.
    SceneObject* end = FindActive(root, "BtnEnd");
    Tap(end != nullptr ? end : FindActive(root, "BtnNext"));
    return true;
}

void StartupWalk::Shot(const std::string& name) { walk_->Shot(name); }

bool StartupWalk::HomeStep(SceneObject* root, int64_t frame) {
    PageMonoManager* page = AppMgrs::page();
    auto* home = page != nullptr ? page->GetCurrentPanelCtrl<HomeTopPanelController>() : nullptr;
    Performances::HomeTopBgPerformer* bg = home != nullptr ? home->performer.Get() : nullptr;
    const int64_t since = frame - homeStepFrame_;
    auto next = [&](int step) {
        homeStep_ = step;
        homeStepFrame_ = frame;
    };
    const bool settled = TouchWalk::Settled();
    switch (homeStep_) {
        case 0:  // the entry animation
            if (home != nullptr && home->isEntryEnded() && settled) next(1);
            return false;
        case 1:  // the first entry opens the news (over home's explanation)
            if (ModalOpen() && TopExplain() == nullptr && since > 30) {
                Shot("home-news");
                next(2);
            } else if ((!ModalOpen() || TopExplain() != nullptr) && since > 120) {
                next(3);
            }
            return false;
        case 2:
            Tap(FindActive(root, "BtnCancel"));
            next(3);
            return false;
        case 3:
            // Home's explanation lies under the news.
            if (TopExplain() != nullptr && since > 40) {
                ExplainHome(root);
                homeStepFrame_ = frame;
                return false;
            }
            // Each notice of the visit shows in turn (the friend points).
            if (ModalOpen() && since > 40) {
                Shot("home-notice");
                next(2);
                return false;
            }
            if (!ModalOpen() && settled && since > 40) {
                Shot("home");
                next(4);
            }
            return false;
        case 4:
            if (SceneObject* arrow = FindActive(root, "RightArrow")) Tap(FindActive(arrow, "Btn"));
            next(5);
            return false;
        case 5:
            if (since > 60) {
                Shot("home-next");
                next(6);
            }
            return false;
        case 6:  // left alone, the screen zooms in by itself
            if (bg != nullptr && bg->isZoom && FindActive(root, "FullScreen") != nullptr && since > 30) {
                Shot("home-zoom");
                next(7);
            }
            return false;
        case 7:
            Tap(FindActive(root, "FullScreen"));
            next(8);
            return false;
        case 8:
            if (bg != nullptr && !bg->isZoom && home->canControl && since > 60) {
                Shot("home-back");
                next(9);
            }
            return false;
        case 9:
            Tap(FindActive(root, "BtnProfile"));
            next(10);
            return false;
        case 10:  // the profile
            if (screen_ == "user-profile" && settled && since > 40) {
                Shot("profile");
                next(11);
            }
            return false;
        case 11:
            if (SceneObject* row = FindActive(root, "RowId")) Tap(FindActive(row, "BtnEdit"));
            next(12);
            return false;
        case 12:
            if (ModalOpen() && since > 40) {
                Shot("profile-copy");
                next(21);
            }
            return false;
        case 21:
            Tap(FindActive(root, "BtnCancel"));
            next(13);
            return false;
        case 13:
            if (!ModalOpen() && since > 30) {
                Tap(FindActive(root, "BtnDeck"));
                next(14);
            }
            return false;
        case 14:  // the home team
            if (screen_ == "team" && settled && since > 40) {
                Shot("team");
                next(15);
            }
            return false;
        case 15:
            Tap(FindActive(root, "BtnBgImageSelect"));
            next(16);
            return false;
        case 16:
            if (FindActive(root, "HomeBgSelectModal") != nullptr && settled && since > 40) {
                Shot("team-background");
                next(17);
            }
            return false;
        case 17:
            // The first background of the list: choosing it closes the modal.
            Tap(FindActive(root, "HomeBgThumbnailDataView"));
            next(18);
            return false;
        case 18:
            if (!ModalOpen() && since > 30) {
                Shot("team-back");
                next(22);
            }
            return false;
        case 20:
        case 22: return true;
        default: return true;
    }
}
