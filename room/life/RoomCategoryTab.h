#pragma once
// A category tab of the shop and storage lists. The extra first tab of
// each list ("おすすめ", "NEW") has the special look and the pick-up icon.

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "model/master/room/MstRoomData.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class SceneObject;
class SpriteAtlasUV;
class Text;

class RoomCategoryTabDataView : public BaseDataView {
public:
    using Action = std::function<void(RoomCategoryTabDataView*, int32_t categoryId)>;
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomCategoryTabDataView";
    static constexpr std::array<std::string_view, 5> categorySpriteNameList{
        "icon_shop_pic_up", "icon_shop_kagu", "icon_shop_zakka", "icon_shop_sousyoku", "icon_shop_naisou"};

    Handle<SceneObject> objSelectMarker;
    Handle<SceneObject> objNormal;
    Handle<SceneObject> objSpecial;
    Handle<Text> txtNormalCategoryName;
    Handle<Text> txtSpecialCategoryName;
    Handle<SpriteAtlasUV> sprNormalCategoryIcon;
    Handle<SpriteAtlasUV> sprSpecialCategoryIcon;
    Handle<ButtonComponent> btnSelect;

    MstRoomItemCategoryData itemCategoryData;
    // The sprite the tab shows (also before its atlas has loaded).
    std::string shownSpriteName;

    int32_t roomItemCategoryId() const { return itemCategoryData.room_item_category_id; }
    void Init(const MstRoomItemCategoryData& data, Action action, bool isSpecial);
    void OnSelect(bool on);
    // The icon of a normal tab; a category id outside the list shows the
    // pick-up icon rather than nothing.
    static std::string_view SpriteNameOf(int32_t categoryId);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RoomCategoryTabDataView)
};
