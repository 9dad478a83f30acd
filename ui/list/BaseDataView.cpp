#include "ui/list/BaseDataView.h"

#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

namespace {
// The row is reached through a handle: a row destroyed before the tap is
// not called back.
std::function<void()> CallWithView(BaseDataView* view, BaseDataView::ViewAction callback) {
    return [self = Handle<BaseDataView>(view), callback = std::move(callback)] {
        BaseDataView* v = self.Get();
        if (v != nullptr && callback) callback(v);
    };
}
}  // namespace

void BaseDataView::InitBtn(ButtonComponent* button, ViewAction callback) {
    if (button == nullptr) return;
    button->BtnInit(CallWithView(this, std::move(callback)), ButtonComponent::Trigger::OnClick);
}

void BaseDataView::InitBtn(LongTapContents* area, ViewAction callback) {
    if (area == nullptr) return;
    area->Init(CallWithView(this, std::move(callback)));
}
