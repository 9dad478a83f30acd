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
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"

namespace {

ScreenShotCapture::Writer& TestWriter() {
    static ScreenShotCapture::Writer writer;
    return writer;
}

}  // namespace

// The wait runs frame by frame from the frame the store starts in, so a
// writer that answers at once ends the store within that frame.
struct ScreenShotWait {
    static Routine Run(std::shared_ptr<void> keep, std::function<bool()> step) {
        (void)keep;
        while (!step()) co_await NextFrame{};
    }
};

ScreenShotCapture::ScreenShotCapture(Component* host, Camera* cam)
    : host_(host), cam_(cam), state_(std::make_shared<State>()) {}

ScreenShotCapture::~ScreenShotCapture() = default;

void ScreenShotCapture::SetErrorAction(std::function<void()> action) {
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
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        AppDebug::LogError("cannot make " + dir + ": " + std::strerror(errno));
        return {};
    }
    // Only our own directory, never a link somebody put in its place.
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        AppDebug::LogError(dir + " is not a directory of this application");
        return {};
    }
    if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
        AppDebug::LogError("cannot restrict " + dir + ": " + std::strerror(errno));
        return {};
    }
    return dir;
}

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

void ScreenShotCapture::Finish(const std::shared_ptr<State>& state, bool ok) {
    state->isError = !ok;
    if (!ok) {
        for (const auto& action : state->errorActions) action();
    }
    state->isSaving = false;
    if (Texture2D* t = state->texture.Get()) t->Destroy();
    state->texture = nullptr;
}

void ScreenShotCapture::SaveCameraViewTexture(AssetRef<Texture2D> texture) {
    std::shared_ptr<State> state = state_;
    state->texture = texture;
    state->isSaving = true;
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
    std::vector<uint8_t> png = picture->EncodeToPNG();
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

    host_->StartRoutine(ScreenShotWait::Run(state, [state] {
        if (!state->isSaving) return true;
        if (state->answered) {
            Finish(state, state->written);
            return true;
        }
        state->elapsed += Engine::currentTime().deltaTime();
        if (state->elapsed > TIMEOUT_SECONDS) {
            // A late answer no longer counts.
            state->answered = true;
            AppDebug::LogError("the room picture was not stored within 2 seconds");
            Finish(state, false);
            return true;
        }
        return false;
    }));
}
