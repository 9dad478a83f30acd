/*
 * Turns a texture, a camera's view or the whole screen into PNG bytes and stores them, leaving the
 * outcome in one State that callers poll. The capture methods reset that State and pass the bytes
 * to Store, which calls the writer and starts a routine on the host; the routine polls for the
 * answer and ends in Finish. Failures found before Store go to Finish directly. The routine shares
 * ownership of the State, so it does not depend on the capture object still existing. Each capture
 * reuses the same State, so wait for isSaving to turn false before starting another.
 */
#include "room/space/ScreenShotCapture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/Component.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/routine/Routine.h"

namespace {

// One slot for the whole process, empty until a test fills it; Store takes an empty slot to mean
// WriteFile.
ScreenShotCapture::Writer& TestWriter() {
    static ScreenShotCapture::Writer writer;
    return writer;
}

}  // namespace

// The wait runs frame by frame from the frame the store starts in, so a
// writer that answers at once ends the store within that frame.
struct ScreenShotWait {
    // `keep` is taken by value, so the coroutine frame itself holds a reference until the routine
    // is destroyed. `step` returns true to end the wait.
    static Routine Run(std::shared_ptr<void> keep, std::function<bool()> step) {
        (void)keep;
        while (!step()) co_await NextFrame{};
    }
};

// Both pointers are borrowed and may be null: the storing methods check host_, and CaptureCamera
// checks cam_.
ScreenShotCapture::ScreenShotCapture(Component* host, Camera* cam)
    : host_(host), cam_(cam), state_(std::make_shared<State>()) {}

ScreenShotCapture::~ScreenShotCapture() = default;

void ScreenShotCapture::SetErrorAction(std::function<void()> action) {
    // Empty functions are dropped here because the failure paths call each entry unchecked, and
    // calling an empty std::function throws. Entries stay registered for later captures.
    if (action) state_->errorActions.push_back(std::move(action));
}

std::string ScreenShotCapture::PhotoDirectory() {
    std::string cache;
    try {
        cache = DEFINE_APP::FILE::TEMPORARY_CACHE_PATH();
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("the temporary cache cannot be made: ") + e.what());
        return {};
    }
    std::string dir = cache + "/screen_shot";
    // EEXIST is the normal case after the first picture, but it says only that the name is taken,
    // so the entry still has to be examined below.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        AppDebug::LogError("cannot make " + dir + ": " + std::strerror(errno));
        return {};
    }
    // Only our own directory, never a link somebody put in its place.
    struct stat st {};
    // lstat describes the entry itself, so a symbolic link fails S_ISDIR even when it points to a
    // directory.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        AppDebug::LogError(dir + " is not a directory of this application");
        return {};
    }
    // A directory that already existed may have another mode: 0755 differs from 0700 and is
    // changed, while 0700 skips the chmod.
    if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
        AppDebug::LogError("cannot restrict " + dir + ": " + std::strerror(errno));
        return {};
    }
    return dir;
}

// Calls `done` once before returning, on success and on failure alike; exceptions from the file
// calls become a false answer and do not reach the caller.
void ScreenShotCapture::WriteFile(const std::string& path, std::vector<uint8_t> bytes,
                                  std::function<void(bool ok)> done) {
    bool ok = false;
    try {
        AppFile::DeleteFile(path);
        AppFile::WriteAtomic(path, bytes, 0600);
        ok = true;
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("the room picture was not stored: ") + e.what());
    }
    if (done) done(ok);
}

void ScreenShotCapture::SetWriterForTests(Writer writer) { TestWriter() = std::move(writer); }

// Ends a capture. isError is set before the error actions run, so they can read it, while isSaving
// is still true during them.
void ScreenShotCapture::Finish(const std::shared_ptr<State>& state, bool ok) {
    state->isError = !ok;
    if (!ok) {
        for (const auto& action : state->errorActions) action();
    }
    if (state->isGameView) {
        // The read-back comes before isSaving is cleared, so a caller that sees the store ended
        // finds either the texture and sprite or isError.
        if (ok) ReadGameView(state);
        state->isSaving = false;
        return;
    }
    state->isSaving = false;
    // Here the texture was only the input of the store, so it is destroyed and texture() is empty
    // afterwards.
    if (Texture2D* t = state->texture.Get()) t->Destroy();
    state->texture = nullptr;
}

// Can still turn a successful write into a failed capture. Finish calls it only when ok is true,
// so the error actions have not yet run for this capture.
void ScreenShotCapture::ReadGameView(const std::shared_ptr<State>& state) {
    AssetRef<Texture2D> picture;
    try {
        picture = Texture2D::FromImage(AppFile::ReadAllBytes(state->imagePath), IMAGE_NAME);
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("the screen picture cannot be read back: ") + e.what());
    }
    if (!picture.IsAlive()) {
        state->isError = true;
        for (const auto& action : state->errorActions) action();
        return;
    }
    state->texture = picture;
    state->sprCapture = Sprite::Create(
        picture, RectF{0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())}, {0, 0});
}

void ScreenShotCapture::CaptureCamera() {
    // Both early returns come before isSaving is set, so a polling caller is not left waiting.
    if (cam_ == nullptr) {
        AppDebug::LogError("カメラがセットされていません", AppDebug::LogType::Develop);
        return;
    }
    Engine* engine = Engine::current();
    if (engine == nullptr) {
        AppDebug::LogError("no engine to render the camera");
        return;
    }
    state_->isSaving = true;
    // The camera's own target stays as it is: the view is drawn into a
    // buffer of the screen's size of its own.
    PixelBuffer view(UIScreen::width(), UIScreen::height());
    SceneRenderer::RenderCamera(*engine, *cam_, view);
    for (Color32& c : view.pixels) c.a = 255;  // no alpha in the picture
    // The size is read from `view` before its pixels are moved out on the next line.
    AssetRef<Texture2D> picture = Texture2D::Create(view.width, view.height);
    picture->mutableBuffer() = std::move(view);
    picture->Apply();
    SaveCameraViewTexture(picture);
}

void ScreenShotCapture::CaptureGameView() {
    Engine* engine = Engine::current();
    std::shared_ptr<State> state = state_;
    state->isSaving = true;
    state->isGameView = true;
    state->isError = false;
    // A leftover `answered` would make Store ignore the new answer and let its first poll finish
    // with the old result.
    state->answered = false;
    state->written = false;
    state->elapsed = 0;
    state->texture = nullptr;
    state->sprCapture = nullptr;
    state->imagePath = AppFile::Join(AppPaths::persistentDataPath(), IMAGE_NAME);
    if (engine == nullptr || host_ == nullptr) {
        AppDebug::LogError("no engine or host to store the screen");
        Finish(state, false);
        return;
    }
    PixelBuffer screen(UIScreen::width(), UIScreen::height());
    SceneRenderer::Render(*engine, &screen);
    Store(ImageCodec::EncodePng(screen));
}

void ScreenShotCapture::SaveCameraViewTexture(AssetRef<Texture2D> texture) {
    std::shared_ptr<State> state = state_;
    state->texture = texture;
    state->isSaving = true;
    state->isGameView = false;
    state->isError = false;
    state->answered = false;
    state->written = false;
    state->elapsed = 0;

    const std::string dir = PhotoDirectory();
    Texture2D* picture = texture.Get();
    state->imagePath = dir.empty() ? std::string() : dir + "/" + IMAGE_NAME;
    if (dir.empty() || picture == nullptr || host_ == nullptr) {
        if (picture == nullptr) AppDebug::LogError("no room picture to store");
        if (host_ == nullptr) AppDebug::LogError("no host to store the room picture");
        Finish(state, false);
        return;
    }
    picture->SetName(IMAGE_NAME);
    Store(picture->EncodeToPNG());
}

void ScreenShotCapture::Store(std::vector<uint8_t> png) {
    std::shared_ptr<State> state = state_;
    // The writer's callback holds only a weak reference, so a writer that never answers does not
    // keep the State alive. The `answered` test lets only the first answer count.
    std::weak_ptr<State> weak = state;
    auto done = [weak](bool ok) {
        if (auto s = weak.lock(); s && !s->answered) {
            s->answered = true;
            s->written = ok;
        }
    };
    const Writer& writer = TestWriter();
    if (writer) writer(state->imagePath, std::move(png), done);
    else WriteFile(state->imagePath, std::move(png), done);

    // Started after the writer was called, so an immediate answer is found by the first poll. The
    // step captures the State and not `this`.
    host_->StartRoutine(ScreenShotWait::Run(state, [state] {
        if (!state->isSaving) return true;
        if (state->answered) {
            Finish(state, state->written);
            return true;
        }
        // The answer is checked before time is added, so one that is already there wins over the
        // limit. With frames of 0.5 seconds the fourth poll reaches 2.0, which is not above the
        // limit, and the fifth reaches 2.5 and fails.
        state->elapsed += Engine::currentTime().deltaTime();
        if (state->elapsed > TIMEOUT_SECONDS) {
            // A late answer no longer counts.
            state->answered = true;
            AppDebug::LogError("the picture was not stored within 2 seconds");
            Finish(state, false);
            return true;
        }
        return false;
    }));
}
