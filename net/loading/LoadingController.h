#pragma once
// The logic of the loading overlay: which parts show for the registered
// loader types (always those of the highest type), the progress summed over
// the registered download sets, and the progress texts. The overlay's view
// (blocker, veil, spinner, backdrop, slideshows) sits behind
// ILoadingOverlayView, so the logic runs headless and in tests; the widget
// form binds it to the view template.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/access/AccessMonoManager.h"
#include "net/access/NetServices.h"

struct LoadingParts {
    bool collider = false;  // full-screen touch blocker
    bool glay = false;      // grey veil
    bool loading = false;   // spinner
    bool bg = false;        // backdrop objects
    bool chara = false;     // character slideshow
    bool item = false;      // item tips slideshow
    friend bool operator==(const LoadingParts&, const LoadingParts&) = default;
};

class ILoadingOverlayView {
public:
    virtual ~ILoadingOverlayView() = default;
    virtual void SetParts(const LoadingParts& parts) = 0;
    virtual void SetVisible(bool visible) = 0;
};

class LoadingController : public IAccessLoadingOverlay, public IAccessProgress {
public:
    using LOADER_TYPE = DEFINE_APP::ACCESS::LOADER_TYPE;

    explicit LoadingController(std::shared_ptr<ILoadingOverlayView> view = {}) : view_(std::move(view)) {}

    // The parts shown for a highest loader type.
    static LoadingParts PartsFor(int32_t highest);

    void Init(LOADER_TYPE type, IAccessProgress* keeper) override;
    void Hide(LOADER_TYPE type) override;
    void ShowLoaderView();

    int32_t totalCount() const override;
    int32_t finishCount() const override;
    float progressCurrent() const override;
    float progressTotal() const override;

    LOADER_TYPE currentLoaderType = LOADER_TYPE::None;
    const LoadingParts& parts() const { return parts_; }
    bool isVisible() const { return visible_; }
    ILoadingOverlayView* view() const { return view_.get(); }
    const std::map<LOADER_TYPE, IAccessProgress*>& loaderAccessKeeper() const { return loaderAccessKeeper_; }

private:
    void Rebuild();

    std::shared_ptr<ILoadingOverlayView> view_;
    std::map<LOADER_TYPE, IAccessProgress*> loaderAccessKeeper_;
    std::vector<IAccessProgress*> loaderAccessKeeperVals_;
    LoadingParts parts_;
    bool visible_ = false;
};

// The count and percentage texts of a progress source: "4/10" and "(35.0%)".
struct LoadingProgressView {
    std::string formatParcent = "({0:f1}%)";
    std::string formatCount = "{0}/{1}";
    const IAccessProgress* accessProgress = nullptr;

    std::string txtCount;
    std::string txtPercentTotal;
    float sliderValue = 0;

    void Init(const IAccessProgress* source) { accessProgress = source; }
    // Once per frame.
    void UpdateView();
};
