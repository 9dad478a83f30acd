// The client executable: reads the command line, prepares the data
// directory and the security settings, and runs the engine's frame loop.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientRuntime.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "base/AppSecrets.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/DeviceKeys.h"
#include "frame/core/AppMgrs.h"
#include "net/access/DefineAppAccess.h"
#include "net/access/ServerAccess.h"

namespace {

// A windowed run's events: pointer and keys to the input layer, Escape as the
// device's back key, closing the window as a quit.
void PumpWindowEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine.RequestQuit();
            continue;
        }
        if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_ESCAPE)
            QueuedDeviceKeys::Default().Release(DeviceKey::Back);
        Input::instance().FeedSdlEvent(e, ClientRuntime::kScreenWidth, ClientRuntime::kScreenHeight);
    }
}

// Headless runs without --frames stop by themselves after this many frames
// (a few seconds at the target rate), so a scripted run always ends.
constexpr int64_t kDefaultHeadlessFrames = 180;

int Run(const CommandLine& cmd) {
    AppPaths::Configure(cmd.dataDir);
    AppPaths::DataDirectory();  // creates it, owner-only, before anything writes there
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

    // Until the title screen exists, a run with --server logs in itself once
    // the scene's request queue is up, so the whole request path (envelope,
    // signature, answer, player data, master tables) runs against the server.
    bool loginQueued = false;
    if (!cmd.serverUrl.empty()) {
        engine.AddPhaseHandler(FramePhase::Update, "placeholder-login", [&loginQueued] {
            if (loginQueued || AppMgrs::accessQueue() == nullptr) return;
            loginQueued = true;
            std::printf("client: placeholder start page logging in (the title screen is not built yet)\n");
            LoginAccess::PreLogin([](bool ok) {
                std::printf("client: login %s\n", ok ? "succeeded" : "failed");
                std::fflush(stdout);
            });
        });
    }

    WindowPresenter window;
    if (cmd.window) {
        std::string error;
        if (!window.Open("client", ClientRuntime::kScreenWidth, ClientRuntime::kScreenHeight, &error)) {
            std::fprintf(stderr, "client: cannot open a window (%s)\n", error.c_str());
            return 1;
        }
        output.SetDrawEveryFrame(true);
        engine.AddPhaseHandler(FramePhase::Input, "window-events", [&engine] { PumpWindowEvents(engine); });
        output.onScreenDrawn = [&window](const PixelBuffer& frame) { window.Present(frame); };
    }

    int64_t frames = cmd.frames;
    if (frames < 0 && !cmd.window) frames = kDefaultHeadlessFrames;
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
    std::printf("client: ran %lld frames\n", static_cast<long long>(engine.time().frameCount()));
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
