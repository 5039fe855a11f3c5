#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/services/GameError.h"
#include "engine/services/Log.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class Waiter : public Component {
public:
    std::vector<std::string> steps;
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
    t->time().setTimeScale(1);
    t.seconds(0.2);
    EXPECT_EQ(w->steps.back(), "a:end");
}

TEST_F(RoutinesTest, RoutinesEndWithTheirObjectDestroyedOrDeactivated) {
    w->startRoutine(w->wait(0.1, "a"));
    object->setActive(false);
    object->setActive(true);
    t.seconds(0.5);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a:begin"})) << "deactivation ended it";

    w->startRoutine(w->wait(0.1, "b"));
    EXPECT_EQ(t->scheduler().pendingRoutines(), 1u);
    t->destroy(object);
    t.frames(1);
    EXPECT_EQ(t->scheduler().pendingRoutines(), 0u);
}

TEST_F(RoutinesTest, RoutineCannotStartOnAnInactiveObject) {
    object->setActive(false);
    w->startRoutine(w->wait(0.1, "a"));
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
    EXPECT_EQ(calls, 3);
    t->time().setTimeScale(0);
    t.seconds(3);
    EXPECT_EQ(calls, 3);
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

}  // namespace
