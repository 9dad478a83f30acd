/*
 * Builds a fresh UI scene for each test and gives helpers that add boxes and images and step time.
 * SetUp fills the raw pointers, so a subclass that overrides it must call this version first.
 */
#pragma once
// A small UI world for tests: an engine, an 800 x 600 screen, a root canvas
// with a ray caster and an event system.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        UIScreen::SetSize(800, 600);
        canvasObject = SceneObject::CreateRect("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        caster = canvasObject->AddComponent<GraphicRaycaster>();
        SceneObject* es = SceneObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
    }
    void TearDown() override { Input::Reset(); }

    // A rect child with anchors at its parent's centre.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
        // A null parent means the root canvas, so a test can pass nullptr for a top-level box.
        SceneObject* o = SceneObject::CreateRect(name, parent ? parent : canvasObject);
        o->rect()->SetSizeDelta(size);
        o->rect()->SetAnchoredPosition(pos);
        return o;
    }
    Image* ImageAt(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
        return Box(name, parent, pos, size)->AddComponent<Image>();
    }
    // Time moves in fixed steps of 1/60 s, whatever the real clock does.
    void Frame(int n = 1) { engine.StepFrames(n, 1.0 / 60); }

    // Constructed with the fixture, so it exists before SetUp creates the first SceneObject. The
    // fixture deletes none of the pointers below.
    Engine engine;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    GraphicRaycaster* caster = nullptr;
    EventSystem* events = nullptr;
};
