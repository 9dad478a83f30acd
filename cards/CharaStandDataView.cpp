#include "cards/CharaStandDataView.h"

#include "engine/ui/Graphic.h"
#include "model/user/UserCardData.h"
#include "net/image/GameImageView.h"

void CharaStandDataView::Init(const std::shared_ptr<UserCharaData>& chara, IMAGE_TYPE imageType) {
    imageType_ = imageType;
    cardId_ = chara != nullptr ? chara->image_card_id() : 0;
    if (cardId_ <= 0) return;
    if (GameImageView* view = standImage.Get()) view->LoadImage(imageType, cardId_);
}

void CharaStandDataView::SetColor(Color color) {
    if (RawImage* picture = standPicture.Get()) picture->SetColor(color);
}
