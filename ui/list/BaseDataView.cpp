#include "ui/list/BaseDataView.h"

#include "engine/ui/Controls.h"

void BaseDataView::InitBtn(Button* button, ViewAction callback) {
    if (button == nullptr) return;
    Handle<BaseDataView> self(this);
    button->onClick.AddListener([self, callback = std::move(callback)]() {
        BaseDataView* view = self.Get();
        if (view != nullptr && callback) callback(view);
    });
}
