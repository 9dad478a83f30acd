#pragma once
// The drawn loading overlay: the view template "Prefabs/Loader/LoadingView"
// (touch blocker, grey veil, spinner, backdrop, progress views and the two
// slideshows) and the view that the request queue's overlay logic
// (LoadingController) drives. The view is made on the first show under the
// scene root, made again when a scene change took it away, and after that
// only shown and hidden.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/PrefabBehaviour.h"
#include "net/loading/LoadingController.h"

class Text;
class Image;
class Slider;
class LoadingItemView;
class LoadingCharaDataView;

// The count, percentage and total bar of a progress source, on widgets.
class LoadingProgressViewComponent : public PrefabBehaviour {
public:
    Handle<Slider> sliderTotal;
    Handle<Image> fillTotal;  // may be absent
    Handle<Text> txtPercentTotal, txtCount;
    LoadingProgressView texts;

    virtual void Init(const IAccessProgress* source) { texts.Init(source); }
    virtual void UpdateView();

protected:
    void OnUpdate() override { UpdateView(); }
};

// The overlay's own progress view: counts and dots only for two or more
// files; the dots grow one a second (".", "..", "...", then "." again).
class CustomLoadingProgressView : public LoadingProgressViewComponent {
public:
    static constexpr const char* TXT_NOW_LOADING = "データロード中";
    Handle<SceneObject> objAccessProgressWrap;
    Handle<Text> txtNowLoading;
    int32_t multiAccessMinCount = 2;
    std::string nowLoadingDotTxt;

    bool isAccessProgress() const;
    void Init(const IAccessProgress* source) override;
    void UpdateView() override;
};

class LoadingViewController : public PrefabBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Loader/LoadingView";
    Handle<SceneObject> objCollider, objGlay, objLoaing;
    std::vector<Handle<SceneObject>> loadingBg;
    std::vector<Handle<LoadingProgressViewComponent>> loadingProgressView;
    Handle<LoadingCharaDataView> loadingCharaDataView;  // may be absent
    Handle<LoadingItemView> loadingItemView;            // may be absent

    // Shows the parts, then starts the slideshows that are shown.
    void ShowParts(const LoadingParts& parts);
    void BindProgress(const IAccessProgress* source);

    // Registers the template (once per engine).
    static void RegisterTemplate();
};

class LoadingOverlayView final : public ILoadingOverlayView {
public:
    // `progress`: the source every progress view shows (the controller).
    explicit LoadingOverlayView(const IAccessProgress* progress) : progress_(progress) {}
    void SetParts(const LoadingParts& parts) override;
    void SetVisible(bool visible) override;
    LoadingViewController* view() const { return view_.Get(); }

    // The request queue's overlay for the running client: the logic with
    // this view.
    static std::shared_ptr<LoadingController> MakeOverlay();

private:
    LoadingViewController* Ensure();
    const IAccessProgress* progress_;
    Handle<LoadingViewController> view_;
    LoadingParts parts_;
};
