#include "room/space/RoomCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"

namespace OptimizePolygonCollider2D {
namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The unsigned angle in degrees; a zero-length side is no turn.
float AngleBetween(Vector2 a, Vector2 b) {
    const float la = Length(a), lb = Length(b);
    if (la <= 0 || lb <= 0) return 0;
    const float c = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * 180.0f / 3.14159265358979f;
}

// Unit vector of v; the old direction when v has no length.
Vector2 UnitOr(Vector2 v, Vector2 fallback) {
    const float l = Length(v);
    return l > 0 ? Vector2{v.x / l, v.y / l} : fallback;
}

}  // namespace

Path ReducePath(const Path& p) {
    const size_t n = p.size();
    if (n <= 3) return p;
    // The first step of non-zero length gives the starting direction.
    Vector2 d{0, 0};
    for (size_t i = 0; i < n && Length(d) <= 0; ++i) d = UnitOr(p[i] - p[(i + 1) % n], d);
    Path kept;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = p[(i + n - 1) % n];
        const Vector2 next = p[(i + 1) % n];
        const float a1 = AngleBetween(prev - p[i], d);
        const float a2 = AngleBetween(p[i] - next, d);
        if (a1 > angleThreshold || a2 > angleThreshold) {
            kept.push_back(p[i]);
            d = UnitOr(p[i] - next, d);
        }
    }
    return kept;
}

int LargestPath(const std::vector<Path>& paths) {
    int best = -1;
    float bestArea = -1;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty()) continue;
        Vector2 lo = paths[i][0], hi = paths[i][0];
        for (Vector2 q : paths[i]) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        const float area = (hi.x - lo.x) * (hi.y - lo.y);
        if (area > bestArea) best = static_cast<int>(i), bestArea = area;
    }
    return best;
}

std::vector<Path> ReducePaths(std::vector<Path> paths) {
    for (auto& path : paths) path = ReducePath(path);
    if (paths.size() < 2) return paths;
    const int keep = LargestPath(paths);
    if (keep < 0) return paths;
    return {std::move(paths[static_cast<size_t>(keep)])};
}

void Reduce(PolygonCollider2D& collider) {
    std::vector<Path> paths;
    for (int i = 0; i < collider.pathCount(); ++i) paths.push_back(collider.GetPath(i));
    paths = ReducePaths(std::move(paths));
    collider.SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) collider.SetPath(static_cast<int>(i), std::move(paths[i]));
}

}  // namespace OptimizePolygonCollider2D

void RoomContentCreateCollider::Prepare() {
    auto* work = object()->GetOrAddComponent<SpriteRenderer>();
    work->SetEnabled(false);
    workRenderer_ = Handle<SpriteRenderer>(work);
    cache_.clear();
    tasks_.clear();
    isRuntime_ = false;
    isPrepared_ = true;
    object()->SetActive(false);
}

void RoomContentCreateCollider::Generate(SpriteRenderer* targetRenderer, AssetRef<Sprite> silhouette,
                                         OnCreated onCreated) {
    if (targetRenderer == nullptr || !targetRenderer->sprite()) return;
    tasks_.push_back({Handle<SpriteRenderer>(targetRenderer), std::move(silhouette), std::move(onCreated)});
    Next();
}

void RoomContentCreateCollider::Next() {
    if (!isPrepared_ || isRuntime_) return;
    if (tasks_.empty()) {
        isRuntime_ = false;
        object()->SetActive(false);
        return;
    }
    object()->SetActive(true);
    current_ = std::move(tasks_.front());
    tasks_.pop_front();
    isRuntime_ = true;
    // The second half of a task runs from the engine's frame, not from a
    // routine of this object: the builder sits under the room's hidden
    // temporary object, where a routine could not start (or would end with
    // the task half done) and the builder would stay busy for good.
    Engine* engine = object()->engine();
    if (engine != nullptr && handler_ == 0) {
        Handle<RoomContentCreateCollider> self(this);
        handler_ = engine->AddPhaseHandler(FramePhase::Routines, "RoomFurnitureCreateCollider", [self] {
            if (RoomContentCreateCollider* c = self.Get()) c->Pump();
        });
    }
    startFrame_ = engine != nullptr ? engine->time().frameCount() : 0;
    FirstFrame(current_);
    if (engine == nullptr) {
        // Without a frame loop there is no next frame to wait for.
        SecondFrame(current_);
        isRuntime_ = false;
        Next();
    }
}

void RoomContentCreateCollider::Pump() {
    if (!isRuntime_) return;
    Engine* engine = object()->engine();
    if (engine != nullptr && engine->time().frameCount() == startFrame_) return;  // one frame between the halves
    Task task = std::move(current_);
    current_ = {};
    SecondFrame(task);
    isRuntime_ = false;
    Next();
}

void RoomContentCreateCollider::OnDestroyed() {
    if (handler_ == 0) return;
    if (Engine* engine = object() != nullptr ? object()->engine() : nullptr) engine->RemovePhaseHandler(handler_);
    handler_ = 0;
}

void RoomContentCreateCollider::Trace(const std::string& name, const Sprite& sprite) {
    // The outline is traced on the hidden work renderer, never on the shown
    // picture, and only once per sprite name.
    if (auto* work = workRenderer_.Get()) work->SetSprite(AssetRef<Sprite>(const_cast<Sprite*>(&sprite)));
    auto* traced = object()->AddComponent<PolygonCollider2D>();
    traced->SetFromSprite(sprite);
    OptimizePolygonCollider2D::Reduce(*traced);
    Paths paths;
    for (int i = 0; i < traced->pathCount(); ++i) paths[i] = traced->GetPath(i);
    cache_[name] = std::move(paths);
    traced->Destroy();
    if (auto* work = workRenderer_.Get()) work->SetSprite({});
    ++traced_;
}

void RoomContentCreateCollider::TraceIfNew(const Task& task, const AssetRef<Sprite>& shown) {
    if (!cache_.count(shown->name()))
        Trace(shown->name(), task.silhouette.Get() ? *task.silhouette.Get() : *shown.Get());
}

void RoomContentCreateCollider::FirstFrame(const Task& task) {
    SpriteRenderer* target = task.targetRenderer.Get();
    if (target && target->sprite()) TraceIfNew(task, target->sprite());
}

void RoomContentCreateCollider::SecondFrame(const Task& task) {
    SpriteRenderer* target = task.targetRenderer.Get();
    if (target == nullptr || !target->sprite()) return;
    const AssetRef<Sprite> shown = target->sprite();
    // The picture may have changed since the first half: the collider
    // follows the picture shown now, traced now when it is new.
    TraceIfNew(task, shown);
    const Paths& paths = cache_.at(shown->name());
    // The picture is off while the collider is added, so nothing traces
    // the visible renderer.
    target->SetSprite({});
    auto* collider = target->object()->GetOrAddComponent<PolygonCollider2D>();
    collider->isTrigger = true;
    target->SetSprite(shown);
    collider->SetPathCount(static_cast<int>(paths.size()));
    for (const auto& [index, points] : paths) collider->SetPath(index, points);
    if (task.onCreated) task.onCreated(collider);
}
