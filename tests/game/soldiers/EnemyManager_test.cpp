/*
 * Puts enemy soldiers into a small arena with the player and checks how they look out, turn, walk,
 * fire, react to contacts and die. EnemyTest spawns them from prefabs and leaves the test to
 * choose position, facing and whether they walk. Tables cover what differs by prefab: pace and
 * sight, role, and contact tags. Where the exact frame of a shot matters, the soldier's fire timer
 * is first pushed far ahead and then set to 0, so the shot falls in the frame under test. Two
 * tests load a fixture scene of their own in place of the arena.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/player/PlayerMovement.h"
#include "game/soldiers/EnemyManager.h"
#include "game/vehicles/MaximManager.h"
#include "tests/support/GameArena.h"
#include "tests/support/HeardSounds.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/TurnDifference.h"

namespace game {

using namespace engine;
using testing_support::GameArena;
using testing_support::HeardSounds;
using testing_support::playerRecord;
using testing_support::turnDifference;
using Role = EnumEnemySoldierRole;

namespace {

class EnemyTest : public ::testing::Test {
protected:
    // IsMoving is overwritten whatever the prefab holds, so a soldier stands still unless the test
    // asks for walking, and his position stays the one given here.
    EnemyManager* enemy(const std::string& prefab, Vec3 position, float rotation, bool moving = false) {
        auto* e = arena.spawn(prefab, position, rotation)->getComponent<EnemyManager>();
        e->IsMoving = moving;
        return e;
    }
    // A friendly soldier's body where rays can see it.
    GameObject* friendAt(Vec3 position) {
        GameObject* f = t->scene().createObject("Friend");
        f->setTag("Friend");
        f->setLayer(t->content().layerIndex("Friend"));
        f->transform().setPosition(position);
        f->addComponent<CircleCollider2D>()->radius = 0.4f;
        return f;
    }
    // Fresh bodies join the physics world at its next step: looks wait until then.
    static EnemyManager* holdingFire(EnemyManager* e) {
        // Far beyond the clock of a test, so he may look but not shoot until the test sets
        // nextFire back to 0.
        e->nextFire = 1e9f;
        return e;
    }
    std::vector<GameObject*> bullets() const { return t->findAllWithTag("Bullet"); }
    GameObject* player() const { return t->find("Player"); }

    GameArena arena{"SoldierArena"};
    // Refers to the engine inside arena, so it has to be declared after it: members are
    // initialised in the order of their declaration.
    testing_support::GameTestEngine& t = arena.t;
};

// Loads a scene of its own in place of the arena. The first 1.5 s must bring a hit with its sounds
// and its death reason, and the rest is time enough for health to run out. It may end below 0,
// since the last hit need not match what was left.
TEST_F(EnemyTest, PrivateSeesThePlayerFiresAndHisHealthFallsToDeathByEnemyBullet) {
    t->loadSceneNow("SoldierFixture");
    HeardSounds heard;
    t.seconds(1.5);
    EXPECT_LT(playerRecord().Health, 100);
    EXPECT_EQ(playerRecord().DeathReason, EnumDeathReason::EnemyBullet);
    EXPECT_GT(heard.count(EnumAudioId::RifleSingleShot), 0);
    EXPECT_GT(heard.count(EnumAudioId::BulletHitPlayer), 0);
    t.seconds(6);
    EXPECT_LE(playerRecord().Health, 0);
    EXPECT_EQ(playerRecord().DeathReason, EnumDeathReason::EnemyBullet);
}

// The smallest and largest sight that must turn up among the soldiers drawn. Equal values, as for
// the gunner's 25, mean that the sight is fixed.
struct StartUpCase {
    const char* prefab;
    int minSight, maxSight;
};

class EnemyStartUp : public EnemyTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(EnemyStartUp, DrawsItsPaceAndSight) {
    const StartUpCase& c = GetParam();
    std::vector<EnemyManager*> soldiers;
    // Sixty draws make both ends of the range turn up. If the five lengths from 8 to 12 are
    // equally likely, one given end is missed with a chance of 0.8 to the 60th, less than two in a
    // million.
    for (int i = 0; i < 60; ++i) soldiers.push_back(enemy(c.prefab, {static_cast<float>(3 * i), 60}, 0));
    t.frames(1);
    // The starting values lie outside the expected lengths, so the first soldier replaces both.
    int lowest = 100, highest = 0;
    for (EnemyManager* e : soldiers) {
        EXPECT_GE(e->fireRate, 0.2f);
        EXPECT_LE(e->fireRate, 0.5f);
        EXPECT_GE(e->movingSpeed, 0.6f);
        EXPECT_LE(e->movingSpeed, 2.1f);
        lowest = std::min(lowest, e->lineOfSightLength);
        highest = std::max(highest, e->lineOfSightLength);
    }
    EXPECT_EQ(lowest, c.minSight);
    EXPECT_EQ(highest, c.maxSight);
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyStartUp,
                         ::testing::Values(StartUpCase{"EnemyPrivate", 8, 12}, StartUpCase{"EnemyGeneral", 8, 12},
                                           StartUpCase{"EnemySpy", 8, 12}, StartUpCase{"CannonShooter", 8, 12},
                                           StartUpCase{"MaximLoader", 8, 12}, StartUpCase{"MaximGunner", 25, 25}));

// What the role allows. The three are independent: the gunner walks when told to but neither turns
// to the player nor fires bullets of his own, while the general walks and turns but does not fire.
struct RoleCase {
    const char* prefab;
    bool walks, facesPlayer, fires;
};

class EnemyRoles : public EnemyTest, public ::testing::WithParamInterface<RoleCase> {};

// Each soldier stands beside the player, facing away, armed whatever its
// role, and is alerted by the player's shot.
TEST_P(EnemyRoles, RoleDecidesWalkingTurningAndFiring) {
    const RoleCase& c = GetParam();
    EnemyManager* near = enemy(c.prefab, {3, 0}, 0);
    // Every role gets a bullet and a muzzle, so a soldier that does not fire is held back by his
    // role and not by a missing part.
    near->bulletTemplate = t->content().prefab("EnemyBullet");
    // A prefab carries the look for its own role, so the first one that is set serves as the
    // muzzle. It is then moved 0.75 ahead of him.
    near->bulletSpawnPoint = near->EnemySpriteRenderer     ? near->EnemySpriteRenderer
                             : near->GeneralSpriteRenderer ? near->GeneralSpriteRenderer
                                                           : near->CannonShooterSpriteRenderer;
    near->bulletSpawnPoint->transform().setLocalPosition({0, 0.75f});
    // A second soldier of the same kind, far off from the player, so his pace is measured apart
    // from the one who is alerted.
    EnemyManager* walker = enemy(c.prefab, {30, 30}, 0, true);
    t.frames(1);
    const float startY = walker->transform().position().y;
    // Raises the alert without firing, so a bullet found below can only be the soldier's.
    player()->getComponent<PlayerMovement>()->checkNearNPACollider();
    t.seconds(1);
    EXPECT_TRUE(near->targetDetected) << "every role hears the alert";
    // Hits may have pushed the player a little.
    const Vec3 toPlayer = player()->transform().position() - near->transform().position();
    // The reverse of a facing that is 0 when looking up: from (3, 0) the player lies along (-3,
    // 0), at 180 degrees, which gives 90.
    const float facingPlayer = std::atan2(toPlayer.y, toPlayer.x) * degreesPerRadian - 90;
    // Compares two truths, so a role that should not turn fails when it does face the player.
    EXPECT_EQ(turnDifference(near->transform().rotation(), facingPlayer) < 1e-3f, c.facesPlayer) << near->transform().rotation();
    EXPECT_EQ(!bullets().empty(), c.fires);
    const float walked = walker->transform().position().y - startY;
    if (c.walks) {
        // The walker faces up, so the whole second of walking shows in y.
        EXPECT_NEAR(walked, walker->movingSpeed * 1.0f, 1e-3f);
    } else {
        EXPECT_EQ(walked, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyRoles,
                         ::testing::Values(RoleCase{"EnemyPrivate", true, true, true}, RoleCase{"CannonShooter", false, false, false},
                                           RoleCase{"EnemyGeneral", true, true, false}, RoleCase{"EnemySpy", true, true, false},
                                           RoleCase{"MaximGunner", true, false, false}, RoleCase{"MaximLoader", true, true, true}));

// The start at 33 degrees matches none of the answers, so a soldier who did not turn, or who added
// the angle to his own, would fail.
TEST_F(EnemyTest, FacesAPointByAbsoluteRotation) {
    struct Case {
        Vec3 player;
        float rotation;
    };
    for (Case c : {Case{{0, 5}, 0}, Case{{5, 0}, -90}, Case{{-5, 0}, 90}}) {
        player()->transform().setPosition(c.player);
        EnemyManager* e = enemy("EnemyGeneral", {0, 0}, 33);
        e->targetDetected = true;
        t.frames(1);
        EXPECT_NEAR(turnDifference(e->transform().rotation(), c.rotation), 0, 1e-3) << c.player.x << "," << c.player.y;
        // Removed so that the next case has a single soldier at the origin.
        t->destroy(&e->gameObject());
    }
}

// At 15.5 units the player is out of reach: the target is dropped, but the turn to 90 is still
// made in that same frame. At 14.9 the target is kept.
TEST_F(EnemyTest, TurnsOnceMoreInTheFrameTheTargetGoesOutOfReach) {
    EnemyManager* e = enemy("EnemyGeneral", {15.5f, 0}, 0);
    e->targetDetected = true;
    t.frames(1);
    EXPECT_FALSE(e->targetDetected);
    EXPECT_NEAR(turnDifference(e->transform().rotation(), 90), 0, 1e-3) << "faces the player one last time";
    // The player is now straight above, which would mean a facing of 0. With the target dropped
    // the soldier must stay at 90.
    player()->transform().setPosition({15.5f, 15});
    t.frames(1);
    EXPECT_NEAR(turnDifference(e->transform().rotation(), 90), 0, 1e-3) << "no longer turns";
    player()->transform().setPosition({15.5f, 14.9f});
    e->targetDetected = true;
    t.frames(2);
    EXPECT_TRUE(e->targetDetected) << "within reach the target is kept";
    EXPECT_NEAR(turnDifference(e->transform().rotation(), 0), 0, 1e-3);
}

// The friend stands 5 units along the ray, at about (6.9, 3.9), while the player is 10 units to
// the left and outside the rays. The shot comes first, along the old facing; the turn to the
// player follows a frame later.
TEST_F(EnemyTest, FriendInTheRightRayDrawsOneShotStraightAheadThenTheSoldierFacesThePlayer) {
    EnemyManager* e = holdingFire(enemy("EnemyPrivate", {10, 0}, 0));
    const Vec2 right = Vec2{-0.8f, 1} * (5 / Vec2{-0.8f, 1}.length());
    friendAt(Vec3{10, 0} + Vec3(right));
    // Gives the friend's body time to join the physics world while the fire timer still holds the
    // shot back.
    t.frames(2);
    e->nextFire = 0;
    t.frames(1);
    ASSERT_EQ(bullets().size(), 1u) << "at once";
    EXPECT_TRUE(e->targetDetected);
    EXPECT_NEAR(e->transform().rotation(), 0, 1e-3);
    t.frames(1);
    EXPECT_NEAR(turnDifference(e->transform().rotation(), 90), 0, 1e-3) << "faces the player, not the friend";
    const Vec2 v = bullets()[0]->getComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, 0, 1e-3) << "the bullet leaves along the facing";
    EXPECT_GT(v.y, 10);
}

// The player stands 6 units straight ahead and the friend 4 units along the left ray, so two rays
// find a target at once. The first shot moves the fire timer, and that is what stops the second.
TEST_F(EnemyTest, TwoRaysSeeingTargetsInOneFrameGiveOneShot) {
    EnemyManager* e = holdingFire(enemy("EnemyPrivate", {0, -6}, 0));
    const Vec2 left = Vec2{0.8f, 1} * (4 / Vec2{0.8f, 1}.length());
    friendAt(Vec3{0, -6} + Vec3(left));
    t.frames(2);
    e->nextFire = 0;
    HeardSounds heard;
    t.frames(1);
    EXPECT_EQ(bullets().size(), 1u);
    EXPECT_EQ(heard.count(EnumAudioId::RifleSingleShot), 1);
    EXPECT_GT(e->nextFire, 0);
}

TEST_F(EnemyTest, LooksOutOnlyWhileTheClockRuns) {
    EnemyManager* e = holdingFire(enemy("EnemyPrivate", {0, -6}, 0));
    friendAt({0, -2});
    t.frames(2);
    t->time().setTimeScale(0);  // a briefing or the pause
    // The timer is open and a friend is in sight, so only the stopped clock can be holding the
    // shot back.
    e->nextFire = 0;
    t.frames(5);
    EXPECT_TRUE(bullets().empty());
    EXPECT_FALSE(e->targetDetected);
    t->time().setTimeScale(1);
    t.frames(1);
    EXPECT_EQ(bullets().size(), 1u) << "the first frame the clock runs again";
    EXPECT_TRUE(e->targetDetected);
}

// Killed, he waits to be removed without looking, turning, walking or firing.
TEST_F(EnemyTest, ADeadSoldierNoLongerLooksTurnsWalksOrFires) {
    EnemyManager* e = holdingFire(enemy("EnemyPrivate", {0, -6}, 0, true));
    t.frames(2);
    e->SetIsDead();
    // Everything he needs to act is in place: walking on, timer open, target known and the player
    // straight ahead. Whatever still happens would be the fault of his death not being checked.
    e->nextFire = 0;
    e->targetDetected = true;  // as if the player had just been seen beside him
    const Vec3 at = e->transform().position();
    const float facing = e->transform().rotation();
    t.seconds(1);
    EXPECT_TRUE(bullets().empty());
    EXPECT_FALSE(e->NearNPACollider->activeSelf()) << "no look, no alert";
    EXPECT_EQ(e->nextFire, 0) << "no shot moved the fire timer";
    EXPECT_EQ(e->transform().position(), at);
    EXPECT_EQ(e->transform().rotation(), facing);
}

TEST_F(EnemyTest, MissingBulletTemplateIsLoggedAndTheFireTimerMovesOn) {
    EnemyManager* e = enemy("EnemyPrivate", {0, -6}, 0);
    e->bulletTemplate = nullptr;
    LogCapture log;
    HeardSounds heard;
    t.seconds(1);
    // The rate lies between 0.2 and 0.5 s, so one second holds at least 2 attempts and at most 6,
    // the one at the start included. An attempt without a template still moves the timer;
    // otherwise a line would come with every frame.
    EXPECT_GE(log.count(LogLevel::Info, "bulletTemplate == null"), 2);
    EXPECT_LE(log.count(LogLevel::Info, "bulletTemplate == null"), 6) << "once per shot, not per frame";
    EXPECT_EQ(heard.count(EnumAudioId::RifleSingleShot), 0);
    EXPECT_TRUE(bullets().empty());
}

// Three parts are taken away in turn: the muzzle, the nest and finally the player. Each soldier
// must go on without the part instead of using a null pointer.
TEST_F(EnemyTest, MissingPartsAreSkippedNotFollowed) {
    EnemyManager* noMuzzle = enemy("EnemyPrivate", {0, -6}, 0);
    noMuzzle->bulletSpawnPoint = nullptr;
    EnemyManager* noNest = enemy("MaximGunner", {2, -6}, 0);
    LogCapture log;
    t.seconds(0.5);
    EXPECT_TRUE(bullets().empty()) << "no bullet from the shooter's own middle";
    EXPECT_GE(log.count(LogLevel::Warning, "bulletSpawnPoint == null"), 1);
    EXPECT_TRUE(noNest->targetDetected) << "a gunner without a nest still looks out";
    t->destroy(player());
    noMuzzle->targetDetected = true;
    t.frames(3);
    EXPECT_TRUE(noMuzzle->targetDetected) << "with no player there is no target to keep or drop";
}

// What a tag does to the soldier and to the other object. turns means a half turn; otherGoes means
// that the object is removed.
struct ContactCase {
    const char* prefab;
    const char* tag;
    bool turns;
    bool otherGoes;
};

class EnemyContacts : public EnemyTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(EnemyContacts, TagDecides) {
    const ContactCase& c = GetParam();
    // About 28 units from the player, beyond the longest sight of 25, so a change of facing can
    // only come from the contact.
    EnemyManager* e = enemy(c.prefab, {20, 20}, 30);
    t.frames(1);
    GameObject* thing = t->scene().createObject("Thing");
    thing->setTag(c.tag);
    LogCapture log;
    e->onCollisionEnter(Collision2D{thing, nullptr, {}, {}});
    t.frames(1);
    EXPECT_TRUE(log.contains(LogLevel::Info, c.tag));
    // A half turn from 30 degrees is 210.
    EXPECT_NEAR(turnDifference(e->transform().rotation(), c.turns ? 210.0f : 30.0f), 0, 1e-3);
    EXPECT_EQ(t->find("Thing") == nullptr, c.otherGoes);
}

// A private removes a magazine but leaves parcels and grenade boxes, and none of the three turns
// him. Solid things turn him back, while the cannon shooter and the gunner keep their facing even
// at a stone.
INSTANTIATE_TEST_SUITE_P(
    Enemies, EnemyContacts,
    ::testing::Values(ContactCase{"EnemyPrivate", "Magazine", false, true}, ContactCase{"EnemyPrivate", "RedCrossParcel", false, false},
                      ContactCase{"EnemyPrivate", "GrenadeBox", false, false}, ContactCase{"EnemyPrivate", "Stone", true, false},
                      ContactCase{"EnemyGeneral", "Player", true, false}, ContactCase{"MaximLoader", "House", true, false},
                      ContactCase{"CannonShooter", "Stone", false, false}, ContactCase{"MaximGunner", "Stone", false, false}));

TEST_F(EnemyTest, ShellBlastsRemoveTheSoldierAtOnceWithoutScore) {
    for (const char* blast : {"TankAmmoExplosion", "CannonAmmoExplosion"}) {
        EnemyManager* e = enemy("EnemyPrivate", {20, 20}, 180);
        // A handle reads as false once its object is gone, which a plain pointer could not show.
        Handle<GameObject> soldier = &e->gameObject();
        GameObject* explosion = t->scene().createObject("Blast");
        explosion->setTag(blast);
        // Only 0.8 units away with a radius of 1, so the blast covers him from the start. Three
        // frames let both bodies join the physics and the contact arrive.
        explosion->transform().setPosition({20, 20.8f});
        explosion->addComponent<CircleCollider2D>()->radius = 1;
        t.frames(3);
        EXPECT_FALSE(soldier) << blast;
        EXPECT_EQ(playerRecord().CurrentScore, 0);
        // The next soldier appears at the same spot, and a blast left there would kill him before
        // his own case is tried.
        t->destroy(explosion);
    }
}

TEST_F(EnemyTest, DeathHidesEveryLookAndReleasesOnlyTheGunServed) {
    EnemyManager* loner = enemy("EnemyPrivate", {20, 20}, 0);
    GameObject* nest = arena.spawn("MaximNest", {-20, -20});
    EnemyManager* loader = nest->findChild("MaximLoader")->getComponent<EnemyManager>();
    // Ties the loader to the nest. The loner has no such tie, and the check between the two deaths
    // shows that his leaves the nest's gun untouched.
    loader->MaximManager = nest->getComponent<MaximManager>();
    t.frames(1);
    loner->SetIsDead();
    EXPECT_TRUE(loner->IsDead);
    EXPECT_FALSE(loner->EnemySpriteRenderer->activeSelf());
    EXPECT_FALSE(nest->getComponent<MaximManager>()->ObjectiveDestroyed);
    loader->SetIsDead();
    EXPECT_TRUE(nest->getComponent<MaximManager>()->ObjectiveDestroyed) << "a loader tied to the nest releases it like the gunner";
}

TEST_F(EnemyTest, GunnerAsksHisNestEveryFrameAndTheNestFiresOneBurstAtATime) {
    t->loadSceneNow("MaximFixture");
    HeardSounds heard;
    GameObject* nest = t->find("MaximNest");
    EnemyManager* gunner = nest->findChild("MaximGunner")->getComponent<EnemyManager>();
    // The loader fires bullets of his own; switched off, he adds none to what the nest fires.
    nest->findChild("MaximLoader")->setActive(false);
    const double frame = 1.0 / 60;
    t.seconds(3, frame);
    EXPECT_EQ(gunner->nextFire, 0) << "the gunner never moves his own fire timer";
    const std::vector<double> shots = heard.times(EnumAudioId::Maxim_accelerator_sustained_single);
    // With gaps of at most 0.1 s and two frames, about 0.133 s, three seconds leave room for some
    // 22 shots, so more than 20 means that the bursts follow one another without a pause.
    ASSERT_GT(shots.size(), 20u) << "burst after burst";
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const double gap = shots[i] - shots[i - 1];
        // Two bursts running at once would put shots closer together than 0.1 s.
        EXPECT_GE(gap, 0.1 - 1e-6) << "bursts never overlap";
        EXPECT_LE(gap, 0.1 + 2 * frame + 1e-6) << "the next burst is asked for in the frame after the last";
    }
    EXPECT_LT(playerRecord().Health, 100);
    EXPECT_EQ(playerRecord().DeathReason, EnumDeathReason::EnemyBullet);
}

}  // namespace

}  // namespace game
