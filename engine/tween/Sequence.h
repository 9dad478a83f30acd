#pragma once
// A sequence: a timeline of tweens, intervals and calls, itself a tween.
//
// Placement
// - Append X: at the current end. Join X: at the insertion point of the
//   item added last. Insert X at t: at t. A tween's own delay is added to
//   its placement point, and that delayed point becomes the insertion point
//   for the next join, so joins with delays chain.
// - AppendInterval(t): a pause at the end; the insertion point stays at the
//   end before the pause. PrependInterval(t) moves everything later by t.
// - AppendCallback: a call at the current end (the new insertion point).
// - The end is the latest end of anything placed; a nested sequence keeps
//   its items' times relative to where it was placed.
// - Adding to a sequence that has started or was killed is refused, and so
//   is adding a tween that already started or is nested: the tween then
//   plays on its own from the next tween update.
// Playing: the sequence starts at the next tween update; its on-start runs
// then, before any item advances. Its time scale, delay, loops and ease act
// on the whole timeline. Calls fire when the timeline passes their time.

#include <vector>

#include "engine/tween/Tween.h"

class Sequence final : public Tween {
public:
    Sequence();

    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atTime, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback cb);
    Sequence& InsertCallback(float atTime, TweenCallback cb);

    size_t itemCount() const { return items_.size(); }

protected:
    bool Apply(float from, float to, bool fireCallbacks) override;
    void LoopRestart() override;
    void RewindShown() override;

private:
    friend class Tween;
    struct Item {
        float start = 0;
        float end = 0;
        TweenPtr tween;
        TweenCallback callback;
    };
    bool CanAdd(const TweenPtr& tween, const char* op) const;
    void Place(float at, const TweenPtr& tween);
    void RewindChildren();
    void KillChildren();

    std::vector<Item> items_;
    float lastInsertion_ = 0;
    bool fresh_ = true;  // no position shown yet in this loop
    size_t doneAt_ = 0;  // calls at timeline_ with a lower index have run
};
