/*
 * Prepares a running scene in which card modals can be opened, pressed and drawn, and undoes the
 * shared state afterwards. SetUp writes the master tables, applies the player's records, and only
 * then boots the scene and gives its root a canvas. A test then calls Open, works on the
 * controller it returns, and uses Press to tap a button and let the frames that follow run. User
 * data, the image queue, the sprite atlas and the resource switches are global, so TearDown resets
 * them for the next test.
 */
#pragma once
// A booted frame (scene root, modal stack) over the card world, with the
// card templates registered, a canvas on the scene root so that modals can
// be drawn, and picture requests answered with the stand-in art.

#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "cards/CardSelectModal.h"
#include "cards/CardSortFilterModal.h"
#include "cards/CardsServices.h"
#include "data/define/DefineAppServerType.h"
#include "net/access/DefineAppAccess.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/user/UserDataPack.h"
#include "net/access/NetServices.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/ImageComponent.h"
#include "tests/cards/CardViewFixture.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace card_modal_test {

class CardModalTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The environment table installs its own file switches on first use;
        // let it do so now, then read the tables in the clear.
        (void)DEFINE_APP::ACCESS::serverPathSetting();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        UserDataPack::Reset();
        card_world::WriteWorld(*this);
        std::vector<std::string> need;
        UserDataPack::instance().ApplyCommon(user_test::Json(card_world::kUserTables), {}, need);
        // Built on engine_, hence after the base SetUp, and released in TearDown before the base
        // class takes its turn.
        tweens = std::make_unique<TweenManager>(*engine_);
        NetServices::Get().imageQueue = [](const std::shared_ptr<ImageAccess>& a) {
            card_view_test::CardViewTest::Arrive(a);
        };
        CardSelectModalController::RegisterTemplate(engine_->templates());
        // The same size as the pixel buffer in WritePicture, so a picture covers the whole screen.
        UIScreen::SetSize(1200, 750);
        BootToScene();
        SceneObject* root = AppMgrs::scene()->object();
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
    }
    void TearDown() override {
        NetServices::Get().imageQueue = nullptr;
        SpriteAtlas::spriteAtlas().clear();
        tweens.reset();
        UserDataPack::Reset();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        FrameTest::TearDown();
    }

public:
    // Resets the master data after writing, so that tables loaded earlier do not hide the new
    // file.
    void WriteTable(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
        MasterDataPack::Reset();
    }

protected:
    // Waits until the modal has appeared and its animation is over, since a tap during the opening
    // might not count. A timeout is recorded without stopping the test, and a missing or different
    // controller comes back as null, so callers check the result first.
    template <class C>
    C* Open(std::shared_ptr<ModalDisplayOption> option) {
        AppMgrs::scene()->ShowModal(option);
        EXPECT_TRUE(StepUntil([&] {
            auto* c = option->modalCtrl.Get();
            return c != nullptr && c->baseStatus == BASE_STATUS::DID_APPEAR && !c->isDoingAnimation();
        }));
        Step(2);
        return dynamic_cast<C*>(option->modalCtrl.Get());
    }
    CardSortFilterModalController* TopSortModal() {
        return dynamic_cast<CardSortFilterModalController*>(AppMgrs::modal()->topModal());
    }
    // Taps the first button of the type; at() throws if the modal has none. The assertion leaves
    // this helper only, not the calling test.
    void Press(BTN_TYPE type, ModalController* modal) {
        ASSERT_NE(modal, nullptr);
        modal->BtnCompTable.at(type).front().Get()->Tap();
        Step(30);
    }
    std::string WritePicture(const std::string& name) {
        Step();
        PixelBuffer screen(1200, 750);
        SceneRenderer::Render(*engine_, &screen);
        const std::string path = std::string(APP_BINARY_DIR) + "/screenshots/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ImageCodec::WritePngFile(screen, path);
        return path;
    }
    ScopedServices<NetServices> netServices;
    ScopedServices<CardsServices> cardsServices;
    std::unique_ptr<TweenManager> tweens;
};

}  // namespace card_modal_test
