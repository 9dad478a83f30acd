#pragma once
// What the tutorial manager asks of the overlay that lies over the screens
// during the tutorial (TutorialViewer draws it; tests use fakes), and what
// it asks of the running client: requests, navigation, the current panel,
// the login bonus and the way home.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/tree/AppData.h"
#include "engine/core/Math.h"

class MstFrontTutorialActionData;
class PageDisplayOption;
class PanelController;
class SceneObject;

class ITutorialOverlay {
public:
    virtual ~ITutorialOverlay() = default;
    // Prepares the overlay for a row before its handler runs: curtain, arrow
    // hidden, the row's explanation started.
    virtual void UpdateViewer(const std::shared_ptr<const MstFrontTutorialActionData>& row) = 0;
    // A "mask" row: the footer lifts its button, or the current panel gets it.
    virtual void Mask(const MstFrontTutorialActionData& row) = 0;
    // A "modal" row: the current panel gets it.
    virtual void ShowModal(const MstFrontTutorialActionData& row) = 0;
    // The current row may be handed to a panel.
    virtual bool usablePanelAction() const = 0;
    // Drops every lifted control; hides the curtain and the arrow.
    virtual void ReturnMaskAll() = 0;
    // Lifts a control with the arrow a row's parameters describe (none
    // without "arrow_type", "target_w" and "target_h").
    virtual void MoveMaskObject(SceneObject* target, const AppDataPtr& arrowData) = 0;
    // Lifts a control with an arrow of the direction beside a target of the size.
    virtual void MoveMaskObject(SceneObject* target, int32_t arrowDirection, Vector2 targetSize, bool isTween) = 0;
    // The explanation pages of an id for the favourite character.
    virtual void ShowTutorialExplain(int32_t explainId, int32_t charaType, std::function<void()> callback) = 0;
};

class ITutorialWorld {
public:
    virtual ~ITutorialWorld() = default;
    // Queues a request (loader Normal, not ahead of the line); `success`
    // runs on its success only.
    virtual void Send(const std::string& api, AppValue params, std::function<void()> success) = 0;
    // Navigates by a navigation-form tree ("page" and/or "panels").
    virtual void Navigate(const AppDataPtr& pageParam) = 0;
    // Goes to a page with a fade.
    virtual void OpenPage(std::shared_ptr<PageDisplayOption> page) = 0;
    virtual PanelController* CurrentPanel() = 0;
    // The overlay of the current scene, loaded on first use; null without a scene.
    virtual ITutorialOverlay* Overlay() = 0;
    virtual void StartLoginBonus(std::function<void()> done) = 0;
    // The main scene with the Home page, caches kept.
    virtual void GoHome() = 0;
};
