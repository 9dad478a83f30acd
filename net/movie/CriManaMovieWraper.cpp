/*
 * Drives the movie player through loading, playback and stop, and keeps the buffering indicator in
 * step. Init hands over the files and starts preparing, then PlayMovie starts a routine that waits
 * for Ready, shows the picture and checks the frame number once per frame. That routine has no end
 * of its own; StopMovie ends it. Indicator changes all pass through UpdateStreaming, which drops
 * repeats.
 */
#include "net/movie/CriManaMovieWraper.h"

#include <utility>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

// The player is created on first use. frameNo and totalFrames read player_ directly, so asking
// them does not create one.
MoviePlayer* CriManaMovieWraper::criMovieCtrl() {
    if (!player_) player_ = std::make_unique<MoviePlayer>();
    return player_.get();
}

int32_t CriManaMovieWraper::frameNo() const { return player_ ? player_->frameNo() : -1; }

uint32_t CriManaMovieWraper::totalFrames() const { return player_ ? player_->totalFrames() : 0; }

void CriManaMovieWraper::SetMovieScale(float s) {
    if (SceneObject* o = objMovie.Get())
        if (Transform* t = o->transform()) t->SetLocalScale({s, s, s});
}

void CriManaMovieWraper::Init(const std::vector<std::string>& movieNames, bool /*fromServer*/,
                              std::function<void(bool)> callback) {
    actUpdateStreaming = std::move(callback);
    // Runs after the new callback is stored, so that callback, not the previous one, hears the
    // change.
    UpdateStreaming(true);
    // Scale 0 keeps the picture out of sight without deactivating the object; PlayRoutine sets it
    // back to 1 once the player is ready.
    SetMovieScale(0);
    MoviePlayer* player = criMovieCtrl();
    started_ = false;
    bool first = true;
    for (const std::string& name : movieNames) {
        std::string path = DEFINE_APP::FILE::GetTempPath(DEFINE_APP::FILE::RESOURCE_TYPE::CRI_USM, name);
        if (first) player->SetFile(path);
        else player->AppendFile(path);
        first = false;
    }
    player->Prepare();
}

void CriManaMovieWraper::Init(const std::string& movieName, bool fromServer, std::function<void(bool)> callback) {
    Init(std::vector<std::string>{movieName}, fromServer, std::move(callback));
}

void CriManaMovieWraper::PlayMovie(std::function<void()> ready) { StartRoutine(PlayRoutine(std::move(ready))); }

Routine CriManaMovieWraper::PlayRoutine(std::function<void()> ready) {
    bool reported = false;
    while (criMovieCtrl()->status() != MoviePlayer::Status::Ready) {
        // An error is logged once, not every frame, and the wait goes on until the owner stops it.
        if (!reported && criMovieCtrl()->status() == MoviePlayer::Status::Error) {
            AppDebug::LogError("movie not ready: " + criMovieCtrl()->errorText(), AppDebug::LogType::File);
            reported = true;
        }
        co_await NextFrame{};
    }
    SetMovieScale(1);
    // The picture goes on the movie object's raw image, when it has one.
    if (SceneObject* o = objMovie.Get())
        if (RawImage* raw = o->GetComponent<RawImage>(); raw != nullptr && criMovieCtrl()->texture()) {
            raw->SetTexture(criMovieCtrl()->texture());
            raw->SetColor(Color::white());
        }
    criMovieCtrl()->Start();
    started_ = true;
    if (ready) ready();
    int32_t lastFrameNo = -1;
    int32_t stallCount = 0;
    while (true) {
        bool stalled = false;
        if (frameNo() == lastFrameNo) {
            ++stallCount;
            // With the picture stuck at frame 40, the first ten equal checks pass false and the
            // 11th passes true. The first check after Start passes false in either case, which
            // turns off the indicator Init switched on.
            stalled = stallCount > 10;
        } else {
            stallCount = 0;
        }
        UpdateStreaming(stalled);
        lastFrameNo = frameNo();
        co_await NextFrame{};
    }
}

bool CriManaMovieWraper::isPlayerPlaying() const {
    if (!player_) return false;
    // Started counts as playing from the Start call on: the player reports
    // Playing only from its next frame.
    MoviePlayer::Status s = player_->status();
    return s == MoviePlayer::Status::Playing || (started_ && s == MoviePlayer::Status::Ready);
}

void CriManaMovieWraper::StopMovie() {
    // The routine goes first, so its frame check cannot switch the indicator on again.
    StopAllRoutines();
    UpdateStreaming(false);
    if (isPlayerPlaying()) player_->Stop();
    // Cleared only now because isPlayerPlaying reads it to catch a player that was started but
    // still reports Ready.
    started_ = false;
}

void CriManaMovieWraper::UpdateStreaming(bool flag) {
    if (flag == isStreaming) return;
    isStreaming = flag;
    if (SceneObject* l = objLoader.Get()) l->SetActive(flag);
    if (actUpdateStreaming) actUpdateStreaming(flag);
}

void CriManaMovieWraper::OnDestroyed() {
    // Stops the player directly, without UpdateStreaming, so no indicator change is reported to
    // the owner from here.
    if (isPlayerPlaying()) player_->Stop();
    ContentsBehaviour::OnDestroyed();
}
