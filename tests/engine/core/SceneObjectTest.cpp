/*
 * Drives scene objects through an Engine one frame at a time and compares the hooks they receive
 * with the expected order. The fixture supplies the engine and a shared HookLog that Recorder
 * components write to; tests clear it between phases so that a comparison covers just the latest
 * step. Activation and destruction send their hooks during the call itself, while removal from the
 * tree and release of storage wait for the frame to run. LogCapture collects console lines for
 * calls that are refused and reported.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "base/AppDebug.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

namespace {

// The sink captures this object's address, so the destructor has to remove it; a line logged later
// would otherwise be written into a dead vector.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        AppDebug::SetConsoleSink([this](const AppDebug::ConsoleLine& l) { lines.push_back(l.text); });
    }
    ~LogCapture() { AppDebug::SetConsoleSink(nullptr); }
};

class SceneObjectTest : public ::testing::Test {
protected:
    HookLog log;  // outlives the engine, whose shutdown still sends hooks
    // Members are destroyed in reverse order of declaration, so the engine has to stay declared
    // after log.
    Engine engine;
    void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(SceneObjectTest, HierarchyNamesPathsAndSiblings) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* scaler = SceneObject::Create("Scaler", root);
    SceneObject* a = SceneObject::Create("img", scaler);
    SceneObject* b = SceneObject::Create("txt", scaler);
    SceneObject* c = SceneObject::Create("btn", scaler);
    c->SetActive(false);

    EXPECT_EQ(root->Find("Scaler/img"), a);
    EXPECT_EQ(root->Find("Scaler/btn"), c);  // inactive objects are found by path
    EXPECT_EQ(root->Find("Scaler/none"), nullptr);
    EXPECT_EQ(root->Find("Nope/img"), nullptr);
    // An empty path names the starting object itself.
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(scaler->FindChild("txt"), b);
    EXPECT_EQ(a->path(), "Root/Scaler/img");
    EXPECT_EQ(engine.Find("Root/Scaler/img"), a);
    EXPECT_EQ(engine.Find("btn"), nullptr);  // a global find sees active objects only
    // A bare name is matched below the top level as well, whereas the slashed form above spells
    // out the way down from Root.
    EXPECT_EQ(engine.Find("txt"), b);

    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // The children start as img, txt, btn. Moving btn to the front gives btn, img, txt, which puts
    // img at index 1, and moving it back restores the first order.
    c->SetAsFirstSibling();
    EXPECT_EQ(scaler->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    c->SetAsLastSibling();
    EXPECT_EQ(scaler->GetChild(2), c);
    // With three children, 99 becomes the last index, 2, and -5 below becomes 0.
    a->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(scaler->GetChild(2), a);
    a->SetSiblingIndex(-5);
    EXPECT_EQ(scaler->GetChild(0), a);

    root->SetLayerRecursively(5);
    // c is inactive here, so the recursive layer change must not skip inactive children.
    EXPECT_EQ(c->layer(), 5);
    EXPECT_EQ(a->layer(), 5);
}

TEST_F(SceneObjectTest, ReparentingUnderOwnDescendantIsRefused) {
    LogCapture capture;
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b", a);
    // This would close a loop between a and b. The refusal has to leave both parent links as they
    // were and report itself on the console.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_FALSE(capture.lines.empty());
}

TEST_F(SceneObjectTest, ActiveSelfAndInHierarchy) {
    SceneObject* p = SceneObject::Create("p");
    SceneObject* c = SceneObject::Create("c", p);
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    // The child's own flag stayed true all along, so it counts as active again once no inactive
    // parent is above it.
    c->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(SceneObjectTest, ComponentLookupOnObjectChildrenAndParents) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid", root);
    SceneObject* leaf = SceneObject::Create("leaf", mid);
    auto* onLeaf = leaf->AddComponent<Recorder>();
    auto* onRoot = root->AddComponent<Recorder>();
    mid->SetActive(false);

    EXPECT_EQ(root->GetComponent<Recorder>(), onRoot);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onRoot);  // self first
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);  // inactive subtree
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), onLeaf);
    // By default the search stops at the inactive mid and finds just the one on root; passing true
    // also reaches the one on leaf.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), onLeaf);
    onLeaf->Destroy();
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), onRoot);   // destroyed ones are not found
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(false), onRoot);  // the inactive part of the chain is skipped
    EXPECT_EQ(leaf->GetComponent<Transform>(), leaf->transform());
    // The earlier Recorder on leaf is destroyed and no longer found, so a new one has to be added.
    EXPECT_EQ(leaf->GetOrAddComponent<Recorder>() != nullptr, true);
}

// Hook order: created, enabled, first frame, then updates; an object made
// inactive gets created only at its first activation.
TEST_F(SceneObjectTest, HookOrderIncludingCreatedAtFirstActivation) {
    SceneObject* a = SceneObject::Create("a");
    a->AddComponent<Recorder>(&log, "a");
    SceneObject* parked = SceneObject::Create("parked");
    parked->SetActive(false);
    parked->AddComponent<Recorder>(&log, "p");
    // On an active object both hooks are sent within AddComponent, before any frame runs. The
    // parked object logs nothing yet.
    EXPECT_EQ(log.Joined(), "a:created a:enabled");
    log.Clear();

    engine.time().SetFixedDeltaTime(1.0);  // no fixed step in a 1/60 frame
    Frame();
    EXPECT_EQ(log.Joined(), "a:first a:update a:late");
    log.Clear();

    parked->SetActive(true);
    EXPECT_EQ(log.Joined(), "p:created p:enabled");
    log.Clear();
    Frame();
    // First-frame hooks all run before the frame's updates.
    EXPECT_EQ(log.Joined(), "p:first a:update p:update a:late p:late");
    log.Clear();

    parked->SetActive(false);
    parked->SetActive(true);
    EXPECT_EQ(log.Joined(), "p:disabled p:enabled");  // created only once
    log.Clear();

    parked->Destroy();
    // Destroying an active object disables it first, and both hooks arrive during the call rather
    // than at the end of the frame.
    EXPECT_EQ(log.Joined(), "p:disabled p:destroyed");
}

TEST_F(SceneObjectTest, InstantiatedInactiveNeverCreatedIsNotDestroyedHooked) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>(&log);
    o->Destroy();
    // The destroyed hook is paired with created: a component that was never activated receives
    // neither.
    EXPECT_EQ(log.Joined(), "");
}

TEST_F(SceneObjectTest, DisabledComponentSkipsUpdatesAndFirstFrameUntilEnabled) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&log);
    r->SetEnabled(false);
    // Drops the created, enabled and disabled entries of the setup.
    log.Clear();
    engine.time().SetFixedDeltaTime(1.0);
    Frame();
    EXPECT_EQ(log.Joined(), "");
    r->SetEnabled(true);
    Frame();
    // The first-frame hook was not used up by the frame spent disabled; it stays pending and still
    // precedes the first update.
    EXPECT_EQ(log.Joined(), "enabled first update late");
}

TEST_F(SceneObjectTest, ComponentAddedDuringUpdateJoinsNextFrame) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&log, "a");
    r->onUpdate = [this](Recorder& self) {
        // The check on updates limits this to one addition; without it, each later frame would add
        // another component.
        if (self.updates == 1) self.object()->AddComponent<Recorder>(&log, "b");
    };
    log.Clear();
    engine.time().SetFixedDeltaTime(1.0);
    Frame();
    // b is created and enabled inside a's update but gets neither update nor late in this frame.
    // Its first-frame hook comes in the next one, ahead of all updates.
    EXPECT_EQ(log.Joined(), "a:first a:update b:created b:enabled a:late");
    log.Clear();
    Frame();
    EXPECT_EQ(log.Joined(), "b:first a:update b:update a:late b:late");
}

TEST_F(SceneObjectTest, DestroyedObjectStaysAChildUntilEndOfFrameAndReadsStillWork) {
    LogCapture capture;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    auto* r = child->AddComponent<Recorder>(&log);
    // This handle on the component is what keeps both the component and its object readable after
    // the frame below.
    Handle<Recorder> held(r);
    child->Destroy();

    EXPECT_TRUE(child->isDestroyed());
    EXPECT_FALSE(held.IsAlive());
    EXPECT_EQ(parent->childCount(), 1u);  // still among the children
    EXPECT_EQ(parent->FindChild("child"), child);
    EXPECT_EQ(held.Peek()->object(), child);  // zombie reads
    EXPECT_EQ(child->name(), "child");

    child->SetActive(true);  // logged no-ops
    child->SetParent(nullptr);
    EXPECT_EQ(child->AddComponent<Recorder>(), nullptr);
    // One line for each of the three refused calls: SetActive, SetParent and AddComponent.
    EXPECT_EQ(capture.lines.size(), 3u);
    EXPECT_EQ(child->parent(), parent);

    Frame();
    EXPECT_EQ(parent->childCount(), 0u);
    // Held by a handle: storage still readable after the frame.
    ASSERT_NE(held.Peek(), nullptr);
    EXPECT_EQ(held.Peek()->updates, 0);
    ASSERT_NE(held.Peek()->object(), nullptr);  // a held component keeps its object readable
    EXPECT_EQ(held.Peek()->object()->name(), "child");
    // With the last handle gone, the next frame can release the component and the object it kept,
    // so no zombies remain.
    held.Reset();
    Frame();
    EXPECT_EQ(ObjectTable::instance().zombieCount(), 0u);
}

TEST_F(SceneObjectTest, DestroyDuringUpdatePassStopsLaterUpdatesThatFrame) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    auto* ra = a->AddComponent<Recorder>(&log, "a");
    b->AddComponent<Recorder>(&log, "b");
    engine.time().SetFixedDeltaTime(1.0);
    // Runs the first-frame hooks now so that they do not appear in the comparison below.
    Frame();
    log.Clear();
    ra->onUpdate = [b](Recorder&) { b->Destroy(); };
    Frame();
    // a updates before b, so b is destroyed before its turn: its update is replaced by the two
    // teardown hooks, and it gets no late hook either.
    EXPECT_EQ(log.Joined(), "a:update b:disabled b:destroyed a:late");
}

TEST_F(SceneObjectTest, HookThatDestroysItsOwnObjectDuringActivation) {
    SceneObject* p = SceneObject::Create("p");
    p->SetActive(false);
    SceneObject* c1 = SceneObject::Create("c1", p);
    SceneObject* c2 = SceneObject::Create("c2", p);
    auto* r1 = c1->AddComponent<Recorder>(&log, "c1");
    c2->AddComponent<Recorder>(&log, "c2");
    r1->onEnabled = [](Recorder& self) { self.object()->Destroy(); };
    p->SetActive(true);
    // c1 is torn down from inside its own enabled hook, so its disabled and destroyed entries
    // follow at once. The walk over p's children must survive that and still activate c2.
    EXPECT_EQ(log.Joined(), "c1:created c1:enabled c1:disabled c1:destroyed c2:created c2:enabled");
    EXPECT_TRUE(c1->isDestroyed());
    EXPECT_FALSE(c1->activeInHierarchy());
}

TEST_F(SceneObjectTest, DestroyingAParentDestroysTheSubtreeParentFirst) {
    SceneObject* p = SceneObject::Create("p");
    SceneObject* c = SceneObject::Create("c", p);
    p->AddComponent<Recorder>(&log, "p");
    c->AddComponent<Recorder>(&log, "c");
    log.Clear();
    Handle<SceneObject> hc(c);
    p->Destroy();
    // The whole subtree is disabled before anything in it is destroyed, and in both passes the
    // parent precedes the child.
    EXPECT_EQ(log.Joined(), "p:disabled c:disabled p:destroyed c:destroyed");
    EXPECT_FALSE(hc.IsAlive());
    Frame();
    EXPECT_NE(hc.Peek(), nullptr);  // held
    // Nothing holds p, so its storage can go at the end of the frame; the link is cleared so that
    // the held child does not point at it.
    EXPECT_EQ(hc.Peek()->parent(), nullptr);
}

TEST_F(SceneObjectTest, ApplicationNotificationsReachCreatedComponents) {
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>(&log);
    SceneObject* never = SceneObject::Create("never");
    never->SetActive(false);
    never->AddComponent<Recorder>(&log, "n");
    log.Clear();
    engine.NotifyFocus(false);
    engine.NotifyPause(true);
    engine.RequestQuit();
    // The notifications are delivered during the calls, without a frame. The component on the
    // inactive object was never created, so no "n:" entry appears.
    EXPECT_EQ(log.Joined(), "blur pause quit");
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace

namespace {

// Tree changes made by hooks in the middle of an activation walk.
TEST_F(SceneObjectTest, ActivationWalkCopesWithHooksThatChangeTheTree) {
    SceneObject* p = SceneObject::Create("p");
    p->SetActive(false);
    SceneObject* first = SceneObject::Create("first", p);
    SceneObject* moved = SceneObject::Create("moved", p);
    SceneObject* elsewhere = SceneObject::Create("elsewhere");
    elsewhere->SetActive(false);
    auto* r = first->AddComponent<Recorder>(&log, "first");
    moved->AddComponent<Recorder>(&log, "moved");
    r->onEnabled = [&](Recorder&) {
        moved->SetParent(elsewhere);  // taken out of the walk
        SceneObject::Create("added", p)->AddComponent<Recorder>(&log, "added");
    };
    p->SetActive(true);
    // moved lands under an inactive parent before the walk reaches it, so it gets no hooks at all.
    // added joins p during the walk and must receive its hooks exactly once.
    EXPECT_EQ(log.Joined(), "first:created first:enabled added:created added:enabled");
    EXPECT_FALSE(moved->activeInHierarchy());
    // first and added remain, since moved now belongs to elsewhere.
    EXPECT_EQ(p->childCount(), 2u);
    EXPECT_EQ(p->GetChild(1)->name(), "added");
    log.Clear();
    elsewhere->SetActive(true);
    // The created hook was only postponed by the move; it arrives with the first real activation.
    EXPECT_EQ(log.Joined(), "moved:created moved:enabled");
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>(&log);
    log.Clear();
    // Moving an object can change its activity in the hierarchy without any SetActive call on it,
    // and the hooks follow that change immediately.
    o->SetParent(off);
    EXPECT_EQ(log.Joined(), "disabled");
    o->SetParent(nullptr);
    // The log was not cleared, so the string still starts with the earlier entry. The component is
    // enabled again but not created a second time.
    EXPECT_EQ(log.Joined(), "disabled enabled");
}

}  // namespace

namespace {

TEST_F(SceneObjectTest, ComponentDestroyedAloneLeavesItsObjectAtTheEndOfTheFrame) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&log);
    Handle<Recorder> held(r);
    log.Clear();
    r->Destroy();
    EXPECT_EQ(log.Joined(), "disabled destroyed");
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // The two are the object's transform and the destroyed Recorder, which lookups already ignore
    // although it still takes up a place.
    EXPECT_EQ(o->componentCount(), 2u);  // until the collection
    Frame();
    EXPECT_EQ(o->componentCount(), 1u);
    ASSERT_NE(held.Peek(), nullptr);  // still readable while held
    // A component destroyed alone is detached from its living object by the collection, in
    // contrast to one destroyed along with its object, which keeps that link while held.
    EXPECT_EQ(held.Peek()->object(), nullptr);
    held.Reset();
    Frame();
    EXPECT_EQ(ObjectTable::instance().zombieCount(), 0u);
    o->transform()->Destroy();  // refused: the transform goes with its object
    EXPECT_FALSE(o->transform()->isDestroyed());
}

}  // namespace
