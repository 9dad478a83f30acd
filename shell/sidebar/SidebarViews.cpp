// The sidebar drawn in code at the 1200 x 750 base: a toggle on the left
// edge below the profile button and, under it, the exchange, character and
// menu buttons, each a coloured plate with its name and a badge dot.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/SceneMonoManager.h"
#include "shell/sidebar/SidebarController.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace StartupViews;

constexpr int kSidebarOrder = 29;
constexpr float kX = -540;

void Param(SidebarController::SidebarButtonParam& param, SceneObject* parent, const char* name,
           const std::string& caption, Vector2 pos, Vector2 size, Color color, DEFINE_APP::PAGE_ID page) {
    ButtonComponent* btn = Button(name, parent, caption, pos, size, color);
    if (Text* t = btn->txtName.Get()) t->SetFontSize(20);
    SceneObject* root = btn->object();
    SceneObject* dot =
        Board("ObjBadge", root, {size.x / 2 - 10, size.y / 2 - 10}, {26, 26}, Rgb(230, 40, 60))->object();
    Label("Mark", dot, "!", 16, Color::white(), {0, 0}, {26, 26});
    dot->SetActive(false);
    param.pageId = page;
    param.objRoot = root;
    param.objBadge = dot;
    param.btn = btn;
}

SceneObject* BuildSidebar(SceneObject* parent) {
    SceneObject* root = Fill("SidebarController", parent);
    MakeCanvas(root, kSidebarOrder);
    auto* ctrl = root->AddComponent<SidebarController>();
    using P = DEFINE_APP::PAGE_ID;
    const Vector2 toggle{kX, 180};
    const Vector2 size{104, 72};
    Param(ctrl->btnParamExchange, root, "BtnExchange", "交換所", {kX, 96}, size, Rgb(200, 140, 60), P::NONE);
    Param(ctrl->btnParamChara, root, "BtnChara", "キャラ", {kX, 12}, size, Rgb(150, 90, 190), P::CHARA);
    Param(ctrl->btnParamMenu, root, "BtnMenu", "メニュー", {kX, -72}, size, Rgb(70, 120, 200), P::NONE);
    Param(ctrl->btnParamMenuClose, root, "BtnMenuClose", "閉じる", {kX, -72}, size, Rgb(90, 90, 120), P::NONE);
    // The toggle sits above the buttons, so a folded button slides under it.
    Param(ctrl->btnParamOpen, root, "BtnSidebarOpen", "≡ 開く", toggle, {104, 64}, Rgb(40, 44, 70), P::NONE);
    Param(ctrl->btnParamClose, root, "BtnSidebarClose", "× 閉じる", toggle, {104, 64}, Rgb(40, 44, 70), P::NONE);
    ctrl->Setup();
    ctrl->btnParamMenuClose.objRoot.Get()->SetActive(false);
    root->SetActive(false);
    return root;
}

}  // namespace

void RegisterSidebarTemplate() { StartupPages::RegisterTemplate(SceneMonoManager::kSidebarPrefab, BuildSidebar); }
