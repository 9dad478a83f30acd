#include "room/life/RoomCategoryTab.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/basic/ButtonComponent.h"

std::string_view RoomCategoryTabDataView::SpriteNameOf(int32_t categoryId) {
    if (categoryId < 0 || categoryId >= static_cast<int32_t>(categorySpriteNameList.size()))
        return categorySpriteNameList[0];
    return categorySpriteNameList[static_cast<size_t>(categoryId)];
}

void RoomCategoryTabDataView::Init(const MstRoomItemCategoryData& data, Action action, bool isSpecial) {
    itemCategoryData = data;
    if (SceneObject* o = objNormal.Get()) o->SetActive(!isSpecial);
    if (SceneObject* o = objSpecial.Get()) o->SetActive(isSpecial);
    shownSpriteName = std::string(isSpecial ? categorySpriteNameList[0] : SpriteNameOf(data.room_item_category_id));
    if (Text* t = (isSpecial ? txtSpecialCategoryName : txtNormalCategoryName).Get()) t->SetText(data.category_name);
    if (SpriteAtlasUV* icon = (isSpecial ? sprSpecialCategoryIcon : sprNormalCategoryIcon).Get())
        icon->setSpriteName(shownSpriteName);
    OnSelect(false);
    if (ButtonComponent* b = btnSelect.Get()) {
        Handle<RoomCategoryTabDataView> self(this);
        const int32_t id = data.room_item_category_id;
        b->BtnInit([self, action, id] {
            if (RoomCategoryTabDataView* tab = self.Get(); tab && action) action(tab, id);
        });
    }
}

void RoomCategoryTabDataView::OnSelect(bool on) {
    if (SceneObject* o = objSelectMarker.Get()) o->SetActive(on);
}

const FieldTable& RoomCategoryTabDataView::Fields() {
    static const FieldTable table = FieldTableOf<RoomCategoryTabDataView>("RoomCategoryTabDataView")
                                        .Add("objSelectMarker", &RoomCategoryTabDataView::objSelectMarker)
                                        .Add("objNormal", &RoomCategoryTabDataView::objNormal)
                                        .Add("objSpecial", &RoomCategoryTabDataView::objSpecial)
                                        .Add("txtNormalCategoryName", &RoomCategoryTabDataView::txtNormalCategoryName)
                                        .Add("txtSpecialCategoryName", &RoomCategoryTabDataView::txtSpecialCategoryName)
                                        .Add("btnSelect", &RoomCategoryTabDataView::btnSelect);
    return table;
}
