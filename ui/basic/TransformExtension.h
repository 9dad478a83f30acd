#pragma once
// One-line setters for single components of positions and scales. Every new
// value passes through one scratch vector (main thread only).

#include "engine/core/Math.h"

class Transform;

class TransformExtension {
public:
    static void SetPositionX(Transform* t, float x);
    static void SetLocalPosition(Transform* t, float x, float y, float z);
    static void SetLocalPositionX(Transform* t, float x);
    static void SetLocalPositionY(Transform* t, float y);
    static void SetLocalPositionZ(Transform* t, float z);
    static void AddLocalPositionX(Transform* t, float dx);
    static void AddLocalPositionY(Transform* t, float dy);
    static void SetLocalScale(Transform* t, float x, float y, float z);
    static void SetLocalScaleX(Transform* t, float x);

private:
    static Vector3 temp;
};
