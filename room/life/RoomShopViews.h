#pragma once
// The drawn templates of the shop (RoomShopViews.cpp) and of the storage,
// sale and extension dialogs (RoomStorageViews.cpp).

class ButtonComponent;
class DataViewListComponent;
class ModalController;
class RoomItemDataView;
class SceneObject;
class ScrollRect;
class TemplateRegistry;
class Text;
class Toggle;

namespace RoomShopViews {
// The common parts of a furniture row: icon, name, description, place, size.
void ItemParts(RoomItemDataView* view, SceneObject* root, float w, float h, bool withDescription);
// A row's selection block: the check box, then minus, count and plus.
struct CountParts {
    SceneObject* block = nullptr;
    Toggle* toggle = nullptr;
    SceneObject* count = nullptr;
    ButtonComponent* minus = nullptr;
    Text* number = nullptr;
    ButtonComponent* plus = nullptr;
};
CountParts CountBlock(SceneObject* row, float w, const char* name);
// The list window of the shop and the storage: the counts along the top,
// the tab column, the rows, the mode switch and the footer with its action.
struct ListParts {
    SceneObject* window = nullptr;
    Text* entryCount = nullptr;
    Text* storageCount = nullptr;
    ButtonComponent* expand = nullptr;
    Text* money = nullptr;
    ButtonComponent* up = nullptr;
    ButtonComponent* down = nullptr;
    DataViewListComponent* tabs = nullptr;
    ScrollRect* tabScroll = nullptr;
    DataViewListComponent* rows = nullptr;
    ScrollRect* rowScroll = nullptr;
    Toggle* mode = nullptr;
    SceneObject* footer = nullptr;
    Text* selectCount = nullptr;
    Text* sum = nullptr;
    ButtonComponent* action = nullptr;
};
ListParts ListWindow(ModalController* ctrl, SceneObject* root, const char* title, const char* modeCaption,
                     const char* actionCaption);
void RegisterShop(TemplateRegistry& templates);
void RegisterStorage(TemplateRegistry& templates);
}  // namespace RoomShopViews
