#pragma once
// A 1200 x 750 board for the quest's presentation effects on a stepped
// clock (frames of 1/60 s): the effect templates, the quest performer under
// the canvas, a recorder of sounds and voices, standing pictures served from
// the fixture art (the requested names are kept), and seeded random draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "data/define/DefineAppServerType.h"
#include "net/access/DefineAppAccess.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/AppFile.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "frame/cache/Cache.h"
#include "frame/core/FrameServices.h"
#include "net/access/NetServices.h"
#include "net/image/ImageAccess.h"
#include "quest/run/effects/QuestEffectTemplates.h"
#include "quest/run/effects/QuestPerformer.h"
#include "ui/performer/PerformanceRandom.h"

namespace quest_fx_test {

class EffectAudio : public IAppAudio {
public:
    void PlaySe(DEFINE_APP::SE_ID) override {}
    void PlaySeName(const std::string& cue) override { Record("se:" + cue); }
    void PlayVoice(const std::string& cue) override { Record("voice:" + cue); }
    void StopVoice() override {}
    void SetSourceVolumes(float, float, float) override {}

    // What was played, and when (seconds of the clock).
    std::vector<std::string> log;
    std::vector<float> at;
    float now = 0;

private:
    void Record(std::string s) {
        log.push_back(std::move(s));
        at.push_back(now);
    }
};

class QuestEffectsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        (void)DEFINE_APP::ACCESS::serverPathSetting();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        Input::Reset();
        UIScreen::SetSize(1200, 750);
        canvasObject = SceneObject::CreateRect("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {1200, 750};
        canvasObject->AddComponent<GraphicRaycaster>();
        canvasObject->rect()->SetSizeDelta({1200, 750});
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* board = SceneObject::CreateRect("Board", canvasObject);
        board->rect()->SetSizeDelta({1200, 750});
        board->AddComponent<Image>()->SetColor({0.18f, 0.26f, 0.36f, 1});
        tweens = std::make_unique<TweenManager>(engine);
        animators = std::make_unique<AnimatorSystem>(engine);
        particles = std::make_unique<ParticleSystemManager>(engine);
        frameServices->audio = &audio;
        Cache::ResetCacheAll();
        netServices->imageQueue = [this](const std::shared_ptr<ImageAccess>& a) {
            requested.push_back(a->fileName);
            Serve(a);
        };
        Performances::PerformanceRandom::Seed(20261227);
        QuestEffectTemplates::Register();
        performer = engine.templates().Instantiate<Performances::QuestPerformer>(QuestEffectTemplates::PERFORMER_PATH,
                                                                                 canvasObject);
        performer->Initialize(nullptr, 1.0f);
        Frame();
    }
    void TearDown() override {
        Cache::ResetCacheAll();
        particles.reset();
        animators.reset();
        tweens.reset();
        Input::Reset();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.StepFrames(1, kFrame);
            audio.now += kFrame;
        }
    }
    void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds / kFrame))); }
    // Frames until the condition holds: the seconds that took, or -1.
    float TimeUntil(const std::function<bool()>& cond, float limit = 8) {
        float t = 0;
        while (t <= limit) {
            if (cond()) return t;
            Frame();
            t += kFrame;
        }
        return -1;
    }
    // A tap at a canvas point (the canvas centre is the screen's; y up).
    void Tap(Vector2 canvasPoint) {
        const Vector2 p{600 + canvasPoint.x, 375 + canvasPoint.y};
        Frame();
        Input::instance().FingerDown(0, p);
        Frame();
        Input::instance().FingerUp(0, p);
        Frame();
    }
    int Plays(const std::string& entry) const {
        return static_cast<int>(std::count(audio.log.begin(), audio.log.end(), entry));
    }
    // When an entry was first played (seconds of the clock), or -1.
    float PlayedAt(const std::string& entry) const {
        for (size_t i = 0; i < audio.log.size(); ++i)
            if (audio.log[i] == entry) return audio.at[i];
        return -1;
    }
    std::string WritePicture(const std::string& name) {
        PixelBuffer screen(1200, 750, {0, 0, 0, 255});
        // A first pass lets the glyph atlas make room for new glyphs: when it
        // is cleared mid-pass, texts laid out earlier in that pass lose theirs.
        SceneRenderer::Render(engine, &screen);
        SceneRenderer::Render(engine, &screen);
        const auto dir = std::filesystem::path(APP_BINARY_DIR) / "screens" / "quest_effects";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        ImageCodec::WritePngFile(screen, path);
        return path;
    }

    // The fixture's standing picture of that name; the surprised picture
    // falls back to the normal one, which every fixture card has.
    static void Serve(const std::shared_ptr<ImageAccess>& a) {
        if (!a->accessSuccess) return;
        const std::string root = std::string(APP_SOURCE_DIR) + "/fixtures/resources/";
        std::string path = root + a->fileName;
        if (!std::filesystem::exists(path)) path = root + "image/card/card_10011001_stand_1.png";
        const std::vector<uint8_t> bytes = AppFile::ReadAllBytes(path);
        a->accessSuccess(a, Texture2D::FromImage(bytes, a->fileName));
    }

    ScopedServices<FrameServices> frameServices;
    ScopedServices<NetServices> netServices;
    Engine engine;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<AnimatorSystem> animators;
    std::unique_ptr<ParticleSystemManager> particles;
    SceneObject* canvasObject = nullptr;
    EffectAudio audio;
    std::vector<std::string> requested;
    Performances::QuestPerformer* performer = nullptr;
};

}  // namespace quest_fx_test
