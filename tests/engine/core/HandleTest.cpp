/*
 * Checks how Handle and ObjectTable share the lifetime of engine objects. Destroy makes handles
 * read as dead at once, while Collect releases the storage only when no handle holds it. A slot
 * number paired with a generation identifies an object, so a reused slot cannot be mistaken for
 * its former occupant. The table is a single shared instance, so the tests collect what they
 * destroyed before moving on.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"

namespace {

struct Asset : EngineObject {
    explicit Asset(std::string n) : EngineObject(std::move(n)) {}
    int32_t value = 7;
};

TEST(HandleTest, DestroyIsSeenByEveryHolderAtOnce) {
    Asset* a = ObjectTable::instance().Create<Asset>("tex");
    Handle<Asset> h1(a);
    Handle<EngineObject> h2 = h1;
    ASSERT_TRUE(h1.IsAlive());
    EXPECT_FALSE(h1 == nullptr);
    a->Destroy();
    EXPECT_FALSE(h1.IsAlive());
    // Comparison with nullptr follows liveness and comparison with a pointer follows identity, so
    // a destroyed target satisfies both.
    EXPECT_TRUE(h1 == nullptr);
    EXPECT_TRUE(h1 == a);  // still names the same storage
    EXPECT_EQ(h2.Get(), nullptr);
    // Storage is still readable until the collection, and after it while held.
    ASSERT_NE(h1.Peek(), nullptr);
    EXPECT_EQ(h1.Peek()->value, 7);
    ObjectTable::instance().Collect();
    ASSERT_NE(h1.Peek(), nullptr);
    EXPECT_EQ(h1.Peek()->name(), "tex");
    h1.Reset();
    h2.Reset();
    ObjectTable::instance().Collect();
    EXPECT_EQ(ObjectTable::instance().zombieCount(), 0u);
}

TEST(HandleTest, SlotReuseNeverRevivesAnOldHandle) {
    Asset* a = ObjectTable::instance().Create<Asset>("a");
    // Slot and generation are copied out now because a must not be touched after the collection
    // frees it.
    const uint32_t slot = a->slot();
    const uint32_t gen = ObjectTable::instance().Generation(slot);
    a->Destroy();
    ObjectTable::instance().Collect();  // freed: nothing held it
    EXPECT_EQ(ObjectTable::instance().Lookup(slot, gen), nullptr);
    // New objects may take the slot; the old generation never matches.
    std::vector<Asset*> made;
    // Eight creations give the freed slot a chance to be taken again; the check below holds
    // whether or not it is.
    for (int i = 0; i < 8; ++i) made.push_back(ObjectTable::instance().Create<Asset>("b"));
    EXPECT_EQ(ObjectTable::instance().Lookup(slot, gen), nullptr);
    for (Asset* m : made) m->Destroy();
    ObjectTable::instance().Collect();
}

TEST(HandleTest, ObjectDeletedByItsOwnerLeavesHandlesEmpty) {
    auto owned = std::make_unique<Asset>("own");
    Handle<Asset> h(owned.get());
    owned->Destroy();
    // Deleting the object directly ends its storage even though h still refers to it, unlike a
    // collection, so Peek is empty too.
    owned.reset();
    EXPECT_EQ(h.Peek(), nullptr);
    EXPECT_FALSE(h.IsAlive());
    ObjectTable::instance().Collect();  // nothing dangling in its queues
}

TEST(HandleTest, CastAnswersEmptyForTheWrongType) {
    Engine engine;
    SceneObject* o = SceneObject::Create("o");
    Handle<EngineObject> h(o);
    EXPECT_TRUE(h.Cast<SceneObject>().IsAlive());
    EXPECT_FALSE(h.Cast<Asset>().IsAlive());
}

}  // namespace
