/*
 * Checks what a bullet does to the player, soldiers, friends and scenery, depending on who fired
 * it. Most tests spawn a bullet, let it start for one frame and then hand it a made-up contact, so
 * the outcome does not hang on aim or flight; a few let the physics or the player's key do the
 * work. Results are read from the player's record, the run's statistics, the sounds heard and the
 * objects in the scene. Soldiers are removed two seconds after death, so the tests step time to
 * just before and just after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Store.h"
#include "game/combat/Bullet.h"
#include "game/soldiers/EnemyManager.h"
#include "game/soldiers/SoldierBase.h"
#include "tests/support/GameArena.h"
#include "tests/support/HeardSounds.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using testing_support::GameArena;
using testing_support::HeardSounds;
using testing_support::playerRecord;
using Source = Bullet::EnumBulletSourceTag;

namespace {

// Picks only the prefab. An unknown source borrows the player's bullet, and the caller then writes
// the real source over the tag that comes with it.
const char* bulletOf(Source source) {
    switch (source) {
        case Source::PlayerBulletSource: return "PlayerBullet";
        case Source::EnemyBulletSource: return "EnemyBullet";
        case Source::FriendBulletSource: return "FriendBullet";
        case Source::TankSMG: return "TankSMGBullet";
        default: return "PlayerBullet";
    }
}

// The platform is fixed when the arena is built, and damage depends on it: a phone draws a random
// loss, the editor takes a single point.
class BulletTest : public ::testing::Test {
protected:
    explicit BulletTest(PlatformKind platform = PlatformKind::Android) : arena("SoldierArena", platform) {}

    // A started bullet of that source, resting out of everyone's way.
    Bullet* bullet(Source source) {
        auto* b = arena.spawn(bulletOf(source), {-40, -40})->getComponent<Bullet>();
        // The tag is set before the first frame, so the bullet starts with its final source.
        b->enumBulletSourceTag = source;
        t.frames(1);
        return b;
    }
    // Calls the contact handler directly, so an error it throws comes straight to the test. Only
    // the object that was hit is filled in; the rest of the contact is empty.
    static void hit(Bullet* b, GameObject& other) { b->onCollisionEnter(Collision2D{&other, nullptr, {}, {}}); }
    static bool hidden(const Bullet* b) {
        // Looks at the day look only, so it suits bullets spawned in daylight. Both the look and
        // the collider have to be off: a bullet that is unseen but still solid does not count as
        // hidden.
        const auto* look = b->gameObject().findChild("Day")->getComponent<SpriteRenderer>();
        return !look->enabled() && !b->getComponent<Collider2D>()->enabled();
    }
    // An enemy soldier far from the player, facing away, standing still.
    EnemyManager* soldier(const std::string& prefab) {
        auto* e = arena.spawn(prefab, {30, 30})->getComponent<EnemyManager>();
        e->IsMoving = false;
        return e;
    }
    // Built by hand, with the tag, look and collider that a hit deals with. The controller can be
    // left out to see what a hit does when nothing can be marked dead.
    GameObject* friendSoldier(bool withController) {
        GameObject* f = t->scene().createObject("Friend");
        f->setTag("Friend");
        f->transform().setPosition({-30, 30});
        f->addComponent<SpriteRenderer>();
        f->addComponent<CircleCollider2D>();
        if (withController) f->addComponent<SoldierBase>();
        return f;
    }
    // The first kill ever brings 200 points on top of the soldier's own score. Tests that check
    // the plain score call this first.
    void markFirstKillDone() { MySingleton::Instance()->setObjectiveCompleted(EnumObjective::FirstEnemySoldierKill); }

    GameArena arena;
    // Refers into the arena, which therefore has to be declared before it.
    testing_support::GameTestEngine& t = arena.t;
};

// GoogleTest makes a fixture without arguments, so another platform takes a class of its own.
class EditorBulletTest : public BulletTest {
protected:
    EditorBulletTest() : BulletTest(PlatformKind::Editor) {}
};

// Twenty losses are possible. If they are equally likely, the chance that 300 hits miss a given
// end of the range is (19/20)^300, about two in ten million.
TEST_F(BulletTest, OnAPhoneAHitTakesTenToTwentyNineHealth) {
    int lowest = 100, highest = 0;
    for (int i = 0; i < 300; ++i) {
        // Refilled every round, so the loss can be read as 100 minus what is left and the player
        // does not run out of health.
        playerRecord().Health = 100;
        Bullet* b = bullet(Source::EnemyBulletSource);
        hit(b, *t->find("Player"));
        t->destroy(&b->gameObject());
        lowest = std::min(lowest, 100 - playerRecord().Health);
        highest = std::max(highest, 100 - playerRecord().Health);
    }
    EXPECT_EQ(lowest, 10);
    EXPECT_EQ(highest, 29);
}

TEST_F(EditorBulletTest, InTheEditorAHitTakesOneHealth) {
    for (int i = 0; i < 20; ++i) hit(bullet(Source::EnemyBulletSource), *t->find("Player"));
    EXPECT_EQ(playerRecord().Health, 80);
}

TEST_F(BulletTest, PlayerHitIsHeardHidesTheBulletAndMayTakeHealthBelowZero) {
    // The smallest hit on a phone takes 10, so 5 is certain to end at -5 or less. Health is not
    // held at zero.
    playerRecord().Health = 5;
    HeardSounds heard;
    Bullet* b = bullet(Source::FriendBulletSource);
    // A handle turns empty when its object is destroyed, so it can still be asked after the next
    // frame, where a plain pointer might dangle.
    Handle<GameObject> shot = &b->gameObject();
    hit(b, *t->find("Player"));
    EXPECT_LT(playerRecord().Health, 0);
    EXPECT_EQ(heard.count(EnumAudioId::BulletHitPlayer), 1);
    EXPECT_TRUE(hidden(b));
    t.frames(1);
    EXPECT_TRUE(shot) << "hidden, not destroyed";
}

TEST_F(BulletTest, EveryHitRecordsTheDeathReasonOfItsSource) {
    struct Case {
        Source source;
        EnumDeathReason reason;
    };
    // Enemy fire comes first and again last, so the final case shows that a later hit replaces the
    // reason of the one before. Health is not refilled between the hits.
    for (Case c :
         {Case{Source::EnemyBulletSource, EnumDeathReason::EnemyBullet}, Case{Source::FriendBulletSource, EnumDeathReason::FriendlyFire},
          Case{Source::PlayerBulletSource, EnumDeathReason::OwnBullet}, Case{Source::TankSMG, EnumDeathReason::TankSMG},
          Case{Source::EnemyBulletSource, EnumDeathReason::EnemyBullet}}) {
        hit(bullet(c.source), *t->find("Player"));
        EXPECT_EQ(playerRecord().DeathReason, c.reason) << "the last hit decides, fatal or not";
    }
}

TEST_F(BulletTest, UnsetSourceHurtsHidesAndEndsWithAnError) {
    // This hit leaves a known reason behind, so the test can see that the failing hit does not
    // touch it.
    hit(bullet(Source::EnemyBulletSource), *t->find("Player"));
    playerRecord().Health = 100;
    Bullet* b = bullet(Source::Unknown);
    // The engine catches the error at the contact's boundary, as it does here.
    try {
        hit(b, *t->find("Player"));
        ADD_FAILURE() << "the hit should end with an error";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "Missing bullet tag Unknown");
    }
    // The damage and the hiding come before the error, so they stand although the handler never
    // finishes.
    EXPECT_LT(playerRecord().Health, 100);
    EXPECT_TRUE(hidden(b));
    EXPECT_EQ(playerRecord().DeathReason, EnumDeathReason::EnemyBullet) << "kept from the hit before";
}

TEST_F(BulletTest, UnsetSourceErrorReachesTheLogThroughARealContact) {
    GameObject* b = arena.spawn("PlayerBullet", {0, 2}, 180);
    b->getComponent<Bullet>()->enumBulletSourceTag = Source::Unknown;
    // With the random drift off, the bullet flies straight down at the player and the contact is
    // certain.
    b->getComponent<Bullet>()->addUnAccuracy = false;
    b->getComponent<Rigidbody2D>()->addForce({0, -15}, ForceMode::Impulse);
    LogCapture log;
    t.seconds(0.5);
    // Exactly one error: the engine logs what the handler threw and goes on, and the hidden bullet
    // has no collider left for a second contact.
    EXPECT_EQ(log.count(LogLevel::Error, "Missing bullet tag Unknown"), 1);
    EXPECT_LT(playerRecord().Health, 100);
}

// The score is what the player should have after the kill, starting from none.
struct KillCase {
    const char* prefab;
    Source source;
    int score;
};

// BulletTest is already a test class, so the parameter comes in through the interface alone.
class BulletKills : public BulletTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(BulletKills, AnySourceKillsOnlyThePlayersScores) {
    const KillCase& c = GetParam();
    markFirstKillDone();
    EnemyManager* victim = soldier(c.prefab);
    // Taken before the kill, since the soldier is gone by the end of the test.
    Handle<GameObject> body = &victim->gameObject();
    t.frames(1);
    HeardSounds heard;
    Bullet* b = bullet(c.source);
    hit(b, *body);
    // Score, hit and kill counts, the dying sound and the score mark belong to the player's
    // bullets alone. Death, the lost collider, the blood and the hidden bullet follow from any
    // source.
    const bool players = c.source == Source::PlayerBulletSource;
    EXPECT_EQ(playerRecord().CurrentScore, c.score);
    const RunStats& stats = MySingleton::Instance()->runStats;
    EXPECT_EQ(stats.ShotsHit, players ? 1 : 0) << "a hit of the player's counts for the summary";
    EXPECT_EQ(stats.Kills, players ? 1 : 0);
    EXPECT_EQ(heard.count(EnumAudioId::EnemyDying), players ? 1 : 0);
    EXPECT_EQ(t->findByName("ScoreMark(Clone)") != nullptr, players);
    EXPECT_TRUE(victim->IsDead);
    EXPECT_FALSE(victim->getComponent<CircleCollider2D>()->enabled());
    EXPECT_NE(t->findByName("Blood(Clone)"), nullptr);
    EXPECT_TRUE(hidden(b));
    // 1.9 s and then 0.2 s more stand on either side of the two seconds, so a removal that comes
    // too early fails as well as one that comes too late.
    t.seconds(1.9);
    EXPECT_TRUE(body) << "the dead soldier stays for two seconds";
    t.seconds(0.2);
    EXPECT_FALSE(body);
    EXPECT_EQ(t->findByName("ScoreMark(Clone)"), nullptr) << "the score mark goes after two seconds too";
}

// Each kind of soldier appears twice: once shot by the player for its score, once by another
// source for nothing.
INSTANTIATE_TEST_SUITE_P(
    Bullets, BulletKills,
    ::testing::Values(KillCase{"EnemyPrivate", Source::PlayerBulletSource, 100}, KillCase{"EnemyGeneral", Source::PlayerBulletSource, 500},
                      KillCase{"EnemySpy", Source::PlayerBulletSource, 500}, KillCase{"CannonShooter", Source::PlayerBulletSource, 500},
                      KillCase{"EnemyPrivate", Source::EnemyBulletSource, 0}, KillCase{"EnemyGeneral", Source::EnemyBulletSource, 0},
                      KillCase{"EnemySpy", Source::FriendBulletSource, 0}, KillCase{"CannonShooter", Source::TankSMG, 0}));

TEST_F(BulletTest, KillHidesTheSoldiersLookAndTheScoreMarkRises) {
    markFirstKillDone();
    EnemyManager* victim = soldier("EnemyPrivate");
    t.frames(1);
    hit(bullet(Source::PlayerBulletSource), victim->gameObject());
    EXPECT_FALSE(victim->EnemySpriteRenderer->activeSelf());
    GameObject* mark = t->findByName("ScoreMark(Clone)");
    ASSERT_NE(mark, nullptr);
    // Compared before another frame runs, while the mark is still where it was made. The soldier
    // stands still, so a second later his place is a fixed base for the mark's rise.
    EXPECT_EQ(mark->transform().position(), victim->transform().position());
    t.seconds(1);
    EXPECT_GT(mark->transform().position().y, victim->transform().position().y + 0.5f);
}

TEST_F(BulletTest, FirstKillEverIsRewardedOnceAndForGood) {
    HeardSounds heard;
    hit(bullet(Source::PlayerBulletSource), soldier("EnemyPrivate")->gameObject());
    // 100 for the private and 200 for the first kill. The second private adds only his 100, which
    // makes 400, with no second beep.
    EXPECT_EQ(playerRecord().CurrentScore, 300);
    EXPECT_EQ(heard.count(EnumAudioId::BonusBeep), 1);
    EXPECT_TRUE(t->find("HUD/ObjectiveCompletedTexts")->activeSelf());
    EXPECT_EQ(t->store().getInt("objective_FirstEnemySoldierKill", 0), 1);
    hit(bullet(Source::PlayerBulletSource), soldier("EnemyPrivate")->gameObject());
    EXPECT_EQ(playerRecord().CurrentScore, 400);
    EXPECT_EQ(heard.count(EnumAudioId::BonusBeep), 1);
    // The general's kill is no soldier kill.
    MySingleton::Instance()->zamPlayer.CurrentScore = 0;
    // Clearing the stored flag opens the reward again. The general then brings his plain 500 and
    // not 700, so his kind does not count towards it.
    t->store().setInt("objective_FirstEnemySoldierKill", 0);
    hit(bullet(Source::PlayerBulletSource), soldier("EnemyGeneral")->gameObject());
    EXPECT_EQ(playerRecord().CurrentScore, 500);
}

// The whole way from the key to the kill: the shot is fired by the player and meets the soldier
// through real physics, with no contact made by hand.
TEST_F(BulletTest, PlayersBulletKillsAPrivateInFlight) {
    markFirstKillDone();
    auto* victim = arena.spawn("EnemyPrivate", {0, 5})->getComponent<EnemyManager>();
    victim->IsMoving = false;
    t.frames(2);
    t.tap(Key::Space);
    t.seconds(0.5);
    EXPECT_TRUE(victim->IsDead);
    EXPECT_EQ(playerRecord().CurrentScore, 100);
}

// The score is the change from zero, negative where the player pays.
struct FriendCase {
    Source source;
    int score;
};

class BulletFriends : public BulletTest, public ::testing::WithParamInterface<FriendCase> {};

TEST_P(BulletFriends, AnySourceKillsAFriendOnlyThePlayerPaysForIt) {
    const FriendCase& c = GetParam();
    GameObject* f = friendSoldier(true);
    Handle<GameObject> body = f;
    t.frames(1);
    HeardSounds heard;
    Bullet* b = bullet(c.source);
    hit(b, *f);
    EXPECT_EQ(playerRecord().CurrentScore, c.score);
    EXPECT_EQ(MySingleton::Instance()->runStats.ShotsHit, 0) << "a friend is no hit";
    EXPECT_EQ(MySingleton::Instance()->runStats.Kills, 0);
    // Unlike an enemy's death, a friend's is heard whoever fired the shot.
    EXPECT_EQ(heard.count(EnumAudioId::FriendDying), 1);
    EXPECT_TRUE(f->getComponent<SoldierBase>()->IsDead);
    EXPECT_FALSE(f->getComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(f->getComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(hidden(b));
    EXPECT_NE(t->findByName("Blood(Clone)"), nullptr);
    t.seconds(1.9);
    EXPECT_TRUE(body);
    t.seconds(0.2);
    EXPECT_FALSE(body);
}

INSTANTIATE_TEST_SUITE_P(Bullets, BulletFriends,
                         ::testing::Values(FriendCase{Source::PlayerBulletSource, -150}, FriendCase{Source::EnemyBulletSource, 0},
                                           FriendCase{Source::FriendBulletSource, 0}, FriendCase{Source::TankSMG, 0}));

// The missing controller costs only the mark of death. The hit names the object in the log and
// goes on, so the penalty and the removal after two seconds still follow.
TEST_F(BulletTest, FriendWithoutAControllerIsReportedAndStillRemoved) {
    GameObject* f = friendSoldier(false);
    Handle<GameObject> body = f;
    t.frames(1);
    LogCapture log;
    hit(bullet(Source::PlayerBulletSource), *f);
    EXPECT_EQ(log.count(LogLevel::Error, "Friend 'Friend' has no soldier controller to mark dead"), 1);
    EXPECT_EQ(playerRecord().CurrentScore, -150);
    t.seconds(2.1);
    EXPECT_FALSE(body);
}

TEST_F(BulletTest, StonesTreesAndTanks) {
    struct Case {
        const char* tag;
        EnumAudioId sound;
        bool hides;
    };
    // Of these tags only "Tree" hides the bullet. The lower-case "tree" does nothing, which shows
    // that tags are compared letter by letter. None stands for no sound, so the list of clips
    // heard must then be empty.
    for (Case c :
         {Case{"Stone", EnumAudioId::BulletHitStone, false}, Case{"Tank", EnumAudioId::BulletHitMetal, false},
          Case{"Tree", EnumAudioId::None, true}, Case{"House", EnumAudioId::None, false}, Case{"tree", EnumAudioId::None, false}}) {
        GameObject* thing = t->scene().createObject("Thing");
        thing->setTag(c.tag);
        HeardSounds heard;
        Bullet* b = bullet(Source::PlayerBulletSource);
        hit(b, *thing);
        EXPECT_EQ(hidden(b), c.hides) << c.tag;
        EXPECT_EQ(heard.clips(), c.sound == EnumAudioId::None ? std::vector<std::string>{} : std::vector<std::string>{enumName(c.sound)})
            << c.tag;
    }
}

TEST_F(BulletTest, TakesTheLookOfTheDayOrTheNight) {
    struct Case {
        EnumSceneDayMode mode;
        const char* shown;
        const char* kept;
    };
    for (Case c : {Case{EnumSceneDayMode::Day, "Day", "Night"}, Case{EnumSceneDayMode::Night, "Night", "Day"}}) {
        // Set before the bullet is spawned, because the bullet picks its look as it starts.
        playerRecord().SceneDayMode = c.mode;
        Bullet* b = bullet(Source::EnemyBulletSource);
        EXPECT_TRUE(b->gameObject().findChild(c.shown)->activeSelf());
        EXPECT_TRUE(b->gameObject().findChild(c.shown)->getComponent<SpriteRenderer>()->enabled());
        EXPECT_FALSE(b->gameObject().findChild(c.kept)->activeSelf());
    }
}

TEST_F(BulletTest, DriftsAlongTheScreensUpAxisWhateverItsHeading) {
    int drifted = 0;
    for (int i = 0; i < 20; ++i) {
        for (bool unAccurate : {true, false}) {
            // Turned to fly along x, so any speed along y can only be the drift. Side by side one
            // unit apart, each bullet gets a run with the drift and one without.
            GameObject* b = t->instantiate(*t->content().prefab("EnemyBullet"), {static_cast<float>(i), -40}, -90);
            b->getComponent<Bullet>()->addUnAccuracy = unAccurate;
            b->getComponent<Rigidbody2D>()->addForce({15, 0}, ForceMode::Impulse);
            t.frames(3);
            const Vec2 v = b->getComponent<Rigidbody2D>()->velocity();
            EXPECT_NEAR(v.x, 15, 1e-3);
            // 50 newtons at most, for one 0.02 s step, on a 1 kg bullet.
            EXPECT_LE(std::fabs(v.y), 1.0f + 1e-4f);
            if (!unAccurate) {
                EXPECT_EQ(v.y, 0);
            }
            // Counts only the bullets that were allowed to drift, 20 in all. More than 15 must do
            // so, which leaves room for a draw at or near zero.
            drifted += unAccurate && v.y != 0 ? 1 : 0;
            t->destroy(b);
        }
    }
    EXPECT_GT(drifted, 15);
}

TEST_F(BulletTest, DropsAParcelOnceInNineKillsAndAMagazineFourTimesInNine) {
    // A fixed seed makes the draws the same in every run, so the test does not fail by chance now
    // and then.
    t->random().seed(20240601);
    Bullet* b = bullet(Source::EnemyBulletSource);
    GameObject* victim = t->scene().createObject("Victim");
    victim->transform().setPosition({60, 60});
    const int kills = 4500;
    // Calls the drop itself, without a hit or a death, so one bullet and one victim serve for all
    // 4500 draws.
    for (int i = 0; i < kills; ++i) b->spawnRandomExtraObjects(*victim);
    const auto parcels = static_cast<double>(t->findAllWithTag("RedCrossParcel").size());
    const auto magazines = static_cast<double>(t->findAllWithTag("Magazine").size());
    // Five standard deviations of the binomial counts.
    EXPECT_NEAR(parcels, kills / 9.0, 5 * std::sqrt(kills * (1 / 9.0) * (8 / 9.0)));
    // About 500 parcels and 2000 magazines are expected. One standard deviation is about 21 and
    // 33, so the counts may be off by about 105 and 167.
    EXPECT_NEAR(magazines, kills * 4 / 9.0, 5 * std::sqrt(kills * (4 / 9.0) * (5 / 9.0)));
    EXPECT_EQ(t->findAllWithTag("Magazine")[0]->transform().position(), victim->transform().position());
}

}  // namespace

}  // namespace game
