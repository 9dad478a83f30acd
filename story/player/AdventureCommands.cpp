// The story's commands: one method of the viewer per command name, each a
// routine over the row's ten arguments (tags already replaced).

#include <algorithm>
#include <charconv>
#include <cctype>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/nav/DisplayOption.h"
#include "ui/basic/ButtonComponent.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "story/player/AdventureActors.h"
#include "story/player/AdventureLog.h"
#include "story/player/AdventureStartPerformer.h"
#include "story/player/AdventureViewer.h"
#include "story/player/StoryNames.h"
#include "story/player/AdventureBalloonPerformer.h"
#include "ui/effect/FadeImage.h"
#include "ui/text/UguiTypewriterAnimation.h"
#include "ui/text/UtilMainText.h"

namespace {

using ArgArray = AdventureViewer::ArgArray;
using Mode = AdventureViewer::MESSAGE_PLAY_MODE;

void Dev(const std::string& line) { AppDebug::Log(line, AppDebug::LogType::Develop); }
int32_t Int(const ArgArray& a, int i) { return AdventureCommandRunner::IntParse(a, i); }
float Float(const ArgArray& a, int i) { return AdventureCommandRunner::FloatParse(a, i); }
const std::string& Arg(const ArgArray& a, int i) { return a[static_cast<size_t>(i)]; }

// Int reads a bad or empty entry as 0, which is a usable slot or mark number. Commands that must
// not act on such a default use this instead: "+3" gives 3, while "", "3a" and "1.5" give none and
// a log line.
std::optional<int32_t> StrictInt(const ArgArray& a, int i, const char* command) {
    const std::string& s = Arg(a, i);
    int32_t v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v);
    if (s.empty() || ec != std::errc() || end != last) {
        Dev(std::string("[AdventureViewer] ") + command + ": arg_" + std::to_string(i) + " \"" + s +
            "\" is not an integer; the command does nothing");
        return std::nullopt;
    }
    return v;
}

std::optional<Color> ColorArg(const ArgArray& a, int i, const char* command) {
    std::optional<Color> c = RichText::ParseColor(Arg(a, i));
    if (!c) Dev(std::string("[AdventureViewer] ") + command + ": \"" + Arg(a, i) + "\" is no colour");
    return c;
}

// true / false in any letter case; empty reads false; anything else none.
std::optional<bool> FlipArg(const std::string& text) {
    std::string lower;
    // The cast to unsigned char is required, since tolower is undefined for negative char values.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty() || lower == "false") return false;
    if (lower == "true") return true;
    return std::nullopt;
}

// Without a running engine no time passes, so waits that add this up do not advance.
float FrameDelta() { return Engine::current() ? static_cast<float>(Engine::current()->time().deltaTime()) : 0; }

RawImage* RawOf(GameImageView* v) { return v ? v->targetTexture.Get() : nullptr; }

}  // namespace

// ---- pacing ----------------------------------------------------------------

Routine AdventureViewer::WaitTap(ArgArray) {
    // The wait ends when something outside this loop clears isTapWait, or by itself in the
    // automatic modes.
    isTapWait = true;
    waitDeltaTimeSeconds = 0;
    while (isTapWait) {
        UguiTypewriterAnimation* t = uguiTypewriter.Get();
        // Time is counted only once the text is fully written, so an automatic mode gives the
        // reader the whole pause after the last letter. The arrow appears at that same moment.
        if (t == nullptr || t->isEnd()) {
            waitDeltaTimeSeconds += FrameDelta();
            if (SceneObject* a = objArrow.Get()) a->SetActive(true);
        }
        // The mode is read again in each frame, so a switch during the wait takes effect. Time
        // spent in NORMAL counts too: changing to AUTO after a long pause moves on at once.
        const bool automatic =
            messagePlayMode == Mode::AUTO || messagePlayMode == Mode::FAST || messagePlayMode == Mode::SKIP;
        if (automatic && waitDeltaTimeSeconds >= MESSAGE_AUTO_NEXT_TIME_SECONDS) break;
        co_await NextFrame{};
    }
    isTapWait = false;
    // Tweens that earlier commands joined to the list are completed here, so movement started
    // before the tap does not run on into the next message.
    TweenListComplete();
    if (SceneObject* a = objArrow.Get()) a->SetActive(false);
}

Routine AdventureViewer::WaitSeconds(ArgArray args) {
    const float seconds = Float(args, 0);
    // The flag is shared with the callback, which may outlive this coroutine's frame.
    auto done = std::make_shared<bool>(false);
    TweenPtr timer = Tweens::DelayedCall(seconds, [done] { *done = true; });
    TweenListJoin(timer);
    // A timer that is stopped early may not call back, so an inactive tween ends the wait as well.
    auto finished = [done, timer] { return *done || !timer->IsActive(); };
    while (!finished()) co_await NextFrame{};
}

Routine AdventureViewer::SceneStart(ArgArray) {
    if (SceneObject* o = objStartBg.Get()) o->SetActive(true);
    if (SceneObject* o = objPerformerActivator.Get()) o->SetActive(false);
    // One frame passes before the first look at IsProcess, so work that begins in this frame is
    // seen too.
    co_await NextFrame{};
    auto busy = [this] { return IsProcess(true, true, true); };
    co_await WaitWhile(busy);
    if (SceneObject* o = objStartBg.Get()) o->SetActive(false);
    auto ended = std::make_shared<bool>(false);
    Disposable subscription;
    // The subscription is made before the performer's object is activated below, so an end signal
    // cannot come before someone listens. First lets only one signal through. Without a performer
    // the flag is set straight away and the loop below does not wait.
    if (AdventureStartPerformer* p = startPerformer.Get()) {
        subscription = p->Initialize(std::make_shared<AdventureStartModel>(initSettings.numberName, initSettings.name))
                           .First()
                           .Subscribe([ended](const Unit&) { *ended = true; });
    } else {
        *ended = true;
    }
    if (SceneObject* o = objPerformerActivator.Get()) o->SetActive(true);
    auto done = [ended] { return *ended; };
    while (!done()) co_await NextFrame{};
    if (SceneObject* o = objPerformerActivator.Get()) o->SetActive(false);
    // The subscription is still empty when there was no performer, hence the check.
    if (subscription) subscription->Dispose();
}

Routine AdventureViewer::SceneEnd(ArgArray args) {
    const std::optional<int32_t> mark = StrictInt(args, 0, "SceneEnd");
    if (!mark) co_return;
    // Marks count from 0: with two entries in objEnd, 0 and 1 are accepted and 2 is logged. Both
    // refusals come before the buttons are disabled, so a refused row leaves the viewer as it was
    // and does not wait for a tap.
    if (*mark < 0 || *mark >= static_cast<int32_t>(objEnd.size())) {
        Dev("[AdventureViewer] SceneEnd: end mark " + std::to_string(*mark) +
            " does not exist; the command does nothing");
        co_return;
    }
    for (ButtonSettings& b : buttonSettings)
        if (ButtonComponent* btn = b.btn.Get()) btn->SetEnabled(false);
    // The last message is allowed to finish writing before the screen dims.
    auto written = [this] {
        UguiTypewriterAnimation* t = uguiTypewriter.Get();
        return t == nullptr || t->isEnd();
    };
    while (!written()) co_await NextFrame{};
    // Paired with ProcessDecrement below. No path between the two may return, or the count would
    // stay raised.
    ProcessIncrement();
    // The dimming uses the fade layer at index 3, so it is skipped when there are fewer than four
    // layers. The callback keeps a Handle because the layer may go away during the half second.
    if (FadeImage* f = fadeImages.size() > 3 ? fadeImages[3].Get() : nullptr) {
        Handle<FadeImage> fade(f);
        TweenPtr dim = Tweens::Float(f->Range(), 0.25f, 0.5f, [fade](float r) {
            if (FadeImage* x = fade.Get()) x->SetRange(r);
        });
        dim->SetEase(Ease::OutSine);
        TweenListJoin(dim);
    }
    // The two waits of 0.25 s add up to the 0.5 s of the dimming, so the end mark appears halfway
    // through it. The leading :: is needed because inside this class WaitSeconds names the story
    // command.
    co_await ::WaitSeconds{0.25};
    if (SceneObject* o = objEnd[static_cast<size_t>(*mark)].Get()) o->SetActive(true);
    co_await ::WaitSeconds{0.25};
    ProcessDecrement();
    // Set before the tap wait, so the story's last step needs a real tap; in an automatic mode
    // WaitTap would run out by itself.
    messagePlayMode = Mode::NORMAL;
    Routine tap = WaitTap({});
    co_await std::move(tap);
}

// ---- camera ----------------------------------------------------------------

Routine AdventureViewer::CameraFocusTarget(ArgArray args) {
    ActorCharaDataView* actor = Actor(Int(args, 0));
    SceneObject* camera = cameraScene.Get();
    if (actor == nullptr || camera == nullptr) co_return;
    const Vector2 face = actor->GetImagePositionForFace();
    const Vector2 at = actor->object()->rect()->anchoredPosition();
    // The target is the actor's position plus the face's offset within the picture plus the
    // script's own offset. A face at (0, 300), an actor at (200, 0) and offsets of 10 and -20 give
    // (210, 280); the depth comes straight from argument 1.
    const Vector3 to{face.x + at.x + Float(args, 2), face.y + at.y + Float(args, 3), Float(args, 1)};
    const float duration = Float(args, 4);
    Transform* t = camera->transform();
    // Run gets a tween and a direct setter that aim at the same value. The tween is joined and not
    // awaited, so the story goes on while the camera moves. These lambdas capture locals by
    // reference, so they must not be called after this command has ended.
    TweenListJoin(Run(
        duration, [&] { return Tweens::DoLocalMove(t, to, duration); }, [&] { t->SetLocalPosition(to); }));
}

// The camera's resting place is the local origin, which undoes CameraFocusTarget and CameraMove
// alike.
Routine AdventureViewer::CameraFocusReset(ArgArray args) {
    SceneObject* camera = cameraScene.Get();
    if (camera == nullptr) co_return;
    const float duration = Float(args, 0);
    Transform* t = camera->transform();
    TweenListJoin(Run(
        duration,
        [&] {
            return Tweens::DoLocalMove(t, {0, 0, 0}, duration);
        },
        [&] {
            t->SetLocalPosition({0, 0, 0});
        }));
}

// The target is absolute in local space, not a step from the present position. An absent
// coordinate reads 0.
Routine AdventureViewer::CameraMove(ArgArray args) {
    SceneObject* camera = cameraScene.Get();
    if (camera == nullptr) co_return;
    const Vector3 to{Float(args, 0), Float(args, 1), Float(args, 2)};
    const float duration = Float(args, 3);
    Transform* t = camera->transform();
    TweenListJoin(Run(
        duration, [&] { return Tweens::DoLocalMove(t, to, duration); }, [&] { t->SetLocalPosition(to); }));
}

// Shakes cameraSceneShaker and not cameraScene, so a shake and a camera move do not write to the
// same position.
Routine AdventureViewer::CameraShake(ArgArray args) {
    SceneObject* shaker = cameraSceneShaker.Get();
    if (shaker == nullptr) co_return;
    TweenListJoin(
        Tweens::DoShakePosition(shaker->transform(), Float(args, 0), Float(args, 1), Int(args, 2), 90, false, true));
}

// ---- text ------------------------------------------------------------------

Routine AdventureViewer::TextSetMessage(ArgArray args) {
    const std::string name = UtilMain::ChangeTextFirstCharRed(Arg(args, 0));
    if (Text* t = textName.Get()) {
        t->SetText(name);
        // The name text sits on a plate, its parent object, which is hidden for a line without a
        // speaker.
        if (SceneObject* plate = t->object()->parent()) plate->SetActive(!name.empty());
    }
    const std::string& message = Arg(args, 9);
    // The second value is true in NORMAL and AUTO, and false in FAST and SKIP.
    if (UguiTypewriterAnimation* t = uguiTypewriter.Get())
        t->StartTypewriter(message, messagePlayMode == Mode::NORMAL || messagePlayMode == Mode::AUTO);
    // The log receives the name with its first letter already marked up, just as it is shown in
    // the window.
    if (AdventureLogListView* log = logListView.Get()) log->AddLogData({name, message, Int(args, 1)});
    co_return;
}

Routine AdventureViewer::TextSetMessage_WaitTap(ArgArray args) {
    Routine set = TextSetMessage(args);
    co_await std::move(set);
    // WaitTap raises isTapWait afresh after this frame, so a tap that cleared the flag earlier
    // does not skip the new message.
    co_await NextFrame{};
    Routine tap = WaitTap(args);
    co_await std::move(tap);
}

// Fades the whole window through its canvas group, leaving the colours of the name and message
// alone.
Routine AdventureViewer::UiMessageWindowFade(ArgArray args) {
    CanvasGroup* g = messageWindowCanvasGroup.Get();
    if (g == nullptr) co_return;
    const float to = Float(args, 0);
    const float duration = Float(args, 1);
    TweenListJoin(Run(
        duration, [&] { return Tweens::DoFade(g, to, duration); }, [&] { g->SetAlpha(to); }));
}

// ---- backgrounds and screen fades ----------------------------------------

Routine AdventureViewer::BgSet(ArgArray args) {
    GameImageView* bg = BgLayer(Int(args, 0));
    if (bg == nullptr || !StoryNames::CheckName("background", Arg(args, 1))) co_return;
    // Shared with the load callback, which sets it for a failure as well as a success. A missing
    // picture therefore does not hold up the story, and the layer keeps its earlier layout.
    auto reported = std::make_shared<bool>(false);
    Handle<GameImageView> shown(bg);
    bg->LoadImageName(Arg(args, 1), [reported, shown](bool ok) {
        *reported = true;
        // The view may be gone by the time the load reports, so it is looked up again through its
        // handle.
        if (GameImageView* v = shown.Get(); v && ok && v->targetTexture.Get()) {
            // A background covers its layer whatever the file's size.
            RectLayout* r = v->targetTexture.Get()->object()->rect();
            // Anchors at opposite corners with a zero size delta stretch the picture over its
            // parent.
            r->SetAnchorMin({0, 0});
            r->SetAnchorMax({1, 1});
            r->SetSizeDelta({0, 0});
            r->SetAnchoredPosition({0, 0});
            v->targetTexture.Get()->object()->SetActive(true);
        }
    });
    auto done = [reported] { return *reported; };
    while (!done()) co_await NextFrame{};
}

Routine AdventureViewer::BgFade(ArgArray args) {
    RawImage* raw = RawOf(BgLayer(Int(args, 0)));
    if (raw == nullptr) co_return;
    const float to = Float(args, 1);
    const float duration = Float(args, 2);
    TweenListJoin(Run(
        duration, [&] { return Tweens::DoFade(static_cast<ITweenColor*>(raw), to, duration); },
        [&] {
            // Only the alpha changes; the layer keeps its tint, as it does in the tweened fade.
            Color c = raw->color();
            c.a = to;
            raw->SetColor(c);
        }));
}

// The strengths come from the row, while the last three values are the same in all the shake
// commands here. There is no direct setter, since a shake has no end value to jump to.
Routine AdventureViewer::BgShake(ArgArray args) {
    GameImageView* bg = BgLayer(Int(args, 0));
    if (bg == nullptr) co_return;
    TweenListJoin(Tweens::DoShakePosition(bg->object()->transform(), Float(args, 1), Float(args, 2), Int(args, 3), 90,
                                          false, true));
}

Routine AdventureViewer::ScreenFade(ArgArray args) {
    FadeImage* f = FadeLayer(Int(args, 0));
    if (f == nullptr) co_return;
    // The script's 0 to 1 maps to a range of 0 to 0.5: an argument of 1 gives 0.5, and 0.5 gives
    // the 0.25 that SceneEnd dims to. Values outside that span are not clamped.
    const float to = Float(args, 1) * 0.5f;
    const float duration = Float(args, 2);
    Handle<FadeImage> fade(f);
    TweenListJoin(Run(
        duration,
        [&] {
            return Tweens::Float(f->Range(), to, duration, [fade](float r) {
                if (FadeImage* x = fade.Get()) x->SetRange(r);
            });
        },
        [&] { f->SetRange(to); }));
}

Routine AdventureViewer::ScreenFadeSetColor(ArgArray args) {
    FadeImage* f = FadeLayer(Int(args, 0));
    // The colour is parsed only if the layer exists, so a missing layer produces no misleading log
    // line about the colour.
    std::optional<Color> c = f ? ColorArg(args, 1, "ScreenFadeSetColor") : std::nullopt;
    if (!c) co_return;
    f->SetColor(*c);
    // The colour is written to the graphic and to its material, so the two agree.
    if (Material* m = f->material().Get()) m->SetColor("_Color", *c);
}

Routine AdventureViewer::ScreenFadeSetMaskTexture(ArgArray args) {
    FadeImage* f = FadeLayer(Int(args, 0));
    if (f == nullptr) co_return;
    const std::string& name = Arg(args, 1);
    // An empty name is a request to remove the mask, not an error, so it has to be handled before
    // CheckName.
    if (name.empty()) {
        f->maskTexture = {};
        f->UpdateMaskTexture({});
        co_return;
    }
    if (!StoryNames::CheckName("fade mask", name)) co_return;
    const std::string path = std::string(kMaskFolder) + name;
    // With no maskLoader set the reference is dead and takes the same path as a failed load: an
    // error is logged and the earlier mask stays.
    AssetRef<Texture2D> texture = maskLoader ? maskLoader(path) : AssetRef<Texture2D>{};
    if (!texture.IsAlive()) {
        AppDebug::LogError("Failed load fade image. " + path);
        co_return;
    }
    if (Material* m = f->material().Get()) m->SetTexture("_MainTex", texture);
    f->maskTexture = texture;
    f->UpdateMaskTexture(texture);
}

Routine AdventureViewer::ScreenFadeFlip(ArgArray args) {
    FadeImage* f = FadeLayer(Int(args, 0));
    if (f == nullptr) co_return;
    const std::optional<bool> x = FlipArg(Arg(args, 1));
    const std::optional<bool> y = FlipArg(Arg(args, 2));
    if (!x || !y) {
        // Names the first argument that could not be read: the second entry is shown only when the
        // first was fine.
        Dev("[AdventureViewer] ScreenFadeFlip: \"" + Arg(args, x ? 2 : 1) + "\" is neither true nor false");
        co_return;
    }
    Transform* t = f->object()->transform();
    const Vector3 s = t->localScale();
    // The flip is absolute, not a toggle: "true" twice stays flipped, and a row with both entries
    // empty turns it back. Any other width or height scale is replaced by 1 or -1, while the depth
    // scale is kept.
    t->SetLocalScale({*x ? -1.0f : 1.0f, *y ? -1.0f : 1.0f, s.z});
}

Routine AdventureViewer::ScreenColorGradingSaturation(ArgArray args) {
    AdventureSceneRenderer* r = sceneRenderer.Get();
    if (r == nullptr) co_return;
    // Clamped before use, so the tween and the setter both end within 0 to 1; an argument of 1.5
    // means 1.
    const float to = std::clamp(Float(args, 0), 0.0f, 1.0f);
    const float duration = Float(args, 1);
    Handle<AdventureSceneRenderer> h(r);
    TweenListJoin(Run(
        duration,
        [&] {
            return Tweens::Float(r->colorGradingSaturation, to, duration, [h](float v) {
                if (auto* x = h.Get()) x->colorGradingSaturation = v;
            });
        },
        [&] { r->colorGradingSaturation = to; }));
}

Routine AdventureViewer::ScreenColorGradingBlendColor(ArgArray args) {
    AdventureSceneRenderer* r = sceneRenderer.Get();
    std::optional<Color> c = r ? ColorArg(args, 0, "ScreenColorGradingBlendColor") : std::nullopt;
    if (!c) co_return;
    const float duration = Float(args, 1);
    Handle<AdventureSceneRenderer> h(r);
    // The starting colour is copied once. The callback mixes from it with k going from 0 to 1: red
    // from 0.2 to 1.0 is 0.6 at k = 0.5. Reading the renderer's present colour instead would
    // compound the steps.
    const Color from = r->colorGradingBlendColor;
    const Color to = *c;
    TweenListJoin(Run(
        duration,
        [&] {
            return Tweens::Float(0, 1, duration, [h, from, to](float k) {
                if (auto* x = h.Get())
                    x->colorGradingBlendColor = Color{from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                                                      from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k};
            });
        },
        [&] { r->colorGradingBlendColor = to; }));
}

// ---- actors ----------------------------------------------------------------

Routine AdventureViewer::ActorSet(ArgArray args) {
    // A slot that is no number is refused rather than read as 0, which would change the actor in
    // slot 0.
    const std::optional<int32_t> slot = StrictInt(args, 0, "ActorSet");
    if (!slot) co_return;
    ActorCharaDataView* actor = Actor(*slot);
    if (actor == nullptr) co_return;
    // The balloon belongs to the outgoing picture, so it is stopped before anything else, even if
    // the row only hides the actor.
    if (AdventureBalloonPerformer* b = Balloon(*slot)) b->StopFade(0);
    // An empty character entry means that the actor leaves. The object is hidden at once, without
    // the fade times.
    if (Arg(args, 1).empty()) {
        actor->object()->SetActive(false);
        co_return;
    }
    const int32_t actorId = Int(args, 1);
    const int32_t poseId = Int(args, 2);
    const float fadeOut = Float(args, 3);
    const float fadeIn = Float(args, 4);
    RawImage* picture = actor->charaSprite.Get();
    if (picture == nullptr) co_return;
    Handle<RawImage> hPicture(picture);
    Handle<ActorCharaDataView> hActor(actor);
    // Taken before the fade-out lowers the alpha, as this is the colour the new picture fades in
    // to. An actor set to half transparency by ActorFade therefore returns at half transparency.
    const Color remembered = picture->color();
    // Only a picture that can be seen is faded out; an empty or hidden actor goes straight to the
    // new image without spending fadeOut.
    if (picture->texture().IsAlive() && actor->object()->activeInHierarchy() && picture->object()->activeSelf()) {
        auto faded = std::make_shared<bool>(false);
        TweenPtr out = Tweens::DoFade(static_cast<ITweenColor*>(picture), 0, fadeOut);
        out->OnComplete([faded] { *faded = true; });
        TweenListJoin(out);
        auto done = [faded, out] { return *faded || !out->IsActive(); };
        while (!done()) co_await NextFrame{};
    }
    // Frames may have passed, so both pointers are fetched again through their handles; the old
    // ones could refer to destroyed objects.
    picture = hPicture.Get();
    actor = hActor.Get();
    if (picture == nullptr || actor == nullptr) co_return;
    // The alpha goes to 0 before the new image is set up and the object shown, so the new pose
    // does not flash at full strength.
    picture->SetColor(Color{remembered.r, remembered.g, remembered.b, 0});
    actor->charaActorId = actorId;
    actor->charaActorPoseId = poseId;
    actor->SetUpActorImage({});
    actor->object()->SetActive(true);
    if (fadeIn == 0) {
        picture->SetColor(remembered);
        co_return;
    }
    auto faded = std::make_shared<bool>(false);
    // Unlike ActorFade, this command waits for its tweens: with 0.3 s out and 0.5 s in, the next
    // row comes about 0.8 s later. An inactive tween also ends the wait.
    TweenPtr in = Tweens::DoFade(static_cast<ITweenColor*>(picture), remembered.a, fadeIn);
    in->OnComplete([faded] { *faded = true; });
    TweenListJoin(in);
    auto done = [faded, in] { return *faded || !in->IsActive(); };
    while (!done()) co_await NextFrame{};
}

// Changes the picture's alpha and leaves the actor's object active. ActorSet later takes this
// alpha as the one to fade back in to.
Routine AdventureViewer::ActorFade(ArgArray args) {
    ActorCharaDataView* actor = Actor(Int(args, 0));
    RawImage* picture = actor ? actor->charaSprite.Get() : nullptr;
    if (picture == nullptr) co_return;
    const float to = Float(args, 1);
    const float duration = Float(args, 2);
    TweenListJoin(Run(
        duration, [&] { return Tweens::DoFade(static_cast<ITweenColor*>(picture), to, duration); },
        [&] {
            Color c = picture->color();
            c.a = to;
            picture->SetColor(c);
        }));
}

// The target replaces all four channels, so the alpha of the parsed colour counts too, not just
// the tint.
Routine AdventureViewer::ActorColor(ArgArray args) {
    ActorCharaDataView* actor = Actor(Int(args, 0));
    RawImage* picture = actor ? actor->charaSprite.Get() : nullptr;
    std::optional<Color> c = picture ? ColorArg(args, 1, "ActorColor") : std::nullopt;
    if (!c) co_return;
    const float duration = Float(args, 2);
    const Color to = *c;
    TweenListJoin(Run(
        duration, [&] { return Tweens::DoColor(static_cast<ITweenColor*>(picture), to, duration); },
        [&] { picture->SetColor(to); }));
}

Routine AdventureViewer::ActorMove(ArgArray args) {
    const int32_t slot = Int(args, 0);
    ActorCharaDataView* actor = Actor(slot);
    if (actor == nullptr) co_return;
    // Each slot has its own home position, and the script gives an offset from it: slot 2 with an
    // offset of 30 ends at 2 * ACTOR_BASE_SPACE_X + 30. The depth is put back to 0, which undoes
    // an earlier ActorMove3D.
    const Vector3 to{slot * ACTOR_BASE_SPACE_X + Float(args, 1), Float(args, 2), 0};
    const float duration = Float(args, 3);
    Transform* t = actor->object()->transform();
    TweenListJoin(Run(
        duration, [&] { return Tweens::DoLocalMove(t, to, duration); }, [&] { t->SetLocalPosition(to); }));
}

// Places the actor as ActorMove does, with a depth as argument 3; the duration therefore moves to
// argument 4.
Routine AdventureViewer::ActorMove3D(ArgArray args) {
    const int32_t slot = Int(args, 0);
    ActorCharaDataView* actor = Actor(slot);
    if (actor == nullptr) co_return;
    const Vector3 to{slot * ACTOR_BASE_SPACE_X + Float(args, 1), Float(args, 2), Float(args, 3)};
    const float duration = Float(args, 4);
    Transform* t = actor->object()->transform();
    TweenListJoin(Run(
        duration, [&] { return Tweens::DoLocalMove(t, to, duration); }, [&] { t->SetLocalPosition(to); }));
}

// Shakes the picture inside the actor, not the actor's own object, so it can overlap with
// ActorMove without both writing to one position.
Routine AdventureViewer::ActorShake(ArgArray args) {
    ActorCharaDataView* actor = Actor(Int(args, 0));
    RawImage* picture = actor ? actor->charaSprite.Get() : nullptr;
    if (picture == nullptr) co_return;
    TweenListJoin(Tweens::DoShakePosition(picture->object()->transform(), Float(args, 1), Float(args, 2), Int(args, 3),
                                          90, false, true));
}

Routine AdventureViewer::ActorBalloonStart(ArgArray args) {
    const int32_t slot = Int(args, 0);
    // Scripts count kinds from 1 and the performer from 0, so 3 becomes 2. An absent entry reads
    // 0, becomes -1 and is refused below; the log line adds the 1 back.
    const int32_t kind = Int(args, 1) - 1;
    const std::optional<BalloonPlace> place = BalloonPlaceOf(Arg(args, 2));
    if (!place) {
        Dev("[AdventureViewer] ActorBalloonStart: \"" + Arg(args, 2) + "\" is not a balloon position");
        co_return;
    }
    ActorCharaDataView* actor = Actor(slot);
    AdventureBalloonPerformer* balloon = Balloon(slot);
    if (actor == nullptr || balloon == nullptr) co_return;
    if (kind < 0 || kind >= AdventureBalloonParam::kKinds) {
        Dev("[AdventureViewer] ActorBalloonStart: balloon kind " + std::to_string(kind + 1) +
            " is not one of 1 to 11; the command does nothing");
        co_return;
    }
    const Vector2 face = actor->GetImagePositionForFace();
    // The offset is measured from the face. The balloon is created as a child of the actor, so it
    // also follows the actor's moves.
    balloon->object()->rect()->SetAnchoredPosition({face.x + place->offset.x, face.y + place->offset.y});
    balloon->Initialized(kind, place->right ? TypeOfDirectuon::Right : TypeOfDirectuon::Left);
}

Routine AdventureViewer::ActorBalloonEnd(ArgArray args) {
    if (Actor(Int(args, 0)) == nullptr) co_return;
    AdventureBalloonPerformer* balloon = Balloon(Int(args, 0));
    if (balloon == nullptr) co_return;
    // The balloon's own fade is always the animated 0.6 s one.
    const float seconds = Float(args, 1);
    // An absent, zero or negative time becomes 0.001, so this command passes a positive time,
    // whereas ActorSet passes 0.
    balloon->StopFade(seconds <= 0 ? 0.001f : seconds);
}

// ---- images ----------------------------------------------------------------

Routine AdventureViewer::ImageSet(ArgArray args) {
    GameImageView* view = GetImageView(Int(args, 0));
    if (view == nullptr || !StoryNames::CheckName("story image", Arg(args, 1))) co_return;
    view->object()->SetActive(true);
    auto reported = std::make_shared<bool>(false);
    Handle<GameImageView> shown(view);
    // Read before the load starts, so the picture gets the view's own box whatever size it has
    // after loading. BgSet stretches its picture to the parent instead.
    const Vector2 box = view->object()->rect()->sizeDelta();
    view->LoadImageName(Arg(args, 1), [reported, shown, box](bool ok) {
        *reported = true;
        // The picture fits the image view's box.
        if (GameImageView* v = shown.Get(); v && ok && v->targetTexture.Get())
            v->targetTexture.Get()->object()->rect()->SetSizeDelta(box);
    });
    // The callback reports failures too, so the story goes on when the image cannot be loaded.
    auto done = [reported] { return *reported; };
    while (!done()) co_await NextFrame{};
}

// Only hides the view; ImageSet activates it again.
Routine AdventureViewer::ImageClear(ArgArray args) {
    if (GameImageView* view = GetImageView(Int(args, 0))) view->object()->SetActive(false);
    co_return;
}

Routine AdventureViewer::ImageMove(ArgArray args) {
    GameImageView* view = GetImageView(Int(args, 0));
    if (view == nullptr) co_return;
    const Vector2 to{Float(args, 1), Float(args, 2)};
    const float duration = Float(args, 3);
    RectLayout* r = view->object()->rect();
    // The result of Run is not passed to TweenListJoin here, nor in ImageScale and ImageFade,
    // unlike the moves and fades of actors and backgrounds.
    Run(
        duration, [&] { return Tweens::DoAnchorPos(r, to, duration); }, [&] { r->SetAnchoredPosition(to); });
}

Routine AdventureViewer::ImageScale(ArgArray args) {
    GameImageView* view = GetImageView(Int(args, 0));
    if (view == nullptr) co_return;
    // Absent factors read 0, not 1, so a row has to state both the width and the height to keep
    // the image visible.
    const Vector3 to{Float(args, 1), Float(args, 2), 0};
    const float duration = Float(args, 3);
    Transform* t = view->object()->transform();
    Run(
        duration, [&] { return Tweens::DoScale(t, to, duration); }, [&] { t->SetLocalScale(to); });
}

Routine AdventureViewer::ImageFade(ArgArray args) {
    // RawOf passes a missing view on as null, so one check covers both a wrong index and a view
    // without a picture.
    RawImage* raw = RawOf(GetImageView(Int(args, 0)));
    if (raw == nullptr) co_return;
    const float to = Float(args, 1);
    const float duration = Float(args, 2);
    Run(
        duration, [&] { return Tweens::DoFade(static_cast<ITweenColor*>(raw), to, duration); },
        [&] {
            Color c = raw->color();
            c.a = to;
            raw->SetColor(c);
        });
}

// ---- sound -----------------------------------------------------------------

Routine AdventureViewer::AudioBgmPlay(ArgArray args) {
    // An absent second entry reads 0.
    Sound().PlayBgm(Arg(args, 0), Float(args, 1));
    co_return;
}

Routine AdventureViewer::AudioBgmStop(ArgArray args) {
    Sound().StopBgm(Float(args, 0));
    co_return;
}

Routine AdventureViewer::AudioSePlay(ArgArray args) {
    Sound().PlaySe(Arg(args, 0));
    co_return;
}

Routine AdventureViewer::AudioSeStop(ArgArray) {
    Sound().StopSe();
    co_return;
}

Routine AdventureViewer::AudioVoicePlay(ArgArray args) {
    Sound().PlayVoice(Arg(args, 0));
    co_return;
}

Routine AdventureViewer::AudioVoiceStop(ArgArray) {
    Sound().StopVoice();
    co_return;
}

// ---- pre-downloads ---------------------------------------------------------

void AdventureViewer::PreDownload_BgSet(ResourceDownLoad* list, const ArgArray& args) {
    // Applies the same name check as BgSet, so a name that the command would refuse at play time
    // is not queued for download.
    if (list && StoryNames::CheckName("background", Arg(args, 1)))
        list->AddImage(Arg(args, 1), DEFINE_APP::ACCESS::LOADER_TYPE::None);
}

void AdventureViewer::PreDownload_ImageSet(ResourceDownLoad* list, const ArgArray& args) {
    if (list && StoryNames::CheckName("story image", Arg(args, 1)))
        list->AddImage(Arg(args, 1), DEFINE_APP::ACCESS::LOADER_TYPE::None);
}

// Also creates the slot's actor, even for a row that only hides it, so that it exists before the
// story plays. Slots are parsed strictly as in ActorSet, so a faulty row does not create an actor
// in slot 0.
void AdventureViewer::PreDownload_ActorSet(ResourceDownLoad* list, const ArgArray& args) {
    const std::optional<int32_t> slot = StrictInt(args, 0, "ActorSet");
    if (!slot) return;
    MakeActor(*slot, trCharacterParent.Get(), true);
    // The image is queued only if both character and pose are given; a row that hides the actor
    // needs no picture.
    if (!Arg(args, 1).empty() && !Arg(args, 2).empty())
        ActorCharaDataView::AddResourceDownload(list, Int(args, 1), Int(args, 2));
}

// Queues no download. It builds the balloon ahead of time, because ActorBalloonStart only looks
// one up and does nothing if there is none.
void AdventureViewer::PreDownload_ActorBalloonStart(ResourceDownLoad*, const ArgArray& args) {
    const int32_t slot = Int(args, 0);
    ActorCharaDataView* actor = MakeActor(slot, canvasCharacter.Get(), false);
    // Several rows may use the same slot, and this check keeps them to a single balloon.
    if (actor == nullptr || Balloon(slot) != nullptr) return;
    Engine* engine = Engine::current();
    const std::string path = balloonTemplate.empty() ? AdventureBalloonPerformer::kTemplatePath : balloonTemplate;
    SceneObject* made = nullptr;
    try {
        made = engine ? engine->templates().Instantiate(path, actor->object()) : nullptr;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the balloon template could not be made", e);
    }
    if (auto* balloon = made ? made->GetComponent<AdventureBalloonPerformer>() : nullptr)
        dictBalloon[slot] = Handle<AdventureBalloonPerformer>(balloon);
}

// Takes the sheet name from argument 0, the same entry that AudioBgmPlay plays. The sound effect
// and voice versions below do likewise, so these must change together with their commands.
void AdventureViewer::PreDownload_AudioBgmPlay(ResourceDownLoad* list, const ArgArray& args) {
    AddAcbFromSheetName(list, Arg(args, 0));
}

void AdventureViewer::PreDownload_AudioSePlay(ResourceDownLoad* list, const ArgArray& args) {
    AddAcbFromSheetName(list, Arg(args, 0));
}

void AdventureViewer::PreDownload_AudioVoicePlay(ResourceDownLoad* list, const ArgArray& args) {
    AddAcbFromSheetName(list, Arg(args, 0));
}
