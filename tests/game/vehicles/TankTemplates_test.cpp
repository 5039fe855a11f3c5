/*
 * Runs the shipped tank and friend templates in a real engine instead of the fixture scene, to
 * show that the content fits the code. One test lets a tank fight for 20 s while the log is
 * captured and then checks that its references and effects came through; the other destroys a tank
 * and compares the smoke of the explosion with that of the wreck.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTrail.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/soldiers/FriendManager.h"
#include "game/vehicles/TankManager.h"
#include "tests/support/GameTestEngine.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;

namespace {

// The game's own templates of tanks, trucks, friends, bottles and the plane, over the shipped content.
TEST(TankTemplates, ShippedTemplatesLoadAndATankFightsWithoutComplaint) {
    GameTestEngine t(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
    for (const char* name :
         {"Tank", "TankShell", "TankShellExplosion", "TankAmmunitionBlast", "FallenTree", "Friend", "MolotowCocktail", "Truck", "Plane"}) {
        EXPECT_NO_THROW(t->content().prefab(name)) << name;
    }
    // A bare object with this name is enough, but it must exist before the friend comes to life,
    // which is expected to hold it as its player at the end.
    GameObject* player = t->scene().createObject("Player");
    player->transform().setPosition({0, -40});
    LogCapture log;
    GameObject* tank = t->instantiate(*t->content().prefab("Tank"), {0, 0}, 0);
    tank->setActive(true);
    GameObject* mate = t->instantiate(*t->content().prefab("Friend"), {30, 0}, 0);
    mate->setActive(true);
    bool blasted = false;
    // Twenty seconds at 60 frames each; a longest wait of 7 s and a longest flight of 2.5 s fit in
    // twice.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        t.frames(1);
        // Asked on every frame and remembered, because a blast lives too briefly to be found at
        // the end.
        blasted |= t->findByName("TankShellExplosion(Clone)") != nullptr;
    }
    for (const LogLine& line : log.lines()) {
        // This scene has no sound entries; everything else must go through quietly.
        if (line.text.rfind("Sound name", 0) != 0) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
    }
    EXPECT_TRUE(blasted);
    auto* manager = tank->getComponent<TankManager>();
    EXPECT_TRUE(manager->Tower && manager->TowerDestroyed && manager->TankDestroyedExplosion && manager->bulletTemplate);
    EXPECT_FALSE(tank->findChild("LeftTrack")->getComponent<SpriteTrail>()->prints().empty());
    EXPECT_EQ(mate->getComponent<FriendManager>()->player.get(), player);
}

// The wreck's own smoke outlasts the big cloud of the explosion: a destroyed tank keeps smoking.
TEST(TankTemplates, AWreckKeepsSmokingLongAfterTheExplosionsSmokeIsGone) {
    GameTestEngine t(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
    GameObject* tank = t->instantiate(*t->content().prefab("Tank"), {0, 0}, 0);
    tank->setActive(true);
    t.frames(1);
    GameObject* smoulder = tank->findChild("Turret/Wreck/Smoulder");
    // Stops here if the child is absent, since the pointer is used right after.
    ASSERT_NE(smoulder, nullptr);
    EXPECT_FALSE(smoulder->activeInHierarchy()) << "no smoke on a whole tank";
    tank->getComponent<TankManager>()->DestroyTank();
    // The explosion comes at 4 s, its cloud at 5 s, and that cloud ends 16 s later, at about 21 s,
    // so a minute leaves it well behind.
    t.seconds(60, 0.05);
    ASSERT_TRUE(tank->getComponent<TankManager>()->ObjectiveDestroyed);
    EXPECT_EQ(tank->findChild("Smoke"), nullptr) << "the explosion's cloud is long gone";
    EXPECT_TRUE(smoulder->activeInHierarchy());
    // Being active is not enough: the smoke must still be dense enough to see.
    EXPECT_GT(smoulder->getComponent<SpriteRenderer>()->opacity(), 0.5f);
}

}  // namespace

}  // namespace game
