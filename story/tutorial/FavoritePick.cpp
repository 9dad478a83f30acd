/*
 * Builds and drives the favourite-character step of the tutorial. RegisterTemplates stores three
 * builder functions under template paths; a builder lays out the objects and fills the handles of
 * the component it adds, and the component attaches its button listeners later. A tap in the row
 * or in the grid opens the profile through the scene manager, and the overlay there leads from
 * OnNext through the confirmation to Decide, which stores the favourite and sends the step update.
 * The choice is passed along as a character id, and listeners reach their component through a
 * Handle that is looked up again when the tap comes.
 */
#include "story/tutorial/FavoritePick.h"

#include <cstdlib>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineMessage.h"
#include "data/define/DefinePrefab.h"
#include "data/tree/AppJson.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "model/master/MasterTables.h"
#include "net/image/GameImageView.h"
#include "teams/CharaLongDataView.h"

namespace {

using namespace CardViewKit;

// Looks the id up in the character table for the confirmation text. A missing table, a missing row
// or a null row gives an empty string, and so does a table that throws on reading, after a log
// entry, so the confirmation can still be shown without a name.
std::string FullName(int32_t charaId) {
    try {
        auto charas = MasterTables::instance().chara();
        const auto* row = charas ? charas->Find(charaId) : nullptr;
        if (row && *row) return (*row)->charaFullName();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e, AppDebug::LogType::Tutorial);
    }
    return {};
}

// A coloured plate with a caption that is a button.
Button* CaptionButton(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                      const std::string& caption, Color color, int fontSize = 26) {
    // The Button goes on the plate's own object, so the caption is its child and moves with it.
    Image* plate = Panel(name, parent, x, y, w, h, color, true);
    Label("Caption", plate->object(), 0, 0, w, h, caption, fontSize, Color::white());
    return plate->object()->AddComponent<Button>();
}

// Distance between neighbouring cells of the row: one cell width and a gap of 5.
constexpr float kRowPitch = CharaLongDataView::kWidth + 5;
constexpr float kCellWidth = 250;

// The character cells are not made here: the builder leaves Contents empty, and CreateCharaList
// fills it when the panel is instantiated in the tutorial.
SceneObject* BuildFavoritePanel(SceneObject* parent) {
    SceneObject* root = Fill("FavoriteTopPanel", parent);
    auto* panel = root->AddComponent<FavoriteTopPanelController>();
    Panel("Back", root, 0, 0, DrawnParts::kScreenWidth, DrawnParts::kScreenHeight, Color{0.95f, 0.9f, 0.86f, 1}, true);
    Panel("Band", root, 0, 300, DrawnParts::kScreenWidth, 90, kPlate);
    Label("Title", root, 0, 300, 1100, 60, "いっしょに歩むキャラクターを選んでください", 34, kPaper);
    SceneObject* viewport = Box("Row", root, 0, 20, DrawnParts::kScreenWidth, CharaLongDataView::kHeight + 20);
    // The row's left end sits at the viewport's left edge plus the scroll.
    SceneObject* contents = Box("Contents", viewport, FavoriteTopPanelController::CenterX(1), 0, 10, 10);
    // CreateCharaList puts its cells under this object, and ViewCenterLongData scrolls by moving
    // it, so both need this handle.
    panel->contentsParent = contents;
    panel->charaList = CaptionButton("BtnCharaList", root, 0, -280, 360, 72, "一覧から選ぶ", kAccent, 28);
    return root;
}

// Lays out the grid window with one hidden sample cell. Init clones that cell for the characters
// and sizes the content, so the fields set here must be filled before Init is called.
SceneObject* BuildListModal(SceneObject* parent) {
    SceneObject* root = Fill("TutorialCharaListModal", parent);
    auto* modal = root->AddComponent<TutorialCharaListModal>();
    Panel("Veil", root, 0, 0, DrawnParts::kScreenWidth, DrawnParts::kScreenHeight, Color{0, 0, 0, 0.6f}, true);
    Panel("Sheet", root, 0, 10, 1120, 640, kPaper);
    Label("Title", root, 0, 290, 1000, 50, "キャラクター一覧", 30, kInk);
    SceneObject* view = Box("Viewport", root, 0, 0, 1100, 520);
    SceneObject* content = Box("Content", view, 0, 240, 1100, 0);
    // With the pivot on the top edge, the height that Init sets later extends the content
    // downwards and the first line of cells stays in place.
    content->rect()->SetPivot({0.5f, 1.0f});
    modal->ScrollContents = content;
    modal->BackBtn = CaptionButton("BtnBack", root, 0, -270, 240, 56, "もどる", kPlate, 24);
    // A cell's place is its left edge: three columns 350 apart sit centred.
    SceneObject* cell = Box("ContentBtn", root, 0, 0, kCellWidth, 84);
    // The pivot on the left edge makes the x from CellPosition the cell's left side. With a
    // centred pivot the columns would shift left by half a cell, 125.
    cell->rect()->SetPivot({0, 0.5f});
    Image* plate = Panel("Plate", cell, 0, 0, kCellWidth, 84, Color{1, 1, 1, 1}, true);
    plate->object()->AddComponent<Button>();
    // The caption stays empty in the sample; Init writes the character's name into each clone.
    Label("Name", cell, 0, 0, kCellWidth - 20, 60, "", 24, kInk);
    // The sample itself must not show. Its clones are switched on one by one in Init.
    cell->SetActive(false);
    modal->contentBtn = cell;
    return root;
}

SceneObject* BuildProfileOverlay(SceneObject* parent) {
    SceneObject* root = Fill("CharaProfileTutorial", parent);
    auto* overlay = root->AddComponent<TutorialCharaProfille>();
    SceneObject* thumb = Box("Thumbnail", root, 280, -20, 400, 300);
    overlay->imageView = PictureView(thumb);
    overlay->startVideo = CaptionButton("BtnVideo", root, -260, -290, 300, 70, "紹介ムービー", kPlate, 26);
    // Start and end share one button in this layout. Init compares the two handles and binds the
    // shared button once.
    overlay->endVideo = overlay->startVideo;
    overlay->back = CaptionButton("BtnBack", root, 100, -290, 240, 70, "もどる", kPlate, 26);
    overlay->next = CaptionButton("BtnNext", root, 400, -290, 280, 70, "このキャラにする", kAccent, 26);
    return root;
}

}  // namespace

// ---- favourite panel ----

void FavoriteTopPanelController::TutorialViewActionPrep() {
    if (Button* b = charaList.Get()) {
        // Old listeners go first, so preparing the panel again does not make one tap open the list
        // several times.
        b->onClick.RemoveAllListeners();
        Handle<FavoriteTopPanelController> self(this);
        b->onClick.AddListener([self] {
            if (FavoriteTopPanelController* p = self.Get()) p->OnCharaList();
        });
    }
    ViewActionPrep();
}

void FavoriteTopPanelController::ViewActionPrep() {
    // The display option is kept before the base class prepares, so dispOpt is already set while
    // the base step runs.
    dispOpt = panelDispOpt();
    PanelController::ViewActionPrep();
}

void FavoriteTopPanelController::TutorialViewActionInstantiate() {
    // The row is filled before the ordinary instantiate step runs.
    CreateCharaList();
    ViewActionInstantiate();
}

// Rebuilds the row from nothing: old cells are destroyed, then one cell is made for each character
// that tutorialMember returns. If the table cannot be read, the error is logged and the row stays
// empty.
void FavoriteTopPanelController::CreateCharaList() {
    SceneObject* parent = contentsParent.Get();
    Engine* engine = Engine::current();
    if (parent == nullptr || engine == nullptr) return;
    // The loop runs over a copy of the child list, because destroying a child may change the
    // parent's own list during the walk.
    for (SceneObject* child : std::vector<SceneObject*>(parent->children())) child->Destroy();
    std::vector<std::shared_ptr<MstCharaData>> members;
    try {
        members = MasterTables::instance().tutorialMember();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e, AppDebug::LogType::Tutorial);
    }
    Handle<FavoriteTopPanelController> self(this);
    // The first cell is centred half a width to the right, which puts its left edge at the origin
    // of Contents.
    float x = CharaLongDataView::kWidth / 2;
    for (const auto& chara : members) {
        auto* view = engine->templates().Instantiate<CharaLongDataView>(
            std::string(DEFINE_PREFAB::PARTS::CHARA::CHARA_LONG_DATA_VIEW), parent);
        // A cell that could not be made is skipped before x advances, so it leaves no gap in the
        // row.
        if (view == nullptr) continue;
        view->object()->rect()->SetAnchoredPosition({x, 0});
        x += kRowPitch;
        view->Init(
            chara->chara_id,
            [self](CharaLongDataView& row) {
                if (FavoriteTopPanelController* p = self.Get()) p->OnSelectChara(row);
            },
            false);
    }
}

void FavoriteTopPanelController::OnSelectChara(CharaLongDataView& row) {
    // The tap is dropped while IsProcess reports true, so it does not start another panel change.
    if (IsProcess(true, true, true)) return;
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->Next(std::make_shared<TutorialCharaProfilePanelDisplayOption>(row.charaId()));
}

void FavoriteTopPanelController::OnCharaList() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return;
    // The list becomes a child of this panel. Its path must have been registered by
    // RegisterTemplates, and a null result ends the tap with nothing opened.
    auto* modal = engine->templates().Instantiate<TutorialCharaListModal>(kListModalPath, object());
    if (modal == nullptr) return;
    charaListModal = modal;
    Handle<FavoriteTopPanelController> self(this);
    // The list calls this with the chosen id after it has asked for the profile, so the row behind
    // moves to the same character.
    modal->Init([self](int32_t id) {
        if (FavoriteTopPanelController* p = self.Get()) p->ViewCenterLongData(id);
    });
}

// Gives the x of Contents from the id alone. Ids below 4 share the left stop -531 and ids above 21
// the right stop -3294; between them each id moves the row 155 further left. Id 4 gives -581, id
// 10 gives 6 * -155 - 581 = -1511, and id 21 gives -3216.
float FavoriteTopPanelController::CenterX(int32_t charaId) {
    if (charaId < 4) return -531;
    if (charaId > 21) return -3294;
    return static_cast<float>((charaId - 4) * -155 - 581);
}

void FavoriteTopPanelController::ViewCenterLongData(int32_t charaId) {
    SceneObject* parent = contentsParent.Get();
    if (parent == nullptr) return;
    Vector3 p = parent->transform()->localPosition();
    // Only the horizontal place changes; y keeps the value set by the layout.
    parent->transform()->SetLocalPosition({CenterX(charaId), p.y, 0});
}

// ---- grid ----

float TutorialCharaListModal::GridHeight(int32_t n) { return static_cast<float>(std::abs(n * -100 / 3 - 40)); }

Vector2 TutorialCharaListModal::CellPosition(int32_t i) {
    return {static_cast<float>((i % kColumns) * 350 - 475), static_cast<float>((i / kColumns) * -100 - 40)};
}

// Expects a fresh instance, as OnCharaList provides: cells and listeners are added without
// removing earlier ones, so a second call would double them.
void TutorialCharaListModal::Init(std::function<void(int32_t)> act) {
    action = std::move(act);
    std::vector<std::shared_ptr<MstCharaData>> rows;
    try {
        // Null rows are left out before counting, so the height and the cell numbers have no
        // holes. A table that throws is logged and whatever was collected until then is shown.
        if (auto charas = MasterTables::instance().chara())
            for (const auto& [id, row] : *charas)
                if (row) rows.push_back(row);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e, AppDebug::LogType::Tutorial);
    }
    const int32_t n = static_cast<int32_t>(rows.size());
    SceneObject* content = ScrollContents.Get();
    SceneObject* templ = contentBtn.Get();
    if (content != nullptr) {
        Vector2 size = content->rect()->sizeDelta();
        // The width from the layout is kept; only the height follows the number of characters.
        content->rect()->SetSizeDelta({size.x, GridHeight(n)});
    }
    Handle<TutorialCharaListModal> self(this);
    // The null checks sit in the loop condition, so without content or sample cell the list has no
    // characters but the back button below is still bound.
    for (int32_t i = 0; content != nullptr && templ != nullptr && i < n; ++i) {
        SceneObject* cell = ObjectCloner::Clone(templ, content);
        cell->SetName("CharaBtn" + std::to_string(i));
        // The clone is made from a hidden object and has to be switched on.
        cell->SetActive(true);
        const Vector2 at = CellPosition(i);
        // Offsets from the content's top centre.
        cell->rect()->SetAnchorMin({0.5f, 1.0f});
        cell->rect()->SetAnchorMax({0.5f, 1.0f});
        cell->rect()->SetAnchoredPosition(at);
        // Each button carries its own row's id, so ids need not run 1 to n.
        const int32_t charaId = rows[static_cast<size_t>(i)]->chara_id;
        for (Text* t : cell->GetComponentsInChildren<Text>(true))
            t->SetText(rows[static_cast<size_t>(i)]->charaFullName());
        // The id is captured by value because the rows vector is gone when Init returns.
        if (Button* b = cell->GetComponentInChildren<Button>(true))
            b->onClick.AddListener([self, charaId] {
                if (TutorialCharaListModal* m = self.Get()) m->OnCharaProfile(charaId);
            });
    }
    if (Button* b = BackBtn.Get())
        b->onClick.AddListener([self] {
            if (TutorialCharaListModal* m = self.Get()) m->OnBack();
        });
}

// Asks for the profile, tells the opener which character it was, and destroys the window last,
// since the action still belongs to it.
void TutorialCharaListModal::OnCharaProfile(int32_t charaId) {
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->Next(std::make_shared<TutorialCharaProfilePanelDisplayOption>(charaId));
    if (action) action(charaId);
    object()->Destroy();
}

void TutorialCharaListModal::OnBack() { object()->Destroy(); }

// ---- profile overlay ----

void TutorialCharaProfille::Init(int32_t id, std::function<void()> ready) {
    // Kept for later: the confirmation, the movie path and the step update read the id from here.
    charaId = id;
    Handle<TutorialCharaProfille> self(this);
    // Gives a button exactly one listener. Clearing first means that a second Init replaces the
    // binding, and the handle is looked up at the tap, so a tap after the overlay is gone does
    // nothing.
    auto bind = [self](Button* b, void (TutorialCharaProfille::*fn)()) {
        if (b == nullptr) return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, fn] {
            if (TutorialCharaProfille* o = self.Get()) (o->*fn)();
        });
    };
    bind(next.Get(), &TutorialCharaProfille::OnNext);
    bind(back.Get(), &TutorialCharaProfille::OnBack);
    bind(startVideo.Get(), &TutorialCharaProfille::OnSwitchVideo);
    if (endVideo.Get() != startVideo.Get()) bind(endVideo.Get(), &TutorialCharaProfille::OnSwitchVideo);
    GameImageView* view = imageView.Get();
    if (view == nullptr) {
        // Without a picture view there is no load to wait for, so the caller is told at once;
        // otherwise it would wait for a call that never comes.
        if (ready) ready();
        return;
    }
    // The profile shows once the picture is there, or known to be missing.
    view->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::TUTORIAL_THUMBNAIL, id, [ready](bool) {
        if (ready) ready();
    });
}

void TutorialCharaProfille::OnNext() {
    // A tap during a running process is ignored, which keeps a second confirmation from opening.
    if (IsProcess(true, true, true)) return;
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals == nullptr) return;
    Handle<TutorialCharaProfille> self(this);
    // The choice is final only through this button: its callback reaches Decide if the overlay
    // still exists.
    auto done = std::make_shared<ModalBtnOption>(
        std::string(DEFINE_MESSAGE::BUTTON::DONE), DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            if (TutorialCharaProfille* o = self.Get()) o->Decide();
        },
        true);
    auto cancel = std::make_shared<ModalBtnOption>(
        std::string(DEFINE_MESSAGE::BUTTON::CANCEL), DEFINE_APP::SE_ID::CANCEL,
        [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    modals->ShowTwoBtnModal(std::string(DEFINE_MESSAGE::NOTICE::MODAL_TITLE),
                            Format(DEFINE_MESSAGE::TUTORIAL::FORMAT_CONFIRM_SELECT_FAVORITE_CHARA, FullName(charaId)),
                            done, cancel, ModalDisplayOption::MODAL_TYPE::NORMAL);
}

void TutorialCharaProfille::Decide() {
    if (IsProcess(false, true, true)) return;
    ITutorialManager& tutorial = AppMgrs::tutorial();
    // Copied to a local so that the answer's callback holds the id and not the overlay, which may
    // be gone by then.
    const int32_t id = charaId;
    // Stored before the request and again once the server has it.
    tutorial.SetFavoriteId(id);
    AppValue params = AppValue::NewMap();
    params.map()->set("chara_id", id);
    // Passing a callback replaces the default follow-up, the next tutorial row, with a move to the
    // next page. If the request fails the callback does not run: the favourite stays stored, but
    // the page does not change.
    tutorial.ApiTutorialBlank(
        [id] {
            ITutorialManager& t = AppMgrs::tutorial();
            t.SetFavoriteId(id);
            t.NextPage();
        },
        std::move(params));
}

void TutorialCharaProfille::OnBack() {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->BackPanel(DEFINE_APP::PANEL_ID::NONE);
}

void TutorialCharaProfille::OnSwitchVideo() {
    AppValue tree = AppValue::NewMap();
    AppValue paths = AppValue::NewList();
    // The id is padded to three digits, so character 7 plays "tutorial/tutorial_chara_007.usm".
    // The player takes a list of paths, here with one entry.
    paths.list()->push_back(AppValue(Format("tutorial/tutorial_chara_{0:D3}.usm", charaId)));
    tree.map()->set("movie_path", paths);
    tree.map()->set("dl_skip", true);
    auto option = std::make_shared<MoviePlayTopPanelDisplayOption>(AppDataPtr(std::make_shared<MiniJsonData>(tree)));
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(option);
}

namespace FavoritePick {

// A path that already has a template keeps it, so calling this again changes nothing and a
// template registered earlier wins over the builders here.
void RegisterTemplates(TemplateRegistry& templates) {
    const std::string panel = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::FAVORITE_TOP);
    if (!templates.Contains(panel)) templates.Register(panel, BuildFavoritePanel);
    if (!templates.Contains(FavoriteTopPanelController::kListModalPath))
        templates.Register(FavoriteTopPanelController::kListModalPath, BuildListModal);
    if (!templates.Contains(TutorialCharaProfille::kPath))
        templates.Register(TutorialCharaProfille::kPath, BuildProfileOverlay);
}

}  // namespace FavoritePick
