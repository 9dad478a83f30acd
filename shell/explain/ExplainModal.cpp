/*
 * Plays explanation pages by moving currentIndex through the option's list and redrawing picture,
 * arrows and counter from the page found there. Page() answers null outside the list, and that
 * null is how the code recognises both ends. When the next page has another type, the modal closes
 * and passes the remaining pages and both callbacks to a new one; otherwise running out of pages
 * closes it for good. The builders at the end draw the two templates and fill the handles that the
 * controller uses.
 */
#include "shell/explain/ExplainModal.h"

#include <utility>

#include "base/text/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/sound/AppAudioManager.h"
#include "model/master/front/MstFrontExplainData.h"
#include "net/image/GameImageView.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {
using TYPE = MstFrontExplainData::EXPLAIN_TYPE;
bool HasVoice(const MstFrontExplainData& page) {
    return !page.voice_audio_path.empty() && !page.voice_cue_name.empty();
}
}  // namespace

std::shared_ptr<ExplainModalDisplayOption> ExplainModalDisplayOption::Make(std::vector<Page> pages,
                                                                           std::function<void()> onShowEnd,
                                                                           std::function<void()> onClose) {
    // An empty list or a null first page falls to the balloon template.
    const bool modal = !pages.empty() && pages.front() != nullptr && pages.front()->explainType() == TYPE::MODAL;
    std::shared_ptr<ExplainModalDisplayOption> o(new ExplainModalDisplayOption(modal ? kModalPath : kBallonPath));
    o->Setup(nullptr, nullptr);
    o->ExplainData = std::move(pages);
    o->OnShowEnd = std::move(onShowEnd);
    o->OnClose = std::move(onClose);
    return o;
}

// Compares front_explain_index, not the position in the list: with indices 1, 2, 3 and a current
// page of 2, only 3 is left. Null entries are dropped and the order of the list is kept.
std::vector<ExplainModalDisplayOption::Page> ExplainModalController::RestAfter(
    const std::vector<ExplainModalDisplayOption::Page>& pages, const MstFrontExplainData& current) {
    std::vector<ExplainModalDisplayOption::Page> rest;
    for (const auto& p : pages)
        if (p != nullptr && p->front_explain_index > current.front_explain_index) rest.push_back(p);
    return rest;
}

void ExplainModalController::Show(const std::shared_ptr<ExplainModalDisplayOption>& option) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

// Callers may ask for currentIndex - 1 or + 1 without checking the range. A null entry inside the
// list looks the same as its end.
const MstFrontExplainData* ExplainModalController::Page(int32_t index) const {
    if (opt == nullptr || index < 0 || index >= static_cast<int32_t>(opt->ExplainData.size())) return nullptr;
    return opt->ExplainData[static_cast<size_t>(index)].get();
}

void ExplainModalController::ViewActionInstantiate() {
    SetIgnoreOnBackCallback(true);
    opt = GetOption<ExplainModalDisplayOption>();
    explainMaxCount = opt != nullptr ? static_cast<int32_t>(opt->ExplainData.size()) : 0;
    // The buttons hold a handle instead of `this`, so a press that finds the modal gone does
    // nothing.
    Handle<ExplainModalController> self(this);
    if (ButtonComponent* b = btnPrevious.Get())
        b->BtnInit([self] {
            if (ExplainModalController* m = self.Get()) m->OnPrevious();
        });
    for (const Handle<ButtonComponent>& h : btnNext)
        if (ButtonComponent* b = h.Get())
            b->BtnInit([self] {
                if (ExplainModalController* m = self.Get()) m->OnNext();
            });
    const MstFrontExplainData* first = Page(0);
    if (first != nullptr && first->explainType() == TYPE::MODAL) {
        // Counts only the leading run of full pages, since the counter covers this modal alone:
        // two full pages followed by a balloon show "1/2", not "1/3". A balloon modal leaves the
        // count at 0 and has no counter to show it.
        explainShowMaxCount = 0;
        while (Page(explainShowMaxCount) != nullptr && Page(explainShowMaxCount)->explainType() != TYPE::BALLON)
            ++explainShowMaxCount;
    }
    // Checked on opening too, because a single page is already the last one and OnNext would come
    // too late to report it.
    EndCheck();
    PlayVoice(false);
    Draw();
    ModalController::ViewActionInstantiate();
}

// A page of the other type still counts as a next page, so the last page before a type change does
// not fire OnShowEnd. The callback travels on to the modal that plays the rest.
void ExplainModalController::EndCheck() {
    if (Page(currentIndex + 1) == nullptr && opt != nullptr && opt->OnShowEnd) opt->OnShowEnd();
}

// Looks at the current page in both cases, so a voice has to be stopped before currentIndex moves
// on. A page without a voice neither starts nor stops anything.
void ExplainModalController::PlayVoice(bool stop) {
    const MstFrontExplainData* page = Page(currentIndex);
    if (page == nullptr || !HasVoice(*page)) return;
    AppAudioManager* audio = AppMgrs::audio();
    if (audio == nullptr) return;
    if (stop) audio->StopVoice();
    else audio->PlayVoice(page->voice_cue_name, {}, Cache::CACHE_TYPE::PANEL);
}

void ExplainModalController::Draw() {
    const MstFrontExplainData* page = Page(currentIndex);
    if (page == nullptr) return;
    if (GameImageView* view = image.Get()) view->LoadImageName(page->image_path);
    if (SceneObject* o = objBackGrayout.Get()) o->SetActive(page->is_back_grayout);
    // The balloon template has no arrows, end button or counter, so its pages are finished here.
    if (page->explainType() != TYPE::MODAL) return;
    const MstFrontExplainData* previous = Page(currentIndex - 1);
    const MstFrontExplainData* next = Page(currentIndex + 1);
    const bool noPrevious = previous == nullptr || previous->explainType() == TYPE::BALLON;
    // The end of a run is the end of the list or a change to balloons. With pages MODAL, MODAL,
    // BALLON, index 1 already grays out the next arrow and shows the end button, although another
    // page follows.
    const bool lastOfRun = next == nullptr || next->explainType() == TYPE::BALLON;
    if (SceneObject* o = previousBtnGrayOut.Get()) o->SetActive(noPrevious);
    if (SceneObject* o = nextBtnGrayOut.Get()) o->SetActive(lastOfRun);
    if (SceneObject* o = btnEnd.Get()) o->SetActive(lastOfRun);
    if (Text* t = txtExplainCount.Get()) t->SetText(Format("{0}/{1}", explainShowCount, explainShowMaxCount));
}

void ExplainModalController::OnNext() {
    if (IsProcess(false, false, false)) return;
    // Must come before the index changes, as PlayVoice decides by the page that is being left.
    PlayVoice(true);
    const MstFrontExplainData* current = Page(currentIndex);
    const MstFrontExplainData* next = Page(currentIndex + 1);
    // A copy of the shared pointer keeps the pages and callbacks alive for the hide callbacks
    // below, without needing this controller.
    std::shared_ptr<ExplainModalDisplayOption> option = opt;
    // Same type: stay in this modal. Index and shown count move together, so the counter stays one
    // ahead of the index.
    if (next != nullptr && current != nullptr && next->explainType() == current->explainType()) {
        ++currentIndex;
        ++explainShowCount;
        EndCheck();
        PlayVoice(false);
        Draw();
        return;
    }
    if (next != nullptr && current != nullptr) {
        // The other type: the pages after this one go to a fresh modal.
        auto following = ExplainModalDisplayOption::Make(RestAfter(option->ExplainData, *current), option->OnShowEnd,
                                                         option->OnClose);
        // The following modal opens from the hide callback, after this one. OnClose is not run
        // here; it was handed over with the remaining pages.
        HideModal([following] { ExplainModalController::Show(following); });
        return;
    }
    // No page is left, so this is the modal that reports the close.
    HideModal([option] {
        if (option != nullptr && option->OnClose) option->OnClose();
    });
}

void ExplainModalController::OnPrevious() {
    if (IsProcess(false, false, false)) return;
    const MstFrontExplainData* previous = Page(currentIndex - 1);
    // Steps back only to a full page. At index 0 the lookup gives null and the press is ignored.
    if (previous == nullptr || previous->explainType() != TYPE::MODAL) return;
    --currentIndex;
    --explainShowCount;
    Draw();
}

// ---- the drawn templates ----

namespace {

using namespace StartupViews;

GameImageView* Picture(SceneObject* parent, Vector2 pos, Vector2 size) {
    SceneObject* o = StartupViews::Rect("Image", parent, pos, size);
    auto* raw = o->AddComponent<RawImage>();
    raw->SetColor(Rgb(235, 230, 240));
    auto* view = o->AddComponent<GameImageView>();
    view->targetTexture = raw;
    return view;
}

// Both templates share one controller class. The balloon variant fills only the picture, the gray
// board and one next button; the other handles stay empty, which is why the controller tests each
// before use.
SceneObject* BuildExplain(SceneObject* parent, bool balloon) {
    SceneObject* root = DrawnModal::Root(balloon ? "ExplainBallonModal" : "ExplainModal", parent);
    auto* ctrl = root->AddComponent<ExplainModalController>();
    ctrl->animatorModal = root->AddComponent<ModalAnimator>();
    SceneObject* gray = FillBoard("BackGrayout", root, Rgb(0, 0, 0, 150))->object();
    ctrl->objBackGrayout = gray;
    if (balloon) {
        // The balloon's arrangement is part of its picture; a tap anywhere goes on.
        ctrl->image = Picture(root, {0, 0}, {1200, 750});
        // A fully transparent button as large as the picture and drawn after it.
        ctrl->btnNext.push_back(StartupViews::Button("BtnNext", root, "", {0, 0}, {1200, 750}, Rgb(0, 0, 0, 0)));
        return root;
    }
    SceneObject* w = StartupViews::Rect("Window", root, {0, 10}, {900, 620});
    Board("Back", w, {0, 0}, {900, 620}, Rgb(250, 246, 252));
    ctrl->image = Picture(w, {0, 30}, {820, 500});
    ctrl->btnPrevious = StartupViews::Button("BtnPrevious", w, "◀", {-500, 30}, {80, 120}, Rgb(70, 60, 110));
    // The cover is a child of the arrow's object and has its size, so the button has to be created
    // first. Draw switches the cover on and off.
    ctrl->previousBtnGrayOut =
        Board("PreviousGrayOut", ctrl->btnPrevious.Get()->object(), {0, 0}, {80, 120}, Rgb(200, 200, 210, 220))
            ->object();
    ButtonComponent* next = StartupViews::Button("BtnNext", w, "▶", {500, 30}, {80, 120}, Rgb(70, 60, 110));
    ctrl->btnNext.push_back(next);
    ctrl->nextBtnGrayOut = Board("NextGrayOut", next->object(), {0, 0}, {80, 120}, Rgb(200, 200, 210, 220))->object();
    ctrl->txtExplainCount = Label("TxtExplainCount", w, "", 26, Rgb(60, 50, 80), {0, -265}, {200, 40});
    ButtonComponent* end = StartupViews::Button("BtnEnd", w, "とじる", {330, -265}, {160, 56}, Rgb(240, 120, 150));
    // The end button is bound like a next button. Draw shows it only at the end of a run, where
    // OnNext closes the modal in either case.
    ctrl->btnNext.push_back(end);
    ctrl->btnEnd = end->object();
    return root;
}

}  // namespace

// The paths are the two that Make chooses between, so both must be registered before an
// explanation is shown.
void ExplainModalController::RegisterTemplates() {
    StartupPages::RegisterTemplate(ExplainModalDisplayOption::kModalPath,
                                   [](SceneObject* p) { return BuildExplain(p, false); });
    StartupPages::RegisterTemplate(ExplainModalDisplayOption::kBallonPath,
                                   [](SceneObject* p) { return BuildExplain(p, true); });
}
