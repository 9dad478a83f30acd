#pragma once
// The home backgrounds: the view that shows one by its id, the animated
// layer of the home screen (two lines that sweep in and swing open, two
// flashing fill bars, a cover fading off the picture, the picture's endless
// slow pan, and the lines closing and opening for the zoom), and the modal
// that lets the player pick the background of a home-team slot.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/master/MstItemData.h"
#include "ui/list/BaseDataView.h"
#include "ui/performer/PerformerBase.h"

class ButtonComponent;
class CanvasGroup;
class GameImageView;
class Image;
class RectLayout;
class UserHomeBgData;

// A load callback that stretches the view's picture over its frame again
// (loading sizes the picture to its texture).
std::function<void(bool)> StretchAfterLoad(GameImageView* view);

class HomeBgDataView : public BaseDataView {
public:
    Handle<GameImageView> imageView;
    int32_t homeBgId = 0;
    // Shows the picture of the m_home_bg row; an unknown id keeps the
    // view's own picture.
    void Init(int32_t id);
};

namespace Performances {

class HomeTopBgPerformer : public PerformerBase {
public:
    Handle<RectLayout> lineRotations[2];
    Handle<RectLayout> lineTransforms[2];
    Handle<RectLayout> lineTrans;
    Handle<CanvasGroup> lineChildren[2];
    Handle<CanvasGroup> fader;
    Handle<Image> fillImages[2];
    Handle<RectLayout> bgTrans;

    DoFade fadeOut{0, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeOutCover{0, 0.15f, 0, ::Ease::OutCubic};
    DoScale scaleOut{1, 0.5f, 0, ::Ease::OutExpo};
    DoAnchorVector bgZero{{0, 0}, 15, 0, ::Ease::Linear};
    DoAnchorVector startVector{{0, 0}, 0.5f, 0, ::Ease::InExpo};
    DoRotate upAngle{56, 0.3f, 0, ::Ease::Linear};
    DoRotate downAngle{-56, 0.3f, 0, ::Ease::Linear};
    DoRotate upAngleIn{0, 0.3f, 0, ::Ease::Linear};
    DoRotate downAngleIn{0, 0.3f, 0, ::Ease::Linear};
    DoFillAmount allFill{0.5f, 0.15f, 0, ::Ease::OutCubic};
    DoFillAmount nonFill{0.37f, 0.15f, 0, ::Ease::OutCubic};
    SequencePtr fillSequence;
    SequencePtr bgSequence;
    bool isZoom = false;

    Observable<Unit> RunAnimation();
    Observable<Unit> ZoomInAnimation() { return Zoom(true); }
    Observable<Unit> ZoomOutAnimation() { return Zoom(false); }
    void FillAnimation(bool isBgAnimation);
    void BgAnimation();
    void BgLoopAnimation();
    void InitializeSettings();
    void FinalizeSettings();

protected:
    // The pan and the flash go with the home screen.
    void OnDestroyed() override;

private:
    Observable<Unit> Zoom(bool in);
};

}  // namespace Performances

// The selection list: the default backgrounds in table order, then the
// owned ones (an owned id m_home_bg lacks is left out; duplicates stay),
// sorted by id keeping the order of equal ids.
std::vector<std::shared_ptr<MstHomeBgData>> HomeBgSelectList(const std::vector<std::shared_ptr<MstHomeBgData>>& table,
                                                             const std::vector<int32_t>& ownedIds);

class HomeBgSelectModalDisplayOption : public ModalDisplayOption {
public:
    static std::shared_ptr<HomeBgSelectModalDisplayOption> Make(std::function<void(int32_t)> onSelect);
    std::function<void(int32_t)> onSelect;

protected:
    HomeBgSelectModalDisplayOption();
};

class HomeBgThumbnailDataView : public BaseDataView {
public:
    Handle<GameImageView> imageView;
    Handle<ButtonComponent> btnSelect;
    std::shared_ptr<MstHomeBgData> mstHomeBg;
    ViewAction onSelect;
    int32_t homeBgId = 0;
    void Init(int32_t id, ViewAction select);
};

class HomeBgSelectModalController : public ModalController {
public:
    Handle<SceneObject> listParent;
    std::vector<std::shared_ptr<MstHomeBgData>> homeBgList;

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    virtual void CreateBgList();
    virtual void OnSelect(BaseDataView* view);
};

void RegisterHomeBgTemplates();
