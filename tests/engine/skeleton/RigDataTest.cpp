// Reading rig data: the pose it describes and what bad downloaded data gives.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/skeleton/RigPlayer.h"

namespace {

// Wraps the bone objects in a complete rig document. The bones go inside the array brackets, while
// rest is pasted after the closing bracket and so must begin with its own comma. Left empty, it
// gives a rig with bones only.
std::string Rig(const std::string& bones, const std::string& rest = "") {
    return R"({"format": "rig", "version": 1, "name": "t", "bones": [)" + bones + "]" + rest + "}";
}

// A chain of bones and the world position and rotation, in degrees, that its last bone must end up
// with.
struct WorldCase {
    const char* name;
    std::string bones;
    float rigScaleX;
    float x, y, rotation;  // of the last bone
};

TEST(RigData, BoneWorldTransformsInheritRotationAndScale) {
    // How the less obvious results come about: with scaleX 2 on the parent, the child lies at 10 +
    // 2 * 5 = 20, and its own 90 degrees are unchanged because only the x axis is stretched. With
    // scaleX -1 it lies at 10 - 5 = 5, and a direction of 30 degrees mirrored in x becomes 180 -
    // 30 = 150. Under a root at (1, 2) turned by -90, the offset (4, 0) becomes (0, -4), which
    // gives (1, -2).
    const WorldCase cases[] = {
        {"translation adds up",
         R"({"name": "r"}, {"name": "a", "parent": "r", "x": 10}, {"name": "b", "parent": "a", "x": 5})", 1, 15, 0, 0},
        {"rotation turns the children",
         R"({"name": "r"}, {"name": "a", "parent": "r", "x": 10, "rotation": 90}, {"name": "b", "parent": "a", "x": 5})",
         1, 10, 5, 90},
        {"scale stretches the children",
         R"({"name": "r"}, {"name": "a", "parent": "r", "x": 10, "scaleX": 2}, {"name": "b", "parent": "a", "x": 5, "rotation": 90})",
         1, 20, 0, 90},
        {"negative scale mirrors the children",
         R"({"name": "r"}, {"name": "a", "parent": "r", "x": 10, "scaleX": -1}, {"name": "b", "parent": "a", "x": 5, "rotation": 30})",
         1, 5, 0, 150},
        {"rotated root under a translated rig",
         R"({"name": "r", "x": 1, "y": 2, "rotation": -90}, {"name": "b", "parent": "r", "x": 4})", 1, 1, -2, -90},
        {"mirrored rig",
         R"({"name": "r"}, {"name": "a", "parent": "r", "x": 10}, {"name": "b", "parent": "a", "x": 5})", -1, -15, 0,
         180},
    };
    Engine engine;
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create("rig");
        auto* rig = o->AddComponent<RigPlayer>();
        rig->SetData(RigData::FromJson(Rig(c.bones), "case"));
        rig->SetScaleX(c.rigScaleX);
        // No RigSystem exists here and the engine is never stepped, so the pose has to be computed
        // by hand before BoneWorld is asked.
        rig->ApplyPose();
        Vector3 p;
        float rot = 0;
        ASSERT_TRUE(rig->BoneWorld(static_cast<int32_t>(rig->data()->bones().size()) - 1, p, rot));
        EXPECT_NEAR(p.x, c.x, 1e-4);
        EXPECT_NEAR(p.y, c.y, 1e-4);
        // Angles are compared modulo a full turn, so -180 counts as 180: the difference of -360
        // has a remainder of 0.
        EXPECT_NEAR(std::remainder(rot - c.rotation, 360.0f), 0, 1e-3);
        o->Destroy();
    }
}

// Broken rig text and a fragment its error message must contain, so that a case cannot pass by
// failing for some other reason.
struct BadCase {
    const char* name;
    std::string json;
    const char* expected;  // part of the message
};

// Joins n copies of item with commas between them and none at the end, ready to go inside a JSON
// array. The result is empty when n is zero.
std::string Many(const std::string& item, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + item;
    return s;
}

TEST(RigData, BadDataGivesAnErrorNamingTheAsset) {
    std::string manyBones = R"({"name": "r"})";
    // With the root this makes 301 bones, over the limit of 256. Each one hangs directly from "r",
    // which is listed first, so nothing but the count is wrong.
    for (int i = 0; i < 300; ++i) manyBones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "r"})";
    // The 5000 keys all share time 0, and the case expects the complaint to be about their number.
    const std::string keys = Many(R"({"time": 0, "angle": 1})", 5000);
    // A parent has to be listed before its children, which also rules out cycles: in any loop at
    // least one bone names a parent that does not come earlier. In the first case that is "a",
    // whose parent "b" follows it. NaN is not JSON at all, whereas 1e300 is valid JSON but too
    // large for a float, so the two give different messages.
    const BadCase cases[] = {
        {"cycle", Rig(R"({"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"})"), "listed after"},
        {"unknown parent", Rig(R"({"name": "r"}, {"name": "a", "parent": "nobody"})"), "unknown bone \"nobody\""},
        {"unknown slot bone", Rig(R"({"name": "r"})", R"(, "slots": [{"name": "s", "bone": "x"}])"),
         "unknown bone \"x\""},
        {"NaN", Rig(R"({"name": "r", "x": NaN})"), "malformed JSON"},
        {"huge number", Rig(R"({"name": "r", "x": 1e300})"), "out of range"},
        {"huge bone count", Rig(manyBones), "more than 256"},
        {"huge key count",
         Rig(R"({"name": "r"})", R"(, "animations": {"a": {"bones": {"r": {"rotate": [)" + keys + "]}}}}"),
         "more than 4096"},
        {"keys out of order",
         Rig(R"({"name": "r"})",
             R"(, "animations": {"a": {"bones": {"r": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"),
         "out of time order"},
        {"key time too late",
         Rig(R"({"name": "r"})", R"(, "animations": {"a": {"bones": {"r": {"rotate": [{"time": 99999}]}}}})"),
         "out of range"},
        {"own animation names an unknown bone",
         Rig(R"({"name": "r"})", R"(, "animations": {"a": {"bones": {"tail": {"rotate": [{"time": 0}]}}}})"),
         "unknown bone"},
        {"own animation names an undeclared event",
         Rig(R"({"name": "r"})", R"(, "animations": {"a": {"events": [{"time": 0, "name": "boom"}]}})"),
         "unknown event"},
        {"region outside the atlas",
         Rig(R"({"name": "r"})", R"(, "atlas": {"width": 16, "height": 16, "regions": {"a": [8, 8, 16, 16]}})"),
         "outside the atlas"},
        {"setup attachment no skin has",
         Rig(R"({"name": "r"})", R"(, "slots": [{"name": "s", "bone": "r", "attachment": "gone"}])"), "no skin has"},
        {"wrong format", R"({"format": "other", "version": 1, "bones": []})", "format"},
        {"not an object", "[1, 2]", "not a JSON object"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            RigData::FromJson(c.json, "rig data \"bad_one\"");
            // Reached only when FromJson did not throw, which means the bad data was taken as
            // good.
            ADD_FAILURE() << "accepted";
        } catch (const RigDataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("rig data \"bad_one\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

TEST(RigData, AnimationReferenceBindsByNameAndSkipsWhatTheRigLacks) {
    // The rig has only the bones "r" and "a", no slots and no declared events, so most of the clip
    // below has nothing to attach to.
    auto data = RigData::FromJson(Rig(R"({"name": "r"}, {"name": "a", "parent": "r"})"), "rig");
    auto clip = RigClip::FromJson(R"({"format": "rig-animation", "version": 1, "name": "wave", "animation": {
        "bones": {"a": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 40}]},
                  "tail": {"rotate": [{"time": 0, "angle": 90}]}},
        "slots": {"nowhere": {"attachment": [{"time": 0, "name": "x"}]}},
        "events": [{"time": 0.5, "name": "play_effect", "int": 2, "string": "fx"}]}})",
                                  "animation \"lf_wave.asset\"");
    auto bound = data->Bind(clip);
    ASSERT_EQ(bound->boneTimelines().size(), 1u);
    // "a" is the second bone, hence index 1. The timeline of "tail" is dropped without an error,
    // although the same unknown name inside a rig's own animations is refused.
    EXPECT_EQ(bound->boneTimelines()[0].boneIndex, 1);
    EXPECT_TRUE(bound->slotTimelines().empty());
    EXPECT_EQ(bound->events().size(), 1u);  // events of a reference need no declaration
    EXPECT_EQ(data->Bind(clip), bound);     // bound once per rig data

    // Leniency covers missing names only. A timeline kind that does not exist fails while the clip
    // is parsed, before any rig is involved.
    EXPECT_THROW(RigClip::FromJson(R"({"format": "rig-animation", "version": 1, "name": "x",
                                       "animation": {"bones": {"a": {"spin": [{"time": 0}]}}}})",
                                   "animation \"bad\""),
                 RigDataError);
}

}  // namespace
