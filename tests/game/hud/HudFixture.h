#pragma once
#include <gtest/gtest.h>

#include "tests/support/GameTestEngine.h"

namespace hud_test {

// The HUD fixture scene: every HUD component on a small tree, a player and
// a health parcel. The first frame, the start-ups', is left to each test so
// that it can set the player record first.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override { t->loadSceneNow("HudFixture"); }

    engine::GameObject* find(const char* path) { return t->find(path); }
    bool active(const char* path) { return t->find(path)->activeSelf(); }
    template <class T>
    T& component(const char* path) {
        return *t->find(path)->getComponent<T>();
    }

    testing_support::GameTestEngine t;
};

}  // namespace hud_test
