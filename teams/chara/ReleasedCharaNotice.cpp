/*
 * Builds the modal that lists newly released characters, and the row each of them gets.
 * RegisterTemplate stores builders for the row and the modal, and must have run before the modal
 * opens, since the rows are instantiated by path. On instantiation the modal empties its scrolled
 * column, then adds one row per id in its option, passing the id on as text. Each row parses that
 * text and looks the character up in the master to fill its icon and name.
 */
#include "teams/chara/ReleasedCharaNotice.h"

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "data/tree/ScalarText.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/modal/DrawnModal.h"
#include "model/master/MasterTables.h"
#include "net/notice/options/NoticeModalOptions.h"
#include "teams/CharaLongDataView.h"

// A failed master read is logged and then handled like an unknown id: both return before any child
// is touched.
void ReleasedCharaDataView::Init(int32_t charaId) {
    std::shared_ptr<MstCharaData> chara;
    try {
        auto charas = MasterTables::instance().chara();
        const auto* row = charas ? charas->Find(charaId) : nullptr;
        if (row) chara = *row;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e);
    }
    if (!chara) return;
    if (CharaIconDataView* icon = charaIconDataView.Get()) {
        icon->Init(charaId);
        icon->object()->SetActive(true);
    }
    if (Text* t = txtName.Get()) t->SetText(chara->charaFullName());
}

// Text that does not parse as an int32 skips Init, yet the row is still shown: a plate with an
// empty name and the icon hidden.
void ReleasedCharaDataView::SetRow(const std::string& idText) {
    if (const auto id = ScalarText::ParseInt32(idText)) Init(*id);
    object()->SetActive(true);
}

void ReleasedCharaNoticeModalController::ViewActionInstantiate() {
    SceneObject* content = dataView.Get();
    Engine* engine = Engine::current();
    auto option = GetOption<ReleasedCharaNoticeModalDisplayOption>();
    rows.clear();
    if (content != nullptr && engine != nullptr && option) {
        // Walks a copy of the child list, so destroying a child cannot disturb the iteration.
        for (SceneObject* child : std::vector<SceneObject*>(content->children())) child->Destroy();
        for (int32_t id : option->charaIds) {
            auto* row =
                engine->templates().Instantiate<ReleasedCharaDataView>(ReleasedCharaDataView::kPrefabPath, content);
            if (row == nullptr) continue;
            row->SetRow(std::to_string(id));
            rows.emplace_back(row);
        }
    }
    ModalController::ViewActionInstantiate();
}

void ReleasedCharaNoticeModalController::RegisterTemplate(TemplateRegistry& templates) {
    CharaIconDataView::RegisterTemplate(templates);
    if (!templates.Contains(ReleasedCharaDataView::kPrefabPath)) {
        // The builder keeps a reference to the registry to instantiate the icon later, so the
        // registry must outlive it.
        templates.Register(ReleasedCharaDataView::kPrefabPath, [&templates](SceneObject* parent) {
            using namespace CardViewKit;
            SceneObject* root = Box("ReleasedCharaDataView", parent, 0, 0, 640, ReleasedCharaDataView::kHeight);
            auto* view = root->AddComponent<ReleasedCharaDataView>();
            // 6 units shorter than the row (98 of 104), which leaves a gap between stacked plates.
            Panel("Plate", root, 0, 0, 640, ReleasedCharaDataView::kHeight - 6, Color{1, 1, 1, 0.9f});
            auto* icon = templates.Instantiate<CharaIconDataView>(CharaIconDataView::kPrefabPath, root);
            if (icon != nullptr) {
                icon->object()->rect()->SetAnchoredPosition({-260, 0});
                // Hidden until Init finds the character and switches it on.
                icon->object()->SetActive(false);
                view->charaIconDataView = icon;
            }
            view->txtName = Label("TxtName", root, 60, 0, 480, 50, "", 28, kInk, TextAnchor::MiddleLeft);
            return root;
        });
    }
    if (templates.Contains(kPrefabPath)) return;
    templates.Register(kPrefabPath, [](SceneObject* parent) {
        using namespace CardViewKit;
        SceneObject* root = DrawnModal::Root("ReleasedCharaNoticeModal", parent);
        auto* ctrl = root->AddComponent<ReleasedCharaNoticeModalController>();
        SceneObject* window = DrawnModal::Fill(*ctrl, root, false);
        // The rows scroll in the message area.
        SceneObject* view = Box("DataView", window, 0, 10, 700, 250);
        view->AddComponent<RectMask2D>();
        Panel("Catcher", view, 0, 0, 700, 250, Color{0, 0, 0, 0}, true);
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        SceneObject* content = Box("Content", view, 0, 0, 660, 250);
        // Pivot and anchors sit at the top centre, so the column grows downwards as rows are
        // added. Three rows of 104 need 312, more than the 250 visible, and the rest scrolls.
        content->rect()->SetPivot({0.5f, 1});
        content->rect()->SetAnchorMin({0.5f, 1});
        content->rect()->SetAnchorMax({0.5f, 1});
        content->rect()->SetAnchoredPosition({0, 0});
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->childForceExpandWidth = false;
        column->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content->rect();
        // Must be the column, not the masked view: ViewActionInstantiate destroys every child of
        // this object before adding rows.
        ctrl->dataView = content;
        return root;
    });
}
