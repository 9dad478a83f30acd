#include "teams/CharaProfilePanel.h"

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/modal/DrawnParts.h"
#include "frame/options/CardOptions.h"
#include "model/master/MasterTables.h"
#include "net/image/GameImageView.h"

void CharaProfilePanelController::ShowChara() {
    auto option = std::dynamic_pointer_cast<CharaProfilePanelDisplayOption>(panelDispOpt());
    charaId_ = option && option->charaId ? *option->charaId : 0;
    std::string name;
    try {
        auto charas = MasterTables::instance().chara();
        const auto* row = charas ? charas->Find(charaId_) : nullptr;
        if (row && *row) name = (*row)->charaFullName();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e);
    }
    if (Text* t = txtName.Get()) t->SetText(name);
    if (GameImageView* p = picture.Get()) p->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_ICON, charaId_);
}

void CharaProfilePanelController::ViewActionPrep() {
    ShowChara();
    ViewPreped();
}

void CharaProfilePanelController::TutorialViewActionPrep() {
    ShowChara();
    Engine* engine = Engine::current();
    ICharaProfileTutorialOverlay* overlay = nullptr;
    if (engine != nullptr && engine->templates().Contains(kTutorialOverlayPath)) {
        SceneObject* o = engine->templates().Instantiate(kTutorialOverlayPath, object());
        for (Component* c : o->GetComponents<Component>())
            if ((overlay = dynamic_cast<ICharaProfileTutorialOverlay*>(c)) != nullptr) break;
    }
    if (overlay == nullptr) {
        AppDebug::LogWarning("the tutorial's profile overlay is not registered", AppDebug::LogType::Tutorial);
        ViewPreped();
        return;
    }
    Handle<CharaProfilePanelController> self(this);
    overlay->Init(charaId_, [self] {
        if (CharaProfilePanelController* p = self.Get()) p->ViewPreped();
    });
}

void CharaProfilePanelController::RegisterTemplate(TemplateRegistry& templates) {
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CHARA_PROFILE);
    if (templates.Contains(path)) return;
    templates.Register(path, [](SceneObject* parent) {
        using namespace CardViewKit;
        SceneObject* root = Fill("CharaProfilePanel", parent);
        auto* panel = root->AddComponent<CharaProfilePanelController>();
        Panel("Back", root, 0, 0, DrawnParts::kScreenWidth, DrawnParts::kScreenHeight, kPaper, true);
        SceneObject* pic = Box("Picture", root, -260, 0, 420, 420);
        panel->picture = PictureView(pic);
        panel->txtName = Label("Name", root, 260, 200, 520, 60, "", 40, kInk);
        return root;
    });
}
