#pragma once
// A view that downloads one or more movie files, plays them back to back
// through the movie player wrapper, optionally sizes its graphic to the
// movie, and reports the start and the end of playback.
//
// The end watcher runs only for a given end action and a movie that does not
// loop; it is hosted by this view, so destroying the view cancels it and the
// end action never runs. A failed download is the request layer's to show;
// the actions do not run then.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "frame/core/ContentsBehaviour.h"

class Graphic;
class IMovieWrapper;

class GameMovieView : public ContentsBehaviour {
public:
    using Callback = std::function<void()>;
    // Downloads the movie files (a download set with the size check, on the
    // Normal line) and calls `done` when the set has finished.
    using Downloader = std::function<void(const std::vector<std::string>& movieFiles, Callback done)>;

    Handle<Graphic> targetGraphic;
    // The wrapper component (it implements IMovieWrapper).
    Handle<Component> criManaMovieWraper;
    bool isFitSize = false;

    std::vector<std::string> moviePaths;
    Callback onMovieStart;
    Callback onMovieEnd;

    bool isPlayed() const { return isPlayed_; }
    bool isWatchingEnd() const { return checkMovieEnd_.valid() && !RoutineDetail::IsRoutineDone(checkMovieEnd_); }

    void Play(const std::string& moviePath, Callback start, Callback end);
    void Play(const std::vector<std::string>& paths, Callback start, Callback end);
    void Pause(bool pause);
    void Stop();

    // The download is the frame services' movieDownloader; without it every
    // file counts as already stored.

private:
    IMovieWrapper* wrapper() const;
    void OnDownloaded();
    void OnReady();
    Routine CheckMovieEnd();

    bool isPlayed_ = false;
    RoutineId checkMovieEnd_{};
    int32_t playSerial_ = 0;
};
