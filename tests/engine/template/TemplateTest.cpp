/*
 * Tests how object trees are made: by cloning, from builder functions, from JSON data and with the
 * fluent builder, and also how builtin resources are loaded by path. Widget is the common probe,
 * with a field for each kind of reference and a record of what its creation hook saw. Templates
 * are registered under a path and built with Instantiate, which hands the builder a parent, places
 * the finished root under the caller's parent and gives back the root or a component on it. Fields
 * are expected to be filled before the creation hook runs, and failed builds to leave nothing
 * behind. Objects marked for destruction go away at the end of a frame, so some checks step the
 * engine first.
 */
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/BuiltinResources.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"

namespace {

struct Sprite : EngineObject {
    explicit Sprite(std::string n) : EngineObject(std::move(n)) {}
};

// A widget with wired fields of every reference kind.
class Widget : public Component {
    ENGINE_COMPONENT_FIELDS(Widget)
public:
    int32_t count = 0;
    std::string label;
    Handle<SceneObject> target;
    Handle<Widget> peer;
    Handle<Transform> anchor;
    std::vector<Handle<SceneObject>> items;
    Handle<Sprite> sprite;
    int32_t createdWithCount = -1;  // what OnCreated saw: fields are wired first

    // The table is built once, on the first call. Its names are the keys that JSON templates use.
    // createdWithCount is left out, so it is not copied with the other fields and its value in a
    // clone can come only from the hook.
    static const FieldTable& Fields() {
        static const auto t = FieldTableOf<Widget>("Widget")
                                  .Add("count", &Widget::count)
                                  .Add("label", &Widget::label)
                                  .Add("target", &Widget::target)
                                  .Add("peer", &Widget::peer)
                                  .Add("anchor", &Widget::anchor)
                                  .Add("items", &Widget::items)
                                  .Add("sprite", &Widget::sprite);
        return t;
    }

protected:
    // Records count at the moment of the hook. A value of 0 here would mean that the hook ran
    // before the fields were filled.
    void OnCreated() override { createdWithCount = count; }
};

class Plain : public Component {};  // no field table: cannot be cloned

class TemplateTest : public ::testing::Test {
protected:
    Engine engine;
    // Lets JSON templates name the component by its type string. It runs before each test, so
    // registering the same name again has to be harmless.
    void SetUp() override { ComponentTypes::Register<Widget>("Widget"); }
};

TEST_F(TemplateTest, CloneRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    SceneObject* outside = SceneObject::Create("outside");
    SceneObject* root = SceneObject::CreateRect("Row");
    SceneObject* label = SceneObject::Create("label", root);
    SceneObject* icon = SceneObject::Create("icon", root);
    icon->SetActive(false);
    icon->transform()->SetLocalPosition({1, 2, 3});
    root->rect()->SetSizeDelta({40, 20});
    auto* w = root->AddComponent<Widget>();
    auto* w2 = icon->AddComponent<Widget>();
    w->count = 3;
    w->label = "row";
    w->target = label;
    w->peer = w2;
    w->anchor = icon->transform();
    // Mixes objects inside and outside the cloned tree in one list, so that remapping has to be
    // decided per element and the order kept.
    w->items = {label, outside, icon};
    // Points back up at the root, while the root's widget points down at this one. Neither side
    // can be wired until both copies exist.
    w2->target = root;

    SceneObject* parent = SceneObject::Create("list");
    // The copy goes under another parent than the original, which has none.
    SceneObject* copy = ObjectCloner::Clone(root, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Row");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->rect()->sizeDelta(), (Vector2{40, 20}));
    SceneObject* cLabel = copy->Find("label");
    SceneObject* cIcon = copy->Find("icon");
    ASSERT_TRUE(cLabel && cIcon);
    EXPECT_FALSE(cIcon->activeSelf());
    EXPECT_EQ(cIcon->transform()->localPosition(), (Vector3{1, 2, 3}));

    auto* cw = copy->GetComponent<Widget>();
    auto* cw2 = cIcon->GetComponent<Widget>();
    ASSERT_TRUE(cw && cw2);
    EXPECT_EQ(cw->count, 3);
    EXPECT_EQ(cw->createdWithCount, 3);  // hooks ran after the fields were copied
    // Handles are compared by identity with objects looked up in the copy, so a reference still
    // pointing at the original would fail although the names match.
    EXPECT_EQ(cw->target.Get(), cLabel);
    EXPECT_EQ(cw->peer.Get(), cw2);
    EXPECT_EQ(cw->anchor.Get(), cIcon->transform());
    ASSERT_EQ(cw->items.size(), 3u);
    EXPECT_EQ(cw->items[0].Get(), cLabel);
    EXPECT_EQ(cw->items[1].Get(), outside);  // outside the tree: kept
    EXPECT_EQ(cw->items[2].Get(), cIcon);
    EXPECT_EQ(cw2->target.Get(), copy);
    // The original is untouched.
    EXPECT_EQ(w->target.Get(), label);
    EXPECT_EQ(w2->target.Get(), root);
}

TEST_F(TemplateTest, CloneOfAnUncopyableComponentFailsAndLeavesNoCopy) {
    SceneObject* root = SceneObject::Create("r");
    root->AddComponent<Plain>();
    SceneObject* parent = SceneObject::Create("p");
    EXPECT_THROW(ObjectCloner::Clone(root, parent), CloneError);
    // The failure must not leave a partly built copy under the parent.
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(TemplateTest, BuilderTemplatesInstantiateUnderAParentWithWiredFields) {
    // A builder creates its root under the parent it is given and returns that root. It runs anew
    // on each Instantiate.
    engine.templates().Register("Prefabs/Parts/Row", [](SceneObject* parent) {
        SceneObject* root = SceneObject::CreateRect("Row", parent);
        SceneObject* txt = SceneObject::CreateRect("txt", root);
        auto* w = root->AddComponent<Widget>();
        w->count = 5;
        w->target = txt;
        return root;
    });
    SceneObject* list = SceneObject::Create("list");
    // The typed form returns the Widget on the template's root instead of the root object.
    auto* w = engine.templates().Instantiate<Widget>("Prefabs/Parts/Row", list);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->object()->parent(), list);
    EXPECT_EQ(w->object()->name(), "Row");
    // The builder sets count after AddComponent has returned, so seeing 5 means the hook was held
    // back until the builder had finished.
    EXPECT_EQ(w->createdWithCount, 5);
    EXPECT_EQ(w->target.Get(), w->object()->Find("txt"));
    // Two copies are independent.
    auto* w2 = engine.templates().Instantiate<Widget>("Prefabs/Parts/Row", list);
    EXPECT_NE(w2->target.Get(), w->target.Get());
    EXPECT_EQ(list->childCount(), 2u);
}

TEST_F(TemplateTest, BuilderMayInstantiateOtherTemplatesInsideItsOwnTree) {
    engine.templates().Register("Prefabs/Parts/Icon", [](SceneObject* parent) {
        SceneObject* root = SceneObject::CreateRect("Icon", parent);
        SceneObject::CreateRect("stray", parent);  // left under staging: tidied away
        return root;
    });
    // The return type is spelled out because a body that just throws would be deduced as returning
    // void. The object "half" is created first so that there is something to clean up.
    engine.templates().Register("Prefabs/Parts/Broken", [](SceneObject* parent) -> SceneObject* {
        SceneObject::CreateRect("half", parent);
        throw TemplateError("broken on purpose");
    });
    engine.templates().Register("Prefabs/Parts/Cell", [this](SceneObject* parent) {
        SceneObject* root = SceneObject::CreateRect("Cell", parent);
        SceneObject* slot = SceneObject::CreateRect("slot", root);
        // The parent is a slot of a tree still being built, so this build runs inside the outer
        // one and must not disturb it.
        engine.templates().Instantiate("Prefabs/Parts/Icon", slot);
        // The error is caught inside the outer builder, which then carries on; an inner failure
        // must not spoil the tree around it.
        EXPECT_THROW(engine.templates().Instantiate("Prefabs/Parts/Broken", slot), TemplateError);
        auto* w = root->AddComponent<Widget>();
        w->target = slot;
        return root;
    });
    SceneObject* list = SceneObject::Create("list");
    auto* w = engine.templates().Instantiate<Widget>("Prefabs/Parts/Cell", list);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->object()->isDestroyed());
    EXPECT_EQ(w->object()->parent(), list);
    ASSERT_NE(w->object()->Find("slot/Icon"), nullptr);
    // Just the Icon may remain in the slot: neither "stray" nor "half" may have been moved there
    // along with it.
    EXPECT_EQ(w->object()->Find("slot")->childCount(), 1u);
    engine.Step(0);  // destruction is carried out at the end of a frame
    std::vector<std::string> left;
    // Children already marked as destroyed are ignored; what counts is a leftover that nobody has
    // marked.
    for (SceneObject* o : engine.staging()->children())
        if (!o->isDestroyed()) left.push_back(o->name());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(left.empty()) << left.front();
}

// Builders of builders: two levels deep, and templates a builder registers
// while it runs (enough to make the registry grow) built at once.
TEST_F(TemplateTest, BuilderMayBuildTemplatesItRegistersAndNestDeeper) {
    TemplateRegistry& templates = engine.templates();
    templates.Register("Prefabs/Parts/Leaf",
                       [](SceneObject* parent) { return SceneObject::CreateRect("Leaf", parent); });
    templates.Register("Prefabs/Parts/Outer", [&templates](SceneObject* parent) {
        SceneObject* root = SceneObject::CreateRect("Outer", parent);
        // Adding 64 entries while the Outer builder is itself running means that the registry may
        // move its storage. The running builder and its captures must stay valid through that.
        for (int i = 0; i < 64; ++i)
            templates.Register("Prefabs/Parts/Inner" + std::to_string(i), [&templates](SceneObject* p) {
                SceneObject* inner = SceneObject::CreateRect("Inner", p);
                // This is the third level: Outer builds Inner, which builds Leaf.
                templates.Instantiate("Prefabs/Parts/Leaf", inner);
                return inner;
            });
        // Takes the newest entry and then the oldest of the batch, which was stored before the
        // registry grew.
        templates.Instantiate("Prefabs/Parts/Inner63", root);
        templates.Instantiate("Prefabs/Parts/Inner0", root);
        return root;
    });
    SceneObject* list = SceneObject::Create("list");
    SceneObject* outer = templates.Instantiate("Prefabs/Parts/Outer", list);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->parent(), list);
    // Both children are named "Inner", so they are counted; the path lookup below can reach just
    // one of them.
    EXPECT_EQ(outer->childCount(), 2u);
    ASSERT_NE(outer->Find("Inner/Leaf"), nullptr);
    // A second build registers them again, over the ones it built from.
    SceneObject* again = templates.Instantiate("Prefabs/Parts/Outer", list);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->childCount(), 2u);
    // Runs the end of a frame, when destruction is carried out, to show that neither finished tree
    // was marked during the staging cleanup.
    engine.Step(0);
    EXPECT_FALSE(outer->isDestroyed());
    EXPECT_FALSE(again->isDestroyed());
}

TEST_F(TemplateTest, UnknownTemplatePathIsAClearError) {
    try {
        engine.templates().Instantiate("Prefabs/Nope");
        FAIL();
    } catch (const TemplateNotFound& e) {
        EXPECT_EQ(e.templatePath(), "Prefabs/Nope");
        EXPECT_NE(std::string(e.what()).find("Prefabs/Nope"), std::string::npos);
    }
    // No parent was given, so a stray object would show up as a root.
    EXPECT_TRUE(engine.roots().empty());
}

TEST_F(TemplateTest, DataFormTemplatesFillFieldsAndResolveReferences) {
    Sprite* star = ObjectTable::instance().Create<Sprite>("star");
    // Both the name and the type must match. Null tells the template code that the asset is
    // unknown.
    engine.templates().SetAssetResolver([star](const std::string& name, const std::string& type) -> EngineObject* {
        return name == "star" && type == "Sprite" ? star : nullptr;
    });
    // A "ref" is a path from the template's root, and the empty path is the root itself. Without
    // "component" it names the object, with it a component there. The root's fields refer to Body
    // and Icon, which come later as children, so references can be resolved only once the whole
    // tree exists.
    const FieldValue json = FieldValue::ParseJson(R"({
        "name": "Cell", "rect": true, "sizeDelta": [200, 80], "anchorMin": [0, 0], "anchorMax": [1, 1],
        "components": [{"type": "Widget", "fields": {
            "count": 2, "label": "cell",
            "target": {"ref": "Body/Icon"},
            "peer": {"ref": "Body/Icon", "component": "Widget"},
            "anchor": {"ref": "Body", "component": "Transform"},
            "items": [{"ref": ""}, {"ref": "Body"}],
            "sprite": {"asset": "star", "type": "Sprite"}}}],
        "children": [{"name": "Body", "position": [0, 5, 0], "children": [
            {"name": "Icon", "active": false, "layer": 5,
             "components": [{"type": "Widget", "fields": {"count": 9}}]}]}]})");
    // Data is registered in the same way as a builder function, and Instantiate is used alike for
    // both.
    engine.templates().Register("Prefabs/Cell", TemplateNode::FromJson(json));
    SceneObject* parent = SceneObject::Create("p");
    auto* w = engine.templates().Instantiate<Widget>("Prefabs/Cell", parent);
    ASSERT_NE(w, nullptr);
    SceneObject* cell = w->object();
    SceneObject* icon = cell->Find("Body/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(cell->rect()->sizeDelta(), (Vector2{200, 80}));
    EXPECT_EQ(cell->Find("Body")->transform()->localPosition(), (Vector3{0, 5, 0}));
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(icon->layer(), 5);
    EXPECT_EQ(w->count, 2);
    EXPECT_EQ(w->createdWithCount, 2);
    EXPECT_EQ(w->target.Get(), icon);
    EXPECT_EQ(w->peer.Get(), icon->GetComponent<Widget>());
    EXPECT_EQ(w->peer->count, 9);
    EXPECT_EQ(w->anchor.Get(), cell->Find("Body")->transform());
    ASSERT_EQ(w->items.size(), 2u);
    EXPECT_EQ(w->items[0].Get(), cell);
    EXPECT_EQ(w->sprite.Get(), star);
    // The object table is reached through a global instance, so the test destroys what it created
    // there itself.
    star->Destroy();
}

TEST_F(TemplateTest, BadTemplateDataIsAClearErrorAndBuildsNothing) {
    // Some rows may be refused while parsing and others while building; both happen inside the
    // same try, so the test does not care which.
    const char* bad[] = {
        R"({"components": []})",                               // no name
        R"({"name": "a", "position": [1, 2]})",                // wrong length
        R"({"name": "a", "components": [{"type": "Nope"}]})",  // unknown type
        R"({"name": "a", "components": [{"type": "Widget", "fields": {"count": "x"}}]})",
        R"({"name": "a", "components": [{"type": "Widget", "fields": {"target": {"ref": "Missing"}}}]})",
        R"({"name": "a", "components": [{"type": "Widget", "fields": {"peer": {"ref": ""}}}]})",  // needs a type
        R"({"name": "a", "components": [{"type": "Widget", "fields": {"sprite": {"asset": "x"}}}]})",
        R"({"name": "a", "children": [{"name": 5}]})",
    };
    SceneObject* parent = SceneObject::Create("p");
    int i = 0;
    for (const char* json : bad) {
        // A path of its own for each row ("Bad/0", "Bad/1" and so on) keeps a row that fails to
        // register from building an earlier template.
        const std::string path = "Bad/" + std::to_string(i++);
        try {
            engine.templates().Register(path, TemplateNode::FromJson(FieldValue::ParseJson(json)));
            engine.templates().Instantiate(path, parent);
            ADD_FAILURE() << json << " was accepted";
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()), "") << json;
        }
    }
    // Checked once after the loop, so leftovers from any of the rows would show.
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(TemplateTest, BuiltinResourcesByPathAndTypeRefuseHostilePaths) {
    const std::string root = std::string(APP_BINARY_DIR) + "/h1-builtin-test";
    // mkdir -p also succeeds when the directory is still there from an earlier run.
    std::system(("mkdir -p '" + root + "/Texts'").c_str());
    std::ofstream(root + "/Texts/hello.txt") << "hello";
    std::ofstream(root + "/Texts/pic.png") << "PNG";
    BuiltinResources res(root);
    // The extension may be given or left out. A missing file is an empty optional, while a path
    // that tries to leave the root, is absolute, has a backslash or is empty throws.
    EXPECT_EQ(res.LoadText("Texts/hello").value_or(""), "hello");
    EXPECT_EQ(res.LoadText("Texts/hello.txt").value_or(""), "hello");
    EXPECT_FALSE(res.LoadText("Texts/missing").has_value());
    for (const char* hostile : {"../secret", "Texts/../../x", "/etc/passwd", "a\\b", ""})
        EXPECT_THROW(res.LoadText(hostile), BuiltinResourceError) << hostile;

    int loads = 0;
    // The loader gets the file's bytes and the path as asked for, without the extension, which is
    // why the sprite is named "Texts/pic". The counter shows how often it really runs.
    res.RegisterType("Sprite", {".png"}, [&loads](const std::vector<uint8_t>& bytes, const std::string& path) {
        ++loads;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "PNG");
        return Handle<EngineObject>(ObjectTable::instance().Create<Sprite>(path));
    });
    Handle<Sprite> s = res.Load<Sprite>("Texts/pic", "Sprite");
    ASSERT_TRUE(s.IsAlive());
    EXPECT_EQ(s->name(), "Texts/pic");
    // The second Load must return the same object without calling the loader again.
    EXPECT_EQ(res.Load<Sprite>("Texts/pic", "Sprite").Get(), s.Get());  // loaded once
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(res.Load("Texts/none", "Sprite").IsAlive());
    // The file exists but no loader is registered for "Font". That is an error, unlike the missing
    // file above, which gives a dead handle.
    EXPECT_THROW(res.Load("Texts/pic", "Font"), BuiltinResourceError);
    s->Destroy();
}

}  // namespace

namespace {

TEST_F(TemplateTest, FluentBuilderReadsLikeALayout) {
    engine.templates().Register("Prefabs/Parts/Cell", [](SceneObject* parent) {
        // The anchors span the parent's width but sit at one height. The size is therefore added
        // to the parent's width (1000 + 600) while the height is simply 80.
        auto cell = ObjectBuilder::Rect("Cell", parent).Size(600, 80).Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
        Widget* icon = nullptr;
        // Add writes the new component's address to icon, which has to happen before the cell's
        // own widget uses it below.
        cell.Child("icon").At(-250, 0).Size(64, 64).Active(false).Add<Widget>(&icon);
        SceneObject* body = cell.Child("body").Stretch().Layer(5);
        // The callback captures body and icon by reference. Both are locals of this builder, so it
        // must have run before the builder returns.
        cell.Add<Widget>([&](Widget& w) {
            w.count = 1;
            w.target = body;
            w.peer = icon;
        });
        return cell.object();
    });
    SceneObject* list = SceneObject::CreateRect("list");
    // Gives the parent a known size, since the stretched width is measured against it.
    list->rect()->SetSizeDelta({1000, 500});
    auto* w = engine.templates().Instantiate<Widget>("Prefabs/Parts/Cell", list);
    ASSERT_NE(w, nullptr);
    SceneObject* cell = w->object();
    EXPECT_FLOAT_EQ(cell->rect()->rect().width, 1600);  // stretched: 1000 + 600
    EXPECT_EQ(cell->Find("icon")->rect()->anchoredPosition(), (Vector2{-250, 0}));
    EXPECT_FALSE(cell->Find("icon")->activeSelf());
    EXPECT_EQ(w->target.Get(), cell->Find("body"));
    EXPECT_EQ(cell->Find("body")->layer(), 5);
    // The body stretches over the cell, so it takes over the cell's height of 80.
    EXPECT_FLOAT_EQ(cell->Find("body")->rect()->rect().height, 80);
    EXPECT_EQ(w->peer.Get(), cell->Find("icon")->GetComponent<Widget>());
}

}  // namespace
