#include "teams/CharaLongDataView.h"

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "model/master/MasterTables.h"
#include "net/image/GameImageView.h"

void CharaLongDataView::Init(int32_t charaId, std::function<void(CharaLongDataView&)> onTap, bool isNew) {
    charaId_ = charaId;
    std::string name;
    try {
        auto charas = MasterTables::instance().chara();
        const auto* row = charas ? charas->Find(charaId) : nullptr;
        if (row && *row) name = (*row)->charaFullName();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e);
    }
    if (Text* t = txtName.Get()) t->SetText(name);
    if (SceneObject* mark = objNew.Get()) mark->SetActive(isNew);
    if (GameImageView* p = picture.Get()) p->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_ICON, charaId);
    if (Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        Handle<CharaLongDataView> self(this);
        b->onClick.AddListener([self, onTap] {
            if (CharaLongDataView* v = self.Get(); v && onTap) onTap(*v);
        });
    }
}

void CharaLongDataView::RegisterTemplate(TemplateRegistry& templates) {
    const std::string path(DEFINE_PREFAB::PARTS::CHARA::CHARA_LONG_DATA_VIEW);
    if (templates.Contains(path)) return;
    templates.Register(path, [](SceneObject* parent) {
        using namespace CardViewKit;
        SceneObject* root = Box("CharaLongDataView", parent, 0, 0, kWidth, kHeight);
        auto* view = root->AddComponent<CharaLongDataView>();
        Image* plate = Panel("Plate", root, 0, 0, kWidth, kHeight, kPlate, true);
        view->button = plate->object()->AddComponent<Button>();
        SceneObject* pic = Box("Picture", root, 0, 30, kWidth - 14, kWidth - 14);
        view->picture = PictureView(pic);
        Text* name = Label("Name", root, 0, -100, kWidth - 8, 70, "", 20, kPaper);
        name->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
        view->txtName = name;
        view->objNew = Badge("New", root, -40, 130, 60, 26, "NEW", kAccent, 16);
        view->objNew->SetActive(false);
        return root;
    });
}
