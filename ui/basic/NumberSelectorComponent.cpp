/*
 * Lets the user step a number up and down between two limits. InitSelector sets the limits and
 * wires the button and the press area of each side to the same handler. A handler checks its
 * limit, changes nowNum and calls OnValueChanged, which refreshes the view and then tells the
 * caller.
 */
#include "ui/basic/NumberSelectorComponent.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"
#include "frame/modal/ModalDisplayOption.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

void NumberSelectorComponent::InitSelector(int32_t startNum, int32_t max, int32_t min,
                                           std::function<void(int32_t)> callback) {
    // The lower of the component's own cap and the caller's limit wins: with uiMaxNum 50 and max
    // 99 the limit is 50, and a startNum of 80 becomes 50.
    maxNum = std::min(uiMaxNum, max);
    minNum = min;
    nowNum = std::min(maxNum, startNum);
    onValueChangedAction = std::move(callback);
    // The callbacks hold a handle instead of this and look it up on each call, doing nothing when
    // it yields null.
    Handle<NumberSelectorComponent> self(this);
    auto plus = [self] {
        if (auto* s = self.Get()) s->CallFromPlusBtn();
    };
    auto minus = [self] {
        if (auto* s = self.Get()) s->CallFromMinusBtn();
    };
    if (auto* b = plusBtnComponent.Get()) b->BtnInit(std::make_shared<BtnOption>("", DEFINE_APP::SE_ID::DONE, plus));
    if (auto* b = minusBtnComponent.Get()) b->BtnInit(std::make_shared<BtnOption>("", DEFINE_APP::SE_ID::DONE, minus));
    if (auto* p = plusPressComponent.Get()) p->Init(plus);
    if (auto* p = minusPressComponent.Get()) p->Init(minus);
    // Shows the starting number without invoking the callback, which runs only on later steps.
    UpdateView();
}

// A side is switched off once its limit is reached: with limits 1 and 3 and the number at 3, plus
// is off and minus is on. Equal limits switch off both.
void NumberSelectorComponent::UpdateView() {
    SetActivePlusButton(nowNum < maxNum);
    SetActiveMinusButton(minNum < nowNum);
    if (auto* t = numTxt.Get()) t->SetText(std::to_string(nowNum));
}

void NumberSelectorComponent::SetActivePlusButton(bool active) {
    if (auto* b = plusBtnComponent.Get()) b->SetEnabled(active);
    if (auto* p = plusPressComponent.Get()) p->SetEnabled(active);
}

void NumberSelectorComponent::SetActiveMinusButton(bool active) {
    if (auto* b = minusBtnComponent.Get()) b->SetEnabled(active);
    if (auto* p = minusPressComponent.Get()) p->SetEnabled(active);
}

void NumberSelectorComponent::CallFromPlusBtn() {
    // Checked here as well as in the view, because two controls lead to this method and the number
    // must not pass the limit.
    if (nowNum < maxNum) {
        ++nowNum;
        OnValueChanged();
    }
}

void NumberSelectorComponent::CallFromMinusBtn() {
    if (minNum < nowNum) {
        --nowNum;
        OnValueChanged();
    }
}

void NumberSelectorComponent::OnValueChanged() {
    UpdateView();
    // Calls a copy, so the callback may run InitSelector and replace onValueChangedAction without
    // destroying the function being executed. The view is updated first, so it already shows the
    // new number by then.
    if (auto cb = onValueChangedAction) cb(nowNum);
}

const FieldTable& NumberSelectorComponent::Fields() {
    using C = NumberSelectorComponent;
    static const FieldTable table = FieldTableOf<C>("NumberSelectorComponent")
                                        .Add("plusBtnComponent", &C::plusBtnComponent)
                                        .Add("minusBtnComponent", &C::minusBtnComponent)
                                        .Add("plusPressComponent", &C::plusPressComponent)
                                        .Add("minusPressComponent", &C::minusPressComponent)
                                        .Add("uiMaxNum", &C::uiMaxNum)
                                        .Add("numTxt", &C::numTxt)
                                        .Add("maxNum", &C::maxNum)
                                        .Add("minNum", &C::minNum)
                                        .Add("nowNum", &C::nowNum);
    return table;
}
