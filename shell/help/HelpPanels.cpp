/*
 * Builds the help screens and carries an id from one to the next. The top panel lists the
 * categories, a tap opens the category panel with that category's id, and a tap there opens a
 * modal with the entry's id, which looks the entry up and lays out its pictures and texts. The
 * lists are filled from the front master tables in ViewActionPrep. A read that throws is logged,
 * and the base ViewActionPrep still runs. Register has to run before these screens are opened, as
 * it ties the builders to their panel ids and prefab path.
 */
#include "shell/help/HelpPanels.h"

#include <utility>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/options/ShellOptions.h"
#include "model/master/front/FrontMasterTables.h"
#include "net/image/GameImageView.h"
#include "shell/menukit/MenuViewKit.h"
#include "shell/services/LinkUtilities.h"
#include "shell/startup/AgreementModal.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace StartupViews;

// AddRow uses this both as the button's height and, with a gap of 8, as the step between rows.
constexpr float kRowHeight = 76;

HelpCategoryDataView* AddRow(SceneObject* parent, size_t index) {
    // Rows run downwards from 190 in steps of 84: index 0 sits at 190, index 1 at 106 and index 2
    // at 22.
    const float y = 190 - (kRowHeight + 8) * static_cast<float>(index);
    ButtonComponent* btn =
        StartupViews::Button("HelpCategoryDataView", parent, "", {0, y}, {900, kRowHeight}, Rgb(255, 255, 255, 230));
    btn->seId = DEFINE_APP::SE_ID::SELECT;
    // The row component sits on the button's own object, so destroying that one object removes the
    // button, its labels and the row together.
    auto* row = btn->object()->AddComponent<HelpCategoryDataView>();
    row->btn = btn;
    row->detailTitleName =
        Label("DetailTitleName", btn->object(), "", 26, Rgb(50, 40, 70), {-20, 0}, {820, 60}, TextAnchor::MiddleLeft);
    Label("Arrow", btn->object(), "▶", 22, Rgb(240, 120, 150), {420, 0}, {40, 60});
    return row;
}

// Refused while the panel, the page manager or the request queue is busy.
bool Busy(const PanelController* panel) { return panel == nullptr || panel->IsProcess(false, true, true); }

}  // namespace

// Fills a row and binds its tap. The id is copied into the lambda, so the tap reports the id given
// here even if helpDetailId is changed later. An empty onTap makes the tap do nothing.
void HelpCategoryDataView::Init(const std::string& title, int32_t id, std::function<void(int32_t)> onTap) {
    helpDetailId = id;
    if (Text* t = detailTitleName.Get()) t->SetText(title);
    if (ButtonComponent* b = btn.Get())
        b->BtnInit([id, onTap = std::move(onTap)] {
            if (onTap) onTap(id);
        });
}

// Fills the category list while displayed is still false; once it is set, the existing rows are
// kept.
void HelpTopPanelController::ViewActionPrep() {
    if (!displayed) {
        // The row callbacks outlive this call, so they hold a handle and look the panel up again
        // at each tap.
        Handle<HelpTopPanelController> self(this);
        try {
            for (const auto& category : FrontMasterTables::instance().helpCategoryList()) {
                HelpCategoryDataView* row = AddRow(listParent.Get(), rows.size());
                row->Init(category->name, category->category_id, [self](int32_t id) {
                    HelpTopPanelController* p = self.Get();
                    // Busy also answers true for a null panel, so this one test covers a destroyed
                    // panel and makes the call on p below valid.
                    if (Busy(p)) return;
                    p->NextPanel(std::make_shared<HelpCategoryDetailPanelDisplayOption>(id));
                });
                // The push must follow AddRow, because rows.size() is the next row's index: the
                // first row is placed with 0, the second with 1.
                rows.push_back(row);
            }
        } catch (const std::exception& e) {
            // Rows added before the exception stay in the list, and the panel still opens with
            // them.
            AppDebug::LogDropped("the help categories cannot be read", e, AppDebug::LogType::Develop);
        }
    }
    PanelController::ViewActionPrep();
}

// Rebuilds the list for the category in the option. Without an option or a list object nothing is
// cleared or built, and just the base step runs.
void HelpCategoryDetailPanelController::ViewActionPrep() {
    auto option = GetOption<HelpCategoryDetailPanelDisplayOption>();
    SceneObject* list = parent.Get();
    if (!displayed && list != nullptr && option != nullptr) {
        // Everything under the list goes, the support button included. Clearing rows as well
        // brings the next index back to 0, so the new rows start at the top again.
        for (SceneObject* child : list->children()) child->Destroy();
        rows.clear();
        Handle<HelpCategoryDetailPanelController> self(this);
        try {
            FrontMasterTables& front = FrontMasterTables::instance();
            const auto* category = front.helpCategory()->Find(option->helpId);
            // Find gives a pointer to the stored entry, so there are two cases to test: an id that
            // is not in the table and an entry that is null. Either one leaves the list empty,
            // without a support button.
            if (category != nullptr && *category != nullptr) {
                for (const auto& entry : front.helpList(option->helpId)) {
                    HelpCategoryDataView* row = AddRow(list, rows.size());
                    row->Init(entry->title, entry->help_id, [self](int32_t id) {
                        // The panel is needed just for the busy test here; the modal is opened by
                        // the scene.
                        if (Busy(self.Get())) return;
                        if (SceneMonoManager* scene = AppMgrs::scene())
                            scene->ShowModal(HelpDetailModalDisplayOption::Make(id));
                    });
                    rows.push_back(row);
                }
                if ((*category)->faq_flg) {
                    // The button fits the lower right corner of the 900 by 520 list: 325 + 125 =
                    // 450 and -225 - 35 = -260, exactly half the list's size each way. As a child
                    // of the list it is removed at the next rebuild.
                    ButtonComponent* support = StartupViews::Button("SupportButton", list, "お問い合わせ", {325, -225},
                                                                    {250, 70}, Rgb(80, 160, 150));
                    support->BtnInit([] { UtilMain::OpenFaqUrl(); });
                    supportButton = support;
                }
            }
        } catch (const std::exception& e) {
            AppDebug::LogDropped("the help entries cannot be read", e, AppDebug::LogType::Develop);
        }
    }
    PanelController::ViewActionPrep();
}

// Creates the option for one help entry; detailId is the key that HelpDetailModalController looks
// up when the modal is prepared.
std::shared_ptr<HelpDetailModalDisplayOption> HelpDetailModalDisplayOption::Make(int32_t detailId) {
    std::shared_ptr<HelpDetailModalDisplayOption> o(new HelpDetailModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->detailId = detailId;
    return o;
}

// Scales a size down to the allowed width and keeps its proportions; it does not enlarge. With 840
// allowed, 1680 x 600 becomes 840 x 300, while 600 x 200 comes back unchanged. A width of zero or
// less is returned as it is, which also keeps the division from having a zero divisor.
Vector2 HelpDetailDataView::FitWidth(Vector2 size, float allowed) {
    if (size.x <= allowed || size.x <= 0) return size;
    return {allowed, size.y * (allowed / size.x)};
}

// Spreads one entry over four picture slots and four text slots, matched by index. Slots without
// content are deactivated, and a missing view or text is skipped without affecting the others.
void HelpDetailDataView::Init(float allowedWidth, const MstHelpData& entry) {
    sizeX = allowedWidth;
    const std::string* images[] = {&entry.image1, &entry.image2, &entry.image3, &entry.image4};
    const std::string* texts[] = {&entry.description1, &entry.description2, &entry.description3, &entry.description4};
    for (size_t i = 0; i < 4; ++i) {
        GameImageView* view = gameImageView[i].Get();
        if (view == nullptr) continue;
        if (IsNone(*images[i])) {
            view->object()->SetActive(false);
            continue;
        }
        // An earlier Init may have hidden this slot, so it is switched on again explicitly.
        view->object()->SetActive(true);
        // The slot's size now, and the picture's own once it has arrived,
        // each held to the allowed width.
        auto fit = [](GameImageView* v, LayoutElement* e, Vector2 size, float allowed) {
            const Vector2 fitted = FitWidth(size, allowed);
            v->object()->rect()->SetSizeDelta(fitted);
            // The layout element gets the same numbers as the rect, so the size the layout is told
            // and the size drawn agree.
            if (e != nullptr) {
                e->preferredWidth = fitted.x;
                e->preferredHeight = fitted.y;
            }
        };
        // The picture may arrive after the modal has closed, so the callback takes handles and a
        // copy of the width and does not touch this view.
        Handle<GameImageView> image(view);
        Handle<LayoutElement> element = layoutElement[i];
        const float allowed = sizeX;
        view->LoadImageName(*images[i], [image, element, allowed, fit](bool ok) {
            GameImageView* v = image.Get();
            // A failed load or a texture without a size leaves the slot at the size it already
            // has.
            if (ok && v != nullptr && v->textureSize.x > 0 && v->textureSize.y > 0)
                fit(v, element.Get(), v->textureSize, allowed);
        });
        // Works in either order with the callback above. If the picture was ready at once, the
        // rect already holds the fitted size, which is within the allowed width, so FitWidth hands
        // it back unchanged.
        fit(view, layoutElement[i].Get(), view->object()->rect()->sizeDelta(), sizeX);
    }
    for (size_t i = 0; i < 4; ++i) {
        Text* t = txt[i].Get();
        if (t == nullptr) continue;
        const bool shown = !IsNone(*texts[i]);
        t->object()->SetActive(shown);
        if (!shown) continue;
        // The minimum width holds a short text to the full column width.
        if (LayoutElement* e = txtLayoutElement[i].Get()) e->minWidth = sizeX;
        t->SetText(*texts[i]);
    }
}

// Looks the entry up and fills the heading and the body. With no option, or an id that has no
// entry, the modal still opens but its heading and body are left as they were built.
void HelpDetailModalController::ViewActionPrep() {
    auto option = GetOption<HelpDetailModalDisplayOption>();
    try {
        const auto* entry = option != nullptr ? FrontMasterTables::instance().help()->Find(option->detailId) : nullptr;
        if (entry != nullptr && *entry != nullptr) {
            if (Text* t = txtHeading.Get()) t->SetText(AgreementTexts::FirstCharLargeRed((*entry)->title, 38));
            // The view must get its width from imageWidth, which BuildDetail sets to the width of
            // the scrolling column.
            if (HelpDetailDataView* view = detail.Get()) view->Init(imageWidth, **entry);
        }
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the help entry cannot be read", e, AppDebug::LogType::Develop);
    }
    ModalController::ViewActionPrep();
}

// ---- the drawn templates ----

namespace {

// Draws the top panel's frame without rows. listParent has to be set here, because ViewActionPrep
// hands it to AddRow as the parent of each row.
SceneObject* BuildTop(SceneObject* parent) {
    SceneObject* root = Fill("HelpTopPanel", parent);
    auto* ctrl = root->AddComponent<HelpTopPanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::MENU_HELP_TOP;
    FillBoard("Backdrop", root, Rgb(60, 56, 90));
    ctrl->listParent = StartupViews::Rect("List", root, {0, -20}, {900, 520});
    return root;
}

// Same frame for the second level. Fixed decoration belongs on the root, as the backdrop does,
// because ViewActionPrep destroys whatever is under the list.
SceneObject* BuildCategory(SceneObject* parent) {
    SceneObject* root = Fill("HelpCategoryDetailPanel", parent);
    auto* ctrl = root->AddComponent<HelpCategoryDetailPanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::MENU_HELP_SUB;
    FillBoard("Backdrop", root, Rgb(60, 56, 90));
    ctrl->parent = StartupViews::Rect("List", root, {0, -20}, {900, 520});
    return root;
}

SceneObject* BuildDetail(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("HelpDetailModal", parent);
    auto* ctrl = root->AddComponent<HelpDetailModalController>();
    SceneObject* w = MenuViewKit::ModalFrame(*ctrl, root, 900, 600, "ヘルプ");
    ctrl->txtHeading = Label("TxtTitle", w, "", 30, Rgb(50, 40, 70), {0, 200}, {840, 56});
    // One column across the window, under the title: the pictures, then the
    // texts, each as tall as it needs; a long entry scrolls.
    constexpr float kWidth = 840;
    SceneObject* body = MenuViewKit::ScrollColumn("Mask", w, {0, -40}, {kWidth, 420}, 14, nullptr);
    body->SetName("HelpDetailDataView");
    auto* view = body->AddComponent<HelpDetailDataView>();
    // The pictures are created before the texts, which puts them first in the column. The index of
    // each slot must match the arrays in HelpDetailDataView::Init.
    for (size_t i = 0; i < 4; ++i) {
        SceneObject* pic = StartupViews::Rect("RawImage", body, {0, 0}, {kWidth, 240});
        auto* raw = pic->AddComponent<RawImage>();
        raw->SetColor(Rgb(230, 225, 240));
        auto* image = pic->AddComponent<GameImageView>();
        image->targetTexture = raw;
        view->gameImageView[i] = image;
        auto* e = pic->AddComponent<LayoutElement>();
        // Until a picture arrives its slot is 840 x 240, the same as the rect above, which Init's
        // first fit leaves unchanged.
        e->preferredWidth = kWidth;
        e->preferredHeight = 240;
        view->layoutElement[i] = e;
    }
    for (size_t i = 0; i < 4; ++i) {
        Text* text = Label("Txt", body, "", 22, Rgb(50, 40, 70), {0, 0}, {kWidth, 40}, TextAnchor::UpperLeft);
        auto* e = text->object()->AddComponent<LayoutElement>();
        // Just the width is preset; no preferred height is given, so that a text can grow past the
        // 40 units of its label.
        e->preferredWidth = kWidth;
        view->txt[i] = text;
        view->txtLayoutElement[i] = e;
    }
    ctrl->body = body;
    ctrl->detail = view;
    ctrl->imageWidth = kWidth;
    return root;
}

}  // namespace

namespace HelpViews {

void Register() {
    // Each id here is the same one the builder writes to its controller's panelId, so the two have
    // to be changed together. The modal is registered by its prefab path instead.
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::MENU_HELP_TOP, BuildTop);
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::MENU_HELP_SUB, BuildCategory);
    StartupPages::RegisterTemplate(HelpDetailModalDisplayOption::kPrefabPath, BuildDetail);
}

}  // namespace HelpViews
