#pragma once
// The base of list rows, icons and cells: a view with helpers that bind a
// button to a callback receiving the view.

#include <functional>

#include "frame/core/PrefabBehaviour.h"

class ButtonComponent;
class LongTapContents;

class BaseDataView : public PrefabBehaviour {
public:
    using ViewAction = std::function<void(BaseDataView*)>;

    bool isSetComponent = false;

    // Binds the button's click trigger to `callback` (called with this view
    // when set); an absent button is ignored.
    void InitBtn(ButtonComponent* button, ViewAction callback);
    // The same for a long-tap area: the callback runs on a long tap.
    void InitBtn(LongTapContents* area, ViewAction callback);

    template <class Caller>
    void InitCaller(const Caller&) {
        SetComponent();
    }
    void SetComponent() { isSetComponent = true; }
};
