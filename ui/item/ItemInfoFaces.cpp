#include "ui/item/ItemInfoFaces.h"

#include <string>

#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"

namespace ItemGroupDetailModal {
namespace {
OptionMaker& Maker() {
    static OptionMaker maker;
    return maker;
}
}  // namespace

void SetOptionMaker(OptionMaker maker) { Maker() = std::move(maker); }

std::shared_ptr<ModalDisplayOption> MakeOption(int32_t itemGroupId) {
    if (Maker()) return Maker()(itemGroupId);
    return StandInItemGroupDetailModalDisplayOption::Make(itemGroupId);
}
}  // namespace ItemGroupDetailModal

StandInItemGroupDetailModalDisplayOption::StandInItemGroupDetailModalDisplayOption()
    : ModalDisplayOption(std::string(DEFINE_PREFAB::MODAL::ITEM::ITEM_GROUP_DETAIL_MODAL)) {}

std::shared_ptr<StandInItemGroupDetailModalDisplayOption> StandInItemGroupDetailModalDisplayOption::Make(
    int32_t itemGroupId) {
    std::shared_ptr<StandInItemGroupDetailModalDisplayOption> o(new StandInItemGroupDetailModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->itemGroupId = itemGroupId;
    return o;
}

void StandInCardDataView::Init(int32_t id, bool user) {
    cardId = id;
    useUserData = user;
}

void StandInCardDataView::SetActiveLv(bool active) {
    if (SceneObject* o = objLv.Get()) o->SetActive(active);
}

void StandInCardDataView::SetEnableLongTap(bool enable, ViewAction callback) {
    isLongTapEnabled = enable;
    if (callback) longTapCallback = std::move(callback);
}

void StandInCardDataView::SetEnableSelectBtn(bool enable, ViewAction callback) {
    isSelectEnabled = enable;
    if (callback) selectCallback = std::move(callback);
    ButtonComponent* button = btnSelect.Get();
    if (button == nullptr) return;
    button->SetEnabled(enable);
    Handle<StandInCardDataView> self(this);
    button->BtnInit([self] {
        StandInCardDataView* view = self.Get();
        if (view != nullptr && view->isSelectEnabled && view->selectCallback) view->selectCallback(view);
    });
}

void StandInCharaCostumeDataView::Init(int32_t id) {
    costumeId = id;
    if (GameImageView* view = imageView.Get()) view->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_COSTUME, id);
}

const FieldTable& StandInCardDataView::Fields() {
    static const FieldTable table = FieldTableOf<StandInCardDataView>("StandInCardDataView")
                                        .Add("btnSelect", &StandInCardDataView::btnSelect)
                                        .Add("objLv", &StandInCardDataView::objLv);
    return table;
}

const FieldTable& StandInCharaCostumeDataView::Fields() {
    static const FieldTable table = FieldTableOf<StandInCharaCostumeDataView>("StandInCharaCostumeDataView")
                                        .Add("imageView", &StandInCharaCostumeDataView::imageView);
    return table;
}
