/*
 * Shows home backgrounds by id, animates the background layer of the home screen and runs the
 * modal in which the player picks a background. The performer works as a chain: RunAnimation's
 * main sequence triggers FillAnimation, which triggers BgAnimation, which ends in the endless
 * BgLoopAnimation; a zoom replaces the main sequence and repeats just the flash. The modal gathers
 * its list and queues the thumbnails in prep, builds the grid in instantiate and reports a tap
 * through its display option.
 */
#include "shell/home/HomeBg.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "shell/home/HomeViews.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// A missing table, a missing row and a read that throws all end in null, so callers need a single
// check.
std::shared_ptr<MstHomeBgData> FindHomeBg(int32_t id) {
    try {
        auto table = MasterTables::instance().homeBg();
        const auto* row = table ? table->Find(id) : nullptr;
        return row != nullptr ? *row : nullptr;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_home_bg could not be read", e, AppDebug::LogType::Develop);
        return nullptr;
    }
}

}  // namespace

// The callback may run after the view is gone, so it keeps a handle and looks the view up again. A
// failed load changes nothing: backing colour and size stay.
std::function<void(bool)> StretchAfterLoad(GameImageView* view) {
    Handle<GameImageView> h(view);
    return [h](bool ok) {
        GameImageView* v = h.Get();
        RawImage* raw = v != nullptr ? v->targetTexture.Get() : nullptr;
        if (!ok || raw == nullptr) return;
        // The backing colour only stands in while nothing is loaded: it would
        // tint (or, transparent, hide) the picture.
        raw->SetColor(Color::white());
        StartupViews::Refill(raw->rectTransform());
    };
}

// The id is stored even when the row is missing, so homeBgId tells what was asked for, not what is
// on screen.
void HomeBgDataView::Init(int32_t id) {
    homeBgId = id;
    std::shared_ptr<MstHomeBgData> row = FindHomeBg(id);
    if (row == nullptr) {
        AppDebug::Log("no home background " + std::to_string(id), AppDebug::LogType::Develop);
        return;
    }
    if (GameImageView* view = imageView.Get())
        view->ImageComponent::LoadImage(row->image_path, false, StretchAfterLoad(view));
}

// ---- the performer ----

namespace Performances {

namespace {
void SetZ(RectLayout* r, float z) {
    if (r != nullptr) r->object()->transform()->SetLocalEulerAngles({0, 0, z});
}
void SetAnchor(RectLayout* r, Vector2 p) {
    if (r != nullptr) r->SetAnchoredPosition(p);
}
}  // namespace

// Start pose of the entry. The tweens are given end values only, so these are the values they
// start from; the x of 397 is also one end of the later pan.
void HomeTopBgPerformer::InitializeSettings() {
    if (RectLayout* bg = bgTrans.Get()) {
        bg->object()->transform()->SetLocalScale({2, 2, 2});
        bg->SetAnchoredPosition({397, 0});
    }
    for (auto& r : lineRotations) SetZ(r.Get(), 0);
    SetAnchor(lineTrans.Get(), {0, -1800});
    for (auto& r : lineTransforms) SetAnchor(r.Get(), {1800, 0});
    for (auto& c : lineChildren)
        if (CanvasGroup* g = c.Get()) g->SetAlpha(1);
    for (auto& f : fillImages)
        if (Image* i = f.Get()) i->SetFillAmount(nonFill.Value);
    if (CanvasGroup* f = fader.Get()) f->SetAlpha(1);
}

// Sets the open pose at once, without tweens. The angles repeat upAngle and downAngle, which
// RunAnimation and Zoom turn to, so the two places have to agree.
void HomeTopBgPerformer::FinalizeSettings() {
    if (RectLayout* bg = bgTrans.Get()) {
        bg->object()->transform()->SetLocalScale({1, 1, 1});
        bg->SetAnchoredPosition({0, 0});
    }
    SetZ(lineRotations[0].Get(), 56);
    SetZ(lineRotations[1].Get(), -56);
    SetAnchor(lineTrans.Get(), {0, 0});
    for (auto& r : lineTransforms) SetAnchor(r.Get(), {0, 0});
    for (auto& c : lineChildren)
        if (CanvasGroup* g = c.Get()) g->SetAlpha(0);
    for (auto& f : fillImages)
        if (Image* i = f.Get()) i->SetFillAmount(allFill.Value);
    if (CanvasGroup* f = fader.Get()) f->SetAlpha(0);
}

// Builds the entry and returns at once. The subject behind the result is shared with Zoom, so a
// subscriber also hears later completions unless it takes just the first.
Observable<Unit> HomeTopBgPerformer::RunAnimation() {
    KillSequence();
    Handle<HomeTopBgPerformer> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    mainSequence = seq;
    seq->OnStart([self] {
        if (HomeTopBgPerformer* p = self.Get()) p->InitializeSettings();
    });
    seq->AppendInterval(0.2f);
    if (RectLayout* t = lineTrans.Get()) seq->Append(GoAnchorVector(t, startVector));
    // A copy, so startVector keeps its zero delay: lineTrans slides first and the two lines follow
    // 0.15 s later.
    DoAnchorVector delayed = startVector;
    delayed.Delay = 0.15f;
    if (RectLayout* t = lineTransforms[1].Get()) seq->Join(GoAnchorVector(t, delayed));
    if (RectLayout* t = lineTransforms[0].Get()) seq->Join(GoAnchorVector(t, delayed));
    seq->AppendInterval(0.5f);
    seq->AppendCallback([self] {
        if (HomeTopBgPerformer* p = self.Get()) p->FillAnimation(true);
    });
    if (RectLayout* r = lineRotations[0].Get()) seq->Join(GoLocalRotateZ(r->object()->transform(), upAngle));
    if (RectLayout* r = lineRotations[1].Get()) seq->Join(GoLocalRotateZ(r->object()->transform(), downAngle));
    // The first group that exists is appended and the other joins it. Going by index would, with
    // the first handle empty, join the second fade to the turning lines instead of placing it
    // after them.
    bool first = true;
    for (auto& c : lineChildren) {
        CanvasGroup* g = c.Get();
        if (g == nullptr) continue;
        if (first) seq->Append(GoFade(g, fadeOut));
        else seq->Join(GoFade(g, fadeOut));
        first = false;
    }
    seq->OnComplete([self] {
        if (HomeTopBgPerformer* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
    return onComplete.AsObservable();
}

// Raises the bars to 0.5 in 0.15 s and lets them fall back to 0.37 in the same time. A flash still
// running is killed first, so two sequences do not drive the same bars. Zoom passes false, which
// leaves the picture alone.
void HomeTopBgPerformer::FillAnimation(bool isBgAnimation) {
    if (fillSequence) fillSequence->Kill();
    Handle<HomeTopBgPerformer> self(this);
    fillSequence = Tweens::CreateSequence();
    for (auto& f : fillImages)
        if (Image* i = f.Get()) fillSequence->Join(GoFillAmount(i, allFill));
    // Placed at 0.15 s, when the bars are full, so the reveal begins at the peak of the flash and
    // not at its end at 0.3 s.
    if (isBgAnimation)
        fillSequence->InsertCallback(allFill.Duration, [self] {
            if (HomeTopBgPerformer* p = self.Get()) p->BgAnimation();
        });
    bool first = true;
    for (auto& f : fillImages) {
        Image* i = f.Get();
        if (i == nullptr) continue;
        if (first) fillSequence->Append(GoFillAmount(i, nonFill));
        else fillSequence->Join(GoFillAmount(i, nonFill));
        first = false;
    }
}

// Fades the cover in 0.15 s while the picture shrinks from scale 2 to 1 over 0.5 s; the pan starts
// after the longer of the two.
void HomeTopBgPerformer::BgAnimation() {
    if (bgSequence) bgSequence->Kill();
    Handle<HomeTopBgPerformer> self(this);
    bgSequence = Tweens::CreateSequence();
    if (CanvasGroup* f = fader.Get()) bgSequence->Append(GoFade(f, fadeOutCover));
    if (RectLayout* bg = bgTrans.Get()) bgSequence->Join(GoScale(bg->object()->transform(), scaleOut));
    bgSequence->OnComplete([self] {
        if (HomeTopBgPerformer* p = self.Get()) p->BgLoopAnimation();
    });
}

// Reuses bgSequence, so one field covers both reveal and pan when they must be killed. The picture
// glides from x 397 to 0 in 15 s and back in another 15 s, and -1 repeats this without end.
void HomeTopBgPerformer::BgLoopAnimation() {
    if (bgSequence) bgSequence->Kill();
    bgSequence = Tweens::CreateSequence();
    if (RectLayout* bg = bgTrans.Get()) bgSequence->Append(GoAnchorVector(bg, bgZero));
    bgSequence->SetLoops(-1, LoopType::Yoyo);
}

// Closing turns both lines to 0, opening returns them to 56 and -56. The pan in bgSequence is not
// touched and goes on behind the zoom.
Observable<Unit> HomeTopBgPerformer::Zoom(bool in) {
    KillSequence();
    Handle<HomeTopBgPerformer> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    mainSequence = seq;
    seq->AppendCallback([self] {
        if (HomeTopBgPerformer* p = self.Get()) p->FillAnimation(false);
    });
    const DoRotate& line0 = in ? downAngleIn : upAngle;
    const DoRotate& line1 = in ? upAngleIn : downAngle;
    if (RectLayout* r = lineRotations[0].Get()) seq->Join(GoLocalRotateZ(r->object()->transform(), line0));
    if (RectLayout* r = lineRotations[1].Get()) seq->Join(GoLocalRotateZ(r->object()->transform(), line1));
    // isZoom changes when the turn has finished, just before subscribers are told; during the 0.3
    // s it still gives the old state.
    seq->OnComplete([self, in] {
        HomeTopBgPerformer* p = self.Get();
        if (p == nullptr) return;
        p->isZoom = in;
        p->onComplete.OnNext(Unit{});
    });
    return onComplete.AsObservable();
}

// The pan loops without end and would not stop by itself.
void HomeTopBgPerformer::OnDestroyed() {
    if (fillSequence) fillSequence->Kill();
    if (bgSequence) bgSequence->Kill();
    PerformerBase::OnDestroyed();
}

}  // namespace Performances

// ---- the selection modal ----

std::vector<std::shared_ptr<MstHomeBgData>> HomeBgSelectList(const std::vector<std::shared_ptr<MstHomeBgData>>& table,
                                                             const std::vector<int32_t>& ownedIds) {
    // Example: rows 3 and 1 are default, 7 is not, and the owned ids are 7, 1 and 9 with no row 9.
    // The passes collect 3, 1, 7, 1 and the sort returns 1, 1, 3, 7. Null rows are skipped in both
    // passes, which lets the sort and the modal dereference entries unchecked.
    std::vector<std::shared_ptr<MstHomeBgData>> list;
    for (const auto& row : table)
        if (row != nullptr && row->is_default) list.push_back(row);
    for (int32_t id : ownedIds) {
        auto it = std::find_if(table.begin(), table.end(), [id](const auto& r) { return r && r->home_bg_id == id; });
        if (it != table.end()) list.push_back(*it);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->home_bg_id < b->home_bg_id; });
    return list;
}

HomeBgSelectModalDisplayOption::HomeBgSelectModalDisplayOption()
    : ModalDisplayOption(std::string(DEFINE_PREFAB::MODAL::HOME::HOME_BG_SELECT_MODAL)) {}

std::shared_ptr<HomeBgSelectModalDisplayOption> HomeBgSelectModalDisplayOption::Make(
    std::function<void(int32_t)> select) {
    // The default buttons link back to the option, so it is shared first.
    std::shared_ptr<HomeBgSelectModalDisplayOption> o(new HomeBgSelectModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->onSelect = std::move(select);
    return o;
}

// With an unknown id the cell still takes taps and reports that id, but loads no picture.
void HomeBgThumbnailDataView::Init(int32_t id, ViewAction select) {
    homeBgId = id;
    onSelect = std::move(select);
    mstHomeBg = FindHomeBg(id);
    InitBtn(btnSelect.Get(), [this](BaseDataView*) {
        if (onSelect) onSelect(this);
    });
    if (mstHomeBg != nullptr)
        if (GameImageView* view = imageView.Get())
            view->ImageComponent::LoadImage(mstHomeBg->thumbnail_path, false, StretchAfterLoad(view));
}

// If reading the table throws, the list is built from the rows copied so far, possibly none, and
// prep still goes on.
void HomeBgSelectModalController::ViewActionPrep() {
    std::vector<std::shared_ptr<MstHomeBgData>> table;
    try {
        if (auto rows = MasterTables::instance().homeBg())
            for (const auto& [id, row] : *rows) table.push_back(row);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_home_bg could not be read", e, AppDebug::LogType::Develop);
    }
    std::vector<int32_t> owned;
    for (const auto& [id, row] : UserDataPack::instance().homeBg()) owned.push_back(id);
    homeBgList = HomeBgSelectList(table, owned);
    // The thumbnails are fetched before the modal shows, so no row opens empty.
    if (auto option = modalDispOpt())
        if (std::shared_ptr<ResourceDownLoad> keeper = option->preDownload()->keeper())
            for (const auto& row : homeBgList)
                if (!row->thumbnail_path.empty())
                    keeper->AddImage(row->thumbnail_path, DEFINE_APP::ACCESS::LOADER_TYPE::None);
    ModalController::ViewActionPrep();
}

void HomeBgSelectModalController::ViewActionInstantiate() {
    CreateBgList();
    ModalController::ViewActionInstantiate();
}

namespace {
constexpr Vector2 kThumbnailSize{192, 132};
}  // namespace

// Cells stand four to a row, 210 apart from x -315 and 150 down per row from y 110. Index 5 is
// column 1, row 1, so it lands at (-105, -40). Cells of 192 by 132 leave gaps of 18 both ways.
void HomeBgSelectModalController::CreateBgList() {
    SceneObject* parent = listParent.Get();
    if (parent == nullptr) return;
    const std::string row(DEFINE_PREFAB::PARTS::HOME::HOME_BG_THUMBNAIL_DATA_VIEW);
    constexpr int kColumns = 4;
    int index = 0;
    for (const auto& bg : homeBgList) {
        auto* view = PrefabBehaviour::Load<HomeBgThumbnailDataView>(row, parent);
        if (view == nullptr) continue;
        if (RectLayout* r = view->object()->rect()) {
            // A loaded view fills its anchors (size 0 on a centred cell):
            // the cell needs its own size to take taps.
            r->SetSizeDelta(kThumbnailSize);
            r->SetAnchoredPosition({-315.0f + 210.0f * static_cast<float>(index % kColumns),
                                    110.0f - 150.0f * static_cast<float>(index / kColumns)});
        }
        view->Init(bg->home_bg_id, [this](BaseDataView* v) { OnSelect(v); });
        view->Show();
        // Counted only for cells that were created, so one that fails to load leaves no hole in
        // the grid.
        ++index;
    }
}

// The choice is reported before the modal hides, and the modal hides even when a cast fails or no
// callback was set.
void HomeBgSelectModalController::OnSelect(BaseDataView* view) {
    auto* thumb = dynamic_cast<HomeBgThumbnailDataView*>(view);
    auto option = std::dynamic_pointer_cast<HomeBgSelectModalDisplayOption>(modalDispOpt());
    if (thumb != nullptr && option != nullptr && option->onSelect) option->onSelect(thumb->homeBgId);
    HideModal();
}

// ---- drawn templates ----

namespace {

namespace SV = StartupViews;

SceneObject* BuildThumbnail(SceneObject* parent) {
    SceneObject* root = SV::Rect("HomeBgThumbnailDataView", parent, {0, 0}, kThumbnailSize);
    auto* view = root->AddComponent<HomeBgThumbnailDataView>();
    SV::Board("Frame", root, {0, 0}, {192, 132}, SV::Rgb(255, 255, 255));
    view->imageView = HomeViews::Picture("Image", root, {0, 0}, {180, 120}, SV::Rgb(120, 140, 170));
    root->AddComponent<Image>()->SetColor(SV::Rgb(0, 0, 0, 1));
    view->btnSelect = root->AddComponent<ButtonComponent>();
    return root;
}

SceneObject* BuildSelectModal(SceneObject* parent) {
    SceneObject* root = SV::Fill("HomeBgSelectModal", parent);
    SV::MakeCanvas(root, StartupPages::kModalOrder);
    auto* ctrl = root->AddComponent<HomeBgSelectModalController>();
    // As a raycast target the full-size backdrop takes the taps beside the window, so they do not
    // reach what lies below.
    SV::FillBoard("Backdrop", root, SV::Rgb(0, 0, 0, 150))->SetRaycastTarget(true);
    SceneObject* window = SV::Board("Window", root, {0, 0}, {940, 560}, SV::Rgb(250, 248, 240))->object();
    SV::Label("TxtTitle", window, "<color=red>背</color>景を選択", 30, SV::Rgb(40, 40, 60), {0, 240}, {800, 56});
    ctrl->listParent = SV::Rect("List", window, {0, 0}, {900, 440});
    ButtonComponent* close = SV::Button("BtnClose", window, "閉じる", {0, -235}, {240, 60}, SV::Rgb(120, 120, 130));
    close->seId = DEFINE_APP::SE_ID::CANCEL;
    close->BtnInit([ctrl] { ctrl->HideModal(); });
    return root;
}

}  // namespace

void RegisterHomeBgTemplates() {
    StartupPages::RegisterTemplate(std::string(DEFINE_PREFAB::MODAL::HOME::HOME_BG_SELECT_MODAL), BuildSelectModal);
    StartupPages::RegisterTemplate(std::string(DEFINE_PREFAB::PARTS::HOME::HOME_BG_THUMBNAIL_DATA_VIEW),
                                   BuildThumbnail);
}
