#pragma once
// The wired client with what the rewards screens' tests do to it: taps
// injected on a widget's centre, the top modal once it has opened, and
// pictures of the screen.

#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "data/master/MasterDataPack.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/file/FileManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "shell/header/HeaderController.h"
#include "tests/app/WiredClientFixture.h"
#include "tests/engine/ui/ScreenBox.h"
#include "ui/basic/ButtonComponent.h"

namespace wired_test {

class RewardsScreenTest : public WiredClientTest {
protected:
    // A finger down and up on the centre of the object, as a player taps
    // (a moment after the last tap, which would otherwise be a double tap).
    void Touch(Component* target) {
        Frames(20);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->object()->activeInHierarchy()) << target->object()->name();
        Vector3 corners[4];
        target->object()->rect()->GetWorldCorners(corners);
        const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Input::instance().FingerDown(0, at);
        Frames(2);
        Input::instance().FingerUp(0, at);
        Frames(2);
    }
    // The top modal once it is a C that has finished opening.
    template <class C>
    C* Top() {
        C* found = nullptr;
        WaitUntil([&] {
            found = dynamic_cast<C*>(AppMgrs::modal()->topModal());
            return found != nullptr && found->baseStatus == BASE_STATUS::DID_APPEAR && !found->isDoingAnimation();
        });
        return found;
    }
    static std::string Label(const Handle<Text>& t) { return t.Get() ? t.Get()->text() : "<none>"; }
    // An object's rect on the screen: left, bottom, right, top.
    using Box = ui_test::Box;
    static Box ScreenBox(const SceneObject* o) { return ui_test::ScreenBox(o); }
    void Picture(const std::string& name) {
        Frames(30);
        PixelBuffer screen(1200, 750);
        SceneRenderer::Render(runtime_->engine(), &screen);
        const std::string dir = std::string(APP_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(dir);
        ImageCodec::WritePngFile(screen, dir + "/" + name);
    }
    // The login fetches only the first tables; the rest come with the
    // download step, which this client skips: fetch them as it would, and
    // the player's tables as the title screen's user request brings them.
    void FetchGameData(const std::string& userTables) {
        bool fetched = false;
        FileManager::instance().UpdateTables([&fetched](std::optional<AppError>) { fetched = true; },
                                             DEFINE_APP::ACCESS::LOADER_TYPE::None, std::nullopt);
        ASSERT_TRUE(RunUntil([&] { return fetched; }));
        MasterDataPack::Reset();
        bool answered = false;
        auto user = ApiAccess::Create(
            "util/user", AppValue::NewMap(),
            [&answered](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        user->SetUserTableData(userTables);
        AppMgrs::access()->AccessSet(user, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
        ASSERT_TRUE(RunUntil([&] { return answered && !AppMgrs::access()->isAccessProcess(); }));
    }
    // The current panel once it is a C of `id` that has appeared with no
    // request running.
    template <class C>
    C* ShownPanel(DEFINE_APP::PANEL_ID id) {
        C* found = nullptr;
        WaitUntil([&] {
            PageMonoManager* page = AppMgrs::page();
            found = page != nullptr ? page->GetCurrentPanelCtrl<C>() : nullptr;
            return found != nullptr && page->currentPanelId() == id && !page->isNavigating() &&
                   found->baseStatus == BASE_STATUS::DID_APPEAR && !AppMgrs::access()->isAccessProcess();
        });
        return found;
    }
    // The message of the dialog on top ("" when none).
    static std::string TopMessage() {
        ModalController* top = AppMgrs::modal()->topModal();
        return top && top->txtMessage.Get() ? top->txtMessage.Get()->text() : "";
    }
    // Presses a button of the dialog on top and waits for it to go.
    void Answer(BTN_TYPE type) {
        ModalController* dialog = Top<ModalController>();
        ASSERT_NE(dialog, nullptr);
        Touch(dialog->BtnCompTable[type].front().Get());
        WaitUntil([&] { return AppMgrs::modal()->topModal() != dialog; });
    }
    // The sub-title line of the header shown.
    static std::string HeaderSubTitle() {
        auto* header = dynamic_cast<HeaderController*>(AppMgrs::scene()->headerCtrl());
        HeaderComponent* current = header != nullptr ? header->currentHeader() : nullptr;
        return current != nullptr ? Label(current->txtSubPanelTile) : "<none>";
    }
    static bool Shown(const Handle<SceneObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
    static bool Shown(const Handle<ButtonComponent>& b) { return b.Get() && b.Get()->object()->activeInHierarchy(); }
};

}  // namespace wired_test
