/*
 * Opens, fills and taps a dropdown that sits in a nested canvas on its own sorting layer, and
 * checks its options, value, list colours and clean-up. Input goes through simulated presses at
 * screen points, so the numbers in the taps depend on the layout built in SetUp. Each value change
 * is logged through a listener, which lets a test see both what was selected and that nothing else
 * was reported.
 */
#include "ui/basic/Dropdown.h"

#include <string>
#include <vector>

#include "engine/render/SortingLayers.h"
#include "engine/ui/Text.h"
#include "tests/ui/basic/BasicFixture.h"

class DropdownTest : public BasicFixture {
public:
    // A dropdown at the screen's centre inside a nested canvas of its own
    // sorting layer.
    void SetUp() override {
        BasicFixture::SetUp();
        SortingLayers::Define({"Default", "Popup"});
        SceneObject* panel = Box("Panel", nullptr, {0, 0}, {400, 400});
        auto* nested = panel->AddComponent<Canvas>();
        nested->SetSortingLayerName("Popup");
        SceneObject* o = Box("Dropdown", panel, {0, 100}, {160, 30});
        o->AddComponent<Image>();
        dd = o->AddComponent<DropdownComponent>();
        dd->captionText = Box("Label", o, {0, 0}, {160, 30})->AddComponent<Text>();
        dd->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        Step();
    }
    void TearDown() override {
        // The layers are defined globally, so the extra one is removed again before the next test.
        SortingLayers::Define({"Default"});
        BasicFixture::TearDown();
    }
    void Tap(Vector2 p) {
        // Press and release need a frame between them to be seen as separate events. The 30 frames
        // afterwards give the list time to open or close.
        Press(p);
        Step();
        Release(p);
        Step(30);
    }
    static std::vector<std::string> Texts(const Dropdown* d) {
        std::vector<std::string> out;
        for (const auto& o : d->options()) out.push_back(o.text);
        return out;
    }

    DropdownComponent* dd = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, InitKeepsTheGivenOrderAndTheItemImage) {
    AssetRef<Texture2D> tex = Texture2D::Create(2, 2);
    AssetRef<Sprite> s1 = Sprite::Create(tex, RectF{0, 0, 1, 1}, {0.5f, 0.5f}, 100, "s1");
    AssetRef<Sprite> s2 = Sprite::Create(tex, RectF{0, 0, 2, 2}, {0.5f, 0.5f}, 100, "s2");
    dd->Init({{"zeta", s1}, {"alpha", s2}});
    EXPECT_EQ(Texts(dd), (std::vector<std::string>{"zeta", "alpha"}));  // not sorted
    EXPECT_TRUE(dd->options()[1].image == s2.Peek());
    EXPECT_EQ(dd->captionText->text(), "zeta");

    Image* itemImage = ImageAt("ItemImage", nullptr, {0, 0}, {10, 10});
    itemImage->SetSprite(s1);
    // Options given as plain strings take the sprite that itemImage shows, so itemImage has to be
    // set before Init.
    dd->itemImage = itemImage;
    dd->Init(std::vector<std::string>{"one", "two"});
    EXPECT_EQ(Texts(dd), (std::vector<std::string>{"one", "two"}));
    for (const auto& o : dd->options()) EXPECT_TRUE(o.image == s1.Peek());
    EXPECT_EQ(dd->captionText->text(), "one");
}

TEST_F(DropdownTest, SetIndexOnlyWithinTheOptions) {
    dd->Init(std::vector<std::string>{"a", "b", "c"});
    struct Case {
        int index;
        int value;
    };
    // The cases run in order on one dropdown, so a refused index leaves the value of the case
    // before: 3 is outside 0 to 2 and the value stays 2. Refused indexes and Init report no
    // change, which leaves just 2 and 0 in the log.
    for (const Case& c : {Case{3, 0}, Case{-1, 0}, Case{2, 2}, Case{3, 2}, Case{0, 0}}) {
        dd->SetIndex(c.index);
        EXPECT_EQ(dd->value(), c.value) << c.index;
    }
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    EXPECT_EQ(dd->captionText->text(), "a");
}

// The panel is centred at 400,300 and the dropdown 100 above it, hence the tap at 400,400. The
// list hangs from the lower edge, 400 - 15 = 385, with items 40 high, so the middle of the third
// item is at 385 - 80 - 20 = 285.
TEST_F(DropdownTest, OpenListIsStripedAndDrawsInTheNearestCanvasLayer) {
    ASSERT_TRUE(dd->listSortingLayer());
    EXPECT_EQ(*dd->listSortingLayer(), "Popup");
    dd->Init(std::vector<std::string>{"a", "b", "c", "d"});
    const Color even{1, 1, 1, 51.0f / 255}, odd{0, 0, 0, 0};
    for (int round = 0; round < 2; ++round) {  // the list is rebuilt on each opening
        Tap({400, 400});
        ASSERT_TRUE(dd->IsExpanded()) << round;
        SceneObject* list = dd->object()->FindChild("Dropdown List");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetComponent<Canvas>()->sortingLayerName(), "Popup");
        const std::vector<SceneObject*> items = dd->items();
        ASSERT_EQ(items.size(), 4u);
        for (size_t i = 0; i < items.size(); ++i) {
            auto* item = items[i]->GetComponent<DropdownItemComponent>();
            ASSERT_NE(item, nullptr);
            const Color got = items[i]->GetComponent<Image>()->color(), want = i % 2 == 0 ? even : odd;
            // Red, green and blue are compared exactly with the alpha blanked out, since the
            // alpha, 51 / 255 = 0.2, needs a small tolerance of its own.
            EXPECT_EQ((Color{got.r, got.g, got.b, 0}), (Color{want.r, want.g, want.b, 0})) << i;
            EXPECT_NEAR(got.a, want.a, 1e-6f) << i;
        }
        // Choosing the third item closes the list and selects it.
        Tap({400, 400 - 15 - 40 * 2 - 20});
        EXPECT_FALSE(dd->IsExpanded());
        EXPECT_EQ(dd->value(), 2);
    }
}

TEST_F(DropdownTest, DestroyingAnOpenDropdownTakesItsBlockerAlong) {
    dd->Init(std::vector<std::string>{"a", "b"});
    Tap({400, 400});
    ASSERT_TRUE(dd->IsExpanded());
    // The blocker hangs under the root canvas and not under the dropdown, so destroying the
    // dropdown's object does not take it along by hierarchy; the dropdown has to remove it itself.
    // The handle turns false once that has happened.
    SceneObject* blocker = canvasObject->FindChild("Blocker");
    ASSERT_NE(blocker, nullptr);
    Handle<SceneObject> held(blocker);
    dd->object()->Destroy();
    Step();
    EXPECT_FALSE(held);
    // A later tap anywhere reaches nothing that is gone.
    Tap({100, 100});
}

TEST_F(DropdownTest, NoCanvasAboveLeavesTheListLayerAlone) {
    auto* loose = SceneObject::CreateRect("Loose")->AddComponent<DropdownComponent>();
    Step();
    // Without a canvas among the parents there is no layer name to take over, and the result holds
    // no value.
    EXPECT_FALSE(loose->listSortingLayer());
}
