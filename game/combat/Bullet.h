#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/EnumObjective.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// clang-format off
#define BULLET_SOURCE_TAG_VALUES(value) \
    value(Unknown, 0)                   \
    value(PlayerBulletSource, 1)        \
    value(EnemyBulletSource, 2)         \
    value(FriendBulletSource, 3)        \
    value(TankSMG, 4)
// clang-format on

// A fired bullet of any gun. It picks its day or night look, drifts a little
// off its line, and on contact decides what the hit does: hurts the player
// and records why he died, kills soldiers and friends, scores for the player,
// drops pickups and leaves blood. The shooter pushes it and removes it after
// its lifetime.
class Bullet : public engine::Component {
public:
    ENGINE_MEMBER_ENUM(EnumBulletSourceTag, std::int32_t, BULLET_SOURCE_TAG_VALUES)

    engine::Handle<engine::GameObject> nightBullet;
    engine::Handle<engine::GameObject> dayBullet;
    EnumBulletSourceTag enumBulletSourceTag = EnumBulletSourceTag::Unknown;
    bool addUnAccuracy = true;
    engine::Handle<engine::GameObject> scoreIndicatorEnemy;                 // template; may be absent
    engine::Handle<engine::GameObject> AmmoSpawnAfterEnemyDeath;            // template; may be absent
    engine::Handle<engine::GameObject> RedCrossParcelSpawnAfterEnemyDeath;  // template; may be absent
    engine::Handle<engine::GameObject> Blood;                               // template; may be absent
    int randomForceToBullet = 50;                                           // bound of the sideways push, newtons for one physics step

    static void describe(engine::Fields<Bullet>& f);

    void start() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onDestroy() override;

    void spawnBlood();
    void spawnRandomExtraObjects(const engine::GameObject& killed);
    void checkObjective(EnumObjective objective);

private:
    void hitPlayer();
    void killSoldier(engine::GameObject& soldier);
    void killFriend(engine::GameObject& friendSoldier);
    void showScoreMark(const engine::GameObject& soldier);
    // Flies on unseen, without contacts, until the shooter removes it.
    void hide();

    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::SpriteRenderer> bulletSpriteRenderer;
};

}  // namespace game
