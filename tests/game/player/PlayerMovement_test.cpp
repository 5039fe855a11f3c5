/*
 * Plays the soldier in the PlayerFixture scene: a test feeds in keys or axes, steps frames, then
 * reads back the player record, the run statistics, tagged objects and the HUD notices. PlayerTest
 * loads the scene, listens for started sounds and hands the tests the live PlayerMovement. Most
 * contacts are passed straight to onCollisionEnter, which needs no colliders; two magazine tests
 * let the physics decide instead. The heat cycle at the end builds its own engine and adds
 * GunHealthBarManager, so that the gun cools while it fires.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"
#include "game/hud/GunHealthBarManager.h"
#include "game/player/PlayerMovement.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/TurnDifference.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;
using testing_support::playerRecord;
using testing_support::turnDifference;

namespace {

class PlayerTest : public ::testing::Test {
protected:
    // The order matters: the player is looked up in the loaded scene, one frame runs, and only
    // then is the list cleared, so a test counts just the sounds it causes itself.
    void SetUp() override {
        t->loadSceneNow("PlayerFixture");
        listener = AudioEvents::addListener([this](const AudioEvent& e) {
            if (e.op == "play") played.push_back(e.clip);
        });
        playerObject = t->find("Player");
        player = playerObject->getComponent<PlayerMovement>();
        t.frames(1);
        played.clear();
    }
    // The listener captured this fixture's address. Left registered, it would push a later sound
    // into a vector that no longer exists.
    void TearDown() override { AudioEvents::removeListener(listener); }

    // Counts the bullets in the scene now, not those fired so far; a bullet drops out of the count
    // when its lifetime ends.
    std::size_t bullets() { return t->findAllWithTag("Bullet").size(); }
    std::size_t bottles() { return t->findAllWithTag("MolotowCocktail").size(); }
    // The path must lead to an existing object, since the result is used unchecked. Objects that
    // are switched off are found as well, which is how the tests can read false here.
    bool active(const char* path) { return t->find(path)->activeSelf(); }
    // Runs one frame itself. The axes then keep their values through later frames until the next
    // call, so a walk is axes() followed by frames().
    void axes(float h, float v) {
        t.frameWith([=](Input& in) {
            in.setAxis("Horizontal", h);
            in.setAxis("Vertical", v);
        });
    }

    // Everything below that points into the scene is borrowed from this engine and is filled in by
    // SetUp.
    GameTestEngine t;
    GameObject* playerObject = nullptr;
    PlayerMovement* player = nullptr;
    int listener = 0;
    std::vector<std::string> played;
};

// Rotation 0 faces up and turning clockwise is negative, so right is -90 and left is 90. The axes
// are scaled, not normalised: 0.7 on both gives 0.7 * 5.6 = 3.92 per axis, at -45 degrees.
TEST_F(PlayerTest, JoystickSetsTheVelocityAndTheFacing) {
    struct Case {
        float h, v;
        Vec2 velocity;
        float rotation;
    };
    for (Case c :
         {Case{1, 0, {5.6f, 0}, -90}, Case{0, 1, {0, 5.6f}, 0}, Case{0.7f, 0.7f, {3.92f, 3.92f}, -45}, Case{-1, 0, {-5.6f, 0}, 90}}) {
        axes(c.h, c.v);
        t.frames(2);
        Vec2 vel = player->rb2d->velocity();
        EXPECT_NEAR(vel.x, c.velocity.x, 1e-4) << c.h << "," << c.v;
        EXPECT_NEAR(vel.y, c.velocity.y, 1e-4) << c.h << "," << c.v;
        EXPECT_NEAR(playerObject->transform().rotation(), c.rotation, 1e-3) << c.h << "," << c.v;
    }
}

// The velocity is compared exactly because there is no slowing down. Rotation must still read -90,
// the facing from the walk to the right: a centred stick has no direction to turn him to.
TEST_F(PlayerTest, ReleasingTheJoystickStopsAtOnceKeepsTheFacingAndStopsTheAnimation) {
    axes(1, 0);
    t.frames(3);
    EXPECT_TRUE(playerObject->getComponent<SpriteAnimation>()->enabled());
    axes(0, 0);
    t.frames(2);
    EXPECT_EQ(player->rb2d->velocity(), (Vec2{0, 0}));
    EXPECT_NEAR(playerObject->transform().rotation(), -90, 1e-3);
    EXPECT_FALSE(playerObject->getComponent<SpriteAnimation>()->enabled());
}

// An axis of 1e-7 is not zero, so the animation and the footsteps run, yet it is too small to give
// a facing. The sound is counted over four frames, so a start in each frame would show up as 4
// instead of 1.
TEST_F(PlayerTest, TinyDeflectionCountsAsMovingWithoutTurning) {
    axes(1e-7f, 0);
    t.frames(3);
    EXPECT_NEAR(playerObject->transform().rotation(), 0, 1e-6);
    EXPECT_TRUE(playerObject->getComponent<SpriteAnimation>()->enabled());
    EXPECT_EQ(std::count(played.begin(), played.end(), "Tone"), 1) << "the footsteps start once";
}

// The record starts with five rounds, so the sixth press is the first empty one. With spare
// magazines left it shows ReLoad; with none it shows OutOfAmmo.
TEST_F(PlayerTest, RifleFiresOneBulletPerPressThenClicksEmptyAndAsksForAReload) {
    for (int i = 0; i < 5; ++i) t.tap(Key::Space);
    EXPECT_EQ(bullets(), 5u);
    EXPECT_EQ(playerRecord().BulletCount, 0);
    // Two degrees a shot: 5 * 2 = 10.
    EXPECT_EQ(playerRecord().WeaponTemperature, 10);
    EXPECT_EQ(MySingleton::Instance()->runStats.ShotsFired, 5);
    EXPECT_FALSE(active("HUD/InfoCanvas/ReLoad"));
    t.tap(Key::Space);
    EXPECT_EQ(bullets(), 5u);
    EXPECT_EQ(MySingleton::Instance()->runStats.ShotsFired, 5) << "an empty click fires nothing";
    EXPECT_TRUE(active("HUD/InfoCanvas/ReLoad"));
    playerRecord().MagazineCount = 0;
    t.tap(Key::Space);
    EXPECT_TRUE(active("HUD/InfoCanvas/OutOfAmmo"));
    // Bullets fly up along the facing and go after their lifetime.
    t.seconds(0.7);
    EXPECT_EQ(bullets(), 0u);
}

// The rotation is set directly and the stick stays centred, so nothing turns him back before the
// shot. At -90 the bullet must gain x and hold y; two units are asked for after 0.2 s, while it is
// still within its lifetime.
TEST_F(PlayerTest, FiredBulletTravelsAlongTheFacing) {
    playerObject->transform().setRotation(-90);
    t.tap(Key::Space);
    t.seconds(0.2);
    auto all = t->findAllWithTag("Bullet");
    ASSERT_EQ(all.size(), 1u);
    Vec3 p = all[0]->transform().position();
    EXPECT_GT(p.x, 2.0f);
    EXPECT_NEAR(p.y, 0, 0.1);
}

// The limit is inclusive: at exactly 90 the press does nothing. It costs no round, adds no shot to
// the statistics and makes no sound, unlike a press on an empty magazine below the limit.
TEST_F(PlayerTest, GunAtOverheatDoesNotFire) {
    playerRecord().WeaponTemperature = 90;
    t.tap(Key::Space);
    EXPECT_EQ(bullets(), 0u);
    EXPECT_EQ(playerRecord().BulletCount, 5);
    EXPECT_EQ(MySingleton::Instance()->runStats.ShotsFired, 0);
    EXPECT_TRUE(played.empty());
}

// One shot each 0.1 s from the press on falls at 0, 0.1 and so on to 0.9, which makes ten within
// 0.95 s. The tolerance of one covers shots that slip to the next frame. The magazine of 72 is far
// from empty by then, and about 20 degrees of heat is far from the limit.
TEST_F(PlayerTest, SubmachineGunFiresTenShotsASecondWhileHeldAndPulsesTheAlertArea) {
    playerRecord().CurrentWeapon = ZamPlayer::Weapon::SuomiKP;
    playerRecord().BulletCount = 72;
    t.press(Key::Space);
    t.seconds(0.95);
    EXPECT_NEAR(72 - playerRecord().BulletCount, 10, 1);
    EXPECT_TRUE(active("Player/NearNPACollider"));
    t.release(Key::Space);
    // Taken after the release, so that a shot fired up to that moment is not mistaken for one
    // fired afterwards.
    const int left = playerRecord().BulletCount;
    t.seconds(0.25);
    EXPECT_EQ(playerRecord().BulletCount, left);
    EXPECT_FALSE(active("Player/NearNPACollider")) << "0.2 s after the last shot";
    // Two degrees for each round gone: ten shots give 20. The sum is exact because nothing has
    // cooled the gun here.
    EXPECT_EQ(playerRecord().WeaponTemperature, 2 * (72 - left));
}

// A reload sets the magazine to its full size instead of adding to it: 3 becomes 31, not 34, and
// the spare count drops from 3 to 2.
TEST_F(PlayerTest, ReloadRefillsTheMagazineAndLocksTheGunForTwoSeconds) {
    playerRecord().CurrentWeapon = ZamPlayer::Weapon::SuomiKP;
    playerRecord().BulletCount = 3;
    t.tap(Key::R);
    EXPECT_EQ(playerRecord().BulletCount, 31);
    EXPECT_EQ(playerRecord().MagazineCount, 2);
    // The flag is static, so it is read through the class and not through the player object.
    EXPECT_TRUE(PlayerMovement::isGunReloading);
    t.tap(Key::R);
    EXPECT_EQ(playerRecord().MagazineCount, 2) << "no second reload while one runs";
    t.tap(Key::Space);
    t.frames(10);
    EXPECT_EQ(playerRecord().BulletCount, 31) << "no new fire while reloading";
    // The lock began with the first R, before the taps and the ten frames, so two more seconds are
    // sure to pass its end.
    t.seconds(2);
    EXPECT_FALSE(PlayerMovement::isGunReloading);
    playerRecord().MagazineCount = 0;
    t.tap(Key::R);
    EXPECT_EQ(playerRecord().BulletCount, 31);
}

// The second press comes well within the second, so it neither throws a bottle nor takes one from
// the count: 3 goes to 2 and stays there.
TEST_F(PlayerTest, OneBottleASecondAndANoticeWhenNoneAreLeft) {
    t.tap(Key::G);
    t.frames(10);
    t.tap(Key::G);
    EXPECT_EQ(bottles(), 1u);
    EXPECT_EQ(playerRecord().GrenadeCount, 2);
    // Long enough for the bottle to vanish and for the next press to come more than a second after
    // the throw, which leaves the empty stock as its only obstacle.
    t.seconds(1.0);
    EXPECT_EQ(bottles(), 0u) << "the bottle's lifetime is 0.9 s";
    playerRecord().GrenadeCount = 0;
    t.tap(Key::G);
    EXPECT_TRUE(active("HUD/InfoCanvas/OutOfMolotowCocktails"));
    EXPECT_EQ(bottles(), 0u);
}

TEST_F(PlayerTest, AimKeyTurnsTowardThePointerFiresAndShowsTheCrosshairForASecond) {
    // The screen centre is the camera's position; 200 pixels to the right lies on the x axis.
    t.frameWith([](Input& in) {
        in.movePointer({840, 360});
        in.pressKey(Key::C);
    });
    // The pointer lies to the right, so he must face -90. Turn and shot come from the same key
    // press, in the frame that also moved the pointer.
    EXPECT_LT(turnDifference(playerObject->transform().rotation(), -90), 1e-3);
    EXPECT_EQ(bullets(), 1u);
    EXPECT_NE(t->findByName("CrossHairSprite(Clone)"), nullptr);
    // With no round left, the second press shows that turning does not depend on a shot being
    // possible.
    playerRecord().BulletCount = 0;
    t.frameWith([](Input& in) {
        // Screen y grows downward: 100 is 260 pixels above the centre at 360, so the expected
        // facing is 0. The key is still down from the first press, and the release before the
        // press makes this a new one.
        in.movePointer({640, 100});
        in.releaseKey(Key::C);
        in.pressKey(Key::C);
    });
    EXPECT_LT(turnDifference(playerObject->transform().rotation(), 0), 1e-3) << "turns even with an empty magazine";
    // Counted from the second press, which also shows the crosshair, so its full second has to run
    // out.
    t.seconds(1.05);
    EXPECT_EQ(t->findByName("CrossHairSprite(Clone)"), nullptr);
}

// Death switches the collider off inside SetIsDead, before a frame runs. The sprite then changes
// every 0.2 s: hidden after the first frame, shown at about 0.2 s, hidden again at about 0.4 s.
TEST_F(PlayerTest, DeadSoldierStopsTakesNoInputAndBlinks) {
    player->SetIsDead(true);
    auto* sprite = playerObject->getComponent<SpriteRenderer>();
    EXPECT_FALSE(playerObject->getComponent<CircleCollider2D>()->enabled());
    t.frames(1);
    const bool first = sprite->enabled();
    EXPECT_FALSE(first) << "the first flash comes at once";
    t.seconds(0.2);
    EXPECT_TRUE(sprite->enabled());
    t.seconds(0.2);
    EXPECT_FALSE(sprite->enabled());
    // Stick, fire, bottle and reload are each tried. The unchanged count of 3 magazines shows that
    // the reload was refused too.
    axes(1, 0);
    t.frames(3);
    EXPECT_EQ(player->rb2d->velocity(), (Vec2{0, 0}));
    t.tap(Key::Space);
    t.tap(Key::G);
    t.tap(Key::R);
    EXPECT_EQ(bullets(), 0u);
    EXPECT_EQ(bottles(), 0u);
    EXPECT_EQ(playerRecord().MagazineCount, 3);
}

// One contact: the record before it, then the record expected after it. The first row reads: with
// 2 rounds, 1 spare magazine and 3 bottles, a Magazine gives 5 rounds, 2 spares, the same bottles
// and 50 points, and the object is gone.
struct PickupCase {
    const char* tag;
    int health;
    int bullets, magazines, grenades;
    int expectHealth, expectBullets, expectMagazines, expectGrenades, expectScore;
    bool consumed;
    EnumAudioId sound;  // None: silent
};

// Adds the table row to the existing fixture, so the parameterised test gets the same SetUp and
// helpers as the plain ones.
class PlayerPickups : public PlayerTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PlayerPickups, ContactTable) {
    const PickupCase& c = GetParam();
    // These four values are written before the contact, so a row does not lean on what the record
    // starts with. The score is not written and must start at 0.
    playerRecord().Health = c.health;
    playerRecord().BulletCount = c.bullets;
    playerRecord().MagazineCount = c.magazines;
    playerRecord().GrenadeCount = c.grenades;
    GameObject* thing = t.scene().createObject("Thing");
    thing->setTag(c.tag);
    // The object has no collider, so this call is the only contact it makes and the effect cannot
    // be applied twice.
    player->onCollisionEnter(Collision2D{thing, nullptr, {}, {}});
    // Only after a frame is the object looked up again, so a removal that waits for the end of the
    // frame counts as well.
    t.frames(1);
    EXPECT_EQ(playerRecord().Health, c.expectHealth);
    EXPECT_EQ(playerRecord().BulletCount, c.expectBullets);
    EXPECT_EQ(playerRecord().MagazineCount, c.expectMagazines);
    EXPECT_EQ(playerRecord().GrenadeCount, c.expectGrenades);
    EXPECT_EQ(playerRecord().CurrentScore, c.expectScore);
    EXPECT_EQ(t->find("Thing") == nullptr, c.consumed);
    if (c.sound != EnumAudioId::None) {
        // Exactly one clip, so a pickup that played its sound twice would fail here even though
        // the right clip is playing.
        EXPECT_EQ(played.size(), 1u);
        EXPECT_TRUE(AudioManager::IsPlaying(c.sound)) << enumName(c.sound);
    } else {
        EXPECT_TRUE(played.empty());
    }
}

// The rows without an effect matter as much as the others. A parcel at full health stays where it
// is and earns nothing, and the lower-case "magazine" shows that tags are matched by case. A blast
// takes health to 0 from 100 and from 37 alike, and the blast object is not consumed.
INSTANTIATE_TEST_SUITE_P(
    Player, PlayerPickups,
    ::testing::Values(PickupCase{"Magazine", 100, 2, 1, 3, 100, 5, 2, 3, 50, true, EnumAudioId::SwitchClick},
                      PickupCase{"RedCrossParcel", 37, 5, 3, 3, 100, 5, 3, 3, 50, true, EnumAudioId::PickupHealth1},
                      PickupCase{"RedCrossParcel", 100, 5, 3, 3, 100, 5, 3, 3, 0, false, EnumAudioId::None},
                      // Health already run out this frame: a parcel does not undo the death.
                      PickupCase{"RedCrossParcel", 0, 5, 3, 3, 0, 5, 3, 3, 0, false, EnumAudioId::None},
                      PickupCase{"GrenadeBox", 100, 5, 3, 0, 100, 5, 3, 2, 50, true, EnumAudioId::BonusBeep},
                      PickupCase{"TankAmmoExplosion", 100, 5, 3, 3, 0, 5, 3, 3, 0, false, EnumAudioId::BulletHitPlayer},
                      PickupCase{"CannonAmmoExplosion", 37, 5, 3, 3, 0, 5, 3, 3, 0, false, EnumAudioId::BulletHitPlayer},
                      PickupCase{"General", 100, 5, 3, 3, 100, 5, 3, 3, 0, false, EnumAudioId::None},
                      PickupCase{"EnemySoldier", 100, 5, 3, 3, 100, 5, 3, 3, 0, false, EnumAudioId::None},
                      PickupCase{"magazine", 100, 2, 1, 3, 100, 2, 1, 3, 0, false, EnumAudioId::None},
                      PickupCase{"Stone", 100, 5, 3, 3, 100, 5, 3, 3, 0, false, EnumAudioId::None}));

TEST_F(PlayerTest, BlastsSetTheDeathReasonAndTheGeneralAndPlaneSetTheirFlags) {
    struct Case {
        const char* tag;
        EnumDeathReason reason;
    };
    for (Case c : {Case{"TankAmmoExplosion", EnumDeathReason::TankFire}, Case{"CannonAmmoExplosion", EnumDeathReason::Artillery}}) {
        // The first blast leaves health at 0. Without this reset the second case would pass its
        // health check even if the blast did nothing.
        playerRecord().Health = 100;
        GameObject* blast = t.scene().createObject("Blast");
        blast->setTag(c.tag);
        player->onCollisionEnter(Collision2D{blast, nullptr, {}, {}});
        EXPECT_EQ(playerRecord().Health, 0);
        EXPECT_EQ(playerRecord().DeathReason, c.reason);
    }
    GameObject* general = t.scene().createObject("G");
    general->setTag("General");
    player->onCollisionEnter(Collision2D{general, nullptr, {}, {}});
    EXPECT_TRUE(MySingleton::Instance()->CommanderCollided);
    EXPECT_FALSE(MySingleton::Instance()->PlaneCollided);
    // Cleared so that the plane's contact can be seen to set its own flag and leave this one
    // alone.
    MySingleton::Instance()->CommanderCollided = false;
    GameObject* plane = t.scene().createObject("P");
    plane->setTag("Plane");
    player->onCollisionEnter(Collision2D{plane, nullptr, {}, {}});
    EXPECT_TRUE(MySingleton::Instance()->PlaneCollided);
    EXPECT_FALSE(MySingleton::Instance()->CommanderCollided);
    EXPECT_NE(t->find("P"), nullptr) << "the plane stays";
}

// Both notices are switched on by hand. The magazine must hide only the one about ammunition; the
// other has to wait for the grenade box.
TEST_F(PlayerTest, PickupsHideTheNoticesTheyAnswer) {
    t->find("HUD/InfoCanvas/OutOfAmmo")->setActive(true);
    t->find("HUD/InfoCanvas/OutOfMolotowCocktails")->setActive(true);
    GameObject* magazine = t.scene().createObject("M");
    magazine->setTag("Magazine");
    player->onCollisionEnter(Collision2D{magazine, nullptr, {}, {}});
    EXPECT_FALSE(active("HUD/InfoCanvas/OutOfAmmo"));
    EXPECT_TRUE(active("HUD/InfoCanvas/OutOfMolotowCocktails"));
    GameObject* box = t.scene().createObject("B");
    box->setTag("GrenadeBox");
    player->onCollisionEnter(Collision2D{box, nullptr, {}, {}});
    EXPECT_FALSE(active("HUD/InfoCanvas/OutOfMolotowCocktails"));
}

// The fill depends on the weapon: 31 rounds for the SuomiKP, where the same pickup gives the rifle
// 5. As with a reload, the 4 rounds left are not added on top.
TEST_F(PlayerTest, AMagazineFillsTheLoadedMagazineOfTheWeaponInHand) {
    playerRecord().CurrentWeapon = ZamPlayer::Weapon::SuomiKP;
    playerRecord().BulletCount = 4;
    GameObject* magazine = t.scene().createObject("M");
    magazine->setTag("Magazine");
    player->onCollisionEnter(Collision2D{magazine, nullptr, {}, {}});
    EXPECT_EQ(playerRecord().BulletCount, 31);
}

// Two tags have a sentence of their own; a tag without one, such as Tree, is written into the
// general line by name.
TEST_F(PlayerTest, ContactsWithoutAnEffectOnlyWriteTheirLine) {
    struct Case {
        const char* tag;
        const char* line;
    };
    for (Case c : {Case{"EnemySoldier", "Player touched an enemy soldier"}, Case{"Tank", "Player touched a tank"},
                   Case{"Tree", "Player touched Tree"}}) {
        // Declared inside the loop, so a line left by one case cannot satisfy the next.
        LogCapture log;
        GameObject* other = t.scene().createObject("Other");
        other->setTag(c.tag);
        player->onCollisionEnter(Collision2D{other, nullptr, {}, {}});
        EXPECT_TRUE(log.contains(LogLevel::Info, c.line)) << c.tag;
    }
    LogCapture log;
    // The same tags that matter on collision arrive here as triggers. Three calls must leave one
    // line, with no magazine gained and no flag set for the general.
    for (const char* tag : {"EnemySoldier", "Magazine", "General"}) {
        GameObject* other = t.scene().createObject("Trigger");
        other->setTag(tag);
        player->onTriggerEnter(Collision2D{other, nullptr, {}, {}});
    }
    EXPECT_EQ(log.lines().size(), 1u) << "a trigger notices only enemy soldiers";
    EXPECT_TRUE(log.contains(LogLevel::Info, "Enemy soldier in the player's trigger area"));
    EXPECT_EQ(playerRecord().MagazineCount, 3);
    EXPECT_FALSE(MySingleton::Instance()->CommanderCollided);
}

// No handler is called by hand here. With his collider off the physics has no contact to report,
// so the magazine must still be there after half a second.
TEST_F(PlayerTest, ADeadSoldierWalksIntoNothing) {
    GameObject* magazine = t.scene().createObject("Magazine");
    magazine->setTag("Magazine");
    magazine->transform().setPosition({0.5f, 0});
    magazine->addComponent<CircleCollider2D>()->radius = 0.3f;
    player->SetIsDead(true);
    t.seconds(0.5);
    EXPECT_NE(t->find("Magazine"), nullptr);
    EXPECT_EQ(playerRecord().MagazineCount, 3);
}

// The whole path from stick to pickup: half a second at 5.6 covers 2.8 units, enough to reach the
// magazine at x = 2. The physics finds the contact and the spare count goes from 1 to 2.
TEST_F(PlayerTest, WalkingIntoAMagazinePicksItUp) {
    GameObject* magazine = t.scene().createObject("Magazine");
    magazine->setTag("Magazine");
    magazine->transform().setPosition({2, 0});
    magazine->addComponent<CircleCollider2D>()->radius = 0.3f;
    playerRecord().MagazineCount = 1;
    axes(1, 0);
    t.seconds(0.5);
    EXPECT_EQ(playerRecord().MagazineCount, 2);
    EXPECT_EQ(t->find("Magazine"), nullptr);
}

}  // namespace

namespace {

// The submachine gun held down from cold, with the HUD's heat bar cooling it.
TEST(PlayerHeatCycle, GunStopsAtNinetyAndFiresAgainEachTimeCoolingBringsItBelow) {
    testing_support::GameTestEngine t;
    t->loadSceneNow("PlayerFixture");
    t->scene().createObject("HeatBar")->addComponent<GunHealthBarManager>();
    t.frames(1);
    // A reference to the live record, so the reads below follow each shot and each step of
    // cooling.
    ZamPlayer& p = MySingleton::Instance()->zamPlayer;
    p.CurrentWeapon = ZamPlayer::Weapon::SuomiKP;
    p.BulletCount = 200;  // more than a magazine holds, so that only the heat stops the gun
    t.press(Key::Space);
    // +2 a shot at about ten shots a second, -1 every half second: 90 after a good five seconds.
    int peak = 0;
    // Negative means not yet reached; only the first frame at 90 or more is kept. Ten shots add 20
    // degrees a second and cooling takes 2, so a net 18 a second needs about 5 s, well inside the
    // 8 s of the loop.
    double reached = -1;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        t.frames(1);
        peak = std::max(peak, p.WeaponTemperature);
        if (reached < 0 && p.WeaponTemperature >= 90) reached = t->time().time();
    }
    ASSERT_GT(reached, 0) << "peak " << peak;
    EXPECT_NEAR(reached, 5.3, 0.4);
    // The last shot allowed is the one at 89 degrees, and it ends at 89 + 2 = 91.
    EXPECT_LE(peak, 91);
    // From now on each time cooling brings it below 90 one more shot goes out: a shot
    // adds two degrees and cooling takes one every half second, so one shot a second.
    const int before = p.BulletCount;
    t.seconds(3);
    EXPECT_NEAR(before - p.BulletCount, 3, 1);
    // The cycle stays in this band: 91 cools to 90, which still blocks, then to 89, which lets one
    // shot out and returns to 91.
    EXPECT_GE(p.WeaponTemperature, 89);
    EXPECT_LE(p.WeaponTemperature, 91);
    t.release(Key::Space);
    const int left = p.BulletCount;
    t.seconds(2);
    EXPECT_EQ(p.BulletCount, left);
    // Two seconds of cooling take four degrees, so even from 91 the gun is down to 87.
    EXPECT_LT(p.WeaponTemperature, 88);
}

}  // namespace

}  // namespace game
