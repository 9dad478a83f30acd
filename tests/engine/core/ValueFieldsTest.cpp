// The engine's value types as field records, bit masks, plain-pointer
// references and after-read steps inherited through AddBase.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/RenderMath.h"

namespace {

// Holds one member of each kind under test: plain values, a list, a list of lists and an unsigned
// mask. Its defaults matter, since members absent from the JSON keep them.
struct Look {
    Color tint = Color::white();
    Vector2 offset;
    Vector3 position;
    Quaternion turn;
    RectF uv{0, 0, 1, 1};
    std::vector<Color> ramp;
    std::vector<std::vector<Vector2>> paths;
    uint32_t mask = 0;
    static const FieldTable& Fields() {
        // Built once on first use. The names given here are the JSON keys, and they also form the
        // paths in error messages.
        static const auto t = FieldTableOf<Look>("Look")
                                  .Add("tint", &Look::tint)
                                  .Add("offset", &Look::offset)
                                  .Add("position", &Look::position)
                                  .Add("turn", &Look::turn)
                                  .Add("uv", &Look::uv)
                                  .Add("ramp", &Look::ramp)
                                  .Add("paths", &Look::paths)
                                  .Add("mask", &Look::mask);
        return t;
    }
};

TEST(ValueFieldsTest, ColoursVectorsRectsAndMasksRoundTripThroughJson) {
    Look a;
    // One third has no exact decimal form, so it shows whether the written digits are enough to
    // restore the same float.
    a.tint = {0.1f, 0.25f, 1.0f / 3.0f, 0.5f};
    a.offset = {-2.5f, 1e-7f};
    a.position = {1, 2, -3};
    a.turn = Quaternion::Euler(0, 0, 30);
    a.uv = {0.25f, 0.5f, 0.125f, 0.75f};
    a.ramp = {Color::black(), Color::clear(), {0.7f, 0.8f, 0.9f, 1}};
    // The second path is empty and must survive as an empty list, not vanish from the outer one.
    a.paths = {{{0, 0}, {1, 0}, {0, 1}}, {}};
    // The largest 32-bit value would turn up as -1 if the mask passed through a signed integer.
    a.mask = 0xFFFFFFFFu;

    const std::string json = FieldWriter::ToJson(a);
    EXPECT_NE(json.find(R"("tint":{"r":0.1,"g":0.25,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("uv":{"x":0.25,"y":0.5,"width":0.125,"height":0.75})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("mask":4294967295)"), std::string::npos) << json;

    const Look b = FieldReader::Read<Look>(FieldValue::ParseJson(json));
    EXPECT_EQ(b.tint, a.tint);  // shortest float forms read back exactly
    EXPECT_EQ(b.offset, a.offset);
    EXPECT_EQ(b.position, a.position);
    EXPECT_EQ(b.turn, a.turn);
    EXPECT_EQ(b.uv, a.uv);
    EXPECT_EQ(b.ramp, a.ramp);
    EXPECT_EQ(b.paths, a.paths);
    EXPECT_EQ(b.mask, a.mask);
    // Writing the result again must give the same text, which also pins down member order and
    // number format.
    EXPECT_EQ(FieldWriter::ToJson(b), json);
}

TEST(ValueFieldsTest, WholeValuesWantEveryMemberAndTheRightKinds) {
    struct Case {
        const char* json;
        const char* path;     // FieldError::path()
        const char* message;  // part of what()
    };
    // Each JSON has a single fault. Paths join members with dots and count list elements from
    // zero, so the bad 3 after one good colour is ramp[1]. The two range cases sit just outside 0
    // to 4294967295.
    const Case cases[] = {
        {R"({"tint": "white"})", "tint", "expected a map for Color, found text"},
        {R"({"tint": {"r": 1, "g": 1, "b": 1}})", "tint.a", "missing member of Color"},
        {R"({"offset": {"x": 1}})", "offset.y", "missing member of Vector2"},
        {R"({"tint": {"r": 1, "g": true, "b": 1, "a": 1}})", "tint.g", "expected float"},
        {R"({"ramp": [{"r": 0, "g": 0, "b": 0, "a": 1}, 3]})", "ramp[1]", "expected a map for Color"},
        {R"({"paths": [[{"x": 0, "y": 0}, {"y": 1}]]})", "paths[0][1].x", "missing member of Vector2"},
        {R"({"mask": -1})", "mask", "out of range"},
        {R"({"mask": 4294967296})", "mask", "out of range"},
        {R"({"mask": 1.5})", "mask", "not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Look look;
        try {
            FieldReader::Fill(look, FieldValue::ParseJson(c.json));
            // Reached only if Fill did not throw; without it, wrongly accepted input would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const FieldError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Null keeps a whole value as it was; a record of records may still leave
    // its own members out.
    Look look;
    // Black differs from the default white, so the check can tell a kept value from one reset to
    // its default.
    look.tint = Color::black();
    FieldReader::Fill(look, FieldValue::ParseJson(R"({"tint": null, "offset": {"x": 4, "y": 5}})"));
    EXPECT_EQ(look.tint, Color::black());
    EXPECT_EQ(look.offset, (Vector2{4, 5}));
    EXPECT_EQ(look.uv, (RectF{0, 0, 1, 1}));
}

// A component family whose base re-applies what its setters would do.
class Gauge : public Component {
    ENGINE_COMPONENT_FIELDS(Gauge)
public:
    float value() const { return value_; }
    void SetValue(float v) {
        // Clamps to 0 to 1 and counts the call, which lets the tests see how often the after-read
        // step has run.
        value_ = std::clamp(v, 0.0f, 1.0f);
        ++applied;
    }
    // Left out of the table on purpose of the checks below: a read or a clone does not carry it
    // over, so it counts only calls made on this very object.
    int applied = 0;
    SceneObject* marker = nullptr;  // a plain pointer reference
    Component* peer = nullptr;
    static const FieldTable& Fields() {
        static const auto t = FieldTableOf<Gauge>("Gauge")
                                  .Add("value", &Gauge::value_)
                                  .Add("marker", &Gauge::marker)
                                  .Add("peer", &Gauge::peer)
                                  .AfterRead([](Gauge& g) { g.SetValue(g.value_); });
        return t;
    }

protected:
    float value_ = 0;
};

class LabelledGauge : public Gauge {
    ENGINE_COMPONENT_FIELDS(LabelledGauge)
public:
    std::string label;
    std::vector<std::string> order;  // the after-read steps, in order
    static const FieldTable& Fields() {
        // AddBase brings in Gauge's fields and its after-read step. The step added here records
        // the applied count at the moment it runs, so the text shows whether the base step came
        // before it: "own:1" if so, "own:0" if not.
        static const auto t =
            FieldTableOf<LabelledGauge>("LabelledGauge")
                .AddBase<Gauge>()
                .Add("label", &LabelledGauge::label)
                .AfterRead([](LabelledGauge& g) { g.order.push_back("own:" + std::to_string(g.applied)); });
        return t;
    }
};

// Inherits Gauge's table but declares none, so nothing in that table would describe members added
// here.
class GaugeSubclassWithoutTable : public Gauge {};

TEST(ValueFieldsTest, AfterReadStepsOfBasesRunFirstOnReadAndOnClone) {
    Engine engine;
    auto* g = SceneObject::Create("read")->AddComponent<LabelledGauge>();
    // The value 3 is stored first, then the base step clamps it to 1 and raises applied to 1, and
    // last the derived step logs "own:1".
    FieldReader::Fill(*g->fieldTable(), g->fieldBase(), FieldValue::ParseJson(R"({"value": 3, "label": "hp"})"));
    EXPECT_EQ(g->value(), 1);  // the base's step clamped it
    EXPECT_EQ(g->label, "hp");
    EXPECT_EQ(g->order, (std::vector<std::string>{"own:1"}));

    SceneObject* root = SceneObject::Create("root");
    SceneObject* mark = SceneObject::Create("mark", root);
    SceneObject* outside = SceneObject::Create("outside");
    auto* lg = root->AddComponent<LabelledGauge>();
    auto* other = mark->AddComponent<Gauge>();
    // This call already brings applied to 1 on the source. Had the clone copied the counter, its
    // own step would make it 2.
    lg->SetValue(0.5f);
    lg->label = "mp";
    lg->marker = mark;
    lg->peer = other;
    // The target lies outside the cloned tree, so there is no copy to point to and the clone must
    // keep the original pointer.
    other->marker = outside;
    SceneObject* copy = ObjectCloner::Clone(root);
    auto* clg = copy->GetComponent<LabelledGauge>();
    // Stops the test here on failure, since the lines below dereference the pointer.
    ASSERT_NE(clg, nullptr);
    EXPECT_EQ(clg->value(), 0.5f);
    EXPECT_EQ(clg->label, "mp");
    EXPECT_EQ(clg->applied, 1);  // the step ran once on the copy
    EXPECT_EQ(clg->order, (std::vector<std::string>{"own:1"}));
    // Plain pointers are remapped into the copy like handles.
    EXPECT_EQ(clg->marker, copy->FindChild("mark"));
    // A component pointer needs more than finding the copied object: it must lead to the matching
    // component on it.
    EXPECT_EQ(clg->peer, copy->FindChild("mark")->GetComponent<Gauge>());
    EXPECT_EQ(copy->FindChild("mark")->GetComponent<Gauge>()->marker, outside);

    // A subclass that declares no table of its own is refused, not copied as
    // its base.
    SceneObject* sub = SceneObject::Create("sub");
    sub->AddComponent<GaugeSubclassWithoutTable>();
    // Copying through the inherited table could silently drop a subclass's own state, so the clone
    // throws CloneError instead.
    EXPECT_THROW(ObjectCloner::Clone(sub), CloneError);
}

}  // namespace
