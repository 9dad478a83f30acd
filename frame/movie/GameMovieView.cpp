/*
 * Carries a playback request through its steps: Play stores the paths and actions, OnDownloaded
 * hands the files to the wrapper, OnReady reports the start, and CheckMovieEnd polls for the end.
 * The serial taken in Play ties the download and ready callbacks to their request, so a late one
 * from a replaced request is dropped.
 */
#include "frame/movie/GameMovieView.h"
#include "frame/core/FrameServices.h"

#include <utility>

#include "base/AppDebug.h"
#include "engine/core/Transform.h"
#include "engine/movie/MoviePlayer.h"
#include "engine/ui/Graphic.h"
#include "frame/movie/IMovieWrapper.h"

namespace {
GameMovieView::Downloader& DownloaderHook() { return FrameServices::Get().movieDownloader; }
}  // namespace

IMovieWrapper* GameMovieView::wrapper() const { return dynamic_cast<IMovieWrapper*>(criManaMovieWraper.Get()); }

void GameMovieView::Play(const std::string& moviePath, Callback start, Callback end) {
    Play(std::vector<std::string>{moviePath}, std::move(start), std::move(end));
}

void GameMovieView::Play(const std::vector<std::string>& paths, Callback start, Callback end) {
    moviePaths = paths;
    onMovieStart = std::move(start);
    onMovieEnd = std::move(end);
    isPlayed_ = false;
    // Raised before the download starts, because without a downloader done runs at once, inside
    // Play. If a second Play makes it 2 while the first is loading, the first callback still holds
    // 1 and returns.
    const int32_t serial = ++playSerial_;
    Handle<GameMovieView> self(this);
    Callback done = [self, serial] {
        GameMovieView* v = self.Get();
        // A later Play replaced this request, or the view is gone.
        if (v == nullptr || v->playSerial_ != serial) return;
        v->OnDownloaded();
    };
    if (const Downloader& d = DownloaderHook()) {
        d(moviePaths, std::move(done));
    } else {
        AppDebug::LogWarning("movie download stand-in: the files are taken as stored", AppDebug::LogType::File);
        done();
    }
}

void GameMovieView::OnDownloaded() {
    IMovieWrapper* w = wrapper();
    if (w == nullptr) {
        AppDebug::LogWarning("GameMovieView without a movie wrapper", AppDebug::LogType::Develop);
        return;
    }
    w->Init(moviePaths, false, {});
    const int32_t serial = playSerial_;
    Handle<GameMovieView> self(this);
    // A new Play may also arrive while the player gets ready, so the serial is checked once more.
    w->PlayMovie([self, serial] {
        GameMovieView* v = self.Get();
        if (v != nullptr && v->playSerial_ == serial) v->OnReady();
    });
}

void GameMovieView::OnReady() {
    // Set before the start action, so that a Pause called from it already takes effect.
    isPlayed_ = true;
    IMovieWrapper* w = wrapper();
    MoviePlayer* player = w != nullptr ? w->criMovieCtrl() : nullptr;
    if (isFitSize && player != nullptr) {
        if (Graphic* g = targetGraphic.Get())
            if (RectLayout* rt = g->rectTransform())
                rt->SetSizeDelta({static_cast<float>(player->width()), static_cast<float>(player->height())});
    }
    if (onMovieStart) onMovieStart();
    if (onMovieEnd && player != nullptr && !player->loop()) {
        if (checkMovieEnd_.valid()) StopRoutine(checkMovieEnd_);
        checkMovieEnd_ = StartRoutine(CheckMovieEnd());
    }
}

Routine GameMovieView::CheckMovieEnd() {
    // Looks once per frame; a missing wrapper or player counts as not finished.
    while (true) {
        IMovieWrapper* w = wrapper();
        MoviePlayer* player = w != nullptr ? w->criMovieCtrl() : nullptr;
        if (player != nullptr && player->status() == MoviePlayer::Status::PlayEnd) break;
        co_await NextFrame{};
    }
    // Cleared first, so a Stop called from the end action finds no watcher and does not stop the
    // routine it is running in.
    checkMovieEnd_ = {};
    if (onMovieEnd) onMovieEnd();
}

void GameMovieView::Pause(bool pause) {
    if (!isPlayed_) return;
    IMovieWrapper* w = wrapper();
    if (MoviePlayer* p = w != nullptr ? w->criMovieCtrl() : nullptr) p->Pause(pause);
}

void GameMovieView::Stop() {
    if (!isPlayed_) return;
    IMovieWrapper* w = wrapper();
    if (MoviePlayer* p = w != nullptr ? w->criMovieCtrl() : nullptr) p->Stop();
    isPlayed_ = false;
    // Left running, the watcher would go on polling and could still call the end action after a
    // stop.
    if (checkMovieEnd_.valid()) StopRoutine(checkMovieEnd_);
    checkMovieEnd_ = {};
}
