/*
 * Runs a character's grow board screen: it asks the server for the board, draws one sheet of up to
 * 24 cells, and lets the player spend growth points on a cell or unlock a further sheet through a
 * modal. Server answers go through ReadAnswer; the controller keeps the last panel list and
 * compares it with the next one to decide which cells animate. While effects play, the input is
 * locked, and the effects' end callbacks lead on to the redraw and Unlock. Sheet numbers and cell
 * positions start at 1, while tabs start at 0. Callbacks that outlive their caller hold a Handle
 * and test it before use. The builders at the end create the object trees and fill in the handles
 * the controllers work with.
 */
#include "teams/chara/GrowBoard.h"
#include "ui/basic/DefineColor.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "teams/chara/CharaModalKit.h"
#include "data/define/DefinePrefab.h"
#include "data/define/DefineAppSound.h"
#include "data/tree/ScalarText.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/CardOptions.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/master/grow/MstGrowboardData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserHoldings.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "teams/CharaLongDataView.h"
#include "teams/chara/CharaStatusDataView.h"
#include "teams/chara/GrowBoardArt.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/DoTweenGroup.h"

namespace {

using VIEW = GrowPanelInfo::VIEW_TYPE;
using P = DEFINE_APP::COMMON::PARAMETER_TYPE;

// Gives null for a null map, a value that is not a map, or an absent key, so lookups can be
// chained and only the last result needs a test.
AppDataPtr Child(const AppDataPtr& map, const char* key) {
    return map && map->isMap() && map->ContainsKey(key) ? map->Item(key) : nullptr;
}

// Null means that the user has no record of this character; callers must test for it.
std::shared_ptr<UserCharaData> OwnedChara(int32_t charaId) {
    const auto& owned = UserDataPack::instance().chara();
    const auto it = owned.find(charaId);
    return it == owned.end() ? nullptr : it->second;
}

// An absent character, an absent sheet and a null record all count as not complete.
bool SheetComplete(int32_t charaId, int32_t sheetIndex) {
    const auto& sheets = UserDataPack::instance().growboardSheet();
    const auto byChara = sheets.find(charaId);
    if (byChara == sheets.end()) return false;
    const auto it = byChara->second.find(sheetIndex);
    return it != byChara->second.end() && it->second && it->second->is_complete();
}

// Null stands for three cases alike: the table is not there, the id has no row, or reading threw.
// Callers test the result instead of catching.
std::shared_ptr<MstGrowboardSheetData> FindSheet(int32_t sheetId) {
    try {
        auto sheets = GrowMasterTables::instance().growboardSheet();
        const auto* row = sheets ? sheets->Find(sheetId) : nullptr;
        return row ? *row : nullptr;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_growboard_sheet could not be read", e, AppDebug::LogType::Develop);
        return nullptr;
    }
}

// Replaces the first match only and returns the text unchanged when there is none, so messages are
// filled with one call per placeholder.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (const auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Changes the alpha alone and keeps the image's own red, green and blue.
void Alpha(const Handle<Image>& image, float a) {
    if (Image* i = image.Get()) {
        Color c = i->color();
        c.a = a;
        i->SetColor(c);
    }
}

// The start time counts from the beginning of the sequence, not from the previous fade, so fades
// may overlap. A missing image or tween adds nothing and leaves the timing of the others as it
// was.
void InsertFade(const SequencePtr& seq, float at, const Handle<Image>& image, float to, float duration,
                Ease ease = Ease::Linear) {
    if (Image* i = image.Get())
        if (TweenPtr t = DoTweenExtend::DoAlpha(i, to, duration)) {
            t->SetEase(ease);
            seq->Insert(at, t);
        }
}

}  // namespace

// ---- rules -----------------------------------------------------------------

namespace GrowBoardRules {

// Expects action.sheet_index and a map action.panel_status from cell position to state number. For
// example, sheet_index 2 with the entry "3": 1 gives sheetIndex 2 and one panel at position 3
// holding the state numbered 1. The result is all or nothing: a value that fails to convert
// discards the whole answer, so callers never draw half a board.
std::optional<BoardAnswer> ReadAnswer(const AppDataPtr& answer) {
    AppDataPtr action = Child(answer, "action");
    AppDataPtr index = Child(action, "sheet_index");
    AppDataPtr status = Child(action, "panel_status");
    // A missing action needs no test of its own, because Child then returns null for both of the
    // values below it.
    if (!index || !status || !status->isMap()) {
        AppDebug::Log("レスポンス不足", AppDebug::LogType::Develop);
        return std::nullopt;
    }
    BoardAnswer out;
    try {
        out.sheetIndex = AppData::ToInt(index);
        for (const AppDataItem& entry : status) {
            // Keys that are not whole numbers cannot name a cell and are passed over without
            // failing the answer.
            const auto position = ScalarText::ParseInt32(entry.key);
            if (!position) continue;
            // The number is cast as it comes. A state that the enum does not name is dealt with
            // later, in the default branch of the cell's Init.
            out.panels.emplace_back(*position, static_cast<VIEW>(AppData::ToInt(entry.value)));
        }
    } catch (const std::exception& e) {
        AppDebug::LogDropped("レスポンス不足", e, AppDebug::LogType::Develop);
        return std::nullopt;
    }
    return out;
}

// Pairs the two lists by cell index, so their order does not matter. With 5 OPEN and 6 CLOSE
// before, and 5 DONE and 6 OPEN after, the result is donePanelIndex 5 and openPanelIndex {6}.
// There is room for one released cell only; if several turned DONE, the last one in the old list
// is kept.
Diff Compare(const PanelList& before, const PanelList& after) {
    Diff diff;
    for (const GrowPanelInfo& was : before) {
        const auto now =
            std::find_if(after.begin(), after.end(), [&](const GrowPanelInfo& p) { return p.index == was.index; });
        // A cell that the new list no longer mentions counts as unchanged.
        if (now == after.end()) continue;
        if (was.viewType == VIEW::CLOSE && now->viewType == VIEW::OPEN) diff.openPanelIndex.push_back(was.index);
        if (was.viewType == VIEW::OPEN && now->viewType == VIEW::DONE) diff.donePanelIndex = was.index;
    }
    // Looks at the new list alone: one OPEN or CLOSE cell is enough to go on. An empty list gives
    // false, which the caller treats as a finished sheet.
    diff.isContinue = std::any_of(after.begin(), after.end(), [](const GrowPanelInfo& p) {
        return p.viewType == VIEW::OPEN || p.viewType == VIEW::CLOSE;
    });
    return diff;
}

// Rebuilds the cells of a finished sheet from master data, because the stored server answer
// describes a single sheet. Slot 0 is not used and an id of 0 marks a gap: ids {0, 11, 0, 13} give
// positions 1 and 3, both DONE.
PanelList CompletedSheet(const MstGrowboardSheetData& sheet) {
    PanelList list;
    const auto& ids = sheet.panelIds();
    for (size_t i = 1; i < ids.size() && i <= 24; ++i)
        if (ids[i] != 0) list.emplace_back(static_cast<int32_t>(i), VIEW::DONE);
    return list;
}

// Builds the text for the release modal together with the flags that decide its button. The first
// condition is written for every sheet, the second only when a trust rank is asked for, and the
// third only when there are costs. For sheet 3 the first line names board 2.
SheetConditions Conditions(int32_t charaId, int32_t sheetIndex, const MstGrowboardSheetData& sheet) {
    SheetConditions c;
    c.previousComplete = SheetComplete(charaId, sheetIndex - 1);
    c.message = Format("<条件1> ボード{0}のパネルを全て解放している。\n", sheetIndex - 1);
    if (sheet.need_trust_rank != 0) {
        // Stays empty when the character has no master row; the condition is still written, just
        // without a name.
        std::string name;
        if (auto charas = MasterTables::instance().chara())
            if (const auto* row = charas->Find(charaId); row && *row) name = (*row)->charaFullName();
        c.message += Replace(Replace("<条件2> {0}の親密度LVを{1}以上にする。\n", "{0}", name), "{1}",
                             std::to_string(sheet.need_trust_rank));
        const auto record = OwnedChara(charaId);
        // A character the user does not own counts as short of the rank.
        c.trustShort = !record || record->trust_rank() < sheet.need_trust_rank;
    }
    std::vector<std::shared_ptr<ItemInfoGroupSpend>> costs;
    try {
        costs = sheet.needItemInfoList();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the sheet's spend group is missing", e, AppDebug::LogType::Develop);
        // A spend group that cannot be read leaves the cost list empty, which would look like a
        // free sheet. Setting the flag keeps the two cases apart.
        c.itemsShort = true;
    }
    if (!costs.empty()) {
        c.message += "<条件3> 以下のアイテムを消費します。";
        for (const auto& cost : costs) {
            if (!cost) continue;
            const int64_t held = UserHoldings::GetUserItemCount(cost->item_type, cost->item_id);
            // Coins are also recorded as a before and after pair for their own row in the modal.
            // Holding 500 against a cost of 800 gives coinAfter -300, which the modal shows in the
            // decrease colour.
            if (cost->item_type == DEFINE_APP::ITEM_TYPE::GAME_COIN) {
                c.coinShown = true;
                c.coinHeld = held;
                c.coinAfter = held - cost->item_qty;
            }
            // Runs for coins as well as items. The flag is only ever raised here, so one cost out
            // of reach is enough, whatever comes after it.
            if (held < cost->item_qty) c.itemsShort = true;
        }
    }
    return c;
}

}  // namespace GrowBoardRules

// ---- one cell --------------------------------------------------------------

const std::map<DEFINE_APP::COMMON::PARAMETER_TYPE, std::string> GrowPanelDataView::iconFileName = {
    {P::HP, "member_panel_life"},     {P::ATTACK, "member_panel_attack"},   {P::DEFENCE, "member_panel_guard"},
    {P::SPEED, "member_panel_speed"}, {P::PASSIVE, "member_panel_support"}, {P::ACTIVE, "member_panel_battle"},
};
// Tint for icon and value while the cell is not released: byte channels 0, 111 and 107 scaled to
// the 0 to 1 range, about 0.44 green and 0.42 blue.
const Color GrowPanelDataView::disableColor{0, 111 / 255.0f, 107 / 255.0f, 1};
const Color GrowPanelDataView::enableColor = ToColor(DEFINE_APP::COLOR::white);

// Prepares the cell for one panel and can be called again whenever another sheet is drawn into the
// same cells. Cost, parameter type and value text are kept on the cell because the controller
// reads them from there when the cell is clicked.
void GrowPanelDataView::Init(const MstGrowboardPanelData& panel, const GrowPanelInfo& info, ClickAction onClick) {
    panelId = panel.panel_id;
    needGrowthPt = panel.need_growth_pt;
    index = info.index;
    viewType = info.viewType;
    // The button callback may run after the cell is gone, so it goes through a handle and not
    // through this.
    Handle<GrowPanelDataView> self(this);
    if (ButtonComponent* b = btnComponent.Get()) {
        b->SetGrayOut(false);
        b->BtnInit([self, onClick] {
            if (auto* c = self.Get(); c != nullptr && onClick) onClick(c);
        });
    }
    parameterType = panel.effect_type;
    upValue = CharaViews::UpValueText(parameterType, panel.effect_value);
    if (Text* t = txtValue.Get()) t->SetText(upValue);
    if (SpriteAtlasUV* uv = spriteAtlasUvIcon.Get()) {
        const auto name = iconFileName.find(parameterType);
        // A parameter type outside the map sets an empty name, so that the icon of the sheet drawn
        // before is not left standing.
        uv->setSpriteName(name == iconFileName.end() ? std::string() : name->second);
    }
    // Both effect groups start hidden; PlayOpen and PlayDone show them for the length of their
    // timeline.
    if (SceneObject* o = openEffectGroup.Get()) o->SetActive(false);
    if (SceneObject* o = doneEffectGroup.Get()) o->SetActive(false);
    object()->SetActive(true);
    auto frames = [this](bool shown) {
        if (SceneObject* o = objFrame.Get()) o->SetActive(shown);
        if (SceneObject* o = objGrowUpEnabledFrame.Get()) o->SetActive(shown);
    };
    // Only an OPEN cell can be pressed, and only it carries the frames. CLOSE and OPEN share the
    // dark tint, so the frames tell them apart; DONE is the one state with the white tint.
    switch (info.viewType) {
        case VIEW::CLOSE:
            if (ButtonComponent* b = btnComponent.Get()) b->SetEnabled(false);
            frames(false);
            SetIconTextColor(false);
            break;
        case VIEW::OPEN:
            if (ButtonComponent* b = btnComponent.Get()) b->SetEnabled(true);
            frames(true);
            SetIconTextColor(false);
            break;
        case VIEW::DONE:
            if (ButtonComponent* b = btnComponent.Get()) b->SetEnabled(false);
            frames(false);
            SetIconTextColor(true);
            break;
        // An unknown state leaves here, so button, frames and tint stay as they were.
        default: return;
    }
    // Has to follow the switch: Select(false) repaints the cell from isIconEnable, which the
    // chosen branch has just set through SetIconTextColor.
    Select(false);
}

// Besides painting, this stores which of the two tints applies, so that Select(false) can bring it
// back after the selection tint has painted over the icon.
void GrowPanelDataView::SetIconTextColor(bool isEnable) {
    const Color color = isEnable ? enableColor : disableColor;
    if (SpriteAtlasUV* uv = spriteAtlasUvIcon.Get()) uv->SetImageColor(color);
    if (Text* t = txtValue.Get()) t->SetColor(color);
    isIconEnable = isEnable;
}

// Starts or stops the pulsing tint that marks the chosen cell. Calling it again with true restarts
// the pulse from white.
void GrowPanelDataView::Select(bool isActive) {
    // The old loop has to go first. It never ends by itself, and it would go on writing the icon
    // colour against the new one or against the resting tint.
    if (iconSelectAnimSequence) iconSelectAnimSequence->Kill();
    iconSelectAnimSequence = nullptr;
    SpriteAtlasUV* uv = spriteAtlasUvIcon.Get();
    Image* icon = uv != nullptr ? uv->image() : nullptr;
    // The loop may have been stopped halfway to grey, so the icon is brought back to white before
    // anything else is applied.
    if (icon != nullptr) icon->SetColor(Color::white());
    if (!isActive) {
        SetIconTextColor(isIconEnable);
        return;
    }
    if (icon == nullptr) return;
    icon->SetColor(enableColor);
    // An endless tint: grey in 1 s, back to white in 1 s.
    SequencePtr seq = Tweens::CreateSequence();
    seq->Append(Tweens::DoColor(icon, Color{0.5f, 0.5f, 0.5f, 1}, 1.0f));
    seq->Append(Tweens::DoColor(icon, Color::white(), 1.0f));
    seq->SetLoops(-1);
    // Kept so that the next Select, or OnDestroyed, can stop the loop.
    iconSelectAnimSequence = seq;
}

void GrowPanelDataView::PlayDone(std::function<void()> end) {
    FrameServices::Get().audio->PlaySeName("se_main_0225");
    if (SceneObject* o = doneEffectGroup.Get()) o->SetActive(true);
    // The images keep the alpha from their last run, and the fades below start from whatever is
    // there, so both are cleared first.
    Alpha(imgDoneHilight, 0);
    Alpha(imgDoneCircle, 0);
    if (Image* p = particleDaneFlash.Get()) p->object()->SetActive(true);
    SequencePtr seq = Tweens::CreateSequence();
    InsertFade(seq, 0, imgDoneHilight, 0.6f, 0.4f);
    InsertFade(seq, 0, imgDoneCircle, 0.8f, 0.4f);
    InsertFade(seq, 0.4f, imgDoneHilight, 0, 0.3f);
    InsertFade(seq, 0.4f, imgDoneCircle, 0, 0.8f, Ease::InQuad);
    Handle<GrowPanelDataView> self(this);
    // The change of look is placed at the brightest moment. Select(false) comes before the tint
    // because it repaints the cell from the stored, still dark, setting; the white tint has to be
    // the last word.
    seq->InsertCallback(0.4f, [self] {
        GrowPanelDataView* c = self.Get();
        if (c == nullptr) return;
        if (ButtonComponent* b = c->btnComponent.Get()) b->SetEnabled(true);
        if (SceneObject* o = c->objFrame.Get()) o->SetActive(false);
        if (SceneObject* o = c->objGrowUpEnabledFrame.Get()) o->SetActive(false);
        c->Select(false);
        c->SetIconTextColor(true);
    });
    // 1.2 s is the end of the longest fade: the circle starts to go at 0.4 s and takes 0.8 s.
    seq->InsertCallback(1.2f, [self, end] {
        if (GrowPanelDataView* c = self.Get())
            if (SceneObject* o = c->doneEffectGroup.Get()) o->SetActive(false);
        // Called even when the cell is gone, because the rest of the chain hangs on it, down to
        // the Unlock that frees the screen.
        if (end) end();
    });
}

// Plays the effect for a cell that has become available, also 1.2 s long. Circle and first
// highlight both end their last fade at that point (0.8 + 0.4 and 0.6 + 0.6), which is when the
// group is hidden and the end callback runs.
void GrowPanelDataView::PlayOpen(std::function<void()> end) {
    FrameServices::Get().audio->PlaySeName("se_main_0226");
    if (SceneObject* o = openEffectGroup.Get()) o->SetActive(true);
    for (const Handle<Image>* i : {&imgOpenCircle, &imgOpenGlow, &imgOpenHilight1, &imgOpenHilight2}) Alpha(*i, 0);
    SequencePtr seq = Tweens::CreateSequence();
    InsertFade(seq, 0, imgOpenCircle, 1, 0.4f);
    InsertFade(seq, 0, imgOpenGlow, 0.9f, 0.4f);
    InsertFade(seq, 0, imgOpenHilight1, 1, 0.6f);
    InsertFade(seq, 0.2f, imgOpenHilight2, 0.7f, 0.2f);
    InsertFade(seq, 0.4f, imgOpenHilight2, 0, 0.4f);
    InsertFade(seq, 0.4f, imgOpenGlow, 0, 0.4f);
    InsertFade(seq, 0.6f, imgOpenHilight1, 0, 0.6f);
    InsertFade(seq, 0.8f, imgOpenCircle, 0, 0.4f);
    Handle<GrowPanelDataView> self(this);
    // Shows just one of the two frames, at the peak of circle and glow. The rest of the OPEN
    // state, including a button that can be pressed, comes with the cell's next Init.
    seq->InsertCallback(0.4f, [self] {
        if (GrowPanelDataView* c = self.Get())
            if (SceneObject* o = c->objGrowUpEnabledFrame.Get()) o->SetActive(true);
    });
    seq->InsertCallback(1.2f, [self, end] {
        if (GrowPanelDataView* c = self.Get())
            if (SceneObject* o = c->openEffectGroup.Get()) o->SetActive(false);
        if (end) end();
    });
}

// The selection tint loops without end, so it has to be stopped here or it would keep writing to
// an icon that is being destroyed.
void GrowPanelDataView::OnDestroyed() {
    if (iconSelectAnimSequence) iconSelectAnimSequence->Kill();
    iconSelectAnimSequence = nullptr;
    BaseDataView::OnDestroyed();
}

// ---- the board -------------------------------------------------------------

void GrowBoardDataView::Init(int32_t sheetId, const GrowBoardRules::PanelList& infos,
                             GrowPanelDataView::ClickAction onClick) {
    // The sheet's master data tells what each cell gives and costs, and infos tells its state; the
    // two are joined by position. An unknown sheet returns before anything is hidden, so the board
    // drawn earlier stays in view.
    const auto sheet = FindSheet(sheetId);
    if (!sheet) {
        AppDebug::Log("not found sheetId[" + std::to_string(sheetId) + "]", AppDebug::LogType::Develop);
        return;
    }
    // Everything is hidden first, because a cell's Init turns on only the cells the new sheet
    // uses. Without this, a sheet with fewer panels would still show cells of the previous one.
    for (const auto& cell : panelDataView)
        if (GrowPanelDataView* c = cell.Get()) c->object()->SetActive(false);
    std::vector<std::shared_ptr<MstGrowboardPanelData>> panels;
    try {
        panels = sheet->mstPanelData();
    } catch (const std::exception& e) {
        // The cells are already hidden at this point, so a sheet with a missing panel shows an
        // empty board instead of a partial one.
        AppDebug::LogDropped("a panel of sheet " + std::to_string(sheetId) + " is missing", e,
                             AppDebug::LogType::Develop);
        return;
    }
    for (const GrowPanelInfo& info : infos) {
        // The first two tests protect the cell array and the third protects the panel list. The
        // test for values below 1 also has to come before the cast, which would turn a negative
        // index into a huge one.
        if (info.index < 1 || info.index > 24 || static_cast<size_t>(info.index) >= panels.size()) continue;
        const auto& panel = panels[static_cast<size_t>(info.index)];
        GrowPanelDataView* cell = panelDataView[static_cast<size_t>(info.index)].Get();
        // A null panel is a gap in the sheet; its cell simply stays hidden.
        if (panel && cell) cell->Init(*panel, info, onClick);
    }
}

// Plays the release effect first, then all open effects together, then calls back once. With cell
// 5 released and cells 6 and 11 opened, 5 plays for 1.2 s, 6 and 11 start together after it, and
// the callback comes about 2.4 s after the start.
void GrowBoardDataView::OpenAnimationStart(int32_t donePanelIndex, const std::vector<int32_t>& openPanelIndex,
                                           std::function<void()> endCallBack) {
    Handle<GrowBoardDataView> self(this);
    auto opens = [self, openPanelIndex, endCallBack] {
        GrowBoardDataView* board = self.Get();
        // Usable cells are gathered before any effect starts, because the callback goes to the
        // last of them. Handing it to the last listed index could give it to one that is skipped,
        // and it would never run.
        std::vector<GrowPanelDataView*> cells;
        if (board != nullptr)
            for (int32_t i : openPanelIndex)
                if (i >= 1 && i <= 24)
                    if (GrowPanelDataView* c = board->panelDataView[static_cast<size_t>(i)].Get()) cells.push_back(c);
        // With nothing to open, or the board already gone, the callback still has to run; the
        // caller keeps its input locked until then.
        if (cells.empty()) {
            if (endCallBack) endCallBack();
            return;
        }
        // All open effects last equally long, so the end of the last cell's effect stands for the
        // end of them all.
        for (size_t i = 0; i < cells.size(); ++i) cells[i]->PlayOpen(i + 1 == cells.size() ? endCallBack : nullptr);
    };
    GrowPanelDataView* done = donePanelIndex >= 1 && donePanelIndex <= 24
                                  ? panelDataView[static_cast<size_t>(donePanelIndex)].Get()
                                  : nullptr;
    // No released panel in the answer: the open effects alone.
    if (done == nullptr) {
        opens();
        return;
    }
    done->PlayDone(opens);
}

// ---- board effects ---------------------------------------------------------

namespace Performances {

// Shows the banner for 1.6 s and returns a stream that fires when it is hidden again. The time is
// set by this sequence alone; nothing is asked of the banner object itself.
Observable<Unit> GrowBoardBannerPerformer::Initialize() {
    // Stops a run still in progress, whose timer would otherwise hide the new banner too early.
    if (sequence_) sequence_->Kill();
    object()->SetActive(true);
    SceneObject* banner = animator.Get();
    if (banner != nullptr) banner->SetActive(true);
    Handle<GrowBoardBannerPerformer> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    seq->InsertCallback(1.6f, [self] {
        if (auto* p = self.Get()) p->OnCompleteRunAtAnimator();
    });
    sequence_ = seq;
    // The signal comes only when the timer has run out, so a caller that subscribes straight away
    // does not miss it.
    return onComplete.AsObservable();
}

// Clears the sequence and hides the banner before notifying, so a subscriber finds the performer
// at rest and can start it again.
void GrowBoardBannerPerformer::OnCompleteRunAtAnimator() {
    sequence_ = nullptr;
    if (SceneObject* banner = animator.Get()) banner->SetActive(false);
    onComplete.OnNext(Unit{});
}

// Stops the timer so that no completion is signalled for a banner that is being taken down.
void GrowBoardBannerPerformer::OnDestroyed() {
    if (sequence_) sequence_->Kill();
    sequence_ = nullptr;
    PerformerBase::OnDestroyed();
}

}  // namespace Performances

// ---- the panel -------------------------------------------------------------

int32_t CharaGrowBoardPanelController::SheetId(int32_t index) const {
    // Turns a sheet number into a master id. Slot 0 of the list is not used, and 0 is returned for
    // no sheet: when the board is not loaded, or the number is below 1 or past the end.
    if (!mstGrowboardData || index < 1) return 0;
    const auto& ids = mstGrowboardData->sheetIds();
    return static_cast<size_t>(index) < ids.size() ? ids[static_cast<size_t>(index)] : 0;
}

// Tabs count from 0 but the labels from 1, so tab 0 reads ボード1.
std::string CharaGrowBoardPanelController::TabLabel(int32_t tab) const { return Format("ボード{0}", tab + 1); }

// On the first call the base step is held back until the server has answered, so the screen does
// not go on without a board. Once prepared, a further call only refreshes the texts and passes
// straight to the base.
void CharaGrowBoardPanelController::ViewActionPrep() {
    if (prepared_) {
        ResetView();
        PanelController::ViewActionPrep();
        return;
    }
    auto option = GetOption<CharaGrowBoardPanelDisplayOption>();
    // Without a display option the character id is 0 and there is no voice set; the rest of the
    // method still runs.
    charaId = option ? option->charaId : 0;
    voiceHash = option ? option->voiceHash : nullptr;
    if (CharaLongDataView* banner = charaLongDataView.Get()) banner->Init(charaId, nullptr, false);
    const auto record = OwnedChara(charaId);
    // Taken from the card that supplies the character's image. OnReleasePanel plays no voice when
    // it is set.
    isNocta = false;
    if (record)
        if (auto cards = MasterTables::instance().card())
            if (const auto* card = cards->Find(record->image_card_id()); card && *card) isNocta = (*card)->isNocta();
    Handle<CharaGrowBoardPanelController> self(this);
    if (ButtonComponent* b = btnExec.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->OnClickExec();
        });
    CardPanels::BindBack(this, btnBack.Get());
    // Cleared first, so a failed lookup leaves null. SheetId then gives 0 for each sheet and no
    // tabs are built.
    mstGrowboardData = nullptr;
    try {
        auto charas = MasterTables::instance().chara();
        const auto* chara = charas ? charas->Find(charaId) : nullptr;
        auto boards = GrowMasterTables::instance().growboard();
        const auto* board = chara && *chara && boards ? boards->Find((*chara)->growboard_id) : nullptr;
        if (board) mstGrowboardData = *board;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the chara's grow board could not be read", e, AppDebug::LogType::Develop);
    }
    // Fills in status and points before the request goes out, as neither depends on the answer.
    ResetView();
    AppValue params = AppValue::NewMap();
    params.map()->set("chara_id", AppValue(charaId));
    auto access = ApiAccess::Create(DEFINE_APP::API::GROWBOARD_LIST, std::move(params),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                        CharaGrowBoardPanelController* p = self.Get();
                                        if (p == nullptr) return;
                                        auto board = GrowBoardRules::ReadAnswer(answer);
                                        if (board) {
                                            // These two belong together: OnClickTab draws the
                                            // sheet numbered maxViewSheetIndex from
                                            // prepGrowPanelInfo without asking the server again.
                                            p->maxViewSheetIndex = board->sheetIndex;
                                            p->prepGrowPanelInfo = board->panels;
                                            p->ShowSheet(board->sheetIndex, board->panels);
                                        } else if (SceneObject* error = p->errorObj.Get()) {
                                            // Without a board to draw the screen says so rather
                                            // than waiting for ever.
                                            error->SetActive(true);
                                        }
                                        // Set after an unreadable answer too, so a later prep does
                                        // not repeat the request and the error object stays as the
                                        // result.
                                        p->prepared_ = true;
                                        // Named with its class to reach the base. An unqualified
                                        // call would enter this override again.
                                        p->PanelController::ViewActionPrep();
                                    });
    access->SetUserTableData("user_growboard_sheet");
    AccessMonoManager* queue = AccessMonoManager::Current();
    if (queue == nullptr) {
        AppDebug::LogError("no request queue; the grow board was not asked for", AppDebug::LogType::Develop);
        // The base step still runs so that the screen does not hang. prepared_ stays false, which
        // lets a later prep try the request again.
        PanelController::ViewActionPrep();
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

// Brings the side area back to nothing chosen and reads the points afresh from the user data. The
// release button stays off until OnClickPanel finds a cell the user can pay for.
void CharaGrowBoardPanelController::ResetView() {
    if (CharaStatusDataView* status = charaStatusDataView.Get()) status->Init(charaId);
    if (Text* t = txtGrowthPt.Get()) t->SetText(CharaViews::GrowPointText(UserDataPack::instance().param().growthPt()));
    if (Text* t = txtParameterName.Get()) t->SetText("");
    if (Text* t = txtParameterValue.Get()) {
        t->SetText("");
        t->SetColor(ToColor(DEFINE_APP::COLOR::increaseColor));
    }
    if (Text* t = txtConsumGrowthPt.Get()) t->SetText("");
    if (ButtonComponent* b = btnExec.Get()) b->SetEnabled(false);
}

// Draws one sheet with the states it is given. sheetIndex follows what is on the board, and
// OnClickTab relies on it to know which tab to go back to.
void CharaGrowBoardPanelController::ShowSheet(int32_t index, const GrowBoardRules::PanelList& panels) {
    sheetIndex = index;
    ResetView();
    Handle<CharaGrowBoardPanelController> self(this);
    if (GrowBoardDataView* board = growBoardDataView.Get())
        board->Init(SheetId(index), panels, [self](GrowPanelDataView* cell) {
            if (auto* p = self.Get()) p->OnClickPanel(cell);
        });
}

// Builds the tabs once, and only if the master board was found. It relies on the answer handled in
// ViewActionPrep, because the tab chosen at first comes from maxViewSheetIndex.
void CharaGrowBoardPanelController::ViewActionWillAppear() {
    if (!tabsBuilt_ && mstGrowboardData) {
        tabsBuilt_ = true;
        const auto& ids = mstGrowboardData->sheetIds();
        SceneObject* parent = tabParent.Get();
        Handle<CharaGrowBoardPanelController> self(this);
        int32_t n = 0;
        for (size_t i = 1; i < ids.size() && parent != nullptr; ++i) {
            // Empty slots get no tab, and n advances only for real ones, so the row has no holes:
            // ids {0, 31, 32, 0} give tabs 0 and 1 at x -420 and -270.
            if (ids[i] == 0) continue;
            ButtonComponent* tab = CardViewKit::FlatButton("Tab" + std::to_string(n), parent, -420.0f + 150.0f * n, 0,
                                                           140, 46, TabLabel(n), Color::white(), 20);
            const int32_t tabIndex = n;
            tab->BtnInit([self, tabIndex] {
                if (auto* p = self.Get()) p->OnClickTab(tabIndex);
            });
            tabs.emplace_back(tab);
            ++n;
        }
        SelectTab(maxViewSheetIndex - 1);
        // The panel is built with this cover switched on. It comes off only now that the tabs
        // exist and one of them is selected.
        if (SceneObject* lock = tabLockObj.Get()) lock->SetActive(false);
    }
    PanelController::ViewActionWillAppear();
}

// Changes the highlight only; drawing the matching board is up to the caller. A number with no tab
// leaves them all in the plain colour.
void CharaGrowBoardPanelController::SelectTab(int32_t tab) {
    selectedTab_ = tab;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (ButtonComponent* b = tabs[i].Get()) {
            const bool on = static_cast<int32_t>(i) == tab;
            if (Image* plate = b->object()->GetComponent<Image>())
                plate->SetColor(on ? ToColor(DEFINE_APP::COLOR::tabBlueColor) : Color{0.55f, 0.55f, 0.62f, 1});
        }
}

// Marks the cell and shows what it gives and costs. With 120 points and a cost of 150 the details
// still appear, but the release button stays off. Clicks are ignored while IsProcess reports work
// in progress.
void CharaGrowBoardPanelController::OnClickPanel(GrowPanelDataView* cell) {
    if (cell == nullptr || IsProcess(true, true, true)) return;
    // The old cell is released before the new one is marked. If both are the same cell, this order
    // restarts its pulse, while the reverse would leave it unmarked.
    if (GrowPanelDataView* before = selectPanelDataView.Get()) before->Select(false);
    cell->Select(true);
    const int64_t points = UserDataPack::instance().param().growthPt();
    if (ButtonComponent* b = btnExec.Get()) b->SetEnabled(points >= cell->needGrowthPt);
    const auto& names = DEFINE_APP::COMMON::parameterName();
    const auto name = names.find(cell->parameterType);
    if (Text* t = txtParameterName.Get()) t->SetText(name != names.end() ? name->second : "");
    if (Text* t = txtParameterValue.Get()) t->SetText(cell->upValue);
    if (Text* t = txtConsumGrowthPt.Get()) t->SetText("-" + CharaViews::Grouped(cell->needGrowthPt));
    // OnClickExec and ReleasePanel work from this handle, not from the texts on screen.
    selectPanelDataView = cell;
}

// Asks for confirmation only. The request is sent from ReleasePanel, which the first button calls.
void CharaGrowBoardPanelController::OnClickExec() {
    GrowPanelDataView* cell = selectPanelDataView.Get();
    if (cell == nullptr || IsProcess(true, true, true)) return;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    const auto& names = DEFINE_APP::COMMON::parameterName();
    const auto name = names.find(cell->parameterType);
    // {0} is the cost, {1} the parameter's name and {2} the value text. Each appears once, which
    // is what Replace can handle.
    std::string message = "成長ポイントを{0}消費して\nパネル「{1}{2}」を解放します。\nよろしいですか？";
    message = Replace(message, "{0}", CharaViews::Grouped(cell->needGrowthPt));
    message = Replace(message, "{1}", name != names.end() ? name->second : "");
    message = Replace(message, "{2}", cell->upValue);
    Handle<CharaGrowBoardPanelController> self(this);
    auto done = std::make_shared<ModalBtnOption>(
        "パネル解放", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            // The cell is not passed along; ReleasePanel looks up the selection again and does
            // nothing if that cell no longer exists.
            if (auto* p = self.Get()) p->ReleasePanel();
        },
        true);
    // The callback is empty because there is nothing to undo: the cell stays selected and nothing
    // has been sent.
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    modal->ShowTwoBtnModal("パネル解放確認", message, done, cancel, ModalMonoManager::ModalType::NORMAL);
}

// Sends the cell's position on the board, not its panel id, as a list with a single entry:
// position 7 becomes [7]. The sheet is not sent. The board on screen changes only when the answer
// reaches OnReleasePanel.
void CharaGrowBoardPanelController::ReleasePanel() {
    GrowPanelDataView* cell = selectPanelDataView.Get();
    if (cell == nullptr) return;
    AppValue indexes = AppValue::NewList();
    indexes.list()->push_back(AppValue(cell->index));
    AppValue params = AppValue::NewMap();
    params.map()->set("chara_id", AppValue(charaId));
    params.map()->set("panel_indexes", std::move(indexes));
    Handle<CharaGrowBoardPanelController> self(this);
    auto access = ApiAccess::Create(DEFINE_APP::API::GROWBOARD_RELEASE_PANEL, std::move(params),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                        if (auto* p = self.Get()) p->OnReleasePanel(answer);
                                    });
    access->SetUserTableData("user_chara,user_deck,user_growboard_sheet");
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue; the panel was not released", AppDebug::LogType::Develop);
}

// Takes the new board in this order: compare, lock, voice, cell effects, banner if the sheet is
// finished, redraw, unlock. An unreadable answer returns before the lock is set, so there is
// nothing to release in that case.
void CharaGrowBoardPanelController::OnReleasePanel(const AppDataPtr& answer) {
    auto board = GrowBoardRules::ReadAnswer(answer);
    if (!board) return;
    // Has to happen while prepGrowPanelInfo still holds the old states. The redraw overwrites it,
    // and after that no cell would show as changed.
    const GrowBoardRules::Diff diff = GrowBoardRules::Compare(prepGrowPanelInfo, board->panels);
    // Paired with the ProcessDecrement in Unlock, so each path from here on has to end in redraw.
    ProcessIncrement();
    if (SceneObject* lock = tabLockObj.Get()) lock->SetActive(true);
    // Three things can keep this silent: no voice set in the option, a card with isNocta set, or
    // no matching voice returned.
    if (voiceHash && !isNocta)
        if (VoiceRecordPtr voice = AppVoiceManager::Random(voiceHash.get(), GROW_UP, nullptr))
            FrameServices::Get().audio->PlayVoice(voice->cue_name);
    Handle<CharaGrowBoardPanelController> self(this);
    // A copy, because the callbacks below run after this method has returned and its local answer
    // is gone.
    const GrowBoardRules::BoardAnswer next = *board;
    // The common last step of all paths. It draws the states the server sent, keeps them as the
    // base for the next comparison, and frees the input.
    auto redraw = [self, next] {
        CharaGrowBoardPanelController* p = self.Get();
        if (p == nullptr) return;
        p->ShowSheet(next.sheetIndex, next.panels);
        p->prepGrowPanelInfo = next.panels;
        // The chosen cell has just been released, so the selection is dropped and OnClickExec does
        // nothing until another cell is picked.
        p->selectPanelDataView = Handle<GrowPanelDataView>();
        p->Unlock();
    };
    // While panels remain, the board is redrawn at once. When the last one is done, the completion
    // banner plays first and the redraw waits for its signal.
    auto afterBoard = [self, redraw, isContinue = diff.isContinue] {
        CharaGrowBoardPanelController* p = self.Get();
        if (p == nullptr) return;
        if (isContinue) {
            redraw();
            return;
        }
        AppDebug::Log("AllComplete!!!", AppDebug::LogType::Develop);
        if (auto* effect = p->completeGrowBoardPerformer.Get()) effect->Initialize().Subscribe([redraw] { redraw(); });
        else redraw();
    };
    if (GrowBoardDataView* view = growBoardDataView.Get())
        view->OpenAnimationStart(diff.donePanelIndex, diff.openPanelIndex, afterBoard);
    else afterBoard();
}

// Undoes both halves of the lock set by OnReleasePanel and OnReleaseSheet. It must run once for
// each lock, since the process count goes down on every call.
void CharaGrowBoardPanelController::Unlock() {
    ProcessDecrement();
    if (SceneObject* lock = tabLockObj.Get()) lock->SetActive(false);
}

// Has four outcomes: the sheet on show is left alone, the sheet in progress is drawn from the
// stored answer, a completed one is rebuilt from master data, and for the rest the release modal
// opens.
void CharaGrowBoardPanelController::OnClickTab(int32_t tab) {
    const int32_t s = tab + 1;
    if (s == sheetIndex) return;
    // Kept for a cancelled release. With sheet 2 on show and tab 2 pressed, s is 3 and previousTab
    // is 1; cancelling puts sheetIndex back to 2 and highlights tab 1.
    const int32_t previousTab = sheetIndex - 1;
    sheetIndex = s;
    if (IsProcess(true, true, true)) return;
    SelectTab(tab);
    if (s == maxViewSheetIndex) {
        ShowSheet(s, prepGrowPanelInfo);
        return;
    }
    // The server's answer does not cover this sheet, but none is needed: with the sheet complete,
    // each of its cells is DONE.
    if (SheetComplete(charaId, s)) {
        if (auto sheet = FindSheet(SheetId(s))) ShowSheet(s, GrowBoardRules::CompletedSheet(*sheet));
        return;
    }
    Handle<CharaGrowBoardPanelController> self(this);
    // The board itself was not redrawn for the locked sheet, so only the number and the highlight
    // have to be put back.
    auto back = [self, previousTab] {
        CharaGrowBoardPanelController* p = self.Get();
        if (p == nullptr) return;
        p->sheetIndex = previousTab + 1;
        p->SelectTab(previousTab);
    };
    // Sends the character alone, without a sheet number. Which sheet is then on show is taken from
    // the answer in OnReleaseSheet.
    auto release = [self] {
        CharaGrowBoardPanelController* p = self.Get();
        if (p == nullptr) return;
        AppValue params = AppValue::NewMap();
        params.map()->set("chara_id", AppValue(p->charaId));
        auto access = ApiAccess::Create(DEFINE_APP::API::GROWBOARD_RELEASE_SHEET, std::move(params),
                                        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                            if (auto* q = self.Get()) q->OnReleaseSheet(answer);
                                        });
        access->SetUserTableData("user_growboard_sheet,user_item");
        if (AccessMonoManager* queue = AccessMonoManager::Current())
            queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    };
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(
            CharaGrowBoardSheetReleaseModalDisplayOption::Make(charaId, s, mstGrowboardData, release, back));
}

// Unlike a panel release, the new board is drawn first and the banner plays over it; only the
// unlock waits for the banner. An unreadable answer leaves the stored state as it was.
void CharaGrowBoardPanelController::OnReleaseSheet(const AppDataPtr& answer) {
    auto board = GrowBoardRules::ReadAnswer(answer);
    if (!board) return;
    maxViewSheetIndex = board->sheetIndex;
    // Sheet numbers start at 1 and tabs at 0, hence the subtraction.
    SelectTab(board->sheetIndex - 1);
    prepGrowPanelInfo = board->panels;
    ShowSheet(board->sheetIndex, board->panels);
    AppDebug::Log("シート解放演出開始", AppDebug::LogType::Develop);
    ProcessIncrement();
    if (SceneObject* lock = tabLockObj.Get()) lock->SetActive(true);
    Handle<CharaGrowBoardPanelController> self(this);
    if (auto* effect = releaseNewBoardPerformer.Get())
        effect->Initialize().Subscribe([self] {
            if (auto* p = self.Get()) p->Unlock();
        });
    else Unlock();
}

// ---- the sheet release modal -----------------------------------------------

std::shared_ptr<CharaGrowBoardSheetReleaseModalDisplayOption> CharaGrowBoardSheetReleaseModalDisplayOption::Make(
    int32_t charaId, int32_t sheetIndex, std::shared_ptr<MstGrowboardData> board, std::function<void()> onRelease,
    std::function<void()> onCancel) {
    // Carries all that the modal needs, since its controller reads this option back. The sheet
    // number counts from 1 and goes into the title as it is: 3 gives ボード3解放.
    std::shared_ptr<CharaGrowBoardSheetReleaseModalDisplayOption> o(new CharaGrowBoardSheetReleaseModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->charaId = charaId;
    o->sheetIndex = sheetIndex;
    o->mstGrowboardData = std::move(board);
    o->SetValue(ModalController::kTitleKey, Format("ボード{0}解放", sheetIndex));
    // Wraps a plain callback into a modal button; an empty callback is allowed. The curtain gets
    // the same callback as the cancel button, so closing the modal by its backdrop puts the tab
    // back as well.
    auto make = [&o](const char* name, DEFINE_APP::SE_ID se, std::function<void()> act) {
        auto b = std::make_shared<ModalBtnOption>(
            name, se,
            [act](const std::shared_ptr<ModalDisplayOption>&) {
                if (act) act();
            },
            true);
        b->SetModalDisplayOption(o);
        return b;
    };
    (*o->action)[BTN_TYPE::DONE] = make("ボード解放", DEFINE_APP::SE_ID::DONE, std::move(onRelease));
    (*o->action)[BTN_TYPE::CANCEL] = make("キャンセル", DEFINE_APP::SE_ID::CANCEL, onCancel);
    (*o->action)[BTN_TYPE::CURTAIN] = make("キャンセル", DEFINE_APP::SE_ID::CANCEL, onCancel);
    return o;
}

// Finds the sheet's master row, works out the conditions and fills in the texts before the base
// step runs. The conditions are kept, because the button is switched only later, in
// ViewActionDidAppear.
void CharaGrowBoardSheetReleaseModalController::ViewActionInstantiate() {
    auto option = GetOption<CharaGrowBoardSheetReleaseModalDisplayOption>();
    // Hidden until the conditions report a coin cost; a sheet without one shows no coin row.
    if (SceneObject* money = objMoney.Get()) money->SetActive(false);
    std::shared_ptr<MstGrowboardSheetData> sheet;
    if (option && option->mstGrowboardData) {
        const auto& ids = option->mstGrowboardData->sheetIds();
        // Applies the same bounds as the panel's SheetId, as this controller has only the master
        // board from the option to work with.
        if (option->sheetIndex >= 1 && static_cast<size_t>(option->sheetIndex) < ids.size())
            sheet = FindSheet(ids[static_cast<size_t>(option->sheetIndex)]);
    }
    if (option && sheet) {
        conditions = GrowBoardRules::Conditions(option->charaId, option->sheetIndex, *sheet);
        if (Text* t = txtConditions.Get()) t->SetText(conditions.message);
        if (conditions.coinShown) {
            if (SceneObject* money = objMoney.Get()) money->SetActive(true);
            if (Text* t = txtBeforeMoney.Get()) t->SetText(CharaViews::Grouped(conditions.coinHeld));
            if (Text* t = txtAfterMoney.Get()) {
                t->SetText(CharaViews::Grouped(conditions.coinAfter));
                t->SetColor(conditions.coinAfter < 0 ? ToColor(DEFINE_APP::COLOR::decreaseColor)
                                                     : ToColor(DEFINE_APP::COLOR::textBlack));
            }
        }
        // One spend row per item (coins have the row above).
        if (SceneObject* parent = itemParent.Get()) {
            // Removes rows from an earlier build, so that new ones are not laid on top of them.
            parent->DestroyChildren();
            float y = 0;
            std::vector<std::shared_ptr<ItemInfoGroupSpend>> costs;
            try {
                costs = sheet->needItemInfoList();
            } catch (const std::exception&) {
                // Logged by the conditions above; the button stays off.
            }
            for (const auto& cost : costs) {
                // Coins are left out because the money row already shows them.
                if (!cost || cost->item_type == DEFINE_APP::ITEM_TYPE::GAME_COIN) continue;
                using namespace CardViewKit;
                const int64_t held = UserHoldings::GetUserItemCount(cost->item_type, cost->item_id);
                SceneObject* row = Box("SpendItemDataView", parent, 0, y, 560, 40);
                Label("Name", row, -140, 0, 280, 36, cost->item_name().value_or(""), 20, kInk, TextAnchor::MiddleLeft);
                Label("Need", row, 90, 0, 120, 36, "×" + std::to_string(cost->item_qty), 20, kInk,
                      TextAnchor::MiddleRight);
                Label("Held", row, 220, 0, 140, 36, "所持 " + std::to_string(held), 18,
                      held < cost->item_qty ? ToColor(DEFINE_APP::COLOR::decreaseColor) : kInk,
                      TextAnchor::MiddleRight);
                // Rows are 40 high and 44 apart, which leaves a gap of 4; the third row sits at y
                // -88. A skipped cost does not use up a place.
                y -= 44;
            }
        }
    } else {
        // Without an option or a sheet there is nothing to evaluate, so results from earlier are
        // cleared before ViewActionDidAppear reads them.
        conditions = GrowBoardRules::SheetConditions{};
    }
    ModalController::ViewActionInstantiate();
}

// The base step runs first, so the state taken from the conditions is the one applied last.
void CharaGrowBoardSheetReleaseModalController::ViewActionDidAppear() {
    ModalController::ViewActionDidAppear();
    SetEnableButton(BTN_TYPE::DONE, conditions.enabled());
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

// Builds one cell with its two effect groups and stores each part in the view's handles. The
// result holds no panel data; position and content are given later.
SceneObject* BuildCell(SceneObject* parent, int32_t index) {
    // Comes first because the icon below refers to this atlas by name.
    GrowBoardArt::EnsureAtlas();
    const float s = GrowPanelDataView::kSize;
    SceneObject* root = Box("GrowPanelDataView" + std::to_string(index), parent, 0, 0, s, s);
    auto* cell = root->AddComponent<GrowPanelDataView>();
    // 8 larger than the plate on both axes, which leaves a rim of 4 on each side.
    SceneObject* frame = Panel("ObjFrame", root, 0, 0, s + 8, s + 8, Color{1, 0.85f, 0.3f, 1})->object();
    cell->objFrame = frame;
    Image* plate = Panel("Plate", root, 0, 0, s, s, Color{0.8f, 0.88f, 0.87f, 1}, true);
    cell->btnComponent = plate->object()->AddComponent<ButtonComponent>();
    // A dark edge keeps both tints readable on the plate: white when
    // released, the dark teal otherwise.
    const Color edge{0.08f, 0.14f, 0.2f, 0.85f};
    SceneObject* icon = Box("SpriteAtlasUvIcon", root, 0, 12, 44, 44);
    icon->AddComponent<Image>()->SetRaycastTarget(false);
    icon->AddComponent<Outline>()->SetEffectColor(edge);
    auto* uv = icon->AddComponent<SpriteAtlasUV>();
    uv->atlasPathName = GrowBoardArt::kAtlasName;
    cell->spriteAtlasUvIcon = uv;
    cell->txtValue = Label("TxtValue", root, 0, -28, s - 6, 28, "", 18, GrowPanelDataView::disableColor);
    cell->txtValue.Get()->object()->AddComponent<Outline>()->SetEffectColor(edge);
    SceneObject* canGrow = Box("ObjGrowUpEnabledFrame", root, 0, 0, s, s);
    Panel("Top", canGrow, 0, s / 2 - 2, s, 4, Color{1, 0.6f, 0.2f, 1});
    Panel("Bottom", canGrow, 0, -s / 2 + 2, s, 4, Color{1, 0.6f, 0.2f, 1});
    cell->objGrowUpEnabledFrame = canGrow;
    SceneObject* open = Box("OpenEffectGroup", root, 0, 0, s, s);
    // The effect images are built with alpha 0, the value from which PlayOpen and PlayDone fade
    // them in.
    cell->imgOpenCircle = Panel("ImgOpenCircle", open, 0, 0, s, s, Color{1, 1, 0.7f, 0});
    cell->imgOpenGlow = Panel("ImgOpenGlow", open, 0, 0, s + 20, s + 20, Color{1, 0.9f, 0.4f, 0});
    cell->imgOpenHilight1 = Panel("ImgOpenHilight1", open, 0, 0, s, 10, Color{1, 1, 1, 0});
    cell->imgOpenHilight2 = Panel("ImgOpenHilight2", open, 0, 0, 10, s, Color{1, 1, 1, 0});
    open->SetActive(false);
    cell->openEffectGroup = open;
    SceneObject* done = Box("DoneEffectGroup", root, 0, 0, s, s);
    cell->imgDoneHilight = Panel("ImgDoneHilight", done, 0, 0, s, s, Color{1, 1, 1, 0});
    cell->imgDoneCircle = Panel("ImgDoneCircle", done, 0, 0, s + 16, s + 16, Color{0.6f, 1, 0.8f, 0});
    cell->particleDaneFlash = Panel("ParticleDaneFlash", done, 0, 0, 20, 20, Color{1, 1, 1, 0.8f});
    done->SetActive(false);
    cell->doneEffectGroup = done;
    // Stays off until the cell's Init turns it on, so positions that a sheet does not use are
    // never seen.
    root->SetActive(false);
    return root;
}

// Both banners are alike except for the component type, which the flag selects. The cast gives
// both branches one common pointer type. Only the inner banner is switched off; the root with the
// performer stays active.
Performances::GrowBoardBannerPerformer* BuildBanner(SceneObject* parent, const char* name, const char* caption,
                                                    bool release) {
    SceneObject* root = Box(name, parent, 130, -20, 640, 120);
    Performances::GrowBoardBannerPerformer* p = release
                                                    ? static_cast<Performances::GrowBoardBannerPerformer*>(
                                                          root->AddComponent<Performances::ReleaseNewBoardPerformer>())
                                                    : root->AddComponent<Performances::CompleteGrowBoardPerformer>();
    SceneObject* banner = Panel("Animator", root, 0, 0, 640, 120, Color{0.25f, 0.2f, 0.4f, 0.92f})->object();
    p->txtCaption = Label("Caption", banner, 0, 0, 620, 100, caption, 44, Color{1, 0.9f, 0.5f, 1});
    banner->SetActive(false);
    p->animator = banner;
    return p;
}

// Lays out the whole panel and hands its parts to the controller. Nothing here depends on a
// character; the texts start empty and are filled by ResetView and OnClickPanel.
SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("CharaGrowBoardPanel", parent);
    auto* ctrl = root->AddComponent<CharaGrowBoardPanelController>();
    CardPanels::Chrome chrome = CardPanels::Decorate(root);
    ctrl->btnBack = chrome.back;
    chrome.title->SetText("成長ボード");
    chrome.subtitle->SetText("成長ポイントでパネルを解放しよう");
    Engine* engine = Engine::current();
    // Left: the chara, its stats and points.
    if (engine != nullptr) {
        // Works only if the templates of these two views are registered, which RegisterTemplate
        // does first. If one cannot be made, its handle stays empty, and the controller tests for
        // that.
        if (auto* banner = engine->templates().Instantiate<CharaLongDataView>(
                std::string(DEFINE_PREFAB::PARTS::CHARA::CHARA_LONG_DATA_VIEW), root)) {
            banner->object()->rect()->SetAnchoredPosition({-500, 90});
            ctrl->charaLongDataView = banner;
        }
        if (auto* status =
                engine->templates().Instantiate<CharaStatusDataView>(CharaStatusDataView::kPrefabPath, root)) {
            status->object()->rect()->SetAnchoredPosition({-310, -150});
            status->object()->rect()->SetLocalScale({0.7f, 0.7f, 1});
            ctrl->charaStatusDataView = status;
        }
    }
    Label("PointCaption", root, -250, 190, 200, 30, "成長ポイント", 20, kInk, TextAnchor::MiddleLeft);
    ctrl->txtGrowthPt = Label("TxtGrowthPt", root, -250, 150, 220, 40, "", 30, kInk, TextAnchor::MiddleLeft);
    Label("ParamCaption", root, -250, 90, 200, 26, "解放するパネル", 18, Color{0.45f, 0.4f, 0.5f, 1},
          TextAnchor::MiddleLeft);
    ctrl->txtParameterName = Label("TxtParameterName", root, -290, 55, 140, 36, "", 24, kInk, TextAnchor::MiddleLeft);
    ctrl->txtParameterValue =
        Label("TxtParameterValue", root, -180, 55, 120, 36, "", 24, kInk, TextAnchor::MiddleRight);
    ctrl->txtConsumGrowthPt = Label("TxtConsumGrowthPt", root, -220, 15, 200, 34, "", 22,
                                    ToColor(DEFINE_APP::COLOR::decreaseColor), TextAnchor::MiddleRight);
    ctrl->btnExec = FlatButton("BtnExec", root, -330, -280, 240, 64, "解放する", kAccent, 26);
    // Right: the tabs over the board of 6 x 4 cells.
    SceneObject* tabs = Box("Tabs", root, 170, 262, 700, 50);
    ctrl->tabParent = tabs;
    SceneObject* boardBox = Box("GrowBoardDataView", root, 200, -40, 640, 440);
    Panel("Back", boardBox, 0, 0, 640, 440, Color{0.3f, 0.28f, 0.42f, 1});
    auto* board = boardBox->AddComponent<GrowBoardDataView>();
    // Counts from 1 so that the loop number is the server's cell position; slot 0 of the array is
    // left empty.
    for (int32_t i = 1; i <= 24; ++i) {
        SceneObject* cell = BuildCell(boardBox, i);
        // Fills six columns row by row from the top left, 105 apart. Cell 8 has column 1 and row
        // 1, so it sits at x -157.5, y 52.5.
        const int32_t col = (i - 1) % 6, row = (i - 1) / 6;
        cell->rect()->SetAnchoredPosition({-262.5f + 105.0f * col, 157.5f - 105.0f * row});
        board->panelDataView[static_cast<size_t>(i)] = cell->GetComponent<GrowPanelDataView>();
    }
    ctrl->growBoardDataView = board;
    // An almost invisible cover, slightly larger than the tab strip. It starts switched on and
    // stays so until the tabs have been built.
    SceneObject* lock = Box("TabLockObj", root, 170, 262, 720, 56);
    Panel("Cover", lock, 0, 0, 720, 56, Color{0, 0, 0, 0.01f}, true);
    lock->SetActive(true);
    ctrl->tabLockObj = lock;
    // Has the same place and size as the board, so the message stands where the cells would be. It
    // is turned on when the first answer cannot be read.
    SceneObject* error = Box("ErrorObj", root, 200, -40, 640, 440);
    Panel("Veil", error, 0, 0, 640, 440, Color{0.1f, 0.1f, 0.15f, 0.85f}, true);
    Label("Message", error, 0, 0, 600, 80, "成長ボードを読み込めませんでした。\n戻ってもう一度お試しください。", 24,
          Color::white());
    error->SetActive(false);
    ctrl->errorObj = error;
    // The cast has to match the flag passed to BuildBanner: true creates the release performer,
    // false the completion one.
    ctrl->releaseNewBoardPerformer = static_cast<Performances::ReleaseNewBoardPerformer*>(
        BuildBanner(root, "ReleaseNewBoardPerformer", "新しいボードが解放されました！", true));
    ctrl->completeGrowBoardPerformer = static_cast<Performances::CompleteGrowBoardPerformer*>(
        BuildBanner(root, "CompleteGrowBoardPerformer", "ボードコンプリート！", false));
    return root;
}

// Builds the release modal without any sheet data; title, conditions, coins and item rows are
// filled in when the controller is instantiated.
SceneObject* BuildSheetModal(SceneObject* parent) {
    SceneObject* root = CharaModalKit::ModalRoot("CharaGrowBoardSheetReleaseModal", parent);
    auto* ctrl = root->AddComponent<CharaGrowBoardSheetReleaseModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->greyWhenDisabled = false;
    Image* window = Panel("Window", root, 0, 0, 760, 560, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 240, 700, 56, "", 30, kInk);
    ctrl->txtTitle = title;
    Text* message = Label("TxtMessage", w, 0, 110, 680, 150, "", 21, kInk, TextAnchor::UpperLeft);
    // The condition lines contain a character name of unknown length, so the text has to wrap
    // inside its box.
    message->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    ctrl->txtConditions = message;
    SceneObject* money = Box("ObjMoney", w, 0, -20, 560, 40);
    Label("Caption", money, -180, 0, 180, 36, "コイン", 20, kInk, TextAnchor::MiddleLeft);
    ctrl->txtBeforeMoney = Label("TxtBeforeMoney", money, 20, 0, 160, 36, "", 20, kInk, TextAnchor::MiddleRight);
    Label("Arrow", money, 120, 0, 40, 36, "→", 20, kInk);
    ctrl->txtAfterMoney = Label("TxtAfterMoney", money, 210, 0, 140, 36, "", 20, kInk, TextAnchor::MiddleRight);
    money->SetActive(false);
    ctrl->objMoney = money;
    // The item rows are placed downward from here, one for each cost that is not coins.
    ctrl->itemParent = Box("ItemParent", w, 0, -70, 560, 40);
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -170, -220, 260, 64, "キャンセル", Color{0.45f, 0.45f, 0.52f, 1});
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 170, -220, 260, 64, "ボード解放", kAccent);
    // The three keys are the same ones that Make fills with actions, which gives each button here
    // its entry there.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return root;
}

}  // namespace

// Registers the two smaller views before the panel, because BuildPanel creates them from their
// templates. The tests for the panel and modal paths let this be called again without registering
// either twice.
void CharaGrowBoardPanelController::RegisterTemplate(TemplateRegistry& templates) {
    CharaLongDataView::RegisterTemplate(templates);
    CharaStatusDataView::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CHARA_GROWBOARD);
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
    if (!templates.Contains(CharaGrowBoardSheetReleaseModalDisplayOption::kPrefabPath))
        templates.Register(CharaGrowBoardSheetReleaseModalDisplayOption::kPrefabPath, BuildSheetModal);
}
