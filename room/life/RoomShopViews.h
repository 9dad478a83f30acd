#pragma once
// The drawn templates of the shop (RoomShopViews.cpp) and of the storage,
// sale and extension dialogs (RoomStorageViews.cpp).

class ButtonComponent;
class RoomItemDataView;
class RoomItemListModalController;
class RoomItemListRow;
class SceneObject;
class TemplateRegistry;
class Text;
class Toggle;

namespace RoomShopViews {
// The common parts of a furniture row: icon, name, description, place, size.
void ItemParts(RoomItemDataView* view, SceneObject* root, float w, float h, bool withDescription);
// A list row's information button and its selection block (the check box,
// then minus, count and plus), wired into the row.
void RowControls(RoomItemListRow* row, SceneObject* root, float w, float h, const char* blockName);
// The list window of the shop and the storage, wired into its controller:
// the counts along the top, the tab column, the rows, the mode switch and
// the footer with its action. Answers the window.
SceneObject* ListWindow(RoomItemListModalController* ctrl, SceneObject* root, const char* title,
                        const char* modeCaption, const char* actionCaption);
void RegisterShop(TemplateRegistry& templates);
void RegisterStorage(TemplateRegistry& templates);
}  // namespace RoomShopViews
