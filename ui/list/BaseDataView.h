#pragma once
// The base of list rows, icons and cells: a view with helpers that bind a
// button to a callback receiving the view.

#include <functional>

#include "frame/core/PrefabBehaviour.h"

class Button;

class BaseDataView : public PrefabBehaviour {
public:
    using ViewAction = std::function<void(BaseDataView*)>;

    bool isSetComponent = false;

    // Binds the button's click to `callback` (called with this view when
    // set); an absent button is ignored.
    void InitBtn(Button* button, ViewAction callback);

    template <class Caller>
    void InitCaller(const Caller&) {
        SetComponent();
    }
    void SetComponent() { isSetComponent = true; }
};
