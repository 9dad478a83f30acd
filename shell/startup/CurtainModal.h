#pragma once
// A full-screen curtain on the system layer of the modal stack, between two
// steps of a flow: a coloured curtain that fades in (and out again), one that
// starts closed and fades out, or a short movie that ends on a white
// curtain. The caller that gives an opened action holds the curtain closed
// until it runs the action it receives. Taps and the back key do nothing
// while it is open.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ButtonComponent;
class Image;
class MoviePlayer;
class SceneObject;

class CurtainModalDisplayOption : public ModalDisplayOption {
public:
    enum class TYPE : int32_t { FADE_IN_COLOR = 0, FADE_OUT_COLOR = 1, FADE_IN_MOVIE = 2 };
    static constexpr const char* kPath = "Prefabs/Modal/Common/CurtainModal";
    using OpenedCallback = std::function<void(std::function<void()> open)>;

    static std::shared_ptr<CurtainModalDisplayOption> Create(TYPE type, OpenedCallback opened = {},
                                                             std::function<void()> closed = {});

    TYPE type = TYPE::FADE_IN_COLOR;
    Color color;
    OpenedCallback openedCallback;
    std::function<void()> closedCallback;
    float duration = 0.5f;
    std::string moviePath = "loginbonus_particl.usm";
    // A movie that is not ready after this many seconds of real time is
    // given up, and the curtain closes as if it had ended.
    float movieReadyTimeout = 10.0f;

private:
    CurtainModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class CurtainModalController : public ModalController {
public:
    Handle<Image> curtain;
    Handle<SceneObject> objMovie;
    Handle<ButtonComponent> btnTapScrren;
    std::unique_ptr<MoviePlayer> criMovie;
    // The movie's frame when the curtain took its place (-1: never played).
    int32_t stoppedAtFrame = -1;

    CurtainModalController();
    ~CurtainModalController() override;

    // Shows the curtain on the current scene.
    static void Open(std::shared_ptr<CurtainModalDisplayOption> option);

    void FadeInCurtain();
    void FadeOutCurtain();
    void EndFadeIn();
    Routine PlayMovie();
    void OnTapScreen() {}

    float curtainAlpha() const;
    bool isFading() const { return fading_; }

protected:
    void OnCreated() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;

private:
    Routine Fade(float to, std::function<void()> then);
    std::shared_ptr<CurtainModalDisplayOption> option() const;
    bool fading_ = false;
    bool openGiven_ = false;
};

void RegisterCurtainTemplates();
