#pragma once
// The footer's show and hide animations: each icon flickers in with its
// texts glitching into place and its highlight popping up, one icon after
// another; hiding drops them at once, or flickers them out. Every run ends
// with one value on the completion stream (hiding at once, within the call:
// subscribe before starting it).

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class RectLayout;
class SceneObject;

namespace Performances {

class FooterPartsPerformer : public PerformerBase {
public:
    Handle<SceneObject> bg;
    Handle<CanvasGroup> bgCover;
    Handle<RectLayout> bgRect;
    std::vector<Handle<SceneObject>> textGroup;
    Handle<CanvasGroup> badge;
    Vector2 scaleCoverDefault{0, 0};
    Vector2 scaleCoverIn{0, 0};

    DoFade fadeIn{1, 0.6f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.6f, 0, ::Ease::InCubic};
    DoScale scaleIn{1, 0.6f, 0, ::Ease::OutElastic};
    DoFade fadeOutCover{0, 0.1f, 0, ::Ease::OutCubic};
    DoFade fadeInShort{1, 0.1f, 0, ::Ease::Linear};
    DoFade fadeOutShort{0, 0.1f, 0, ::Ease::Linear};

    void InitializeSettings();
    void FinalizeSettings();
    Observable<Unit> RunAnimation();
    Observable<Unit> EndAnimation();
    Observable<Unit> EndAnimationNotTap();
    Observable<Unit> NonAnimation();

private:
    SequencePtr TextStart(SceneObject* part, int amount);
    SequencePtr TextEnd(SceneObject* part);
    void Glitch(Sequence& seq, SceneObject* part, int n);
    void SetCover(float alpha);
    void Complete();
};

class FooterPerformer : public PerformerBase {
public:
    std::vector<Handle<FooterPartsPerformer>> icons;
    int completeIcon = 0;

    static constexpr float kFirstLeadIn = 0.5f;
    static constexpr float kFirstStep = 0.2f;

    void InitializeSettings();
    Observable<Unit> RunFirstAnimation() { return Run(kFirstLeadIn, kFirstStep); }
    Observable<Unit> RunSecondAnimation() { return Run(0, 0); }
    Observable<Unit> EndAnimation();
    Observable<Unit> EndAnimationNotTap();

private:
    Observable<Unit> Run(float leadIn, float step);
    // Every icon runs `run` at once; the completion fires when all are done.
    Observable<Unit> AllAtOnce(Observable<Unit> (FooterPartsPerformer::*run)());
    void CountWhenDone(FooterPartsPerformer& icon);
    void CountIcon();
};

// A draw in [-s, s] for x and y, z at 1: where a glitching text jumps to.
Vector3 RandomOffset(float s);

}  // namespace Performances
