#include "cards/CharaStandDataView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "model/user/UserCardData.h"
#include "net/image/GameImageView.h"

void CharaStandDataView::Init(const std::shared_ptr<UserCharaData>& chara, IMAGE_TYPE imageType) {
    imageType_ = imageType;
    cardId_ = chara != nullptr ? chara->image_card_id() : 0;
    if (cardId_ <= 0) return;
    GameImageView* view = standImage.Get();
    if (view == nullptr) return;
    Handle<CharaStandDataView> self(this);
    view->LoadImage(imageType, cardId_, [self](bool ok) {
        if (CharaStandDataView* v = self.Get(); v != nullptr && ok) v->FitPicture();
    });
}

void CharaStandDataView::FitPicture() {
    RawImage* picture = standPicture.Get();
    RectLayout* frame = object()->rect();
    RectLayout* rt = picture != nullptr ? picture->rectTransform() : nullptr;
    if (rt == nullptr || frame == nullptr) return;
    const Vector2 native = rt->sizeDelta();
    const Vector2 box = frame->sizeDelta();
    if (native.x <= 0 || native.y <= 0) return;
    const float scale = std::min(box.x / native.x, box.y / native.y);
    rt->SetSizeDelta(native * scale);
}

void CharaStandDataView::SetColor(Color color) {
    if (RawImage* picture = standPicture.Get()) picture->SetColor(color);
}
