#pragma once
// A character's standing picture: the normal (1301) or surprised (1302)
// standing image of the character's image card, loaded into the view's
// picture. The cut-ins of the quest and the card pages show it.

#include <cstdint>
#include <memory>

#include "data/define/DefineAppFile.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "frame/core/ContentsBehaviour.h"

class GameImageView;
class RawImage;
class UserCharaData;

class CharaStandDataView : public ContentsBehaviour {
public:
    using IMAGE_TYPE = DEFINE_APP::FILE::IMAGE_TYPE;

    Handle<GameImageView> standImage;
    Handle<RawImage> standPicture;

    // Loads the picture of the character's image card, fitted within the
    // view's own rectangle; a character without one (or none) leaves the
    // picture empty.
    void Init(const std::shared_ptr<UserCharaData>& chara, IMAGE_TYPE imageType = IMAGE_TYPE::CARD_STAND_NORMAL);
    void SetColor(Color color);

    int32_t cardId() const { return cardId_; }
    IMAGE_TYPE imageType() const { return imageType_; }

private:
    void FitPicture();
    int32_t cardId_ = 0;
    IMAGE_TYPE imageType_ = IMAGE_TYPE::CARD_STAND_NORMAL;
};
