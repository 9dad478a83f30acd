/*
 * Builds a row of banner views from master rows or a given list and keeps the position dots in
 * step with it. With a centring loop the views are made in several copies and the loop reports the
 * centred one through CenterChangedAction. Without one, ShowOnly keeps a single view active, and
 * Page and the OnUpdate timer move it on using count_, shown_ and untilNext_. Each view loads its
 * own picture and handles its own tap.
 */
#include "shell/banner/BannerDataListView.h"

#include <cmath>

#include "base/AppDebug.h"
#include "data/define/DefinePrefab.h"
#include "data/master/MstConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/nav/PanelController.h"
#include "model/master/front/FrontMasterTables.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "shell/startup/StartupViews.h"
#include "ui/list/CenterOnChild.h"
#include "ui/list/LoopContents.h"

// ---- one banner ----

void BannerDataView::Init(std::shared_ptr<IBannerData> banner, RectLayout* mask, std::function<void(int32_t)> action) {
    callback = std::move(action);
    iBanner = std::move(banner);
    if (ButtonComponent* b = btnClick.Get()) b->BtnInit([this] { OnClick(); });
    if (GameImageView* view = imageView.Get()) {
        view->wrapMode = TextureWrapMode::Clamp;
        // The load may answer after this view is gone, so the callback holds a handle and checks
        // it instead of capturing this.
        Handle<BannerDataView> self(this);
        if (iBanner != nullptr)
            view->LoadImageName(iBanner->baseImagePath(), [self](bool ok) {
                if (BannerDataView* v = self.Get()) v->SuccessLoadImage(ok);
            });
    }
    if (mask != nullptr) {
        // The badge and date frames are stretched to the mask's size; without a mask they keep the
        // size they have.
        for (Handle<RectLayout>* h : {&objBadge, &objPeriodDate})
            if (RectLayout* r = h->Get()) r->SetSizeDelta(mask->rect().size());
    }
    SetBadge(false);
    SetPeriodDate();
}

void BannerDataView::OnClick() {
    // An open modal does not hold a banner back; a busy screen does.
    if (PageMonoManager* page = AppMgrs::page()) {
        if (PanelController* panel = page->currentPanelCtrl(); panel != nullptr && panel->isProcess()) return;
    }
    if (IsProcess(false, true, true)) return;
    if (iBanner == nullptr) return;
    // An action given by the screen replaces the transition entirely and receives the banner id,
    // not the transition id.
    if (callback) {
        callback(iBanner->baseBannerId());
        return;
    }
    if (AppMonoManager* app = AppMgrs::app()) app->Transition(iBanner->baseTransitionId());
}

void BannerDataView::SetBadge(bool show) {
    if (RectLayout* r = objBadge.Get()) r->object()->SetActive(show);
}

void BannerDataView::SetPeriodDate() {
    const std::string close = iBanner != nullptr ? iBanner->baseCloseDate() : "";
    bool shown = false;
    try {
        // The emptiness test comes first, so the config is not read for a banner without a close
        // date. If the read throws, shown stays false and the date is hidden, while the rest of
        // the banner still works.
        shown = !close.empty() && MST_CONFIG::IS_DISPLAY_CLOSE_DATE_OF_BANNER_AND_GACHA();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_config could not be read", e, AppDebug::LogType::Develop);
    }
    if (shown) {
        SetPeriodDate(close);
        return;
    }
    if (RectLayout* r = objPeriodDate.Get()) r->object()->SetActive(false);
}

void BannerDataView::SetPeriodDate(const std::string& text) {
    if (Text* t = txtPeriodDate.Get()) t->SetText(text);
    if (RectLayout* r = objPeriodDate.Get()) r->object()->SetActive(true);
}

void BannerDataView::SuccessLoadImage(bool ok) {
    // A failed load leaves the picture, its colour and the layout minimums as they were.
    if (!ok) return;
    // The picture fills the banner's frame.
    if (GameImageView* view = imageView.Get())
        if (RawImage* raw = view->targetTexture.Get()) {
            StartupViews::Refill(raw->rectTransform());
            raw->SetColor(Color::white());
        }
    LayoutElement* element = layoutElement.Get();
    GameImageView* view = imageView.Get();
    if (element == nullptr || view == nullptr) return;
    // The minimum size follows the loaded texture's own width and height, so it can only be set
    // once the picture has arrived.
    if (RawImage* raw = view->targetTexture.Get(); raw != nullptr && raw->texture()) {
        element->minWidth = static_cast<float>(raw->texture()->width());
        element->minHeight = static_cast<float>(raw->texture()->height());
    }
}

// ---- the carousel ----

float BannerArrowInset(float arrowWidth) { return std::nearbyint(arrowWidth / 2); }

void BannerDataListView::Init(int32_t place, std::function<void(int32_t)> action) {
    std::vector<std::shared_ptr<IBannerData>> list;
    try {
        for (auto& row : FrontMasterTables::instance().GetBunnerList(place)) list.push_back(row);
    } catch (const std::exception& e) {
        // If the table cannot be read the list stays empty, and the Init below then switches the
        // whole carousel off.
        AppDebug::LogDropped("m_banner could not be read", e, AppDebug::LogType::Develop);
    }
    Init(list, std::move(action));
}

// Rebuilds everything from scratch, so it can be called again with a new list; views and dots from
// the previous call are destroyed first.
void BannerDataListView::Init(const std::vector<std::shared_ptr<IBannerData>>& banners,
                              std::function<void(int32_t)> action) {
    for (SceneObject* parent : {parentBanner.Get(), parentBannerPosition.Get()})
        if (parent != nullptr)
            for (SceneObject* child : std::vector<SceneObject*>(parent->children())) child->Destroy();
    bannerList.clear();
    const int32_t n = static_cast<int32_t>(banners.size());
    count_ = n;
    shown_ = 0;
    untilNext_ = pageInterval;
    int32_t copies = 1;
    Handle<BannerDataListView> self(this);
    if (CenterOnChildLoop* loop = centerOnChild.Get()) {
        // The loop is told the banner count before it is asked how many copies it needs.
        loop->InitLoopInfo(n, [self](SceneObject* centered) {
            if (BannerDataListView* v = self.Get()) v->CenterChangedAction(centered);
        });
        copies = loop->replicationCount();
    }
    // No banners hides the whole object, and a single banner hides just the dots, as there is
    // nothing to page to.
    object()->SetActive(n > 0);
    if (SceneObject* dots = parentBannerPosition.Get()) dots->SetActive(n > 1);
    // Sized up front because dots are stored by banner index; an entry without a dot stays an
    // empty handle, which CenterChangedAction skips.
    bannerPosition.assign(static_cast<size_t>(n), {});
    Engine* engine = Engine::current();
    const std::string bannerPath(DEFINE_PREFAB::PARTS::BANNER::BANNER_DATA_VIEW);
    // With 2 banners and 3 copies this makes views named 0, 1, 0, 1, 0, 1. Copies of a banner
    // share one IBannerData, and bannerList holds all six.
    for (int32_t c = 0; c < copies; ++c) {
        for (int32_t i = 0; i < n; ++i) {
            auto* view = PrefabBehaviour::Load<BannerDataView>(bannerPath, parentBanner.Get());
            if (view == nullptr) continue;
            view->object()->SetName(std::to_string(i));
            view->Init(banners[static_cast<size_t>(i)], rcMaskViewPort.Get(), action);
            view->Show();
            bannerList.push_back(view);
            // Dots are made during the first copy only, so there is at most one per banner however
            // often the views repeat.
            if (c == 0 && !prefabBannerPosition.empty() && engine != nullptr &&
                engine->templates().Contains(prefabBannerPosition)) {
                SceneObject* dot = engine->templates().Instantiate(prefabBannerPosition, parentBannerPosition.Get());
                if (auto* marker = dot != nullptr ? dot->GetComponent<BannerPosition>() : nullptr) {
                    bannerPosition[static_cast<size_t>(i)] = marker;
                    marker->SetIsActive(i == 0);
                }
            }
        }
    }
    // With no loop to position the row, the first view alone is left active.
    if (centerOnChild.Get() == nullptr) ShowOnly(0);
}

// The centred object is ignored: the index comes from the loop, or from shown_ when there is none,
// which is why ShowOnly can pass nullptr.
void BannerDataListView::CenterChangedAction(SceneObject*) {
    if (bannerPosition.empty()) return;
    CenterOnChildLoop* loop = centerOnChild.Get();
    const int32_t centre = loop != nullptr ? loop->currentIdx() : shown_;
    for (size_t i = 0; i < bannerPosition.size(); ++i)
        if (BannerPosition* dot = bannerPosition[i].Get()) dot->SetIsActive(static_cast<int32_t>(i) == centre);
}

// A banner repeated in 3 copies gives 3 results. The pointers are not owned, and the next Init
// destroys the views behind them.
std::vector<BannerDataView*> BannerDataListView::GetBannerObj(int32_t bannerId) const {
    std::vector<BannerDataView*> out;
    for (const auto& h : bannerList)
        if (BannerDataView* v = h.Get(); v != nullptr && v->iBanner && v->iBanner->baseBannerId() == bannerId)
            out.push_back(v);
    return out;
}

void BannerDataListView::SetBannerBadge() {
    for (const auto& h : bannerList)
        if (BannerDataView* v = h.Get()) v->SetBadge(false);
}

void BannerDataListView::SetInsideArrow() {
    SceneObject* left = AllowLeft.Get();
    SceneObject* right = AllowRight.Get();
    if (left == nullptr || left->rect() == nullptr) return;
    // Both arrows use the left one's width: at 45 the half is 22.5, which rounds to 22, so they
    // sit at 22 and -22.
    const float w = BannerArrowInset(left->rect()->rect().width);
    left->rect()->SetAnchoredPosition({w, 0});
    if (right != nullptr && right->rect() != nullptr) right->rect()->SetAnchoredPosition({-w, 0});
}

void BannerDataListView::ShowOnly(int32_t index) {
    // Set before CenterChangedAction runs, since that reads shown_ to light the dot.
    shown_ = index;
    for (size_t k = 0; k < bannerList.size(); ++k)
        if (BannerDataView* v = bannerList[k].Get()) v->object()->SetActive(static_cast<int32_t>(k) == index);
    CenterChangedAction(nullptr);
}

void BannerDataListView::Page(int32_t step) {
    // The count check also keeps the modulo below from dividing by zero.
    if (count_ < 2 || centerOnChild.Get() != nullptr) return;
    // Adding count_ after the first modulo handles backward steps: with 3 banners, 0 and step -1
    // give -1, then 2; 2 and step 1 give 0.
    ShowOnly(((shown_ + step) % count_ + count_) % count_);
    // Paging by hand also restarts the wait, so an automatic advance does not follow right behind
    // it.
    untilNext_ = pageInterval;
}

void BannerDataListView::OnUpdate() {
    if (pageInterval <= 0 || count_ < 2 || centerOnChild.Get() != nullptr) return;
    Engine* engine = Engine::current();
    untilNext_ -= engine != nullptr ? engine->time().deltaTime() : 0;
    // Page sets a full interval again and drops any overshoot, so a long frame advances one
    // banner, not several.
    if (untilNext_ <= 0) Page(1);
}
