// The registry of fonts and sprite sets, and a template's widgets restored
// from it after what they showed was unloaded.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Text.h"
#include "net/image/RestoreComponentMonoManager.h"
#include "tests/ui/list/AtlasFaces.h"

namespace {

// Checks that names entered through a manager's lists can be looked up, and that Restore puts
// fonts and sprites back on a widget tree. SetUp fills the lists with the default font and one set
// of two icons before it calls Initialize, which builds the lookup tables from them. The restore
// components in a tree carry only names and sizes, and Restore resolves those through the same
// tables. The scene objects are held by plain pointers that the fixture does not delete.
class RestoreComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        icons = MakeAtlas({"icon_a", "icon_b"}, "CommonIcons");
        manager = SceneObject::Create("Restore")->AddComponent<RestoreComponentMonoManager>();
        manager->restoreFontArray = std::vector<Font*>{&Font::Default()};
        manager->restoreSpriteAtlasArray = std::vector<Handle<SpriteAtlas>>{Handle<SpriteAtlas>(icons)};
        manager->Initialize();
    }
    Engine engine;
    SpriteAtlas* icons = nullptr;
    RestoreComponentMonoManager* manager = nullptr;
};

TEST_F(RestoreComponentTest, NamesFindTheirEntriesAndMissingOnesFindNothing) {
    EXPECT_EQ(manager->GetFont(Font::Default().familyName()), &Font::Default());
    EXPECT_EQ(manager->GetSpriteAtlas("CommonIcons"), icons);
    EXPECT_EQ(manager->GetFont("NoSuchFont"), nullptr);
    EXPECT_EQ(manager->GetSpriteAtlas("NoSuchSet"), nullptr);

    auto* bare = SceneObject::Create("Bare")->AddComponent<RestoreComponentMonoManager>();
    bare->Initialize();  // no lists: the tables exist and answer nothing
    EXPECT_EQ(bare->GetFont(Font::Default().familyName()), nullptr);
    EXPECT_EQ(bare->GetSpriteAtlas("CommonIcons"), nullptr);

    auto* twice = SceneObject::Create("Twice")->AddComponent<RestoreComponentMonoManager>();
    // An empty list differs from an unset one: with it in place Initialize goes on to the sprite
    // sets.
    twice->restoreFontArray = std::vector<Font*>{};  // without a font list the sets are not read
    twice->restoreSpriteAtlasArray =
        std::vector<Handle<SpriteAtlas>>{Handle<SpriteAtlas>(icons), Handle<SpriteAtlas>(icons)};
    // Both entries carry the name CommonIcons, so the second collides with the first and
    // Initialize throws instead of keeping either one silently.
    EXPECT_THROW(twice->Initialize(), std::invalid_argument);
}

TEST_F(RestoreComponentTest, RestorePutsFontsAndSpritesBackAfterAnUnload) {
    SceneObject* root = SceneObject::CreateRect("Template");
    SceneObject* hidden = SceneObject::CreateRect("Hidden", root);
    // The label and the icon hang below this inactive object, so the count of 3 is reached only if
    // the walk also enters inactive children.
    hidden->SetActive(false);
    Text* title = SceneObject::CreateRect("Title", root)->AddComponent<Text>();
    auto* restoreTitle = title->object()->AddComponent<RestoreFont>();
    restoreTitle->fontName = Font::Default().familyName();
    restoreTitle->fontSize = 30;
    restoreTitle->text = Handle<Text>(title);
    Text* label = SceneObject::CreateRect("Label", hidden)->AddComponent<Text>();
    auto* restoreLabel = label->object()->AddComponent<RestoreNGUIFont>();  // finds its own label
    restoreLabel->fontName = Font::Default().familyName();
    restoreLabel->originalFontSize = 18;
    SceneObject* iconObject = SceneObject::CreateRect("Icon", hidden);
    iconObject->AddComponent<Image>();
    auto* face = iconObject->AddComponent<SpriteAtlasUV>();
    auto* restoreIcon = iconObject->AddComponent<RestoreSpriteAtlas>();
    restoreIcon->spriteAtlasName = "CommonIcons";
    restoreIcon->spriteName = "icon_b";
    auto* lost = SceneObject::CreateRect("Lost", root)->AddComponent<Text>();
    auto* restoreLost = lost->object()->AddComponent<RestoreFont>();
    restoreLost->fontName = "NoSuchFont";
    restoreLost->text = Handle<Text>(lost);

    // What the unload took away.
    title->SetFont(nullptr);
    label->SetFont(nullptr);
    face->setSpriteAtlas(nullptr);
    // Nothing is shown at this point, so the icon_b seen later can come only from Restore.
    ASSERT_EQ(Shown(face), "");

    // Title, label and icon make 3; the fourth component names an unknown font and is not counted.
    EXPECT_EQ(manager->Restore(root), 3);
    EXPECT_EQ(title->font(), &Font::Default());
    EXPECT_EQ(title->fontSize(), 30);
    EXPECT_EQ(label->font(), &Font::Default());
    EXPECT_EQ(label->fontSize(), 18);
    EXPECT_EQ(Shown(face), "icon_b");
    EXPECT_EQ(lost->font(), nullptr);  // a name the lists lack leaves the widget alone
    EXPECT_EQ(manager->Restore(nullptr), 0);
}

}  // namespace
