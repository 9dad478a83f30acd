// The client executable: reads the command line, prepares the data
// directory and the security settings, and runs the engine's frame loop.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ClientRuntime.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/HomeWalks.h"
#include "app/StartupWalk.h"
#include "app/WindowEvents.h"
#include "base/AppSecrets.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "net/file/FileManager.h"
#include "net/access/DefineAppAccess.h"

namespace {

// Headless runs without --frames stop by themselves after this many frames
// (a few seconds at the target rate), so a scripted run always ends.
constexpr int64_t kDefaultHeadlessFrames = 180;

// A dialog's text on one line.
std::string OneLine(std::string text) {
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) text.replace(at, 1, " / ");
    return text;
}

// A text without its markup tags ("<color=red>背</color>景" reads "背景").
std::string WithoutMarkup(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>' && inTag) inTag = false;
        else if (!inTag) out += c;
    }
    return out;
}

// The title a dialog shows. Message dialogs carry it in their option; the
// other dialogs draw it from their template, in the label the drawn
// templates name "TxtTitle" (or "Title"). A dialog that shows no title at all
// is named by its template.
std::string ShownTitle(ModalController& ctrl, const ModalDisplayOption& option) {
    if (const std::string* title = option.GetString("title"); title != nullptr && !title->empty()) return *title;
    for (const char* name : {"TxtTitle", "Title"})
        for (Text* text : ctrl.object()->GetComponentsInChildren<Text>(true))
            if (text->object()->name() == name && !text->text().empty()) return WithoutMarkup(text->text());
    const std::string path = option.prefabPath();
    return "[" + path.substr(path.rfind('/') + 1) + "]";
}

// Headless runs have no screen to read: each dialog that opens is printed
// once it has appeared (its own steps may set its title until then), with
// its title and message (texts of the client and the server's answer
// messages; no dialog carries a key or token).
class DialogEcho {
public:
    void Step() {
        ModalMonoManager* modal = AppMgrs::modal();
        if (modal == nullptr) return;
        for (const Handle<ModalController>& h : modal->currentModalCtrl()) {
            ModalController* ctrl = h.Get();
            if (ctrl == nullptr || ctrl->baseStatus != BASE_STATUS::DID_APPEAR) continue;
            std::shared_ptr<ModalDisplayOption> option = ctrl->modalDispOpt();
            if (!option || Seen(option)) continue;
            seen_.push_back(option);
            const std::string* message = option->GetString("message");
            std::printf("client: dialog \"%s\": %s\n", OneLine(ShownTitle(*ctrl, *option)).c_str(),
                        message ? OneLine(*message).c_str() : "");
            std::fflush(stdout);
        }
    }

private:
    bool Seen(const std::shared_ptr<ModalDisplayOption>& option) {
        std::erase_if(seen_, [](const std::weak_ptr<ModalDisplayOption>& w) { return w.expired(); });
        for (const auto& w : seen_)
            if (w.lock() == option) return true;
        return false;
    }
    std::vector<std::weak_ptr<ModalDisplayOption>> seen_;
};

// The data directory must take files before anything starts: a start-up that
// cannot store its presets would only fail later, less clearly.
std::string DataDirectoryProblem() {
    std::string dir;
    try {
        dir = AppPaths::DataDirectory();  // creates it, owner-only, before anything writes there
        const std::string probe = dir + "/.write-check";
        AppFile::WriteAllText(probe, "");
        AppFile::DeleteFile(probe);
    } catch (const std::exception& e) {
        return std::string("the data directory ") + (dir.empty() ? "" : "\"" + dir + "\" ") +
               "cannot be used: " + e.what();
    }
    return "";
}

int Run(const CommandLine& cmd) {
    AppPaths::Configure(cmd.dataDir);
    if (std::string problem = DataDirectoryProblem(); !problem.empty()) {
        std::fprintf(stderr, "client: start-up failed: %s\n", problem.c_str());
        return 1;
    }
    AppPreferences::ResetInstance();
    if (!cmd.securityFile.empty()) AppSecrets::Set(AppSecrets::LoadFile(cmd.securityFile));
    else AppSecrets::Get();  // fail early, with the file's name, when the settings are unreadable

    ClientRuntime runtime(std::make_unique<SystemClock>());
    Engine& engine = runtime.engine();
    FrameOutput& output = runtime.output();

    UIScreen::SetSize(ClientRuntime::kScreenWidth, ClientRuntime::kScreenHeight);
    Startup::WireSubsystems();
    if (!cmd.serverUrl.empty())  // the game server's API and the content server's files, on one origin
        DEFINE_APP::ACCESS::ConfigureProduction(cmd.serverUrl + "/api", cmd.serverUrl + "/cdn/{0}/{1}/");
    AppMonoManager::Boot(AppMonoManager::BootOptions{});

    std::optional<HomeWalk> homeWalk;  // goes on from home
    std::unique_ptr<StartupWalk> walk;
    if (!cmd.walk.empty()) {
        homeWalk = HomeWalks::Make(cmd.walk, engine, output,
                                   HomeWalks::Settings{cmd.screenshotDir, cmd.serverUrl, cmd.quests});
        walk = std::make_unique<StartupWalk>(engine, output,
                                             StartupWalk::Options{cmd.screenshotDir, 60, cmd.walk == "tutorial",
                                                                  !homeWalk.has_value(), cmd.walk == "home"});
        engine.AddPhaseHandler(FramePhase::Update, "startup-walk", [&walk] { walk->Step(); });
    }
    if (homeWalk)
        engine.AddPhaseHandler(FramePhase::Update, "home-walk", [&walk, &homeWalk] {
            if (walk->finished() && walk->reachedHome()) homeWalk->step();
        });
    DialogEcho dialogs;
    engine.AddPhaseHandler(FramePhase::LateUpdate, "dialog-echo", [&dialogs] { dialogs.Step(); });

    WindowPresenter window;
    if (cmd.window) {
        std::string error;
        if (!window.StartVideo(&error)) {
            std::fprintf(stderr, "client: cannot open a window (%s)\n", error.c_str());
            return 1;
        }
        // Without a display the video layer falls back to a driver that shows
        // nothing: a window nobody sees is an error, not a quiet headless run.
        // Asked before the window is made, so that no drawing library is
        // loaded (and unloaded again) for it.
        if (window.displayLess()) {
            const std::string name = window.videoDriver();
            std::fprintf(stderr,
                         "client: --window needs a display, and there is none (video driver \"%s\"); "
                         "run without --window, or set DISPLAY or WAYLAND_DISPLAY\n",
                         name.c_str());
            return 1;
        }
        if (!window.Open("client", ClientRuntime::kScreenWidth, ClientRuntime::kScreenHeight, &error)) {
            std::fprintf(stderr, "client: cannot open a window (%s)\n", error.c_str());
            return 1;
        }
        // The mixer plays on the speaker; without one it runs on alone.
        if (std::string audioError; !runtime.sound().OpenDevice(&audioError))
            std::fprintf(stderr, "client: no sound output (%s); playing on without it\n", audioError.c_str());
        output.SetDrawEveryFrame(true);
    } else if (walk) {
        // A walk presses the mouse through SDL's queue, as a window's clicks
        // come; without a display the display-less driver stands in, and its
        // window shows the frames the pictures are taken from.
        std::string error;
        if (!WindowEvents::StartWithoutDisplay(&error)) {
            std::fprintf(stderr, "client: the walk cannot press the mouse: SDL's events do not start (%s)\n",
                         error.c_str());
            return 1;
        }
        if (!window.Open("client", ClientRuntime::kScreenWidth, ClientRuntime::kScreenHeight, &error))
            std::printf("client: no display-less window (%s); the walk goes on without one\n", error.c_str());
    }
    if (cmd.window || walk) {
        engine.AddPhaseHandler(FramePhase::Input, "window-events", [&engine] { WindowEvents::Pump(engine); });
        output.onScreenDrawn = [&window, &walk, &homeWalk, &output](const PixelBuffer& frame) {
            if (window.isOpen()) window.Present(frame, output.lastRowsDrawn());
            if (walk) walk->OnScreenDrawn(frame);
            if (homeWalk) homeWalk->onScreenDrawn(frame);
        };
    }

    int64_t frames = cmd.frames;
    const bool defaultRun = frames < 0 && !cmd.window && !walk;
    if (defaultRun) frames = kDefaultHeadlessFrames;
    if (frames > 0) {
        if (!cmd.screenshotPath.empty()) {
            if (frames > 1) engine.Run(frames - 1);  // Run(0) would mean "until quit"
            output.RequestFrame();
            engine.Run(1);
        } else {
            engine.Run(frames);
        }
    } else if (frames < 0) {
        engine.Run();
    }
    if (!cmd.screenshotPath.empty()) {
        if (output.screenFramesDrawn() == 0) output.RenderNow(true);
        WriteScreenshot(output.screen(), cmd.screenshotPath);
    }
    AppPreferences::instance().Save();
    const long long ran = static_cast<long long>(engine.time().frameCount());
    std::string why = engine.quitRequested() ? "quit was asked"
                      : defaultRun ? "the default headless run is " + std::to_string(kDefaultHeadlessFrames) + " frames"
                                   : "--frames " + std::to_string(frames) + " reached";
    std::printf("client: ran %lld frames, stopped: %s\n", ran, why.c_str());
    if (output.screenFramesDrawn() > 0)
        std::printf("client: %llu of %llu screen frames showed something new and were drawn\n",
                    static_cast<unsigned long long>(output.screenFramesChanged()),
                    static_cast<unsigned long long>(output.screenFramesDrawn()));

    // A run that never got going ends with a clear reason and a failing code.
    std::string failure;
    const FileManager& store = FileManager::instance();
    if (store.isReady && store.isError)
        failure = "the local file store could not be prepared (a preset file could not be copied; see the log)";
    else if (!store.isReady) failure = "the local file store was still being prepared";
    else if (AppMgrs::scene() == nullptr) failure = "no scene was built";
    else if (walk && !walk->reachedHome())
        failure = "the start-up walk did not reach home" + (walk->failure().empty() ? "" : ": " + walk->failure());
    else if (homeWalk && !homeWalk->succeeded()) {
        const std::string why = homeWalk->failure();
        failure = "the " + cmd.walk + " walk did not finish" + (why.empty() ? "" : ": " + why);
    }
    if (!failure.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "client: start-up failed: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd;
    try {
        cmd = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "client: %s\n%s", e.what(), CommandLine::Usage());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    try {
        return Run(cmd);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "client: %s\n", e.what());
        return 1;
    }
}
