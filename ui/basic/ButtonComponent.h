#pragma once
// The push button of the whole interface. It turns the pointer events of its
// object into one action, chosen by `trigger`; gives press feedback by
// shrinking; plays a sound effect after the action; and shows a disabled
// state by multiplying the colours of everything inside it by a grey factor.
//
// One press state serves all pointers: a second finger restarts the hold
// time and the first release ends the press.

#include <any>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include <memory>
#include <string>

#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Color.h"
#include "frame/core/ContentsBehaviour.h"

class BtnOption;
class CircleOutline;
class Graphic;
class Text;

class ButtonComponent : public ContentsBehaviour,
                        public IPointerClickHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    enum class Trigger : int32_t {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        OnDoubleClick = 5
    };
    using ObjectAction = std::function<void(const std::any&)>;

    Trigger trigger = Trigger::OnClick;
    DEFINE_APP::SE_ID seId = DEFINE_APP::SE_ID::DONE;
    Handle<Text> txtName;
    std::shared_ptr<BtnOption> btnOpt;
    std::function<void()> action;
    std::any val;
    ObjectAction objectAction;
    bool isAutoTweenScale = true;
    bool isScaleForcePivotCenter = true;
    Vector2 tweenPivod{0.5f, 0.5f};
    float tweenScale = 0.95f;
    Vector3 defaultScale{0, 0, 0};
    static const Color BTN_COLOR_ACTIVE;
    static const Color BTN_COLOR_UNACTIVE;
    Color disabledColor = BTN_COLOR_UNACTIVE;
    // Recorded once, together; null until the first grey-out.
    std::unique_ptr<std::vector<std::pair<Handle<Graphic>, Color>>> originalGraphicColorDic;
    std::unique_ptr<std::vector<std::pair<Handle<CircleOutline>, Color>>> originalCircleOutlineColorDic;
    bool mHighlighted = false;
    float longTapDuration = 1.0f;
    bool isPointerDown = false;
    float isPointerDownTime = 0;

    void BtnInit(std::shared_ptr<BtnOption> option, Trigger trigger = Trigger::OnClick);
    void BtnInit(std::any value, ObjectAction callback, Trigger trigger = Trigger::OnClick);
    void BtnInit(std::function<void()> callback, Trigger trigger = Trigger::OnClick);

    virtual void Done();
    void PlaySe();

    // Greys out (disabled) or restores, then sets the enabled flag.
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return enabled(); }
    void SetGrayOut(bool isGray);
    // Takes the colours its parts show now as the ones greying starts from:
    // a reused list row that recolours its button for new data calls it
    // after un-greying the button and recolouring it.
    void RecordColors();
    void SetDisabledColor(Color c) { disabledColor = c; }
    void SetEnabledAnimation(bool enabled, float duration);
    void TweenScaleInit();
    bool IsPointerDown() const { return isPointerDown; }

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    // The settings ("trigger", "seId", "txtName", the scale tween's, the
    // grey-out colour, "longTapDuration"); callbacks, the value handed to
    // them and the pointer state are not fields.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ButtonComponent)

protected:
    void OnDisabled() override;
    void OnUpdate() override;
    void TweenScale(bool pointerDown);
    void CreateOriginalGraphicColorDic();
    // Each recorded outline's effect colour becomes its recorded one times
    // the factor.
    void TintOutlines(Color factor);
    // Scaled game time, read once per call.
    static float GameTime();
};
