#pragma once
// The banner carousel of the home screen (and of the quest area and news
// screens): one view per banner, repeated as often as the looping list needs
// to never show a gap, a row of position dots, arrows inside the row's
// edges. A tap follows the banner's front transition unless the screen gave
// an action of its own; taps wait while the screen is busy but not for an
// open modal.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/PrefabBehaviour.h"
#include "model/master/front/IBannerData.h"

class BannerPosition;
class ButtonComponent;
class CenterOnChildLoop;
class GameImageView;
class LayoutElement;
class RectLayout;
class Text;

class BannerDataView : public PrefabBehaviour {
public:
    Handle<ButtonComponent> btnClick;
    Handle<GameImageView> imageView;
    Handle<LayoutElement> layoutElement;
    Handle<RectLayout> objBadge, objPeriodDate;
    Handle<Text> txtPeriodDate;
    std::function<void(int32_t)> callback;
    std::shared_ptr<IBannerData> iBanner;

    void Init(std::shared_ptr<IBannerData> banner, RectLayout* mask, std::function<void(int32_t)> action);
    void OnClick();
    void SetBadge(bool show);
    // The close date when the banner has one and the m_config switch shows
    // close dates; else none.
    void SetPeriodDate();
    void SetPeriodDate(const std::string& text);
    void SuccessLoadImage(bool ok);
};

class BannerDataListView : public PrefabBehaviour {
public:
    Handle<CenterOnChildLoop> centerOnChild;
    Handle<SceneObject> parentBanner;
    std::string prefabBannerPosition;  // empty: no dots
    Handle<SceneObject> parentBannerPosition;
    Handle<RectLayout> rcMaskViewPort;
    Handle<SceneObject> AllowLeft, AllowRight;
    std::vector<Handle<BannerPosition>> bannerPosition;
    int32_t placeId = 0;
    std::vector<Handle<BannerDataView>> bannerList;
    // Seconds between automatic advances when no centring list drives the
    // row (0: none).
    float pageInterval = 0;

    // The current banners of a display place, by priority.
    void Init(int32_t place, std::function<void(int32_t)> action);
    void Init(const std::vector<std::shared_ptr<IBannerData>>& banners, std::function<void(int32_t)> action);
    void CenterChangedAction(SceneObject* centered);
    std::vector<BannerDataView*> GetBannerObj(int32_t bannerId) const;
    void SetBannerBadge();
    void SetInsideArrow();
    // The row shown one banner at a time: `step` banners on (wrapping).
    void Page(int32_t step);
    int32_t shownIndex() const { return shown_; }

protected:
    void OnUpdate() override;

private:
    void ShowOnly(int32_t index);
    int32_t count_ = 0;
    int32_t shown_ = 0;
    float untilNext_ = 0;
};

// Half the arrow's width to the nearest whole number, halves to even.
float BannerArrowInset(float arrowWidth);

void RegisterBannerTemplates();
