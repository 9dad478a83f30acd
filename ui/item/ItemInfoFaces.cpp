#include "ui/item/ItemInfoFaces.h"

#include <charconv>
#include <string>

#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "model/master/room/MstRoomData.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"

namespace ItemGroupDetailModal {
namespace {
OptionMaker& Maker() {
    // A local static is built on first use, so a maker can be installed even during the static
    // initialisation of another source file.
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
    // An empty callback keeps the earlier one, so the flag can be switched without passing the
    // callback again.
    if (callback) longTapCallback = std::move(callback);
}

void StandInCardDataView::SetEnableSelectBtn(bool enable, ViewAction callback) {
    // Flag and callback are stored before the button is looked up, so they are kept even when
    // there is no button.
    isSelectEnabled = enable;
    if (callback) selectCallback = std::move(callback);
    ButtonComponent* button = btnSelect.Get();
    if (button == nullptr) return;
    button->SetEnabled(enable);
    Handle<StandInCardDataView> self(this);
    // The handler reads the flag and callback at the press, not when it is bound, and does nothing
    // if the view is gone by then.
    button->BtnInit([self] {
        StandInCardDataView* view = self.Get();
        if (view != nullptr && view->isSelectEnabled && view->selectCallback) view->selectCallback(view);
    });
}

void StandInCharaCostumeDataView::Init(int32_t id) {
    // The id is kept even when there is no image view to load into.
    costumeId = id;
    if (GameImageView* view = imageView.Get()) view->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_COSTUME, id);
}

std::string RoomItemThumbnailView::ThumbnailFile(const MstRoomItemData& data) {
    using DEFINE_APP::FILE::IMAGE_TYPE;
    const std::string& id = data.room_item_id;
    int64_t number = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
    // Both tests are needed: "12a" parses without an error but stops before the end. Such an id,
    // an empty one or one beyond int64 is passed on as text, while "0012" goes on as the number
    // 12.
    if (ec != std::errc() || end != id.data() + id.size())
        return GameImageView::GetImageFileName(IMAGE_TYPE::ROOM_ITEM, id);
    return GameImageView::GetImageFileName(IMAGE_TYPE::ROOM_ITEM, number);
}

void RoomItemThumbnailView::Init(std::shared_ptr<const MstRoomItemData> data) {
    // Null data still reaches the image view, as an empty name.
    if (GameImageView* view = imageView.Get()) view->LoadImageNameOrHide(data ? ThumbnailFile(*data) : std::string());
}

RoomItemThumbnailView* RoomItemThumbnailView::Build(SceneObject* parent, float size) {
    SceneObject* root = SceneObject::CreateRect("RoomItemThumbnailView", parent);
    root->rect()->SetSizeDelta({size, size});
    auto* face = root->AddComponent<RoomItemThumbnailView>();
    SceneObject* picture = SceneObject::CreateRect("Thumbnail", root);
    picture->rect()->SetSizeDelta({size, size});
    auto* raw = picture->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    auto* image = picture->AddComponent<GameImageView>();
    image->targetTexture = Handle<RawImage>(raw);
    face->imageView = Handle<GameImageView>(image);
    // Both nodes start inactive, so activating the root alone does not show the picture; its own
    // node has to be activated too.
    picture->SetActive(false);
    root->SetActive(false);
    return face;
}

const FieldTable& RoomItemThumbnailView::Fields() {
    static const FieldTable table = FieldTableOf<RoomItemThumbnailView>("RoomItemThumbnailView")
                                        .Add("imageView", &RoomItemThumbnailView::imageView);
    return table;
}

const FieldTable& StandInCardDataView::Fields() {
    // Only the scene references are listed; the id, flags and callbacks arrive at run time through
    // Init and the setters.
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
