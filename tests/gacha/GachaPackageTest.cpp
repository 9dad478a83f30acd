// A gacha's animated header assembles its pages as gacha pages, and comes
// whole out of its bundle: the template in data form with the bundle's own
// controller and pictures.

#include "engine/bundle/AssetBundle.h"
#include "engine/core/ComponentTypes.h"
#include "engine/register/EngineComponentTypes.h"
#include "engine/render/Texture2D.h"
#include "gacha/GachaPackage.h"
#include "shell/performers/AnimePackageBundle.h"
#include "tests/shell/performers/AnimePackageTestSupport.h"

namespace package_test {
namespace {

// CreatePackage builds the pages itself from one template: asking for two gives pageList indexes 0
// and 1, and the page at index 1 is named "002", so names count from one and are padded to three
// digits.
TEST_F(PackageTest, AGachaPackageAssemblesGachaPages) {
    auto* p = MakePackage<GachaPackage>(true);
    p->CreatePackage(PageTemplate(), p->object()->GetComponent<Animator>(), 3001, 2,
                     GachaPackage::PAGE_SWITCH_TYPE::CROSS_FADE, 0.3f);
    ASSERT_EQ(p->pageList.size(), 2u);
    // The cast gives null for a page of another type, so this checks the type the package created,
    // not just that a page exists.
    EXPECT_NE(dynamic_cast<GachaPackagePage*>(p->pageList[1]), nullptr);
    EXPECT_EQ(p->pageList[1]->object()->name(), "002");
    EXPECT_EQ(p->assetId, 3001);
}

// Copies the characters only, without a terminating zero, so each packed file is exactly as long
// as its text.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Two pages (the first with a picture of the bundle) and an effect layer;
// a second template carries no package.
AssetRef<AssetBundle> PackageBundle() {
    // The texture serves only to produce valid PNG data; the encoded bytes are a separate vector
    // and outlive its destruction.
    AssetRef<Texture2D> t = Texture2D::Create(4, 4);
    const std::vector<uint8_t> png = t->EncodeToPNG();
    t->Destroy();
    // The picture entry carries its own trailing comma, so leaving it out still gives valid JSON.
    // The key is used twice, as the object's name and in the path to its CanvasGroup, which is
    // written from the package's root: "Pages/001", not "001".
    auto page = [](const char* key, bool picture) {
        std::string image =
            picture ? R"({"type": "Image", "fields": {"sprite": {"asset": "art", "type": "Sprite"}}},)" : "";
        return std::string(R"({"name": ")") + key + R"(", "rect": true, "components": [)" + image +
               R"({"type": "CanvasGroup", "fields": {"alpha": 0}},
                   {"type": "GachaPackagePage", "fields": {"assetId": 7, "pageId": 2,
                    "canvasGroup": {"ref": "Pages/)" +
               key + R"(", "component": "CanvasGroup"}}}]})";
    };
    // References are paths below the root; an empty one means the root itself, which holds the
    // Animator and the CanvasGroup. Page names here must match the keys given to page(), or
    // pageList would point at nothing.
    const std::string package = R"({"name": "ga00000007", "rect": true, "components": [
        {"type": "CanvasGroup"},
        {"type": "Animator", "fields": {"runtimeAnimatorController": {"asset": "control", "type": "AnimatorController"}}},
        {"type": "GachaPackage", "fields": {"assetId": 7,
          "stateMachine": {"ref": "", "component": "Animator"}, "canvasGroup": {"ref": "", "component": "CanvasGroup"},
          "effectLayer": {"ref": "02_Effect"},
          "pageList": [{"ref": "Pages/001", "component": "GachaPackagePage"},
                       {"ref": "Pages/002", "component": "GachaPackagePage"}],
          "pageSwitchSetting": {"pageSwitchType": 1, "pageSwitchTime": 0.5}}}],
      "children": [{"name": "Pages", "rect": true, "children": [)" +
                                page("001", true) + "," + page("002", false) + R"(]},
                   {"name": "02_Effect", "rect": true}]})";
    // Assets are linked by name: the page's Image asks for "art", that sprite cuts its rect from
    // "art_texture", and the texture reads art.png. Each "file" must equal a key packed below.
    const std::string manifest = R"({"name": "gacha/ga00000007", "assets": [
        {"name": "art_texture", "type": "texture", "file": "art.png"},
        {"name": "art", "type": "sprite", "texture": "art_texture", "rect": [0, 0, 4, 4], "pivot": [0.5, 0.5]},
        {"name": "control", "type": "animatorController", "file": "control.json"},
        {"name": "ga00000007.prefab", "type": "template", "file": "package.json"},
        {"name": "plain.prefab", "type": "template", "file": "plain.json"}]})";
    return AssetBundle::Open(PackBundle({{"manifest.json", Bytes(manifest)},
                                         {"art.png", png},
                                         {"control.json", Bytes(kPackageController)},
                                         {"package.json", Bytes(package)},
                                         {"plain.json", Bytes(R"({"name": "Plain", "rect": true})")}}));
}

TEST_F(PackageTest, APackageOutOfItsBundleFollowsItsStates) {
    // The template names its components as strings, so the types have to be registered under those
    // same names before Place builds the objects.
    RegisterEngineComponentTypes();
    ComponentTypes::Register<GachaPackage>("GachaPackage");
    ComponentTypes::Register<GachaPackagePage>("GachaPackagePage");
    AssetRef<AssetBundle> bundle = PackageBundle();
    ASSERT_TRUE(bundle);
    auto* p = AnimePackageBundle::Place<GachaPackage>(bundle, "ga00000007.prefab", canvasObject);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->pageList.size(), 2u);
    ASSERT_NE(p->stateMachine, nullptr);
    EXPECT_TRUE(p->stateMachine->runtimeAnimatorController());
    EXPECT_NE(p->effectLayer, nullptr);
    // Only the first page was given an Image, so the sprite is looked up there alone.
    EXPECT_TRUE(p->pageList[0]->object()->GetComponent<Image>()->sprite());
    // The state hook is code, not data: the package has put it on its animator.
    EXPECT_NE(p->stateMachine->GetBehaviour<Performances::AnimePackageStateMachineController>(), nullptr);

    // Inactivate comes first so that the alphas checked below result from Activate.
    p->Inactivate(nullptr);
    p->Activate(nullptr);
    Run(0.2f);
    EXPECT_FLOAT_EQ(p->pageList[0]->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(p->pageList[1]->canvasGroup->alpha(), 0);
    // This brings the total to 1.8 seconds; with a fade of 0.5, the switch must begin by 1.3 for
    // the second page to be fully in.
    Run(1.6f);  // the second page has faded in over half a second
    EXPECT_FLOAT_EQ(p->pageList[1]->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(p->pageList[0]->canvasGroup->alpha(), 0);

    // A template that is missing, or that carries no package, gives none and leaves nothing behind.
    const size_t before = canvasObject->childCount();
    // The two failures differ: this name is not in the manifest, while plain.prefab exists but has
    // no GachaPackage on it.
    EXPECT_EQ(AnimePackageBundle::Place<GachaPackage>(bundle, "ga00000008.prefab", canvasObject), nullptr);
    EXPECT_EQ(AnimePackageBundle::Place<GachaPackage>(bundle, "plain.prefab", canvasObject), nullptr);
    // A frame runs before the count, so an object whose removal waits for the frame is gone by
    // then. The count is compared with the earlier one, as the first package is still on the
    // canvas.
    Step();
    EXPECT_EQ(canvasObject->childCount(), before);
}

}  // namespace
}  // namespace package_test
