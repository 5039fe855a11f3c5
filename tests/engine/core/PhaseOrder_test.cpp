/*
 * Checks which components get their per-frame step, and in what order, when the set of components
 * changes before or during that step. An Actor writes its object's name to ran and then carries
 * out the action stored under that name, if there is one. Each case stores such actions, and the
 * test compares ran for the frame in which they fire and for the next one. Both containers are
 * globals, so SetUp empties them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

std::vector<std::string> ran;
// What an object's component does, once, in its next per-frame step.
std::map<std::string, std::function<void()>> actions;

class Actor : public Component {
public:
    void update() override {
        const std::string& name = gameObject().name();
        // Written before the action runs, so the log shows the order of the calls whatever the
        // action then changes.
        ran.push_back(name);
        auto it = actions.find(name);
        if (it == actions.end()) return;
        // Moved out and erased before the call, so the action happens once and no iterator is held
        // while it runs.
        auto action = std::move(it->second);
        actions.erase(it);
        action();
    }
};

// Overrides no per-frame hook; its neighbours must run as if it were not there.
class Quiet : public Component {};

struct Case {
    const char* name;
    // Runs after the first frame, with the objects O0..O7 made and started.
    std::function<void(TestEngine&, std::vector<GameObject*>&)> arrange;
    // The expected names in exact order, so a missing, doubled or misplaced call fails.
    std::vector<std::string> thisFrame;
    std::vector<std::string> nextFrame;
};

Actor* actorOf(GameObject* o) { return o->getComponent<Actor>(); }

// Serves both to create the objects and as the expected order, so the two cannot drift apart.
const std::vector<std::string> all{"O0", "O1", "O2", "O3", "O4", "O5", "O6", "O7"};

// Takes the names by value, so the shared list stays whole.
std::vector<std::string> without(std::vector<std::string> names, const std::vector<std::string>& gone) {
    std::erase_if(names, [&](const std::string& n) { return std::find(gone.begin(), gone.end(), n) != gone.end(); });
    return names;
}

const Case cases[] = {
    {"enabling a later component mid-phase runs it this frame",
     [](TestEngine&, auto& o) {
         // Done directly in arrange, this takes effect before the frame; the stored action takes
         // effect in the middle of it.
         actorOf(o[6])->setEnabled(false);
         actions["O2"] = [c = actorOf(o[6])] { c->setEnabled(true); };
     },
     all, all},
    {"enabling an earlier component mid-phase runs it from the next frame",
     [](TestEngine&, auto& o) {
         actorOf(o[1])->setEnabled(false);
         // O1's place has already passed when O5 acts, so it waits for the next frame; in the case
         // above, O6 was still to come.
         actions["O5"] = [c = actorOf(o[1])] { c->setEnabled(true); };
     },
     without(all, {"O1"}), all},
    {"components re-enabled mid-phase after their list was compacted run in order, once",
     [](TestEngine& t, auto& o) {
         for (int i : {1, 2, 3, 5}) actorOf(o[i])->setEnabled(false);
         t.frames(1);  // a run with the holes, which compacts the list
         ran.clear();
         actions["O0"] = [&o] {
             // The order 3, 1, 5, 2 differs from creation order, so appending components as they
             // are enabled would show up as a wrong sequence.
             for (int i : {3, 1, 5, 2}) actorOf(o[i])->setEnabled(true);
         };
     },
     all, all},
    {"disabled and re-enabled mid-phase by later steps runs in its own place",
     [](TestEngine&, auto& o) {
         actions["O1"] = [c = actorOf(o[4])] { c->setEnabled(false); };
         // O4 is off and on again before its turn, so it must run once, between O3 and O5.
         actions["O2"] = [c = actorOf(o[4])] { c->setEnabled(true); };
     },
     all, all},
    {"a component added mid-phase runs from the next frame, last",
     [](TestEngine& t, auto&) { actions["O3"] = [&t] { t.scene().createObject("New")->addComponent<Actor>(); }; },
     all,
     {"O0", "O1", "O2", "O3", "O4", "O5", "O6", "O7", "New"}},
    {"an object destroyed mid-phase is not called afterwards",
     [](TestEngine& t, auto& o) { actions["O2"] = [&t, x = o[5]] { t->destroy(x); }; }, without(all, {"O5"}), without(all, {"O5"})},
    {"a component destroyed mid-phase is not called afterwards",
     [](TestEngine& t, auto& o) { actions["O2"] = [&t, c = actorOf(o[7])] { t->destroy(c); }; }, without(all, {"O7"}),
     without(all, {"O7"})},
    {"an object deactivated mid-phase is skipped until reactivated",
     [](TestEngine&, auto& o) {
         actions["O0"] = [x = o[3]] { x->setActive(false); };
         // O4 acts after O3's place, so the reactivated object misses this frame and is back in
         // the next.
         actions["O4"] = [x = o[3]] { x->setActive(true); };
     },
     without(all, {"O3"}), all},
    {"a child of a deactivated parent is skipped",
     [](TestEngine&, auto& o) {
         o[6]->setParent(o[2]);
         actions["O0"] = [x = o[2]] { x->setActive(false); };
     },
     without(all, {"O2", "O6"}), without(all, {"O2", "O6"})},
    {"reparenting and reordering siblings keep creation order",
     [](TestEngine&, auto& o) {
         o[0]->setParent(o[7]);
         o[5]->setSiblingIndex(0);
         // The new parent is the object whose step is running at that moment.
         actions["O1"] = [x = o[3], p = o[1]] { x->setParent(p); };
     },
     all, all},
    {"an object kept across loads mid-phase runs first from the next frame",
     [](TestEngine& t, auto& o) { actions["O1"] = [&t, x = o[4]] { t->keepAcrossLoads(x); }; },
     without(all, {"O4"}),
     {"O4", "O0", "O1", "O2", "O3", "O5", "O6", "O7"}},
};

class PhaseOrderTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Registry::global().add<Actor>("PhaseOrderActor");
        Registry::global().add<Quiet>("PhaseOrderQuiet");
        ran.clear();
        actions.clear();
    }
    TestEngine t;
};

TEST_P(PhaseOrderTest, RunsAsAWalkOfTheScenesComponentsInCreationOrder) {
    const Case& c = GetParam();
    std::vector<GameObject*> objects;
    for (const std::string& name : all) {
        GameObject* o = t.scene().createObject(name);
        // Gives every second object, from O0 on, a Quiet ahead of its Actor, so components without
        // the hook lie between those that have it.
        if (objects.size() % 2 == 0) o->addComponent<Quiet>();
        o->addComponent<Actor>();
        objects.push_back(o);
    }
    // Brings start-up behind the objects, so that the cases deal with components already running.
    t.frames(1);
    ran.clear();
    c.arrange(t, objects);
    t.frames(1);
    EXPECT_EQ(ran, c.thisFrame);
    ran.clear();
    t.frames(1);
    EXPECT_EQ(ran, c.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaseOrderTest, ::testing::ValuesIn(cases), [](const auto& param) {
    std::string name;
    // Test names may hold just letters, digits and underscores, so the other characters of the
    // sentence are replaced. The cast matters because isalnum is undefined for negative values.
    for (const char* p = param.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
