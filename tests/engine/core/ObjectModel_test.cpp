/*
 * Tests the object tree through a running engine: handles, destruction, cloning, look-ups, loads
 * and transforms. Destroying an object and loading a scene with loadScene are requests that take
 * effect at the end of a frame, so tests check once before t.frames(1), when the old state must
 * still stand, and once after it. Linker is the component that carries references and counts its
 * own destruction. The last suite sweeps varying sets of root objects and compares the order of
 * those left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Counts onDestroy calls of all Linkers together; SetUp puts it back to zero so that each test
// counts from its own start.
int destroyedCount = 0;

// Has one field of each kind the clone test needs: an object handle, a component handle, a plain
// number and a list of handles. A new field that clones should carry belongs in describe() too.
class Linker : public Component {
public:
    Handle<GameObject> target;
    Handle<Linker> peer;
    int value = 0;
    std::vector<Handle<GameObject>> list;
    void onDestroy() override { ++destroyedCount; }
    static void describe(Fields<Linker>& f) {
        f("target", &Linker::target);
        f("peer", &Linker::peer);
        f("value", &Linker::value);
        f("list", &Linker::list);
    }
};

class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::global().add<Linker>("Linker");
        destroyedCount = 0;
    }
    TestEngine t;
};

TEST_F(ObjectModelTest, HandlesTestFalseOnceTheTargetIsSweptAndNotBefore) {
    GameObject* o = t.scene().createObject("O");
    Linker* l = o->addComponent<Linker>();
    Handle<GameObject> ho(o);
    Handle<Linker> hl(l);
    // A handle to the base type made from the derived handle, not from the pointer; it must end
    // together with the other two.
    Handle<Component> hc(hl);
    t->destroy(o);
    EXPECT_TRUE(ho) << "destruction waits for the end of the frame";
    EXPECT_TRUE(o->isDestroying());
    t.frames(1);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hl);
    EXPECT_FALSE(hc);
    EXPECT_EQ(destroyedCount, 1);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* again = t.scene().createObject("Again");
    EXPECT_FALSE(ho);
    // The slot may be reused, so besides testing false the old handle must not hand out the new
    // object's pointer.
    EXPECT_NE(ho.get(), again);
}

TEST_F(ObjectModelTest, DestroyingAParentTakesItsChildrenAndEndsTheirHandles) {
    GameObject* p = t.scene().createObject("P");
    GameObject* c = t.scene().createObject("C", p);
    c->addComponent<Linker>();
    Handle<GameObject> hc(c);
    // Just the parent is named here; the child's Linker must still get its onDestroy, exactly
    // once.
    t->destroy(p);
    t.frames(1);
    EXPECT_FALSE(hc);
    EXPECT_EQ(destroyedCount, 1);
    EXPECT_EQ(t->find("P"), nullptr);
}

TEST_F(ObjectModelTest, DelayedDestructionCountsGameTime) {
    GameObject* o = t.scene().createObject("O");
    Handle<GameObject> h(o);
    // Worked through: 0.45 s pass, then 2 s at scale 0 add nothing, then 0.1 s bring the game
    // clock to 0.55 s, past the delay of 0.5 s.
    t->destroy(o, 0.5);
    t.seconds(0.45);
    EXPECT_TRUE(h);
    t->time().setTimeScale(0);
    t.seconds(2);
    EXPECT_TRUE(h) << "the game clock stands still at time scale 0";
    t->time().setTimeScale(1);
    t.seconds(0.1);
    EXPECT_FALSE(h);
}

TEST_F(ObjectModelTest, CloneCopiesSettingsAndRemapsReferencesInsideTheTree) {
    GameObject* outside = t.scene().createObject("Outside");
    GameObject* root = t.scene().createObject("Root");
    GameObject* child = t.scene().createObject("Child", root);
    child->transform().setLocalPosition({1, 2});
    child->setTag("Bullet");
    Linker* a = root->addComponent<Linker>();
    Linker* b = child->addComponent<Linker>();
    // The references run down to the child, up to the root and out to an object beyond the tree,
    // so remapping is tried in each direction, and within a list as well.
    a->target = child;
    a->peer = b;
    a->value = 7;
    a->list = {Handle<GameObject>(child), Handle<GameObject>(outside)};
    b->target = outside;
    b->peer = a;

    GameObject* copy = t->instantiate(*root, {10, 0}, 90);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    // An assertion that stops the test, because child(0) below needs the child to exist.
    ASSERT_EQ(copy->childCount(), 1u);
    GameObject* copyChild = copy->child(0);
    EXPECT_EQ(copyChild->tag(), "Bullet");
    auto* ca = copy->getComponent<Linker>();
    auto* cb = copyChild->getComponent<Linker>();
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(ca->target.get(), copyChild) << "inner reference points at the copy";
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(cb->peer.get(), ca);
    EXPECT_EQ(cb->target.get(), outside) << "outer reference stays";
    EXPECT_EQ(ca->list[0].get(), copyChild);
    EXPECT_EQ(ca->list[1].get(), outside);
    // Placed where asked; the child keeps its local offset, turned with the parent.
    Vec3 p = copyChild->transform().position();
    // The local offset (1, 2) turned by 90 degrees is (-2, 1); added to (10, 0) it gives (8, 1).
    EXPECT_NEAR(p.x, 8, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(copyChild->transform().rotation(), 90, 1e-4);
}

TEST_F(ObjectModelTest, LookupsByPathNameTagAndType) {
    GameObject* hud = t.scene().createObject("HUD");
    GameObject* info = t.scene().createObject("InfoCanvas", hud);
    GameObject* reload = t.scene().createObject("ReLoad", info);
    reload->setActive(false);
    reload->setTag("Notice");
    GameObject* shown = t.scene().createObject("Shown", info);
    shown->setTag("Notice");
    shown->addComponent<Linker>();
    EXPECT_EQ(t->find("HUD/InfoCanvas/ReLoad"), reload) << "paths find inactive objects";
    EXPECT_EQ(t->find("HUD/Nope"), nullptr);
    // The bare name finds an object two levels down, and an inactive one, without its path.
    EXPECT_EQ(t->findByName("ReLoad"), reload);
    EXPECT_EQ(t->findAllWithTag("Notice"), std::vector<GameObject*>{shown}) << "tags: active objects only";
    EXPECT_EQ(t->findWithTag("notice"), nullptr) << "tags are case-sensitive";
    EXPECT_EQ(t->findObjectOfType<Linker>(), shown->getComponent<Linker>());
    // The search must go below the direct children: the Linker sits on a grandchild of HUD.
    EXPECT_EQ(hud->getComponentInChildren<Linker>(), shown->getComponent<Linker>());
    EXPECT_EQ(reload->path(), "HUD/InfoCanvas/ReLoad");
}

// The look-up by tag keeps an index: it must follow every change the walk of the scenes would have seen.
TEST_F(ObjectModelTest, TagLookupsFollowTagChangesActivationMovesAndDestruction) {
    GameObject* first = t.scene().createObject("First");
    GameObject* holder = t.scene().createObject("Holder");
    GameObject* second = t.scene().createObject("Second", holder);
    GameObject* third = t.scene().createObject("Third");
    // Tagged in reverse, so an index that merely kept the order of tagging would return the wrong
    // list.
    for (GameObject* o : {third, second, first}) o->setTag("Crate");
    using List = std::vector<GameObject*>;
    EXPECT_EQ(t->findAllWithTag("Crate"), (List{first, second, third})) << "in scene order, not in tagging order";
    EXPECT_EQ(t->findWithTag("Crate"), first);
    EXPECT_TRUE(t->findAllWithTag("NeverUsed").empty());

    // A new tag has to take the object out of the old tag's list as well as put it in the new one.
    first->setTag("Barrel");
    EXPECT_EQ(t->findAllWithTag("Crate"), (List{second, third}));
    EXPECT_EQ(t->findWithTag("Barrel"), first);
    EXPECT_TRUE(first->compareTag("Barrel"));
    EXPECT_EQ(first->tag(), "Barrel");

    // Second's own active flag is not touched; it drops out because of its parent, and must return
    // when the parent does.
    holder->setActive(false);
    EXPECT_EQ(t->findAllWithTag("Crate"), List{third}) << "under an inactive parent";
    holder->setActive(true);
    second->setSiblingIndex(0);
    third->setParent(holder);
    // Third joins Holder, which already has Second, and is then moved to the front, so the
    // expected order turns round although no tag changed.
    third->setSiblingIndex(0);
    EXPECT_EQ(t->findAllWithTag("Crate"), (List{third, second})) << "moved before its new sibling";

    t->destroy(third);
    EXPECT_EQ(t->findAllWithTag("Crate"), (List{third, second})) << "still there until the sweep";
    t.frames(1);
    EXPECT_EQ(t->findAllWithTag("Crate"), List{second});
    // Second is not named but goes with its parent; First stands outside that tree and must still
    // be found under its tag.
    t->destroy(holder);
    t.frames(1);
    EXPECT_EQ(t->findWithTag("Crate"), nullptr);
    EXPECT_EQ(t->findWithTag("Barrel"), first);
}

TEST_F(ObjectModelTest, ObjectKeptAcrossLoadsSurvivesWithItsHandlesWhileTheSceneGoes) {
    t->loadSceneNow("Plain");
    GameObject* keep = t.scene().createObject("Keeper");
    keep->addComponent<Linker>()->value = 3;
    Handle<GameObject> hk(keep);
    Handle<GameObject> ha(t->find("A"));
    t->keepAcrossLoads(keep);
    // Old and new scene share one name, so the name cannot show that the load happened. The handle
    // to the old A does: it holds until the frame ends and is false afterwards.
    t->loadScene("Plain");
    EXPECT_EQ(t->activeSceneName(), "Plain");
    EXPECT_TRUE(ha) << "the load waits for the end of the frame";
    t.frames(1);
    EXPECT_FALSE(ha);
    ASSERT_TRUE(hk);
    // The component must survive with its state, not be built afresh: a new Linker would have the
    // value 0.
    EXPECT_EQ(hk->getComponent<Linker>()->value, 3);
    EXPECT_EQ(t->find("Keeper"), hk.get());
    EXPECT_NE(t->find("A"), nullptr) << "the new scene's objects";
}

TEST_F(ObjectModelTest, ReparentingKeepsTheWorldPose) {
    GameObject* a = t.scene().createObject("A");
    a->transform().setPosition({5, 0});
    a->transform().setRotation(90);
    GameObject* b = t.scene().createObject("B");
    b->transform().setPosition({5, 3});
    // With no second argument the world pose is kept and the local values are worked out anew: the
    // world offset (0, 3) turned back by 90 degrees is (3, 0).
    b->setParent(a);
    EXPECT_NEAR(b->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 3, 1e-4);
    EXPECT_NEAR(b->transform().localPosition().x, 3, 1e-4) << "(0, 3) in a frame turned by 90 degrees";
    // Now the local values stay and the world ones follow: (3, 0) turned by 90 degrees is (0, 3),
    // added to the parent's new place (0, 0).
    a->transform().setPosition({0, 0});
    EXPECT_NEAR(b->transform().position().y, 3, 1e-4);
    EXPECT_NEAR(b->transform().position().x, 0, 1e-4);
}

// World values are kept between requests; every change above an object must
// still reach it, however far up and however it comes (a move, a turn, a
// scale, a new parent), and the kept values must equal a fresh composition.
TEST_F(ObjectModelTest, WorldValuesFollowEveryChangeAbove) {
    GameObject* top = t.scene().createObject("Top");
    GameObject* middle = t.scene().createObject("Middle", top);
    GameObject* leaf = t.scene().createObject("Leaf", middle);
    GameObject* elsewhere = t.scene().createObject("Elsewhere");
    elsewhere->transform().setPosition({-10, 0});
    middle->transform().setLocalPosition({0, 2});
    leaf->transform().setLocalPosition({1, 0});
    const Transform& at = leaf->transform();
    // Each call also asks for the world values, so they have been worked out before the next
    // change and a stale one would show in the following check.
    auto expectAt = [&](Vec2 p, float rotation, const char* after) {
        EXPECT_NEAR(at.position().x, p.x, 1e-4) << after;
        EXPECT_NEAR(at.position().y, p.y, 1e-4) << after;
        EXPECT_NEAR(at.rotation(), rotation, 1e-4) << after;
        // The axes keep up with every turn, and with moves that turn nothing.
        const Vec2 up = rotate({0, 1}, rotation);
        EXPECT_NEAR(at.up().x, up.x, 1e-4) << after;
        EXPECT_NEAR(at.up().y, up.y, 1e-4) << after;
    };
    expectAt({1, 2}, 0, "start");
    top->transform().setPosition({5, 0});
    expectAt({6, 2}, 0, "the top moved");
    // The leaf's offset within Top is (1, 2); turned by 90 degrees it is (-2, 1), and added to (5,
    // 0) it gives (3, 1).
    top->transform().setRotation(90);
    expectAt({3, 1}, 90, "the top turned");
    top->transform().setPosition({5, 1});
    expectAt({3, 2}, 90, "the top moved without turning");
    top->transform().setPosition({5, 0});
    // The scale doubles the leaf's offset, not the middle's own: (0, 2) plus (2, 0) is (2, 2),
    // turned (-2, 2), and from (5, 0) that reaches (3, 2).
    middle->transform().setLocalScale({2, 2, 1});
    expectAt({3, 2}, 90, "the middle grew");
    EXPECT_NEAR(at.transformPoint({1, 0, 0}).y, 4, 1e-4) << "two units along the turned x";
    // False keeps the local values instead of the world pose, so the leaf jumps: (-10, 0) plus (2,
    // 2) is (-8, 2), and Top's turn is gone.
    middle->setParent(elsewhere, false);
    expectAt({-8, 2}, 0, "the middle went under another parent");
    elsewhere->transform().setPosition({0, 0});
    expectAt({2, 2}, 0, "the new parent moved");
    top->transform().setPosition({50, 50});
    expectAt({2, 2}, 0, "the old parent no longer counts");
}

}  // namespace

namespace {

struct RootSweepCase {
    const char* name;
    // The numbers count in order of creation, not by place in the root list, which the test
    // changes before it destroys anything.
    std::vector<int> destroyed;  // of the roots R0..R39
};

class RootSweepTest : public ::testing::TestWithParam<RootSweepCase> {
protected:
    TestEngine t;
};

// A few destroyed roots are looked up among the rest, many are swept in one
// pass; either way exactly those go and the others keep their order, also
// after a root was moved in the list and one became a root late.
TEST_P(RootSweepTest, OnlyTheDestroyedRootsGoAndTheRestKeepTheirOrder) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 40; ++i) roots.push_back(t.scene().createObject("R" + std::to_string(i)));
    roots[5]->setSiblingIndex(0);
    roots[9]->setParent(roots[8]);
    roots[9]->setParent(nullptr);
    std::vector<std::string> expected;
    // The order is read back from the scene after the moves, so the test does not presume where R9
    // lands when it becomes a root again.
    for (std::size_t i = 0; i < t.scene().rootCount(); ++i) expected.push_back(t.scene().root(i)->name());
    for (int i : GetParam().destroyed) {
        t->destroy(roots[i]);
        // Whole names are compared, so erasing "R1" leaves "R10" alone.
        std::erase(expected, "R" + std::to_string(i));
    }
    t.frames(1);
    std::vector<std::string> left;
    for (std::size_t i = 0; i < t.scene().rootCount(); ++i) left.push_back(t.scene().root(i)->name());
    EXPECT_EQ(left, expected);
}

std::vector<int> firstThirty() {
    std::vector<int> out;
    for (int i = 0; i < 30; ++i) out.push_back(i);
    return out;
}

// R5 and R9 are the roots moved beforehand, which is why two cases pick them; thirty of forty
// stands for a large sweep. The names go straight into the test names, so they must be plain
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RootSweepTest,
                         ::testing::Values(RootSweepCase{"One", {17}}, RootSweepCase{"MovedFirst", {5}},
                                           RootSweepCase{"MadeRootLate", {9, 39}}, RootSweepCase{"Many", firstThirty()}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
