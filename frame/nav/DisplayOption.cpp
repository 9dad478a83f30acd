/*
 * Builds an option's pre-download set, finds template paths by page or panel id, and derives a
 * panel's back button and frame rate. The set and the settings row are made on first use and then
 * cached in the option, since both depend on virtual methods that a base constructor could not
 * dispatch to the derived class. The source of the low-end-device setting is shared by all panels.
 */
#include "frame/nav/DisplayOption.h"

#include <utility>

#include "data/define/DefinePrefab.h"
#include "data/kvs/AppKvsOption.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PageController.h"
#include "frame/nav/PanelController.h"

DisplayOption::DisplayOption() { _default = {{"title", std::string()}, {"message", std::string()}}; }

DisplayOption::DisplayOption(std::string prefabPath) : DisplayOption() { _prefabPath = std::move(prefabPath); }

DisplayOption::NeedAssets& DisplayOption::needAssets() {
    if (!_needAssets) _needAssets = std::make_unique<NeedAssets>();
    return *_needAssets;
}

const std::shared_ptr<IPreDownload>& DisplayOption::preDownload() {
    if (!preDownload_) InitPreLoadBase();
    return preDownload_;
}

void DisplayOption::InitPreLoadBase() {
    if (preDownload_) return;
    // The member is set before the hooks run, so an InitPreLoad that calls preDownload() gets this
    // same set instead of starting over.
    preDownload_ = IPreDownload::Create();
    for (const std::string& path : needAssetBundlePath()) preDownload_->AddUnityAsset(path);
    InitPreLoad();
}

std::string PageDisplayOption::prefabPath() const { return DEFINE_PREFAB::GetPagePath(pageId()); }

std::string PanelDisplayOption::prefabPath() const { return DEFINE_PREFAB::GetPanelPath(panelId()); }

bool PanelDisplayOption::isDisplayBackButton() const {
    if (ITutorialState::IsTutorialRunning()) return false;
    return headerType() != headerTypeEnum::NONE;
}

PanelController* PanelDisplayOption::LoadPanelController(PageController* pageCtrl) {
    if (pageCtrl == nullptr) return nullptr;
    SceneObject* parent = isCreate2DCamera() ? pageCtrl->main2DCamera.Get() : pageCtrl->mainFreeCamera.Get();
    // A page template without camera parents still holds its panels.
    if (parent == nullptr) parent = pageCtrl->object();
    return LoadPrefabBehaviour<PanelController>(parent, false, "");
}

const std::shared_ptr<MstFrontPanelData>& PanelDisplayOption::mst() const {
    if (!_mst) _mst = MstFrontPanelData::Find(panelId());
    return _mst;
}

namespace {
// A function-local static is built on first use, so a source can be registered even during static
// initialisation.
PanelDisplayOption::LowSpecSource& LowSpecSlot() {
    static PanelDisplayOption::LowSpecSource source;
    return source;
}
}  // namespace

void PanelDisplayOption::SetLowSpecSource(LowSpecSource source) { LowSpecSlot() = std::move(source); }

int32_t PanelDisplayOption::targetFrameRate() const {
    if (!isHighFrameRate()) return FPS_DEFAULT;
    const LowSpecSource& source = LowSpecSlot();
    // An empty source falls back to the option store; the setting is asked for on each call, not
    // cached with the row.
    bool lowSpec = source ? source() : AppKvsOption::instance().isLowSpecMode();
    return lowSpec ? FPS_DEFAULT : 60;
}
