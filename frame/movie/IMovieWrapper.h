#pragma once
// What the movie view asks of the movie player wrapper (whose class lives in
// the server-access layer and implements this beside its component base).

#include <functional>
#include <string>
#include <vector>

class MoviePlayer;

class IMovieWrapper {
public:
    virtual ~IMovieWrapper() = default;
    // Prepares the movies (back to back) from the local store.
    virtual void Init(const std::vector<std::string>& movieNames, bool isStreaming,
                      std::function<void(bool)> actUpdateStreaming) = 0;
    // Starts once the player is ready; `ready` runs then.
    virtual void PlayMovie(std::function<void()> ready) = 0;
    virtual void StopMovie() = 0;
    // The middleware's player (pause, stop, loop, size, status); null when none.
    virtual MoviePlayer* criMovieCtrl() = 0;
};
