/*
 * Shows a full-screen curtain by running coroutines that change one image's alpha. Open hands an
 * option to the current scene, and once the modal appears the option's type picks a fade in, a
 * fade out or the movie. The fade in and the movie meet in EndFadeIn, which either opens the
 * curtain at once or gives the caller an action that does. Each run ends with FadeOutCurtain,
 * which reports the close and hides the modal.
 */
#include "shell/startup/CurtainModal.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/movie/MoviePlayer.h"
#include "engine/ui/Graphic.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

using TYPE = CurtainModalDisplayOption::TYPE;

namespace {

// Unscaled, so a fade keeps its pace when game time is slowed or paused. Without an engine the
// step is 0 and a fade makes no progress.
float DeltaSeconds() {
    Engine* e = Engine::current();
    return e ? e->time().unscaledDeltaTime() : 0.0f;
}

double RealNow() {
    Engine* e = Engine::current();
    return e ? e->time().realtimeAsDouble() : 0.0;
}

}  // namespace

std::shared_ptr<CurtainModalDisplayOption> CurtainModalDisplayOption::Create(TYPE type, OpenedCallback opened,
                                                                             std::function<void()> closed) {
    // The constructor is private, so std::make_shared cannot reach it; plain new inside the
    // class's own function can.
    std::shared_ptr<CurtainModalDisplayOption> o(new CurtainModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->modalType = MODAL_TYPE::SYSTEM;
    o->type = type;
    // White under the movie's last frames, the application's gray otherwise.
    o->color = type == TYPE::FADE_IN_MOVIE ? Color(1, 1, 1, 1) : StartupViews::Rgb(35, 35, 35);
    o->openedCallback = std::move(opened);
    o->closedCallback = std::move(closed);
    return o;
}

CurtainModalController::CurtainModalController() = default;
CurtainModalController::~CurtainModalController() = default;

void CurtainModalController::Open(std::shared_ptr<CurtainModalDisplayOption> option) {
    if (SceneMonoManager* scene = AppMgrs::scene()) {
        scene->ShowModal(std::move(option));
        return;
    }
    AppDebug::LogWarning("no scene: the curtain is not shown", AppDebug::LogType::Develop);
}

// The methods here allow for a null result and fall back to defaults, such as a gray fade in of
// half a second.
std::shared_ptr<CurtainModalDisplayOption> CurtainModalController::option() const {
    return GetOption<CurtainModalDisplayOption>();
}

float CurtainModalController::curtainAlpha() const {
    const Image* img = curtain.Get();
    return img ? img->color().a : 0.0f;
}

void CurtainModalController::OnCreated() {
    ModalController::OnCreated();
    SetIgnoreOnBackCallback(true);
}

void CurtainModalController::ViewActionInstantiate() {
    auto opt = option();
    const TYPE type = opt ? opt->type : TYPE::FADE_IN_COLOR;
    if (Image* img = curtain.Get()) {
        Color c = opt ? opt->color : StartupViews::Rgb(35, 35, 35);
        // Fade starts from whatever alpha the image has, so the starting value is set here: 0 for
        // a fade in, 1 for a fade out. For the movie the image is already opaque but switched off
        // until the movie ends.
        c.a = type == TYPE::FADE_IN_COLOR ? 0.0f : 1.0f;
        img->SetColor(c);
        img->object()->SetActive(type != TYPE::FADE_IN_MOVIE);
    }
    if (SceneObject* movie = objMovie.Get()) movie->SetActive(type == TYPE::FADE_IN_MOVIE);
    if (ButtonComponent* tap = btnTapScrren.Get()) tap->BtnInit([this] { OnTapScreen(); });
    ModalController::ViewActionInstantiate();
}

void CurtainModalController::ViewActionWillAppear() {
    auto opt = option();
    switch (opt ? opt->type : TYPE::FADE_IN_COLOR) {
        case TYPE::FADE_IN_COLOR: FadeInCurtain(); break;
        case TYPE::FADE_OUT_COLOR: FadeOutCurtain(); break;
        case TYPE::FADE_IN_MOVIE: StartRoutine(PlayMovie()); break;
    }
    ModalController::ViewActionWillAppear();
}

// Moves the alpha in a straight line from its present value to `to`. Going from 1 to 0 over 0.5 s,
// at t = 0.2 k is 0.4 and the alpha 0.6. A long frame can carry t past the end, which is why k is
// capped at 1.
Routine CurtainModalController::Fade(float to, std::function<void()> then) {
    fading_ = true;
    auto opt = option();
    const float duration = opt ? opt->duration : 0.5f;
    const float from = curtainAlpha();
    float t = 0;
    while (t < duration) {
        co_await NextFrame{};
        t += DeltaSeconds();
        if (Image* img = curtain.Get()) {
            Color c = img->color();
            const float k = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
            c.a = from + (to - from) * k;
            img->SetColor(c);
        }
    }
    // Sets the exact end value, which also covers a duration of 0, where the loop above never
    // runs.
    if (Image* img = curtain.Get()) {
        Color c = img->color();
        c.a = to;
        img->SetColor(c);
    }
    // Cleared before `then` runs, because `then` may start the next fade, which raises the flag
    // again; clearing it afterwards could wipe that out.
    fading_ = false;
    if (then) then();
}

void CurtainModalController::FadeInCurtain() {
    StartRoutine(Fade(1.0f, [this] { EndFadeIn(); }));
}

void CurtainModalController::EndFadeIn() {
    auto opt = option();
    if (!opt || !opt->openedCallback) {
        FadeOutCurtain();
        return;
    }
    // The caller opens the curtain when what lies under it is ready; a
    // second call of the action it was given does nothing.
    Handle<CurtainModalController> self(this);
    // The caller may keep this action longer than the modal lives, hence the handle and not a bare
    // pointer. Without openGiven_ a second call would start another fade out and so run
    // closedCallback twice.
    opt->openedCallback([self] {
        CurtainModalController* c = self.Get();
        if (c == nullptr || c->openGiven_) return;
        c->openGiven_ = true;
        c->FadeOutCurtain();
    });
}

void CurtainModalController::FadeOutCurtain() {
    StartRoutine(Fade(0.0f, [this] {
        auto opt = option();
        // The caller hears of the close while the modal has not yet been told to hide; HideModal
        // comes last.
        if (opt && opt->closedCallback) opt->closedCallback();
        HideModal();
    }));
}

// Ready, unplayable or too slow, the movie takes the same way out: opaque curtain, then EndFadeIn.
// A caller waiting for its opened callback is therefore not left hanging by a bad file.
Routine CurtainModalController::PlayMovie() {
    auto opt = option();
    SceneObject* movie = objMovie.Get();
    // Scaled to nothing instead of switched off, so the object stays active while the movie
    // prepares but shows no picture.
    if (movie) movie->transform()->SetLocalScale({0, 0, 0});
    criMovie = std::make_unique<MoviePlayer>();
    criMovie->SetFile(DEFINE_APP::FILE::GetTempPath(DEFINE_APP::FILE::RESOURCE_TYPE::CRI_USM,
                                                    opt ? opt->moviePath : "loginbonus_particl.usm"));
    criMovie->Prepare();
    const double start = RealNow();
    const double timeout = opt ? opt->movieReadyTimeout : 10.0;
    bool ready = false;
    while (true) {
        const auto status = criMovie->status();
        if (status == MoviePlayer::Status::Ready) {
            ready = true;
            break;
        }
        if (status == MoviePlayer::Status::Error) {
            AppDebug::LogWarning("curtain movie unplayable: " + criMovie->errorText());
            break;
        }
        if (RealNow() - start > timeout) {
            AppDebug::LogWarning("curtain movie not ready in time: closing the curtain without it");
            break;
        }
        co_await NextFrame{};
    }
    if (ready) {
        if ((movie = objMovie.Get())) movie->transform()->SetLocalScale({1, 1, 1});
        criMovie->Start();
        // The last ten frames are never shown: the curtain takes their place.
        const int64_t last = static_cast<int64_t>(criMovie->totalFrames()) - 10;
        // With 120 frames in total, the wait ends at frame 110. The status test also ends it when
        // the player stops or fails early; Ready is accepted because the status may not change to
        // Playing at once after Start.
        while (criMovie->frameNo() < last &&
               (criMovie->status() == MoviePlayer::Status::Playing || criMovie->status() == MoviePlayer::Status::Ready))
            co_await NextFrame{};
    }
    stoppedAtFrame = criMovie->frameNo();
    criMovie->Stop();
    // The curtain is switched on, fully opaque, before the movie is switched off, with no wait
    // between, so what lies beneath is not uncovered.
    if (Image* img = curtain.Get()) {
        Color c = opt ? opt->color : Color(1, 1, 1, 1);
        c.a = 1;
        img->SetColor(c);
        img->object()->SetActive(true);
    }
    if ((movie = objMovie.Get())) movie->SetActive(false);
    EndFadeIn();
}

namespace {

using namespace StartupViews;

SceneObject* BuildCurtainModal(SceneObject* parent) {
    SceneObject* root = Fill("CurtainModal", parent);
    MakeCanvas(root, StartupPages::kModalOrder + 100);
    auto* ctrl = root->AddComponent<CurtainModalController>();
    // The tap target swallows every touch on the screen.
    ctrl->btnTapScrren = Button("BtnTapScreen", root, "", {0, 0}, {kWidth, kHeight}, Rgb(0, 0, 0, 0));
    ctrl->objMovie = Board("Movie", root, {0, 0}, {kWidth, kHeight}, Rgb(250, 240, 200))->object();
    ctrl->curtain = FillBoard("Curtain", root, Rgb(35, 35, 35));
    return root;
}

}  // namespace

void RegisterCurtainTemplates() { StartupPages::RegisterTemplate(CurtainModalDisplayOption::kPath, BuildCurtainModal); }
