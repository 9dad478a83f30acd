#pragma once
// The drawn templates of the shop (RoomShopViews.cpp) and of the storage,
// sale and extension dialogs (RoomStorageViews.cpp).

class RoomItemDataView;
class SceneObject;
class TemplateRegistry;

namespace RoomShopViews {
// The common parts of a furniture row: icon, name, description, place, size.
void ItemParts(RoomItemDataView* view, SceneObject* root, float w, float h, bool withDescription);
void RegisterShop(TemplateRegistry& templates);
void RegisterStorage(TemplateRegistry& templates);
}  // namespace RoomShopViews
