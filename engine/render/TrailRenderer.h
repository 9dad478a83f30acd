#pragma once
// A trail behind a moving object. Every late update it records the object's
// world position (when it has moved at least `minVertexDistance` since the
// last point) and forgets points older than `time` seconds of game time. It
// draws a strip through the points and the object's current position, facing
// the camera: its width goes from `startWidth` at the head (age 0) to
// `endWidth` at age `time`, its vertex colour from `startColor` to
// `endColor`, times the material (tint, main texture along the strip: u runs
// 0 at the head to 1 at the tail). Sorting is the renderer's.
//
// Disabling the renderer hides the trail; its points stay and age, so a
// trail shown again after more than `time` seconds starts afresh.

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"

class TrailRenderer : public Renderer {
public:
    ENGINE_COMPONENT_FIELDS(TrailRenderer)

public:
    // The settings; the recorded points are not fields (a copy starts afresh).
    static const FieldTable& Fields();
    float startWidth = 1;
    float endWidth = 1;
    float time = 5;                  // seconds a point lasts
    float minVertexDistance = 0.1f;  // world units between recorded points
    bool emitting = true;            // false: records no new points (old ones still age out)
    Color startColor = Color::white();
    Color endColor = Color::white();

    // Forgets every point.
    void Clear() { points_.clear(); }
    struct Point {
        Vector3 position;
        double birth;  // game time the point was recorded
    };
    // Recorded points, oldest first (the head is not among them).
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void Emit(const RenderView& view, std::vector<DrawItem>& out) override;

protected:
    void OnLateUpdate() override;

private:
    double Now() const;
    void Expire(double now);

    std::vector<Point> points_;
};
