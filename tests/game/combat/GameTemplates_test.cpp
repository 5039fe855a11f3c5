/*
 * Guards the prefabs in the game's content against drifting from what the code expects of them.
 * One parameterized test loads each listed prefab and compares its tag, the presence of a collider
 * and the picture files it names, walking down through its children. A second test reads the
 * Bullet component of the bullet prefabs. Both work on the prefab itself and spawn nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/Content.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/combat/Bullet.h"
#include "tests/support/GameArena.h"

namespace game {

using namespace engine;
using testing_support::GameArena;

namespace {

struct TemplateCase {
    const char* prefab;
    const char* tag;
    bool collides;
};

class GameTemplates : public ::testing::TestWithParam<TemplateCase> {
protected:
    GameArena arena{"SoldierArena"};
};

// Every sprite drawn anywhere in the template, animation frames too, is a file of the game.
void expectSpritesExist(const GameObject& o, const std::filesystem::path& sprites) {
    // Sprite names carry no extension, so ".svg" is added here. EXPECT is used so that one missing
    // picture doesn't hide the others.
    for (const auto* r : o.getComponents<SpriteRenderer>())
        EXPECT_TRUE(std::filesystem::exists(sprites / (r->sprite + ".svg"))) << r->sprite;
    for (const auto* a : o.getComponents<SpriteAnimation>()) {
        for (const std::string& f : a->frames) EXPECT_TRUE(std::filesystem::exists(sprites / (f + ".svg"))) << f;
    }
    // The recursion ends at objects without children, where this loop runs zero times.
    for (std::size_t i = 0; i < o.childCount(); ++i) expectSpritesExist(*o.child(i), sprites);
}

TEST_P(GameTemplates, LoadWithTheirTagAndTheirArt) {
    const TemplateCase& c = GetParam();
    GameObject* t = arena.t->content().prefab(c.prefab);
    // Must stop the test here, as the lines below dereference the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tag(), c.tag);
    // Compared in both directions: a template listed with false fails if it gains a collider, just
    // as one listed with true fails if it loses its own.
    EXPECT_EQ(t->getComponent<Collider2D>() != nullptr, c.collides);
    expectSpritesExist(*t, std::filesystem::path(SNOWFRONT_CONTENT_DIR) / "sprites");
}

// The tag often differs from the prefab's name: EnemyPrivate, MaximGunner and MaximLoader share
// EnemySoldier, and MolotovBox goes by GrenadeBox. A new template needs its own row to be covered.
INSTANTIATE_TEST_SUITE_P(
    Content, GameTemplates,
    ::testing::Values(TemplateCase{"EnemyPrivate", "EnemySoldier", true}, TemplateCase{"EnemyGeneral", "General", true},
                      TemplateCase{"EnemySpy", "EnemySpy", true}, TemplateCase{"CannonShooter", "CannonShooter", true},
                      TemplateCase{"MaximGunner", "EnemySoldier", true}, TemplateCase{"MaximLoader", "EnemySoldier", true},
                      TemplateCase{"PlayerBullet", "Bullet", true}, TemplateCase{"EnemyBullet", "Bullet", true},
                      TemplateCase{"FriendBullet", "Bullet", true}, TemplateCase{"TankSMGBullet", "Bullet", true},
                      TemplateCase{"MaximBullet", "Bullet", true}, TemplateCase{"Cannon", "Cannon", true},
                      TemplateCase{"CannonShell", "Untagged", false}, TemplateCase{"CannonExplosion", "CannonAmmoExplosion", true},
                      TemplateCase{"MaximNest", "MachineGun", true}, TemplateCase{"House", "House", true},
                      TemplateCase{"Tree", "Tree", true}, TemplateCase{"Stone", "Stone", true}, TemplateCase{"Magazine", "Magazine", true},
                      TemplateCase{"RedCrossParcel", "RedCrossParcel", true}, TemplateCase{"MolotovBox", "GrenadeBox", true},
                      TemplateCase{"Blood", "Untagged", false}, TemplateCase{"ScoreMark", "Untagged", false},
                      TemplateCase{"ScorchMark", "Untagged", false}));

TEST(GameTemplatesBullets, EachShootersTemplateCarriesItsSource) {
    GameArena arena{"SoldierArena"};
    using Source = Bullet::EnumBulletSourceTag;
    struct Case {
        const char* prefab;
        Source source;
    };
    // MaximBullet carries the same source as EnemyBullet, so the source alone can't tell the two
    // apart.
    for (Case c : {Case{"PlayerBullet", Source::PlayerBulletSource}, Case{"EnemyBullet", Source::EnemyBulletSource},
                   Case{"FriendBullet", Source::FriendBulletSource}, Case{"TankSMGBullet", Source::TankSMG},
                   Case{"MaximBullet", Source::EnemyBulletSource}}) {
        const Bullet* b = arena.t->content().prefab(c.prefab)->getComponent<Bullet>();
        ASSERT_NE(b, nullptr) << c.prefab;
        EXPECT_EQ(b->enumBulletSourceTag, c.source) << c.prefab;
        EXPECT_TRUE(b->dayBullet && b->nightBullet) << c.prefab;
    }
}

}  // namespace

}  // namespace game
