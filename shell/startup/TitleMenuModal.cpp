/*
 * Builds and runs the menu that opens over the title. Open has the scene show a modal by the
 * display option's path; the controller then loads one entry for each row of MenuButtonTitleList
 * and gives it a handler. Window and entries are both found by template path, so
 * RegisterTitleMenuTemplates has to run before Open. The click handlers return early while
 * IsProcess reports true.
 */
#include "shell/startup/TitleMenuModal.h"

#include "base/util/CacheClear.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/root/FrameHosts.h"
#include "shell/services/LinkUtilities.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/MenuButtons.h"

std::shared_ptr<TitleMenuModalDisplayOption> TitleMenuModalDisplayOption::Create() {
    // The constructor is private, which std::make_shared cannot reach, so the object is created
    // with new and handed straight to the shared pointer.
    std::shared_ptr<TitleMenuModalDisplayOption> o(new TitleMenuModalDisplayOption());
    o->Setup(nullptr, nullptr);
    return o;
}

const std::vector<std::pair<TitleMenuModalController::MenuType, std::string>>&
TitleMenuModalController::MenuButtonTitleList() {
    // The order here is the order on screen. A new row also needs its own branch in
    // InitializeModal, or its button is given an empty action.
    static const std::vector<std::pair<MenuType, std::string>> list = {
        {MenuType::CACHE_CLEAR, "キャッシュクリア"},
        {MenuType::SUPPORT, "お問い合わせ"},
    };
    return list;
}

void TitleMenuModalController::Open() {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(TitleMenuModalDisplayOption::Create());
}

void TitleMenuModalController::ViewActionInstantiate() {
    // The entries are created and the close button is wired before the base class runs its own
    // step.
    InitializeModal();
    if (ButtonComponent* b = btnClose.Get()) b->BtnInit([this] { HideModal(); });
    ModalController::ViewActionInstantiate();
}

void TitleMenuModalController::InitializeModal() {
    SceneObject* under = parent.Get();
    // Without a list node the modal still opens, only with no entries in it.
    if (under == nullptr) return;
    float y = 50;  // one entry under the other, from the top of the list
    for (const auto& [type, label] : MenuButtonTitleList()) {
        auto* entry = PrefabBehaviour::Load<TitleMenuButtonComponent>(kButtonPath, under);
        // An entry that fails to load takes up no row, because y moves on only after this check.
        // Normally the two entries sit at 50 and -50 from the list's centre; at 80 high they cover
        // 10 to 90 and -90 to -10, which fits the list's height of 200. A third would land at
        // -150, outside it.
        if (entry == nullptr) continue;
        if (RectLayout* rt = entry->object()->rect()) rt->SetAnchoredPosition({0, y});
        y -= 100;
        std::function<void()> action;
        if (type == MenuType::CACHE_CLEAR) action = [this] { OnClickCacheClearButton(); };
        else if (type == MenuType::SUPPORT) action = [this] { OnClickSupportButton(); };
        entry->SetMenuButton(label, action);
    }
}

void TitleMenuModalController::OnClickCacheClearButton() {
    if (IsProcess(false, true, true)) return;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    // Nothing is cleared on the menu tap itself; the work sits in the action of the confirming
    // button.
    auto clear = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE,
        [](const std::shared_ptr<ModalDisplayOption>&) {
            // Static, so the host still exists after this callback has returned.
            static FrameCacheClearHost host;
            CacheClear(host);
        },
        true);
    auto cancel =
        std::make_shared<ModalBtnOption>("キャンセル", DEFINE_APP::SE_ID::CANCEL, ModalBtnOption::ModalAction{}, true);
    modal->ShowTwoBtnModal("キャッシュクリア", kCacheClearMessage, clear, cancel);
}

void TitleMenuModalController::OnClickSupportButton() {
    if (IsProcess(false, true, true)) return;
    UtilMain::OpenFaqUrl();
}

namespace {

using namespace StartupViews;

SceneObject* BuildTitleMenuModal(SceneObject* parentNode) {
    SceneObject* root = Fill("TitleMenuModal", parentNode);
    MakeCanvas(root, StartupPages::kModalOrder);
    auto* ctrl = root->AddComponent<TitleMenuModalController>();
    // The backdrop covers the whole screen and takes raycasts, so taps beside the window do not
    // reach the title's full-screen button below.
    FillBoard("Backdrop", root, Rgb(0, 0, 0, 150))->SetRaycastTarget(true);
    SceneObject* window = Board("Window", root, {0, 0}, {560, 420}, Rgb(250, 248, 240))->object();
    Board("TitleBar", window, {0, 180}, {560, 60}, Rgb(70, 90, 140));
    Label("Title", window, "メニュー", 30, Color::white(), {0, 180}, {500, 50});
    SceneObject* list = StartupViews::Rect("MenuList", window, {0, 20}, {440, 200});
    // The controller knows its nodes only through these two handles: the list receives the
    // entries, and the close button is wired in ViewActionInstantiate.
    ctrl->parent = list;
    ctrl->btnClose = Button("BtnClose", window, "閉じる", {0, -150}, {240, 64}, Rgb(120, 120, 130));
    return root;
}

// One entry: a wide button with its label.
SceneObject* BuildTitleMenuButton(SceneObject* parentNode) {
    SceneObject* root = StartupViews::Rect("TitleMenuButtonDataView", parentNode, {0, 0}, {440, 80});
    auto* view = root->AddComponent<TitleMenuButtonComponent>();
    // The empty caption keeps Button from adding a label of its own; the one created below starts
    // empty, and InitializeModal supplies the text through SetMenuButton.
    ButtonComponent* button = Button("Button", root, "", {0, 0}, {440, 80}, Rgb(90, 110, 170));
    view->btnComponent = button;
    view->buttonLabel = Label("Label", button->object(), "", 28, Color::white(), {0, 0}, {420, 70});
    return root;
}

}  // namespace

void RegisterTitleMenuTemplates() {
    StartupPages::RegisterTemplate(TitleMenuModalDisplayOption::kPath, BuildTitleMenuModal);
    StartupPages::RegisterTemplate(TitleMenuModalController::kButtonPath, BuildTitleMenuButton);
}
