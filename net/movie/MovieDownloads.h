#pragma once
// Plugs the movie view's downloads into the request layer: a download set
// with the size check, each file added as a movie, queued on the Normal
// line, not forced, without a start action. The view's continuation runs
// when the set finishes; a failed set is the request layer's to show.

namespace MovieDownloads {
void Install();
}
