#pragma once
// Display options: every navigation request is one. An option names the view
// template to load, the assets and data files to fetch before the view may
// show (its pre-download set) and the loader overlay to use meanwhile.
//
//   DisplayOption            base of all
//   PageDisplayOption        a page (its id and first panel)
//   PanelDisplayOption       a panel (its id; presentation from "m_front_panel")
//   PanelLocalDisplayOption  a panel that shows before the master tables exist
//   SceneDisplayOption       a scene (frame/core), ModalDisplayOption a modal
//
// Options are shared (std::shared_ptr): navigation compares them by identity,
// so the option object of the page on show means "this page", while a new
// object for the same page id opens the page anew.
//
// The pre-download set is made on first request (preDownload()), after the
// option is fully built, and the class's needAssetBundlePath and InitPreLoad
// run then, once; so overrides of those two see the most-derived class.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"
#include "frame/core/PrefabBehaviour.h"
#include "frame/nav/MstFrontPanelData.h"
#include "frame/nav/PreDownload.h"

class SceneObject;
class PanelController;
class PageController;

class DisplayOption : public std::enable_shared_from_this<DisplayOption> {
public:
    using NeedAssets = IPreDownload::NeedAssets;
    // The loader overlay of the request queue's Normal line.
    static constexpr int32_t LOADER_TYPE_NORMAL = 5;

    DisplayOption();
    explicit DisplayOption(std::string prefabPath);
    virtual ~DisplayOption() = default;
    DisplayOption(const DisplayOption&) = delete;
    DisplayOption& operator=(const DisplayOption&) = delete;

    std::string _prefabPath;
    // Holds "title" = "" and "message" = "", the defaults that modal options
    // merge into their own option map.
    std::map<std::string, std::any> _default;

    virtual std::string prefabPath() const { return _prefabPath; }
    virtual std::vector<std::string> needAssetBundlePath() const { return {}; }
    virtual int32_t baseLoaderType() const { return LOADER_TYPE_NORMAL; }
    virtual void InitPreLoad() {}

    // Asset bundles whose named assets the view needs; made empty on first use.
    NeedAssets& needAssets();
    bool hasNeedAssets() const { return _needAssets != nullptr && !_needAssets->empty(); }
    // The pre-download set, made (and InitPreLoadBase run) on first use.
    const std::shared_ptr<IPreDownload>& preDownload();

    // Makes the set, adds the needAssetBundlePath entries as engine-asset
    // files, then InitPreLoad. Runs once; preDownload() calls it.
    void InitPreLoadBase();

    // Loads the option's view template as a view of type T under `parent`.
    // The option must be owned by a std::shared_ptr.
    template <class T>
    T* LoadPrefabBehaviour(SceneObject* parent, bool isForceActive, const std::string& nameSufix) {
        return PrefabBehaviour::Load<T>(shared_from_this(), parent, isForceActive, nameSufix);
    }

    template <class T>
    static std::shared_ptr<T> CastDisplayOption(const std::shared_ptr<DisplayOption>& option) {
        return std::dynamic_pointer_cast<T>(option);
    }

    // Called by a view on its option when it is initialised; keeps nothing,
    // so an option never holds the view it produced.
    void SetBehaviour(PrefabBehaviour* /*view*/) {}

private:
    std::unique_ptr<NeedAssets> _needAssets;
    std::shared_ptr<IPreDownload> preDownload_;
};

class PanelDisplayOption;

class PageDisplayOption : public DisplayOption {
public:
    using PanelList = std::vector<std::shared_ptr<PanelDisplayOption>>;

    PageDisplayOption() = default;

    virtual DEFINE_APP::PAGE_ID pageId() const = 0;
    virtual std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const = 0;
    // Panels to stack on the page, first to last; none unless set.
    virtual const std::optional<PanelList>& firstPnlDispOpts() const { return _firstPnlDispOpts; }
    virtual void setFirstPnlDispOpts(std::optional<PanelList> panels) { _firstPnlDispOpts = std::move(panels); }
    virtual bool bgDotFlg() const { return DEFINE_APP::bgDotFlg; }

    // The page's entry of the page template table, else the common page.
    std::string prefabPath() const override;
    void InitPreLoad() override {}

protected:
    std::optional<PanelList> _firstPnlDispOpts;
};

class PanelDisplayOption : public DisplayOption {
public:
    enum class headerTypeEnum : int32_t { NONE = 0, DEFAULT = 1, SIMPLE = 2 };
    enum class sidebarTypeEnum : int32_t { NONE = 0, CLOSE = 1, OPEN = 2 };
    static constexpr int32_t FPS_DEFAULT = 30;

    PanelDisplayOption() = default;
    // The tree is for subclasses to read.
    explicit PanelDisplayOption(const AppDataPtr& /*param*/) {}

    virtual DEFINE_APP::PANEL_ID panelId() const = 0;
    virtual std::string panelTitle() const { return mst()->front_panel_title; }
    virtual std::string panelSubTitle() const { return mst()->front_panel_sub_title; }
    virtual std::string bgmName() const { return mst()->bgm_name; }
    virtual std::optional<std::string> voiceName() const { return mst()->voice_name; }
    virtual DEFINE_APP::BG_TYPE bgType() const { return static_cast<DEFINE_APP::BG_TYPE>(mst()->bgType()); }
    virtual headerTypeEnum headerType() const { return static_cast<headerTypeEnum>(mst()->headerType()); }
    // Hidden during the main tutorial; else shown with any header.
    virtual bool isDisplayBackButton() const;
    virtual bool isFooter() const { return mst()->isFooter(); }
    virtual sidebarTypeEnum sidebarType() const { return static_cast<sidebarTypeEnum>(mst()->sidebarType()); }
    virtual bool isCheckTutorial() const { return true; }
    virtual bool isAutoSubTutorial() const { return true; }
    virtual bool isHighFrameRate() const { return false; }
    virtual bool isCreate2DCamera() const { return true; }
    virtual std::vector<std::string> acbFileList() const { return {}; }
    // Loads the panel's template as a PanelController under the page's 2D
    // camera (isCreate2DCamera) or free camera, not forced active.
    virtual PanelController* LoadPanelController(PageController* pageCtrl);

    // The panel template table's entry; std::out_of_range when it has none.
    std::string prefabPath() const override;
    std::vector<std::string> needAssetBundlePath() const override { return {}; }
    int32_t baseLoaderType() const override { return mst()->baseLoaderType(); }
    void InitPreLoad() override {}

    // The settings row, looked up once: the table's row of the panel id, or
    // the default row (kept even if the table is loaded later).
    const std::shared_ptr<MstFrontPanelData>& mst() const;
    // 60 for high-frame-rate panels outside the low-end-device mode, else 30.
    int32_t targetFrameRate() const;

    // Where the low-end-device setting is read (the option store unless replaced).
    using LowSpecSource = std::function<bool()>;
    static void SetLowSpecSource(LowSpecSource source);

protected:
    mutable std::shared_ptr<MstFrontPanelData> _mst;
};

// For panels that must show before the master tables exist (Splash,
// Prepare): no titles, keep the music, no voice, background, header, footer
// or back button, no tutorial. Sidebar, loader, frame rate, camera and cue
// sheets stay those of PanelDisplayOption.
class PanelLocalDisplayOption : public PanelDisplayOption {
public:
    PanelLocalDisplayOption() = default;
    explicit PanelLocalDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}

    std::string panelTitle() const override { return ""; }
    std::string panelSubTitle() const override { return ""; }
    std::string bgmName() const override { return "KEEP"; }
    std::optional<std::string> voiceName() const override { return std::nullopt; }
    DEFINE_APP::BG_TYPE bgType() const override { return DEFINE_APP::BG_TYPE::NONE; }
    headerTypeEnum headerType() const override { return headerTypeEnum::NONE; }
    bool isFooter() const override { return false; }
    bool isCheckTutorial() const override { return false; }
    bool isAutoSubTutorial() const override { return false; }
    bool isDisplayBackButton() const override { return false; }
    void InitPreLoad() override {}
};
