/*
 * Fills and builds two character views: the tall banner and the small icon. RegisterTemplate
 * stores a builder that lays out the parts and wires them into the view's handles; Init then looks
 * up the character and pushes its data through those handles. A part that is not wired is skipped,
 * so a layout may leave some out. The banner combines the master row, which describes the
 * character, with the player's own record, which decides the lock, the picture and the status
 * values.
 */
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
#include "model/user/UserDataPack.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "teams/CharaTrustMeterDataView.h"

namespace {

// Null stands for three cases alike: no table, no row for the id, or a table that threw while
// being read. Init therefore has to cope with a null row, and shows an empty name then.
std::shared_ptr<MstCharaData> FindChara(int32_t charaId) {
    try {
        auto charas = MasterTables::instance().chara();
        const auto* row = charas ? charas->Find(charaId) : nullptr;
        if (row && *row) return *row;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e);
    }
    return nullptr;
}

}  // namespace

void CharaLongDataView::Init(int32_t charaId, std::function<void(CharaLongDataView&)> onTap, bool isNew) {
    charaId_ = charaId;
    mstCharaData_ = FindChara(charaId);
    const auto& owned = UserDataPack::instance().chara();
    const auto it = owned.find(charaId);
    // isHave() tests this record, so it must be set before the lock, picture and status steps
    // below. A view reused for a character not owned gets null here, which clears the former
    // owner's record.
    userCharaData_ = it != owned.end() ? it->second : nullptr;

    if (Text* t = txtName.Get()) t->SetText(mstCharaData_ ? mstCharaData_->charaFullName() : "");
    if (SceneObject* mark = objNew.Get()) mark->SetActive(isNew);
    if (Button* b = button.Get()) {
        // Init may run again on the same view; without this, one tap would also call the callbacks
        // of earlier calls.
        b->onClick.RemoveAllListeners();
        // The listener holds a handle instead of this, so a tap that arrives after the view is
        // gone finds null and does nothing.
        Handle<CharaLongDataView> self(this);
        b->onClick.AddListener([self, onTap] {
            if (CharaLongDataView* v = self.Get(); v && onTap) onTap(*v);
        });
    }
    if (SceneObject* lock = objLock.Get()) lock->SetActive(!isHave());
    // An owned character shows the card stored in the player's record, another one the master
    // row's default card. With neither record nor row the id is 0, and the load is still requested
    // with it.
    const int32_t imageCardId =
        isHave() ? userCharaData_->image_card_id() : (mstCharaData_ ? mstCharaData_->default_image_card_id : 0);
    if (GameImageView* p = picture.Get()) {
        Handle<GameImageView> image(p);
        p->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_LONG_NAME, imageCardId, [image](bool ok) {
            // Fitting waits for a successful load; after a failed one the picture's box is left as
            // it was.
            if (ok) CardViewKit::FitToBox(image.Get());
        });
    }

    // This must come after the lock line above, because it overrides it: in the tutorial a
    // character not owned has its lock shown there and hidden again here. The trust meter and
    // power are not filled in during the tutorial, even for an owned character.
    if (UserDataPack::instance().param().isTutorial()) {
        // The tutorial's favourite row shows every character as choosable.
        if (SceneObject* lock = objLock.Get()) lock->SetActive(false);
    } else if (isHave()) {
        if (CharaTrustMeterDataView* meter = trustMeterDataView.Get()) meter->Init(charaId);
        if (Text* t = txtTotalStatusValue.Get()) t->SetText(std::to_string(userCharaData_->charaPower()));
    }
    // Each Init hides the block again, so a caller that wants it shown must call
    // SetActiveStatusView(true) after Init, not before.
    SetActiveStatusView(false);
}

void CharaLongDataView::SetActiveStatusView(bool isActive) {
    if (SceneObject* status = objStatusView.Get()) status->SetActive(isActive);
}

void CharaLongDataView::RegisterTemplate(TemplateRegistry& templates) {
    const std::string path(DEFINE_PREFAB::PARTS::CHARA::CHARA_LONG_DATA_VIEW);
    // Makes repeated registration harmless: the first builder stays in place.
    if (templates.Contains(path)) return;
    templates.Register(path, [](SceneObject* parent) {
        using namespace CardViewKit;
        SceneObject* root = Box("CharaLongDataView", parent, 0, 0, kWidth, kHeight);
        auto* view = root->AddComponent<CharaLongDataView>();
        Image* plate = Panel("Plate", root, 0, 0, kWidth, kHeight, kPlate, true);
        view->button = plate->object()->AddComponent<Button>();
        SceneObject* pic = Box("Picture", root, 0, 0, kWidth - 8, kHeight - 8);
        view->picture = PictureView(pic);
        Text* name = Label("Name", root, 0, 118, kWidth - 8, 56, "", 18, kPaper);
        name->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
        view->txtName = name;

        // The status block: power over the trust meter, along the foot.
        SceneObject* status = Box("ObjStatusView", root, 0, -100, kWidth - 8, 92);
        // With kWidth at 150 the backing is 142 wide, the same as the picture and the name.
        Panel("Back", status, 0, 0, kWidth - 8, 92, Color{0, 0, 0, 0.55f});
        Label("PowerLabel", status, -36, 30, 64, 26, "戦力", 15, kPaper);
        view->txtTotalStatusValue =
            Label("TxtTotalStatusValue", status, 30, 30, 80, 26, "", 18, kPaper, TextAnchor::MiddleRight);
        // A compact trust meter: rank and bar (the next-rank figure stays
        // unwired, the banner has no room for it).
        SceneObject* meterBox = Box("TrustMeter", status, 0, -14, kWidth - 16, 50);
        auto* meter = meterBox->AddComponent<CharaTrustMeterDataView>();
        Label("RankCaption", meterBox, -26, 10, 84, 24, "親密度LV", 14, Color{1, 0.75f, 0.85f, 1});
        meter->txtRankValue = Label("Rank", meterBox, 46, 10, 40, 28, "", 20, kPaper, TextAnchor::MiddleLeft);
        Panel("BarBack", meterBox, 0, -14, kWidth - 16, 12, kBarBack);
        meter->imgNowExpValue = Bar("NowBar", meterBox, 0, -14, kWidth - 20, 8, Color{0.98f, 0.5f, 0.7f, 1});
        view->trustMeterDataView = meter;
        view->objStatusView = status;

        SceneObject* lock = Box("ObjLock", root, 0, 0, kWidth, kHeight);
        Panel("Veil", lock, 0, 0, kWidth, kHeight, Color{0.05f, 0.05f, 0.1f, 0.62f});
        Label("Caption", lock, 0, 0, kWidth, 40, "未解放", 24, kPaper);
        view->objLock = lock;
        view->objNew = Badge("New", root, -40, 130, 60, 26, "NEW", kAccent, 16);
        // Hidden until Init decides through isNew, so a freshly built banner does not claim to be
        // new.
        view->objNew->SetActive(false);
        return root;
    });
}

void CharaIconDataView::Init(int32_t charaId) {
    charaId_ = charaId;
    if (GameImageView* icon = charaIcon.Get()) {
        Handle<GameImageView> image(icon);
        // The icon is keyed by the character id itself, unlike the banner's picture, which needs a
        // card id. No master row or ownership is consulted.
        icon->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_ICON, charaId, [image](bool ok) {
            if (ok) CardViewKit::FitToBox(image.Get());
        });
    }
}

void CharaIconDataView::Prepare(ResourceDownLoad& resourceDownLoad, int32_t charaId) {
    // The image type and id must match those Init loads, or the prefetch would fetch a different
    // image from the one shown.
    resourceDownLoad.AddImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_ICON, charaId, DEFINE_APP::ACCESS::LOADER_TYPE::None);
}

void CharaIconDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (templates.Contains(kPrefabPath)) return;
    templates.Register(kPrefabPath, [](SceneObject* parent) {
        using namespace CardViewKit;
        SceneObject* root = Box("CharaIconDataView", parent, 0, 0, kSize, kSize);
        auto* view = root->AddComponent<CharaIconDataView>();
        Panel("Frame", root, 0, 0, kSize, kSize, kPlate);
        // The picture is 90 by 90 in the 96 frame, which leaves a 3 unit rim.
        view->charaIcon = Picture("CharaIcon", root, 0, 0, kSize - 6, kSize - 6);
        return root;
    });
}
