#pragma once
// The character profile panel in its least form: the character's picture
// and name. During the tutorial it lays the tutorial's profile overlay over
// itself (a template the story layer registers) and finishes preparing once
// the overlay has loaded its picture.

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"

class GameImageView;
class TemplateRegistry;
class Text;

// What the profile asks of the tutorial's overlay.
class ICharaProfileTutorialOverlay {
public:
    virtual ~ICharaProfileTutorialOverlay() = default;
    // Shows the character; `ready` runs once its picture has loaded, or failed to.
    virtual void Init(int32_t charaId, std::function<void()> ready) = 0;
};

class CharaProfilePanelController : public PanelController, public ITutorial {
public:
    static constexpr const char* kTutorialOverlayPath = "Prefabs/Parts/Tutorial/CharaProfileTutorial";

    Handle<Text> txtName;
    Handle<GameImageView> picture;
    int32_t charaId() const { return charaId_; }

    void TutorialViewActionPrep() override;
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }
    void ViewActionPrep() override;

    static void RegisterTemplate(TemplateRegistry& templates);

private:
    void ShowChara();
    int32_t charaId_ = 0;
};
