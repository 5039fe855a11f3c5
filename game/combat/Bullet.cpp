/*
 * Gives a fired bullet its look and scatter, then settles what its hits do to the player, enemies,
 * friends and scenery. The tag of the object struck picks the outcome, while the bullet's own
 * source tag decides who earns or loses score and which death reason is noted, so it has to be set
 * before the first collision. Health, score, objectives and run statistics live in the shared
 * singleton and are changed in place. A spent bullet is hidden, not destroyed, and victims lose
 * their collider at once but are removed two seconds later.
 */
#include "game/combat/Bullet.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/GameError.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"
#include "game/core/ZamTags.h"
#include "game/soldiers/EnemyManager.h"
#include "game/soldiers/SoldierBase.h"

namespace game {

using engine::GameObject;

namespace {

// Returns a reference into the singleton, so writes through it change the shared state and not a
// copy.
ZamPlayer& player() { return MySingleton::Instance()->zamPlayer; }

// The body of a soldier, not a trigger area it may also carry.
engine::Collider2D* bodyCollider(const GameObject& object) {
    for (engine::Collider2D* collider : object.getComponents<engine::Collider2D>()) {
        if (!collider->isTrigger) return collider;
    }
    return nullptr;
}

// Accepts null so that the result of a component lookup can be passed straight in.
void switchOff(engine::Component* component) {
    if (component) component->setEnabled(false);
}

void writeDebugLine() { engine::Log::info("Bullet destroyed"); }

}  // namespace

// The body and the sprite renderer are not listed because start() looks them up.
void Bullet::describe(engine::Fields<Bullet>& f) {
    f("nightBullet", &Bullet::nightBullet);
    f("dayBullet", &Bullet::dayBullet);
    f("enumBulletSourceTag", &Bullet::enumBulletSourceTag);
    f("addUnAccuracy", &Bullet::addUnAccuracy);
    f("scoreIndicatorEnemy", &Bullet::scoreIndicatorEnemy);
    f("AmmoSpawnAfterEnemyDeath", &Bullet::AmmoSpawnAfterEnemyDeath);
    f("RedCrossParcelSpawnAfterEnemyDeath", &Bullet::RedCrossParcelSpawnAfterEnemyDeath);
    f("Blood", &Bullet::Blood);
    f("randomForceToBullet", &Bullet::randomForceToBullet);
}

void Bullet::start() {
    rb = getComponent<engine::Rigidbody2D>();
    const EnumSceneDayMode mode = player().SceneDayMode;
    // Any mode but Day picks the night look here, yet the next test lets only Day and Night switch
    // one on. In other modes, or with the look unset, the renderer stays as it was, hence the null
    // check after it.
    const engine::Handle<GameObject>& look = mode == EnumSceneDayMode::Day ? dayBullet : nightBullet;
    if ((mode == EnumSceneDayMode::Day || mode == EnumSceneDayMode::Night) && look) {
        look->setActive(true);
        bulletSpriteRenderer = look->getComponent<engine::SpriteRenderer>();
    }
    if (bulletSpriteRenderer) bulletSpriteRenderer->setEnabled(true);
    if (auto* collider = getComponent<engine::Collider2D>()) collider->setEnabled(true);
    if (addUnAccuracy && rb) {
        // Drawn and applied once per bullet: with randomForceToBullet at 20 the push lies between
        // -20 and 20.
        const int r = engine().random().range(-randomForceToBullet, randomForceToBullet);
        // Up or down the screen whatever the heading: shots along the screen's height keep their line,
        // sideways shots scatter.
        rb->addForce({0, static_cast<float>(r)}, engine::ForceMode::Force);
    }
}

// Stone and tank only make a sound, so the bullet stays visible and can still hit something else;
// a tree swallows it silently. Tags not named here have no effect.
void Bullet::onCollisionEnter(const engine::Collision2D& collision) {
    GameObject* other = collision.other.get();
    if (!other) return;
    const std::string& tag = other->tag();
    if (tag == ZamTags::Player) {
        hitPlayer();
    } else if (tag == ZamTags::EnemySoldier || tag == ZamTags::General || tag == ZamTags::EnemySpy || tag == ZamTags::CannonShooter) {
        killSoldier(*other);
    } else if (tag == ZamTags::Friend) {
        killFriend(*other);
    } else if (tag == ZamTags::Stone) {
        AudioManager::PlayMusic(EnumAudioId::BulletHitStone);
    } else if (tag == ZamTags::Tank) {
        AudioManager::PlayMusic(EnumAudioId::BulletHitMetal);
    } else if (tag == ZamTags::Tree) {
        hide();
    }
}

void Bullet::hitPlayer() {
    AudioManager::PlayMusic(EnumAudioId::BulletHitPlayer);
    ZamPlayer& p = player();
    // Nothing stops Health at zero here: 15 less a draw of 20 leaves -5.
    p.Health -= Constants::CHEAT_MODE_ON() ? 1 : engine().random().range(10, 30);
    hide();
    // Noted on every hit, whether or not it is fatal, so the reason is already in place if this
    // hit was the last. A new bullet source needs its own case, or the throw follows after the
    // health is already taken.
    switch (enumBulletSourceTag) {
        case EnumBulletSourceTag::PlayerBulletSource: p.DeathReason = EnumDeathReason::OwnBullet; break;
        case EnumBulletSourceTag::EnemyBulletSource: p.DeathReason = EnumDeathReason::EnemyBullet; break;
        case EnumBulletSourceTag::FriendBulletSource: p.DeathReason = EnumDeathReason::FriendlyFire; break;
        case EnumBulletSourceTag::TankSMG: p.DeathReason = EnumDeathReason::TankSMG; break;
        default: throw engine::GameError("Missing bullet tag " + engine::enumName(enumBulletSourceTag));
    }
}

void Bullet::killSoldier(GameObject& soldier) {
    // Score, dying sound, score mark and statistics are for the player's own shots. The death
    // further down happens whoever fired.
    if (enumBulletSourceTag == EnumBulletSourceTag::PlayerBulletSource) {
        ZamPlayer& p = player();
        const std::string& tag = soldier.tag();
        if (tag == ZamTags::General) {
            p.CurrentScore += Constants::SCORES_GENERAL_DEATH;
        } else if (tag == ZamTags::EnemySpy) {
            p.CurrentScore += Constants::SCORES_ENEMY_SPY_DEATH;
        } else if (tag == ZamTags::CannonShooter) {
            p.CurrentScore += Constants::SCORES_CANNON_SHOOTER_DEATH;
        } else if (tag == ZamTags::EnemySoldier) {
            p.CurrentScore += Constants::SCORES_ENEMY_DEATH;
            checkObjective(EnumObjective::FirstEnemySoldierKill);
        }
        AudioManager::PlayMusic(EnumAudioId::EnemyDying);
        showScoreMark(soldier);
        // One hit, one kill: the soldier's body is off from here on.
        RunStats& stats = MySingleton::Instance()->runStats;
        ++stats.ShotsHit;
        ++stats.Kills;
    }
    // With the collider off, later bullets pass through during the two seconds before removal, so
    // the same soldier is not scored twice.
    switchOff(soldier.getComponentInChildren<engine::SpriteRenderer>());
    switchOff(bodyCollider(soldier));
    if (auto* enemy = soldier.getComponent<EnemyManager>()) enemy->SetIsDead();
    spawnBlood();
    // The drop appears where the soldier stands, so his position is read before he is handed over
    // for removal.
    spawnRandomExtraObjects(soldier);
    engine().destroy(&soldier, 2);
    if (gameObject().name() == "Bullet") {
        writeDebugLine();
        writeDebugLine();
    }
    hide();
}

// The mark is optional. It starts unrotated, so its push of 70 goes straight up, and it is gone
// after two seconds.
void Bullet::showScoreMark(const GameObject& soldier) {
    if (!scoreIndicatorEnemy) return;
    GameObject* mark = engine().instantiate(*scoreIndicatorEnemy, soldier.transform().position(), 0);
    if (auto* body = mark->getComponent<engine::Rigidbody2D>()) body->addForce(mark->transform().up() * 70, engine::ForceMode::Force);
    engine().destroy(mark, 2);
}

void Bullet::killFriend(GameObject& friendSoldier) {
    AudioManager::PlayMusic(EnumAudioId::FriendDying);
    switchOff(bulletSpriteRenderer.get());
    switchOff(bodyCollider(friendSoldier));
    switchOff(friendSoldier.getComponent<engine::SpriteRenderer>());
    if (auto* soldier = friendSoldier.getComponent<SoldierBase>()) {
        soldier->onDead();
    } else {
        // Still removed below: a hidden friend without a body must not linger.
        engine::Log::error("Friend '" + friendSoldier.path() + "' has no soldier controller to mark dead");
    }
    // The penalty has no floor: a score of 0 goes negative. A friend's death leaves the hit and
    // kill counts alone.
    if (enumBulletSourceTag == EnumBulletSourceTag::PlayerBulletSource) {
        player().CurrentScore -= Constants::SCORES_FRIENDLY_FIRE_DEATH;
    }
    engine().destroy(&friendSoldier, 2);
    hide();
    spawnBlood();
}

// The object lives on, so callers may carry on using its position afterwards, as killFriend does
// for the blood. Calling it twice does no harm.
void Bullet::hide() {
    switchOff(bulletSpriteRenderer.get());
    switchOff(getComponent<engine::Collider2D>());
}

// Placed and turned like the bullet, not the victim, and cleared away after 30 seconds.
void Bullet::spawnBlood() {
    if (!Blood) return;
    GameObject* blood = engine().instantiate(*Blood, transform().position(), transform().rotation());
    blood->setActive(true);
    engine().destroy(blood, 30);
}

// A 2 gives the parcel and 3 to 6 give ammunition, four values against one; any other number drops
// nothing. Unlike the blood, a drop is given no time limit here.
void Bullet::spawnRandomExtraObjects(const GameObject& killed) {
    const int n = engine().random().range(1, 10);
    const engine::Handle<GameObject>* drop = nullptr;
    if (n == 2) {
        drop = &RedCrossParcelSpawnAfterEnemyDeath;
    } else if (n >= 3 && n <= 6) {
        drop = &AmmoSpawnAfterEnemyDeath;
    }
    // The first test means that nothing was drawn, the second that the template for the draw is
    // unset.
    if (!drop || !*drop) return;
    engine().instantiate(**drop, killed.transform().position(), 0)->setActive(true);
}

// Handles the first-kill objective alone. The completed flag is checked and set before the 200
// points are paid, so later kills do not earn them again; they come on top of the normal score for
// the soldier.
void Bullet::checkObjective(EnumObjective objective) {
    if (objective != EnumObjective::FirstEnemySoldierKill) return;
    MySingleton* state = MySingleton::Instance();
    if (state->getObjectiveCompleted(objective)) return;
    state->setObjectiveCompleted(objective);
    state->zamPlayer.CurrentScore += 200;
    AudioManager::PlayMusic(EnumAudioId::BonusBeep);
    if (GameObject* text = engine().find("HUD/ObjectiveCompletedTexts")) text->setActive(true);
}

// The name must match exactly. A bullet so named that killed a soldier has already written the
// line twice, so this makes the third.
void Bullet::onDestroy() {
    if (gameObject().name() == "Bullet") writeDebugLine();
}

}  // namespace game
