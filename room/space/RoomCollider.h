#pragma once
// Touch shapes of furniture pictures. A traced sprite outline has many points
// and may hold small islands; the reducer keeps the corners where the
// outline turns by more than a threshold and only the largest path. The
// builder traces, reduces and caches outlines at run time, one sprite per
// frame, for pictures whose bundle carries no stored paths. It works from
// the engine's frame, so it runs under an inactive parent as well.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class PolygonCollider2D;
class Sprite;
class SpriteRenderer;

namespace OptimizePolygonCollider2D {

// Degrees of turn from which a point is kept as a corner.
inline constexpr float angleThreshold = 35.0f;

using Path = std::vector<Vector2>;

// The corners of one closed path; three points or fewer stay as they are.
// Repeated points (a zero-length step) never count as a turn.
Path ReducePath(const Path& path);
// The index of the path with the largest bounding box (the first of equal
// ones), or -1 for none.
int LargestPath(const std::vector<Path>& paths);
// Both steps on a list of paths: every path reduced, then only the largest
// kept.
std::vector<Path> ReducePaths(std::vector<Path> paths);
// The same on a collider in place.
void Reduce(PolygonCollider2D& collider);

}  // namespace OptimizePolygonCollider2D

class RoomContentCreateCollider : public Component {
public:
    using Paths = std::map<int, std::vector<Vector2>>;
    using OnCreated = std::function<void(PolygonCollider2D*)>;

    // Adds the disabled work renderer and sleeps until a task comes.
    void Prepare();
    // Queues a collider for the renderer's picture (the silhouette's outline
    // when given). A renderer without a picture is dropped without a call.
    void Generate(SpriteRenderer* targetRenderer, AssetRef<Sprite> silhouette, OnCreated onCreated);

    bool isPrepared() const { return isPrepared_; }
    bool isRuntime() const { return isRuntime_; }
    size_t queued() const { return tasks_.size(); }
    const std::map<std::string, Paths>& cache() const { return cache_; }
    // How many outlines were traced (once per sprite name).
    int tracedCount() const { return traced_; }

protected:
    void OnDestroyed() override;

private:
    struct Task {
        Handle<SpriteRenderer> targetRenderer;
        AssetRef<Sprite> silhouette;
        OnCreated onCreated;
    };
    void Next();
    // The two halves of a task, a frame apart: the outline traced (once per
    // sprite name), then the collider put on the target.
    void FirstFrame(const Task& task);
    void SecondFrame(const Task& task);
    // Each frame while a task is in hand: its second half once a frame has passed.
    void Pump();
    void TraceIfNew(const Task& task, const AssetRef<Sprite>& shown);
    void Trace(const std::string& name, const Sprite& sprite);

    Handle<SpriteRenderer> workRenderer_;
    std::map<std::string, Paths> cache_;
    std::deque<Task> tasks_;
    Task current_;
    uint64_t handler_ = 0;  // the engine's phase handler while one is added
    int64_t startFrame_ = 0;
    bool isPrepared_ = false;
    bool isRuntime_ = false;
    int traced_ = 0;
};
