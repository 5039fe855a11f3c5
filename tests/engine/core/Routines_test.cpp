/*
 * Steps an engine frame by frame and checks when a component's timed work runs: coroutine routines
 * that suspend on game time, real time or frames, and plain calls made with invoke or
 * invokeRepeating. The fixture puts one recording component on one object. A test starts entries,
 * lets frames or seconds pass, then compares the recorded steps or a counter. Step order matters
 * as much as step content, because one shared list shows which entry ran before which.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/services/GameError.h"
#include "engine/services/Log.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class Waiter : public Component {
public:
    std::vector<std::string> steps;
    // The name is taken by value so that the coroutine keeps its own copy across the wait; a
    // reference to the caller's temporary would dangle by the time the end step is recorded.
    Routine wait(double s, std::string name) {
        steps.push_back(name + ":begin");
        co_await seconds(s);
        steps.push_back(name + ":end");
    }
    Routine frames() {
        steps.push_back("frame0");
        co_await nextFrame();
        steps.push_back("frame1");
        co_await nextFrame();
        steps.push_back("frame2");
    }
    Routine real(double s) {
        co_await realSeconds(s);
        steps.push_back("real");
    }
    Routine failing() {
        // Suspending first moves the throw out of startRoutine and into a later frame, where no
        // test code is on the stack to catch it.
        co_await nextFrame();
        throw GameError("routine failed on purpose");
    }
};

class RoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::global().add<Waiter>("Waiter");
        object = t.scene().createObject("W");
        w = object->addComponent<Waiter>();
    }
    TestEngine t;
    // Borrowed from t's scene. Once object is destroyed and a frame has run, neither pointer may
    // be used, so tests that destroy it read only the scheduler or local counters afterwards.
    GameObject* object = nullptr;
    Waiter* w = nullptr;
};

TEST_F(RoutinesTest, FirstPartRunsAtOnceAndTheRestAfterTheWait) {
    w->startRoutine(w->wait(0.2, "a"));
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a:begin"}));
    t.frames(11);
    EXPECT_EQ(w->steps.size(), 1u);
    t.frames(1);  // the twelfth frame of 1/60 s reaches 0.2 s
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a:begin", "a:end"}));
}

TEST_F(RoutinesTest, IndependentRoutinesEachEndOnTheirOwnClock) {
    w->startRoutine(w->wait(0.2, "a"));
    t.seconds(0.1);
    w->startRoutine(w->wait(0.2, "b"));
    t.seconds(0.1);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a:begin", "b:begin", "a:end"}));
    // b began at 0.1 s, so it is due at 0.3 s, one more 0.1 s after a has ended at 0.2 s.
    t.seconds(0.1);
    EXPECT_EQ(w->steps.back(), "b:end");
}

TEST_F(RoutinesTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileFrameAndRealWaitsGoOn) {
    t->time().setTimeScale(0);
    w->startRoutine(w->wait(0.2, "a"));
    w->startRoutine(w->frames());
    w->startRoutine(w->real(0.5));
    t.seconds(1);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a:begin", "frame0", "frame1", "frame2", "real"}));
    EXPECT_EQ(t->time().time(), 0.0);
    // None of a's 0.2 s has elapsed during the real second, so the whole wait still has to pass
    // once the scale is back at 1.
    t->time().setTimeScale(1);
    t.seconds(0.2);
    EXPECT_EQ(w->steps.back(), "a:end");
}

TEST_F(RoutinesTest, RoutinesEndWithTheirObjectDestroyedOrDeactivated) {
    w->startRoutine(w->wait(0.1, "a"));
    object->setActive(false);
    // Switched back on with no frame in between: the routine must end at the deactivation itself,
    // and reactivating must not revive it.
    object->setActive(true);
    t.seconds(0.5);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a:begin"})) << "deactivation ended it";

    w->startRoutine(w->wait(0.1, "b"));
    EXPECT_EQ(t->scheduler().pendingRoutines(), 1u);
    t->destroy(object);
    // One frame is far shorter than b's 0.1 s wait, so the count can only drop to zero because its
    // owner was destroyed.
    t.frames(1);
    EXPECT_EQ(t->scheduler().pendingRoutines(), 0u);
}

TEST_F(RoutinesTest, RoutineCannotStartOnAnInactiveObject) {
    object->setActive(false);
    w->startRoutine(w->wait(0.1, "a"));
    // Not even the begin step is there: calling wait() only creates the routine, and its first
    // part runs when startRoutine accepts it.
    EXPECT_TRUE(w->steps.empty());
}

TEST_F(RoutinesTest, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    w->startRoutine(w->failing());
    w->startRoutine(w->wait(0.1, "a"));
    t.seconds(0.2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "routine failed on purpose"));
    EXPECT_EQ(w->steps.back(), "a:end");
}

TEST_F(RoutinesTest, RepeatingCallsKeepRunningWhileInactiveAndStopWithTheComponent) {
    int calls = 0;
    w->invokeRepeating([&] { ++calls; }, 0, 0.5);
    t.frames(1);
    EXPECT_EQ(calls, 1) << "first at once";
    object->setActive(false);
    t.seconds(1.0);
    // One call from the first frame plus two intervals of 0.5 s in the second that followed,
    // although the object was inactive.
    EXPECT_EQ(calls, 3);
    t->time().setTimeScale(0);
    t.seconds(3);
    EXPECT_EQ(calls, 3);
    // The clock must run again here; at scale 0 the count would stay at 3 even if destroying the
    // object had ended nothing.
    t->time().setTimeScale(1);
    t->destroy(object);
    t.seconds(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(RoutinesTest, DelayedCallRunsOnceOnTheGameClock) {
    int calls = 0;
    w->invoke([&] { ++calls; }, 0.3);
    t.seconds(0.25);
    EXPECT_EQ(calls, 0);
    t.seconds(0.1);
    EXPECT_EQ(calls, 1);
    t.seconds(1);
    EXPECT_EQ(calls, 1);
}

// Whatever is due in one frame runs in the order the entries were made,
// whatever their due times and clocks; a frame of 1 s makes all of these due at once.
TEST_F(RoutinesTest, DueEntriesRunInTheOrderTheyWereMade) {
    GameObject* other = t.scene().createObject("Other");
    auto* v = other->addComponent<Waiter>();
    w->invoke([&] { w->steps.push_back("late call"); }, 0.9);
    w->startRoutine(w->wait(0.5, "routine"));
    v->invoke([&] { w->steps.push_back("other's call"); }, 0.1);
    w->invokeRepeating([&] { w->steps.push_back("repeat"); }, 0.2, 10);
    w->startRoutine(w->real(0.05));
    // Drops "routine:begin", which startRoutine recorded at once, so that only what the big frame
    // runs is compared.
    w->steps.clear();
    t.frames(1, 1.0);
    // Sorting by due time would have put "real" (0.05) first and "late call" (0.9) last. The
    // repeat shows up once because its next turn is 10 s away.
    EXPECT_EQ(w->steps, (std::vector<std::string>{"late call", "routine:end", "other's call", "repeat", "real"}));
}

TEST_F(RoutinesTest, AnEntryEndedByAnEarlierOneInTheSameFrameDoesNotRun) {
    GameObject* other = t.scene().createObject("Other");
    auto* v = other->addComponent<Waiter>();
    int otherCalls = 0;
    w->invoke([&] { v->cancelInvokes(); }, 0.1);
    // Due in the same frame as the cancelling call but made after it, so it is cancelled just
    // before its turn.
    v->invoke([&] { ++otherCalls; }, 0.1);
    t.seconds(0.5);
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(RoutinesTest, CallsMadeByACallWaitForTheNextFrame) {
    std::vector<std::int64_t> frames;
    w->invoke(
        [&] {
            frames.push_back(t->time().frameCount());
            // A delay of 0 is already due, yet it runs in frame 2, not 1. Otherwise a call that
            // keeps making itself again with no delay would never let the frame finish.
            w->invoke([&] { frames.push_back(t->time().frameCount()); }, 0);
        },
        0);
    t.frames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(RoutinesTest, DestroyingAnOwnerEndsOnlyItsOwnEntries) {
    GameObject* other = t.scene().createObject("Other");
    auto* v = other->addComponent<Waiter>();
    int mine = 0;
    int theirs = 0;
    w->invokeRepeating([&] { ++mine; }, 0, 0.1);
    v->invokeRepeating([&] { ++theirs; }, 0, 0.1);
    v->startRoutine(v->wait(0.3, "theirs"));
    w->startRoutine(w->wait(0.3, "mine"));
    t.frames(1);
    t->destroy(other);  // at the end of the next frame, after its calls
    t.frames(1);
    const int theirsBefore = theirs;
    t.seconds(0.5);
    EXPECT_EQ(theirs, theirsBefore);
    // A lower bound, because the exact count depends on where frame boundaries fall against the
    // 0.1 s interval.
    EXPECT_GE(mine, 4);
    EXPECT_EQ(w->steps.back(), "mine:end");
    EXPECT_EQ(t->scheduler().pendingRoutines(), 0u);
}

TEST_F(RoutinesTest, EndedEntriesLeaveNothingBehind) {
    // Thousands of long waits made and ended again, as track marks and bullets
    // do, leave the scheduler as empty as it started, and it still keeps time.
    for (int round = 0; round < 50; ++round) {
        for (int k = 0; k < 100; ++k) {
            // The 50 frames of this test add up to less than a second, so no 60 s entry comes due
            // and only the two cancelling calls below can empty the scheduler.
            w->invoke([] {}, 60);
            w->startRoutine(w->wait(60, "long"));
        }
        w->cancelInvokes();
        w->stopAllRoutines();
        t.frames(1);
    }
    EXPECT_EQ(t->scheduler().pendingCalls(), 0u);
    EXPECT_EQ(t->scheduler().pendingRoutines(), 0u);
    int calls = 0;
    w->invoke([&] { ++calls; }, 0.1);
    t.seconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->scheduler().pendingCalls(), 0u);
}

}  // namespace
