#pragma once
// A UI world for the toolkit's tests (the engine's UI fixture) plus a sound
// recorder registered as the frame's audio and a shared event log.

#include <string>
#include <vector>

#include <memory>

#include "engine/tween/TweenManager.h"
#include "frame/core/FrameServices.h"
#include "tests/engine/ui/UiFixture.h"

class RecordingAudio : public IAppAudio {
public:
    explicit RecordingAudio(std::vector<std::string>* log) : log_(log) {}
    void PlaySe(DEFINE_APP::SE_ID seId) override {
        // The cue table decides what is audible; ids without a cue are silent.
        const auto& cues = DEFINE_APP::SE_CUE_NAME();
        auto it = cues.find(seId);
        if (it != cues.end()) log_->push_back("se:" + it->second);
    }
    void PlaySeName(const std::string& cue) override { log_->push_back("se:" + cue); }
    void PlayVoice(const std::string&) override {}
    void StopVoice() override {}
    void SetSourceVolumes(float, float, float) override {}

private:
    std::vector<std::string>* log_;
};

class BasicFixture : public UiFixture {
protected:
    ScopedServices<FrameServices> frameServices;
    void SetUp() override {
        UiFixture::SetUp();
        tweens = std::make_unique<TweenManager>(engine);
        frameServices->audio = &audio;
    }
    void TearDown() override {
        tweens.reset();
        UiFixture::TearDown();
    }

public:
    // Pointer helpers on the 800 x 600 screen; the canvas centre is (400, 300).
    void Press(Vector2 p, int finger = 0) { Input::instance().FingerDown(finger, p); }
    void Move(Vector2 p, int finger = 0) { Input::instance().FingerMove(finger, p); }
    void Release(Vector2 p, int finger = 0) { Input::instance().FingerUp(finger, p); }
    void Step(int n = 1, double dt = 1.0 / 60) { engine.StepFrames(n, dt); }

    std::unique_ptr<TweenManager> tweens;
    std::vector<std::string> log;
    RecordingAudio audio{&log};
};
