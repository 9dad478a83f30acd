#pragma once
// A unit view's speech balloon: a text shown for a while, then hidden. The
// base shows plain texts only; the player's balloon also speaks voice lines.

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"

class BattleDeckSlotInfo;
class Text;

class BattleDeckSlotBalloon : public ContentsBehaviour {
public:
    // Binds the balloon to the unit and hides it.
    virtual void Prepare(std::shared_ptr<BattleDeckSlotInfo> slotInfo);
    // Shows the text; a duration above 0 hides it after that many seconds of
    // real time (replacing a pending hide).
    virtual void SetSerifText(const std::string& serif, float duration);
    // A voice line by id; the base has no voices and does nothing.
    virtual void SetSerifId(const std::string& voiceId, float duration);
    void Hide();

    Text* txtSerif = nullptr;
    const std::shared_ptr<BattleDeckSlotInfo>& slotInfo() const { return slotInfo_; }

protected:
    void ScheduleHide(float duration);

private:
    std::shared_ptr<BattleDeckSlotInfo> slotInfo_;
    TweenPtr delayTween_;
};

class SceneObject;

// The balloon over a player unit: it leans towards the middle of the party
// (its arrow flipped on the right-hand side) and can speak a voice line.
class BattleDeckPlayerBalloon : public BattleDeckSlotBalloon {
public:
    SceneObject* balloonRoot = nullptr;
    SceneObject* balloonArrow = nullptr;
    // By slot id − 1.
    std::vector<float> balloonPositions{90, 45, 0, 0, -45, -90};

    void SetSerifText(const std::string& serif, float duration) override;
    // The character's voice line by id: played, and its words shown. A voice
    // the character lacks does nothing.
    void SetSerifId(const std::string& voiceId, float duration) override;
};
