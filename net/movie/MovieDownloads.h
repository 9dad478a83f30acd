#pragma once
// Plugs the movie view's downloads into the request layer: a download set
// with the size check, each file added as a movie, queued on the Normal
// line, not forced, without a start action. The view's continuation runs
// when the set finishes; a failed set is the request layer's to show.

#include <functional>
#include <string>
#include <vector>

namespace MovieDownloads {
// Queues the files as one set; `done` runs when it finishes.
void Download(const std::vector<std::string>& movieFiles, std::function<void()> done);
}  // namespace MovieDownloads
