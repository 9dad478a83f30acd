#pragma once
// The grow board of a chara: its sheets as tabs, each a board of up to 24
// panels that growth points release, one stat at a time; the release
// confirmation and effects; and the modal that releases the next sheet
// (the sheet before complete, the trust rank reached, its items and coins
// paid). The server owns the board: the screen draws what the last answer
// said and asks it to act.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tween.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "frame/sound/AppVoiceManager.h"
#include "ui/list/BaseDataView.h"
#include "ui/performer/PerformerBase.h"

class ButtonComponent;
class CharaLongDataView;
class CharaStatusDataView;
class Image;
class MstGrowboardData;
class MstGrowboardPanelData;
class MstGrowboardSheetData;
class SceneObject;
class SpriteAtlasUV;
class Text;

class GrowPanelInfo {
public:
    enum class VIEW_TYPE : int32_t { CLOSE = 1, OPEN = 2, DONE = 3 };
    GrowPanelInfo() = default;
    GrowPanelInfo(int32_t index, VIEW_TYPE viewType) : index(index), viewType(viewType) {}
    int32_t index = 0;
    VIEW_TYPE viewType = VIEW_TYPE::CLOSE;
    friend bool operator==(const GrowPanelInfo&, const GrowPanelInfo&) = default;
};

namespace GrowBoardRules {
using PanelList = std::vector<GrowPanelInfo>;

// "sheet_index" and "panel_status" of an answer's action block; none (and
// "レスポンス不足" logged) when either is missing.
struct BoardAnswer {
    int32_t sheetIndex = 0;
    PanelList panels;
};
std::optional<BoardAnswer> ReadAnswer(const AppDataPtr& answer);

// What a release changed: the panel that went OPEN → DONE (0: none), the
// panels that went CLOSE → OPEN, and whether the sheet goes on (a panel is
// still OPEN or CLOSE).
struct Diff {
    int32_t donePanelIndex = 0;
    std::vector<int32_t> openPanelIndex;
    bool isContinue = false;
};
Diff Compare(const PanelList& before, const PanelList& after);

// A completed sheet, drawn without a request: every position that holds a
// panel, DONE.
PanelList CompletedSheet(const MstGrowboardSheetData& sheet);

// The three conditions of a sheet's release and the modal's message.
struct SheetConditions {
    bool previousComplete = false;
    bool trustShort = false;
    bool itemsShort = false;
    bool coinShown = false;
    int64_t coinHeld = 0;
    int64_t coinAfter = 0;
    std::string message;
    bool enabled() const { return previousComplete && !trustShort && !itemsShort; }
};
SheetConditions Conditions(int32_t charaId, int32_t sheetIndex, const MstGrowboardSheetData& sheet);
}  // namespace GrowBoardRules

class GrowPanelDataView : public BaseDataView {
public:
    static constexpr float kSize = 92;
    using ClickAction = std::function<void(GrowPanelDataView*)>;

    // The stat's sprite, by parameter type.
    static const std::map<DEFINE_APP::COMMON::PARAMETER_TYPE, std::string> iconFileName;
    static const Color disableColor;
    static const Color enableColor;

    Handle<SpriteAtlasUV> spriteAtlasUvIcon;
    Handle<Text> txtValue;
    Handle<ButtonComponent> btnComponent;
    Handle<SceneObject> objFrame;
    Handle<SceneObject> objGrowUpEnabledFrame;
    Handle<SceneObject> openEffectGroup;
    Handle<Image> imgOpenCircle, imgOpenGlow, imgOpenHilight1, imgOpenHilight2;
    Handle<SceneObject> doneEffectGroup;
    Handle<Image> imgDoneHilight, imgDoneCircle, particleDaneFlash;

    bool isIconEnable = false;
    TweenPtr iconSelectAnimSequence;
    int32_t panelId = 0;
    int32_t index = 0;
    int32_t needGrowthPt = 0;
    std::string upValue;
    DEFINE_APP::COMMON::PARAMETER_TYPE parameterType = DEFINE_APP::COMMON::PARAMETER_TYPE::NONE;
    GrowPanelInfo::VIEW_TYPE viewType = GrowPanelInfo::VIEW_TYPE::CLOSE;

    void Init(const MstGrowboardPanelData& panel, const GrowPanelInfo& info, ClickAction onClick);
    void SetIconTextColor(bool isEnable);
    void Select(bool isActive);
    // The released cell's effect, then `end`.
    void PlayDone(std::function<void()> end);
    // A newly opened cell's effect, then `end` (may be empty).
    void PlayOpen(std::function<void()> end);

protected:
    void OnDestroyed() override;
};

class GrowBoardDataView : public BaseDataView {
public:
    std::array<Handle<GrowPanelDataView>, 25> panelDataView;

    void Init(int32_t sheetId, const GrowBoardRules::PanelList& infos, GrowPanelDataView::ClickAction onClick);
    // Algorithms of the release: the done effect, then every opened cell's
    // effect at once; `endCallBack` rides on the last one.
    void OpenAnimationStart(int32_t donePanelIndex, const std::vector<int32_t>& openPanelIndex,
                            std::function<void()> endCallBack);
};

namespace Performances {
// A board-wide effect: a banner that shows and fades, then one value on the
// completion stream.
class GrowBoardBannerPerformer : public PerformerBase {
public:
    Handle<SceneObject> animator;
    Handle<Text> txtCaption;
    Observable<Unit> Initialize();
    void OnCompleteRunAtAnimator();

protected:
    void OnDestroyed() override;

private:
    TweenPtr sequence_;
};
class ReleaseNewBoardPerformer : public GrowBoardBannerPerformer {};
class CompleteGrowBoardPerformer : public GrowBoardBannerPerformer {};
}  // namespace Performances

class CharaGrowBoardPanelController : public PanelController {
public:
    static constexpr const char* GROW_UP = "growth_up";
    static constexpr const char* growPtMaxDisplay = "999,999,999+";

    Handle<CharaLongDataView> charaLongDataView;
    Handle<CharaStatusDataView> charaStatusDataView;
    Handle<Text> txtGrowthPt;
    Handle<GrowBoardDataView> growBoardDataView;
    Handle<ButtonComponent> btnExec;
    std::vector<Handle<ButtonComponent>> tabs;
    Handle<SceneObject> tabParent;
    Handle<Text> txtParameterName;
    Handle<Text> txtParameterValue;
    Handle<Text> txtConsumGrowthPt;
    Handle<SceneObject> tabLockObj;
    Handle<SceneObject> errorObj;
    Handle<Performances::ReleaseNewBoardPerformer> releaseNewBoardPerformer;
    Handle<Performances::CompleteGrowBoardPerformer> completeGrowBoardPerformer;
    Handle<ButtonComponent> btnBack;

    int32_t charaId = 0;
    int32_t sheetIndex = 0;
    int32_t maxViewSheetIndex = 0;
    bool isNocta = false;
    Handle<GrowPanelDataView> selectPanelDataView;
    std::shared_ptr<MstGrowboardData> mstGrowboardData;
    GrowBoardRules::PanelList prepGrowPanelInfo;
    std::shared_ptr<const VoiceActionMap> voiceHash;

    void ResetView();
    void ShowSheet(int32_t index, const GrowBoardRules::PanelList& panels);
    void OnClickPanel(GrowPanelDataView* cell);
    void OnClickExec();
    void ReleasePanel();
    void OnReleasePanel(const AppDataPtr& answer);
    void OnClickTab(int32_t tab);
    void OnReleaseSheet(const AppDataPtr& answer);
    std::string TabLabel(int32_t tab) const;

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

private:
    int32_t SheetId(int32_t index) const;
    void SelectTab(int32_t tab);
    void Unlock();
    bool prepared_ = false;
    bool tabsBuilt_ = false;
    int32_t selectedTab_ = -1;
};

class CharaGrowBoardSheetReleaseModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Chara/CharaGrowBoardSheetReleaseModal";
    static std::shared_ptr<CharaGrowBoardSheetReleaseModalDisplayOption> Make(int32_t charaId, int32_t sheetIndex,
                                                                              std::shared_ptr<MstGrowboardData> board,
                                                                              std::function<void()> onRelease,
                                                                              std::function<void()> onCancel);
    int32_t charaId = 0;
    int32_t sheetIndex = 0;
    std::shared_ptr<MstGrowboardData> mstGrowboardData;

protected:
    CharaGrowBoardSheetReleaseModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CharaGrowBoardSheetReleaseModalController : public ModalController {
public:
    Handle<SceneObject> itemParent;
    Handle<SceneObject> objMoney;
    Handle<Text> txtBeforeMoney;
    Handle<Text> txtAfterMoney;
    Handle<Text> txtConditions;
    GrowBoardRules::SheetConditions conditions;

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionInstantiate() override;
    void ViewActionDidAppear() override;
};
