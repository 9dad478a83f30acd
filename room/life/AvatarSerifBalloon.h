#pragma once
// The drawn speech balloon of the room: a rounded white balloon with its
// arrow pointing down at the speaking character, the words inside in the
// game's font. It follows the room's balloon state (who speaks, what, shown
// or hidden) and, while shown, stays over the character as the room pans
// and zooms.

#include <string>

#include "engine/core/Handle.h"
#include "room/space/RoomIndicator.h"

class Image;
class RoomAvatarSerifIndicator;
class TemplateRegistry;
class Text;

class AvatarSerifBalloon : public RoomIndicatorBase {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomAvatarSerifIndicator";
    static void RegisterTemplate(TemplateRegistry& templates);
    // Makes the room's balloon through its indicators and has it follow the
    // state; none when the room has no indicators or no balloon template.
    static AvatarSerifBalloon* Connect(RoomIndicatorManager* indicators, RoomAvatarSerifIndicator& state);

    // ---- template parts ----
    Handle<Image> balloonImage;
    Handle<Image> arrowImage;
    Handle<Text> serifText;
    // The balloon's height around its text, read from the template.
    float balloonBaseHeight = 0;

    INDICATOR type() const override { return INDICATOR::AVATAR_SERIF; }
    bool isDisplay() const override { return isUsing_; }
    float scaleUp() const override { return 1.2f; }
    float displayMinScale() const override { return 0.8f; }
    float displayMaxScale() const override { return 2.0f; }
    void Prepare(RoomContext* context) override;

    // The part of the indicator canvas (1200 x 750, origin at its centre)
    // a person sees between the app's header and footer bars. In full-screen
    // mode the bars are gone and the whole height counts.
    float visibleHalfWidth = 600;
    float visibleTop = 292.5f;   // under the header's bar and its line
    float visibleBottom = -293;  // over the footer's bar
    float screenHalfHeight = 375;

    void Step() override;
    // Shows the state's words over its avatar, or hides the balloon.
    void Show(const RoomAvatarSerifIndicator& state);
    bool isUsing() const { return isUsing_; }
    const std::string& serif() const { return serif_; }

private:
    void Hide();
    // Follows the avatar, then slides the balloon (arrow with it) just far
    // enough to be wholly visible: a character at the back of the room
    // speaks under the header otherwise.
    void Follow();
    // Redraws the balloon picture when its size changed (the corners keep
    // their radius whatever the height).
    void FitPicture(float width, float height);

    std::string serif_;
    bool isUsing_ = false;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};
