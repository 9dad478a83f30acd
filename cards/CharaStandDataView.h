#pragma once
// A chara's standing picture: the picture of the card that stands for the
// chara (the player's image card, or the master's default card when the
// player lacks the chara), of a given image type (1301 normal, 1302
// surprised), fitted within the view's own rectangle. The card top's
// balloon, the shell's pages and the quest cut-ins show it.

#include <cstdint>
#include <memory>

#include "data/define/DefineAppFile.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/template/TemplateRegistry.h"
#include "ui/list/BaseDataView.h"

class GameImageView;
class MstCharaData;
class RawImage;
class SceneObject;
class UserCharaData;

class CharaStandDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaStandDataView";
    using IMAGE_TYPE = DEFINE_APP::FILE::IMAGE_TYPE;

    Handle<GameImageView> standImage;  // the on-demand image
    Handle<RawImage> standPicture;     // what it draws into
    std::shared_ptr<MstCharaData> mstCharaData;
    std::shared_ptr<UserCharaData> userCharaData;  // null when the chara is not owned

    int32_t charaId() const { return charaId_; }
    // The picture's card id as last asked for (0 before any).
    int32_t cardId() const { return cardId_; }
    IMAGE_TYPE imageType() const { return imageType_; }

    // The chara's master row and, when owned, the player's record; then the
    // picture.
    void Init(int32_t charaId, IMAGE_TYPE imageType);
    // The record's image_card_id, or the master's default card without a
    // record; shows the view and loads that picture.
    void Init(IMAGE_TYPE imageType);
    // The given record's chara; a null record leaves the picture empty.
    void Init(const std::shared_ptr<UserCharaData>& record, IMAGE_TYPE imageType = IMAGE_TYPE::CARD_STAND_NORMAL);
    // That card's picture of that type, nothing else.
    void Init(IMAGE_TYPE imageType, int32_t cardId);
    void SetColor(Color color);
    // The view, its picture box and the picture at another size than the
    // template's 360 x 480, for a place that shows the stand larger.
    void SetBoxSize(float w, float h);

    static void RegisterTemplate(TemplateRegistry& templates);
    static CharaStandDataView* BuildTemplate(SceneObject* parent, float w, float h);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CharaStandDataView)

private:
    void FitPicture();
    int32_t charaId_ = 0;
    int32_t cardId_ = 0;
    IMAGE_TYPE imageType_ = IMAGE_TYPE::CARD_STAND_NORMAL;
};
