#pragma once
// A category tab of the shop and storage lists. The extra first tab of
// each list ("おすすめ", "NEW") has the special look and the pick-up icon.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "model/master/room/MstRoomData.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class DataViewListComponent;
class ScrollRect;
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

// What the shop's and the storage's tab columns share.
namespace RoomCategoryTabs {
// The extra tab (id 0, sort index 0, `extraName`) and the master's
// categories, by sort index.
std::vector<MstRoomItemCategoryData> TabData(const std::string& extraName);
// Fills the column: each tab chooses itself through `choose` when tapped
// while `isBusy` is false, has the special look when its id is not a master
// category, and is handed to `added` once initialised; the tab of id 0 is
// chosen at once.
void Fill(DataViewListComponent* list, const std::string& extraName,
          std::function<void(RoomCategoryTabDataView*)> added, RoomCategoryTabDataView::Action choose,
          std::function<bool()> isBusy);
// The tab `step` places from the selected one, and its index; null outside
// the column (no wrap-around).
RoomCategoryTabDataView* Step(const std::vector<Handle<RoomCategoryTabDataView>>& tabs,
                              const RoomCategoryTabDataView* selected, int32_t step, int32_t* index);
// Scrolls the column so that the tab at `index` shows.
void ScrollTo(ScrollRect* column, int32_t index, int32_t count);
}  // namespace RoomCategoryTabs
