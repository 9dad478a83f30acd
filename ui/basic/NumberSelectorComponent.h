#pragma once
// A bounded quantity picker: plus and minus buttons, plus and minus hold
// areas that repeat, and a number label. The label shows at most uiMaxNum.

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class ButtonComponent;
class LongPressContents;
class Text;

class NumberSelectorComponent : public ContentsBehaviour {
public:
    Handle<ButtonComponent> plusBtnComponent;
    Handle<ButtonComponent> minusBtnComponent;
    Handle<LongPressContents> plusPressComponent;
    Handle<LongPressContents> minusPressComponent;
    int32_t uiMaxNum = 9999;
    Handle<Text> numTxt;
    std::function<void(int32_t)> onValueChangedAction;

    int32_t maxNum = 0;
    int32_t minNum = 0;
    int32_t nowNum = 0;

    void InitSelector(int32_t startNum, int32_t maxNum, int32_t minNum, std::function<void(int32_t)> callback);
    void UpdateView();
    void CallFromPlusBtn();
    void CallFromMinusBtn();
    bool IsMaxNum() const { return nowNum >= maxNum; }
    bool IsMinNum() const { return minNum >= nowNum; }
    int32_t GetNowNum() const { return nowNum; }
    void SetActivePlusButton(bool active);
    void SetActiveMinusButton(bool active);

    // The buttons, press areas and label it drives and its bounds; the
    // callback is code.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(NumberSelectorComponent)

private:
    void OnValueChanged();
};
