#pragma once
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/combat/BaseManager.h"
#include "game/core/MySingleton.h"
#include "game/hud/HUDManager.h"
#include "game/missions/MissionManager.h"
#include "game/soldiers/SoldierBase.h"
#include "tests/support/GameTestEngine.h"

namespace mission_test {

// The fixture holds a minimal HUD, a player and an inactive "Mission"
// object, so that each test chooses the map before the set-up runs.
class MissionTest : public ::testing::Test {
protected:
    void SetUp() override { t->loadSceneNow("MissionFixture"); }

    game::MySingleton& state() { return *game::MySingleton::Instance(); }
    game::HUDManager& hud() { return *t->find("HUD")->getComponent<game::HUDManager>(); }

    // Runs the creation step for `scene`, then the first frame (the HUD's start-up).
    void start(game::EnumZamScene scene) {
        engine::GameObject* mission = t->find("Mission");
        mission->getComponent<game::MissionManager>()->CurrentScene = scene;
        mission->setActive(true);
        t.frames(1);
    }
    // Until just after the objective test at whole second `s` of game time.
    void until(double s) { t.seconds(s + 0.05 - t->time().time()); }

    engine::GameObject* objective(const char* tag, bool destroyed = false) {
        engine::GameObject* o = t.scene().createObject(tag);
        o->setTag(tag);
        o->addComponent<game::BaseManager>()->ObjectiveDestroyed = destroyed;
        return o;
    }
    game::SoldierBase* soldier(const char* tag) {
        engine::GameObject* o = t.scene().createObject(tag);
        o->setTag(tag);
        auto* s = o->addComponent<game::SoldierBase>();
        s->turnTheSoldierRandomlyAtTheStart = false;
        return s;
    }

    bool active(const char* path) { return t->find(path)->activeSelf(); }
    // The HUD's objectives counter.
    const std::string& counter() { return t->find("HUD/Objectives/Count")->getComponent<engine::Text>()->text; }
    bool panelShown() { return active("HUD/MissionCompleted/MissionCompletedText") && active("HUD/MissionCompleted/Canvas Continue"); }
    bool completed(game::EnumZamScene scene) {
        const bool stored = state().getMissionCompleted(scene);
        EXPECT_EQ(stored, panelShown()) << "the panel and the stored flag come in the same test";
        return stored;
    }

    testing_support::GameTestEngine t;
};

}  // namespace mission_test
