/*
 * Fills a list with one tab per room item category plus one extra tab, and moves along that
 * column. Fill gives the list a setup callback and then the records from TabData; the callback
 * turns each record into an initialised tab and hands it to the caller. A tap goes from the tab's
 * button through a busy check to the caller's choose function. No selection is remembered here:
 * Step is told which tab is selected, and the marker is switched through OnSelect.
 */
#include "room/life/RoomCategoryTab.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "model/master/room/RoomMasterTables.h"
#include "ui/basic/ButtonComponent.h"
#include "room/life/RoomShopViewKit.h"
#include "ui/list/DataViewListComponent.h"

std::string_view RoomCategoryTabDataView::SpriteNameOf(int32_t categoryId) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // five names, id 4 gives the last one and id 5 falls back to the first.
    if (categoryId < 0 || categoryId >= static_cast<int32_t>(categorySpriteNameList.size()))
        return categorySpriteNameList[0];
    return categorySpriteNameList[static_cast<size_t>(categoryId)];
}

void RoomCategoryTabDataView::Init(const MstRoomItemCategoryData& data, Action action, bool isSpecial) {
    itemCategoryData = data;
    if (SceneObject* o = objNormal.Get()) o->SetActive(!isSpecial);
    if (SceneObject* o = objSpecial.Get()) o->SetActive(isSpecial);
    // A special tab takes entry 0 whatever its id; a normal tab with id 2 gets "icon_shop_zakka".
    shownSpriteName = std::string(isSpecial ? categorySpriteNameList[0] : SpriteNameOf(data.room_item_category_id));
    if (Text* t = (isSpecial ? txtSpecialCategoryName : txtNormalCategoryName).Get()) t->SetText(data.category_name);
    if (SpriteAtlasUV* icon = (isSpecial ? sprSpecialCategoryIcon : sprNormalCategoryIcon).Get())
        icon->setSpriteName(shownSpriteName);
    // Clears the marker first: Fill calls choose after Init, so a mark set by that first choice is
    // kept.
    OnSelect(false);
    if (ButtonComponent* b = btnSelect.Get()) {
        // The button's closure holds a handle, not a raw pointer, and looks the tab up at each
        // tap.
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

namespace RoomCategoryTabs {

std::vector<MstRoomItemCategoryData> TabData(const std::string& extraName) {
    std::vector<MstRoomItemCategoryData> tabs{MstRoomItemCategoryData(0, 0, extraName)};
    for (const auto& [id, record] : *RoomMasterTables::instance().roomItemCategory())
        if (record) tabs.push_back(*record);
    // The extra tab is pushed first and the sort is stable, so it stays ahead of a master category
    // that also has sort index 0.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const auto& a, const auto& b) { return a.sort_index < b.sort_index; });
    return tabs;
}

void Fill(DataViewListComponent* list, const std::string& extraName,
          std::function<void(RoomCategoryTabDataView*)> added, RoomCategoryTabDataView::Action choose,
          std::function<bool()> isBusy) {
    if (!list) return;
    // isBusy is asked at tap time, and an empty isBusy counts as not busy. The first choice made
    // during setup calls choose directly and skips this check.
    RoomCategoryTabDataView::Action onClick = [choose, isBusy](RoomCategoryTabDataView* tab, int32_t id) {
        if (choose && !(isBusy && isBusy())) choose(tab, id);
    };
    list->InitSetting(
        RoomCategoryTabDataView::kPrefabPath, [list, added, choose, onClick](BaseDataView* view, const std::any& data) {
            auto* tab = dynamic_cast<RoomCategoryTabDataView*>(view);
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, so
            // an unexpected record is skipped.
            const auto* record = std::any_cast<MstRoomItemCategoryData>(&data);
            if (!tab || !record) return;
            const bool special =
                RoomMasterTables::instance().roomItemCategory()->Find(record->room_item_category_id) == nullptr;
            tab->Init(*record, onClick, special);
            RoomShopViewKit::FitCell(tab, list);
            tab->object()->SetActive(true);
            // Runs before the first choice, so a caller that collects its tabs here already has
            // this one when choose is called.
            if (added) added(tab);
            if (record->room_item_category_id == 0 && choose) choose(tab, 0);
        });
    list->InitData(TabData(extraName));
}

RoomCategoryTabDataView* Step(const std::vector<Handle<RoomCategoryTabDataView>>& tabs,
                              const RoomCategoryTabDataView* selected, int32_t step, int32_t* index) {
    const auto count = static_cast<int32_t>(tabs.size());
    int32_t at = -1;
    for (int32_t i = 0; i < count; ++i)
        if (tabs[static_cast<size_t>(i)].Get() == selected) at = i;
    if (at < 0) return nullptr;
    // From the last of five tabs, step 1 gives 5, beyond 4, so the result is null and *index keeps
    // its old value.
    const int32_t next = at + step;
    if (next < 0 || next > count - 1) return nullptr;
    if (index) *index = next;
    return tabs[static_cast<size_t>(next)].Get();
}

void ScrollTo(ScrollRect* column, int32_t index, int32_t count) {
    // The first tab maps to 1 and the last to 0; index 1 of 5 gives 0.75. A single tab is left out
    // because count - 1 would divide by zero.
    if (column && count > 1)
        column->SetNormalizedPosition({1, 1 - static_cast<float>(index) / static_cast<float>(count - 1)});
}

}  // namespace RoomCategoryTabs
