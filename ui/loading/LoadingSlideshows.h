#pragma once
// The loading overlay's two slideshows, shown during the long downloads of a
// new player: the item tips (a title, a body and a picture per entry, the
// picture sliding out and back in between entries) and the characters (a
// picture per character, changed behind the view's out-animation). Both
// advance by themselves every 8 seconds, by their previous and next buttons,
// and the character one by swipes; their page dots follow the entry shown.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"
#include "ui/list/LayoutUtilities.h"

class Text;

class LoadingItemView : public AutoChangeDataListView<int32_t> {
public:
    static constexpr int32_t START_INDEX = 0;
    static constexpr float SWIPE_SPEED = 0.5f;  // seconds per half slide
    static constexpr int32_t ITEM_COUNT = 12;

    std::vector<std::string> titleTexts;
    std::vector<std::string> bodyTexts;
    Handle<PageDot> pageDot;
    Handle<ButtonComponent> btnPrev, btnNext;
    Handle<GameImageView> bgImageView, gameImageView;
    Handle<RectLayout> leftItemView, centerItemView, rightItemView;
    Handle<Text> titleText, bodyText;
    Handle<RectLayout> gameImageRectTran;
    bool isSwipeProcces = false;
    SequencePtr sequence;

    void Init(bool active);
    float autoChangeTime() const override { return 8; }
    void OnPrev() override;
    void OnNext() override;
    void SetView() override;
    void OnLoadItemImage(bool success);
    // The tips' pictures, then the backdrop (fetched ahead by the downloads).
    static std::vector<std::string> GetLoaderImage();
    static std::string BgImagePath() { return "tutorial/loading/tutorial_loading_bg.jpg"; }
    bool isSliding() const { return sequence && sequence->IsPlaying(); }

    // The twelve tips: lore of the game world, in the overlay's order.
    static const std::array<std::pair<const char*, const char*>, ITEM_COUNT>& DefaultTips();

protected:
    std::string TimerKey() const override { return "LoadingItemView"; }

private:
    void Slide(RectLayout* first, RectLayout* jumpTo, int32_t step);
};

class LoadingCharaDataView : public AutoChangeDataListView<int32_t>, public IAnimationEventReceiver {
public:
    static constexpr int32_t START_INDEX = 0;
    static constexpr int32_t CHARA_COUNT = 8;

    Handle<GameImageView> gameImageView;
    Handle<ButtonComponent> btnPrev, btnNext;
    Handle<Animator> anim;  // may be absent: the picture then changes at once
    Handle<PageDot> pageDot;
    Handle<SwipeContents> swipeCard;  // may be absent
    bool isDirectionLeft = true;

    void Init(bool active);
    // Called by the out-animation once the old picture has left (and by Init).
    void AnimSetCharaView();
    void OnLoadCharaImage(bool success);
    bool isProcess() const override;
    float autoChangeTime() const override { return 8; }
    void OnPrev() override;
    void OnNext() override;
    void SetView() override;
    // The out-animation's event "AnimSetCharaView".
    bool OnAnimationEvent(const AnimationEvent& e) override;

protected:
    std::string TimerKey() const override { return "LoadingCharaDataView"; }
};
