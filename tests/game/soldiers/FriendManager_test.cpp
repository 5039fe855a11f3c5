/*
 * Drives a FriendManager through its real frames and checks how it walks, looks out, fires and
 * follows alerts. A test writes the soldier's public timers and state (nextAct, nextFire,
 * npcSoldierState), runs a few frames and reads back rotation, speed, shots and targetDetected.
 * Setting a timer to 0 makes that action due in the next frame, while 1e9 keeps it from ever
 * coming due. Most tests call settle() first, because start-up and the first behaviour step
 * overwrite these fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/soldiers/FriendManager.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/SceneObjects.h"
#include "tests/support/TurnDifference.h"

namespace game {

using namespace engine;
using testing_support::boxObstacle;
using testing_support::GameTestEngine;
using testing_support::liveObjectsNamed;
using testing_support::turnDifference;
using State = SoldierBase::NPC_SoldierState;

namespace {

// The rotation that looks from one point to another. Rotation 0 faces up, hence the minus 90: a
// target at (6, 0) seen from the origin gives 0 - 90 = -90. Results run from -270 to 90, so
// compare them through turnDifference and not directly.
float facing(Vec3 from, Vec3 to) { return std::atan2(to.y - from.y, to.x - from.x) * degreesPerRadian - 90; }

// A friend at the origin facing up that neither walks nor takes behaviour
// steps unless a test lets it; the player far below.
class FriendTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneNow("FriendFixture");
        friendObject = t->find("Friend");
        mate = friendObject->getComponent<FriendManager>();
        playerObject = t->find("Player");
    }
    // Must run before a test sets its own values. The one frame lets start-up and the first step
    // happen; that step may turn the friend at random, so the rotation is put back to 0
    // afterwards, and nextAct goes out of reach so that no further step disturbs the test.
    void settle() {
        t.frames(1);
        mate->nextAct = 1e9f;
        friendObject->transform().setRotation(0);
    }
    // A box with the given tag and layer. The two are chosen apart because the friend's rays pick
    // by layer and then decide by tag.
    GameObject* standing(const std::string& tag, Vec2 at, const char* layer) { return boxObstacle(*t, tag, at, {0.8f, 0.8f}, layer); }
    // Somebody's alert area, switched on where it stands.
    GameObject* alertArea(Vec2 at, const char* layer) {
        GameObject* o = t->scene().createObject("Alert");
        o->setTag("NearNPACollider");
        o->setLayer(t->content().layerIndex(layer));
        o->transform().setPosition(at);
        // Kinematic, so the area stays where a test puts it and moves only when its transform is
        // set.
        o->addComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
        auto* area = o->addComponent<CircleCollider2D>();
        // With radius 3, an area at (2, 0) covers the friend at the origin, which is what sets off
        // the alert.
        area->radius = 3;
        area->isTrigger = true;
        return o;
    }
    std::vector<GameObject*> shots() { return liveObjectsNamed(t->scene(), "Shot(Clone)"); }
    // Narrowed to float because it is compared with the soldier's float timers.
    float now() { return static_cast<float>(t->time().time()); }

    GameTestEngine t;
    GameObject* friendObject = nullptr;
    FriendManager* mate = nullptr;
    GameObject* playerObject = nullptr;
};

TEST_F(FriendTest, StartsInspectingWithItsOwnDrawsAndKeepsTheScenesSightLength) {
    // With the clock stopped the start-up runs but no behaviour step follows.
    t->time().setTimeScale(0);
    t.frames(1);
    EXPECT_EQ(mate->npcSoldierState, State::INSPECT);
    EXPECT_GE(mate->fireRate, 0.4f);
    EXPECT_LE(mate->fireRate, 0.6f);
    EXPECT_GE(mate->actRate, 0.5f);
    EXPECT_LE(mate->actRate, 2.0f);
    EXPECT_GE(mate->movingSpeed, 3.5f);
    EXPECT_LE(mate->movingSpeed, 7.0f);
    EXPECT_EQ(mate->lineOfSightLength, 10);
    // A second friend with another value in the scene shows that start-up does not replace the
    // length with a fixed 10.
    EXPECT_EQ(t->find("Scout")->getComponent<FriendManager>()->lineOfSightLength, 14);
    EXPECT_EQ(mate->player.get(), playerObject);
    EXPECT_FALSE(t->find("Friend/NearNPACollider")->activeSelf());
    EXPECT_EQ(friendObject->transform().rotation(), 0) << "no random start turn";

    // The first step comes with the first moving frame and starts a pause as long as the first draw.
    const float firstPause = mate->actRate;
    // firstPause has to be read before this frame runs, since the step draws a new actRate. With a
    // first draw of 0.8, nextAct becomes now + 0.8 even though actRate then lies between 1 and 2.
    t->time().setTimeScale(1);
    t.frames(1);
    EXPECT_EQ(mate->npcSoldierState, State::FOLLOW_PLAYER);
    EXPECT_NEAR(mate->nextAct - now(), firstPause, 1e-4);
    EXPECT_GE(mate->movingSpeed, 0.01f);
    EXPECT_LE(mate->movingSpeed, 0.1f);
    EXPECT_GE(mate->actRate, 1.0f);
    EXPECT_LE(mate->actRate, 2.0f);
}

TEST_F(FriendTest, DashesStraightAtAFarPlayerAndBesideANearOne) {
    settle();
    // A look-out can turn the friend towards the player, which would hide the direction the dash
    // chose.
    mate->nextFire = 1e9f;  // no look-out in between
    // Forces one dash step and returns how far the friend's facing is off the straight line to the
    // player. The state has to be set again for each call, as the step itself switches to INSPECT.
    auto dash = [&] {
        mate->npcSoldierState = State::FOLLOW_PLAYER;
        mate->nextAct = 0;
        t.frames(1);
        EXPECT_EQ(mate->npcSoldierState, State::INSPECT);
        EXPECT_GE(mate->movingSpeed, 3.5f);
        EXPECT_LE(mate->movingSpeed, 7.0f);
        return turnDifference(friendObject->transform().rotation(),
                              facing(friendObject->transform().position(), playerObject->transform().position()));
    };
    // 10 units away, which counts as far: every dash must point exactly at the player.
    playerObject->transform().setPosition({8, 6});
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(dash(), 0, 1e-3);
    playerObject->transform().setPosition({2, 1});
    int beside = 0;
    // The aim point is drawn at random around the near player and may by chance lie close to the
    // straight line, so only more than half of the 40 dashes must miss it by over 5 degrees.
    for (int k = 0; k < 40; ++k) beside += dash() > 5 ? 1 : 0;
    EXPECT_GT(beside, 20) << "up to 5 units off in x and y";
}

TEST_F(FriendTest, PauseStepTurnsAtRandomAndAlmostStands) {
    settle();
    std::vector<float> turns;
    for (int k = 0; k < 20; ++k) {
        // The rotation is not reset between rounds, so each turn is measured against the one
        // before.
        const float before = friendObject->transform().rotation();
        mate->npcSoldierState = State::INSPECT;
        mate->nextAct = 0;
        t.frames(1);
        EXPECT_EQ(mate->npcSoldierState, State::FOLLOW_PLAYER);
        EXPECT_LE(mate->movingSpeed, 0.1f);
        turns.push_back(turnDifference(friendObject->transform().rotation(), before));
    }
    // A single random turn may be small, so only the largest of the 20 is checked.
    EXPECT_GT(*std::max_element(turns.begin(), turns.end()), 90);
}

TEST_F(FriendTest, HoldsFireWhileThePlayerOrAFriendIsInItsLineOfFire) {
    struct Case {
        const char* inTheWay;
        Vec2 player;
    };
    // The rays see the layers "Player" and "Enemy" only; there the tag decides.
    for (Case c : {Case{"Player", {0.3f, 4}}, Case{"Friend", {6, 0}}}) {
        SCOPED_TRACE(c.inTheWay);
        settle();
        playerObject->transform().setPosition(c.player);
        Handle<GameObject> mateInTheWay;
        // In the second case the player stands aside at (6, 0) and a box tagged Friend takes the
        // place in front. It is put on the Player layer because the rays would not see it
        // otherwise.
        if (std::string(c.inTheWay) == "Friend") mateInTheWay = standing("Friend", {0.3f, 4}, "Player");
        Handle<GameObject> enemy = standing("EnemySoldier", {0, 7}, "Enemy");
        mate->nextFire = 0;
        t.frames(1);
        EXPECT_TRUE(shots().empty());
        // Holding fire costs the same wait as a shot, so nextFire moves on although no bullet
        // left.
        EXPECT_NEAR(mate->nextFire, now() + mate->fireRate, 1e-4);
        // For the player at (6, 0) the expected rotation is -90; at (0.3, 4) it is about -4.3.
        EXPECT_NEAR(turnDifference(friendObject->transform().rotation(), facing({0, 0, 0}, c.player)), 0, 1e-3) << "turns to the player";
        t.seconds(2);
        EXPECT_TRUE(shots().empty());
        EXPECT_FALSE(mate->targetDetected);
        // The handle is empty in the case where the player himself is in the way.
        if (mateInTheWay) t->destroy(mateInTheWay.get());
        t->destroy(enemy.get());
        // Back out of the lines of fire, so that the next case is blocked only by its own
        // obstacle.
        playerObject->transform().setPosition({0, -30});
    }
}

TEST_F(FriendTest, FiresStraightAheadAtAnEnemySoldierSeenByAnyRayAndPulsesItsAlertArea) {
    // The first enemy stands straight ahead. The other two are 1.2 to the side at a distance of 4,
    // about 17 degrees off, where a single ray along the facing would miss them.
    for (Vec2 at : {Vec2{0, 6}, Vec2{1.2f, 4}, Vec2{-1.2f, 4}}) {
        SCOPED_TRACE(std::to_string(at.x));
        settle();
        Handle<GameObject> enemy = standing("EnemySoldier", at, "Enemy");
        mate->nextFire = 0;
        // The flag stays set from the previous case and would make the check below pass by itself.
        mate->targetDetected = false;
        t.frames(1);
        ASSERT_EQ(shots().size(), 1u);
        Vec2 v = shots()[0]->getComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, 0, 1e-3) << "along the facing, not at the enemy";
        EXPECT_NEAR(v.y, 15, 1e-3);
        EXPECT_TRUE(mate->targetDetected);
        EXPECT_TRUE(t->find("Friend/NearNPACollider")->activeSelf());
        EXPECT_NEAR(mate->nextFire, now() + mate->fireRate, 1e-4);
        t.seconds(0.25);
        EXPECT_FALSE(t->find("Friend/NearNPACollider")->activeSelf());
        EXPECT_LE(shots().size(), 2u) << "one shot per fireRate";
        // The enemy must go before the wait, or new shots would keep the list from running empty.
        t->destroy(enemy.get());
        t.seconds(1.6);  // the bullets' lifetime
        EXPECT_TRUE(shots().empty());
    }
}

TEST_F(FriendTest, LooksOutOnlyWhileTheClockRuns) {
    settle();
    standing("EnemySoldier", {0, 6}, "Enemy");
    t->time().setTimeScale(0);  // a briefing or the pause
    mate->nextFire = 0;
    mate->targetDetected = false;
    // nextFire is 0 throughout, so the look-out is due in each of these frames and only the
    // stopped clock holds it back.
    t.frames(5);
    EXPECT_TRUE(shots().empty());
    EXPECT_FALSE(mate->targetDetected);
    t->time().setTimeScale(1);
    t.frames(1);
    EXPECT_EQ(shots().size(), 1u) << "the first frame the clock runs again";
    EXPECT_TRUE(mate->targetDetected);
}

TEST_F(FriendTest, IgnoresGeneralsSpiesAndCannonShooters) {
    settle();
    for (const char* tag : {"General", "EnemySpy", "CannonShooter"}) {
        Handle<GameObject> enemy = standing(tag, {0, 5}, "Enemy");
        mate->nextFire = 0;
        t.seconds(0.5);
        EXPECT_TRUE(shots().empty()) << tag;
        // A look-out that finds no target leaves nextFire alone, so the friend looks again in the
        // next frame instead of waiting out fireRate.
        EXPECT_EQ(mate->nextFire, 0) << tag;
        t->destroy(enemy.get());
    }
}

TEST_F(FriendTest, DeadFriendNoLongerShoots) {
    settle();
    mate->SetIsDead();
    EXPECT_TRUE(mate->IsDead);
    standing("EnemySoldier", {0, 6}, "Enemy");
    // The look-out is due and an enemy stands in front, so only death can explain the silence.
    mate->nextFire = 0;
    t.seconds(0.5);
    EXPECT_TRUE(shots().empty());
}

TEST_F(FriendTest, WithoutABulletTemplateTheShotOnlySounds) {
    settle();
    mate->bulletTemplate = nullptr;
    standing("EnemySoldier", {0, 6}, "Enemy");
    mate->nextFire = 0;
    LogCapture log;
    t.frames(1);
    EXPECT_EQ(log.count(LogLevel::Info, "bulletTemplate == null"), 1);
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::Assault_Rifle));
    // The wait starts even without a bullet, so the sound and the message do not come again every
    // frame.
    EXPECT_GT(mate->nextFire, now());
}

TEST_F(FriendTest, IgnoresThePlayersAlertAreaButFollowsOthersUntilTheyAreTooFar) {
    settle();
    mate->nextFire = 1e9f;
    // The player's own alert area, switched on over the friend.
    GameObject* playersAlert = t->find("Player/NearNPACollider");
    // Placed within reach of the friend, so that it is ignored for whose it is and not for its
    // distance.
    playersAlert->transform().setPosition({1, 0});
    playersAlert->setActive(true);
    t.frames(3);
    EXPECT_FALSE(mate->targetDetected);
    playersAlert->setActive(false);

    for (const char* layer : {"Enemy", "Friend", "Default"}) {
        SCOPED_TRACE(layer);
        friendObject->transform().setRotation(0);
        // Both rotation and flag carry over from the previous layer and must be cleared for the
        // turn to -90 to prove anything.
        mate->targetDetected = false;
        Handle<GameObject> alert = alertArea({2, 0}, layer);
        t.frames(2);
        ASSERT_TRUE(mate->targetDetected);
        EXPECT_EQ(mate->targetEnemy.get(), alert.get());
        EXPECT_NEAR(turnDifference(friendObject->transform().rotation(), -90), 0, 1e-3);
        // Still followed within stoppingDistance, given up beyond it after one last turn.
        alert->transform().setPosition({0, 14});
        // At 14 the friend is far outside the trigger radius of 3 yet still turns: once detected,
        // the target is followed by distance and not by contact.
        t.frames(1);
        EXPECT_NEAR(turnDifference(friendObject->transform().rotation(), 0), 0, 1e-3);
        alert->transform().setPosition({-16, 0});
        // At 16 the turn comes first and the distance test second, so the friend ends at 90 with
        // the target dropped.
        t.frames(1);
        EXPECT_FALSE(mate->targetDetected);
        EXPECT_NEAR(turnDifference(friendObject->transform().rotation(), 90), 0, 1e-3);
        alert->transform().setPosition({0, -14});
        t.frames(1);
        // The alert is back at 14, but a dropped target is not picked up again without a new
        // contact, so the rotation stays at 90.
        EXPECT_NEAR(turnDifference(friendObject->transform().rotation(), 90), 0, 1e-3);
        t->destroy(alert.get());
    }
}

TEST_F(FriendTest, DestroyedTargetIsNoLongerFollowed) {
    settle();
    mate->nextFire = 1e9f;
    Handle<GameObject> alert = alertArea({2, 0}, "Enemy");
    t.frames(2);
    ASSERT_TRUE(mate->targetDetected);
    t->destroy(alert.get());
    t.frames(1);
    // An odd angle that following would overwrite; the last place of the target would give -90.
    friendObject->transform().setRotation(30);
    t.frames(2);
    // The flag outlives the target, so code that reads it must also check that targetEnemy still
    // exists.
    EXPECT_TRUE(mate->targetDetected);
    EXPECT_NEAR(friendObject->transform().rotation(), 30, 1e-4);
}

TEST_F(FriendTest, BumpingIntoSomethingSendsItTheOtherWayAtDashSpeedPickupsAside) {
    // What each tag should do to the friend and to the thing: turns means about-face and a new
    // dash speed, taken means the thing is gone afterwards. The last two tags do neither.
    struct Case {
        const char* tag;
        bool turns;
        bool taken;
    };
    settle();
    mate->nextFire = 1e9f;
    for (Case c : {Case{"Tree", true, false}, Case{"Stone", true, false}, Case{"Magazine", false, true}, Case{"GrenadeBox", false, false},
                   Case{"RedCrossParcel", false, false}}) {
        SCOPED_TRACE(c.tag);
        friendObject->transform().setPosition({0, 0});
        friendObject->transform().setRotation(10);
        // Below the dash range of 3.5 to 7, so a newly drawn speed cannot be mistaken for the old
        // one.
        mate->movingSpeed = 0.05f;
        mate->npcSoldierState = State::INSPECT;
        const float nextAct = mate->nextAct;
        Handle<GameObject> thing = standing(c.tag, {0, 0.6f}, "Default");
        t.frames(2);
        EXPECT_EQ(!thing, c.taken);
        if (c.turns) {
            // 10 + 180 = 190, which is the same direction as -170.
            EXPECT_NEAR(turnDifference(friendObject->transform().rotation(), -170), 0, 1e-3);
            EXPECT_GE(mate->movingSpeed, 3.5f);
            EXPECT_LE(mate->movingSpeed, 7.0f);
        } else {
            EXPECT_NEAR(turnDifference(friendObject->transform().rotation(), 10), 0, 1e-3);
            EXPECT_EQ(mate->movingSpeed, 0.05f);
        }
        EXPECT_EQ(mate->npcSoldierState, State::INSPECT);
        // A bump changes direction and speed only; the running behaviour step keeps its state and
        // its end time.
        EXPECT_EQ(mate->nextAct, nextAct);
        if (thing) t->destroy(thing.get());
        // Gives the destroyed thing a frame to disappear before the next one is set on the same
        // spot.
        t.frames(1);
    }
}

}  // namespace

}  // namespace game
