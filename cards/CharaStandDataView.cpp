/*
 * Turns a chara or a card into a loaded picture scaled to the view. The Init forms run into one
 * another: the ones given an id or a record look up the chara's data, the one given just a type
 * chooses the card, and the one given a card starts the load. The size is settled later, when the
 * load's callback reaches FitPicture. Both handles must be set first, by BuildTemplate or through
 * the field table.
 */
#include "cards/CharaStandDataView.h"

#include <algorithm>
#include <string>

#include "base/AppDebug.h"

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"

namespace {

// The chara's master row; none (logged) when the row or the table is missing,
// which leaves a record's own image card to stand for it.
std::shared_ptr<MstCharaData> MasterChara(int32_t id) {
    // A null from Find and an exception both end as a null row, so callers have one case to test.
    try {
        const auto* row = MasterTables::instance().chara()->Find(id);
        return row ? *row : nullptr;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("chara " + std::to_string(id) + " has no master row", e, AppDebug::LogType::Develop);
        return nullptr;
    }
}

}  // namespace

// Both records are replaced even when nothing is found, so a reused view does not keep the
// previous chara's data.
void CharaStandDataView::Init(int32_t id, IMAGE_TYPE imageType) {
    charaId_ = id;
    mstCharaData = MasterChara(id);
    const auto& owned = UserDataPack::instance().chara();
    auto it = owned.find(id);
    userCharaData = it == owned.end() ? nullptr : it->second;
    Init(imageType);
}

void CharaStandDataView::Init(IMAGE_TYPE imageType) {
    // With image card 1205 and master default 1101, an owned chara gets 1205 and one not owned
    // gets 1101. With neither record the card stays 0 and the last Init loads nothing.
    int32_t card = 0;
    if (userCharaData) card = userCharaData->image_card_id();
    else if (mstCharaData) card = mstCharaData->default_image_card_id;
    object()->SetActive(true);
    Init(imageType, card);
}

void CharaStandDataView::Init(const std::shared_ptr<UserCharaData>& record, IMAGE_TYPE imageType) {
    imageType_ = imageType;
    if (!record) {
        cardId_ = 0;  // nothing to show
        return;
    }
    charaId_ = record->chara_id();
    mstCharaData = MasterChara(charaId_);
    userCharaData = record;
    Init(imageType);
}

// The card id is stored before the checks, so cardId() tells what was asked for, not what has
// loaded.
void CharaStandDataView::Init(IMAGE_TYPE imageType, int32_t card) {
    imageType_ = imageType;
    cardId_ = card;
    GameImageView* view = standImage.Get();
    if (card <= 0 || view == nullptr) return;
    // The load may finish after the view is gone, so the callback holds a handle and tests it
    // instead of keeping a bare pointer.
    Handle<CharaStandDataView> self(this);
    view->LoadImage(imageType, card, [self](bool ok) {
        if (CharaStandDataView* v = self.Get(); v != nullptr && ok) v->FitPicture();
    });
}

// The picture keeps its file's pixel size when loaded; it is resized to fit
// within the view's own rectangle.
void CharaStandDataView::FitPicture() {
    RawImage* picture = standPicture.Get();
    RectLayout* frame = object()->rect();
    RectLayout* rt = picture != nullptr ? picture->rectTransform() : nullptr;
    if (rt == nullptr || frame == nullptr) return;
    const Vector2 native = rt->sizeDelta();
    const Vector2 box = frame->sizeDelta();
    // Guards the divisions below against a picture without a size.
    if (native.x <= 0 || native.y <= 0) return;
    // The smaller ratio keeps the proportions and stays inside the box: a 720 x 1200 file in 360 x
    // 480 gives 0.5 and 0.4, so it is drawn at 288 x 480. A smaller file is enlarged the same way.
    const float scale = std::min(box.x / native.x, box.y / native.y);
    rt->SetSizeDelta(native * scale);
}

void CharaStandDataView::SetColor(Color color) {
    if (RawImage* picture = standPicture.Get()) picture->SetColor(color);
}

const FieldTable& CharaStandDataView::Fields() {
    static const FieldTable table = FieldTableOf<CharaStandDataView>("CharaStandDataView")
                                        .Add("standImage", &CharaStandDataView::standImage)
                                        .Add("standPicture", &CharaStandDataView::standPicture);
    return table;
}

// Call this before the picture loads: FitPicture takes the root's rectangle as its box when the
// load ends.
void CharaStandDataView::SetBoxSize(float w, float h) {
    object()->rect()->SetSizeDelta({w, h});
    if (GameImageView* image = standImage.Get()) image->object()->rect()->SetSizeDelta({w, h});
    if (RawImage* picture = standPicture.Get()) picture->object()->rect()->SetSizeDelta({w, h});
}

CharaStandDataView* CharaStandDataView::BuildTemplate(SceneObject* parent, float w, float h) {
    SceneObject* root = CardViewKit::Box("CharaStandDataView", parent, 0, 0, w, h);
    auto* view = root->AddComponent<CharaStandDataView>();
    GameImageView* image = CardViewKit::Picture("StandImage", root, 0, 0, w, h);
    view->standImage = image;
    // The loader's own target, so that fitting and tinting act on the very image the file is drawn
    // into.
    view->standPicture = image->targetTexture;
    return view;
}

void CharaStandDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath))
        templates.Register(kPrefabPath, [](SceneObject* parent) { return BuildTemplate(parent, 360, 480)->object(); });
}
