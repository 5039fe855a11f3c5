/*
 * Checks which lifecycle hooks components receive, and in what order, by letting them append text
 * to one shared log. Recorder logs a hook as it arrives; Spawner logs on both sides of its clone
 * call, so hooks raised inside that call land between the two entries. A test builds objects or
 * loads a scene, runs frames, then compares what take() returns. Because take() also empties the
 * log, calling it after the set-up drops the creation hooks from the later comparison.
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

std::vector<std::string> events;

// Writes "<object>.<hook>" for every hook the engine calls.
class Recorder : public Component {
public:
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    // The logged word is not the hook's full name: fixedUpdate gives "O.fixed" and lateUpdate
    // "O.late", and the tests compare these exact strings.
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    // The name is read when the hook arrives, so a clone logs as "T(Clone)" and can be told apart
    // from its template "T".
    void note(const char* hook) { events.push_back(gameObject().name() + "." + hook); }
};

// In its creation step clones a template and notes the order that follows.
class Spawner : public Component {
public:
    Handle<GameObject> templ;
    void awake() override { events.push_back("spawner.awake"); }
    void update() override {
        // An unset handle tests false, so nothing happens until a test assigns templ; without
        // spawned_ each further frame would make another clone.
        if (templ && !spawned_) {
            spawned_ = true;
            events.push_back("spawner.instantiate");
            engine().instantiate(*templ, {0, 0}, 0);
            events.push_back("spawner.instantiated");
        }
    }
    static void describe(Fields<Spawner>& f) { f("templ", &Spawner::templ); }

private:
    bool spawned_ = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::global().add<Recorder>("Recorder");
        Registry::global().add<Spawner>("TestSpawner");
        // The log outlives the fixture, so entries left by an earlier test must go before this one
        // begins.
        events.clear();
    }
    std::vector<std::string> take() {
        auto out = events;
        events.clear();
        return out;
    }
    static std::vector<std::string> only(const std::vector<std::string>& all, const std::string& suffix) {
        std::vector<std::string> out;
        for (const auto& e : all) {
            // The size check comes first because the subtraction would wrap round for an entry
            // shorter than the suffix. "A1.awake" has 8 characters and ".awake" 6, so the
            // comparison starts at 2.
            if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
        }
        return out;
    }
    TestEngine t;
};

// Returns the size when x is absent: a result equal to size() means "not logged", and a missing
// entry compares as later than every real one.
std::size_t indexOf(const std::vector<std::string>& v, const std::string& x) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == x) return i;
    }
    return v.size();
}

TEST_F(LifecycleTest, LoadedSceneRunsEveryCreationStepBeforeAnyStartUpAndEveryStartUpBeforeTheFirstUpdate) {
    t->loadSceneNow("Lifecycle");
    t.frames(1);
    auto e = take();
    // The first positions begin past the end so that min can lower them; the last positions are
    // simply overwritten as the loop moves forward.
    std::size_t lastAwake = 0, firstStart = e.size(), lastStart = 0, firstUpdate = e.size();
    for (std::size_t i = 0; i < e.size(); ++i) {
        bool awake = e[i].ends_with(".awake"), start = e[i].ends_with(".start"), update = e[i].ends_with(".update");
        if (awake) lastAwake = i;
        if (start) firstStart = std::min(firstStart, i), lastStart = i;
        if (update) firstUpdate = std::min(firstUpdate, i);
    }
    EXPECT_EQ(only(e, ".awake"), (std::vector<std::string>{"A.awake", "A1.awake", "B.awake"}));
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_LT(lastStart, firstUpdate);
    // The inactive object C gets nothing at all.
    EXPECT_EQ(indexOf(e, "C.awake"), e.size());
    EXPECT_EQ(indexOf(e, "C.update"), e.size());
}

TEST_F(LifecycleTest, FrameOrderIsFixedThenUpdateThenLate) {
    GameObject* o = t.scene().createObject("O");
    o->addComponent<Recorder>();
    take();
    // A frame of 0.02 s is worth one fixed step here, and start-up comes before even that step.
    t.frames(1, 0.02);
    EXPECT_EQ(take(), (std::vector<std::string>{"O.start", "O.fixed", "O.update", "O.late"}));
    t.frames(1, 0.01);  // half a fixed step: none this frame
    EXPECT_EQ(take(), (std::vector<std::string>{"O.update", "O.late"}));
    // The 0.01 s carried over from the previous frame and this 0.01 s add up to one fixed step of
    // 0.02 s.
    t.frames(1, 0.01);
    EXPECT_EQ(take(), (std::vector<std::string>{"O.fixed", "O.update", "O.late"}));
}

TEST_F(LifecycleTest, CloneMadeAtRunTimeIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* templ = t.scene().createObject("T");
    templ->addComponent<Recorder>();
    GameObject* s = t.scene().createObject("S");
    s->addComponent<Spawner>()->templ = templ;
    t.frames(1);
    auto e = take();
    std::size_t before = indexOf(e, "spawner.instantiate"), awake = indexOf(e, "T(Clone).awake"),
                after = indexOf(e, "spawner.instantiated");
    ASSERT_LT(awake, e.size());
    EXPECT_LT(before, awake);
    EXPECT_LT(awake, after);
    // No per-frame step for the clone in the frame it was made; start-up comes first next frame.
    EXPECT_EQ(indexOf(e, "T(Clone).update"), e.size());
    t.frames(1);
    e = take();
    EXPECT_LT(indexOf(e, "T(Clone).start"), indexOf(e, "T(Clone).update"));
    // The comparison above would also hold if the update were missing, so its presence is checked
    // separately.
    EXPECT_LT(indexOf(e, "T(Clone).update"), e.size());
}

TEST_F(LifecycleTest, InactiveObjectGetsNoStepsAndWakesWhenActivated) {
    GameObject* parent = t.scene().createObject("P");
    GameObject* child = t.scene().createObject("K", parent);
    child->addComponent<Recorder>();
    t.frames(1);
    take();
    // P has no Recorder of its own; the entry shows that switching off a parent reaches the
    // components of its children.
    parent->setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"K.disable"}));
    t.frames(3);
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    t.frames(1);
    auto e = take();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.front(), "K.enable");
    EXPECT_EQ(indexOf(e, "K.start"), e.size()) << "start-up runs once only";
    EXPECT_LT(indexOf(e, "K.update"), e.size());
}

TEST_F(LifecycleTest, ComponentOfAnObjectInactiveFromTheStartIsCreatedOnlyWhenActivated) {
    GameObject* o = t.scene().createObject("O");
    o->setActive(false);
    o->addComponent<Recorder>();
    t.frames(2);
    EXPECT_TRUE(take().empty());
    o->setActive(true);
    // No frame runs between the activation and this check, so both hooks must arrive inside
    // setActive itself.
    EXPECT_EQ(take(), (std::vector<std::string>{"O.awake", "O.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoSteps) {
    GameObject* o = t.scene().createObject("O");
    auto* r = o->addComponent<Recorder>();
    t.frames(1);
    r->setEnabled(false);
    // Drops the hooks logged up to here, including those from disabling, so that the next check
    // sees just the two frames that follow.
    take();
    t.frames(2);
    EXPECT_TRUE(take().empty());
}

}  // namespace
