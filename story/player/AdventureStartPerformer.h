#pragma once
// The title of a story scene: the episode's number text and title put into
// the title clip's two labels, and the clip's end reported. The clip (on the
// activator object) starts when the activator is shown and calls
// AnimationComplete at its end; the performer never times the title itself.

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class Text;

class AdventureStartModel {
public:
    AdventureStartModel(std::string numberStr, std::string titleStr)
        : numberStr_(std::move(numberStr)), titleStr_(std::move(titleStr)) {}
    const std::string& GetNumberStr() const { return numberStr_; }
    const std::string& GetTitleStr() const { return titleStr_; }

private:
    std::string numberStr_;
    std::string titleStr_;
};

class AdventureStartPerformer : public Performances::PerformerBase {
public:
    std::shared_ptr<AdventureStartModel> model;
    Handle<Text> numberText;
    Handle<Text> titleText;

    using PerformerBase::Initialize;
    // Keeps the model, sets the texts and answers the completion signal.
    Observable<Unit> Initialize(std::shared_ptr<AdventureStartModel> m);
    void SetTexts();
    // One value on the completion signal (the clip's end event).
    void AnimationComplete();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureStartPerformer)
};

// The title clip: shown, it fades the title in, holds it and fades it out
// (2.2 s), then calls the performer's AnimationComplete once.
class AdventureStartClip : public Component {
public:
    static constexpr float kLength = 2.2f;
    Handle<AdventureStartPerformer> performer;
    Handle<CanvasGroup> group;
    SequencePtr clip;

    void OnEnabled() override;
    void OnDisabled() override;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureStartClip)
};
