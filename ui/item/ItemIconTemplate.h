#pragma once
// The drawn item icon that lists, rewards and notices share: a framed square
// whose picture is the downloaded item image, with the furniture thumbnail
// as its furniture face.
//
// The view's contents are laid out at the item view's design size
// (ItemInfoView::DEFAULT_VIEW_SIZE) under
// its scaler node, which the view scales by `size` / 100; laying them out at
// `size` as well would shrink every icon under 100 twice.

#include "engine/core/Math.h"
#include "engine/render/Color.h"

class ItemInfoView;
class SceneObject;
class Text;

namespace ItemIconTemplate {

// Builds the icon centred at `pos` under `parent`, `size` units across.
ItemInfoView* Build(SceneObject* parent, Vector2 pos, float size, Color frameColor);

// Adds the quantity ("×3" and the like, as the view fills it) at the icon's
// lower right, white on a dark outline over the picture; for icons whose
// screen shows no quantity beside them (the login bonus days).
Text* AddQuantity(ItemInfoView* view);

// The node the view scales: faces added by higher layers go under it, laid
// out at ItemInfoView::DEFAULT_VIEW_SIZE.
SceneObject* Scaler(ItemInfoView* view);

}  // namespace ItemIconTemplate
