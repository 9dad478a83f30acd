#pragma once
// A character slid in from the left with a line typed out beside it, and a
// skip button that hurries whatever runs: the slide first, then the pause
// after the line, then the fade-out, else the typing. The view that holds
// it calls Init once, then DisplayCutIn and HideCutIn as it needs.

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "frame/core/PrefabBehaviour.h"

class ButtonComponent;
class CharaMassageDataView;
class CharaStandDataView;
class SceneObject;
class TemplateRegistry;

class QuestCharaCutIn : public PrefabBehaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Quest/QuestCharaCutIn";
    static constexpr float SLIDE_FROM_X = -1000.0f;
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float LINE_WAIT_SECONDS = 1.0f;
    static constexpr float FADE_OUT_SECONDS = 0.5f;

    Handle<SceneObject> charaParent;
    // Each part is optional: without one its steps are left out.
    Handle<CharaStandDataView> charaStandDataView;
    Handle<CharaMassageDataView> charaMassageDataView;
    Handle<ButtonComponent> btnSkip;
    TweenPtr cutinFadeInTween;
    TweenPtr cutinFadeOutTween;
    TweenPtr messageWaitTween;
    bool isActive = false;

    static void RegisterTemplate(TemplateRegistry& templates);

    void Init();
    // Shows the character and its line. A first showing with `isSlideIn`
    // slides in and calls `messageEndCallback` 1 s (real time) after the
    // line has been typed; otherwise it is called when the typing ends. An
    // empty line shows the picture and calls nothing.
    void DisplayCutIn(int32_t charaId, const std::string& massage, std::function<void()> messageEndCallback,
                      bool isSlideIn);
    void UpdateSerif(const std::string& massage, std::function<void()> messageEndCallback);
    void HideCutIn();
    void MassageWaitSkip();

private:
    static bool Running(const TweenPtr& t) { return t && t->IsActive(); }
};
