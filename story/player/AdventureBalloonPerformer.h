#pragma once
// The emotion balloons beside an actor's face. A holder keeps one performer
// per kind and shows one at a time: reset to an invisible half size, turned
// to face left or right, then the appear (the whole balloon fades in and
// grows with an elastic overshoot while the symbol enters), then the loops
// until it is stopped, when it fades out and shrinks in 0.6 s (or vanishes
// at once).

#include <cstdint>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class SceneObject;
class TemplateRegistry;

namespace AdventureBalloonParam {
enum class BalloonType : int32_t {
    Exclamation = 0,
    Question = 1,
    Hint = 2,
    Sweat_01 = 3,
    Sweat_02 = 4,
    Disappoint = 5,
    Shy = 6,
    MusicNote = 7,
    joy = 8,
    Angry = 9,
    ExclamationQuestion = 10,
};
inline constexpr int32_t kKinds = 11;
}  // namespace AdventureBalloonParam

enum class TypeOfDirectuon : int32_t { Left = 0, Right = 1 };

class BalloonPerformerBase : public Performances::PerformerBase {
public:
    Handle<CanvasGroup> group;
    Handle<SceneObject> background;
    std::vector<Handle<SceneObject>> main;
    std::vector<Handle<CanvasGroup>> canvas;
    DoFade fadeIn{1, 0.6f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.6f, 0, ::Ease::InCubic};
    DoScale scaleUp{1, 0.6f, 0, ::Ease::OutElastic};
    DoScale scaleDown{0.5f, 0.6f, 0, ::Ease::InBack};
    SequencePtr balloonSequence;
    TypeOfDirectuon directuon = TypeOfDirectuon::Right;
    // The kind's place in the holder (its symbol loop and direction rules).
    AdventureBalloonParam::BalloonType kind = AdventureBalloonParam::BalloonType::Exclamation;
    // Angry and ExclamationQuestion only: the inner group shaken as a whole.
    Handle<SceneObject> trGroup;

    // The appear; LoopPlay runs when it completes.
    virtual void Play();
    virtual void LoopPlay();
    // Kills the running sequences; fadeTime <= 0 hides at once without a
    // signal, otherwise the 0.6 s fade ends with one value on onComplete.
    virtual Observable<Unit> StopFade(float fadeTime);
    // std::out_of_range ("directuon") for a value other than Left or Right.
    virtual void SetFlip(TypeOfDirectuon d);
    void InitializeSettings() override;
    void FinalizeSettings() override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(BalloonPerformerBase)

protected:
    Transform* Part(size_t i) const;
    CanvasGroup* Fade(size_t i) const;
    float Side(float right, float left) const { return directuon == TypeOfDirectuon::Right ? right : left; }
    // The slow loop of the whole balloon (kinds that have one).
    void BalloonLoop();
    // The symbol steps of the kinds whose parts move on their own, placed
    // from `at` in s. None of them scales m0, which holds the mirror.
    void Sweating(Sequence& s, float at);
    void SweatFadeOut(Sequence& s, float at);
    void ShyFadeIn(Sequence& s, float at);
    void ShyMainInitialize();
    // The entry steps joined to the bubble's appear, and the endless symbol
    // loop, of the kinds that have their own.
    void AppearSteps(Sequence& s);
    void SymbolLoopSteps(Sequence& s);
    void MusicJump(Sequence& s, float at);
    void MusicShrink(Sequence& s, float at);
    void DisappointAppear(Sequence& s, float at);
    void DisappointDisappear(Sequence& s, float at);
    // The inner group that the angry and surprised kinds shake as a whole.
    Transform* Shaken() const;
};

class AdventureBalloonPerformer : public Performances::PerformerBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Parts/Adventure/AdventureBalloon";

    std::vector<Handle<BalloonPerformerBase>> balloons;
    int32_t balloonType = 0;

    // Resets, turns and plays the balloon of that kind; a kind outside the
    // eleven is logged and shows nothing.
    void Initialized(int32_t typeOfBalloon, TypeOfDirectuon directuon);
    void SetFlip(TypeOfDirectuon directuon);
    void Play();
    // Stops the kind shown last; with a positive time the holder signals
    // when the 0.6 s fade has ended, with 0 nothing is signalled.
    Observable<Unit> StopFade(float fadeTime);
    void InitializeSettings() override;
    void FinalizeSettings() override;

    BalloonPerformerBase* current() const;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureBalloonPerformer)
};
