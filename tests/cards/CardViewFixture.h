#pragma once
// The card world of the model tests plus a UI world: an engine with the
// card templates registered, a 1200 x 750 canvas with a ray caster and an
// event system, a sound recorder, and picture requests answered with the
// stand-in card art (the requested file names are kept).

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "cards/CardArt.h"
#include "cards/CardDataView.h"
#include "cards/CardExpMeterDataView.h"
#include "cards/CardParameterDataView.h"
#include "cards/CardsServices.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "data/define/DefineAppServerType.h"
#include "frame/cache/Cache.h"
#include "frame/core/FrameServices.h"
#include "model/master/MasterTables.h"
#include "net/access/NetServices.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/ImageAccess.h"
#include "net/image/ImageComponent.h"
#include "net/image/GameImageView.h"
#include "tests/model/user/CardWorld.h"
#include "tests/ui/basic/BasicFixture.h"

namespace card_view_test {

class CardViewTest : public card_world::CardWorldTest {
protected:
    void SetUp() override {
        CardWorldTest::SetUp();
        // The environment table installs its own file switches on first use;
        // let it do so now, then read the tables in the clear again.
        (void)DEFINE_APP::ACCESS::serverPathSetting();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        Input::Reset();
        UIScreen::SetSize(1200, 750);
        canvasObject = SceneObject::CreateRect("Canvas");
        canvasObject->AddComponent<Canvas>();
        auto* scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1200, 750};
        canvasObject->AddComponent<GraphicRaycaster>();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        tweens = std::make_unique<TweenManager>(engine);
        frameServices->audio = &audio;
        Cache::ResetCacheAll();
        NetServices::Get().imageQueue = [this](const std::shared_ptr<ImageAccess>& a) {
            requested.push_back(a->fileName);
            if (autoArrive) Arrive(a);
        };
        CardDataView::RegisterTemplate(engine.templates());
        CardDataViewM::RegisterTemplate(engine.templates());
        CardParameterDataView::RegisterTemplate(engine.templates());
        CardExpMeterDataView::RegisterTemplate(engine.templates());
        CardExpMeterAnimationDataView::RegisterTemplate(engine.templates());
    }
    void TearDown() override {
        NetServices::Get().imageQueue = nullptr;
        Cache::ResetCacheAll();
        SpriteAtlas::spriteAtlas().clear();
        tweens.reset();
        Input::Reset();
        CardWorldTest::TearDown();
    }

    template <class T>
    T* Make(const std::string& path, float x = 0, float y = 0) {
        T* view = engine.templates().Instantiate<T>(path, canvasObject);
        if (view != nullptr) view->object()->rect()->SetAnchoredPosition({x, y});
        return view;
    }
    void Step(int n = 1, double dt = 1.0 / 60) { engine.StepFrames(n, dt); }
    // A tap at a canvas point (the canvas centre is the screen's).
    void Tap(Vector2 canvasPoint) {
        const Vector2 p{600 + canvasPoint.x, 375 - canvasPoint.y};
        Step();
        Input::instance().FingerDown(0, p);
        Step();
        Input::instance().FingerUp(0, p);
        Step(30);  // past the double-tap window
    }

public:
    // Stand-in pictures: the card's colours for card pictures, a plain
    // signature plate for the rest.
    static void Arrive(const std::shared_ptr<ImageAccess>& a) {
        if (!a->accessSuccess) return;
        static const std::regex card(R"(card/card_(\d+)_\d+_([sm])\.jpg)");
        std::smatch m;
        const std::string name = a->fileName;
        int32_t attr = 0, rarity = 0;
        int w = 160, h = 90;
        if (std::regex_search(name, m, card)) {
            auto cards = MasterTables::instance().card();
            if (const auto* row = cards->Find(std::stoi(m[1]))) {
                attr = static_cast<int32_t>((*row)->attr);
                rarity = (*row)->rarity;
            }
            w = m[2] == "s" ? 112 : 288;
            h = m[2] == "s" ? 112 : 388;
        }
        a->accessSuccess(a, CardArt::CardPicture(attr, rarity, w, h));
    }

protected:
    PixelBuffer Render() {
        Step();
        PixelBuffer screen(1200, 750);
        SceneRenderer::Render(engine, &screen);
        return screen;
    }
    // Writes the picture under the build tree; returns its path.
    std::string WritePicture(const std::string& name) {
        const std::string path = std::string(APP_BINARY_DIR) + "/screenshots/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ImageCodec::WritePngFile(Render(), path);
        return path;
    }
    static std::string TextOf(const Handle<Text>& t) { return t.Get() ? t.Get()->text() : "<none>"; }

    ScopedServices<FrameServices> frameServices;
    ScopedServices<NetServices> netServices;
    ScopedServices<CardsServices> cardsServices;
    Engine engine;
    SceneObject* canvasObject = nullptr;
    std::unique_ptr<TweenManager> tweens;
    std::vector<std::string> log;
    RecordingAudio audio{&log};
    std::vector<std::string> requested;
    bool autoArrive = true;
};

}  // namespace card_view_test
