#pragma once
// Plays one movie or a chain of movies from the local store on the
// middleware's movie player, shows the movie object once the player is
// ready and a buffering indicator whenever the picture stops advancing.
//
// Indicator rule: once playing, every frame compares the frame number with
// the previous check's; after more than 10 equal checks in a row (the 11th)
// the indicator comes on, and it goes off at the first check on which the
// number changes. The owner's callback hears only changes of the state (and
// the first "on" at Init).
//
// The owner decides the end: it polls criMovieCtrl()'s status and calls
// StopMovie or destroys the view. Destroying the wrapper stops the movie.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/movie/MoviePlayer.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/movie/IMovieWrapper.h"

// When objMovie carries a raw image, the player's picture is shown on it
// from the start of playback.
class CriManaMovieWraper : public ContentsBehaviour, public IMovieWrapper {
public:
    Handle<SceneObject> objMovie;
    Handle<SceneObject> objLoader;
    // Kept for the view template; the picture is drawn by a raw image of
    // objMovie, which has no sorting of its own to give them to.
    std::string sortingLayerName;
    int32_t sortingOrder = 0;
    bool isStreaming = false;
    std::function<void(bool)> actUpdateStreaming;

    MoviePlayer* criMovieCtrl() override;
    // -1 with no player or no frame yet.
    int32_t frameNo() const;
    // 0 with no player or no movie information.
    uint32_t totalFrames() const;

    // The movies' local paths in the movie directory; the first is set as a
    // new movie and the others appended. `fromServer` is not used: every
    // movie is played from the local store.
    void Init(const std::vector<std::string>& movieNames, bool fromServer,
              std::function<void(bool)> actUpdateStreaming) override;
    void Init(const std::string& movieName, bool fromServer, std::function<void(bool)> actUpdateStreaming);
    void PlayMovie(std::function<void()> ready) override;
    void StopMovie() override;
    void UpdateStreaming(bool flag);

protected:
    void OnDestroyed() override;

private:
    Routine PlayRoutine(std::function<void()> ready);
    void SetMovieScale(float s);
    bool isPlayerPlaying() const;
    std::unique_ptr<MoviePlayer> player_;
    bool started_ = false;
};
